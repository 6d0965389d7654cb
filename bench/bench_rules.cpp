// The rule-table converters against jsoncpp doing the plain work on the same
// document in the same run: CRuleCfgCodec::Parse of a 16-channel reply of 15 rules
// each (about 400 KB) against Json::Reader parsing it, and Build of a 50-rule block 0
// against Json::FastWriter writing the same document. The zeroing of the 32 blocks
// (5.5 MB) that every Parse starts with is measured alone.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "jsonconfig/json_access.h"
#include "jsonconfig/rule_codec.h"

namespace {

using Table = std::unique_ptr<QVNET_IVA_CHANNEL_RULE_CFG[]>;
Table NewTable() { return Table(new QVNET_IVA_CHANNEL_RULE_CFG[QVNET_IVA_RULE_CHANNEL_NUM]()); }
constexpr size_t kTableBytes = sizeof(QVNET_IVA_CHANNEL_RULE_CFG) * QVNET_IVA_RULE_CHANNEL_NUM;

// A realistic rule: lines or regions of a few points, a size filter, a weekday
// schedule and record/snapshot links.
void FillRule(QVNET_IVA_RULE_INFO* e, int r) {
  static const int32_t kTypes[] = {30, 31, 32, 50};
  std::snprintf(e->szName, sizeof e->szName, "Rule %d of the yard", r);
  e->bEnable = 1;
  e->nRuleType = kTypes[r % 4];
  e->nObjectTypeNum = 2;
  e->nObjectType[0] = 1;
  e->nObjectType[1] = 2;
  QVNET_IVA_SIZE_FILTER* sf = nullptr;
  switch (e->nRuleType) {
    case 30:
      e->uConfig.stCrossLine.nDetectLineNum = 4;
      for (int k = 0; k < 4; ++k) e->uConfig.stCrossLine.stDetectLine[k] = {100 + k * 50, 400 - k * 7};
      e->uConfig.stCrossLine.bSizeFilter = 1;
      sf = &e->uConfig.stCrossLine.stSizeFilter;
      break;
    case 31:
      e->uConfig.stCrossFence.nUpstairsLineNum = 3;
      e->uConfig.stCrossFence.nDownstairsLineNum = 3;
      for (int k = 0; k < 3; ++k) {
        e->uConfig.stCrossFence.stUpstairsLine[k] = {40 + k * 300, 300};
        e->uConfig.stCrossFence.stDownstairsLine[k] = {40 + k * 300, 340};
      }
      e->uConfig.stCrossFence.bSizeFilter = 1;
      sf = &e->uConfig.stCrossFence.stSizeFilter;
      break;
    case 32:
      e->uConfig.stCrossRegion.nDetectRegionNum = 8;
      for (int k = 0; k < 8; ++k) e->uConfig.stCrossRegion.stDetectRegion[k] = {100 + k * 60, 80 + (k % 2) * 400};
      e->uConfig.stCrossRegion.nActionNum = 2;
      e->uConfig.stCrossRegion.nAction[1] = 2;
      e->uConfig.stCrossRegion.nMaxTargets = 10;
      e->uConfig.stCrossRegion.bSizeFilter = 1;
      sf = &e->uConfig.stCrossRegion.stSizeFilter;
      break;
    default:
      e->uConfig.stFaceDetect.nDetectRegionNum = 4;
      for (int k = 0; k < 4; ++k) e->uConfig.stFaceDetect.stDetectRegion[k] = {k * 100, k * 80};
      e->uConfig.stFaceDetect.nHumanFaceTypeNum = 2;
      e->uConfig.stFaceDetect.nHumanFaceType[1] = 1;
      break;
  }
  if (sf != nullptr) {
    sf->nType = 1;
    sf->fMinSize[0] = 8;
    sf->fMinSize[1] = 16;
    sf->fMaxSize[0] = 400;
    sf->fMaxSize[1] = 560;
    sf->nCalibrateBoxNum = 2;
    sf->stCalibrateBox[0] = {{352, 288}, 1.0};
    sf->stCalibrateBox[1] = {{100, 100}, 0.5};
  }
  for (int d = 0; d < 7; ++d) {
    for (int s = 0; s < 6; ++s) {
      if (s == 0 && d >= 1 && d <= 5) e->stTimeSection[d][s] = {0, 1, 8, 0, 0, 18, 0, 0};
    }
  }
  e->bRecordEnable = 1;
  e->dwRecordChannels = 1u << (r % 16);
  e->nRecordLatch = 10;
  e->bSnapshotEnable = 1;
  e->dwSnapshotChannels = 1u << (r % 16);
  e->nSnapshotTimes = 3;
  e->stPtzLink[r % 16] = {1, r};
}

std::string Payload(int rules) {
  Table t = NewTable();
  t[0].stRule[0].nRuleNum = rules;
  for (int r = 0; r < rules; ++r) FillRule(&t[0].stRule[r], r);
  std::string out(512000, '\0');
  CRuleCfgCodec codec;
  codec.Build(t.get(), &out[0], static_cast<int>(out.size()), 0);
  out.resize(std::strlen(out.c_str()));
  return out;
}

// {"id":1,"result":true,"params":{"table":[[15 rules] x 16]}}
const std::string& Reply() {
  static const std::string text = [] {
    Json::Value one;
    qvjson::ParseText(Payload(15).c_str(), &one);
    Json::Value root(Json::objectValue);
    root["id"] = 1;
    root["result"] = true;
    for (Json::ArrayIndex c = 0; c < 16; ++c) root["params"]["table"][c] = one["params"]["table"];
    return qvjson::WriteCompact(root);
  }();
  return text;
}

void BM_RuleParse(benchmark::State& state) {
  const std::string& reply = Reply();
  Table t = NewTable();
  CRuleCfgCodec codec;
  for (auto _ : state) {
    benchmark::DoNotOptimize(codec.Parse(reply.c_str(), t.get(), 1));
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * reply.size()));
  state.counters["reply_bytes"] = static_cast<double>(reply.size());
}
BENCHMARK(BM_RuleParse)->Unit(benchmark::kMillisecond);

