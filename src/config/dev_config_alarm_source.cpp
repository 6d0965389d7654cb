// Command 25, the alarm source lists QVNET_DEV_ALARM_SOURCE_CFG: two lists of named
// items (block 134 with indexes 1 and 2, 160 bytes an item), the alarm inputs of
// block 254 (660 bytes each, a large alarm-handler body at 284) and their schedules
// (kind 13). The subtype-27 text "enable::N1::N2::N3" tells whether the device has
// the function and how many inputs and items it has; every count is held to the 16
// entries of the record and of the reply buffers.
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "config/alarm_handler.h"
#include "config/dev_config.h"
#include "config/dev_config_handlers.h"
#include "config/dev_schedule.h"
#include "config/record_kit.h"
#include "core/last_error.h"
#include "core/text_utils.h"

namespace {

constexpr uint32_t kListBlock = 134;
constexpr uint32_t kItem = 160;
constexpr uint32_t kInputBlock = 254;
constexpr uint32_t kInput = 660;
constexpr uint32_t kMax = QVNET_ALARM_SOURCE_MAX;
constexpr uint32_t kListBuffer = kItem * kMax;    // 2560
constexpr uint32_t kInputBuffer = kInput * kMax;  // 10560
constexpr uint32_t kHandlerAt = 284;
constexpr int32_t kScheduleKind = 13;
const alarmh::Kind kHandler = {243, 32, false};

struct Counts {
  uint32_t inputs, list1, list2;
};

// The subtype-27 text: false when the device lacks the function.
bool Ability(CDevConfig& config, LoginHandle login, int32_t waitMs, Counts* counts) {
  char text[129] = {};
  uint32_t length = 0;
  if (config.QuerySysInfo(login, 27, text, 128, &length, waitMs) != 0 || length == 0) return false;
  if (length > 128) length = 128;
  const std::vector<std::string> words = reckit::SplitWords(text, length, "::");
  if (words.empty()) return false;
  uint32_t v[4] = {};
  // By their leading digits within 32 bits; a word without such a number counts as 0.
  for (size_t i = 0; i < 4 && i < words.size(); ++i)
    v[i] = static_cast<uint32_t>(DeviceNumberOr(words[i], kAny32Min, kU32Max, 0, NumberText::kLeading));
  if (v[0] != 1) return false;
  // The record and the reply buffers hold 16 of each.
  counts->inputs = v[1] < kMax ? v[1] : kMax;
  counts->list1 = v[2] < kMax ? v[2] : kMax;
  counts->list2 = v[3] < kMax ? v[3] : kMax;
  return true;
}

bool ReadList(CDevConfig& config, LoginHandle login, int32_t index, uint8_t* buf, uint32_t* length, int32_t waitMs) {
  const reckit::BlockRead r = reckit::ReadBlock(config, login, kListBlock, index, buf, kListBuffer,
                                                {reckit::LenRule::kMultiple, kItem}, waitMs);
  *length = r.length;
  return r.ok;
}

void CopyText(const char* src, char* dst) { reckit::CopyBounded(src, 64, dst, 64); }

}  // namespace

int32_t CDevConfig::GetAlarmSourceCfg(LoginHandle login, QVNET_DEV_ALARM_SOURCE_CFG* cfg, int32_t waitMs) {
  if (login == 0 || cfg == nullptr) return QvErrorCode(QVNET_ERROR_INVALID_ARG);
  Counts n{};
  if (!Ability(*this, login, waitMs, &n)) return -1;
  cfg->dwSize = sizeof *cfg;
  reckit::Outcome outcome;
  uint8_t list[kListBuffer];
  for (int which = 1; which <= 2; ++which) {
    const uint32_t count = which == 1 ? n.list1 : n.list2;
    if (count == 0) continue;
    uint32_t length = 0;
    if (!ReadList(*this, login, which, list, &length, waitMs)) {
      outcome.Fail();
      continue;
    }
    QVNET_ALARM_SOURCE_ITEM* items = which == 1 ? cfg->stList1 : cfg->stList2;
    (which == 1 ? cfg->byList1Count : cfg->byList2Count) = static_cast<uint8_t>(count);
    for (uint32_t i = 0; i < length / kItem; ++i) {
      CopyText(reinterpret_cast<const char*>(list + i * kItem), items[i].szText1);
      CopyText(reinterpret_cast<const char*>(list + i * kItem + 64), items[i].szText2);
    }
  }
  std::unique_ptr<uint8_t[]> inputs(new (std::nothrow) uint8_t[kInputBuffer]());
  if (!inputs) return -1;
  const reckit::BlockRead r = reckit::ReadBlock(*this, login, kInputBlock, 0, inputs.get(), kInputBuffer,
                                                {reckit::LenRule::kMultiple, kInput}, waitMs);
  if (!r.ok) {
    outcome.Fail();
  } else {
    cfg->byInputCount = static_cast<uint8_t>(n.inputs);
    for (uint32_t i = 0; i < r.length / kInput; ++i) {
      const uint8_t* b = inputs.get() + i * kInput;
      QVNET_ALARM_SOURCE_INPUT& e = cfg->stInput[i];
      e.dwWord0 = reckit::GetU32(b + 268);
      CopyText(reinterpret_cast<const char*>(b + 204), e.szName1);
      e.dwWord68 = reckit::GetU32(b + 64);
      e.dwWord72 = reckit::GetU32(b + 196);
      CopyText(reinterpret_cast<const char*>(b), e.szName2);
      e.dwWords[0] = reckit::GetU32(b + 200);
      for (int w = 0; w < 3; ++w) e.dwWords[1 + w] = reckit::GetU32(b + 272 + w * 4);
      alarmh::DecodeHandler(b + kHandlerAt, alarmh::Layout::kLarge, kHandler, &e.stHandler);
    }
    if (n.inputs > 0) {
      std::unique_ptr<uint8_t[]> schedules(new (std::nothrow) uint8_t[kScheduleRecordSize * kMax]());
      if (!schedules ||
          QueryEventHandlers(login, kScheduleKind, schedules.get(), waitMs, static_cast<int32_t>(n.inputs), 0, kMax) < 0) {
        outcome.Fail();
      } else {
        for (uint32_t i = 0; i < n.inputs; ++i)
          std::memcpy(&cfg->stInput[i].stSchedule, schedules.get() + i * kScheduleRecordSize + 4,
                      sizeof(QVNET_WEEK_SCHEDULE));
      }
    }
  }
  return outcome.Failures() == 0 ? 0 : QvErrorCode(QVNET_ERROR_GETCFG_CMD25);
}

