// The open of something a module keeps for a device (a stream, a playback, a
// download, a subscription, a talk, a transfer, a task): it runs from before its
// channel is opened until the module has listed what it opened. A device that is not
// logged in, or whose logout has begun, refuses it; a logout waits for the opens under
// way on its device before the modules close what they hold for it, so what such an
// open lists is closed with the rest and no channel reaches a device the engine has
// logged out.
//
// The open ends (End, or the scope) before the opener closes a channel or waits for a
// thread: a logout running on a callback of that channel may be waiting for it.
#ifndef QV_CORE_DEVICE_OPEN_H
#define QV_CORE_DEVICE_OPEN_H

#include <cstdint>

#include "core/last_error.h"
#include "core/login_handles.h"
#include "core/manager.h"

class CDeviceOpen {
 public:
  CDeviceOpen(CManager& manager, LoginHandle login)
      : m_manager(manager), m_login(login), m_result(manager.BeginDeviceOpen(login)) {}
  ~CDeviceOpen() { End(); }
  CDeviceOpen(const CDeviceOpen&) = delete;
  CDeviceOpen& operator=(const CDeviceOpen&) = delete;

  // True when nothing may be opened: the device is not logged in or is being logged
  // out (Result() is then QVNET_ERROR_INVALID_HANDLE, as for a handle already gone).
  bool Refused() const { return m_result != 0; }
  int32_t Result() const { return m_result; }
  // Refused, with the code recorded as the calling thread's last error.
  bool RefusedRecorded() const {
    if (m_result != 0) QvSetLastError(m_result);
    return m_result != 0;
  }

  // The open is over: what it opened is listed, or it never will be.
  void End() {
    if (m_result == 0 && !m_ended) {
      m_ended = true;
      m_manager.EndDeviceOpen(m_login);
    }
  }

 private:
  CManager& m_manager;
  LoginHandle m_login;
  int32_t m_result;
  bool m_ended = false;
};

#endif  // QV_CORE_DEVICE_OPEN_H
