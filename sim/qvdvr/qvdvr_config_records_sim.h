// Control of the stand-in's configuration record answers: the network block and the
// texts around it (blocks 2, 11, 13, 14, 35, 39, 120), the channel blocks (123, 126,
// 127), the serial port blocks (1, 5), the record schedules (type 125, kind 1), the
// old record block 3 of protocol-2 devices and the device's ability list.
//
// A device gets them with its other configuration answers (seed_device_config); a set
// replaces the stored block, so a get reads it back. The size of the network block
// is the DeviceConfig setting net_block_size.
#ifndef QVDVR_CONFIG_RECORDS_SIM_H
#define QVDVR_CONFIG_RECORDS_SIM_H

#include <cstdint>
#include <string>

#include "qvdvr/qvdvr_sim.h"

namespace qvsim {

// The ability list a device answers by default (system information subtype 26), with
// the "NTP" item of its DeviceConfig ntp_form.
QVSIM_API std::string sim_ability_list(int32_t ntp_form = 1);
// The default network block of a device of this configuration (the block of
// qvdvr_services_sim.h with the recorder's other fields), cut to a size (88, 96 or
// 164 bytes); without a configuration, that of the default DeviceConfig.
QVSIM_API Bytes sim_net_block(const DeviceConfig& config, uint32_t size);
QVSIM_API Bytes sim_net_block(uint32_t size);
// The default channel entries of block 127 (180 bytes each) for n channels, and the
// entry of one channel.
QVSIM_API Bytes sim_channel_entry(int32_t channel);
// The default schedule record of a channel (1180 bytes, index word first).
QVSIM_API Bytes sim_schedule_record(int32_t channel);
// The texts of blocks 11, 13 and 14 (13 and 14 without their leading word, which is
// the query's parameter: 0 = enabled).
QVSIM_API std::string sim_server_text();
QVSIM_API std::string sim_service_text(uint32_t block);
// Block 37 in the form of a length (8580, 9096, 16644, 17160, 33288 or 34320), and
// block 190 sub-kind 11 (1788 bytes).
QVSIM_API Bytes sim_storage_block(uint32_t length);
QVSIM_API Bytes sim_block190_kind11();

}  // namespace qvsim

#endif  // QVDVR_CONFIG_RECORDS_SIM_H
