// CDevF6Config: carries the JSON-RPC texts of the video-analysis configuration over
// the engine's chan_json_rpc. The twin of CDevNewConfig's request half (the same
// block, callback and wait) with its own channel type and its own table of device
// status words. It records no last error: its callers do. No lock; concurrent
// requests each have their own block, event and buffers. The manager creates the
// one instance and keeps it for the life of the library.
#ifndef QV_JSONCONFIG_DEV_F6_CONFIG_H
#define QV_JSONCONFIG_DEV_F6_CONFIG_H

#include <cstdint>

#include "core/login_handles.h"
#include "engine/qvdvr.h"

class CManager;

class CDevF6Config {
 public:
  explicit CDevF6Config(CManager* manager) : m_pManager(manager) {}
  virtual ~CDevF6Config() = default;
  CDevF6Config(const CDevF6Config&) = delete;
  CDevF6Config& operator=(const CDevF6Config&) = delete;

  CManager* Manager() const { return m_pManager; }

  // All return 0 or a negative QVNET_ERROR_* value.

  // One request whose reply lands in the caller's buffer; *reply_size is its
  // capacity (read, not written back), the buffer is zeroed over it first and no
  // NUL is added. *result (when given) receives this call's result code (not the
  // device's status word). Null request, reply or size: INVALID_ARG; login not
  // logged in: INVALID_HANDLE (the outs are not written for either).
  int32_t GetConfig(LoginHandle login, const char* request, char* reply, const uint32_t* reply_size,
                    int32_t* result, uint32_t wait_ms);
  // One request whose reply is received into a private 16384-byte buffer and
  // dropped; *result receives the result code and *detail the device's detail
  // word (both when given, also after a failure of the exchange). request_length
  // is not used.
  int32_t SetConfig(LoginHandle login, const char* request, uint32_t request_length, int32_t* result,
                    int32_t* detail, uint32_t wait_ms);
  // The exchange of both on chan_json_rpc (mode is always 0).
  int32_t SendJsonRequest(LoginHandle login, int32_t mode, const char* request, char* reply, uint32_t capacity,
                          uint32_t* reply_len, int32_t* status, int32_t* detail, uint32_t wait_ms);
  static int32_t QVDVR_CALL ReplyCallBack(qvdvr_chan* channel, const void* data, int32_t length, intptr_t param,
                                          void* context);

 private:
  CManager* m_pManager;
};

#endif  // QV_JSONCONFIG_DEV_F6_CONFIG_H
