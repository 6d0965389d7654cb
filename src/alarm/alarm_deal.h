// Alarm listening per logged-in device: one alarm channel (chan_alarm) per device
// whose alarms the host asked for; every report the engine delivers on it becomes a
// message record on the manager's message queue, which the event thread hands to
// the host's message callback.
#ifndef QV_ALARM_ALARM_DEAL_H
#define QV_ALARM_ALARM_DEAL_H

#include <cstdint>
#include <list>

#include "core/last_error.h"
#include "core/login_handles.h"
#include "core/sync.h"
#include "engine/qvdvr.h"

class CManager;

// One listened device: its open alarm channel and what the channel's callback
// needs, read once at the start (the channel's user word is this record, so the
// callback never asks a channel that is being closed for its device).
struct CAlarmListenInfo {
  qvdvr_chan* pChannel = nullptr;
  CManager* pManager = nullptr;
  LoginHandle hLogin = 0;
  char szIp[32] = {};
  int32_t nPort = 0;
  int32_t nAlarmIn = 0;   // the device's counts (fixed for a session)
  int32_t nChannels = 0;
};

class CAlarmDeal {
 public:
  explicit CAlarmDeal(CManager* manager) : m_pManager(manager) {}
  virtual ~CAlarmDeal();
  CAlarmDeal(const CAlarmDeal&) = delete;
  CAlarmDeal& operator=(const CAlarmDeal&) = delete;

  // Start of the library: runs Uninit; 0 or more is success.
  int32_t Init() { return Uninit(); }
  // Closes every alarm channel and frees the listening records; 0, or -1 when a
  // close failed.
  int32_t Uninit();

  // Opens the device's alarm channel (mode 0, parameter 0) unless it is listened to
  // already. 0 (also when already listened to: the first channel and its mode
  // stay); QVNET_ERROR_INVALID_HANDLE for a login not listed; -1 when the engine
  // refused the channel; QVNET_ERROR_SYSTEM when memory ran out.
  int32_t StartListen(LoginHandle login) { return Open(login, 0, 0); }
  // The same in mode 1 with the caller's parameter.
  int32_t StartListenEx(LoginHandle login, int32_t parameter) {
    return Open(login, 1, static_cast<uint32_t>(parameter));
  }
  // Closes the device's alarm channel: 0; QVNET_ERROR_CLOSE_CHANNEL when the close
  // failed (the record is dropped all the same); QVNET_ERROR_INVALID_HANDLE for a
  // login not listed or not listened to.
  int32_t StopListen(LoginHandle login);

  // Whether the device is listened to, and how many are.
  bool IsListening(LoginHandle login);
  size_t GetListenCount();

  // The channel callback: the engine's alarm kind as the parameter, the listen
  // record as the user word. 1 when a message was queued, -1 when the report was
  // dropped.
  static int32_t QVDVR_CALL AlarmCallBack(qvdvr_chan* channel, const void* data, int32_t length, intptr_t kind,
                                          void* user);

  CManager* Manager() const { return m_pManager; }

 private:
  int32_t Open(LoginHandle login, uint32_t mode, uint32_t parameter);
  // Under m_cs: the device's record, or end().
  std::list<CAlarmListenInfo*>::iterator Find(LoginHandle login);

  std::list<CAlarmListenInfo*> m_lstListen;
  COSCriticalSection m_cs;
  CManager* m_pManager;
};

#endif  // QV_ALARM_ALARM_DEAL_H
