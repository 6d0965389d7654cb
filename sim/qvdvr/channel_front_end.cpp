// The front-end operation channel (chan_front_end): a status for the result
// callback, then, while enabled, the device's value pairs for the data callback.
#include "qvdvr/control_state.h"

namespace qvsim {

namespace {

// Opening copies the device's status and value pairs out of its control state and posts them to
// the caller's callbacks. set_front_end replaces that state under the sim mutex, so a change
// reaches only later opens, and front_end_opens reads the count that open advances.
class FrontEndChannel : public ChannelHandler {
 public:
  bool open(Channel& ch, void* block) override {
    qvdvr_front_end_block b;
    if (!copy_block(block, &b, "front-end")) return false;
    int32_t status = 0;
    std::vector<std::pair<int32_t, int32_t>> values;
    bool known = ch.with_model([&](Model& m) {
      ControlState& st = control_state(m);
      ++st.front_opens;
      status = st.front_status;
      values = st.front_values;
    });
    if (!known) return false;
    Channel* c = &ch;
    // A negative status is not reported, yet the open still succeeds and the values still go out.
    if (status >= 0 && b.result_callback)
      ch.post(0, [c, b, status] { c->invoke(b.result_callback, nullptr, 0, status, b.context); });
    if (b.enable && b.data_callback) {
      // Three pairs go out after 5, 10 and 15 ms, which keeps them in list order.
      int32_t delay = 5;
      for (const auto& v : values) {
        ch.post(delay, [c, b, v] {
          // Checked at delivery, since the channel can be closed while a pair is waiting.
          if (!c->closed) b.data_callback(v.first, v.second, 0, b.user);
        });
        delay += 5;
      }
    }
    return true;
  }
};
QVSIM_CHANNEL_HANDLER(chan_front_end, FrontEndChannel);

}  // namespace

void set_front_end(DeviceId id, int32_t status, const std::vector<std::pair<int32_t, int32_t>>& values) {
  std::lock_guard<std::mutex> lk(sim_mutex());
  if (Model* m = find_model(id)) {
    ControlState& st = control_state(*m);
    st.front_status = status;
    st.front_values = values;
  }
}

int32_t front_end_opens(DeviceId id) {
  return with_device(id, [](Model& m) { return control_state(m).front_opens; });
}

}  // namespace qvsim
