// Front-end operation requests of devices: one front-end channel per login, and the
// values the device reports while the operation is enabled.
//
// Calls on one login run one at a time (each closes the login's channel and opens the
// next), calls on different logins side by side; no lock is held while a channel is
// closed or an answer awaited. A channel's close waits for a callback of that channel
// in progress, so a call made from inside a front-end callback never waits for the
// call that runs on its login: it leaves its request (the latest one counts; a
// logout's close outweighs later sets) to that call, which carries it out before it
// returns, and returns 0 at once. A set left while a logout closes the login is
// dropped.
#ifndef QV_CONTROL_FRONT_END_OPERATE_H
#define QV_CONTROL_FRONT_END_OPERATE_H

#include <condition_variable>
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
  // Logout: closes the login's channel (from inside a front-end callback while another
  // call runs on the login, that call closes it before it returns).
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
    std::shared_ptr<Context> context;  // a caller still waiting on it holds it too
  };
  // A request made from inside a callback while another call ran on the login.
  struct Pending {
    bool close = false;  // a logout's close, else a set with these values
    uint32_t enable = 0;
    uint32_t param = 0;
  };
  // Takes the login's channel out of the table and closes it (no lock held).
  void CloseOpen(LoginHandle login);
  // Closes the login's channels and opens the next: the channel's context, or null
  // when no channel opened.
  std::shared_ptr<Context> Replace(LoginHandle login, uint32_t enable, uint32_t param, bool wait);
  // Under m_csOpen: marks the login as having a call that runs (a close, or a set),
  // after the call before it ended; false, without waiting, from inside a front-end
  // callback while a call runs on the login.
  bool Enter(std::unique_lock<std::mutex>& lock, LoginHandle login, bool close);
  // Carries out the requests left meanwhile, then ends the login's running call.
  void Leave(LoginHandle login);

  CManager* m_pManager;
  std::mutex m_csCallback;
  QVNET_FRONTEND_OPERATE_CALLBACK m_pCallback = nullptr;
  QVNET_USER m_dwUser = 0;
  std::mutex m_csOpen;  // guards the three below
  std::condition_variable m_cvOpen;
  std::map<LoginHandle, Open> m_open;
  std::map<LoginHandle, bool> m_running;       // logins with a call that runs: a close?
  std::map<LoginHandle, Pending> m_pending;    // requests left for those calls
};

#endif  // QV_CONTROL_FRONT_END_OPERATE_H
