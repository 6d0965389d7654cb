// Control of the stand-in's P2P service. There is no NAT-traversal service, rendezvous
// server or UPnP gateway on loopback, so the engine models them: a device with a P2P
// id (DeviceConfig::p2p_id) is reached by login_p2p; a script makes that login fail
// with a reason and a reply naming the "UPnP-mapped" address (by default the device's
// own loopback address and port, where a plain login reaches the same device), or
// makes the plain login to the mapped address fail with a reason of its own (8).
// get_p2p_dev_state answers per id, from a script consumed one answer per call (the
// last answer stays), else from set_p2p_state, else 1 for a known id and -1 otherwise.
// QVSIM_P2P_STATES ("id:1,0,1;id2:0", 1 reachable, 0 not) scripts ids from the
// environment (the demo script uses it).
#ifndef QVDVR_P2P_SIM_H
#define QVDVR_P2P_SIM_H

#include <cstdint>
#include <string>
#include <vector>

#include "qvdvr/qvdvr_sim.h"

namespace qvsim {

struct P2PLoginScript {
  int32_t reason = 0;             // 0: login_p2p succeeds (connection type 3)
  bool raw = false;               // the reply is raw_reply as it stands
  std::string raw_reply;          // with raw: these bytes (no NUL is added when no_nul)
  bool no_nul = false;            // with raw: all 1024 bytes filled, no terminator
  std::string upnp_address;       // empty: the device's address
  int32_t upnp_port = -1;         // -1: the device's port
  int32_t upnp_reason = 0;        // a plain login to the mapped address fails with this
};
QVSIM_API void set_p2p_login(const std::string& device_id, const P2PLoginScript& script);
// Answers of get_p2p_dev_state for an id, one per call; the last one stays.
QVSIM_API void script_p2p_dev_state(const std::string& device_id, const std::vector<int32_t>& answers);
// login_p2p calls for an id, with and without a reply buffer.
QVSIM_API int32_t p2p_logins(const std::string& device_id, bool with_reply);
QVSIM_API int32_t p2p_state_queries(const std::string& device_id);

}  // namespace qvsim

#endif  // QVDVR_P2P_SIM_H
