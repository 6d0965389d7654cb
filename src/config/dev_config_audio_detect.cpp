// Command 30, the audio detection alarms QVNET_DEV_AUDIO_DETECT_CFG: block 255 (388
// bytes per entry: three parameter words and a large alarm-handler body) and the
// schedule records of kind 4.
#include <cstring>
#include <memory>
#include <new>

#include "config/alarm_handler.h"
#include "config/dev_config.h"
#include "config/dev_config_handlers.h"
#include "config/dev_schedule.h"
#include "config/record_kit.h"
#include "core/last_error.h"

namespace {

constexpr uint32_t kBlock = 255;
constexpr uint32_t kEntry = 388;
constexpr uint32_t kMax = QVNET_AUDIO_DETECT_MAX;
constexpr uint32_t kBlockBuffer = kEntry * kMax;  // 6208
constexpr uint32_t kAbilityGroup = 12;            // "AudioDetect"
constexpr int32_t kScheduleKind = 4;
const alarmh::Kind kHandler = {243, 32, false};

bool Supported(CDevConfig& config, LoginHandle login, int32_t waitMs) {
  uint32_t word = 0;
  return reckit::AbilityWord(config, login, kAbilityGroup, waitMs, &word) && word != 0;
}

}  // namespace

int32_t CDevConfig::GetAudioDetectCfg(LoginHandle login, QVNET_DEV_AUDIO_DETECT_CFG* cfg, int32_t waitMs) {
  if (login == 0 || cfg == nullptr) return QvErrorCode(QVNET_ERROR_INVALID_ARG);
  if (!Supported(*this, login, waitMs)) return -1;
  cfg->dwSize = sizeof *cfg;
  uint8_t block[kBlockBuffer];
  uint32_t length = 0;
  std::memset(block, 0, sizeof block);
  if (QueryConfig(login, kBlock, 0, block, sizeof block, &length, waitMs) < 0 || length == 0 ||
      length > sizeof block || length % kEntry != 0)
    return QvErrorCode(QVNET_ERROR_GETCFG_CMD30);
  const uint32_t n = length / kEntry;  // at most 16: the buffer holds 16 entries
  qvdvr_dev* device = LoginToDevice(login);
  if (device->fn != nullptr && device->fn->set_info != nullptr)
    device->fn->set_info(device, info_audio_detect_count, static_cast<intptr_t>(n));
  cfg->dwCount = n;
  for (uint32_t i = 0; i < n; ++i) {
    QVNET_AUDIO_DETECT_ENTRY& e = cfg->stEntry[i];
    for (int w = 0; w < 3; ++w) e.dwParam[w] = reckit::GetU32(block + i * kEntry + w * 4);
    alarmh::DecodeHandler(block + i * kEntry + 12, alarmh::Layout::kLarge, kHandler, &e.stHandler);
  }
  std::unique_ptr<uint8_t[]> schedules(new (std::nothrow) uint8_t[kScheduleRecordSize * kMax]());
  if (!schedules) return -1;
  const int32_t result =
      QueryEventHandlers(login, kScheduleKind, schedules.get(), waitMs, static_cast<int32_t>(n), 0, kMax);
  if (result < 0) return -1;
  for (uint32_t i = 0; i < n; ++i)
    std::memcpy(&cfg->stEntry[i].stSchedule, schedules.get() + i * kScheduleRecordSize + 4, sizeof(QVNET_WEEK_SCHEDULE));
  return result;
}

int32_t CDevConfig::SetAudioDetectCfg(LoginHandle login, const QVNET_DEV_AUDIO_DETECT_CFG* cfg, int32_t waitMs) {
  if (login == 0 || cfg == nullptr) return QvErrorCode(QVNET_ERROR_INVALID_ARG);
  uint32_t n = reckit::DeviceAttributeU32(login, info_audio_detect_count);
  if (n == 0) n = kMax;
  if (n > kMax) n = kMax;  // the record holds 16 entries
  if (!Supported(*this, login, waitMs)) return -1;
  uint8_t block[kBlockBuffer];
  std::memset(block, 0, sizeof block);
  for (uint32_t i = 0; i < n; ++i) {
    const QVNET_AUDIO_DETECT_ENTRY& e = cfg->stEntry[i];
    for (int w = 0; w < 3; ++w) reckit::PutU32(block + i * kEntry + w * 4, e.dwParam[w]);
    alarmh::EncodeHandler(e.stHandler, alarmh::Layout::kLarge, kHandler, block + i * kEntry + 12);
  }
  if (reckit::WriteBlock(*this, login, kBlock, 0, block, n * kEntry, waitMs) < 0)
    return QvErrorCode(QVNET_ERROR_SETCFG_CMD30);
  std::unique_ptr<uint8_t[]> schedules(new (std::nothrow) uint8_t[kScheduleRecordSize * kMax]());
  if (!schedules) return -1;
  if (QueryEventHandlers(login, kScheduleKind, schedules.get(), waitMs, static_cast<int32_t>(n), 0, kMax) < 0)
    return -1;
  for (uint32_t i = 0; i < n; ++i) {
    reckit::PutU32(schedules.get() + i * kScheduleRecordSize, i);
    std::memcpy(schedules.get() + i * kScheduleRecordSize + 4, &cfg->stEntry[i].stSchedule, sizeof(QVNET_WEEK_SCHEDULE));
  }
  return SetupEventHandlers(login, kScheduleKind, schedules.get(), waitMs, static_cast<int32_t>(n), 0, kMax);
}

int32_t GetAudioDetectRecord(CDevConfig& config, const DevConfigGetArgs& args) {
  if (args.record == nullptr || args.size < sizeof(QVNET_DEV_AUDIO_DETECT_CFG)) return -1;
  return config.GetAudioDetectCfg(args.login, reinterpret_cast<QVNET_DEV_AUDIO_DETECT_CFG*>(args.record), args.waitMs);
}

int32_t SetAudioDetectRecord(CDevConfig& config, const DevConfigSetArgs& args) {
  if (args.record == nullptr || args.size < sizeof(QVNET_DEV_AUDIO_DETECT_CFG)) return -1;
  return config.SetAudioDetectCfg(args.login, reinterpret_cast<const QVNET_DEV_AUDIO_DETECT_CFG*>(args.record),
                                  args.waitMs);
}
