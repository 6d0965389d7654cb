// Answers of the stand-in recorder to the text parameter requests of the capability
// query: the record abilities ("Karvo.Device.Record.General", request 294). A reply or
// responder a test set for the request id takes precedence.
#include "qvdvr/sim_core.h"

namespace qvsim {

namespace {

constexpr uint32_t kRecordAbilityRequest = 294;

const char kRecordAbilityBody[] =
    "Method:GetParameterValues\r\nParameterName:Karvo.Device.Record.General\r\n\r\n";

const char kRecordAbilityReply[] =
    "IsGeneralRecord:1\r\n"
    "IsAlarmRecord:1\r\n"
    "IsMoveDetectRecord:1\r\n"
    "IsLocalStore:1\r\n"
    "IsRemoteStore:0\r\n"
    "IsRedunancyStore:0\r\n"
    "IsLocalurgentStore:0\r\n";

// Answers a parameter request whose body must be `expected` with `text` (status 0), or
// refuses any other body (status -1).
bool AnswerParameterRequest(Channel& ch, const TextRequest& request, const std::string& expected,
                            const std::string& text) {
  bool set_by_test = false;
  ch.with_model([&](Model& m) {
    set_by_test = m.text_responders.count(request.block.request_id) > 0 ||
                  m.text_replies.count(request.block.request_id) > 0;
  });
  if (set_by_test) return false;
  const qvdvr_text_block blk = request.block;
  if (!blk.callback) return true;
  const int32_t status = request.body == expected && blk.reply ? 0 : -1;
  const Bytes reply = ch.faulted(Bytes(text.begin(), text.end()));
  Channel* c = &ch;
  ch.post(0, [c, blk, status, reply] {
    qvdvr_text_reply_context ctx{};
    ctx.status = status;
    ctx.reply = blk.reply;
    ctx.reply_size = blk.reply_size;
    ctx.event = blk.event;
    ctx.reply_len = blk.reply_len;
    ctx.result = blk.result;
    ctx.user = blk.user;
    ctx.request_id = blk.request_id;
    ctx.sequence = blk.sequence;
    if (status != 0) {
      c->invoke(blk.callback, nullptr, 0, -1, &ctx);
      return;
    }
    c->invoke(blk.callback, reply.data(), static_cast<int32_t>(reply.size()), -1, &ctx);
  });
  return true;
}

const bool kRegistered = [] {
  register_text_request(kRecordAbilityRequest, [](Channel& ch, const TextRequest& request) {
    return AnswerParameterRequest(ch, request, kRecordAbilityBody, kRecordAbilityReply);
  });
  return true;
}();

}  // namespace

}  // namespace qvsim
