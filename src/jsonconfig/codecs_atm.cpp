// ATM analytics: scene parameters, alarm areas, face areas, abnormal faces, the video
// colour sections, manual audio playback and the analytics type.
#include <cstring>

#include "jsonconfig/codecs_iva.h"

namespace qvjson {

namespace {

using Param = QVNET_IVA_ATM_PARAM;
using AlarmArea = QVNET_IVA_ATM_ALARM_AREA;
using FaceRect = QVNET_IVA_ATM_FACE_RECT;
using FaceArea = QVNET_IVA_ATM_FACE_AREA;
using Abnormal = QVNET_IVA_ATM_ABNORMAL_FACE;
using ColorSection = QVNET_IVA_ATM_COLOR_SECTION;
using FaceColor = QVNET_IVA_ATM_FACE_COLOR;

constexpr Field kParamRows[] = {
    QVJ_NUM(Param, size),          QVJ_NUM(Param, waittime),         QVJ_NUM(Param, updatebk),
    QVJ_NUM(Param, camerablocked), QVJ_NUM(Param, atmcamerathreold), QVJ_NUM(Param, operatorlong),
    QVJ_NUM(Param, gradientline),  QVJ_NUM(Param, monitorarea),
};

constexpr Field kAlarmAreaRows[] = {
    QVJ_NUM(AlarmArea, size),
    QVJ_NUM(AlarmArea, logicChn),
    QVJ_NUM(AlarmArea, alarmAreaNum),
    QVJ_OBJECT_ARRAY(AlarmArea, detectArea, kIvaPolygonRows).CountedBy(QVJ_COUNT(AlarmArea, alarmAreaNum)),
};

constexpr Field kFaceRectRows[] = {
    QVJ_NUM(FaceRect, maxsize), QVJ_NUM(FaceRect, minsize), QVJ_NUM(FaceRect, left),
    QVJ_NUM(FaceRect, top),     QVJ_NUM(FaceRect, right),   QVJ_NUM(FaceRect, bottom),
};
// The devices read the count as "faceareanum" and take it as "faceAreaNum".
constexpr Field kFaceAreaRows[] = {
    QVJ_NUM(FaceArea, size),
    QVJ_NUM(FaceArea, logicChn),
    QVJ_NUM(FaceArea, faceAreaNum).Key("faceareanum").BuildKey("faceAreaNum"),
    QVJ_OBJECT_ARRAY(FaceArea, faceArea, kFaceRectRows).CountedBy(QVJ_COUNT(FaceArea, faceAreaNum)),
};

constexpr Field kAbnormalRows[] = {
    QVJ_NUM(Abnormal, size),      QVJ_NUM(Abnormal, enable),       QVJ_NUM(Abnormal, holdtime),
    QVJ_NUM(Abnormal, tracktime), QVJ_NUM(Abnormal, forebg),       QVJ_NUM(Abnormal, tagminarea),
    QVJ_NUM(Abnormal, stillperfect), QVJ_NUM(Abnormal, stillness), QVJ_NUM(Abnormal, face),
    QVJ_NUM(Abnormal, facedetect), QVJ_NUM(Abnormal, alarm),       QVJ_NUM(Abnormal, score),
};

constexpr Field kTimeSectionRows[] = {
    QVJ_NUM(ColorSection, enable),      QVJ_NUM(ColorSection, startHour), QVJ_NUM(ColorSection, startMinute),
    QVJ_NUM(ColorSection, startSecond), QVJ_NUM(ColorSection, endHour),   QVJ_NUM(ColorSection, endMinute),
    QVJ_NUM(ColorSection, endSecond),
};
constexpr Field kDstColorRows[] = {
    QVJ_NUM(ColorSection, nBrightness), QVJ_NUM(ColorSection, nContrast), QVJ_NUM(ColorSection, nSaturation),
    QVJ_NUM(ColorSection, nHue),        QVJ_NUM(ColorSection, mGain),     QVJ_NUM(ColorSection, mWhitebalance),
};
constexpr Field kColorSectionRows[] = {
    QVJ_NEST("TimeSection", kTimeSectionRows),
    QVJ_NUM(ColorSection, iEnable),
    QVJ_NEST("dstColor", kDstColorRows),
};
constexpr Field kFaceColorRows[] = {QVJ_OBJECT_ARRAY(FaceColor, dstVideoColor, kColorSectionRows)};

constexpr Field kAudioPlayRows[] = {
    QVJ_NUM(AudioPlayCall, nOperate), QVJ_NUM(AudioPlayCall, nAudioNO), QVJ_NUM(AudioPlayCall, nInterval)};
constexpr Field kAtmSsbModeRows[] = {QVJ_NUM(AtmSsbModeCall, AtmSsbMode)};

}  // namespace

const RecordCodec kAtmParamDesc = {"CATMParmCodec", sizeof(Param), kParamRows, CountOf(kParamRows), kBothDirs};
const RecordCodec kAtmAlarmAreaDesc = {"CATMAlarmAreaParmCodec", sizeof(AlarmArea), kAlarmAreaRows,
                                       CountOf(kAlarmAreaRows), kBothDirs};
const RecordCodec kAtmFaceAreaDesc = {"CATMAreaFaceParmCodec", sizeof(FaceArea), kFaceAreaRows,
                                      CountOf(kFaceAreaRows), kBothDirs};
const RecordCodec kAtmAbnormalFaceDesc = {"CATMArnomalFaceParmCodec", sizeof(Abnormal), kAbnormalRows,
                                          CountOf(kAbnormalRows), kBothDirs};
const RecordCodec kAtmFaceColorDesc = {"CATMFaceColorParmCodec", sizeof(FaceColor), kFaceColorRows,
                                       CountOf(kFaceColorRows), kBothDirs};
const RecordCodec kAudioPlayDesc = {"CAudioPlayCodec", sizeof(AudioPlayCall), kAudioPlayRows,
                                    CountOf(kAudioPlayRows), kBuildDir};
const RecordCodec kAtmSsbModeDesc = {"CAtmSsbModeCodec", sizeof(AtmSsbModeCall), kAtmSsbModeRows,
                                     CountOf(kAtmSsbModeRows), kBothDirs};

const ConfigEntry kAtmParamEntry = {"ATM1_PARAM", &kAtmParamDesc, kIvaGetChannel, kIvaSetChannel,
                                    "QVNET_IVA_GetATMParm", "QVNET_IVA_SetATMParm", 0};
const ConfigEntry kAtmAlarmAreaEntry = {"ATM1_ALARMAREA", &kAtmAlarmAreaDesc, kIvaGetChannel, kIvaSetChannel,
                                        "QVNET_IVA_GetATMAlarmAreaParm", "QVNET_IVA_SetATMAlarmAreaParm", 0};
const ConfigEntry kAtmFaceAreaEntry = {"ATM1_ALARMAREA_FACE", &kAtmFaceAreaDesc, kIvaGetChannel, kIvaSetChannel,
                                       "QVNET_IVA_GetATMAreaFaceParm", "QVNET_IVA_SetATMAreaFaceParm", 0};
const ConfigEntry kAtmAbnormalFaceEntry = {"ATM1_ARNORMAL_FACE_PARAM", &kAtmAbnormalFaceDesc, kIvaGetChannel,
                                           kIvaSetChannel, "QVNET_IVA_GetATMArnomalFaceParm",
                                           "QVNET_IVA_SetATMArnomalFaceParm", 0};
const ConfigEntry kAtmFaceColorEntry = {"COMMAND_VIDEO_COLOR", &kAtmFaceColorDesc, kIvaGetChannel, kIvaSetChannel,
                                        "QVNET_IVA_GetATMFaceColorParm", "QVNET_IVA_SetATMFaceColorParm", 0};
const ConfigEntry kAudioPlayEntry = {"ATM_AUDIOMANUAL", &kAudioPlayDesc, kIvaNoGet, kIvaSetPlain, nullptr,
                                     "QVNET_IVA_StartAudioPlay", 0};
const ConfigEntry kAtmSsbModeEntry = {"DEVICE_IVA_TYPE", &kAtmSsbModeDesc, kIvaGetPlain, kIvaSetPlain,
                                      "QVNET_IVA_GetAtmSsbMode", "QVNET_IVA_SetAtmSsbMode", 0};

void RemoveRepeatedPoints(QVNET_IVA_ATM_ALARM_AREA* area) noexcept {
  if (area == nullptr || area->alarmAreaNum <= 0) return;
  const int32_t areas =
      area->alarmAreaNum < QVNET_IVA_ATM_ALARM_AREA_NUM ? area->alarmAreaNum : QVNET_IVA_ATM_ALARM_AREA_NUM;
  for (int32_t i = 0; i < areas; ++i) {
    QVNET_IVA_POLYGON& p = area->detectArea[i];
    if (p.pointNum <= 1) continue;
    const int32_t n = p.pointNum < QVNET_IVA_POLYGON_MAX_POINTS ? p.pointNum : QVNET_IVA_POLYGON_MAX_POINTS;
    int32_t kept = 0;
    for (int32_t k = 0; k < n; ++k) {
      if (k + 1 < n && p.point[k] == p.point[k + 1]) continue;  // a run keeps its last member
      p.point[kept++] = p.point[k];
    }
    p.pointNum = static_cast<int16_t>(p.pointNum - (n - kept));
  }
}

namespace {
const ConfigEntry* const kEntries[] = {&kAtmParamEntry,    &kAtmAlarmAreaEntry, &kAtmFaceAreaEntry,
                                       &kAtmAbnormalFaceEntry, &kAtmFaceColorEntry, &kAudioPlayEntry,
                                       &kAtmSsbModeEntry};
}  // namespace

ConfigTable AtmConfigs() noexcept { return ConfigTable{kEntries, sizeof kEntries / sizeof kEntries[0]}; }

}  // namespace qvjson