void BM_JsoncppParseSameReply(benchmark::State& state) {
  const std::string& reply = Reply();
  for (auto _ : state) {
    Json::Reader reader;
    Json::Value root;
    benchmark::DoNotOptimize(reader.parse(reply, root, false));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * reply.size()));
}
BENCHMARK(BM_JsoncppParseSameReply)->Unit(benchmark::kMillisecond);

// The library's reader alone (comments dropped, nesting bounded): the part of
// BM_RuleParse that is not the rows.
void BM_ReaderOfTheLibrarySameReply(benchmark::State& state) {
  const std::string& reply = Reply();
  for (auto _ : state) {
    Json::Value root;
    benchmark::DoNotOptimize(qvjson::ParseText(reply.c_str(), &root));
  }
}
BENCHMARK(BM_ReaderOfTheLibrarySameReply)->Unit(benchmark::kMillisecond);

void BM_ZeroThe32Blocks(benchmark::State& state) {
  Table t = NewTable();
  for (auto _ : state) {
    std::memset(t.get(), 0, kTableBytes);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ZeroThe32Blocks)->Unit(benchmark::kMillisecond);

void BM_RuleBuild50(benchmark::State& state) {
  Table t = NewTable();
  t[0].stRule[0].nRuleNum = 50;
  for (int r = 0; r < 50; ++r) FillRule(&t[0].stRule[r], r);
  std::unique_ptr<char[]> buf(new char[512000]);
  CRuleCfgCodec codec;
  for (auto _ : state) {
    benchmark::DoNotOptimize(codec.Build(t.get(), buf.get(), 512000, 0));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_RuleBuild50)->Unit(benchmark::kMillisecond);

void BM_JsoncppWriteSame50(benchmark::State& state) {
  Json::Value root;
  qvjson::ParseText(Payload(50).c_str(), &root);
  for (auto _ : state) {
    Json::FastWriter writer;
    benchmark::DoNotOptimize(writer.write(root));
  }
}
BENCHMARK(BM_JsoncppWriteSame50)->Unit(benchmark::kMillisecond);

}  // namespace
