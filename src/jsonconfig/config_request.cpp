#include "jsonconfig/config_request.h"
#include "jsonconfig/json_channel.h"

#include <cstddef>
#include <cstring>
#include <memory>
#include <new>
#include <utility>

#include "core/last_error.h"
#include "jsonconfig/json_access.h"

// ---- the envelope ----------------------------------------------------------------

CConfigRequest::CConfigRequest(const char* name, const char* operate_type, Json::Value config)
    : m_root(config.isNull() ? Json::Value(Json::objectValue) : std::move(config)) {
  Json::Value& request = m_root["Request"];
  if (!request.isObject()) request = Json::Value(Json::objectValue);
  request["Name"] = name;
  request["OperateType"] = operate_type;
}

void CConfigRequest::SetRequestMember(const char* key, int32_t value) {
  m_root["Request"][key] = Json::Value(static_cast<Json::Int>(value));
}

void CConfigRequest::SetTopMember(const char* key, Json::Value value) { m_root[key] = std::move(value); }

std::string CConfigRequest::Write() const { return qvjson::WriteCompact(m_root); }

namespace qvjson {

namespace {

// What a Get of a command adds to the envelope.
enum class GetMembers : uint8_t {
  kNone,
  kAlarmTypeAndChannelIfExtra,  // "alarmType" = selector; "Channel" = *extra when given
  kChannelIfExtra,              // "Channel" = *extra when given
  kChannel,                     // "Channel" = *extra (required)
  kNChannel,                    // "nChannel" = *extra (required)
  kNTypeAndNChannel,            // "nType" = selector; "nChannel" = *extra (required)
  kStreamType,                  // "StreamType" = selector
  kNChannelIfExtra,             // "nChannel" = *extra when given
  kType,                        // "type" = *extra (required)
  kBackupOperate,               // "nOperateType" = selector; "nMask" = *extra (required)
  kWirelessArming,              // from the wireless-arming record, when given
  kCurrentNetChannel,           // top-level "size" and "configNetChN" from the record
  kSearchedDevice,              // top-level entry members from the record
};

struct GetRule {
  const char* command;
  GetMembers members;
  uint32_t wait_ms;
};

// Per-command members and waits of a Get. A command not listed adds nothing and
// waits kDefaultGetWaitMs.
constexpr GetRule kGetRules[] = {
    {"ATM1_ALARMASSC", GetMembers::kAlarmTypeAndChannelIfExtra, 1500},
    {"ATM1_ALARMWORKSHEET", GetMembers::kAlarmTypeAndChannelIfExtra, 1500},
    {"PLATEID_ALARMASSC", GetMembers::kAlarmTypeAndChannelIfExtra, 1500},
    {"PLATEID_ALARMWORKSHEET", GetMembers::kAlarmTypeAndChannelIfExtra, 1500},
    {"SSB1_ALARMASSC", GetMembers::kAlarmTypeAndChannelIfExtra, 1500},
    {"SSB1_ALARMWORKSHEET", GetMembers::kAlarmTypeAndChannelIfExtra, 1500},
    {"BZS_ALARMASSC", GetMembers::kAlarmTypeAndChannelIfExtra, 1500},
    {"BZS_ALARMWORKSHEET", GetMembers::kAlarmTypeAndChannelIfExtra, 1500},
    {"FACE_ALARMASSC", GetMembers::kAlarmTypeAndChannelIfExtra, 1500},
    {"FACE_ALARMWORKSHEET", GetMembers::kAlarmTypeAndChannelIfExtra, 1500},
    {"HDCT_ALARMASSC", GetMembers::kAlarmTypeAndChannelIfExtra, 1500},
    {"HDCT_ALARMWORKSHEET", GetMembers::kAlarmTypeAndChannelIfExtra, 1500},
    {"ATM_AUDIOWORKSHEET", GetMembers::kAlarmTypeAndChannelIfExtra, 1500},

    {"ATM1_ALARMAREA", GetMembers::kChannelIfExtra, 1500},
    {"ATM1_ALARMAREA_FACE", GetMembers::kChannelIfExtra, 1500},
    {"ATM1_PARAM", GetMembers::kChannelIfExtra, 1500},
    {"ATM1_ARNORMAL_FACE_PARAM", GetMembers::kChannelIfExtra, 1500},
    {"COMMAND_VIDEO_COLOR", GetMembers::kChannelIfExtra, 1500},
    {"ALARM_ENABLE", GetMembers::kChannelIfExtra, 1500},
    {"STAFF_COUNT_CONFIG", GetMembers::kChannelIfExtra, 1500},
    {"ALGORITHM_CONFIG", GetMembers::kChannelIfExtra, 1500},
    {"SSB1_HALLFUNC", GetMembers::kChannelIfExtra, 1500},
    {"SBB1_ABNORMALPARAM", GetMembers::kChannelIfExtra, 1500},
    {"SSB1_ROOMPARAM", GetMembers::kChannelIfExtra, 1500},
    {"FACE_AREA_PARAM", GetMembers::kChannelIfExtra, 1500},
    {"FACE_DETECT_PARAM", GetMembers::kChannelIfExtra, 1500},
    {"FACE_OVERLAY_PARAM", GetMembers::kChannelIfExtra, 1500},
    {"BZS_INITPARAM", GetMembers::kChannelIfExtra, 1500},
    {"BZS_ABNORMALPARAM", GetMembers::kChannelIfExtra, 1500},
    {"BZS_CAMERAABNORMAL", GetMembers::kChannelIfExtra, 1500},
    {"BZS_RULECFGLINE", GetMembers::kChannelIfExtra, 1500},
    {"BZS_RULECFGCLIMBWALL", GetMembers::kChannelIfExtra, 1500},
    {"BZS_RULECFGREGION", GetMembers::kChannelIfExtra, 1500},

    {"ATM_GPI_ALARMASSC", GetMembers::kChannel, 1500},
    {"ATM_GPI_ALARMWORKSHEET", GetMembers::kChannel, 1500},
    {"SSB1_CAMEREABNORMAL", GetMembers::kChannel, 1500},

    {"NVR_NET_PTZ_PARAM", GetMembers::kNChannel, 1500},
    {"NVR_NET_CH_PRIVILEGES", GetMembers::kNTypeAndNChannel, 1500},
    {"NVR_NET_CH_CAPTURE_FORMAT", GetMembers::kStreamType, 5000},
    {"NVR_NET_CH_CAPTURE_OPTION", GetMembers::kStreamType, 5000},
    {"CHANNEL_TALK_LIST", GetMembers::kNChannelIfExtra, 5000},
    {"CLOUD_STORAGE_BIND", GetMembers::kType, 3000},
    {"BACKUP_OPERATE", GetMembers::kBackupOperate, 1500},  // 30000 for selector 1 or 2
    {"YB_WIRELESS_ARMING", GetMembers::kWirelessArming, 1500},  // 30000 for operate type 1
    {"NVR_CUR_CHANN_INFO", GetMembers::kCurrentNetChannel, 10000},
    {"NVR_MODIFY_SEARCHINFO", GetMembers::kSearchedDevice, 1500},

    {"WIFI_CONFIG", GetMembers::kNone, 3000},
    {"BACKUP_DEVICE_INFO", GetMembers::kNone, 3000},
    {"OPRATE_USER_ONLINE", GetMembers::kNone, 3000},
    {"WJ_WIRELESS_CFG", GetMembers::kNone, 5000},
    {"WJ_WIRELESS_STATE", GetMembers::kNone, 5000},
    {"P2P_SERVICE", GetMembers::kNone, 10000},
    {"HDMI_PLAY_TIME", GetMembers::kNone, 5000},
};

constexpr uint32_t kLongOperationWaitMs = 30000;
constexpr uint32_t kCaptureFormatWaitMs = 5000;

const GetRule* FindGetRule(const char* command) {
  for (const GetRule& rule : kGetRules) {
    if (std::strcmp(rule.command, command) == 0) return &rule;
  }
  return nullptr;
}

// The entry as the host's records hold it (QVNET_NVR_NET_CHANNEL).
static_assert(sizeof(QVNET_NVR_NET_CHANNEL) == 440, "a network-channel entry is 440 bytes");

// The current-channel record begins with five 32-bit words (its size first), then
// the entry.
constexpr size_t kCurrentChannelEntryOffset = 5 * sizeof(int32_t);

// A text field of a host record: up to its first NUL, never past the array.
template <size_t N>
Json::Value FieldText(const char (&field)[N]) {
  const void* nul = std::memchr(field, '\0', N);
  const size_t n = nul != nullptr ? static_cast<size_t>(static_cast<const char*>(nul) - field) : N;
  return Json::Value(field, field + n);
}

Json::Value SignedInt(int32_t v) { return Json::Value(static_cast<Json::Int>(v)); }

QVNET_NVR_NET_CHANNEL EntryAt(const void* record, size_t offset) {
  QVNET_NVR_NET_CHANNEL entry;
  std::memcpy(&entry, static_cast<const unsigned char*>(record) + offset, sizeof entry);
  return entry;
}

int32_t WordAt(const int32_t* record, size_t index) {
  int32_t v;
  std::memcpy(&v, reinterpret_cast<const unsigned char*>(record) + index * sizeof v, sizeof v);
  return v;
}

// Adds the command's members; false when the command needs a record or channel the
// caller did not give.
bool AddGetMembers(const GetRule& rule, const int32_t* extra, int32_t selector, CConfigRequest* env,
                   uint32_t* wait_ms) {
  switch (rule.members) {
    case GetMembers::kNone:
      return true;
    case GetMembers::kAlarmTypeAndChannelIfExtra:
      env->SetRequestMember("alarmType", selector);
      if (extra != nullptr) env->SetRequestMember("Channel", *extra);
      return true;
    case GetMembers::kChannelIfExtra:
      if (extra != nullptr) env->SetRequestMember("Channel", *extra);
      return true;
    case GetMembers::kChannel:
      if (extra == nullptr) return false;
      env->SetRequestMember("Channel", *extra);
      return true;
    case GetMembers::kNChannel:
      if (extra == nullptr) return false;
      env->SetRequestMember("nChannel", *extra);
      return true;
    case GetMembers::kNTypeAndNChannel:
      if (extra == nullptr) return false;
      env->SetRequestMember("nType", selector);
      env->SetRequestMember("nChannel", *extra);
      return true;
    case GetMembers::kStreamType:
      env->SetRequestMember("StreamType", selector);
      return true;
    case GetMembers::kNChannelIfExtra:
      if (extra != nullptr) env->SetRequestMember("nChannel", *extra);
      return true;
    case GetMembers::kType:
      if (extra == nullptr) return false;
      env->SetRequestMember("type", *extra);
      return true;
    case GetMembers::kBackupOperate:
      if (extra == nullptr) return false;
      env->SetRequestMember("nOperateType", selector);
      env->SetRequestMember("nMask", *extra);
      if (selector == 1 || selector == 2) *wait_ms = kLongOperationWaitMs;
      return true;
    case GetMembers::kWirelessArming: {
      if (extra == nullptr) return true;
      const int32_t operate_type = WordAt(extra, 1);
      env->SetRequestMember("nYBType", WordAt(extra, 2));
      env->SetRequestMember("nOperateType", operate_type);
      env->SetRequestMember("nChannel", WordAt(extra, 3));
      if (operate_type == 1) *wait_ms = kLongOperationWaitMs;
      return true;
    }
    case GetMembers::kCurrentNetChannel: {
      if (extra == nullptr) return false;
      const QVNET_NVR_NET_CHANNEL e = EntryAt(extra, kCurrentChannelEntryOffset);
      Json::Value entry(Json::objectValue);
      entry["protocol"] = SignedInt(static_cast<int32_t>(e.protocol));
      entry["ip"] = FieldText(e.ip);
      entry["Port"] = SignedInt(e.Port);
      entry["UserName"] = FieldText(e.UserName);
      entry["Password"] = FieldText(e.Password);
      entry["channel"] = SignedInt(static_cast<int32_t>(e.channel));
      entry["bEnable"] = SignedInt(e.bEnable);
      entry["nNvrResolution"] = SignedInt(e.nNvrResolution);
      env->SetTopMember("size", SignedInt(WordAt(extra, 0)));
      env->SetTopMember("configNetChN", std::move(entry));
      return true;
    }
    case GetMembers::kSearchedDevice: {
      if (extra == nullptr) return false;
      const QVNET_NVR_NET_CHANNEL e = EntryAt(extra, 0);
      env->SetTopMember("protocol", SignedInt(static_cast<int32_t>(e.protocol)));
      env->SetTopMember("ip", FieldText(e.ip));
      env->SetTopMember("Port", SignedInt(e.Port));
      env->SetTopMember("Username", FieldText(e.UserName));
      env->SetTopMember("Password", FieldText(e.Password));
      return true;
    }
  }
  return true;
}

constexpr char kReverseLinkPrefix[] = "REVERSE_LINK";
constexpr char kCaptureFormat[] = "NVR_NET_CH_CAPTURE_FORMAT";
constexpr char kWirelessCfg[] = "WJ_WIRELESS_CFG";
constexpr uint32_t kWirelessCfgSetWaitMs = 5000;

}  // namespace

Envelope BuildGetEnvelope(const char* command, const int32_t* extra, int32_t selector, std::string* text,
                          uint32_t* wait_ms) noexcept {
  if (command == nullptr || text == nullptr || wait_ms == nullptr) return Envelope::kMissingArgument;
  try {
    uint32_t wait = kDefaultGetWaitMs;
    CConfigRequest env(command, CConfigRequest::kGet);
    if (const GetRule* rule = FindGetRule(command)) {
      wait = rule->wait_ms;
      if (!AddGetMembers(*rule, extra, selector, &env, &wait)) return Envelope::kMissingArgument;
    }
    *text = env.Write();
    *wait_ms = wait;
    return Envelope::kOk;
  } catch (const std::bad_alloc&) {
    return Envelope::kNoMemory;
  }
}

Envelope BuildSetEnvelope(const char* command, const char* config_text, int32_t channel, int32_t selector,
                          uint32_t caller_wait_ms, std::string* text, uint32_t* wait_ms) noexcept {
  if (command == nullptr || config_text == nullptr || text == nullptr || wait_ms == nullptr) {
    return Envelope::kMissingArgument;
  }
  try {
    Json::Value config;
    if (!ParseText(config_text, &config) || !config.isObject()) return Envelope::kBadConfigText;
    const bool link = std::strncmp(command, kReverseLinkPrefix, sizeof kReverseLinkPrefix - 1) == 0;
    CConfigRequest env(command, link ? CConfigRequest::kSetLink : CConfigRequest::kSet, std::move(config));
    uint32_t wait = std::strcmp(command, kWirelessCfg) == 0 ? kWirelessCfgSetWaitMs : caller_wait_ms;
    if (channel != -1) env.SetRequestMember("Channel", channel);
    if (selector != -1) {
      if (std::strcmp(command, kCaptureFormat) == 0) {
        env.SetRequestMember("StreamType", selector);
        wait = kCaptureFormatWaitMs;
      } else {
        env.SetRequestMember("alarmType", selector);
      }
    }
    *text = env.Write();
    *wait_ms = wait;
    return Envelope::kOk;
  } catch (const std::bad_alloc&) {
    return Envelope::kNoMemory;
  }
}

bool IsUnsupportedReply(const char* reply, uint32_t reply_size) noexcept {
  constexpr size_t n = sizeof kUnsupportedReply - 1;
  if (reply == nullptr || reply_size < n || std::memcmp(reply, kUnsupportedReply, n) != 0) return false;
  return reply_size == n || reply[n] == '\0';
}

}  // namespace qvjson

