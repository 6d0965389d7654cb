// Debug-record subscriptions of analytics devices.
#ifndef QV_ALARM_ALARM_DEBUG_SUBSCRIBE_H
#define QV_ALARM_ALARM_DEBUG_SUBSCRIBE_H

class CManager;

class CAlarmDebugSubcrible {
 public:
  explicit CAlarmDebugSubcrible(CManager* manager) : m_pManager(manager) {}
  CAlarmDebugSubcrible(const CAlarmDebugSubcrible&) = delete;
  CAlarmDebugSubcrible& operator=(const CAlarmDebugSubcrible&) = delete;

  CManager* Manager() const { return m_pManager; }

 private:
  CManager* m_pManager;
};

#endif  // QV_ALARM_ALARM_DEBUG_SUBSCRIBE_H
