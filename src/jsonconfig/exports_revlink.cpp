// Exports of the reverse link and the registration servers.
#include "jsonconfig/codecs_device.h"
#include "jsonconfig/config_frames.h"
#include "qvnetsdk.h"

extern "C" {

QVNET_API QVNET_BOOL QVNET_CALL QVNET_SetRevLink(QVNET_HANDLE lLoginID, const QVNET_REVLINK_CONFIG* pConfig) {
  return qvjson::SetConfigExport(qvjson::kRevLinkEntry, lLoginID, pConfig);
}

QVNET_API QVNET_BOOL QVNET_CALL QVNET_GetRvLinkConfig(QVNET_HANDLE lLoginID, QVNET_RVLINK_CONFIG* pConfig) {
  return qvjson::GetConfigExport(qvjson::kRvLinkConfigEntry, lLoginID, pConfig);
}

QVNET_API QVNET_BOOL QVNET_CALL QVNET_SetRvLinkConfig(QVNET_HANDLE lLoginID, const QVNET_RVLINK_CONFIG* pConfig) {
  return qvjson::SetConfigExport(qvjson::kRvLinkConfigEntry, lLoginID, pConfig);
}

}  // extern "C"
