// The SSB scenario: hall functions, hall abnormal-behaviour thresholds, camera
// abnormality (the BZS record and codec) and room parameters.
#include "jsonconfig/codecs_iva.h"

namespace qvjson {

namespace {

using Hall = QVNET_IVA_SSB_HALL_FUNC;
using NoProc = QVNET_IVA_SSB_NOPROC_AREA;
using Abnormal = QVNET_IVA_SSB_HALL_ABNORMAL;
using Room = QVNET_IVA_SSB_ROOM_FUNC;

// min(areaNum, 20) areas travel, each with min(pointNum, 20) vertices.
constexpr Field kNoProcRows[] = {
    QVJ_NUM(NoProc, size),
    QVJ_NUM(NoProc, areaNum),
    QVJ_OBJECT_ARRAY(NoProc, detectArea, kIvaPolygonRows).CountedBy(QVJ_COUNT(NoProc, areaNum)),
};
constexpr Field kHallRows[] = {
    QVJ_NUM(Hall, nSize),         QVJ_NUM(Hall, nWidth),
    QVJ_NUM(Hall, nHeight),       QVJ_NUM(Hall, nForegroundTh),
    QVJ_OBJECT(Hall, PolygonNoProc, kNoProcRows),
    QVJ_NUM(Hall, nObjHeight),    QVJ_NUM(Hall, bImgTransform),
    QVJ_NINE_REALS(Hall, fTransformParam), QVJ_NINE_REALS(Hall, fTransformParamInv),
};
constexpr Field kAbnormalRows[] = {
    QVJ_NUM(Abnormal, nSize),
    QVJ_NUM(Abnormal, nCmd),
    QVJ_NUM(Abnormal, nMinSizeWidthHeight),
    QVJ_NUM(Abnormal, nMaxRectArea),
    QVJ_NUM(Abnormal, nMinForegroundArea),
    QVJ_NUM(Abnormal, nThresholdTime),
    QVJ_NUM(Abnormal, nTotaolDisLingering),
    QVJ_NUM(Abnormal, nTotalStayingTime),
    QVJ_NUM(Abnormal, nTotalStayInterval),
    QVJ_NUM(Abnormal, nGatherNum),
    QVJ_NUM(Abnormal, nWarningInterval),
    QVJ_NUM(Abnormal, nTotalMultiPeoTime),
    QVJ_NUM(Abnormal, nTotalFellTime),
    QVJ_NUM(Abnormal, nStatAtmSideTime),
    QVJ_NUM(Abnormal, nIntervalAlarm),
    QVJ_NUM(Abnormal, nInForbiddenAreaTime),
    QVJ_NUM(Abnormal, nTotalFightingTime),
    QVJ_NUM(Abnormal, nIntervalFighting),
    QVJ_NUM(Abnormal, nFightThInFrame),
    QVJ_NUM(Abnormal, nFightThInFramePixel),
    QVJ_NUM(Abnormal, bBottomRule),
    QVJ_NUM(Abnormal, bHeightChangeRule),
    QVJ_NUM(Abnormal, nFrameGrayChangeTh),
    QVJ_NUM(Abnormal, bUnused),
};
constexpr Field kRoomRows[] = {
    QVJ_NUM(Room, nSize),   QVJ_OBJECT(Room, PolygonNoProc, kNoProcRows),
    QVJ_NUM(Room, nThFg),   QVJ_NUM(Room, nThArea),
    QVJ_NUM(Room, nWarningInterval), QVJ_NUM(Room, nNoProcess),
};

}  // namespace

const RecordCodec kSsbHallFuncDesc = {"CSSBHallFuncCodec", sizeof(Hall), kHallRows, CountOf(kHallRows), kBothDirs};
const RecordCodec kSsbHallAbnormalDesc = {"CSSBHallAbnormalCodec", sizeof(Abnormal), kAbnormalRows,
                                          CountOf(kAbnormalRows), kBothDirs};
const RecordCodec kSsbRoomFuncDesc = {"CSSBRoomFuncCodec", sizeof(Room), kRoomRows, CountOf(kRoomRows), kBothDirs};

const ConfigEntry kSsbHallFuncEntry = {"SSB1_HALLFUNC", &kSsbHallFuncDesc, kIvaGetChannel, kIvaSetChannel,
                                       "QVNET_IVA_GetSSBHallFunc", "QVNET_IVA_SetSSBHallFunc", 0};
const ConfigEntry kSsbHallAbnormalEntry = {"SBB1_ABNORMALPARAM", &kSsbHallAbnormalDesc, kIvaGetChannel,
                                           kIvaSetChannel, "QVNET_IVA_GetSSBHallAbnormal",
                                           "QVNET_IVA_SetSSBHallAbnormal", 0};
const ConfigEntry kSsbCameraAbnormalEntry = {"SSB1_CAMEREABNORMAL", &kCameraAbnormalDesc, kIvaGetChannel,
                                             kIvaSetChannel, "QVNET_IVA_GetSSBCameraAbnormal",
                                             "QVNET_IVA_SetSSBCameraAbnormal", 0};
const ConfigEntry kSsbRoomFuncEntry = {"SSB1_ROOMPARAM", &kSsbRoomFuncDesc, kIvaGetChannel, kIvaSetChannel,
                                       "QVNET_IVA_GetSSBRoomFunc", "QVNET_IVA_SetSSBRoomFunc", 0};

namespace {
const ConfigEntry* const kEntries[] = {&kSsbHallFuncEntry, &kSsbHallAbnormalEntry, &kSsbCameraAbnormalEntry,
                                       &kSsbRoomFuncEntry};
}  // namespace

ConfigTable SsbConfigs() noexcept { return ConfigTable{kEntries, sizeof kEntries / sizeof kEntries[0]}; }

}  // namespace qvjson