int32_t CDevConfig::SetAlarmSourceCfg(LoginHandle login, const QVNET_DEV_ALARM_SOURCE_CFG* cfg, int32_t waitMs) {
  if (login == 0 || cfg == nullptr) return QvErrorCode(QVNET_ERROR_INVALID_ARG);
  Counts n{};
  if (!Ability(*this, login, waitMs, &n)) return -1;
  reckit::Outcome outcome;
  uint8_t list[kListBuffer];
  for (int which = 1; which <= 2; ++which) {
    if ((which == 1 ? n.list1 : n.list2) == 0) continue;
    uint32_t length = 0;
    if (!ReadList(*this, login, which, list, &length, waitMs)) {
      outcome.Fail();
      continue;
    }
    const QVNET_ALARM_SOURCE_ITEM* items = which == 1 ? cfg->stList1 : cfg->stList2;
    for (uint32_t i = 0; i < length / kItem; ++i) {
      reckit::CopyBounded(items[i].szText1, sizeof items[i].szText1, reinterpret_cast<char*>(list + i * kItem), 64);
      reckit::CopyBounded(items[i].szText2, sizeof items[i].szText2, reinterpret_cast<char*>(list + i * kItem + 64), 64);
    }
    if (reckit::WriteBlock(*this, login, kListBlock, which, list, length, waitMs) < 0)
      return QvErrorCode(QVNET_ERROR_SETCFG_CMD25);
  }
  std::unique_ptr<uint8_t[]> inputs(new (std::nothrow) uint8_t[kInputBuffer]());
  if (!inputs) return -1;
  const reckit::BlockRead r = reckit::ReadBlock(*this, login, kInputBlock, 0, inputs.get(), kInputBuffer,
                                                {reckit::LenRule::kMultiple, kInput}, waitMs);
  if (!r.ok) {
    outcome.Fail();
  } else {
    for (uint32_t i = 0; i < r.length / kInput; ++i) {
      uint8_t* b = inputs.get() + i * kInput;
      const QVNET_ALARM_SOURCE_INPUT& e = cfg->stInput[i];
      reckit::PutU32(b + 268, e.dwWord0);
      reckit::CopyBounded(e.szName1, sizeof e.szName1, reinterpret_cast<char*>(b + 204), 64);
      reckit::PutU32(b + 64, e.dwWord68);
      reckit::PutU32(b + 196, e.dwWord72);
      reckit::CopyBounded(e.szName2, sizeof e.szName2, reinterpret_cast<char*>(b), 64);
      reckit::PutU32(b + 200, e.dwWords[0]);
      for (int w = 0; w < 3; ++w) reckit::PutU32(b + 272 + w * 4, e.dwWords[1 + w]);
      // dwWordE keeps the device's value.
      alarmh::EncodeHandler(e.stHandler, alarmh::Layout::kLarge, kHandler, b + kHandlerAt);
    }
    if (reckit::WriteBlock(*this, login, kInputBlock, 0, inputs.get(), r.length, waitMs) < 0)
      return QvErrorCode(QVNET_ERROR_SETCFG_CMD25);
  }
  if (outcome.Failures() != 0) return QvErrorCode(QVNET_ERROR_GETCFG_CMD25);
  if (n.inputs == 0) return 0;
  std::unique_ptr<uint8_t[]> schedules(new (std::nothrow) uint8_t[kScheduleRecordSize * kMax]());
  if (!schedules ||
      QueryEventHandlers(login, kScheduleKind, schedules.get(), waitMs, static_cast<int32_t>(n.inputs), 0, kMax) < 0)
    return -1;
  for (uint32_t i = 0; i < n.inputs; ++i) {
    reckit::PutU32(schedules.get() + i * kScheduleRecordSize, i);
    std::memcpy(schedules.get() + i * kScheduleRecordSize + 4, &cfg->stInput[i].stSchedule, sizeof(QVNET_WEEK_SCHEDULE));
  }
  return SetupEventHandlers(login, kScheduleKind, schedules.get(), waitMs, static_cast<int32_t>(n.inputs), 0, kMax);
}

int32_t GetAlarmSourceRecord(CDevConfig& config, const DevConfigGetArgs& args) {
  if (args.record == nullptr || args.size < sizeof(QVNET_DEV_ALARM_SOURCE_CFG)) return -1;
  return config.GetAlarmSourceCfg(args.login, reinterpret_cast<QVNET_DEV_ALARM_SOURCE_CFG*>(args.record), args.waitMs);
}

int32_t SetAlarmSourceRecord(CDevConfig& config, const DevConfigSetArgs& args) {
  if (args.record == nullptr || args.size < sizeof(QVNET_DEV_ALARM_SOURCE_CFG)) return -1;
  return config.SetAlarmSourceCfg(args.login, reinterpret_cast<const QVNET_DEV_ALARM_SOURCE_CFG*>(args.record),
                                  args.waitMs);
}
