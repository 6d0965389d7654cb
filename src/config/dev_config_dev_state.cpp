// CDevConfig::QueryDevState: the common part of the device-state query and the state
// types built so far (type 22, the recording time range of the device's disks).
#include <cstring>
#include <memory>
#include <new>

#include "config/dev_config.h"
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

uint32_t LoadU32(const uint8_t* p) {
  uint32_t v;
  std::memcpy(&v, p, 4);
  return v;
}

// The head size for which the reply's length holds exactly `count` entries, or 0.
uint32_t DiskHeadSize(uint32_t length, int32_t count) {
  const uint32_t n = static_cast<uint32_t>(count);
  if (length >= kDiskHeadShort && (length - kDiskHeadShort) / kDiskEntrySize == n)
    return kDiskHeadShort;
  if (length >= kDiskHeadLong && (length - kDiskHeadLong) / kDiskEntrySize == n)
    return kDiskHeadLong;
  return 0;
}

}  // namespace

int32_t CDevConfig::QueryDevState(LoginHandle login, int32_t type, void* buffer, uint32_t size, uint32_t* retLen,
                                  int32_t waitMs) {
  if (m_pManager->CheckLoginHandle(login, 0) != 0) return QvErrorCode(QVNET_ERROR_INVALID_HANDLE);
  if (buffer == nullptr || retLen == nullptr) return kInvalidArg;
  *retLen = 0;
  if (type < 1 || type > 32) return kInvalidArg;
  if (type != 22) return kInvalidArg;  // the other state types are not built yet

  if (size < kRecordRangeSize) return kInvalidArg;
  std::unique_ptr<uint8_t[]> reply(new (std::nothrow) uint8_t[kDiskReplySize]);
  if (!reply) return QvErrorCode(QVNET_ERROR_SYSTEM);
  uint32_t length = 0;
  const int32_t status = QuerySysInfo(login, kSysInfoDisks, reply.get(), kDiskReplySize, &length, waitMs);
  if (status < 0) return status;
  if (length < 4 || length > kDiskReplySize) return kBadReply;
  const int32_t count = static_cast<int32_t>(LoadU32(reply.get()));
  if (count < 0 || count > kDiskCountMax) return kBadReply;
  const uint32_t head = DiskHeadSize(length, count);

  PackedDateTime earliest = 0, latest = 0;
  int32_t result = 0;
  if (head == 0) {
    result = kBadReply;  // the record is still written, from zero times
  } else {
    for (int32_t i = 0; i < count; ++i) {
      const uint8_t* disk = reply.get() + head + static_cast<size_t>(i) * kDiskEntrySize;
      const PackedDateTime start = LoadU32(disk + 12), end = LoadU32(disk + 16);
      if (i == 0) {
        earliest = start;
        latest = end;
      }
      if (IsPackedTimeNotEarlier(earliest, start)) earliest = start;
      if (IsPackedTimeNotEarlier(end, latest)) latest = end;
      if (LoadU32(disk + 20) != 0) {
        const PackedDateTime start2 = LoadU32(disk + 24), end2 = LoadU32(disk + 28);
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
