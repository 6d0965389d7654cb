// Remote snapshots: a device takes a picture and sends it back through the
// snapshot-receive callback, which the engine calls directly.
#ifndef QV_MEDIA_SNAP_PICTURE_H
#define QV_MEDIA_SNAP_PICTURE_H

#include <atomic>
#include <cstdint>
#include <mutex>
#include <set>
#include <utility>

#include "core/login_handles.h"
#include "engine/qvdvr.h"
#include "media/snap_blocks.h"
#include "qvnetsdk.h"

class CManager;



class CSnapPicture {
 public:
  explicit CSnapPicture(CManager* manager) : m_pManager(manager) {}
  CSnapPicture(const CSnapPicture&) = delete;
  CSnapPicture& operator=(const CSnapPicture&) = delete;

  // Stores the snapshot-receive callback and its user word as one pair. The
  // callers hold the manager's device-list lock.
  void SetSnapRevCallBack(QvSnapRevCallback callback, QVNET_USER user) {
    m_pfSnapRevCallBack = callback;
    m_dwSnapRevUser = user;
  }
  // The stored pair (callers hold the same lock).
  void GetSnapRevCallBack(QvSnapRevCallback* callback, QVNET_USER* user) const {
    if (callback != nullptr) *callback = m_pfSnapRevCallBack;
    if (user != nullptr) *user = m_dwSnapRevUser;
  }

  // The library's own snapshot dispatcher, which every start of the library
  // installs as the snapshot-receive callback (user word 0) before anything else,
  // so that snapshots reach the callbacks registered per key. The registry that
  // owns the dispatcher registers it here once; null until then.
  static void SetLibraryDispatcher(QvSnapRevCallback dispatcher) {
    s_libraryDispatcher.store(dispatcher, std::memory_order_release);
  }
  static QvSnapRevCallback GetLibraryDispatcher() { return s_libraryDispatcher.load(std::memory_order_acquire); }
  // Installs the library's dispatcher with user word 0 (callers hold the manager's
  // device-list lock).
  void InstallLibraryDispatcher() { SetSnapRevCallBack(GetLibraryDispatcher(), 0); }

  // Asks for a snapshot: closes the login's open snapshot channel of the first
  // request word, opens a new one carrying the stored callback pair. 1 when it opened;
  // 0 (QVNET_ERROR_INVALID_HANDLE recorded for a login not listed).
  int32_t SnapPicture(LoginHandle login, const uint32_t request[10]);
  // Logout: closes the login's snapshot channels; 0.
  int32_t CloseDevice(LoginHandle login);
  static int32_t QVDVR_CALL ChannelStatusCallBack(void* user);

  CManager* Manager() const { return m_pManager; }

 private:
  // The (login, sub-index) pairs whose snapshot channel may still be open.
  std::mutex m_mtxOpen;
  std::set<std::pair<LoginHandle, uint32_t>> m_setOpen;

  static inline std::atomic<QvSnapRevCallback> s_libraryDispatcher{nullptr};

  QvSnapRevCallback m_pfSnapRevCallBack = nullptr;
  QVNET_USER m_dwSnapRevUser = 0;
  CManager* m_pManager;
};

#endif  // QV_MEDIA_SNAP_PICTURE_H
