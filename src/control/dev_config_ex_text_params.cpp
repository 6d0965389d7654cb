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
// Room for the longest SIP setup text (every field full, every key and number).
constexpr size_t kSipTextRoom = 2048;
const char kStreamMediaParameter[] = "Karvo.Device.StreamMedia.Info";

// Reads a list of text slots of `width` bytes: the number of slots filled.
uint32_t ReadSlots(const std::string& text, const char* key, char* slots, size_t width, uint32_t count) {
  return ExtEachValue(text.c_str(), key, count,
                      [&](uint32_t n, const std::string& v) { ExtCopyField(slots + n * width, width, v); });
}

// Copies at most `count` slots of a caller's list into a block's slots of the same
// width, each within its width less one; slots past the count stay zero.
void CopySlots(char* out, const char* in, size_t width, uint32_t count) {
  for (uint32_t i = 0; i < count; ++i) {
    const std::string v = ExtFieldText(in + i * width, width);
    std::memcpy(out + i * width, v.data(), v.size());
  }
}

}  // namespace

// ---------------------------------------------------------------------------
// Reply readers

int32_t ParseIpFilterReply(const char* reply, uint32_t length, QVNET_DEV_IPFILTER_CFG* cfg) {
  if (cfg == nullptr) return kInvalidArg;
  const std::string text = ExtReplyText(reply, length);
  if (!ExtReadFields(text.c_str(), {{"Enable:", &cfg->nEnable}, {"Type:", &cfg->nType}})) return kBadReply;
  cfg->dwBannedNum = ReadSlots(text, "BannedIp:", &cfg->szBannedIP[0][0], 16, QVNET_DEV_IPFILTER_MAX);
  cfg->dwTrustNum = ReadSlots(text, "TrustIp:", &cfg->szTrustIP[0][0], 16, QVNET_DEV_IPFILTER_MAX);
  return 0;
}

int32_t ParseTalkEncodeReply(const char* reply, uint32_t length, QVNET_DEV_TALK_ENCODE_CFG* cfg) {
  if (cfg == nullptr) return kInvalidArg;
  const std::string text = ExtReplyText(reply, length);
  return ExtReadFields(text.c_str(), {{"Compression:", &cfg->nCompression}, {"Mode:", &cfg->nMode}}) ? 0 : kBadReply;
}

int32_t ParseTypeValueReply(const char* reply, uint32_t length, QVNET_DEV_TYPE_VALUE_CFG* cfg) {
  if (cfg == nullptr) return kInvalidArg;
  const std::string text = ExtReplyText(reply, length);
  return ExtReadFields(text.c_str(), {{"nType:", &cfg->nType}, {"nValue:", &cfg->nValue}}) ? 0 : kBadReply;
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
  if (ExtKeyInt(text.c_str(), "DownloadRate:", &rate) == nullptr) return QvErrorCode(QVNET_ERROR_DOWNLOAD_RATE_CFG);
  cfg->dwDownloadRate = static_cast<uint32_t>(rate);
  return 1;
}

