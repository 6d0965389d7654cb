// The host's library-wide callbacks and the per-login message callbacks and routes,
// kept under the device-list lock; the event thread reads them per batch.
#include "core/manager.h"

// ---------------------------------------------------------------------------
// Host callbacks

void CManager::SetDisConnectCallBack(QVNET_DISCONNECT_CALLBACK fn, QVNET_USER user) {
  COSAutoLock lock(m_csDevices);
  m_pfDisConnect = fn;
  m_dwDisConnectUser = user;
}

void CManager::GetDisConnectCallBack(QVNET_DISCONNECT_CALLBACK* fn, QVNET_USER* user) {
  COSAutoLock lock(m_csDevices);
  if (fn != nullptr) *fn = m_pfDisConnect;
  if (user != nullptr) *user = m_dwDisConnectUser;
}

void CManager::SetHeartBeatCallBack(QVNET_HEARTBEAT_CALLBACK fn, QVNET_USER user) {
  COSAutoLock lock(m_csDevices);
  m_pfHeartBeat = fn;
  m_dwHeartBeatUser = user;
}

void CManager::GetHeartBeatCallBack(QVNET_HEARTBEAT_CALLBACK* fn, QVNET_USER* user) {
  COSAutoLock lock(m_csDevices);
  if (fn != nullptr) *fn = m_pfHeartBeat;
  if (user != nullptr) *user = m_dwHeartBeatUser;
}

void CManager::SetAutoReconnectCallBack(QVNET_RECONNECT_CALLBACK fn, QVNET_USER user) {
  COSAutoLock lock(m_csDevices);
  m_pfAutoReconnect = fn;
  m_dwAutoReconnectUser = user;
}

void CManager::GetAutoReconnectCallBack(QVNET_RECONNECT_CALLBACK* fn, QVNET_USER* user) {
  COSAutoLock lock(m_csDevices);
  if (fn != nullptr) *fn = m_pfAutoReconnect;
  if (user != nullptr) *user = m_dwAutoReconnectUser;
}

bool CManager::IsAutoReconnectEnabled() {
  COSAutoLock lock(m_csDevices);
  return m_pfAutoReconnect != nullptr;
}

void CManager::SetSubConnCallBack(QVNET_SUBCONN_CALLBACK fn, QVNET_USER user) {
  COSAutoLock lock(m_csDevices);
  m_pfSubDisConnect = fn;
  m_dwSubDisConnectUser = user;
}

void CManager::GetSubConnCallBack(QVNET_SUBCONN_CALLBACK* fn, QVNET_USER* user) {
  COSAutoLock lock(m_csDevices);
  if (fn != nullptr) *fn = m_pfSubDisConnect;
  if (user != nullptr) *user = m_dwSubDisConnectUser;
}

void CManager::SetMessCallBack(QVNET_MESSAGE_CALLBACK fn, QVNET_USER user) {
  COSAutoLock lock(m_csDevices);
  m_pfMessCallBack = fn;
  m_dwMessUser = user;
  m_messCallbackVersion.fetch_add(1, std::memory_order_release);
}

void CManager::GetMessCallBack(QVNET_MESSAGE_CALLBACK* fn, QVNET_USER* user) {
  COSAutoLock lock(m_csDevices);
  if (fn != nullptr) *fn = m_pfMessCallBack;
  if (user != nullptr) *user = m_dwMessUser;
}

void CManager::SetDrawCallBack(QVNET_DRAW_CALLBACK fn, QVNET_USER user) {
  COSAutoLock lock(m_csDevices);
  m_pfDrawCallBack = fn;
  m_dwDrawUser = user;
}

void CManager::GetDrawCallBack(QVNET_DRAW_CALLBACK* fn, QVNET_USER* user) {
  COSAutoLock lock(m_csDevices);
  if (fn != nullptr) *fn = m_pfDrawCallBack;
  if (user != nullptr) *user = m_dwDrawUser;
}

int32_t CManager::SetMessCallBackEx(LoginHandle login, QVNET_MESSAGE_CALLBACK fn, QVNET_USER user, int32_t set) {
  COSAutoLock lock(m_csDevices);
  m_messCallbackVersion.fetch_add(1, std::memory_order_release);
  if (set != 0) {
    CMessCallBackEntry& entry = m_mapMessCallBackEx[login];
    entry.pfCallBack = fn;
    entry.dwUser = user;
    return 1;
  }
  if (m_mapMessCallBackEx.empty()) return 1;
  return m_mapMessCallBackEx.erase(login) != 0 ? 1 : 0;
}

bool CManager::GetMessCallBackEx(LoginHandle login, CMessCallBackEntry* entry, bool* anyEntry) {
  COSAutoLock lock(m_csDevices);
  if (anyEntry != nullptr) *anyEntry = !m_mapMessCallBackEx.empty();
  auto it = m_mapMessCallBackEx.find(login);
  if (it == m_mapMessCallBackEx.end()) return false;
  if (entry != nullptr) *entry = it->second;
  return true;
}

void CManager::SetMessRoute(LoginHandle login, QVNET_MESSAGE_CALLBACK route, QVNET_USER user, int32_t set) {
  COSAutoLock lock(m_csDevices);
  m_messCallbackVersion.fetch_add(1, std::memory_order_release);
  if (set != 0) {
    CMessCallBackEntry& entry = m_mapMessRoute[login];
    entry.pfCallBack = route;
    entry.dwUser = user;
  } else {
    m_mapMessRoute.erase(login);
  }
}

bool CManager::GetMessRoute(LoginHandle login, CMessCallBackEntry* entry) {
  COSAutoLock lock(m_csDevices);
  auto it = m_mapMessRoute.find(login);
  if (it == m_mapMessRoute.end()) return false;
  if (entry != nullptr) *entry = it->second;
  return true;
}

void CManager::SetConnectTime(int32_t waitTime, int32_t tryTimes) {
  if (tryTimes > 0) m_nTryTimes.store(tryTimes, std::memory_order_release);
  if (waitTime > 0) m_nWaitTime.store(waitTime, std::memory_order_release);
}
