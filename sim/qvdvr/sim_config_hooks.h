// Hooks between the configuration answers of the stand-in and the record answers of
// config_record_answers.cpp (internal to the stand-in).
#ifndef QVDVR_SIM_CONFIG_HOOKS_H
#define QVDVR_SIM_CONFIG_HOOKS_H

#include "qvdvr/sim_core.h"

namespace qvsim {

// Under sim_mutex(): gives a device its configuration record answers.
void seed_config_records(Model& m);
// Under sim_mutex(): gives a device its alarm configuration answers.
void seed_alarm_records(Model& m);
// Under sim_mutex(): gives a legacy device its alarm blocks 6 and 7
// (config_alarm_ex_answers.cpp).
void seed_alarm_ex_records(Model& m);
// Under sim_mutex(): gives a device its event configuration answers.
void seed_event_records(Model& m);
// A configuration setup the block store alone cannot answer (names, service blocks):
// true when answered.
bool answer_config_record_setup(Channel& ch, const qvdvr_setup_block& b, const Bytes& data);

}  // namespace qvsim

#endif  // QVDVR_SIM_CONFIG_HOOKS_H
