// Exports of the cloud storage and push notification configurations.
#include "jsonconfig/codecs_device.h"
#include "jsonconfig/config_frames.h"
#include "qvnetsdk.h"

extern "C" {

// The binding of one kind: "Request"."type" is the kind.
QVNET_API QVNET_BOOL QVNET_CALL QVNET_GetCloudBind(QVNET_HANDLE lLoginID, QVNET_CLOUD_BIND* pBind, int32_t nType) {
  return qvjson::GetConfigExport(qvjson::kCloudBindEntry, lLoginID, pBind, qvjson::ExportArgs::Channel(nType));
}
QVNET_API QVNET_BOOL QVNET_CALL QVNET_UploadCloudBind(QVNET_HANDLE lLoginID, const QVNET_CLOUD_BIND* pRecord) {
  return qvjson::SetConfigExport(qvjson::kCloudBindEntry, lLoginID, pRecord);
}
QVNET_API QVNET_BOOL QVNET_CALL QVNET_GetCloudAlarm(QVNET_HANDLE lLoginID, QVNET_CLOUD_ALARM_CFG* pRecord) {
  return qvjson::GetConfigExport(qvjson::kCloudAlarmEntry, lLoginID, pRecord);
}
QVNET_API QVNET_BOOL QVNET_CALL QVNET_SetCloudAlarm(QVNET_HANDLE lLoginID, const QVNET_CLOUD_ALARM_CFG* pRecord) {
  return qvjson::SetConfigExport(qvjson::kCloudAlarmEntry, lLoginID, pRecord);
}
QVNET_API QVNET_BOOL QVNET_CALL QVNET_GetPhonePushCfg(QVNET_HANDLE lLoginID, QVNET_PHONE_PUSH_CFG* pRecord) {
  return qvjson::GetConfigExport(qvjson::kPhonePushEntry, lLoginID, pRecord);
}
QVNET_API QVNET_BOOL QVNET_CALL QVNET_SetPhonePushCfg(QVNET_HANDLE lLoginID, const QVNET_PHONE_PUSH_CFG* pRecord) {
  return qvjson::SetConfigExport(qvjson::kPhonePushEntry, lLoginID, pRecord);
}
QVNET_API QVNET_BOOL QVNET_CALL QVNET_GetPushCfg(QVNET_HANDLE lLoginID, QVNET_PUSH_CFG* pRecord) {
  return qvjson::GetConfigExport(qvjson::kPushCfgEntry, lLoginID, pRecord);
}
QVNET_API QVNET_BOOL QVNET_CALL QVNET_SetPushCfg(QVNET_HANDLE lLoginID, const QVNET_PUSH_CFG* pRecord) {
  return qvjson::SetConfigExport(qvjson::kPushCfgEntry, lLoginID, pRecord);
}

}  // extern "C"
