// Exports of the staff counting configuration: plain and Ex (per channel).
#include "jsonconfig/codecs_iva.h"
#include "jsonconfig/config_frames.h"
#include "qvnetsdk.h"

using qvjson::ExportArgs;

extern "C" {

QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_GetStaffCountConfig(QVNET_HANDLE lLoginID,
                                                              QVNET_IVA_STAFF_COUNT_CONFIG* pConfig) {
  return qvjson::GetConfigExport(qvjson::kStaffCountEntry, lLoginID, pConfig);
}
QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_SetStaffCountConfig(QVNET_HANDLE lLoginID,
                                                              const QVNET_IVA_STAFF_COUNT_CONFIG* pConfig) {
  return qvjson::SetConfigExport(qvjson::kStaffCountEntry, lLoginID, pConfig);
}
QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_GetStaffCountConfigEx(QVNET_HANDLE lLoginID,
                                                                QVNET_IVA_STAFF_COUNT_CONFIG* pConfig,
                                                                int32_t nChannel) {
  return qvjson::GetConfigExport(qvjson::kStaffCountExEntry, lLoginID, pConfig, ExportArgs::Channel(nChannel));
}
QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_SetStaffCountConfigEx(QVNET_HANDLE lLoginID,
                                                                const QVNET_IVA_STAFF_COUNT_CONFIG* pConfig,
                                                                int32_t nChannel) {
  return qvjson::SetConfigExport(qvjson::kStaffCountExEntry, lLoginID, pConfig, ExportArgs::Channel(nChannel));
}

}  // extern "C"
