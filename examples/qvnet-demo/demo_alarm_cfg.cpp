// Step: alarm configuration. Reads command 7 and shows the alarm inputs with their
// actions, channel 1's motion grid as a character map and input 1's Monday schedule,
// and the number of audio-detection entries (command 30).
#include <memory>
#include <string>

#include "demo.h"

namespace {

constexpr int32_t kWait = 3000;


}  // namespace

int RunAlarmCfgDemo(QVNET_HANDLE login, const DemoOptions&) {
  PrintHeading("Alarm configuration (QVNET_GetDevConfig, command 7)");
  std::unique_ptr<QVNET_DEV_ALARM_CFG> cfg(new QVNET_DEV_ALARM_CFG());
  uint32_t retLen = 0;
  if (!QVNET_GetDevConfig(login, QVNET_DEV_CMD_ALARM_CFG, -1, cfg.get(), sizeof *cfg, &retLen, kWait)) {
    PrintField("Failed", LastErrorText());
    return 1;
  }
  PrintField("Record", Format("%u bytes", retLen));
  for (int i = 0; i < 4; ++i) {
    const QVNET_ALARM_HANDLER& h = cfg->stAlarmIn[i].stHandler;
    PrintField(Format("Alarm input %d", i + 1), Format("actions 0x%04X (%s)", h.dwActions, ActionNames(h.dwActions).c_str()));
  }
  const QVNET_MOTION_DETECT_CFG& m = cfg->stMotionDetect[0];
  PrintField("Channel 1 motion grid", Format("%u rows x %u columns", m.wGridRows, m.wGridColumns));
  for (uint32_t r = 0; r < m.wGridRows && r < QVNET_MOTION_GRID_MAX; ++r) {
    std::string row;
    for (uint32_t c = 0; c < m.wGridColumns && c < QVNET_MOTION_GRID_MAX; ++c) row += m.byGrid[r][c] ? '#' : '.';
    PrintLine("    " + row);
  }
  const QVNET_WEEK_SCHEDULE& s = cfg->stAlarmIn[0].stSchedule;
  for (int k = 0; k < QVNET_SCHEDULE_SECTIONS; ++k) {
    const QVNET_TIME_SECTION& t = s.stSection[1][k];
    if (t.dwBeginHour == 0 && t.dwEndHour == 0 && t.dwEndMinute == 0) continue;
    PrintField(Format("Input 1 Monday %d", k + 1),
               Format("%02u:%02u-%02u:%02u flags 0x%X", t.dwBeginHour, t.dwBeginMinute, t.dwEndHour, t.dwEndMinute,
                      t.dwFlags));
  }
  std::unique_ptr<QVNET_DEV_AUDIO_DETECT_CFG> audio(new QVNET_DEV_AUDIO_DETECT_CFG());
  if (QVNET_GetDevConfig(login, QVNET_DEV_CMD_AUDIO_DETECT_CFG, -1, audio.get(), sizeof *audio, &retLen, kWait)) {
    PrintField("Audio detection", Format("%u entries (command 30)", audio->dwCount));
  } else {
    PrintField("Audio detection", "not available: " + LastErrorText());
  }
  return 0;
}
