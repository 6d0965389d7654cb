// Device control's hot paths against their baselines in the same run:
// - one tick of the task thread with 10 and 1,000 tasks against a bare walk of a
//   std::map of that size (the tick takes a lock per table call and a reference per
//   task, and allocates nothing);
// - 10,000 binary log entries turned into log items by the reply callback against a
//   memcpy of the same bytes;
// - the serial data road (reference, record lock, device lookup, host callback) per
//   delivery against calling the host callback directly.
#include <benchmark/benchmark.h>

#include <cstring>
#include <map>
#include <vector>

#include "config/reply_waiter.h"
#include "control/dev_config_ex.h"
#include "control/dev_control.h"
#include "control/dynamic_thread.h"

namespace {

class IdleTask : public CTask {
 public:
  int32_t Execute() override { return ++m_work; }
  int32_t Connect() override { return 1; }
  int32_t IsConnected() override { return 1; }
  int32_t Finish() override { return 1; }
  int32_t IsFinished() override { return 0; }

 private:
  int32_t m_work = 0;
};

void BM_TaskTick(benchmark::State& state) {
  CDynamicThread worker;
  for (int64_t i = 0; i < state.range(0); ++i) worker.AddTaskObject(new IdleTask(), 1, 1 << 30, 0);
  for (auto _ : state) benchmark::DoNotOptimize(worker.RunTasks(0));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TaskTick)->Arg(10)->Arg(1000);

void BM_MapWalk(benchmark::State& state) {
  std::vector<IdleTask*> tasks;
  std::map<CTask*, int> map;
  for (int64_t i = 0; i < state.range(0); ++i) {
    tasks.push_back(new IdleTask());
    map.emplace(tasks.back(), 0);
  }
  for (auto _ : state) {
    for (auto& entry : map) benchmark::DoNotOptimize(entry.first->Execute());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  for (IdleTask* t : tasks) t->Release();
}
BENCHMARK(BM_MapWalk)->Arg(10)->Arg(1000);

constexpr uint32_t kEntries = 10000;

void BM_LogEntriesToItems(benchmark::State& state) {
  std::vector<uint8_t> entries(kEntries * 16, 0x3C);
  std::vector<QVNET_DEVICE_LOG_ITEM> items(kEntries);
  for (auto _ : state) {
    CReplyWaiter waiter;
    uint32_t count = 0;
    waiter.Prepare(items.data(), static_cast<uint32_t>(items.size() * sizeof items[0]), &count);
    waiter.dwSpare[0] = 0;
    waiter.dwSpare[1] = kEntries;
    CDevConfigEx::QueryDeviceLogCallBack(nullptr, entries.data(), static_cast<int32_t>(entries.size()), -1, &waiter);
    benchmark::DoNotOptimize(count);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(entries.size()));
}
BENCHMARK(BM_LogEntriesToItems);

void BM_LogEntriesMemcpy(benchmark::State& state) {
  std::vector<uint8_t> entries(kEntries * 16, 0x3C);
  std::vector<uint8_t> out(entries.size());
  for (auto _ : state) {
    std::memcpy(out.data(), entries.data(), entries.size());
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(entries.size()));
}
BENCHMARK(BM_LogEntriesMemcpy);

qvdvr_dev g_device{nullptr};
qvdvr_dev* QVDVR_CALL GetDevice(qvdvr_chan*) { return &g_device; }
const qvdvr_channel kChannel = {nullptr, GetDevice, nullptr, nullptr, nullptr, nullptr};

void QVNET_CALL HostSerial(QVNET_HANDLE, QVNET_HANDLE, const char* data, uint32_t length, QVNET_USER user) {
  *reinterpret_cast<uint32_t*>(user) += length + static_cast<uint8_t>(data[0]);
}

void BM_SerialRoad(benchmark::State& state) {
  qvdvr_chan channel{&kChannel};
  uint32_t sink = 0;
  CTransComChannel* rec = new CTransComChannel();
  rec->channel = &channel;
  rec->callback = HostSerial;
  rec->user = reinterpret_cast<QVNET_USER>(&sink);
  const char data[64] = {1};
  for (auto _ : state) CDevControl::TransComDataCallBack(&channel, data, sizeof data, 0, rec);
  benchmark::DoNotOptimize(sink);
  delete rec;
}
BENCHMARK(BM_SerialRoad);

void BM_SerialDirect(benchmark::State& state) {
  uint32_t sink = 0;
  const char data[64] = {1};
  QVNET_TRANSCOM_CALLBACK cb = HostSerial;
  benchmark::DoNotOptimize(cb);
  for (auto _ : state) cb(0, 0, data, sizeof data, reinterpret_cast<QVNET_USER>(&sink));
  benchmark::DoNotOptimize(sink);
}
BENCHMARK(BM_SerialDirect);

}  // namespace
