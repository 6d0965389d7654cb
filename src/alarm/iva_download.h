// The analytics alarm-record download: for one alarm of an analytics recorder, a
// worker thread per login finds the alarm's record, lists its picture and clip items
// and downloads each item as a file (one download after the other, each a download by
// record file), then reports the end once to the host.
//
// Tasks live in g_mapIvaDownload (login -> task) under g_csIvaDownload and are shared
// by the map, their worker and whoever stops them, so a stop never touches a task its
// worker freed. The lock guards the map and the tasks' shared fields only: it is never
// held across a device call, a wait, a download's stop or a host callback, so the host
// may call any export from its report (on the worker's thread) without a deadlock.
#ifndef QV_ALARM_IVA_DOWNLOAD_H
#define QV_ALARM_IVA_DOWNLOAD_H

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>

#include "core/login_handles.h"
#include "core/sync.h"
#include "qvnetsdk.h"

// The directory buffer of a task and the path buffer of each file.
constexpr size_t kIvaDownloadPathBuffer = 260;

struct CIvaDownloadTask {
  LoginHandle m_lLogin = 0;
  uint32_t m_dwAlarmId = 0;
  char m_szDirectory[kIvaDownloadPathBuffer] = {};
  int32_t m_nDeviceType = 0;
  int32_t m_nMode = 0;
  QVNET_POS_CALLBACK m_pfPos = nullptr;
  QVNET_USER m_dwUser = 0;
  COSThread m_thread;
  // Auto-reset: signalled by the end of the download in progress and by a stop.
  COSEvent m_event;
  std::atomic<int32_t> m_bStop{0};
  // Set once the worker has done its work, before it reports: a stop from another
  // worker's report waits for this, not for the thread's end (two reports stopping
  // each other's task would otherwise wait for each other).
  std::mutex m_doneMutex;
  std::condition_variable m_doneCv;
  bool m_bDone = false;
};

COSCriticalSection& IvaDownloadLock();
std::map<LoginHandle, std::shared_ptr<CIvaDownloadTask>>& IvaDownloadMap();
#define g_csIvaDownload (IvaDownloadLock())
#define g_mapIvaDownload (IvaDownloadMap())

uint32_t IvaDownloadThread(void* task);
// The position callback of each download (user = the task): its end wakes the worker.
void QVNET_CALL IvaDownloadPosCallBack(QVNET_HANDLE handle, uint32_t total, uint32_t done, QVNET_USER task);
// The alarm's picture and clip items (12 bytes each) under a reference on the login;
// 1 or 0 with the error recorded.
int32_t IvaQueryPictureRecord(LoginHandle login, int32_t channel, const QVNET_DATE_TIME* start,
                              const QVNET_DATE_TIME* end, uint32_t selector1, uint32_t selector2, void* buffer,
                              int32_t size, int32_t* count, int32_t waitMs, uint32_t further);
// The file name of an item (kind at byte 9, number at 8, packed time at 4) after the
// directory and the separator; false when directory, separator and name would not
// stay below the path buffer.
bool IvaDownloadItemPath(const char* directory, const uint8_t* item, char* path, size_t size);
// The record a download by record file asks the device for one item.
QVNET_RECORDFILE_INFO IvaDownloadItemRecord(const uint8_t* item);

// Logout of a device: stops its task. Clean-up: stops every task. The manager's close
// path runs them between the search module's playbacks and its downloads, which the
// tasks' files are.
void IvaDownloadCloseDevice(LoginHandle login);
void IvaDownloadStopAll();
// Tasks registered, and workers still running (tests).
size_t IvaDownloadTaskCount();
uint32_t IvaDownloadRunningWorkers();
// Makes the next worker starts fail as a system without threads left would (tests).
void SetIvaDownloadThreadFailureForTest(bool fail);

#endif  // QV_ALARM_IVA_DOWNLOAD_H
