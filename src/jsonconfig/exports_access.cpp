// Exports of the network access control configurations.
#include "jsonconfig/codecs_device.h"
#include "jsonconfig/config_export_shapes.h"

extern "C" {

QVJSON_GET_EXPORT(QVNET_GetIPFilterCfg, QVNET_IPFILTER_CFG, kIpFilterEntry)
QVJSON_SET_EXPORT(QVNET_SetIPFilterCfg, QVNET_IPFILTER_CFG, kIpFilterEntry)
QVJSON_GET_EXPORT(QVNET_GetSecurityCfg, QVNET_SECURITY_CFG, kSecurityEntry)
QVJSON_SET_EXPORT(QVNET_SetSecurityCfg, QVNET_SECURITY_CFG, kSecurityEntry)

}  // extern "C"
