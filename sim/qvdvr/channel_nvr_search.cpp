// A recorder's own network search (chan_nvr_search): with the start flag set the
// recorder searches its network through the device network (a real broadcast on
// loopback) and reports one value pair per device that answers: its IPv4 address
// (network order) and its port. The search runs until the channel is closed.
#include "qvdvr/netdev_core.h"
#include "qvdvr/sim_core.h"

namespace qvsim {
namespace {

class NvrSearchChannel : public ChannelHandler {
 public:
  ~NvrSearchChannel() override {
    if (search_ > 0) netdev_engine_stop(search_);
  }
  bool open(Channel& ch, void* block) override {
    if (!copy_block(block, &b_, "NVR-search")) return false;
    if (!b_.callback) return false;
    ch.sub_index = 0;
    ch_ = &ch;
    if (b_.start != 0) {
      search_ = netdev_engine_send(&NvrSearchChannel::Packet, this,
                                   netdev_engine_datagram(kOpSearch, static_cast<int32_t>(b_.param), nullptr,
                                                          nullptr, nullptr, nullptr, nullptr, 0),
                                   true);
    }
    return true;
  }
  void closed(Channel&) override {
    if (search_ > 0) netdev_engine_stop(search_);  // no packet after this
    search_ = 0;
  }

 private:
  static int32_t QVDVR_CALL Packet(intptr_t, const void* packet, int32_t length, const uint16_t*, void* user) {
    auto* self = static_cast<NvrSearchChannel*>(user);
    const auto* p = static_cast<const uint8_t*>(packet);
    if (length < 32 + 88 || p[0] != 0xB3) return 1;
    uint32_t address;
    uint16_t port;
    std::memcpy(&address, p + 32 + 24, 4);
    std::memcpy(&port, p + 32 + 66, 2);
    const qvdvr_nvr_search_block b = self->b_;
    self->ch_->post(0, [b, address, port] {
      b.callback(static_cast<intptr_t>(address), static_cast<intptr_t>(port), 0, b.user);
      netdev_count_recorder_value();
    });
    return 1;
  }

  qvdvr_nvr_search_block b_{};
  Channel* ch_ = nullptr;
  intptr_t search_ = 0;
};
QVSIM_CHANNEL_HANDLER(chan_nvr_search, NvrSearchChannel);

}  // namespace
}  // namespace qvsim
