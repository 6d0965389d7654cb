// Exports of the device registration and online users.
#include "jsonconfig/codecs_device.h"
#include "jsonconfig/config_export_shapes.h"

extern "C" {

QVJSON_SET_EXPORT(QVNET_IVA_RegistDev, QVNET_IVA_REGIST_DEV, kRegistDevEntry)
QVJSON_GET_EXPORT(QVNET_IVA_GetRegistDevList, QVNET_IVA_REGIST_DEV_LIST, kRegistDevListEntry)
QVJSON_SET_EXPORT(QVNET_IVA_SetRegistDevList, QVNET_IVA_REGIST_DEV_LIST, kRegistDevListEntry)
QVJSON_GET_EXPORT(QVNET_IVA_GetOnlineConfig, QVNET_IVA_ONLINE_CONFIG, kOnlineConfigEntry)
QVJSON_SET_EXPORT(QVNET_IVA_SetOnlineConfig, QVNET_IVA_ONLINE_CONFIG, kOnlineConfigEntry)
QVJSON_CHANNEL_SET_EXPORT(QVNET_IVA_SetMultiUserParam, QVNET_IVA_MULTI_USER_PARAM, kMultiUserParamEntry)
QVJSON_CHANNEL_GET_EXPORT(QVNET_IVA_GetMultiUserParam, QVNET_IVA_MULTI_USER_PARAM, kMultiUserParamEntry)

}  // extern "C"
