// Control of the stand-in's alarm configuration answers (command 7 of the library):
// blocks 243, 244, 246 to 252 and 256, each an array of a head and an alarm-handler
// body per source, in the small (248-byte body) or the large (376-byte body) layout
// of the device: large above 16 channels or with the attribute info_alarm_cfg_ext
// (kind 31) set to 1 in DeviceConfig::attributes. The alarm inputs of blocks 243
// follow DeviceConfig::alarm_in, the per-channel blocks DeviceConfig::channels.
//
// Every handler has a few actions on, flag masks, pairs and values that depend on
// the block and the source, so a test can tell them apart. Schedule records (type
// 125) are there for kinds 2 to 6, 32 each; system-information subtype 14 reports a
// motion grid of 22 columns and 18 rows. Block 255 holds four audio-detection entries
// (three words and a large handler each); the ability list names "AudioDetect".
// Command 25: subtype 27 answers "1::4::3::2", block 134 index 1 holds three items
// and index 2 two, block 254 four alarm inputs (660 bytes each), with 16 schedule
// records of kind 13. A set replaces the stored block, so a get
// reads it back.
#ifndef QVDVR_ALARM_CFG_SIM_H
#define QVDVR_ALARM_CFG_SIM_H

#include <cstdint>

#include "qvdvr/qvdvr_sim.h"

namespace qvsim {

// Whether a device keeps its handlers in the large layout (above 16 channels or
// with info_alarm_cfg_ext set to 1).
QVSIM_API bool sim_alarm_large_layout(const DeviceConfig& config);
// The default handler body of a source (248 or 376 bytes).
QVSIM_API Bytes sim_alarm_handler(bool large, uint32_t seed);
// The default block of an alarm block type for a device configuration, as seeded.
QVSIM_API Bytes sim_alarm_block(const DeviceConfig& config, uint32_t type);
// The default schedule record of a kind and 0-based source (1180 bytes).
QVSIM_API Bytes sim_alarm_schedule(uint32_t kind, uint32_t source);

}  // namespace qvsim

#endif  // QVDVR_ALARM_CFG_SIM_H
