// Many playbacks at once against the stand-in device serving its recordings as fast as
// they are taken: 1, 8, 32 and 64 playbacks shown in windows (the player at 16 times
// the recording's pace) and 128 without windows (the host's data callback). Reported:
// the aggregate bytes per second, the process CPU per byte against a memcpy of the same
// bytes, and the memory each playback adds.
//
// The stand-in serves a pre-built block of the recording's frames over and over, so
// its own cost is the delivery call. The CPU figure still includes the stand-in
// player's decoding (it cuts every frame and checks its CRC) for the window runs, so
// those bound the library's share from above.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <thread>
#include <vector>

#include <unistd.h>

#include "core/manager.h"
#include "qvdvr/qvdvr_record_sim.h"
#include "qvdvr/qvdvr_sim.h"
#include "qvnetsdk.h"
#include "qvplaysdk/qvplay_sim.h"

namespace {

std::atomic<uint64_t> g_bytes{0};

int32_t QVNET_CALL OnData(QVNET_HANDLE, uint32_t, unsigned char* buffer, uint32_t length, QVNET_USER) {
  g_bytes.fetch_add(length + (buffer[0] & 0), std::memory_order_relaxed);
  return 1;
}

double CpuSeconds() {
  timespec ts;
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + ts.tv_nsec / 1e9;
}

double RssBytes() {
  FILE* f = std::fopen("/proc/self/statm", "r");
  if (!f) return 0;
  long pages = 0, rss = 0;
  if (std::fscanf(f, "%ld %ld", &pages, &rss) != 2) rss = 0;
  std::fclose(f);
  return static_cast<double>(rss) * static_cast<double>(sysconf(_SC_PAGESIZE));
}

// CPU seconds per byte of a memcpy through a 10 MiB block in 1 KiB pieces.
double MemcpyCpuPerByte() {
  std::vector<uint8_t> src(1 << 20, 1), block(10 << 20);
  uint8_t out[1024] = {};
  const double t0 = CpuSeconds();
  const size_t total = 512u << 20;
  size_t at = 0;
  for (size_t moved = 0; moved < total; moved += src.size()) {
    if (at + src.size() > block.size()) at = 0;
    std::memcpy(block.data() + at, src.data(), src.size());
    for (size_t k = 0; k < src.size(); k += sizeof out) std::memcpy(out, block.data() + at + k, sizeof out);
    benchmark::DoNotOptimize(out[0]);
    at += src.size();
  }
  return (CpuSeconds() - t0) / static_cast<double>(total);
}

void BM_Playbacks(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const bool windows = state.range(1) != 0;
  const double memcpyCost = MemcpyCpuPerByte();
  for (auto _ : state) {
    state.PauseTiming();
    qvsim::reset();
    qvplaysim::reset();
    QVNET_Init(nullptr, 0);
    const qvsim::DeviceId dev = qvsim::default_device();
    qvsim::RecordEntry e;
    e.start = {2026, 3, 1, 8, 0, 0};
    e.end = {2026, 3, 1, 9, 0, 0};
    e.size_kb = 4u << 20;  // 4 GiB: never ends within the run
    e.name = "bench.qv";
    qvsim::set_record_index(dev, 0, {e});
    qvsim::PlaybackPace pace;
    pace.speed = 0;
    pace.chunk_size = 65536;
    pace.repeat_block = true;  // pre-built bytes: the device costs next to nothing
    qvsim::set_playback_pace(dev, pace);
    const qvsim::DeviceConfig cfg = qvsim::device_config(dev);
    QVNET_LOGIN_DEVICE_INFO info;
    std::memset(&info, 0, sizeof info);
    int32_t error = 0;
    const QVNET_HANDLE login = QVNET_Login(cfg.address.c_str(), cfg.port, cfg.user.c_str(), cfg.password.c_str(),
                                           &info, &error);
    QVNET_RECORDFILE_INFO entries[4];
    int32_t found = 0;
    QVNET_DATE_TIME from = {2026, 3, 1, 0, 0, 0}, to = {2026, 3, 2, 0, 0, 0};
    QVNET_QueryRecordFile(login, 0, 0, &from, &to, nullptr, entries, sizeof entries, &found, 3000, 0);
    const double rss0 = RssBytes();
    std::vector<QVNET_HANDLE> handles;
    for (int i = 0; i < n && found > 0; ++i) {
      QVNET_RECORDFILE_INFO entry = entries[0];
      void* window = windows ? reinterpret_cast<void*>(static_cast<intptr_t>(0x1000 + i)) : nullptr;
      const QVNET_HANDLE h = windows ? QVNET_PlayBackByRecordFile(login, &entry, window, nullptr, 0)
                                     : QVNET_PlayBackByRecordFileEx(login, &entry, nullptr, nullptr, 0, &OnData, 0);
      if (h == 0) continue;
      if (windows)
        for (int k = 0; k < 4; ++k) QVNET_FastPlayBack(h);
      handles.push_back(h);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(200));  // settled
    const double rss1 = RssBytes();
    uint64_t bytes0 = 0;
    std::vector<int32_t> ports;
    auto total = [&] {
      if (!windows) return g_bytes.load();
      uint64_t sum = 0;
      for (int p = 0; p < 64; ++p) sum += qvplaysim::port(p).bytes_in;
      return sum;
    };
    bytes0 = total();
    const double cpu0 = CpuSeconds();
    const auto wall0 = std::chrono::steady_clock::now();
    state.ResumeTiming();
    std::this_thread::sleep_for(std::chrono::seconds(1));
    state.PauseTiming();
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
    const double cpu = CpuSeconds() - cpu0;
    const uint64_t moved = total() - bytes0;
    for (QVNET_HANDLE h : handles) QVNET_StopPlayBack(h);
    QVNET_Logout(login);
    QVNET_Cleanup();
    state.counters["playbacks"] = static_cast<double>(handles.size());
    state.counters["MB_per_s"] = static_cast<double>(moved) / wall / 1e6;
    state.counters["cpu_per_byte_vs_memcpy"] = moved ? cpu / static_cast<double>(moved) / memcpyCost : 0;
    state.counters["KB_per_playback"] = handles.empty() ? 0 : (rss1 - rss0) / 1024.0 / handles.size();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_Playbacks)
    ->Args({1, 1})
    ->Args({8, 1})
    ->Args({32, 1})
    ->Args({64, 1})
    ->Args({1, 0})
    ->Args({128, 0})
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
