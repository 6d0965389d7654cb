// CRealPlayInfo: one open live stream or multi-picture preview, and the host's data
// callbacks that receive its data.
#ifndef QV_MEDIA_REAL_PLAY_INFO_H
#define QV_MEDIA_REAL_PLAY_INFO_H

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <mutex>

#include "qvnetsdk.h"

class CKRVideoRender;

// The host callbacks of a stream as one consistent set.
struct CRealDataSinks {
  QVNET_REALDATA_CALLBACK pfRealData = nullptr;
  QVNET_REALDATA_CALLBACK_EX pfRealDataEx = nullptr;
  uint32_t dwMask = 0;  // QVNET_DATA_MASK_* bits of the Ex callback
  QVNET_USER dwUser = 0;
};

class CRealPlayInfo {
 public:
  CRealPlayInfo() = default;
  CRealPlayInfo(const CRealPlayInfo&) = delete;
  CRealPlayInfo& operator=(const CRealPlayInfo&) = delete;

  // The engine's channel object: the stream's handle, 0 until the channel is open
  // (read by engine and player threads).
  QVNET_HANDLE GetHandle() const { return m_lChannel.load(std::memory_order_acquire); }
  void SetHandle(QVNET_HANDLE handle) { m_lChannel.store(handle, std::memory_order_release); }

  CRealDataSinks GetSinks() {
    std::lock_guard<std::mutex> lock(m_mtxData);
    return m_sinks;
  }
  // Setting either callback replaces the shared user word.
  void SetRealDataCallBack(QVNET_REALDATA_CALLBACK callback, QVNET_USER user) {
    std::lock_guard<std::mutex> lock(m_mtxData);
    m_sinks.pfRealData = callback;
    m_sinks.dwUser = user;
  }
  void SetRealDataCallBackEx(QVNET_REALDATA_CALLBACK_EX callback, QVNET_USER user, uint32_t mask) {
    std::lock_guard<std::mutex> lock(m_mtxData);
    m_sinks.pfRealDataEx = callback;
    m_sinks.dwUser = user;
    m_sinks.dwMask = mask;
  }

  // Set by the opener before the record is listed; afterwards under the list lock.
  int32_t m_nChannel = 0;
  // Read by the engine's data callback; cleared only once the channel is closed.
  std::atomic<CKRVideoRender*> m_pRender{nullptr};
  int32_t m_bSound = 0;
  int32_t m_nSubConnId = 0;

  // The save file and its write count (guarded by m_mtxData; m_bSaving mirrors
  // whether a file is open, so the data path skips the lock when none is).
  FILE* m_pSaveFile = nullptr;
  uint32_t m_dwWriteCount = 0;
  std::atomic<bool> m_bSaving{false};

  // Guards the sinks and the save file: held only for short copies and file writes,
  // never while a host callback runs.
  std::mutex m_mtxData;

 private:
  std::atomic<QVNET_HANDLE> m_lChannel{0};
  CRealDataSinks m_sinks;
};

#endif  // QV_MEDIA_REAL_PLAY_INFO_H
