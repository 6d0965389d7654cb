// Control of the stand-in's device-state answers: the device-state request (query
// kind 12), the serial-port parameters (query kind 16), the system-information
// subtypes and text requests the device-state types read, and the overlay text
// setups (kind 101).
//
// A recorder gets realistic defaults from its model on its first device-state or
// serial-port request, or at seed_dev_state (the system-information defaults only
// then, so that other tests keep a device without them); answers put before stay. They live in the block store:
//   device-state replies   kind 12, type = state subtype (0..7), index = the channel
//                          for subtype 6, else 0; the param is the callback's word
//   serial-port texts      kind 16, type = port type, index = port type
//   system information     kind 10 (put_sysinfo), subtypes 4, 6, 8, 10, 12, 13, 16,
//                          20, 29, 30, 31, 32, 34 (2 comes from the recording model)
// Text requests 270, 281, 300, 301, 304, 305 and 319 answer a default text unless a
// test set a reply or responder for them (set_text_reply / set_text_responder).
// Overlay setups are kept as they arrived (qvsim::setups, kind 101); osd_lines gives
// the last lines written to a channel.
#ifndef QVDVR_DEV_STATE_SIM_H
#define QVDVR_DEV_STATE_SIM_H

#include <string>

#include "qvdvr/qvdvr_sim.h"

namespace qvsim {

constexpr uint32_t kSimKindDevState = 12;
constexpr uint32_t kSimKindComParams = 16;
constexpr uint32_t kSimKindOverlay = 101;

QVSIM_API void seed_dev_state(DeviceId id);
// A framed device-state reply: the 32-byte head (class, text length, item) and payload.
QVSIM_API Bytes dev_state_frame(uint8_t reply_class, uint8_t item, const std::string& text);
// The device's default reply of a state subtype (and channel, for subtype 6).
QVSIM_API Bytes sim_dev_state_reply(const DeviceConfig& config, uint32_t subtype, uint32_t channel);
// The default text of a text request of the device-state types.
QVSIM_API std::string sim_dev_state_text(uint32_t request_id, const std::string& body);
// The last overlay lines (six of 20 bytes) written to a channel; empty when none.
QVSIM_API Bytes osd_lines(DeviceId id, uint32_t channel);

}  // namespace qvsim

#endif  // QVDVR_DEV_STATE_SIM_H
