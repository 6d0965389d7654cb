// The listening alarm service: devices connect to the host and send alarms.
#ifndef QV_ALARM_ALARM_SERVER_H
#define QV_ALARM_ALARM_SERVER_H

#include <cstdint>

class CManager;

class CAlarmServer {
 public:
  explicit CAlarmServer(CManager* manager) : m_pManager(manager) {}
  CAlarmServer(const CAlarmServer&) = delete;
  CAlarmServer& operator=(const CAlarmServer&) = delete;

  // Nonzero is success.
  int32_t Init() { return 1; }
  // Stops the running service, if any (none runs yet); returns 1.
  int32_t Uninit() { return 1; }

  // The engine's listen handle of the running service, 0 while none runs; the
  // manager's housekeeping thread hands it to the engine's service tick.
  intptr_t GetListenHandle() const { return m_hListen; }

  CManager* Manager() const { return m_pManager; }

 private:
  intptr_t m_hListen = 0;
  CManager* m_pManager;
};

#endif  // QV_ALARM_ALARM_SERVER_H
