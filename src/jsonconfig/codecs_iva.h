// The analytics configurations: the registry entries of the alarm association and
// worksheets, ATM, face, BZS, SSB, device-settings, licence-plate and staff-counting
// families (codecs_<family>.cpp), the private records of the exports that pass
// values or extra payload members, and the shared row tables of the analytics
// records.
//
// A V2 or Ex export has an entry of its own beside the plain one: same "Name" (and
// codec, but for the Ex face overlay), its envelope names the channel. The registry
// lists each "Name" once; the twins are listed by IvaTwinConfigs.
#ifndef QV_JSONCONFIG_CODECS_IVA_H
#define QV_JSONCONFIG_CODECS_IVA_H

#include <cstddef>
#include <cstdint>

#include "jsonconfig/codec_kit.h"
#include "qvnetsdk.h"

namespace qvjson {

// ---- envelopes ----
constexpr GetEnvelope kIvaGetPlain{true, GetExtra::kNone, Arg::kNone};
constexpr GetEnvelope kIvaGetChannel{true, GetExtra::kChannel, Arg::kNone};
constexpr GetEnvelope kIvaGetChannelAndType{true, GetExtra::kChannel, Arg::kArgument};
constexpr GetEnvelope kIvaNoGet{false, GetExtra::kNone, Arg::kNone};
constexpr SetEnvelope kIvaSetPlain{true, Arg::kNone, Arg::kNone, 2000};
constexpr SetEnvelope kIvaSetChannel{true, Arg::kArgument, Arg::kNone, 2000};
constexpr SetEnvelope kIvaSetChannelAndType{true, Arg::kArgument, Arg::kArgument, 2000};
constexpr SetEnvelope kIvaNoSet{false, Arg::kNone, Arg::kNone, 0};

// ---- shared rows ----
constexpr Field kIvaRectRows[] = {
    QVJ_NUM(QVNET_IVA_RECT, bottom), QVJ_NUM(QVNET_IVA_RECT, left),
    QVJ_NUM(QVNET_IVA_RECT, right), QVJ_NUM(QVNET_IVA_RECT, top),
};
constexpr Field kIvaPointRows[] = {QVJ_NUM(QVNET_IVA_POINT, x), QVJ_NUM(QVNET_IVA_POINT, y)};
// A polygon whose vertices travel up to min(pointNum, 20), both ways; the point words
// are read with either signedness and written unsigned.
constexpr Field kIvaPolygonRows[] = {
    QVJ_NUM(QVNET_IVA_POLYGON, pointNum),
    QVJ_NUM_ARRAY(QVNET_IVA_POLYGON, point).ReadAs(Num::kAny32).CountedBy(QVJ_COUNT(QVNET_IVA_POLYGON, pointNum)),
    QVJ_NUM(QVNET_IVA_POLYGON, regionType),
};
// A polygon whose twenty vertices always travel.
constexpr Field kIvaFullPolygonRows[] = {
    QVJ_NUM(QVNET_IVA_POLYGON, pointNum),
    QVJ_NUM_ARRAY(QVNET_IVA_POLYGON, point).ReadAs(Num::kAny32),
    QVJ_NUM(QVNET_IVA_POLYGON, regionType),
};

// ---- private records of the exports ----

// Worksheets: the alarm type travels at the top level of a Set's payload.
struct WorkSheetCall {
  int32_t alarmType;
  QVNET_IVA_WORKSHEET sheet;
};
struct AudioWorkSheetCall {
  int32_t alarmType;
  QVNET_IVA_AUDIO_WORKSHEET sheet;
};
struct AudioPlayCall {  // "ATM_AUDIOMANUAL"
  int32_t nOperate;
  int32_t nAudioNO;
  int32_t nInterval;
};
struct AtmSsbModeCall {  // "DEVICE_IVA_TYPE"
  int32_t AtmSsbMode;
};
struct LogModeCall {  // "LOGMODE"
  int32_t logMode;
};
struct SimulateAlarmCall {  // "SIMULATEALARM"
  int32_t alarmType;
  int32_t channel;
};
struct PlateDetectCall {  // "PLATEID_DETECT": no payload
  int32_t unused;
};

// ---- alarm association and worksheets (codecs_alarm_assoc.cpp) ----
// The entries of the association and worksheet commands chosen by the alarm type.
const ConfigEntry& AlarmAsscEntryFor(int32_t alarmType) noexcept;
const ConfigEntry& WorkSheetEntryFor(int32_t alarmType) noexcept;
extern const ConfigEntry kAudioWorkSheetEntry;
extern const ConfigEntry kGpiAsscEntry;
extern const ConfigEntry kGpiWorkSheetEntry;
ConfigTable AlarmAssocConfigs() noexcept;

// ---- ATM (codecs_atm.cpp) ----
extern const ConfigEntry kAtmParamEntry;
extern const ConfigEntry kAtmAlarmAreaEntry;
extern const ConfigEntry kAtmFaceAreaEntry;
extern const ConfigEntry kAtmAbnormalFaceEntry;
extern const ConfigEntry kAtmFaceColorEntry;
extern const ConfigEntry kAudioPlayEntry;
extern const ConfigEntry kAtmSsbModeEntry;
// In each of the first min(alarmAreaNum, capacity) areas with more than one vertex,
// drops every vertex equal to the one after it (a run keeps its last member), closes
// up the rest and lowers pointNum by the number dropped. First and last vertex are
// not compared.
void RemoveRepeatedPoints(QVNET_IVA_ATM_ALARM_AREA* area) noexcept;
ConfigTable AtmConfigs() noexcept;

// ---- face (codecs_face.cpp) ----
extern const ConfigEntry kFaceAreaEntry;
extern const ConfigEntry kFaceDetectEntry;
extern const ConfigEntry kFaceOverlayEntry;
extern const ConfigEntry kFaceOverlayExEntry;
ConfigTable FaceConfigs() noexcept;

// ---- BZS (codecs_bzs.cpp) ----
extern const ConfigEntry kBzsBasicSetEntry, kBzsBasicSetV2Entry;
extern const ConfigEntry kBzsAlgorithmEntry, kBzsAlgorithmV2Entry;
extern const ConfigEntry kBzsCameraAbnormalEntry, kBzsCameraAbnormalV2Entry;
extern const ConfigEntry kBackgroundUpdateEntry, kBackgroundUpdateV2Entry;
extern const ConfigEntry kBzsAreaRuleEntry, kBzsAreaRuleV2Entry;
extern const ConfigEntry kBzsOneLineRuleEntry, kBzsOneLineRuleV2Entry;
extern const ConfigEntry kBzsTwoLineRuleEntry, kBzsTwoLineRuleV2Entry;
extern const RecordCodec kCameraAbnormalDesc;  // shared with SSB
ConfigTable BzsConfigs() noexcept;

// ---- SSB (codecs_ssb.cpp) ----
extern const ConfigEntry kSsbHallFuncEntry;
extern const ConfigEntry kSsbHallAbnormalEntry;
extern const ConfigEntry kSsbCameraAbnormalEntry;
extern const ConfigEntry kSsbRoomFuncEntry;
ConfigTable SsbConfigs() noexcept;

// ---- device settings (codecs_analytics.cpp) ----
extern const ConfigEntry kAlarmEnableEntry;
extern const ConfigEntry kArithmeticDebugEntry;
extern const ConfigEntry kLogModeEntry;
extern const ConfigEntry kAlarmRecordEntry;
extern const ConfigEntry kVideoModeEntry;
extern const ConfigEntry kDevChannelModeEntry;
extern const ConfigEntry kSimulateAlarmEntry;
ConfigTable AnalyticsConfigs() noexcept;

// ---- licence plates (codecs_plate.cpp) ----
extern const ConfigEntry kPlateRegionEntry;
extern const ConfigEntry kPlateOsdEntry;
extern const ConfigEntry kPlateConfigEntry;
extern const ConfigEntry kPlateAlarmEntry;
extern const ConfigEntry kPlateDetectEntry;
ConfigTable PlateConfigs() noexcept;

// ---- staff counting (codecs_staff_count.cpp) ----
extern const ConfigEntry kStaffCountEntry, kStaffCountExEntry;
ConfigTable StaffCountConfigs() noexcept;

// The V2 and Ex twins of registered entries (codecs_iva_twins.cpp).
ConfigTable IvaTwinConfigs() noexcept;

}  // namespace qvjson

#endif  // QV_JSONCONFIG_CODECS_IVA_H
