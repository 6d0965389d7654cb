// The stream flow buffer: throughput of the engine's writes (4, 16 and 64 KiB) against
// the playback thread's 1 KiB reads on another thread, against copying the same bytes
// into and out of a 10 MiB block on one thread; and the latency from a Write to the
// Read that sees it (a spinning reader and the playback thread's real 5 ms idle pass)
// against a mutex-and-condition hand-off, as p50 and p99.
//
// The writer honours the pause callback as the playback channel does (it holds from
// the high mark until the reader drained the buffer to the low mark), so the buffer
// runs its real hysteresis, with one compaction per drain.
//
// What bounds the buffer: every Write, Read and Consume takes the buffer's lock, so a
// 1 KiB read costs a lock round trip besides its copy, and the two threads contend
// for that one lock; the memcpy baseline has neither.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

#include "media/stream_flow_buffer.h"

namespace {

constexpr int64_t kStreamBytes = 64 << 20;  // per iteration
constexpr int32_t kReadSize = 1024;

int32_t NoPause(uint8_t, void*) { return 1; }
// The source's pause, as the playback channel does it: the writer holds while set.
int32_t HoldSource(uint8_t flag, void* user) {
  static_cast<std::atomic<bool>*>(user)->store(flag != 0, std::memory_order_release);
  return 1;
}

void BM_FlowBuffer_Throughput(benchmark::State& state) {
  const int32_t chunk = static_cast<int32_t>(state.range(0));
  std::vector<uint8_t> data(static_cast<size_t>(chunk), 0x3C);
  for (auto _ : state) {
    std::atomic<bool> paused{false};
    StreamFlowBuffer buffer(&HoldSource, &paused);
    std::atomic<bool> done{false};
    std::thread writer([&] {
      for (int64_t sent = 0; sent < kStreamBytes;) {
        if (paused.load(std::memory_order_acquire)) {
          std::this_thread::yield();
          continue;
        }
        if (buffer.Write(data.data(), chunk))
          sent += chunk;
        else
          std::this_thread::yield();  // full: the engine offers the data again
      }
      done = true;
    });
    uint8_t out[kReadSize] = {};
    int64_t got = 0;
    while (got < kStreamBytes) {
      const int32_t n = buffer.Read(out, kReadSize);
      if (n == 0) {
        std::this_thread::yield();
        continue;
      }
      buffer.Consume(n);
      got += n;
    }
    writer.join();
    benchmark::DoNotOptimize(out[0]);
  }
  state.SetBytesProcessed(state.iterations() * kStreamBytes);
}
BENCHMARK(BM_FlowBuffer_Throughput)->Arg(4096)->Arg(16384)->Arg(65536)->UseRealTime()->Unit(benchmark::kMillisecond);

// Baseline: the same bytes copied into a 10 MiB block and out of it in 1 KiB pieces.
void BM_Memcpy_Baseline(benchmark::State& state) {
  const int32_t chunk = static_cast<int32_t>(state.range(0));
  std::vector<uint8_t> data(static_cast<size_t>(chunk), 0x3C);
  std::vector<uint8_t> block(StreamFlowBuffer::kCapacity);
  uint8_t out[kReadSize] = {};
  for (auto _ : state) {
    size_t at = 0;
    for (int64_t moved = 0; moved < kStreamBytes; moved += chunk) {
      if (at + static_cast<size_t>(chunk) > block.size()) at = 0;
      std::memcpy(block.data() + at, data.data(), static_cast<size_t>(chunk));
      for (int32_t k = 0; k < chunk; k += kReadSize) std::memcpy(out, block.data() + at + k, kReadSize);
      at += static_cast<size_t>(chunk);
      benchmark::DoNotOptimize(out[0]);
    }
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * kStreamBytes);
}
BENCHMARK(BM_Memcpy_Baseline)->Arg(4096)->Arg(16384)->Arg(65536)->UseRealTime()->Unit(benchmark::kMillisecond);

using Clock = std::chrono::steady_clock;

void ReportPercentiles(benchmark::State& state, std::vector<double>& us) {
  if (us.empty()) return;
  std::sort(us.begin(), us.end());
  state.counters["p50_us"] = us[us.size() / 2];
  state.counters["p99_us"] = us[us.size() * 99 / 100];
}

// Write-to-Read latency: one 1 KiB message at a time carrying its send time. The
// reader spins (idleMs 0) or, like the playback thread, sleeps 5 ms after a pass that
// found nothing.
void BM_FlowBuffer_Latency(benchmark::State& state) {
  const int idleMs = static_cast<int>(state.range(0));
  const int kMessages = idleMs == 0 ? 20000 : 200;
  std::vector<double> us;
  for (auto _ : state) {
    StreamFlowBuffer buffer(&NoPause, nullptr);
    std::atomic<int> taken{0};
    std::thread reader([&] {
      uint8_t out[kReadSize];
      for (int got = 0; got < kMessages;) {
        if (buffer.Read(out, kReadSize) < kReadSize) {
          if (idleMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(idleMs));
          continue;
        }
        Clock::rep sent;
        std::memcpy(&sent, out, sizeof sent);
        buffer.Consume(kReadSize);
        us.push_back(std::chrono::duration<double, std::micro>(Clock::now().time_since_epoch()).count() -
                     std::chrono::duration<double, std::micro>(Clock::duration(sent)).count());
        taken = ++got;
      }
    });
    uint8_t msg[kReadSize] = {};
    for (int i = 0; i < kMessages; ++i) {
      const Clock::rep now = Clock::now().time_since_epoch().count();
      std::memcpy(msg, &now, sizeof now);
      while (!buffer.Write(msg, kReadSize)) std::this_thread::yield();
      while (taken.load() <= i) {  // one message in flight at a time
        if (idleMs > 0) std::this_thread::sleep_for(std::chrono::microseconds(200));
      }
    }
    reader.join();
  }
  ReportPercentiles(state, us);
}
BENCHMARK(BM_FlowBuffer_Latency)->Arg(0)->Arg(5)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

// Baseline: the same hand-off through a mutex and a condition variable.
void BM_MutexCondition_Latency(benchmark::State& state) {
  const int kMessages = 20000;
  std::vector<double> us;
  for (auto _ : state) {
    std::mutex m;
    std::condition_variable cv;
    bool full = false;
    Clock::time_point sent;
    std::thread reader([&] {
      for (int got = 0; got < kMessages; ++got) {
        std::unique_lock<std::mutex> lock(m);
        cv.wait(lock, [&] { return full; });
        us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - sent).count());
        full = false;
        cv.notify_all();
      }
    });
    for (int i = 0; i < kMessages; ++i) {
      std::unique_lock<std::mutex> lock(m);
      cv.wait(lock, [&] { return !full; });
      sent = Clock::now();
      full = true;
      cv.notify_all();
    }
    reader.join();
  }
  ReportPercentiles(state, us);
}
BENCHMARK(BM_MutexCondition_Latency)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
