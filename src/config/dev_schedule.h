// The device's schedule record (configuration type 125): the source's index and its
// weekly schedule, the same 1176 bytes as the public QVNET_WEEK_SCHEDULE.
#ifndef QV_CONFIG_DEV_SCHEDULE_H
#define QV_CONFIG_DEV_SCHEDULE_H

#include <cstdint>

#include "qvnetsdk.h"

#pragma pack(push, 4)
struct DevScheduleRecord {
  uint32_t dwIndex;  // on a setup the 0-based index of the source; ignored on a query
  QVNET_WEEK_SCHEDULE stSchedule;
};
#pragma pack(pop)
static_assert(sizeof(DevScheduleRecord) == 1180, "a schedule record is 1180 bytes");

constexpr uint32_t kScheduleConfigType = 125;
constexpr uint32_t kScheduleRecordSize = sizeof(DevScheduleRecord);
// The most records one schedule call reads or writes.
constexpr int32_t kScheduleMaxRecords = 32;

// Source kinds of the schedule records.
enum : int32_t {
  kScheduleRecordKind = 1,  // record schedule, one per video channel
};

// The channel/index word of a schedule record.
constexpr uint32_t ScheduleKey(int32_t kind, uint32_t n) { return (static_cast<uint32_t>(kind) << 16) | n; }

#endif  // QV_CONFIG_DEV_SCHEDULE_H
