// The rows of the analysis rule records and the steps of CRuleCfgCodec around them.
#include "jsonconfig/rule_codec.h"

#include <cstring>
#include <string>

#include "jsonconfig/codec_kit.h"
#include "jsonconfig/json_access.h"
#include "jsonconfig/rule_vocab.h"

namespace qvjson {
namespace {

using RULE = QVNET_IVA_RULE_INFO;
using BOX = QVNET_IVA_CALIBRATE_BOX;
using SF = QVNET_IVA_SIZE_FILTER;
using LINE = QVNET_IVA_CROSSLINE_CFG;
using FENCE = QVNET_IVA_CROSSFENCE_CFG;
using REGION = QVNET_IVA_CROSSREGION_CFG;
using FACE = QVNET_IVA_FACEDETECT_CFG;

// ---- the hooks: the weekly schedule and the PTZ links ----

// "TimeSection": 7 days of 6 texts. A day that is no array and a section that is no
// text stay zero; a member that is no array refuses the reply.
bool ParseWeek(const Json::Value* member, void* field, void* /*owner*/) {
  // An absent member is accepted and leaves the field as it stands. False, by contrast, refuses
  // the reply.
  if (member == nullptr) return true;
  if (!member->isArray()) return false;
  auto* week = static_cast<QVNET_IVA_TIME_SECTION*>(field);
  // Days past the seventh are ignored and a shorter list leaves the remaining days alone. The
  // inner loop treats the sections of a day in the same way.
  const uint32_t days = member->size() < QVNET_IVA_WEEK_DAYS ? member->size() : QVNET_IVA_WEEK_DAYS;
  for (uint32_t d = 0; d < days; ++d) {
    const Json::Value& day = (*member)[d];
    if (!day.isArray()) continue;
    const uint32_t n = day.size() < QVNET_IVA_DAY_SECTIONS ? day.size() : QVNET_IVA_DAY_SECTIONS;
    for (uint32_t s = 0; s < n; ++s) {
      if (!day[s].isString()) continue;
      QVNET_IVA_TIME_SECTION section;
      // The entry goes through a local copy that starts with the current contents, so whatever
      // ParseTimeSection does not write keeps its value. The week is one flat run of sections: day
      // 2, section 3 is entry 2 * 6 + 3 = 15.
      std::memcpy(&section, &week[d * QVNET_IVA_DAY_SECTIONS + s], sizeof section);
      CRuleCfgCodec::ParseTimeSection(day[s].asCString(), &section);
      std::memcpy(&week[d * QVNET_IVA_DAY_SECTIONS + s], &section, sizeof section);
    }
  }
  return true;
}

// Writes the full grid of 7 days by 6 texts, zero sections included, so a section's place in the
// arrays alone tells its day and number. ParseWeek relies on the same positions.
int BuildWeek(const void* field, const void* /*owner*/, Json::Value* out) {
  const auto* week = static_cast<const QVNET_IVA_TIME_SECTION*>(field);
  Json::Value days(Json::arrayValue);
  for (uint32_t d = 0; d < QVNET_IVA_WEEK_DAYS; ++d) {
    Json::Value day(Json::arrayValue);
    for (uint32_t s = 0; s < QVNET_IVA_DAY_SECTIONS; ++s) {
      QVNET_IVA_TIME_SECTION section;
      std::memcpy(&section, &week[d * QVNET_IVA_DAY_SECTIONS + s], sizeof section);
      // Zeroed first, so the Json::Value made from it reads a terminated text even where the
      // formatter writes little or nothing.
      char text[CRuleCfgCodec::kTimeSectionTextSize] = {};
      CRuleCfgCodec::FormatTimeSection(&section, text);
      day.append(Json::Value(text));
    }
    days.append(std::move(day));
  }
  *out = std::move(days);
  return 1;
}

// "PtzLink": elements [type word, value, -, -, target channel]; each sets the link of
// its target channel (0..31; a later one replaces an earlier one), "None" and
// unknown words set nothing. Build writes one element per channel with a link.
bool ParsePtzLinks(const Json::Value* member, void* field, void* /*owner*/) {
  if (member == nullptr) return true;
  if (!member->isArray()) return false;
  auto* links = static_cast<uint8_t*>(field);
  // The limit counts list elements, not target channels: an element after the first 32 is ignored
  // even if it names a valid channel.
  const uint32_t n = member->size() < QVNET_IVA_RULE_CHANNEL_NUM ? member->size() : QVNET_IVA_RULE_CHANNEL_NUM;
  for (uint32_t i = 0; i < n; ++i) {
    const Json::Value& e = (*member)[i];
    // A null element is a gap and is skipped, while any other element that is not an array refuses
    // the whole member.
    if (e.isNull()) continue;
    if (!e.isArray()) return false;
    const Json::Value* word = nullptr;
    Element(&e, 0, &word);
    const char* s = nullptr;
    size_t len = 0;
    if (ToText(word, &s, &len) == Read::kRefused) return false;
    const std::string text(s == nullptr ? "" : std::string(s, len));
    const int32_t type = CRuleCfgCodec::PtzLinkTypeFromName(text.c_str());
    // This test comes before the channel and value are read, so an element without a link type
    // cannot refuse the reply through its other positions.
    if (type == 0) continue;
    const Json::Value* at = nullptr;
    const Json::Value* value = nullptr;
    Element(&e, 4, &at);
    Element(&e, 1, &value);
    // Both numbers start at 0 and keep that value if ToInt32 neither refuses nor writes one.
    int32_t channel = 0;
    QVNET_IVA_PTZ_LINK link = {type, 0};
    if (ToInt32(at, &channel) == Read::kRefused || ToInt32(value, &link.nValue) == Read::kRefused) return false;
    // A well-formed number outside the range only drops its element: target channel 32 is skipped
    // and the list goes on. The test must stay ahead of the copy below, which uses the channel as
    // an index into the links.
    if (channel < 0 || channel >= QVNET_IVA_RULE_CHANNEL_NUM) continue;
    std::memcpy(links + sizeof link * static_cast<uint32_t>(channel), &link, sizeof link);
  }
  return true;
}

// The position in the record is the channel number, but the written list is dense, so each element
// carries its channel as the fifth item. Links on channels 2 and 7 give two elements ending in 2
// and 7. ParsePtzLinks puts them back by that item, not by their place in the list.
int BuildPtzLinks(const void* field, const void* /*owner*/, Json::Value* out) {
  const auto* links = static_cast<const uint8_t*>(field);
  Json::Value list(Json::arrayValue);
  for (int32_t ch = 0; ch < QVNET_IVA_RULE_CHANNEL_NUM; ++ch) {
    QVNET_IVA_PTZ_LINK link;
    std::memcpy(&link, links + sizeof link * static_cast<uint32_t>(ch), sizeof link);
    if (link.nType == 0) continue;
    const char* word = CRuleCfgCodec::PtzLinkTypeToName(link.nType);
    if (word == nullptr) return -1;  // no word: the record is refused
    Json::Value e(Json::arrayValue);
    e.append(Json::Value(word));
    e.append(Json::Value(link.nValue));
    // Two zeros fill positions 2 and 3, which ParsePtzLinks does not read; without them the
    // channel would not land at index 4.
    e.append(Json::Value(0));
    e.append(Json::Value(0));
    e.append(Json::Value(ch));
    list.append(std::move(e));
  }
  // With no link at all, *out is left untouched and 0 is returned; 1 means that *out holds a
  // value.
  if (list.empty()) return 0;
  *out = std::move(list);
  return 1;
}

// ---- rows ----

// A point [x, y]: an element shorter than two is no point.
constexpr Field kPointRow = MakeArray(nullptr, 0, 2, 4, MakeScalar(nullptr, 0, CType::kI32)).MinElements(2);

// A list of QVNET_IVA_RULE_POINT_NUM points; the count field takes the points present.
constexpr Field Points(const char* key, uint32_t offset, uint32_t count_offset) {
  // The row keeps the address of kPointRow, which is possible in a constant table because that row
  // has static storage. The stride is the size of the point struct, and the count field must be a
  // 32-bit integer.
  return MakeArrayOf(key, offset, QVNET_IVA_RULE_POINT_NUM, sizeof(QVNET_IVA_POINT), &kPointRow)
      .CountPresentInto(CType::kI32, count_offset);
}
// A JSON array of words stored as consecutive 32-bit numbers, translated through the name table.
// The target field must have room for `capacity` entries of 4 bytes each.
constexpr Field Words(const char* key, uint32_t offset, uint16_t capacity, const EnumNames* names) {
  return MakeArray(key, offset, capacity, 4, MakeEnum(nullptr, 0, CType::kI32, names));
}
// A 32-bit integer field that is a boolean in the JSON in both directions. Use a plain number row
// with only ReadAs where the written form has to be an integer, as the rule's "Enable" does.
constexpr Field Flag(const char* key, uint32_t offset) {
  return MakeScalar(key, offset, CType::kI32).ReadAs(Num::kBool).WriteAs(Num::kBool);
}
// Both offsets are taken from the same struct T, so a list and its count cannot come from
// different records by mistake.
#define QV_POINTS(T, key, f, n) Points(key, offsetof(T, f), offsetof(T, n))

// "CenterPoint" is laid over the point struct as two 32-bit integers with a stride of 4, so the
// struct's x and y must stay adjacent and of that size. Unlike kPointRow, this row sets no minimum
// number of elements.
constexpr Field kBoxRows[] = {
    MakeArray("CenterPoint", offsetof(BOX, stCenterPoint), 2, 4, MakeScalar(nullptr, 0, CType::kI32)),
    QVJ_NUM(BOX, dRatio).Key("Ratio"),
};

// The three box lists share one row table but have separate arrays and counts. The rows take their
// place in the record from SF, so they can be reused in every struct that embeds the filter.
constexpr Field kSizeFilterRows[] = {
    QVJ_ENUM(SF, nMeasureMode, kMeasureModeNames).Key("MeasureMode"),
    QVJ_ENUM(SF, nType, kSizeFilterTypeNames).Key("Type"),
    QVJ_NUM_ARRAY(SF, fMinSize).Key("MinSize").MinElements(2),
    QVJ_NUM_ARRAY(SF, fMaxSize).Key("MaxSize").MinElements(2),
    QVJ_OBJECT_ARRAY(SF, stCalibrateBox, kBoxRows).Key("CalibrateBoxs").CountPresentInto(QVJ_COUNT(SF, nCalibrateBoxNum)),
    QVJ_OBJECT_ARRAY(SF, stAreaCalibrateBox, kBoxRows)
        .Key("AreaCalibrateBoxs")
        .CountPresentInto(QVJ_COUNT(SF, nAreaCalibrateBoxNum)),
    QVJ_OBJECT_ARRAY(SF, stRatioCalibrateBox, kBoxRows)
        .Key("RatioCalibrateBoxs")
        .CountPresentInto(QVJ_COUNT(SF, nRatioCalibrateBoxNum)),
};

// Needs members named stSizeFilter and bSizeFilter in T; the second is the flag word that goes
// with the object.
#define QV_SIZE_FILTER(T) QVJ_OBJECT(T, stSizeFilter, kSizeFilterRows).Key("SizeFilter").FlaggedBy(QVJ_COUNT(T, bSizeFilter))

// "TriggerPosition" is an array in the JSON but a single integer in the record, hence the capacity
// of 1. The same holds for the fence rows below.
constexpr Field kCrossLineRows[] = {
    QV_POINTS(LINE, "DetectLine", stDetectLine, nDetectLineNum),
    Words("TriggerPosition", offsetof(LINE, nTriggerPosition), 1, &kTriggerPositionNames),
    QVJ_ENUM(LINE, nDirection, kLineDirectionNames).Key("Direction"),
    QV_SIZE_FILTER(LINE),
};
constexpr Field kCrossFenceRows[] = {
    QV_POINTS(FENCE, "UpstairsLine", stUpstairsLine, nUpstairsLineNum),
    QV_POINTS(FENCE, "DownstairsLine", stDownstairsLine, nDownstairsLineNum),
    Words("TriggerPosition", offsetof(FENCE, nTriggerPosition), 1, &kTriggerPositionNames),
    QVJ_ENUM(FENCE, nDirection, kLineDirectionNames).Key("Direction"),
    QV_SIZE_FILTER(FENCE),
};
// The action list has its count filled by CountTakenInto, whereas the point list uses
// CountPresentInto. Keep the two apart when copying a row.
constexpr Field kCrossRegionRows[] = {
    QV_POINTS(REGION, "DetectRegion", stDetectRegion, nDetectRegionNum),
    Words("Action", offsetof(REGION, nAction), QVNET_IVA_RULE_ACTION_NUM, &kActionNames)
        .CountTakenInto(QVJ_COUNT(REGION, nActionNum)),
    QVJ_ENUM(REGION, nDirection, kRegionDirectionNames).Key("Direction"),
    QVJ_NUM(REGION, nMinTargets).Key("MinTargets"),
    QVJ_NUM(REGION, nMaxTargets).Key("MaxTargets"),
    QVJ_NUM(REGION, nMinDuration).Key("MinDuration"),
    QVJ_NUM(REGION, nReportInterval).Key("ReportInterval"),
    QV_SIZE_FILTER(REGION),
};
constexpr Field kFaceDetectRows[] = {
    QV_POINTS(FACE, "DetectRegion", stDetectRegion, nDetectRegionNum),
    Words("HumanFaceTypes", offsetof(FACE, nHumanFaceType), QVNET_IVA_RULE_FACE_TYPE_NUM, &kFaceTypeNames)
        .CountPresentInto(QVJ_COUNT(FACE, nHumanFaceTypeNum)),
};

// Links each rule type to the layout of its "Config" object. Offsets inside a variant's rows are
// relative to the variant's own struct, not to RULE. A further rule type with settings needs a row
// table and an entry here.
constexpr Variant kConfigByType[] = {
    {kRuleCrossLine, kCrossLineRows, CountOf(kCrossLineRows)},
    {kRuleCrossFence, kCrossFenceRows, CountOf(kCrossFenceRows)},
    {kRuleCrossRegion, kCrossRegionRows, CountOf(kCrossRegionRows)},
    {kRuleFaceDetect, kFaceDetectRows, CountOf(kFaceDetectRows)},
};

// These macros take the field first and the key second, the reverse of Flag and Words, and work on
// RULE only.
#define QV_FLAG(f, key) Flag(key, offsetof(RULE, f))
#define QV_INT(f, key) QVJ_NUM(RULE, f).Key(key)
#define QV_MASK(f, key) QVJ_BIT_LIST(RULE, f, QVNET_IVA_RULE_CHANNEL_NUM).Key(key)

// The JSON groups these members under "EventHandler", but the record has no matching sub-struct:
// every offset here is one of RULE itself. The two custom rows go through the hook functions above
// because their JSON shape is positional.
constexpr Field kEventHandlerRows[] = {
    MakeCustomBothWays("TimeSection", offsetof(RULE, stTimeSection), &ParseWeek, &BuildWeek),
    QV_FLAG(bRecordEnable, "RecordEnable"),
    QV_MASK(dwRecordChannels, "RecordChannels"),
    QV_INT(nRecordLatch, "RecordLatch"),
    QV_FLAG(bAlarmOutEnable, "AlarmOutEnable"),
    QV_MASK(dwAlarmOutChannels, "AlarmOutChannels"),
    QV_INT(nAlarmOutLatch, "AlarmOutLatch"),
    QV_FLAG(bExAlarmOutEnable, "ExAlarmOutEnable"),
    QV_MASK(dwExAlarmOutChannels, "ExAlarmOutChannels"),
    QV_FLAG(bPtzLinkEnable, "PtzLinkEnable"),
    MakeCustomBothWays("PtzLink", offsetof(RULE, stPtzLink), &ParsePtzLinks, &BuildPtzLinks),
    QV_INT(nPtzLinkDelay, "PtzLinkDelay"),
    QV_FLAG(bTourEnable, "TourEnable"),
    QV_MASK(dwTourChannels, "TourChannels"),
    QV_FLAG(bSnapshotEnable, "SnapshotEnable"),
    QV_MASK(dwSnapshotChannels, "SnapshotChannels"),
    QV_INT(nSnapshotPeriod, "SnapshotPeriod"),
    QV_INT(nSnapshotTimes, "SnapshotTimes"),
    QV_FLAG(bSnapshotTitleEnable, "SnapshotTitleEnable"),
    QV_FLAG(bTipEnable, "TipEnable"),
    QV_FLAG(bMailEnable, "MailEnable"),
    QV_FLAG(bMessageEnable, "MessageEnable"),
    QV_FLAG(bBeepEnable, "BeepEnable"),
    QV_FLAG(bVoiceEnable, "VoiceEnable"),
    QV_MASK(dwMatrixChannels, "MatrixChannels"),
    QV_FLAG(bMatrixEnable, "MatrixEnable"),
    QV_INT(nDejitter, "Dejitter"),
    QV_FLAG(bLogEnable, "LogEnable"),
    QV_INT(nDelay, "Delay"),
    QV_FLAG(bVideoTitleEnable, "VideoTitleEnable"),
    QV_FLAG(bMMSEnable, "MMSEnable"),
    QV_FLAG(bMessageToNetEnable, "MessageToNetEnable"),
};

// One table serves both reading and writing of a rule. nRuleType, filled by the "Type" row,
// selects the variant used by the "Config" row. The fields nRuleNum and nChannelFlag have no row,
// since ReadChannel keeps them itself.
constexpr Field kRuleRows[] = {
    QVJ_TEXT(RULE, szName).Key("Name").HostCodePage(),
    QVJ_NUM(RULE, bEnable).Key("Enable").ReadAs(Num::kBool),  // read as a boolean, written as an integer
    QVJ_ENUM(RULE, nRuleType, kRuleTypeNames).Key("Type"),
    QV_INT(nSceneId, "SceneId"),
    QV_INT(nPtzPresetId, "PtzPresetId"),
    Words("ObjectTypes", offsetof(RULE, nObjectType), QVNET_IVA_RULE_OBJECT_TYPE_NUM, &kObjectTypeNames)
        .CountPresentInto(QVJ_COUNT(RULE, nObjectTypeNum)),
    QVJ_SWITCH(RULE, "Config", uConfig, nRuleType, kConfigByType),
    QVJ_NEST("EventHandler", kEventHandlerRows),
};

// ---- the other records ----

using MODULE = QVNET_IVA_MODULE_INFO;
using MODULES = QVNET_IVA_CHANNEL_MODULES_CFG;
using GLOBAL = QVNET_IVA_CHANNEL_GLOBAL_CFG;
using CAPS = QVNET_INTELLIGENCE_CAPS;
using INFO = QVNET_INTELLIGENCE_CHANNEL_INFO;
using STATE = QVNET_INTELLIGENCE_MODULE_STATE;
using CONTROL = QVNET_CONTROL_INTELLIGENCE;

constexpr Field kModuleRows[] = {
    Flag("Enable", offsetof(MODULE, bEnable)),
    QVJ_NUM(MODULE, nSensitivity).Key("Sensitivity"),
    Words("ObjectTypes", offsetof(MODULE, nObjectType), QVNET_IVA_RULE_OBJECT_TYPE_NUM, &kObjectTypeNames)
        .CountPresentInto(QVJ_COUNT(MODULE, nObjectTypeNum)),
    QV_POINTS(MODULE, "DetectRegion", stDetectRegion, nDetectRegionNum),
    QV_POINTS(MODULE, "ExcludeRegion", stExcludeRegion, nExcludeRegionNum),
    QV_SIZE_FILTER(MODULE),
};
// The codec sees "params" as its object, so "table" here is the module array of a single channel.
// ParamsOf strips the outer per-channel array before this table is applied.
constexpr Field kModulesTable[] = {
    QVJ_OBJECT_ARRAY(MODULES, stModule, kModuleRows).Key("table").CountTakenInto(QVJ_COUNT(MODULES, nModuleNum)),
};

constexpr Field kGlobalRows[] = {
    QVJ_TEXT(GLOBAL, szSceneType).Key("SceneType").HostCodePage(),
    QVJ_NUM(GLOBAL, nCameraHeight).Key("CameraHeight"),
    QVJ_NUM(GLOBAL, nCameraAngle).Key("CameraAngle"),
    QVJ_ENUM(GLOBAL, nMeasureMode, kMeasureModeNames).Key("MeasureMode"),
    QV_POINTS(GLOBAL, "CalibrateArea", stCalibrateArea, nCalibrateAreaNum),
    QVJ_OBJECT_ARRAY(GLOBAL, stCalibrateBox, kBoxRows)
        .Key("CalibrateBoxs")
        .CountPresentInto(QVJ_COUNT(GLOBAL, nCalibrateBoxNum)),
};
// For the global settings "table" is an object whose members are fields of GLOBAL, not an array.
// This is why ParseGlobalCfg asks ParamsOf for the object form.
constexpr Field kGlobalTable[] = {QVJ_NEST("table", kGlobalRows)};

constexpr Field kCapsRows[] = {
    Flag("Supported", offsetof(CAPS, bSupported)),
    QVJ_BIT_NAMES(CAPS, dwRuleTypeMask, 64, kRuleTypeNames).Key("RuleTypes"),
    QVJ_BIT_NAMES(CAPS, dwObjectTypeMask, 32, kObjectTypeNames).Key("ObjectTypes"),
    QVJ_NUM(CAPS, nMaxRules).Key("MaxRules"),
    QVJ_NUM(CAPS, nMaxModules).Key("MaxModules"),
    QVJ_NUM(CAPS, nMaxLinePoints).Key("MaxLinePoints"),
    QVJ_NUM(CAPS, nMaxRegionPoints).Key("MaxRegionPoints"),
};
constexpr Field kInfoRows[] = {
    QVJ_OBJECT_ARRAY(INFO, stChannel, kCapsRows).Key("caps").CountTakenInto(QVJ_COUNT(INFO, nChannelNum)),
};

constexpr Field kStateRows[] = {
    QVJ_NUM(STATE, nChannel).Key("Channel"),
    QVJ_NUM(STATE, nModule).Key("Module"),
    Flag("Enable", offsetof(STATE, bEnable)),
};
// This record is only written, so its count is an input: nStateNum tells how many states go out.
constexpr Field kControlParams[] = {
    QVJ_OBJECT_ARRAY(CONTROL, stState, kStateRows).Key("states").CountedBy(QVJ_COUNT(CONTROL, nStateNum)),
};
// The "params" level is part of this table, unlike in the module and global tables.
// BuildControlIntelligence therefore tells BuildParams not to wrap the object again.
constexpr Field kControlRows[] = {QVJ_NEST("params", kControlParams)};

}  // namespace

// The size stored in each codec is that of its record struct, and callers pass the same sizeof to
// ParseValue and BuildValue. The last word gives the directions the rows are meant for: both,
// parse only or build only.
const RecordCodec kRuleInfoCodec = {"CRuleCfgCodec", sizeof(RULE), kRuleRows, CountOf(kRuleRows), kBothDirs};
const RecordCodec kModulesCodec = {"CRuleCfgCodec.Module", sizeof(MODULES), kModulesTable, CountOf(kModulesTable),
                                   kBothDirs};
const RecordCodec kGlobalCodec = {"CRuleCfgCodec.Global", sizeof(GLOBAL), kGlobalTable, CountOf(kGlobalTable),
                                  kBothDirs};
const RecordCodec kIntelligenceInfoCodec = {"CRuleCfgCodec.Info", sizeof(INFO), kInfoRows, CountOf(kInfoRows),
                                            kParseDir};
const RecordCodec kControlCodec = {"CRuleCfgCodec.Control", sizeof(CONTROL), kControlRows, CountOf(kControlRows),
                                   kBuildDir};

namespace {

// The reply answers request `id`: an object whose "id" is that integer and whose
// "result" is true.
bool Answers(const Json::Value& root, int id) {
  if (!root.isObject()) return false;
  const Json::Value* v = nullptr;
  Member(&root, "id", &v);
  int32_t got = 0;
  // A reply carrying id 7 does not answer request 8, even if its "result" is true.
  if (v == nullptr || ToInt32(v, &got) != Read::kValue || got != id) return false;
  Member(&root, "result", &v);
  // The value must be a real JSON boolean; a number 1 does not count as success.
  return v != nullptr && v->isBool() && v->asBool();
}

// Reads one channel table (null: none) into its block; false for a table or rule of
// the wrong type or a rule a row refuses.
bool ReadChannel(const Json::Value* rules, QVNET_IVA_CHANNEL_RULE_CFG* block) {
  if (rules == nullptr) return true;
  if (!rules->isArray()) return false;
  // The limit applies to the elements looked at, so null and unnamed ones use it up although they
  // take no entry.
  const uint32_t n = rules->size() < QVNET_IVA_RULE_NUM ? rules->size() : QVNET_IVA_RULE_NUM;
  // The channel's rule count and flag live in its first rule entry, not in the block. Build reads
  // the count from the same place.
  QVNET_IVA_RULE_INFO& head = block->stRule[0];
  for (uint32_t i = 0; i < n; ++i) {
    const Json::Value& e = (*rules)[i];
    if (e.isNull()) continue;
    if (!e.isObject()) return false;
    const Json::Value* name = nullptr;
    Member(&e, "Name", &name);
    if (name == nullptr) continue;  // an unnamed rule takes no entry
    // Entries are filled without gaps: a named rule, an unnamed one and another named one end in
    // entries 0 and 1 with a count of 2. The index never passes i, so it stays inside stRule.
    QVNET_IVA_RULE_INFO* entry = &block->stRule[head.nRuleNum];
    if (!ParseValue(kRuleInfoCodec, e, entry, sizeof *entry)) return false;
    // Counted only after the rule was read, because the first rule is parsed into the very entry
    // that holds the count. The flag is likewise set only once a named rule has been stored.
    ++head.nRuleNum;
    head.nChannelFlag = 1;
  }
  return true;
}

// Text -> root, zeroing the record first; 1 read, 0 refused (record zero), -1 not
// JSON (record untouched).
int OpenReply(const char* reply, void* record, size_t size, int id, Json::Value* root) {
  if (reply == nullptr || record == nullptr) return -1;
  // The text is parsed before the record is cleared; swapping the two steps would wipe the
  // caller's record on a text that is not JSON.
  if (!ParseText(reply, root)) return -1;
  std::memset(record, 0, size);
  return Answers(*root, id) ? 1 : 0;
}

// "params" of an answered reply, with "table" of the per-channel form reduced to its
// first channel (the records hold one channel). The table of one channel is an
// object (`object_table`: the per-channel form is an array of them) or an array
// (the per-channel form is an array of arrays).
bool ParamsOf(const Json::Value& root, bool object_table, Json::Value* params) {
  const Json::Value* p = nullptr;
  Member(&root, "params", &p);
  // A reply without "params" still counts as an answer: the codec then runs over an empty object.
  if (p == nullptr) {
    *params = Json::Value(Json::objectValue);
    return true;
  }
  if (!p->isObject()) return false;
  *params = *p;
  const Json::Value* t = nullptr;
  Member(params, "table", &t);
  if (t == nullptr || !t->isArray()) return true;
  if (object_table) {
    // The element is copied to a local first because t points into the very member that is
    // assigned next; assigning straight from it would overwrite the source. An empty array becomes
    // null here. With two channel objects in the array, only the first remains.
    Json::Value first = t->empty() ? Json::Value() : (*t)[0];
    (*params)["table"] = std::move(first);
  } else if (!t->empty() && (*t)[0].isArray()) {
    // [[a, b], [c]] becomes [a, b], while [a, b] with objects inside is already the table of one
    // channel and stays as it is. The copy is needed for the same reason as above.
    Json::Value first = (*t)[0];
    (*params)["table"] = std::move(first);
  }
  return true;
}

// Common path of the single-record readers: open and check the reply, reduce "params" to one
// channel, then let the codec fill the record.
template <class Rec>
int ParseParams(const RecordCodec& codec, const char* reply, Rec* record, int id, bool object_table = false) {
  try {
    Json::Value root;
    const int open = OpenReply(reply, record, sizeof(Rec), id, &root);
    // Both failure codes become 0 for the caller; the difference is only whether the record was
    // cleared.
    if (open <= 0) return 0;
    Json::Value params;
    if (!ParamsOf(root, object_table, &params)) return 0;
    return ParseValue(codec, params, record, sizeof(Rec));
  } catch (...) {
    // No exception may leave this function, and a record that was partly filled when one was
    // thrown is cleared.
    std::memset(record, 0, sizeof(Rec));
    return 0;
  }
}

// Copies the text with its NUL when it fits; the buffer is zeroed first.
int CopyOut(const std::string& text, char* buffer, int size) {
  if (buffer == nullptr || size < 1) return 0;
  std::memset(buffer, 0, static_cast<size_t>(size));
  // The size includes the NUL: a text of 99 characters needs a buffer of 100. With 99 the result
  // is 0 and an empty text, never a truncated one.
  if (text.size() + 1 > static_cast<size_t>(size)) return 0;
  std::memcpy(buffer, text.c_str(), text.size() + 1);
  return 1;
}

// {"params": <codec's object>} of a record.
template <class Rec>
int BuildParams(const RecordCodec& codec, const Rec* record, char* buffer, int size, bool wrap) {
  if (record == nullptr || buffer == nullptr || size < 1) return 0;
  try {
    Json::Value object;
    // A refused record returns before CopyOut, so the buffer keeps its old contents in that case;
    // it is cleared only when there is a text to copy.
    if (!BuildValue(codec, record, sizeof(Rec), &object)) return 0;
    Json::Value root(Json::objectValue);
    if (wrap) {
      root["params"] = std::move(object);
    } else {
      root = std::move(object);
    }
    return CopyOut(WriteCompact(root), buffer, size);
  } catch (...) {
    return 0;
  }
}

}  // namespace
}  // namespace qvjson

