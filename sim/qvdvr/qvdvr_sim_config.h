// Control of the stand-in's configuration answers: what every simulated device
// answers on the query channel for its attributes (system information), its general
// configuration blocks, its channel names and its log, and how it delivers the log.
//
// A device gets these answers on its first query or setup (or at seed_device_config);
// blocks a test put before are kept. Log replies are kept under request kind 1 with
// the log type and the XML flag (0 binary entries, 1 XML text) as type and index, so
// put_block(id, 1, type, xml, data) replaces one.
#ifndef QVDVR_SIM_CONFIG_H
#define QVDVR_SIM_CONFIG_H

#include <cstdint>
#include <string>

#include "qvdvr/qvdvr_sim.h"

namespace qvsim {

// Request kinds and keys of the configuration answers.
constexpr uint32_t kSimKindLog = 1;
constexpr uint32_t kSimKindChannelNames = 2;
constexpr uint32_t kSimKindConfig = 5;
constexpr uint32_t kSimKindSysInfo = 10;

// Gives the device its configuration answers now (a later call changes nothing).
QVSIM_API void seed_device_config(DeviceId id);
// The log reply is delivered in chunks of this many bytes (default 64); 0 sends it
// whole.
QVSIM_API void set_log_chunk_size(DeviceId id, int32_t bytes);
// The default answers of a device with this configuration, as seeded.
QVSIM_API Bytes sim_attributes_block(const DeviceConfig& config);   // subtype 1, 32 bytes
QVSIM_API Bytes sim_general_block();                                // block 0, 22 bytes
QVSIM_API Bytes sim_channel_names(const DeviceConfig& config);      // kind 2, 32 bytes a name
QVSIM_API Bytes sim_binary_log();                                   // 32-byte entries
QVSIM_API std::string sim_xml_log();                                // the same entries as XML

}  // namespace qvsim

#endif  // QVDVR_SIM_CONFIG_H
