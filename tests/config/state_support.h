// Helpers of the device state tests: setup blocks as the device received them.
#ifndef TESTS_CONFIG_STATE_SUPPORT_H
#define TESTS_CONFIG_STATE_SUPPORT_H

#include <vector>

#include "config_fixture.h"
#include "qvdvr/qvdvr_sim_state.h"

namespace cfgtest {

// The setup blocks of a request kind the device received, in order.
inline std::vector<qvdvr_setup_block> SetupBlocks(qvsim::DeviceId id, uint32_t kind) {
  std::vector<qvdvr_setup_block> out;
  for (const qvsim::SetupRecord& r : qvsim::setups(id)) {
    if (r.kind != kind || r.block.size() != sizeof(qvdvr_setup_block)) continue;
    qvdvr_setup_block b;
    std::memcpy(&b, r.block.data(), sizeof b);
    out.push_back(b);
  }
  return out;
}

}  // namespace cfgtest

#endif  // TESTS_CONFIG_STATE_SUPPORT_H
