// Commands 37 to 42, 49, 53, 56, 65, 66 and 70 and the stream-media query: text
// parameter requests, read back from "Key:value" replies.
#include <strings.h>

#include <algorithm>
#include <cstring>

#include "config/text_reply_scan.h"
#include "config/text_request.h"
#include "control/dev_config_ex.h"
#include "control/dev_config_ex_text.h"
#include "core/last_error.h"
#include "core/manager.h"
#include "core/text_utils.h"

namespace {

constexpr int32_t kBadReply = QvErrorCode(QVNET_ERROR_BAD_REPLY);
constexpr int32_t kInvalidArg = QvErrorCode(QVNET_ERROR_INVALID_ARG);

const char kOsdPortParameter[] = "Karvo.Device.Oem.Sardune.Video.OSD";
const char kVehicleParameter[] = "Karvo.Device.OnVehicle.General";
const char kSipParameter[] = "Karvo.Device.StreamMedia.SIP.Cfg";
const char kStreamMediaParameter[] = "Karvo.Device.StreamMedia.Info";

// Every line of a repeated key, in reply order, until `limit` values were taken or a
// line is missing: fn(value) per line.
template <class Fn>
void EachValue(const std::string& text, const char* key, uint32_t limit, Fn&& fn, int valueSize = 64) {
  const char* from = text.c_str();
  std::string value;
  for (uint32_t n = 0; n < limit; ++n) {
    from = ExtKeyValue(from, key, &value, valueSize);
    if (from == nullptr) return;
    fn(value);
  }
}

// Reads a list of text slots of `width` bytes: the number of slots filled.
uint32_t ReadSlots(const std::string& text, const char* key, char* slots, size_t width, uint32_t count) {
  uint32_t n = 0;
  EachValue(text, key, count, [&](const std::string& v) {
    ExtCopyField(slots + n * width, width, v);
    ++n;
  });
  return n;
}

// Copies at most `count` slots of a caller's list into a block's slots of the same
// width, each within its width less one; slots past the count stay zero.
void CopySlots(char* out, const char* in, size_t width, uint32_t count) {
  for (uint32_t i = 0; i < count; ++i) {
    const std::string v = ExtFieldText(in + i * width, width);
    std::memcpy(out + i * width, v.data(), v.size());
  }
}

template <class T>
T* RecordOf(const DevConfigGetArgs& args) {
  return args.record != nullptr && args.size >= sizeof(T) ? reinterpret_cast<T*>(args.record) : nullptr;
}

template <class T>
const T* RecordOf(const DevConfigSetArgs& args) {
  return args.record != nullptr && args.size >= sizeof(T) ? reinterpret_cast<const T*>(args.record) : nullptr;
}

}  // namespace

// ---------------------------------------------------------------------------
// Reply readers

int32_t ParseIpFilterReply(const char* reply, uint32_t length, QVNET_DEV_IPFILTER_CFG* cfg) {
  if (cfg == nullptr) return kInvalidArg;
  const std::string text = ExtReplyText(reply, length);
  if (ExtKeyInt(text.c_str(), "Enable:", &cfg->nEnable) == nullptr) return kBadReply;
  if (ExtKeyInt(text.c_str(), "Type:", &cfg->nType) == nullptr) return kBadReply;
  cfg->dwBannedNum = ReadSlots(text, "BannedIp:", &cfg->szBannedIP[0][0], 16, QVNET_DEV_IPFILTER_MAX);
  cfg->dwTrustNum = ReadSlots(text, "TrustIp:", &cfg->szTrustIP[0][0], 16, QVNET_DEV_IPFILTER_MAX);
  return 0;
}

int32_t ParseTalkEncodeReply(const char* reply, uint32_t length, QVNET_DEV_TALK_ENCODE_CFG* cfg) {
  if (cfg == nullptr) return kInvalidArg;
  const std::string text = ExtReplyText(reply, length);
  if (ExtKeyInt(text.c_str(), "Compression:", &cfg->nCompression) == nullptr) return kBadReply;
  if (ExtKeyInt(text.c_str(), "Mode:", &cfg->nMode) == nullptr) return kBadReply;
  return 0;
}

int32_t ParseTypeValueReply(const char* reply, uint32_t length, QVNET_DEV_TYPE_VALUE_CFG* cfg) {
  if (cfg == nullptr) return kInvalidArg;
  const std::string text = ExtReplyText(reply, length);
  if (ExtKeyInt(text.c_str(), "nType:", &cfg->nType) == nullptr) return kBadReply;
  if (ExtKeyInt(text.c_str(), "nValue:", &cfg->nValue) == nullptr) return kBadReply;
  return 0;
}

