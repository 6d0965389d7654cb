// Exports of the device switches and channel states: each runs the Get or Set frame
// with its configuration's registry entry.
#include "jsonconfig/codecs_switches.h"
#include "jsonconfig/config_frames.h"
#include "jsonconfig/dev_enable.h"
#include "qvnetsdk.h"

using qvjson::ExportArgs;

QVNET_BOOL QvDevEnable(LoginHandle login, QVNET_DEV_ENABLE_INFO* info) {
  return qvjson::GetConfigExport(qvjson::kDevEnableEntry, login, info);
}

extern "C" {

QVNET_API QVNET_BOOL QVNET_CALL QVNET_Dev_Enable(QVNET_HANDLE lLoginID, QVNET_DEV_ENABLE_INFO* pInfo) {
  return QvDevEnable(lLoginID, pInfo);
}

QVNET_API QVNET_BOOL QVNET_CALL QVNET_GetChannelRecordState(QVNET_HANDLE lLoginID,
                                                            QVNET_CHANNEL_RECORD_STATE* pState) {
  return qvjson::GetConfigExport(qvjson::kChannelRecordStateEntry, lLoginID, pState);
}

QVNET_API QVNET_BOOL QVNET_CALL QVNET_GetChannelStreamState(QVNET_HANDLE lLoginID,
                                                            QVNET_CHANNEL_STREAM_STATE* pState) {
  return qvjson::GetConfigExport(qvjson::kChannelStreamStateEntry, lLoginID, pState);
}

QVNET_API QVNET_BOOL QVNET_CALL QVNET_SetChannelStreamState(QVNET_HANDLE lLoginID,
                                                            const QVNET_CHANNEL_STREAM_STATE* pState) {
  return qvjson::SetConfigExport(qvjson::kChannelStreamStateEntry, lLoginID, pState);
}

QVNET_API QVNET_BOOL QVNET_CALL QVNET_ChannelTalkInfo(QVNET_HANDLE lLoginID, int32_t nChannel,
                                                      QVNET_CHANNEL_TALK_LIST* pList) {
  return qvjson::GetConfigExport(qvjson::kChannelTalkListEntry, lLoginID, pList, ExportArgs::Channel(nChannel));
}

QVNET_API QVNET_BOOL QVNET_CALL QVNET_GetAlgorithmConfig(QVNET_HANDLE lLoginID, QVNET_ALGORITHM_CONFIG* pCfg,
                                                         int32_t nChannel) {
  return qvjson::GetConfigExport(qvjson::kAlgorithmConfigEntry, lLoginID, pCfg, ExportArgs::Channel(nChannel));
}

QVNET_API QVNET_BOOL QVNET_CALL QVNET_SetAlgorithmConfig(QVNET_HANDLE lLoginID, const QVNET_ALGORITHM_CONFIG* pCfg,
                                                         int32_t nChannel) {
  return qvjson::SetConfigExport(qvjson::kAlgorithmConfigEntry, lLoginID, pCfg, ExportArgs::Channel(nChannel));
}

}  // extern "C"
