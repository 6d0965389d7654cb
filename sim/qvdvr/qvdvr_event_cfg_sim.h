// Control of the stand-in's event configuration answers (commands 50, 51, 52, 55 and
// 72 of the library), seeded per device like the alarm blocks:
// - blocks 257 and 258: sixteen entries of a word and a large handler (6080 bytes);
// - block 245, indexes 0 to 7: two words, 40 head bytes, eight slots of 384 bytes
//   each starting with a large handler (3112 bytes);
// - block 259: one entry of a word and a handler, 380 bytes (large layout) or 252
//   (small layout, the device's form as for the alarm blocks);
// - block 260: four such entries;
// - event-handler records (type 125) of kinds 14 and 15 (16 each) and kind 11
//   (one per index, key (11 << 16) | (index + 1)).
// A set replaces the stored block, so a get reads it back; put_config replaces a
// seeded block (other lengths, say).
#ifndef QVDVR_EVENT_CFG_SIM_H
#define QVDVR_EVENT_CFG_SIM_H

#include <cstdint>

#include "qvdvr/qvdvr_sim.h"

namespace qvsim {

// The seeded block of a type (245, 257 to 260) and index for a device configuration.
QVSIM_API Bytes sim_event_block(const DeviceConfig& config, uint32_t type, uint32_t index);

}  // namespace qvsim

#endif  // QVDVR_EVENT_CFG_SIM_H