int32_t ParseReceiversReply(const char* reply, uint32_t length, QVNET_DEV_MSG_RECEIVERS_CFG* cfg) {
  if (cfg == nullptr) return kInvalidArg;
  const std::string text = ExtReplyText(reply, length);
  if (ExtKeyInt(text.c_str(), "Enable:", &cfg->nEnable) == nullptr) return kBadReply;
  cfg->dwCount = ReadSlots(text, "Receivers:", &cfg->szReceivers[0][0], 32, QVNET_DEV_MSG_LIST_MAX);
  int32_t type = 0;
  if (ExtKeyInt(text.c_str(), "Type:", &type) != nullptr) cfg->byType = static_cast<uint8_t>(type);
  std::string title;
  if (ExtKeyValue(text.c_str(), "Title:", &title) != nullptr) {
    std::memset(cfg->szTitle, 0, sizeof cfg->szTitle);
    if (Utf8ToAnsi(title.c_str(), cfg->szTitle, sizeof cfg->szTitle) < 0) cfg->szTitle[0] = '\0';
  }
  return 0;
}

int32_t ParseMsgListReply(const char* reply, uint32_t length, const char* key, QVNET_DEV_MSG_LIST_CFG* cfg) {
  if (cfg == nullptr || key == nullptr) return kInvalidArg;
  const std::string text = ExtReplyText(reply, length);
  if (ExtKeyInt(text.c_str(), "Enable:", &cfg->nEnable) == nullptr) return kBadReply;
  cfg->dwCount = ReadSlots(text, key, &cfg->szList[0][0], 32, QVNET_DEV_MSG_LIST_MAX);
  return 0;
}

int32_t ParseDownloadRateReply(const char* reply, uint32_t length, QVNET_DEV_DOWNLOAD_RATE_CFG* cfg) {
  if (cfg == nullptr) return kInvalidArg;
  const std::string text = ExtReplyText(reply, length);
  int32_t rate = 0;
  if (ExtKeyInt(text.c_str(), "DownloadRate:", &rate) == nullptr)
    return QvErrorCode(QVNET_ERROR_DOWNLOAD_RATE_CFG);
  cfg->dwDownloadRate = static_cast<uint32_t>(rate);
  return 1;
}

int32_t ParseVideoFormatReply(const char* reply, uint32_t length, QVNET_DEV_VIDEO_FORMAT_CFG* cfg) {
  if (cfg == nullptr) return kInvalidArg;
  const std::string text = ExtReplyText(reply, length);
  EachValue(text, "SupportItem:", UINT32_MAX, [&](const std::string& v) {
    if (v == "PAL") cfg->dwSupportStandard |= 1u;
    if (v == "NTSC") cfg->dwSupportStandard |= 2u;
  });
  int32_t value = 0;
  if (ExtKeyInt(text.c_str(), "DefaultItem:", &value) == nullptr) return kBadReply;
  cfg->dwDefaultStandard = static_cast<uint32_t>(value);
  EachValue(text, "SupportResolution:", UINT32_MAX, [&](const std::string& v) {
    cfg->dwSupportResolution |= 1u << (static_cast<uint32_t>(ParseDecimal(v.c_str())) % 32);
  });
  if (ExtKeyInt(text.c_str(), "DefaultResolution:", &value) != nullptr)
    cfg->dwDefaultResolution = static_cast<uint32_t>(value);
  return 0;
}

int32_t ParseOsdPortReply(const char* reply, uint32_t length, QVNET_DEV_OSD_PORT_CFG* cfg) {
  if (cfg == nullptr) return kInvalidArg;
  const std::string text = ExtReplyText(reply, length);
  int32_t enable = 0;
  const char* at = ExtKeyInt(text.c_str(), "Enable:", &enable);
  if (at == nullptr) return -1;
  cfg->nEnable = enable != 0 ? 1 : 0;
  // The port follows the enable value.
  if (ExtKeyInt(at, "Port:", &cfg->nPort) == nullptr) return -1;
  return 0;
}

int32_t ParseMarginReply(const char* reply, uint32_t length, QVNET_DEV_MARGIN_CFG* cfg) {
  if (cfg == nullptr) return kInvalidArg;
  const std::string text = ExtReplyText(reply, length);
  if (ExtKeyInt(text.c_str(), "Top:", &cfg->nTop) == nullptr) return kBadReply;
  if (ExtKeyInt(text.c_str(), "Bottom:", &cfg->nBottom) == nullptr) return kBadReply;
  if (ExtKeyInt(text.c_str(), "Left:", &cfg->nLeft) == nullptr) return kBadReply;
  if (ExtKeyInt(text.c_str(), "Right:", &cfg->nRight) == nullptr) return kBadReply;
  return 0;
}

