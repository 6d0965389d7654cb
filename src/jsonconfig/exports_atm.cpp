// Exports of the ATM analytics configurations.
#include "jsonconfig/codecs_iva.h"
#include "jsonconfig/config_frames.h"
#include "qvnetsdk.h"

using qvjson::ExportArgs;

extern "C" {

QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_SetATMParm(QVNET_HANDLE lLoginID, const QVNET_IVA_ATM_PARAM* pParam,
                                                     int32_t nChannel) {
  return qvjson::SetConfigExport(qvjson::kAtmParamEntry, lLoginID, pParam, ExportArgs::Channel(nChannel));
}
QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_GetATMParm(QVNET_HANDLE lLoginID, QVNET_IVA_ATM_PARAM* pParam,
                                                     int32_t nChannel) {
  return qvjson::GetConfigExport(qvjson::kAtmParamEntry, lLoginID, pParam, ExportArgs::Channel(nChannel));
}

QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_SetATMAlarmAreaParm(QVNET_HANDLE lLoginID, QVNET_IVA_ATM_ALARM_AREA* pArea,
                                                              int32_t nChannel) {
  qvjson::RemoveRepeatedPoints(pArea);  // the host sees its areas as they are sent
  return qvjson::SetConfigExport(qvjson::kAtmAlarmAreaEntry, lLoginID, pArea, ExportArgs::Channel(nChannel));
}
QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_GetATMAlarmAreaParm(QVNET_HANDLE lLoginID, QVNET_IVA_ATM_ALARM_AREA* pArea,
                                                              int32_t nChannel) {
  return qvjson::GetConfigExport(qvjson::kAtmAlarmAreaEntry, lLoginID, pArea, ExportArgs::Channel(nChannel));
}

QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_SetATMAreaFaceParm(QVNET_HANDLE lLoginID,
                                                             const QVNET_IVA_ATM_FACE_AREA* pArea, int32_t nChannel) {
  return qvjson::SetConfigExport(qvjson::kAtmFaceAreaEntry, lLoginID, pArea, ExportArgs::Channel(nChannel));
}
QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_GetATMAreaFaceParm(QVNET_HANDLE lLoginID, QVNET_IVA_ATM_FACE_AREA* pArea,
                                                             int32_t nChannel) {
  return qvjson::GetConfigExport(qvjson::kAtmFaceAreaEntry, lLoginID, pArea, ExportArgs::Channel(nChannel));
}

QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_SetATMArnomalFaceParm(QVNET_HANDLE lLoginID,
                                                                const QVNET_IVA_ATM_ABNORMAL_FACE* pFace,
                                                                int32_t nChannel) {
  return qvjson::SetConfigExport(qvjson::kAtmAbnormalFaceEntry, lLoginID, pFace, ExportArgs::Channel(nChannel));
}
QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_GetATMArnomalFaceParm(QVNET_HANDLE lLoginID,
                                                                QVNET_IVA_ATM_ABNORMAL_FACE* pFace, int32_t nChannel) {
  return qvjson::GetConfigExport(qvjson::kAtmAbnormalFaceEntry, lLoginID, pFace, ExportArgs::Channel(nChannel));
}

QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_SetATMFaceColorParm(QVNET_HANDLE lLoginID,
                                                              const QVNET_IVA_ATM_FACE_COLOR* pColor,
                                                              int32_t nChannel) {
  return qvjson::SetConfigExport(qvjson::kAtmFaceColorEntry, lLoginID, pColor, ExportArgs::Channel(nChannel));
}
QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_GetATMFaceColorParm(QVNET_HANDLE lLoginID, QVNET_IVA_ATM_FACE_COLOR* pColor,
                                                              int32_t nChannel) {
  return qvjson::GetConfigExport(qvjson::kAtmFaceColorEntry, lLoginID, pColor, ExportArgs::Channel(nChannel));
}

QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_StartAudioPlay(QVNET_HANDLE lLoginID, int32_t nAudioNo, int32_t nInterval,
                                                         int32_t /*nReserved*/) {
  const qvjson::AudioPlayCall call{1, nAudioNo, nInterval};
  return qvjson::SetConfigExport(qvjson::kAudioPlayEntry, lLoginID, &call);
}
QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_StopAudioPlay(QVNET_HANDLE lLoginID, int32_t nAudioNo,
                                                        int32_t /*nReserved*/) {
  const qvjson::AudioPlayCall call{0, nAudioNo, -1};
  return qvjson::SetConfigExport(qvjson::kAudioPlayEntry, lLoginID, &call);
}

QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_GetAtmSsbMode(QVNET_HANDLE lLoginID, int32_t* pMode) {
  if (pMode == nullptr) {
    return qvjson::GetConfigExport(qvjson::kAtmSsbModeEntry, lLoginID, static_cast<qvjson::AtmSsbModeCall*>(nullptr));
  }
  qvjson::AtmSsbModeCall call{*pMode};
  if (!qvjson::GetConfigExport(qvjson::kAtmSsbModeEntry, lLoginID, &call)) return FALSE;
  *pMode = call.AtmSsbMode;
  return TRUE;
}
QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_SetAtmSsbMode(QVNET_HANDLE lLoginID, int32_t nMode) {
  const qvjson::AtmSsbModeCall call{nMode};
  return qvjson::SetConfigExport(qvjson::kAtmSsbModeEntry, lLoginID, &call);
}

}  // extern "C"
