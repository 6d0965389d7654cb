// Exports of the PTZ, serial port and front-end operation configurations.
#include "jsonconfig/codecs_device.h"
#include "jsonconfig/config_frames.h"
#include "qvnetsdk.h"

extern "C" {

QVNET_API QVNET_BOOL QVNET_CALL QVNET_GetPtzControl(QVNET_HANDLE lLoginID, QVNET_PTZ_CONTROL* pRecord) {
  return qvjson::GetConfigExport(qvjson::kPtzControlEntry, lLoginID, pRecord);
}
QVNET_API QVNET_BOOL QVNET_CALL QVNET_SetPtzControl(QVNET_HANDLE lLoginID, const QVNET_PTZ_CONTROL* pRecord) {
  return qvjson::SetConfigExport(qvjson::kPtzControlEntry, lLoginID, pRecord);
}
QVNET_API QVNET_BOOL QVNET_CALL QVNET_GetPtzConfig(QVNET_HANDLE lLoginID, QVNET_PTZ_CONFIG* pRecord) {
  return qvjson::GetConfigExport(qvjson::kPtzConfigEntry, lLoginID, pRecord);
}
QVNET_API QVNET_BOOL QVNET_CALL QVNET_SetPtzConfig(QVNET_HANDLE lLoginID, const QVNET_PTZ_CONFIG* pRecord) {
  return qvjson::SetConfigExport(qvjson::kPtzConfigEntry, lLoginID, pRecord);
}
QVNET_API QVNET_BOOL QVNET_CALL QVNET_GetPtzSimulationCtrlCfg(QVNET_HANDLE lLoginID, QVNET_PTZ_SIMULATION_CFG* pRecord) {
  return qvjson::GetConfigExport(qvjson::kPtzSimulationEntry, lLoginID, pRecord);
}
QVNET_API QVNET_BOOL QVNET_CALL QVNET_SetPtzSimulationCtrlCfg(QVNET_HANDLE lLoginID, const QVNET_PTZ_SIMULATION_CFG* pRecord) {
  return qvjson::SetConfigExport(qvjson::kPtzSimulationEntry, lLoginID, pRecord);
}
QVNET_API QVNET_BOOL QVNET_CALL QVNET_GetComType(QVNET_HANDLE lLoginID, QVNET_COM_TYPE* pRecord) {
  return qvjson::GetConfigExport(qvjson::kComTypeEntry, lLoginID, pRecord);
}
QVNET_API QVNET_BOOL QVNET_CALL QVNET_SetComType(QVNET_HANDLE lLoginID, const QVNET_COM_TYPE* pRecord) {
  return qvjson::SetConfigExport(qvjson::kComTypeEntry, lLoginID, pRecord);
}
QVNET_API QVNET_BOOL QVNET_CALL QVNET_FrontEndOperate(QVNET_HANDLE lLoginID, const QVNET_FRONT_END_OPERATE* pRecord) {
  return qvjson::SetConfigExport(qvjson::kFrontEndEntry, lLoginID, pRecord);
}

}  // extern "C"
