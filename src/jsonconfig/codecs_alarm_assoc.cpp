// Alarm association and worksheets: the linked actions of each analytics alarm and
// of the GPI inputs, and their weekly arming worksheets. The association and
// worksheet commands follow the alarm type; the "asschn" entries are the video
// channels of the call's login.
#include "jsonconfig/codecs_iva.h"

namespace qvjson {

namespace {

using Assc = QVNET_IVA_ALARM_ASSC;
using Gpi = QVNET_IVA_GPI_ASSC;
using Section = QVNET_IVA_WORK_SECTION;
using Sheet = QVNET_IVA_WORKSHEET;

constexpr Field AsschnRow(uint32_t offset) {
  Field f = MakeArray("asschn", offset, QVNET_IVA_ASSC_CHANNEL_NUM, 1, MakeScalar(nullptr, 0, CType::kU8));
  f.count.mode = Count::kLoginChannels;
  return f;
}

constexpr Field kAsscRows[] = {
    QVJ_NUM(Assc, size),     QVJ_NUM(Assc, bVoice),    QVJ_NUM(Assc, bAlarmOutEn), QVJ_NUM(Assc, dwAlarmOut),
    QVJ_NUM(Assc, iAOLatch), QVJ_NUM(Assc, iRecLatch), AsschnRow(offsetof(Assc, asschn)),
    QVJ_NUM(Assc, bFtp),     QVJ_NUM(Assc, bMail),
};
// The GPI form: "assc" without "bFtp" and "bMail".
constexpr Field kGpiAsscRows[] = {
    QVJ_NUM(Assc, size),     QVJ_NUM(Assc, bVoice),    QVJ_NUM(Assc, bAlarmOutEn), QVJ_NUM(Assc, dwAlarmOut),
    QVJ_NUM(Assc, iAOLatch), QVJ_NUM(Assc, iRecLatch), AsschnRow(offsetof(Assc, asschn)),
};
constexpr Field kGpiRows[] = {
    QVJ_NUM(Gpi, enable),
    QVJ_NUM(Gpi, polarity),
    QVJ_OBJECT(Gpi, assc, kGpiAsscRows),
};

// "sec"[day][section] = {"star", "end", "en"}, begin and end as seconds of the day.
constexpr Field kSectionRows[] = {
    QVJ_DAY_SECONDS(Section, iBeginHour, "star"),
    QVJ_DAY_SECONDS(Section, iEndHour, "end"),
    QVJ_NUM(Section, en),
};
constexpr Field kDayRow =
    MakeObjectArray(nullptr, 0, QVNET_IVA_DAY_SECTIONS, sizeof(Section), kSectionRows, CountOf(kSectionRows));
constexpr Field SecRow(uint32_t offset) { return MakeArrayOf("sec", offset, QVNET_IVA_WEEK_DAYS, sizeof(Sheet::sec[0]), &kDayRow); }

constexpr Field kSheetRows[] = {SecRow(offsetof(Sheet, sec))};
constexpr Field kSheetCallRows[] = {
    QVJ_NUM(WorkSheetCall, alarmType).BuildOnly(),
    SecRow(offsetof(WorkSheetCall, sheet) + offsetof(Sheet, sec)),
};
constexpr Field kAudioSheetCallRows[] = {
    QVJ_NUM(AudioWorkSheetCall, alarmType).BuildOnly(),
    MakeScalar("iInterval", offsetof(AudioWorkSheetCall, sheet) + offsetof(QVNET_IVA_AUDIO_WORKSHEET, iInterval),
               CType::kI32),
    SecRow(offsetof(AudioWorkSheetCall, sheet) + offsetof(QVNET_IVA_AUDIO_WORKSHEET, workSheet) + offsetof(Sheet, sec)),
};

}  // namespace

const RecordCodec kAlarmAsscDesc = {"CAlarmAsscCodec", sizeof(Assc), kAsscRows, CountOf(kAsscRows), kBothDirs};
const RecordCodec kWorkSheetDesc = {"CWorkSheetCodec", sizeof(WorkSheetCall), kSheetCallRows,
                                    CountOf(kSheetCallRows), kBothDirs};
const RecordCodec kAudioWorkSheetDesc = {"CWorkSheetCodec", sizeof(AudioWorkSheetCall), kAudioSheetCallRows,
                                         CountOf(kAudioSheetCallRows), kBothDirs};
const RecordCodec kGpiAsscDesc = {"CGpiAsscCodec", sizeof(Gpi), kGpiRows, CountOf(kGpiRows), kBothDirs};
const RecordCodec kGpiWorkSheetDesc = {"CGpiWorkSheetCodec", sizeof(Sheet), kSheetRows, CountOf(kSheetRows),
                                       kBothDirs};

#define QV_ASSC_ENTRY(var, prefix)                                                                        \
  const ConfigEntry var = {prefix "_ALARMASSC", &kAlarmAsscDesc, kIvaGetChannelAndType, kIvaSetChannelAndType, \
                           "QVNET_IVA_GetAlarmAssc", "QVNET_IVA_SetAlarmAssc", kUsesLoginCounts}
#define QV_SHEET_ENTRY(var, prefix)                                                                            \
  const ConfigEntry var = {prefix "_ALARMWORKSHEET", &kWorkSheetDesc, kIvaGetChannelAndType,                  \
                           kIvaSetChannelAndType, "QVNET_IVA_GetWorkSheet", "QVNET_IVA_SetWorkSheet", 0}

namespace {
QV_ASSC_ENTRY(kAtmAsscEntry, "ATM1");
QV_ASSC_ENTRY(kPlateAsscEntry, "PLATEID");
QV_ASSC_ENTRY(kSsbAsscEntry, "SSB1");
QV_ASSC_ENTRY(kBzsAsscEntry, "BZS");
QV_ASSC_ENTRY(kFaceAsscEntry, "FACE");
QV_ASSC_ENTRY(kHdctAsscEntry, "HDCT");
QV_SHEET_ENTRY(kAtmSheetEntry, "ATM1");
QV_SHEET_ENTRY(kPlateSheetEntry, "PLATEID");
QV_SHEET_ENTRY(kSsbSheetEntry, "SSB1");
QV_SHEET_ENTRY(kBzsSheetEntry, "BZS");
QV_SHEET_ENTRY(kFaceSheetEntry, "FACE");
QV_SHEET_ENTRY(kHdctSheetEntry, "HDCT");

// 0 ATM1, 1 PLATEID, 2 SSB1, 3 BZS, 4 FACE, 5 HDCT.
int ScenarioOf(int32_t alarmType) {
  if (alarmType == 51) return 1;
  if (alarmType >= 71 && alarmType <= 83) return 2;
  if (alarmType >= 101 && alarmType <= 114) return 3;
  if (alarmType >= 131 && alarmType <= 133) return 4;
  if (alarmType >= 61 && alarmType <= 63) return 5;
  return 0;
}
const ConfigEntry* const kAsscByScenario[] = {&kAtmAsscEntry, &kPlateAsscEntry, &kSsbAsscEntry,
                                              &kBzsAsscEntry, &kFaceAsscEntry,  &kHdctAsscEntry};
const ConfigEntry* const kSheetByScenario[] = {&kAtmSheetEntry, &kPlateSheetEntry, &kSsbSheetEntry,
                                               &kBzsSheetEntry, &kFaceSheetEntry,  &kHdctSheetEntry};
}  // namespace

const ConfigEntry kAudioWorkSheetEntry = {"ATM_AUDIOWORKSHEET", &kAudioWorkSheetDesc, kIvaGetChannelAndType,
                                          kIvaSetChannelAndType, "QVNET_IVA_GetAudioWorkSheet",
                                          "QVNET_IVA_SetAudioWorkSheet", 0};
const ConfigEntry kGpiAsscEntry = {"ATM_GPI_ALARMASSC", &kGpiAsscDesc, kIvaGetChannel, kIvaSetChannel,
                                   "QVNET_IVA_GetGpiAssc", "QVNET_IVA_SetGpiAssc", kUsesLoginCounts};
const ConfigEntry kGpiWorkSheetEntry = {"ATM_GPI_ALARMWORKSHEET", &kGpiWorkSheetDesc, kIvaGetChannel, kIvaSetChannel,
                                        "QVNET_IVA_GetGpiWorkSheet", "QVNET_IVA_SetGpiWorkSheet", 0};

const ConfigEntry& AlarmAsscEntryFor(int32_t alarmType) noexcept { return *kAsscByScenario[ScenarioOf(alarmType)]; }
const ConfigEntry& WorkSheetEntryFor(int32_t alarmType) noexcept { return *kSheetByScenario[ScenarioOf(alarmType)]; }

namespace {
const ConfigEntry* const kEntries[] = {
    &kAtmAsscEntry,  &kPlateAsscEntry, &kSsbAsscEntry,  &kBzsAsscEntry,        &kFaceAsscEntry,
    &kHdctAsscEntry, &kAtmSheetEntry,  &kPlateSheetEntry, &kSsbSheetEntry,     &kBzsSheetEntry,
    &kFaceSheetEntry, &kHdctSheetEntry, &kAudioWorkSheetEntry, &kGpiAsscEntry, &kGpiWorkSheetEntry,
};
}  // namespace

ConfigTable AlarmAssocConfigs() noexcept { return ConfigTable{kEntries, sizeof kEntries / sizeof kEntries[0]}; }

}  // namespace qvjson
