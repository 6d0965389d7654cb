// Exports of the network interfaces and remote-access services.
#include "jsonconfig/codecs_device.h"
#include "jsonconfig/config_export_shapes.h"
#include "jsonconfig/net_card_mode.h"

extern "C" {

QVNET_API QVNET_BOOL QVNET_CALL QVNET_GetNetCardMode(QVNET_HANDLE lLoginID, QVNET_NET_CARD_MODE* pMode) {
  return QvGetNetCardMode(lLoginID, pMode);
}
QVJSON_SET_EXPORT(QVNET_SetNetCardMode, QVNET_NET_CARD_MODE, kNetCardModeEntry)
QVJSON_GET_EXPORT(QVNET_GetNetCardIPInfo, QVNET_NET_CARD_IP_INFO, kNetCardIpInfoEntry)
QVJSON_GET_EXPORT(QVNET_Get3GCfg, QVNET_3G_CFG, k3gCfgEntry)
QVJSON_SET_EXPORT(QVNET_Set3GCfg, QVNET_3G_CFG, k3gCfgEntry)
QVJSON_GET_EXPORT(QVNET_GetUpnpState, QVNET_UPNP_STATE, kUpnpStateEntry)
QVJSON_GET_EXPORT(QVNET_GetRtspCfg, QVNET_RTSP_CFG, kRtspCfgEntry)
QVJSON_SET_EXPORT(QVNET_DdnsRegister, QVNET_DDNS_REGISTER, kDdnsRegisterEntry)
QVJSON_GET_EXPORT(QVNET_GetDdnsState, QVNET_DDNS_STATE, kDdnsStateEntry)
QVJSON_GET_EXPORT(QVNET_GetP2PSeviceCfg, QVNET_P2P_SERVICE_CFG, kP2pServiceEntry)
QVJSON_SET_EXPORT(QVNET_SetP2PSeviceCfg, QVNET_P2P_SERVICE_CFG, kP2pServiceEntry)

}  // extern "C"
