// Exports of the platform access configurations.
#include "jsonconfig/codecs_device.h"
#include "jsonconfig/config_export_shapes.h"

extern "C" {

QVJSON_GET_EXPORT(QVNET_GetUzrGbCfg, QVNET_UZR_GB_CFG, kUzrGbCfgEntry)
QVJSON_SET_EXPORT(QVNET_SetUzrGbCfg, QVNET_UZR_GB_CFG, kUzrGbCfgEntry)
QVJSON_GET_EXPORT(QVNET_GetTesrimNetCfg, QVNET_TESRIM_NET_CFG, kTesrimNetCfgEntry)
QVJSON_SET_EXPORT(QVNET_SetTesrimNetCfg, QVNET_TESRIM_NET_CFG, kTesrimNetCfgEntry)
QVJSON_GET_EXPORT(QVNET_GetFimBoraCfg, QVNET_FIMBORA_CFG, kFimBoraCfgEntry)
QVJSON_SET_EXPORT(QVNET_SetFimBoraCfg, QVNET_FIMBORA_CFG, kFimBoraCfgEntry)
QVJSON_GET_EXPORT(QVNET_GetGumoCfg, QVNET_GUMO_CFG, kGumoCfgEntry)
QVJSON_SET_EXPORT(QVNET_SetGumoCfg, QVNET_GUMO_CFG, kGumoCfgEntry)
QVJSON_SET_EXPORT(QVNET_GumoUpload, QVNET_GUMO_UPLOAD, kGumoUploadEntry)
QVJSON_GET_EXPORT(QVNET_GetOrluCfg, QVNET_ORLU_CFG, kOrluCfgEntry)
QVJSON_SET_EXPORT(QVNET_SetOrluCfg, QVNET_ORLU_CFG, kOrluCfgEntry)
QVJSON_GET_EXPORT(QVNET_GetYBWirelessArming, QVNET_YB_WIRELESS_ARMING, kYbWirelessArmingEntry)
QVJSON_SET_EXPORT(QVNET_SetYBWirelessArming, QVNET_YB_WIRELESS_ARMING, kYbWirelessArmingEntry)

}  // extern "C"
