// Exports of the SSB scenario: every one names the analytics channel.
#include "jsonconfig/codecs_iva.h"
#include "jsonconfig/config_frames.h"
#include "qvnetsdk.h"

using qvjson::ExportArgs;

extern "C" {

QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_GetSSBHallFunc(QVNET_HANDLE lLoginID, QVNET_IVA_SSB_HALL_FUNC* pHall, int32_t nChannel) {
  return qvjson::GetConfigExport(qvjson::kSsbHallFuncEntry, lLoginID, pHall, ExportArgs::Channel(nChannel));
}
QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_SetSSBHallFunc(QVNET_HANDLE lLoginID, const QVNET_IVA_SSB_HALL_FUNC* pHall, int32_t nChannel) {
  return qvjson::SetConfigExport(qvjson::kSsbHallFuncEntry, lLoginID, pHall, ExportArgs::Channel(nChannel));
}

QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_GetSSBHallAbnormal(QVNET_HANDLE lLoginID, QVNET_IVA_SSB_HALL_ABNORMAL* pHall, int32_t nChannel) {
  return qvjson::GetConfigExport(qvjson::kSsbHallAbnormalEntry, lLoginID, pHall, ExportArgs::Channel(nChannel));
}
QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_SetSSBHallAbnormal(QVNET_HANDLE lLoginID, const QVNET_IVA_SSB_HALL_ABNORMAL* pHall, int32_t nChannel) {
  return qvjson::SetConfigExport(qvjson::kSsbHallAbnormalEntry, lLoginID, pHall, ExportArgs::Channel(nChannel));
}

QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_GetSSBCameraAbnormal(QVNET_HANDLE lLoginID, QVNET_IVA_CAMERA_ABNORMAL* pCam, int32_t nChannel) {
  return qvjson::GetConfigExport(qvjson::kSsbCameraAbnormalEntry, lLoginID, pCam, ExportArgs::Channel(nChannel));
}
QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_SetSSBCameraAbnormal(QVNET_HANDLE lLoginID, const QVNET_IVA_CAMERA_ABNORMAL* pCam, int32_t nChannel) {
  return qvjson::SetConfigExport(qvjson::kSsbCameraAbnormalEntry, lLoginID, pCam, ExportArgs::Channel(nChannel));
}

QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_GetSSBRoomFunc(QVNET_HANDLE lLoginID, QVNET_IVA_SSB_ROOM_FUNC* pRoom, int32_t nChannel) {
  return qvjson::GetConfigExport(qvjson::kSsbRoomFuncEntry, lLoginID, pRoom, ExportArgs::Channel(nChannel));
}
QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_SetSSBRoomFunc(QVNET_HANDLE lLoginID, const QVNET_IVA_SSB_ROOM_FUNC* pRoom, int32_t nChannel) {
  return qvjson::SetConfigExport(qvjson::kSsbRoomFuncEntry, lLoginID, pRoom, ExportArgs::Channel(nChannel));
}

}  // extern "C"
