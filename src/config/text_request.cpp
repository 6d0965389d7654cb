// The text request transport and its reply callbacks.
#include "config/text_request.h"

#include <cstring>

#include "config/reply_waiter.h"
#include "core/last_error.h"
#include "core/manager.h"
#include "core/text_utils.h"

const char kTextGetParameterValues[] = "GetParameterValues";
const char kTextSetParameterValues[] = "SetParameterValues";
const char kTextGetParameterNames[] = "GetParameterNames";
const char kTextSetParameterNames[] = "SetParameterNames";

namespace {

// The result word of a query whose reply was refused (by the device, or because it
// did not fit): no later chunk is taken, and the caller reports a bad reply.
constexpr int32_t kRefused = INT32_MIN;

bool HoldsLineBreak(const char* text) { return std::strpbrk(text, "\r\n") != nullptr; }

void Signal(void* event) {
  if (event != nullptr) static_cast<COSEvent*>(event)->Set();
}

}  // namespace

bool AppendTextLine(std::string& body, const char* key, const std::string& value) {
  if (key == nullptr || key[0] == '\0' || std::strpbrk(key, ":\r\n") != nullptr) return false;
  if (value.find_first_of("\r\n") != std::string::npos) return false;
  body += key;
  body += ':';
  body += value;
  body += "\r\n";
  return true;
}

bool BeginParameterRequest(std::string& body, const char* method, const char* parameterName) {
  if (method == nullptr || parameterName == nullptr || method[0] == '\0' || parameterName[0] == '\0') return false;
  if (HoldsLineBreak(method) || HoldsLineBreak(parameterName)) return false;
  std::string head;
  AppendTextLine(head, "Method", method);
  AppendTextLine(head, "ParameterName", parameterName);
  body += head;
  return true;
}

bool TextReplyValue(const char* reply, uint32_t length, const char* key, char* out, int outSize) {
  if (reply == nullptr || key == nullptr || out == nullptr || outSize < 1) return false;
  const std::string text(reply, strnlen(reply, length));
  const std::string marker = std::string(key) + ":";
  return CopyTextBetweenMarkers(text.c_str(), marker.c_str(), "\r\n", out, outSize) != nullptr &&
         strnlen(out, static_cast<size_t>(outSize)) < static_cast<size_t>(outSize);
}

// ---------------------------------------------------------------------------
// Query

namespace {

// The query of either form: word is the body address or the number word.
int32_t SendTextQuery(CManager* manager, LoginHandle login, uint32_t requestId, const void* word, char* reply,
                      uint32_t replySize, uint32_t* replyLen, int32_t waitMs) {
  if (manager == nullptr || login == 0 || reply == nullptr || replyLen == nullptr || replySize == 0)
    return QvErrorCode(QVNET_ERROR_INVALID_ARG);
  qvdvr_dev* device = LoginToDevice(login);
  if (device->fn == nullptr) return QvErrorCode(QVNET_ERROR_INVALID_ARG);

  std::memset(reply, 0, replySize);
  *replyLen = 0;
  CReplyWaiter waiter;
  if (!waiter.IsValid()) return QvErrorCode(QVNET_ERROR_SYSTEM);
  waiter.Prepare(reply, replySize, replyLen);  // result -1

  qvdvr_text_block block;
  std::memset(&block, 0, sizeof block);
  block.callback = &TextQueryCallBack;
  block.user = nullptr;
  block.sequence = static_cast<uint32_t>(manager->GetPacketSequence());
  block.request_id = requestId;
  block.body = word;
  block.reply = reply;
  block.reply_size = replySize;
  block.event = &waiter.event;
  block.result = &waiter.nResult;
  block.reply_len = replyLen;

  ChannelRequestOutcome outcome;
  const int32_t opened = RunChannelRequest(device, chan_text, &block, waiter, waitMs, &outcome, true);
  if (opened < 0) return opened;
  // The close's answer is not judged: the reply (or its absence) decides.
  if (outcome.timedOut) return QvErrorCode(QVNET_ERROR_TIMEOUT);
  if (waiter.nResult == -1 || waiter.nResult == kRefused) return QvErrorCode(QVNET_ERROR_BAD_REPLY);
  return waiter.nResult;
}

}  // namespace

int32_t TextQuery(CManager* manager, LoginHandle login, uint32_t requestId, const char* body, char* reply,
                  uint32_t replySize, uint32_t* replyLen, int32_t waitMs) {
  return SendTextQuery(manager, login, requestId, body, reply, replySize, replyLen, waitMs);
}