int32_t ParseVehicleReply(const char* reply, uint32_t length, QVNET_DEV_VEHICLE_CFG* cfg) {
  if (cfg == nullptr) return kInvalidArg;
  const std::string text = ExtReplyText(reply, length);
  int32_t v = 0;
  if (ExtKeyInt(text.c_str(), "AutoBoot.Enable:", &v) == nullptr) return kBadReply;
  cfg->nAutoBootEnable = v > 0 ? 1 : 0;
  if (ExtKeyInt(text.c_str(), "AutoBoot.Day:", &cfg->nAutoBootDay) == nullptr) return kBadReply;
  if (ExtKeyInt(text.c_str(), "AutoShutDown.Enable:", &v) == nullptr) return kBadReply;
  cfg->nAutoShutDownEnable = v > 0 ? 1 : 0;
  if (ExtKeyInt(text.c_str(), "AutoShutDown.Day:", &cfg->nAutoShutDownDay) == nullptr) return kBadReply;
  if (ExtKeyInt(text.c_str(), "AutoShutDown.DelayTime:", &cfg->nShutDownDelayTime) == nullptr) return kBadReply;
  std::string action;
  if (ExtKeyValue(text.c_str(), "Event.NoDisk:", &action) == nullptr) return kBadReply;
  if (action == "Ignore")
    cfg->nNoDiskAction = 1;
  else if (action == "Reboot")
    cfg->nNoDiskAction = 2;
  else
    return kBadReply;
  return 0;
}

int32_t ParseSipReply(const char* reply, uint32_t length, QVNET_DEV_SIP_CFG* cfg) {
  if (cfg == nullptr) return kInvalidArg;
  const int32_t failed = QvErrorCode(QVNET_ERROR_GETCFG_SIP);
  const std::string text = ExtReplyText(reply, length);
  const char* t = text.c_str();
  constexpr int kSize = 128;
  std::string s;
  if (ExtKeyInt(t, "UnregisterOnReboot:", &cfg->nUnregisterOnReboot, kSize) == nullptr) return failed;
  if (ExtKeyValue(t, "AccoutName:", &s, kSize) == nullptr) return failed;
  ExtCopyField(cfg->szAccountName, sizeof cfg->szAccountName, s);
  if (ExtKeyValue(t, "SIPServer:", &s, kSize) == nullptr) return failed;
  ExtCopyField(cfg->szSIPServer, sizeof cfg->szSIPServer, s);
  if (ExtKeyValue(t, "Proxy:", &s, kSize) == nullptr) return failed;
  ExtCopyField(cfg->szProxy, sizeof cfg->szProxy, s);
  if (ExtKeyInt(t, "UserID:", &cfg->nUserID, kSize) == nullptr) return failed;
  if (ExtKeyInt(t, "AuthID:", &cfg->nAuthID, kSize) == nullptr) return failed;
  if (ExtKeyValue(t, "AuthPassword:", &s, kSize) == nullptr) return failed;
  ExtCopyField(cfg->szAuthPassword, sizeof cfg->szAuthPassword, s);
  if (ExtKeyValue(t, "STUNServer:", &s, kSize) == nullptr) return failed;
  ExtCopyField(cfg->szSTUNServer, sizeof cfg->szSTUNServer, s);
  if (ExtKeyInt(t, "RegExpiration:", &cfg->nRegExpiration, kSize) == nullptr) return failed;
  if (ExtKeyInt(t, "LocalSIPPort:", &cfg->nLocalSIPPort, kSize) == nullptr) return failed;
  if (ExtKeyInt(t, "LocalRTPPort:", &cfg->nLocalRTPPort, kSize) == nullptr) return failed;
  return 0;
}

int32_t ParseStreamMediaReply(const char* reply, uint32_t length, int32_t* protocol) {
  const int32_t failed = QvErrorCode(QVNET_ERROR_GET_STREAM_MEDIA_INFO);
  if (protocol == nullptr) return kInvalidArg;
  const std::string text = ExtReplyText(reply, length);
  std::string value;
  if (ExtKeyValue(text.c_str(), "ProtocolType:", &value) == nullptr) return failed;
  if (value.empty())
    *protocol = 0;
  else if (strcasecmp(value.c_str(), "SIP") == 0)
    *protocol = 1;
  else if (strcasecmp(value.c_str(), "RTSP") == 0)
    *protocol = 2;
  else
    return failed;
  return 0;
}

