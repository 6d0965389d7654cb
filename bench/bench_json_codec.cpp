// The configuration codec kit against the same work written directly on jsoncpp:
// Parse and Build of the family's largest records (32 channel stream states, 64
// talk encodings, 64 device switches), and the compact writer against jsoncpp's.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

#include <memory>
#include <vector>

#include "jsonconfig/codecs_device.h"
#include "jsonconfig/codecs_iva.h"
#include "jsonconfig/codecs_switches.h"
#include "jsonconfig/json_access.h"

namespace {

std::string StreamStateReply() {
  std::string r = "{\"nChannelNum\":32,\"nSize\":16648,\"stream\":[";
  for (int i = 0; i < 32; ++i) {
    r += (i ? "," : "") + std::string("{\"bModify\":") + std::to_string(i % 2) + ",\"nStreamState\":" +
         std::to_string(i * 3) + "}";
  }
  return r + "]}";
}

std::string TalkListReply() {
  std::string r = "{\"nSupportNum\":64,\"type\":[";
  for (int i = 0; i < 64; ++i) {
    r += (i ? "," : "") + std::string("{\"dwSampleRate\":") + std::to_string(8000 * (i + 1)) +
         ",\"encodeType\":" + std::to_string(i) + ",\"nAudioBit\":16}";
  }
  return r + "]}";
}

std::string DevEnableReply() {
  std::string names, masks;
  for (int i = 0; i < 64; ++i) {
    names += (i ? "," : "") + std::string("\"SW_") + std::to_string(i) + "\"";
    masks += (i ? "," : "") + std::to_string(1u << (i % 32));
  }
  return "{\"dwEnMask\":[" + masks + "],\"nSize\":832,\"szDevType\":\"QV_IVA\",\"szEn\":[" + names + "]}";
}

QVNET_CHANNEL_STREAM_STATE StreamStateRecord() {
  QVNET_CHANNEL_STREAM_STATE s;
  std::memset(&s, 0, sizeof s);
  s.nChannelNum = 32;
  for (int i = 0; i < 32; ++i) {
    s.stream[i].nStreamState = i * 3;
    s.stream[i].bModify = i % 2;
  }
  return s;
}

// ---- the direct jsoncpp code a codec would be without the kit ----

int DirectParseStreamState(const char* text, QVNET_CHANNEL_STREAM_STATE* out) {
  Json::Reader reader;
  Json::Value root;
  if (!reader.parse(std::string(text), root, false)) return 0;
  out->nSize = root["nSize"].asInt();
  out->nChannelNum = root["nChannelNum"].asInt();
  const int n = out->nChannelNum < QVNET_JSON_MAX_CHANNEL_NUM ? out->nChannelNum : QVNET_JSON_MAX_CHANNEL_NUM;
  const Json::Value& stream = root["stream"];
  for (int i = 0; i < n; ++i) {
    const Json::Value& e = stream[i];
    out->stream[i].nStreamState = e["nStreamState"].asInt();
    out->stream[i].bModify = e["bModify"].asInt();
  }
  return 1;
}

int DirectBuildStreamState(const QVNET_CHANNEL_STREAM_STATE* in, char* buf, int len) {
  Json::Value root(Json::objectValue);
  root["nChannelNum"] = in->nChannelNum;
  const int n = in->nChannelNum < QVNET_JSON_MAX_CHANNEL_NUM ? in->nChannelNum : QVNET_JSON_MAX_CHANNEL_NUM;
  for (int i = 0; i < n; ++i) {
    Json::Value e(Json::objectValue);
    e["nStreamState"] = in->stream[i].nStreamState;
    e["bModify"] = in->stream[i].bModify;
    root["stream"][i] = e;
  }
  Json::FastWriter writer;
  const std::string text = writer.write(root);
  if (static_cast<size_t>(len) <= text.size()) return 0;
  std::memcpy(buf, text.c_str(), text.size() + 1);
  return 1;
}

int DirectParseTalkList(const char* text, QVNET_CHANNEL_TALK_LIST* out) {
  Json::Reader reader;
  Json::Value root;
  if (!reader.parse(std::string(text), root, false)) return 0;
  out->nSupportNum = root["nSupportNum"].asInt();
  const int n = out->nSupportNum < QVNET_TALK_ENCODE_MAX_NUM ? out->nSupportNum : QVNET_TALK_ENCODE_MAX_NUM;
  const Json::Value& type = root["type"];
  for (int i = 0; i < n; ++i) {
    const Json::Value& e = type[i];
    out->type[i].encodeType = e["encodeType"].asInt();
    out->type[i].nAudioBit = e["nAudioBit"].asInt();
    out->type[i].dwSampleRate = e["dwSampleRate"].asUInt();
  }
  return 1;
}

int DirectParseDevEnable(const char* text, QVNET_DEV_ENABLE_INFO* out) {
  Json::Reader reader;
  Json::Value root;
  if (!reader.parse(std::string(text), root, false)) return 0;
  out->nSize = root["nSize"].asInt();
  std::strncpy(out->szDevType, root["szDevType"].asCString(), sizeof out->szDevType - 1);
  out->szDevType[sizeof out->szDevType - 1] = '\0';
  const Json::Value& names = root["szEn"];
  int taken = 0;
  for (; taken < QVNET_DEV_ENABLE_MAX_NUM && !names[taken].isNull(); ++taken) {
    std::strncpy(out->szEn[taken], names[taken].asCString(), QVNET_DEV_ENABLE_NAME_LEN - 1);
    out->szEn[taken][QVNET_DEV_ENABLE_NAME_LEN - 1] = '\0';
  }
  const Json::Value& masks = root["dwEnMask"];
  for (int i = 0; i < taken; ++i) out->dwEnMask[i] = masks[i].asUInt();
  return 1;
}

// ---- benchmarks ----

void BM_StreamStateParse_Kit(benchmark::State& state) {
  const std::string reply = StreamStateReply();
  QVNET_CHANNEL_STREAM_STATE s;
  std::memset(&s, 0, sizeof s);
  CChannelStreamStateCodec codec;
  for (auto _ : state) {
    benchmark::DoNotOptimize(codec.Parse(reply.c_str(), &s));
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * reply.size()));
}
BENCHMARK(BM_StreamStateParse_Kit);

