// Seeds of an analytics device's own settings.
#include "qvdvr/iva_seeds.h"

namespace qvsim {
namespace {

void seed_analytics(const Model& m, const JsonSeedSink& put) {
  const int32_t channels = seed_channels(m);
  const int32_t inputs = m.cfg.alarm_in < 0 ? 0 : m.cfg.alarm_in;
  put("ALARM_ENABLE", -1, "{\"atmAlarmEnable\":1,\"nSubType\":0,\"nType\":101,\"size\":16}");
  put("ARITHMETIC_DEBUG", -1,
      "{\"arithDebug\":[{\"bDebugInfo\":0,\"bRuleFrame\":1,\"bTargetFrame\":1,\"size\":16},"
      "{\"bDebugInfo\":0,\"bRuleFrame\":0,\"bTargetFrame\":0,\"size\":16}]}");
  // Two clips on alarm inputs, and one on a channel beyond them.
  put("AUDIO_UPLOAD_INFO", -1,
      "{\"nCount\":3,\"pAudioInfo\":[{\"atmAlarmType\":101,\"channel\":0},{\"atmAlarmType\":51,\"channel\":" +
          std::to_string(inputs) + "},{\"atmAlarmType\":131,\"channel\":" + std::to_string(inputs > 1 ? 1 : 0) +
          "}]}");
  put("LOGMODE", -1, "{\"logMode\":1}");
  put("PRERECORD", -1, "{\"aftertime\":30,\"pretime\":5}");
  put("VIDEOMODE", -1,
      "{\"asscEnabel\":[1,0],\"blendMode\":[0,0,1,1],\"faceCompare\":[0,0],\"size\":56,\"videoMode\":[1,1,1,1],"
      "\"videoPinMode\":0}");
  put("VIDEOBLENDMODE", -1,
      "{\"ChannelMode\":" + seed_array(channels, [](int32_t i) {
        return "{\"Channel\":" + std::to_string(i) + ",\"ChannelType\":" + std::to_string(i % 2) +
               ",\"IVSSwitchMode\":1}";
      }) + ",\"ChannelsNum\":" + std::to_string(channels) + "}");
  put("SIMULATEALARM", -1, "{\"alarmType\":0,\"channel\":0}");
}
QVSIM_IVA_SEED(seed_analytics);

}  // namespace
}  // namespace qvsim
