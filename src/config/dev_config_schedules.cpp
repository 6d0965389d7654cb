// Schedule records (configuration type 125): reading and writing the weekly schedules
// of a range of sources of one kind, keyed (kind << 16) | n.
#include <cstring>

#include "config/dev_config.h"
#include "config/dev_schedule.h"
#include "config/record_kit.h"

namespace {

constexpr uint32_t kSchedulePauseMs = 20;

bool IsRangeKind(int32_t kind) { return (kind >= 1 && kind <= 6) || (kind >= 13 && kind <= 15); }
bool IsSingleKind(int32_t kind) { return kind >= 7 && kind <= 10; }
constexpr int32_t kIndexedKind = 11;

int32_t Min(int32_t a, int32_t b) { return a < b ? a : b; }

}  // namespace

int32_t CDevConfig::QueryEventHandlers(LoginHandle login, int32_t kind, void* buffer, int32_t waitMs, int32_t count,
                                       int32_t index, int32_t slots) {
  if (login == 0 || buffer == nullptr) return -1;
  if (count == 0) return 0;
  uint8_t* out = static_cast<uint8_t*>(buffer);
  auto readOne = [&](uint32_t key, uint8_t* slot, int32_t* last) {
    uint32_t length = 0;
    const int32_t result =
        QueryConfig(login, kScheduleConfigType, static_cast<int32_t>(key), slot, kScheduleRecordSize, &length, waitMs);
    if (result < 0 || length != kScheduleRecordSize) return false;
    *last = result;
    return true;
  };
  int32_t last = 0;
  if (IsRangeKind(kind)) {
    if (count < 0) return -1;
    const int32_t n = Min(Min(count, kScheduleMaxRecords), slots);
    for (int32_t i = 0; i < n; ++i)
      if (!readOne(ScheduleKey(kind, static_cast<uint32_t>(i + 1)), out + static_cast<size_t>(i) * kScheduleRecordSize,
                   &last))
        return -1;
    return last;
  }
  if (slots < 1) return -1;
  if (IsSingleKind(kind)) return readOne(ScheduleKey(kind, 0), out, &last) ? last : -1;
  if (kind == kIndexedKind)
    return readOne(ScheduleKey(kind, static_cast<uint32_t>(index + 1)), out, &last) ? last : -1;
  return -1;
}

int32_t CDevConfig::SetupEventHandlers(LoginHandle login, int32_t kind, const void* buffer, int32_t waitMs,
                                       int32_t count, int32_t index, int32_t slots) {
  if (login == 0 || buffer == nullptr) return -1;
  const uint8_t* in = static_cast<const uint8_t*>(buffer);
  auto writeOne = [&](uint32_t key, const uint8_t* slot, int32_t* last) {
    const int32_t result = SetupConfig(login, kScheduleConfigType, static_cast<int32_t>(key), slot,
                                       static_cast<int32_t>(kScheduleRecordSize), waitMs);
    if (result < 0) return false;
    *last = result;
    reckit::Pause(kSchedulePauseMs);
    return true;
  };
  int32_t last = 0;
  if ((kind >= 1 && kind <= 6) || (kind >= 13 && kind <= 15)) {
    if (count <= 0) return -1;
    int32_t n = kind >= 13 ? Min(count, 16) : count;
    n = Min(n, slots);
    for (int32_t i = 0; i < n; ++i)
      if (!writeOne(ScheduleKey(kind, static_cast<uint32_t>(i + 1)), in + static_cast<size_t>(i) * kScheduleRecordSize,
                    &last))
        return -1;
    return last;
  }
  if (slots < 1) return -1;
  if (IsSingleKind(kind)) return writeOne(ScheduleKey(kind, 0), in, &last) ? last : -1;
  if (kind == kIndexedKind)
    return writeOne(ScheduleKey(kind, static_cast<uint32_t>(index + 1)), in, &last) ? last : -1;
  return -1;
}
