// Logins of slow devices (every query answered 50 ms late, a device across a WAN).
//
// BM_SlowLogins/N: N such devices logged in side by side from N host threads, timed
// from the common start until the last login has returned; /1 is one login alone, the
// baseline of the same run. Meanwhile a host thread calls QVNET_GetStatiscFlux on a
// fast device that is already logged in, about once a millisecond; the user counter
// fast_call_worst_ms is the longest of those calls (its aim: within 100 ms), and
// logins_ok the logins that returned a handle (all of them).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/manager.h"
#include "qvdvr/qvdvr_sim.h"
#include "qvnetsdk.h"

namespace {

constexpr int32_t kLateMs = 50;
constexpr uint16_t kFirstSlowPort = 7100;

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point t0) {
  return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

// Holds the login threads until all of them stand ready, then lets them go at once.
class StartLine {
 public:
  explicit StartLine(int threads) : m_waiting(threads) {}
  void Arrive() {
    std::unique_lock<std::mutex> lock(m_mutex);
    --m_waiting;
    m_cv.notify_all();
    m_cv.wait(lock, [&] { return m_open; });
  }
  // Waits until every thread has arrived, opens the line and returns the start time.
  Clock::time_point Open() {
    std::unique_lock<std::mutex> lock(m_mutex);
    m_cv.wait(lock, [&] { return m_waiting == 0; });
    m_open = true;
    const Clock::time_point t0 = Clock::now();
    m_cv.notify_all();
    return t0;
  }

 private:
  std::mutex m_mutex;
  std::condition_variable m_cv;
  int m_waiting;
  bool m_open = false;
};

void BM_SlowLogins(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  double worstFastCallMs = 0;
  int64_t loginsOk = 0;
  int64_t fastCalls = 0;
  for (auto _ : state) {
    qvsim::reset();
    while (GetManager().GetInitRefCount() > 0) QVNET_Cleanup();
    if (!QVNET_Init(nullptr, 0)) {
      state.SkipWithError("the library did not start");
      return;
    }
    qvsim::set_flux(qvsim::default_device(), 1000, 0, 0);
    const QVNET_HANDLE fast = QVNET_Login("127.0.0.1", 5050, "admin", "admin", nullptr, nullptr);
    if (fast == 0) {
      QVNET_Cleanup();
      state.SkipWithError("no login to the fast device");
      return;
    }
    for (int i = 0; i < n; ++i) {
      qvsim::DeviceConfig cfg;
      cfg.port = static_cast<uint16_t>(kFirstSlowPort + i);
      cfg.serial = "SLOW-" + std::to_string(i);
      const qvsim::DeviceId id = qvsim::add_device(cfg);
      qvsim::Fault late;
      late.delay_ms = kLateMs;
      qvsim::set_fault(id, chan_query, late);
    }

    StartLine line(n);
    std::vector<QVNET_HANDLE> handles(static_cast<size_t>(n), 0);
    std::atomic<int> running{n};
    std::vector<std::thread> logins;
    for (int i = 0; i < n; ++i) {
      logins.emplace_back([&, i] {
        line.Arrive();
        handles[static_cast<size_t>(i)] =
            QVNET_Login("127.0.0.1", static_cast<uint16_t>(kFirstSlowPort + i), "admin", "admin", nullptr, nullptr);
        running.fetch_sub(1);
      });
    }
    const Clock::time_point t0 = line.Open();
    // The fast device's calls while the logins run.
    while (running.load() > 0) {
      const Clock::time_point c0 = Clock::now();
      benchmark::DoNotOptimize(QVNET_GetStatiscFlux(fast, 0));
      worstFastCallMs = std::max(worstFastCallMs, MsSince(c0));
      ++fastCalls;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    for (std::thread& t : logins) t.join();
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - t0).count());

    for (QVNET_HANDLE h : handles) {
      if (h == 0) continue;
      ++loginsOk;
      QVNET_Logout(h);
    }
    QVNET_Logout(fast);
    QVNET_Cleanup();
  }
  state.counters["fast_call_worst_ms"] = worstFastCallMs;
  state.counters["fast_calls"] = benchmark::Counter(static_cast<double>(fastCalls), benchmark::Counter::kAvgIterations);
  state.counters["logins_ok"] = benchmark::Counter(static_cast<double>(loginsOk), benchmark::Counter::kAvgIterations);
  state.SetItemsProcessed(loginsOk);
}

}  // namespace

BENCHMARK(BM_SlowLogins)->Arg(1)->Arg(16)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
