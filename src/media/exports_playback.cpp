// The record search, playback and playback control exports.
#include <cstring>

#include "core/exports/export_shapes.h"
#include "core/manager.h"
#include "jsonconfig/codecs_switches.h"
#include "jsonconfig/dev_enable.h"
#include "media/search_record_playback.h"
#include "qvnetsdk.h"

namespace {

CSearchRecordAndPlayBack& Module() { return *GetManager().m_pSearchRecord; }

// True when the device's function switches offer record download ("RC_DOWN" with bit
// 0x1); false, with *readFailed, when they cannot be read (the read's own error stands).
bool HasRecordDownload(QVNET_HANDLE login, bool* readFailed) {
  QVNET_DEV_ENABLE_INFO info;
  std::memset(&info, 0, sizeof info);
  *readFailed = QvDevEnable(login, &info) == FALSE;
  return !*readFailed && qvjson::DevEnableOffers(info, qvjson::kSwitchRecordDownload, qvjson::kSwitchRecordDownloadBit);
}

// The file-name forms of playback and download: offered only where the device's
// switches offer record download. The host's name stands in the entry for the call
// to open(); the entry keeps its own after.
template <typename Open>
QVNET_HANDLE ByHostFileName(QVNET_HANDLE login, LPQVNET_RECORDFILE_INFO entry, const char* name, Open open) {
  qvexport::LoginReference ref(GetManager(), login);
  if (!ref.Held()) return 0;
  bool readFailed = false;
  if (!HasRecordDownload(login, &readFailed)) {
    if (!readFailed) CManager::SetLastError(QvErrorCode(QVNET_ERROR_UNSUPPORTED));
    return 0;
  }
  if (entry == nullptr || name == nullptr) {
    CManager::SetLastError(QvErrorCode(QVNET_ERROR_INVALID_ARG));
    return 0;
  }
  char kept[sizeof entry->filename];
  std::memcpy(kept, entry->filename, sizeof kept);
  std::memset(entry->filename, 0, sizeof entry->filename);
  std::memcpy(entry->filename, name, strnlen(name, sizeof entry->filename));
  const QVNET_HANDLE handle = open();
  std::memcpy(entry->filename, kept, sizeof kept);
  return handle;
}

}  // namespace

