// What the default recorder does beyond storing a configuration, as a device would:
// the side effects of some Sets and the state some Gets report as time passes. Used
// by the JSON channel (channel_json.cpp) under the stand-in's lock.
#ifndef QVSIM_JSON_DEVICE_EFFECTS_H
#define QVSIM_JSON_DEVICE_EFFECTS_H

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "qvdvr/sim_json.h"

namespace qvsim {

using JsonStore = std::map<std::pair<std::string, int32_t>, js::Value>;

// Before a Set of `name` is merged: a refusal status (0: go on), for the Sets a
// device checks first ("NVR_MODIFY_SEARCHINFO" checks the camera's credentials).
int32_t json_set_check(const JsonStore& store, const std::string& name, const js::Value& request);
// After a Set of `name` was merged: further changes of the store, and notification
// texts for the device's open listeners (sent by the caller once the lock is free).
void json_set_effects(JsonStore* store, const std::string& name, const js::Value& request,
                      std::vector<std::string>* notices);
// Before a Get of `name` is answered: state that moves with time.
void json_get_effects(JsonStore* store, const std::string& name);

}  // namespace qvsim

#endif  // QVSIM_JSON_DEVICE_EFFECTS_H
