// Face analytics: face and excluded areas, detection, and the overlay in its plain
// and Ex forms.
#include "jsonconfig/codecs_iva.h"

namespace qvjson {

namespace {

using Area = QVNET_IVA_FACE_AREA;
using AreaItem = QVNET_IVA_FACE_AREA_ITEM;
using Detect = QVNET_IVA_FACE_DETECT;
using Overlay = QVNET_IVA_FACE_OVERLAY;
using OverlayEx = QVNET_IVA_FACE_OVERLAY_EX;

constexpr Field kAreaItemRows[] = {
    QVJ_NUM(AreaItem, nMinFace),
    QVJ_NUM(AreaItem, nMaxFace),
    QVJ_OBJECT(AreaItem, area, kIvaRectRows),
};
constexpr Field kAreaRows[] = {
    QVJ_NUM(Area, nSize),
    QVJ_NUM(Area, nValidNum),
    // The record holds one face area: "faceArea"[0] when nValidNum is at least 1.
    MakeObjectArray("faceArea", offsetof(Area, faceArea), 1, sizeof(AreaItem), kAreaItemRows, CountOf(kAreaItemRows))
        .CountedBy(QVJ_COUNT(Area, nValidNum)),
    QVJ_NUM(Area, nNoProcNum),
    QVJ_OBJECT_ARRAY(Area, nNoProcArea, kIvaRectRows).CountedBy(QVJ_COUNT(Area, nNoProcNum)),
};
constexpr Field kDetectRows[] = {
    QVJ_NUM(Detect, nSize),     QVJ_NUM(Detect, nChannel), QVJ_NUM(Detect, nIntervalTime),
    QVJ_NUM(Detect, nModeType), QVJ_NUM(Detect, nScore),
};
constexpr Field kOverlayRows[] = {
    QVJ_NUM(Overlay, nSize),        QVJ_NUM(Overlay, nChannel),
    QVJ_NUM(Overlay, nOverlayTime), QVJ_NUM(Overlay, nOverlayMode),
    QVJ_OBJECT(Overlay, position, kIvaRectRows),
};
constexpr Field kOverlayExRows[] = {
    QVJ_NUM(OverlayEx, nSize),        QVJ_NUM(OverlayEx, nChannel),   QVJ_NUM(OverlayEx, nOverlayTime),
    QVJ_NUM(OverlayEx, nOverlayMode), QVJ_NUM(OverlayEx, nAlarmRect),
    QVJ_OBJECT_ARRAY(OverlayEx, position, kIvaRectRows).CountedBy(QVJ_COUNT(OverlayEx, nAlarmRect)),
};

}  // namespace

const RecordCodec kFaceAreaDesc = {"CFaceAreaCodec", sizeof(Area), kAreaRows, CountOf(kAreaRows), kBothDirs};
const RecordCodec kFaceDetectDesc = {"CFaceDetectCodec", sizeof(Detect), kDetectRows, CountOf(kDetectRows),
                                     kBothDirs};
const RecordCodec kFaceOverlayDesc = {"CFaceOverlayCodec", sizeof(Overlay), kOverlayRows, CountOf(kOverlayRows),
                                      kBothDirs};
const RecordCodec kFaceOverlayExDesc = {"CFaceOverlayCodec", sizeof(OverlayEx), kOverlayExRows,
                                        CountOf(kOverlayExRows), kBothDirs};

const ConfigEntry kFaceAreaEntry = {"FACE_AREA_PARAM", &kFaceAreaDesc, kIvaGetChannel, kIvaSetChannel,
                                    "QVNET_IVA_GetFaceArea", "QVNET_IVA_SetFaceArea", 0};
const ConfigEntry kFaceDetectEntry = {"FACE_DETECT_PARAM", &kFaceDetectDesc, kIvaGetChannel, kIvaSetChannel,
                                      "QVNET_IVA_GetFaceDetect", "QVNET_IVA_SetFaceDetect", 0};
const ConfigEntry kFaceOverlayEntry = {"FACE_OVERLAY_PARAM", &kFaceOverlayDesc, kIvaGetChannel, kIvaSetChannel,
                                       "QVNET_IVA_GetFaceOverlay", "QVNET_IVA_SetFaceOverlay", 0};
const ConfigEntry kFaceOverlayExEntry = {"FACE_OVERLAY_PARAM", &kFaceOverlayExDesc, kIvaGetChannel, kIvaSetChannel,
                                         "QVNET_IVA_GetFaceOverlayEx", "QVNET_IVA_SetFaceOverlayEx", 0};

namespace {
const ConfigEntry* const kEntries[] = {&kFaceAreaEntry, &kFaceDetectEntry, &kFaceOverlayEntry};
}  // namespace

ConfigTable FaceConfigs() noexcept { return ConfigTable{kEntries, sizeof kEntries / sizeof kEntries[0]}; }

}  // namespace qvjson
