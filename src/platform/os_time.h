// Clock, sleep and local-time services of the host system.
#ifndef QV_PLATFORM_OS_TIME_H
#define QV_PLATFORM_OS_TIME_H

#include <cstdint>

// Milliseconds since an arbitrary start (monotonic, unaffected by changes of the
// wall clock), as an unsigned 32-bit value that wraps about every 49.7 days.
// Differences taken as unsigned 32-bit values stay right across the wrap.
uint32_t OSGetTickCount();

// The same clock as a 64-bit value that does not wrap.
uint64_t OSGetTickCount64();

// Sleeps for the given milliseconds; 0 gives up the rest of the time slice.
void OSSleep(uint32_t ms);

// The local wall-clock time, broken down.
struct OSLocalTime {
  uint32_t year;         // four digits
  uint32_t month;        // 1-12
  uint32_t day;          // 1-31
  uint32_t hour;         // 0-23
  uint32_t minute;       // 0-59
  uint32_t second;       // 0-59 (60 on a leap second)
  uint32_t millisecond;  // 0-999
  uint32_t dayOfWeek;    // 0 = Sunday
};
void OSGetLocalTime(OSLocalTime* out);

// Timer resolution requests. The host's sleeps and waits already have millisecond
// resolution, so these only keep the start-up and clean-up symmetric; both return 0.
uint32_t OSTimeBeginPeriod(uint32_t ms);
uint32_t OSTimeEndPeriod(uint32_t ms);

#endif
