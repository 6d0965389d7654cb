// Command 3, the channel configuration record QVNET_DEV_CHANNEL_CFG, and command 13,
// the per-channel values record QVNET_DEV_CMD13_CFG: both read and rewrite the
// device's 180-byte channel entries of block 127; command 3 adds the channel names,
// the 40-byte colour entries of block 126 (protocol 3 and later) and attribute 14,
// command 13 the 16-byte entries of block 123.
#include <cstring>
#include <memory>
#include <new>

#include "config/dev_config.h"
#include "config/dev_config_handlers.h"
#include "config/record_kit.h"
#include "core/last_error.h"

namespace {

using reckit::Conv;
using reckit::Dir;
using reckit::FieldRow;

constexpr uint32_t kChannelBlock = 127;
constexpr uint32_t kColorBlock = 126;
constexpr uint32_t kSettingsBlock = 123;
constexpr uint32_t kChannelEntry = 180;
constexpr uint32_t kColorEntry = 40;
constexpr uint32_t kSettingsEntry = 16;
constexpr uint32_t kRecord = sizeof(QVNET_DEV_CHANNEL_CFG);
constexpr uint32_t kCmd13Record = sizeof(QVNET_DEV_CMD13_CFG);
constexpr int32_t kMaxChannels = 32;
constexpr uint32_t kWorkBytes = kMaxChannels * kChannelEntry;  // 5760
constexpr uint32_t kColorWriteMin = 16 * kColorEntry;           // 640

#define CH(field) static_cast<uint32_t>(offsetof(QVNET_DEV_CHANNEL_CFG, field))
#define SE(field) static_cast<uint32_t>(offsetof(QVNET_STREAM_ENTRY, field))
#define CP(field) static_cast<uint32_t>(offsetof(QVNET_COLOR_PERIOD, field))
#define BX(field) static_cast<uint32_t>(offsetof(QVNET_BOX_ENTRY, field))
#define G13(field) static_cast<uint32_t>(offsetof(QVNET_CMD13_GROUP, field))

// The channel entry's own values (record item 384, block item 180). The channel value
// at block byte 56 is shown in all six stream entries and written from the first.
const FieldRow kChannelRows[] = {
    {CH(byValue1), 136, 1, 1, Conv::kCopy, Dir::kBoth},
    {CH(byValue2), 137, 1, 1, Conv::kCopy, Dir::kBoth},
    {CH(byValue3), 57, 1, 1, Conv::kCopy, Dir::kBoth},
    {CH(byValue4), 134, 1, 1, Conv::kCopy, Dir::kBoth},
    {CH(byValue5), 135, 1, 1, Conv::kCopy, Dir::kBoth},
    {CH(byValue6), 138, 1, 1, Conv::kCopy, Dir::kBoth},
    {CH(byValue7), 139, 1, 1, Conv::kCopy, Dir::kBoth},
    {CH(byValue8), 140, 1, 1, Conv::kCopy, Dir::kBoth},
    {CH(byChannelData), 60, 16, 16, Conv::kCopy, Dir::kBoth},
    {CH(stStream1[0].byChannelValue), 56, 1, 1, Conv::kCopy, Dir::kBoth},
    {CH(stStream1[1].byChannelValue), 56, 1, 1, Conv::kCopy, Dir::kGet},
    {CH(stStream1[2].byChannelValue), 56, 1, 1, Conv::kCopy, Dir::kGet},
    {CH(stStream2[0].byChannelValue), 56, 1, 1, Conv::kCopy, Dir::kGet},
    {CH(stStream2[1].byChannelValue), 56, 1, 1, Conv::kCopy, Dir::kGet},
    {CH(stStream2[2].byChannelValue), 56, 1, 1, Conv::kCopy, Dir::kGet},
};
const reckit::RowTable kChannelTable = reckit::MakeTable("channel entry", kChannelRows, kRecord, kChannelEntry);
RECKIT_REGISTER_TABLE(kChannelTable);
const reckit::CompiledTable kChannelPlan(kChannelTable);

// One stream item of 8 bytes into a 24-byte stream entry; the flags byte is rebuilt
// from the three flags on a write (its bits 3 to 7 become 0).
const FieldRow kStreamRows[] = {
    {0, 4, 0, 1, Conv::kClearBits, Dir::kSet, 0xFF},
    {SE(byFlag0), 4, 1, 1, Conv::kBit, Dir::kBoth, 0},
    {SE(byFlag1), 4, 1, 1, Conv::kBit, Dir::kBoth, 1},
    {SE(byFlag2), 4, 1, 1, Conv::kBit, Dir::kBoth, 2},
    {SE(byValue0), 0, 1, 1, Conv::kCopy, Dir::kBoth},
    {SE(byValue1), 1, 1, 1, Conv::kCopy, Dir::kBoth},
    {SE(byValue2), 2, 1, 1, Conv::kCopy, Dir::kBoth},
    {SE(byValue3), 3, 1, 1, Conv::kCopy, Dir::kBoth},
    {SE(byValue5), 5, 1, 1, Conv::kCopy, Dir::kBoth},
    {SE(wValue), 6, 2, 2, Conv::kCopy, Dir::kBoth},
};
const reckit::RowTable kStreamTable =
    reckit::MakeTable("stream item", kStreamRows, sizeof(QVNET_STREAM_ENTRY), 8);
RECKIT_REGISTER_TABLE(kStreamTable);
const reckit::CompiledTable kStreamPlan(kStreamTable);

// Gain: bit 7 of the device byte set means gain disabled.
void GainHook(const FieldRow&, bool toRecord, uint8_t* rec, uint8_t* blk) {
  if (toRecord) {
    rec[0] = blk[0] < 0x80 ? 1 : 0;
    rec[1] = static_cast<uint8_t>(blk[0] & 0x7F);
  } else {
    blk[0] = rec[0] != 0 ? rec[1] : static_cast<uint8_t>(rec[1] - 0x80);
  }
}

// One 16-byte colour item into a 36-byte colour period.
const FieldRow kColorRows[] = {
    {CP(dwEnable), 6, 4, 1, Conv::kUnsigned, Dir::kBoth},
    {CP(dwBeginHour), 0, 4, 1, Conv::kUnsigned, Dir::kBoth},
    {CP(dwBeginMinute), 1, 4, 1, Conv::kUnsigned, Dir::kBoth},
    {CP(dwBeginSecond), 2, 4, 1, Conv::kUnsigned, Dir::kBoth},
    {CP(dwEndHour), 3, 4, 1, Conv::kUnsigned, Dir::kBoth},
    {CP(dwEndMinute), 4, 4, 1, Conv::kUnsigned, Dir::kBoth},
    {CP(dwEndSecond), 5, 4, 1, Conv::kUnsigned, Dir::kBoth},
    {CP(byBrightness), 8, 4, 4, Conv::kCopy, Dir::kBoth},  // brightness, contrast, saturation, hue
    {CP(byGainEnable), 12, 2, 1, Conv::kHook, Dir::kBoth, 0, nullptr, &GainHook},
    {CP(byExtra), 13, 1, 1, Conv::kCopy, Dir::kBoth},
};
const reckit::RowTable kColorTable = reckit::MakeTable("colour item", kColorRows, sizeof(QVNET_COLOR_PERIOD), 16);
RECKIT_REGISTER_TABLE(kColorTable);
const reckit::CompiledTable kColorPlan(kColorTable);

// One box entry: two words, four 16-bit values widened, one byte (17 device bytes).
const FieldRow kBoxRows[] = {
    {BX(dwWord0), 0, 4, 4, Conv::kCopy, Dir::kBoth},
    {BX(dwWord1), 4, 4, 4, Conv::kCopy, Dir::kBoth},
    {BX(dwValue[0]), 8, 4, 2, Conv::kUnsigned, Dir::kBoth},
    {BX(dwValue[1]), 10, 4, 2, Conv::kUnsigned, Dir::kBoth},
    {BX(dwValue[2]), 12, 4, 2, Conv::kUnsigned, Dir::kBoth},
    {BX(dwValue[3]), 14, 4, 2, Conv::kUnsigned, Dir::kBoth},
    {BX(byValue), 16, 1, 1, Conv::kCopy, Dir::kBoth},
};
const reckit::RowTable kBoxTable = reckit::MakeTable("box entry", kBoxRows, sizeof(QVNET_BOX_ENTRY), 17);
RECKIT_REGISTER_TABLE(kBoxTable);
const reckit::CompiledTable kBoxPlan(kBoxTable);

// Command 13: the settings entry's word at 8, and the channel entry's value and groups.
const FieldRow kCmd13SettingsRows[] = {
    {static_cast<uint32_t>(offsetof(QVNET_DEV_CMD13_CFG, byValue)), 8, 1, 4, Conv::kUnsigned, Dir::kBoth},
};
const reckit::RowTable kCmd13SettingsTable =
    reckit::MakeTable("command 13 settings entry", kCmd13SettingsRows, kCmd13Record, kSettingsEntry);
RECKIT_REGISTER_TABLE(kCmd13SettingsTable);
const reckit::CompiledTable kCmd13SettingsPlan(kCmd13SettingsTable);

const FieldRow kCmd13ChannelRows[] = {
    {static_cast<uint32_t>(offsetof(QVNET_DEV_CMD13_CFG, wValue)), 132, 2, 2, Conv::kCopy, Dir::kBoth},
};
const reckit::RowTable kCmd13ChannelTable =
    reckit::MakeTable("command 13 channel entry", kCmd13ChannelRows, kCmd13Record, kChannelEntry);
RECKIT_REGISTER_TABLE(kCmd13ChannelTable);
const reckit::CompiledTable kCmd13ChannelPlan(kCmd13ChannelTable);

const FieldRow kCmd13GroupRows[] = {
    {0, 4, 0, 1, Conv::kClearBits, Dir::kSet, 0xFF},
    {G13(byFlag0), 4, 1, 1, Conv::kBit, Dir::kBoth, 0},
    {G13(byFlag1), 4, 1, 1, Conv::kBit, Dir::kBoth, 1},
    {G13(byFlag2), 4, 1, 1, Conv::kBit, Dir::kBoth, 2},
    {G13(byValue0), 0, 1, 1, Conv::kCopy, Dir::kBoth},
    {G13(byValue1), 1, 1, 1, Conv::kCopy, Dir::kBoth},
    {G13(byValue2), 2, 1, 1, Conv::kCopy, Dir::kBoth},
    {G13(byValue3), 3, 1, 1, Conv::kCopy, Dir::kBoth},
};
const reckit::RowTable kCmd13GroupTable =
    reckit::MakeTable("command 13 group", kCmd13GroupRows, sizeof(QVNET_CMD13_GROUP), 5);
RECKIT_REGISTER_TABLE(kCmd13GroupTable);
const reckit::CompiledTable kCmd13GroupPlan(kCmd13GroupTable);

// Where the pieces of one channel sit in its record and its device entries.
const reckit::Repeat kStreams1 = {CH(stStream1), sizeof(QVNET_STREAM_ENTRY), 8, 8};
const reckit::Repeat kStreams2 = {CH(stStream2), sizeof(QVNET_STREAM_ENTRY), 32, 8};
const reckit::Repeat kColors = {CH(stColor), sizeof(QVNET_COLOR_PERIOD), 8, 16};
const reckit::Repeat kBoxes = {CH(stBox), sizeof(QVNET_BOX_ENTRY), 76, 20};
const reckit::Repeat kCmd13Groups = {static_cast<uint32_t>(offsetof(QVNET_DEV_CMD13_CFG, stGroup)),
                                     sizeof(QVNET_CMD13_GROUP), 116, 8};

// One channel record from its block-127 entry, or back.
void ChannelFromEntry(const uint8_t* entry, uint8_t* record) {
  reckit::Decode(kChannelPlan, entry, kChannelEntry, record, kRecord);
  reckit::DecodeRepeat(kStreamPlan, kStreams1, 3, entry, kChannelEntry, record, kRecord);
  reckit::DecodeRepeat(kStreamPlan, kStreams2, 3, entry, kChannelEntry, record, kRecord);
  reckit::DecodeRepeat(kBoxPlan, kBoxes, 2, entry, kChannelEntry, record, kRecord);
}
void ChannelToEntry(const uint8_t* record, uint8_t* entry) {
  reckit::Encode(kChannelPlan, record, kRecord, entry, kChannelEntry);
  reckit::EncodeRepeat(kStreamPlan, kStreams1, 3, record, kRecord, entry, kChannelEntry);
  reckit::EncodeRepeat(kStreamPlan, kStreams2, 3, record, kRecord, entry, kChannelEntry);
  reckit::EncodeRepeat(kBoxPlan, kBoxes, 2, record, kRecord, entry, kChannelEntry);
}

std::unique_ptr<uint8_t[]> Work(uint32_t bytes) { return std::unique_ptr<uint8_t[]>(new (std::nothrow) uint8_t[bytes]()); }

// Zeroes n records and gives each its size and the capability byte.
void PrepareChannelRecords(LoginHandle login, uint8_t* records, int32_t n) {
  uint8_t attr14[12] = {};
  qvdvr_dev* device = LoginToDevice(login);
  if (device->fn != nullptr && device->fn->get_info != nullptr) device->fn->get_info(device, info_attr14, attr14);
  const uint8_t capability = static_cast<uint8_t>((reckit::GetU32(attr14) == 1 ? 1 : 0) | 2);
  std::memset(records, 0, static_cast<size_t>(n) * kRecord);
  for (int32_t i = 0; i < n; ++i) {
    uint8_t* r = records + static_cast<size_t>(i) * kRecord;
    reckit::PutU16(r + CH(wSize), static_cast<uint16_t>(kRecord));
    r[CH(byCapability)] = capability;
  }
}

}  // namespace

