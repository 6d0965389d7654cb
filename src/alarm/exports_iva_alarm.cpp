// The exports of the analytics alarm subscriptions.
//
// The listen exports set the login's message route and callbacks under the lock of
// the manager's logged-in device list, but open and close the subscription channel
// outside it, with a reference on the device: a close waits for a running callback
// of the channel, and a host callback may call an export that takes that lock.
#include "alarm/iva_alarm_subscribe.h"
#include "core/exports/export_shapes.h"
#include "core/manager.h"
#include "qvnetsdk.h"

namespace {

// Subscribes a login to one module: alarm listening, the message route, the
// channel and the callback.
QVNET_BOOL ListenKind(CIDVRAlarmUpSubcrible* module, QVNET_HANDLE login, QVNET_IVA_ALARM_CALLBACK callback,
                      QVNET_USER user) {
  CManager& manager = GetManager();
  qvexport::LoginReference ref(manager, login);
  if (!ref.Held()) return FALSE;
  QVNET_StartListenEx(login);  // its result is not judged
  qvexport::Locked(manager, [&] {
    manager.SetMessRoute(login, &CIDVRAlarmUpSubcrible::MessageCallBack, reinterpret_cast<QVNET_USER>(module), 1);
  });
  if (module->StartListen(login) == 0) return FALSE;
  qvexport::Locked(manager, [&] {
    module->SetCallBack(login, kIvaCallBackAlarm, reinterpret_cast<void*>(callback), user);
  });
  return TRUE;
}

// The catch-all's setter of one family.
using FamilySetter = int32_t (CIDVRAllAlarmSubcrible::*)(QVNET_IVA_ALARM_CALLBACK, QVNET_USER);

// A null login stores the catch-all's callback of the family instead.
QVNET_BOOL ListenAlarm(CIDVRAlarmUpSubcrible* module, QVNET_HANDLE login, QVNET_IVA_ALARM_CALLBACK callback,
                       QVNET_USER user, FamilySetter setter) {
  if (login == 0) {
    return qvexport::Locked([&] { return (GetManager().m_pAllAlarmSubcrible->*setter)(callback, user) != 0; })
               ? TRUE
               : FALSE;
  }
  return ListenKind(module, login, callback, user);
}

}  // namespace

extern "C" {

QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_StartListen(QVNET_HANDLE lLoginID) {
  CManager& manager = GetManager();
  qvexport::LoginReference ref(manager, lLoginID);
  if (!ref.Held()) return FALSE;
  if (!QVNET_StartListenEx(lLoginID)) return FALSE;
  CIDVRAlarmUpSubcrible* all = manager.m_pAllAlarmSubcrible;
  manager.SetMessRoute(lLoginID, &CIDVRAlarmUpSubcrible::MessageCallBack, reinterpret_cast<QVNET_USER>(all), 1);
  return all->StartListen(lLoginID) != 0 ? TRUE : FALSE;
}

QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_ListenAlarmATMIDVR(QVNET_HANDLE lLoginID, QVNET_IVA_ALARM_CALLBACK fAlarm,
                                                             QVNET_USER dwUser) {
  return ListenAlarm(GetManager().m_pATMSubcrible, lLoginID, fAlarm, dwUser, &CIDVRAllAlarmSubcrible::SetATMCallBack);
}

QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_ListenAlarmStaffCountIDVR(QVNET_HANDLE lLoginID,
                                                                    QVNET_IVA_ALARM_CALLBACK fAlarm,
                                                                    QVNET_USER dwUser) {
  return ListenAlarm(GetManager().m_pStaffcountSubcrible, lLoginID, fAlarm, dwUser,
                     &CIDVRAllAlarmSubcrible::SetStaffCountCallBack);
}

QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_ListenAlarmPlateIdIDVR(QVNET_HANDLE lLoginID,
                                                                 QVNET_IVA_ALARM_CALLBACK fAlarm, QVNET_USER dwUser) {
  return ListenAlarm(GetManager().m_pPlateIdSubcrible, lLoginID, fAlarm, dwUser,
                     &CIDVRAllAlarmSubcrible::SetPlateIdCallBack);
}

QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_ListenAlarmSSBIDVR(QVNET_HANDLE lLoginID, QVNET_IVA_ALARM_CALLBACK fAlarm,
                                                             QVNET_USER dwUser) {
  return ListenAlarm(GetManager().m_pSSBSubcrible, lLoginID, fAlarm, dwUser, &CIDVRAllAlarmSubcrible::SetSSBCallBack);
}

QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_ListenAlarmAtmSsbIDVR(QVNET_HANDLE lLoginID,
                                                                QVNET_IVA_ALARM_CALLBACK fAlarm, QVNET_USER dwUser) {
  // The catch-all has no family of this kind.
  if (lLoginID == 0) return FALSE;
  return ListenKind(GetManager().m_pAtmSsbSubcrible, lLoginID, fAlarm, dwUser);
}

QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_ListenAlarmBZSIDVR(QVNET_HANDLE lLoginID, QVNET_IVA_ALARM_CALLBACK fAlarm,
                                                             QVNET_USER dwUser) {
  return ListenAlarm(GetManager().m_pBZSSubcrible, lLoginID, fAlarm, dwUser, &CIDVRAllAlarmSubcrible::SetBZSCallBack);
}

QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_ListenAlarmFaceIDVR(QVNET_HANDLE lLoginID, QVNET_IVA_ALARM_CALLBACK fAlarm,
                                                              QVNET_USER dwUser) {
  return ListenAlarm(GetManager().m_pFaceSubcrible, lLoginID, fAlarm, dwUser, &CIDVRAllAlarmSubcrible::SetFaceCallBack);
}

QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_ListenAlarmParkingIDVR(QVNET_HANDLE lLoginID,
                                                                 QVNET_IVA_ALARM_CALLBACK fAlarm, QVNET_USER dwUser) {
  return ListenAlarm(GetManager().m_pParkingSubcrible, lLoginID, fAlarm, dwUser,
                     &CIDVRAllAlarmSubcrible::SetParkingCallBack);
}

QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_SetAlarmUpVideoIDVR(QVNET_HANDLE lLoginID,
                                                              QVNET_IVA_ALARM_VIDEO_CALLBACK fVideo,
                                                              QVNET_USER dwUser) {
  CManager& manager = GetManager();
  qvexport::LoginReference ref(manager, lLoginID);
  if (!ref.Held()) return FALSE;
  CIDVRAlarmUpSubcrible* module = manager.GetIVAAlarmModule(lLoginID);
  if (module == nullptr || module->GetCallBack(lLoginID, kIvaCallBackAlarm).fn == nullptr)
    module = manager.m_pAllAlarmSubcrible;
  module->SetAlarmUpVideo(lLoginID, fVideo, dwUser);
  return TRUE;
}

}  // extern "C"
