#include "alarm/iva_alarm_lock.h"

COSCriticalSection& IvaAlarmLock() {
  static auto* cs = new COSCriticalSection();  // outlives the modules
  return *cs;
}