int32_t CDevConfig::GetChannelCfg(LoginHandle login, uint8_t* record, int32_t channel, int32_t waitMs) {
  const int32_t count = reckit::ChannelCount(login);
  if (login == 0 || record == nullptr || channel < 0 || channel >= count) return -1;
  PrepareChannelRecords(login, record, 1);

  char names[16 * 32] = {};
  int32_t named = 0;
  if (QueryChannelName(login, names, sizeof names, &named, waitMs) != 0)
    return QvErrorCode(QVNET_ERROR_GETCFG_CHANNEL);
  if (channel < 16) std::memcpy(record + CH(szChannelName), names + channel * 32, 32);

  std::unique_ptr<uint8_t[]> work = Work(16 * kChannelEntry);
  if (!work) return 0;
  // A one-channel read takes the 16-channel block, or one of exactly the channel count.
  const reckit::BlockRead entries = reckit::ReadBlock(*this, login, kChannelBlock, 0, work.get(), 16 * kChannelEntry,
                                                      {reckit::LenRule::kAny, 0}, waitMs);
  const uint32_t fullLength = static_cast<uint32_t>(count) * kChannelEntry;
  if (entries.result >= 0 && (entries.length == 16 * kChannelEntry || entries.length == fullLength) &&
      static_cast<uint32_t>(channel + 1) * kChannelEntry <= entries.length)
    ChannelFromEntry(work.get() + static_cast<size_t>(channel) * kChannelEntry, record);

  if (reckit::ProtocolVersion(login) > 2) {
    const reckit::BlockRead colors = reckit::ReadBlock(*this, login, kColorBlock, 0, work.get(), 16 * kChannelEntry,
                                                       {reckit::LenRule::kExact, kColorWriteMin}, waitMs);
    if (colors.ok)
      reckit::DecodeRepeat(kColorPlan, kColors, 2, work.get() + static_cast<size_t>(channel) * kColorEntry,
                           kColorEntry, record, kRecord);
  }
  return 0;
}

