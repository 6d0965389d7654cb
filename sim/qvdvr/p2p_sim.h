// The stand-in's P2P scripts (p2p_sim.cpp), for the engine members.
#ifndef QVSIM_P2P_SIM_INTERNAL_H
#define QVSIM_P2P_SIM_INTERNAL_H

#include <cstdint>
#include <string>

#include "qvdvr/qvdvr_p2p_sim.h"

namespace qvsim {

// The script of an id (false: none). Counts the call.
bool p2p_login_script(const std::string& id, bool with_reply, P2PLoginScript* out);
// The reason a plain login to address:port fails with as a mapped P2P address, or 0.
int32_t p2p_upnp_reason(const std::string& address, uint16_t port);
// The scripted answer of an id (false: none). Counts the query.
bool p2p_state_answer(const std::string& id, int32_t* out);
void p2p_reset();

}  // namespace qvsim

#endif  // QVSIM_P2P_SIM_INTERNAL_H
