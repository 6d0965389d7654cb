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
// callback, counted in messages per second once all have been delivered, for the
// stand-in's default device, in bursts of 4 000. Baseline: a bare hand-off of the
// same number of items from one thread to another through a locked queue and a
// condition variable.
//
// BM_MessageRoad_Devices/N: N devices sending at once (min(N, 16) engine threads,
// each for its share of the devices, round robin), with p50/p99 delivery latency
// (event callback to host callback, every 16th message of each device) beside the
// rate. The devices are bare objects whose address and port cost nothing, so the
// figure is the library's own. Baseline: as many producer threads handing items to
// one consumer through a locked queue and a condition variable. The latency of these
// saturating bursts is mostly queueing; BM_MessageRoad_Paced/N gives the hand-off's
// own latency at a pace of one message per producer about every 50 us.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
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

// A device object whose references are counted and nothing else, on cache lines of
// its own as an engine's device objects are (neighbours would share their counts'
// lines otherwise, which no real device list does).
struct alignas(64) BenchDevice {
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

// A burst of one device within the queue's bound of a device (a longer one loses its
// oldest messages by design).
constexpr int64_t kBatch = 4000;
static_assert(kBatch <= CMessageQueue::kMaxPerDevice, "a burst the queue keeps whole");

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

// ---------------------------------------------------------------------------
// Many devices at once

constexpr int kMaxProducers = 16;
constexpr int64_t kRoundPerThread = 4000;
static_assert(kRoundPerThread <= CMessageQueue::kMaxPerDevice, "a round the queue keeps whole");
constexpr uint32_t kStampEvery = 16;
constexpr uint32_t kStampRing = 1024;

int ProducersFor(int64_t devices) { return static_cast<int>(std::min<int64_t>(devices, kMaxProducers)); }

uint64_t NowNs() {
  return static_cast<uint64_t>(
      std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
          .count());
}

// A device whose address and port are constants, as an engine keeps them.
struct RoadDevice {
  qvdvr_dev dev;
  static const char* QVDVR_CALL Ip(qvdvr_dev*) { return "10.20.30.40"; }
  static int32_t QVDVR_CALL Port(qvdvr_dev*) { return 37777; }
  static const qvdvr_device* Table() {
    static const qvdvr_device table = [] {
      qvdvr_device t{};
      t.get_ip = &RoadDevice::Ip;
      t.get_port = &RoadDevice::Port;
      return t;
    }();
    return &table;
  }
  RoadDevice() { dev.fn = Table(); }
};

// Per device: what its producer sent and stamped, and what the host received (on
// cache lines of their own: the measurement must not make the two threads share a
// line per message).
struct alignas(64) RoadSlot {
  uint32_t sent = 0;                      // producer only
  uint64_t stamps[kStampRing] = {};       // send time of every 16th message
  alignas(64) uint32_t received = 0;      // event thread only
};

struct RoadState {
  std::vector<RoadDevice> devices;
  std::vector<RoadSlot> slots;
  std::atomic<int64_t> delivered[kMaxProducers];
  std::vector<uint64_t> latencies;  // event thread only, read after the run
  int producers = 1;
  uint32_t stampEvery = kStampEvery;
};
RoadState* g_road = nullptr;

size_t RoadIndex(QVNET_HANDLE login) {
  const RoadDevice* d = reinterpret_cast<const RoadDevice*>(LoginToDevice(login));
  return static_cast<size_t>(d - g_road->devices.data());
}

QVNET_BOOL QVNET_CALL RoadMessage(int32_t, QVNET_HANDLE login, const char*, uint32_t, const char*, int32_t,
                                  QVNET_USER) {
  const size_t i = RoadIndex(login);
  RoadSlot& slot = g_road->slots[i];
  const uint32_t k = slot.received++;
  const uint32_t every = g_road->stampEvery;
  if (k % every == 0 && g_road->latencies.size() < g_road->latencies.capacity()) {
    g_road->latencies.push_back(NowNs() - slot.stamps[(k / every) % kStampRing]);
  }
  g_road->delivered[i % static_cast<size_t>(g_road->producers)].fetch_add(1, std::memory_order_release);
  return TRUE;
}

void ReportLatency(benchmark::State& state, std::vector<uint64_t>& samples) {
  if (samples.empty()) return;
  std::sort(samples.begin(), samples.end());
  state.counters["p50_us"] = static_cast<double>(samples[samples.size() / 2]) / 1000.0;
  state.counters["p99_us"] = static_cast<double>(samples[samples.size() * 99 / 100]) / 1000.0;
}

void StartRoad(int64_t devices, int producers, uint32_t stampEvery) {
  qvsim::reset();
  QVNET_Init(nullptr, 0);
  g_road = new RoadState();
  g_road->devices.resize(static_cast<size_t>(devices));
  g_road->slots.resize(static_cast<size_t>(devices));
  g_road->producers = producers;
  g_road->stampEvery = stampEvery;
  for (auto& d : g_road->delivered) d.store(0);
  g_road->latencies.reserve(1u << 20);
  QVNET_SetDVRMessCallBack(RoadMessage, 0);
}

// Thread 0, once the other threads have left their loops: every message has been
// delivered.
void StopRoad(benchmark::State& state) {
  ReportLatency(state, g_road->latencies);
  QVNET_SetDVRMessCallBack(nullptr, 0);
  QVNET_Cleanup();
  delete g_road;
  g_road = nullptr;
}

void BM_MessageRoad_Devices(benchmark::State& state) {
  const int64_t devices = state.range(0);
  const int producers = ProducersFor(devices);
  const int me = state.thread_index();
  if (me == 0) StartRoad(devices, producers, kStampEvery);
  CManager& manager = GetManager();
  int64_t sent = 0;
  size_t next = static_cast<size_t>(me);
  for (auto _ : state) {
    RoadState& road = *g_road;
    for (int64_t i = 0; i < kRoundPerThread; ++i) {
      RoadSlot& slot = road.slots[next];
      if (slot.sent % kStampEvery == 0) slot.stamps[(slot.sent / kStampEvery) % kStampRing] = NowNs();
      ++slot.sent;
      CManager::DevEventCallBack(&road.devices[next].dev, 2, nullptr, &manager);
      next += static_cast<size_t>(producers);
      if (next >= road.devices.size()) next = static_cast<size_t>(me);
    }
    sent += kRoundPerThread;
    while (road.delivered[me].load(std::memory_order_acquire) < sent) std::this_thread::yield();
  }
  state.SetItemsProcessed(sent);
  if (me == 0) StopRoad(state);
}

// The same road at a pace far below its rate (every producer sleeps about 50 us
// between messages, so the producers leave the cores to the event thread): the
// latency of a hand-off itself, without the queueing of a saturating burst.
constexpr int64_t kPacedPerThread = 200;

void BM_MessageRoad_Paced(benchmark::State& state) {
  const int64_t devices = state.range(0);
  const int producers = ProducersFor(devices);
  const int me = state.thread_index();
  if (me == 0) StartRoad(devices, producers, 1);
  CManager& manager = GetManager();
  int64_t sent = 0;
  size_t next = static_cast<size_t>(me);
  for (auto _ : state) {
    RoadState& road = *g_road;
    for (int64_t i = 0; i < kPacedPerThread; ++i) {
      std::this_thread::sleep_for(std::chrono::microseconds(50));
      RoadSlot& slot = road.slots[next];
      slot.stamps[slot.sent % kStampRing] = NowNs();
      ++slot.sent;
      CManager::DevEventCallBack(&road.devices[next].dev, 2, nullptr, &manager);
      next += static_cast<size_t>(producers);
      if (next >= road.devices.size()) next = static_cast<size_t>(me);
    }
    sent += kPacedPerThread;
    while (road.delivered[me].load(std::memory_order_acquire) < sent) std::this_thread::yield();
  }
  state.SetItemsProcessed(sent);
  if (me == 0) StopRoad(state);
}

// Baseline: the same producer threads, one consumer, a locked queue and a condition
// variable, a function call per item.
struct BaselineRoad {
  std::mutex mutex;
  std::condition_variable cv;
  std::deque<int> queue;
  bool done = false;
  std::atomic<int64_t> delivered[kMaxProducers];
  std::thread consumer;
};
BaselineRoad* g_baselineRoad = nullptr;

void BM_MessageRoad_Devices_Baseline(benchmark::State& state) {
  const int me = state.thread_index();
  if (me == 0) {
    g_baselineRoad = new BaselineRoad();
    for (auto& d : g_baselineRoad->delivered) d.store(0);
    BaselineRoad* road = g_baselineRoad;
    road->consumer = std::thread([road] {
      std::unique_lock<std::mutex> lock(road->mutex);
      for (;;) {
        road->cv.wait(lock, [&] { return road->done || !road->queue.empty(); });
        if (road->queue.empty() && road->done) return;
        const int from = road->queue.front();
        road->queue.pop_front();
        lock.unlock();
        CountMessage(0, 0, nullptr, 0, nullptr, 0, 0);
        road->delivered[from].fetch_add(1, std::memory_order_release);
        lock.lock();
      }
    });
  }
  int64_t sent = 0;
  for (auto _ : state) {
    BaselineRoad& road = *g_baselineRoad;
    for (int64_t i = 0; i < kRoundPerThread; ++i) {
      {
        std::lock_guard<std::mutex> lock(road.mutex);
        road.queue.push_back(me);
      }
      road.cv.notify_one();
    }
    sent += kRoundPerThread;
    while (road.delivered[me].load(std::memory_order_acquire) < sent) std::this_thread::yield();
  }
  state.SetItemsProcessed(sent);
  if (me == 0) {
    {
      std::lock_guard<std::mutex> lock(g_baselineRoad->mutex);
      g_baselineRoad->done = true;
    }
    g_baselineRoad->cv.notify_one();
    g_baselineRoad->consumer.join();
    delete g_baselineRoad;
    g_baselineRoad = nullptr;
  }
}

BENCHMARK(BM_MessageRoad_Devices_Baseline)->Arg(1)->Threads(1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MessageRoad_Devices)->Arg(1)->Threads(1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MessageRoad_Devices_Baseline)->Arg(16)->Threads(16)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MessageRoad_Devices)->Arg(16)->Threads(16)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MessageRoad_Devices_Baseline)->Arg(256)->Threads(16)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MessageRoad_Devices)->Arg(256)->Threads(16)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MessageRoad_Paced)->Arg(1)->Threads(1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MessageRoad_Paced)->Arg(16)->Threads(16)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MessageRoad_Paced)->Arg(256)->Threads(16)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
