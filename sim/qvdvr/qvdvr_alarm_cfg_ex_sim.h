// Control of the stand-in's answers for the library's commands 57 to 63 (alarm
// inputs, motion regions, channel and device alarms).
//
// Current devices (protocol version 3 or more) answer them from the alarm blocks of
// qvdvr_alarm_cfg_sim.h (243, 244, 246 to 252, 256, schedule records of kinds 2 to 6,
// the motion grid of subtype 14): in the large layout these are the entries the
// commands read (384 bytes for 243, 244, 247, 251, 256; 512 for 246; 380 for 248 to
// 250 and 252), so a device for these commands is one with more than 16 channels or
// with info_alarm_cfg_ext = 1 (sim_alarm_ex_device). Every handler holds enable words
// (one of them 7), flag masks with bits beyond the device's counts, 32 pairs and a
// value in word 89, which these commands do not exchange.
//
// Legacy devices (protocol version 2 or less) also hold block 7 (56 bytes per alarm
// input) and block 6 (112 bytes per channel), with every byte set: the fields the
// commands use and the others, which a set must keep. Their alarm-input states are
// the IO states of qvdvr_sim_state.h (kind 3).
//
// The rights array (attribute info_user_rights, element 71 "AlarmConfig") gates codes
// 57 to 61; set_attribute changes it. Every query and setup stays recorded
// (qvsim::requests, qvsim::setups).
#ifndef QVDVR_ALARM_CFG_EX_SIM_H
#define QVDVR_ALARM_CFG_EX_SIM_H

#include <cstdint>

#include "qvdvr/qvdvr_sim.h"

namespace qvsim {

// A recorder for these commands: channels, alarm inputs and outputs, protocol
// version, on its own port; large alarm layout (info_alarm_cfg_ext = 1).
QVSIM_API DeviceConfig sim_alarm_ex_device(uint16_t port, int32_t channels, int32_t alarm_in, int32_t alarm_out,
                                           uint32_t protocol_version);
// The legacy blocks as seeded: block 7 (alarm inputs x 56 bytes) and block 6
// (channels x 112 bytes).
QVSIM_API Bytes sim_legacy_block7(const DeviceConfig& config);
QVSIM_API Bytes sim_legacy_block6(const DeviceConfig& config);

}  // namespace qvsim

#endif  // QVDVR_ALARM_CFG_EX_SIM_H
