// The largest text parses of the device-state query and the decoder against one memmem
// pass over the same reply in the same run (the baseline): type 28's 262 144-byte reply
// of 2 048 repeated keys, type 19's full named item table, and a decoder tour of 32
// combinations read with the reply scanner. Each search goes on from the last value,
// so a parse stays a small multiple of one pass.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <string>

#include "config/dev_state_parse.h"
#include "config/text_reply_scan.h"

namespace {

std::string TradeReply() {
  std::string r;
  r.reserve(262144);
  for (int i = 0; i < 1024; ++i) r += "SupportTradeType:Trade-" + std::to_string(i) + "\r\n";
  for (int i = 0; i < 1024; ++i) r += "SupportExceptionType:Exception-" + std::to_string(i) + "\r\n";
  // Padding lines of other keys up to the reply buffer's size.
  while (r.size() + 40 < 262143) r += "Padding:" + std::string(30, 'p') + "\r\n";
  return r;
}

std::string NamedItemsReply() {
  std::string r;
  for (int i = 0; i < 32; ++i) {
    if (i) r += "&&";
    r += "Item" + std::to_string(i) + "::Second" + std::to_string(i) + "::1/2 3-4-5::32";
    for (int j = 0; j < 32; ++j) r += "::" + std::to_string(j) + ":t" + std::to_string(j) + ":" + std::to_string(j * 2);
  }
  return r;
}

std::string TourReply() {
  std::string r = "Interval:30\r\n";
  for (int i = 0; i < 32; ++i) r += "ComBinID:" + std::to_string(i) + "\r\n";
  for (int i = 0; i < 32; ++i) r += "CombinState:True\r\n";
  return r;
}

// The baseline: one pass over the reply looking for a marker that is not there.
void MemmemPass(benchmark::State& state, const std::string& text) {
  for (auto _ : state) {
    const void* p = memmem(text.data(), text.size(), "NoSuchKey:", 10);
    benchmark::DoNotOptimize(p);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

void BM_TradeTypes_Memmem(benchmark::State& state) { MemmemPass(state, TradeReply()); }
void BM_TradeTypes_Parse(benchmark::State& state) {
  const std::string text = TradeReply();
  std::unique_ptr<QVNET_DEVSTATE_TRADE_TYPE_LIST> record(new QVNET_DEVSTATE_TRADE_TYPE_LIST);
  for (auto _ : state) {
    ParseTradeTypes(text.c_str(), text.size(), record.get());
    benchmark::DoNotOptimize(record->dwTradeCount);
  }
  if (record->dwTradeCount != 1024 || record->dwExceptionCount != 1024) state.SkipWithError("wrong counts");
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

void BM_NamedItems_Memmem(benchmark::State& state) { MemmemPass(state, NamedItemsReply()); }
void BM_NamedItems_Parse(benchmark::State& state) {
  const std::string text = NamedItemsReply();
  std::unique_ptr<QVNET_DEVSTATE_NAMED_ITEM_TABLE> record(new QVNET_DEVSTATE_NAMED_ITEM_TABLE);
  for (auto _ : state) {
    const int32_t r = ParseNamedItemTable(text.c_str(), record.get());
    benchmark::DoNotOptimize(r);
  }
  if (record->dwCount != 32) state.SkipWithError("wrong count");
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

void BM_DecoderTour_Memmem(benchmark::State& state) { MemmemPass(state, TourReply()); }
void BM_DecoderTour_Scan(benchmark::State& state) {
  const std::string text = TourReply();
  for (auto _ : state) {
    CReplyScanner scan(text.c_str(), text.size());
    int32_t v = 0, n = 0;
    scan.NextInt("Interval", &v);
    scan.Rewind();
    while (n < 32 && scan.NextInt("ComBinID", &v)) ++n;
    scan.Rewind();
    char s[64];
    for (int i = 0; i < n && scan.Next("CombinState", s, sizeof s); ++i) {
    }
    benchmark::DoNotOptimize(n);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

}  // namespace

BENCHMARK(BM_TradeTypes_Memmem);
BENCHMARK(BM_TradeTypes_Parse);
BENCHMARK(BM_NamedItems_Memmem);
BENCHMARK(BM_NamedItems_Parse);
BENCHMARK(BM_DecoderTour_Memmem);
BENCHMARK(BM_DecoderTour_Scan);
