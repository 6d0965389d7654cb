// Exports of the direct device operations: each passes its values in a private
// record through the export frames. A null text or output returns FALSE before any
// request, with the last error as it was.
#include "core/last_error.h"
#include "jsonconfig/codecs_device.h"
#include "jsonconfig/config_export_shapes.h"

using qvjson::ExportArgs;

extern "C" {

QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_ResetDev(QVNET_HANDLE lLoginID, int32_t nChannel, int32_t nResetCmd) {
  const qvjson::CountResetCall call{nResetCmd};
  return qvjson::SetConfigExport(qvjson::kCountResetEntry, lLoginID, &call, ExportArgs::Channel(nChannel));
}

QVNET_API QVNET_BOOL QVNET_CALL QVNET_Insert_Card(QVNET_HANDLE lLoginID, const char* pszCardNo, int32_t nStatus) {
  if (pszCardNo == nullptr) return FALSE;
  qvjson::InsertCardCall call{};
  call.status = nStatus;
  if (!qvjson::CopyHostText(pszCardNo, call.CardNo)) {
    QvSetLastError(QvErrorCode(QVNET_ERROR_INVALID_ARG));
    return FALSE;
  }
  return qvjson::SetConfigExport(qvjson::kInsertCardEntry, lLoginID, &call);
}

QVNET_API QVNET_BOOL QVNET_CALL QVNET_Firmware_Upgrade(QVNET_HANDLE lLoginID, const char* pszFileName) {
  if (pszFileName == nullptr) return FALSE;
  qvjson::FirmwareUpgradeCall call{};
  if (!qvjson::CopyHostText(pszFileName, call.filename)) {
    QvSetLastError(QvErrorCode(QVNET_ERROR_INVALID_ARG));
    return FALSE;
  }
  return qvjson::SetConfigExport(qvjson::kFirmwareUpgradeEntry, lLoginID, &call);
}

QVNET_API QVNET_BOOL QVNET_CALL QVNET_SetCardOperatorTime(QVNET_HANDLE lLoginID, int32_t nBeforePush,
                                                          int32_t nAfterPop) {
  const qvjson::CardOperatorTimeCall call{nBeforePush, nAfterPop};
  return qvjson::SetConfigExport(qvjson::kCardOperatorTimeEntry, lLoginID, &call);
}

QVNET_API QVNET_BOOL QVNET_CALL QVNET_GetCardOperatorTime(QVNET_HANDLE lLoginID, int32_t* pnBeforePush,
                                                          int32_t* pnAfterPop) {
  using qvjson::CardOperatorTimeCall;
  return qvjson::GetValuesExport<CardOperatorTimeCall>(
      qvjson::kCardOperatorTimeEntry, lLoginID,
      {{pnBeforePush, &CardOperatorTimeCall::BeforPushCard}, {pnAfterPop, &CardOperatorTimeCall::AfterPopCard}});
}

QVNET_API QVNET_BOOL QVNET_CALL QVNET_CalculateLeftRecordingTime(QVNET_HANDLE lLoginID, int32_t* pnDaysLeft) {
  using qvjson::LeftRecordingTimeCall;
  return qvjson::GetValuesExport<LeftRecordingTimeCall>(qvjson::kLeftRecordingTimeEntry, lLoginID,
                                                        {{pnDaysLeft, &LeftRecordingTimeCall::RecordDaysLeft}});
}

QVNET_API QVNET_BOOL QVNET_CALL QVNET_SetRecordingTime(QVNET_HANDLE lLoginID, int32_t nDaysLimit,
                                                       int32_t nChannelCount) {
  const qvjson::RecordingTimeCall call{nDaysLimit, nChannelCount};
  return qvjson::SetConfigExport(qvjson::kRecordingTimeEntry, lLoginID, &call);
}

QVNET_API QVNET_BOOL QVNET_CALL QVNET_GetRecordingTime(QVNET_HANDLE lLoginID, int32_t* pnDaysLimit,
                                                       int32_t* pnChannelCount) {
  using qvjson::RecordingTimeCall;
  return qvjson::GetValuesExport<RecordingTimeCall>(
      qvjson::kRecordingTimeEntry, lLoginID,
      {{pnDaysLimit, &RecordingTimeCall::RecordDaysLimit}, {pnChannelCount, &RecordingTimeCall::ChannelCount}});
}

QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_SetDevAnalysisMode(QVNET_HANDLE lLoginID, int32_t nMode) {
  const qvjson::AnalysisModeCall call{nMode};
  return qvjson::SetConfigExport(qvjson::kAnalysisModeEntry, lLoginID, &call);
}

QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_GetDevAnalysisMode(QVNET_HANDLE lLoginID, int32_t* pnMode) {
  using qvjson::AnalysisModeCall;
  return qvjson::GetValuesExport<AnalysisModeCall>(qvjson::kAnalysisModeEntry, lLoginID,
                                                   {{pnMode, &AnalysisModeCall::AnalysisMode}});
}

}  // extern "C"
