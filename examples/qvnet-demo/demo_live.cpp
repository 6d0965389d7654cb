// Step: live view. Opens the main stream of channel 1 for a few seconds, saves it
// to a file under a temporary folder, prints what arrived (blocks, bytes, the
// measured bit rate), then reads the saved file back frame by frame.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "demo.h"

namespace {

constexpr int32_t kLiveChannel = 0;  // channel 1 as the device counts them
constexpr int kLiveSeconds = 3;

// What the stream's data callback counted (it runs on a library thread).
struct LiveCounters {
  std::atomic<uint64_t> blocks{0};
  std::atomic<uint64_t> bytes{0};
};

void QVNET_CALL OnLiveData(QVNET_HANDLE, uint32_t type, const unsigned char*, uint32_t size, QVNET_USER user) {
  if (type != QVNET_DATA_TYPE_STREAM) return;
  auto* c = reinterpret_cast<LiveCounters*>(user);
  c->blocks.fetch_add(1, std::memory_order_relaxed);
  c->bytes.fetch_add(size, std::memory_order_relaxed);
}

uint32_t LoadU32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}

// A saved file holds the device's media frames as they came: each a 24-byte "QVAV"
// header (byte 4 the frame type, bytes 12 to 15 the frame length), extension items,
// the payload and an 8-byte "qvav" tail that repeats the length.
struct FileCount {
  uint64_t iFrames = 0, pFrames = 0, audioFrames = 0, otherFrames = 0;
  uint64_t skipped = 0;  // bytes that were no frame
};

FileCount CountFrames(const std::vector<uint8_t>& file) {
  FileCount c;
  size_t at = 0;
  while (at + 32 <= file.size()) {
    const uint8_t* p = file.data() + at;
    const uint32_t length = std::memcmp(p, "QVAV", 4) == 0 ? LoadU32(p + 12) : 0;
    if (length < 32 || length > file.size() - at || std::memcmp(p + length - 8, "qvav", 4) != 0 ||
        LoadU32(p + length - 4) != length) {
      ++at;  // no whole frame starts here
      ++c.skipped;
      continue;
    }
    switch (p[4]) {
      case 0xFD: ++c.iFrames; break;
      case 0xFC: ++c.pFrames; break;
      case 0xF0: ++c.audioFrames; break;
      default: ++c.otherFrames; break;
    }
    at += length;
  }
  c.skipped += file.size() - at;
  return c;
}

std::vector<uint8_t> ReadAll(const std::string& path) {
  std::vector<uint8_t> out;
  FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) return out;
  uint8_t buf[65536];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.insert(out.end(), buf, buf + n);
  std::fclose(f);
  return out;
}

unsigned long long U(uint64_t v) { return static_cast<unsigned long long>(v); }

}  // namespace

int RunLiveDemo(QVNET_HANDLE login, const DemoOptions& options) {
  (void)options;
  PrintHeading(Format("Live view (QVNET_RealPlay, channel %d, %d s)", kLiveChannel + 1, kLiveSeconds));

  const char* tmp = std::getenv("TMPDIR");
  std::string folder = std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/qvnet-demo-XXXXXX";
  if (mkdtemp(&folder[0]) == nullptr) {
    PrintLine("  failed: no temporary folder");
    return 1;
  }
  const std::string path = folder + "/live.qv";

  // No window: the stream goes to the data callback and the file only.
  const QVNET_HANDLE stream = QVNET_RealPlay(login, kLiveChannel, nullptr);
  if (stream == 0) {
    PrintLine("  QVNET_RealPlay failed: " + LastErrorText());
    rmdir(folder.c_str());
    return 1;
  }
  LiveCounters counters;
  int result = 0;
  if (!QVNET_SetRealDataCallBack(stream, &OnLiveData, reinterpret_cast<QVNET_USER>(&counters))) {
    PrintLine("  QVNET_SetRealDataCallBack failed: " + LastErrorText());
    result = 1;
  } else if (!QVNET_SaveRealData(stream, path.c_str())) {
    PrintLine("  QVNET_SaveRealData failed: " + LastErrorText());
    result = 1;
  }
  const auto start = std::chrono::steady_clock::now();
  if (result == 0) std::this_thread::sleep_for(std::chrono::seconds(kLiveSeconds));
  if (result == 0 && !QVNET_StopSaveRealData(stream)) {
    PrintLine("  QVNET_StopSaveRealData failed: " + LastErrorText());
    result = 1;
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (!QVNET_StopRealPlay(stream)) {
    PrintLine("  QVNET_StopRealPlay failed: " + LastErrorText());
    result = 1;
  }

  const uint64_t bytes = counters.bytes.load();
  PrintField("Received", Format("%llu blocks, %llu bytes in %.1f s", U(counters.blocks.load()), U(bytes), seconds));
  PrintField("Bit rate", Format("%.0f kbit/s", seconds > 0 ? bytes * 8.0 / seconds / 1000.0 : 0.0));

  if (result == 0) {
    const std::vector<uint8_t> file = ReadAll(path);
    const FileCount c = CountFrames(file);
    PrintField("Saved file", Format("%s, %zu bytes", path.c_str(), file.size()));
    PrintField("Read back", Format("%llu video frames (%llu I, %llu P), %llu audio frames", U(c.iFrames + c.pFrames),
                                   U(c.iFrames), U(c.pFrames), U(c.audioFrames)));
    if (c.skipped != 0 || c.otherFrames != 0)
      PrintField("Not frames", Format("%llu bytes, %llu frames of other types", U(c.skipped), U(c.otherFrames)));
    if (c.iFrames == 0) {
      PrintLine("  failed: the saved file holds no video");
      result = 1;
    }
  }
  std::remove(path.c_str());
  rmdir(folder.c_str());
  return result;
}
