// Cloud storage and push notification: the binding to the cloud service, the cloud
// upload rules of the alarms, the phone-push server and the push rules.
#include "jsonconfig/codecs_device.h"

namespace qvjson {

namespace {

using Bind = QVNET_CLOUD_BIND;
using Detect = QVNET_CLOUD_DETECT;
using Alarm = QVNET_CLOUD_ALARM_CFG;
using Phone = QVNET_PHONE_PUSH_CFG;
using Push = QVNET_PUSH_CFG;

// chCapacity and chUser are the device's: read, never sent.
constexpr Field kBindRows[] = {
    QVJ_NUM(Bind, nSize),          QVJ_NUM(Bind, bindType),           QVJ_TEXT(Bind, chUrl),
    QVJ_TEXT(Bind, chCode),        QVJ_TEXT(Bind, chDeviceCode),      QVJ_TEXT(Bind, chCapacity).ParseOnly(),
    QVJ_TEXT(Bind, chUser).ParseOnly(), QVJ_NUM(Bind, nBind),
};

// The masks and the record switches of VL, VM and LA go out unsigned; MD's record
// switch and the four latches signed, and are read with either signedness so that
// what was sent reads back.
constexpr Field kDetectRows[] = {
    QVJ_NUM(Detect, bMDEnble),        QVJ_NUM(Detect, bMDCloud),
    QVJ_NUM(Detect, bMDSnapshot),     QVJ_NUM(Detect, bMDSnapshotTime),
    QVJ_NUM(Detect, nMDInterval),     QVJ_NUM(Detect, nMDSelect),
    QVJ_NUM(Detect, nMDdwRecord),     QVJ_NUM(Detect, bMDRecordEn).EitherSign(),
    QVJ_NUM(Detect, bMDiRecordLatch).EitherSign(),
    QVJ_NUM(Detect, bVLEnble),        QVJ_NUM(Detect, bVLCloud),
    QVJ_NUM(Detect, bVLSnapshot),     QVJ_NUM(Detect, nVLSelect),
    QVJ_NUM(Detect, nVLdwRecord),     QVJ_NUM(Detect, bVLRecordEn),
    QVJ_NUM(Detect, bVLiRecordLatch).EitherSign(),
    QVJ_NUM(Detect, bVMEnble),        QVJ_NUM(Detect, bVMCloud),
    QVJ_NUM(Detect, bVMSnapshot),     QVJ_NUM(Detect, nVMSelect),
    QVJ_NUM(Detect, nVMdwRecord),     QVJ_NUM(Detect, bVMRecordEn),
    QVJ_NUM(Detect, bVMiRecordLatch).EitherSign(),
    QVJ_NUM(Detect, bLAEnble),        QVJ_NUM(Detect, bLACloud),
    QVJ_NUM(Detect, bLASnapshot),     QVJ_NUM(Detect, nLASelect),
    QVJ_NUM(Detect, nLAdwRecord),     QVJ_NUM(Detect, bLARecordEn),
    QVJ_NUM(Detect, bLAiRecordLatch).EitherSign(),
};
constexpr Field kAlarmRows[] = {
    QVJ_NUM(Alarm, nSize),
    QVJ_NUM(Alarm, nChannel),
    QVJ_NUM(Alarm, nAlarmChannel),
    QVJ_TEXT(Alarm, chPath),
    QVJ_NUM_ARRAY(Alarm, bAlarmCloud).CountedBy(QVJ_COUNT(Alarm, nAlarmChannel)),
    QVJ_OBJECT_ARRAY(Alarm, detect, kDetectRows).CountedBy(QVJ_COUNT(Alarm, nChannel)),
};

constexpr Field kPhoneRows[] = {
    QVJ_NUM(Phone, nSize),          QVJ_NUM(Phone, nEnable),        QVJ_TEXT(Phone, szServerIP),
    QVJ_TEXT(Phone, szUriLogin),    QVJ_TEXT(Phone, szUriGetToken), QVJ_TEXT(Phone, szUriSend),
    QVJ_NUM(Phone, nServerPort),    QVJ_NUM(Phone, nPushPort),      QVJ_TEXT(Phone, szDevName),
};

// All 18 levels both ways; the kinds' mask is read with either signedness.
constexpr Field kPushRows[] = {
    QVJ_NUM(Push, nEnable),
    QVJ_NUM(Push, nPicEnable),
    QVJ_NUM(Push, interval),
    QVJ_NUM_ARRAY(Push, level),
    QVJ_NUM(Push, typeEnable).ReadAs(Num::kAny32),
};

}  // namespace

const RecordCodec kCloudBindDesc = {"CCloudBindCodec", sizeof(Bind), kBindRows, CountOf(kBindRows), kBothDirs};
const RecordCodec kCloudAlarmDesc = {"CCloudAlarmCodec", sizeof(Alarm), kAlarmRows, CountOf(kAlarmRows), kBothDirs};
const RecordCodec kPhonePushDesc = {"CPhonePushCfgCodec", sizeof(Phone), kPhoneRows, CountOf(kPhoneRows),
                                    kBothDirs};
const RecordCodec kPushCfgDesc = {"CPushCfgCodec", sizeof(Push), kPushRows, CountOf(kPushRows), kBothDirs};

// The Get names the binding kind ("Request"."type", the export's argument).
const ConfigEntry kCloudBindEntry = {"CLOUD_STORAGE_BIND", &kCloudBindDesc,
                                     GetEnvelope{true, GetExtra::kChannel, Arg::kNone}, kDevSetPlain,
                                     "QVNET_GetCloudBind", "QVNET_UploadCloudBind", 0};
const ConfigEntry kCloudAlarmEntry = {"CLOUD_STORAGE_ALARM", &kCloudAlarmDesc, kDevGetPlain, kDevSetPlain,
                                      "QVNET_GetCloudAlarm", "QVNET_SetCloudAlarm", 0, kLargeConfigBufferSize};
const ConfigEntry kPhonePushEntry = {"PUSH_CFG", &kPhonePushDesc, kDevGetPlain, kDevSetPlain,
                                     "QVNET_GetPhonePushCfg", "QVNET_SetPhonePushCfg", 0};
const ConfigEntry kPushCfgEntry = {"PUSH_CONFIG", &kPushCfgDesc, kDevGetPlain, kDevSetPlain, "QVNET_GetPushCfg",
                                   "QVNET_SetPushCfg", 0};

namespace {
const ConfigEntry* const kEntries[] = {&kCloudBindEntry, &kCloudAlarmEntry, &kPhonePushEntry, &kPushCfgEntry};
}  // namespace

ConfigTable CloudConfigs() noexcept { return ConfigTable{kEntries, sizeof kEntries / sizeof kEntries[0]}; }

}  // namespace qvjson
