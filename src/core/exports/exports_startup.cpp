// Start-up, clean-up, last error, version and callback-setter exports, and the
// exports kept only for hosts built against older versions.
#include "core/exports/export_shapes.h"
#include "core/manager.h"
#include "media/snap_picture.h"
#include "qvnetsdk.h"

namespace {

constexpr uint32_t kSdkVersion = 0x021A0402u;  // 2.26.4.2

// Every start makes the library's snapshot dispatcher the snapshot-receive
// callback (user word 0) first, under the lock the snapshot-callback setter uses,
// so that snapshots reach the callbacks registered per key.
void InstallSnapshotDispatcher(CManager& manager) {
  qvexport::Locked(manager, [&manager] { manager.m_pSnapPicture->InstallLibraryDispatcher(); });
}

}  // namespace

extern "C" {

QVNET_API QVNET_BOOL QVNET_CALL QVNET_Init(QVNET_DISCONNECT_CALLBACK fDisConnect, QVNET_USER dwUser) {
  CManager& manager = GetManager();
  InstallSnapshotDispatcher(manager);
  return qvexport::DirectBoolean([&] { return manager.Init(fDisConnect, dwUser); });
}

QVNET_API QVNET_BOOL QVNET_CALL QVNET_InitEx(QVNET_DISCONNECT_CALLBACK fDisConnect, QVNET_USER dwUser,
                                             const char* pchP2PServer, int32_t nPort) {
  CManager& manager = GetManager();
  InstallSnapshotDispatcher(manager);
  return qvexport::DirectBoolean([&] { return manager.InitEx(pchP2PServer, nPort, fDisConnect, dwUser); });
}

QVNET_API void QVNET_CALL QVNET_Cleanup(void) {
  const int32_t result = GetManager().Cleanup();
  // A clean stop leaves the calling thread's last error at 0.
  QvSetLastError(result < 0 ? result : 0);
}

QVNET_API void QVNET_CALL QVNET_SetHeartBeatCallBack(QVNET_HEARTBEAT_CALLBACK fHeartBeat, QVNET_USER dwUser) {
  qvexport::PlainStore([&] { GetManager().SetHeartBeatCallBack(fHeartBeat, dwUser); });
}

QVNET_API QVNET_RECONNECT_CALLBACK QVNET_CALL QVNET_SetAutoReconnect(QVNET_RECONNECT_CALLBACK fAutoReconnect,
                                                                     QVNET_USER dwUser) {
  return qvexport::PlainStore([&] {
    GetManager().SetAutoReconnectCallBack(fAutoReconnect, dwUser);
    return fAutoReconnect;
  });
}

QVNET_API QVNET_SUBCONN_CALLBACK QVNET_CALL QVNET_SetSubconnCallBack(QVNET_SUBCONN_CALLBACK fSubConn,
                                                                     QVNET_USER dwUser) {
  return qvexport::PlainStore([&] {
    GetManager().SetSubConnCallBack(fSubConn, dwUser);
    return fSubConn;
  });
}

QVNET_API QVNET_MESSAGE_CALLBACK QVNET_CALL QVNET_SetDVRMessCallBack(QVNET_MESSAGE_CALLBACK fMessage,
                                                                     QVNET_USER dwUser) {
  return qvexport::PlainStore([&] {
    GetManager().SetMessCallBack(fMessage, dwUser);
    return fMessage;
  });
}

QVNET_API QVNET_DRAW_CALLBACK QVNET_CALL QVNET_RigisterDrawFun(QVNET_DRAW_CALLBACK fDraw, QVNET_USER dwUser) {
  return qvexport::PlainStore([&] {
    GetManager().SetDrawCallBack(fDraw, dwUser);
    return fDraw;
  });
}

QVNET_API QVNET_BOOL QVNET_CALL QVNET_SetDVRMessCallBackEx(QVNET_HANDLE lLoginID, QVNET_MESSAGE_CALLBACK fMessage,
                                                           QVNET_USER dwUser, QVNET_BOOL bSet) {
  return qvexport::PlainStore([&] {
    return GetManager().SetMessCallBackEx(lLoginID, fMessage, dwUser, bSet) != 0 ? TRUE : FALSE;
  });
}

QVNET_API void QVNET_CALL QVNET_SetConnectTime(int32_t nWaitTime, int32_t nTryTimes) {
  qvexport::PlainStore([&] { GetManager().SetConnectTime(nWaitTime, nTryTimes); });
}

QVNET_API uint32_t QVNET_CALL QVNET_GetSDKVersion(void) { return kSdkVersion; }

// The code lives with the calling thread: reading it needs no lock, so a host
// never waits here behind a login that holds the device list.
QVNET_API uint32_t QVNET_CALL QVNET_GetLastError(void) { return QvGetLastError(); }

QVNET_API QVNET_HANDLE QVNET_CALL QVNET_StartTalk(QVNET_HANDLE lLoginID, QVNET_USER dwWord) {
  (void)lLoginID;
  (void)dwWord;
  return qvexport::StubRecording<QVNET_HANDLE>(0, -1);
}

QVNET_API QVNET_BOOL QVNET_CALL QVNET_SendTalkData_Custom(QVNET_HANDLE lHandle, QVNET_USER dwWord1,
                                                          QVNET_USER dwWord2) {
  (void)lHandle;
  (void)dwWord1;
  (void)dwWord2;
  return qvexport::Stub<QVNET_BOOL>(0);
}

QVNET_API QVNET_BOOL QVNET_CALL QVNET_SetPlayerBufNumber(QVNET_HANDLE lHandle, QVNET_USER dwWord) {
  (void)lHandle;
  (void)dwWord;
  return qvexport::Stub<QVNET_BOOL>(0);
}

QVNET_API QVNET_BOOL QVNET_CALL QVNET_GetFileByTime(QVNET_HANDLE lLoginID, QVNET_USER dwWord1, QVNET_USER dwWord2,
                                                    QVNET_USER dwWord3, QVNET_USER dwWord4) {
  (void)lLoginID;
  (void)dwWord1;
  (void)dwWord2;
  (void)dwWord3;
  (void)dwWord4;
  return qvexport::Stub<QVNET_BOOL>(0);
}

QVNET_API QVNET_BOOL QVNET_CALL QVNET_PlayBackControl(QVNET_HANDLE lHandle, QVNET_USER dwWord1, QVNET_USER dwWord2,
                                                      QVNET_USER dwWord3) {
  (void)lHandle;
  (void)dwWord1;
  (void)dwWord2;
  (void)dwWord3;
  return qvexport::Stub<QVNET_BOOL>(0);
}

}  // extern "C"
