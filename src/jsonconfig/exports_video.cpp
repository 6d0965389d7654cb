// Exports of the camera video parameters.
#include "jsonconfig/codecs_device.h"
#include "jsonconfig/config_frames.h"
#include "qvnetsdk.h"

extern "C" {

QVNET_API QVNET_BOOL QVNET_CALL QVNET_HDIPC_GetVideoParam(QVNET_HANDLE lLoginID, QVNET_HDIPC_VIDEO_PARAM* pRecord) {
  return qvjson::GetConfigExport(qvjson::kHdipcVideoEntry, lLoginID, pRecord);
}
QVNET_API QVNET_BOOL QVNET_CALL QVNET_HDIPC_SetVideoParam(QVNET_HANDLE lLoginID, const QVNET_HDIPC_VIDEO_PARAM* pRecord) {
  return qvjson::SetConfigExport(qvjson::kHdipcVideoEntry, lLoginID, pRecord);
}
QVNET_API QVNET_BOOL QVNET_CALL QVNET_GetDomeCameraVideoParam(QVNET_HANDLE lLoginID, QVNET_DOME_CAMERA_VIDEO_PARAM* pRecord) {
  return qvjson::GetConfigExport(qvjson::kDomeVideoEntry, lLoginID, pRecord);
}
QVNET_API QVNET_BOOL QVNET_CALL QVNET_SetDomeCameraVideoParam(QVNET_HANDLE lLoginID, const QVNET_DOME_CAMERA_VIDEO_PARAM* pRecord) {
  return qvjson::SetConfigExport(qvjson::kDomeVideoEntry, lLoginID, pRecord);
}
QVNET_API QVNET_BOOL QVNET_CALL QVNET_GetDefaultColor(QVNET_HANDLE lLoginID, QVNET_DEFAULT_COLOR* pRecord) {
  return qvjson::GetConfigExport(qvjson::kDefaultColorEntry, lLoginID, pRecord);
}
QVNET_API QVNET_BOOL QVNET_CALL QVNET_GetSdiState(QVNET_HANDLE lLoginID, QVNET_SDI_INFO_STATE* pRecord) {
  return qvjson::GetConfigExport(qvjson::kSdiStateEntry, lLoginID, pRecord);
}

}  // extern "C"
