// Device control exports: the device log, file transfer, serial channels, reset,
// reboot and shut-down, control types, key frames and flux, firmware upgrade,
// registration servers and front-end operation.
#include "control/auto_register.h"
#include "control/dev_config_ex.h"
#include "control/dev_control.h"
#include "control/front_end_operate.h"
#include "core/exports/export_shapes.h"
#include "core/manager.h"
#include "qvnetsdk.h"

namespace {

CDevControl& Control() { return *GetManager().m_pDevControl; }
CAutoRegister& Register() { return *GetManager().m_pAutoRegister; }

}  // namespace

extern "C" {

QVNET_API QVNET_BOOL QVNET_CALL QVNET_QueryDeviceLog(QVNET_HANDLE lLoginID, QVNET_DEVICE_LOG_QUERY* pQuery,
                                                     char* pBuffer, uint32_t dwBufSize, uint32_t* pdwCount,
                                                     int32_t nWaitTime) {
  return qvexport::LoginBoolean(lLoginID, [&] {
    return GetManager().m_pDevConfigEx->QueryDeviceLog(lLoginID, pQuery, pBuffer, dwBufSize, pdwCount, nWaitTime);
  });
}

// The operation's result itself: a task handle, 1 after a stop, or a negative code
// (also recorded); 0 for a handle that is not logged in.
QVNET_API QVNET_HANDLE QVNET_CALL QVNET_FileTransmit(QVNET_HANDLE lLoginID, uint32_t dwKind, void* pParam,
                                                     int32_t nParamLen, QVNET_FILE_TRANS_CALLBACK cbTrans,
                                                     QVNET_USER dwUser, int32_t nWaitTime) {
  qvexport::LoginReference ref(GetManager(), lLoginID);
  if (!ref.Held()) return 0;
  const intptr_t result =
      GetManager().m_pDevConfigEx->FileTransmit(lLoginID, dwKind, pParam, nParamLen, cbTrans, dwUser, nWaitTime);
  if (result < 0) QvSetLastError(static_cast<int32_t>(result));
  return static_cast<QVNET_HANDLE>(result);
}

QVNET_API QVNET_HANDLE QVNET_CALL QVNET_CreateTransComChannel(QVNET_HANDLE lLoginID, int32_t nTransComType,
                                                              uint32_t dwBaudRate, uint32_t dwDataBits,
                                                              uint32_t dwStopBits, uint32_t dwParity,
                                                              QVNET_TRANSCOM_CALLBACK cbTransCom,
                                                              QVNET_USER dwUser) {
  return qvexport::LoginModuleResult(lLoginID, [&] {
    return reinterpret_cast<QVNET_HANDLE>(Control().CreateTransComChannel(
        lLoginID, nTransComType, dwBaudRate, dwDataBits, dwStopBits, dwParity, cbTransCom, dwUser));
  });
}

QVNET_API QVNET_BOOL QVNET_CALL QVNET_SendTransComData(QVNET_HANDLE lTransComChannel, const char* pBuffer,
                                                       uint32_t dwBufSize) {
  return qvexport::DirectBoolean([&] { return Control().SendTransComData(lTransComChannel, pBuffer, dwBufSize); });
}

QVNET_API QVNET_BOOL QVNET_CALL QVNET_DestroyTransComChannel(QVNET_HANDLE lTransComChannel) {
  return qvexport::DirectBoolean([&] { return Control().DestroyTransComChannel(lTransComChannel); });
}

QVNET_API QVNET_BOOL QVNET_CALL QVNET_Reset(QVNET_HANDLE lLoginID, QVNET_BOOL bReset) {
  return qvexport::LoginSilent(lLoginID, [&] { return Control().Reset(lLoginID, bReset); });
}

QVNET_API QVNET_HANDLE QVNET_CALL QVNET_StartUpgrade(QVNET_HANDLE lLoginID, const char* pchFileName,
                                                     QVNET_UPGRADE_CALLBACK cbUpgrade, QVNET_USER dwUser) {
  return qvexport::LoginModuleResult(lLoginID, [&] {
    return reinterpret_cast<QVNET_HANDLE>(Control().StartUpgrade(lLoginID, pchFileName, cbUpgrade, dwUser));
  });
}

QVNET_API QVNET_HANDLE QVNET_CALL QVNET_StartUpgradeEx(QVNET_HANDLE lLoginID, int32_t nType,
                                                       const char* pchFileName, QVNET_UPGRADE_CALLBACK cbUpgrade,
                                                       QVNET_USER dwUser) {
  return qvexport::LoginModuleResult(lLoginID, [&] {
    return reinterpret_cast<QVNET_HANDLE>(Control().StartUpgradeEx(lLoginID, nType, pchFileName, cbUpgrade, dwUser));
  });
}

QVNET_API QVNET_BOOL QVNET_CALL QVNET_SendUpgrade(QVNET_HANDLE lUpgradeHandle) {
  return qvexport::DirectBoolean([&] { return Control().SendUpgrade(lUpgradeHandle); });
}

QVNET_API QVNET_BOOL QVNET_CALL QVNET_StopUpgrade(QVNET_HANDLE lUpgradeHandle) {
  return qvexport::DirectBoolean([&] { return Control().StopUpgrade(lUpgradeHandle); });
}

QVNET_API QVNET_BOOL QVNET_CALL QVNET_MakeKeyFrame(QVNET_HANDLE lLoginID, int32_t nChannelID, int32_t nSubChannel) {
  return qvexport::LoginBoolean(lLoginID, [&] { return Control().MakeKeyFrame(lLoginID, nChannelID, nSubChannel); });
}

QVNET_API QVNET_BOOL QVNET_CALL QVNET_SetMaxFlux(QVNET_HANDLE lLoginID, uint16_t wFlux) {
  return qvexport::LoginBoolean(lLoginID, [&] { return Control().SetMaxFlux(lLoginID, wFlux); });
}

QVNET_API QVNET_BOOL QVNET_CALL QVNET_RebootDev(QVNET_HANDLE lLoginID) {
  return qvexport::LoginBoolean(lLoginID, [&] { return Control().RebootDev(lLoginID); });
}

QVNET_API QVNET_BOOL QVNET_CALL QVNET_ShutDownDev(QVNET_HANDLE lLoginID) {
  return qvexport::LoginBoolean(lLoginID, [&] { return Control().ShutDownDev(lLoginID); });
}

QVNET_API QVNET_BOOL QVNET_CALL QVNET_ControlDevice(QVNET_HANDLE lLoginID, int32_t nType, void* pParam,
                                                    int32_t nWaitTime) {
  return qvexport::LoginBoolean(lLoginID,
                                [&] { return Control().ControlDevice(lLoginID, nType, pParam, nWaitTime); });
}

QVNET_API int32_t QVNET_CALL QVNET_ControlConnectServer(QVNET_HANDLE lLoginID, const char* pchServerIP,
                                                        uint16_t wServerPort, int32_t nTime) {
  return qvexport::LoginModuleResult(
      lLoginID, [&] { return Register().ControlConnectServer(lLoginID, pchServerIP, wServerPort, nTime); });
}

QVNET_API QVNET_BOOL QVNET_CALL QVNET_ControlRegisterServer(QVNET_HANDLE lLoginID, int32_t nConnectionID,
                                                            int32_t nWaitTime) {
  return qvexport::LoginSilent(
      lLoginID, [&] { return Register().ControlRegisterServer(lLoginID, nConnectionID, nWaitTime); });
}

QVNET_API QVNET_BOOL QVNET_CALL QVNET_ControlDisconnectRegServer(QVNET_HANDLE lLoginID, int32_t nConnectionID) {
  return qvexport::LoginSilent(lLoginID,
                               [&] { return Register().ControlDisconnectRegServer(lLoginID, nConnectionID); });
}

QVNET_API QVNET_BOOL QVNET_CALL QVNET_QueryControlRegServerInfo(QVNET_HANDLE lLoginID,
                                                                QVNET_REG_SERVER_INFO* pRegServerInfo,
                                                                int32_t nWaitTime) {
  return qvexport::LoginBoolean(
      lLoginID, [&] { return Register().QueryControlRegServerInfo(lLoginID, pRegServerInfo, nWaitTime); });
}

QVNET_API void QVNET_CALL QVNET_SetFrontEndOperateCallback(QVNET_FRONTEND_OPERATE_CALLBACK cbFrontEnd,
                                                           QVNET_USER dwUser) {
  qvexport::Locked([&] { GetManager().m_pFrontEndOperate->SetFrontEndOperateCallback(cbFrontEnd, dwUser); });
}

QVNET_API QVNET_BOOL QVNET_CALL QVNET_SetFrontEndOperate(QVNET_HANDLE lLoginID, uint32_t dwEnable, uint32_t dwParam,
                                                         uint32_t bWait) {
  return qvexport::LoginModuleResult(lLoginID, [&] {
    return static_cast<QVNET_BOOL>(
        GetManager().m_pFrontEndOperate->SetFrontEndOperate(lLoginID, dwEnable, dwParam, bWait));
  });
}

}  // extern "C"
