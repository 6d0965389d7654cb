// Exports of the staff counting configuration: plain and Ex (per channel).
#include "jsonconfig/codecs_iva.h"
#include "jsonconfig/config_export_shapes.h"

extern "C" {

QVJSON_GET_EXPORT(QVNET_IVA_GetStaffCountConfig, QVNET_IVA_STAFF_COUNT_CONFIG, kStaffCountEntry)
QVJSON_SET_EXPORT(QVNET_IVA_SetStaffCountConfig, QVNET_IVA_STAFF_COUNT_CONFIG, kStaffCountEntry)
QVJSON_CHANNEL_GET_EXPORT(QVNET_IVA_GetStaffCountConfigEx, QVNET_IVA_STAFF_COUNT_CONFIG, kStaffCountExEntry)
QVJSON_CHANNEL_SET_EXPORT(QVNET_IVA_SetStaffCountConfigEx, QVNET_IVA_STAFF_COUNT_CONFIG, kStaffCountExEntry)

}  // extern "C"
