// Direct device operations: one to three plain values each, carried in private
// records (codecs_device.h) so that every operation runs the export frames.
#include "jsonconfig/codecs_device.h"

namespace qvjson {

namespace {

constexpr Field kCountResetRows[] = {QVJ_NUM(CountResetCall, nResetCmd)};
constexpr Field kInsertCardRows[] = {QVJ_TEXT(InsertCardCall, CardNo), QVJ_NUM(InsertCardCall, status)};
constexpr Field kFirmwareRows[] = {QVJ_TEXT(FirmwareUpgradeCall, filename)};
constexpr Field kCardTimeRows[] = {QVJ_NUM(CardOperatorTimeCall, BeforPushCard),
                                   QVJ_NUM(CardOperatorTimeCall, AfterPopCard)};
constexpr Field kDaysLeftRows[] = {QVJ_NUM(LeftRecordingTimeCall, RecordDaysLeft)};
constexpr Field kRecordingTimeRows[] = {QVJ_NUM(RecordingTimeCall, RecordDaysLimit),
                                        QVJ_NUM(RecordingTimeCall, ChannelCount)};
constexpr Field kAnalysisModeRows[] = {QVJ_NUM(AnalysisModeCall, AnalysisMode)};

}  // namespace

const RecordCodec kCountResetDesc = {"CCountResetCodec", sizeof(CountResetCall), kCountResetRows,
                                     CountOf(kCountResetRows), kBuildDir};
const RecordCodec kInsertCardDesc = {"CInsertCardCodec", sizeof(InsertCardCall), kInsertCardRows,
                                     CountOf(kInsertCardRows), kBuildDir};
const RecordCodec kFirmwareUpgradeDesc = {"CFirmwareUpgradeCodec", sizeof(FirmwareUpgradeCall), kFirmwareRows,
                                          CountOf(kFirmwareRows), kBuildDir};
const RecordCodec kCardOperatorTimeDesc = {"CCardOperatorTimeCodec", sizeof(CardOperatorTimeCall), kCardTimeRows,
                                           CountOf(kCardTimeRows), kBothDirs};
const RecordCodec kLeftRecordingTimeDesc = {"CLeftRecordingTimeCodec", sizeof(LeftRecordingTimeCall),
                                            kDaysLeftRows, CountOf(kDaysLeftRows), kParseDir};
const RecordCodec kRecordingTimeDesc = {"CRecordingTimeCodec", sizeof(RecordingTimeCall), kRecordingTimeRows,
                                        CountOf(kRecordingTimeRows), kBothDirs};
const RecordCodec kAnalysisModeDesc = {"CAnalysisModeCodec", sizeof(AnalysisModeCall), kAnalysisModeRows,
                                       CountOf(kAnalysisModeRows), kBothDirs};

const ConfigEntry kCountResetEntry = {"COMMAND_COUNTRESET", &kCountResetDesc, kDevNoGet,
                                      SetEnvelope{true, Arg::kArgument, Arg::kNone, 2000}, nullptr,
                                      "QVNET_IVA_ResetDev", 0};
const ConfigEntry kInsertCardEntry = {"HDMI_INSERT_CARD", &kInsertCardDesc, kDevNoGet, kDevSetPlain, nullptr,
                                      "QVNET_Insert_Card", 0};
const ConfigEntry kFirmwareUpgradeEntry = {"FIRMWARE_UPGRADE", &kFirmwareUpgradeDesc, kDevNoGet, kDevSetPlain,
                                           nullptr, "QVNET_Firmware_Upgrade", 0};
const ConfigEntry kCardOperatorTimeEntry = {"CARD_OPERATORTIME", &kCardOperatorTimeDesc, kDevGetPlain, kDevSetPlain,
                                            "QVNET_GetCardOperatorTime", "QVNET_SetCardOperatorTime", 0};
const ConfigEntry kLeftRecordingTimeEntry = {"CALCULATE_LEFT_RECORDINGTIME", &kLeftRecordingTimeDesc, kDevGetPlain,
                                             kDevNoSet, "QVNET_CalculateLeftRecordingTime", nullptr, 0};
const ConfigEntry kRecordingTimeEntry = {"RECORDING_TIME", &kRecordingTimeDesc, kDevGetPlain, kDevSetPlain,
                                         "QVNET_GetRecordingTime", "QVNET_SetRecordingTime", 0};
const ConfigEntry kAnalysisModeEntry = {"COMMAND_ANALYSIS_MODE", &kAnalysisModeDesc, kDevGetPlain, kDevSetPlain,
                                        "QVNET_IVA_GetDevAnalysisMode", "QVNET_IVA_SetDevAnalysisMode", 0};

namespace {
const ConfigEntry* const kEntries[] = {
    &kCountResetEntry,        &kInsertCardEntry,    &kFirmwareUpgradeEntry, &kCardOperatorTimeEntry,
    &kLeftRecordingTimeEntry, &kRecordingTimeEntry, &kAnalysisModeEntry,
};
}  // namespace

ConfigTable DeviceOpsConfigs() noexcept { return ConfigTable{kEntries, sizeof kEntries / sizeof kEntries[0]}; }

}  // namespace qvjson
