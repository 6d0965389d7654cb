// Command 24, the per-channel option record QVNET_DEV_CHANNEL_OPTION_CFG: one 128-byte
// block per channel in block 38, all channels in one reply; the floats move bit for
// bit.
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

constexpr uint32_t kBlock = 38;
constexpr uint32_t kEntry = 128;
constexpr uint32_t kReadMax = 2048;
constexpr uint32_t kWriteMax = 4096;
constexpr uint32_t kRecord = sizeof(QVNET_DEV_CHANNEL_OPTION_CFG);
constexpr int32_t kMaxChannels = 32;

#define CO(field) static_cast<uint32_t>(offsetof(QVNET_DEV_CHANNEL_OPTION_CFG, field))

// The switch: the low four bits of byte 5 replaced by the record's byte (OR-ed into
// the kept high bits).
void SwitchHook(const FieldRow&, bool toRecord, uint8_t* rec, uint8_t* blk) {
  if (toRecord)
    rec[0] = blk[0] & 1;
  else
    blk[0] = static_cast<uint8_t>((blk[0] & 0xF0) | rec[0]);
}

const FieldRow kOptionRows[] = {
    {CO(byOption), 0, 5, 5, Conv::kCopy, Dir::kBoth},
    {CO(byFlag), 5, 1, 1, Conv::kBit, Dir::kGet, 4},
    {CO(bySwitch), 5, 1, 1, Conv::kHook, Dir::kBoth, 0, nullptr, &SwitchHook},
    {CO(byOption6), 6, 2, 2, Conv::kCopy, Dir::kBoth},
    {CO(byOption16), 16, 1, 1, Conv::kCopy, Dir::kBoth},
    {CO(fValue1), 8, 4, 4, Conv::kCopy, Dir::kBoth},
    {CO(fValue2), 12, 4, 4, Conv::kCopy, Dir::kBoth},
};
const reckit::RowTable kOptionTable = reckit::MakeTable("channel option block", kOptionRows, kRecord, kEntry);
RECKIT_REGISTER_TABLE(kOptionTable);

void Prepare(uint8_t* records, int32_t n) {
  std::memset(records, 0, static_cast<size_t>(n) * kRecord);
  for (int32_t i = 0; i < n; ++i) reckit::PutU32(records + static_cast<size_t>(i) * kRecord, kRecord);
}

}  // namespace

int32_t CDevConfig::GetChannelOption(LoginHandle login, uint8_t* record, int32_t channel, int32_t waitMs) {
  if (login == 0 || record == nullptr || channel < 0 || channel >= reckit::ChannelCount(login)) return -1;
  Prepare(record, 1);
  std::unique_ptr<uint8_t[]> block(new (std::nothrow) uint8_t[kReadMax]());
  if (!block) return QvErrorCode(QVNET_ERROR_SYSTEM);
  const reckit::BlockRead read = reckit::ReadBlock(*this, login, kBlock, 0, block.get(), kReadMax,
                                                   {reckit::LenRule::kMultiple, kEntry}, waitMs);
  if (!read.ok || static_cast<uint32_t>(channel) >= read.length / kEntry) return QvErrorCode(QVNET_ERROR_GETCFG_CMD24);
  reckit::Decode(kOptionTable, block.get() + static_cast<size_t>(channel) * kEntry, kEntry, record, kRecord);
  return 0;
}

int32_t CDevConfig::GetChannelOptions(LoginHandle login, uint8_t* records, int32_t count, int32_t waitMs) {
  if (records == nullptr || login == 0 || count < 0 || count > 16) return -1;
  Prepare(records, count);
  std::unique_ptr<uint8_t[]> block(new (std::nothrow) uint8_t[kReadMax]());
  if (!block) return QvErrorCode(QVNET_ERROR_SYSTEM);
  const reckit::BlockRead read = reckit::ReadBlock(*this, login, kBlock, 0, block.get(), kReadMax,
                                                   {reckit::LenRule::kMultiple, kEntry}, waitMs);
  if (!read.ok) return QvErrorCode(QVNET_ERROR_GETCFG_CMD24);
  reckit::DecodeRepeat(kOptionTable, {0, kRecord, 0, kEntry}, static_cast<uint32_t>(count), block.get(), read.length,
                       records, static_cast<size_t>(count) * kRecord);
  return 0;
}

int32_t CDevConfig::SetChannelOption(LoginHandle login, const uint8_t* records, int32_t channel, int32_t waitMs) {
  if (LookUpDevice(login) == nullptr) return QvErrorCode(QVNET_ERROR_INVALID_HANDLE);
  int32_t count = reckit::ChannelCount(login);
  if (channel < -1 || channel >= kMaxChannels || (channel != -1 && channel >= count) || records == nullptr)
    return QvErrorCode(QVNET_ERROR_INVALID_ARG);
  if (count > kMaxChannels) count = kMaxChannels;
  const uint32_t first = channel == -1 ? 0 : static_cast<uint32_t>(channel);
  const uint32_t asked = channel == -1 ? static_cast<uint32_t>(count) : 1;
  std::unique_ptr<uint8_t[]> block(new (std::nothrow) uint8_t[kWriteMax]());
  if (!block) return QvErrorCode(QVNET_ERROR_SYSTEM);
  const reckit::BlockRead read = reckit::ReadBlock(*this, login, kBlock, 0, block.get(), kWriteMax,
                                                   {reckit::LenRule::kMultiple, kEntry}, waitMs);
  if (read.result < 0) return read.result;
  if (!read.ok) return 0;  // nothing the device sent can be rewritten
  const uint32_t blocks = read.length / kEntry;
  // A channel beyond the device's blocks has no block to change: refused, not a zero
  // block sent.
  if (first >= blocks) return QvErrorCode(QVNET_ERROR_INVALID_ARG);
  const uint32_t used = blocks - first < asked ? blocks - first : asked;
  reckit::EncodeRepeat(kOptionTable, {0, kRecord, first * kEntry, kEntry}, used, records,
                       static_cast<size_t>(used) * kRecord, block.get(), read.length);
  if (reckit::WriteBlock(*this, login, kBlock, 0, block.get(), (first + used) * kEntry, waitMs) < 0)
    return QvErrorCode(QVNET_ERROR_SETCFG_CMD24);
  return 0;
}
