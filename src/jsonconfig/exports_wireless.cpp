// Exports of the wireless configurations.
#include "jsonconfig/codecs_device.h"
#include "jsonconfig/config_export_shapes.h"

extern "C" {

QVJSON_GET_EXPORT(QVNET_GetWifiEnable, QVNET_WIFI_CMD, kWifiEnableEntry)
QVJSON_SET_EXPORT(QVNET_SetWifiEnable, QVNET_WIFI_CMD, kWifiEnableEntry)
QVJSON_GET_EXPORT(QVNET_GetWifiConnType, QVNET_WIFI_CMD, kWifiConnTypeEntry)
QVJSON_SET_EXPORT(QVNET_SetWifiConnType, QVNET_WIFI_CMD, kWifiConnTypeEntry)
QVJSON_GET_EXPORT(QVNET_GetWifiCfg, QVNET_WIFI_CFG, kWifiCfgEntry)
QVJSON_SET_EXPORT(QVNET_SetWifiCfg, QVNET_WIFI_CFG, kWifiCfgEntry)
QVJSON_GET_EXPORT(QVNET_ScanWifiNetwork, QVNET_WIFI_NETWORK_LIST, kWifiNetworkEntry)
QVJSON_GET_EXPORT(QVNET_GetWJWireless, QVNET_WJ_WIRELESS_CFG, kWjWirelessEntry)
QVJSON_SET_EXPORT(QVNET_SetWJWireless, QVNET_WJ_WIRELESS_CFG, kWjWirelessEntry)
QVJSON_GET_EXPORT(QVNET_GetWJWirelessState, QVNET_WJ_WIRELESS_STATE, kWjWirelessStateEntry)
QVJSON_SET_EXPORT(QVNET_SetWJWirelessChannel, QVNET_WJ_WIRELESS_CHANNEL, kWjWirelessChannelEntry)

}  // extern "C"
