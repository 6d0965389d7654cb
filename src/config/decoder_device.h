// TV-wall decoder control and the text request transport.
#ifndef QV_CONFIG_DECODER_DEVICE_H
#define QV_CONFIG_DECODER_DEVICE_H

#include <cstdint>

#include "core/login_handles.h"
#include "engine/qvdvr.h"

class CManager;

class CDecoderDevice {
 public:
  explicit CDecoderDevice(CManager* manager) : m_pManager(manager) {}
  virtual ~CDecoderDevice() = default;
  CDecoderDevice(const CDecoderDevice&) = delete;
  CDecoderDevice& operator=(const CDecoderDevice&) = delete;

  // Start and stop of the library: nothing is held per run; both return 0.
  int32_t Init() { return 0; }
  int32_t Uninit() { return 0; }

  CManager* Manager() const { return m_pManager; }

  // The text request transport of the owning manager's devices (config/text_request.h
  // says what each form answers).
  int32_t TextQuery(LoginHandle login, uint32_t requestId, const char* body, char* reply, uint32_t replySize,
                    uint32_t* replyLen, int32_t waitMs);
  int32_t TextSetup(LoginHandle login, uint32_t requestId, const void* body, int32_t waitMs);
  // The channel callbacks of the two forms (user = the engine's reply context).
  static int32_t QVDVR_CALL TextQueryCallBack(qvdvr_chan* channel, const void* data, int32_t length, intptr_t param,
                                              void* user);
  static int32_t QVDVR_CALL TextSetupCallBack(qvdvr_chan* channel, const void* data, int32_t length, intptr_t param,
                                              void* user);

 private:
  CManager* m_pManager;
};

#endif  // QV_CONFIG_DECODER_DEVICE_H
