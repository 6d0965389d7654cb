// Command 6, the serial port record QVNET_DEV_COMM_CFG: the two protocol lists, the
// per-channel entries of the first port kind (block 5, 32 bytes each) and the second
// port kind (block 1, 16 bytes). The user's rights decide which parts move: rights
// byte 73 the first list and block 5, byte 69 the second list and block 1.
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

constexpr uint32_t kRecord = sizeof(QVNET_DEV_COMM_CFG);
constexpr uint32_t kPortBlock = 5;
constexpr uint32_t kPortEntry = 32;
constexpr uint32_t kPortBlockMax = 1024;
constexpr uint32_t kPort2Block = 1;
constexpr uint32_t kPort2Size = 16;
constexpr uint32_t kNameSize = 20;
constexpr uint32_t kList0Max = 2000;
constexpr uint32_t kList1Max = 640;
constexpr uint32_t kRightList0 = 73;
constexpr uint32_t kRightList1 = 69;
constexpr uint32_t kNoPosition = 32;

#define CM(field) static_cast<uint32_t>(offsetof(QVNET_DEV_COMM_CFG, field))
#define CC(field) static_cast<uint32_t>(offsetof(QVNET_COMM_CHANNEL, field))

// One block-5 entry into one 8-byte channel entry.
const FieldRow kPortRows[] = {
    {CC(byDataBits), 12, 1, 1, Conv::kAdd, Dir::kBoth, -5},
    {CC(byStopBits), 14, 1, 1, Conv::kCopy, Dir::kBoth},
    {CC(byParity), 13, 1, 1, Conv::kCopy, Dir::kBoth},
    {CC(byBaudCode), 8, 1, 4, Conv::kCode, Dir::kBoth, 0, &reckit::kBaudCodes},
    {CC(byProtocol), 18, 1, 2, Conv::kUnsigned, Dir::kBoth},
    {CC(byValue24), 24, 1, 1, Conv::kCopy, Dir::kBoth},
    {CC(byAddress), 16, 1, 2, Conv::kUnsigned, Dir::kBoth},
    {CC(byValue23), 23, 1, 1, Conv::kCopy, Dir::kBoth},
};
const reckit::RowTable kPortTable = reckit::MakeTable("serial port entry", kPortRows, sizeof(QVNET_COMM_CHANNEL), kPortEntry);
RECKIT_REGISTER_TABLE(kPortTable);
const reckit::CompiledTable kPortPlan(kPortTable);

// Block 1 into the record's second-kind fields (the protocol position is worked out
// against the list's mask).
const FieldRow kPort2Rows[] = {
    {CM(byDataBits), 9, 1, 1, Conv::kAdd, Dir::kBoth, -5},
    {CM(byParity), 10, 1, 1, Conv::kCopy, Dir::kBoth},
    {CM(byStopBits), 11, 1, 1, Conv::kCopy, Dir::kBoth},
    {CM(byBaudCode), 12, 1, 4, Conv::kCode, Dir::kBoth, 0, &reckit::kBaudCodes},
};
const reckit::RowTable kPort2Table = reckit::MakeTable("serial port block 1", kPort2Rows, kRecord, kPort2Size);
RECKIT_REGISTER_TABLE(kPort2Table);
const reckit::CompiledTable kPort2Plan(kPort2Table);

const reckit::Repeat kChannels = {CM(stChannel), sizeof(QVNET_COMM_CHANNEL), 0, kPortEntry};

// Reads protocol list 1 (the mask word, then 20-byte names). False when it fails or
// its length does not fit that form.
bool ReadList1(CDevConfig& config, LoginHandle login, uint8_t* buf, uint32_t* length, int32_t waitMs) {
  std::memset(buf, 0, kList1Max);
  *length = 0;
  if (config.QueryComProtocol(login, 1, buf, kList1Max, length, waitMs, 0) < 0 || *length > kList1Max) return false;
  return *length >= 4 && (*length - 4) % kNameSize == 0;
}

}  // namespace

uint32_t ProtocolPosition(uint32_t mask, uint32_t bit) {
  uint32_t rank = 0;
  for (uint32_t k = 0; k < bit && k < 32; ++k)
    if (mask & (1u << k)) ++rank;
  return rank;
}

uint32_t ProtocolBit(uint32_t mask, uint32_t position) {
  uint32_t rank = 0;
  for (uint32_t k = 0; k < 32; ++k) {
    if ((mask & (1u << k)) == 0) continue;
    if (rank++ == position) return k;
  }
  return kNoPosition;
}

