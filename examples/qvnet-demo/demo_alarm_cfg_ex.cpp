// Step: alarm inputs and motion regions (commands 59 and 57). Shows channel 1's
// motion grid as a character map with its sensitivity and enabled actions, and the
// enabled alarm inputs with their action masks.
#include <string>
#include <vector>

#include "demo.h"

namespace {

constexpr int32_t kWait = 3000;

}  // namespace

int RunAlarmCfgExDemo(QVNET_HANDLE login, const DemoOptions&) {
  PrintHeading("Motion regions and alarm inputs (QVNET_GetDevConfig, commands 59 and 57)");
  QVNET_DEV_MOTION_CFG motion = {};
  uint32_t retLen = 0;
  if (!QVNET_GetDevConfig(login, QVNET_DEV_CMD_MOTION_CFG, 0, &motion, sizeof motion, &retLen, kWait)) {
    PrintField("Channel 1 motion", "not available: " + LastErrorText());
  } else {
    PrintField("Channel 1 motion", Format("%s, sensitivity %u, grid %u rows x %u columns",
                                          motion.byEnable ? "on" : "off", motion.wSensitivity, motion.wGridRows,
                                          motion.wGridColumns));
    for (uint32_t r = 0; r < motion.wGridRows && r < QVNET_MOTION_GRID_MAX; ++r) {
      std::string row;
      for (uint32_t c = 0; c < motion.wGridColumns && c < QVNET_MOTION_GRID_MAX; ++c)
        row += motion.byGrid[r][c] ? '#' : '.';
      PrintLine("    " + row);
    }
    PrintField("Channel 1 actions", Format("0x%04X (%s)", motion.stHandler.dwActions,
                                           ActionNames(motion.stHandler.dwActions).c_str()));
  }
  std::vector<QVNET_DEV_ALARMIN_CFG> inputs(32);
  if (!QVNET_GetDevConfig(login, QVNET_DEV_CMD_ALARMIN_CFG, QVNET_DEV_ALL_CHANNELS, inputs.data(),
                          static_cast<uint32_t>(inputs.size() * sizeof inputs[0]), &retLen, kWait)) {
    PrintField("Alarm inputs", "not available: " + LastErrorText());
    return 0;
  }
  const uint32_t count = retLen / sizeof inputs[0];
  uint32_t enabled = 0;
  for (uint32_t i = 0; i < count; ++i) {
    if (!inputs[i].byEnable) continue;
    ++enabled;
    const QVNET_ALARM_HANDLER_EX& h = inputs[i].stHandler;
    PrintField(Format("Alarm input %u", i + 1), Format("actions 0x%04X (%s)", h.dwActions, ActionNames(h.dwActions).c_str()));
  }
  PrintField("Alarm inputs", Format("%u of %u enabled", enabled, count));
  return 0;
}