int32_t TextQueryNumber(CManager* manager, LoginHandle login, uint32_t requestId, uint32_t number, char* reply,
                        uint32_t replySize, uint32_t* replyLen, int32_t waitMs) {
  return SendTextQuery(manager, login, requestId, TextNumberWord(number), reply, replySize, replyLen, waitMs);
}

int32_t QVDVR_CALL TextQueryCallBack(qvdvr_chan* channel, const void* data, int32_t length, intptr_t param,
                                     void* user) {
  qvdvr_text_reply_context* ctx = static_cast<qvdvr_text_reply_context*>(user);
  if (channel == nullptr || ctx == nullptr) return -1;
  if (ctx->result == nullptr || ctx->reply == nullptr || ctx->reply_len == nullptr) {
    Signal(ctx->event);
    return -1;
  }
  if (*ctx->result != -1) return -1;  // answered or refused already: later chunks are not taken
  if (ctx->status != 0 || data == nullptr || length < 0) {
    // Refused by the device, or a chunk without data: the caller stops waiting.
    *ctx->result = kRefused;
    Signal(ctx->event);
    return -1;
  }
  // One byte always stays for the terminating NUL.
  const uint64_t total = static_cast<uint64_t>(*ctx->reply_len) + static_cast<uint32_t>(length);
  if (*ctx->reply_len >= ctx->reply_size || total >= ctx->reply_size) {
    *ctx->result = kRefused;
    Signal(ctx->event);
    return -1;
  }
  if (length > 0) std::memcpy(ctx->reply + *ctx->reply_len, data, static_cast<size_t>(length));
  *ctx->reply_len = static_cast<uint32_t>(total);
  if (param == -1) {
    *ctx->result = 0;
    Signal(ctx->event);
  }
  return 0;
}

// ---------------------------------------------------------------------------
// Setup

namespace {

// The setup of either form: word is the body address or the number word.
int32_t SendTextSetup(CManager* manager, LoginHandle login, uint32_t requestId, const void* word, int32_t waitMs) {
  if (manager == nullptr || login == 0) return QvErrorCode(QVNET_ERROR_INVALID_ARG);
  qvdvr_dev* device = LoginToDevice(login);
  if (device->fn == nullptr) return QvErrorCode(QVNET_ERROR_INVALID_ARG);

  CReplyWaiter waiter;
  if (!waiter.IsValid()) return QvErrorCode(QVNET_ERROR_SYSTEM);
  waiter.nResult = -1;

  qvdvr_text_block block;
  std::memset(&block, 0, sizeof block);
  block.callback = &TextSetupCallBack;
  block.sequence = static_cast<uint32_t>(manager->GetPacketSequence());
  block.request_id = requestId;
  block.body = word;
  block.event = &waiter.event;
  block.result = &waiter.nResult;

  ChannelRequestOutcome outcome;
  const int32_t opened = RunChannelRequest(device, chan_text, &block, waiter, waitMs, &outcome, true);
  if (opened < 0) return opened;
  if (outcome.timedOut) return QvErrorCode(QVNET_ERROR_TIMEOUT);
  if (waiter.nResult < 0) return QvErrorCode(QVNET_ERROR_BAD_REPLY);
  if (waiter.nResult == 1) manager->DealDevEvent(login, 0, nullptr);
  return waiter.nResult;
}

}  // namespace

int32_t TextSetup(CManager* manager, LoginHandle login, uint32_t requestId, const void* body, int32_t waitMs) {
  if (body == nullptr) return QvErrorCode(QVNET_ERROR_INVALID_ARG);
  return SendTextSetup(manager, login, requestId, body, waitMs);
}

int32_t TextSetupNumber(CManager* manager, LoginHandle login, uint32_t requestId, uint32_t number,
                        int32_t waitMs) {
  return SendTextSetup(manager, login, requestId, TextNumberWord(number), waitMs);
}

int32_t QVDVR_CALL TextSetupCallBack(qvdvr_chan* channel, const void* data, int32_t length, intptr_t param,
                                     void* user) {
  (void)data;
  (void)length;
  (void)param;
  qvdvr_text_reply_context* ctx = static_cast<qvdvr_text_reply_context*>(user);
  if (channel == nullptr || ctx == nullptr) return -1;
  int32_t stored = -1;
  if (ctx->result != nullptr && ctx->status >= 0 && *ctx->result == -1) {
    *ctx->result = ctx->status;
    stored = 0;
  }
  Signal(ctx->event);
  return stored;
}
