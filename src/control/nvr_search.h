// A recorder's own search of network cameras: started and stopped through the
// engine's NVR-search channel; the values it reports go to one host callback.
#ifndef QV_CONTROL_NVR_SEARCH_H
#define QV_CONTROL_NVR_SEARCH_H

#include <cstdint>
#include <mutex>

#include "core/login_handles.h"
#include "engine/qvdvr.h"
#include "qvnetsdk.h"

class CManager;

class CNVRSearch {
 public:
  explicit CNVRSearch(CManager* manager) : m_pManager(manager) {}
  CNVRSearch(const CNVRSearch&) = delete;
  CNVRSearch& operator=(const CNVRSearch&) = delete;

  // Stores the host callback and its user word as one pair.
  void SetSearchCallBack(QVNET_NVR_SEARCH_CALLBACK callback, QVNET_USER user);
  // Closes the login's open search channel and opens a new one with the start flag
  // (0 stops the recorder's search): 1 when a channel came back, else 0 (with
  // QVNET_ERROR_INVALID_HANDLE recorded for a login that is not listed).
  int32_t Search(LoginHandle login, uint32_t start, uint32_t param);
  // Logout: closes the login's search channel; 0.
  int32_t CloseDevice(LoginHandle login);
  static void QVDVR_CALL SearchCallBack(intptr_t a, intptr_t b, intptr_t c, void* user);
  void DealSearchData(intptr_t a, intptr_t b, intptr_t c);

  CManager* Manager() const { return m_pManager; }

 private:
  // Written by the setter and read by the engine's thread as one pair.
  std::mutex m_mutex;
  QVNET_NVR_SEARCH_CALLBACK m_callback = nullptr;
  QVNET_USER m_user = 0;
  CManager* m_pManager;
};

#endif  // QV_CONTROL_NVR_SEARCH_H
