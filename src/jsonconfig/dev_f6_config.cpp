#include "jsonconfig/dev_f6_config.h"

#include "core/last_error.h"
#include "jsonconfig/json_channel.h"

namespace {

constexpr qvjson::JsonChannelKind kRpcChannel = {chan_json_rpc, &CDevF6Config::ReplyCallBack,
                                                 qvjson::MapJsonRpcStatus};

}  // namespace

int32_t CDevF6Config::SendJsonRequest(LoginHandle login, int32_t mode, const char* request, char* reply,
                                      uint32_t capacity, uint32_t* reply_len, int32_t* status, int32_t* detail,
                                      uint32_t wait_ms) {
  (void)mode;  // requests always use the request mode
  return qvjson::SendJsonChannelRequest(m_pManager, login, kRpcChannel, request, reply, capacity, reply_len, status,
                                        detail, wait_ms);
}

int32_t QVDVR_CALL CDevF6Config::ReplyCallBack(qvdvr_chan* channel, const void* data, int32_t length,
                                               intptr_t param, void* context) {
  return qvjson::JsonReplyCallBack(channel, data, length, param, context);
}

int32_t CDevF6Config::GetConfig(LoginHandle login, const char* request, char* reply, const uint32_t* reply_size,
                                int32_t* result, uint32_t wait_ms) {
  if (reply_size == nullptr) return QvErrorCode(QVNET_ERROR_INVALID_ARG);
  return qvjson::SendJsonGetRequest(m_pManager, login, kRpcChannel, request, reply, *reply_size, result, nullptr,
                                    wait_ms);
}

int32_t CDevF6Config::SetConfig(LoginHandle login, const char* request, uint32_t request_length, int32_t* result,
                                int32_t* detail, uint32_t wait_ms) {
  (void)request_length;  // the request is read up to its NUL
  return qvjson::SendJsonSetRequest(m_pManager, login, kRpcChannel, request, result, nullptr, detail, wait_ms);
}
