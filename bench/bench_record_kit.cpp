// The configuration record kit on the two largest per-channel records, both ways,
// against memcpy of the same bytes in the same run: a 32-channel command-3 set (the
// channel entry, six stream items with their rebuilt flags byte, two box entries and
// two colour items per channel) and command 5 (the settings entry and the schedule of
// each of 32 channels, and the old form's 42 time sections per channel).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "config/record_kit.h"
#include "qvnetsdk.h"

namespace {

// The record tables by name, prepared the way the handlers use them. A name no
// table has stops the run: an empty table would time nothing.
reckit::CompiledTable Table(const char* name) {
  for (const reckit::RowTable* t : reckit::AllTables())
    if (std::strcmp(t->name, name) == 0) return reckit::CompiledTable(*t);
  std::fprintf(stderr, "no record table named \"%s\"\n", name);
  std::abort();
}

constexpr uint32_t kChannels = 32;
constexpr uint32_t kChannelRecord = sizeof(QVNET_DEV_CHANNEL_CFG);
constexpr uint32_t kEntry = 180;
constexpr uint32_t kColorEntry = 40;
constexpr uint32_t kRecordCfg = sizeof(QVNET_DEV_RECORD_CFG);

std::vector<uint8_t> Filled(size_t n) {
  std::vector<uint8_t> b(n);
  for (size_t i = 0; i < n; ++i) b[i] = static_cast<uint8_t>(i * 31 + 7);
  return b;
}

struct Cmd3 {
  const reckit::CompiledTable channel = Table("channel entry");
  const reckit::CompiledTable stream = Table("stream item");
  const reckit::CompiledTable box = Table("box entry");
  const reckit::CompiledTable color = Table("colour item");
  std::vector<uint8_t> records = Filled(kChannels * kChannelRecord);
  std::vector<uint8_t> entries = Filled(kChannels * kEntry);
  std::vector<uint8_t> colors = Filled(kChannels * kColorEntry);

