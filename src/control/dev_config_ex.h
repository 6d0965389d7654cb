// Extended configuration: commands 37 to 72, configuration files, the device log
// query, device search and configuration over the network, file transfer.
#ifndef QV_CONTROL_DEV_CONFIG_EX_H
#define QV_CONTROL_DEV_CONFIG_EX_H

#include <cstdint>

#include "core/login_handles.h"

class CManager;

class CDevConfigEx {
 public:
  explicit CDevConfigEx(CManager* manager) : m_pManager(manager) {}
  CDevConfigEx(const CDevConfigEx&) = delete;
  CDevConfigEx& operator=(const CDevConfigEx&) = delete;

  // Start of the library: runs Uninit; 0 or more is success.
  int32_t Init() { return Uninit(); }
  // Closes every configuration export and import task; 0, or negative when a close
  // failed. No task runs yet.
  int32_t Uninit() { return 0; }
  // Logout of a device: stops its export and import tasks; 0 or more is success.
  int32_t CloseDevice(LoginHandle login) {
    (void)login;
    return 0;
  }

  CManager* Manager() const { return m_pManager; }

 private:
  CManager* m_pManager;
};

#endif  // QV_CONTROL_DEV_CONFIG_EX_H