int CRuleCfgCodec::Parse(const char* reply, _QVNET_IVA_CHANNEL_RULE_CFG* table, int id) const {
  using namespace qvjson;
  // The caller must supply a block for every channel, not just for those the device has, because
  // the whole array is cleared.
  const size_t size = sizeof(QVNET_IVA_CHANNEL_RULE_CFG) * QVNET_IVA_RULE_CHANNEL_NUM;
  try {
    Json::Value root;
    const int open = OpenReply(reply, table, size, id, &root);
    if (open <= 0) return 0;
    const Json::Value* params = nullptr;
    Member(&root, "params", &params);
    // An answer without "params" succeeds with an all-zero table, nTableNum included.
    if (params == nullptr) return 1;
    bool ok = params->isObject();
    if (ok) {
      const Json::Value* t = nullptr;
      Member(params, "table", &t);
      // The first element decides the form: [[r1], [r2, r3]] holds two channels, whereas [r1, r2]
      // holds the rules of one channel, which go to table[0].
      const bool per_channel = t != nullptr && t->isArray() && t->size() > 0 && (*t)[0].isArray();
      const uint32_t tables = per_channel ? t->size() : 1u;
      const uint32_t taken = tables < QVNET_IVA_RULE_CHANNEL_NUM ? tables : QVNET_IVA_RULE_CHANNEL_NUM;
      // The number of tables is stored in the first block only. It is 1 even when "table" is
      // absent, since ReadChannel takes the null pointer as a channel without rules.
      table[0].nTableNum = static_cast<int32_t>(taken);
      for (uint32_t c = 0; ok && c < taken; ++c) {
        ok = ReadChannel(per_channel ? &(*t)[c] : t, &table[c]);
      }
    }
    if (!ok) std::memset(table, 0, size);  // never half-filled
    return ok ? 1 : 0;
  } catch (...) {
    std::memset(table, 0, size);
    return 0;
  }
}

