// Front-end operation requests of devices.
#ifndef QV_CONTROL_FRONT_END_OPERATE_H
#define QV_CONTROL_FRONT_END_OPERATE_H

class CManager;

class CFrontEndOperate {
 public:
  explicit CFrontEndOperate(CManager* manager) : m_pManager(manager) {}
  CFrontEndOperate(const CFrontEndOperate&) = delete;
  CFrontEndOperate& operator=(const CFrontEndOperate&) = delete;

  CManager* Manager() const { return m_pManager; }

 private:
  CManager* m_pManager;
};

#endif  // QV_CONTROL_FRONT_END_OPERATE_H