int32_t CDevConfig::GetAllChannelCfg(LoginHandle login, uint8_t* records, int32_t n, int32_t waitMs) {
  if (records == nullptr || n < 0 || n > kMaxChannels || login == 0) return -1;
  PrepareChannelRecords(login, records, n);

  char names[2080] = {};
  int32_t named = 0;
  if (QueryChannelName(login, names, sizeof names, &named, waitMs) != 0)
    return QvErrorCode(QVNET_ERROR_GETCFG_CHANNEL);
  for (int32_t i = 0; i < n; ++i)
    std::memcpy(records + static_cast<size_t>(i) * kRecord + CH(szChannelName), names + i * 32, 32);

  std::unique_ptr<uint8_t[]> work = Work(kWorkBytes);
  if (!work) return 0;
  const reckit::BlockRead entries = reckit::ReadBlock(*this, login, kChannelBlock, 0, work.get(), kWorkBytes,
                                                      {reckit::LenRule::kMultiple, kChannelEntry}, waitMs);
  if (entries.ok) {
    const uint32_t items = entries.length / kChannelEntry;
    for (uint32_t i = 0; i < items && i < static_cast<uint32_t>(n); ++i)
      ChannelFromEntry(work.get() + static_cast<size_t>(i) * kChannelEntry, records + static_cast<size_t>(i) * kRecord);
  }
  if (reckit::ProtocolVersion(login) > 2) {
    const reckit::BlockRead colors = reckit::ReadBlock(*this, login, kColorBlock, 0, work.get(), kWorkBytes,
                                                       {reckit::LenRule::kMultiple, kColorEntry}, waitMs);
    if (colors.ok) {
      const uint32_t items = colors.length / kColorEntry;
      for (uint32_t i = 0; i < items && i < static_cast<uint32_t>(n); ++i)
        reckit::DecodeRepeat(kColorPlan, kColors, 2, work.get() + static_cast<size_t>(i) * kColorEntry, kColorEntry,
                             records + static_cast<size_t>(i) * kRecord, kRecord);
    }
  }
  return 0;
}

