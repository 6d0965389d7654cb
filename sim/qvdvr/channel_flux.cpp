// The statistics channel (chan_flux): opened without a block; query kind 0 gives the
// device's flux, kinds 1 and 2 its two link words.
#include "qvdvr/sim_core.h"

namespace qvsim {

namespace {

class FluxChannel : public ChannelHandler {
 public:
  bool open(Channel& ch, void*) override {
    return ch.with_model([](Model&) {});
  }
  int32_t query(Channel& ch, int32_t kind, void*) override {
    int32_t v = -1;
    ch.with_model([&](Model& m) {
      if (kind == 0) v = m.flux;
      if (kind == 1) v = m.link1;
      if (kind == 2) v = m.link2;
    });
    return v;
  }
};

QVSIM_CHANNEL_HANDLER(chan_flux, FluxChannel);

}  // namespace

}  // namespace qvsim
