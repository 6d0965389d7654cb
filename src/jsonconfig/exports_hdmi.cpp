// Exports of the HDMI playback configurations.
#include "jsonconfig/codecs_device.h"
#include "jsonconfig/config_frames.h"
#include "qvnetsdk.h"

extern "C" {

QVNET_API QVNET_BOOL QVNET_CALL QVNET_GetHdmiPlayTime(QVNET_HANDLE lLoginID, QVNET_HDMI_PLAY_TIME* pTime) {
  return qvjson::GetConfigExport(qvjson::kHdmiPlayTimeEntry, lLoginID, pTime);
}

QVNET_API QVNET_BOOL QVNET_CALL QVNET_SetHdmiPlayTime(QVNET_HANDLE lLoginID, const QVNET_HDMI_PLAY_TIME* pTime) {
  return qvjson::SetConfigExport(qvjson::kHdmiPlayTimeEntry, lLoginID, pTime);
}

QVNET_API QVNET_BOOL QVNET_CALL QVNET_Hdmi_ForcePlay(QVNET_HANDLE lLoginID, const QVNET_HDMI_FORCE_PLAY* pPlay) {
  return qvjson::SetConfigExport(qvjson::kHdmiForcePlayEntry, lLoginID, pPlay);
}

QVNET_API QVNET_BOOL QVNET_CALL QVNET_QueryPlayProgress(QVNET_HANDLE lLoginID, QVNET_PLAY_PROGRESS* pProgress) {
  return qvjson::GetConfigExport(qvjson::kPlayProgressEntry, lLoginID, pProgress);
}

}  // extern "C"
