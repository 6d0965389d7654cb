// Command 5, the record schedule record QVNET_DEV_RECORD_CFG: the weekly schedule of
// each channel in its schedule record (kind 1) and three settings in the channel's
// 16-byte entry of block 123. Devices of protocol version 2 or lower take both in
// one 5568-byte block 3 instead, which the library only writes.
#include <cstring>
#include <memory>
#include <new>

#include "config/dev_config.h"
#include "config/dev_config_handlers.h"
#include "config/dev_schedule.h"
#include "config/record_kit.h"
#include "core/last_error.h"

namespace {

using reckit::Conv;
using reckit::Dir;
using reckit::FieldRow;

constexpr uint32_t kRecord = sizeof(QVNET_DEV_RECORD_CFG);
constexpr uint32_t kSettingsBlock = 123;
constexpr uint32_t kSettingsEntry = 16;
constexpr uint32_t kOldBlock = 3;
constexpr uint32_t kOldBlockSize = 5568;
constexpr uint32_t kOldEntry = 348;
constexpr uint32_t kOldChannels = 16;
constexpr int32_t kMaxChannels = 32;
constexpr uint32_t kScheduleOffset = static_cast<uint32_t>(offsetof(QVNET_DEV_RECORD_CFG, stSchedule));
constexpr uint32_t kScheduleBytes = sizeof(QVNET_WEEK_SCHEDULE);
constexpr uint32_t kSectionBytes = sizeof(QVNET_TIME_SECTION);

#define RC(field) static_cast<uint32_t>(offsetof(QVNET_DEV_RECORD_CFG, field))
#define TS(field) static_cast<uint32_t>(offsetof(QVNET_TIME_SECTION, field))

// The three settings of a channel's block-123 entry.
const FieldRow kSettingsRows[] = {
    {RC(bySetting1), 0, 1, 4, Conv::kUnsigned, Dir::kBoth},
    {RC(bySetting2), 4, 1, 4, Conv::kUnsigned, Dir::kBoth},
    {RC(bySetting3), 13, 1, 1, Conv::kCopy, Dir::kBoth},
};
const reckit::RowTable kSettingsTable = reckit::MakeTable("record settings entry", kSettingsRows, kRecord, kSettingsEntry);
RECKIT_REGISTER_TABLE(kSettingsTable);
const reckit::CompiledTable kSettingsPlan(kSettingsTable);

// The old block's channel entry: the two settings (written only).
const FieldRow kOldEntryRows[] = {
    {RC(bySetting1), 344, 1, 1, Conv::kCopy, Dir::kSet},
    {RC(bySetting2), 345, 1, 1, Conv::kCopy, Dir::kSet},
};
const reckit::RowTable kOldEntryTable = reckit::MakeTable("record block 3 entry", kOldEntryRows, kRecord, kOldEntry);
RECKIT_REGISTER_TABLE(kOldEntryTable);
const reckit::CompiledTable kOldEntryPlan(kOldEntryTable);

// The old block's flag byte: recording kinds 0, 1, 2 as the values 4, 8, 2.
void OldFlagsHook(const FieldRow&, bool toRecord, uint8_t* rec, uint8_t* blk) {
  if (toRecord) return;  // the old block is never read into a record
  const uint32_t flags = reckit::GetU32(rec);
  blk[0] = static_cast<uint8_t>(((flags & 1u) ? 4 : 0) | ((flags & 2u) ? 8 : 0) | ((flags & 4u) ? 2 : 0));
}

// One 28-byte time section into an 8-byte old-form section (written only).
const FieldRow kOldSectionRows[] = {
    {TS(dwBeginHour), 0, 4, 1, Conv::kUnsigned, Dir::kSet},
    {TS(dwBeginMinute), 1, 4, 1, Conv::kUnsigned, Dir::kSet},
    {TS(dwBeginSecond), 2, 4, 1, Conv::kUnsigned, Dir::kSet},
    {TS(dwEndHour), 3, 4, 1, Conv::kUnsigned, Dir::kSet},
    {TS(dwEndMinute), 4, 4, 1, Conv::kUnsigned, Dir::kSet},
    {TS(dwEndSecond), 5, 4, 1, Conv::kUnsigned, Dir::kSet},
    {TS(dwFlags), 6, 4, 1, Conv::kHook, Dir::kSet, 0, nullptr, &OldFlagsHook},
};
const reckit::RowTable kOldSectionTable =
    reckit::MakeTable("record block 3 section", kOldSectionRows, sizeof(QVNET_TIME_SECTION), 8);
RECKIT_REGISTER_TABLE(kOldSectionTable);
const reckit::CompiledTable kOldSectionPlan(kOldSectionTable);

std::unique_ptr<uint8_t[]> Work(size_t bytes) { return std::unique_ptr<uint8_t[]>(new (std::nothrow) uint8_t[bytes]()); }

void PrepareRecords(uint8_t* records, int32_t n) {
  std::memset(records, 0, static_cast<size_t>(n) * kRecord);
  for (int32_t i = 0; i < n; ++i) reckit::PutU32(records + static_cast<size_t>(i) * kRecord, kRecord);
}

int32_t GetOne(CDevConfig& config, LoginHandle login, uint8_t* record, int32_t channel, int32_t waitMs) {
  constexpr int32_t kFailed = QvErrorCode(QVNET_ERROR_GETCFG_CMD5);
  if (login == 0 || channel < 0 || channel > 15) return -1;
  PrepareRecords(record, 1);
  uint8_t settings[16 * kSettingsEntry];
  // The one-channel read wants the 16-channel block exactly.
  const reckit::BlockRead read = reckit::ReadBlock(config, login, kSettingsBlock, 0, settings, sizeof settings,
                                                   {reckit::LenRule::kExact, sizeof settings}, waitMs);
  if (!read.ok) return kFailed;
  reckit::Decode(kSettingsPlan, settings + static_cast<size_t>(channel) * kSettingsEntry, kSettingsEntry, record,
                 kRecord);
  std::unique_ptr<uint8_t[]> schedules = Work(16 * kScheduleRecordSize);
  if (!schedules) return -1;
  if (config.QueryEventHandlers(login, kScheduleRecordKind, schedules.get(), waitMs, channel + 1, 0, 16) < 0)
    return kFailed;
  std::memcpy(record + kScheduleOffset, schedules.get() + static_cast<size_t>(channel) * kScheduleRecordSize + 4,
              kScheduleBytes);
  return 0;
}

int32_t GetAll(CDevConfig& config, LoginHandle login, uint8_t* records, int32_t count, int32_t waitMs) {
  constexpr int32_t kFailed = QvErrorCode(QVNET_ERROR_GETCFG_CMD5);
  if (login == 0 || count < 0 || count > kMaxChannels) return -1;
  PrepareRecords(records, count);
  uint8_t settings[kMaxChannels * kSettingsEntry];
  const reckit::BlockRead read = reckit::ReadBlock(config, login, kSettingsBlock, 0, settings, sizeof settings,
                                                   {reckit::LenRule::kMultiple, kSettingsEntry}, waitMs);
  if (!read.ok || read.length / kSettingsEntry < static_cast<uint32_t>(count)) return kFailed;
  reckit::DecodeRepeat(kSettingsPlan, {0, kRecord, 0, kSettingsEntry}, static_cast<uint32_t>(count), settings,
                       read.length, records, static_cast<size_t>(count) * kRecord);
  std::unique_ptr<uint8_t[]> schedules = Work(kMaxChannels * kScheduleRecordSize);
  if (!schedules) return -1;
  if (config.QueryEventHandlers(login, kScheduleRecordKind, schedules.get(), waitMs, count, 0, kMaxChannels) < 0)
    return kFailed;
  for (int32_t i = 0; i < count; ++i)
    std::memcpy(records + static_cast<size_t>(i) * kRecord + kScheduleOffset,
                schedules.get() + static_cast<size_t>(i) * kScheduleRecordSize + 4, kScheduleBytes);
  return 0;
}

// The channels a write covers: channel -1 all (at most 32), else that one.
bool WrittenChannels(LoginHandle login, int32_t channel, int32_t* first, int32_t* n) {
  if (channel < -1 || channel > 31) return false;
  if (channel == -1) {
    const int32_t count = reckit::ChannelCount(login);
    *first = 0;
    *n = count < kMaxChannels ? count : kMaxChannels;
  } else {
    *first = channel;
    *n = 1;
  }
  return true;
}

}  // namespace

