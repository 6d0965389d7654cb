#include "alarm/iva_alarm_subscribe.h"

#include "core/last_error.h"
#include "core/manager.h"

int32_t CIDVRAlarmUpSubcrible::StopListen(LoginHandle login) {
  if (m_pManager->CheckLoginHandle(login, 0) < 0) {
    QvSetLastError(QvErrorCode(QVNET_ERROR_INVALID_HANDLE));
    return 0;
  }
  return 1;
}

int32_t CIDVRAlarmUpSubcrible::DealAlarm(LoginHandle login, const void* data, uint32_t length) {
  (void)login;
  (void)data;
  (void)length;
  return 0;
}
