// Exports of the analytics device settings.
#include "core/last_error.h"
#include "jsonconfig/codecs_iva.h"
#include "jsonconfig/config_frames.h"
#include "qvnetsdk.h"

using qvjson::ExportArgs;

extern "C" {

QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_GetAlarmEnable(QVNET_HANDLE lLoginID, QVNET_IVA_ALARM_ENABLE* pEnable,
                                                         int32_t nChannel) {
  // The devices take no negative channel here: it is sent as 0.
  return qvjson::GetConfigExport(qvjson::kAlarmEnableEntry, lLoginID, pEnable,
                                 ExportArgs::Channel(nChannel < 0 ? 0 : nChannel));
}
QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_SetAlarmEnable(QVNET_HANDLE lLoginID, const QVNET_IVA_ALARM_ENABLE* pEnable,
                                                         int32_t nChannel) {
  return qvjson::SetConfigExport(qvjson::kAlarmEnableEntry, lLoginID, pEnable, ExportArgs::Channel(nChannel));
}

QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_GetArithmeticDebug(QVNET_HANDLE lLoginID, QVNET_IVA_ARITHMETIC_DEBUG* pDebug) {
  return qvjson::GetConfigExport(qvjson::kArithmeticDebugEntry, lLoginID, pDebug);
}
QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_SetArithmeticDebug(QVNET_HANDLE lLoginID,
                                                             const QVNET_IVA_ARITHMETIC_DEBUG* pDebug) {
  return qvjson::SetConfigExport(qvjson::kArithmeticDebugEntry, lLoginID, pDebug);
}

QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_GetLogMode(QVNET_HANDLE lLoginID, int32_t* pMode) {
  if (pMode == nullptr) {
    return qvjson::GetConfigExport(qvjson::kLogModeEntry, lLoginID, static_cast<qvjson::LogModeCall*>(nullptr));
  }
  qvjson::LogModeCall call{*pMode};
  if (!qvjson::GetConfigExport(qvjson::kLogModeEntry, lLoginID, &call)) return FALSE;
  *pMode = call.logMode;
  return TRUE;
}
QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_SetLogMode(QVNET_HANDLE lLoginID, int32_t nMode) {
  const qvjson::LogModeCall call{nMode};
  return qvjson::SetConfigExport(qvjson::kLogModeEntry, lLoginID, &call);
}

QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_GetAlarmRecord(QVNET_HANDLE lLoginID, QVNET_IVA_ALARM_RECORD* pRecord) {
  return qvjson::GetConfigExport(qvjson::kAlarmRecordEntry, lLoginID, pRecord);
}
QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_SetAlarmRecord(QVNET_HANDLE lLoginID, QVNET_IVA_ALARM_RECORD stRecord) {
  return qvjson::SetConfigExport(qvjson::kAlarmRecordEntry, lLoginID, &stRecord);
}

QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_GetVideoMode(QVNET_HANDLE lLoginID, QVNET_IVA_VIDEO_MODE* pMode) {
  return qvjson::GetConfigExport(qvjson::kVideoModeEntry, lLoginID, pMode);
}
QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_SetVideoMode(QVNET_HANDLE lLoginID, const QVNET_IVA_VIDEO_MODE* pMode) {
  return qvjson::SetConfigExport(qvjson::kVideoModeEntry, lLoginID, pMode);
}

QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_GetDevChannelMode(QVNET_HANDLE lLoginID, QVNET_IVA_DEV_CHANNEL_MODE* pMode) {
  return qvjson::GetConfigExport(qvjson::kDevChannelModeEntry, lLoginID, pMode);
}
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