// ---------------------------------------------------------------------------
// Command 37: IP filter

int32_t CDevConfigEx::GetIpFilterCfg(const DevConfigGetArgs& args) {
  QVNET_DEV_IPFILTER_CFG* cfg = RecordOf<QVNET_DEV_IPFILTER_CFG>(args);
  if (args.login == 0) return -1;
  if (cfg == nullptr) return kInvalidArg;
  std::memset(cfg, 0, sizeof *cfg);
  cfg->dwSize = sizeof *cfg;
  std::string reply;
  if (ExtTextQuery(m_pManager, args.login, kTextIpFilterGet, nullptr, kIpFilterReplySize, args.waitMs, &reply) < 0)
    return QvErrorCode(QVNET_ERROR_GETCFG_IPFILTER);
  return ParseIpFilterReply(reply.data(), static_cast<uint32_t>(reply.size()), cfg);
}

int32_t CDevConfigEx::SetIpFilterCfg(const DevConfigSetArgs& args) {
  const QVNET_DEV_IPFILTER_CFG* cfg = RecordOf<QVNET_DEV_IPFILTER_CFG>(args);
  if (cfg == nullptr) return kInvalidArg;
  IpFilterSetBlock block;
  std::memset(&block, 0, sizeof block);
  block.enable = cfg->nEnable;
  block.type = cfg->nType;
  block.bannedCount = std::min<uint32_t>(cfg->dwBannedNum, QVNET_DEV_IPFILTER_MAX);
  CopySlots(&block.banned[0][0], &cfg->szBannedIP[0][0], 16, block.bannedCount);
  block.trustCount = std::min<uint32_t>(cfg->dwTrustNum, QVNET_DEV_IPFILTER_MAX);
  CopySlots(&block.trusted[0][0], &cfg->szTrustIP[0][0], 16, block.trustCount);
  if (!ExtTextSetup(m_pManager, args.login, kTextIpFilterSet, &block, args.waitMs))
    return QvErrorCode(QVNET_ERROR_SETCFG_IPFILTER);
  return 0;
}

// ---------------------------------------------------------------------------
// Command 38: talk encoding

int32_t CDevConfigEx::GetTalkEncodeCfg(const DevConfigGetArgs& args) {
  QVNET_DEV_TALK_ENCODE_CFG* cfg = RecordOf<QVNET_DEV_TALK_ENCODE_CFG>(args);
  if (args.login == 0) return -1;
  if (cfg == nullptr) return kInvalidArg;
  std::memset(cfg, 0, sizeof *cfg);
  cfg->dwSize = sizeof *cfg;
  std::string reply;
  if (ExtTextQuery(m_pManager, args.login, kTextTalkEncodeGet, nullptr, 1024, args.waitMs, &reply) < 0)
    return QvErrorCode(QVNET_ERROR_GETCFG_TALK_ENCODE);
  return ParseTalkEncodeReply(reply.data(), static_cast<uint32_t>(reply.size()), cfg);
}

int32_t CDevConfigEx::SetTalkEncodeCfg(const DevConfigSetArgs& args) {
  const QVNET_DEV_TALK_ENCODE_CFG* cfg = RecordOf<QVNET_DEV_TALK_ENCODE_CFG>(args);
  if (cfg == nullptr) return kInvalidArg;
  TalkEncodeSetBlock block;
  std::memset(&block, 0, sizeof block);
  block.compression = cfg->nCompression == 0 ? 1 : cfg->nCompression;
  block.mode = cfg->nMode;
  // The device's error word for this setup is the IP filter's.
  if (!ExtTextSetup(m_pManager, args.login, kTextTalkEncodeSet, &block, args.waitMs))
    return QvErrorCode(QVNET_ERROR_SETCFG_IPFILTER);
  return 0;
}

// ---------------------------------------------------------------------------
// Command 39: type and value

int32_t CDevConfigEx::GetTypeValueCfg(const DevConfigGetArgs& args) {
  QVNET_DEV_TYPE_VALUE_CFG* cfg = RecordOf<QVNET_DEV_TYPE_VALUE_CFG>(args);
  if (args.login == 0) return -1;
  if (cfg == nullptr) return kInvalidArg;
  std::memset(cfg, 0, sizeof *cfg);
  cfg->dwSize = sizeof *cfg;
  std::string reply;
  if (ExtTextQuery(m_pManager, args.login, kTextCmd39Get, nullptr, 1024, args.waitMs, &reply) < 0)
    return QvErrorCode(QVNET_ERROR_GETCFG_CMD39);
  return ParseTypeValueReply(reply.data(), static_cast<uint32_t>(reply.size()), cfg);
}

