// Command 54 (per-channel intelligent-analysis settings) and commands 67 and 68 (the
// ATM data overlay's choices and the overlay in use): lists sent as repeated keys,
// fields with several values separated by "&&".
#include <algorithm>
#include <cstring>

#include "config/record_kit.h"
#include "config/text_reply_scan.h"
#include "config/text_request.h"
#include "control/dev_config_ex.h"
#include "control/dev_config_ex_text.h"
#include "core/last_error.h"
#include "core/text_utils.h"

namespace {

const char kIntelligentParameter[] = "Karvo.Device.Oem.Pelto.Intelligent.General";
const char kAtmGeneralParameter[] = "Karvo.Device.ATM.Overlap.General";
const char kAtmConfigParameter[] = "Karvo.Device.ATM.Overlap.Config";
// A reply of 16 channels with 144 presets each.
constexpr uint32_t kIntelligentReplySize = 65536;
const char* const kLocations[] = {"LeftTop", "LeftBottom", "RightTop", "RightBottom"};

// The device's video channels, at most the record's.
int32_t DeviceChannels(LoginHandle login) {
  return std::min<int32_t>(reckit::ChannelCount(login), QVNET_DEV_INTELLIGENT_CHANNELS);
}

}  // namespace

int32_t ParseIntelligentReply(const char* reply, uint32_t length, int32_t channels,
                              QVNET_DEV_INTELLIGENT_GENERAL_CFG* cfg) {
  if (cfg == nullptr) return -1;
  channels = std::max(0, std::min<int32_t>(channels, QVNET_DEV_INTELLIGENT_CHANNELS));
  const std::string text = ExtReplyText(reply, length);
  int32_t presets = 0;
  const char* cursor = ExtKeyInt(text.c_str(), "ChnPresetNum:", &presets);
  if (cursor == nullptr) return -1;
  // The record holds 144 presets per channel: its count says how many it holds.
  presets = std::max(0, std::min<int32_t>(presets, QVNET_DEV_INTELLIGENT_PRESETS));
  cfg->nPresetNum = presets;
  std::string value;
  CStrParse fields;
  fields.SetSeparator("&&");
  for (int32_t c = 0; c < channels; ++c) {
    cursor = ExtKeyValue(cursor, "ChnIntellInfo:", &value);
    if (cursor == nullptr || !fields.Parse(value)) return -1;
    // The channel counted from 1: a field that is no such number refuses the reply.
    int64_t number = 0;
    if (!ReadDeviceNumber(fields.GetWord(0), 1, kI32Max, &number, NumberText::kLeading)) return -1;
    const int64_t index = number - 1;
    if (index >= channels) return 1;
    const std::string name = fields.GetWord(1);
    if (name.size() >= 16) return -1;
    QVNET_DEV_INTELLIGENT_CHANNEL& entry = cfg->stChannel[index];
    ExtCopyField(entry.szName, sizeof entry.szName, name);
    entry.nValue = fields.GetInt(2);
    for (int32_t k = 0; k < presets; ++k) {
      cursor = ExtKeyValue(cursor, "ChnPresetInfo:", &value);
      if (cursor == nullptr || !fields.Parse(value)) return -1;
      entry.stPreset[k].byEnable = fields.GetInt(0) > 0 ? 1 : 0;
      entry.stPreset[k].byNumber = static_cast<uint8_t>(fields.GetInt(1));
    }
  }
  return 1;
}

int32_t ParseAtmGeneralReply(const char* reply, uint32_t length, QVNET_DEV_ATM_OVERLAP_GENERAL* cfg) {
  if (cfg == nullptr) return QvErrorCode(QVNET_ERROR_INVALID_ARG);
  const std::string text = ExtReplyText(reply, length);
  std::string value;
  ExtEachValue(text.c_str(), "DataSource:", UINT32_MAX, [cfg](uint32_t, const std::string& v) {
    if (v == "Net") cfg->dwDataSource += 1;
    if (v == "Com") cfg->dwDataSource += 2;
  });
  uint32_t slot = 0;
  for (const char* at = text.c_str();
       slot < QVNET_DEV_ATM_PROTOCOLS && (at = ExtKeyValue(at, "Protocol:", &value)) != nullptr;) {
    if (value.size() > 32) continue;  // too long for a slot: skipped
    ExtCopyField(cfg->szProtocol[slot], sizeof cfg->szProtocol[slot], value);
    ++slot;
  }
  return 0;
}

