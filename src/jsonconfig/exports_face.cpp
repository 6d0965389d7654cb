// Exports of the face analytics configurations.
#include "jsonconfig/codecs_iva.h"
#include "jsonconfig/config_export_shapes.h"

extern "C" {

QVJSON_CHANNEL_GET_EXPORT(QVNET_IVA_GetFaceArea, QVNET_IVA_FACE_AREA, kFaceAreaEntry)
QVJSON_CHANNEL_SET_EXPORT(QVNET_IVA_SetFaceArea, QVNET_IVA_FACE_AREA, kFaceAreaEntry)
QVJSON_CHANNEL_GET_EXPORT(QVNET_IVA_GetFaceDetect, QVNET_IVA_FACE_DETECT, kFaceDetectEntry)
QVJSON_CHANNEL_SET_EXPORT(QVNET_IVA_SetFaceDetect, QVNET_IVA_FACE_DETECT, kFaceDetectEntry)
QVJSON_CHANNEL_GET_EXPORT(QVNET_IVA_GetFaceOverlay, QVNET_IVA_FACE_OVERLAY, kFaceOverlayEntry)
QVJSON_CHANNEL_SET_EXPORT(QVNET_IVA_SetFaceOverlay, QVNET_IVA_FACE_OVERLAY, kFaceOverlayEntry)
QVJSON_CHANNEL_GET_EXPORT(QVNET_IVA_GetFaceOverlayEx, QVNET_IVA_FACE_OVERLAY_EX, kFaceOverlayExEntry)
QVJSON_CHANNEL_SET_EXPORT(QVNET_IVA_SetFaceOverlayEx, QVNET_IVA_FACE_OVERLAY_EX, kFaceOverlayExEntry)

}  // extern "C"
