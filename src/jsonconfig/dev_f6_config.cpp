#include "jsonconfig/dev_f6_config.h"

#include <cstring>
#include <memory>
#include <new>

#include "core/last_error.h"
#include "core/manager.h"
#include "jsonconfig/json_channel.h"

int32_t CDevF6Config::SendJsonRequest(LoginHandle login, int32_t mode, const char* request, char* reply,
                                      uint32_t capacity, uint32_t* reply_len, int32_t* status, int32_t* detail,
                                      uint32_t wait_ms) {
  (void)mode;  // requests always use the request mode
  qvjson::JsonRequestArgs args;
  args.channel_type = chan_json_rpc;
  args.callback = &CDevF6Config::ReplyCallBack;
  args.request = request;
  args.reply = reply;
  args.capacity = capacity;
  args.reply_len = reply_len;
  args.status = status;
  args.detail = detail;
  args.wait_ms = wait_ms;
  args.map = qvjson::MapJsonRpcStatus;
  return qvjson::SendJsonChannelRequest(m_pManager, login, args);
}

int32_t QVDVR_CALL CDevF6Config::ReplyCallBack(qvdvr_chan* channel, const void* data, int32_t length,
                                               intptr_t param, void* context) {
  return qvjson::JsonReplyCallBack(channel, data, length, param, context);
}

int32_t CDevF6Config::GetConfig(LoginHandle login, const char* request, char* reply, const uint32_t* reply_size,
                                int32_t* result, uint32_t wait_ms) {
  if (request == nullptr || reply == nullptr || reply_size == nullptr) {
    return QvErrorCode(QVNET_ERROR_INVALID_ARG);
  }
  const uint32_t capacity = *reply_size;
  std::memset(reply, 0, capacity);
  if (login == 0 || m_pManager == nullptr || m_pManager->CheckLoginHandle(login, 0) != 0) {
    return QvErrorCode(QVNET_ERROR_INVALID_HANDLE);
  }
  uint32_t length = 0;
  int32_t status = -1;
  int32_t detail = 0;
  const int32_t code = SendJsonRequest(login, 0, request, reply, capacity, &length, &status, &detail, wait_ms);
  if (result != nullptr) *result = code;
  return code;
}

int32_t CDevF6Config::SetConfig(LoginHandle login, const char* request, uint32_t request_length, int32_t* result,
                                int32_t* detail, uint32_t wait_ms) {
  (void)request_length;  // the request is read up to its NUL
  if (request == nullptr) return QvErrorCode(QVNET_ERROR_INVALID_ARG);
  if (login == 0 || m_pManager == nullptr || m_pManager->CheckLoginHandle(login, 0) != 0) {
    return QvErrorCode(QVNET_ERROR_INVALID_HANDLE);
  }
  std::unique_ptr<char[]> reply(new (std::nothrow) char[qvjson::kJsonSetReplyBufferSize]());
  if (!reply) return QvErrorCode(QVNET_ERROR_SYSTEM);
  uint32_t length = 0;
  int32_t status = -1;
  int32_t device_detail = 0;
  const int32_t code = SendJsonRequest(login, 0, request, reply.get(), qvjson::kJsonSetReplyBufferSize, &length,
                                       &status, &device_detail, wait_ms);
  if (result != nullptr) *result = code;
  if (detail != nullptr) *detail = device_detail;
  return code;
}
