// Analytics alarm uploads: clip assembly (pieces of 1 KiB to 64 KiB cut into frames
// handed to the host callback) against a memcpy of the same bytes in the same run,
// alarms of four pictures through reassembly to the host callback with 1 and 100
// logins, and one alarm's cost with 10 000 others pending.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <vector>

#include "../tests/support/frame_stream.h"
#include "alarm/iva_alarm_subscribe.h"
#include "core/manager.h"
#include "qvdvr/qvdvr_sim.h"
#include "qvnetsdk.h"

namespace {

const qvtest::FrameStream& Stream() {
  static const qvtest::FrameStream s = [] {
    qvtest::FrameStreamOptions o;
    o.seconds = 2;
    o.bitRate = 4000000;
    o.gop = 50;
    return qvtest::MakeFrameStream(o);
  }();
  return s;
}

size_t g_sink = 0;
size_t g_frames = 0;
void QVNET_CALL OnFrame(QVNET_HANDLE, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t,
                        unsigned char* frame, uint32_t length, QVNET_USER) {
  ++g_frames;
  if (frame != nullptr) g_sink += length + frame[0];
}
void QVNET_CALL OnAlarm(QVNET_HANDLE, void* record, QVNET_USER) { g_sink += static_cast<uint8_t*>(record)[4]; }

// The library started with `logins` sessions of the default device subscribed to
// the ATM alarms, with alarm and clip callbacks.
std::vector<QVNET_HANDLE>& Logins(size_t logins) {
  static std::vector<QVNET_HANDLE> v;
  static bool started = false;
  if (!started) {
    QVNET_Init(nullptr, 0);
    started = true;
  }
  while (v.size() < logins) {
    const QVNET_HANDLE h = QVNET_Login("127.0.0.1", 5050, "admin", "admin", nullptr, nullptr);
    if (h == 0) break;
    QVNET_IVA_ListenAlarmATMIDVR(h, OnAlarm, 0);
    // The default device has no analytics type: its clips go to the ATM module
    // only when set there.
    GetManager().m_pATMSubcrible->SetAlarmUpVideo(h, OnFrame, 0);
    v.push_back(h);
  }
  return v;
}

CIDVRAlarmUpSubcrible& Atm() { return *GetManager().m_pATMSubcrible; }

// The first subscribed login; 0 (the benchmark skipped) when none logged in.
QVNET_HANDLE FirstLogin(benchmark::State& state) {
  const auto& logins = Logins(1);
  if (logins.empty()) {
    state.SkipWithError("no login");
    return 0;
  }
  return logins[0];
}

void BM_ClipAssemblyVsMemcpy(benchmark::State& state) {
  const QVNET_HANDLE login = FirstLogin(state);
  if (login == 0) return;
  const std::vector<uint8_t>& bytes = Stream().bytes;
  const size_t chunk = static_cast<size_t>(state.range(0));
  std::vector<uint8_t> sink(1 << 20);
  double clipSeconds = 0, copySeconds = 0;
  g_frames = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    for (size_t pos = 0; pos < bytes.size(); pos += chunk) {
      const size_t n = std::min(chunk, bytes.size() - pos);
      Atm().DealVideo(login, bytes.data() + pos, static_cast<int32_t>(n), 0);
    }
    Atm().DealVideo(login, nullptr, -1, 0);
    auto t1 = std::chrono::steady_clock::now();
    size_t at = 0;
    for (size_t pos = 0; pos < bytes.size(); pos += chunk) {
      const size_t n = std::min(chunk, bytes.size() - pos);
      if (at + n > sink.size()) at = 0;
      std::memcpy(sink.data() + at, bytes.data() + pos, n);
      benchmark::DoNotOptimize(sink[at]);
      at += n;
    }
    auto t2 = std::chrono::steady_clock::now();
    clipSeconds += std::chrono::duration<double>(t1 - t0).count();
    copySeconds += std::chrono::duration<double>(t2 - t1).count();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
  state.counters["clip/memcpy"] = clipSeconds > 0 ? copySeconds / clipSeconds : 0;
  state.counters["frames"] =
      static_cast<double>(g_frames) / static_cast<double>(std::max<int64_t>(1, state.iterations()));
  benchmark::DoNotOptimize(g_sink);
}
BENCHMARK(BM_ClipAssemblyVsMemcpy)->Arg(1024)->Arg(4096)->Arg(16384)->Arg(65536)->Unit(benchmark::kMillisecond);

// One alarm of four pictures: the header message and the four packets.
struct AlarmBytes {
  std::vector<uint8_t> header;
  std::vector<std::vector<uint8_t>> packets;
};
AlarmBytes MakeAlarm(uint32_t id, uint8_t pictures) {
  AlarmBytes a;
  a.header.assign(300, 0);
  std::memcpy(a.header.data(), "\x2c\x01\x00\x00", 4);
  std::memcpy(a.header.data() + 4, &id, 4);
  a.header[12] = 26;
  a.header[15] = pictures;
  for (uint8_t i = 0; i < 4; ++i) {
    std::vector<uint8_t> p = a.header;
    p.resize(300 + 20000, static_cast<uint8_t>(i));
    a.packets.push_back(std::move(p));
  }
  return a;
}

void Raise(QVNET_HANDLE login, AlarmBytes& a, uint32_t id) {
  std::memcpy(a.header.data() + 4, &id, 4);
  for (auto& p : a.packets) std::memcpy(p.data() + 4, &id, 4);
  {
    COSAutoLock lock(g_csIvaAlarm);
    Atm().DealAlarm(login, a.header.data(), 300);
    for (int32_t i = 0; i < 4; ++i)
      Atm().DealPic(login, 0, 1, a.packets[static_cast<size_t>(i)].data(),
                    static_cast<int32_t>(a.packets[static_cast<size_t>(i)].size()), i);
  }
  CIDVRAlarmUpSubcrible::FlushDeliveries();
}

void BM_AlarmReassembly(benchmark::State& state) {
  const auto& logins = Logins(static_cast<size_t>(state.range(0)));
  if (logins.size() < static_cast<size_t>(state.range(0))) {
    state.SkipWithError("not enough logins");
    return;
  }
  AlarmBytes a = MakeAlarm(1, 4);
  uint32_t id = 1;
  size_t k = 0;
  for (auto _ : state) {
    Raise(logins[k], a, id++);
    k = (k + 1) % static_cast<size_t>(state.range(0));
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_AlarmReassembly)->Arg(1)->Arg(100);

// One complete alarm while `range` others wait for pictures that never come.
void BM_AlarmWithOthersPending(benchmark::State& state) {
  const QVNET_HANDLE login = FirstLogin(state);
  if (login == 0) return;
  CIvaAlarmTiming::SetForTest(3600000, 300);
  AlarmBytes pending = MakeAlarm(0, 4);
  const uint32_t others = static_cast<uint32_t>(state.range(0));
  {
    COSAutoLock lock(g_csIvaAlarm);
    for (uint32_t id = 1; id <= others; ++id) {
      std::memcpy(pending.header.data() + 4, &id, 4);
      Atm().DealAlarm(login, pending.header.data(), 300);
    }
  }
  AlarmBytes a = MakeAlarm(0, 4);
  uint32_t id = 1000000;
  for (auto _ : state) Raise(login, a, id++);
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
  state.counters["pending"] = static_cast<double>(Atm().Pictures().PendingAlarms());
  Atm().Pictures().ReleaseAll();
  CIvaAlarmTiming::SetForTest(0, 0);
}
BENCHMARK(BM_AlarmWithOthersPending)->Arg(0)->Arg(10000);

}  // namespace
