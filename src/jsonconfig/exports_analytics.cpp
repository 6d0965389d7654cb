// Exports of the analytics device settings.
#include "core/last_error.h"
#include "jsonconfig/codecs_iva.h"
#include "jsonconfig/config_export_shapes.h"

using qvjson::ExportArgs;

extern "C" {

QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_GetAlarmEnable(QVNET_HANDLE lLoginID, QVNET_IVA_ALARM_ENABLE* pEnable,
                                                         int32_t nChannel) {
  // The devices take no negative channel here: it is sent as 0.
  return qvjson::GetConfigExport(qvjson::kAlarmEnableEntry, lLoginID, pEnable,
                                 ExportArgs::Channel(nChannel < 0 ? 0 : nChannel));
}
QVJSON_CHANNEL_SET_EXPORT(QVNET_IVA_SetAlarmEnable, QVNET_IVA_ALARM_ENABLE, kAlarmEnableEntry)

QVJSON_GET_EXPORT(QVNET_IVA_GetArithmeticDebug, QVNET_IVA_ARITHMETIC_DEBUG, kArithmeticDebugEntry)
QVJSON_SET_EXPORT(QVNET_IVA_SetArithmeticDebug, QVNET_IVA_ARITHMETIC_DEBUG, kArithmeticDebugEntry)

QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_GetLogMode(QVNET_HANDLE lLoginID, int32_t* pMode) {
  return qvjson::GetValueExport(qvjson::kLogModeEntry, lLoginID, pMode, &qvjson::LogModeCall::logMode);
}
QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_SetLogMode(QVNET_HANDLE lLoginID, int32_t nMode) {
  const qvjson::LogModeCall call{nMode};
  return qvjson::SetConfigExport(qvjson::kLogModeEntry, lLoginID, &call);
}

QVJSON_GET_EXPORT(QVNET_IVA_GetAlarmRecord, QVNET_IVA_ALARM_RECORD, kAlarmRecordEntry)
// The record is passed by value.
QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_SetAlarmRecord(QVNET_HANDLE lLoginID, QVNET_IVA_ALARM_RECORD stRecord) {
  return qvjson::SetConfigExport(qvjson::kAlarmRecordEntry, lLoginID, &stRecord);
}

QVJSON_GET_EXPORT(QVNET_IVA_GetVideoMode, QVNET_IVA_VIDEO_MODE, kVideoModeEntry)
QVJSON_SET_EXPORT(QVNET_IVA_SetVideoMode, QVNET_IVA_VIDEO_MODE, kVideoModeEntry)

QVJSON_GET_EXPORT(QVNET_IVA_GetDevChannelMode, QVNET_IVA_DEV_CHANNEL_MODE, kDevChannelModeEntry)
QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_SetDevChannelMode(QVNET_HANDLE lLoginID,
                                                            const QVNET_IVA_DEV_CHANNEL_MODE* pMode) {
  // At most one entry per video channel of the call's own device, and never more
  // than the record holds.
  // (A login that is not logged in is left to the frame, which reports it.)
  qvjson::LoginCounts counts;
  const bool known = qvjson::ReadLoginCounts(lLoginID, &counts);
  if (pMode == nullptr || (known && (pMode->ChannelsNum < 0 || pMode->ChannelsNum > counts.channels ||
                                     pMode->ChannelsNum > QVNET_IVA_CHANNEL_MODE_NUM))) {
    QvSetLastError(QvErrorCode(QVNET_ERROR_INVALID_ARG));
    return FALSE;
  }
  return qvjson::SetConfigExport(qvjson::kDevChannelModeEntry, lLoginID, pMode);
}

QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_SimulateAlarm(QVNET_HANDLE lLoginID, int32_t nAlarmType, int32_t nChannel) {
  const qvjson::SimulateAlarmCall call{nAlarmType, nChannel};
  return qvjson::SetConfigExport(qvjson::kSimulateAlarmEntry, lLoginID, &call);
}

}  // extern "C"
