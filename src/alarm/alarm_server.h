// The alarm listen service: devices connect to the host and push alarms without a
// login. One service runs at a time through the engine's start_service; each
// connection gets a CAlarmClient that reassembles its byte stream into messages (a
// 32-byte CAlarmMsgHeader and a binary or text body), and every recognised message
// goes straight to the host's QVNET_SERVICE_CALLBACK on the engine thread that
// received it.
//
// The protocol has no authentication: any peer that reaches the service's address
// can push. The host chooses the address the service binds to; every byte a peer
// sends is untrusted and checked before use.
#ifndef QV_ALARM_ALARM_SERVER_H
#define QV_ALARM_ALARM_SERVER_H

#include <atomic>
#include <cstdint>
#include <map>

#include "alarm/alarm_msg_header.h"
#include "core/sync.h"
#include "engine/qvdvr.h"
#include "qvnetsdk.h"

class CManager;

constexpr int8_t kAlarmMsgAlarm = 105;
constexpr int8_t kAlarmMsgDeviceReport = 106;
constexpr uint32_t kAlarmMsgHeaderLen = 32;
// A connection's receive buffer; a message of this size or more cannot be held.
constexpr uint32_t kAlarmClientBufferLen = 16384;
// Messages longer than this are taken out of the stream and skipped.
constexpr uint32_t kAlarmMsgMaxHandled = 512;

// Service events of the engine.
constexpr int32_t kServiceEventOpened = 1;
constexpr int32_t kServiceEventData = 2;
constexpr int32_t kServiceEventClosed = 4;

// One connection to the service.
class CAlarmClient {
 public:
  CAlarmClient(const char* peerIp, uint16_t peerPort);
  virtual ~CAlarmClient() = default;
  CAlarmClient(const CAlarmClient&) = delete;
  CAlarmClient& operator=(const CAlarmClient&) = delete;

  // Appends a received chunk; a chunk that does not fit even after the unread
  // bytes moved to the front (unread plus chunk of 16384 or more) is dropped whole.
  void PutData(const void* data, int32_t length);
  // The next whole message: its length (copied into out only when size holds it,
  // otherwise just taken out of the stream), or 0 while none is complete. A header
  // announcing a message of 16384 bytes or more empties the buffer.
  uint32_t GetMessage(uint8_t* out, uint32_t size);
  // Takes a reference unless the count already fell to 0; false then.
  bool AddRef();
  // Drops a reference, freeing the client at 0. The count left (0 also when none
  // was held).
  int32_t Release();

  const char* PeerIp() const { return m_szIp; }
  uint16_t PeerPort() const { return static_cast<uint16_t>(m_nPort); }

 private:
  char m_szIp[64] = {};
  uint32_t m_nPort = 0;
  uint32_t m_nWrite = 0;
  uint32_t m_nRead = 0;
  uint8_t m_buffer[kAlarmClientBufferLen];
  COSCriticalSection m_cs;
  std::atomic<int32_t> m_nRef{1};
};

class CAlarmServer {
 public:
  explicit CAlarmServer(CManager* manager) : m_pManager(manager) {}
  virtual ~CAlarmServer();
  CAlarmServer(const CAlarmServer&) = delete;
  CAlarmServer& operator=(const CAlarmServer&) = delete;

  // Nonzero is success.
  int32_t Init() { return 1; }
  // Stops the running service, if any; returns 1.
  int32_t Uninit();

  // The new listen handle (1 or more); 0 when a service already runs (nothing
  // changes); -1 when the engine refused. The reserved word is not used.
  intptr_t StartService(uint16_t port, const char* ip, QVNET_SERVICE_CALLBACK callback, QVNET_USER reserved,
                        QVNET_USER user);
  // 1 after stopping the running service, 0 when the handle is not its handle. The
  // handle is cleared first (later events are refused), then the engine's service
  // stops (no event runs once it returned), then the connections' clients go.
  int32_t StopService(intptr_t handle);

  // The engine's listen handle of the running service, 0 while none runs; the
  // manager's housekeeping thread hands it to the engine's service tick.
  intptr_t GetListenHandle() const { return m_hListen.load(std::memory_order_acquire); }
  size_t GetClientCount();

  static int32_t QVDVR_CALL ServiceCallBack(intptr_t listen, intptr_t connection, const char* peerIp,
                                            uint16_t peerPort, int32_t event, const void* data, int32_t length,
                                            void* user);

  // The value of a "key:value" line: its length (copied into output, no terminator
  // added), 0 when longer than size (nothing copied), -1 without the key, -2 for
  // bad arguments, -3 when the key's first occurrence does not stand at a line
  // start followed by ":" or its line has no CR LF.
  static int32_t GetValue(const char* text, const char* key, char* output, int32_t size);

  // One whole message (header and body) from a peer, as the receive path hands it
  // on: the host callback gets the messages it yields. For the fuzz target and
  // tests; the callback runs on the caller's thread.
  static void DealMessage(intptr_t listen, const char* peerIp, uint16_t peerPort, const uint8_t* message,
                          uint32_t length, QVNET_SERVICE_CALLBACK callback, QVNET_USER user);

  // Test and fuzz support: takes the handle, callback and user word as a started
  // service would (no engine service is started; a stop then skips the engine).
  void SetServiceForTest(intptr_t handle, QVNET_SERVICE_CALLBACK callback, QVNET_USER user);

  CManager* Manager() const { return m_pManager; }

 private:
  void AddClient(intptr_t listen, intptr_t connection, CAlarmClient* client);
  void RemoveClient(intptr_t connection);
  void DealData(intptr_t listen, intptr_t connection, const void* data, int32_t length);
  static void DealBinaryAlarm(intptr_t listen, const char* peerIp, uint16_t peerPort, const uint8_t* message,
                              uint32_t length, QVNET_SERVICE_CALLBACK callback, QVNET_USER user);
  static void DealTextAlarm(intptr_t listen, const char* peerIp, uint16_t peerPort, const uint8_t* message,
                            uint32_t length, QVNET_SERVICE_CALLBACK callback, QVNET_USER user);

  std::atomic<intptr_t> m_hListen{0};
  QVNET_SERVICE_CALLBACK m_pfCallBack = nullptr;  // guarded by m_cs, with the user word
  QVNET_USER m_dwUser = 0;
  COSCriticalSection m_cs;
  std::map<intptr_t, CAlarmClient*> m_mapClients;
  CManager* m_pManager;
};

#endif  // QV_ALARM_ALARM_SERVER_H
