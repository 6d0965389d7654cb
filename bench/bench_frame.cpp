// Media frame throughput: the frame splitter against a plain memcpy of the same bytes
// in the same chunks, and the frame writer's packing rate.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <vector>

#include "media/frame_pack.h"
#include "media/frame_splitter.h"
#include "../tests/support/frame_stream.h"

namespace {

// A recorded stream: 4 Mbit/s video at 25 frames per second with audio, about 2 MB.
const qvtest::FrameStream& Stream() {
  static const qvtest::FrameStream s = [] {
    qvtest::FrameStreamOptions o;
    o.seconds = 4;
    o.bitRate = 4000000;
    o.gop = 50;
    return qvtest::MakeFrameStream(o);
  }();
  return s;
}

// The splitter as the download path uses it: input one chunk, take every frame that
// completed. The baseline, timed in the same iteration, copies the same chunks once
// into a ring-sized buffer. The benchmark's time (and bytes_per_second) is the
// splitter's; split/memcpy is the splitter's speed as a fraction of memcpy's.
void BM_FrameSplitterVsMemcpy(benchmark::State& state) {
  const std::vector<uint8_t>& bytes = Stream().bytes;
  const size_t chunk = static_cast<size_t>(state.range(0));
  void* h = nullptr;
  if (CreateFrameSplitter(&h) != kFrameSplitterOk) {
    state.SkipWithError("no splitter");
    return;
  }
  std::vector<uint8_t> sink(kFrameSplitterRingSize);
  double splitSeconds = 0, copySeconds = 0;
  for (auto _ : state) {
    QVNET_FRAME_INFO info;
    auto t0 = std::chrono::steady_clock::now();
    for (size_t pos = 0; pos < bytes.size(); pos += chunk) {
      const size_t n = std::min(chunk, bytes.size() - pos);
      FrameSplitterInput(h, bytes.data() + pos, static_cast<uint32_t>(n));
      while (FrameSplitterGetFrame(h, &info) == kFrameSplitterOk) {
        benchmark::DoNotOptimize(info.pBody[0]);
      }
    }
    auto t1 = std::chrono::steady_clock::now();
    size_t at = 0;
    for (size_t pos = 0; pos < bytes.size(); pos += chunk) {
      const size_t n = std::min(chunk, bytes.size() - pos);
      if (at + n > sink.size()) at = 0;
      std::memcpy(sink.data() + at, bytes.data() + pos, n);
      benchmark::DoNotOptimize(sink[at]);
      at += n;
    }
    benchmark::ClobberMemory();
    auto t2 = std::chrono::steady_clock::now();
    const double split = std::chrono::duration<double>(t1 - t0).count();
    splitSeconds += split;
    copySeconds += std::chrono::duration<double>(t2 - t1).count();
    state.SetIterationTime(split);
  }
  DestroyFrameSplitter(h);
  const double total = static_cast<double>(bytes.size()) * static_cast<double>(state.iterations());
  state.SetBytesProcessed(static_cast<int64_t>(total));
  state.counters["memcpy_B/s"] = total / copySeconds;
  state.counters["split/memcpy"] = copySeconds / splitSeconds;
}
BENCHMARK(BM_FrameSplitterVsMemcpy)->Arg(1460)->Arg(8192)->Arg(65536)->UseManualTime();

// Resynchronisation cost: a stream with garbage between frames.
void BM_FrameSplitterResync(benchmark::State& state) {
  const qvtest::FrameStream& s = Stream();
  std::vector<uint8_t> bytes;
  qvtest::Rng rng(9);
  for (const auto& f : s.frames) {
    std::vector<uint8_t> g = qvtest::RandomBytes(rng, 1 + rng.Below(2000));
    bytes.insert(bytes.end(), g.begin(), g.end());
    bytes.insert(bytes.end(), s.bytes.begin() + f.offset, s.bytes.begin() + f.offset + f.length);
  }
  void* h = nullptr;
  CreateFrameSplitter(&h);
  for (auto _ : state) {
    QVNET_FRAME_INFO info;
    for (size_t pos = 0; pos < bytes.size(); pos += 8192) {
      const size_t n = std::min<size_t>(8192, bytes.size() - pos);
      FrameSplitterInput(h, bytes.data() + pos, static_cast<uint32_t>(n));
      while (FrameSplitterGetFrame(h, &info) == kFrameSplitterOk) {
        benchmark::DoNotOptimize(info.pBody[0]);
      }
    }
  }
  DestroyFrameSplitter(h);
  state.SetBytesProcessed(static_cast<int64_t>(bytes.size()) * state.iterations());
}
BENCHMARK(BM_FrameSplitterResync);

// Packing rate of talk frames (320-byte payload, item 0x83, CRC-32) and of large
// video frames, against a memcpy of the payload.
void BM_FramePack(benchmark::State& state) {
  const int payloadSize = static_cast<int>(state.range(0));
  std::vector<uint8_t> payload(static_cast<size_t>(payloadSize), 0x5A);
  CFramePack pack;
  pack.SetFrameInfo(0, kFrameTypeAudio, kFrameCheckCrc32);
  pack.AddExtFlags(kFrameExtAudio);
  const uint8_t au[3] = {1, 14, 2};
  pack.SetExtValues(kFrameExtAudio, au);
  std::vector<uint8_t> out(static_cast<size_t>(payloadSize) + 64);
  for (auto _ : state) {
    int len = static_cast<int>(out.size());
    benchmark::DoNotOptimize(pack.PackFrame(payload.data(), payloadSize, out.data(), &len));
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(payloadSize) * state.iterations());
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FramePack)->Arg(320)->Arg(65536);

// The same with a given time: what the local-time lookup of each frame costs.
void BM_FramePackAt(benchmark::State& state) {
  const int payloadSize = static_cast<int>(state.range(0));
  std::vector<uint8_t> payload(static_cast<size_t>(payloadSize), 0x5A);
  CFramePack pack;
  pack.SetFrameInfo(0, kFrameTypeAudio, kFrameCheckCrc32);
  pack.AddExtFlags(kFrameExtAudio);
  std::vector<uint8_t> out(static_cast<size_t>(payloadSize) + 64);
  const uint32_t when = PackFrameDateTime(2026, 3, 14, 10, 20, 30);
  for (auto _ : state) {
    int len = static_cast<int>(out.size());
    benchmark::DoNotOptimize(pack.PackFrameAt(payload.data(), payloadSize, out.data(), &len, when));
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(payloadSize) * state.iterations());
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FramePackAt)->Arg(320);

void BM_FramePackBaselineMemcpy(benchmark::State& state) {
  const size_t payloadSize = static_cast<size_t>(state.range(0));
  std::vector<uint8_t> payload(payloadSize, 0x5A), out(payloadSize + 64);
  for (auto _ : state) {
    std::memcpy(out.data() + 36, payload.data(), payloadSize);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(payloadSize) * state.iterations());
}
BENCHMARK(BM_FramePackBaselineMemcpy)->Arg(320)->Arg(65536);

void BM_Crc32(benchmark::State& state) {
  std::vector<uint8_t> data(static_cast<size_t>(state.range(0)), 0x5A);
  for (auto _ : state) {
    benchmark::DoNotOptimize(FrameCrc32(0, data.data(), static_cast<uint32_t>(data.size())));
  }
  state.SetBytesProcessed(static_cast<int64_t>(data.size()) * state.iterations());
}
BENCHMARK(BM_Crc32)->Arg(65536);

}  // namespace
