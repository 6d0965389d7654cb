// Exports of the camera video parameters.
#include "jsonconfig/codecs_device.h"
#include "jsonconfig/config_export_shapes.h"

extern "C" {

QVJSON_GET_EXPORT(QVNET_HDIPC_GetVideoParam, QVNET_HDIPC_VIDEO_PARAM, kHdipcVideoEntry)
QVJSON_SET_EXPORT(QVNET_HDIPC_SetVideoParam, QVNET_HDIPC_VIDEO_PARAM, kHdipcVideoEntry)
QVJSON_GET_EXPORT(QVNET_GetDomeCameraVideoParam, QVNET_DOME_CAMERA_VIDEO_PARAM, kDomeVideoEntry)
QVJSON_SET_EXPORT(QVNET_SetDomeCameraVideoParam, QVNET_DOME_CAMERA_VIDEO_PARAM, kDomeVideoEntry)
QVJSON_GET_EXPORT(QVNET_GetDefaultColor, QVNET_DEFAULT_COLOR, kDefaultColorEntry)
QVJSON_GET_EXPORT(QVNET_GetSdiState, QVNET_SDI_INFO_STATE, kSdiStateEntry)

}  // extern "C"
