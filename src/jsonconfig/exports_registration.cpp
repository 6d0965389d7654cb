// Exports of the device registration and online users.
#include "jsonconfig/codecs_device.h"
#include "jsonconfig/config_frames.h"
#include "qvnetsdk.h"

using qvjson::ExportArgs;

extern "C" {

QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_RegistDev(QVNET_HANDLE lLoginID, const QVNET_IVA_REGIST_DEV* pDev) {
  return qvjson::SetConfigExport(qvjson::kRegistDevEntry, lLoginID, pDev);
}
QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_GetRegistDevList(QVNET_HANDLE lLoginID, QVNET_IVA_REGIST_DEV_LIST* pList) {
  return qvjson::GetConfigExport(qvjson::kRegistDevListEntry, lLoginID, pList);
}
QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_SetRegistDevList(QVNET_HANDLE lLoginID,
                                                           const QVNET_IVA_REGIST_DEV_LIST* pList) {
  return qvjson::SetConfigExport(qvjson::kRegistDevListEntry, lLoginID, pList);
}
QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_GetOnlineConfig(QVNET_HANDLE lLoginID, QVNET_IVA_ONLINE_CONFIG* pConfig) {
  return qvjson::GetConfigExport(qvjson::kOnlineConfigEntry, lLoginID, pConfig);
}
QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_SetOnlineConfig(QVNET_HANDLE lLoginID,
                                                          const QVNET_IVA_ONLINE_CONFIG* pConfig) {
  return qvjson::SetConfigExport(qvjson::kOnlineConfigEntry, lLoginID, pConfig);
}
QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_SetMultiUserParam(QVNET_HANDLE lLoginID,
                                                            const QVNET_IVA_MULTI_USER_PARAM* pParam,
                                                            int32_t nChannel) {
  return qvjson::SetConfigExport(qvjson::kMultiUserParamEntry, lLoginID, pParam, ExportArgs::Channel(nChannel));
}
QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_GetMultiUserParam(QVNET_HANDLE lLoginID, QVNET_IVA_MULTI_USER_PARAM* pParam,
                                                            int32_t nChannel) {
  return qvjson::GetConfigExport(qvjson::kMultiUserParamEntry, lLoginID, pParam, ExportArgs::Channel(nChannel));
}

}  // extern "C"
