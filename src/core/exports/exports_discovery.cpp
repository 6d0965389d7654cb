// Discovery and configuration-file exports: device search by broadcast and by
// WS-Discovery, network configuration of found devices, configuration export and
// import, and a recorder's own network search.
#include <cstring>

#include "control/dev_config_ex.h"
#include "control/nvr_search.h"
#include "core/exports/export_shapes.h"
#include "core/manager.h"
#include "qvnetsdk.h"

namespace {

// The search exports' byte count is a signed word the host reads back.
QVNET_BOOL Search(char* pBuf, int32_t nBufLen, int32_t* pRetLen, uint32_t dwWaitTime, int32_t nMode) {
  return qvexport::DirectBoolean([&] {
    uint32_t bytes = 0;
    const int32_t r = GetManager().m_pDevConfigEx->SearchDevices(
        pBuf, nBufLen > 0 ? static_cast<uint32_t>(nBufLen) : 0, pRetLen != nullptr ? &bytes : nullptr, dwWaitTime,
        nMode);
    if (pRetLen != nullptr && r >= 0) *pRetLen = static_cast<int32_t>(bytes);
    return r;
  });
}

constexpr uint32_t kOverNetWaitMs = 1000;

}  // namespace

extern "C" {

QVNET_API QVNET_BOOL QVNET_CALL QVNET_SearchDevices(char* pBuf, int32_t nBufLen, int32_t* pRetLen,
                                                    uint32_t dwWaitTime) {
  return Search(pBuf, nBufLen, pRetLen, dwWaitTime, QVNET_SEARCH_BROADCAST);
}

QVNET_API QVNET_BOOL QVNET_CALL QVNET_SearchDevicesEx(char* pBuf, int32_t nBufLen, int32_t* pRetLen,
                                                      uint32_t dwWaitTime, int32_t nMode) {
  return Search(pBuf, nBufLen, pRetLen, dwWaitTime, nMode);
}

QVNET_API QVNET_BOOL QVNET_CALL QVNET_SetDvrConfigOverNet(int32_t nType, void* pRequest, int32_t nRequestLen,
                                                          void* pBlock, int32_t nBlockLen, uint32_t* pResult) {
  auto* request = static_cast<QVNET_OVERNET_REQUEST*>(pRequest);
  CDevConfigEx& module = *GetManager().m_pDevConfigEx;
  if (nType == QVNET_OVERNET_REQUEST_TEXT) {
    if (request == nullptr) return qvexport::DirectBoolean([] { return QvErrorCode(QVNET_ERROR_INVALID_HANDLE); });
    if (nRequestLen < static_cast<int32_t>(sizeof(QVNET_OVERNET_REQUEST)))
      return qvexport::DirectBoolean([] { return QvErrorCode(QVNET_ERROR_INVALID_ARG); });
    request->nResult = -1;
    const QVNET_BOOL ok = qvexport::DirectBoolean([&] { return module.RequestOverNet(request, kOverNetWaitMs); });
    if (pResult != nullptr) *pResult = static_cast<uint32_t>(request->nResult);
    return ok;
  }
  if (nType != QVNET_OVERNET_GET_CONFIG && nType != QVNET_OVERNET_SET_CONFIG) return TRUE;
  return qvexport::DirectBoolean([&] {
    if (request == nullptr || pBlock == nullptr) return QvErrorCode(QVNET_ERROR_INVALID_HANDLE);
    if (nRequestLen < static_cast<int32_t>(sizeof(QVNET_OVERNET_REQUEST)) || nBlockLen < QVNET_OVERNET_BLOCK_SIZE)
      return QvErrorCode(QVNET_ERROR_INVALID_ARG);
    if (nType == QVNET_OVERNET_GET_CONFIG)
      return module.GetDvrConfigOverNet(request, static_cast<uint8_t*>(pBlock), kOverNetWaitMs);
    return module.SetDvrConfigOverNet(request, static_cast<const uint8_t*>(pBlock), kOverNetWaitMs);
  });
}

QVNET_API QVNET_HANDLE QVNET_CALL QVNET_ExportConfigFile(QVNET_HANDLE lLoginID, uint32_t dwKind, const char* szFileName,
                                                         QVNET_POS_CALLBACK cbPos, QVNET_USER dwUserData) {
  return qvexport::LoginModuleResult(lLoginID, [&] {
    return GetManager().m_pDevConfigEx->ExportConfigFile(lLoginID, dwKind, szFileName, cbPos, dwUserData);
  });
}

QVNET_API QVNET_BOOL QVNET_CALL QVNET_StopExportCfgFile(QVNET_HANDLE lExportHandle) {
  return qvexport::DirectBoolean([&] { return GetManager().m_pDevConfigEx->StopExportCfgFile(lExportHandle); });
}

// The sixth argument is not used.
QVNET_API QVNET_HANDLE QVNET_CALL QVNET_ImportConfigFile(QVNET_HANDLE lLoginID, uint32_t dwKind, const char* szFileName,
                                                         QVNET_POS_CALLBACK cbPos, QVNET_USER dwUserData,
                                                         void* pReserved) {
  (void)pReserved;
  return qvexport::LoginModuleResult(lLoginID, [&] {
    return GetManager().m_pDevConfigEx->ImportConfigFile(lLoginID, dwKind, szFileName, cbPos, dwUserData);
  });
}

QVNET_API QVNET_BOOL QVNET_CALL QVNET_StopImportCfgFile(QVNET_HANDLE lImportHandle) {
  return qvexport::DirectBoolean([&] { return GetManager().m_pDevConfigEx->StopImportCfgFile(lImportHandle); });
}

QVNET_API void QVNET_CALL QVNET_NVR_SetSearchCallBack(QVNET_NVR_SEARCH_CALLBACK cbSearch, QVNET_USER dwUser) {
  qvexport::Locked([&] { GetManager().m_pNVRSearch->SetSearchCallBack(cbSearch, dwUser); });
}

QVNET_API int32_t QVNET_CALL QVNET_NVR_Search(QVNET_HANDLE lLoginID, int32_t bStart, uint32_t dwParam) {
  return qvexport::LoginModuleResult(lLoginID, [&] {
    return GetManager().m_pNVRSearch->Search(lLoginID, bStart != 0 ? 1u : 0u, dwParam);
  });
}

}  // extern "C"
