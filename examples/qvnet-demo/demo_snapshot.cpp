// Step: snapshot. A component registers its key with QVNET_IVA_SetSnapRevCallBack, asks
// channel 1 for a snapshot carrying that key, and saves the JPEG that reaches it.
#include <atomic>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <thread>
#include <vector>

#include <unistd.h>

#include "demo.h"

namespace {

constexpr uint32_t kKey = 0x5A17;

struct Received {
  std::mutex m;
  std::vector<unsigned char> jpeg;
  std::atomic<bool> got{false};
};

int32_t QVNET_CALL OnSnapshot(QVNET_USER data, QVNET_USER length, QVNET_USER, QVNET_USER, QVNET_USER,
                              QVNET_USER user) {
  auto* r = reinterpret_cast<Received*>(user);
  const auto* p = reinterpret_cast<const unsigned char*>(data);
  std::lock_guard<std::mutex> lock(r->m);
  if (p != nullptr && length < (64u << 20)) r->jpeg.assign(p, p + length);
  r->got = true;
  return 1;
}

bool JpegSize(const std::vector<unsigned char>& p, unsigned* w, unsigned* h) {
  if (p.size() < 4 || p[0] != 0xFF || p[1] != 0xD8) return false;
  size_t at = 2;
  while (at + 9 < p.size() && p[at] == 0xFF) {
    const unsigned char marker = p[at + 1];
    if (marker >= 0xC0 && marker <= 0xC2) {
      *h = static_cast<unsigned>(p[at + 5]) << 8 | p[at + 6];
      *w = static_cast<unsigned>(p[at + 7]) << 8 | p[at + 8];
      return true;
    }
    at += 2 + (static_cast<size_t>(p[at + 2]) << 8 | p[at + 3]);
  }
  return false;
}

}  // namespace

int RunSnapshotDemo(QVNET_HANDLE login, const DemoOptions&) {
  PrintHeading("Snapshot (QVNET_IVA_SetSnapRevCallBack, QVNET_SnapPicture, channel 1)");
  Received r;
  QVNET_IVA_SetSnapRevCallBack(&OnSnapshot, reinterpret_cast<QVNET_USER>(&r), kKey, TRUE);
  QVNET_SNAP_PARAM par{};
  par.dwParam[0] = 0;
  par.dwParam[9] = kKey;
  if (!QVNET_SnapPicture(login, par)) {
    PrintLine("  QVNET_SnapPicture failed: " + LastErrorText());
    QVNET_IVA_SetSnapRevCallBack(nullptr, 0, kKey, FALSE);
    return 1;
  }
  for (int i = 0; i < 300 && !r.got; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  QVNET_IVA_SetSnapRevCallBack(nullptr, 0, kKey, FALSE);
  if (!r.got) {
    PrintLine("  no snapshot arrived");
    return 1;
  }
  std::lock_guard<std::mutex> lock(r.m);
  unsigned w = 0, h = 0;
  const bool jpeg = JpegSize(r.jpeg, &w, &h);
  char path[] = "/tmp/qvnet-demo-snapXXXXXX";
  const int fd = mkstemp(path);
  if (fd >= 0) {
    const bool written = write(fd, r.jpeg.data(), r.jpeg.size()) == static_cast<ssize_t>(r.jpeg.size());
    close(fd);
    PrintField("Saved", written ? std::string(path) : "write failed");
    unlink(path);
  }
  PrintField("Key", Format("0x%X", kKey));
  PrintField("Picture", jpeg ? Format("JPEG, %zu bytes, %u x %u", r.jpeg.size(), w, h) : "not a JPEG");
  return jpeg ? 0 : 1;
}
