// Record search, playback and download.
#ifndef QV_MEDIA_SEARCH_RECORD_PLAYBACK_H
#define QV_MEDIA_SEARCH_RECORD_PLAYBACK_H

#include <cstdint>

#include "core/last_error.h"
#include "core/login_handles.h"
#include "qvnetsdk.h"

class CManager;

class CSearchRecordAndPlayBack {
 public:
  explicit CSearchRecordAndPlayBack(CManager* manager) : m_pManager(manager) {}
  CSearchRecordAndPlayBack(const CSearchRecordAndPlayBack&) = delete;
  CSearchRecordAndPlayBack& operator=(const CSearchRecordAndPlayBack&) = delete;

  // Start of the library: runs Uninit; 0 or more is success.
  int32_t Init() { return Uninit(); }
  // Closes every record search, playback and download; 0, or negative when a close
  // failed. Nothing is open yet.
  int32_t Uninit() { return 0; }
  // Logout of a device: closes its searches, playbacks and downloads; 0 or more is
  // success.
  int32_t CloseDevice(LoginHandle login) {
    (void)login;
    return 0;
  }

  // The flux of a playback or download stream. No stream of this module runs yet:
  // every handle is unknown (QVNET_ERROR_INVALID_HANDLE).
  int32_t GetStatiscFlux(LoginHandle login, QVNET_HANDLE handle) {
    (void)login;
    (void)handle;
    return QvErrorCode(QVNET_ERROR_INVALID_HANDLE);
  }

  CManager* Manager() const { return m_pManager; }

 private:
  CManager* m_pManager;
};

#endif  // QV_MEDIA_SEARCH_RECORD_PLAYBACK_H