QVNET_BOOL SendGetConfigRequest(LoginHandle login, const char* command, char* reply, uint32_t reply_size,
                                int32_t* extra, int32_t selector, int32_t* status) {
  std::string text;
  uint32_t wait = 0;
  const qvjson::Envelope built = qvjson::BuildGetEnvelope(command, extra, selector, &text, &wait);
  if (built != qvjson::Envelope::kOk) {
    QvSetLastError(QvErrorCode(built == qvjson::Envelope::kNoMemory ? QVNET_ERROR_SYSTEM : QVNET_ERROR_INVALID_ARG));
    return FALSE;
  }
  int32_t device_status = 0;
  const QVNET_BOOL ok = QVNET_GetNewDevConfig(login, text.c_str(), reply, reply_size, &device_status, wait);
  if (status != nullptr) *status = device_status;
  if (ok && qvjson::IsUnsupportedReply(reply, reply_size)) {
    QvSetLastError(QvErrorCode(QVNET_ERROR_UNSUPPORTED_CONFIG));
    return FALSE;
  }
  return ok;
}

QVNET_BOOL SendSetConfigRequest(LoginHandle login, const char* command, const char* text, uint32_t text_len,
                                int32_t channel, int32_t selector, uint32_t wait_ms, int32_t* status) {
  if (command == nullptr || text == nullptr || text_len == 0) return FALSE;
  std::string request;
  uint32_t wait = 0;
  const qvjson::Envelope built = qvjson::BuildSetEnvelope(command, text, channel, selector, wait_ms, &request, &wait);
  if (built == qvjson::Envelope::kNoMemory) {
    QvSetLastError(QvErrorCode(QVNET_ERROR_SYSTEM));
    return FALSE;
  }
  if (built != qvjson::Envelope::kOk) return FALSE;
  // The reply is kept, not dropped as QVNET_SetNewDevConfig drops it: a device that
  // does not know the configuration answers "Err:unsupport" with status 0, and that
  // must fail the Set as it fails the Get rather than pass for a configuration taken.
  std::unique_ptr<char[]> reply(new (std::nothrow) char[qvjson::kJsonSetReplyBufferSize]());
  if (!reply) {
    QvSetLastError(QvErrorCode(QVNET_ERROR_SYSTEM));
    return FALSE;
  }
  int32_t device_status = 0;
  const QVNET_BOOL ok =
      QVNET_GetNewDevConfig(login, request.c_str(), reply.get(), qvjson::kJsonSetReplyBufferSize, &device_status, wait);
  if (!ok && status != nullptr) *status = device_status;
  if (ok && qvjson::IsUnsupportedReply(reply.get(), qvjson::kJsonSetReplyBufferSize)) {
    if (status != nullptr) *status = device_status;
    QvSetLastError(QvErrorCode(QVNET_ERROR_UNSUPPORTED_CONFIG));
    return FALSE;
  }
  return ok;
}
