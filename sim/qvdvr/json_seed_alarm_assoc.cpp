// Seeds of the alarm associations and worksheets of an analytics device.
#include "qvdvr/iva_seeds.h"

namespace qvsim {
namespace {

std::string assc_members(const Model& m, int32_t voice, int32_t out_mask) {
  const int32_t n = seed_channels(m);
  return "\"asschn\":" + seed_array(n, [](int32_t i) { return std::string(i == 0 ? "1" : "0"); }) +
         ",\"bAlarmOutEn\":1,\"bVoice\":" + std::to_string(voice) + ",\"dwAlarmOut\":" + std::to_string(out_mask) +
         ",\"iAOLatch\":10,\"iRecLatch\":30,\"size\":36";
}

// Days 0 to 4 armed from 08:00 (28800 s) to 18:00 (64800 s) in their first section.
std::string week_sections() {
  return seed_array(7, [](int32_t day) {
    return seed_array(6, [day](int32_t s) {
      const bool on = day < 5 && s == 0;
      return std::string(on ? "{\"en\":1,\"end\":64800,\"star\":28800}" : "{\"en\":0,\"end\":0,\"star\":0}");
    });
  });
}

void seed_alarm_assoc(const Model& m, const JsonSeedSink& put) {
  const char* const prefixes[] = {"ATM1", "PLATEID", "SSB1", "BZS", "FACE", "HDCT"};
  for (const char* p : prefixes) {
    put(std::string(p) + "_ALARMASSC", -1, "{" + assc_members(m, 1, 1) + ",\"bFtp\":0,\"bMail\":1}");
    put(std::string(p) + "_ALARMWORKSHEET", -1, "{\"sec\":" + week_sections() + "}");
  }
  // A BZS climbing alarm (101) drives both outputs and stays silent.
  put("BZS_ALARMASSC/101", -1, "{" + assc_members(m, 0, 3) + ",\"bFtp\":1,\"bMail\":0}");
  put("ATM_AUDIOWORKSHEET", -1, "{\"iInterval\":60,\"sec\":" + week_sections() + "}");
  put("ATM_GPI_ALARMASSC", -1, "{\"assc\":{" + assc_members(m, 1, 2) + "},\"enable\":1,\"polarity\":0}");
  put("ATM_GPI_ALARMWORKSHEET", -1, "{\"sec\":" + week_sections() + "}");
}
QVSIM_IVA_SEED(seed_alarm_assoc);

}  // namespace
}  // namespace qvsim
