// P2P device-state polling: the reachability of devices named by their P2P id.
#ifndef QV_CORE_P2P_DEAL_H
#define QV_CORE_P2P_DEAL_H

class CManager;

class CP2PDeal {
 public:
  explicit CP2PDeal(CManager* manager) : m_pManager(manager) {}
  CP2PDeal(const CP2PDeal&) = delete;
  CP2PDeal& operator=(const CP2PDeal&) = delete;

  CManager* Manager() const { return m_pManager; }

 private:
  CManager* m_pManager;
};

#endif  // QV_CORE_P2P_DEAL_H
