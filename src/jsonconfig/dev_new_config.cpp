#include "jsonconfig/dev_new_config.h"

#include <cstring>
#include <new>
#include <string>

#include "core/device_open.h"
#include "core/last_error.h"
#include "core/manager.h"
#include "jsonconfig/json_access.h"
#include "jsonconfig/json_channel.h"
#include "jsonconfig/json_channel_block.h"

namespace {

// The one notification the listener hands on: {"Notify":{"Name":"REVERSE_INFO"},
// "ip":text, "port":integer, "ret":integer}.
constexpr char kRevLinkNotifyName[] = "REVERSE_INFO";

bool IsRevLinkNotification(const Json::Value& root) {
  const Json::Value* notify = nullptr;
  if (qvjson::Member(&root, "Notify", &notify) != qvjson::Read::kValue || !notify->isObject()) return false;
  const Json::Value* name = nullptr;
  if (qvjson::Member(notify, "Name", &name) != qvjson::Read::kValue || !name->isString()) return false;
  return name->asString() == kRevLinkNotifyName;
}

// Fills the record from the notification's top-level members. A member of a type
// that cannot be converted (an "ip" that is not a text, a "port" that is one) makes
// the whole notification malformed: false, and it is dropped.
bool ReadRevLinkInfo(const Json::Value& root, QVNET_REVLINK_INFO* info) {
  const Json::Value* member = nullptr;
  if (qvjson::Member(&root, "ip", &member) == qvjson::Read::kRefused) return false;
  const char* ip = nullptr;
  size_t ip_len = 0;
  if (qvjson::ToText(member, &ip, &ip_len) == qvjson::Read::kRefused) return false;
  // An address longer than the field is cut (on a whole character) and terminated.
  qvjson::CopyText(ip, ip_len, info->ip, sizeof info->ip, qvjson::TextFit::kCut);

  if (qvjson::Member(&root, "port", &member) == qvjson::Read::kRefused) return false;
  if (qvjson::ToInt32(member, &info->port) == qvjson::Read::kRefused) return false;
  if (qvjson::Member(&root, "ret", &member) == qvjson::Read::kRefused) return false;
  if (qvjson::ToInt32(member, &info->ret) == qvjson::Read::kRefused) return false;
  return true;
}

constexpr qvjson::JsonChannelKind kJsonChannel = {chan_json, &CDevNewConfig::ReplyCallBack, qvjson::MapJsonStatus};

}  // namespace

CDevNewConfig::CDevNewConfig(CManager* manager) : m_pManager(manager) {}

CDevNewConfig::~CDevNewConfig() = default;

int32_t CDevNewConfig::SendJsonRequest(LoginHandle login, int32_t mode, const char* request, char* reply,
                                       uint32_t capacity, uint32_t* reply_len, int32_t* status, int32_t* detail,
                                       uint32_t wait_ms) {
  (void)mode;  // requests always use the request mode
  return qvjson::SendJsonChannelRequest(m_pManager, login, kJsonChannel, request, reply, capacity, reply_len, status,
                                        detail, wait_ms);
}

int32_t QVDVR_CALL CDevNewConfig::ReplyCallBack(qvdvr_chan* channel, const void* data, int32_t length,
                                                intptr_t param, void* context) {
  return qvjson::JsonReplyCallBack(channel, data, length, param, context);
}

int32_t CDevNewConfig::GetNewDevConfig(LoginHandle login, const char* request, char* reply, uint32_t reply_size,
                                       int32_t* status, uint32_t wait_ms) {
  return qvjson::SendJsonGetRequest(m_pManager, login, kJsonChannel, request, reply, reply_size, nullptr, status,
                                    wait_ms);
}

int32_t CDevNewConfig::SetNewDevConfig(LoginHandle login, const char* request, uint32_t request_length,
                                       int32_t* status, int32_t* detail, uint32_t wait_ms) {
  (void)request_length;  // the request is read up to its NUL
  return qvjson::SendJsonSetRequest(m_pManager, login, kJsonChannel, request, nullptr, status, detail, wait_ms);
}

