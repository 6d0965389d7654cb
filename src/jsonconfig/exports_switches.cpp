// Exports of the device switches and channel states: each runs the Get or Set frame
// with its configuration's registry entry.
#include "jsonconfig/codecs_switches.h"
#include "jsonconfig/config_export_shapes.h"
#include "jsonconfig/dev_enable.h"

QVNET_BOOL QvDevEnable(LoginHandle login, QVNET_DEV_ENABLE_INFO* info) {
  return qvjson::GetConfigExport(qvjson::kDevEnableEntry, login, info);
}

extern "C" {

QVNET_API QVNET_BOOL QVNET_CALL QVNET_Dev_Enable(QVNET_HANDLE lLoginID, QVNET_DEV_ENABLE_INFO* pInfo) {
  return QvDevEnable(lLoginID, pInfo);
}

QVJSON_GET_EXPORT(QVNET_GetChannelRecordState, QVNET_CHANNEL_RECORD_STATE, kChannelRecordStateEntry)
QVJSON_GET_EXPORT(QVNET_GetChannelStreamState, QVNET_CHANNEL_STREAM_STATE, kChannelStreamStateEntry)
QVJSON_SET_EXPORT(QVNET_SetChannelStreamState, QVNET_CHANNEL_STREAM_STATE, kChannelStreamStateEntry)

// The channel comes before the list here.
QVNET_API QVNET_BOOL QVNET_CALL QVNET_ChannelTalkInfo(QVNET_HANDLE lLoginID, int32_t nChannel,
                                                      QVNET_CHANNEL_TALK_LIST* pList) {
  return qvjson::GetConfigExport(qvjson::kChannelTalkListEntry, lLoginID, pList,
                                 qvjson::ExportArgs::Channel(nChannel));
}

QVJSON_CHANNEL_GET_EXPORT(QVNET_GetAlgorithmConfig, QVNET_ALGORITHM_CONFIG, kAlgorithmConfigEntry)
QVJSON_CHANNEL_SET_EXPORT(QVNET_SetAlgorithmConfig, QVNET_ALGORITHM_CONFIG, kAlgorithmConfigEntry)

}  // extern "C"