int32_t GetCommCfg(CDevConfig& config, const DevConfigGetArgs& args) {
  if (args.login == 0 || args.record == nullptr) return -1;
  uint8_t* rec = args.record;
  std::memset(rec, 0, kRecord);
  reckit::PutU32(rec, kRecord);
  uint8_t rights[reckit::kUserRightsSize];
  reckit::ReadUserRights(args.login, rights);
  std::unique_ptr<uint8_t[]> work(new (std::nothrow) uint8_t[kList0Max]());
  if (!work) return -1;
  QVNET_DEV_COMM_CFG* cfg = reinterpret_cast<QVNET_DEV_COMM_CFG*>(rec);
  uint32_t length = 0;

  if (rights[kRightList0] == 1) {
    if (config.QueryComProtocol(args.login, 0, work.get(), kList0Max, &length, args.waitMs, 0) < 0 ||
        length > kList0Max || length % kNameSize != 0)
      return QvErrorCode(QVNET_ERROR_GETCFG_COM_PROTOCOLS);
    uint32_t names = length / kNameSize;
    if (names > QVNET_COMM_PROTOCOLS_MAX) names = QVNET_COMM_PROTOCOLS_MAX;
    reckit::PutU32(rec + CM(dwProtocolCount), length / kNameSize);
    for (uint32_t i = 0; i < names; ++i)
      reckit::CopyBounded(reinterpret_cast<const char*>(work.get()) + i * kNameSize, 12, cfg->szProtocol[i],
                          sizeof cfg->szProtocol[i]);
  }

  uint32_t mask = 0;
  if (rights[kRightList1] == 1) {
    if (!ReadList1(config, args.login, work.get(), &length, args.waitMs))
      return QvErrorCode(QVNET_ERROR_GETCFG_COM_PROTOCOLS2);
    mask = reckit::GetU32(work.get());
    uint32_t names = 0;
    for (uint32_t k = 0; k < 32 && names < QVNET_COMM_PROTOCOLS2_MAX; ++k) {
      if ((mask & (1u << k)) == 0 || 4 + (k + 1) * kNameSize > length) continue;
      reckit::Utf8ToHost(reinterpret_cast<const char*>(work.get()) + 4 + k * kNameSize, kNameSize,
                         cfg->szProtocol2[names], sizeof cfg->szProtocol2[names]);
      ++names;
    }
    cfg->dwProtocol2Count = names;
  }

  if (rights[kRightList0] == 1) {
    const reckit::BlockRead read = reckit::ReadBlock(config, args.login, kPortBlock, 0, work.get(), kPortBlockMax,
                                                     {reckit::LenRule::kMultiple, kPortEntry}, args.waitMs);
    if (!read.ok) return QvErrorCode(QVNET_ERROR_GETCFG_COM);
    reckit::DecodeRepeat(kPortPlan, kChannels, QVNET_COMM_CHANNELS_MAX, work.get(), read.length, rec, kRecord);
  }

  if (rights[kRightList1] != 1) return 0;
  uint8_t block[kPort2Size];
  const reckit::BlockRead read = reckit::ReadBlock(config, args.login, kPort2Block, 0, block, sizeof block,
                                                   {reckit::LenRule::kExact, kPort2Size}, args.waitMs);
  if (!read.ok) return QvErrorCode(QVNET_ERROR_GETCFG_COM2);
  cfg->byProtocol2 = static_cast<uint8_t>(ProtocolPosition(mask, block[8]));
  reckit::Decode(kPort2Plan, block, sizeof block, rec, kRecord);
  return 0;
}

int32_t SetCommCfg(CDevConfig& config, const DevConfigSetArgs& args) {
  if (args.login == 0 || args.record == nullptr) return QvErrorCode(QVNET_ERROR_INVALID_HANDLE);
  uint8_t rights[reckit::kUserRightsSize];
  reckit::ReadUserRights(args.login, rights);
  std::unique_ptr<uint8_t[]> work(new (std::nothrow) uint8_t[kPortBlockMax]());
  if (!work) return QvErrorCode(QVNET_ERROR_SETCFG_CMD5);
  reckit::Outcome outcome;

  if (rights[kRightList0] == 1) {
    const reckit::BlockRead read = reckit::ReadBlock(config, args.login, kPortBlock, 0, work.get(), kPortBlockMax,
                                                     {reckit::LenRule::kMultiple, kPortEntry}, args.waitMs);
    if (read.ok) {
      reckit::EncodeRepeat(kPortPlan, kChannels, QVNET_COMM_CHANNELS_MAX, args.record, kRecord, work.get(),
                           read.length);
      outcome.Check(reckit::WriteBlock(config, args.login, kPortBlock, 0, work.get(), read.length, args.waitMs));
    } else {
      outcome.Fail();
    }
  }

  if (rights[kRightList1] == 1) {
    uint32_t length = 0;
    std::unique_ptr<uint8_t[]> list(new (std::nothrow) uint8_t[kList1Max]());
    if (!list || !ReadList1(config, args.login, list.get(), &length, args.waitMs)) {
      outcome.Fail();
    } else {
      const uint32_t mask = reckit::GetU32(list.get());
      uint8_t block[kPort2Size];
      const reckit::BlockRead read = reckit::ReadBlock(config, args.login, kPort2Block, 0, block, sizeof block,
                                                       {reckit::LenRule::kExact, kPort2Size}, args.waitMs);
      if (read.ok) {
        reckit::Encode(kPort2Plan, args.record, kRecord, block, sizeof block);
        const QVNET_DEV_COMM_CFG* cfg = reinterpret_cast<const QVNET_DEV_COMM_CFG*>(args.record);
        block[8] = static_cast<uint8_t>(ProtocolBit(mask, cfg->byProtocol2));
        outcome.Check(reckit::WriteBlock(config, args.login, kPort2Block, 0, block, sizeof block, args.waitMs));
      } else {
        outcome.Fail();
      }
    }
  }
  return outcome.Summary(QvErrorCode(QVNET_ERROR_SETCFG_COM));
}
