// Control of the stand-in's device state answers: record state, device clock, serial
// protocol lists, PTZ protocol attributes, alarm IO states and the work state.
//
// A device gets realistic defaults on its first such query or setup (or at
// seed_device_state); blocks a test put before are kept. They live in the block
// store (put_block / get_block) under these keys:
//   record state     kind 6,  type 0, index 0: one byte per channel
//   device time      kind 7,  type 0, index 0: 24 bytes, bytes 16..21 year - 2000,
//                    month, day, hour, minute, second; a time setup replaces them
//   protocol lists   kind 8 and 9, type 0, index 0 (kind 9's param is its chunk word)
//   PTZ attributes   kind 13, type 0, index = protocol index: 56 bytes
//   IO states        kind 3 (inputs), 4 (outputs), 15 (outputs, extended layout),
//                    type 0, index 0: one state byte per port; the param carries the
//                    reply form (low byte, 0 record or 1 plain) and the record's
//                    extended-layout flag (bit 8). Setups of kinds 3 and 15 change them.
//   work state       kind 11, type 0, index 0 plain reply, index 1 extended reply
#ifndef QVDVR_SIM_STATE_H
#define QVDVR_SIM_STATE_H

#include "qvdvr/qvdvr_sim.h"

namespace qvsim {

constexpr uint32_t kSimKindIoIn = 3;
constexpr uint32_t kSimKindIoOut = 4;
constexpr uint32_t kSimKindRecordState = 6;
constexpr uint32_t kSimKindDeviceTime = 7;
constexpr uint32_t kSimKindComProtocol = 8;
constexpr uint32_t kSimKindComProtocol2 = 9;
constexpr uint32_t kSimKindWorkState = 11;
constexpr uint32_t kSimKindPtzAttr = 13;
constexpr uint32_t kSimKindIoOutEx = 15;
// The chunk word the second protocol list is delivered with by default.
constexpr intptr_t kSimComProtocol2Param = 0x16;  // protocols at bits 1, 2 and 4

QVSIM_API void seed_device_state(DeviceId id);
// IO states of a kind (3, 4 or 15), the reply form and the extended-layout flag.
QVSIM_API void set_io_states(DeviceId id, uint32_t kind, const Bytes& states, int32_t form, bool extended);
// The default answers of a device with this configuration, as seeded.
QVSIM_API Bytes sim_record_state(const DeviceConfig& config);
QVSIM_API Bytes sim_work_state_plain(const DeviceConfig& config);
QVSIM_API Bytes sim_work_state_extended(const DeviceConfig& config);
QVSIM_API Bytes sim_ptz_attr(uint32_t protocol_index);

}  // namespace qvsim

#endif  // QVDVR_SIM_STATE_H
