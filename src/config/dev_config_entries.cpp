// Command 17, the channel entry-list record QVNET_DEV_CHANNEL_ENTRIES_CFG: per channel
// up to 16 entries of block 34, read at index channel + 1 and written at index
// channel, with the channel's name and the device's maximum number of entries
// (system-information subtype 15).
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

constexpr uint32_t kBlock = 34;
constexpr uint32_t kHead = 32;
constexpr uint32_t kEntry = 52;
constexpr uint32_t kMaxEntries = 16;
constexpr uint32_t kReadBuffer = 864;
constexpr uint32_t kWriteBuffer = 904;
constexpr uint32_t kRecord = sizeof(QVNET_DEV_CHANNEL_ENTRIES_CFG);
constexpr uint32_t kMaxSubtype = 15;
constexpr uint32_t kMaxReply = 64;

#define CE(field) static_cast<uint32_t>(offsetof(QVNET_CHANNEL_ENTRY, field))
#define CR(field) static_cast<uint32_t>(offsetof(QVNET_DEV_CHANNEL_ENTRIES_CFG, field))

const FieldRow kEntryRows[] = {
    {CE(byField), 0, 16, 16, Conv::kCopy, Dir::kBoth},
    {CE(dwValue), 16, 4, 4, Conv::kCopy, Dir::kBoth},
    {CE(byValue), 20, 3, 3, Conv::kCopy, Dir::kBoth},
};
const reckit::RowTable kEntryTable = reckit::MakeTable("channel entry list item", kEntryRows, sizeof(QVNET_CHANNEL_ENTRY), kEntry);
RECKIT_REGISTER_TABLE(kEntryTable);

const reckit::Repeat kEntries = {CR(stEntry), sizeof(QVNET_CHANNEL_ENTRY), kHead, kEntry};

// A block-34 reply is well formed when its entries fill it exactly and its count byte
// says so.
bool WellFormed(const reckit::BlockRead& read, const uint8_t* block) {
  if (read.result < 0 || read.length < kHead || (read.length - kHead) % kEntry != 0) return false;
  return block[1] == (read.length - kHead) / kEntry;
}

// The maximum number of entries the device supports: 16 unless subtype 15 tells.
uint8_t MaxEntries(CDevConfig& config, LoginHandle login, int32_t waitMs) {
  uint8_t reply[kMaxReply] = {};
  uint32_t length = 0;
  if (config.QuerySysInfo(login, kMaxSubtype, reply, sizeof reply, &length, waitMs) == 0 && length == kMaxReply &&
      reply[0] == 1)
    return reply[1];
  return kMaxEntries;
}

void PrepareRecords(uint8_t* records, int32_t n, const char* names, uint8_t maximum) {
  std::memset(records, 0, static_cast<size_t>(n) * kRecord);
  for (int32_t i = 0; i < n; ++i) {
    uint8_t* r = records + static_cast<size_t>(i) * kRecord;
    reckit::PutU32(r, kRecord);
    if (names != nullptr && i < 16) std::memcpy(r + CR(szChannelName), names + i * 32, 32);
    r[CR(byMaxEntries)] = maximum;
  }
}

// One channel's block into its record: false when the block is malformed (the count
// byte is still kept, as the device sent it).
bool EntriesFromBlock(CDevConfig& config, LoginHandle login, int32_t channel, uint8_t* record, bool header,
                      int32_t waitMs) {
  uint8_t block[kReadBuffer];
  const reckit::BlockRead read = reckit::ReadBlock(config, login, kBlock, channel + 1, block, sizeof block,
                                                   {reckit::LenRule::kAny, 0}, waitMs);
  if (read.result >= 0 && read.length >= 2) record[CR(byCount)] = block[1];
  if (!WellFormed(read, block)) return false;
  if (header) std::memcpy(record + CR(byHeader), block + 2, 30);
  reckit::DecodeRepeat(kEntryTable, kEntries, block[1], block, read.length, record, kRecord);
  return true;
}

}  // namespace

int32_t CDevConfig::GetChannelEntries(LoginHandle login, uint8_t* record, int32_t channel, int32_t waitMs) {
  if (login == 0 || record == nullptr || channel < 0 || channel >= reckit::ChannelCount(login)) return -1;
  PrepareRecords(record, 1, nullptr, 0);
  char names[16 * 32] = {};
  int32_t named = 0;
  if (QueryChannelName(login, names, sizeof names, &named, waitMs) != 0) return QvErrorCode(QVNET_ERROR_GETCFG_CHANNEL);
  if (channel < 16) std::memcpy(record + CR(szChannelName), names + channel * 32, 32);
  record[CR(byMaxEntries)] = MaxEntries(*this, login, waitMs);
  if (!EntriesFromBlock(*this, login, channel, record, true, waitMs)) return QvErrorCode(QVNET_ERROR_GETCFG_CMD17);
  return 0;
}

int32_t CDevConfig::GetAllChannelEntries(LoginHandle login, uint8_t* records, int32_t n, int32_t waitMs) {
  if (login == 0 || records == nullptr || n < 0 || n > 16) return -1;
  char names[16 * 32] = {};
  int32_t named = 0;
  if (QueryChannelName(login, names, sizeof names, &named, waitMs) != 0) {
    PrepareRecords(records, n, nullptr, 0);
    return QvErrorCode(QVNET_ERROR_GETCFG_CHANNEL);
  }
  PrepareRecords(records, n, names, MaxEntries(*this, login, waitMs));
  for (int32_t i = 0; i < n; ++i)
    if (!EntriesFromBlock(*this, login, i, records + static_cast<size_t>(i) * kRecord, false, waitMs))
      return QvErrorCode(QVNET_ERROR_GETCFG_CMD17);
  return 0;
}

int32_t CDevConfig::SetChannelEntries(LoginHandle login, const uint8_t* record, int32_t channel, int32_t waitMs) {
  if (LookUpDevice(login) == nullptr) return QvErrorCode(QVNET_ERROR_INVALID_HANDLE);
  if (record == nullptr || channel < 0 || channel > 31 || channel >= reckit::ChannelCount(login))
    return QvErrorCode(QVNET_ERROR_INVALID_ARG);
  const uint8_t count = record[CR(byCount)];
  // The block has room for 16 entries: a record claiming more is refused unsent.
  if (count > kMaxEntries) return QvErrorCode(QVNET_ERROR_INVALID_ARG);
  std::unique_ptr<uint8_t[]> block(new (std::nothrow) uint8_t[kWriteBuffer]());
  if (!block) return QvErrorCode(QVNET_ERROR_SYSTEM);
  const reckit::BlockRead read = reckit::ReadBlock(*this, login, kBlock, channel + 1, block.get(), kWriteBuffer,
                                                   {reckit::LenRule::kAny, 0}, waitMs);
  if (!WellFormed(read, block.get())) return QvErrorCode(QVNET_ERROR_GETCFG_CMD17);
  block[0] = static_cast<uint8_t>(channel + 1);
  block[1] = count;
  reckit::EncodeRepeat(kEntryTable, kEntries, count, record, kRecord, block.get(), kWriteBuffer);
  if (reckit::WriteBlock(*this, login, kBlock, channel, block.get(), kHead + count * kEntry, waitMs) < 0)
    return QvErrorCode(QVNET_ERROR_SETCFG_CMD17);
  return 0;
}
