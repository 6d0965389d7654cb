// Platform access: GB/T 28181 registration ("UZR_GB_CONFIG"), the alarm centre
// ("TESRIM_CONFIG"), the FIMBORA account, the GUMO picture-upload centre and its
// upload command, the ORLU platform and the YB wireless arming system.
#include "jsonconfig/codecs_device.h"

namespace qvjson {

namespace {

using Gb = QVNET_UZR_GB_CFG;
using Tesrim = QVNET_TESRIM_NET_CFG;
using Fim = QVNET_FIMBORA_CFG;
using Gumo = QVNET_GUMO_CFG;
using GumoTime = QVNET_GUMO_TIME;
using Trigger = QVNET_GUMO_TRIGGER_SNAP;
using AlarmSnap = QVNET_GUMO_ALARM_SNAP;
using TimeSnap = QVNET_GUMO_TIME_SNAP;
using GumoInfo = QVNET_GUMO_INFO;
using Upload = QVNET_GUMO_UPLOAD;
using Orlu = QVNET_ORLU_CFG;
using YbDev = QVNET_YB_WIRELESS_DEVICE;
using Yb = QVNET_YB_WIRELESS_ARMING;

// The GB/T 28181 and alarm-centre texts read one byte less than their field.
constexpr Field kGbRows[] = {
    QVJ_NUM(Gb, nSize),
    QVJ_TEXT(Gb, deviceID).Bound(31),
    QVJ_NUM(Gb, nSipPort),
    QVJ_TEXT(Gb, deviceDomain).Bound(127),
    QVJ_TEXT(Gb, password).Bound(31),
    QVJ_NUM(Gb, nExpire),
    QVJ_NUM(Gb, nKeepLive),
    QVJ_TEXT(Gb, serverIp).Bound(31),
    QVJ_NUM(Gb, nServerPort),
    QVJ_TEXT(Gb, serverID).Bound(31),
    QVJ_TEXT(Gb, serverDomain).Bound(127),
    QVJ_NUM(Gb, nAlarmNum),
    QVJ_NUM(Gb, nChannelNum),
    QVJ_TEXT_ARRAY(Gb, channelInfo).Bound(31).CountedBy(QVJ_COUNT(Gb, nChannelNum)),
    QVJ_TEXT_ARRAY(Gb, alarmInfo).Bound(31).CountedBy(QVJ_COUNT(Gb, nAlarmNum)),
};

constexpr Field kTesrimRows[] = {
    QVJ_TEXT(Tesrim, serverIP).Bound(31),
    QVJ_TEXT(Tesrim, id).Bound(31),
    QVJ_NUM(Tesrim, nPort),
    QVJ_NUM(Tesrim, curDefenseArea),
    QVJ_NUM(Tesrim, devicePort),
    QVJ_NUM_ARRAY(Tesrim, dwDefenseArea),
    QVJ_NUM(Tesrim, snapnum),
};

constexpr Field kFimRows[] = {QVJ_TEXT(Fim, UserName), QVJ_TEXT(Fim, PassWord)};

// The channel words travel unsigned; the other GUMO numbers are written signed and
// read with either signedness, so that what was sent reads back.
constexpr Field kGumoTimeRows[] = {
    QVJ_NUM(GumoTime, year).EitherSign(),   QVJ_NUM(GumoTime, month).EitherSign(),
    QVJ_NUM(GumoTime, day).EitherSign(),    QVJ_NUM(GumoTime, hour).EitherSign(),
    QVJ_NUM(GumoTime, minute).EitherSign(), QVJ_NUM(GumoTime, second).EitherSign(),
};
constexpr Field kTriggerRows[] = {
    QVJ_NUM(Trigger, dwSnapChannel),
    QVJ_NUM(Trigger, nFrequency).EitherSign(),
    QVJ_NUM(Trigger, nDelay).EitherSign(),
};
constexpr Field kAlarmSnapRows[] = {
    QVJ_NUM(AlarmSnap, dwSnapChannel),
    QVJ_NUM(AlarmSnap, nInterval).EitherSign(),
    QVJ_NUM(AlarmSnap, nPreSnap).EitherSign(),
    QVJ_NUM(AlarmSnap, nDelay).EitherSign(),
};
constexpr Field kTimeSnapRows[] = {
    QVJ_NUM(TimeSnap, dwSnapChannel),
    QVJ_OBJECT_ARRAY(TimeSnap, tTime, kGumoTimeRows),
    QVJ_NUM(TimeSnap, nInterval).EitherSign(),
    QVJ_NUM(TimeSnap, nSnaptimes).EitherSign(),
};
// The IDs always end inside their field: at most 31 characters and the NUL.
constexpr Field kGumoInfoRows[] = {
    QVJ_TEXT(GumoInfo, DeviceID),
    QVJ_TEXT(GumoInfo, CenterServerIP),
    QVJ_NUM(GumoInfo, nServerport).EitherSign(),
};
constexpr Field kGumoRows[] = {
    QVJ_NUM(Gumo, nSize).EitherSign(),
    QVJ_OBJECT(Gumo, triggerSnap, kTriggerRows),
    QVJ_OBJECT(Gumo, alarmSnap, kAlarmSnapRows),
    QVJ_OBJECT(Gumo, timeSnap, kTimeSnapRows),
    QVJ_OBJECT(Gumo, info, kGumoInfoRows),
};
constexpr Field kUploadRows[] = {QVJ_NUM(Upload, nCmd), QVJ_TEXT(Upload, info)};

constexpr Field kOrluRows[] = {
    QVJ_NUM(Orlu, bEnable),         QVJ_NUM(Orlu, nOrluPort),     QVJ_TEXT(Orlu, chOrluIP),
    QVJ_TEXT(Orlu, chOrluDevID),    QVJ_TEXT(Orlu, chOrluPsw),
};

// Every remote and sensor entry travels; the operation words only come back.
constexpr Field kYbDevRows[] = {
    QVJ_NUM(YbDev, nNameType), QVJ_NUM(YbDev, nState), QVJ_NUM(YbDev, nArmingType),
    QVJ_NUM(YbDev, nAddr),     QVJ_NUM(YbDev, nVoice),
};
constexpr Field kYbRemoteRows[] = {QVJ_OBJECT_ARRAY(Yb, remote, kYbDevRows)};
constexpr Field kYbSensorRows[] = {
    QVJ_NUM(Yb, nDelayOnset),   QVJ_NUM(Yb, nDelayAlarm),  QVJ_NUM(Yb, nSnapEnable),
    QVJ_NUM(Yb, nSnapShots),    QVJ_NUM(Yb, nSnapInterval), QVJ_NUM(Yb, nRecordTime),
    QVJ_NUM(Yb, nRecordEnable), QVJ_OBJECT_ARRAY(Yb, sensor, kYbDevRows),
};
constexpr Field kYbRows[] = {
    QVJ_NUM(Yb, nSize),
    QVJ_NUM(Yb, nOperateType).ParseOnly(),
    QVJ_NUM(Yb, nYBType).ParseOnly(),
    QVJ_NUM(Yb, nChannel).ParseOnly(),
    QVJ_NUM(Yb, nResult).ParseOnly(),
    QVJ_NEST("remote", kYbRemoteRows),
    QVJ_NEST("sensor", kYbSensorRows),
};

}  // namespace

const RecordCodec kUzrGbCfgDesc = {"CUzrGbCfgCodec", sizeof(Gb), kGbRows, CountOf(kGbRows), kBothDirs};
const RecordCodec kTesrimNetCfgDesc = {"CTesrimNetCfgCodec", sizeof(Tesrim), kTesrimRows, CountOf(kTesrimRows),
                                       kBothDirs};
const RecordCodec kFimBoraCfgDesc = {"CFimBoraCfgCodec", sizeof(Fim), kFimRows, CountOf(kFimRows), kBothDirs};
const RecordCodec kGumoCfgDesc = {"CGumoCfgCodec", sizeof(Gumo), kGumoRows, CountOf(kGumoRows), kBothDirs};
const RecordCodec kGumoUploadDesc = {"CGumoUploadCodec", sizeof(Upload), kUploadRows, CountOf(kUploadRows),
                                     kBuildDir};
const RecordCodec kOrluCfgDesc = {"COrluCfgCodec", sizeof(Orlu), kOrluRows, CountOf(kOrluRows), kBothDirs};
const RecordCodec kYbWirelessArmingDesc = {"CYBWirelessArmingCodec", sizeof(Yb), kYbRows, CountOf(kYbRows),
                                           kBothDirs};

const ConfigEntry kUzrGbCfgEntry = {"UZR_GB_CONFIG", &kUzrGbCfgDesc, kDevGetPlain, kDevSetPlain,
                                    "QVNET_GetUzrGbCfg", "QVNET_SetUzrGbCfg", 0};
const ConfigEntry kTesrimNetCfgEntry = {"TESRIM_CONFIG", &kTesrimNetCfgDesc, kDevGetPlain, kDevSetPlain,
                                        "QVNET_GetTesrimNetCfg", "QVNET_SetTesrimNetCfg", 0};
const ConfigEntry kFimBoraCfgEntry = {"FIMBORA_CONFIG", &kFimBoraCfgDesc, kDevGetPlain, kDevSetPlain,
                                      "QVNET_GetFimBoraCfg", "QVNET_SetFimBoraCfg", 0};
const ConfigEntry kGumoCfgEntry = {"GUMO_CONFIG", &kGumoCfgDesc, kDevGetPlain, kDevSetPlain, "QVNET_GetGumoCfg",
                                   "QVNET_SetGumoCfg", 0};
const ConfigEntry kGumoUploadEntry = {"GUMO_UPLOAD", &kGumoUploadDesc, kDevNoGet, kDevSetPlain, nullptr,
                                      "QVNET_GumoUpload", 0};
const ConfigEntry kOrluCfgEntry = {"ORLU_CONFIG", &kOrluCfgDesc, kDevGetPlain, kDevSetPlain, "QVNET_GetOrluCfg",
                                   "QVNET_SetOrluCfg", 0};
// The Get core reads the operation words from the record itself.
const ConfigEntry kYbWirelessArmingEntry = {"YB_WIRELESS_ARMING", &kYbWirelessArmingDesc,
                                            GetEnvelope{true, GetExtra::kRecord, Arg::kNone}, kDevSetPlain,
                                            "QVNET_GetYBWirelessArming", "QVNET_SetYBWirelessArming", 0};

namespace {
const ConfigEntry* const kEntries[] = {
    &kUzrGbCfgEntry, &kTesrimNetCfgEntry, &kFimBoraCfgEntry,       &kGumoCfgEntry,
    &kGumoUploadEntry, &kOrluCfgEntry,    &kYbWirelessArmingEntry,
};
}  // namespace

ConfigTable PlatformConfigs() noexcept { return ConfigTable{kEntries, sizeof kEntries / sizeof kEntries[0]}; }

}  // namespace qvjson
