// Analytics device settings: alarm enables, algorithm debug output, log mode, alarm
// recording times, video mode, analysis channel modes and the simulated alarm.
#include "jsonconfig/codecs_iva.h"

namespace qvjson {

namespace {

using Enable = QVNET_IVA_ALARM_ENABLE;
using DebugItem = QVNET_IVA_ARITH_DEBUG_ITEM;
using Debug = QVNET_IVA_ARITHMETIC_DEBUG;
using Record = QVNET_IVA_ALARM_RECORD;
using Video = QVNET_IVA_VIDEO_MODE;
using ModeItem = QVNET_IVA_CHANNEL_MODE_ITEM;
using Modes = QVNET_IVA_DEV_CHANNEL_MODE;

constexpr Field kEnableRows[] = {
    QVJ_NUM(Enable, size), QVJ_NUM(Enable, nType), QVJ_NUM(Enable, nSubType), QVJ_NUM(Enable, atmAlarmEnable)};
constexpr Field kDebugItemRows[] = {
    QVJ_NUM(DebugItem, size), QVJ_NUM(DebugItem, bDebugInfo), QVJ_NUM(DebugItem, bTargetFrame),
    QVJ_NUM(DebugItem, bRuleFrame)};
constexpr Field kDebugRows[] = {QVJ_OBJECT_ARRAY(Debug, arithDebug, kDebugItemRows)};
constexpr Field kLogModeRows[] = {QVJ_NUM(LogModeCall, logMode)};
// The 16-bit times: Build sign-extends, Parse keeps the low 16 bits.
constexpr Field kRecordRows[] = {QVJ_NUM(Record, pretime), QVJ_NUM(Record, aftertime)};
// "size" is sent and never read.
constexpr Field kVideoRows[] = {
    QVJ_NUM(Video, size).BuildOnly(),    QVJ_NUM_ARRAY(Video, blendMode), QVJ_NUM_ARRAY(Video, videoMode),
    QVJ_NUM_ARRAY(Video, asscEnabel),    QVJ_NUM_ARRAY(Video, faceCompare), QVJ_NUM(Video, videoPinMode),
};
constexpr Field kModeItemRows[] = {
    QVJ_NUM(ModeItem, Channel), QVJ_NUM(ModeItem, IVSSwitchMode), QVJ_NUM(ModeItem, ChannelType)};
constexpr Field kModesRows[] = {
    QVJ_NUM(Modes, ChannelsNum),
    QVJ_OBJECT_ARRAY(Modes, ChannelMode, kModeItemRows).CountedBy(QVJ_COUNT(Modes, ChannelsNum)),
};
constexpr Field kSimulateRows[] = {QVJ_NUM(SimulateAlarmCall, alarmType), QVJ_NUM(SimulateAlarmCall, channel)};

}  // namespace

const RecordCodec kAlarmEnableDesc = {"CAlarmEnableCodec", sizeof(Enable), kEnableRows, CountOf(kEnableRows),
                                      kBothDirs};
const RecordCodec kArithmeticDebugDesc = {"CArithmeticDebugCodec", sizeof(Debug), kDebugRows, CountOf(kDebugRows),
                                          kBothDirs};
const RecordCodec kLogModeDesc = {"CLogModeCodec", sizeof(LogModeCall), kLogModeRows, CountOf(kLogModeRows),
                                  kBothDirs};
const RecordCodec kAlarmRecordDesc = {"CAlarmRecordCodec", sizeof(Record), kRecordRows, CountOf(kRecordRows),
                                      kBothDirs};
const RecordCodec kVideoModeDesc = {"CVideoModeCodec", sizeof(Video), kVideoRows, CountOf(kVideoRows), kBothDirs};
const RecordCodec kDevChannelModeDesc = {"CDevChannelModeCodec", sizeof(Modes), kModesRows, CountOf(kModesRows),
                                         kBothDirs};
const RecordCodec kSimulateAlarmDesc = {"CSimulateAlarmCodec", sizeof(SimulateAlarmCall), kSimulateRows,
                                        CountOf(kSimulateRows), kBuildDir};

const ConfigEntry kAlarmEnableEntry = {"ALARM_ENABLE", &kAlarmEnableDesc, kIvaGetChannel, kIvaSetChannel,
                                       "QVNET_IVA_GetAlarmEnable", "QVNET_IVA_SetAlarmEnable", 0};
const ConfigEntry kArithmeticDebugEntry = {"ARITHMETIC_DEBUG", &kArithmeticDebugDesc, kIvaGetPlain, kIvaSetPlain,
                                           "QVNET_IVA_GetArithmeticDebug", "QVNET_IVA_SetArithmeticDebug", 0};
const ConfigEntry kLogModeEntry = {"LOGMODE", &kLogModeDesc, kIvaGetPlain, kIvaSetPlain, "QVNET_IVA_GetLogMode",
                                   "QVNET_IVA_SetLogMode", 0};
const ConfigEntry kAlarmRecordEntry = {"PRERECORD", &kAlarmRecordDesc, kIvaGetPlain, kIvaSetPlain,
                                       "QVNET_IVA_GetAlarmRecord", "QVNET_IVA_SetAlarmRecord", 0};
const ConfigEntry kVideoModeEntry = {"VIDEOMODE", &kVideoModeDesc, kIvaGetPlain, kIvaSetPlain,
                                     "QVNET_IVA_GetVideoMode", "QVNET_IVA_SetVideoMode", 0};
const ConfigEntry kDevChannelModeEntry = {"VIDEOBLENDMODE", &kDevChannelModeDesc, kIvaGetPlain, kIvaSetPlain,
                                          "QVNET_IVA_GetDevChannelMode", "QVNET_IVA_SetDevChannelMode", 0};
const ConfigEntry kSimulateAlarmEntry = {"SIMULATEALARM", &kSimulateAlarmDesc, kIvaNoGet, kIvaSetPlain, nullptr,
                                         "QVNET_IVA_SimulateAlarm", 0};

namespace {
const ConfigEntry* const kEntries[] = {&kAlarmEnableEntry, &kArithmeticDebugEntry, &kLogModeEntry,
                                       &kAlarmRecordEntry, &kVideoModeEntry,       &kDevChannelModeEntry,
                                       &kSimulateAlarmEntry};
}  // namespace

ConfigTable AnalyticsConfigs() noexcept { return ConfigTable{kEntries, sizeof kEntries / sizeof kEntries[0]}; }

}  // namespace qvjson
