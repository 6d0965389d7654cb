// Exports of the recorder network channels.
#include "jsonconfig/codecs_device.h"
#include "jsonconfig/config_frames.h"
#include "qvnetsdk.h"

using qvjson::ExportArgs;

extern "C" {

QVNET_API QVNET_BOOL QVNET_CALL QVNET_GetNetChCaptureFormat(QVNET_HANDLE lLoginID, QVNET_NET_CH_CAPTURE_FORMAT* pFormat,
                                                            int32_t nStreamType) {
  return qvjson::GetConfigExport(qvjson::kNetChCaptureFormatEntry, lLoginID, pFormat,
                                 ExportArgs::ChannelAndSelector(-1, nStreamType));
}
QVNET_API QVNET_BOOL QVNET_CALL QVNET_SetNetChCaptureFormat(QVNET_HANDLE lLoginID,
                                                            const QVNET_NET_CH_CAPTURE_FORMAT* pFormat,
                                                            int32_t nStreamType) {
  return qvjson::SetConfigExport(qvjson::kNetChCaptureFormatEntry, lLoginID, pFormat,
                                 ExportArgs::ChannelAndSelector(-1, nStreamType));
}
QVNET_API QVNET_BOOL QVNET_CALL QVNET_GetNetChCaptureOption(QVNET_HANDLE lLoginID, QVNET_NET_CH_CAPTURE_OPTION* pOption,
                                                            int32_t nStreamType) {
  return qvjson::GetConfigExport(qvjson::kNetChCaptureOptionEntry, lLoginID, pOption,
                                 ExportArgs::ChannelAndSelector(-1, nStreamType));
}
QVNET_API QVNET_BOOL QVNET_CALL QVNET_GetNetChPrivileges(QVNET_HANDLE lLoginID, QVNET_NET_CH_PRIVILEGES* pPrivileges,
                                                         int32_t nChannel, int32_t nType) {
  return qvjson::GetConfigExport(qvjson::kNetChPrivilegesEntry, lLoginID, pPrivileges,
                                 ExportArgs::ChannelAndSelector(nChannel, nType));
}
QVNET_API QVNET_BOOL QVNET_CALL QVNET_NVR_SetNetConfig(QVNET_HANDLE lLoginID, QVNET_NVR_NET_CONFIG stConfig) {
  return qvjson::SetConfigExport(qvjson::kNvrNetConfigEntry, lLoginID, &stConfig);
}
QVNET_API QVNET_BOOL QVNET_CALL QVNET_NVR_GetNetPtzParam(QVNET_HANDLE lLoginID, QVNET_NVR_NET_PTZ_PARAM* pParam,
                                                         int32_t nChannel) {
  return qvjson::GetConfigExport(qvjson::kNvrNetPtzParamEntry, lLoginID, pParam, ExportArgs::Channel(nChannel));
}
QVNET_API QVNET_BOOL QVNET_CALL QVNET_GetNetChExternalAlarm(QVNET_HANDLE lLoginID, QVNET_NET_CH_EXTERNAL_ALARM* pRecord) {
  return qvjson::GetConfigExport(qvjson::kNetChExternalAlarmEntry, lLoginID, pRecord);
}
QVNET_API QVNET_BOOL QVNET_CALL QVNET_SetNetChExternalAlarm(QVNET_HANDLE lLoginID, const QVNET_NET_CH_EXTERNAL_ALARM* pRecord) {
  return qvjson::SetConfigExport(qvjson::kNetChExternalAlarmEntry, lLoginID, pRecord);
}
QVNET_API QVNET_BOOL QVNET_CALL QVNET_GetNetChName(QVNET_HANDLE lLoginID, QVNET_NET_CH_NAME* pRecord) {
  return qvjson::GetConfigExport(qvjson::kNetChNameEntry, lLoginID, pRecord);
}
QVNET_API QVNET_BOOL QVNET_CALL QVNET_SetNetChName(QVNET_HANDLE lLoginID, const QVNET_NET_CH_NAME* pRecord) {
  return qvjson::SetConfigExport(qvjson::kNetChNameEntry, lLoginID, pRecord);
}
QVNET_API QVNET_BOOL QVNET_CALL QVNET_GetNetChSnap(QVNET_HANDLE lLoginID, QVNET_NET_CH_SNAP* pRecord) {
  return qvjson::GetConfigExport(qvjson::kNetChSnapEntry, lLoginID, pRecord);
}
QVNET_API QVNET_BOOL QVNET_CALL QVNET_SetNetChSnap(QVNET_HANDLE lLoginID, const QVNET_NET_CH_SNAP* pRecord) {
  return qvjson::SetConfigExport(qvjson::kNetChSnapEntry, lLoginID, pRecord);
}
QVNET_API QVNET_BOOL QVNET_CALL QVNET_NVR_GetChannelInfo(QVNET_HANDLE lLoginID, QVNET_NVR_CHANNEL_INFO* pRecord) {
  return qvjson::GetConfigExport(qvjson::kNvrChannelInfoEntry, lLoginID, pRecord);
}
QVNET_API QVNET_BOOL QVNET_CALL QVNET_Nvr_GetChannelMode(QVNET_HANDLE lLoginID, QVNET_NVR_CHANNEL_MODE* pRecord) {
  return qvjson::GetConfigExport(qvjson::kNvrChannelModeEntry, lLoginID, pRecord);
}
QVNET_API QVNET_BOOL QVNET_CALL QVNET_Nvr_SetChannelMode(QVNET_HANDLE lLoginID, const QVNET_NVR_CHANNEL_MODE* pRecord) {
  return qvjson::SetConfigExport(qvjson::kNvrChannelModeEntry, lLoginID, pRecord);
}
QVNET_API QVNET_BOOL QVNET_CALL QVNET_Nvr_GetNvrChnState(QVNET_HANDLE lLoginID, QVNET_NVR_CHANNEL_STATE* pRecord) {
  return qvjson::GetConfigExport(qvjson::kNvrChannelStateEntry, lLoginID, pRecord);
}
QVNET_API QVNET_BOOL QVNET_CALL QVNET_NVR_GetNetConfig(QVNET_HANDLE lLoginID, QVNET_NVR_NET_CONFIG* pRecord) {
  return qvjson::GetConfigExport(qvjson::kNvrNetConfigEntry, lLoginID, pRecord);
}
QVNET_API QVNET_BOOL QVNET_CALL QVNET_NVR_GetCurNetChannelInfo(QVNET_HANDLE lLoginID, QVNET_NVR_CUR_NET_CHANNEL_INFO* pRecord) {
  return qvjson::GetConfigExport(qvjson::kNvrCurNetChannelEntry, lLoginID, pRecord);
}
QVNET_API QVNET_BOOL QVNET_CALL QVNET_GetProtocolSort(QVNET_HANDLE lLoginID, QVNET_NVR_PROTOCOL_SORT* pRecord) {
  return qvjson::GetConfigExport(qvjson::kNvrProtocolSortEntry, lLoginID, pRecord);
}
QVNET_API QVNET_BOOL QVNET_CALL QVNET_GetVideoParam(QVNET_HANDLE lLoginID, QVNET_NVR_VIDEO_PARAM* pRecord) {
  return qvjson::GetConfigExport(qvjson::kNvrVideoParamEntry, lLoginID, pRecord);
}
QVNET_API QVNET_BOOL QVNET_CALL QVNET_SetVideoParam(QVNET_HANDLE lLoginID, const QVNET_NVR_VIDEO_PARAM* pRecord) {
  return qvjson::SetConfigExport(qvjson::kNvrVideoParamEntry, lLoginID, pRecord);
}

}  // extern "C"
