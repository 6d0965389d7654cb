// Exports of the alarm association and worksheets.
#include "jsonconfig/codecs_iva.h"
#include "jsonconfig/config_export_shapes.h"

using qvjson::ExportArgs;

namespace {

// A worksheet travels inside its private record (which adds the alarm type of a
// Set); the host's record is written only when the whole reply was read.
template <class Call, class Rec>
QVNET_BOOL GetSheet(const qvjson::ConfigEntry& entry, QVNET_HANDLE login, Rec* sheet, const ExportArgs& args) {
  Call call{};
  if (sheet == nullptr) return qvjson::GetConfigExport(entry, login, static_cast<Call*>(nullptr), args);
  call.sheet = *sheet;
  if (!qvjson::GetConfigExport(entry, login, &call, args)) return FALSE;
  *sheet = call.sheet;
  return TRUE;
}
template <class Call, class Rec>
QVNET_BOOL SetSheet(const qvjson::ConfigEntry& entry, QVNET_HANDLE login, int32_t alarmType, const Rec* sheet,
                    const ExportArgs& args) {
  if (sheet == nullptr) return qvjson::SetConfigExport(entry, login, static_cast<const Call*>(nullptr), args);
  Call call{};
  call.alarmType = alarmType;
  call.sheet = *sheet;
  return qvjson::SetConfigExport(entry, login, &call, args);
}

}  // namespace

extern "C" {

QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_SetAlarmAssc(QVNET_HANDLE lLoginID, int32_t nAlarmType,
                                                       const QVNET_IVA_ALARM_ASSC* pAssc, int32_t nChannel) {
  return qvjson::SetConfigExport(qvjson::AlarmAsscEntryFor(nAlarmType), lLoginID, pAssc,
                                 ExportArgs::ChannelAndSelector(nChannel, nAlarmType));
}

QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_GetAlarmAssc(QVNET_HANDLE lLoginID, int32_t nAlarmType,
                                                       QVNET_IVA_ALARM_ASSC* pAssc, int32_t nChannel) {
  return qvjson::GetConfigExport(qvjson::AlarmAsscEntryFor(nAlarmType), lLoginID, pAssc,
                                 ExportArgs::ChannelAndSelector(nChannel, nAlarmType));
}

QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_SetWorkSheet(QVNET_HANDLE lLoginID, int32_t nAlarmType,
                                                       const QVNET_IVA_WORKSHEET* pSheet, int32_t nChannel) {
  return SetSheet<qvjson::WorkSheetCall>(qvjson::WorkSheetEntryFor(nAlarmType), lLoginID, nAlarmType, pSheet,
                                         ExportArgs::ChannelAndSelector(nChannel, nAlarmType));
}

QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_GetWorkSheet(QVNET_HANDLE lLoginID, int32_t nAlarmType,
                                                       QVNET_IVA_WORKSHEET* pSheet, int32_t nChannel) {
  return GetSheet<qvjson::WorkSheetCall>(qvjson::WorkSheetEntryFor(nAlarmType), lLoginID, pSheet,
                                         ExportArgs::ChannelAndSelector(nChannel, nAlarmType));
}

QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_SetAudioWorkSheet(QVNET_HANDLE lLoginID, int32_t nAlarmType,
                                                            const QVNET_IVA_AUDIO_WORKSHEET* pSheet,
                                                            int32_t nChannel) {
  return SetSheet<qvjson::AudioWorkSheetCall>(qvjson::kAudioWorkSheetEntry, lLoginID, nAlarmType, pSheet,
                                              ExportArgs::ChannelAndSelector(nChannel, nAlarmType));
}

QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_GetAudioWorkSheet(QVNET_HANDLE lLoginID, int32_t nAlarmType,
                                                            QVNET_IVA_AUDIO_WORKSHEET* pSheet, int32_t nChannel) {
  return GetSheet<qvjson::AudioWorkSheetCall>(qvjson::kAudioWorkSheetEntry, lLoginID, pSheet,
                                              ExportArgs::ChannelAndSelector(nChannel, nAlarmType));
}

QVJSON_CHANNEL_SET_EXPORT(QVNET_IVA_SetGpiAssc, QVNET_IVA_GPI_ASSC, kGpiAsscEntry)
QVJSON_CHANNEL_GET_EXPORT(QVNET_IVA_GetGpiAssc, QVNET_IVA_GPI_ASSC, kGpiAsscEntry)
QVJSON_CHANNEL_SET_EXPORT(QVNET_IVA_SetGpiWorkSheet, QVNET_IVA_WORKSHEET, kGpiWorkSheetEntry)
QVJSON_CHANNEL_GET_EXPORT(QVNET_IVA_GetGpiWorkSheet, QVNET_IVA_WORKSHEET, kGpiWorkSheetEntry)

}  // extern "C"
