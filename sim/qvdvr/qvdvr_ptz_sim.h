// Control of the stand-in engine's control channel (chan_control): every pan-tilt-zoom
// block a device receives (the nine 32-bit words the open hands it) is recorded with
// the time it arrived; a device can be set to refuse the channel.
#ifndef QVDVR_PTZ_SIM_H
#define QVDVR_PTZ_SIM_H

#include <chrono>
#include <cstdint>
#include <vector>

#include "qvdvr/qvdvr_sim.h"

namespace qvsim {

struct PtzCommand {
  uint32_t words[9] = {};  // 2 channel, 3 kind (2), 4 device code, 5..7 parameters, 8 stop
  std::chrono::steady_clock::time_point at;
};
// The blocks received so far, oldest first.
QVSIM_API std::vector<PtzCommand> ptz_commands(DeviceId id);
QVSIM_API void clear_ptz_commands(DeviceId id);
// true: the device refuses control channels (open_channel gives null; nothing recorded).
QVSIM_API void set_ptz_refuse(DeviceId id, bool refuse);

}  // namespace qvsim

#endif  // QVDVR_PTZ_SIM_H
