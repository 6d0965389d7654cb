// Command 16: the sub-kinds of block 190. Sub-kinds 4 and 10 pass the device's bytes
// behind a size word; sub-kind 11 converts a 1788-byte device layout into
// QVNET_DEV_BLOCK190_CFG. Texts are exchanged without character-set conversion, and
// the bytes the conversion does not use go back as the device sent them.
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

constexpr uint32_t kBlock = 190;
constexpr uint32_t kDeviceSize = 1788;
constexpr uint32_t kRecord11 = sizeof(QVNET_DEV_BLOCK190_CFG);

#define B11(field) static_cast<uint32_t>(offsetof(QVNET_DEV_BLOCK190_CFG, field))
#define BCH(field) static_cast<uint32_t>(offsetof(QVNET_BLOCK190_CHANNEL, field))

const FieldRow kKind11Rows[] = {
    {B11(dwValue1), 0, 4, 1, Conv::kUnsigned, Dir::kBoth},
    {B11(dwValue2), 1, 4, 1, Conv::kUnsigned, Dir::kBoth},
    {B11(dwValue3), 2, 4, 2, Conv::kUnsigned, Dir::kBoth},
    {B11(szAddress), 4, 16, 4, Conv::kIpv4Text, Dir::kBoth},
    {B11(wPort), 8, 2, 2, Conv::kCopy, Dir::kBoth},
    {B11(szText1), 12, 15, 15, Conv::kCopy, Dir::kBoth},
    {B11(szText2), 28, 31, 31, Conv::kCopy, Dir::kBoth},
    {B11(szText3), 1212, 31, 31, Conv::kCopy, Dir::kBoth},
    {B11(szText4), 1244, 31, 31, Conv::kCopy, Dir::kBoth},
};
const reckit::RowTable kKind11Table = reckit::MakeTable("block 190 sub-kind 11", kKind11Rows, kRecord11, kDeviceSize);
RECKIT_REGISTER_TABLE(kKind11Table);

const FieldRow kChannelRows[] = {
    {BCH(dwFlag), 0, 4, 1, Conv::kUnsigned, Dir::kBoth},
    {BCH(szText), 4, 31, 31, Conv::kCopy, Dir::kBoth},
};
const reckit::RowTable kChannelTable =
    reckit::MakeTable("block 190 channel entry", kChannelRows, sizeof(QVNET_BLOCK190_CHANNEL), 36);
RECKIT_REGISTER_TABLE(kChannelTable);

const reckit::Repeat kChannels = {B11(stChannel), sizeof(QVNET_BLOCK190_CHANNEL), 60, 36};

// The record size and device length of a sub-kind; false for another sub-kind.
bool SubKindSizes(int32_t subKind, uint32_t* recordSize, uint32_t* deviceSize) {
  switch (subKind) {
    case 4: *recordSize = 504; *deviceSize = 500; return true;
    case 10: *recordSize = 152; *deviceSize = 148; return true;
    case 11: *recordSize = kRecord11; *deviceSize = kDeviceSize; return true;
    default: return false;
  }
}

}  // namespace

int32_t CDevConfig::GetBlock190Cfg(LoginHandle login, uint8_t* record, uint32_t size, int32_t subKind, int32_t waitMs) {
  uint32_t recordSize = 0;
  uint32_t deviceSize = 0;
  if (!SubKindSizes(subKind, &recordSize, &deviceSize) || record == nullptr || size < recordSize)
    return QvErrorCode(QVNET_ERROR_INVALID_ARG);
  std::memset(record, 0, recordSize);
  reckit::PutU32(record, recordSize);
  std::unique_ptr<uint8_t[]> block(new (std::nothrow) uint8_t[kDeviceSize]());
  if (!block) return -1;
  const reckit::BlockRead read = reckit::ReadBlock(*this, login, kBlock, subKind, block.get(), kDeviceSize,
                                                   {reckit::LenRule::kExact, deviceSize}, waitMs);
  if (!read.ok) return -1;
  if (subKind != 11) {
    std::memcpy(record + 4, block.get(), deviceSize);
    return 0;
  }
  reckit::Decode(kKind11Table, block.get(), deviceSize, record, recordSize);
  reckit::DecodeRepeat(kChannelTable, kChannels, 32, block.get(), deviceSize, record, recordSize);
  return 0;
}

int32_t CDevConfig::SetBlock190Cfg(LoginHandle login, const uint8_t* record, uint32_t size, int32_t subKind,
                                   int32_t waitMs) {
  uint32_t recordSize = 0;
  uint32_t deviceSize = 0;
  if (!SubKindSizes(subKind, &recordSize, &deviceSize) || record == nullptr || size < recordSize)
    return QvErrorCode(QVNET_ERROR_INVALID_ARG);
  std::unique_ptr<uint8_t[]> block(new (std::nothrow) uint8_t[kDeviceSize]());
  if (!block) return -1;
  const reckit::BlockRead read = reckit::ReadBlock(*this, login, kBlock, subKind, block.get(), kDeviceSize,
                                                   {reckit::LenRule::kExact, deviceSize}, waitMs);
  if (!read.ok) return -1;
  if (subKind != 11) {
    std::memcpy(block.get(), record + 4, deviceSize);
  } else {
    reckit::Encode(kKind11Table, record, recordSize, block.get(), deviceSize);
    reckit::EncodeRepeat(kChannelTable, kChannels, 32, record, recordSize, block.get(), deviceSize);
  }
  return reckit::WriteBlock(*this, login, kBlock, subKind, block.get(), deviceSize, waitMs);
}

int32_t GetBlock190Record(CDevConfig& config, const DevConfigGetArgs& args) {
  return config.GetBlock190Cfg(args.login, args.record, args.size, args.channel, args.waitMs);
}

int32_t SetBlock190Record(CDevConfig& config, const DevConfigSetArgs& args) {
  return config.SetBlock190Cfg(args.login, args.record, args.size, args.channel, args.waitMs);
}
