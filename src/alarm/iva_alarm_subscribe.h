// Analytics alarm subscriptions: per logged-in analytics device, one channel on
// which the device uploads alarms with their pictures and video clips. One module
// per alarm kind, all derived from CIDVRAlarmUpSubcrible.
#ifndef QV_ALARM_IVA_ALARM_SUBSCRIBE_H
#define QV_ALARM_IVA_ALARM_SUBSCRIBE_H

#include <cstdint>

#include "core/login_handles.h"

class CManager;

class CIDVRAlarmUpSubcrible {
 public:
  explicit CIDVRAlarmUpSubcrible(CManager* manager) : m_pManager(manager) {}
  virtual ~CIDVRAlarmUpSubcrible() = default;
  CIDVRAlarmUpSubcrible(const CIDVRAlarmUpSubcrible&) = delete;
  CIDVRAlarmUpSubcrible& operator=(const CIDVRAlarmUpSubcrible&) = delete;

  // Stop of the library: closes every subscription channel and frees every
  // listening record; 0, or -1 when a close failed. None is open yet.
  int32_t Uninit() { return 0; }
  // Logout of a device: drops its subscription. 1 for a login in the manager's
  // list of logged-in devices, else 0 with QVNET_ERROR_INVALID_HANDLE recorded.
  int32_t StopListen(LoginHandle login);

  // One alarm header without picture (from a device message) for this kind; the
  // kind builds its record from it. Returns 1 when handled. No kind builds one
  // yet: 0, not handled, until a kind overrides it.
  virtual int32_t DealAlarm(LoginHandle login, const void* data, uint32_t length);

  CManager* Manager() const { return m_pManager; }

 private:
  CManager* m_pManager;
};

// The ATM alarms.
class CIDVRATMSubcritble : public CIDVRAlarmUpSubcrible {
 public:
  using CIDVRAlarmUpSubcrible::CIDVRAlarmUpSubcrible;
};

// The people counting alarms.
class CIDVRStaffcountSubcrible : public CIDVRAlarmUpSubcrible {
 public:
  using CIDVRAlarmUpSubcrible::CIDVRAlarmUpSubcrible;
};

// The number-plate alarms.
class CIDVRPlateIdSubcrible : public CIDVRAlarmUpSubcrible {
 public:
  using CIDVRAlarmUpSubcrible::CIDVRAlarmUpSubcrible;
};

// The self-service bank alarms.
class CIDVRSSBSubcrible : public CIDVRAlarmUpSubcrible {
 public:
  using CIDVRAlarmUpSubcrible::CIDVRAlarmUpSubcrible;
};

// The ATM and self-service bank alarms.
class CIDVRAtmSsbSubcrible : public CIDVRAlarmUpSubcrible {
 public:
  using CIDVRAlarmUpSubcrible::CIDVRAlarmUpSubcrible;
};

// The perimeter (area and line) alarms.
class CIDVRBZSSubcrible : public CIDVRAlarmUpSubcrible {
 public:
  using CIDVRAlarmUpSubcrible::CIDVRAlarmUpSubcrible;
};

// The face alarms.
class CIDVRFaceSubcrible : public CIDVRAlarmUpSubcrible {
 public:
  using CIDVRAlarmUpSubcrible::CIDVRAlarmUpSubcrible;
};

// The parking alarms.
class CIDVRParkingSubcrible : public CIDVRAlarmUpSubcrible {
 public:
  using CIDVRAlarmUpSubcrible::CIDVRAlarmUpSubcrible;
};

// The catch-all (every kind, one callback per family) alarms.
class CIDVRAllAlarmSubcrible : public CIDVRAlarmUpSubcrible {
 public:
  using CIDVRAlarmUpSubcrible::CIDVRAlarmUpSubcrible;
};

#endif  // QV_ALARM_IVA_ALARM_SUBSCRIBE_H
