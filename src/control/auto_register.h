// Registration of devices with central servers.
#ifndef QV_CONTROL_AUTO_REGISTER_H
#define QV_CONTROL_AUTO_REGISTER_H

#include <cstdint>

class CManager;

class CAutoRegister {
 public:
  explicit CAutoRegister(CManager* manager) : m_pManager(manager) {}
  CAutoRegister(const CAutoRegister&) = delete;
  CAutoRegister& operator=(const CAutoRegister&) = delete;

  // Start of the library: runs Uninit; 0 or more is success.
  int32_t Init() { return Uninit(); }
  // Nothing to release; returns 0.
  int32_t Uninit() { return 0; }

  CManager* Manager() const { return m_pManager; }

 private:
  CManager* m_pManager;
};

#endif  // QV_CONTROL_AUTO_REGISTER_H