void BM_StreamStateParse_Jsoncpp(benchmark::State& state) {
  const std::string reply = StreamStateReply();
  QVNET_CHANNEL_STREAM_STATE s;
  std::memset(&s, 0, sizeof s);
  for (auto _ : state) {
    benchmark::DoNotOptimize(DirectParseStreamState(reply.c_str(), &s));
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * reply.size()));
}
BENCHMARK(BM_StreamStateParse_Jsoncpp);

void BM_StreamStateBuild_Kit(benchmark::State& state) {
  const QVNET_CHANNEL_STREAM_STATE s = StreamStateRecord();
  static char buf[16384];
  CChannelStreamStateCodec codec;
  for (auto _ : state) {
    benchmark::DoNotOptimize(codec.Build(&s, buf, sizeof buf));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_StreamStateBuild_Kit);

void BM_StreamStateBuild_Jsoncpp(benchmark::State& state) {
  const QVNET_CHANNEL_STREAM_STATE s = StreamStateRecord();
  static char buf[16384];
  for (auto _ : state) {
    benchmark::DoNotOptimize(DirectBuildStreamState(&s, buf, sizeof buf));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_StreamStateBuild_Jsoncpp);

void BM_TalkListParse_Kit(benchmark::State& state) {
  const std::string reply = TalkListReply();
  static QVNET_CHANNEL_TALK_LIST list;
  CChannelTalkInfoCodec codec;
  for (auto _ : state) {
    benchmark::DoNotOptimize(codec.Parse(reply.c_str(), &list));
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * reply.size()));
}
BENCHMARK(BM_TalkListParse_Kit);

void BM_TalkListParse_Jsoncpp(benchmark::State& state) {
  const std::string reply = TalkListReply();
  static QVNET_CHANNEL_TALK_LIST list;
  for (auto _ : state) {
    benchmark::DoNotOptimize(DirectParseTalkList(reply.c_str(), &list));
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * reply.size()));
}
BENCHMARK(BM_TalkListParse_Jsoncpp);

