// Exports of the SSB scenario: every one names the analytics channel.
#include "jsonconfig/codecs_iva.h"
#include "jsonconfig/config_export_shapes.h"

extern "C" {

QVJSON_CHANNEL_GET_EXPORT(QVNET_IVA_GetSSBHallFunc, QVNET_IVA_SSB_HALL_FUNC, kSsbHallFuncEntry)
QVJSON_CHANNEL_SET_EXPORT(QVNET_IVA_SetSSBHallFunc, QVNET_IVA_SSB_HALL_FUNC, kSsbHallFuncEntry)
QVJSON_CHANNEL_GET_EXPORT(QVNET_IVA_GetSSBHallAbnormal, QVNET_IVA_SSB_HALL_ABNORMAL, kSsbHallAbnormalEntry)
QVJSON_CHANNEL_SET_EXPORT(QVNET_IVA_SetSSBHallAbnormal, QVNET_IVA_SSB_HALL_ABNORMAL, kSsbHallAbnormalEntry)
QVJSON_CHANNEL_GET_EXPORT(QVNET_IVA_GetSSBCameraAbnormal, QVNET_IVA_CAMERA_ABNORMAL, kSsbCameraAbnormalEntry)
QVJSON_CHANNEL_SET_EXPORT(QVNET_IVA_SetSSBCameraAbnormal, QVNET_IVA_CAMERA_ABNORMAL, kSsbCameraAbnormalEntry)
QVJSON_CHANNEL_GET_EXPORT(QVNET_IVA_GetSSBRoomFunc, QVNET_IVA_SSB_ROOM_FUNC, kSsbRoomFuncEntry)
QVJSON_CHANNEL_SET_EXPORT(QVNET_IVA_SetSSBRoomFunc, QVNET_IVA_SSB_ROOM_FUNC, kSsbRoomFuncEntry)

}  // extern "C"
