// Command 48: the network sniffer settings of one group, carried as three levels of
// parameters (group, frame, content), each entry in an envelope of its own.
#include <cstring>

#include "config/text_request.h"
#include "control/dev_config_ex.h"
#include "control/dev_config_ex_text.h"
#include "core/last_error.h"
#include "core/text_utils.h"

namespace {

const char kGroupParameter[] = "Karvo.Device.Network.Sniffer.Cfg.Group";
const char kFrameParameter[] = "Karvo.Device.Network.Sniffer.Cfg.Group.Frame";
const char kContentParameter[] = "Karvo.Device.Network.Sniffer.Cfg.Group.Frame.Content";
const char kEnvelopeOpen[] = "<Envelope>\r\n";
const char kEnvelopeClose[] = "</Envelope>";
// An envelope of a setup goes out only when it stays below this length.
constexpr size_t kEnvelopeLimit = 512;
constexpr uint32_t kReplySize = 16500;

std::string Envelope(const char* parameter, int32_t group, int32_t frame, int32_t content) {
  std::string text = kEnvelopeOpen;
  ExtAppendLine(text, "ParameterName", std::string(parameter));
  ExtAppendLine(text, "GroupID", group);
  if (frame > 0) ExtAppendLine(text, "FrameID", frame);
  if (content > 0) ExtAppendLine(text, "ContentID", content);
  return text;
}

}  // namespace

std::string BuildSnifferQuery(int32_t group) {
  std::string text = "Method:GetParameterValues\r\n";
  auto close = [&text] { text += std::string(kEnvelopeClose) + "\r\n"; };
  text += Envelope(kGroupParameter, group, 0, 0);
  close();
  for (int32_t f = 1; f <= QVNET_DEV_SNIFFER_FRAMES; ++f) {
    text += Envelope(kFrameParameter, group, f, 0);
    close();
    for (int32_t c = 1; c <= QVNET_DEV_SNIFFER_CONTENTS; ++c) {
      text += Envelope(kContentParameter, group, f, c);
      close();
    }
  }
  EndParameterRequest(text);
  return text;
}

std::string BuildSnifferSetup(int32_t group, const QVNET_DEV_SNIFFER_CFG& cfg) {
  std::string text = "Method:SetParameterValues\r\n";
  bool ok = true;
  auto append = [&](std::string envelope) {
    envelope += std::string(kEnvelopeClose) + "\r\n";
    if (envelope.size() < kEnvelopeLimit) text += envelope;
  };
  std::string e = Envelope(kGroupParameter, group, 0, 0);
  ok = ok && ExtAppendLine(e, "SrcIP", ExtFieldText(cfg.szSrcIP, sizeof cfg.szSrcIP));
  ok = ok && ExtAppendLine(e, "SrcPort", cfg.nSrcPort);
  ok = ok && ExtAppendLine(e, "DestIP", ExtFieldText(cfg.szDestIP, sizeof cfg.szDestIP));
  ok = ok && ExtAppendLine(e, "DestPort", cfg.nDestPort);
  ok = ok && ExtAppendLine(e, "ProtocolEnable", cfg.nProtocolEnable > 0 ? 1 : 0);
  ok = ok && ExtAppendLine(e, "ProtocolName", ExtFieldText(cfg.szProtocolName, sizeof cfg.szProtocolName));
  ok = ok && ExtAppendLine(e, "DateScopeEnable", cfg.nDateScopeEnable);
  ok = ok && ExtAppendLine(e, "DisplayPositon", cfg.nDisplayPosition);
  ok = ok && ExtAppendLine(e, "ChannelMask", cfg.nChannelMask);
  ok = ok && ExtAppendLine(e, "SnifferMode", cfg.nSnifferMode);
  append(e);
  for (int32_t f = 0; f < QVNET_DEV_SNIFFER_FRAMES; ++f) {
    const QVNET_DEV_SNIFFER_FRAME& frame = cfg.stFrame[f];
    e = Envelope(kFrameParameter, group, f + 1, 0);
    ok = ok && ExtAppendLine(e, "Offset", frame.nOffset);
    ok = ok && ExtAppendLine(e, "Length", frame.nLength);
    ok = ok && ExtAppendLine(e, "Key", ExtFieldText(frame.szKey, sizeof frame.szKey));
    append(e);
    for (int32_t c = 0; c < QVNET_DEV_SNIFFER_CONTENTS; ++c) {
      const QVNET_DEV_SNIFFER_CONTENT& content = frame.stContent[c];
      e = Envelope(kContentParameter, group, f + 1, c + 1);
      ok = ok && ExtAppendLine(e, "Offset", content.nOffset);
      ok = ok && ExtAppendLine(e, "Offset2", content.nOffset2);
      ok = ok && ExtAppendLine(e, "Length", content.nLength);
      ok = ok && ExtAppendLine(e, "Length2", content.nLength2);
      ok = ok && ExtAppendLine(e, "KeyTitle", ExtFieldText(content.szKeyTitle, sizeof content.szKeyTitle));
      append(e);
    }
  }
  // A text field holding a line break would add lines of its own: nothing is sent.
  if (!ok) return std::string();
  EndParameterRequest(text);
  return text;
}

