// Alarm listening per logged-in device: one alarm channel per device whose alarms
// the host asked for; the alarms become messages for the host's message callback.
#ifndef QV_ALARM_ALARM_DEAL_H
#define QV_ALARM_ALARM_DEAL_H

#include <cstdint>

#include "core/last_error.h"
#include "core/login_handles.h"

class CManager;

class CAlarmDeal {
 public:
  explicit CAlarmDeal(CManager* manager) : m_pManager(manager) {}
  CAlarmDeal(const CAlarmDeal&) = delete;
  CAlarmDeal& operator=(const CAlarmDeal&) = delete;

  // Start of the library: runs Uninit; 0 or more is success.
  int32_t Init() { return Uninit(); }
  // Closes every alarm channel and frees the listening records; 0, or -1 when a
  // close failed. Nothing is listened to yet.
  int32_t Uninit() { return 0; }
  // Stops listening to one device: 0, or QVNET_ERROR_INVALID_HANDLE when the
  // device is not listened to (always so while nothing is).
  int32_t StopListen(LoginHandle login) {
    (void)login;
    return QvErrorCode(QVNET_ERROR_INVALID_HANDLE);
  }

  CManager* Manager() const { return m_pManager; }

 private:
  CManager* m_pManager;
};

#endif  // QV_ALARM_ALARM_DEAL_H
