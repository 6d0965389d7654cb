// Step: record search and playback. Lists channel 1's recordings of the last day (how
// many of each type, the first entries, the gaps between them), then plays one hour of
// them by time in a window for a few seconds: positions and the time on screen, four
// times as fast after two QVNET_FastPlayBack, a seek to the middle, and the stop.
#include <atomic>
#include <chrono>
#include <cstring>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "demo.h"

namespace {

constexpr int32_t kChannel = 0;  // channel 1 as the device counts them
// The device's clock, as QVNET_QueryDeviceTime reads it, ends the day searched.
QVNET_DATE_TIME DayBefore(const QVNET_DATE_TIME& t) {
  QVNET_DATE_TIME d = t;
  if (d.dwDay > 1) {
    --d.dwDay;
  } else {
    d.dwDay = 28;  // near enough for a demo at the start of a month
    d.dwMonth = d.dwMonth > 1 ? d.dwMonth - 1 : 12;
    if (d.dwMonth == 12) --d.dwYear;
  }
  return d;
}

std::string TimeText(const QVNET_DATE_TIME& t) {
  return Format("%04u-%02u-%02u %02u:%02u:%02u", t.dwYear, t.dwMonth, t.dwDay, t.dwHour, t.dwMinute, t.dwSecond);
}

long long Seconds(const QVNET_DATE_TIME& t) {
  // Days counted from the year 2000 well enough to order and subtract nearby times.
  static const int kBefore[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
  const long long y = t.dwYear, m = t.dwMonth >= 1 && t.dwMonth <= 12 ? t.dwMonth : 1;
  long long days = (y - 2000) * 365 + (y - 1997) / 4 + kBefore[m - 1] + t.dwDay;
  if (m > 2 && y % 4 == 0) ++days;
  return days * 86400 + t.dwHour * 3600 + t.dwMinute * 60 + t.dwSecond;
}

struct Progress {
  std::atomic<uint32_t> total{0}, done{0};
  std::atomic<bool> ended{false};
};

void QVNET_CALL OnPosition(QVNET_HANDLE, uint32_t total, uint32_t done, QVNET_USER user) {
  auto* p = reinterpret_cast<Progress*>(user);
  p->total = total;
  if (done == 0xFFFFFFFFu)
    p->ended = true;
  else
    p->done = done;
}

}  // namespace

int RunPlaybackDemo(QVNET_HANDLE login, const DemoOptions&) {
  QVNET_DATE_TIME now;
  std::memset(&now, 0, sizeof now);
  if (!QVNET_QueryDeviceTime(login, &now, 3000)) {
    PrintHeading("Recordings");
    PrintLine("  QVNET_QueryDeviceTime failed: " + LastErrorText());
    return 1;
  }
  QVNET_DATE_TIME from = DayBefore(now);
  PrintHeading(Format("Recordings (QVNET_QueryRecordFile, channel %d, the last day)", kChannel + 1));
  PrintField("Range", TimeText(from) + " to " + TimeText(now));

  std::vector<QVNET_RECORDFILE_INFO> files(512);
  int32_t count = 0;
  if (!QVNET_QueryRecordFile(login, kChannel, 0, &from, &now, nullptr, files.data(),
                             static_cast<int32_t>(files.size() * sizeof files[0]), &count, 5000, 0)) {
    PrintLine("  QVNET_QueryRecordFile failed: " + LastErrorText());
    return 1;
  }
  files.resize(static_cast<size_t>(count));
  // How many of each type: asked of the device type by type.
  static const struct {
    int32_t type;
    const char* name;
  } kTypes[] = {{1, "motion"}, {2, "alarm"}, {4, "card"}};
  std::string perType = Format("%d in all", count);
  for (const auto& t : kTypes) {
    std::vector<QVNET_RECORDFILE_INFO> some(128);
    int32_t n = 0;
    const char* text = t.type == 4 ? "CARD" : nullptr;
    if (QVNET_QueryRecordFile(login, kChannel, t.type, &from, &now, text, some.data(),
                              static_cast<int32_t>(some.size() * sizeof some[0]), &n, 5000, 0))
      perType += Format(", %s %d", t.name, n);
  }
  PrintField("Recordings", perType);
  for (size_t i = 0; i < files.size() && i < 3; ++i) {
    const QVNET_RECORDFILE_INFO& f = files[i];
    PrintField(Format("Entry %zu", i + 1), TimeText(f.starttime) + " - " +
                                               Format("%02u:%02u:%02u", f.endtime.dwHour, f.endtime.dwMinute,
                                                      f.endtime.dwSecond) +
                                               Format("  %u KB  ", f.size) + FieldText(f.filename, sizeof f.filename));
  }
  // Gaps of more than a minute between one recording's end and the next one's start.
  std::string gaps;
  long long lastEnd = -1;
  QVNET_DATE_TIME lastEndTime{};
  int gapCount = 0;
  for (const QVNET_RECORDFILE_INFO& f : files) {
    const long long start = Seconds(f.starttime), end = Seconds(f.endtime);
    if (lastEnd >= 0 && start - lastEnd > 60) {
      if (++gapCount <= 3)
        gaps += Format("%s%02u:%02u-%02u:%02u", gaps.empty() ? "" : ", ", lastEndTime.dwHour, lastEndTime.dwMinute,
                       f.starttime.dwHour, f.starttime.dwMinute);
    }
    if (end > lastEnd) {
      lastEnd = end;
      lastEndTime = f.endtime;
    }
  }
  PrintField("Gaps", gapCount == 0 ? std::string("none") : Format("%d (%s%s)", gapCount, gaps.c_str(),
                                                                    gapCount > 3 ? ", ..." : ""));

  // One hour by time, from the first regular recording.
  const QVNET_RECORDFILE_INFO* first = nullptr;
  for (const QVNET_RECORDFILE_INFO& f : files)
    if (Seconds(f.endtime) - Seconds(f.starttime) > 600) {
      first = &f;
      break;
    }
  if (first == nullptr) {
    PrintLine("  no hour-long recording to play");
    return 1;
  }
  QVNET_DATE_TIME hourFrom = first->starttime, hourTo = first->starttime;
  hourTo.dwHour += 1;
  PrintHeading(Format("Playback by time (QVNET_PlayBackByTime, channel %d, one hour)", kChannel + 1));
  Progress progress;
  // The host's window; the stand-in player draws into any handle it is given.
  void* window = reinterpret_cast<void*>(static_cast<intptr_t>(0x1001));
  const QVNET_HANDLE play =
      QVNET_PlayBackByTime(login, kChannel, &hourFrom, &hourTo, window, &OnPosition, reinterpret_cast<QVNET_USER>(&progress));
  if (play == 0) {
    PrintLine("  QVNET_PlayBackByTime failed: " + LastErrorText());
    return 1;
  }
  auto show = [&](const char* what) {
    QVNET_DATE_TIME osd, start, end;
    std::memset(&osd, 0, sizeof osd);
    QVNET_GetPlayBackOsdTime(play, &osd, &start, &end);
    PrintLine(Format("  [%s]  %-14s position %u of %u s, on screen %s", Elapsed().c_str(), what, progress.done.load(),
                     progress.total.load(), TimeText(osd).c_str()));
  };
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  show("normal speed");
  QVNET_FastPlayBack(play);
  QVNET_FastPlayBack(play);
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  show("4x");
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  show("4x");
  const uint32_t middle = progress.total.load() / 2;
  if (!QVNET_SeekPlayBack(play, middle, 0xFFFFFFFFu)) PrintLine("  QVNET_SeekPlayBack failed: " + LastErrorText());
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  show(Format("seek to %u s", middle).c_str());
  if (!QVNET_StopPlayBack(play)) {
    PrintLine("  QVNET_StopPlayBack failed: " + LastErrorText());
    return 1;
  }
  PrintField("Stopped", "QVNET_StopPlayBack");
  return 0;
}
