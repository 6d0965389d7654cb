// Step: device control. The device's log, a line echoed through its serial port, a
// firmware upgrade from an image written here (with its progress), and a reboot whose
// disconnect and reconnection the session callbacks print. scripts/demo.sh gives the
// stand-in device a 16-byte log and a loopback plug on its serial ports.
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "demo.h"

namespace {

uint32_t Crc32(const std::vector<uint8_t>& data, size_t from) {
  uint32_t crc = 0xFFFFFFFFu;
  for (size_t i = from; i < data.size(); ++i) {
    crc ^= data[i];
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

// A "KR" image: "KR", u16 version, u32 payload length, u32 CRC-32, the payload.
std::string WriteImage(uint16_t version, size_t payloadSize) {
  std::vector<uint8_t> image = {'K', 'R', static_cast<uint8_t>(version), static_cast<uint8_t>(version >> 8)};
  image.resize(12 + payloadSize);
  for (size_t i = 0; i < payloadSize; ++i) image[12 + i] = static_cast<uint8_t>(i * 7);
  const uint32_t length = static_cast<uint32_t>(payloadSize);
  const uint32_t crc = Crc32(image, 12);
  std::memcpy(image.data() + 4, &length, 4);
  std::memcpy(image.data() + 8, &crc, 4);
  const std::string path = "/tmp/qvnet-demo-firmware.bin";
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return std::string();
  std::fwrite(image.data(), 1, image.size(), f);
  std::fclose(f);
  return path;
}

struct Echo {
  std::mutex lock;
  std::string text;
};

void QVNET_CALL OnSerial(QVNET_HANDLE, QVNET_HANDLE, const char* data, uint32_t length, QVNET_USER user) {
  Echo* e = reinterpret_cast<Echo*>(user);
  std::lock_guard<std::mutex> lk(e->lock);
  e->text.append(data, length);
}

struct Progress {
  std::atomic<int32_t> sent{0}, total{0};
  std::atomic<int32_t> end1{1}, end2{1};
  std::atomic<bool> ended{false};
};

void QVNET_CALL OnUpgrade(QVNET_HANDLE, QVNET_HANDLE, int32_t a, int32_t b, QVNET_USER user) {
  Progress* p = reinterpret_cast<Progress*>(user);
  if (a > 0 || (a == 0 && b > 0)) {
    p->sent = a;
    p->total = b;
    return;
  }
  p->end1 = a;
  p->end2 = b;
  p->ended = true;
}

bool WaitUntil(const std::function<bool()>& done, int ms) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

// Waits until the device takes requests again after a restart.
bool WaitBack(QVNET_HANDLE login) {
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  return WaitUntil([&] { return QVNET_MakeKeyFrame(login, 0, 0) != FALSE; }, 5000);
}

}  // namespace

int RunControlDemo(QVNET_HANDLE login, const DemoOptions&) {
  int failures = 0;
  PrintHeading("Device control");

  QVNET_DEVICE_LOG_QUERY query;
  std::memset(&query, 0, sizeof query);
  query.dwType = 1;
  query.stStart = {2024, 1, 1, 0, 0, 0};
  query.stEnd = {2024, 12, 31, 23, 59, 0};
  query.dwStartRecord = 0;
  query.dwEndRecord = 5;
  static QVNET_DEVICE_LOG_ITEM items[8];
  uint32_t count = 0;
  if (QVNET_QueryDeviceLog(login, &query, reinterpret_cast<char*>(items), sizeof items, &count, 3000)) {
    PrintField("Log records", Format("%u (the first five asked)", count));
    for (uint32_t i = 0; i < count && i < 3; ++i) {
      const uint32_t t = items[i].dwTime;
      PrintField(Format("  record %u", i), Format("type %u at 20%02u-%02u-%02u %02u:%02u:%02u", items[i].dwType,
                                                  t >> 26, (t >> 22) & 15, (t >> 17) & 31, (t >> 12) & 31,
                                                  (t >> 6) & 63, t & 63));
    }
  } else {
    PrintField("Log records", LastErrorText());
    ++failures;
  }

  Echo echo;
  const QVNET_HANDLE serial = QVNET_CreateTransComChannel(login, 0, 7, 8, 1, 0, OnSerial, reinterpret_cast<QVNET_USER>(&echo));
  if (serial != 0) {
    const char line[] = "AT+PING\r\n";
    QVNET_SendTransComData(serial, line, sizeof line - 1);
    const bool back = WaitUntil([&] {
      std::lock_guard<std::mutex> lk(echo.lock);
      return echo.text.size() >= sizeof line - 1;
    }, 2000);
    std::string text;
    {
      std::lock_guard<std::mutex> lk(echo.lock);
      text = echo.text;
    }
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    PrintField("Serial echo", back ? "\"" + text + "\" came back" : "nothing came back");
    if (!back) ++failures;
    QVNET_DestroyTransComChannel(serial);
  } else {
    PrintField("Serial echo", LastErrorText());
    ++failures;
  }

  const std::string image = WriteImage(3, 400000);
  Progress progress;
  const QVNET_HANDLE upgrade =
      image.empty() ? 0 : QVNET_StartUpgrade(login, image.c_str(), OnUpgrade, reinterpret_cast<QVNET_USER>(&progress));
  if (upgrade != 0 && QVNET_SendUpgrade(upgrade)) {
    WaitUntil([&] { return progress.ended.load(); }, 5000);
    PrintField("Upgrade progress", Format("%d of %d bytes sent", progress.sent.load(), progress.total.load()));
    const bool done = progress.ended && progress.end1 == 0 && progress.end2 == -1;
    PrintField("Upgrade", done ? "finished; the device restarts with the new image" : "failed");
    if (!done) ++failures;
    QVNET_StopUpgrade(upgrade);
    if (done && !WaitBack(login)) ++failures;
  } else {
    PrintField("Upgrade", LastErrorText());
    ++failures;
  }

  PrintLine("  rebooting the device ...");
  if (QVNET_RebootDev(login)) {
    const bool back = WaitBack(login);
    PrintField("Reboot", back ? "the device is back" : "the device did not come back");
    if (!back) ++failures;
  } else {
    PrintField("Reboot", LastErrorText());
    ++failures;
  }
  return failures == 0 ? 0 : 1;
}
