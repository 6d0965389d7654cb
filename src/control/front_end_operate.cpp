// Front-end operation: the front-end channel of a login, its status and its values.
#include "control/front_end_operate.h"

#include "core/device_open.h"
#include "core/last_error.h"
#include "core/manager.h"

namespace {

constexpr uint32_t kWaitMs = 10000;

// Above 0 while this thread runs a front-end callback (where a channel's close would
// wait for this thread).
thread_local int t_inCallback = 0;

struct CallbackScope {
  CallbackScope() { ++t_inCallback; }
  ~CallbackScope() { --t_inCallback; }
};

int32_t QVDVR_CALL ResultCallBack(qvdvr_chan*, const void*, int32_t, intptr_t status, void* user) {
  CFrontEndOperate::Context* ctx = static_cast<CFrontEndOperate::Context*>(user);
  if (!ctx) return -1;
  ctx->result = static_cast<int32_t>(status);
  ctx->event.Set();
  return 1;
}

void QVDVR_CALL DataCallBack(int32_t a, int32_t b, int32_t c, void* user) {
  CFrontEndOperate* module = static_cast<CFrontEndOperate*>(user);
  CallbackScope scope;
  if (module) module->DealData(a, b, c);
}

}  // namespace

CFrontEndOperate::~CFrontEndOperate() {
  std::map<LoginHandle, Open> all;
  {
    std::lock_guard<std::mutex> lk(m_csOpen);
    all.swap(m_open);
  }
  for (auto& entry : all)
    if (entry.second.channel) entry.second.channel->fn->close(entry.second.channel);
}

void CFrontEndOperate::SetFrontEndOperateCallback(QVNET_FRONTEND_OPERATE_CALLBACK callback, QVNET_USER user) {
  std::lock_guard<std::mutex> lk(m_csCallback);
  m_pCallback = callback;
  m_dwUser = user;
}

void CFrontEndOperate::DealData(int32_t a, int32_t b, int32_t) {
  QVNET_FRONTEND_OPERATE_CALLBACK callback;
  QVNET_USER user;
  {
    std::lock_guard<std::mutex> lk(m_csCallback);  // the pair is read as one
    callback = m_pCallback;
    user = m_dwUser;
  }
  if (callback) callback(a, b, user);
}

void CFrontEndOperate::CloseOpen(LoginHandle login) {
  Open old;
  {
    std::lock_guard<std::mutex> lk(m_csOpen);
    auto it = m_open.find(login);
    if (it == m_open.end()) return;
    old = std::move(it->second);
    m_open.erase(it);
  }
  // After close no callback runs, so the context can go.
  if (old.channel) old.channel->fn->close(old.channel);
}

bool CFrontEndOperate::Enter(std::unique_lock<std::mutex>& lock, LoginHandle login, bool close) {
  if (t_inCallback > 0) {
    if (m_running.count(login) != 0) return false;
  } else {
    m_cvOpen.wait(lock, [&] { return m_running.count(login) == 0; });
  }
  m_running[login] = close;
  return true;
}

void CFrontEndOperate::Leave(LoginHandle login) {
  for (;;) {
    Pending request;
    {
      std::lock_guard<std::mutex> lk(m_csOpen);
      auto it = m_pending.find(login);
      if (it == m_pending.end()) {
        m_running.erase(login);
        m_cvOpen.notify_all();
        return;
      }
      request = it->second;
      m_pending.erase(it);
    }
    if (request.close)
      CloseOpen(login);
    else
      Replace(login, request.enable, request.param, false);
  }
}

int32_t CFrontEndOperate::CloseDevice(LoginHandle login) {
  {
    std::unique_lock<std::mutex> lk(m_csOpen);
    if (!Enter(lk, login, true)) {
      m_pending[login] = Pending{true, 0, 0};
      return 0;
    }
  }
  CloseOpen(login);
  Leave(login);
  return 0;
}

std::shared_ptr<CFrontEndOperate::Context> CFrontEndOperate::Replace(LoginHandle login, uint32_t enable,
                                                                     uint32_t param, bool wait) {
  std::shared_ptr<Context> ctx = std::make_shared<Context>();
  if (ctx->event.Create(1, 0) != 0) return nullptr;
  qvdvr_front_end_block block{};
  block.result_callback = ResultCallBack;
  block.context = wait ? ctx.get() : nullptr;
  block.data_callback = DataCallBack;
  block.login = LoginToDevice(login);
  block.user = this;
  block.enable = enable != 0 ? 1 : 0;
  block.param = param;
  block.minus_one = -1;
  block.ret_len = 0;
  qvdvr_dev* device = LoginToDevice(login);
  // The channel this module opened before, and any other the device holds.
  CloseOpen(login);
  if (qvdvr_chan* other = device->fn->get_channel(device, chan_front_end, 0)) other->fn->close(other);
  CDeviceOpen opening(*m_pManager, login);
  if (opening.RefusedRecorded()) return nullptr;
  qvdvr_chan* channel = device->fn->open_channel(device, chan_front_end, &block);
  if (!channel) return nullptr;
  std::lock_guard<std::mutex> lk(m_csOpen);
  Open& entry = m_open[login];
  entry.channel = channel;
  entry.context = ctx;
  return ctx;
}

int32_t CFrontEndOperate::SetFrontEndOperate(LoginHandle login, uint32_t enable, uint32_t param, uint32_t wait) {
  if (m_pManager->CheckLoginHandle(login, 0) != 0) {
    QvSetLastError(static_cast<int32_t>(QVNET_ERROR_INVALID_HANDLE));
    return 0;
  }
  {
    std::unique_lock<std::mutex> lk(m_csOpen);
    if (!Enter(lk, login, false)) {
      // From inside a callback: the running call carries it out, unless the login is
      // being closed or a close waits already.
      const auto waiting = m_pending.find(login);
      const bool closing = m_running.at(login) || (waiting != m_pending.end() && waiting->second.close);
      if (!closing) m_pending[login] = Pending{false, enable, param};
      return 0;
    }
  }
  const std::shared_ptr<Context> context = Replace(login, enable, param, wait != 0);
  Leave(login);
  if (!context || !wait) return 0;
  // Without any lock: a later call may replace the channel meanwhile; this caller's
  // context stays alive with it, and an answer after the wait still finds it.
  const bool signalled = context->event.Wait(kWaitMs) == 0;
  return signalled && context->result == 0 ? 1 : 0;
}
