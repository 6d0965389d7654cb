// The control channel (chan_control): records each command block the open carries
// and closes without answering, as a device takes a pan-tilt-zoom command.
#include <cstring>
#include <map>

#include "qvdvr/qvdvr_ptz_sim.h"
#include "qvdvr/sim_core.h"

namespace qvsim {

namespace {

struct PtzDevice {
  std::vector<PtzCommand> commands;
  bool refuse = false;
};

// Under sim_mutex().
std::map<DeviceId, PtzDevice>& ptz_devices() {
  static auto* m = new std::map<DeviceId, PtzDevice>();
  return *m;
}

class ControlChannel : public ChannelHandler {
 public:
  bool open(Channel& ch, void* block) override {
    std::lock_guard<std::mutex> lk(sim_mutex());
    if (block == nullptr) {
      violation("control channel opened without a block");
      return false;
    }
    PtzDevice& d = ptz_devices()[ch.device];
    if (d.refuse) return false;
    PtzCommand c;
    std::memcpy(c.words, block, sizeof c.words);
    c.at = std::chrono::steady_clock::now();
    if (d.commands.size() < 100000) d.commands.push_back(c);
    return true;
  }
};

QVSIM_CHANNEL_HANDLER(chan_control, ControlChannel);

}  // namespace

std::vector<PtzCommand> ptz_commands(DeviceId id) {
  std::lock_guard<std::mutex> lk(sim_mutex());
  return ptz_devices()[id].commands;
}

void clear_ptz_commands(DeviceId id) {
  std::lock_guard<std::mutex> lk(sim_mutex());
  ptz_devices()[id].commands.clear();
}

void set_ptz_refuse(DeviceId id, bool refuse) {
  std::lock_guard<std::mutex> lk(sim_mutex());
  ptz_devices()[id].refuse = refuse;
}

}  // namespace qvsim
