// Staff counting: the counting line, its direction and the detection thresholds.
#include "jsonconfig/codecs_iva.h"

namespace qvjson {

namespace {

using Staff = QVNET_IVA_STAFF_COUNT_CONFIG;

constexpr Field kStaffRows[] = {
    QVJ_NUM(Staff, size),
    QVJ_NUM(Staff, nWidth),
    QVJ_NUM(Staff, nHeight),
    QVJ_NUM(Staff, nObjWidth),
    QVJ_OBJECT(Staff, ptStart, kIvaPointRows),
    QVJ_OBJECT(Staff, ptEnd, kIvaPointRows),
    QVJ_OBJECT(Staff, ptDirection, kIvaPointRows),
    QVJ_NUM(Staff, nPassFrames),
    QVJ_NUM(Staff, nMutiObjWidth),
    QVJ_NUM(Staff, nMutiObjWidthEdge),
    QVJ_NUM(Staff, nThreshBackDiff),
    QVJ_NUM(Staff, nThreshFrameDiff),
    QVJ_NUM(Staff, bStartPtLabel),
    QVJ_NUM(Staff, bEndPtLabel),
    QVJ_NUM(Staff, nHalfObjW),
};

}  // namespace

const RecordCodec kStaffCountDesc = {"CStaffCountConfigCodec", sizeof(Staff), kStaffRows, CountOf(kStaffRows),
                                     kBothDirs};

const ConfigEntry kStaffCountEntry = {"STAFF_COUNT_CONFIG", &kStaffCountDesc, kIvaGetPlain, kIvaSetPlain,
                                      "QVNET_IVA_GetStaffCountConfig", "QVNET_IVA_SetStaffCountConfig", 0};
const ConfigEntry kStaffCountExEntry = {"STAFF_COUNT_CONFIG", &kStaffCountDesc, kIvaGetChannel, kIvaSetChannel,
                                        "QVNET_IVA_GetStaffCountConfigEx", "QVNET_IVA_SetStaffCountConfigEx", 0};

namespace {
const ConfigEntry* const kEntries[] = {&kStaffCountEntry};
}  // namespace

ConfigTable StaffCountConfigs() noexcept { return ConfigTable{kEntries, sizeof kEntries / sizeof kEntries[0]}; }

}  // namespace qvjson
