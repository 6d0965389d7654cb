// Record search held in a handle: FindFile collects the entries of a range once,
// FindNextFile hands them out one at a time, FindClose (or logout, or clean-up) frees
// what is left. The handle is the address of the search's record, looked up in the
// find list under the find lock before any use.
#include <new>

#include "core/device_open.h"
#include "core/last_error.h"
#include "core/manager.h"
#include "media/search_record_playback.h"

namespace {

constexpr int32_t kInvalidHandle = QvErrorCode(QVNET_ERROR_INVALID_HANDLE);
constexpr int32_t kInvalidArg = QvErrorCode(QVNET_ERROR_INVALID_ARG);

}  // namespace

QVNET_HANDLE CSearchRecordAndPlayBack::FindFile(LoginHandle login, int32_t channel, int32_t type, const char* text,
                                                const QVNET_DATE_TIME* start, const QVNET_DATE_TIME* end,
                                                int32_t flag, int32_t waitMs) {
  // From the device's first request until the search is listed.
  CDeviceOpen opening(*m_pManager, login);
  if (opening.RefusedRecorded()) return 0;
  CFindFileInfo* find = new (std::nothrow) CFindFileInfo();
  if (find == nullptr) {
    CManager::SetLastError(QvErrorCode(QVNET_ERROR_SYSTEM));
    return 0;
  }
  find->login = login;
  const int32_t r = FindFileCore(login, channel, type, start, end, text, waitMs, flag, &find->files);
  if (r < 0) {
    delete find;
    CManager::SetLastError(r);
    return 0;
  }
  try {
    COSAutoLock lock(m_csFindFile);
    m_lstFindFile.push_back(find);
  } catch (const std::bad_alloc&) {
    delete find;
    CManager::SetLastError(QvErrorCode(QVNET_ERROR_SYSTEM));
    return 0;
  }
  return reinterpret_cast<QVNET_HANDLE>(find);
}

int32_t CSearchRecordAndPlayBack::FindNextFile(QVNET_HANDLE handle, QVNET_RECORDFILE_INFO* out) {
  if (out == nullptr) {
    CManager::SetLastError(kInvalidArg);
    return -1;
  }
  *out = QVNET_RECORDFILE_INFO();
  COSAutoLock lock(m_csFindFile);
  for (CFindFileInfo* find : m_lstFindFile) {
    if (reinterpret_cast<QVNET_HANDLE>(find) != handle) continue;
    if (find->files.empty()) return 0;
    *out = find->files.front();
    find->files.pop_front();
    return 1;
  }
  CManager::SetLastError(kInvalidHandle);
  return -1;
}

int32_t CSearchRecordAndPlayBack::FindClose(QVNET_HANDLE handle) {
  CFindFileInfo* find = nullptr;
  {
    COSAutoLock lock(m_csFindFile);
    for (auto it = m_lstFindFile.begin(); it != m_lstFindFile.end(); ++it) {
      if (reinterpret_cast<QVNET_HANDLE>(*it) == handle) {
        find = *it;
        m_lstFindFile.erase(it);
        break;
      }
    }
  }
  if (find == nullptr) {
    CManager::SetLastError(kInvalidHandle);
    return -1;
  }
  delete find;
  return 0;
}

void CSearchRecordAndPlayBack::CloseAllFindFile() {
  std::list<CFindFileInfo*> all;
  {
    COSAutoLock lock(m_csFindFile);
    all.swap(m_lstFindFile);
  }
  for (CFindFileInfo* find : all) delete find;
}

size_t CSearchRecordAndPlayBack::GetFindCount() {
  COSAutoLock lock(m_csFindFile);
  return m_lstFindFile.size();
}