// Writes the rules of table[0] only, as the flat array that Parse reads as a single channel; the
// channel argument is not used.
int CRuleCfgCodec::Build(const _QVNET_IVA_CHANNEL_RULE_CFG* table, char* buffer, int size, int /*channel*/) const {
  using namespace qvjson;
  if (table == nullptr || buffer == nullptr || size < 1) return 0;
  // Cleared before any work, so every later failure leaves an empty text in the buffer.
  std::memset(buffer, 0, static_cast<size_t>(size));
  try {
    Json::Value root(Json::objectValue);
    Json::Value& rules = root["params"]["table"];  // null while no rule is written
    // The count comes from the caller's record and is clamped to the size of stRule, so a negative
    // or oversized value cannot run the loop outside the array.
    int32_t count = table[0].stRule[0].nRuleNum;
    if (count < 0) count = 0;
    if (count > QVNET_IVA_RULE_NUM) count = QVNET_IVA_RULE_NUM;
    for (int32_t r = 0; r < count; ++r) {
      Json::Value rule;
      // One rule the codec refuses fails the whole build; no shorter list is written in its place.
      if (!BuildValue(kRuleInfoCodec, &table[0].stRule[r], sizeof(QVNET_IVA_RULE_INFO), &rule)) return 0;
      // The first indexed assignment turns the null "table" into an array. The cast selects the
      // array index overload of Json::Value.
      rules[static_cast<Json::ArrayIndex>(r)] = std::move(rule);
    }
    return CopyOut(WriteCompact(root), buffer, size);
  } catch (...) {
    std::memset(buffer, 0, static_cast<size_t>(size));
    return 0;
  }
}