int32_t CDevConfig::SetChannelCfg(LoginHandle login, const uint8_t* records, uint32_t size, int32_t channel,
                                  int32_t waitMs) {
  constexpr int32_t kFailed = QvErrorCode(QVNET_ERROR_SETCFG_CHANNEL);
  if (LookUpDevice(login) == nullptr) return QvErrorCode(QVNET_ERROR_INVALID_HANDLE);
  const int32_t deviceCount = reckit::ChannelCount(login);
  if (channel < -1 || channel > 31 || (channel != -1 && channel >= deviceCount) || records == nullptr)
    return QvErrorCode(QVNET_ERROR_INVALID_ARG);
  const int32_t count = deviceCount < kMaxChannels ? deviceCount : kMaxChannels;
  int32_t first = channel;
  int32_t n = 1;
  if (channel == -1) {
    first = 0;
    n = count;
    const int32_t whole = static_cast<int32_t>(size / kRecord);
    if (whole < n) n = whole;
  }
  if (n <= 0) return 0;
  reckit::Outcome outcome;
  std::unique_ptr<uint8_t[]> work = Work(kWorkBytes);
  if (!work) return kFailed;

  // Names: a non-empty name replaces the device's; an empty one keeps it.
  int32_t named = 0;
  if (QueryChannelName(login, reinterpret_cast<char*>(work.get()), static_cast<int32_t>(kWorkBytes), &named, waitMs) !=
      0) {
    outcome.Fail();
  } else {
    for (int32_t i = 0; i < n; ++i) {
      const char* name = reinterpret_cast<const char*>(records) + static_cast<size_t>(i) * kRecord + CH(szChannelName);
      const size_t len = strnlen(name, 32);
      if (len == 0 || first + i >= kMaxChannels) continue;
      uint8_t* slot = work.get() + static_cast<size_t>(first + i) * 32;
      std::memset(slot, 0, 32);
      std::memcpy(slot, name, len);
    }
    if (outcome.Check(SetupChannelName(login, reinterpret_cast<const char*>(work.get()), 1024))) reckit::Pause(0);
  }

  const uint32_t protocol = reckit::ProtocolVersion(login);

  // Block 127: the channel entries the device sent, updated from the records.
  reckit::BlockRead entries = reckit::ReadBlock(*this, login, kChannelBlock, 0, work.get(), kWorkBytes,
                                                {reckit::LenRule::kMultiple, kChannelEntry}, waitMs);
  if (entries.ok) {
    const uint32_t items = entries.length / kChannelEntry;
    for (int32_t i = 0; i < n; ++i) {
      // A channel the device's block lacks cannot be written: one failure each.
      if (static_cast<uint32_t>(first + i) >= items) {
        outcome.Fail();
        continue;
      }
      ChannelToEntry(records + static_cast<size_t>(i) * kRecord, work.get() + static_cast<size_t>(first + i) * kChannelEntry);
    }
    outcome.Check(reckit::WriteBlock(*this, login, kChannelBlock, 0, work.get(), entries.length, waitMs));
  }

  // Block 126 (protocol 3 and later): the colour items.
  if (protocol > 2) {
    const reckit::BlockRead colors = reckit::ReadBlock(*this, login, kColorBlock, 0, work.get(), kWorkBytes,
                                                       {reckit::LenRule::kMultiple, kColorEntry}, waitMs);
    if (colors.ok) {
      const uint32_t items = colors.length / kColorEntry;
      for (int32_t i = 0; i < n; ++i) {
        if (static_cast<uint32_t>(first + i) >= items) {
          outcome.Fail();
          continue;
        }
        reckit::EncodeRepeat(kColorPlan, kColors, 2, records + static_cast<size_t>(i) * kRecord, kRecord,
                             work.get() + static_cast<size_t>(first + i) * kColorEntry, kColorEntry);
      }
      const uint32_t length = n <= 16 ? kColorWriteMin : kColorEntry * static_cast<uint32_t>(n);
      outcome.Check(reckit::WriteBlock(*this, login, kColorBlock, 0, work.get(), length, waitMs));
    }
  }
  return outcome.Summary(kFailed);
}

