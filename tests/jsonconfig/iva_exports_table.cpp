#include "iva_exports_table.h"

namespace {

using namespace export_rows;

std::vector<IvaExportRow> Build() {
  using namespace qvjson;
  std::vector<IvaExportRow> rows;
  // Alarm association and worksheets: one row per command the alarm type picks.
  const int32_t types[] = {50, 51, 71, 101, 131, 61};
  for (int32_t t : types) {
    rows.push_back({"QVNET_IVA_GetAlarmAssc", &AlarmAsscEntryFor(t), sizeof(QVNET_IVA_ALARM_ASSC), t, 2,
                    [t](QVNET_HANDLE l, void* r, int32_t ch) {
                      return QVNET_IVA_GetAlarmAssc(l, t, static_cast<QVNET_IVA_ALARM_ASSC*>(r), ch);
                    },
                    [t](QVNET_HANDLE l, void* r, int32_t ch) {
                      return QVNET_IVA_SetAlarmAssc(l, t, static_cast<const QVNET_IVA_ALARM_ASSC*>(r), ch);
                    },
                    ROW_OFFSET(QVNET_IVA_ALARM_ASSC, iRecLatch)});
    rows.push_back({"QVNET_IVA_GetWorkSheet", &WorkSheetEntryFor(t), sizeof(QVNET_IVA_WORKSHEET), t, 2,
                    [t](QVNET_HANDLE l, void* r, int32_t ch) {
                      return QVNET_IVA_GetWorkSheet(l, t, static_cast<QVNET_IVA_WORKSHEET*>(r), ch);
                    },
                    [t](QVNET_HANDLE l, void* r, int32_t ch) {
                      return QVNET_IVA_SetWorkSheet(l, t, static_cast<const QVNET_IVA_WORKSHEET*>(r), ch);
                    },
                    ROW_OFFSET(QVNET_IVA_WORKSHEET, sec[2][3].iEndMin)});
  }
  rows.push_back({"QVNET_IVA_GetAudioWorkSheet", &kAudioWorkSheetEntry, sizeof(QVNET_IVA_AUDIO_WORKSHEET), 7, 1,
                  [](QVNET_HANDLE l, void* r, int32_t ch) {
                    return QVNET_IVA_GetAudioWorkSheet(l, 7, static_cast<QVNET_IVA_AUDIO_WORKSHEET*>(r), ch);
                  },
                  [](QVNET_HANDLE l, void* r, int32_t ch) {
                    return QVNET_IVA_SetAudioWorkSheet(l, 7, static_cast<const QVNET_IVA_AUDIO_WORKSHEET*>(r), ch);
                  },
                  ROW_OFFSET(QVNET_IVA_AUDIO_WORKSHEET, iInterval)});
  rows.push_back({"QVNET_IVA_GetGpiAssc", &kGpiAsscEntry, sizeof(QVNET_IVA_GPI_ASSC), -2, 1, G(&QVNET_IVA_GetGpiAssc),
                  S(&QVNET_IVA_SetGpiAssc), ROW_OFFSET(QVNET_IVA_GPI_ASSC, polarity)});
  rows.push_back({"QVNET_IVA_GetGpiWorkSheet", &kGpiWorkSheetEntry, sizeof(QVNET_IVA_WORKSHEET), -2, 1,
                  G(&QVNET_IVA_GetGpiWorkSheet), S(&QVNET_IVA_SetGpiWorkSheet), ROW_OFFSET(QVNET_IVA_WORKSHEET, sec[6][5].en)});
  // ATM.
  rows.push_back({"QVNET_IVA_GetATMParm", &kAtmParamEntry, sizeof(QVNET_IVA_ATM_PARAM), -2, 0, G(&QVNET_IVA_GetATMParm),
                  S(&QVNET_IVA_SetATMParm), ROW_OFFSET(QVNET_IVA_ATM_PARAM, waittime)});
  rows.push_back({"QVNET_IVA_GetATMAlarmAreaParm", &kAtmAlarmAreaEntry, sizeof(QVNET_IVA_ATM_ALARM_AREA), -2, 0,
                  G(&QVNET_IVA_GetATMAlarmAreaParm),
                  [](QVNET_HANDLE l, void* r, int32_t ch) {
                    return QVNET_IVA_SetATMAlarmAreaParm(l, static_cast<QVNET_IVA_ATM_ALARM_AREA*>(r), ch);
                  },
                  ROW_OFFSET(QVNET_IVA_ATM_ALARM_AREA, detectArea[1].regionType)});
  rows.push_back({"QVNET_IVA_GetATMAreaFaceParm", &kAtmFaceAreaEntry, sizeof(QVNET_IVA_ATM_FACE_AREA), -2, 0,
                  G(&QVNET_IVA_GetATMAreaFaceParm), S(&QVNET_IVA_SetATMAreaFaceParm),
                  ROW_OFFSET(QVNET_IVA_ATM_FACE_AREA, logicChn)});
  rows.push_back({"QVNET_IVA_GetATMArnomalFaceParm", &kAtmAbnormalFaceEntry, sizeof(QVNET_IVA_ATM_ABNORMAL_FACE), -2, 0,
                  G(&QVNET_IVA_GetATMArnomalFaceParm), S(&QVNET_IVA_SetATMArnomalFaceParm),
                  ROW_OFFSET(QVNET_IVA_ATM_ABNORMAL_FACE, score)});
  rows.push_back({"QVNET_IVA_GetATMFaceColorParm", &kAtmFaceColorEntry, sizeof(QVNET_IVA_ATM_FACE_COLOR), -2, 0,
                  G(&QVNET_IVA_GetATMFaceColorParm), S(&QVNET_IVA_SetATMFaceColorParm),
                  ROW_OFFSET(QVNET_IVA_ATM_FACE_COLOR, dstVideoColor[1].endMinute)});
  rows.push_back({"QVNET_IVA_GetAtmSsbMode", &kAtmSsbModeEntry, sizeof(int32_t), -2, -1, G(&QVNET_IVA_GetAtmSsbMode),
                  [](QVNET_HANDLE l, void* r, int32_t) { return QVNET_IVA_SetAtmSsbMode(l, *static_cast<int32_t*>(r)); },
                  0});
  rows.push_back({"QVNET_IVA_StartAudioPlay", &kAudioPlayEntry, sizeof(AudioPlayCall), -2, -1, nullptr,
                  [](QVNET_HANDLE l, void* r, int32_t) {
                    const AudioPlayCall* c = static_cast<const AudioPlayCall*>(r);
                    return QVNET_IVA_StartAudioPlay(l, c->nAudioNO, c->nInterval, 99);
                  },
                  -1});
  // Face.
  rows.push_back({"QVNET_IVA_GetFaceArea", &kFaceAreaEntry, sizeof(QVNET_IVA_FACE_AREA), -2, 0, G(&QVNET_IVA_GetFaceArea),
                  S(&QVNET_IVA_SetFaceArea), ROW_OFFSET(QVNET_IVA_FACE_AREA, nNoProcArea[1].top)});
  rows.push_back({"QVNET_IVA_GetFaceDetect", &kFaceDetectEntry, sizeof(QVNET_IVA_FACE_DETECT), -2, 0,
                  G(&QVNET_IVA_GetFaceDetect), S(&QVNET_IVA_SetFaceDetect), ROW_OFFSET(QVNET_IVA_FACE_DETECT, nScore)});
  rows.push_back({"QVNET_IVA_GetFaceOverlay", &kFaceOverlayEntry, sizeof(QVNET_IVA_FACE_OVERLAY), -2, 0,
                  G(&QVNET_IVA_GetFaceOverlay), S(&QVNET_IVA_SetFaceOverlay), ROW_OFFSET(QVNET_IVA_FACE_OVERLAY, position.right)});
  rows.push_back({"QVNET_IVA_GetFaceOverlayEx", &kFaceOverlayExEntry, sizeof(QVNET_IVA_FACE_OVERLAY_EX), -2, 1,
                  G(&QVNET_IVA_GetFaceOverlayEx), S(&QVNET_IVA_SetFaceOverlayEx),
                  ROW_OFFSET(QVNET_IVA_FACE_OVERLAY_EX, position[1].bottom)});
  // BZS.
  rows.push_back({"QVNET_IVA_GetBZSBasicSet", &kBzsBasicSetEntry, sizeof(QVNET_IVA_BZS_BASIC_SET), -2, -1,
                  G(&QVNET_IVA_GetBZSBasicSet), S(&QVNET_IVA_SetBZSBasicSet), ROW_OFFSET(QVNET_IVA_BZS_BASIC_SET, nObjHeight)});
  rows.push_back({"QVNET_IVA_GetBZSBasicSetV2", &kBzsBasicSetV2Entry, sizeof(QVNET_IVA_BZS_BASIC_SET), -2, 3,
                  G(&QVNET_IVA_GetBZSBasicSetV2), S(&QVNET_IVA_SetBZSBasicSetV2), ROW_OFFSET(QVNET_IVA_BZS_BASIC_SET, nWidth)});
  rows.push_back({"QVNET_IVA_GetBZSAlgorithm", &kBzsAlgorithmEntry, sizeof(QVNET_IVA_BZS_ALGORITHM), -2, -1,
                  G(&QVNET_IVA_GetBZSAlgorithm), S(&QVNET_IVA_SetBZSAlgorithm),
                  ROW_OFFSET(QVNET_IVA_BZS_ALGORITHM, nTHresholdFastMove)});
  rows.push_back({"QVNET_IVA_GetBZSAlgorithmV2", &kBzsAlgorithmV2Entry, sizeof(QVNET_IVA_BZS_ALGORITHM), -2, 3,
                  G(&QVNET_IVA_GetBZSAlgorithmV2), S(&QVNET_IVA_SetBZSAlgorithmV2), ROW_OFFSET(QVNET_IVA_BZS_ALGORITHM, nCmd)});
  rows.push_back({"QVNET_IVA_GetBZSCameraAbnormal", &kBzsCameraAbnormalEntry, sizeof(QVNET_IVA_CAMERA_ABNORMAL), -2, -1,
                  G(&QVNET_IVA_GetBZSCameraAbnormal), S(&QVNET_IVA_SetBZSCameraAbnormal),
                  ROW_OFFSET(QVNET_IVA_CAMERA_ABNORMAL, nBrightTh)});
  rows.push_back({"QVNET_IVA_GetBZSCameraAbnormalV2", &kBzsCameraAbnormalV2Entry, sizeof(QVNET_IVA_CAMERA_ABNORMAL), -2,
                  3, G(&QVNET_IVA_GetBZSCameraAbnormalV2), S(&QVNET_IVA_SetBZSCameraAbnormalV2),
                  ROW_OFFSET(QVNET_IVA_CAMERA_ABNORMAL, bDetectBlur)});
  rows.push_back({"QVNET_IVA_SetBackgroundUpdate", &kBackgroundUpdateEntry, sizeof(QVNET_IVA_BACKGROUND_UPDATE), -2,
                  -1, nullptr, S(&QVNET_IVA_SetBackgroundUpdate), -1});
  rows.push_back({"QVNET_IVA_SetBackgroundUpdateV2", &kBackgroundUpdateV2Entry, sizeof(QVNET_IVA_BACKGROUND_UPDATE),
                  -2, 3, nullptr, S(&QVNET_IVA_SetBackgroundUpdateV2), -1});
  rows.push_back({"QVNET_IVA_GetBZSAreaAlarmRule", &kBzsAreaRuleEntry, sizeof(QVNET_IVA_BZS_AREA_RULE), -2, -1,
                  G(&QVNET_IVA_GetBZSAreaAlarmRule), S(&QVNET_IVA_SetBZSAreaAlarmRule),
                  ROW_OFFSET(QVNET_IVA_BZS_AREA_RULE, areaDetect[1].nFramesConfirmLinger)});
  rows.push_back({"QVNET_IVA_GetBZSAreaAlarmRuleV2", &kBzsAreaRuleV2Entry, sizeof(QVNET_IVA_BZS_AREA_RULE), -2, 3,
                  G(&QVNET_IVA_GetBZSAreaAlarmRuleV2), S(&QVNET_IVA_SetBZSAreaAlarmRuleV2),
                  ROW_OFFSET(QVNET_IVA_BZS_AREA_RULE, areaDetect[0].nSerial)});
  rows.push_back({"QVNET_IVA_GetBZSOneLineAlarmRule", &kBzsOneLineRuleEntry, sizeof(QVNET_IVA_BZS_ONELINE_RULE), -2,
                  -1, G(&QVNET_IVA_GetBZSOneLineAlarmRule), S(&QVNET_IVA_SetBZSOneLineAlarmRule),
                  ROW_OFFSET(QVNET_IVA_BZS_ONELINE_RULE, oneLine[0].ptDriection.y)});
  rows.push_back({"QVNET_IVA_GetBZSOneLineAlarmRuleV2", &kBzsOneLineRuleV2Entry, sizeof(QVNET_IVA_BZS_ONELINE_RULE),
                  -2, 3, G(&QVNET_IVA_GetBZSOneLineAlarmRuleV2), S(&QVNET_IVA_SetBZSOneLineAlarmRuleV2),
                  ROW_OFFSET(QVNET_IVA_BZS_ONELINE_RULE, oneLine[0].ptEnd.x)});
  rows.push_back({"QVNET_IVA_GetBZSTwoLineAlarmRule", &kBzsTwoLineRuleEntry, sizeof(QVNET_IVA_BZS_TWOLINE_RULE), -2,
                  -1, G(&QVNET_IVA_GetBZSTwoLineAlarmRule), S(&QVNET_IVA_SetBZSTwoLineAlarmRule),
                  ROW_OFFSET(QVNET_IVA_BZS_TWOLINE_RULE, twoLine[0].ptDecideDirection.x)});
  rows.push_back({"QVNET_IVA_GetBZSTwoLineAlarmRuleV2", &kBzsTwoLineRuleV2Entry, sizeof(QVNET_IVA_BZS_TWOLINE_RULE),
                  -2, 3, G(&QVNET_IVA_GetBZSTwoLineAlarmRuleV2), S(&QVNET_IVA_SetBZSTwoLineAlarmRuleV2),
                  ROW_OFFSET(QVNET_IVA_BZS_TWOLINE_RULE, twoLine[0].nFramesConfirmClimb)});
  // SSB.
  rows.push_back({"QVNET_IVA_GetSSBHallFunc", &kSsbHallFuncEntry, sizeof(QVNET_IVA_SSB_HALL_FUNC), -2, 0,
                  G(&QVNET_IVA_GetSSBHallFunc), S(&QVNET_IVA_SetSSBHallFunc),
                  ROW_OFFSET(QVNET_IVA_SSB_HALL_FUNC, PolygonNoProc.detectArea[1].regionType)});
  rows.push_back({"QVNET_IVA_GetSSBHallAbnormal", &kSsbHallAbnormalEntry, sizeof(QVNET_IVA_SSB_HALL_ABNORMAL), -2, 0,
                  G(&QVNET_IVA_GetSSBHallAbnormal), S(&QVNET_IVA_SetSSBHallAbnormal),
                  ROW_OFFSET(QVNET_IVA_SSB_HALL_ABNORMAL, bUnused)});
  rows.push_back({"QVNET_IVA_GetSSBCameraAbnormal", &kSsbCameraAbnormalEntry, sizeof(QVNET_IVA_CAMERA_ABNORMAL), -2, 0,
                  G(&QVNET_IVA_GetSSBCameraAbnormal), S(&QVNET_IVA_SetSSBCameraAbnormal),
                  ROW_OFFSET(QVNET_IVA_CAMERA_ABNORMAL, nNoiseSensitivity)});
  rows.push_back({"QVNET_IVA_GetSSBRoomFunc", &kSsbRoomFuncEntry, sizeof(QVNET_IVA_SSB_ROOM_FUNC), -2, 0,
                  G(&QVNET_IVA_GetSSBRoomFunc), S(&QVNET_IVA_SetSSBRoomFunc), ROW_OFFSET(QVNET_IVA_SSB_ROOM_FUNC, nNoProcess)});
  // Device settings.
  rows.push_back({"QVNET_IVA_GetAlarmEnable", &kAlarmEnableEntry, sizeof(QVNET_IVA_ALARM_ENABLE), -2, 2,
                  G(&QVNET_IVA_GetAlarmEnable), S(&QVNET_IVA_SetAlarmEnable), ROW_OFFSET(QVNET_IVA_ALARM_ENABLE, nSubType)});
  rows.push_back({"QVNET_IVA_GetArithmeticDebug", &kArithmeticDebugEntry, sizeof(QVNET_IVA_ARITHMETIC_DEBUG), -2, -1,
                  G(&QVNET_IVA_GetArithmeticDebug), S(&QVNET_IVA_SetArithmeticDebug),
                  ROW_OFFSET(QVNET_IVA_ARITHMETIC_DEBUG, arithDebug[1].bRuleFrame)});
  rows.push_back({"QVNET_IVA_GetLogMode", &kLogModeEntry, sizeof(int32_t), -2, -1, G(&QVNET_IVA_GetLogMode),
                  [](QVNET_HANDLE l, void* r, int32_t) { return QVNET_IVA_SetLogMode(l, *static_cast<int32_t*>(r)); },
                  0});
  rows.push_back({"QVNET_IVA_GetAlarmRecord", &kAlarmRecordEntry, sizeof(QVNET_IVA_ALARM_RECORD), -2, -1,
                  G(&QVNET_IVA_GetAlarmRecord),
                  [](QVNET_HANDLE l, void* r, int32_t) {
                    return QVNET_IVA_SetAlarmRecord(l, *static_cast<QVNET_IVA_ALARM_RECORD*>(r));
                  },
                  -1});
  rows.push_back({"QVNET_IVA_GetVideoMode", &kVideoModeEntry, sizeof(QVNET_IVA_VIDEO_MODE), -2, -1,
                  G(&QVNET_IVA_GetVideoMode), S(&QVNET_IVA_SetVideoMode), ROW_OFFSET(QVNET_IVA_VIDEO_MODE, videoMode[3])});
  rows.push_back({"QVNET_IVA_GetDevChannelMode", &kDevChannelModeEntry, sizeof(QVNET_IVA_DEV_CHANNEL_MODE), -2, -1,
                  G(&QVNET_IVA_GetDevChannelMode), S(&QVNET_IVA_SetDevChannelMode),
                  ROW_OFFSET(QVNET_IVA_DEV_CHANNEL_MODE, ChannelMode[1].IVSSwitchMode)});
  rows.push_back({"QVNET_IVA_SimulateAlarm", &kSimulateAlarmEntry, sizeof(SimulateAlarmCall), -2, -1, nullptr,
                  [](QVNET_HANDLE l, void* r, int32_t) {
                    const SimulateAlarmCall* c = static_cast<const SimulateAlarmCall*>(r);
                    return QVNET_IVA_SimulateAlarm(l, c->alarmType, c->channel);
                  },
                  -1});
  // Licence plates.
  rows.push_back({"QVNET_IVA_GetLicensePlateRegion", &kPlateRegionEntry, sizeof(QVNET_IVA_LICENSE_PLATE_REGION), -2, -1,
                  G(&QVNET_IVA_GetLicensePlateRegion), S(&QVNET_IVA_SetLicensePlateRegion),
                  ROW_OFFSET(QVNET_IVA_LICENSE_PLATE_REGION, detectArea[4].regionType)});
  rows.push_back({"QVNET_IVA_GetOsdLicensePlateConfig", &kPlateOsdEntry, sizeof(QVNET_IVA_OSD_LICENSE_PLATE_CONFIG), -2,
                  -1, G(&QVNET_IVA_GetOsdLicensePlateConfig), S(&QVNET_IVA_SetOsdLicensePlateConfig),
                  ROW_OFFSET(QVNET_IVA_OSD_LICENSE_PLATE_CONFIG, superimposedY)});
  rows.push_back({"QVNET_IVA_GetLicensePlateConfig", &kPlateConfigEntry, sizeof(QVNET_IVA_LICENSE_PLATE_CONFIG), -2, -1,
                  G(&QVNET_IVA_GetLicensePlateConfig), S(&QVNET_IVA_SetLicensePlateConfig),
                  ROW_OFFSET(QVNET_IVA_LICENSE_PLATE_CONFIG, nLocalProvince[2])});
  rows.push_back({"QVNET_IVA_GetLicensePlateAlarm", &kPlateAlarmEntry, sizeof(QVNET_IVA_LICENSE_PLATE_ALARM), -2, -1,
                  G(&QVNET_IVA_GetLicensePlateAlarm), S(&QVNET_IVA_SetLicensePlateAlarm),
                  ROW_OFFSET(QVNET_IVA_LICENSE_PLATE_ALARM, nScore)});
  rows.push_back({"QVNET_IVA_SetLicensePlateDetect", &kPlateDetectEntry, sizeof(PlateDetectCall), -2, 2, nullptr,
                  [](QVNET_HANDLE l, void*, int32_t ch) { return QVNET_IVA_SetLicensePlateDetect(l, ch); }, -1});
  // Staff counting.
  rows.push_back({"QVNET_IVA_GetStaffCountConfig", &kStaffCountEntry, sizeof(QVNET_IVA_STAFF_COUNT_CONFIG), -2, -1,
                  G(&QVNET_IVA_GetStaffCountConfig), S(&QVNET_IVA_SetStaffCountConfig),
                  ROW_OFFSET(QVNET_IVA_STAFF_COUNT_CONFIG, ptEnd.y)});
  rows.push_back({"QVNET_IVA_GetStaffCountConfigEx", &kStaffCountExEntry, sizeof(QVNET_IVA_STAFF_COUNT_CONFIG), -2, 2,
                  G(&QVNET_IVA_GetStaffCountConfigEx), S(&QVNET_IVA_SetStaffCountConfigEx),
                  ROW_OFFSET(QVNET_IVA_STAFF_COUNT_CONFIG, nHalfObjW)});
  return rows;
}

}  // namespace

const std::vector<IvaExportRow>& IvaExportRows() {
  static const std::vector<IvaExportRow> rows = Build();
  return rows;
}
