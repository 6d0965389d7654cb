// Commands 64 and 69: a TV-wall decoder's abilities with the source of each decoder
// channel, and the tour of one display channel.
#include <algorithm>
#include <cstring>

#include "config/decoder_device.h"
#include "config/text_reply_scan.h"
#include "config/text_request.h"
#include "control/dev_config_ex.h"
#include "control/dev_config_ex_text.h"
#include "core/last_error.h"
#include "core/manager.h"

namespace {

const char kTourParameter[] = "Karvo.Device.Decode.TourCfg";
constexpr uint32_t kDecoderInfoReplySize = 512;
constexpr uint32_t kTourReplySize = 4096;
// The tour text goes out in a buffer of this size on the device's side.
constexpr size_t kTourTextLimit = 4096;

}  // namespace

int32_t ParseDecoderAbilityReply(const char* reply, uint32_t length, QVNET_DEV_DECODER_ENCODER_CFG* cfg) {
  if (cfg == nullptr) return QvErrorCode(QVNET_ERROR_INVALID_ARG);
  const std::string text = ExtReplyText(reply, length);
  const char* t = text.c_str();
  int32_t count = 0;
  if (ExtKeyInt(t, "ChannelNum:", &count) == nullptr) return QvErrorCode(QVNET_ERROR_BAD_REPLY);
  // The record holds 32 decoder channels.
  cfg->nChannelNum = std::max(0, std::min<int32_t>(count, QVNET_DEV_DECODER_CHANNELS));
  int32_t value = 0;
  if (ExtKeyInt(t, "HDAbility:", &value) != nullptr) cfg->byHDAbility = static_cast<uint8_t>(value);
  std::string s;
  cfg->byTVAdjust = ExtKeyValue(t, "TVAdjust:", &s) == nullptr || s == "True" ? 1 : 0;
  cfg->byTourMaxChn = static_cast<uint8_t>(DecoderTourMax(reply, length));
  cfg->byRemotePTZControl = ExtKeyValue(t, "RemotePTZControl:", &s) != nullptr && s == "True" ? 1 : 0;
  return 0;
}

int32_t DecoderTourMax(const char* reply, uint32_t length) {
  const std::string text = ExtReplyText(reply, length);
  std::string s;
  int32_t max = 0;
  if (ExtKeyValue(text.c_str(), "DecodeTour:", &s) == nullptr) return 0;
  if (ExtKeyInt(text.c_str(), "TourMaxChn:", &max) == nullptr) return 0;
  return max;
}

int32_t ParseDecodeTourReply(const char* reply, uint32_t length, QVNET_DEV_DECODE_TOUR_CFG* cfg) {
  if (cfg == nullptr) return QvErrorCode(QVNET_ERROR_INVALID_ARG);
  const std::string text = ExtReplyText(reply, length);
  const char* t = text.c_str();
  QVNET_DEV_DECODE_TOUR_ITEM* items = cfg->stItem;
  const uint32_t max = QVNET_DEV_DECODE_TOUR_MAX;
  ExtEachValue(t, "IP:", max, [&](uint32_t n, const std::string& v) {
    if (v.size() < 16) ExtCopyField(items[n].szIP, sizeof items[n].szIP, v);
  });
  ExtEachValue(t, "Port:", max, [&](uint32_t n, const std::string& v) { items[n].nPort = ParseDecimal(v.c_str()); });
  ExtEachValue(t, "DstChn:", max,
               [&](uint32_t n, const std::string& v) { items[n].nDstChn = ParseDecimal(v.c_str()); });
  ExtEachValue(t, "DstPicType:", max, [&](uint32_t n, const std::string& v) {
    if (v == "main") items[n].nPicType = 0;
    if (v == "second") items[n].nPicType = 1;
  });
  ExtEachValue(t, "UserName:", max, [&](uint32_t n, const std::string& v) {
    if (v.size() < 32) ExtCopyField(items[n].szUserName, sizeof items[n].szUserName, v);
  });
  ExtEachValue(t, "PassWord:", max, [&](uint32_t n, const std::string& v) {
    if (v.size() < 32) ExtCopyField(items[n].szPassword, sizeof items[n].szPassword, v);
  });
  cfg->dwCount = ExtEachValue(t, "Interval:", max, [&](uint32_t n, const std::string& v) {
    if (v.size() < 32) items[n].nInterval = ParseDecimal(v.c_str());
  });
  return 0;
}

// ---------------------------------------------------------------------------
// Command 64

int32_t CDevConfigEx::GetDecoderEncoderCfg(const DevConfigGetArgs& args) {
  QVNET_DEV_DECODER_ENCODER_CFG* cfg = ExtZeroedRecord<QVNET_DEV_DECODER_ENCODER_CFG>(args);
  if (args.login == 0 || cfg == nullptr) return QvErrorCode(QVNET_ERROR_INVALID_ARG);
  std::vector<char> reply(kDecoderInfoReplySize, '\0');
  uint32_t length = 0;
  const int32_t result = TextQuery(m_pManager, args.login, kTextDecChannels, nullptr, reply.data(),
                                   kDecoderInfoReplySize, &length, args.waitMs);
  if (result < 0) return result;
  const int32_t parsed = ParseDecoderAbilityReply(reply.data(), length, cfg);
  if (parsed < 0) return parsed;
  CDecoderDevice* decoder = m_pManager->m_pDecoderDevice;
  if (decoder == nullptr) return -1;
  int32_t last = 0;
  for (int32_t c = 0; c < cfg->nChannelNum; ++c) {
    last = decoder->QueryDecEncoderInfo(args.login, c, &cfg->stEncoder[c], args.waitMs);
    if (last < 0) return last;
  }
  return last;
}

