#include "platform/os_time.h"

#include <sched.h>
#include <time.h>

#include <cerrno>

uint64_t OSGetTickCount64() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<uint64_t>(ts.tv_sec) * 1000u + static_cast<uint64_t>(ts.tv_nsec) / 1000000u;
}

uint32_t OSGetTickCount() { return static_cast<uint32_t>(OSGetTickCount64()); }

void OSSleep(uint32_t ms) {
  if (ms == 0) {
    sched_yield();
    return;
  }
  timespec req;
  req.tv_sec = static_cast<time_t>(ms / 1000u);
  req.tv_nsec = static_cast<long>(ms % 1000u) * 1000000L;
  // Sleep on through signals for the whole time.
  while (clock_nanosleep(CLOCK_MONOTONIC, 0, &req, &req) == EINTR) {
  }
}

void OSGetLocalTime(OSLocalTime* out) {
  if (out == nullptr) return;
  timespec ts;
  clock_gettime(CLOCK_REALTIME, &ts);
  time_t secs = ts.tv_sec;
  tm parts{};
  localtime_r(&secs, &parts);
  out->year = static_cast<uint32_t>(parts.tm_year + 1900);
  out->month = static_cast<uint32_t>(parts.tm_mon + 1);
  out->day = static_cast<uint32_t>(parts.tm_mday);
  out->hour = static_cast<uint32_t>(parts.tm_hour);
  out->minute = static_cast<uint32_t>(parts.tm_min);
  out->second = static_cast<uint32_t>(parts.tm_sec);
  out->millisecond = static_cast<uint32_t>(ts.tv_nsec / 1000000L);
  out->dayOfWeek = static_cast<uint32_t>(parts.tm_wday);
}

uint32_t OSTimeBeginPeriod(uint32_t) { return 0; }
uint32_t OSTimeEndPeriod(uint32_t) { return 0; }