int32_t SetChannelCfgRecords(CDevConfig& config, const DevConfigSetArgs& args) {
  return config.SetChannelCfg(args.login, args.record, args.size, args.channel, args.waitMs);
}

// ---------------------------------------------------------------------------
// Command 13

namespace {

// The buffer both blocks are read into: room for at least 32 channels of block 127.
uint32_t Cmd13WorkBytes(int32_t count) {
  const uint32_t n = static_cast<uint32_t>(count < kMaxChannels ? kMaxChannels : count);
  return n * kSettingsEntry > kWorkBytes ? n * kSettingsEntry : kWorkBytes;
}

}  // namespace

int32_t GetCmd13Cfg(CDevConfig& config, const DevConfigGetArgs& args) {
  const int32_t count = args.channelCount;
  if (args.login == 0 || args.record == nullptr || count < reckit::ChannelCount(args.login)) return -1;
  const uint32_t recLen = static_cast<uint32_t>(count) * kCmd13Record;
  std::memset(args.record, 0, recLen);
  for (int32_t i = 0; i < count; ++i)
    reckit::PutU32(args.record + static_cast<size_t>(i) * kCmd13Record, kCmd13Record);

  const uint32_t workBytes = Cmd13WorkBytes(count);
  std::unique_ptr<uint8_t[]> work = Work(workBytes);
  if (!work) return -1;
  const uint32_t n = static_cast<uint32_t>(count < kMaxChannels ? kMaxChannels : count);
  reckit::BlockRead read = reckit::ReadBlock(config, args.login, kSettingsBlock, 0, work.get(), n * kSettingsEntry,
                                             {reckit::LenRule::kMultiple, kSettingsEntry}, args.waitMs);
  if (!read.ok) return QvErrorCode(QVNET_ERROR_GETCFG_CMD5);
  reckit::DecodeRepeat(kCmd13SettingsPlan, {0, kCmd13Record, 0, kSettingsEntry}, static_cast<uint32_t>(count),
                       work.get(), read.length, args.record, recLen);

  read = reckit::ReadBlock(config, args.login, kChannelBlock, 0, work.get(), workBytes,
                           {reckit::LenRule::kMultiple, kChannelEntry}, args.waitMs);
  if (!read.ok) return QvErrorCode(QVNET_ERROR_GETCFG_CMD13);
  const uint32_t items = read.length / kChannelEntry;
  for (uint32_t i = 0; i < items && i < static_cast<uint32_t>(count); ++i) {
    uint8_t* rec = args.record + static_cast<size_t>(i) * kCmd13Record;
    const uint8_t* entry = work.get() + static_cast<size_t>(i) * kChannelEntry;
    reckit::Decode(kCmd13ChannelPlan, entry, kChannelEntry, rec, kCmd13Record);
    reckit::DecodeRepeat(kCmd13GroupPlan, kCmd13Groups, 2, entry, kChannelEntry, rec, kCmd13Record);
  }
  return 0;
}

