// Commands 4, 8 and 10: the small records. Commands 4 and 10 move single setting
// bytes to and from blocks 12 and 18, which are written without being read first (the
// device's other bytes become 0); command 8 is the device clock.
#include <cstring>

#include "config/dev_config.h"
#include "config/dev_config_handlers.h"
#include "config/record_kit.h"
#include "core/last_error.h"

namespace {

using reckit::Conv;
using reckit::Dir;
using reckit::FieldRow;

constexpr uint32_t kCmd4Block = 12;
constexpr uint32_t kCmd4BlockSize = 32;
constexpr uint32_t kCmd10Block = 18;
constexpr uint32_t kCmd10BlockSize = 24;

const FieldRow kCmd4Rows[] = {
    {static_cast<uint32_t>(offsetof(QVNET_DEV_CMD4_CFG, bySetting)), 0, 1, 1, Conv::kCopy, Dir::kBoth},
};
const reckit::RowTable kCmd4Table = reckit::MakeTable("command 4 block", kCmd4Rows, sizeof(QVNET_DEV_CMD4_CFG), kCmd4BlockSize);
RECKIT_REGISTER_TABLE(kCmd4Table);

const FieldRow kCmd10Rows[] = {
    {static_cast<uint32_t>(offsetof(QVNET_DEV_CMD10_CFG, bySetting)), 8, 3, 3, Conv::kCopy, Dir::kBoth},
};
const reckit::RowTable kCmd10Table =
    reckit::MakeTable("command 10 block", kCmd10Rows, sizeof(QVNET_DEV_CMD10_CFG), kCmd10BlockSize);
RECKIT_REGISTER_TABLE(kCmd10Table);

// A read of one exactly-sized block into a record of `size` bytes with its size word.
int32_t GetSmall(CDevConfig& config, const DevConfigGetArgs& args, const reckit::RowTable& table, uint32_t type,
                 uint32_t blockSize, uint32_t recordSize, int32_t failure) {
  if (args.login == 0 || args.record == nullptr) return -1;
  std::memset(args.record, 0, recordSize);
  reckit::PutU32(args.record, recordSize);
  uint8_t block[32];
  const reckit::BlockRead read = reckit::ReadBlock(config, args.login, type, 0, block, blockSize,
                                                   {reckit::LenRule::kExact, blockSize}, args.waitMs);
  if (!read.ok) return failure;
  reckit::Decode(table, block, blockSize, args.record, recordSize);
  return read.result;
}

// A write of a block that holds only the mapped bytes.
int32_t SetSmall(CDevConfig& config, const DevConfigSetArgs& args, const reckit::RowTable& table, uint32_t type,
                 uint32_t blockSize, uint32_t recordSize) {
  if (config.Manager() == nullptr || args.login == 0 || args.record == nullptr)
    return QvErrorCode(QVNET_ERROR_INVALID_HANDLE);
  uint8_t block[32] = {};
  reckit::Encode(table, args.record, recordSize, block, blockSize);
  if (reckit::WriteBlock(config, args.login, type, 0, block, blockSize, args.waitMs) < 0)
    return QvErrorCode(QVNET_ERROR_SETCFG_CMD4);
  return 0;
}

}  // namespace

int32_t GetCmd4Cfg(CDevConfig& config, const DevConfigGetArgs& args) {
  return GetSmall(config, args, kCmd4Table, kCmd4Block, kCmd4BlockSize, sizeof(QVNET_DEV_CMD4_CFG),
                  QvErrorCode(QVNET_ERROR_GETCFG_CMD4));
}
int32_t SetCmd4Cfg(CDevConfig& config, const DevConfigSetArgs& args) {
  return SetSmall(config, args, kCmd4Table, kCmd4Block, kCmd4BlockSize, sizeof(QVNET_DEV_CMD4_CFG));
}
int32_t GetCmd10Cfg(CDevConfig& config, const DevConfigGetArgs& args) {
  return GetSmall(config, args, kCmd10Table, kCmd10Block, kCmd10BlockSize, sizeof(QVNET_DEV_CMD10_CFG),
                  QvErrorCode(QVNET_ERROR_GETCFG_CMD10));
}
int32_t SetCmd10Cfg(CDevConfig& config, const DevConfigSetArgs& args) {
  return SetSmall(config, args, kCmd10Table, kCmd10Block, kCmd10BlockSize, sizeof(QVNET_DEV_CMD10_CFG));
}

int32_t GetTimeCfg(CDevConfig& config, const DevConfigGetArgs& args) {
  if (args.record == nullptr) return -1;
  std::memset(args.record, 0, sizeof(QVNET_DEV_TIME_CFG));
  QVNET_DATE_TIME time;
  std::memset(&time, 0, sizeof time);
  const int32_t result = config.QueryDeviceTime(args.login, &time, args.waitMs);
  if (result < 0) return QvErrorCode(QVNET_ERROR_GETCFG_TIME);
  std::memcpy(args.record, &time, sizeof time);
  return result;
}

int32_t SetTimeCfg(CDevConfig& config, const DevConfigSetArgs& args) {
  if (args.login == 0 || args.record == nullptr) return QvErrorCode(QVNET_ERROR_INVALID_HANDLE);
  QVNET_DATE_TIME time;
  std::memcpy(&time, args.record, sizeof time);
  if (config.SetupDeviceTime(args.login, &time) < 0) return QvErrorCode(QVNET_ERROR_SETCFG_TIME);
  reckit::Pause(0);
  return 0;
}
