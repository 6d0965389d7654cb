// The setup channel (chan_setup): every setup is recorded with its data and block; a
// configuration block (request kind 5) accepted by the device replaces the block the
// query channel answers for the same type and index. The callback receives the
// device's status as its length argument.
#include "qvdvr/sim_core.h"

namespace qvsim {

namespace {

constexpr uint32_t kMaxSetupData = 64u << 20;
constexpr uint32_t kConfigBlockKind = 5;

std::map<uint32_t, SetupResponder>& setup_kinds() {
  static auto* m = new std::map<uint32_t, SetupResponder>();
  return *m;
}

class SetupChannel : public ChannelHandler {
 public:
  bool open(Channel& ch, void* block) override {
    qvdvr_setup_block b;
    if (!copy_block(block, &b, "setup")) return false;
    Bytes data;
    if (b.data_len > 0) {
      if (!b.data || b.data_len > kMaxSetupData) {
        report_violation("setup block with a data length but no usable data");
        return false;
      }
      const uint8_t* d = static_cast<const uint8_t*>(b.data);
      data.assign(d, d + b.data_len);
    }
    ch.sub_index = static_cast<int32_t>(b.channel);

    int32_t status = 0;
    bool known = ch.with_model([&](Model& m) {
      status = setup_status(m, b.kind, b.type);
      SetupRecord rec;
      rec.kind = b.kind;
      rec.type = b.type;
      rec.index = b.channel;
      rec.data = data;
      rec.block.assign(reinterpret_cast<const uint8_t*>(&b),
                       reinterpret_cast<const uint8_t*>(&b) + sizeof b);
      rec.status = status;
      m.setups.push_back(std::move(rec));
    });
    if (!known) return false;
    auto r = setup_kinds().find(b.kind);
    if (r != setup_kinds().end() && r->second(ch, b, data)) return true;
    if (status == 0 && b.kind == kConfigBlockKind)
      ch.with_model([&](Model& m) { m.store[{kConfigBlockKind, b.type, b.channel}] = {data, 0}; });
    answer_setup(ch, b, status);
    return true;
  }
};

QVSIM_CHANNEL_HANDLER(chan_setup, SetupChannel);

}  // namespace

int32_t setup_status(const Model& m, uint32_t kind, uint32_t type) {
  auto st = m.setup_status.find({kind, type});
  return st != m.setup_status.end() ? st->second : 0;
}

void answer_setup(Channel& ch, const qvdvr_setup_block& block, int32_t status) {
  qvdvr_channel_cb cb = block.callback;
  void* user = block.user;
  if (!cb) return;
  Channel* c = &ch;
  ch.post(0, [c, cb, user, status] { c->invoke(cb, nullptr, status, 0, user); });
}

void register_setup_kind(uint32_t kind, SetupResponder responder) {
  setup_kinds()[kind] = std::move(responder);
}

}  // namespace qvsim