int32_t ParseAtmOverlapReply(const char* reply, uint32_t length, QVNET_DEV_ATM_OVERLAP_CFG* cfg) {
  if (cfg == nullptr) return QvErrorCode(QVNET_ERROR_INVALID_ARG);
  const std::string text = ExtReplyText(reply, length);
  const char* t = text.c_str();
  std::string value;
  if (ExtKeyValue(t, "DataSource:", &value) == nullptr) return -1;
  if (value == "Net")
    cfg->nDataSource = 1;
  else if (value == "Com")
    cfg->nDataSource = 2;
  else
    return -1;
  if (ExtKeyValue(t, "Protocol:", &value) == nullptr) return -1;
  ExtCopyField(cfg->szProtocol, 33, value);
  ExtEachValue(t, "Channel:", UINT32_MAX, [cfg](uint32_t, const std::string& v) {
    cfg->dwChannelMask |= 1u << (static_cast<uint32_t>(ParseDecimal(v.c_str())) % 32);
  });
  ExtEachValue(t, "Mode:", UINT32_MAX, [cfg](uint32_t, const std::string& v) {
    if (v == "Preview") cfg->byMode = static_cast<uint8_t>(cfg->byMode + 1);
    if (v == "Encode") cfg->byMode = static_cast<uint8_t>(cfg->byMode + 2);
  });
  if (ExtKeyValue(t, "Location:", &value) == nullptr) return -1;
  cfg->byLocation = 0;
  for (uint8_t i = 0; i < 4; ++i)
    if (value == kLocations[i]) {
      cfg->byLocation = static_cast<uint8_t>(i + 1);
      break;
    }
  return 0;
}

// ---------------------------------------------------------------------------
// Command 54

int32_t CDevConfigEx::GetIntelligentGeneralCfg(const DevConfigGetArgs& args) {
  if (args.login == 0) return -1;
  QVNET_DEV_INTELLIGENT_GENERAL_CFG* cfg = ExtZeroedRecord<QVNET_DEV_INTELLIGENT_GENERAL_CFG>(args);
  if (cfg == nullptr) return QvErrorCode(QVNET_ERROR_INVALID_ARG);
  const std::string text = ExtQueryText(kTextGetParameterNames, kIntelligentParameter);
  const int32_t channels = DeviceChannels(args.login);
  return ExtQueryRecord(m_pManager, args,
                        {kTextCmd54Get, text.c_str(), kIntelligentReplySize, QVNET_ERROR_GETCFG_INTELLIGENT_GENERAL},
                        cfg, [channels](const char* reply, uint32_t length, QVNET_DEV_INTELLIGENT_GENERAL_CFG* c) {
                          return ParseIntelligentReply(reply, length, channels, c);
                        });
}