int CRuleCfgCodec::ParseModuleCfg(const char* reply, _QVNET_IVA_CHANNEL_MODULES_CFG* cfg, int id) const {
  // The object form stays off because the table of one channel is an array of modules here.
  return qvjson::ParseParams(qvjson::kModulesCodec, reply, cfg, id);
}
int CRuleCfgCodec::BuildModuleCfg(const _QVNET_IVA_CHANNEL_MODULES_CFG* cfg, char* buffer, int size, int) const {
  return qvjson::BuildParams(qvjson::kModulesCodec, cfg, buffer, size, true);
}
int CRuleCfgCodec::ParseGlobalCfg(const char* reply, _QVNET_IVA_CHANNEL_GLOBAL_CFG* cfg, int id) const {
  return qvjson::ParseParams(qvjson::kGlobalCodec, reply, cfg, id, true);
}
int CRuleCfgCodec::BuildGlobalCfg(const _QVNET_IVA_CHANNEL_GLOBAL_CFG* cfg, char* buffer, int size, int) const {
  return qvjson::BuildParams(qvjson::kGlobalCodec, cfg, buffer, size, true);
}
int CRuleCfgCodec::ParseIntelligenceInfo(const char* reply, _QVNET_INTELLIGENCE_CHANNEL_INFO* info, int id) const {
  // The rows of this record read "caps" and not "table", so the reduction to one channel has no
  // effect on what they see.
  return qvjson::ParseParams(qvjson::kIntelligenceInfoCodec, reply, info, id);
}
int CRuleCfgCodec::BuildControlIntelligence(const _QVNET_CONTROL_INTELLIGENCE* control, char* buffer, int size,
                                            int) const {
  return qvjson::BuildParams(qvjson::kControlCodec, control, buffer, size, false);
}
