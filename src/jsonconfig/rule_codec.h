// CRuleCfgCodec: the converters of the video-analysis configuration exchanged over
// JSON-RPC. A reply {"id", "result": true, "params": {...}} becomes a public record
// (Parse...), a record becomes the payload {"params": {...}} of a set request
// (Build...). The rule, Config, size filter and event handler members are field rows
// of the codec kit (rule_codec.cpp); the two forms of the table, the skip of unnamed
// rules and the check of "id" and "result" are steps of Parse.
//
// Every reply is untrusted: a reply whose "id" or "result" does not match, or that
// holds a member of the wrong JSON type, is refused and the record left all zero.
// A record whose enumerations hold numbers without a word is refused by Build.
// No state: an instance lives on an export's stack for one call.
#ifndef QV_JSONCONFIG_RULE_CODEC_H
#define QV_JSONCONFIG_RULE_CODEC_H

#include <cstddef>
#include <cstdint>

#include "jsonconfig/codec_kit.h"
#include "qvnetsdk.h"

namespace qvjson {
// The row tables: one rule entry, and the records of the other converters.
extern const RecordCodec kRuleInfoCodec;
extern const RecordCodec kModulesCodec;
extern const RecordCodec kGlobalCodec;
extern const RecordCodec kIntelligenceInfoCodec;
extern const RecordCodec kControlCodec;
}  // namespace qvjson

class CRuleCfgCodec {
 public:
  // Bytes a formatted time section needs (the longest text is shorter).
  static constexpr size_t kTimeSectionTextSize = 128;

  CRuleCfgCodec() = default;
  ~CRuleCfgCodec() = default;

  // ---- vocabularies (rule_vocab.cpp) ----
  static int32_t RuleTypeFromName(const char* name);
  static int32_t ObjectTypeFromName(const char* name);
  static int32_t TriggerPositionFromName(const char* name);
  static int32_t DirectionFromName(const char* name, int32_t rule_type);
  static int32_t MeasureModeFromName(const char* name);
  static int32_t SizeFilterTypeFromName(const char* name);
  static int32_t ActionFromName(const char* name);
  static int32_t FaceTypeFromName(const char* name);
  static int32_t PtzLinkTypeFromName(const char* name);
  static const char* RuleTypeToName(int32_t number);
  static const char* ObjectTypeToName(int32_t number);
  static const char* TriggerPositionToName(int32_t number);
  static const char* DirectionToName(int32_t number, int32_t rule_type);
  static const char* MeasureModeToName(int32_t number);
  static const char* SizeFilterTypeToName(int32_t number);
  static const char* ActionToName(int32_t number);
  static const char* FaceTypeToName(int32_t number);
  static const char* PtzLinkTypeToName(int32_t number);
  // "%d %02d:%02d:%02d-%02d:%02d:%02d" of words 1 to 7 (word 0 is not touched).
  static int ParseTimeSection(const char* text, QVNET_IVA_TIME_SECTION* section);
  // Writes the text and its NUL into out (at least kTimeSectionTextSize bytes).
  static int FormatTimeSection(const QVNET_IVA_TIME_SECTION* section, char* out);

  // ---- the rule table (QVNET_IVA_RULE_CHANNEL_NUM blocks) ----
  // Nonzero when the reply answered request `id` and was read whole. A null or
  // unparsable text leaves the record untouched; any other refusal leaves it zero.
  int Parse(const char* reply, _QVNET_IVA_CHANNEL_RULE_CFG* table, int id) const;
  // Block 0's rules as {"params":{"table":[...]}} plus a line feed and a NUL into
  // buffer; zero when an argument is null, a number has no word or the text and its
  // NUL do not fit (the buffer is then all zero over size).
  int Build(const _QVNET_IVA_CHANNEL_RULE_CFG* table, char* buffer, int size, int channel) const;

  // ---- the other records (JSON forms in docs/jsonconfig.md) ----
  int ParseModuleCfg(const char* reply, _QVNET_IVA_CHANNEL_MODULES_CFG* cfg, int id) const;
  int BuildModuleCfg(const _QVNET_IVA_CHANNEL_MODULES_CFG* cfg, char* buffer, int size, int id) const;
  int ParseGlobalCfg(const char* reply, _QVNET_IVA_CHANNEL_GLOBAL_CFG* cfg, int id) const;
  int BuildGlobalCfg(const _QVNET_IVA_CHANNEL_GLOBAL_CFG* cfg, char* buffer, int size, int id) const;
  int ParseIntelligenceInfo(const char* reply, _QVNET_INTELLIGENCE_CHANNEL_INFO* info, int id) const;
  int BuildControlIntelligence(const _QVNET_CONTROL_INTELLIGENCE* control, char* buffer, int size, int id) const;
};

#endif  // QV_JSONCONFIG_RULE_CODEC_H