int32_t ParseSnifferReply(const char* reply, uint32_t length, QVNET_DEV_SNIFFER_CFG* cfg) {
  if (cfg == nullptr) return QvErrorCode(QVNET_ERROR_INVALID_ARG);
  const std::string text = ExtReplyText(reply, length);
  CStrParse pieces;
  pieces.SetSeparator(kEnvelopeClose);
  if (!pieces.Parse(text)) return 0;
  const auto missing = [cfg] {
    std::memset(cfg, 0, sizeof *cfg);
    return QvErrorCode(QVNET_ERROR_BAD_REPLY);
  };
  for (std::string piece : pieces.Words()) {
    piece += "\r\n";  // the last value line ends like the others
    std::string name;
    if (ExtKeyValue(piece.c_str(), "ParameterName:", &name) == nullptr) continue;
    const char* p = piece.c_str();
    int32_t group = 0, frameId = 0, contentId = 0;
    if (name == kGroupParameter) {
      if (!ExtReadFields(p, {{"GroupID:", &group}})) continue;  // the group is read, not compared
      std::memset(cfg, 0, sizeof *cfg);
      if (!ExtReadFields(p, {{"SrcIP:", cfg->szSrcIP, sizeof cfg->szSrcIP},
                             {"SrcPort:", &cfg->nSrcPort},
                             {"DestIP:", cfg->szDestIP, sizeof cfg->szDestIP},
                             {"DestPort:", &cfg->nDestPort},
                             {"ProtocolEnable:", &cfg->nProtocolEnable},
                             {"ProtocolName:", cfg->szProtocolName, sizeof cfg->szProtocolName},
                             {"DateScopeEnable:", &cfg->nDateScopeEnable},
                             {"DisplayPositon:", &cfg->nDisplayPosition},
                             {"ChannelMask:", &cfg->nChannelMask},
                             {"SnifferMode:", &cfg->nSnifferMode}}))
        return missing();
      cfg->nProtocolEnable = cfg->nProtocolEnable > 0 ? 1 : 0;
    } else if (name == kFrameParameter) {
      if (!ExtReadFields(p, {{"GroupID:", &group}, {"FrameID:", &frameId}})) continue;
      // A frame the record has no place for is skipped.
      if (frameId < 1 || frameId > QVNET_DEV_SNIFFER_FRAMES) continue;
      QVNET_DEV_SNIFFER_FRAME& frame = cfg->stFrame[frameId - 1];
      frame.nOffset = frame.nLength = 0;
      std::memset(frame.szKey, 0, sizeof frame.szKey);
      if (!ExtReadFields(
              p, {{"Offset:", &frame.nOffset}, {"Length:", &frame.nLength}, {"Key:", frame.szKey, sizeof frame.szKey}}))
        return missing();
    } else if (name == kContentParameter) {
      if (!ExtReadFields(p, {{"GroupID:", &group}, {"FrameID:", &frameId}, {"ContentID:", &contentId}})) continue;
      if (frameId < 1 || frameId > QVNET_DEV_SNIFFER_FRAMES) continue;
      if (contentId < 1 || contentId > QVNET_DEV_SNIFFER_CONTENTS) continue;
      QVNET_DEV_SNIFFER_CONTENT& content = cfg->stFrame[frameId - 1].stContent[contentId - 1];
      std::memset(&content, 0, sizeof content);
      if (!ExtReadFields(p, {{"Offset:", &content.nOffset},
                             {"Offset2:", &content.nOffset2},
                             {"Length:", &content.nLength},
                             {"Length2:", &content.nLength2},
                             {"KeyTitle:", content.szKeyTitle, sizeof content.szKeyTitle}}))
        return missing();
    }
  }
  return 0;
}

int32_t CDevConfigEx::GetSnifferCfg(const DevConfigGetArgs& args) {
  QVNET_DEV_SNIFFER_CFG* cfg = ExtZeroedRecord<QVNET_DEV_SNIFFER_CFG>(args);
  if (cfg == nullptr) return QvErrorCode(QVNET_ERROR_INVALID_ARG);
  const std::string query = BuildSnifferQuery(args.channel + 1);
  return ExtQueryRecord(m_pManager, args, {kTextSnifferGet, query.c_str(), kReplySize, QVNET_ERROR_GETCFG_SNIFFER}, cfg,
                        &ParseSnifferReply);
}

int32_t CDevConfigEx::SetSnifferCfg(const DevConfigSetArgs& args) {
  const QVNET_DEV_SNIFFER_CFG* cfg = ExtSetRecord<QVNET_DEV_SNIFFER_CFG>(args);
  if (cfg == nullptr) return QvErrorCode(QVNET_ERROR_INVALID_ARG);
  const std::string text = BuildSnifferSetup(args.channel + 1, *cfg);
  if (text.empty()) return QvErrorCode(QVNET_ERROR_INVALID_ARG);
  return ExtTextSetup(m_pManager, args.login, kTextSnifferSet, text.c_str(), args.waitMs, QVNET_ERROR_SETCFG_SNIFFER);
}
