// The pan-tilt-zoom commands of the control channel (chan_control, kind 2): each is
// recorded and taken without an answer, as a device takes it. The control channel's
// handler (control_sim.cpp) hands them here.
#include <cstring>
#include <map>

#include "qvdvr/qvdvr_ptz_sim.h"
#include "qvdvr/ptz_sim_core.h"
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

}  // namespace

bool record_ptz_command(Channel& ch, const qvdvr_control_block& b) {
  std::lock_guard<std::mutex> lk(sim_mutex());
  PtzDevice& d = ptz_devices()[ch.device];
  if (d.refuse) return false;
  // Kept in the nine 32-bit words a device receives.
  PtzCommand c;
  c.words[0] = 0;
  c.words[1] = 0;
  c.words[2] = b.channel;
  c.words[3] = b.kind;
  c.words[4] = b.major;
  c.words[5] = b.minor;
  c.words[6] = b.param1;
  c.words[7] = b.param2;
  c.words[8] = static_cast<uint32_t>(b.data);
  c.at = std::chrono::steady_clock::now();
  if (d.commands.size() < 100000) d.commands.push_back(c);
  return true;
}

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
