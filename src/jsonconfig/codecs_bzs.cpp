// The BZS scenario: basic settings with their excluded areas, the abnormal-behaviour
// algorithm, camera abnormality, the background update, and the three rule tables.
#include "jsonconfig/codecs_iva.h"

namespace qvjson {

namespace {

using Basic = QVNET_IVA_BZS_BASIC_SET;
using NoProc = QVNET_IVA_BZS_NOPROC_AREA;
using Algorithm = QVNET_IVA_BZS_ALGORITHM;
using Camera = QVNET_IVA_CAMERA_ABNORMAL;
using Background = QVNET_IVA_BACKGROUND_UPDATE;
using AreaRule = QVNET_IVA_BZS_AREA_RULE;
using AreaItem = QVNET_IVA_BZS_AREA_RULE_ITEM;
using OneLine = QVNET_IVA_BZS_ONELINE_RULE;
using OneItem = QVNET_IVA_BZS_ONELINE_RULE_ITEM;
using TwoLine = QVNET_IVA_BZS_TWOLINE_RULE;
using TwoItem = QVNET_IVA_BZS_TWOLINE_RULE_ITEM;

// All ten excluded areas travel whatever "areaNum" says.
constexpr Field kNoProcRows[] = {
    QVJ_NUM(NoProc, size),
    QVJ_NUM(NoProc, areaNum),
    QVJ_OBJECT_ARRAY(NoProc, detectArea, kIvaPolygonRows),
};
constexpr Field kBasicRows[] = {
    QVJ_NUM(Basic, nSize),      QVJ_NUM(Basic, nWidth),       QVJ_NUM(Basic, nHeight),
    QVJ_NUM(Basic, nForegroundTh), QVJ_OBJECT(Basic, pPolygonNoProc, kNoProcRows),
    QVJ_NUM(Basic, nObjHeight), QVJ_NUM(Basic, bImgTransform), QVJ_NINE_REALS(Basic, fTransformParam),
    QVJ_NINE_REALS(Basic, fTransformParamInv),
};

// The device takes its first excluded area as the whole 352 x 288 picture: corners
// (0,0), (351,0), (351,287), (0,287), region type 30. Vertices from index 4 on that
// the record gave stay.
bool FixFirstArea(const void* /*record*/, Json::Value* root) {
  Json::Value& block = (*root)["pPolygonNoProc"];
  if (!block.isObject()) return false;
  Json::Value& areas = block["detectArea"];
  if (!areas.isArray() || areas.empty() || !areas[0].isObject()) return false;
  Json::Value& first = areas[0];
  first["pointNum"] = 4;
  first["regionType"] = 30;
  Json::Value& points = first["point"];
  if (!points.isArray()) points = Json::Value(Json::arrayValue);
  const Json::UInt corners[4] = {0u, 23003136u, 23003423u, 287u};
  for (Json::ArrayIndex k = 0; k < 4; ++k) points[k] = corners[k];
  return true;
}

constexpr Field kAlgorithmRows[] = {
    QVJ_NUM(Algorithm, nSize),
    QVJ_NUM(Algorithm, nCmd),
    QVJ_NUM(Algorithm, nMinSizeWidthHeight),
    QVJ_NUM(Algorithm, nMaxRectArea),
    QVJ_NUM(Algorithm, nMinForegroundArea),
    QVJ_NUM(Algorithm, nThresholdTime),
    QVJ_NUM(Algorithm, nThresholdBlockCntLingering),
    QVJ_NUM(Algorithm, nStayingFrameTh),
    QVJ_NUM(Algorithm, nThresholdMultiPeoPersonCnt),
    QVJ_NUM(Algorithm, nThresholdMultiPeoFGPercent),
    QVJ_NUM(Algorithm, nWarningIntervalFrmsMultiPeo),
    QVJ_NUM(Algorithm, nThresholdMultiPeoFrmCnt),
    QVJ_NUM(Algorithm, nTHresholdFastMove),
    QVJ_NUM(Algorithm, nWarningIntervalFrmsFastMove),
};

// The size word is read from "nSize" and written as "size".
constexpr Field kCameraRows[] = {
    QVJ_NUM(Camera, nSize).BuildKey("size"),
    QVJ_NUM(Camera, bDetectBright),
    QVJ_NUM(Camera, bDetectNoSignal),
    QVJ_NUM(Camera, bDetectBlock),
    QVJ_NUM(Camera, bDetectColor),
    QVJ_NUM(Camera, bDetectBlur),
    QVJ_NUM(Camera, bDetectNoise),
    QVJ_NUM(Camera, nBrightSensitivity),
    QVJ_NUM(Camera, nNoSignalSensitivity),
    QVJ_NUM(Camera, nBlockSensitivity),
    QVJ_NUM(Camera, nColorSensitivity),
    QVJ_NUM(Camera, nBlurSensitivity),
    QVJ_NUM(Camera, nNoiseSensitivity),
    QVJ_NUM(Camera, nAlarmDurationTh),
    QVJ_NUM(Camera, nBrightTh),
};

constexpr Field kBackgroundRows[] = {QVJ_NUM(Background, nSize), QVJ_NUM(Background, nBackgroundUpdate)};

// The area polygon: Parse reads the first ten vertices, always; Build writes all
// twenty.
constexpr Field kRulePolygonRows[] = {
    QVJ_NUM(QVNET_IVA_POLYGON, pointNum),
    MakeArray("point", offsetof(QVNET_IVA_POLYGON, point), 10, sizeof(uint32_t), MakeScalar(nullptr, 0, CType::kU32))
        .ReadAs(Num::kAny32)
        .ParseOnly(),
    QVJ_NUM_ARRAY(QVNET_IVA_POLYGON, point).BuildOnly(),
    QVJ_NUM(QVNET_IVA_POLYGON, regionType),
};
constexpr Field kAreaItemRows[] = {
    QVJ_NUM(AreaItem, nSize),
    QVJ_NUM(AreaItem, bEnable),
    QVJ_NUM(AreaItem, nSerial),
    QVJ_NUM(AreaItem, nRegionMask),
    QVJ_OBJECT(AreaItem, pynPos, kRulePolygonRows),
    QVJ_NUM(AreaItem, nFramesConfirmEnter),
    QVJ_NUM(AreaItem, nFramesConfirmLeave),
    QVJ_NUM(AreaItem, nFramesConfirmTouch),
    QVJ_NUM(AreaItem, nFramesConfirmObjMove),
    QVJ_NUM(AreaItem, nFramesConfirmLinger),
    QVJ_NUM(AreaItem, nFramesConfirmAppear),
    QVJ_NUM(AreaItem, nFramesConfirmDisappear),
    QVJ_TEXT(AreaItem, chMemo),
};
constexpr Field kAreaRuleRows[] = {
    QVJ_NUM(AreaRule, nSize),
    QVJ_NUM(AreaRule, nValidNum),
    QVJ_OBJECT_ARRAY(AreaRule, areaDetect, kAreaItemRows).CountedBy(QVJ_COUNT(AreaRule, nValidNum)),
};

constexpr Field kOneItemRows[] = {
    QVJ_NUM(OneItem, nSize),
    QVJ_NUM(OneItem, bEnable),
    QVJ_NUM(OneItem, nSerial),
    QVJ_NUM(OneItem, nLineMask),
    QVJ_OBJECT(OneItem, ptStart, kIvaPointRows),
    QVJ_OBJECT(OneItem, ptEnd, kIvaPointRows),
    QVJ_OBJECT(OneItem, ptDriection, kIvaPointRows),
    QVJ_NUM(OneItem, nFramesConfirmCrossOneWay),
    QVJ_NUM(OneItem, nFramesConfirmCrossTwoWay),
    QVJ_NUM(OneItem, nFramesConfirmTouchOneWay),
    QVJ_NUM(OneItem, nFramesConfirmTouchTwoWay),
    QVJ_TEXT(OneItem, chMemo),
};
constexpr Field kOneLineRows[] = {
    QVJ_NUM(OneLine, nSize),
    QVJ_NUM(OneLine, nValidNum),
    QVJ_OBJECT_ARRAY(OneLine, oneLine, kOneItemRows).CountedBy(QVJ_COUNT(OneLine, nValidNum)),
};

constexpr Field kTwoItemRows[] = {
    QVJ_NUM(TwoItem, nSize),
    QVJ_NUM(TwoItem, bEnable),
    QVJ_NUM(TwoItem, nSerial),
    QVJ_OBJECT(TwoItem, ptPredictStart, kIvaPointRows),
    QVJ_OBJECT(TwoItem, ptPredictEnd, kIvaPointRows),
    QVJ_OBJECT(TwoItem, ptPredictDirection, kIvaPointRows),
    QVJ_OBJECT(TwoItem, ptDecideStart, kIvaPointRows),
    QVJ_OBJECT(TwoItem, ptDecideEnd, kIvaPointRows),
    QVJ_OBJECT(TwoItem, ptDecideDirection, kIvaPointRows),
    QVJ_NUM(TwoItem, nFramesConfirmClimb),
    QVJ_TEXT(TwoItem, chMemo),
};
constexpr Field kTwoLineRows[] = {
    QVJ_NUM(TwoLine, nSize),
    QVJ_NUM(TwoLine, nValidNum),
    QVJ_OBJECT_ARRAY(TwoLine, twoLine, kTwoItemRows).CountedBy(QVJ_COUNT(TwoLine, nValidNum)),
};

}  // namespace

const RecordCodec kBzsBasicSetDesc = {"CBZSBasicSetCodec", sizeof(Basic), kBasicRows, CountOf(kBasicRows),
                                      kBothDirs, nullptr, nullptr, &FixFirstArea};
const RecordCodec kBzsAlgorithmDesc = {"CBZSAlgorithmCodec", sizeof(Algorithm), kAlgorithmRows,
                                       CountOf(kAlgorithmRows), kBothDirs};
const RecordCodec kCameraAbnormalDesc = {"CBZSCameraAbnormalCodec", sizeof(Camera), kCameraRows,
                                         CountOf(kCameraRows), kBothDirs};
const RecordCodec kBackgroundUpdateDesc = {"CBackgroundUpdateCodec", sizeof(Background), kBackgroundRows,
                                           CountOf(kBackgroundRows), kBuildDir};
const RecordCodec kBzsAreaRuleDesc = {"CBZSAreaAlarmRuleCodec", sizeof(AreaRule), kAreaRuleRows,
                                      CountOf(kAreaRuleRows), kBothDirs};
const RecordCodec kBzsOneLineRuleDesc = {"CBZSOneLineAlarmRuleCodec", sizeof(OneLine), kOneLineRows,
                                         CountOf(kOneLineRows), kBothDirs};
const RecordCodec kBzsTwoLineRuleDesc = {"CBZSTwoLineAlarmRuleCodec", sizeof(TwoLine), kTwoLineRows,
                                         CountOf(kTwoLineRows), kBothDirs};

#define QV_BZS_TWINS(plain, v2, name, desc, getName, setName)                                             \
  const ConfigEntry plain = {name, &desc, kIvaGetPlain, kIvaSetPlain, getName, setName, 0};             \
  const ConfigEntry v2 = {name, &desc, kIvaGetChannel, kIvaSetChannel, getName "V2", setName "V2", 0}

QV_BZS_TWINS(kBzsBasicSetEntry, kBzsBasicSetV2Entry, "BZS_INITPARAM", kBzsBasicSetDesc, "QVNET_IVA_GetBZSBasicSet",
             "QVNET_IVA_SetBZSBasicSet");
QV_BZS_TWINS(kBzsAlgorithmEntry, kBzsAlgorithmV2Entry, "BZS_ABNORMALPARAM", kBzsAlgorithmDesc,
             "QVNET_IVA_GetBZSAlgorithm", "QVNET_IVA_SetBZSAlgorithm");
QV_BZS_TWINS(kBzsCameraAbnormalEntry, kBzsCameraAbnormalV2Entry, "BZS_CAMERAABNORMAL", kCameraAbnormalDesc,
             "QVNET_IVA_GetBZSCameraAbnormal", "QVNET_IVA_SetBZSCameraAbnormal");
QV_BZS_TWINS(kBzsAreaRuleEntry, kBzsAreaRuleV2Entry, "BZS_RULECFGREGION", kBzsAreaRuleDesc,
             "QVNET_IVA_GetBZSAreaAlarmRule", "QVNET_IVA_SetBZSAreaAlarmRule");
QV_BZS_TWINS(kBzsOneLineRuleEntry, kBzsOneLineRuleV2Entry, "BZS_RULECFGLINE", kBzsOneLineRuleDesc,
             "QVNET_IVA_GetBZSOneLineAlarmRule", "QVNET_IVA_SetBZSOneLineAlarmRule");
QV_BZS_TWINS(kBzsTwoLineRuleEntry, kBzsTwoLineRuleV2Entry, "BZS_RULECFGCLIMBWALL", kBzsTwoLineRuleDesc,
             "QVNET_IVA_GetBZSTwoLineAlarmRule", "QVNET_IVA_SetBZSTwoLineAlarmRule");
const ConfigEntry kBackgroundUpdateEntry = {"BACKGROUND_UPDATE", &kBackgroundUpdateDesc, kIvaNoGet, kIvaSetPlain,
                                            nullptr, "QVNET_IVA_SetBackgroundUpdate", 0};
const ConfigEntry kBackgroundUpdateV2Entry = {"BACKGROUND_UPDATE", &kBackgroundUpdateDesc, kIvaNoGet,
                                              kIvaSetChannel, nullptr, "QVNET_IVA_SetBackgroundUpdateV2", 0};

namespace {
const ConfigEntry* const kEntries[] = {
    &kBzsBasicSetEntry,      &kBzsAlgorithmEntry,
    &kBzsCameraAbnormalEntry, &kBackgroundUpdateEntry,
    &kBzsAreaRuleEntry,      &kBzsOneLineRuleEntry,
    &kBzsTwoLineRuleEntry,
};
}  // namespace

ConfigTable BzsConfigs() noexcept { return ConfigTable{kEntries, sizeof kEntries / sizeof kEntries[0]}; }

}  // namespace qvjson
