#include "device_exports_table.h"

namespace {

template <class R>
DeviceCall G(QVNET_BOOL (*fn)(QVNET_HANDLE, R*)) {
  return [fn](QVNET_HANDLE l, void* r, int32_t) { return fn(l, static_cast<R*>(r)); };
}
template <class R>
DeviceCall S(QVNET_BOOL (*fn)(QVNET_HANDLE, const R*)) {
  return [fn](QVNET_HANDLE l, void* r, int32_t) { return fn(l, static_cast<const R*>(r)); };
}
template <class R>
R* As(void* r) {
  return static_cast<R*>(r);
}

#define OFF(T, f) static_cast<int32_t>(offsetof(T, f))

std::vector<DeviceExportRow> Build() {
  using namespace qvjson;
  std::vector<DeviceExportRow> rows;
  // Reverse link and registration servers.
  rows.push_back({"QVNET_SetRevLink", &kRevLinkEntry, sizeof(QVNET_REVLINK_CONFIG), -1, nullptr,
                  S(&QVNET_SetRevLink), -1, false});
  rows.push_back({"QVNET_GetRvLinkConfig", &kRvLinkConfigEntry, sizeof(QVNET_RVLINK_CONFIG), -1,
                  G(&QVNET_GetRvLinkConfig), S(&QVNET_SetRvLinkConfig),
                  OFF(QVNET_RVLINK_CONFIG, ServerInfo[1].ServerPort), false});
  // HDMI playback.
  rows.push_back({"QVNET_GetHdmiPlayTime", &kHdmiPlayTimeEntry, sizeof(QVNET_HDMI_PLAY_TIME), -1,
                  G(&QVNET_GetHdmiPlayTime), S(&QVNET_SetHdmiPlayTime),
                  OFF(QVNET_HDMI_PLAY_TIME, hdmi_table[5].iStopMin), false});
  rows.push_back({"QVNET_Hdmi_ForcePlay", &kHdmiForcePlayEntry, sizeof(QVNET_HDMI_FORCE_PLAY), -1, nullptr,
                  S(&QVNET_Hdmi_ForcePlay), -1, false});
  rows.push_back({"QVNET_QueryPlayProgress", &kPlayProgressEntry, sizeof(QVNET_PLAY_PROGRESS), -1,
                  G(&QVNET_QueryPlayProgress), nullptr, -1, false});
  // Direct device operations, on their private records.
  rows.push_back({"QVNET_IVA_ResetDev", &kCountResetEntry, sizeof(CountResetCall), 5, nullptr,
                  [](QVNET_HANDLE l, void* r, int32_t ch) {
                    return QVNET_IVA_ResetDev(l, ch, As<CountResetCall>(r)->nResetCmd);
                  },
                  -1, true});
  rows.push_back({"QVNET_Insert_Card", &kInsertCardEntry, sizeof(InsertCardCall), -1, nullptr,
                  [](QVNET_HANDLE l, void* r, int32_t) {
                    const InsertCardCall* c = As<InsertCardCall>(r);
                    return QVNET_Insert_Card(l, c->CardNo != nullptr ? c->CardNo : "", c->status);
                  },
                  -1, true});
  rows.push_back({"QVNET_Firmware_Upgrade", &kFirmwareUpgradeEntry, sizeof(FirmwareUpgradeCall), -1, nullptr,
                  [](QVNET_HANDLE l, void* r, int32_t) {
                    const FirmwareUpgradeCall* c = As<FirmwareUpgradeCall>(r);
                    return QVNET_Firmware_Upgrade(l, c->filename != nullptr ? c->filename : "");
                  },
                  -1, true});
  rows.push_back({"QVNET_GetCardOperatorTime", &kCardOperatorTimeEntry, sizeof(CardOperatorTimeCall), -1,
                  [](QVNET_HANDLE l, void* r, int32_t) {
                    CardOperatorTimeCall* c = As<CardOperatorTimeCall>(r);
                    return QVNET_GetCardOperatorTime(l, &c->BeforPushCard, &c->AfterPopCard);
                  },
                  [](QVNET_HANDLE l, void* r, int32_t) {
                    const CardOperatorTimeCall* c = As<CardOperatorTimeCall>(r);
                    return QVNET_SetCardOperatorTime(l, c->BeforPushCard, c->AfterPopCard);
                  },
                  OFF(CardOperatorTimeCall, AfterPopCard), true});
  rows.push_back({"QVNET_CalculateLeftRecordingTime", &kLeftRecordingTimeEntry, sizeof(LeftRecordingTimeCall), -1,
                  [](QVNET_HANDLE l, void* r, int32_t) {
                    return QVNET_CalculateLeftRecordingTime(l, &As<LeftRecordingTimeCall>(r)->RecordDaysLeft);
                  },
                  nullptr, -1, true});
  rows.push_back({"QVNET_GetRecordingTime", &kRecordingTimeEntry, sizeof(RecordingTimeCall), -1,
                  [](QVNET_HANDLE l, void* r, int32_t) {
                    RecordingTimeCall* c = As<RecordingTimeCall>(r);
                    return QVNET_GetRecordingTime(l, &c->RecordDaysLimit, &c->ChannelCount);
                  },
                  [](QVNET_HANDLE l, void* r, int32_t) {
                    const RecordingTimeCall* c = As<RecordingTimeCall>(r);
                    return QVNET_SetRecordingTime(l, c->RecordDaysLimit, c->ChannelCount);
                  },
                  OFF(RecordingTimeCall, RecordDaysLimit), true});
  rows.push_back({"QVNET_IVA_GetDevAnalysisMode", &kAnalysisModeEntry, sizeof(AnalysisModeCall), -1,
                  [](QVNET_HANDLE l, void* r, int32_t) {
                    return QVNET_IVA_GetDevAnalysisMode(l, &As<AnalysisModeCall>(r)->AnalysisMode);
                  },
                  [](QVNET_HANDLE l, void* r, int32_t) {
                    return QVNET_IVA_SetDevAnalysisMode(l, As<AnalysisModeCall>(r)->AnalysisMode);
                  },
                  OFF(AnalysisModeCall, AnalysisMode), true});
  return rows;
}

}  // namespace

const std::vector<DeviceExportRow>& DeviceExportRows() {
  static const std::vector<DeviceExportRow> rows = Build();
  return rows;
}

std::vector<const qvjson::ConfigEntry*> DeviceFamilyEntries() {
  std::vector<const qvjson::ConfigEntry*> all;
  const qvjson::ConfigTable tables[] = {qvjson::RevLinkConfigs(), qvjson::HdmiConfigs(), qvjson::DeviceOpsConfigs()};
  for (const qvjson::ConfigTable& t : tables) all.insert(all.end(), t.entries, t.entries + t.count);
  return all;
}