CDevNewConfig::ListenBuffer* CDevNewConfig::BufferOf(LoginHandle login) {
  std::lock_guard<std::mutex> lock(m_listenLock);
  try {
    std::unique_ptr<ListenBuffer>& buffer = m_listenBuffers[login];
    if (!buffer) buffer.reset(new ListenBuffer());
    return buffer.get();
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

int32_t CDevNewConfig::ListenRevLink(LoginHandle login, QVNET_REVLINK_CALLBACK callback, QVNET_USER user,
                                     uint32_t* length_word) {
  if (login == 0) return QvErrorCode(QVNET_ERROR_INVALID_ARG);
  StopRevLink(login);  // one listener per device: a second call replaces the first
  ListenBuffer* buffer = BufferOf(login);
  if (buffer == nullptr) return QvErrorCode(QVNET_ERROR_SYSTEM);

  JsonChannelBlock block;
  std::memset(&block, 0, sizeof block);
  block.callback = &CDevNewConfig::RevLinkCallBack;
  block.sequence = 0;
  block.mode = QVDVR_JSON_MODE_LISTEN;
  block.reply = buffer->data;
  block.reply_size = kListenBufferSize;
  block.host_callback = reinterpret_cast<void*>(callback);
  block.host_user = static_cast<uintptr_t>(user);
  block.reply_len = length_word != nullptr ? length_word : &buffer->length;

  qvdvr_dev* device = LoginToDevice(login);
  if (device->fn == nullptr || device->fn->open_channel == nullptr) {
    return QvErrorCode(QVNET_ERROR_BUFFER_TOO_SMALL);
  }
  // The channel is not kept: StopRevLink finds it again through the engine (which
  // lists it once the open has returned).
  CDeviceOpen opening(*m_pManager, login);
  if (opening.Refused()) return opening.Result();
  qvdvr_chan* channel = device->fn->open_channel(device, chan_json, &block);
  return channel != nullptr ? 0 : QvErrorCode(QVNET_ERROR_BUFFER_TOO_SMALL);
}

int32_t CDevNewConfig::CloseDevice(LoginHandle login) {
  const int32_t result = StopRevLink(login);
  // The listener is closed: no callback of it reads the buffer any more.
  std::unique_ptr<ListenBuffer> gone;
  {
    std::lock_guard<std::mutex> lock(m_listenLock);
    auto it = m_listenBuffers.find(login);
    if (it != m_listenBuffers.end()) {
      gone = std::move(it->second);
      m_listenBuffers.erase(it);
    }
  }
  return result;
}

int32_t CDevNewConfig::StopRevLink(LoginHandle login) {
  if (login == 0) return QvErrorCode(QVNET_ERROR_INVALID_ARG);
  qvdvr_dev* device = LoginToDevice(login);
  if (device->fn == nullptr || device->fn->get_channel == nullptr) return 0;
  qvdvr_chan* channel = device->fn->get_channel(device, chan_json, 0);
  if (channel != nullptr && channel->fn != nullptr && channel->fn->close != nullptr) channel->fn->close(channel);
  return 0;
}

int32_t QVDVR_CALL CDevNewConfig::RevLinkCallBack(qvdvr_chan* channel, const void* data, int32_t length,
                                                  intptr_t param, void* context) {
  (void)param;
  if (channel == nullptr || context == nullptr) return -1;
  const JsonRequestContext* ctx = static_cast<const JsonRequestContext*>(context);
  if (data == nullptr || ctx->host_callback == nullptr) return 0;
  try {
    // One NUL-terminated text, never read past the piece the engine handed over.
    // Without a length (0 or below) only the listener's own receive buffer is read,
    // within its capacity; any other pointer is an empty notification.
    const char* text = static_cast<const char*>(data);
    size_t bound = 0;
    if (length > 0) {
      bound = static_cast<size_t>(length);
    } else if (ctx->reply != nullptr && text == ctx->reply) {
      bound = ctx->reply_size < kListenBufferSize ? ctx->reply_size : kListenBufferSize;
    } else {
      return 0;
    }
    const size_t n = strnlen(text, bound);
    Json::Value root;
    if (!qvjson::ParseText(text, text + n, &root) || !root.isObject()) return 0;
    if (!IsRevLinkNotification(root)) return 0;
    QVNET_REVLINK_INFO info;
    std::memset(&info, 0, sizeof info);
    if (!ReadRevLinkInfo(root, &info)) return 0;
    QVNET_REVLINK_CALLBACK host = reinterpret_cast<QVNET_REVLINK_CALLBACK>(ctx->host_callback);
    host(0, &info, static_cast<QVNET_USER>(ctx->host_user));
  } catch (...) {
    // Out of memory reading a notification: it is dropped, the listener stays.
  }
  return 0;
}
