// Front-end operation requests of devices: one front-end channel per login, and the
// values the device reports while the operation is enabled.
#ifndef QV_CONTROL_FRONT_END_OPERATE_H
#define QV_CONTROL_FRONT_END_OPERATE_H

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>

#include "core/login_handles.h"
#include "core/sync.h"
#include "engine/qvdvr.h"
#include "qvnetsdk.h"

class CManager;

class CFrontEndOperate {
 public:
  explicit CFrontEndOperate(CManager* manager) : m_pManager(manager) {}
  CFrontEndOperate(const CFrontEndOperate&) = delete;
  CFrontEndOperate& operator=(const CFrontEndOperate&) = delete;
  ~CFrontEndOperate();

  void SetFrontEndOperateCallback(QVNET_FRONTEND_OPERATE_CALLBACK callback, QVNET_USER user);
  // Replaces the login's front-end channel; with wait set, waits up to 10000 ms for
  // the device's status. 1 when it answered 0, else 0.
  int32_t SetFrontEndOperate(LoginHandle login, uint32_t enable, uint32_t param, uint32_t wait);
  // Logout: closes the login's channel.
  int32_t CloseDevice(LoginHandle login);
  // The device's values (a, b) to the host callback, when one is set.
  void DealData(int32_t a, int32_t b, int32_t c);

  CManager* Manager() const { return m_pManager; }

  // The reply context of one front-end channel: it lives as long as the channel, so
  // an answer after the caller stopped waiting writes into live memory.
  struct Context {
    COSEvent event;
    int32_t result = -1;
    uint32_t retLen = 0;
  };

 private:
  struct Open {
    qvdvr_chan* channel = nullptr;
    std::unique_ptr<Context> context;
  };
  // Takes the login's channel out of the table and closes it (no lock held).
  void CloseOpen(LoginHandle login);

  CManager* m_pManager;
  std::mutex m_csCallback;
  QVNET_FRONTEND_OPERATE_CALLBACK m_pCallback = nullptr;
  QVNET_USER m_dwUser = 0;
  std::mutex m_csOpen;
  std::mutex m_csCall;  // one call per module at a time replaces channels
  std::map<LoginHandle, Open> m_open;
};

#endif  // QV_CONTROL_FRONT_END_OPERATE_H
