// The decoder module's text request members: the transport itself lives in
// config/text_request.cpp, shared with the configuration handlers.
#include "config/decoder_device.h"

#include "config/text_request.h"

int32_t CDecoderDevice::TextQuery(LoginHandle login, uint32_t requestId, const char* body, char* reply,
                                  uint32_t replySize, uint32_t* replyLen, int32_t waitMs) {
  return ::TextQuery(m_pManager, login, requestId, body, reply, replySize, replyLen, waitMs);
}

int32_t CDecoderDevice::TextSetup(LoginHandle login, uint32_t requestId, const void* body, int32_t waitMs) {
  return ::TextSetup(m_pManager, login, requestId, body, waitMs);
}

int32_t QVDVR_CALL CDecoderDevice::TextQueryCallBack(qvdvr_chan* channel, const void* data, int32_t length,
                                                     intptr_t param, void* user) {
  return ::TextQueryCallBack(channel, data, length, param, user);
}

int32_t QVDVR_CALL CDecoderDevice::TextSetupCallBack(qvdvr_chan* channel, const void* data, int32_t length,
                                                     intptr_t param, void* user) {
  return ::TextSetupCallBack(channel, data, length, param, user);
}
