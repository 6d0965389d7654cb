// Media frame throughput: the frame splitter against a plain memcpy of the same bytes
// in the same chunks, and the frame writer's packing rate.
#include <benchmark/benchmark.h>

#include <algorithm>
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

// Runs fn and a memcpy of the same bytes `rounds` times each in every iteration, the
// two timed apart; the benchmark's time is fn's, "vs_memcpy" its speed as a fraction of
// memcpy's over the same run.
template <typename Fn>
void RunAgainstMemcpy(benchmark::State& state, size_t size, Fn fn) {
  std::vector<uint8_t> src(size), dst(size + 64);
  qvtest::Rng rng(11);
  for (auto& b : src) b = static_cast<uint8_t>(rng.Below(256));
  // About 1 MiB of work per timing, so that the clock reads do not weigh on 1 KiB.
  const size_t rounds = std::max<size_t>(1, (1u << 20) / size);
  double fnSeconds = 0, copySeconds = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    for (size_t r = 0; r < rounds; ++r) fn(src, dst);
    benchmark::ClobberMemory();
    auto t1 = std::chrono::steady_clock::now();
    for (size_t r = 0; r < rounds; ++r) {
      std::memcpy(dst.data() + 36, src.data(), size);
      benchmark::ClobberMemory();
    }
    auto t2 = std::chrono::steady_clock::now();
    const double f = std::chrono::duration<double>(t1 - t0).count();
    fnSeconds += f;
    copySeconds += std::chrono::duration<double>(t2 - t1).count();
    state.SetIterationTime(f);
  }
  const double total = static_cast<double>(size) * static_cast<double>(rounds) *
                       static_cast<double>(state.iterations());
  state.SetBytesProcessed(static_cast<int64_t>(total));
  state.counters["memcpy_B/s"] = total / copySeconds;
  state.counters["vs_memcpy"] = copySeconds / fnSeconds;
}

// The frame check's CRC-32 (libdeflate, carry-less multiplication) against memcpy:
// 1 KiB (a talk or upload piece), 64 KiB (a large video frame), 1 MiB. The CRC runs at
// the rate of libdeflate's 128-bit folding loop whatever the size; memcpy at the
// bandwidth of the cache the bytes sit in, so the ratio is lowest at 1 KiB (L1).
void BM_Crc32VsMemcpy(benchmark::State& state) {
  uint32_t sink = 0;
  RunAgainstMemcpy(state, static_cast<size_t>(state.range(0)),
                   [&sink](const std::vector<uint8_t>& src, std::vector<uint8_t>&) {
                     sink ^= FrameCrc32(0, src.data(), static_cast<uint32_t>(src.size()));
                     benchmark::DoNotOptimize(sink);
                   });
}
BENCHMARK(BM_Crc32VsMemcpy)->Arg(1024)->Arg(65536)->Arg(1 << 20)->UseManualTime();

// Packing a 64 KiB video frame with its CRC-32 item (header, items, CRC, payload copy,
// tail) against a memcpy of the payload alone: the CRC pass over the payload bounds it,
// the copy and the clock reading add to it.
void BM_FramePackVsMemcpy(benchmark::State& state) {
  CFramePack pack;
  pack.SetFrameInfo(0, kFrameTypeVideoP, kFrameCheckCrc32);
  pack.AddExtFlags(kFrameExtVideo0 | kFrameExtVideo1);
  bool ok = true;
  RunAgainstMemcpy(state, static_cast<size_t>(state.range(0)),
                   [&pack, &ok](const std::vector<uint8_t>& src, std::vector<uint8_t>& dst) {
                     int len = static_cast<int>(dst.size());
                     ok &= pack.PackFrame(src.data(), static_cast<int>(src.size()), dst.data(), &len) > 0;
                   });
  if (!ok) state.SkipWithError("pack failed");
}
BENCHMARK(BM_FramePackVsMemcpy)->Arg(65536)->UseManualTime();

}  // namespace
