// The audio-file upload exports.
#include "core/exports/export_shapes.h"
#include "core/manager.h"
#include "media/audio_upload.h"
#include "qvnetsdk.h"

extern "C" {

QVNET_API QVNET_HANDLE QVNET_CALL QVNET_UploadAudio(QVNET_HANDLE lLoginID, uint32_t dwValue1, uint32_t dwValue2,
                                                    const char* pchFilePath, uint32_t dwValue4,
                                                    QVNET_POS_CALLBACK cbUploadPos, QVNET_USER dwUser) {
  return GetManager().m_pAudioUpload->StartUpload(lLoginID, dwValue1, dwValue2, pchFilePath, dwValue4, cbUploadPos,
                                                  dwUser);
}

QVNET_API QVNET_BOOL QVNET_CALL QVNET_StopUploadAudio(QVNET_HANDLE lUploadHandle) {
  return GetManager().m_pAudioUpload->StopUpload(lUploadHandle) != 0 ? TRUE : FALSE;
}

}  // extern "C"
