// Exports of the ATM analytics configurations.
#include "jsonconfig/codecs_iva.h"
#include "jsonconfig/config_export_shapes.h"

using qvjson::ExportArgs;

extern "C" {

QVJSON_CHANNEL_SET_EXPORT(QVNET_IVA_SetATMParm, QVNET_IVA_ATM_PARAM, kAtmParamEntry)
QVJSON_CHANNEL_GET_EXPORT(QVNET_IVA_GetATMParm, QVNET_IVA_ATM_PARAM, kAtmParamEntry)

QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_SetATMAlarmAreaParm(QVNET_HANDLE lLoginID, QVNET_IVA_ATM_ALARM_AREA* pArea,
                                                              int32_t nChannel) {
  qvjson::RemoveRepeatedPoints(pArea);  // the host sees its areas as they are sent
  return qvjson::SetConfigExport(qvjson::kAtmAlarmAreaEntry, lLoginID, pArea, ExportArgs::Channel(nChannel));
}
QVJSON_CHANNEL_GET_EXPORT(QVNET_IVA_GetATMAlarmAreaParm, QVNET_IVA_ATM_ALARM_AREA, kAtmAlarmAreaEntry)

QVJSON_CHANNEL_SET_EXPORT(QVNET_IVA_SetATMAreaFaceParm, QVNET_IVA_ATM_FACE_AREA, kAtmFaceAreaEntry)
QVJSON_CHANNEL_GET_EXPORT(QVNET_IVA_GetATMAreaFaceParm, QVNET_IVA_ATM_FACE_AREA, kAtmFaceAreaEntry)

QVJSON_CHANNEL_SET_EXPORT(QVNET_IVA_SetATMArnomalFaceParm, QVNET_IVA_ATM_ABNORMAL_FACE, kAtmAbnormalFaceEntry)
QVJSON_CHANNEL_GET_EXPORT(QVNET_IVA_GetATMArnomalFaceParm, QVNET_IVA_ATM_ABNORMAL_FACE, kAtmAbnormalFaceEntry)

QVJSON_CHANNEL_SET_EXPORT(QVNET_IVA_SetATMFaceColorParm, QVNET_IVA_ATM_FACE_COLOR, kAtmFaceColorEntry)
QVJSON_CHANNEL_GET_EXPORT(QVNET_IVA_GetATMFaceColorParm, QVNET_IVA_ATM_FACE_COLOR, kAtmFaceColorEntry)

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
  return qvjson::GetValueExport(qvjson::kAtmSsbModeEntry, lLoginID, pMode, &qvjson::AtmSsbModeCall::AtmSsbMode);
}
QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_SetAtmSsbMode(QVNET_HANDLE lLoginID, int32_t nMode) {
  const qvjson::AtmSsbModeCall call{nMode};
  return qvjson::SetConfigExport(qvjson::kAtmSsbModeEntry, lLoginID, &call);
}

}  // extern "C"