void BM_DevEnableParse_Kit(benchmark::State& state) {
  const std::string reply = DevEnableReply();
  static QVNET_DEV_ENABLE_INFO info;
  CDevEnableCodec codec;
  for (auto _ : state) {
    benchmark::DoNotOptimize(codec.Parse(reply.c_str(), &info));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_DevEnableParse_Kit);

void BM_DevEnableParse_Jsoncpp(benchmark::State& state) {
  const std::string reply = DevEnableReply();
  static QVNET_DEV_ENABLE_INFO info;
  for (auto _ : state) {
    benchmark::DoNotOptimize(DirectParseDevEnable(reply.c_str(), &info));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_DevEnableParse_Jsoncpp);

// The writers alone, on the same parsed document.
void BM_Write_Kit(benchmark::State& state) {
  Json::Value v;
  qvjson::ParseText(TalkListReply().c_str(), &v);
  for (auto _ : state) benchmark::DoNotOptimize(qvjson::WriteCompact(v));
}
BENCHMARK(BM_Write_Kit);

void BM_Write_JsoncppFastWriter(benchmark::State& state) {
  Json::Value v;
  qvjson::ParseText(TalkListReply().c_str(), &v);
  Json::FastWriter writer;
  for (auto _ : state) benchmark::DoNotOptimize(writer.write(v));
}
BENCHMARK(BM_Write_JsoncppFastWriter);

void BM_Write_JsoncppStreamWriter(benchmark::State& state) {
  Json::Value v;
  qvjson::ParseText(TalkListReply().c_str(), &v);
  Json::StreamWriterBuilder builder;
  builder["indentation"] = "";
  builder["emitUTF8"] = true;
  for (auto _ : state) benchmark::DoNotOptimize(Json::writeString(builder, v));
}
BENCHMARK(BM_Write_JsoncppStreamWriter);

}  // namespace

// ---- the analytics families, driven by the registry ----
//
// Per family, the entry with the largest record that reads and writes. Its document
// is the Build of a record whose every byte is '!' (counts far above every capacity,
// texts full), so each array travels at its capacity. The kit's Parse of that reply
// plus Build of the record runs against jsoncpp parsing and writing the same
// document in the same run; the ratio of the two is the kit's overhead.

namespace {

struct FamilyDoc {
  const qvjson::ConfigEntry* entry = nullptr;
  std::vector<uint8_t> record;
  std::string text;
};

FamilyDoc LargestOf(const qvjson::ConfigTable& t) {
  FamilyDoc d;
  for (size_t i = 0; i < t.count; ++i) {
    const qvjson::ConfigEntry* e = t.entries[i];
    if (e->codec->ops != qvjson::kBothDirs) continue;
    if (d.entry == nullptr || e->codec->record_size > d.entry->codec->record_size) d.entry = e;
  }
  if (d.entry == nullptr) return d;
  d.record.assign(d.entry->codec->record_size, '!');
  const qvjson::LoginCounts counts{32, 32};
  qvjson::ScopedLoginCounts scope(counts);
  qvjson::BuildText(*d.entry->codec, d.record.data(), d.record.size(), &d.text);
  return d;
}

void BM_Family_Kit(benchmark::State& state, qvjson::ConfigTable (*family)()) {
  FamilyDoc d = LargestOf(family());
  std::vector<uint8_t> out(d.record.size());
  std::string text;
  const qvjson::LoginCounts counts{32, 32};
  qvjson::ScopedLoginCounts scope(counts);
  for (auto _ : state) {
    benchmark::DoNotOptimize(qvjson::ParseRecord(*d.entry->codec, d.text.c_str(), out.data(), out.size()));
    benchmark::DoNotOptimize(qvjson::BuildText(*d.entry->codec, d.record.data(), d.record.size(), &text));
    benchmark::ClobberMemory();
  }
  state.SetLabel(std::string(d.entry->name) + ", " + std::to_string(d.text.size()) + " bytes");
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * d.text.size()));
}

void BM_Family_Jsoncpp(benchmark::State& state, qvjson::ConfigTable (*family)()) {
  FamilyDoc d = LargestOf(family());
  Json::FastWriter writer;
  for (auto _ : state) {
    Json::Reader reader;
    Json::Value root;
    benchmark::DoNotOptimize(reader.parse(d.text, root, false));
    benchmark::DoNotOptimize(writer.write(root));
    benchmark::ClobberMemory();
  }
  state.SetLabel(std::string(d.entry->name) + ", " + std::to_string(d.text.size()) + " bytes");
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * d.text.size()));
}