int32_t CDevConfigEx::SetTypeValueCfg(const DevConfigSetArgs& args) {
  const QVNET_DEV_TYPE_VALUE_CFG* cfg = RecordOf<QVNET_DEV_TYPE_VALUE_CFG>(args);
  if (cfg == nullptr) return kInvalidArg;
  TypeValueSetBlock block{cfg->nType, cfg->nValue};
  if (!ExtTextSetup(m_pManager, args.login, kTextCmd39Set, &block, args.waitMs))
    return QvErrorCode(QVNET_ERROR_SETCFG_CMD39);
  return 0;
}

// ---------------------------------------------------------------------------
// Commands 40 to 42: message lists

int32_t CDevConfigEx::GetMsgReceiversCfg(const DevConfigGetArgs& args) {
  QVNET_DEV_MSG_RECEIVERS_CFG* cfg = RecordOf<QVNET_DEV_MSG_RECEIVERS_CFG>(args);
  if (args.login == 0) return -1;
  if (cfg == nullptr) return kInvalidArg;
  std::memset(cfg, 0, sizeof *cfg);
  cfg->dwSize = sizeof *cfg;
  std::string reply;
  if (ExtTextQuery(m_pManager, args.login, kTextCmd40Get, nullptr, kMsgListReplySize, args.waitMs, &reply) < 0)
    return QvErrorCode(QVNET_ERROR_GETCFG_MSG_RECEIVERS);
  return ParseReceiversReply(reply.data(), static_cast<uint32_t>(reply.size()), cfg);
}

int32_t CDevConfigEx::SetMsgReceiversCfg(const DevConfigSetArgs& args) {
  const QVNET_DEV_MSG_RECEIVERS_CFG* cfg = RecordOf<QVNET_DEV_MSG_RECEIVERS_CFG>(args);
  if (cfg == nullptr) return kInvalidArg;
  ReceiversSetBlock block;
  std::memset(&block, 0, sizeof block);
  block.enable = cfg->nEnable;
  block.count = std::min<uint32_t>(cfg->dwCount, QVNET_DEV_MSG_LIST_MAX);
  CopySlots(&block.receivers[0][0], &cfg->szReceivers[0][0], 32, block.count);
  block.type = cfg->byType;
  const int titleLength = static_cast<int>(strnlen(cfg->szTitle, sizeof cfg->szTitle));
  if (titleLength > 0 && AnsiToUtf8(cfg->szTitle, titleLength, block.title, 66) < 0)
    std::memset(block.title, 0, sizeof block.title);
  if (!ExtTextSetup(m_pManager, args.login, kTextCmd40Set, &block, args.waitMs))
    return QvErrorCode(QVNET_ERROR_SETCFG_MSG_RECEIVERS);
  return 0;
}

namespace {

struct MsgListCommand {
  uint32_t getId, setId;
  const char* key;
  uint32_t getError, setError;
};
constexpr MsgListCommand kSenders{kTextCmd41Get, kTextCmd41Set, "Senders:", QVNET_ERROR_GETCFG_MSG_SENDERS,
                                  QVNET_ERROR_SETCFG_MSG_SENDERS};
constexpr MsgListCommand kCallers{kTextCmd42Get, kTextCmd42Set, "Callers:", QVNET_ERROR_GETCFG_CALLERS,
                                  QVNET_ERROR_SETCFG_CALLERS};

int32_t GetMsgList(CManager* manager, const DevConfigGetArgs& args, const MsgListCommand& command) {
  QVNET_DEV_MSG_LIST_CFG* cfg = RecordOf<QVNET_DEV_MSG_LIST_CFG>(args);
  if (args.login == 0) return -1;
  if (cfg == nullptr) return kInvalidArg;
  std::memset(cfg, 0, sizeof *cfg);
  cfg->dwSize = sizeof *cfg;
  std::string reply;
  if (ExtTextQuery(manager, args.login, command.getId, nullptr, kMsgListReplySize, args.waitMs, &reply) < 0)
    return QvErrorCode(command.getError);
  return ParseMsgListReply(reply.data(), static_cast<uint32_t>(reply.size()), command.key, cfg);
}

int32_t SetMsgList(CManager* manager, const DevConfigSetArgs& args, const MsgListCommand& command) {
  const QVNET_DEV_MSG_LIST_CFG* cfg = RecordOf<QVNET_DEV_MSG_LIST_CFG>(args);
  if (cfg == nullptr) return kInvalidArg;
  ListSetBlock block;
  std::memset(&block, 0, sizeof block);
  block.enable = cfg->nEnable;
  block.count = std::min<uint32_t>(cfg->dwCount, QVNET_DEV_MSG_LIST_MAX);
  CopySlots(&block.entries[0][0], &cfg->szList[0][0], 32, block.count);
  if (!ExtTextSetup(manager, args.login, command.setId, &block, args.waitMs)) return QvErrorCode(command.setError);
  return 0;
}

}  // namespace

