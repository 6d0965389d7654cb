// Exports of the special logins, the listen server and the P2P state services.
#include <string>

#include "core/exports/export_shapes.h"
#include "core/manager.h"
#include "core/p2p_deal.h"

extern "C" {

QVNET_API QVNET_HANDLE QVNET_CALL QVNET_LoginEx(const char* pchDVRIP, uint16_t wDVRPort, const char* pchUserName,
                                                const char* pchPassword, int32_t nSpecCap, void* pCapParam,
                                                QVNET_LOGIN_DEVICE_INFO* lpDeviceInfo, int32_t* pnError) {
  CManager& manager = GetManager();
  if (nSpecCap == QVNET_LOGIN_EX_P2P) {
    // The P2P login uses its own account and timing; the timing stays for later
    // logins of any kind.
    const std::string account = CManager::GetP2PAccountName();
    QVNET_NETWORK_PARAM param{};
    param.nWaitTime = 8000;
    param.nConnectTime = 3000;
    param.nTryTimes = 3;
    param.nSubConnSpace = 100;
    QVNET_SetNetworkParam(&param);
    return manager.LoginEx(pchDVRIP, wDVRPort, account.c_str(), pchPassword, nSpecCap, pCapParam, lpDeviceInfo,
                           pnError);
  }
  return manager.LoginEx(pchDVRIP, wDVRPort, pchUserName, pchPassword, nSpecCap, pCapParam, lpDeviceInfo, pnError);
}

QVNET_API QVNET_HANDLE QVNET_CALL QVNET_ListenServer(const char* pchIP, uint16_t wPort, int32_t nReserved,
                                                     QVNET_SERVICE_CALLBACK fService, QVNET_USER dwUser) {
  (void)nReserved;
  CManager& manager = GetManager();
  return qvexport::Locked(manager, [&] { return manager.ListenServer(pchIP, wPort, fService, dwUser); });
}

// The stop takes the device-list lock itself and releases it before the engine's
// stop, whose threads may be reporting registrations meanwhile.
QVNET_API QVNET_BOOL QVNET_CALL QVNET_StopListenServer(QVNET_HANDLE lServerHandle) {
  return GetManager().StopListenServer(lServerHandle);
}

// The answer reads the listen servers' records under their own lock and, after an
// accept, waits for the device: the device-list lock, which every other call's handle
// check takes, stays free meanwhile.
QVNET_API QVNET_BOOL QVNET_CALL QVNET_ResponseDevReg(const char* pchSerial, const char* pchIP, uint16_t wPort,
                                                     QVNET_BOOL bAccept) {
  return GetManager().ResponseDevReg(pchSerial, pchIP, wPort, bAccept);
}

QVNET_API QVNET_BOOL QVNET_CALL QVNET_GetP2PDevState(const char* pchDeviceId, void* pBuffer, int32_t nLength) {
  const int32_t result = GetManager().GetP2PDevState(pchDeviceId, pBuffer, nLength);
  if (result >= 0) return TRUE;
  switch (result) {
    case -101: QvSetLastError(QvErrorCode(QVNET_ERROR_BUFFER_TOO_SMALL)); break;
    case -100: QvSetLastError(QvErrorCode(QVNET_ERROR_INVALID_ARG)); break;
    case -3: QvSetLastError(QvErrorCode(QVNET_ERROR_SYSTEM)); break;
    case -2: QvSetLastError(-1); break;
    case -1: QvSetLastError(QvErrorCode(QVNET_ERROR_P2P_NO_STATE)); break;
    default: break;
  }
  return FALSE;
}

QVNET_API int32_t QVNET_CALL QVNET_GetP2PNetState(QVNET_HANDLE lLoginID, QVNET_HANDLE lStreamHandle, int32_t* pnFirst,
                                                  uint32_t* pdwSecond) {
  return qvexport::LoginModuleResultRecorded(
      lLoginID, [&] { return GetManager().GetP2PNetState(lLoginID, lStreamHandle, pnFirst, pdwSecond); });
}

QVNET_API QVNET_BOOL QVNET_CALL QVNET_P2PListen(const char* pchDeviceId) {
  GetManager().m_pP2PDeal->Listen(pchDeviceId);
  return TRUE;
}

QVNET_API void QVNET_CALL QVNET_P2PSetStateCallBack(QVNET_P2P_STATE_CALLBACK fState, QVNET_USER dwUser,
                                                    int32_t nInterval) {
  GetManager().m_pP2PDeal->SetStateCallBack(fState, dwUser, nInterval);
}

QVNET_API QVNET_BOOL QVNET_CALL QVNET_P2PStopListen(const char* pchDeviceId, QVNET_BOOL bStop) {
  return GetManager().m_pP2PDeal->StopListen(pchDeviceId, bStop);
}

}  // extern "C"
