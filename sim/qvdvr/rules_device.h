// Inside the stand-in: the answer of a JSON-RPC analytics device (rules_device.cpp).
#ifndef QVDVR_RULES_DEVICE_H
#define QVDVR_RULES_DEVICE_H

#include <string>

#include "qvdvr/qvdvr_sim_json.h"
#include "qvdvr/sim_core.h"

namespace qvsim {

// Under sim_mutex(): true with *reply set when the device is a rules device (it then
// answers every request); false otherwise.
bool rules_answer(Model& m, const std::string& request, JsonReply* reply);
// Under sim_mutex(): makes the device a rules device (ability list and seeded state).
void seed_rules_model(Model& m, int32_t channels);

}  // namespace qvsim

#endif  // QVDVR_RULES_DEVICE_H
