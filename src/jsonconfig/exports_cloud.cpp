// Exports of the cloud storage and push notification configurations.
#include "jsonconfig/codecs_device.h"
#include "jsonconfig/config_export_shapes.h"

extern "C" {

// The binding of one kind (the channel argument): "Request"."type" is the kind.
QVJSON_CHANNEL_GET_EXPORT(QVNET_GetCloudBind, QVNET_CLOUD_BIND, kCloudBindEntry)
QVJSON_SET_EXPORT(QVNET_UploadCloudBind, QVNET_CLOUD_BIND, kCloudBindEntry)
QVJSON_GET_EXPORT(QVNET_GetCloudAlarm, QVNET_CLOUD_ALARM_CFG, kCloudAlarmEntry)
QVJSON_SET_EXPORT(QVNET_SetCloudAlarm, QVNET_CLOUD_ALARM_CFG, kCloudAlarmEntry)
QVJSON_GET_EXPORT(QVNET_GetPhonePushCfg, QVNET_PHONE_PUSH_CFG, kPhonePushEntry)
QVJSON_SET_EXPORT(QVNET_SetPhonePushCfg, QVNET_PHONE_PUSH_CFG, kPhonePushEntry)
QVJSON_GET_EXPORT(QVNET_GetPushCfg, QVNET_PUSH_CFG, kPushCfgEntry)
QVJSON_SET_EXPORT(QVNET_SetPushCfg, QVNET_PUSH_CFG, kPushCfgEntry)

}  // extern "C"
