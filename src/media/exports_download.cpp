// The download exports.
#include "core/exports/export_shapes.h"
#include "core/manager.h"
#include "media/search_record_playback.h"
#include "qvnetsdk.h"

namespace {

CSearchRecordAndPlayBack& Module() { return *GetManager().m_pSearchRecord; }

}  // namespace

extern "C" {

QVNET_API QVNET_HANDLE QVNET_CALL QVNET_DownloadByRecordFile(QVNET_HANDLE lLoginID,
                                                             LPQVNET_RECORDFILE_INFO lpRecordFile,
                                                             const char* sSavedFileName,
                                                             QVNET_POS_CALLBACK cbDownLoadPos, QVNET_USER dwUserData) {
  return qvexport::LoginModuleResult(lLoginID, [&] {
    return Module().DownloadByRecordFile(lLoginID, lpRecordFile, sSavedFileName, cbDownLoadPos, dwUserData);
  });
}

QVNET_API QVNET_HANDLE QVNET_CALL QVNET_DownloadByTime(QVNET_HANDLE lLoginID, int32_t nChannelId,
                                                       int32_t nRecordFileType, LPQVNET_DATE_TIME tmStart,
                                                       LPQVNET_DATE_TIME tmEnd, const char* sSavedFileName,
                                                       QVNET_TIME_DOWNLOAD_POS_CALLBACK cbTimeDownLoadPos,
                                                       QVNET_USER dwUserData) {
  return qvexport::LoginModuleResult(lLoginID, [&] {
    return Module().DownloadByTime(lLoginID, nChannelId, nRecordFileType, tmStart, tmEnd, sSavedFileName,
                                   cbTimeDownLoadPos, dwUserData);
  });
}

QVNET_API QVNET_BOOL QVNET_CALL QVNET_StopDownload(QVNET_HANDLE lFileHandle) {
  return qvexport::DirectBoolean([&] { return Module().StopDownload(lFileHandle); });
}

QVNET_API QVNET_BOOL QVNET_CALL QVNET_GetDownloadPos(QVNET_HANDLE lFileHandle, uint32_t* nTotalSize,
                                                     uint32_t* nDownLoadSize) {
  return qvexport::DirectBoolean([&] { return Module().GetDownloadPos(lFileHandle, nTotalSize, nDownLoadSize); });
}

QVNET_API QVNET_BOOL QVNET_CALL QVNET_SetDownloadFileMode(QVNET_HANDLE lLoginID, uint32_t dwFileMode) {
  return qvexport::LoginHandleOnly(lLoginID, [&] { Module().SetDownloadFileMode(lLoginID, dwFileMode); });
}

QVNET_API QVNET_HANDLE QVNET_CALL QVNET_IVA_DownloadFile(QVNET_HANDLE lLoginID, const char* sDirectory,
                                                         const QVNET_IVA_DOWNLOAD_REQUEST* lpRequest,
                                                         QVNET_POS_CALLBACK cbDownLoadPos, QVNET_USER dwUserData) {
  return qvexport::LoginModuleResult(
      lLoginID, [&] { return Module().IVA_DownloadFile(lLoginID, sDirectory, lpRequest, cbDownLoadPos, dwUserData); });
}

}  // extern "C"
