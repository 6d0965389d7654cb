// Exports of the face analytics configurations.
#include "jsonconfig/codecs_iva.h"
#include "jsonconfig/config_frames.h"
#include "qvnetsdk.h"

using qvjson::ExportArgs;

extern "C" {

QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_GetFaceArea(QVNET_HANDLE lLoginID, QVNET_IVA_FACE_AREA* pArea,
                                                      int32_t nChannel) {
  return qvjson::GetConfigExport(qvjson::kFaceAreaEntry, lLoginID, pArea, ExportArgs::Channel(nChannel));
}
QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_SetFaceArea(QVNET_HANDLE lLoginID, const QVNET_IVA_FACE_AREA* pArea,
                                                      int32_t nChannel) {
  return qvjson::SetConfigExport(qvjson::kFaceAreaEntry, lLoginID, pArea, ExportArgs::Channel(nChannel));
}
QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_GetFaceDetect(QVNET_HANDLE lLoginID, QVNET_IVA_FACE_DETECT* pDetect,
                                                        int32_t nChannel) {
  return qvjson::GetConfigExport(qvjson::kFaceDetectEntry, lLoginID, pDetect, ExportArgs::Channel(nChannel));
}
QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_SetFaceDetect(QVNET_HANDLE lLoginID, const QVNET_IVA_FACE_DETECT* pDetect,
                                                        int32_t nChannel) {
  return qvjson::SetConfigExport(qvjson::kFaceDetectEntry, lLoginID, pDetect, ExportArgs::Channel(nChannel));
}
QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_GetFaceOverlay(QVNET_HANDLE lLoginID, QVNET_IVA_FACE_OVERLAY* pOverlay,
                                                         int32_t nChannel) {
  return qvjson::GetConfigExport(qvjson::kFaceOverlayEntry, lLoginID, pOverlay, ExportArgs::Channel(nChannel));
}
QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_SetFaceOverlay(QVNET_HANDLE lLoginID, const QVNET_IVA_FACE_OVERLAY* pOverlay,
                                                         int32_t nChannel) {
  return qvjson::SetConfigExport(qvjson::kFaceOverlayEntry, lLoginID, pOverlay, ExportArgs::Channel(nChannel));
}
QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_GetFaceOverlayEx(QVNET_HANDLE lLoginID, QVNET_IVA_FACE_OVERLAY_EX* pOverlay,
                                                           int32_t nChannel) {
  return qvjson::GetConfigExport(qvjson::kFaceOverlayExEntry, lLoginID, pOverlay, ExportArgs::Channel(nChannel));
}
QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_SetFaceOverlayEx(QVNET_HANDLE lLoginID,
                                                           const QVNET_IVA_FACE_OVERLAY_EX* pOverlay, int32_t nChannel) {
  return qvjson::SetConfigExport(qvjson::kFaceOverlayExEntry, lLoginID, pOverlay, ExportArgs::Channel(nChannel));
}

}  // extern "C"