int32_t CDevConfigEx::GetMsgSendersCfg(const DevConfigGetArgs& args) { return GetMsgList(m_pManager, args, kSenders); }
int32_t CDevConfigEx::SetMsgSendersCfg(const DevConfigSetArgs& args) { return SetMsgList(m_pManager, args, kSenders); }
int32_t CDevConfigEx::GetCallersCfg(const DevConfigGetArgs& args) { return GetMsgList(m_pManager, args, kCallers); }
int32_t CDevConfigEx::SetCallersCfg(const DevConfigSetArgs& args) { return SetMsgList(m_pManager, args, kCallers); }

// ---------------------------------------------------------------------------
// Command 49: download rate

int32_t CDevConfigEx::GetDownloadRateCfg(const DevConfigGetArgs& args) {
  QVNET_DEV_DOWNLOAD_RATE_CFG* cfg = RecordOf<QVNET_DEV_DOWNLOAD_RATE_CFG>(args);
  if (cfg == nullptr) return kInvalidArg;
  cfg->dwDownloadRate = 0;
  std::string reply;
  if (ExtTextQuery(m_pManager, args.login, kTextCmd49Get, nullptr, 256, args.waitMs, &reply) < 0)
    return QvErrorCode(QVNET_ERROR_DOWNLOAD_RATE_CFG);
  return ParseDownloadRateReply(reply.data(), static_cast<uint32_t>(reply.size()), cfg);
}

int32_t CDevConfigEx::SetDownloadRateCfg(const DevConfigSetArgs& args) {
  const QVNET_DEV_DOWNLOAD_RATE_CFG* cfg = RecordOf<QVNET_DEV_DOWNLOAD_RATE_CFG>(args);
  if (cfg == nullptr) return kInvalidArg;
  // The body is the caller's record itself.
  if (!ExtTextSetup(m_pManager, args.login, kTextCmd49Set, cfg, args.waitMs))
    return QvErrorCode(QVNET_ERROR_DOWNLOAD_RATE_CFG);
  return 0;
}

// ---------------------------------------------------------------------------
// Command 53: video format

int32_t CDevConfigEx::GetVideoFormatCfg(const DevConfigGetArgs& args) {
  QVNET_DEV_VIDEO_FORMAT_CFG* cfg = RecordOf<QVNET_DEV_VIDEO_FORMAT_CFG>(args);
  if (args.login == 0) return -1;
  if (cfg == nullptr) return kInvalidArg;
  std::memset(cfg, 0, sizeof *cfg);
  std::string reply;
  if (ExtTextQuery(m_pManager, args.login, kTextState17, nullptr, 1024, args.waitMs, &reply) < 0)
    return QvErrorCode(QVNET_ERROR_GETCFG_VIDEO_FORMAT);
  return ParseVideoFormatReply(reply.data(), static_cast<uint32_t>(reply.size()), cfg);
}

int32_t CDevConfigEx::SetVideoFormatCfg(const DevConfigSetArgs& args) {
  const QVNET_DEV_VIDEO_FORMAT_CFG* cfg = RecordOf<QVNET_DEV_VIDEO_FORMAT_CFG>(args);
  if (cfg == nullptr) return kInvalidArg;
  VideoFormatSetBlock block{cfg->dwDefaultStandard, cfg->dwDefaultResolution};
  // The device's error word for this setup is the channel configuration's.
  if (!ExtTextSetup(m_pManager, args.login, kTextVideoFormatSet, &block, args.waitMs))
    return QvErrorCode(QVNET_ERROR_SETCFG_CHANNEL);
  return 0;
}

// ---------------------------------------------------------------------------
// Command 56: overlay port

int32_t CDevConfigEx::GetOsdPortCfg(const DevConfigGetArgs& args) {
  QVNET_DEV_OSD_PORT_CFG* cfg = RecordOf<QVNET_DEV_OSD_PORT_CFG>(args);
  if (cfg == nullptr) return kInvalidArg;
  if (args.login == 0) return QvErrorCode(QVNET_ERROR_INVALID_HANDLE);
  std::memset(cfg, 0, sizeof *cfg);
  std::string text = ExtRequestHead(kTextGetParameterValues, kOsdPortParameter);
  EndParameterRequest(text);
  std::string reply;
  if (ExtTextQuery(m_pManager, args.login, kTextCmd56Get, text.c_str(), 512, args.waitMs, &reply) < 0)
    return QvErrorCode(QVNET_ERROR_GETCFG_OSD_PORT);
  return ParseOsdPortReply(reply.data(), static_cast<uint32_t>(reply.size()), cfg);
}