  void Read() {
    for (uint32_t c = 0; c < kChannels; ++c) {
      uint8_t* rec = records.data() + c * kChannelRecord;
      const uint8_t* e = entries.data() + c * kEntry;
      reckit::Decode(channel, e, kEntry, rec, kChannelRecord);
      reckit::DecodeRepeat(stream, {36, 24, 8, 8}, 3, e, kEntry, rec, kChannelRecord);
      reckit::DecodeRepeat(stream, {108, 24, 32, 8}, 3, e, kEntry, rec, kChannelRecord);
      reckit::DecodeRepeat(box, {252, 28, 76, 20}, 2, e, kEntry, rec, kChannelRecord);
      reckit::DecodeRepeat(color, {180, 36, 8, 16}, 2, colors.data() + c * kColorEntry, kColorEntry, rec,
                           kChannelRecord);
    }
  }
  void Write() {
    for (uint32_t c = 0; c < kChannels; ++c) {
      const uint8_t* rec = records.data() + c * kChannelRecord;
      uint8_t* e = entries.data() + c * kEntry;
      reckit::Encode(channel, rec, kChannelRecord, e, kEntry);
      reckit::EncodeRepeat(stream, {36, 24, 8, 8}, 3, rec, kChannelRecord, e, kEntry);
      reckit::EncodeRepeat(stream, {108, 24, 32, 8}, 3, rec, kChannelRecord, e, kEntry);
      reckit::EncodeRepeat(box, {252, 28, 76, 20}, 2, rec, kChannelRecord, e, kEntry);
      reckit::EncodeRepeat(color, {180, 36, 8, 16}, 2, rec, kChannelRecord, colors.data() + c * kColorEntry,
                           kColorEntry);
    }
  }
};

void BM_Cmd3_KitRead(benchmark::State& state) {
  Cmd3 w;
  for (auto _ : state) {
    w.Read();
    benchmark::DoNotOptimize(w.records.data());
  }
}
void BM_Cmd3_KitWrite(benchmark::State& state) {
  Cmd3 w;
  for (auto _ : state) {
    w.Write();
    benchmark::DoNotOptimize(w.entries.data());
  }
}
// The baseline: the device bytes the set moves, copied.
void BM_Cmd3_Memcpy(benchmark::State& state) {
  Cmd3 w;
  for (auto _ : state) {
    for (uint32_t c = 0; c < kChannels; ++c) {
      std::memcpy(w.records.data() + c * kChannelRecord, w.entries.data() + c * kEntry, kEntry);
      std::memcpy(w.records.data() + c * kChannelRecord + 180, w.colors.data() + c * kColorEntry, kColorEntry);
    }
    benchmark::DoNotOptimize(w.records.data());
  }
}

// The same read written out field by field, as a converter without tables would.
void BM_Cmd3_HandWrittenRead(benchmark::State& state) {
  Cmd3 w;
  for (auto _ : state) {
    for (uint32_t c = 0; c < kChannels; ++c) {
      QVNET_DEV_CHANNEL_CFG* r = reinterpret_cast<QVNET_DEV_CHANNEL_CFG*>(w.records.data() + c * kChannelRecord);
      const uint8_t* e = w.entries.data() + c * kEntry;
      r->byValue1 = e[136];
      r->byValue2 = e[137];
      r->byValue3 = e[57];
      r->byValue4 = e[134];
      r->byValue5 = e[135];
      r->byValue6 = e[138];
      r->byValue7 = e[139];
      r->byValue8 = e[140];
      std::memcpy(r->byChannelData, e + 60, 16);
      for (int k = 0; k < 6; ++k) {
        QVNET_STREAM_ENTRY& s = k < 3 ? r->stStream1[k] : r->stStream2[k - 3];
        const uint8_t* it = e + 8 + k * 8;
        s.byValue0 = it[0];
        s.byValue1 = it[1];
        s.byValue2 = it[2];
        s.byValue3 = it[3];
        s.byFlag0 = it[4] & 1;
        s.byFlag1 = (it[4] >> 1) & 1;
        s.byFlag2 = (it[4] >> 2) & 1;
        s.byValue5 = it[5];
        std::memcpy(&s.wValue, it + 6, 2);
        s.byChannelValue = e[56];
      }
      for (int k = 0; k < 2; ++k) {
        const uint8_t* b = e + 76 + k * 20;
        std::memcpy(&r->stBox[k].dwWord0, b, 4);
        std::memcpy(&r->stBox[k].dwWord1, b + 4, 4);
        for (int v = 0; v < 4; ++v) r->stBox[k].dwValue[v] = static_cast<uint32_t>(b[8 + 2 * v] | b[9 + 2 * v] << 8);
        r->stBox[k].byValue = b[16];
        const uint8_t* item = w.colors.data() + c * kColorEntry + 8 + k * 16;
        QVNET_COLOR_PERIOD& p = r->stColor[k];
        p.dwEnable = item[6];
        p.dwBeginHour = item[0];
        p.dwBeginMinute = item[1];
        p.dwBeginSecond = item[2];
        p.dwEndHour = item[3];
        p.dwEndMinute = item[4];
        p.dwEndSecond = item[5];
        std::memcpy(&p.byBrightness, item + 8, 4);
        p.byGainEnable = item[12] < 0x80;
        p.byGain = item[12] & 0x7F;
        p.byExtra = item[13];
      }
    }
    benchmark::DoNotOptimize(w.records.data());
  }
}

struct Cmd5 {
  const reckit::CompiledTable settings = Table("record settings entry");
  const reckit::CompiledTable section = Table("record block 3 section");
  std::vector<uint8_t> records = Filled(kChannels * kRecordCfg);
  std::vector<uint8_t> block123 = Filled(kChannels * 16);
  std::vector<uint8_t> schedules = Filled(kChannels * 1180);
  std::vector<uint8_t> block3 = Filled(16 * 348);
};

void BM_Cmd5_KitRead(benchmark::State& state) {
  Cmd5 w;
  for (auto _ : state) {
    reckit::DecodeRepeat(w.settings, {0, kRecordCfg, 0, 16}, kChannels, w.block123.data(), w.block123.size(),
                         w.records.data(), w.records.size());
    for (uint32_t c = 0; c < kChannels; ++c)
      std::memcpy(w.records.data() + c * kRecordCfg + 4, w.schedules.data() + c * 1180 + 4, 1176);
    benchmark::DoNotOptimize(w.records.data());
  }
}
void BM_Cmd5_KitWrite(benchmark::State& state) {
  Cmd5 w;
  for (auto _ : state) {
    reckit::EncodeRepeat(w.settings, {0, kRecordCfg, 0, 16}, kChannels, w.records.data(), w.records.size(),
                         w.block123.data(), w.block123.size());
    for (uint32_t c = 0; c < kChannels; ++c)
      std::memcpy(w.schedules.data() + c * 1180 + 4, w.records.data() + c * kRecordCfg + 4, 1176);
    benchmark::DoNotOptimize(w.schedules.data());
  }
}
void BM_Cmd5_Memcpy(benchmark::State& state) {
  Cmd5 w;
  for (auto _ : state) {
    for (uint32_t c = 0; c < kChannels; ++c) {
      std::memcpy(w.records.data() + c * kRecordCfg + 4, w.schedules.data() + c * 1180 + 4, 1176);
      std::memcpy(w.records.data() + c * kRecordCfg + 1180, w.block123.data() + c * 16, 3);
    }
    benchmark::DoNotOptimize(w.records.data());
  }
}
// The old form: 42 sections of six narrowed times and a flags byte per channel.
void BM_Cmd5_OldFormKitWrite(benchmark::State& state) {
  Cmd5 w;
  for (auto _ : state) {
    for (uint32_t c = 0; c < 16; ++c)
      for (uint32_t d = 0; d < 7; ++d)
        reckit::EncodeRepeat(w.section, {4 + d * 168, 28, 8 + d * 48, 8}, 6, w.records.data() + c * kRecordCfg,
                             kRecordCfg, w.block3.data() + c * 348, 348);
    benchmark::DoNotOptimize(w.block3.data());
  }
}
void BM_Cmd5_OldFormMemcpy(benchmark::State& state) {
  Cmd5 w;
  for (auto _ : state) {
    for (uint32_t c = 0; c < 16; ++c)
      for (uint32_t d = 0; d < 7; ++d)
        for (uint32_t s = 0; s < 6; ++s)
          std::memcpy(w.block3.data() + c * 348 + 8 + d * 48 + s * 8, w.records.data() + c * kRecordCfg + 4 + d * 168 + s * 28, 7);
    benchmark::DoNotOptimize(w.block3.data());
  }
}

BENCHMARK(BM_Cmd3_Memcpy);
BENCHMARK(BM_Cmd3_HandWrittenRead);
BENCHMARK(BM_Cmd3_KitRead);
BENCHMARK(BM_Cmd3_KitWrite);
BENCHMARK(BM_Cmd5_Memcpy);
BENCHMARK(BM_Cmd5_KitRead);
BENCHMARK(BM_Cmd5_KitWrite);
BENCHMARK(BM_Cmd5_OldFormMemcpy);
BENCHMARK(BM_Cmd5_OldFormKitWrite);

}  // namespace
