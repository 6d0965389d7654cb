// Exports of the wireless configurations.
#include "jsonconfig/codecs_device.h"
#include "jsonconfig/config_frames.h"
#include "qvnetsdk.h"

extern "C" {

QVNET_API QVNET_BOOL QVNET_CALL QVNET_GetWifiEnable(QVNET_HANDLE lLoginID, QVNET_WIFI_CMD* pRecord) {
  return qvjson::GetConfigExport(qvjson::kWifiEnableEntry, lLoginID, pRecord);
}
QVNET_API QVNET_BOOL QVNET_CALL QVNET_SetWifiEnable(QVNET_HANDLE lLoginID, const QVNET_WIFI_CMD* pRecord) {
  return qvjson::SetConfigExport(qvjson::kWifiEnableEntry, lLoginID, pRecord);
}
QVNET_API QVNET_BOOL QVNET_CALL QVNET_GetWifiConnType(QVNET_HANDLE lLoginID, QVNET_WIFI_CMD* pRecord) {
  return qvjson::GetConfigExport(qvjson::kWifiConnTypeEntry, lLoginID, pRecord);
}
QVNET_API QVNET_BOOL QVNET_CALL QVNET_SetWifiConnType(QVNET_HANDLE lLoginID, const QVNET_WIFI_CMD* pRecord) {
  return qvjson::SetConfigExport(qvjson::kWifiConnTypeEntry, lLoginID, pRecord);
}
QVNET_API QVNET_BOOL QVNET_CALL QVNET_GetWifiCfg(QVNET_HANDLE lLoginID, QVNET_WIFI_CFG* pRecord) {
  return qvjson::GetConfigExport(qvjson::kWifiCfgEntry, lLoginID, pRecord);
}
QVNET_API QVNET_BOOL QVNET_CALL QVNET_SetWifiCfg(QVNET_HANDLE lLoginID, const QVNET_WIFI_CFG* pRecord) {
  return qvjson::SetConfigExport(qvjson::kWifiCfgEntry, lLoginID, pRecord);
}
QVNET_API QVNET_BOOL QVNET_CALL QVNET_ScanWifiNetwork(QVNET_HANDLE lLoginID, QVNET_WIFI_NETWORK_LIST* pRecord) {
  return qvjson::GetConfigExport(qvjson::kWifiNetworkEntry, lLoginID, pRecord);
}
QVNET_API QVNET_BOOL QVNET_CALL QVNET_GetWJWireless(QVNET_HANDLE lLoginID, QVNET_WJ_WIRELESS_CFG* pRecord) {
  return qvjson::GetConfigExport(qvjson::kWjWirelessEntry, lLoginID, pRecord);
}
QVNET_API QVNET_BOOL QVNET_CALL QVNET_SetWJWireless(QVNET_HANDLE lLoginID, const QVNET_WJ_WIRELESS_CFG* pRecord) {
  return qvjson::SetConfigExport(qvjson::kWjWirelessEntry, lLoginID, pRecord);
}
QVNET_API QVNET_BOOL QVNET_CALL QVNET_GetWJWirelessState(QVNET_HANDLE lLoginID, QVNET_WJ_WIRELESS_STATE* pRecord) {
  return qvjson::GetConfigExport(qvjson::kWjWirelessStateEntry, lLoginID, pRecord);
}
QVNET_API QVNET_BOOL QVNET_CALL QVNET_SetWJWirelessChannel(QVNET_HANDLE lLoginID, const QVNET_WJ_WIRELESS_CHANNEL* pRecord) {
  return qvjson::SetConfigExport(qvjson::kWjWirelessChannelEntry, lLoginID, pRecord);
}

}  // extern "C"
