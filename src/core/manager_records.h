// The records the manager queues for its worker threads. A producer (an engine
// callback, a module) allocates a record with new and appends it to its list under
// the list's lock; the consumer takes it off, handles it outside the lock and frees
// it. A data copy inside a record is owned by the record and freed with it.
#ifndef QV_CORE_MANAGER_RECORDS_H
#define QV_CORE_MANAGER_RECORDS_H

#include <cstdint>
#include <memory>

#include "core/login_handles.h"

// A dropped or restored main link or sub-connection (m_lstDisConnect).
struct CDisConnRecord {
  char szIp[32] = {};
  int32_t nPort = 0;
  LoginHandle hLogin = 0;
  int32_t nSubConnKind = 0;  // 0 = the main link
  int32_t bReconnected = 0;
  int32_t nSubConnId = 0;
};

// A heartbeat (kept by value in m_lstHeartbeat).
struct CHeartBeatRecord {
  char szText[32] = {};    // empty when the device's text did not fit
  char szSerial[48] = {};  // filled by the consumer
  LoginHandle hLogin = 0;
};

// A playback position of a decoder device (m_lstDecPlaybackPos), with the callback
// pair the device held when the position was queued.
struct CDecPlaybackPosRecord {
  LoginHandle hLogin = 0;
  uint32_t dwWords[3] = {};
  void* pfCallBack = nullptr;
  void* pUser = nullptr;
};

// The result of a decoder operation (m_lstDecoderResult). pResult, when set, is a
// 36-byte copy allocated with new[] and freed with the record.
struct DecoderOperateResult {
  int32_t nKind = 0;  // 1 TV screen control, 2 encoder switch, 3 decoder playback
  std::unique_ptr<uint8_t[]> pResult;
  void* pfCallBack = nullptr;
  QVNET_USER dwUser = 0;
};

// Records of the listen server and of the devices that register back.
struct CListenServerEntry;
struct CRegRequestRecord;
struct CRevDeviceRecord;

#endif  // QV_CORE_MANAGER_RECORDS_H
