// The text channel (chan_text): numbered requests answered by request id with
// "Key:value\r\n" texts, or with a bare status for setups. The callback receives, as
// its user argument, the reply context of the request; a query's reply comes in
// chunks, the last one marked with the parameter -1.
#include "qvdvr/sim_core.h"

namespace qvsim {

namespace {

constexpr size_t kMaxBody = 1u << 20;

// A handler that may take over a request, and the fixed length of a body that is not text; 0 means
// a null-terminated text.
struct TextKind {
  TextRequestHandler handler;
  size_t binary_body_size = 0;
};

// Read in open without a lock, so registrations must be done before text channels open.
std::map<uint32_t, TextKind>& text_kinds() {
  static auto* m = new std::map<uint32_t, TextKind>();
  return *m;
}

// Below this a word cannot be the address of a text: it is a number.
constexpr uintptr_t kLowestAddress = 0x10000;

// The registration-server requests take a number (a connection id or the host's
// parameter, any 32-bit value); only the sub-connection requests carry either form.
std::map<uint32_t, TextWordForm>& text_forms() {
  static auto* m = new std::map<uint32_t, TextWordForm>{
      {266, TextWordForm::kNumber},       {267, TextWordForm::kNumber},
      {268, TextWordForm::kNumber},       {277, TextWordForm::kNumberOrText},
      {278, TextWordForm::kNumberOrText},
  };
  return *m;
}

std::mutex& forms_mutex() {
  static auto* m = new std::mutex();
  return *m;
}

// A request id with no entry counts as text.
TextWordForm form_of(uint32_t request_id) {
  std::lock_guard<std::mutex> lk(forms_mutex());
  auto f = text_forms().find(request_id);
  return f == text_forms().end() ? TextWordForm::kText : f->second;
}

// Answers are tried in order: the registered handler, the model's responder, the model's fixed
// reply, then silence or status -1. A well-formed request is recorded before any of them is used.
class TextChannel : public ChannelHandler {
 public:
  bool open(Channel& ch, void* block) override {
    if (!require_block(block, "text")) return false;
    TextRequest req;
    std::memcpy(&req.block, block, sizeof req.block);
    const qvdvr_text_block& b = req.block;
    auto kind = text_kinds().find(b.request_id);
    size_t binary = kind == text_kinds().end() ? 0 : kind->second.binary_body_size;
    const TextWordForm form = form_of(b.request_id);
    const uintptr_t word = reinterpret_cast<uintptr_t>(b.body);
    // For an id of either form, a body word of 5 becomes the number 5 with the body text "5",
    // while 0x10000 is followed as a pointer. A null body here is the number 0, not a missing
    // text.
    if (form == TextWordForm::kNumber || (form == TextWordForm::kNumberOrText && word < kLowestAddress)) {
      if (word > UINT32_MAX) {
        report_violation("text request number word wider than 32 bits");
        return false;
      }
      req.number_word = true;
      req.number = static_cast<uint32_t>(word);
      req.body = std::to_string(req.number);
    } else if (b.body) {
      const char* body = static_cast<const char*>(b.body);
      // Copied by length, as a binary body may hold zero bytes; the caller must supply the full
      // size.
      if (binary) {
        req.body.assign(body, binary);
      } else {
        size_t n = strnlen(body, kMaxBody);
        // strnlen returns the limit when it finds no terminator, so the longest text accepted is
        // 1048575 characters.
        if (n == kMaxBody) {
          report_violation("text request body without an end");
          return false;
        }
        req.body.assign(body, n);
      }
    }
    // Noted only; the request is still recorded and goes on to be answered.
    if (b.reply && b.reply_size == 0) {
      std::lock_guard<std::mutex> lk(sim_mutex());
      violation("text request with a reply buffer of size 0");
    }
    ch.sub_index = 0;
    TextResponder responder;
    TextReply reply;
    bool have = false;
    bool ignore = false;
    bool known = ch.with_model([&](Model& m) {
      m.texts.push_back({b.request_id, b.sequence, b.sub_mode, req.body, b.reply != nullptr, req.number_word,
                         req.number});
      auto r = m.text_responders.find(b.request_id);
      if (r != m.text_responders.end()) {
        // Copied out so that it can be called after with_model returns. A responder hides a fixed
        // reply for the same id.
        responder = r->second;
      } else {
        auto t = m.text_replies.find(b.request_id);
        if (t != m.text_replies.end()) {
          reply = t->second;
          have = true;
        }
      }
      ignore = m.unknown == UnknownRequest::kIgnore;
    });
    if (!known) return false;
    // True means the handler has dealt with the request and nothing more is posted here; false
    // lets the model's replies answer.
    if (kind != text_kinds().end() && kind->second.handler && kind->second.handler(ch, req))
      return true;
    if (responder) {
      reply = responder(req.body);  // the test's function runs without the stand-in's lock
      have = true;
    }
    if (!have) {
      // The open succeeds but no callback follows, so the host sees a request left unanswered.
      if (ignore) return true;
      reply.status = -1;
      reply.text.clear();
    }
    if (!b.callback) return true;
    Channel* c = &ch;
    // b refers to req, which ends with open, so the posted task needs its own copy.
    qvdvr_text_block blk = b;
    Bytes text = ch.faulted(Bytes(reply.text.begin(), reply.text.end()));
    int32_t status = reply.status;
    const size_t chunk = reply.chunk_size > 0 ? static_cast<size_t>(reply.chunk_size) : 0;
    ch.post(0, [c, blk, text, status, chunk] {
      // Lives on the task's stack, so the callback must not keep its address.
      qvdvr_text_reply_context ctx = text_reply_context(blk, status);
      if (!blk.reply || status != 0) {
        // A setup, or a refused request: the status alone.
        c->invoke(blk.callback, nullptr, 0, -1, &ctx);
        return;
      }
      if (text.empty()) {
        // A non-null pointer with length 0 tells an empty answer from a bare status, which passes
        // null.
        static const uint8_t kEmpty = 0;
        c->invoke(blk.callback, &kEmpty, 0, -1, &ctx);
        return;
      }
      c->invoke_pieces(blk.callback, text, chunk, &ctx);
    });
    return true;
  }
};

QVSIM_CHANNEL_HANDLER(chan_text, TextChannel);

}  // namespace

// The reply pointer is carried over as it is, so the caller's buffer must still exist when the
// callback uses it.
qvdvr_text_reply_context text_reply_context(const qvdvr_text_block& b, int32_t status) {
  qvdvr_text_reply_context ctx{};
  ctx.status = status;
  ctx.reply = b.reply;
  ctx.reply_size = b.reply_size;
  ctx.event = b.event;
  ctx.reply_len = b.reply_len;
  ctx.result = b.result;
  ctx.user = b.user;
  ctx.request_id = b.request_id;
  ctx.sequence = b.sequence;
  ctx.caller_word = b.caller_word;
  ctx.host_callback = b.host_callback;
  ctx.host_user = b.host_user;
  return ctx;
}

bool test_sets_text(Channel& ch, uint32_t request_id) {
  bool set = false;
  ch.with_model([&](Model& m) { set = test_sets_text(m, request_id); });
  return set;
}

// Sends the whole text in one call marked -1, where open passes a chunk size on to invoke_pieces.
// Without a callback nothing is posted.
void answer_text(Channel& ch, const qvdvr_text_block& b, int32_t status, const std::string& text) {
  if (!b.callback) return;
  Channel* c = &ch;
  const Bytes data = ch.faulted(Bytes(text.begin(), text.end()));
  ch.post(0, [c, b, status, data] {
    qvdvr_text_reply_context ctx = text_reply_context(b, status);
    static const uint8_t kEmpty = 0;
    if (!b.reply || status != 0)
      c->invoke(b.callback, nullptr, 0, -1, &ctx);
    else
      c->invoke(b.callback, data.empty() ? &kEmpty : data.data(), static_cast<int32_t>(data.size()), -1, &ctx);
  });
}

void register_text_request(uint32_t request_id, TextRequestHandler handler,
                           size_t binary_body_size) {
  text_kinds()[request_id] = {std::move(handler), binary_body_size};
  // Marks the id kBinary so that open follows the body as a pointer whatever its value, even if
  // the id was listed as a number before.
  if (binary_body_size > 0) register_text_word_form(request_id, TextWordForm::kBinary);
}

// Replaces an earlier form, including a built-in one; channels opened afterwards use it.
void register_text_word_form(uint32_t request_id, TextWordForm form) {
  std::lock_guard<std::mutex> lk(forms_mutex());
  text_forms()[request_id] = form;
}

TextWordForm text_word_form(uint32_t request_id) { return form_of(request_id); }

}  // namespace qvsim
