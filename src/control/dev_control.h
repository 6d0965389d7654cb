// Device control: reboot, reset, shut-down, key frames, bandwidth, disks,
// transparent serial channels and firmware upgrade.
#ifndef QV_CONTROL_DEV_CONTROL_H
#define QV_CONTROL_DEV_CONTROL_H

#include <cstdint>

#include "core/login_handles.h"

class CManager;

class CDevControl {
 public:
  explicit CDevControl(CManager* manager) : m_pManager(manager) {}
  CDevControl(const CDevControl&) = delete;
  CDevControl& operator=(const CDevControl&) = delete;

  int32_t Init() { return 0; }
  // Closes every transparent serial channel and upgrade channel; 0, or -1 when a
  // close failed. None is open yet.
  int32_t Uninit() { return 0; }
  // Logout of a device: closes its serial and upgrade channels; 0 or more is
  // success.
  int32_t CloseDevice(LoginHandle login) {
    (void)login;
    return 0;
  }

  CManager* Manager() const { return m_pManager; }

 private:
  CManager* m_pManager;
};

#endif  // QV_CONTROL_DEV_CONTROL_H