int32_t CDevConfigEx::SetDecoderEncoderCfg(const DevConfigSetArgs& args) {
  const QVNET_DEV_DECODER_ENCODER_CFG* cfg = ExtSetRecord<QVNET_DEV_DECODER_ENCODER_CFG>(args);
  if (args.login == 0 || cfg == nullptr) return -1;
  if (cfg->nChannelNum <= 0) return -1;
  CDecoderDevice* decoder = m_pManager->m_pDecoderDevice;
  if (decoder == nullptr) return -1;
  const int32_t count = std::min<int32_t>(cfg->nChannelNum, QVNET_DEV_DECODER_CHANNELS);
  bool failed = false;
  for (int32_t c = 0; c < count; ++c)
    if (decoder->SwitchDecTVEncoder(args.login, c, &cfg->stEncoder[c], 0) == 0) failed = true;
  // Any channel whose switch did not start fails the whole write.
  return failed ? QvErrorCode(QVNET_ERROR_SETCFG_DECODER_ENCODER) : 0;
}

// ---------------------------------------------------------------------------
// Command 69. The tour texts carry the sources' passwords: they are never written to
// the debug output.

int32_t CDevConfigEx::GetDecodeTourCfg(const DevConfigGetArgs& args) {
  QVNET_DEV_DECODE_TOUR_CFG* cfg = ExtZeroedRecord<QVNET_DEV_DECODE_TOUR_CFG>(args);
  if (cfg == nullptr) return QvErrorCode(QVNET_ERROR_INVALID_ARG);
  std::string text = ExtRequestHead(kTextGetParameterValues, kTourParameter);
  ExtAppendLine(text, "DisChn", args.channel + 1);
  EndParameterRequest(text);
  return ExtQueryRecord(m_pManager, args, {kTextCmd69Get, text.c_str(), kTourReplySize, QVNET_ERROR_GETCFG_DECODE_TOUR},
                        cfg, &ParseDecodeTourReply);
}

int32_t CDevConfigEx::SetDecodeTourCfg(const DevConfigSetArgs& args) {
  const int32_t invalid = QvErrorCode(QVNET_ERROR_INVALID_ARG);
  const QVNET_DEV_DECODE_TOUR_CFG* cfg = ExtSetRecord<QVNET_DEV_DECODE_TOUR_CFG>(args);
  if (cfg == nullptr) return invalid;
  // How many entries the decoder takes; without its answer nothing is sent, so the
  // device's tour is not wiped by an empty one.
  std::string info;
  if (ExtTextQuery(m_pManager, args.login, kTextDecChannels, nullptr, kDecoderInfoReplySize, args.waitMs, &info) < 0)
    return QvErrorCode(QVNET_ERROR_SETCFG_DECODE_TOUR);
  const int32_t tourMax = DecoderTourMax(info.data(), static_cast<uint32_t>(info.size()));
  const uint32_t count = std::min<uint32_t>(std::min<uint32_t>(cfg->dwCount, QVNET_DEV_DECODE_TOUR_MAX),
                                            static_cast<uint32_t>(std::max(tourMax, 0)));
  for (uint32_t i = 0; i < count; ++i)
    if (cfg->stItem[i].nPicType != 0 && cfg->stItem[i].nPicType != 1) return invalid;
  std::string text = ExtRequestHead(kTextSetParameterValues, kTourParameter);
  bool ok = ExtAppendLine(text, "DisChn", args.channel + 1);
  for (uint32_t i = 0; i < count && ok; ++i) {
    const QVNET_DEV_DECODE_TOUR_ITEM& item = cfg->stItem[i];
    ok = ok && ExtAppendLine(text, "IP", ExtFieldText(item.szIP, sizeof item.szIP));
    ok = ok && ExtAppendLine(text, "Port", item.nPort);
    ok = ok && ExtAppendLine(text, "DstChn", item.nDstChn);
    ok = ok && ExtAppendLine(text, "DstPicType", std::string(item.nPicType == 0 ? "main" : "second"));
    ok = ok && ExtAppendLine(text, "UserName", ExtFieldText(item.szUserName, sizeof item.szUserName));
    ok = ok && ExtAppendLine(text, "PassWord", ExtFieldText(item.szPassword, sizeof item.szPassword));
    ok = ok && ExtAppendLine(text, "Interval", item.nInterval);
  }
  EndParameterRequest(text);
  // A text holding a line break, or a tour longer than the device's text buffer, is
  // refused before anything is sent.
  if (!ok || text.size() >= kTourTextLimit) {
    std::fill(text.begin(), text.end(), '\0');
    return invalid;
  }
  const int32_t result =
      ExtTextSetup(m_pManager, args.login, kTextCmd69Set, text.c_str(), args.waitMs, QVNET_ERROR_SETCFG_DECODE_TOUR);
  std::fill(text.begin(), text.end(), '\0');
  return result;
}