int32_t SetCmd13Cfg(CDevConfig& config, const DevConfigSetArgs& args) {
  const int32_t count = args.channelCount;
  if (args.login == 0 || args.record == nullptr || count < reckit::ChannelCount(args.login)) return -1;
  const uint32_t recLen = static_cast<uint32_t>(count) * kCmd13Record;
  const uint32_t workBytes = Cmd13WorkBytes(count);
  std::unique_ptr<uint8_t[]> work = Work(workBytes);
  if (!work) return -1;
  reckit::Outcome outcome;

  const uint32_t offered = static_cast<uint32_t>(count > 16 ? count : 16) * kSettingsEntry;
  reckit::BlockRead read = reckit::ReadBlock(config, args.login, kSettingsBlock, 0, work.get(), offered,
                                             {reckit::LenRule::kMultiple, kSettingsEntry}, args.waitMs);
  if (!read.ok) return QvErrorCode(QVNET_ERROR_GETCFG_CMD5);
  reckit::EncodeRepeat(kCmd13SettingsPlan, {0, kCmd13Record, 0, kSettingsEntry}, static_cast<uint32_t>(count),
                       args.record, recLen, work.get(), read.length);
  outcome.Check(reckit::WriteBlock(config, args.login, kSettingsBlock, 0, work.get(), read.length, args.waitMs));

  read = reckit::ReadBlock(config, args.login, kChannelBlock, 0, work.get(), workBytes,
                           {reckit::LenRule::kMultiple, kChannelEntry}, args.waitMs);
  if (!read.ok) return outcome.Summary(QvErrorCode(QVNET_ERROR_SETCFG_CHANNEL));
  const uint32_t items = read.length / kChannelEntry;
  for (uint32_t i = 0; i < items && i < static_cast<uint32_t>(count); ++i) {
    const uint8_t* rec = args.record + static_cast<size_t>(i) * kCmd13Record;
    uint8_t* entry = work.get() + static_cast<size_t>(i) * kChannelEntry;
    reckit::Encode(kCmd13ChannelPlan, rec, kCmd13Record, entry, kChannelEntry);
    reckit::EncodeRepeat(kCmd13GroupPlan, kCmd13Groups, 2, rec, kCmd13Record, entry, kChannelEntry);
  }
  outcome.Check(reckit::WriteBlock(config, args.login, kChannelBlock, 0, work.get(), read.length, args.waitMs));
  return outcome.Summary(QvErrorCode(QVNET_ERROR_SETCFG_CHANNEL));
}
