// CDevConfig::QueryDevState: the common part of the device-state query, its dispatch
// by state type, and the two types built on the disk table of system-information
// subtype 2 (type 4, the disks; type 22, the recording time range over them). The
// other sources live in dev_config_dev_state_request.cpp (the device-state request and
// the engine attributes), _sysinfo.cpp and _text.cpp.
#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

#include "config/dev_config.h"
#include "config/record_kit.h"
#include "config/reply_waiter.h"
#include "core/last_error.h"
#include "core/manager.h"
#include "core/text_utils.h"

namespace {

constexpr int32_t kInvalidArg = QvErrorCode(QVNET_ERROR_INVALID_ARG);
constexpr int32_t kBadReply = QvErrorCode(QVNET_ERROR_BAD_REPLY);

// The disk table of system-information subtype 2: a u32 count in a head of 144 or 288
// bytes, then 48-byte disk entries.
constexpr uint32_t kDiskReplySize = 12576;
constexpr uint32_t kDiskEntrySize = 48;
constexpr uint32_t kDiskHeadShort = 144;
constexpr uint32_t kDiskHeadLong = 288;
constexpr int32_t kDiskCountMax = 256;
constexpr uint32_t kRecordRangeSize = 176;

// The head size for which the reply's length holds exactly `count` entries, or 0.
uint32_t DiskHeadSize(uint32_t length, int32_t count) {
  const uint32_t n = static_cast<uint32_t>(count);
  if (length >= kDiskHeadShort && (length - kDiskHeadShort) / kDiskEntrySize == n)
    return kDiskHeadShort;
  if (length >= kDiskHeadLong && (length - kDiskHeadLong) / kDiskEntrySize == n)
    return kDiskHeadLong;
  return 0;
}

// The disk table as the device sent it, with its length and disk count.
struct DiskTable {
  std::unique_ptr<uint8_t[]> reply;
  uint32_t length = 0;
  int32_t count = 0;
};

// Reads the disk table: 0, the query's failure, or QVNET_ERROR_BAD_REPLY for a length
// or a disk count out of range.
int32_t ReadDiskTable(CDevConfig& config, LoginHandle login, int32_t waitMs, DiskTable* table) {
  table->reply.reset(new (std::nothrow) uint8_t[kDiskReplySize]);
  if (!table->reply) return QvErrorCode(QVNET_ERROR_SYSTEM);
  const int32_t status =
      config.QuerySysInfo(login, kSysInfoDisks, table->reply.get(), kDiskReplySize, &table->length, waitMs);
  if (status < 0) return status;
  if (table->length < 4 || table->length > kDiskReplySize) return kBadReply;
  table->count = static_cast<int32_t>(reckit::GetU32(table->reply.get()));
  if (table->count < 0 || table->count > kDiskCountMax) return kBadReply;
  return 0;
}

}  // namespace

int32_t CDevConfig::QueryDevState(LoginHandle login, int32_t type, void* buffer, uint32_t size, uint32_t* retLen,
                                  int32_t waitMs) {
  if (m_pManager->CheckLoginHandle(login, 0) != 0) return QvErrorCode(QVNET_ERROR_INVALID_HANDLE);
  if (buffer == nullptr || retLen == nullptr) return kInvalidArg;
  const uint32_t entryWord = *retLen;  // type 12: the channel
  *retLen = 0;
  if (type < 1 || type > 32) return kInvalidArg;
  qvdvr_dev* device = LoginToDevice(login);
  if (device->fn == nullptr) return QvErrorCode(QVNET_ERROR_INVALID_HANDLE);

  switch (type) {
    case 1: case 2: case 3: case 5: case 6: case 7: case 12: case 23:
      return QueryDevStateRequest(device, type, buffer, size, retLen, entryWord, waitMs);
    case 8: case 20: case 31: case 32:
      return QueryDevStateAttribute(device, type, buffer, size, retLen);
    case 4:
      return QueryDevStateDisks(login, buffer, size, retLen, waitMs);
    case 22:
      return QueryDevStateRecordRange(login, buffer, size, retLen, waitMs);
    case 24: case 25: case 26: case 27: case 28: case 29:
      return QueryDevStateText(login, type, buffer, size, retLen, waitMs);
    default:
      return QueryDevStateSysInfo(login, device, type, buffer, size, retLen, waitMs);
  }
}

