// Exports of the PTZ, serial port and front-end operation configurations.
#include "jsonconfig/codecs_device.h"
#include "jsonconfig/config_export_shapes.h"

extern "C" {

QVJSON_GET_EXPORT(QVNET_GetPtzControl, QVNET_PTZ_CONTROL, kPtzControlEntry)
QVJSON_SET_EXPORT(QVNET_SetPtzControl, QVNET_PTZ_CONTROL, kPtzControlEntry)
QVJSON_GET_EXPORT(QVNET_GetPtzConfig, QVNET_PTZ_CONFIG, kPtzConfigEntry)
QVJSON_SET_EXPORT(QVNET_SetPtzConfig, QVNET_PTZ_CONFIG, kPtzConfigEntry)
QVJSON_GET_EXPORT(QVNET_GetPtzSimulationCtrlCfg, QVNET_PTZ_SIMULATION_CFG, kPtzSimulationEntry)
QVJSON_SET_EXPORT(QVNET_SetPtzSimulationCtrlCfg, QVNET_PTZ_SIMULATION_CFG, kPtzSimulationEntry)
QVJSON_GET_EXPORT(QVNET_GetComType, QVNET_COM_TYPE, kComTypeEntry)
QVJSON_SET_EXPORT(QVNET_SetComType, QVNET_COM_TYPE, kComTypeEntry)
QVJSON_SET_EXPORT(QVNET_FrontEndOperate, QVNET_FRONT_END_OPERATE, kFrontEndEntry)

}  // extern "C"
