#include "jsonconfig/json_channel.h"

#include <cstring>
#include <memory>
#include <new>

#include "core/last_error.h"
#include "core/manager.h"
#include "core/sync.h"
#include "qvnetsdk.h"

namespace qvjson {

int32_t MapJsonStatus(int32_t status) {
  switch (status) {
    case 0: return 0;
    case 5: return QvErrorCode(QVNET_ERROR_JSON_STATUS5);
    case 6: return QvErrorCode(QVNET_ERROR_JSON_STATUS6);
    default: return QvErrorCode(QVNET_ERROR_BAD_REPLY);
  }
}

int32_t MapJsonRpcStatus(int32_t status) {
  switch (status) {
    case 0: return 0;
    case 1:
    case 5: return QvErrorCode(QVNET_ERROR_JSON_STATUS5);
    case 2: return QvErrorCode(QVNET_ERROR_JSON_STATUS2);
    case 3: return QvErrorCode(QVNET_ERROR_JSON_STATUS3);
    case 4: return QvErrorCode(QVNET_ERROR_DEVICE_REFUSED);
    case 6: return QvErrorCode(QVNET_ERROR_JSON_STATUS6);
    default: return QvErrorCode(QVNET_ERROR_BAD_REPLY);
  }
}

int32_t SendJsonChannelRequest(CManager* owner, LoginHandle login, const JsonRequestArgs& args) {
  if (login == 0 || args.reply == nullptr) return QvErrorCode(QVNET_ERROR_INVALID_ARG);

  if (args.reply_len != nullptr) *args.reply_len = 0;
  if (args.status != nullptr) *args.status = -1;
  if (args.detail != nullptr) *args.detail = 0;
  if (args.cut != nullptr) *args.cut = false;
  // The callback writes these; they are read only after the channel is closed.
  int32_t status = -1;
  int32_t detail = 0;
  uint32_t spare_len = 0;
  uint32_t* reply_len = args.reply_len != nullptr ? args.reply_len : &spare_len;

  JsonRequestWait wait;
  COSEvent& done = wait.done;
  done.Create(1, 0);  // a failed create makes the wait fail at once: a time-out

  JsonChannelBlock block;
  std::memset(&block, 0, sizeof block);
  block.callback = args.callback;
  block.sequence = owner != nullptr ? static_cast<uint32_t>(owner->GetPacketSequence()) : 0;
  block.mode = QVDVR_JSON_MODE_REQUEST;
  block.request = args.request;
  block.reply = args.reply;
  block.reply_size = args.capacity;
  block.event = &wait;
  block.status = &status;
  block.detail = &detail;
  block.reply_len = reply_len;

  qvdvr_dev* device = LoginToDevice(login);
  if (device->fn == nullptr || device->fn->open_channel == nullptr) {
    return QvErrorCode(QVNET_ERROR_OPEN_CHANNEL);
  }
  qvdvr_chan* channel = device->fn->open_channel(device, args.channel_type, &block);
  if (channel == nullptr) return QvErrorCode(QVNET_ERROR_OPEN_CHANNEL);

  const uint32_t waited = done.Wait(args.wait_ms);
  // Closed in every outcome; once close has returned no callback runs any more.
  if (channel->fn != nullptr && channel->fn->close != nullptr) channel->fn->close(channel);
  done.Reset();

  int32_t result;
  if (waited != 0) {
    result = QvErrorCode(QVNET_ERROR_TIMEOUT);
  } else {
    if (args.status != nullptr) *args.status = status;
    if (args.detail != nullptr) *args.detail = detail;
    if (args.cut != nullptr) *args.cut = wait.cut;
    result = args.map != nullptr ? args.map(status) : MapJsonStatus(status);
  }
  done.Close();
  return result;
}

int32_t SendJsonChannelRequest(CManager* owner, LoginHandle login, const JsonChannelKind& kind, const char* request,
                               char* reply, uint32_t capacity, uint32_t* reply_len, int32_t* status, int32_t* detail,
                               uint32_t wait_ms) {
  JsonRequestArgs args;
  args.channel_type = kind.channel_type;
  args.callback = kind.callback;
  args.request = request;
  args.reply = reply;
  args.capacity = capacity;
  args.reply_len = reply_len;
  args.status = status;
  args.detail = detail;
  args.wait_ms = wait_ms;
  args.map = kind.map;
  return SendJsonChannelRequest(owner, login, args);
}

namespace {

bool LoggedIn(CManager* owner, LoginHandle login) {
  return login != 0 && owner != nullptr && owner->CheckLoginHandle(login, 0) == 0;
}

// Whether the calling thread's last Get reply was cut (its requests run on it).
thread_local bool t_lastGetReplyCut = false;

}  // namespace

bool LastJsonGetReplyWasCut() { return t_lastGetReplyCut; }

int32_t SendJsonGetRequest(CManager* owner, LoginHandle login, const JsonChannelKind& kind, const char* request,
                           char* reply, uint32_t capacity, int32_t* code, int32_t* status, uint32_t wait_ms) {
  t_lastGetReplyCut = false;
  if (request == nullptr || reply == nullptr) return QvErrorCode(QVNET_ERROR_INVALID_ARG);
  std::memset(reply, 0, capacity);
  if (!LoggedIn(owner, login)) return QvErrorCode(QVNET_ERROR_INVALID_HANDLE);
  uint32_t length = 0;
  int32_t device_status = -1;
  int32_t detail = 0;
  bool cut = false;
  JsonRequestArgs args;
  args.channel_type = kind.channel_type;
  args.callback = kind.callback;
  args.request = request;
  args.reply = reply;
  args.capacity = capacity;
  args.reply_len = &length;
  args.status = &device_status;
  args.detail = &detail;
  args.cut = &cut;
  args.wait_ms = wait_ms;
  args.map = kind.map;
  const int32_t result = SendJsonChannelRequest(owner, login, args);
  t_lastGetReplyCut = cut;
  if (code != nullptr) *code = result;
  if (status != nullptr) *status = device_status;
  return result;
}

int32_t SendJsonSetRequest(CManager* owner, LoginHandle login, const JsonChannelKind& kind, const char* request,
                           int32_t* code, int32_t* status, int32_t* detail, uint32_t wait_ms) {
  if (request == nullptr) return QvErrorCode(QVNET_ERROR_INVALID_ARG);
  if (!LoggedIn(owner, login)) return QvErrorCode(QVNET_ERROR_INVALID_HANDLE);
  std::unique_ptr<char[]> reply(new (std::nothrow) char[kJsonSetReplyBufferSize]());
  if (!reply) return QvErrorCode(QVNET_ERROR_SYSTEM);
  uint32_t length = 0;
  int32_t device_status = -1;
  int32_t device_detail = 0;
  const int32_t result = SendJsonChannelRequest(owner, login, kind, request, reply.get(), kJsonSetReplyBufferSize,
                                                &length, &device_status, &device_detail, wait_ms);
  if (code != nullptr) *code = result;
  if (status != nullptr) *status = device_status;
  if (detail != nullptr) *detail = device_detail;
  return result;
}

int32_t QVDVR_CALL JsonReplyCallBack(qvdvr_chan* channel, const void* data, int32_t length, intptr_t param,
                                     void* context) {
  if (channel == nullptr || context == nullptr) return -1;
  const JsonRequestContext* ctx = static_cast<const JsonRequestContext*>(context);
  JsonRequestWait* wait = static_cast<JsonRequestWait*>(ctx->event);
  auto signal = [wait] {
    if (wait != nullptr) wait->done.Set();
  };

  if (ctx->status_out != nullptr) *ctx->status_out = ctx->status;
  if (ctx->detail_out != nullptr) *ctx->detail_out = ctx->detail;

  if (data == nullptr || length < 0) {
    signal();
    return ctx->status != 0 ? -1 : 0;
  }
  if (ctx->status != 0) {
    signal();
    return -1;
  }
  uint32_t unused_len = 0;
  uint32_t* reply_len = ctx->reply_len != nullptr ? ctx->reply_len : &unused_len;
  const uint64_t have = *reply_len;
  const uint64_t piece = static_cast<uint32_t>(length);
  if (ctx->reply == nullptr || have > ctx->reply_size || piece > ctx->reply_size - have) {
    // The piece that would pass the capacity is refused whole; what came before stays.
    if (wait != nullptr) wait->cut = true;
    signal();
    return -1;
  }
  if (piece != 0) std::memcpy(ctx->reply + have, data, static_cast<size_t>(piece));
  *reply_len = static_cast<uint32_t>(have + piece);
  if (param == -1) signal();
  return 0;
}

}  // namespace qvjson
