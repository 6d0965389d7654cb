// Control of the stand-in engine's snapshot channel (chan_snapshot). A request opens
// the channel with the snapshot block (status callback, the host's ten request words,
// the channel, 0, the snapshot callback, the login, the user word); the channel's
// sub-index is the first request word. Shortly after, the device answers through the
// block's snapshot callback with a real JPEG picture and these five values:
//   value1  address of the JPEG bytes (valid during the call only)
//   value2  their length
//   value3  the channel (the first request word)
//   value4  the login word of the block
//   key     the request's last word (word 9), a key the host chooses
// and the block's user word. The callback's result is recorded.
#ifndef QVDVR_SNAPSHOT_SIM_H
#define QVDVR_SNAPSHOT_SIM_H

#include <cstdint>
#include <vector>

#include "qvdvr/qvdvr_sim.h"

namespace qvsim {

struct SnapshotConfig {
  uint32_t width = 64, height = 48;  // of the pictures (a gradient per channel)
  bool refuse = false;               // the channel is refused
  bool answer = true;                // false: opened, but no picture comes
  int32_t delay_ms = 0;
};
QVSIM_API void set_snapshot_config(DeviceId id, const SnapshotConfig& config);

struct SnapshotRequest {
  uint32_t words[10] = {};
  bool delivered = false;   // the callback was called
  bool had_callback = false;  // the block carried a callback
  int32_t result = 0;       // the callback's result
};
QVSIM_API std::vector<SnapshotRequest> snapshot_requests(DeviceId id);

// A JPEG picture as the stand-in makes them (also for other stand-ins and tests).
QVSIM_API Bytes make_jpeg(uint32_t width, uint32_t height, uint32_t seed);

}  // namespace qvsim

#endif  // QVDVR_SNAPSHOT_SIM_H