int32_t ParseVideoFormatReply(const char* reply, uint32_t length, QVNET_DEV_VIDEO_FORMAT_CFG* cfg) {
  if (cfg == nullptr) return kInvalidArg;
  const std::string text = ExtReplyText(reply, length);
  ExtEachValue(text.c_str(), "SupportItem:", UINT32_MAX, [&](uint32_t, const std::string& v) {
    if (v == "PAL") cfg->dwSupportStandard |= 1u;
    if (v == "NTSC") cfg->dwSupportStandard |= 2u;
  });
  int32_t value = 0;
  if (ExtKeyInt(text.c_str(), "DefaultItem:", &value) == nullptr) return kBadReply;
  cfg->dwDefaultStandard = static_cast<uint32_t>(value);
  ExtEachValue(text.c_str(), "SupportResolution:", UINT32_MAX, [&](uint32_t, const std::string& v) {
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
  return ExtReadFields(
             text.c_str(),
             {{"Top:", &cfg->nTop}, {"Bottom:", &cfg->nBottom}, {"Left:", &cfg->nLeft}, {"Right:", &cfg->nRight}})
             ? 0
             : kBadReply;
}

int32_t ParseVehicleReply(const char* reply, uint32_t length, QVNET_DEV_VEHICLE_CFG* cfg) {
  if (cfg == nullptr) return kInvalidArg;
  const std::string text = ExtReplyText(reply, length);
  const bool read = ExtReadFields(text.c_str(), {{"AutoBoot.Enable:", &cfg->nAutoBootEnable},
                                                 {"AutoBoot.Day:", &cfg->nAutoBootDay},
                                                 {"AutoShutDown.Enable:", &cfg->nAutoShutDownEnable},
                                                 {"AutoShutDown.Day:", &cfg->nAutoShutDownDay},
                                                 {"AutoShutDown.DelayTime:", &cfg->nShutDownDelayTime}});
  // The switches are stored as 0 or 1.
  cfg->nAutoBootEnable = cfg->nAutoBootEnable > 0 ? 1 : 0;
  cfg->nAutoShutDownEnable = cfg->nAutoShutDownEnable > 0 ? 1 : 0;
  if (!read) return kBadReply;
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
  std::string text = ExtReplyText(reply, length);
  CWipeOnExit wipeText(text);  // it holds the authentication password
  // Every value is read through a 128-byte buffer.
  const bool read = ExtReadFields(text.c_str(),
                                  {{"UnregisterOnReboot:", &cfg->nUnregisterOnReboot},
                                   {"AccoutName:", cfg->szAccountName, sizeof cfg->szAccountName},
                                   {"SIPServer:", cfg->szSIPServer, sizeof cfg->szSIPServer},
                                   {"Proxy:", cfg->szProxy, sizeof cfg->szProxy},
                                   {"UserID:", &cfg->nUserID},
                                   {"AuthID:", &cfg->nAuthID},
                                   {"AuthPassword:", cfg->szAuthPassword, sizeof cfg->szAuthPassword},
                                   {"STUNServer:", cfg->szSTUNServer, sizeof cfg->szSTUNServer},
                                   {"RegExpiration:", &cfg->nRegExpiration},
                                   {"LocalSIPPort:", &cfg->nLocalSIPPort},
                                   {"LocalRTPPort:", &cfg->nLocalRTPPort}},
                                  128);
  return read ? 0 : QvErrorCode(QVNET_ERROR_GETCFG_SIP);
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
// Handlers

namespace {

// Commands 37 to 42: a null login gives -1; the record is zeroed and carries its size.
template <class T, class Read>
int32_t GetSizedRecord(CManager* manager, const DevConfigGetArgs& args, const ExtTextGet& get, Read read) {
  if (args.login == 0) return -1;
  T* cfg = ExtZeroedRecord<T>(args);
  if (cfg == nullptr) return kInvalidArg;
  cfg->dwSize = sizeof *cfg;
  return ExtQueryRecord(manager, args, get, cfg, read);
}

// The Set of an engine-formatted command: the block that build(record) makes from the
// caller's record, sent with request setId; a null or short record gives
// QVNET_ERROR_INVALID_ARG.
template <class T, class Build>
int32_t SetByBlock(CManager* manager, const DevConfigSetArgs& args, uint32_t setId, uint32_t error, Build build) {
  const T* cfg = ExtSetRecord<T>(args);
  if (cfg == nullptr) return kInvalidArg;
  const auto block = build(*cfg);
  return ExtTextSetup(manager, args.login, setId, &block, args.waitMs, error);
}

// The list block of a caller's list: the count capped at 100, each entry within its
// 31 characters, slots past the count zero.
ListSetBlock ListBlock(int32_t enable, uint32_t count, const char (*entries)[32]) {
  ListSetBlock block;
  std::memset(&block, 0, sizeof block);
  block.enable = enable;
  block.count = std::min<uint32_t>(count, QVNET_DEV_MSG_LIST_MAX);
  CopySlots(&block.entries[0][0], &entries[0][0], 32, block.count);
  return block;
}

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
  return GetSizedRecord<QVNET_DEV_MSG_LIST_CFG>(
      manager, args, {command.getId, nullptr, kMsgListReplySize, command.getError},
      [&command](const char* reply, uint32_t length, QVNET_DEV_MSG_LIST_CFG* cfg) {
        return ParseMsgListReply(reply, length, command.key, cfg);
      });
}

int32_t SetMsgList(CManager* manager, const DevConfigSetArgs& args, const MsgListCommand& command) {
  return SetByBlock<QVNET_DEV_MSG_LIST_CFG>(
      manager, args, command.setId, command.setError,
      [](const QVNET_DEV_MSG_LIST_CFG& cfg) { return ListBlock(cfg.nEnable, cfg.dwCount, cfg.szList); });
}

}  // namespace

// Command 37: IP filter.
int32_t CDevConfigEx::GetIpFilterCfg(const DevConfigGetArgs& args) {
  return GetSizedRecord<QVNET_DEV_IPFILTER_CFG>(
      m_pManager, args, {kTextIpFilterGet, nullptr, kIpFilterReplySize, QVNET_ERROR_GETCFG_IPFILTER},
      &ParseIpFilterReply);
}

int32_t CDevConfigEx::SetIpFilterCfg(const DevConfigSetArgs& args) {
  return SetByBlock<QVNET_DEV_IPFILTER_CFG>(
      m_pManager, args, kTextIpFilterSet, QVNET_ERROR_SETCFG_IPFILTER, [](const QVNET_DEV_IPFILTER_CFG& cfg) {
        IpFilterSetBlock block;
        std::memset(&block, 0, sizeof block);
        block.enable = cfg.nEnable;
        block.type = cfg.nType;
        block.bannedCount = std::min<uint32_t>(cfg.dwBannedNum, QVNET_DEV_IPFILTER_MAX);
        CopySlots(&block.banned[0][0], &cfg.szBannedIP[0][0], 16, block.bannedCount);
        block.trustCount = std::min<uint32_t>(cfg.dwTrustNum, QVNET_DEV_IPFILTER_MAX);
        CopySlots(&block.trusted[0][0], &cfg.szTrustIP[0][0], 16, block.trustCount);
        return block;
      });
}

// Command 38: talk encoding.
int32_t CDevConfigEx::GetTalkEncodeCfg(const DevConfigGetArgs& args) {
  return GetSizedRecord<QVNET_DEV_TALK_ENCODE_CFG>(
      m_pManager, args, {kTextTalkEncodeGet, nullptr, 1024, QVNET_ERROR_GETCFG_TALK_ENCODE}, &ParseTalkEncodeReply);
}

int32_t CDevConfigEx::SetTalkEncodeCfg(const DevConfigSetArgs& args) {
  // The device's error word for this setup is the IP filter's.
  return SetByBlock<QVNET_DEV_TALK_ENCODE_CFG>(m_pManager, args, kTextTalkEncodeSet, QVNET_ERROR_SETCFG_IPFILTER,
                                               [](const QVNET_DEV_TALK_ENCODE_CFG& cfg) {
                                                 TalkEncodeSetBlock block;
                                                 std::memset(&block, 0, sizeof block);
                                                 block.compression = cfg.nCompression == 0 ? 1 : cfg.nCompression;
                                                 block.mode = cfg.nMode;
                                                 return block;
                                               });
}

// Command 39: type and value.
int32_t CDevConfigEx::GetTypeValueCfg(const DevConfigGetArgs& args) {
  return GetSizedRecord<QVNET_DEV_TYPE_VALUE_CFG>(
      m_pManager, args, {kTextCmd39Get, nullptr, 1024, QVNET_ERROR_GETCFG_CMD39}, &ParseTypeValueReply);
}

int32_t CDevConfigEx::SetTypeValueCfg(const DevConfigSetArgs& args) {
  return SetByBlock<QVNET_DEV_TYPE_VALUE_CFG>(m_pManager, args, kTextCmd39Set, QVNET_ERROR_SETCFG_CMD39,
                                              [](const QVNET_DEV_TYPE_VALUE_CFG& cfg) {
                                                return TypeValueSetBlock{cfg.nType, cfg.nValue};
                                              });
}

// Commands 40 to 42: message lists.
int32_t CDevConfigEx::GetMsgReceiversCfg(const DevConfigGetArgs& args) {
  return GetSizedRecord<QVNET_DEV_MSG_RECEIVERS_CFG>(
      m_pManager, args, {kTextCmd40Get, nullptr, kMsgListReplySize, QVNET_ERROR_GETCFG_MSG_RECEIVERS},
      &ParseReceiversReply);
}

int32_t CDevConfigEx::SetMsgReceiversCfg(const DevConfigSetArgs& args) {
  return SetByBlock<QVNET_DEV_MSG_RECEIVERS_CFG>(
      m_pManager, args, kTextCmd40Set, QVNET_ERROR_SETCFG_MSG_RECEIVERS, [](const QVNET_DEV_MSG_RECEIVERS_CFG& cfg) {
        ReceiversSetBlock block;
        std::memset(&block, 0, sizeof block);
        block.list = ListBlock(cfg.nEnable, cfg.dwCount, cfg.szReceivers);
        block.type = cfg.byType;
        const int titleLength = static_cast<int>(strnlen(cfg.szTitle, sizeof cfg.szTitle));
        if (titleLength > 0 && AnsiToUtf8(cfg.szTitle, titleLength, block.title, 66) < 0)
          std::memset(block.title, 0, sizeof block.title);
        return block;
      });
}

int32_t CDevConfigEx::GetMsgSendersCfg(const DevConfigGetArgs& args) { return GetMsgList(m_pManager, args, kSenders); }
int32_t CDevConfigEx::SetMsgSendersCfg(const DevConfigSetArgs& args) { return SetMsgList(m_pManager, args, kSenders); }
int32_t CDevConfigEx::GetCallersCfg(const DevConfigGetArgs& args) { return GetMsgList(m_pManager, args, kCallers); }
int32_t CDevConfigEx::SetCallersCfg(const DevConfigSetArgs& args) { return SetMsgList(m_pManager, args, kCallers); }

// Command 49: download rate; the Set body is the caller's record itself.
int32_t CDevConfigEx::GetDownloadRateCfg(const DevConfigGetArgs& args) {
  QVNET_DEV_DOWNLOAD_RATE_CFG* cfg = ExtZeroedRecord<QVNET_DEV_DOWNLOAD_RATE_CFG>(args);
  if (cfg == nullptr) return kInvalidArg;
  return ExtQueryRecord(m_pManager, args, {kTextCmd49Get, nullptr, 256, QVNET_ERROR_DOWNLOAD_RATE_CFG}, cfg,
                        &ParseDownloadRateReply);
}

int32_t CDevConfigEx::SetDownloadRateCfg(const DevConfigSetArgs& args) {
  const QVNET_DEV_DOWNLOAD_RATE_CFG* cfg = ExtSetRecord<QVNET_DEV_DOWNLOAD_RATE_CFG>(args);
  if (cfg == nullptr) return kInvalidArg;
  return ExtTextSetup(m_pManager, args.login, kTextCmd49Set, cfg, args.waitMs, QVNET_ERROR_DOWNLOAD_RATE_CFG);
}

// Command 53: video format.
int32_t CDevConfigEx::GetVideoFormatCfg(const DevConfigGetArgs& args) {
  if (args.login == 0) return -1;
  QVNET_DEV_VIDEO_FORMAT_CFG* cfg = ExtZeroedRecord<QVNET_DEV_VIDEO_FORMAT_CFG>(args);
  if (cfg == nullptr) return kInvalidArg;
  return ExtQueryRecord(m_pManager, args, {kTextState17, nullptr, 1024, QVNET_ERROR_GETCFG_VIDEO_FORMAT}, cfg,
                        &ParseVideoFormatReply);
}

int32_t CDevConfigEx::SetVideoFormatCfg(const DevConfigSetArgs& args) {
  // The device's error word for this setup is the channel configuration's.
  return SetByBlock<QVNET_DEV_VIDEO_FORMAT_CFG>(
      m_pManager, args, kTextVideoFormatSet, QVNET_ERROR_SETCFG_CHANNEL, [](const QVNET_DEV_VIDEO_FORMAT_CFG& cfg) {
        return VideoFormatSetBlock{cfg.dwDefaultStandard, cfg.dwDefaultResolution};
      });
}

// Command 56: overlay port.
int32_t CDevConfigEx::GetOsdPortCfg(const DevConfigGetArgs& args) {
  QVNET_DEV_OSD_PORT_CFG* cfg = ExtZeroedRecord<QVNET_DEV_OSD_PORT_CFG>(args);
  if (cfg == nullptr) return kInvalidArg;
  if (args.login == 0) return QvErrorCode(QVNET_ERROR_INVALID_HANDLE);
  const std::string text = ExtQueryText(kTextGetParameterValues, kOsdPortParameter);
  return ExtQueryRecord(m_pManager, args, {kTextCmd56Get, text.c_str(), 512, QVNET_ERROR_GETCFG_OSD_PORT}, cfg,
                        &ParseOsdPortReply);
}

int32_t CDevConfigEx::SetOsdPortCfg(const DevConfigSetArgs& args) {
  const QVNET_DEV_OSD_PORT_CFG* cfg = ExtSetRecord<QVNET_DEV_OSD_PORT_CFG>(args);
  if (cfg == nullptr) return kInvalidArg;
  if (args.login == 0) return QvErrorCode(QVNET_ERROR_INVALID_HANDLE);
  std::string text = ExtRequestHead(kTextSetParameterValues, kOsdPortParameter);
  ExtAppendLine(text, "Enable", cfg->nEnable != 0 ? 1 : 0);
  ExtAppendLine(text, "Port", cfg->nPort);
  EndParameterRequest(text);
  // The device's error word for this setup is the intelligent configuration's.
  return ExtTextSetup(m_pManager, args.login, kTextCmd56Set, text.c_str(), args.waitMs,
                      QVNET_ERROR_SETCFG_INTELLIGENT_GENERAL);
}

// Command 65: the margins of one channel, asked by the channel's number.
int32_t CDevConfigEx::GetMarginCfg(const DevConfigGetArgs& args) {
  QVNET_DEV_MARGIN_CFG* cfg = ExtZeroedRecord<QVNET_DEV_MARGIN_CFG>(args);
  if (cfg == nullptr || args.channel < 0) return kInvalidArg;
  std::string reply;
  if (ExtTextQueryNumber(m_pManager, args.login, kTextCmd65Get, static_cast<uint32_t>(args.channel), 512, args.waitMs,
                         &reply) < 0)
    return QvErrorCode(QVNET_ERROR_GETCFG_CMD65);
  return ParseMarginReply(reply.data(), static_cast<uint32_t>(reply.size()), cfg);
}

int32_t CDevConfigEx::SetMarginCfg(const DevConfigSetArgs& args) {
  if (args.channel < 0) return kInvalidArg;
  const int32_t channel = args.channel;
  return SetByBlock<QVNET_DEV_MARGIN_CFG>(
      m_pManager, args, kTextCmd65Set, QVNET_ERROR_SETCFG_CMD65, [channel](const QVNET_DEV_MARGIN_CFG& cfg) {
        return MarginSetBlock{channel, cfg.nTop, cfg.nBottom, cfg.nLeft, cfg.nRight, 0};
      });
}

// Command 66: vehicle power settings.
int32_t CDevConfigEx::GetVehicleCfg(const DevConfigGetArgs& args) {
  QVNET_DEV_VEHICLE_CFG* cfg = ExtZeroedRecord<QVNET_DEV_VEHICLE_CFG>(args);
  if (cfg == nullptr) return kInvalidArg;
  const std::string text = ExtQueryText(kTextGetParameterValues, kVehicleParameter);
  return ExtQueryRecord(m_pManager, args, {kTextCmd66Get, text.c_str(), 1024, QVNET_ERROR_GETCFG_VEHICLE}, cfg,
                        &ParseVehicleReply);
}

int32_t CDevConfigEx::SetVehicleCfg(const DevConfigSetArgs& args) {
  const QVNET_DEV_VEHICLE_CFG* cfg = ExtSetRecord<QVNET_DEV_VEHICLE_CFG>(args);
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
  return ExtTextSetup(m_pManager, args.login, kTextCmd66Set, text.c_str(), args.waitMs, QVNET_ERROR_SETCFG_VEHICLE);
}

// Command 70: SIP settings. The texts carry the authentication password: they are
// never written to the debug output, and the reply and the setup text are wiped
// after use.
int32_t CDevConfigEx::GetSipCfg(const DevConfigGetArgs& args) {
  QVNET_DEV_SIP_CFG* cfg = ExtZeroedRecord<QVNET_DEV_SIP_CFG>(args);
  if (cfg == nullptr || args.waitMs <= 0) return kInvalidArg;
  const std::string text = ExtQueryText(kTextGetParameterValues, kSipParameter);
  return ExtQueryRecord(m_pManager, args, {kTextCmd70Get, text.c_str(), 4096, QVNET_ERROR_GETCFG_SIP}, cfg,
                        &ParseSipReply);
}

int32_t CDevConfigEx::SetSipCfg(const DevConfigSetArgs& args) {
  const QVNET_DEV_SIP_CFG* cfg = ExtSetRecord<QVNET_DEV_SIP_CFG>(args);
  if (cfg == nullptr || args.waitMs <= 0) return kInvalidArg;
  std::string text = ExtRequestHead(kTextSetParameterValues, kSipParameter);
  CWipeOnExit wipeText(text);
  text.reserve(kSipTextRoom);  // the text never moves while the password is in it
  std::string password = ExtFieldText(cfg->szAuthPassword, sizeof cfg->szAuthPassword);
  CWipeOnExit wipePassword(password);
  bool ok = ExtAppendLine(text, "UnregisterOnReboot", cfg->nUnregisterOnReboot);
  ok = ok && ExtAppendLine(text, "AccoutName", ExtFieldText(cfg->szAccountName, sizeof cfg->szAccountName));
  ok = ok && ExtAppendLine(text, "SIPServer", ExtFieldText(cfg->szSIPServer, sizeof cfg->szSIPServer));
  ok = ok && ExtAppendLine(text, "Proxy", ExtFieldText(cfg->szProxy, sizeof cfg->szProxy));
  ok = ok && ExtAppendLine(text, "UserID", cfg->nUserID);
  ok = ok && ExtAppendLine(text, "AuthID", cfg->nAuthID);
  ok = ok && ExtAppendLine(text, "AuthPassword", password);
  ok = ok && ExtAppendLine(text, "STUNServer", ExtFieldText(cfg->szSTUNServer, sizeof cfg->szSTUNServer));
  ok = ok && ExtAppendLine(text, "RegExpiration", cfg->nRegExpiration);
  ok = ok && ExtAppendLine(text, "LocalSIPPort", cfg->nLocalSIPPort);
  ok = ok && ExtAppendLine(text, "LocalRTPPort", cfg->nLocalRTPPort);
  EndParameterRequest(text);
  // A text holding a line break would add lines of its own to the request.
  return ok ? ExtTextSetup(m_pManager, args.login, kTextCmd70Set, text.c_str(), args.waitMs, QVNET_ERROR_SETCFG_SIP)
            : kInvalidArg;
}

// The stream-media protocol of the system-information query.
int32_t CDevConfigEx::QueryStreamMediaInfo(LoginHandle login, int32_t* protocol, int32_t waitMs) {
  if (protocol == nullptr || waitMs < 1) return kInvalidArg;
  const std::string text = ExtQueryText(kTextGetParameterNames, kStreamMediaParameter);
  std::string reply;
  if (ExtTextQuery(m_pManager, login, kTextStreamMediaInfo, text.c_str(), 1024, waitMs, &reply) < 0)
    return QvErrorCode(QVNET_ERROR_GET_STREAM_MEDIA_INFO);
  return ParseStreamMediaReply(reply.data(), static_cast<uint32_t>(reply.size()), protocol);
}
