// Seeds of the default recorder's device configurations: reverse link and
// registration servers, HDMI playback and the direct device operations.
#include <string>

#include "qvdvr/json_seeds.h"

namespace qvsim {
namespace {

void seed_revlink(const Model&, const JsonSeedSink& put) {
  put("REVERSE_LINK", -1, "{\"validcount\":0}");
  put("REGSERVER_CFG", -1,
      "{\"ServerInfo\":[{\"ServerIp\":\"10.20.0.5\",\"ServerPort\":7660,\"enable\":1},"
      "{\"ServerIp\":\"10.20.0.6\",\"ServerPort\":7661,\"enable\":0}],\"dwEnable\":1,\"nValidNum\":2}");
}
QVSIM_JSON_SEED(seed_revlink);

// A morning loop of three clips and an evening notice; the other periods are empty.
std::string play_period(const char* const* files, int count, int start_h, int stop_h) {
  std::string names;
  for (int i = 0; i < 32; ++i) {
    if (i) names += ",";
    names += "\"" + std::string(i < count ? files[i] : "") + "\"";
  }
  return "{\"filename\":[" + names + "],\"iStartHour\":" + std::to_string(start_h) +
         ",\"iStartMin\":0,\"iStopHour\":" + std::to_string(stop_h) + ",\"iStopMin\":30}";
}

void seed_hdmi(const Model&, const JsonSeedSink& put) {
  const char* morning[] = {"/mnt/usb/welcome.mp4", "/mnt/usb/offers.mp4", "/mnt/usb/safety.mp4"};
  const char* evening[] = {"/mnt/usb/closing.mp4"};
  std::string table = play_period(morning, 3, 8, 11) + "," + play_period(evening, 1, 20, 21);
  for (int i = 2; i < 12; ++i) table += "," + play_period(nullptr, 0, 0, 0);
  put("HDMI_PLAY_TIME", -1, "{\"hdmi_table\":[" + table + "]}");
  put("HDMI_FORCE_PLAY", -1, "{\"delay\":0,\"filename\":\"\"}");
  put("HDMI_PLAY_PROGRESS", -1, "{\"filename\":\"/mnt/usb/welcome.mp4\",\"progress\":0.25}");
}
QVSIM_JSON_SEED(seed_hdmi);

void seed_device_ops(const Model&, const JsonSeedSink& put) {
  put("COMMAND_COUNTRESET", -1, "{\"nResetCmd\":0}");
  put("HDMI_INSERT_CARD", -1, "{\"CardNo\":\"\",\"status\":0}");
  put("FIRMWARE_UPGRADE", -1, "{\"filename\":\"\"}");
  put("CARD_OPERATORTIME", -1, "{\"AfterPopCard\":10,\"BeforPushCard\":5}");
  put("CALCULATE_LEFT_RECORDINGTIME", -1, "{\"RecordDaysLeft\":27}");
  put("RECORDING_TIME", -1, "{\"ChannelCount\":16,\"RecordDaysLimit\":30}");
  put("COMMAND_ANALYSIS_MODE", -1, "{\"AnalysisMode\":1}");
}
QVSIM_JSON_SEED(seed_device_ops);

}  // namespace
}  // namespace qvsim