int32_t CDevConfig::QueryDevStateRecordRange(LoginHandle login, void* buffer, uint32_t size, uint32_t* retLen,
                                             int32_t waitMs) {
  if (size < kRecordRangeSize) return kInvalidArg;
  DiskTable table;
  const int32_t read = ReadDiskTable(*this, login, waitMs, &table);
  if (read < 0) return read;
  const int32_t count = table.count;
  const uint32_t head = DiskHeadSize(table.length, count);

  PackedDateTime earliest = 0, latest = 0;
  int32_t result = 0;
  if (head == 0) {
    result = kBadReply;  // the record is still written, from zero times
  } else {
    for (int32_t i = 0; i < count; ++i) {
      const uint8_t* disk = table.reply.get() + head + static_cast<size_t>(i) * kDiskEntrySize;
      const PackedDateTime start = reckit::GetU32(disk + 12), end = reckit::GetU32(disk + 16);
      if (i == 0) {
        earliest = start;
        latest = end;
      }
      if (IsPackedTimeNotEarlier(earliest, start)) earliest = start;
      if (IsPackedTimeNotEarlier(end, latest)) latest = end;
      if (reckit::GetU32(disk + 20) != 0) {
        const PackedDateTime start2 = reckit::GetU32(disk + 24), end2 = reckit::GetU32(disk + 28);
        if (IsPackedTimeNotEarlier(earliest, start2)) earliest = start2;
        if (IsPackedTimeNotEarlier(end2, latest)) latest = end2;
      }
    }
  }
  const QVNET_DATE_TIME first = UnpackDateTime(earliest), last = UnpackDateTime(latest);
  std::memcpy(buffer, &first, sizeof first);
  std::memcpy(static_cast<uint8_t*>(buffer) + sizeof first, &last, sizeof last);
  *retLen = kRecordRangeSize;
  return result;
}

namespace {

// The 12-byte entry of a disk for the disk list of type 4.
QVNET_DEVSTATE_DISK DiskEntry(const uint8_t* disk, bool partitions) {
  QVNET_DEVSTATE_DISK d;
  std::memset(&d, 0, sizeof d);
  d.dwSize1 = reckit::GetU32(disk + 32);
  d.dwSize2 = reckit::GetU32(disk + 36);
  d.byState = reckit::GetU32(disk + 40) != 0 ? 2 : disk[4];
  if (partitions) {
    d.byPartition = disk[44] & 0x0F;
    d.byPartitionKind = disk[45] != 0 ? static_cast<uint8_t>(disk[45] - 1) : (disk[44] >> 4) & 7;
    d.byPartitionFlag = (disk[44] >> 7) & 1;
  } else {
    d.byPartition = disk[44];
  }
  return d;
}

}  // namespace

int32_t CDevConfig::QueryDevStateDisks(LoginHandle login, void* buffer, uint32_t size, uint32_t* retLen,
                                       int32_t waitMs) {
  if (size < sizeof(QVNET_DEVSTATE_DISK_LIST)) return kInvalidArg;
  QVNET_SYSINFO_PARTITION_INFO partition;
  std::memset(&partition, 0, sizeof partition);
  uint32_t partLen = 0;
  const int32_t partResult = QuerySystemInfo(login, QVNET_SYSINFO_PARTITIONS, reinterpret_cast<char*>(&partition),
                                             sizeof partition, &partLen, waitMs);
  const bool partitions = partResult > 0 && partition.nSupportPart != 0;

  DiskTable table;
  const int32_t read = ReadDiskTable(*this, login, waitMs, &table);
  if (read < 0) return read;

  const bool longForm = size >= sizeof(QVNET_DEVSTATE_DISK_LIST_EX);
  const uint32_t formSize = longForm ? sizeof(QVNET_DEVSTATE_DISK_LIST_EX) : sizeof(QVNET_DEVSTATE_DISK_LIST);
  const uint32_t capacity = longForm ? 256 : 32;
  std::memset(buffer, 0, formSize);
  *retLen = formSize;
  const uint32_t head = DiskHeadSize(table.length, table.count);
  if (head == 0) return kBadReply;  // the record keeps count 0
  const uint32_t kept = std::min<uint32_t>(static_cast<uint32_t>(table.count), capacity);
  uint8_t* out = static_cast<uint8_t*>(buffer);
  for (uint32_t i = 0; i < kept; ++i) {
    const QVNET_DEVSTATE_DISK d = DiskEntry(table.reply.get() + head + static_cast<size_t>(i) * kDiskEntrySize, partitions);
    std::memcpy(out + 4 + static_cast<size_t>(i) * sizeof d, &d, sizeof d);
  }
  std::memcpy(out, &kept, 4);
  return 0;
}
