// Commands 18 and 19: the quality policy (block 133, "enable::policy word") and an
// enable switch (block 42, "enable"), kept by the device as short texts.
#include <cstdint>
#include <cstring>
#include <string>

#include "config/dev_config.h"
#include "config/dev_config_handlers.h"
#include "config/record_kit.h"
#include "core/last_error.h"
#include "core/text_utils.h"

namespace {

constexpr uint32_t kPolicyBlock = 133;
constexpr uint32_t kSwitchBlock = 42;
constexpr uint32_t kTextMax = 500;
constexpr size_t kFieldLimit = 32;

const char* const kPolicyWords[] = {"ImgQlty-First", "Fluency-First", "Auto"};

// The leading number of the field; any value but 0, however large, means enabled.
uint32_t Enabled(const std::string& field) {
  return DeviceNumberOr(field, INT64_MIN, INT64_MAX, 0, NumberText::kLeading) != 0 ? 1 : 0;
}

void SetPolicy(const std::string& field, QVNET_DEV_QUALITY_POLICY_CFG* cfg) {
  for (uint32_t i = 0; i < 3; ++i)
    if (field == kPolicyWords[i]) cfg->dwPolicy = i;
}

// Walks the "::" fields of a text: at each separator the field before it goes to
// take(position); stops (0) when take returns false. The text after the last
// separator is returned through *tail with the number of separators seen.
template <class Take>
int32_t WalkFields(const char* text, size_t length, Take take, std::string* tail, int32_t* separators) {
  const std::string all(text, strnlen(text, length));
  size_t start = 0;
  *separators = 0;
  for (;;) {
    const size_t hit = all.find("::", start);
    if (hit == std::string::npos) break;
    const std::string field = all.substr(start, hit - start);
    if (field.size() >= kFieldLimit) return -1;
    const int32_t position = (*separators)++;
    if (!take(position, field)) return 1;  // the rest is ignored
    start = hit + 2;
  }
  *tail = all.substr(start);
  return 0;
}

}  // namespace

int32_t ParseQualityPolicyText(const char* text, uint32_t length, QVNET_DEV_QUALITY_POLICY_CFG* cfg) {
  if (text == nullptr || length == 0 || cfg == nullptr) return -1;
  std::string tail;
  int32_t separators = 0;
  const int32_t walked = WalkFields(
      text, length,
      [cfg](int32_t position, const std::string& field) {
        if (position == 0) cfg->dwEnable = Enabled(field);
        if (position == 1) SetPolicy(field, cfg);
        return position < 1;  // the third field ends the parse
      },
      &tail, &separators);
  if (walked < 0) return -1;
  if (walked > 0) return 0;
  if (separators == 1) {
    if (tail.size() >= kFieldLimit) return -1;
    SetPolicy(tail, cfg);
  }
  return 0;
}

int32_t BuildQualityPolicyText(const QVNET_DEV_QUALITY_POLICY_CFG* cfg, char* out, uint32_t* length) {
  if (cfg == nullptr || out == nullptr || length == nullptr || *length == 0) return -1;
  reckit::TextAppender a(out, *length);
  const uint32_t policy = cfg->dwPolicy == 1 || cfg->dwPolicy == 2 ? cfg->dwPolicy : 0;
  a.Text(cfg->dwEnable != 0 ? "1" : "0").Text("::").Text(kPolicyWords[policy]);
  if (a.Overflowed()) return -1;
  *length = static_cast<uint32_t>(a.Length());
  return 0;
}

int32_t ParseEnableText(const char* text, uint32_t length, QVNET_DEV_ENABLE_SWITCH_CFG* cfg) {
  if (text == nullptr || length == 0 || cfg == nullptr) return -1;
  std::string tail;
  int32_t separators = 0;
  const int32_t walked = WalkFields(
      text, length,
      [cfg](int32_t position, const std::string& field) {
        if (position == 0) cfg->dwEnable = Enabled(field);
        return false;  // the first field is the only one
      },
      &tail, &separators);
  if (walked < 0) return -1;
  if (separators == 0) {
    if (tail.size() >= kFieldLimit) return -1;
    cfg->dwEnable = Enabled(tail);
  }
  return 0;
}

int32_t BuildEnableText(const QVNET_DEV_ENABLE_SWITCH_CFG* cfg, char* out, uint32_t* length) {
  if (cfg == nullptr || out == nullptr || length == nullptr || *length < 2) return -1;
  out[0] = cfg->dwEnable != 0 ? '1' : '0';
  out[1] = '\0';
  *length = 1;
  return 0;
}

namespace {

int32_t ReadText(CDevConfig& config, LoginHandle login, uint32_t type, char* text, int32_t waitMs, uint32_t* length) {
  const reckit::BlockRead read = reckit::ReadBlock(config, login, type, 0, reinterpret_cast<uint8_t*>(text), kTextMax,
                                                   {reckit::LenRule::kNonEmpty, 0}, waitMs);
  *length = read.length;
  return read.ok ? 0 : -1;
}

// A record read from its text block: cleared, sized, then filled by the text's parser.
template <class Cfg>
int32_t GetTextRecord(CDevConfig& config, LoginHandle login, uint32_t type, Cfg* cfg, int32_t waitMs,
                      int32_t (*parse)(const char*, uint32_t, Cfg*)) {
  if (cfg == nullptr) return -1;
  std::memset(cfg, 0, sizeof *cfg);
  cfg->dwSize = sizeof *cfg;
  char text[kTextMax];
  uint32_t length = 0;
  if (ReadText(config, login, type, text, waitMs, &length) < 0) return -1;
  return parse(text, length, cfg);
}

// A record written as its text block; an empty text is not sent.
template <class Cfg>
int32_t SetTextRecord(CDevConfig& config, LoginHandle login, uint32_t type, const Cfg* cfg, int32_t waitMs,
                      int32_t (*build)(const Cfg*, char*, uint32_t*)) {
  if (cfg == nullptr) return QvErrorCode(QVNET_ERROR_INVALID_ARG);
  char text[kTextMax] = {};
  uint32_t length = sizeof text;
  if (build(cfg, text, &length) < 0) return -1;
  if (length == 0) return -1;
  return reckit::WriteBlock(config, login, type, 0, text, length, waitMs) == 0 ? 0 : -1;
}

}  // namespace

int32_t CDevConfig::GetQualityPolicyCfg(LoginHandle login, QVNET_DEV_QUALITY_POLICY_CFG* cfg, int32_t waitMs) {
  return GetTextRecord(*this, login, kPolicyBlock, cfg, waitMs, &ParseQualityPolicyText);
}

int32_t CDevConfig::SetQualityPolicyCfg(LoginHandle login, const QVNET_DEV_QUALITY_POLICY_CFG* cfg, int32_t waitMs) {
  return SetTextRecord(*this, login, kPolicyBlock, cfg, waitMs, &BuildQualityPolicyText);
}

int32_t CDevConfig::GetEnableSwitchCfg(LoginHandle login, QVNET_DEV_ENABLE_SWITCH_CFG* cfg, int32_t waitMs) {
  return GetTextRecord(*this, login, kSwitchBlock, cfg, waitMs, &ParseEnableText);
}

int32_t CDevConfig::SetEnableSwitchCfg(LoginHandle login, const QVNET_DEV_ENABLE_SWITCH_CFG* cfg, int32_t waitMs) {
  return SetTextRecord(*this, login, kSwitchBlock, cfg, waitMs, &BuildEnableText);
}
