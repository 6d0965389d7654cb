// CDevNewConfig: carries JSON texts between the library and a device over the
// engine's chan_json. Two jobs:
//   - a synchronous request (GetNewDevConfig keeps the reply text, SetNewDevConfig
//     discards it), with the device's status word turned into a result code;
//   - a reverse-link listener per device that hands each "REVERSE_INFO"
//     notification to a host callback.
// The module knows nothing of the meaning of the texts. It holds no lock: any number
// of requests, also on one device, may run at once, each with its own block, event
// and buffers. The manager creates the one instance and keeps it for the life of
// the library.
#ifndef QV_JSONCONFIG_DEV_NEW_CONFIG_H
#define QV_JSONCONFIG_DEV_NEW_CONFIG_H

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>

#include "core/login_handles.h"
#include "engine/qvdvr.h"
#include "qvnetsdk.h"

class CManager;

class CDevNewConfig {
 public:
  // Capacity of a listener's receive buffer (each device's listener has its own).
  static constexpr uint32_t kListenBufferSize = 16384;

  explicit CDevNewConfig(CManager* manager);
  virtual ~CDevNewConfig();
  CDevNewConfig(const CDevNewConfig&) = delete;
  CDevNewConfig& operator=(const CDevNewConfig&) = delete;

  CManager* Manager() const { return m_pManager; }

  // All return 0 or a negative QVNET_ERROR_* value.

  // One request; the reply text lands in the caller's buffer, which is zeroed over
  // reply_size first (no NUL is added: a reply of exactly reply_size bytes has
  // none). *status (when given) receives the device's status word, -1 when no
  // answer came. Null request or reply: INVALID_ARG; login not logged in:
  // INVALID_HANDLE.
  int32_t GetNewDevConfig(LoginHandle login, const char* request, char* reply, uint32_t reply_size,
                          int32_t* status, uint32_t wait_ms);
  // One request whose reply is received into a private 16384-byte buffer and
  // dropped. *status and *detail (when given) receive the device's words, also
  // after a failure of the exchange. request_length is not used.
  int32_t SetNewDevConfig(LoginHandle login, const char* request, uint32_t request_length, int32_t* status,
                          int32_t* detail, uint32_t wait_ms);
  // The exchange of both (mode is always 0).
  int32_t SendJsonRequest(LoginHandle login, int32_t mode, const char* request, char* reply, uint32_t capacity,
                          uint32_t* reply_len, int32_t* status, int32_t* detail, uint32_t wait_ms);
  static int32_t QVDVR_CALL ReplyCallBack(qvdvr_chan* channel, const void* data, int32_t length, intptr_t param,
                                          void* context);

  // Opens the device's reverse-link listener, replacing one already open, with the
  // device's own receive buffer. A null callback is accepted (notifications are
  // dropped). The engine refusing the channel gives QVNET_ERROR_BUFFER_TOO_SMALL.
  // `length_word` must stay valid while the listener is open (the library never reads
  // it); null: the listener's own word.
  int32_t ListenRevLink(LoginHandle login, QVNET_REVLINK_CALLBACK callback, QVNET_USER user,
                        uint32_t* length_word);
  // Closes the device's listener when one is open; 0 either way.
  int32_t StopRevLink(LoginHandle login);
  // Logout of a device: its listener is closed by this module, which opened it, and
  // the device's receive buffer goes with it.
  int32_t CloseDevice(LoginHandle login);
  // The listener's callback (engine thread, once per notification).
  static int32_t QVDVR_CALL RevLinkCallBack(qvdvr_chan* channel, const void* data, int32_t length, intptr_t param,
                                            void* context);

 private:
  // What the engine fills for one device's listener: the receive buffer and the
  // length word. A device keeps its own from its first listen until its close, so
  // that two devices' notifications never share bytes and no open listener loses
  // its buffer.
  struct ListenBuffer {
    char data[kListenBufferSize];
    uint32_t length;
  };
  // The device's buffer, made on first use; null when it cannot be made.
  ListenBuffer* BufferOf(LoginHandle login);

  CManager* m_pManager;
  std::mutex m_listenLock;  // guards the map only; never held while calling the engine
  std::map<LoginHandle, std::unique_ptr<ListenBuffer>> m_listenBuffers;
};

#endif  // QV_JSONCONFIG_DEV_NEW_CONFIG_H
