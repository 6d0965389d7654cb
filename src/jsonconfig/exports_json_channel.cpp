// Exports of the JSON request channel: one request with or without its reply text,
// and the reverse-link listener of a device.
#include "core/exports/export_shapes.h"
#include "core/manager.h"
#include "jsonconfig/dev_new_config.h"
#include "qvnetsdk.h"

extern "C" {

QVNET_API QVNET_BOOL QVNET_CALL QVNET_GetNewDevConfig(QVNET_HANDLE lLoginID, const char* pchRequest, char* pchReply,
                                                      uint32_t dwReplySize, int32_t* pnStatus, uint32_t dwWaitTime) {
  CManager& manager = GetManager();
  return qvexport::LoginBoolean(manager, lLoginID, [&] {
    return manager.m_pDevNewConfig->GetNewDevConfig(lLoginID, pchRequest, pchReply, dwReplySize, pnStatus,
                                                    dwWaitTime);
  });
}

QVNET_API QVNET_BOOL QVNET_CALL QVNET_SetNewDevConfig(QVNET_HANDLE lLoginID, const char* pchRequest,
                                                      uint32_t dwRequestLen, int32_t* pnStatus, int32_t* pnDetail,
                                                      uint32_t dwWaitTime) {
  CManager& manager = GetManager();
  return qvexport::LoginBoolean(manager, lLoginID, [&] {
    return manager.m_pDevNewConfig->SetNewDevConfig(lLoginID, pchRequest, dwRequestLen, pnStatus, pnDetail,
                                                    dwWaitTime);
  });
}

QVNET_API QVNET_BOOL QVNET_CALL QVNET_ListenRevLink(QVNET_HANDLE lLoginID, QVNET_REVLINK_CALLBACK fRevLink,
                                                    QVNET_USER dwUser) {
  CManager& manager = GetManager();
  return qvexport::LoginBoolean(manager, lLoginID, [&] {
    return manager.m_pDevNewConfig->ListenRevLink(lLoginID, fRevLink, dwUser, nullptr);
  });
}

QVNET_API QVNET_BOOL QVNET_CALL QVNET_StopRevLink(QVNET_HANDLE lLoginID) {
  CManager& manager = GetManager();
  return qvexport::LoginBoolean(manager, lLoginID, [&] { return manager.m_pDevNewConfig->StopRevLink(lLoginID); });
}

}  // extern "C"