int32_t CDevConfigEx::SetOsdPortCfg(const DevConfigSetArgs& args) {
  const QVNET_DEV_OSD_PORT_CFG* cfg = RecordOf<QVNET_DEV_OSD_PORT_CFG>(args);
  if (cfg == nullptr) return kInvalidArg;
  if (args.login == 0) return QvErrorCode(QVNET_ERROR_INVALID_HANDLE);
  std::string text = ExtRequestHead(kTextSetParameterValues, kOsdPortParameter);
  ExtAppendLine(text, "Enable", cfg->nEnable != 0 ? 1 : 0);
  ExtAppendLine(text, "Port", cfg->nPort);
  EndParameterRequest(text);
  // The device's error word for this setup is the intelligent configuration's.
  if (!ExtTextSetup(m_pManager, args.login, kTextCmd56Set, text.c_str(), args.waitMs))
    return QvErrorCode(QVNET_ERROR_SETCFG_INTELLIGENT_GENERAL);
  return 0;
}

// ---------------------------------------------------------------------------
// Command 65: margins of one channel

int32_t CDevConfigEx::GetMarginCfg(const DevConfigGetArgs& args) {
  QVNET_DEV_MARGIN_CFG* cfg = RecordOf<QVNET_DEV_MARGIN_CFG>(args);
  if (cfg == nullptr || args.channel < 0) return kInvalidArg;
  std::memset(cfg, 0, sizeof *cfg);
  std::string reply;
  if (ExtTextQueryNumber(m_pManager, args.login, kTextCmd65Get, static_cast<uint32_t>(args.channel), 512,
                         args.waitMs, &reply) < 0)
    return QvErrorCode(QVNET_ERROR_GETCFG_CMD65);
  return ParseMarginReply(reply.data(), static_cast<uint32_t>(reply.size()), cfg);
}

int32_t CDevConfigEx::SetMarginCfg(const DevConfigSetArgs& args) {
  const QVNET_DEV_MARGIN_CFG* cfg = RecordOf<QVNET_DEV_MARGIN_CFG>(args);
  if (cfg == nullptr || args.channel < 0) return kInvalidArg;
  MarginSetBlock block{args.channel, cfg->nTop, cfg->nBottom, cfg->nLeft, cfg->nRight, 0};
  if (!ExtTextSetup(m_pManager, args.login, kTextCmd65Set, &block, args.waitMs))
    return QvErrorCode(QVNET_ERROR_SETCFG_CMD65);
  return 0;
}

// ---------------------------------------------------------------------------
// Command 66: vehicle power settings

int32_t CDevConfigEx::GetVehicleCfg(const DevConfigGetArgs& args) {
  QVNET_DEV_VEHICLE_CFG* cfg = RecordOf<QVNET_DEV_VEHICLE_CFG>(args);
  if (cfg == nullptr) return kInvalidArg;
  std::memset(cfg, 0, sizeof *cfg);
  std::string text = ExtRequestHead(kTextGetParameterValues, kVehicleParameter);
  EndParameterRequest(text);
  std::string reply;
  if (ExtTextQuery(m_pManager, args.login, kTextCmd66Get, text.c_str(), 1024, args.waitMs, &reply) < 0)
    return QvErrorCode(QVNET_ERROR_GETCFG_VEHICLE);
  return ParseVehicleReply(reply.data(), static_cast<uint32_t>(reply.size()), cfg);
}

int32_t CDevConfigEx::SetVehicleCfg(const DevConfigSetArgs& args) {
  const QVNET_DEV_VEHICLE_CFG* cfg = RecordOf<QVNET_DEV_VEHICLE_CFG>(args);
  if (cfg == nullptr) return kInvalidArg;
  if (cfg->nNoDiskAction != 1 && cfg->nNoDiskAction != 2) return kInvalidArg;
  std::string text = ExtRequestHead(kTextSetParameterValues, kVehicleParameter);
  ExtAppendLine(text, "AutoBoot.Enable", cfg->nAutoBootEnable >= 1 ? 1 : 0);
  ExtAppendLine(text, "AutoBoot.Day", cfg->nAutoBootDay);
  ExtAppendLine(text, "AutoShutDown.Enable", cfg->nAutoShutDownEnable >= 1 ? 1 : 0);
  ExtAppendLine(text, "AutoShutDown.Day", cfg->nAutoShutDownDay);
  ExtAppendLine(text, "AutoShutDown.DelayTime", cfg->nShutDownDelayTime);
  ExtAppendLine(text, "Event.NoDisk", std::string(cfg->nNoDiskAction == 1 ? "Ignore" : "Reboot"));
  EndParameterRequest(text);
  if (!ExtTextSetup(m_pManager, args.login, kTextCmd66Set, text.c_str(), args.waitMs))
    return QvErrorCode(QVNET_ERROR_SETCFG_VEHICLE);
  return 0;
}

