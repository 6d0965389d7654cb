// Exports of the recorder network channels.
#include "jsonconfig/codecs_device.h"
#include "jsonconfig/config_export_shapes.h"

using qvjson::ExportArgs;

extern "C" {

// The capture formats and options of one stream type (the selector).
QVJSON_SELECTOR_GET_EXPORT(QVNET_GetNetChCaptureFormat, QVNET_NET_CH_CAPTURE_FORMAT, kNetChCaptureFormatEntry)
QVJSON_SELECTOR_SET_EXPORT(QVNET_SetNetChCaptureFormat, QVNET_NET_CH_CAPTURE_FORMAT, kNetChCaptureFormatEntry)
QVJSON_SELECTOR_GET_EXPORT(QVNET_GetNetChCaptureOption, QVNET_NET_CH_CAPTURE_OPTION, kNetChCaptureOptionEntry)

QVNET_API QVNET_BOOL QVNET_CALL QVNET_GetNetChPrivileges(QVNET_HANDLE lLoginID, QVNET_NET_CH_PRIVILEGES* pPrivileges,
                                                         int32_t nChannel, int32_t nType) {
  return qvjson::GetConfigExport(qvjson::kNetChPrivilegesEntry, lLoginID, pPrivileges,
                                 ExportArgs::ChannelAndSelector(nChannel, nType));
}
// The record is passed by value.
QVNET_API QVNET_BOOL QVNET_CALL QVNET_NVR_SetNetConfig(QVNET_HANDLE lLoginID, QVNET_NVR_NET_CONFIG stConfig) {
  return qvjson::SetConfigExport(qvjson::kNvrNetConfigEntry, lLoginID, &stConfig);
}
QVJSON_CHANNEL_GET_EXPORT(QVNET_NVR_GetNetPtzParam, QVNET_NVR_NET_PTZ_PARAM, kNvrNetPtzParamEntry)
QVJSON_GET_EXPORT(QVNET_GetNetChExternalAlarm, QVNET_NET_CH_EXTERNAL_ALARM, kNetChExternalAlarmEntry)
QVJSON_SET_EXPORT(QVNET_SetNetChExternalAlarm, QVNET_NET_CH_EXTERNAL_ALARM, kNetChExternalAlarmEntry)
QVJSON_GET_EXPORT(QVNET_GetNetChName, QVNET_NET_CH_NAME, kNetChNameEntry)
QVJSON_SET_EXPORT(QVNET_SetNetChName, QVNET_NET_CH_NAME, kNetChNameEntry)
QVJSON_GET_EXPORT(QVNET_GetNetChSnap, QVNET_NET_CH_SNAP, kNetChSnapEntry)
QVJSON_SET_EXPORT(QVNET_SetNetChSnap, QVNET_NET_CH_SNAP, kNetChSnapEntry)
QVJSON_GET_EXPORT(QVNET_NVR_GetChannelInfo, QVNET_NVR_CHANNEL_INFO, kNvrChannelInfoEntry)
QVJSON_GET_EXPORT(QVNET_Nvr_GetChannelMode, QVNET_NVR_CHANNEL_MODE, kNvrChannelModeEntry)
QVJSON_SET_EXPORT(QVNET_Nvr_SetChannelMode, QVNET_NVR_CHANNEL_MODE, kNvrChannelModeEntry)
QVJSON_GET_EXPORT(QVNET_Nvr_GetNvrChnState, QVNET_NVR_CHANNEL_STATE, kNvrChannelStateEntry)
QVJSON_GET_EXPORT(QVNET_NVR_GetNetConfig, QVNET_NVR_NET_CONFIG, kNvrNetConfigEntry)
QVJSON_GET_EXPORT(QVNET_NVR_GetCurNetChannelInfo, QVNET_NVR_CUR_NET_CHANNEL_INFO, kNvrCurNetChannelEntry)
QVJSON_GET_EXPORT(QVNET_GetProtocolSort, QVNET_NVR_PROTOCOL_SORT, kNvrProtocolSortEntry)
QVJSON_GET_EXPORT(QVNET_GetVideoParam, QVNET_NVR_VIDEO_PARAM, kNvrVideoParamEntry)
QVJSON_SET_EXPORT(QVNET_SetVideoParam, QVNET_NVR_VIDEO_PARAM, kNvrVideoParamEntry)

}  // extern "C"
