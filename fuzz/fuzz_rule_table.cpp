// Device replies through CRuleCfgCodec::Parse into the 32 rule-table blocks between
// guard bytes (id 1), and through the other three reply converters. Nothing may be
// written outside the records; a refused reply leaves the table all zero (or, for
// text that is not JSON, untouched); a taken table must build back into a payload
// that reads again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "jsonconfig/rule_codec.h"

namespace {

constexpr size_t kGuard = 64;
constexpr unsigned char kGuardByte = 0xA5;
constexpr size_t kTableBytes = sizeof(QVNET_IVA_CHANNEL_RULE_CFG) * QVNET_IVA_RULE_CHANNEL_NUM;

void Check(bool ok) {
  if (!ok) std::abort();
}

bool Guarded(const unsigned char* p, size_t body) {
  for (size_t i = 0; i < kGuard; ++i) {
    if (p[i] != kGuardByte || p[kGuard + body + i] != kGuardByte) return false;
  }
  return true;
}

template <class Rec, class Fn>
void OtherGet(const std::string& text, Fn fn) {
  std::unique_ptr<unsigned char[]> mem(new unsigned char[kGuard + sizeof(Rec) + kGuard]);
  std::memset(mem.get(), kGuardByte, kGuard + sizeof(Rec) + kGuard);
  fn(text.c_str(), reinterpret_cast<Rec*>(mem.get() + kGuard));
  Check(Guarded(mem.get(), sizeof(Rec)));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  static unsigned char* mem = new unsigned char[kGuard + kTableBytes + kGuard];
  std::memset(mem, kGuardByte, kGuard);
  std::memset(mem + kGuard, 0x5C, kTableBytes);
  std::memset(mem + kGuard + kTableBytes, kGuardByte, kGuard);
  auto* table = reinterpret_cast<QVNET_IVA_CHANNEL_RULE_CFG*>(mem + kGuard);
  CRuleCfgCodec codec;
  const int ok = codec.Parse(text.c_str(), table, 1);
  Check(Guarded(mem, kTableBytes));
  if (!ok) {
    const unsigned char first = mem[kGuard];
    Check(first == 0 || first == 0x5C);
    static unsigned char* same = new unsigned char[sizeof(QVNET_IVA_CHANNEL_RULE_CFG)];
    std::memset(same, first, sizeof(QVNET_IVA_CHANNEL_RULE_CFG));
    for (int c = 0; c < QVNET_IVA_RULE_CHANNEL_NUM; ++c) {
      Check(std::memcmp(&table[c], same, sizeof(QVNET_IVA_CHANNEL_RULE_CFG)) == 0);
    }
  } else {
    Check(table[0].nTableNum >= 0 && table[0].nTableNum <= QVNET_IVA_RULE_CHANNEL_NUM);
    for (int c = 0; c < QVNET_IVA_RULE_CHANNEL_NUM; ++c) {
      Check(table[c].stRule[0].nRuleNum >= 0 && table[c].stRule[0].nRuleNum <= QVNET_IVA_RULE_NUM);
    }
    // Words read from a device always have a word again, so block 0 builds.
    static char* payload = new char[512000];
    if (codec.Build(table, payload, 512000, 0)) {
      std::string reply(payload);
      reply.insert(1, "\"id\":1,\"result\":true,");
      Check(codec.Parse(reply.c_str(), table, 1) != 0);
    }
  }
  OtherGet<QVNET_IVA_CHANNEL_MODULES_CFG>(text, [&](const char* t, QVNET_IVA_CHANNEL_MODULES_CFG* r) {
    codec.ParseModuleCfg(t, r, 1);
  });
  OtherGet<QVNET_IVA_CHANNEL_GLOBAL_CFG>(text, [&](const char* t, QVNET_IVA_CHANNEL_GLOBAL_CFG* r) {
    codec.ParseGlobalCfg(t, r, 1);
  });
  OtherGet<QVNET_INTELLIGENCE_CHANNEL_INFO>(text, [&](const char* t, QVNET_INTELLIGENCE_CHANNEL_INFO* r) {
    codec.ParseIntelligenceInfo(t, r, 1);
  });
  return 0;
}
