// Exports of the HDMI playback configurations.
#include "jsonconfig/codecs_device.h"
#include "jsonconfig/config_export_shapes.h"

extern "C" {

QVJSON_GET_EXPORT(QVNET_GetHdmiPlayTime, QVNET_HDMI_PLAY_TIME, kHdmiPlayTimeEntry)
QVJSON_SET_EXPORT(QVNET_SetHdmiPlayTime, QVNET_HDMI_PLAY_TIME, kHdmiPlayTimeEntry)
QVJSON_SET_EXPORT(QVNET_Hdmi_ForcePlay, QVNET_HDMI_FORCE_PLAY, kHdmiForcePlayEntry)
QVJSON_GET_EXPORT(QVNET_QueryPlayProgress, QVNET_PLAY_PROGRESS, kPlayProgressEntry)

}  // extern "C"
