// HDMI playback: the daily timetable ("HDMI_PLAY_TIME", always whole, in a
// 65536-byte buffer with 5000 ms both ways), playing a file now ("HDMI_FORCE_PLAY")
// and the progress of the file being played ("HDMI_PLAY_PROGRESS").
#include "jsonconfig/codecs_device.h"

namespace qvjson {

namespace {

using Item = QVNET_HDMI_PLAY_ITEM;
using Table = QVNET_HDMI_PLAY_TIME;
using Force = QVNET_HDMI_FORCE_PLAY;
using Progress = QVNET_PLAY_PROGRESS;

// Every period and every name travels; periods a reply leaves out read as empty.
constexpr Field kItemRows[] = {
    QVJ_TEXT_ARRAY(Item, filename),
    QVJ_NUM(Item, iStartHour),
    QVJ_NUM(Item, iStartMin),
    QVJ_NUM(Item, iStopHour),
    QVJ_NUM(Item, iStopMin),
};
constexpr Field kTableRows[] = {QVJ_OBJECT_ARRAY(Table, hdmi_table, kItemRows)};
constexpr Field kForceRows[] = {QVJ_TEXT(Force, filename), QVJ_NUM(Force, delay)};
constexpr Field kProgressRows[] = {QVJ_TEXT(Progress, filename), QVJ_NUM(Progress, progress)};

constexpr uint32_t kTimetableWaitMs = 5000;

}  // namespace

const RecordCodec kHdmiPlayTimeDesc = {"CHdmiPlayTimeCodec", sizeof(Table), kTableRows, CountOf(kTableRows),
                                       kBothDirs};
const RecordCodec kHdmiForcePlayDesc = {"CHdmiForcePlayCodec", sizeof(Force), kForceRows, CountOf(kForceRows),
                                        kBuildDir};
const RecordCodec kPlayProgressDesc = {"CPlayProgressCodec", sizeof(Progress), kProgressRows,
                                       CountOf(kProgressRows), kParseDir};

const ConfigEntry kHdmiPlayTimeEntry = {"HDMI_PLAY_TIME", &kHdmiPlayTimeDesc, kDevGetPlain,
                                        SetEnvelope{true, Arg::kNone, Arg::kNone, kTimetableWaitMs},
                                        "QVNET_GetHdmiPlayTime", "QVNET_SetHdmiPlayTime", 0,
                                        kLargeConfigBufferSize};
const ConfigEntry kHdmiForcePlayEntry = {"HDMI_FORCE_PLAY", &kHdmiForcePlayDesc, kDevNoGet, kDevSetPlain, nullptr,
                                         "QVNET_Hdmi_ForcePlay", 0};
const ConfigEntry kPlayProgressEntry = {"HDMI_PLAY_PROGRESS", &kPlayProgressDesc, kDevGetPlain, kDevNoSet,
                                        "QVNET_QueryPlayProgress", nullptr, 0};

namespace {
const ConfigEntry* const kEntries[] = {&kHdmiPlayTimeEntry, &kHdmiForcePlayEntry, &kPlayProgressEntry};
}  // namespace

ConfigTable HdmiConfigs() noexcept { return ConfigTable{kEntries, sizeof kEntries / sizeof kEntries[0]}; }

}  // namespace qvjson
