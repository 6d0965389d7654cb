// The stand-in's per-device state of device control, serial ports, front-end
// operation and firmware upload (control_sim.cpp), under sim_mutex().
#ifndef QVSIM_CONTROL_STATE_H
#define QVSIM_CONTROL_STATE_H

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "qvdvr/qvdvr_control_sim.h"
#include "qvdvr/sim_core.h"

namespace qvsim {

struct ControlState {
  std::vector<ControlRecord> requests;
  std::map<std::pair<uint32_t, uint32_t>, std::pair<int32_t, bool>> statuses;  // status, silent
  int32_t boot_ms = 300;
  int32_t reboots = 0, resets = 0, formats = 0;
  bool powered = true;
  uint32_t firmware = 1;
  std::vector<std::string> page_log;
  std::vector<std::string> page_requests;
  int32_t front_status = 0;
  std::vector<std::pair<int32_t, int32_t>> front_values;
  int32_t front_opens = 0;
  bool upload_accept = true;
  std::vector<UpgradeRecord> upgrades;
};

// Under sim_mutex(): the state of a device (fresh for a device defined anew).
ControlState& control_state(Model& m);
// Drops every session's link now and, unless it stays off, brings the device back
// after its boot time. Not under sim_mutex().
void device_power_cycle(DeviceId id, bool stay_off);
// The same a little later, on the stand-in's power thread.
void device_power_cycle_later(DeviceId id);

}  // namespace qvsim

#endif  // QVSIM_CONTROL_STATE_H
