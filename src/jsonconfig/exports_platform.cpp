// Exports of the platform access configurations.
#include "jsonconfig/codecs_device.h"
#include "jsonconfig/config_frames.h"
#include "qvnetsdk.h"

extern "C" {

QVNET_API QVNET_BOOL QVNET_CALL QVNET_GetUzrGbCfg(QVNET_HANDLE lLoginID, QVNET_UZR_GB_CFG* pCfg) {
  return qvjson::GetConfigExport(qvjson::kUzrGbCfgEntry, lLoginID, pCfg);
}
QVNET_API QVNET_BOOL QVNET_CALL QVNET_SetUzrGbCfg(QVNET_HANDLE lLoginID, const QVNET_UZR_GB_CFG* pCfg) {
  return qvjson::SetConfigExport(qvjson::kUzrGbCfgEntry, lLoginID, pCfg);
}
QVNET_API QVNET_BOOL QVNET_CALL QVNET_GetTesrimNetCfg(QVNET_HANDLE lLoginID, QVNET_TESRIM_NET_CFG* pCfg) {
  return qvjson::GetConfigExport(qvjson::kTesrimNetCfgEntry, lLoginID, pCfg);
}
QVNET_API QVNET_BOOL QVNET_CALL QVNET_SetTesrimNetCfg(QVNET_HANDLE lLoginID, const QVNET_TESRIM_NET_CFG* pCfg) {
  return qvjson::SetConfigExport(qvjson::kTesrimNetCfgEntry, lLoginID, pCfg);
}
QVNET_API QVNET_BOOL QVNET_CALL QVNET_GetFimBoraCfg(QVNET_HANDLE lLoginID, QVNET_FIMBORA_CFG* pCfg) {
  return qvjson::GetConfigExport(qvjson::kFimBoraCfgEntry, lLoginID, pCfg);
}
QVNET_API QVNET_BOOL QVNET_CALL QVNET_SetFimBoraCfg(QVNET_HANDLE lLoginID, const QVNET_FIMBORA_CFG* pCfg) {
  return qvjson::SetConfigExport(qvjson::kFimBoraCfgEntry, lLoginID, pCfg);
}
QVNET_API QVNET_BOOL QVNET_CALL QVNET_GetGumoCfg(QVNET_HANDLE lLoginID, QVNET_GUMO_CFG* pCfg) {
  return qvjson::GetConfigExport(qvjson::kGumoCfgEntry, lLoginID, pCfg);
}
QVNET_API QVNET_BOOL QVNET_CALL QVNET_SetGumoCfg(QVNET_HANDLE lLoginID, const QVNET_GUMO_CFG* pCfg) {
  return qvjson::SetConfigExport(qvjson::kGumoCfgEntry, lLoginID, pCfg);
}
QVNET_API QVNET_BOOL QVNET_CALL QVNET_GumoUpload(QVNET_HANDLE lLoginID, const QVNET_GUMO_UPLOAD* pUpload) {
  return qvjson::SetConfigExport(qvjson::kGumoUploadEntry, lLoginID, pUpload);
}
QVNET_API QVNET_BOOL QVNET_CALL QVNET_GetOrluCfg(QVNET_HANDLE lLoginID, QVNET_ORLU_CFG* pCfg) {
  return qvjson::GetConfigExport(qvjson::kOrluCfgEntry, lLoginID, pCfg);
}
QVNET_API QVNET_BOOL QVNET_CALL QVNET_SetOrluCfg(QVNET_HANDLE lLoginID, const QVNET_ORLU_CFG* pCfg) {
  return qvjson::SetConfigExport(qvjson::kOrluCfgEntry, lLoginID, pCfg);
}
QVNET_API QVNET_BOOL QVNET_CALL QVNET_GetYBWirelessArming(QVNET_HANDLE lLoginID, QVNET_YB_WIRELESS_ARMING* pArming) {
  return qvjson::GetConfigExport(qvjson::kYbWirelessArmingEntry, lLoginID, pArming);
}
QVNET_API QVNET_BOOL QVNET_CALL QVNET_SetYBWirelessArming(QVNET_HANDLE lLoginID,
                                                          const QVNET_YB_WIRELESS_ARMING* pArming) {
  return qvjson::SetConfigExport(qvjson::kYbWirelessArmingEntry, lLoginID, pArming);
}

}  // extern "C"
