// Exports of the network access control configurations.
#include "jsonconfig/codecs_device.h"
#include "jsonconfig/config_frames.h"
#include "qvnetsdk.h"

extern "C" {

QVNET_API QVNET_BOOL QVNET_CALL QVNET_GetIPFilterCfg(QVNET_HANDLE lLoginID, QVNET_IPFILTER_CFG* pRecord) {
  return qvjson::GetConfigExport(qvjson::kIpFilterEntry, lLoginID, pRecord);
}
QVNET_API QVNET_BOOL QVNET_CALL QVNET_SetIPFilterCfg(QVNET_HANDLE lLoginID, const QVNET_IPFILTER_CFG* pRecord) {
  return qvjson::SetConfigExport(qvjson::kIpFilterEntry, lLoginID, pRecord);
}
QVNET_API QVNET_BOOL QVNET_CALL QVNET_GetSecurityCfg(QVNET_HANDLE lLoginID, QVNET_SECURITY_CFG* pRecord) {
  return qvjson::GetConfigExport(qvjson::kSecurityEntry, lLoginID, pRecord);
}
QVNET_API QVNET_BOOL QVNET_CALL QVNET_SetSecurityCfg(QVNET_HANDLE lLoginID, const QVNET_SECURITY_CFG* pRecord) {
  return qvjson::SetConfigExport(qvjson::kSecurityEntry, lLoginID, pRecord);
}

}  // extern "C"
