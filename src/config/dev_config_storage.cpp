// Command 15, the storage-server record QVNET_DEV_STORAGE_SERVER_CFG, from block 37 in
// one of six forms told by its length: one or two server records (header, a schedule
// of 16 or 32 channels, trailer), each optionally followed by an extra record (header
// and trailer).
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

constexpr uint32_t kBlock = 37;
constexpr uint32_t kHeader = 388;
constexpr uint32_t kChannelEntry = 504;
constexpr uint32_t kDay = 72;
constexpr uint32_t kPeriod = 36;
constexpr uint32_t kTrailer = 128;
constexpr uint32_t kSection = QVNET_STORAGE_SECTION_SIZE;
constexpr uint32_t kRecord = sizeof(QVNET_DEV_STORAGE_SERVER_CFG);
constexpr uint32_t kBlockMax = 34320;
constexpr uint32_t kNoSection = 0xFFFFFFFFu;

#define SS(field) static_cast<uint32_t>(offsetof(QVNET_STORAGE_SECTION, field))
#define SP(field) static_cast<uint32_t>(offsetof(QVNET_STORAGE_PERIOD, field))

const FieldRow kHeaderRows[] = {
    {SS(dwValue1), 0, 4, 4, Conv::kCopy, Dir::kBoth},
    {SS(szAddress), 4, 16, 4, Conv::kIpv4Text, Dir::kBoth},
    {SS(wPort), 8, 2, 2, Conv::kCopy, Dir::kBoth},
    {SS(byByte1), 10, 1, 1, Conv::kCopy, Dir::kBoth},
    {SS(byByte2), 11, 1, 1, Conv::kCopy, Dir::kGet},
    // The texts' last device bytes (251, 315) stay as the device sent them.
    {SS(szText1), 12, 240, 239, Conv::kUtf8Text, Dir::kBoth},
    {SS(szText2), 252, 64, 63, Conv::kUtf8Text, Dir::kBoth},
    {SS(szText3), 316, 63, 63, Conv::kCopy, Dir::kBoth},
    {SS(dwValue2), 380, 4, 4, Conv::kCopy, Dir::kBoth},
    {SS(dwValue3), 384, 4, 4, Conv::kCopy, Dir::kBoth},
};
const reckit::RowTable kHeaderTable = reckit::MakeTable("storage server header", kHeaderRows, kSection, kHeader);
RECKIT_REGISTER_TABLE(kHeaderTable);

const FieldRow kTrailerRows[] = {
    {SS(dwValue4), 0, 4, 4, Conv::kCopy, Dir::kBoth},
    {SS(szText4), 4, 63, 63, Conv::kCopy, Dir::kBoth},
    {SS(nValue5), 68, 4, 1, Conv::kSigned, Dir::kBoth},
};
const reckit::RowTable kTrailerTable = reckit::MakeTable("storage server trailer", kTrailerRows, kSection, kTrailer);
RECKIT_REGISTER_TABLE(kTrailerTable);

const FieldRow kPeriodRows[] = {
    {SP(dwByte[0]), 0, 4, 1, Conv::kUnsigned, Dir::kBoth}, {SP(dwByte[1]), 1, 4, 1, Conv::kUnsigned, Dir::kBoth},
    {SP(dwByte[2]), 2, 4, 1, Conv::kUnsigned, Dir::kBoth}, {SP(dwByte[3]), 3, 4, 1, Conv::kUnsigned, Dir::kBoth},
    {SP(dwByte[4]), 4, 4, 1, Conv::kUnsigned, Dir::kBoth}, {SP(dwByte[5]), 5, 4, 1, Conv::kUnsigned, Dir::kBoth},
    {SP(dwValue[0]), 8, 4, 4, Conv::kCopy, Dir::kBoth},    {SP(dwValue[1]), 12, 4, 4, Conv::kCopy, Dir::kBoth},
    {SP(dwValue[2]), 16, 4, 4, Conv::kCopy, Dir::kBoth},
};
const reckit::RowTable kPeriodTable =
    reckit::MakeTable("storage server period", kPeriodRows, sizeof(QVNET_STORAGE_PERIOD), kPeriod);
RECKIT_REGISTER_TABLE(kPeriodTable);
const reckit::CompiledTable kPeriodPlan(kPeriodTable);

// One part of block 37: a server record (with a schedule of `channels` entries) or an
// extra record, and the section it belongs to.
struct Part {
  uint32_t section;
  uint32_t channels;  // 0 for an extra record
};
struct Form {
  uint32_t length;
  Part parts[4];
  uint32_t count;
  bool twoServers;
};
const Form kForms[] = {
    {8580, {{0, 16}}, 1, false},
    {9096, {{0, 16}, {1, 0}}, 2, false},
    {16644, {{0, 32}}, 1, false},
    {17160, {{0, 32}, {1, 0}}, 2, false},
    {33288, {{0, 32}, {2, 32}}, 2, true},
    {34320, {{0, 32}, {1, 0}, {2, 32}, {3, 0}}, 4, true},
};

const Form* FormOf(uint32_t length) {
  for (const Form& f : kForms)
    if (f.length == length) return &f;
  return nullptr;
}

