// Exports of the BZS scenario: plain exports name no channel, V2 exports do.
#include "jsonconfig/codecs_iva.h"
#include "jsonconfig/config_frames.h"
#include "qvnetsdk.h"

using qvjson::ExportArgs;

extern "C" {

QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_GetBZSBasicSet(QVNET_HANDLE lLoginID, QVNET_IVA_BZS_BASIC_SET* pSet) {
  return qvjson::GetConfigExport(qvjson::kBzsBasicSetEntry, lLoginID, pSet);
}
QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_SetBZSBasicSet(QVNET_HANDLE lLoginID, const QVNET_IVA_BZS_BASIC_SET* pSet) {
  return qvjson::SetConfigExport(qvjson::kBzsBasicSetEntry, lLoginID, pSet);
}
QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_GetBZSBasicSetV2(QVNET_HANDLE lLoginID, QVNET_IVA_BZS_BASIC_SET* pSet, int32_t nChannel) {
  return qvjson::GetConfigExport(qvjson::kBzsBasicSetV2Entry, lLoginID, pSet, ExportArgs::Channel(nChannel));
}
QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_SetBZSBasicSetV2(QVNET_HANDLE lLoginID, const QVNET_IVA_BZS_BASIC_SET* pSet, int32_t nChannel) {
  return qvjson::SetConfigExport(qvjson::kBzsBasicSetV2Entry, lLoginID, pSet, ExportArgs::Channel(nChannel));
}

QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_GetBZSAlgorithm(QVNET_HANDLE lLoginID, QVNET_IVA_BZS_ALGORITHM* pAlg) {
  return qvjson::GetConfigExport(qvjson::kBzsAlgorithmEntry, lLoginID, pAlg);
}
QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_SetBZSAlgorithm(QVNET_HANDLE lLoginID, const QVNET_IVA_BZS_ALGORITHM* pAlg) {
  return qvjson::SetConfigExport(qvjson::kBzsAlgorithmEntry, lLoginID, pAlg);
}
QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_GetBZSAlgorithmV2(QVNET_HANDLE lLoginID, QVNET_IVA_BZS_ALGORITHM* pAlg, int32_t nChannel) {
  return qvjson::GetConfigExport(qvjson::kBzsAlgorithmV2Entry, lLoginID, pAlg, ExportArgs::Channel(nChannel));
}
QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_SetBZSAlgorithmV2(QVNET_HANDLE lLoginID, const QVNET_IVA_BZS_ALGORITHM* pAlg, int32_t nChannel) {
  return qvjson::SetConfigExport(qvjson::kBzsAlgorithmV2Entry, lLoginID, pAlg, ExportArgs::Channel(nChannel));
}

QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_GetBZSCameraAbnormal(QVNET_HANDLE lLoginID, QVNET_IVA_CAMERA_ABNORMAL* pCam) {
  return qvjson::GetConfigExport(qvjson::kBzsCameraAbnormalEntry, lLoginID, pCam);
}
QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_SetBZSCameraAbnormal(QVNET_HANDLE lLoginID, const QVNET_IVA_CAMERA_ABNORMAL* pCam) {
  return qvjson::SetConfigExport(qvjson::kBzsCameraAbnormalEntry, lLoginID, pCam);
}
QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_GetBZSCameraAbnormalV2(QVNET_HANDLE lLoginID, QVNET_IVA_CAMERA_ABNORMAL* pCam, int32_t nChannel) {
  return qvjson::GetConfigExport(qvjson::kBzsCameraAbnormalV2Entry, lLoginID, pCam, ExportArgs::Channel(nChannel));
}
QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_SetBZSCameraAbnormalV2(QVNET_HANDLE lLoginID, const QVNET_IVA_CAMERA_ABNORMAL* pCam, int32_t nChannel) {
  return qvjson::SetConfigExport(qvjson::kBzsCameraAbnormalV2Entry, lLoginID, pCam, ExportArgs::Channel(nChannel));
}

QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_GetBZSAreaAlarmRule(QVNET_HANDLE lLoginID, QVNET_IVA_BZS_AREA_RULE* pRule) {
  return qvjson::GetConfigExport(qvjson::kBzsAreaRuleEntry, lLoginID, pRule);
}
QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_SetBZSAreaAlarmRule(QVNET_HANDLE lLoginID, const QVNET_IVA_BZS_AREA_RULE* pRule) {
  return qvjson::SetConfigExport(qvjson::kBzsAreaRuleEntry, lLoginID, pRule);
}
QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_GetBZSAreaAlarmRuleV2(QVNET_HANDLE lLoginID, QVNET_IVA_BZS_AREA_RULE* pRule, int32_t nChannel) {
  return qvjson::GetConfigExport(qvjson::kBzsAreaRuleV2Entry, lLoginID, pRule, ExportArgs::Channel(nChannel));
}
QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_SetBZSAreaAlarmRuleV2(QVNET_HANDLE lLoginID, const QVNET_IVA_BZS_AREA_RULE* pRule, int32_t nChannel) {
  return qvjson::SetConfigExport(qvjson::kBzsAreaRuleV2Entry, lLoginID, pRule, ExportArgs::Channel(nChannel));
}

QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_GetBZSOneLineAlarmRule(QVNET_HANDLE lLoginID, QVNET_IVA_BZS_ONELINE_RULE* pRule) {
  return qvjson::GetConfigExport(qvjson::kBzsOneLineRuleEntry, lLoginID, pRule);
}
QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_SetBZSOneLineAlarmRule(QVNET_HANDLE lLoginID, const QVNET_IVA_BZS_ONELINE_RULE* pRule) {
  return qvjson::SetConfigExport(qvjson::kBzsOneLineRuleEntry, lLoginID, pRule);
}
QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_GetBZSOneLineAlarmRuleV2(QVNET_HANDLE lLoginID, QVNET_IVA_BZS_ONELINE_RULE* pRule, int32_t nChannel) {
  return qvjson::GetConfigExport(qvjson::kBzsOneLineRuleV2Entry, lLoginID, pRule, ExportArgs::Channel(nChannel));
}
QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_SetBZSOneLineAlarmRuleV2(QVNET_HANDLE lLoginID, const QVNET_IVA_BZS_ONELINE_RULE* pRule, int32_t nChannel) {
  return qvjson::SetConfigExport(qvjson::kBzsOneLineRuleV2Entry, lLoginID, pRule, ExportArgs::Channel(nChannel));
}

QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_GetBZSTwoLineAlarmRule(QVNET_HANDLE lLoginID, QVNET_IVA_BZS_TWOLINE_RULE* pRule) {
  return qvjson::GetConfigExport(qvjson::kBzsTwoLineRuleEntry, lLoginID, pRule);
}
QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_SetBZSTwoLineAlarmRule(QVNET_HANDLE lLoginID, const QVNET_IVA_BZS_TWOLINE_RULE* pRule) {
  return qvjson::SetConfigExport(qvjson::kBzsTwoLineRuleEntry, lLoginID, pRule);
}
QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_GetBZSTwoLineAlarmRuleV2(QVNET_HANDLE lLoginID, QVNET_IVA_BZS_TWOLINE_RULE* pRule, int32_t nChannel) {
  return qvjson::GetConfigExport(qvjson::kBzsTwoLineRuleV2Entry, lLoginID, pRule, ExportArgs::Channel(nChannel));
}
QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_SetBZSTwoLineAlarmRuleV2(QVNET_HANDLE lLoginID, const QVNET_IVA_BZS_TWOLINE_RULE* pRule, int32_t nChannel) {
  return qvjson::SetConfigExport(qvjson::kBzsTwoLineRuleV2Entry, lLoginID, pRule, ExportArgs::Channel(nChannel));
}

QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_SetBackgroundUpdate(QVNET_HANDLE lLoginID,
                                                              const QVNET_IVA_BACKGROUND_UPDATE* pUpdate) {
  return qvjson::SetConfigExport(qvjson::kBackgroundUpdateEntry, lLoginID, pUpdate);
}
QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_SetBackgroundUpdateV2(QVNET_HANDLE lLoginID,
                                                                const QVNET_IVA_BACKGROUND_UPDATE* pUpdate,
                                                                int32_t nChannel) {
  return qvjson::SetConfigExport(qvjson::kBackgroundUpdateV2Entry, lLoginID, pUpdate, ExportArgs::Channel(nChannel));
}

}  // extern "C"
