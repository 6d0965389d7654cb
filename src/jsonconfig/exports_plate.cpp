// Exports of the licence-plate analytics configurations.
#include "jsonconfig/codecs_iva.h"
#include "jsonconfig/config_export_shapes.h"

extern "C" {

QVJSON_GET_EXPORT(QVNET_IVA_GetLicensePlateRegion, QVNET_IVA_LICENSE_PLATE_REGION, kPlateRegionEntry)
QVJSON_SET_EXPORT(QVNET_IVA_SetLicensePlateRegion, QVNET_IVA_LICENSE_PLATE_REGION, kPlateRegionEntry)
QVJSON_GET_EXPORT(QVNET_IVA_GetOsdLicensePlateConfig, QVNET_IVA_OSD_LICENSE_PLATE_CONFIG, kPlateOsdEntry)
QVJSON_SET_EXPORT(QVNET_IVA_SetOsdLicensePlateConfig, QVNET_IVA_OSD_LICENSE_PLATE_CONFIG, kPlateOsdEntry)
QVJSON_GET_EXPORT(QVNET_IVA_GetLicensePlateConfig, QVNET_IVA_LICENSE_PLATE_CONFIG, kPlateConfigEntry)
QVJSON_SET_EXPORT(QVNET_IVA_SetLicensePlateConfig, QVNET_IVA_LICENSE_PLATE_CONFIG, kPlateConfigEntry)
QVJSON_GET_EXPORT(QVNET_IVA_GetLicensePlateAlarm, QVNET_IVA_LICENSE_PLATE_ALARM, kPlateAlarmEntry)
QVJSON_SET_EXPORT(QVNET_IVA_SetLicensePlateAlarm, QVNET_IVA_LICENSE_PLATE_ALARM, kPlateAlarmEntry)

QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_SetLicensePlateDetect(QVNET_HANDLE lLoginID, int32_t nChannel) {
  const qvjson::PlateDetectCall call{0};
  return qvjson::SetConfigExport(qvjson::kPlateDetectEntry, lLoginID, &call, qvjson::ExportArgs::Channel(nChannel));
}

}  // extern "C"