extern "C" {

// ---- Record search

QVNET_API QVNET_BOOL QVNET_CALL QVNET_QueryRecordFile(QVNET_HANDLE lLoginID, int32_t nChannelId,
                                                      int32_t nRecordFileType, LPQVNET_DATE_TIME tmStart,
                                                      LPQVNET_DATE_TIME tmEnd, const char* pchCardid,
                                                      LPQVNET_RECORDFILE_INFO lpRecordFile, int32_t maxlen,
                                                      int32_t* filecount, int32_t waittime, QVNET_BOOL bTime) {
  return qvexport::LoginModuleResult(lLoginID, [&]() -> QVNET_BOOL {
    return Module().QueryRecordFile(lLoginID, nChannelId, nRecordFileType, tmStart, tmEnd, pchCardid, lpRecordFile,
                                    maxlen, filecount, waittime, bTime);
  });
}

QVNET_API QVNET_BOOL QVNET_CALL QVNET_QueryRecordTime(QVNET_HANDLE lLoginID, int32_t nChannelId,
                                                      int32_t nRecordFileType, LPQVNET_DATE_TIME tmStart,
                                                      LPQVNET_DATE_TIME tmEnd, const char* pchCardid,
                                                      QVNET_BOOL* bResult, int32_t waittime) {
  return qvexport::LoginModuleResult(lLoginID, [&]() -> QVNET_BOOL {
    return Module().QueryRecordTime(lLoginID, nChannelId, nRecordFileType, tmStart, tmEnd, pchCardid, bResult,
                                    waittime);
  });
}

QVNET_API QVNET_BOOL QVNET_CALL QVNET_QueryFurthestRecordTime(QVNET_HANDLE lLoginID, int32_t nRecordFileType,
                                                              const char* pchCardid,
                                                              QVNET_FURTHEST_RECORD_TIME* pFurthrestTime,
                                                              int32_t nWaitTime) {
  return qvexport::LoginModuleResult(lLoginID, [&]() -> QVNET_BOOL {
    return Module().QueryFurthestRecordTime(lLoginID, nRecordFileType, pchCardid, pFurthrestTime, nWaitTime);
  });
}

QVNET_API QVNET_HANDLE QVNET_CALL QVNET_FindFile(QVNET_HANDLE lLoginID, int32_t nChannelId, int32_t nRecordFileType,
                                                 const char* cardid, LPQVNET_DATE_TIME time_start,
                                                 LPQVNET_DATE_TIME time_end, QVNET_BOOL bTime, int32_t waittime) {
  return qvexport::LoginModuleResult(lLoginID, [&] {
    return Module().FindFile(lLoginID, nChannelId, nRecordFileType, cardid, time_start, time_end, bTime, waittime);
  });
}

QVNET_API int32_t QVNET_CALL QVNET_FindNextFile(QVNET_HANDLE lFindHandle, LPQVNET_RECORDFILE_INFO lpFindData) {
  return qvexport::DirectModuleResult([&] { return Module().FindNextFile(lFindHandle, lpFindData); });
}

QVNET_API QVNET_BOOL QVNET_CALL QVNET_FindClose(QVNET_HANDLE lFindHandle) {
  return qvexport::DirectModuleResult([&] { return Module().FindClose(lFindHandle); }) >= 0 ? TRUE : FALSE;
}

QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_QueryRecordFile(QVNET_HANDLE lLoginID, int32_t nChannelId,
                                                          LPQVNET_DATE_TIME tmStart, LPQVNET_DATE_TIME tmEnd,
                                                          uint32_t dwParam1, uint32_t dwParam2, void* pBuffer,
                                                          int32_t nBufLen, int32_t* pnCount, int32_t nWaitTime,
                                                          int32_t nMode, int32_t nDeviceType) {
  return qvexport::LoginModuleResult(lLoginID, [&]() -> QVNET_BOOL {
    return Module().IVA_QueryRecordFile(lLoginID, nChannelId, tmStart, tmEnd, dwParam1, dwParam2, pBuffer, nBufLen,
                                        pnCount, nWaitTime, nMode, nDeviceType);
  });
}

// ---- Playback

QVNET_API QVNET_HANDLE QVNET_CALL QVNET_PlayBackByRecordFile(QVNET_HANDLE lLoginID,
                                                             LPQVNET_RECORDFILE_INFO lpRecordFile, void* hWnd,
                                                             QVNET_POS_CALLBACK cbDownLoadPos, QVNET_USER dwUserData) {
  return qvexport::LoginModuleResult(
      lLoginID, [&] { return Module().PlayBackByRecordFile(lLoginID, lpRecordFile, hWnd, cbDownLoadPos, dwUserData); });
}

QVNET_API QVNET_HANDLE QVNET_CALL QVNET_PlayBackByRecordFileEx(QVNET_HANDLE lLoginID,
                                                               LPQVNET_RECORDFILE_INFO lpRecordFile, void* hWnd,
                                                               QVNET_POS_CALLBACK cbDownLoadPos, QVNET_USER dwPosUser,
                                                               QVNET_PLAYBACK_DATA_CALLBACK fDownLoadDataCallBack,
                                                               QVNET_USER dwDataUser) {
  return qvexport::LoginModuleResult(lLoginID, [&] {
    return Module().PlayBackByRecordFileEx(lLoginID, lpRecordFile, hWnd, cbDownLoadPos, dwPosUser,
                                           fDownLoadDataCallBack, dwDataUser);
  });
}

QVNET_API QVNET_HANDLE QVNET_CALL QVNET_PlayBackByRecordFileV3(QVNET_HANDLE lLoginID,
                                                               LPQVNET_RECORDFILE_INFO lpRecordFile, void* hWnd,
                                                               QVNET_POS_CALLBACK cbDownLoadPos, QVNET_USER dwPosUser,
                                                               QVNET_PLAYBACK_DATA_CALLBACK fDownLoadDataCallBack,
                                                               const char* pchFileName, QVNET_USER dwDataUser) {
  return ByHostFileName(lLoginID, lpRecordFile, pchFileName, [&] {
    return QVNET_PlayBackByRecordFileEx(lLoginID, lpRecordFile, hWnd, cbDownLoadPos, dwPosUser, fDownLoadDataCallBack,
                                        dwDataUser);
  });
}

QVNET_API QVNET_HANDLE QVNET_CALL QVNET_DownloadByRecordFileEx(QVNET_HANDLE lLoginID,
                                                               LPQVNET_RECORDFILE_INFO lpRecordFile,
                                                               const char* sSavedFileName,
                                                               QVNET_POS_CALLBACK cbDownLoadPos,
                                                               const char* pchFileName, QVNET_USER dwUserData) {
  return ByHostFileName(lLoginID, lpRecordFile, pchFileName, [&] {
    return Module().DownloadByRecordFile(lLoginID, lpRecordFile, sSavedFileName, cbDownLoadPos, dwUserData);
  });
}

QVNET_API QVNET_HANDLE QVNET_CALL QVNET_PlayBackByTime(QVNET_HANDLE lLoginID, int32_t nChannelID,
                                                       LPQVNET_DATE_TIME lpStartTime, LPQVNET_DATE_TIME lpStopTime,
                                                       void* hWnd, QVNET_POS_CALLBACK cbDownLoadPos,
                                                       QVNET_USER dwPosUser) {
  return qvexport::LoginModuleResult(lLoginID, [&] {
    return Module().PlayBackByTime(lLoginID, nChannelID, lpStartTime, lpStopTime, cbDownLoadPos, dwPosUser, hWnd);
  });
}

QVNET_API QVNET_HANDLE QVNET_CALL QVNET_PlayBackByTimeEx(QVNET_HANDLE lLoginID, int32_t nChannelID,
                                                         LPQVNET_DATE_TIME lpStartTime, LPQVNET_DATE_TIME lpStopTime,
                                                         void* hWnd, QVNET_POS_CALLBACK cbDownLoadPos,
                                                         QVNET_USER dwPosUser,
                                                         QVNET_PLAYBACK_DATA_CALLBACK fDownLoadDataCallBack,
                                                         QVNET_USER dwDataUser) {
  return qvexport::LoginModuleResult(lLoginID, [&] {
    return Module().PlayBackByTimeEx(lLoginID, nChannelID, lpStartTime, lpStopTime, cbDownLoadPos, dwPosUser, hWnd,
                                     fDownLoadDataCallBack, dwDataUser);
  });
}

QVNET_API QVNET_BOOL QVNET_CALL QVNET_StopPlayBack(QVNET_HANDLE lPlayHandle) {
  return qvexport::DirectBoolean([&] { return Module().StopPlayBack(lPlayHandle); });
}

// ---- Playback control

QVNET_API QVNET_BOOL QVNET_CALL QVNET_PausePlayBack(QVNET_HANDLE lPlayHandle, QVNET_BOOL bPause) {
  return qvexport::DirectBoolean([&] { return Module().PausePlayBack(lPlayHandle, bPause); });
}

QVNET_API QVNET_BOOL QVNET_CALL QVNET_SeekPlayBack(QVNET_HANDLE lPlayHandle, uint32_t offsettime,
                                                   uint32_t offsetbyte) {
  return qvexport::DirectBoolean([&] { return Module().SeekPlayBack(lPlayHandle, offsettime, offsetbyte); });
}

QVNET_API QVNET_BOOL QVNET_CALL QVNET_StepPlayBack(QVNET_HANDLE lPlayHandle, QVNET_BOOL bStop) {
  return qvexport::DirectBoolean([&] { return Module().StepPlayBack(lPlayHandle, bStop); });
}

QVNET_API QVNET_BOOL QVNET_CALL QVNET_FastPlayBack(QVNET_HANDLE lPlayHandle) {
  return qvexport::DirectBoolean([&] { return Module().FastPlayBack(lPlayHandle); });
}

QVNET_API QVNET_BOOL QVNET_CALL QVNET_SlowPlayBack(QVNET_HANDLE lPlayHandle) {
  return qvexport::DirectBoolean([&] { return Module().SlowPlayBack(lPlayHandle); });
}

QVNET_API QVNET_BOOL QVNET_CALL QVNET_NormalPlayBack(QVNET_HANDLE lPlayHandle) {
  return qvexport::DirectBoolean([&] { return Module().NormalPlayBack(lPlayHandle); });
}

QVNET_API QVNET_BOOL QVNET_CALL QVNET_SetFramePlayBack(QVNET_HANDLE lPlayHandle, uint32_t framenum) {
  return qvexport::DirectBoolean([&] { return Module().SetFramePlayBack(lPlayHandle, framenum); });
}

QVNET_API QVNET_BOOL QVNET_CALL QVNET_GetPlayBackOsdTime(QVNET_HANDLE lPlayHandle, LPQVNET_DATE_TIME lpOsdTime,
                                                         LPQVNET_DATE_TIME lpStartTime, LPQVNET_DATE_TIME lpEndTime) {
  return qvexport::DirectBoolean(
      [&] { return Module().GetPlayBackOsdTime(lPlayHandle, lpOsdTime, lpStartTime, lpEndTime); });
}

}  // extern "C"
