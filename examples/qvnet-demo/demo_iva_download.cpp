// Step: analytics alarm files. Alarm 1 of the recorder fetched twice into a temporary
// folder: once as the device's file transfer (clips and pictures numbered by kind, the
// byte progress), once item by item as downloads in the background (the pictures
// before and at the alarm and its clip, then the one report). Each folder's files are
// listed with their sizes, JPEG dimensions and media frames.
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "demo.h"

namespace {

constexpr uint32_t kAlarmId = 1;
constexpr int32_t kDeviceType = 150;  // an ATM analytics recorder: 300-byte records

std::vector<unsigned char> ReadFile(const std::string& path) {
  std::vector<unsigned char> data;
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) return data;
  unsigned char buf[65536];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) data.insert(data.end(), buf, buf + n);
  std::fclose(f);
  return data;
}

// What a file holds: a JPEG's size from its frame header, or the media frames.
std::string Describe(const std::vector<unsigned char>& d) {
  if (d.size() > 4 && d[0] == 0xFF && d[1] == 0xD8) {
    for (size_t at = 2; at + 9 < d.size();) {
      if (d[at] != 0xFF) break;
      const unsigned marker = d[at + 1];
      const size_t len = static_cast<size_t>(d[at + 2]) << 8 | d[at + 3];
      if (marker == 0xC0 || marker == 0xC2)
        return Format("JPEG %u x %u", static_cast<unsigned>(d[at + 7] << 8 | d[at + 8]),
                      static_cast<unsigned>(d[at + 5] << 8 | d[at + 6]));
      at += 2 + len;
    }
    return "JPEG";
  }
  size_t frames = 0, at = 0;
  while (at + 32 <= d.size() && std::memcmp(&d[at], "QVAV", 4) == 0) {
    uint32_t len;
    std::memcpy(&len, &d[at + 12], 4);
    if (len < 32 || at + len > d.size()) break;
    ++frames;
    at += len;
  }
  return frames > 0 ? Format("%zu media frames", frames) : "data";
}

int ListFolder(const std::string& dir) {
  std::vector<std::string> names;
  if (DIR* d = opendir(dir.c_str())) {
    while (dirent* e = readdir(d))
      if (e->d_name[0] != '.') names.push_back(e->d_name);
    closedir(d);
  }
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) {
    const auto data = ReadFile(dir + "/" + name);
    PrintField(name, Format("%zu bytes, %s", data.size(), Describe(data).c_str()));
  }
  return static_cast<int>(names.size());
}

struct Transfer {
  std::atomic<uint32_t> total{0}, done{0}, reports{0};
};
void QVNET_CALL OnTransfer(QVNET_HANDLE, uint32_t total, uint32_t done, QVNET_USER user) {
  auto* t = reinterpret_cast<Transfer*>(user);
  t->total = total;
  t->done = done;
  ++t->reports;
}

struct AlarmReport {
  std::atomic<bool> ended{false};
  std::atomic<QVNET_HANDLE> handle{0};
  std::atomic<uint32_t> total{0};
};
void QVNET_CALL OnAlarmFiles(QVNET_HANDLE handle, uint32_t total, uint32_t, QVNET_USER user) {
  auto* r = reinterpret_cast<AlarmReport*>(user);
  r->handle = handle;
  r->total = total;
  r->ended = true;
}

template <class Cond>
bool WaitUntil(Cond cond, int ms) {
  for (int i = 0; i < ms / 10 && !cond(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  return cond();
}

}  // namespace

int RunIvaDownloadDemo(QVNET_HANDLE login, const DemoOptions&) {
  PrintHeading("Analytics alarm files");
  char tmpl[] = "/tmp/qvnet-demo-alarmXXXXXX";
  if (mkdtemp(tmpl) == nullptr) {
    PrintLine("  cannot make a temporary folder");
    return 1;
  }
  const std::string base = tmpl;
  int failed = 0;

  // The device's own transfer: the folder is made by the download.
  const std::string transferDir = base + "/transfer";
  QVNET_IVA_DOWNLOAD_REQUEST request;
  std::memset(&request, 0, sizeof request);
  request.dwParam1 = kAlarmId;
  Transfer transfer;
  const QVNET_HANDLE h =
      QVNET_IVA_DownloadFile(login, transferDir.c_str(), &request, &OnTransfer, reinterpret_cast<QVNET_USER>(&transfer));
  if (h == 0) {
    PrintLine("  file transfer failed: " + LastErrorText());
    failed = 1;
  } else {
    const bool complete =
        WaitUntil([&] { return transfer.reports > 0 && transfer.done.load() == transfer.total.load(); }, 3000);
    PrintField("file transfer of alarm 1", Format("%u of %u bytes in %u reports%s", transfer.done.load(),
                                                  transfer.total.load(), transfer.reports.load(),
                                                  complete ? "" : " (not complete)"));
    if (ListFolder(transferDir) == 0 || !complete) failed = 1;
  }

  // Item by item, in the background.
  const std::string itemDir = base + "/items";
  mkdir(itemDir.c_str(), 0700);
  AlarmReport report;
  if (!QVNET_IVA_DownloadFileIDVR(login, kAlarmId, itemDir.c_str(), 1, &OnAlarmFiles,
                                  reinterpret_cast<QVNET_USER>(&report), kDeviceType)) {
    PrintLine("  alarm-record download refused");
    failed = 1;
  } else if (!WaitUntil([&] { return report.ended.load(); }, 5000)) {
    PrintLine("  alarm-record download did not end");
    QVNET_IVA_StopDownload(login);
    failed = 1;
  } else {
    PrintField("alarm-record download", report.total.load() == 0xFFFFFFFFu
                                            ? std::string("failed")
                                            : Format("ended, last download handle %s",
                                                     report.handle.load() != 0 ? "set" : "none"));
    if (ListFolder(itemDir) == 0 || report.total.load() != 0) failed = 1;
  }
  QVNET_IVA_StopDownload(login);

  const std::string cmd = "rm -rf '" + base + "'";
  if (std::system(cmd.c_str()) != 0) PrintLine("  could not remove " + base);
  return failed;
}
