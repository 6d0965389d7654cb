// GPS position subscription per logged-in device.
#ifndef QV_ALARM_GPS_SUBSCRIBE_H
#define QV_ALARM_GPS_SUBSCRIBE_H

class CManager;

class CGPSSubcrible {
 public:
  explicit CGPSSubcrible(CManager* manager) : m_pManager(manager) {}
  CGPSSubcrible(const CGPSSubcrible&) = delete;
  CGPSSubcrible& operator=(const CGPSSubcrible&) = delete;

  CManager* Manager() const { return m_pManager; }

 private:
  CManager* m_pManager;
};

#endif  // QV_ALARM_GPS_SUBSCRIBE_H
