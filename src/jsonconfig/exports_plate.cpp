// Exports of the licence-plate analytics configurations.
#include "jsonconfig/codecs_iva.h"
#include "jsonconfig/config_frames.h"
#include "qvnetsdk.h"

using qvjson::ExportArgs;

extern "C" {

QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_GetLicensePlateRegion(QVNET_HANDLE lLoginID, QVNET_IVA_LICENSE_PLATE_REGION* pRegion) {
  return qvjson::GetConfigExport(qvjson::kPlateRegionEntry, lLoginID, pRegion);
}
QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_SetLicensePlateRegion(QVNET_HANDLE lLoginID, const QVNET_IVA_LICENSE_PLATE_REGION* pRegion) {
  return qvjson::SetConfigExport(qvjson::kPlateRegionEntry, lLoginID, pRegion);
}

QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_GetOsdLicensePlateConfig(QVNET_HANDLE lLoginID, QVNET_IVA_OSD_LICENSE_PLATE_CONFIG* pConfig) {
  return qvjson::GetConfigExport(qvjson::kPlateOsdEntry, lLoginID, pConfig);
}
QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_SetOsdLicensePlateConfig(QVNET_HANDLE lLoginID, const QVNET_IVA_OSD_LICENSE_PLATE_CONFIG* pConfig) {
  return qvjson::SetConfigExport(qvjson::kPlateOsdEntry, lLoginID, pConfig);
}

QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_GetLicensePlateConfig(QVNET_HANDLE lLoginID, QVNET_IVA_LICENSE_PLATE_CONFIG* pConfig) {
  return qvjson::GetConfigExport(qvjson::kPlateConfigEntry, lLoginID, pConfig);
}
QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_SetLicensePlateConfig(QVNET_HANDLE lLoginID, const QVNET_IVA_LICENSE_PLATE_CONFIG* pConfig) {
  return qvjson::SetConfigExport(qvjson::kPlateConfigEntry, lLoginID, pConfig);
}

QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_GetLicensePlateAlarm(QVNET_HANDLE lLoginID, QVNET_IVA_LICENSE_PLATE_ALARM* pAlarm) {
  return qvjson::GetConfigExport(qvjson::kPlateAlarmEntry, lLoginID, pAlarm);
}
QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_SetLicensePlateAlarm(QVNET_HANDLE lLoginID, const QVNET_IVA_LICENSE_PLATE_ALARM* pAlarm) {
  return qvjson::SetConfigExport(qvjson::kPlateAlarmEntry, lLoginID, pAlarm);
}

QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_SetLicensePlateDetect(QVNET_HANDLE lLoginID, int32_t nChannel) {
  const qvjson::PlateDetectCall call{0};
  return qvjson::SetConfigExport(qvjson::kPlateDetectEntry, lLoginID, &call, ExportArgs::Channel(nChannel));
}

}  // extern "C"
