// The live path: the cost per frame from the engine's data callback to the host's
// data callback (and to a save file), against a plain copy of the same frame.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "media/frame_pack.h"
#include "media/real_play.h"
#include "media/real_play_info.h"

namespace {

// A video P frame of the given payload size, as a device sends it.
std::vector<uint8_t> MakeFrame(size_t payload) {
  std::vector<uint8_t> body(payload);
  for (size_t i = 0; i < payload; ++i) body[i] = static_cast<uint8_t>(i * 31 + 7);
  CFramePack pack;
  pack.SetFrameInfo(0, kFrameTypeVideoP, kFrameCheckCrc32);
  pack.AddExtFlags(kFrameExtVideo1);
  const uint8_t video1[3] = {0, 2, 25};
  pack.SetExtValues(kFrameExtVideo1, video1);
  int size = 0;
  pack.PackFrame(body.data(), static_cast<int>(payload), nullptr, &size);
  std::vector<uint8_t> frame(static_cast<size_t>(size));
  pack.PackFrame(body.data(), static_cast<int>(payload), frame.data(), &size);
  return frame;
}

struct Counter {
  uint64_t bytes = 0;
  uint64_t calls = 0;
};

void QVNET_CALL OnData(QVNET_HANDLE, uint32_t, const unsigned char* buffer, uint32_t size, QVNET_USER user) {
  auto* c = reinterpret_cast<Counter*>(user);
  c->bytes += size;
  c->calls += buffer[0];
}

void QVNET_CALL OnDataEx(QVNET_HANDLE, uint32_t, const unsigned char* buffer, uint32_t size, const void*,
                         QVNET_USER user) {
  auto* c = reinterpret_cast<Counter*>(user);
  c->bytes += size;
  c->calls += buffer[size - 1];
}

// A stream record as live view keeps it, without a window.
struct Stream {
  qvdvr_chan channel{};
  CRealPlayInfo info;
  Counter counter;
  Stream() { info.SetHandle(reinterpret_cast<QVNET_HANDLE>(&channel)); }
};

void SetFrameCounters(benchmark::State& state, size_t frameSize) {
  state.SetItemsProcessed(state.iterations());
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(frameSize));
}

void BM_MemcpyFrame(benchmark::State& state) {
  const std::vector<uint8_t> frame = MakeFrame(static_cast<size_t>(state.range(0)));
  std::vector<uint8_t> copy(frame.size());
  for (auto _ : state) {
    std::memcpy(copy.data(), frame.data(), frame.size());
    benchmark::DoNotOptimize(copy.data());
    benchmark::ClobberMemory();
  }
  SetFrameCounters(state, frame.size());
}

void BM_LiveToHostCallback(benchmark::State& state) {
  const std::vector<uint8_t> frame = MakeFrame(static_cast<size_t>(state.range(0)));
  Stream s;
  s.info.SetRealDataCallBack(&OnData, reinterpret_cast<QVNET_USER>(&s.counter));
  for (auto _ : state) {
    CRealPlay::LiveDataCallBack(&s.channel, frame.data(), static_cast<int32_t>(frame.size()), 0, &s.info);
  }
  benchmark::DoNotOptimize(s.counter.bytes);
  SetFrameCounters(state, frame.size());
}

void BM_LiveToBothCallbacks(benchmark::State& state) {
  const std::vector<uint8_t> frame = MakeFrame(static_cast<size_t>(state.range(0)));
  Stream s;
  s.info.SetRealDataCallBack(&OnData, reinterpret_cast<QVNET_USER>(&s.counter));
  s.info.SetRealDataCallBackEx(&OnDataEx, reinterpret_cast<QVNET_USER>(&s.counter), QVNET_DATA_MASK_STREAM);
  for (auto _ : state) {
    CRealPlay::LiveDataCallBack(&s.channel, frame.data(), static_cast<int32_t>(frame.size()), 0, &s.info);
  }
  benchmark::DoNotOptimize(s.counter.bytes);
  SetFrameCounters(state, frame.size());
}

// With the stream saved to a file as well (the null device: the cost of the path and
// the runtime's buffered write, not of a disk).
void BM_LiveToHostCallbackAndFile(benchmark::State& state) {
  const std::vector<uint8_t> frame = MakeFrame(static_cast<size_t>(state.range(0)));
  Stream s;
  s.info.SetRealDataCallBack(&OnData, reinterpret_cast<QVNET_USER>(&s.counter));
  FILE* file = std::fopen("/dev/null", "wb");
  if (file == nullptr) {
    state.SkipWithError("cannot open /dev/null");
    return;
  }
  {
    std::lock_guard<std::mutex> lock(s.info.m_mtxData);
    s.info.m_pSaveFile = file;
    s.info.m_bSaving.store(true);
  }
  for (auto _ : state) {
    CRealPlay::LiveDataCallBack(&s.channel, frame.data(), static_cast<int32_t>(frame.size()), 0, &s.info);
  }
  {
    std::lock_guard<std::mutex> lock(s.info.m_mtxData);
    s.info.m_pSaveFile = nullptr;
    s.info.m_bSaving.store(false);
  }
  std::fclose(file);
  SetFrameCounters(state, frame.size());
}

// 1 KB (audio-sized), 10 KB (a P frame of a 2 Mbit/s stream), 64 KB (an I frame).
BENCHMARK(BM_MemcpyFrame)->Arg(1024)->Arg(10 * 1024)->Arg(64 * 1024);
BENCHMARK(BM_LiveToHostCallback)->Arg(1024)->Arg(10 * 1024)->Arg(64 * 1024);
BENCHMARK(BM_LiveToBothCallbacks)->Arg(1024)->Arg(10 * 1024)->Arg(64 * 1024);
BENCHMARK(BM_LiveToHostCallbackAndFile)->Arg(1024)->Arg(10 * 1024)->Arg(64 * 1024);

}  // namespace
