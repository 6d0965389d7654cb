// Step: download. Channel 1's first recording of the last day copied into a local file
// by file (progress, MB/s, the frames read back from the file), then the first two
// recordings of the day by time into one file (the index of the file arriving).
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "demo.h"

namespace {

constexpr int32_t kChannel = 0;

struct FileProgress {
  std::atomic<uint32_t> total{0}, done{0}, reports{0};
  std::atomic<bool> ended{false};
};
void QVNET_CALL OnFilePos(QVNET_HANDLE, uint32_t total, uint32_t done, QVNET_USER user) {
  auto* p = reinterpret_cast<FileProgress*>(user);
  p->total = total;
  ++p->reports;
  if (done == 0xFFFFFFFFu)
    p->ended = true;
  else if (done != 0xFFFFFFFEu)
    p->done = done;
}

struct TimeProgress {
  std::atomic<uint32_t> total{0}, done{0}, index{0}, switches{0};
  std::atomic<bool> ended{false};
};
void QVNET_CALL OnTimePos(QVNET_HANDLE, uint32_t total, uint32_t done, uint32_t index, QVNET_RECORDFILE_INFO,
                          QVNET_USER user) {
  auto* p = reinterpret_cast<TimeProgress*>(user);
  p->total = total;
  if (index != p->index.exchange(index)) ++p->switches;
  if (done == 0xFFFFFFFFu)
    p->ended = true;
  else if (done != 0xFFFFFFFEu)
    p->done = done;
}

bool WaitTrue(const std::atomic<bool>& flag, int ms) {
  for (int i = 0; i < ms / 10 && !flag.load(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  return flag.load();
}

// Media frames in a file: walked by their headers ("QVAV", total length at byte 12).
size_t CountFrames(const std::string& path, size_t* bytes) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) return 0;
  std::vector<unsigned char> data;
  unsigned char buf[65536];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) data.insert(data.end(), buf, buf + n);
  std::fclose(f);
  *bytes = data.size();
  size_t frames = 0, at = 0;
  while (at + 32 <= data.size() && std::memcmp(&data[at], "QVAV", 4) == 0) {
    uint32_t len;
    std::memcpy(&len, &data[at + 12], 4);
    if (len < 32 || at + len > data.size()) break;
    ++frames;
    at += len;
  }
  return frames;
}

std::string TimeText(const QVNET_DATE_TIME& t) {
  return Format("%04u-%02u-%02u %02u:%02u:%02u", t.dwYear, t.dwMonth, t.dwDay, t.dwHour, t.dwMinute, t.dwSecond);
}

}  // namespace

int RunDownloadDemo(QVNET_HANDLE login, const DemoOptions&) {
  PrintHeading(Format("Download (QVNET_DownloadByRecordFile, QVNET_DownloadByTime, channel %d)", kChannel + 1));
  QVNET_DATE_TIME now{};
  if (!QVNET_QueryDeviceTime(login, &now, 3000)) {
    PrintLine("  QVNET_QueryDeviceTime failed: " + LastErrorText());
    return 1;
  }
  QVNET_DATE_TIME from = now;
  from.dwHour = 0;
  from.dwMinute = 0;
  from.dwSecond = 0;
  std::vector<QVNET_RECORDFILE_INFO> files(64);
  int32_t count = 0;
  if (!QVNET_QueryRecordFile(login, kChannel, 0, &from, &now, nullptr, files.data(),
                             static_cast<int32_t>(files.size() * sizeof files[0]), &count, 5000, 0) ||
      count < 2) {
    PrintLine("  no two recordings today: " + LastErrorText());
    return 1;
  }
  char dir[] = "/tmp/qvnet-demo-downloadXXXXXX";
  if (mkdtemp(dir) == nullptr) return 1;
  const std::string byFile = std::string(dir) + "/one.qv", byTime = std::string(dir) + "/two.qv";

  QVNET_SetDownloadFileMode(login, 0);
  FileProgress fp;
  const auto t0 = std::chrono::steady_clock::now();
  const QVNET_HANDLE h = QVNET_DownloadByRecordFile(login, &files[0], byFile.c_str(), &OnFilePos,
                                                    reinterpret_cast<QVNET_USER>(&fp));
  if (h == 0) {
    PrintLine("  QVNET_DownloadByRecordFile failed: " + LastErrorText());
    return 1;
  }
  const bool ended = WaitTrue(fp.ended, 20000);
  const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  uint32_t total = 0, done = 0;
  QVNET_GetDownloadPos(h, &total, &done);
  QVNET_StopDownload(h);
  size_t bytes = 0;
  const size_t frames = CountFrames(byFile, &bytes);
  PrintField("By file", TimeText(files[0].starttime) + " to " + TimeText(files[0].endtime));
  PrintField("Progress", Format("%u reports, %u of %u KB%s", fp.reports.load(), done, total, ended ? ", ended" : ""));
  PrintField("Speed", Format("%.1f MB/s", secs > 0 ? bytes / 1048576.0 / secs : 0.0));
  PrintField("Read back", Format("%zu bytes, %zu media frames", bytes, frames));

  TimeProgress tp;
  QVNET_DATE_TIME a = files[0].starttime, b = files[1].endtime;
  const QVNET_HANDLE h2 =
      QVNET_DownloadByTime(login, kChannel, 0, &a, &b, byTime.c_str(), &OnTimePos, reinterpret_cast<QVNET_USER>(&tp));
  if (h2 == 0) {
    PrintLine("  QVNET_DownloadByTime failed: " + LastErrorText());
    return 1;
  }
  const bool ended2 = WaitTrue(tp.ended, 20000);
  QVNET_StopDownload(h2);
  size_t bytes2 = 0;
  const size_t frames2 = CountFrames(byTime, &bytes2);
  PrintField("By time", TimeText(a) + " to " + TimeText(b));
  PrintField("Progress", Format("%u KB, last file index %u (%u switches)%s", tp.total.load(), tp.index.load(),
                                tp.switches.load(), ended2 ? ", ended" : ""));
  PrintField("Read back", Format("%zu bytes, %zu media frames", bytes2, frames2));
  std::remove(byFile.c_str());
  std::remove(byTime.c_str());
  rmdir(dir);
  return ended && ended2 ? 0 : 1;
}