// ---------------------------------------------------------------------------
// Command 70: SIP settings. The texts carry the authentication password: they are
// never written to the debug output.

int32_t CDevConfigEx::GetSipCfg(const DevConfigGetArgs& args) {
  QVNET_DEV_SIP_CFG* cfg = RecordOf<QVNET_DEV_SIP_CFG>(args);
  if (cfg == nullptr || args.waitMs <= 0) return kInvalidArg;
  std::memset(cfg, 0, sizeof *cfg);
  std::string text = ExtRequestHead(kTextGetParameterValues, kSipParameter);
  EndParameterRequest(text);
  std::string reply;
  if (ExtTextQuery(m_pManager, args.login, kTextCmd70Get, text.c_str(), 4096, args.waitMs, &reply) < 0)
    return QvErrorCode(QVNET_ERROR_GETCFG_SIP);
  return ParseSipReply(reply.data(), static_cast<uint32_t>(reply.size()), cfg);
}

int32_t CDevConfigEx::SetSipCfg(const DevConfigSetArgs& args) {
  const QVNET_DEV_SIP_CFG* cfg = RecordOf<QVNET_DEV_SIP_CFG>(args);
  if (cfg == nullptr || args.waitMs <= 0) return kInvalidArg;
  std::string text = ExtRequestHead(kTextSetParameterValues, kSipParameter);
  bool ok = ExtAppendLine(text, "UnregisterOnReboot", cfg->nUnregisterOnReboot);
  ok = ok && ExtAppendLine(text, "AccoutName", ExtFieldText(cfg->szAccountName, sizeof cfg->szAccountName));
  ok = ok && ExtAppendLine(text, "SIPServer", ExtFieldText(cfg->szSIPServer, sizeof cfg->szSIPServer));
  ok = ok && ExtAppendLine(text, "Proxy", ExtFieldText(cfg->szProxy, sizeof cfg->szProxy));
  ok = ok && ExtAppendLine(text, "UserID", cfg->nUserID);
  ok = ok && ExtAppendLine(text, "AuthID", cfg->nAuthID);
  ok = ok && ExtAppendLine(text, "AuthPassword", ExtFieldText(cfg->szAuthPassword, sizeof cfg->szAuthPassword));
  ok = ok && ExtAppendLine(text, "STUNServer", ExtFieldText(cfg->szSTUNServer, sizeof cfg->szSTUNServer));
  ok = ok && ExtAppendLine(text, "RegExpiration", cfg->nRegExpiration);
  ok = ok && ExtAppendLine(text, "LocalSIPPort", cfg->nLocalSIPPort);
  ok = ok && ExtAppendLine(text, "LocalRTPPort", cfg->nLocalRTPPort);
  // A text holding a line break would add lines of its own to the request.
  if (!ok) return kInvalidArg;
  EndParameterRequest(text);
  const bool sent = ExtTextSetup(m_pManager, args.login, kTextCmd70Set, text.c_str(), args.waitMs);
  std::fill(text.begin(), text.end(), '\0');  // the password does not outlive the request
  if (!sent) return QvErrorCode(QVNET_ERROR_SETCFG_SIP);
  return 0;
}

// ---------------------------------------------------------------------------
// The stream-media protocol of the system-information query

int32_t CDevConfigEx::QueryStreamMediaInfo(LoginHandle login, int32_t* protocol, int32_t waitMs) {
  if (protocol == nullptr || waitMs < 1) return kInvalidArg;
  std::string text = ExtRequestHead(kTextGetParameterNames, kStreamMediaParameter);
  EndParameterRequest(text);
  std::string reply;
  if (ExtTextQuery(m_pManager, login, kTextStreamMediaInfo, text.c_str(), 1024, waitMs, &reply) < 0)
    return QvErrorCode(QVNET_ERROR_GET_STREAM_MEDIA_INFO);
  return ParseStreamMediaReply(reply.data(), static_cast<uint32_t>(reply.size()), protocol);
}