int32_t CDevConfigEx::SetIntelligentGeneralCfg(const DevConfigSetArgs& args) {
  if (args.login == 0) return -1;
  const QVNET_DEV_INTELLIGENT_GENERAL_CFG* cfg = ExtSetRecord<QVNET_DEV_INTELLIGENT_GENERAL_CFG>(args);
  if (cfg == nullptr) return QvErrorCode(QVNET_ERROR_INVALID_ARG);
  const int32_t channels = DeviceChannels(args.login);
  const int32_t presets = std::max(0, std::min<int32_t>(cfg->nPresetNum, QVNET_DEV_INTELLIGENT_PRESETS));
  // The text is as long as the channels and presets need.
  std::string text = ExtRequestHead(kTextSetParameterNames, kIntelligentParameter);
  for (int32_t c = 0; c < channels; ++c) {
    const QVNET_DEV_INTELLIGENT_CHANNEL& entry = cfg->stChannel[c];
    const std::string info = std::to_string(c + 1) + "&&" + ExtFieldText(entry.szName, sizeof entry.szName) + "&&" +
                             std::to_string(entry.nValue);
    if (!ExtAppendLine(text, "ChnIntellInfo", info)) return QvErrorCode(QVNET_ERROR_INVALID_ARG);
    for (int32_t k = 0; k < presets; ++k)
      ExtAppendLine(text, "ChnPresetInfo",
                    std::to_string(entry.stPreset[k].byEnable) + "&&" + std::to_string(entry.stPreset[k].byNumber));
  }
  EndParameterRequest(text);
  return ExtTextSetup(m_pManager, args.login, kTextCmd54Set, text.c_str(), args.waitMs,
                      QVNET_ERROR_SETCFG_INTELLIGENT_GENERAL);
}

// ---------------------------------------------------------------------------
// Commands 67 and 68

int32_t CDevConfigEx::GetAtmOverlapGeneral(const DevConfigGetArgs& args) {
  QVNET_DEV_ATM_OVERLAP_GENERAL* cfg = ExtZeroedRecord<QVNET_DEV_ATM_OVERLAP_GENERAL>(args);
  if (cfg == nullptr) return QvErrorCode(QVNET_ERROR_INVALID_ARG);
  const std::string text = ExtQueryText(kTextGetParameterValues, kAtmGeneralParameter);
  return ExtQueryRecord(m_pManager, args, {kTextCmd67Get, text.c_str(), 1024, QVNET_ERROR_GETCFG_ATM_OVERLAP_GENERAL},
                        cfg, &ParseAtmGeneralReply);
}

int32_t CDevConfigEx::GetAtmOverlapCfg(const DevConfigGetArgs& args) {
  QVNET_DEV_ATM_OVERLAP_CFG* cfg = ExtZeroedRecord<QVNET_DEV_ATM_OVERLAP_CFG>(args);
  if (cfg == nullptr) return QvErrorCode(QVNET_ERROR_INVALID_ARG);
  const std::string text = ExtQueryText(kTextGetParameterValues, kAtmConfigParameter);
  return ExtQueryRecord(m_pManager, args, {kTextCmd68Get, text.c_str(), 1024, QVNET_ERROR_GETCFG_ATM_OVERLAP}, cfg,
                        &ParseAtmOverlapReply);
}

int32_t CDevConfigEx::SetAtmOverlapCfg(const DevConfigSetArgs& args) {
  const int32_t invalid = QvErrorCode(QVNET_ERROR_INVALID_ARG);
  const QVNET_DEV_ATM_OVERLAP_CFG* cfg = ExtSetRecord<QVNET_DEV_ATM_OVERLAP_CFG>(args);
  if (cfg == nullptr) return invalid;
  if (cfg->nDataSource != 1 && cfg->nDataSource != 2) return invalid;
  if (cfg->byLocation < 1 || cfg->byLocation > 4) return invalid;
  std::string text = ExtRequestHead(kTextSetParameterValues, kAtmConfigParameter);
  ExtAppendLine(text, "DataSource", std::string(cfg->nDataSource == 1 ? "Net" : "Com"));
  if (!ExtAppendLine(text, "Protocol", ExtFieldText(cfg->szProtocol, sizeof cfg->szProtocol))) return invalid;
  for (int32_t n = 0; n < 32; ++n)
    if ((cfg->dwChannelMask >> n) & 1u) ExtAppendLine(text, "Channel", n);
  if (cfg->byMode & 1u) text += "Mode:Preview\r\n";
  if (cfg->byMode & 2u) text += "Mode:Encode\r\n";
  // The text ends with the location line.
  ExtAppendLine(text, "Location", std::string(kLocations[cfg->byLocation - 1]));
  return ExtTextSetup(m_pManager, args.login, kTextCmd68Set, text.c_str(), args.waitMs, QVNET_ERROR_SETCFG_ATM_OVERLAP);
}
