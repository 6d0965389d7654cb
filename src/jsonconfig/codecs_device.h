// The device and network configurations: the registry entries of the reverse-link,
// HDMI playback, direct device operation and further recorder families
// (codecs_<family>.cpp), and the private records of the exports that pass plain
// values instead of a public record.
#ifndef QV_JSONCONFIG_CODECS_DEVICE_H
#define QV_JSONCONFIG_CODECS_DEVICE_H

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "jsonconfig/codec_kit.h"
#include "qvnetsdk.h"

namespace qvjson {

// ---- envelopes ----
constexpr GetEnvelope kDevGetPlain{true, GetExtra::kNone, Arg::kNone};
constexpr GetEnvelope kDevNoGet{false, GetExtra::kNone, Arg::kNone};
constexpr SetEnvelope kDevSetPlain{true, Arg::kNone, Arg::kNone, 2000};
constexpr SetEnvelope kDevNoSet{false, Arg::kNone, Arg::kNone, 0};

// Bytes of the text buffer of the configurations whose full document passes 16384.
constexpr uint32_t kLargeConfigBufferSize = 65536;

// ---- shared rows ----
// QVNET_DATE_TIME as an object of its six words; read with either signedness.
constexpr Field kDateTimeRows[] = {
    QVJ_NUM(QVNET_DATE_TIME, dwYear).ReadAs(Num::kAny32),   QVJ_NUM(QVNET_DATE_TIME, dwMonth).ReadAs(Num::kAny32),
    QVJ_NUM(QVNET_DATE_TIME, dwDay).ReadAs(Num::kAny32),    QVJ_NUM(QVNET_DATE_TIME, dwHour).ReadAs(Num::kAny32),
    QVJ_NUM(QVNET_DATE_TIME, dwMinute).ReadAs(Num::kAny32), QVJ_NUM(QVNET_DATE_TIME, dwSecond).ReadAs(Num::kAny32),
};
// Its time of day alone (hour, minute, second), written signed; the date stays.
constexpr Field kDayTimeRows[] = {
    QVJ_NUM(QVNET_DATE_TIME, dwHour).EitherSign(),
    QVJ_NUM(QVNET_DATE_TIME, dwMinute).EitherSign(),
    QVJ_NUM(QVNET_DATE_TIME, dwSecond).EitherSign(),
};

// ---- private records of the direct device operations ----
struct CountResetCall {  // "COMMAND_COUNTRESET"
  int32_t nResetCmd;
};
// The host's texts are copied in whole: a longer one is refused by the export.
constexpr size_t kCardNoSize = 128;
constexpr size_t kFirmwareFileSize = 1024;
struct InsertCardCall {  // "HDMI_INSERT_CARD"
  char CardNo[kCardNoSize];
  int32_t status;
};
struct FirmwareUpgradeCall {  // "FIRMWARE_UPGRADE"
  char filename[kFirmwareFileSize];
};
// Copies a host text with its NUL into a private record's field; false when it does
// not fit.
template <size_t N>
bool CopyHostText(const char* text, char (&field)[N]) {
  const size_t n = strnlen(text, N);
  if (n >= N) return false;
  std::memcpy(field, text, n + 1);
  return true;
}
struct CardOperatorTimeCall {  // "CARD_OPERATORTIME"
  int32_t BeforPushCard;
  int32_t AfterPopCard;
};
struct LeftRecordingTimeCall {  // "CALCULATE_LEFT_RECORDINGTIME"
  int32_t RecordDaysLeft;
};
struct RecordingTimeCall {  // "RECORDING_TIME"
  int32_t RecordDaysLimit;
  int32_t ChannelCount;
};
struct AnalysisModeCall {  // "COMMAND_ANALYSIS_MODE"
  int32_t AnalysisMode;
};

// ---- entries ----
// Reverse link and registration servers.
extern const ConfigEntry kRevLinkEntry;
extern const ConfigEntry kRvLinkConfigEntry;
// HDMI playback.
extern const ConfigEntry kHdmiPlayTimeEntry;
extern const ConfigEntry kHdmiForcePlayEntry;
extern const ConfigEntry kPlayProgressEntry;
// Direct device operations.
extern const ConfigEntry kCountResetEntry;
extern const ConfigEntry kInsertCardEntry;
extern const ConfigEntry kFirmwareUpgradeEntry;
extern const ConfigEntry kCardOperatorTimeEntry;
extern const ConfigEntry kLeftRecordingTimeEntry;
extern const ConfigEntry kRecordingTimeEntry;
extern const ConfigEntry kAnalysisModeEntry;
// Device registration and online users.
extern const ConfigEntry kRegistDevEntry;
extern const ConfigEntry kRegistDevListEntry;
extern const ConfigEntry kOnlineConfigEntry;
extern const ConfigEntry kMultiUserParamEntry;
// Platform access.
extern const ConfigEntry kUzrGbCfgEntry;
extern const ConfigEntry kTesrimNetCfgEntry;
extern const ConfigEntry kFimBoraCfgEntry;
extern const ConfigEntry kGumoCfgEntry;
extern const ConfigEntry kGumoUploadEntry;
extern const ConfigEntry kOrluCfgEntry;
extern const ConfigEntry kYbWirelessArmingEntry;
// Wireless.
extern const ConfigEntry kWifiEnableEntry;
extern const ConfigEntry kWifiConnTypeEntry;
extern const ConfigEntry kWifiCfgEntry;
extern const ConfigEntry kWifiNetworkEntry;
extern const ConfigEntry kWjWirelessEntry;
extern const ConfigEntry kWjWirelessStateEntry;
extern const ConfigEntry kWjWirelessChannelEntry;
// Network interfaces and remote-access services.
extern const ConfigEntry kNetCardModeEntry;
extern const ConfigEntry kNetCardIpInfoEntry;
extern const ConfigEntry k3gCfgEntry;
extern const ConfigEntry kUpnpStateEntry;
extern const ConfigEntry kRtspCfgEntry;
extern const ConfigEntry kDdnsRegisterEntry;
extern const ConfigEntry kDdnsStateEntry;
extern const ConfigEntry kP2pServiceEntry;
// Cloud storage and push notification.
extern const ConfigEntry kCloudBindEntry;
extern const ConfigEntry kCloudAlarmEntry;
extern const ConfigEntry kPhonePushEntry;
extern const ConfigEntry kPushCfgEntry;
// Network access control.
extern const ConfigEntry kIpFilterEntry;
extern const ConfigEntry kSecurityEntry;
// Camera video parameters.
extern const ConfigEntry kHdipcVideoEntry;
extern const ConfigEntry kDomeVideoEntry;
extern const ConfigEntry kDefaultColorEntry;
extern const ConfigEntry kSdiStateEntry;
// PTZ, serial port and front-end operation.
extern const ConfigEntry kPtzControlEntry;
extern const ConfigEntry kPtzConfigEntry;
extern const ConfigEntry kPtzSimulationEntry;
extern const ConfigEntry kComTypeEntry;
extern const ConfigEntry kFrontEndEntry;
// Backup and card overlay.
extern const ConfigEntry kBackupDevInfoEntry;
extern const ConfigEntry kRecordBackupEntry;
extern const ConfigEntry kBackupOperateEntry;
extern const ConfigEntry kCardOverlayEntry;
// Recorder network channels.
extern const ConfigEntry kNetChCaptureFormatEntry;
extern const ConfigEntry kNetChCaptureOptionEntry;
extern const ConfigEntry kNetChExternalAlarmEntry;
extern const ConfigEntry kNetChNameEntry;
extern const ConfigEntry kNetChPrivilegesEntry;
extern const ConfigEntry kNetChSnapEntry;
extern const ConfigEntry kNvrChannelInfoEntry;
extern const ConfigEntry kNvrChannelModeEntry;
extern const ConfigEntry kNvrChannelStateEntry;
extern const ConfigEntry kNvrNetConfigEntry;
extern const ConfigEntry kNvrCurNetChannelEntry;
extern const ConfigEntry kNvrProtocolSortEntry;
extern const ConfigEntry kNvrVideoParamEntry;
extern const ConfigEntry kNvrNetPtzParamEntry;
// Searched-out devices.
extern const ConfigEntry kSearchedOutDevEntry;

// ---- families ----
ConfigTable RevLinkConfigs() noexcept;
ConfigTable HdmiConfigs() noexcept;
ConfigTable DeviceOpsConfigs() noexcept;
ConfigTable RegistrationConfigs() noexcept;
ConfigTable PlatformConfigs() noexcept;
ConfigTable WirelessConfigs() noexcept;
ConfigTable NetworkConfigs() noexcept;
ConfigTable CloudConfigs() noexcept;
ConfigTable AccessConfigs() noexcept;
ConfigTable VideoConfigs() noexcept;
ConfigTable PtzConfigs() noexcept;
ConfigTable BackupConfigs() noexcept;
ConfigTable NvrConfigs() noexcept;
ConfigTable SearchConfigs() noexcept;

}  // namespace qvjson

#endif  // QV_JSONCONFIG_CODECS_DEVICE_H
