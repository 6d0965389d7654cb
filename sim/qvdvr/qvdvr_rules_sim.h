// Control of the stand-in's JSON-RPC analytics devices.
//
// A rules device announces "Karvo_Config:1:MotionDetect_F6" in its ability list and
// answers chan_json_rpc (28) like an analytics device. It keeps per channel a rule
// table ("VideoAnalyseRule"), analysis modules ("VideoAnalyseModule"), global
// settings ("VideoAnalyseGlobal") and capabilities, seeded for 4 channel kinds in
// turn: a cross line across a door, a fence, a region with "Appear"/"Inside" and a
// face region, each with a weekday schedule 08:00-18:00 (days 1 to 5) and record and
// snapshot links.
//
//   "configManager.getConfig"  {"id", "result": true, "params": {"table": T}}: T is
//                              the channel's object with "params"."channel", else
//                              the array of every channel's;
//   "configManager.setConfig"  replaces the channel's object ("table" of the
//                              request; without a channel, every channel of a
//                              per-channel array, or channel 0);
//   "devVideoAnalyse.setModuleState"  "states": [{"Channel", "Module", "Enable"}];
//   "devVideoAnalyse.getCaps"  {"params": {"caps": [per channel]}};
//   anything else (another method or name, a channel the device lacks, a set of
//   the wrong form) answers {"id", "result": false}; a text that is not JSON is
//   answered with status 5 and no text.
// Responders and queued replies (qvdvr_sim_json.h) answer first, for faults.
#ifndef QVDVR_RULES_SIM_H
#define QVDVR_RULES_SIM_H

#include <cstdint>
#include <string>

#include "qvdvr/qvdvr_sim.h"

namespace qvsim {

// Adds a rules device at 127.0.0.1:port with that many video channels (at most 32).
QVSIM_API DeviceId add_rules_device(uint16_t port, int32_t channels = 4);
// Makes an existing device a rules device (ability list and seeded objects).
QVSIM_API void seed_rules_device(DeviceId id, int32_t channels);
// The stored object of a configuration for a channel in compact form ("rules":
// "VideoAnalyseRule" and so on), "" when there is none.
QVSIM_API std::string rules_config(DeviceId id, const std::string& name, int32_t channel);

}  // namespace qvsim

#endif  // QVDVR_RULES_SIM_H
