// A full command-7 alarm record (large layout, 32 sources) decoded from its ten
// device blocks and 160 schedule records and encoded back, with the converters of
// alarm_handler.h, against memcpy of the same device bytes in the same run. The
// conversion is bounded by the flag bits spread into bytes (five words of 16 or 32
// bits per handler) and the pairs copy; the schedules are plain copies.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

#include "config/alarm_handler.h"
#include "config/dev_schedule.h"
#include "qvnetsdk.h"

namespace {

using alarmh::Layout;
constexpr uint32_t kSources = 32;
constexpr uint32_t kBody = 376;
// The index k into this table also picks blocks[k] and the k-th item array in Decode and Encode,
// so the three orders must change together. A record is head plus body: 8 + 376 = 384 bytes, but 4
// + 376 = 380 at k = 2.
constexpr uint32_t kHeads[4] = {8, 8, 4, 8};  // blocks 243, 244, 248, 247
// Eight leading bytes and 32 row masks of four bytes, 8 + 32 * 4 = 136, with the handler body
// right behind them.
constexpr uint32_t kMotionHead = 136;
// Five groups of 32 slots: groups 0 to 3 follow the order of kHeads, and group 4, slots 128 to
// 159, belongs to motion detection.
constexpr uint32_t kSchedules = 5 * kSources;

struct Device {
  std::vector<uint8_t> blocks[5];  // 243, 244, 248, 247, 246
  std::vector<uint8_t> wide;       // 249 to 252, one body each
  std::vector<uint8_t> schedules;
  // The sum sizes the memcpy target and is also the byte count per iteration in all three
  // benchmarks, which makes their rates comparable.
  size_t Bytes() const {
    size_t n = wide.size() + schedules.size();
    for (const auto& b : blocks) n += b.size();
    return n;
  }
};

// Sizes every buffer in full, which Decode and Encode rely on because they compute offsets without
// checking them. The fill bytes have both set and clear bits (0x5A has four of eight set), so the
// bit conversions meet both values.
Device MakeDevice() {
  Device d;
  for (int k = 0; k < 4; ++k) d.blocks[k].assign(kSources * (kHeads[k] + kBody), 0x5A);
  d.blocks[4].assign(kSources * (kMotionHead + kBody), 0x3C);
  d.wide.assign(4 * (8 + kBody), 0x11);
  d.schedules.assign(kSchedules * kScheduleRecordSize, 0x22);
  return d;
}

// One Kind serves every handler in both directions, the motion and wide ones included.
const alarmh::Kind kKind = {243, 32, true};

void Decode(const Device& d, QVNET_DEV_ALARM_CFG* cfg) {
  QVNET_ALARM_ITEM_CFG* items[4] = {cfg->stAlarmIn, cfg->stAlarmInEx, cfg->stVideoAlarmA, cfg->stVideoAlarmB};
  for (int k = 0; k < 4; ++k)
    for (uint32_t i = 0; i < kSources; ++i) {
      const uint8_t* block = d.blocks[k].data() + i * (kHeads[k] + kBody);
      items[k][i].byParam0 = block[0];
      alarmh::DecodeHandler(block + kHeads[k], Layout::kLarge, kKind, &items[k][i].stHandler);
      // Slot k * 32 + i, so k = 2, i = 5 reads slot 69. The copy starts four bytes into the
      // record, so kScheduleRecordSize must be at least 4 plus the size of the week schedule.
      std::memcpy(&items[k][i].stSchedule, d.schedules.data() + (k * kSources + i) * kScheduleRecordSize + 4,
                  sizeof(QVNET_WEEK_SCHEDULE));
    }
  for (uint32_t i = 0; i < kSources; ++i) {
    const uint8_t* block = d.blocks[4].data() + i * (kMotionHead + kBody);
    QVNET_MOTION_DETECT_CFG& m = cfg->stMotionDetect[i];
    for (uint32_t r = 0; r < 32; ++r) {
      uint32_t mask;
      // Copying the word avoids any alignment demand on the byte buffer. The last row, r = 31,
      // lies at offset 132 and ends at 136, where the handler starts.
      std::memcpy(&mask, block + 8 + r * 4, 4);
      alarmh::SpreadBits(mask, 32, m.byGrid[r]);
    }
    alarmh::DecodeHandler(block + kMotionHead, Layout::kLarge, kKind, &m.stHandler);
    std::memcpy(&m.stSchedule, d.schedules.data() + (4 * kSources + i) * kScheduleRecordSize + 4,
                sizeof(QVNET_WEEK_SCHEDULE));
  }
  // Records are 384 bytes apart, so these bodies start at 8, 392 and 776. The fourth, at 1160,
  // goes to a separate member and is therefore decoded outside the loop.
  for (int w = 0; w < 3; ++w)
    alarmh::DecodeHandler(d.wide.data() + w * (8 + kBody) + 8, Layout::kLarge, kKind, &cfg->stDeviceAlarm[w].stHandler);
  alarmh::DecodeHandler(d.wide.data() + 3 * (8 + kBody) + 8, Layout::kLarge, kKind, &cfg->stDeviceAlarmEx.stHandler);
}

// Writes in place at the offsets Decode reads, so d must already have the sizes MakeDevice gives.
// Only handler bodies, motion row masks and schedule payloads are written; the remaining bytes of
// d keep their values.
void Encode(const QVNET_DEV_ALARM_CFG& cfg, Device* d) {
  const QVNET_ALARM_ITEM_CFG* items[4] = {cfg.stAlarmIn, cfg.stAlarmInEx, cfg.stVideoAlarmA, cfg.stVideoAlarmB};
  for (int k = 0; k < 4; ++k)
    for (uint32_t i = 0; i < kSources; ++i) {
      uint8_t* block = d->blocks[k].data() + i * (kHeads[k] + kBody);
      alarmh::EncodeHandler(items[k][i].stHandler, Layout::kLarge, kKind, block + kHeads[k]);
      std::memcpy(d->schedules.data() + (k * kSources + i) * kScheduleRecordSize + 4, &items[k][i].stSchedule,
                  sizeof(QVNET_WEEK_SCHEDULE));
    }
  for (uint32_t i = 0; i < kSources; ++i) {
    uint8_t* block = d->blocks[4].data() + i * (kMotionHead + kBody);
    const QVNET_MOTION_DETECT_CFG& m = cfg.stMotionDetect[i];
    for (uint32_t r = 0; r < 32; ++r) {
      const uint32_t mask = alarmh::GatherBits(m.byGrid[r], 32);
      std::memcpy(block + 8 + r * 4, &mask, 4);
    }
    alarmh::EncodeHandler(m.stHandler, Layout::kLarge, kKind, block + kMotionHead);
    std::memcpy(d->schedules.data() + (4 * kSources + i) * kScheduleRecordSize + 4, &m.stSchedule,
                sizeof(QVNET_WEEK_SCHEDULE));
  }
  for (int w = 0; w < 3; ++w)
    alarmh::EncodeHandler(cfg.stDeviceAlarm[w].stHandler, Layout::kLarge, kKind, d->wide.data() + w * (8 + kBody) + 8);
  alarmh::EncodeHandler(cfg.stDeviceAlarmEx.stHandler, Layout::kLarge, kKind, d->wide.data() + 3 * (8 + kBody) + 8);
}

void BM_Cmd7_Memcpy(benchmark::State& state) {
  const Device d = MakeDevice();
  std::vector<uint8_t> out(d.Bytes());
  for (auto _ : state) {
    size_t at = 0;
    for (const auto& b : d.blocks) {
      std::memcpy(out.data() + at, b.data(), b.size());
      at += b.size();
    }
    std::memcpy(out.data() + at, d.wide.data(), d.wide.size());
    at += d.wide.size();
    std::memcpy(out.data() + at, d.schedules.data(), d.schedules.size());
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * d.Bytes()));
}

void BM_Cmd7_Decode(benchmark::State& state) {
  const Device d = MakeDevice();
  std::unique_ptr<QVNET_DEV_ALARM_CFG> cfg(new QVNET_DEV_ALARM_CFG());
  for (auto _ : state) {
    Decode(d, cfg.get());
    benchmark::DoNotOptimize(cfg.get());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * d.Bytes()));
}

void BM_Cmd7_Encode(benchmark::State& state) {
  Device d = MakeDevice();
  std::unique_ptr<QVNET_DEV_ALARM_CFG> cfg(new QVNET_DEV_ALARM_CFG());
  // Fills the record from the device bytes before timing starts, so the loop encodes decoded
  // content rather than an empty record. The same d then serves as the output, which keeps
  // allocation out of the loop.
  Decode(d, cfg.get());
  for (auto _ : state) {
    Encode(*cfg, &d);
    benchmark::DoNotOptimize(d.blocks[0].data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * d.Bytes()));
}

BENCHMARK(BM_Cmd7_Memcpy);
BENCHMARK(BM_Cmd7_Decode);
BENCHMARK(BM_Cmd7_Encode);

}  // namespace
