// Recorder network channels: the encodings of the network channels per stream type,
// the encodings they offer, their external alarms, names, privileges and snapshot
// formats; the recorder's channel counts, channel modes, channel states, network
// channel table, one network channel, its protocols; the cameras' image settings
// and PTZ ranges. Every 32-bit word goes out signed; unsigned fields are read with
// either signedness, so that what was sent reads back.
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>

#include "jsonconfig/codecs_device.h"

namespace qvjson {

namespace {

using Capture = QVNET_NET_CH_CAPTURE;
using Format = QVNET_NET_CH_CAPTURE_FORMAT;
using Item = QVNET_NET_CH_CAPTURE_ITEM;
using Choices = QVNET_NET_CH_CAPTURE_CHOICES;
using Option = QVNET_NET_CH_CAPTURE_OPTION;
using AlarmCfg = QVNET_NET_CH_ALARM_CFG;
using ExtAlarm = QVNET_NET_CH_EXTERNAL_ALARM;
using Name = QVNET_NET_CH_NAME;
using Priv = QVNET_NET_CH_PRIVILEGES;
using SnapFormat = QVNET_NET_CH_SNAP_FORMAT;
using SnapItem = QVNET_NET_CH_SNAP_ITEM;
using Snap = QVNET_NET_CH_SNAP;
using ChInfo = QVNET_NVR_CHANNEL_INFO;
using ModeItem = QVNET_NVR_CHANNEL_MODE_ITEM;
using Mode = QVNET_NVR_CHANNEL_MODE;
using StateItem = QVNET_NVR_NET_CHANNEL_STATE;
using State = QVNET_NVR_CHANNEL_STATE;
using NetCh = QVNET_NVR_NET_CHANNEL;
using NetConfig = QVNET_NVR_NET_CONFIG;
using CurNet = QVNET_NVR_CUR_NET_CHANNEL_INFO;
using Sort = QVNET_NVR_PROTOCOL_SORT;
using ChVideo = QVNET_NVR_CHANNEL_VIDEO_PARAM;
using Video = QVNET_NVR_VIDEO_PARAM;
using PtzParam = QVNET_NVR_NET_PTZ_PARAM;

// An unsigned word sent signed and read with either signedness.
#define QVJ_WORD(T, f) QVJ_NUM(T, f).EitherSign()

// "nGop": the device's value when it gives one, 50 when it does not.
constexpr uint32_t kDefaultGop = 50;
bool ParseGop(const Json::Value* member, void* field, void*) {
  uint32_t v = kDefaultGop;
  if (member != nullptr && ToAnyWord(member, &v) == Read::kRefused) return false;
  std::memcpy(field, &v, sizeof v);
  return true;
}
int BuildGop(const void* field, const void*, Json::Value* out) {
  int32_t v;
  std::memcpy(&v, field, sizeof v);
  *out = Json::Value(static_cast<Json::Int>(v));
  return 1;
}

// "nPrivileges": decimal text (leading white space and a sign, digits up to the
// first other character, none giving 0) saturating at the signed 64-bit limits; an
// integer is taken as it is.
bool ParsePrivileges(const Json::Value* member, void* field, void*) {
  int64_t v = 0;
  if (member != nullptr) {
    if (member->isString()) {
      const std::string text = member->asString();
      errno = 0;
      char* end = nullptr;
      const long long x = std::strtoll(text.c_str(), &end, 10);
      v = static_cast<int64_t>(x);  // strtoll saturates at LLONG_MIN / LLONG_MAX
    } else if (member->isInt64()) {
      v = member->asInt64();
    } else {
      return false;
    }
  }
  std::memcpy(field, &v, sizeof v);
  return true;
}

// A channel's entry travels only when the device reported no error for it.
template <class Table>
bool ChannelValid(const void* owner, uint32_t i) {
  return static_cast<const Table*>(owner)->nError[i] == 0;
}

constexpr Field kCaptureResolutionRows[] = {QVJ_WORD(Capture, nWidth), QVJ_WORD(Capture, nHeight)};
constexpr Field kCaptureRows[] = {
    QVJ_WORD(Capture, nCompress),
    QVJ_NEST("resolution", kCaptureResolutionRows),
    QVJ_WORD(Capture, nFps),
    ::qvjson::MakeCustom("nGop", static_cast<uint32_t>(offsetof(Capture, nGop)), &ParseGop, &BuildGop),
    QVJ_WORD(Capture, nQuality),
    QVJ_WORD(Capture, nRateCtrl),
    QVJ_WORD(Capture, nRate),
};
constexpr Field kFormatRows[] = {
    QVJ_WORD(Format, nSize),
    QVJ_WORD(Format, nValidNum),
    QVJ_WORD(Format, nStreamType),
    QVJ_NUM_ARRAY(Format, nError).CountedBy(QVJ_COUNT(Format, nValidNum)),
    QVJ_OBJECT_ARRAY(Format, capture, kCaptureRows)
        .CountedBy(QVJ_COUNT(Format, nValidNum))
        .Gate(&ChannelValid<Format>),
};

constexpr Field kItemResolutionRows[] = {QVJ_NUM(Item, nWidth), QVJ_NUM(Item, nHeight)};
constexpr Field kItemRows[] = {
    QVJ_NUM(Item, nCompress),
    QVJ_NEST("resolution", kItemResolutionRows),
    QVJ_NUM(Item, nMaxFps),
    QVJ_NUM(Item, nMaxRate),
};
constexpr Field kChoicesRows[] = {
    QVJ_NUM(Choices, nItemCount),
    QVJ_OBJECT_ARRAY(Choices, item, kItemRows).CountedBy(QVJ_COUNT(Choices, nItemCount)),
};
constexpr Field kOptionRows[] = {
    QVJ_NUM(Option, nSize),
    QVJ_NUM(Option, nValidNum),
    QVJ_NUM_ARRAY(Option, nError).CountedBy(QVJ_COUNT(Option, nValidNum)),
    QVJ_OBJECT_ARRAY(Option, capture, kChoicesRows)
        .CountedBy(QVJ_COUNT(Option, nValidNum))
        .Gate(&ChannelValid<Option>),
};

constexpr Field kAlarmCfgRows[] = {QVJ_WORD(AlarmCfg, nMixedChannel), QVJ_WORD(AlarmCfg, nRemoteAlarmInChannel)};
constexpr Field kExtAlarmRows[] = {
    QVJ_WORD(ExtAlarm, nSize),
    QVJ_WORD(ExtAlarm, nValidNum),
    QVJ_OBJECT_ARRAY(ExtAlarm, alarmCfg, kAlarmCfgRows).CountedBy(QVJ_COUNT(ExtAlarm, nValidNum)),
};

constexpr Field kNameRows[] = {
    QVJ_WORD(Name, nSize),
    QVJ_WORD(Name, nValidNum),
    QVJ_NUM_ARRAY(Name, bSyncFront).CountedBy(QVJ_COUNT(Name, nValidNum)),
    QVJ_TEXT_ARRAY(Name, chName).CountedBy(QVJ_COUNT(Name, nValidNum)),
};

constexpr Field kPrivRows[] = {
    QVJ_NUM(Priv, nSize),
    QVJ_NUM(Priv, nMode),
    QVJ_NUM(Priv, nModeNum),
    ::qvjson::MakeCustom("nPrivileges", static_cast<uint32_t>(offsetof(Priv, nPrivileges)), &ParsePrivileges,
                         nullptr),
};

constexpr Field kSnapFormatRows[] = {
    QVJ_WORD(SnapFormat, nWidth), QVJ_WORD(SnapFormat, nHeight), QVJ_WORD(SnapFormat, nQuality),
    QVJ_WORD(SnapFormat, nFps),
};
constexpr Field kSnapItemRows[] = {QVJ_OBJECT_ARRAY(SnapItem, format, kSnapFormatRows)};
constexpr Field kSnapRows[] = {
    QVJ_WORD(Snap, nSize),
    QVJ_WORD(Snap, nValidNum),
    QVJ_OBJECT_ARRAY(Snap, snap, kSnapItemRows).CountedBy(QVJ_COUNT(Snap, nValidNum)),
};

constexpr Field kChInfoRows[] = {
    QVJ_NUM(ChInfo, nSize), QVJ_NUM(ChInfo, nLocalChn), QVJ_NUM(ChInfo, nMixChn), QVJ_NUM(ChInfo, nMixAlarmIn),
};

constexpr Field kModeItemRows[] = {
    QVJ_WORD(ModeItem, nLocalD1Channel),    QVJ_WORD(ModeItem, nLocalCIFChannel),
    QVJ_WORD(ModeItem, nLocal_960H_channels), QVJ_WORD(ModeItem, nLocal720PChannels),
    QVJ_WORD(ModeItem, nLocal1080PChannels), QVJ_WORD(ModeItem, nLocal3MChannels),
    QVJ_WORD(ModeItem, nLocal5MChannels),   QVJ_WORD(ModeItem, nPlayBackNum),
    QVJ_WORD(ModeItem, nNetChannel),        QVJ_WORD(ModeItem, nAbility),
};
constexpr Field kModeRows[] = {
    QVJ_WORD(Mode, nSize),
    QVJ_WORD(Mode, nMode),
    QVJ_NUM(Mode, nModeNum),
    QVJ_OBJECT_ARRAY(Mode, channelMode, kModeItemRows).CountedBy(QVJ_COUNT(Mode, nModeNum)),
};

constexpr Field kStateItemRows[] = {
    QVJ_WORD(StateItem, nChn),    QVJ_WORD(StateItem, nState), QVJ_WORD(StateItem, nWith),
    QVJ_WORD(StateItem, nHeight), QVJ_WORD(StateItem, nFps),   QVJ_WORD(StateItem, nBitRate),
};
constexpr Field kStateRows[] = {
    QVJ_WORD(State, nSize),
    QVJ_NUM(State, nNetChnNum),
    QVJ_OBJECT_ARRAY(State, NetChnState, kStateItemRows).CountedBy(QVJ_COUNT(State, nNetChnNum)),
};

// A network channel: the address holds at most 254 characters, the credentials 62.
constexpr Field kNetChRows[] = {
    QVJ_WORD(NetCh, channel),
    QVJ_TEXT(NetCh, ip).Bound(255),
    QVJ_TEXT(NetCh, Password).Bound(63),
    QVJ_NUM(NetCh, Port),
    QVJ_WORD(NetCh, protocol),
    QVJ_TEXT(NetCh, UserName).Bound(63),
    QVJ_NUM(NetCh, bEnable),
    QVJ_NUM(NetCh, nNvrResolution),
    QVJ_NUM(NetCh, bTimeEnable),
};
constexpr Field kNetConfigRows[] = {
    QVJ_WORD(NetConfig, nSize),
    QVJ_WORD(NetConfig, nValidNum),
    QVJ_NUM(NetConfig, nMaxEncode),
    QVJ_OBJECT_ARRAY(NetConfig, NetConfig, kNetChRows).CountedBy(QVJ_COUNT(NetConfig, nValidNum)),
};
constexpr Field kCurNetRows[] = {
    QVJ_WORD(CurNet, nSize),
    QVJ_WORD(CurNet, nChannelNum),
    QVJ_NUM(CurNet, nError),
    QVJ_OBJECT(CurNet, configNetChN, kNetChRows),
};

constexpr Field kSortRows[] = {
    QVJ_NUM(Sort, nSize),
    QVJ_NUM(Sort, nSortCount),
    QVJ_NUM_ARRAY(Sort, nSortList).CountedBy(QVJ_COUNT(Sort, nSortCount)),
    QVJ_TEXT_ARRAY(Sort, sortName).CountedBy(QVJ_COUNT(Sort, nSortCount)),
};

constexpr Field kChVideoRows[] = {
    QVJ_NUM(ChVideo, nCmd),
    QVJ_NUM(ChVideo, nBrightness),
    QVJ_NUM(ChVideo, nContrast),
    QVJ_NUM(ChVideo, nSaturation),
    QVJ_NUM(ChVideo, nHue),
    QVJ_NUM(ChVideo, nLens),
    QVJ_NUM(ChVideo, nShutter),
    QVJ_NUM(ChVideo, nAgc),
    QVJ_NUM(ChVideo, nSenseup),
    QVJ_NUM(ChVideo, nAcce),
    QVJ_NUM(ChVideo, nDefog),
    QVJ_NUM(ChVideo, nBackLight),
    QVJ_NUM(ChVideo, nWhiteBal),
    QVJ_NUM(ChVideo, nDayNight),
    QVJ_NUM(ChVideo, nTwoDNR),
    QVJ_NUM(ChVideo, nThreeDNR),
    QVJ_NUM(ChVideo, nTdLevel),
    QVJ_NUM(ChVideo, nMirror),
    QVJ_NUM(ChVideo, nSharpness),
    QVJ_NUM(ChVideo, nSharpnessLevel),
    QVJ_NUM(ChVideo, nLlsc),
    QVJ_NUM(ChVideo, nNorP),
};
constexpr Field kVideoRows[] = {
    QVJ_NUM(Video, nSize),
    QVJ_NUM(Video, nValidNum),
    QVJ_NUM_ARRAY(Video, nError).CountedBy(QVJ_COUNT(Video, nValidNum)),
    QVJ_OBJECT_ARRAY(Video, videoParam, kChVideoRows)
        .CountedBy(QVJ_COUNT(Video, nValidNum))
        .Gate(&ChannelValid<Video>),
};

constexpr Field kPtzParamRows[] = {
    QVJ_NUM(PtzParam, nSize),     QVJ_NUM(PtzParam, nChannel), QVJ_NUM(PtzParam, minPreset),
    QVJ_NUM(PtzParam, maxPreset), QVJ_NUM(PtzParam, minTour),  QVJ_NUM(PtzParam, maxTour),
    QVJ_NUM(PtzParam, minPattern), QVJ_NUM(PtzParam, maxPattern),
};

#undef QVJ_WORD

constexpr GetEnvelope kGetStreamType{true, GetExtra::kNone, Arg::kArgument};
constexpr SetEnvelope kSetStreamType{true, Arg::kNone, Arg::kArgument, 2000};

}  // namespace

const RecordCodec kNetChCaptureFormatDesc = {"CNetChCaptureFormatCodec", sizeof(Format), kFormatRows,
                                             CountOf(kFormatRows), kBothDirs};
const RecordCodec kNetChCaptureOptionDesc = {"CNetChCaptureOptionCodec", sizeof(Option), kOptionRows,
                                             CountOf(kOptionRows), kParseDir};
const RecordCodec kNetChExternalAlarmDesc = {"CNetChExternalAlarmCodec", sizeof(ExtAlarm), kExtAlarmRows,
                                             CountOf(kExtAlarmRows), kBothDirs};
const RecordCodec kNetChNameDesc = {"CNetChNameCodec", sizeof(Name), kNameRows, CountOf(kNameRows), kBothDirs};
const RecordCodec kNetChPrivilegesDesc = {"CNetChPrivilegesCodec", sizeof(Priv), kPrivRows, CountOf(kPrivRows),
                                          kParseDir};
const RecordCodec kNetChSnapDesc = {"CNetChSnapCodec", sizeof(Snap), kSnapRows, CountOf(kSnapRows), kBothDirs};
const RecordCodec kNvrChannelInfoDesc = {"CChannelInfoCodec", sizeof(ChInfo), kChInfoRows, CountOf(kChInfoRows),
                                         kParseDir};
const RecordCodec kNvrChannelModeDesc = {"CChannelModeCodec", sizeof(Mode), kModeRows, CountOf(kModeRows),
                                         kBothDirs};
const RecordCodec kNvrChannelStateDesc = {"CNvrChnStateCodec", sizeof(State), kStateRows, CountOf(kStateRows),
                                          kParseDir};
const RecordCodec kNvrNetConfigDesc = {"CNetConfigCodec", sizeof(NetConfig), kNetConfigRows,
                                       CountOf(kNetConfigRows), kBothDirs};
const RecordCodec kNvrCurNetChannelDesc = {"CCurNetChannelInfoCodec", sizeof(CurNet), kCurNetRows,
                                           CountOf(kCurNetRows), kParseDir};
const RecordCodec kNvrProtocolSortDesc = {"CProtocolSortCodec", sizeof(Sort), kSortRows, CountOf(kSortRows),
                                          kParseDir};
const RecordCodec kNvrVideoParamDesc = {"CVideoParamCodec", sizeof(Video), kVideoRows, CountOf(kVideoRows),
                                        kBothDirs};
const RecordCodec kNvrNetPtzParamDesc = {"CNetPtzParamCodec", sizeof(PtzParam), kPtzParamRows,
                                         CountOf(kPtzParamRows), kParseDir};

// The stream type travels as "StreamType" (the core waits 5000 ms, and for the Set
// when it is not -1).
const ConfigEntry kNetChCaptureFormatEntry = {"NVR_NET_CH_CAPTURE_FORMAT", &kNetChCaptureFormatDesc, kGetStreamType,
                                              kSetStreamType, "QVNET_GetNetChCaptureFormat",
                                              "QVNET_SetNetChCaptureFormat", 0};
const ConfigEntry kNetChCaptureOptionEntry = {"NVR_NET_CH_CAPTURE_OPTION", &kNetChCaptureOptionDesc, kGetStreamType,
                                              kDevNoSet, "QVNET_GetNetChCaptureOption", nullptr, 0,
                                              kLargeConfigBufferSize};
const ConfigEntry kNetChExternalAlarmEntry = {"NVR_NET_CH_EXTERNAL_ALARM", &kNetChExternalAlarmDesc, kDevGetPlain,
                                              kDevSetPlain, "QVNET_GetNetChExternalAlarm",
                                              "QVNET_SetNetChExternalAlarm", 0};
const ConfigEntry kNetChNameEntry = {"NVR_NET_CH_NAME", &kNetChNameDesc, kDevGetPlain, kDevSetPlain,
                                     "QVNET_GetNetChName", "QVNET_SetNetChName", 0};
// "nChannel" is the channel, "nType" the type.
const ConfigEntry kNetChPrivilegesEntry = {"NVR_NET_CH_PRIVILEGES", &kNetChPrivilegesDesc,
                                           GetEnvelope{true, GetExtra::kChannel, Arg::kArgument}, kDevNoSet,
                                           "QVNET_GetNetChPrivileges", nullptr, 0};
const ConfigEntry kNetChSnapEntry = {"NVR_NET_CH_SNAP", &kNetChSnapDesc, kDevGetPlain, kDevSetPlain,
                                     "QVNET_GetNetChSnap", "QVNET_SetNetChSnap", 0};
const ConfigEntry kNvrChannelInfoEntry = {"NVR_GET_CHANN", &kNvrChannelInfoDesc, kDevGetPlain, kDevNoSet,
                                          "QVNET_NVR_GetChannelInfo", nullptr, 0};
const ConfigEntry kNvrChannelModeEntry = {"NVR_CHANNEL_MODE", &kNvrChannelModeDesc, kDevGetPlain, kDevSetPlain,
                                          "QVNET_Nvr_GetChannelMode", "QVNET_Nvr_SetChannelMode", 0};
const ConfigEntry kNvrChannelStateEntry = {"NVR_CHANNEL_STATE", &kNvrChannelStateDesc, kDevGetPlain, kDevNoSet,
                                           "QVNET_Nvr_GetNvrChnState", nullptr, 0};
const ConfigEntry kNvrNetConfigEntry = {"NVR_CONFIG_NET", &kNvrNetConfigDesc, kDevGetPlain, kDevSetPlain,
                                        "QVNET_NVR_GetNetConfig", "QVNET_NVR_SetNetConfig", 0,
                                        kLargeConfigBufferSize};
// The Get core sends the record's size and entry.
const ConfigEntry kNvrCurNetChannelEntry = {"NVR_CUR_CHANN_INFO", &kNvrCurNetChannelDesc,
                                            GetEnvelope{true, GetExtra::kRecord, Arg::kNone}, kDevNoSet,
                                            "QVNET_NVR_GetCurNetChannelInfo", nullptr, 0};
const ConfigEntry kNvrProtocolSortEntry = {"NVR_PROTOCOL_NAME", &kNvrProtocolSortDesc, kDevGetPlain, kDevNoSet,
                                           "QVNET_GetProtocolSort", nullptr, 0};
const ConfigEntry kNvrVideoParamEntry = {"NVR_VIDEO_PARAM", &kNvrVideoParamDesc, kDevGetPlain, kDevSetPlain,
                                         "QVNET_GetVideoParam", "QVNET_SetVideoParam", 0};
// "nChannel" is the channel.
const ConfigEntry kNvrNetPtzParamEntry = {"NVR_NET_PTZ_PARAM", &kNvrNetPtzParamDesc,
                                          GetEnvelope{true, GetExtra::kChannel, Arg::kNone}, kDevNoSet,
                                          "QVNET_NVR_GetNetPtzParam", nullptr, 0};

namespace {
const ConfigEntry* const kEntries[] = {
    &kNetChCaptureFormatEntry, &kNetChCaptureOptionEntry, &kNetChExternalAlarmEntry, &kNetChNameEntry,
    &kNetChPrivilegesEntry,    &kNetChSnapEntry,          &kNvrChannelInfoEntry,     &kNvrChannelModeEntry,
    &kNvrChannelStateEntry,    &kNvrNetConfigEntry,       &kNvrCurNetChannelEntry,   &kNvrProtocolSortEntry,
    &kNvrVideoParamEntry,      &kNvrNetPtzParamEntry,
};
}  // namespace

ConfigTable NvrConfigs() noexcept { return ConfigTable{kEntries, sizeof kEntries / sizeof kEntries[0]}; }

}  // namespace qvjson
