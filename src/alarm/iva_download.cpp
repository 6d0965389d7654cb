// The analytics alarm-record download (see iva_download.h).
#include "alarm/iva_download.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <optional>
#include <vector>

#include "core/device_open.h"
#include "core/last_error.h"
#include "core/manager.h"
#include "media/search_record_playback.h"
#include "platform/debug_output.h"

namespace {

constexpr int32_t kAllChannels = 255;
constexpr int32_t kWaitMs = 3000;
constexpr uint32_t kPictureQueryType = 2;
constexpr uint32_t kFurtherClosing = 2;
constexpr int32_t kModeQueryOnly = 2;
constexpr int32_t kModeConfirm = 1;
constexpr uint32_t kItemSize = 12;
constexpr uint32_t kItemsMax = 32;
// The largest record of the analytics kinds (staff count).
constexpr uint32_t kRecordBuffer = 840;
constexpr uint32_t kDoneEnd = 0xFFFFFFFFu;
constexpr uint8_t kItemPrePicture = 2;
constexpr uint8_t kItemPicture = 3;
constexpr char kSeparator = '/';

std::atomic<uint32_t> g_running{0};
std::atomic<bool> g_failThreadForTest{false};

uint32_t LoadU32(const uint8_t* p) {
  uint32_t v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

// What the host is told at the end: (handle, total, done).
struct Report {
  QVNET_HANDLE handle;
  uint32_t total;
  uint32_t done;
};
constexpr Report Failed() { return Report{0, kDoneEnd, kDoneEnd}; }

// The task whose worker runs on this thread (null on other threads).
thread_local CIvaDownloadTask* t_worker = nullptr;

bool IsWorker(const CIvaDownloadTask& task) { return t_worker == &task; }

Report Run(const std::shared_ptr<CIvaDownloadTask>& ptask) {
  CIvaDownloadTask& task = *ptask;
  const QVNET_DATE_TIME zero{};
  uint8_t items[kItemSize * kItemsMax];
  int32_t n = 0;
  if (task.m_nMode == kModeQueryOnly) {
    std::memset(items, 0, sizeof items);
    if (IvaQueryPictureRecord(task.m_lLogin, kAllChannels, &zero, &zero, task.m_dwAlarmId, task.m_dwAlarmId, items,
                              sizeof items, &n, kWaitMs, kFurtherClosing) == 0)
      return Failed();
    return Report{task.m_lLogin, 0, kDoneEnd};
  }

  // The alarm's own record, in the layout of its kind.
  std::vector<uint8_t> record(kRecordBuffer, 0);
  int32_t count = 0;
  const QVNET_BOOL found =
      QVNET_IVA_QueryRecordFile(task.m_lLogin, kAllChannels, const_cast<QVNET_DATE_TIME*>(&zero),
                                const_cast<QVNET_DATE_TIME*>(&zero), task.m_dwAlarmId, task.m_dwAlarmId,
                                record.data(), static_cast<int32_t>(record.size()), &count, kWaitMs, 1,
                                task.m_nDeviceType);
  if (!found || count <= 0) {
    QvDebugOutputF("ID = %d, QVNET_IVA_QueryRecordFile nItemCount = 0, Skip!!!\n",
                   static_cast<int32_t>(task.m_dwAlarmId));
    return Report{0, 0, kDoneEnd};
  }
  const uint32_t id = LoadU32(record.data() + 4);
  const uint32_t further = task.m_nMode == kModeConfirm ? 0u : static_cast<uint32_t>(task.m_nMode);
  std::memset(items, 0, sizeof items);
  if (IvaQueryPictureRecord(task.m_lLogin, kAllChannels, &zero, &zero, id, id, items, sizeof items, &n, kWaitMs,
                            further) == 0)
    return Failed();
  if (n < 0) n = 0;
  if (n > static_cast<int32_t>(kItemsMax)) n = static_cast<int32_t>(kItemsMax);

  QVNET_HANDLE last = 0;
  if (further == 0) {
    for (int32_t i = 0; i < n; ++i) {
      if (task.m_bStop.load(std::memory_order_acquire) != 0) break;
      const uint8_t* item = items + static_cast<size_t>(i) * kItemSize;
      char path[kIvaDownloadPathBuffer];
      if (!IvaDownloadItemPath(task.m_szDirectory, item, path, sizeof path)) {
        last = 0;  // a download that cannot start
        break;
      }
      QVNET_RECORDFILE_INFO entry = IvaDownloadItemRecord(item);
      const QVNET_HANDLE handle = QVNET_DownloadByRecordFile(task.m_lLogin, &entry, path, &IvaDownloadPosCallBack,
                                                             reinterpret_cast<QVNET_USER>(ptask.get()));
      last = handle;
      if (handle < 1) break;
      // Until the download's end or a stop; the download is stopped without the lock.
      task.m_event.Wait(OS_INFINITE);
      QVNET_StopDownload(handle);
      if (task.m_bStop.load(std::memory_order_acquire) != 0) break;
    }
    if (task.m_nMode == kModeConfirm) {
      uint8_t closing[kItemSize * kItemsMax];
      int32_t m = 0;
      if (IvaQueryPictureRecord(task.m_lLogin, kAllChannels, &zero, &zero, id, id, closing, sizeof closing, &m,
                                kWaitMs, kFurtherClosing) == 0)
        return Failed();
    }
  }
  return Report{last, 0, kDoneEnd};
}

// Stops one task (taken from the map by the caller or still in it) and waits for its
// worker: for its end, or, when the caller is a worker itself (a host report calling
// in), only until that worker has done its work; its own worker does not wait.
void StopTask(const std::shared_ptr<CIvaDownloadTask>& task) {
  task->m_bStop.store(1, std::memory_order_release);
  task->m_event.Set();
  if (IsWorker(*task)) return;
  if (t_worker != nullptr) {
    std::unique_lock<std::mutex> lock(task->m_doneMutex);
    task->m_doneCv.wait(lock, [&] { return task->m_bDone; });
    return;
  }
  task->m_thread.Wait(OS_INFINITE);
}

}  // namespace

COSCriticalSection& IvaDownloadLock() {
  static auto* cs = new COSCriticalSection();
  return *cs;
}

std::map<LoginHandle, std::shared_ptr<CIvaDownloadTask>>& IvaDownloadMap() {
  static auto* m = new std::map<LoginHandle, std::shared_ptr<CIvaDownloadTask>>();
  return *m;
}

bool IvaDownloadItemPath(const char* directory, const uint8_t* item, char* path, size_t size) {
  if (directory == nullptr || item == nullptr || path == nullptr || size == 0) return false;
  const uint32_t packed = LoadU32(item + 4);
  const int number = static_cast<int>(item[8]) + 1;
  const uint8_t kind = item[9];
  int len;
  if (kind == kItemPrePicture) {
    len = std::snprintf(path, size, "%s%c%d_pre.JPG", directory, kSeparator, number);
  } else if (kind == kItemPicture) {
    len = std::snprintf(path, size, "%s%c%d.JPG", directory, kSeparator, number);
  } else {
    len = std::snprintf(path, size, "%s%c%.4d%.2d%.2d%.2d%.2d%.2d[%d].YAV", directory, kSeparator,
                        static_cast<int>(packed >> 26) + 2000, static_cast<int>(packed >> 22 & 0xF),
                        static_cast<int>(packed >> 17 & 0x1F), static_cast<int>(packed >> 12 & 0x1F),
                        static_cast<int>(packed >> 6 & 0x3F), static_cast<int>(packed & 0x3F), number);
  }
  return len > 0 && static_cast<size_t>(len) < size;
}

QVNET_RECORDFILE_INFO IvaDownloadItemRecord(const uint8_t* item) {
  QVNET_RECORDFILE_INFO entry;
  std::memset(&entry, 0, sizeof entry);
  const uint32_t packed = LoadU32(item + 4);
  entry.ch = item[8];
  // The year is the packed 6-bit field itself, as the device expects it.
  entry.starttime.dwYear = packed >> 26;
  entry.starttime.dwMonth = packed >> 22 & 0xF;
  entry.starttime.dwDay = packed >> 17 & 0x1F;
  entry.starttime.dwHour = packed >> 12 & 0x1F;
  entry.starttime.dwMinute = packed >> 6 & 0x3F;
  entry.starttime.dwSecond = packed & 0x3F;
  entry.reserved[0] = item[10];
  return entry;
}

int32_t IvaQueryPictureRecord(LoginHandle login, int32_t channel, const QVNET_DATE_TIME* start,
                              const QVNET_DATE_TIME* end, uint32_t selector1, uint32_t selector2, void* buffer,
                              int32_t size, int32_t* count, int32_t waitMs, uint32_t further) {
  CManager& manager = GetManager();
  if (manager.CheckLoginHandle(login, 1) != 0) {
    CManager::SetLastError(QvErrorCode(QVNET_ERROR_INVALID_HANDLE));
    return 0;
  }
  const int32_t r = manager.m_pSearchRecord->IVA_QueryPictureRecord(
      login, channel, start, end, selector1, selector2, buffer, size, count, waitMs,
      static_cast<int32_t>(kPictureQueryType), further);
  manager.ReleaseLoginHandle(login);
  return r;
}

void QVNET_CALL IvaDownloadPosCallBack(QVNET_HANDLE, uint32_t, uint32_t done, QVNET_USER user) {
  CIvaDownloadTask* task = reinterpret_cast<CIvaDownloadTask*>(user);
  if (task == nullptr) return;
  COSAutoLock lock(g_csIvaDownload);
  if (task->m_bStop.load(std::memory_order_acquire) == 0 && done == kDoneEnd) task->m_event.Set();
}

uint32_t IvaDownloadThread(void* arg) {
  std::shared_ptr<CIvaDownloadTask> task;
  {
    auto* held = static_cast<std::shared_ptr<CIvaDownloadTask>*>(arg);
    task = *held;
    delete held;
  }
  t_worker = task.get();
  const Report report = Run(task);
  {
    std::lock_guard<std::mutex> lock(task->m_doneMutex);
    task->m_bDone = true;
  }
  task->m_doneCv.notify_all();
  // Reported once, with no lock held: the host may stop, start or log out from here.
  if (task->m_pfPos != nullptr) task->m_pfPos(report.handle, report.total, report.done, task->m_dwUser);
  {
    COSAutoLock lock(g_csIvaDownload);
    auto it = g_mapIvaDownload.find(task->m_lLogin);
    if (it != g_mapIvaDownload.end() && it->second == task) g_mapIvaDownload.erase(it);
  }
  t_worker = nullptr;
  task.reset();
  g_running.fetch_sub(1, std::memory_order_acq_rel);
  return 0;
}

void IvaDownloadCloseDevice(LoginHandle login) { QVNET_IVA_StopDownload(login); }

void IvaDownloadStopAll() {
  std::map<LoginHandle, std::shared_ptr<CIvaDownloadTask>> tasks;
  {
    COSAutoLock lock(g_csIvaDownload);
    tasks.swap(g_mapIvaDownload);
  }
  for (auto& kv : tasks) StopTask(kv.second);
}

size_t IvaDownloadTaskCount() {
  COSAutoLock lock(g_csIvaDownload);
  return g_mapIvaDownload.size();
}

uint32_t IvaDownloadRunningWorkers() { return g_running.load(std::memory_order_acquire); }

void SetIvaDownloadThreadFailureForTest(bool fail) { g_failThreadForTest.store(fail, std::memory_order_release); }

extern "C" {

QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_StopDownload(QVNET_HANDLE lLoginID) {
  std::shared_ptr<CIvaDownloadTask> task;
  {
    COSAutoLock lock(g_csIvaDownload);
    auto it = g_mapIvaDownload.find(lLoginID);
    if (it == g_mapIvaDownload.end()) return TRUE;
    task = it->second;
  }
  StopTask(task);
  COSAutoLock lock(g_csIvaDownload);
  auto it = g_mapIvaDownload.find(lLoginID);
  if (it != g_mapIvaDownload.end() && it->second == task) g_mapIvaDownload.erase(it);
  return TRUE;
}

QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_DownloadFileIDVR(QVNET_HANDLE lLoginID, uint32_t dwAlarmId,
                                                           const char* sDirectory, int32_t nMode,
                                                           QVNET_POS_CALLBACK cbDownLoadPos, QVNET_USER dwUserData,
                                                           int32_t nDeviceType) {
  if (cbDownLoadPos == nullptr || sDirectory == nullptr ||
      strnlen(sDirectory, kIvaDownloadPathBuffer) >= kIvaDownloadPathBuffer)
    return FALSE;
  std::shared_ptr<CIvaDownloadTask> task;
  try {
    task = std::make_shared<CIvaDownloadTask>();
  } catch (const std::bad_alloc&) {
    return FALSE;
  }
  task->m_lLogin = lLoginID;
  task->m_dwAlarmId = dwAlarmId;
  std::memcpy(task->m_szDirectory, sDirectory, std::strlen(sDirectory));
  task->m_nDeviceType = nDeviceType;
  task->m_nMode = nMode;
  task->m_pfPos = cbDownLoadPos;
  task->m_dwUser = dwUserData;
  if (task->m_event.Create(0, 0) != 0) return FALSE;
  // A device being logged out takes no new task (one registered now would outlive the
  // logout's stop of its tasks). A handle that is not logged in is left to the
  // worker's queries, which refuse it.
  CManager& manager = GetManager();
  const bool listed = manager.CheckLoginHandle(lLoginID, 0) == 0;
  std::optional<CDeviceOpen> opening;
  // The login's running task is stopped first (also one that a racing call registered
  // meanwhile), then this one takes its place.
  for (;;) {
    if (listed) {
      opening.emplace(manager, lLoginID);
      if (opening->Refused()) return FALSE;
    }
    {
      COSAutoLock lock(g_csIvaDownload);
      if (g_mapIvaDownload.find(lLoginID) == g_mapIvaDownload.end()) {
        auto* arg = new (std::nothrow) std::shared_ptr<CIvaDownloadTask>(task);
        if (arg == nullptr) return FALSE;
        try {
          g_mapIvaDownload[lLoginID] = task;
        } catch (const std::bad_alloc&) {
          delete arg;
          return FALSE;
        }
        g_running.fetch_add(1, std::memory_order_acq_rel);
        if (g_failThreadForTest.load(std::memory_order_acquire) ||
            task->m_thread.Create(0, &IvaDownloadThread, arg, 0, nullptr) != 0) {
          g_running.fetch_sub(1, std::memory_order_acq_rel);
          g_mapIvaDownload.erase(lLoginID);
          delete arg;
          return FALSE;
        }
        return TRUE;
      }
    }
    // The stop waits for the old worker, which may be in a host report that logs the
    // device out: the open ends first (and begins again for the next try).
    opening.reset();
    QVNET_IVA_StopDownload(lLoginID);
  }
}

}  // extern "C"
