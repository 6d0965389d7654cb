// Exports of the device-state query, the channel overlay text, the platform
// information blocks and the serial-port parameters.
#include "config/dev_config.h"
#include "core/exports/export_shapes.h"
#include "core/manager.h"
#include "qvnetsdk.h"

namespace {

CDevConfig& DevConfig() { return *GetManager().m_pDevConfig; }

}  // namespace

extern "C" {

QVNET_API QVNET_BOOL QVNET_CALL QVNET_QueryDevState(QVNET_HANDLE lLoginID, int32_t nType, void* lpOutBuffer,
                                                    uint32_t dwOutBufferSize, uint32_t* lpBytesReturned,
                                                    int32_t nWaitTime) {
  return qvexport::LoginBoolean(lLoginID, [&] {
    return DevConfig().QueryDevState(lLoginID, nType, lpOutBuffer, dwOutBufferSize, lpBytesReturned, nWaitTime);
  });
}

QVNET_API QVNET_BOOL QVNET_CALL QVNET_SetupChannelOsdString(QVNET_HANDLE lLoginID, int32_t nChannel,
                                                            const QVNET_CHANNEL_OSD_STRING* lpOsd, int32_t nSize) {
  return qvexport::LoginBoolean(lLoginID,
                                [&] { return DevConfig().SetupChannelOsdString(lLoginID, nChannel, lpOsd, nSize); });
}

QVNET_API QVNET_BOOL QVNET_CALL QVNET_GetPlatFormInfo(QVNET_HANDLE lLoginID, uint32_t dwCommand, uint32_t dwIndex,
                                                      uint32_t dwReserved, void* lpOutBuffer,
                                                      uint32_t dwOutBufferSize, uint32_t* lpBytesReturned,
                                                      int32_t nWaitTime) {
  return qvexport::LoginBoolean(lLoginID, [&] {
    return DevConfig().GetPlatFormInfo(lLoginID, dwCommand, dwIndex, dwReserved, lpOutBuffer, dwOutBufferSize,
                                       lpBytesReturned, nWaitTime);
  });
}

QVNET_API QVNET_BOOL QVNET_CALL QVNET_SetPlatFormInfo(QVNET_HANDLE lLoginID, uint32_t dwCommand, uint32_t dwIndex,
                                                      uint32_t dwReserved, const void* lpInBuffer,
                                                      uint32_t dwInBufferSize, int32_t nWaitTime) {
  return qvexport::LoginBoolean(lLoginID, [&] {
    return DevConfig().SetPlatFormInfo(lLoginID, dwCommand, dwIndex, dwReserved, lpInBuffer, dwInBufferSize,
                                       nWaitTime);
  });
}

QVNET_API QVNET_BOOL QVNET_CALL QVNET_QueryTransComParams(QVNET_HANDLE lLoginID, int32_t nComType,
                                                          QVNET_TRANSCOM_PARAM* lpParams, int32_t nWaitTime) {
  return qvexport::LoginBoolean(lLoginID, [&] {
    return DevConfig().QueryTransComParams(lLoginID, static_cast<uint32_t>(nComType), lpParams, nWaitTime);
  });
}

}  // extern "C"