int32_t GetRecordCfg(CDevConfig& config, const DevConfigGetArgs& args) {
  if (args.record == nullptr) return -1;
  if (args.channel == -1) return GetAll(config, args.login, args.record, args.channelCount, args.waitMs);
  return GetOne(config, args.login, args.record, args.channel, args.waitMs);
}

int32_t SetRecordCfgOld(CDevConfig& config, const DevConfigSetArgs& args) {
  constexpr int32_t kFailed = QvErrorCode(QVNET_ERROR_SETCFG_CMD5);
  if (args.login == 0) return QvErrorCode(QVNET_ERROR_INVALID_HANDLE);
  int32_t first = 0;
  int32_t n = 0;
  if (args.record == nullptr || !WrittenChannels(args.login, args.channel, &first, &n))
    return QvErrorCode(QVNET_ERROR_INVALID_ARG);
  std::unique_ptr<uint8_t[]> block = Work(kOldBlockSize);
  if (!block) return kFailed;
  const reckit::BlockRead read = reckit::ReadBlock(config, args.login, kOldBlock, 0, block.get(), kOldBlockSize,
                                                   {reckit::LenRule::kExact, kOldBlockSize}, args.waitMs);
  if (!read.ok) return kFailed;
  for (int32_t i = 0; i < n; ++i) {
    const uint32_t ch = static_cast<uint32_t>(first + i);
    if (ch >= kOldChannels) continue;  // the old block holds sixteen channels
    const uint8_t* rec = args.record + static_cast<size_t>(i) * kRecord;
    uint8_t* entry = block.get() + static_cast<size_t>(ch) * kOldEntry;
    reckit::Encode(kOldEntryPlan, rec, kRecord, entry, kOldEntry);
    for (uint32_t d = 0; d < QVNET_SCHEDULE_DAYS; ++d)
      reckit::EncodeRepeat(kOldSectionPlan,
                           {static_cast<uint32_t>(kScheduleOffset + d * kSectionBytes * QVNET_SCHEDULE_SECTIONS),
                            kSectionBytes, 8 + d * 48, 8},
                           QVNET_SCHEDULE_SECTIONS, rec, kRecord, entry, kOldEntry);
  }
  reckit::Outcome outcome;
  outcome.Check(reckit::WriteBlock(config, args.login, kOldBlock, 0, block.get(), kOldBlockSize, args.waitMs));
  return outcome.Summary(kFailed);
}

