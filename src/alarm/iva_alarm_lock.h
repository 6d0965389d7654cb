// What the analytics alarm subscriptions and the clip assembler of each share: the
// one lock of their data callbacks, message routes and reassembly timers, and the
// form in which a subscription hands out a login's callback.
#ifndef QV_ALARM_IVA_ALARM_LOCK_H
#define QV_ALARM_IVA_ALARM_LOCK_H

#include "core/sync.h"
#include "qvnetsdk.h"

// The lock of the data callbacks, the message routes and the reassembly timers of
// every analytics subscription (taken before a module's own locks).
COSCriticalSection& IvaAlarmLock();
#define g_csIvaAlarm (IvaAlarmLock())

// A callback and its user word.
struct CIvaCallBack {
  void* fn = nullptr;
  QVNET_USER user = 0;
};

#endif  // QV_ALARM_IVA_ALARM_LOCK_H