uint32_t PartLength(const Part& p) { return kHeader + p.channels * kChannelEntry + kTrailer; }

// One part between the block (at blk) and its section, either way.
void MovePart(const Part& p, bool toRecord, uint8_t* blk, uint8_t* section) {
  if (toRecord)
    reckit::Decode(kHeaderTable, blk, kHeader, section, kSection);
  else
    reckit::Encode(kHeaderTable, section, kSection, blk, kHeader);
  for (uint32_t c = 0; c < p.channels; ++c) {
    for (uint32_t d = 0; d < 7; ++d) {
      const uint32_t recDay = SS(stChannel) + c * sizeof(QVNET_STORAGE_CHANNEL) + d * 2 * sizeof(QVNET_STORAGE_PERIOD);
      const reckit::Repeat at = {recDay, sizeof(QVNET_STORAGE_PERIOD), kHeader + c * kChannelEntry + d * kDay, kPeriod};
      const uint32_t blkLen = PartLength(p);
      if (toRecord)
        reckit::DecodeRepeat(kPeriodPlan, at, 2, blk, blkLen, section, kSection);
      else
        reckit::EncodeRepeat(kPeriodPlan, at, 2, section, kSection, blk, blkLen);
    }
  }
  uint8_t* trailer = blk + kHeader + p.channels * kChannelEntry;
  if (toRecord)
    reckit::Decode(kTrailerTable, trailer, kTrailer, section, kSection);
  else
    reckit::Encode(kTrailerTable, section, kSection, trailer, kTrailer);
}

}  // namespace

int32_t CDevConfig::GetStorageServerCfg(LoginHandle login, uint8_t* record, int32_t waitMs) {
  if (record == nullptr) return -1;
  std::memset(record, 0, kRecord);
  QVNET_DEV_STORAGE_SERVER_CFG* cfg = reinterpret_cast<QVNET_DEV_STORAGE_SERVER_CFG*>(record);
  cfg->stSection[0].dwSize = kSection;
  cfg->stSection[1].dwSize = kSection;
  uint32_t mask = 0;
  const bool known = reckit::AbilityWord(*this, login, QVNET_ABILITY_STORE_POSITION, waitMs, &mask) && mask != 0;
  if (known) cfg->stSection[0].dwStoreMask = mask;
  std::unique_ptr<uint8_t[]> block(new (std::nothrow) uint8_t[kRecord]());
  if (!block) return -1;
  const reckit::BlockRead read =
      reckit::ReadBlock(*this, login, kBlock, 0, block.get(), kRecord, {reckit::LenRule::kAny, 0}, waitMs);
  const Form* form = read.result >= 0 ? FormOf(read.length) : nullptr;
  if (form == nullptr) return -1;
  if (!known) cfg->stSection[0].dwStoreMask = 1;  // "FTP"
  uint32_t at = 0;
  bool filled[4] = {false, false, false, false};
  for (uint32_t i = 0; i < form->count; ++i) {
    const Part& p = form->parts[i];
    MovePart(p, true, block.get() + at, record + static_cast<size_t>(p.section) * kSection);
    filled[p.section] = true;
    at += PartLength(p);
  }
  for (uint32_t s = 0; s < 4; ++s) {
    if (filled[s]) cfg->stSection[s].dwSize = kSection;
    else if (s == 1 || (s == 3 && form->twoServers)) cfg->stSection[s].dwSize = kNoSection;
  }
  cfg->dwTwoServers = form->twoServers ? 1 : 0;
  return 0;
}

int32_t CDevConfig::SetStorageServerCfg(LoginHandle login, const uint8_t* record, uint32_t sections, int32_t waitMs) {
  if (record == nullptr) return QvErrorCode(QVNET_ERROR_INVALID_ARG);
  std::unique_ptr<uint8_t[]> block(new (std::nothrow) uint8_t[kBlockMax]());
  if (!block) return -1;
  const reckit::BlockRead read =
      reckit::ReadBlock(*this, login, kBlock, 0, block.get(), kBlockMax, {reckit::LenRule::kAny, 0}, waitMs);
  const Form* form = read.result >= 0 ? FormOf(read.length) : nullptr;
  if (form == nullptr) return -1;
  uint32_t at = 0;
  for (uint32_t i = 0; i < form->count; ++i) {
    const Part& p = form->parts[i];
    // A section the caller did not give keeps the device's settings.
    if (p.section < sections)
      MovePart(p, false, block.get() + at, const_cast<uint8_t*>(record) + static_cast<size_t>(p.section) * kSection);
    at += PartLength(p);
  }
  return reckit::WriteBlock(*this, login, kBlock, 0, block.get(), read.length, waitMs);
}

int32_t GetStorageServerRecord(CDevConfig& config, const DevConfigGetArgs& args) {
  if (args.size < kRecord) return -1;
  return config.GetStorageServerCfg(args.login, args.record, args.waitMs);
}

int32_t SetStorageServerRecord(CDevConfig& config, const DevConfigSetArgs& args) {
  const uint32_t given = args.callerSize != 0 ? args.callerSize : args.size;
  return config.SetStorageServerCfg(args.login, args.record, given / kSection, args.waitMs);
}
