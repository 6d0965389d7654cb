// The list of logged-in devices (with its index by handle and by serial), the
// handle checks every export makes, and the request sequence numbers.
#include "core/manager.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

// ---------------------------------------------------------------------------
// Request sequence

int32_t CManager::GetPacketSequence() {
  int32_t current = m_nSequence.load(std::memory_order_relaxed);
  for (;;) {
    const int32_t next = (current < 0 || current >= kMaxPacketSequence) ? 1 : current + 1;
    if (m_nSequence.compare_exchange_weak(current, next, std::memory_order_acq_rel, std::memory_order_relaxed)) {
      return next;
    }
  }
}

// ---------------------------------------------------------------------------
// Logged-in devices

int32_t CManager::CheckLoginHandle(LoginHandle login, int32_t addRef) {
  // The device's reference count is usually in another core's cache: its line is
  // asked for while this thread waits for the list lock, not while it holds it.
  // (A prefetch never faults, also for a handle that was never issued.)
  if (addRef == 1) __builtin_prefetch(reinterpret_cast<const void*>(login), 1);
  m_mapDeviceIndex.Prefetch(login);
  COSAutoLock lock(m_csDevices);
  // A login's own thread may use its device before the device is listed (the
  // questions that fill the login's device information).
  if (!m_mapDeviceIndex.Contains(login) && (login == 0 || login != QvLoginInProgress())) {
    return -1;
  }
  if (addRef != 1) return 0;
  qvdvr_dev* device = LoginToDevice(login);
  if (device->fn == nullptr || device->fn->add_ref == nullptr) return -1;
  return device->fn->add_ref(device) < 1 ? -1 : 0;
}

void CManager::ReleaseLoginHandle(LoginHandle login) {
  qvdvr_dev* device = LoginToDevice(login);
  if (device == nullptr || device->fn == nullptr || device->fn->release == nullptr) return;
  device->fn->release(device);
}

int32_t CManager::AddLoggedInDevice(LoginHandle login) {
  if (login == 0) return -1;
  COSAutoLock lock(m_csDevices);
  if (m_mapDeviceIndex.Contains(login)) return -1;
  // The serial the engine tells now (memory of the device object, no request).
  qvdvr_dev* device = LoginToDevice(login);
  const bool hasSerial = device->fn != nullptr && device->fn->get_info != nullptr;
  char serial[kRegSerialSize] = {};
  if (hasSerial) {
    device->fn->get_info(device, info_serial, serial);
    serial[sizeof(serial) - 1] = '\0';
  }
  try {
    m_lstDevices.push_back(login);
  } catch (const std::bad_alloc&) {
    return -1;
  }
  if (!m_mapDeviceIndex.Insert(login, std::prev(m_lstDevices.end()))) {
    m_lstDevices.pop_back();
    return -1;
  }
  if (hasSerial) {
    try {
      const std::string key = RegSerialKey(serial);
      std::vector<LoginHandle>& same = m_mapDevicesBySerial[key];
      same.push_back(login);
      try {
        m_mapSerialOfDevice.emplace(login, key);
      } catch (const std::bad_alloc&) {
        same.pop_back();
        if (same.empty()) m_mapDevicesBySerial.erase(key);
        throw;
      }
    } catch (const std::bad_alloc&) {
      m_mapDeviceIndex.Erase(login);
      m_lstDevices.pop_back();
      return -1;
    }
  }
  return 0;
}

int32_t CManager::RemoveLoggedInDevice(LoginHandle login) {
  COSAutoLock lock(m_csDevices);
  CLoginIndex::Position* position = m_mapDeviceIndex.Find(login);
  if (position == nullptr) return -1;
  m_lstDevices.erase(*position);
  m_mapDeviceIndex.Erase(login);
  auto serial = m_mapSerialOfDevice.find(login);
  if (serial != m_mapSerialOfDevice.end()) {
    auto same = m_mapDevicesBySerial.find(serial->second);
    if (same != m_mapDevicesBySerial.end()) {
      std::vector<LoginHandle>& logins = same->second;
      logins.erase(std::find(logins.begin(), logins.end(), login));
      if (logins.empty()) m_mapDevicesBySerial.erase(same);
    }
    m_mapSerialOfDevice.erase(serial);
  }
  return 0;
}

LoginHandle CManager::FindListedDeviceBySerial(const char* serial) {
  if (serial == nullptr) return 0;
  COSAutoLock lock(m_csDevices);
  auto same = m_mapDevicesBySerial.find(std::string(serial));
  return same != m_mapDevicesBySerial.end() && !same->second.empty() ? same->second.front() : 0;
}

size_t CManager::GetLoggedInDeviceCount() {
  COSAutoLock lock(m_csDevices);
  return m_lstDevices.size();
}
