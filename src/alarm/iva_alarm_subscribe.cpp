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

int32_t CIDVRATMSubcritble::DealAlarm(LoginHandle login, const void* data, uint32_t length) {
  (void)login;
  (void)data;
  (void)length;
  return 0;
}

int32_t CIDVRStaffcountSubcrible::DealAlarm(LoginHandle login, const void* data, uint32_t length) {
  (void)login;
  (void)data;
  (void)length;
  return 0;
}

int32_t CIDVRPlateIdSubcrible::DealAlarm(LoginHandle login, const void* data, uint32_t length) {
  (void)login;
  (void)data;
  (void)length;
  return 0;
}

int32_t CIDVRSSBSubcrible::DealAlarm(LoginHandle login, const void* data, uint32_t length) {
  (void)login;
  (void)data;
  (void)length;
  return 0;
}

int32_t CIDVRAtmSsbSubcrible::DealAlarm(LoginHandle login, const void* data, uint32_t length) {
  (void)login;
  (void)data;
  (void)length;
  return 0;
}

int32_t CIDVRBZSSubcrible::DealAlarm(LoginHandle login, const void* data, uint32_t length) {
  (void)login;
  (void)data;
  (void)length;
  return 0;
}

int32_t CIDVRFaceSubcrible::DealAlarm(LoginHandle login, const void* data, uint32_t length) {
  (void)login;
  (void)data;
  (void)length;
  return 0;
}

int32_t CIDVRParkingSubcrible::DealAlarm(LoginHandle login, const void* data, uint32_t length) {
  (void)login;
  (void)data;
  (void)length;
  return 0;
}

int32_t CIDVRAllAlarmSubcrible::DealAlarm(LoginHandle login, const void* data, uint32_t length) {
  (void)login;
  (void)data;
  (void)length;
  return 0;
}