BENCHMARK_CAPTURE(BM_Family_Kit, alarm_assoc, &qvjson::AlarmAssocConfigs);
BENCHMARK_CAPTURE(BM_Family_Jsoncpp, alarm_assoc, &qvjson::AlarmAssocConfigs);
BENCHMARK_CAPTURE(BM_Family_Kit, atm, &qvjson::AtmConfigs);
BENCHMARK_CAPTURE(BM_Family_Jsoncpp, atm, &qvjson::AtmConfigs);
BENCHMARK_CAPTURE(BM_Family_Kit, face, &qvjson::FaceConfigs);
BENCHMARK_CAPTURE(BM_Family_Jsoncpp, face, &qvjson::FaceConfigs);
BENCHMARK_CAPTURE(BM_Family_Kit, bzs, &qvjson::BzsConfigs);
BENCHMARK_CAPTURE(BM_Family_Jsoncpp, bzs, &qvjson::BzsConfigs);
BENCHMARK_CAPTURE(BM_Family_Kit, ssb, &qvjson::SsbConfigs);
BENCHMARK_CAPTURE(BM_Family_Jsoncpp, ssb, &qvjson::SsbConfigs);
BENCHMARK_CAPTURE(BM_Family_Kit, analytics, &qvjson::AnalyticsConfigs);
BENCHMARK_CAPTURE(BM_Family_Jsoncpp, analytics, &qvjson::AnalyticsConfigs);
BENCHMARK_CAPTURE(BM_Family_Kit, plate, &qvjson::PlateConfigs);
BENCHMARK_CAPTURE(BM_Family_Jsoncpp, plate, &qvjson::PlateConfigs);
BENCHMARK_CAPTURE(BM_Family_Kit, staff_count, &qvjson::StaffCountConfigs);
BENCHMARK_CAPTURE(BM_Family_Jsoncpp, staff_count, &qvjson::StaffCountConfigs);

// The device and network families, the same way.
BENCHMARK_CAPTURE(BM_Family_Kit, revlink, &qvjson::RevLinkConfigs);
BENCHMARK_CAPTURE(BM_Family_Jsoncpp, revlink, &qvjson::RevLinkConfigs);
BENCHMARK_CAPTURE(BM_Family_Kit, hdmi, &qvjson::HdmiConfigs);
BENCHMARK_CAPTURE(BM_Family_Jsoncpp, hdmi, &qvjson::HdmiConfigs);
BENCHMARK_CAPTURE(BM_Family_Kit, device_ops, &qvjson::DeviceOpsConfigs);
BENCHMARK_CAPTURE(BM_Family_Jsoncpp, device_ops, &qvjson::DeviceOpsConfigs);
BENCHMARK_CAPTURE(BM_Family_Kit, registration, &qvjson::RegistrationConfigs);
BENCHMARK_CAPTURE(BM_Family_Jsoncpp, registration, &qvjson::RegistrationConfigs);
BENCHMARK_CAPTURE(BM_Family_Kit, platform, &qvjson::PlatformConfigs);
BENCHMARK_CAPTURE(BM_Family_Jsoncpp, platform, &qvjson::PlatformConfigs);
BENCHMARK_CAPTURE(BM_Family_Kit, wireless, &qvjson::WirelessConfigs);
BENCHMARK_CAPTURE(BM_Family_Jsoncpp, wireless, &qvjson::WirelessConfigs);
BENCHMARK_CAPTURE(BM_Family_Kit, network, &qvjson::NetworkConfigs);
BENCHMARK_CAPTURE(BM_Family_Jsoncpp, network, &qvjson::NetworkConfigs);
BENCHMARK_CAPTURE(BM_Family_Kit, cloud, &qvjson::CloudConfigs);
BENCHMARK_CAPTURE(BM_Family_Jsoncpp, cloud, &qvjson::CloudConfigs);
BENCHMARK_CAPTURE(BM_Family_Kit, access, &qvjson::AccessConfigs);
BENCHMARK_CAPTURE(BM_Family_Jsoncpp, access, &qvjson::AccessConfigs);
BENCHMARK_CAPTURE(BM_Family_Kit, video, &qvjson::VideoConfigs);
BENCHMARK_CAPTURE(BM_Family_Jsoncpp, video, &qvjson::VideoConfigs);
BENCHMARK_CAPTURE(BM_Family_Kit, ptz, &qvjson::PtzConfigs);
BENCHMARK_CAPTURE(BM_Family_Jsoncpp, ptz, &qvjson::PtzConfigs);
BENCHMARK_CAPTURE(BM_Family_Kit, backup, &qvjson::BackupConfigs);
BENCHMARK_CAPTURE(BM_Family_Jsoncpp, backup, &qvjson::BackupConfigs);
BENCHMARK_CAPTURE(BM_Family_Kit, nvr, &qvjson::NvrConfigs);
BENCHMARK_CAPTURE(BM_Family_Jsoncpp, nvr, &qvjson::NvrConfigs);
BENCHMARK_CAPTURE(BM_Family_Kit, search, &qvjson::SearchConfigs);
BENCHMARK_CAPTURE(BM_Family_Jsoncpp, search, &qvjson::SearchConfigs);

}  // namespace
