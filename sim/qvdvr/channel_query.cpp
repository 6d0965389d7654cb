// The query channel (chan_query): requests answered from the device's block store,
// keyed by request kind, configuration type or subtype, and channel or index word.
//
// This file is also the pattern for further channel types: a ChannelHandler copies
// what it needs of the block in open() and posts its answers; QVSIM_CHANNEL_HANDLER
// registers it for its type.
#include "qvdvr/sim_core.h"

namespace qvsim {

namespace {

constexpr uint32_t kMaxRequestText = 1u << 20;

std::map<uint32_t, QueryResponder>& query_kinds() {
  static auto* m = new std::map<uint32_t, QueryResponder>();
  return *m;
}

class QueryChannel : public ChannelHandler {
 public:
  bool open(Channel& ch, void* block) override {
    qvdvr_query_block b;
    if (!copy_block(block, &b, "query")) return false;
    Bytes text;
    if (b.text_len > 0) {
      if (!b.text || b.text_len > kMaxRequestText) {
        report_violation("query block with a text length but no usable text");
        return false;
      }
      const uint8_t* t = static_cast<const uint8_t*>(b.text);
      text.assign(t, t + b.text_len);
    }
    ch.sub_index = static_cast<int32_t>(b.channel);
    bool known = ch.with_model([&](Model& m) {
      m.requests.push_back({chan_query, b.kind, b.type, b.channel, text});
      requests_recorded().notify_all();
    });
    if (!known) return false;

    auto r = query_kinds().find(b.kind);
    if (r != query_kinds().end() && r->second(ch, b, text)) return true;

    StoreEntry entry;
    const bool found = stored_block(ch, {b.kind, b.type, b.channel}, &entry);
    answer_query(ch, b, found ? &entry : nullptr);
    return true;
  }
};

QVSIM_CHANNEL_HANDLER(chan_query, QueryChannel);

}  // namespace

bool stored_block(Channel& ch, const StoreKey& key, StoreEntry* out, const std::function<void(Model&)>& prepare) {
  bool found = false;
  ch.with_model([&](Model& m) {
    if (prepare) prepare(m);
    auto it = m.store.find(key);
    if (it == m.store.end()) return;
    *out = it->second;
    found = true;
  });
  return found;
}

void answer_query(Channel& ch, const qvdvr_query_block& block, const StoreEntry* entry) {
  qvdvr_channel_cb cb = block.callback;
  void* user = block.user;
  if (!cb) return;  // nobody to answer
  if (!entry) {
    ch.answer_unknown(cb, user);
    return;
  }
  Channel* c = &ch;
  const StoreEntry e = *entry;
  ch.post(0, [c, cb, user, e] { c->reply(cb, e.data, e.param, user); });
}

void register_query_kind(uint32_t kind, QueryResponder responder) {
  query_kinds()[kind] = std::move(responder);
}

}  // namespace qvsim
