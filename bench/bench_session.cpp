// Session hot paths.
//
// BM_CheckLoginHandle: the handle check with a reference and its release, as every
// per-device export runs it, from 16 threads with 10, 1 000 and 10 000 logged-in
// devices (each thread with a device of its own; _Spread: each check another
// device). Its cost must not grow with the number of devices. Baseline: the same
// threads taking a bare recursive lock around a hash look-up spread over as many
// entries.
//
// BM_MessageRoad: device events from the engine's event callback (on the producing
// thread) through the message queue and the event thread to the host's message
// callback, counted in messages per second once all have been delivered. Baseline:
// a bare hand-off of the same number of items from one thread to another through a
// locked queue and a condition variable.
#include <benchmark/benchmark.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

#include "core/manager.h"
#include "engine/qvdvr.h"
#include "qvdvr/qvdvr_sim.h"
#include "qvnetsdk.h"

namespace {

// A device object whose references are counted and nothing else.
struct BenchDevice {
  qvdvr_dev dev;
  std::atomic<int32_t> refs{1};
  static int32_t QVDVR_CALL AddRef(qvdvr_dev* d) { return reinterpret_cast<BenchDevice*>(d)->refs.fetch_add(1) + 1; }
  static int32_t QVDVR_CALL Release(qvdvr_dev* d) { return reinterpret_cast<BenchDevice*>(d)->refs.fetch_sub(1) - 1; }
  static const qvdvr_device* Table() {
    static const qvdvr_device table = [] {
      qvdvr_device t{};
      t.add_ref = &BenchDevice::AddRef;
      t.release = &BenchDevice::Release;
      return t;
    }();
    return &table;
  }
  BenchDevice() { dev.fn = Table(); }
};

// The devices listed in the manager for one run of the handle check.
std::vector<BenchDevice>* g_devices = nullptr;

void ListDevices(const benchmark::State& state) {
  if (state.thread_index() != 0) return;
  g_devices = new std::vector<BenchDevice>(static_cast<size_t>(state.range(0)));
  for (BenchDevice& d : *g_devices) GetManager().AddLoggedInDevice(DeviceToLogin(&d.dev));
}

void UnlistDevices(const benchmark::State& state) {
  if (state.thread_index() != 0) return;
  for (BenchDevice& d : *g_devices) GetManager().RemoveLoggedInDevice(DeviceToLogin(&d.dev));
  delete g_devices;
  g_devices = nullptr;
}

// Each host thread works with a device of its own, as hosts commonly do.
void BM_CheckLoginHandle(benchmark::State& state) {
  if (state.thread_index() == 0) ListDevices(state);
  CManager& manager = GetManager();
  const size_t count = static_cast<size_t>(state.range(0));
  const size_t mine = (static_cast<size_t>(state.thread_index()) * 7919) % count;
  LoginHandle login = 0;  // the list stands once the timed loop has begun
  for (auto _ : state) {
    if (login == 0) login = DeviceToLogin(&(*g_devices)[mine].dev);
    if (manager.CheckLoginHandle(login, 1) == 0) manager.ReleaseLoginHandle(login);
  }
  state.SetItemsProcessed(state.iterations());
  if (state.thread_index() == 0) UnlistDevices(state);
}

// Each check names another device, spread over the whole list (the devices' memory
// then no longer stays in the caches: compare with the baseline's growth).
void BM_CheckLoginHandle_Spread(benchmark::State& state) {
  if (state.thread_index() == 0) ListDevices(state);
  CManager& manager = GetManager();
  const size_t count = static_cast<size_t>(state.range(0));
  size_t next = static_cast<size_t>(state.thread_index()) * 7919;
  for (auto _ : state) {
    const LoginHandle login = DeviceToLogin(&(*g_devices)[next % count].dev);
    if (manager.CheckLoginHandle(login, 1) == 0) manager.ReleaseLoginHandle(login);
    next += 104729;
  }
  state.SetItemsProcessed(state.iterations());
  if (state.thread_index() == 0) UnlistDevices(state);
}

// Baseline: a recursive lock around a hash look-up, the least any locked check costs.
std::recursive_mutex g_baselineLock;
std::unordered_map<uintptr_t, int>* g_baselineMap = nullptr;

void BM_CheckLoginHandle_Baseline(benchmark::State& state) {
  const size_t count = static_cast<size_t>(state.range(0));
  if (state.thread_index() == 0) {
    g_baselineMap = new std::unordered_map<uintptr_t, int>();
    for (size_t i = 0; i < count; ++i) (*g_baselineMap)[i * 64] = 1;
  }
  size_t next = static_cast<size_t>(state.thread_index()) * 7919;
  for (auto _ : state) {
    std::lock_guard<std::recursive_mutex> lock(g_baselineLock);
    benchmark::DoNotOptimize(g_baselineMap->find((next % count) * 64));
    next += 104729;
  }
  state.SetItemsProcessed(state.iterations());
  if (state.thread_index() == 0) {
    delete g_baselineMap;
    g_baselineMap = nullptr;
  }
}

BENCHMARK(BM_CheckLoginHandle_Baseline)->Arg(10)->Arg(1000)->Arg(10000)->Threads(16)->UseRealTime();
BENCHMARK(BM_CheckLoginHandle)->Arg(10)->Arg(1000)->Arg(10000)->Threads(16)->UseRealTime();
BENCHMARK(BM_CheckLoginHandle_Spread)->Arg(10)->Arg(1000)->Arg(10000)->Threads(16)->UseRealTime();

// ---------------------------------------------------------------------------

std::atomic<int64_t> g_delivered{0};

QVNET_BOOL QVNET_CALL CountMessage(int32_t, QVNET_HANDLE, const char*, uint32_t, const char*, int32_t, QVNET_USER) {
  g_delivered.fetch_add(1, std::memory_order_relaxed);
  return TRUE;
}

constexpr int64_t kBatch = 10000;

void WaitDelivered(int64_t target) {
  while (g_delivered.load(std::memory_order_relaxed) < target) std::this_thread::yield();
}

void BM_MessageRoad(benchmark::State& state) {
  qvsim::reset();
  if (!QVNET_Init(nullptr, 0)) {
    state.SkipWithError("the library did not start");
    return;
  }
  QVNET_SetDVRMessCallBack(CountMessage, 0);
  QVNET_HANDLE login = QVNET_Login("127.0.0.1", 5050, "admin", "admin", nullptr, nullptr);
  if (login == 0) {
    QVNET_Cleanup();
    state.SkipWithError("no login");
    return;
  }
  CManager& manager = GetManager();
  qvdvr_dev* device = LoginToDevice(login);
  g_delivered.store(0);
  int64_t sent = 0;
  for (auto _ : state) {
    for (int64_t i = 0; i < kBatch; ++i) CManager::DevEventCallBack(device, 2, nullptr, &manager);
    sent += kBatch;
    WaitDelivered(sent);
  }
  state.SetItemsProcessed(sent);
  QVNET_Logout(login);
  QVNET_SetDVRMessCallBack(nullptr, 0);
  QVNET_Cleanup();
}

// Baseline: one producer, one consumer thread, a locked queue and a condition
// variable, a function call per item.
void BM_MessageRoad_Baseline(benchmark::State& state) {
  std::mutex mutex;
  std::condition_variable cv;
  std::deque<int>* queue = new std::deque<int>();
  bool done = false;
  g_delivered.store(0);
  std::thread consumer([&] {
    std::unique_lock<std::mutex> lock(mutex);
    for (;;) {
      cv.wait(lock, [&] { return done || !queue->empty(); });
      if (queue->empty() && done) return;
      queue->pop_front();
      lock.unlock();
      CountMessage(0, 0, nullptr, 0, nullptr, 0, 0);
      lock.lock();
    }
  });
  int64_t sent = 0;
  for (auto _ : state) {
    for (int64_t i = 0; i < kBatch; ++i) {
      {
        std::lock_guard<std::mutex> lock(mutex);
        queue->push_back(static_cast<int>(i));
      }
      cv.notify_one();
    }
    sent += kBatch;
    WaitDelivered(sent);
  }
  {
    std::lock_guard<std::mutex> lock(mutex);
    done = true;
  }
  cv.notify_one();
  consumer.join();
  delete queue;
  state.SetItemsProcessed(sent);
}

BENCHMARK(BM_MessageRoad_Baseline)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MessageRoad)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