int32_t SetRecordCfg(CDevConfig& config, const DevConfigSetArgs& args) {
  constexpr int32_t kFailed = QvErrorCode(QVNET_ERROR_SETCFG_CMD5);
  if (args.login == 0) return QvErrorCode(QVNET_ERROR_INVALID_HANDLE);
  int32_t first = 0;
  int32_t n = 0;
  if (args.record == nullptr || !WrittenChannels(args.login, args.channel, &first, &n))
    return QvErrorCode(QVNET_ERROR_INVALID_ARG);
  std::unique_ptr<uint8_t[]> work = Work(kMaxChannels * kScheduleRecordSize);
  if (!work) return kFailed;
  reckit::Outcome outcome;

  // Block 123: the settings of the channels written.
  const reckit::BlockRead read = reckit::ReadBlock(config, args.login, kSettingsBlock, 0, work.get(),
                                                   kMaxChannels * kSettingsEntry,
                                                   {reckit::LenRule::kMultiple, kSettingsEntry}, args.waitMs);
  const uint32_t entries = read.ok ? read.length / kSettingsEntry : 0;
  if (read.ok && static_cast<uint32_t>(first) < entries) {
    for (int32_t i = 0; i < n; ++i) {
      const uint32_t ch = static_cast<uint32_t>(first + i);
      if (ch >= entries) {
        outcome.Fail();  // the device's block lacks this channel
        continue;
      }
      reckit::Encode(kSettingsPlan, args.record + static_cast<size_t>(i) * kRecord, kRecord,
                     work.get() + static_cast<size_t>(ch) * kSettingsEntry, kSettingsEntry);
    }
    outcome.Check(
        reckit::WriteBlock(config, args.login, kSettingsBlock, 0, work.get(), entries * kSettingsEntry, args.waitMs));
  } else {
    outcome.Fail();
  }

  // The schedules: all channels from the records; one channel c rewrites 0 to c, the
  // others as the device has them.
  std::memset(work.get(), 0, kMaxChannels * kScheduleRecordSize);
  int32_t records = 0;
  if (args.channel == -1) {
    for (int32_t i = 0; i < n; ++i) {
      uint8_t* slot = work.get() + static_cast<size_t>(i) * kScheduleRecordSize;
      reckit::PutU32(slot, static_cast<uint32_t>(i));
      std::memcpy(slot + 4, args.record + static_cast<size_t>(i) * kRecord + kScheduleOffset, kScheduleBytes);
    }
    records = n;
  } else if (config.QueryEventHandlers(args.login, kScheduleRecordKind, work.get(), args.waitMs, first + 1, 0,
                                       kMaxChannels) < 0) {
    outcome.Fail();
  } else {
    uint8_t* slot = work.get() + static_cast<size_t>(first) * kScheduleRecordSize;
    reckit::PutU32(slot, static_cast<uint32_t>(first));
    std::memcpy(slot + 4, args.record + kScheduleOffset, kScheduleBytes);
    records = first + 1;
  }
  if (records > 0)
    outcome.Check(config.SetupEventHandlers(args.login, kScheduleRecordKind, work.get(), args.waitMs, records, 0,
                                            kMaxChannels));
  return outcome.Summary(kFailed);
}
