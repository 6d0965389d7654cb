// Remote snapshots: a device takes a picture and sends it back through the
// snapshot-receive callback, which the engine calls directly.
#ifndef QV_MEDIA_SNAP_PICTURE_H
#define QV_MEDIA_SNAP_PICTURE_H

#include <atomic>
#include <cstdint>

#include "qvnetsdk.h"

class CManager;

// The snapshot-receive callback: the five values the engine delivers with a
// snapshot (the fifth is the key of the snapshot), then the user word.
typedef int32_t(QVNET_CALL* QvSnapRevCallback)(QVNET_USER value1, QVNET_USER value2, QVNET_USER value3,
                                               QVNET_USER value4, QVNET_USER key, QVNET_USER user);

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

  CManager* Manager() const { return m_pManager; }

 private:
  static inline std::atomic<QvSnapRevCallback> s_libraryDispatcher{nullptr};

  QvSnapRevCallback m_pfSnapRevCallBack = nullptr;
  QVNET_USER m_dwSnapRevUser = 0;
  CManager* m_pManager;
};

#endif  // QV_MEDIA_SNAP_PICTURE_H
