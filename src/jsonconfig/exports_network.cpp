// Exports of the network interfaces and remote-access services.
#include "jsonconfig/codecs_device.h"
#include "jsonconfig/config_frames.h"
#include "jsonconfig/net_card_mode.h"
#include "qvnetsdk.h"

extern "C" {

QVNET_API QVNET_BOOL QVNET_CALL QVNET_GetNetCardMode(QVNET_HANDLE lLoginID, QVNET_NET_CARD_MODE* pMode) {
  return QvGetNetCardMode(lLoginID, pMode);
}
QVNET_API QVNET_BOOL QVNET_CALL QVNET_SetNetCardMode(QVNET_HANDLE lLoginID, const QVNET_NET_CARD_MODE* pRecord) {
  return qvjson::SetConfigExport(qvjson::kNetCardModeEntry, lLoginID, pRecord);
}
QVNET_API QVNET_BOOL QVNET_CALL QVNET_GetNetCardIPInfo(QVNET_HANDLE lLoginID, QVNET_NET_CARD_IP_INFO* pRecord) {
  return qvjson::GetConfigExport(qvjson::kNetCardIpInfoEntry, lLoginID, pRecord);
}
QVNET_API QVNET_BOOL QVNET_CALL QVNET_Get3GCfg(QVNET_HANDLE lLoginID, QVNET_3G_CFG* pRecord) {
  return qvjson::GetConfigExport(qvjson::k3gCfgEntry, lLoginID, pRecord);
}
QVNET_API QVNET_BOOL QVNET_CALL QVNET_Set3GCfg(QVNET_HANDLE lLoginID, const QVNET_3G_CFG* pRecord) {
  return qvjson::SetConfigExport(qvjson::k3gCfgEntry, lLoginID, pRecord);
}
QVNET_API QVNET_BOOL QVNET_CALL QVNET_GetUpnpState(QVNET_HANDLE lLoginID, QVNET_UPNP_STATE* pRecord) {
  return qvjson::GetConfigExport(qvjson::kUpnpStateEntry, lLoginID, pRecord);
}
QVNET_API QVNET_BOOL QVNET_CALL QVNET_GetRtspCfg(QVNET_HANDLE lLoginID, QVNET_RTSP_CFG* pRecord) {
  return qvjson::GetConfigExport(qvjson::kRtspCfgEntry, lLoginID, pRecord);
}
QVNET_API QVNET_BOOL QVNET_CALL QVNET_DdnsRegister(QVNET_HANDLE lLoginID, const QVNET_DDNS_REGISTER* pRecord) {
  return qvjson::SetConfigExport(qvjson::kDdnsRegisterEntry, lLoginID, pRecord);
}
QVNET_API QVNET_BOOL QVNET_CALL QVNET_GetDdnsState(QVNET_HANDLE lLoginID, QVNET_DDNS_STATE* pRecord) {
  return qvjson::GetConfigExport(qvjson::kDdnsStateEntry, lLoginID, pRecord);
}
QVNET_API QVNET_BOOL QVNET_CALL QVNET_GetP2PSeviceCfg(QVNET_HANDLE lLoginID, QVNET_P2P_SERVICE_CFG* pRecord) {
  return qvjson::GetConfigExport(qvjson::kP2pServiceEntry, lLoginID, pRecord);
}
QVNET_API QVNET_BOOL QVNET_CALL QVNET_SetP2PSeviceCfg(QVNET_HANDLE lLoginID, const QVNET_P2P_SERVICE_CFG* pRecord) {
  return qvjson::SetConfigExport(qvjson::kP2pServiceEntry, lLoginID, pRecord);
}

}  // extern "C"
