// The exports of alarm listening, the alarm listen service, GPS and the analytics
// debug subscriptions.
#include "alarm/alarm_deal.h"
#include "alarm/alarm_debug_subscribe.h"
#include "alarm/alarm_server.h"
#include "alarm/gps_subscribe.h"
#include "alarm/iva_alarm_subscribe.h"
#include "core/exports/export_shapes.h"
#include "core/manager.h"
#include "qvnetsdk.h"

namespace {

CAlarmDeal& Alarms() { return *GetManager().m_pAlarmDeal; }
CAlarmServer& Service() { return *GetManager().m_pAlarmServer; }
CGPSSubcrible& Gps() { return *GetManager().m_pGPSSubcrible; }
CAlarmDebugSubcrible& Debug() { return *GetManager().m_pAlarmDebugSubcrible; }

// The analytics subscriptions a stop of listening ends too, in their order.
void StopAnalyticsSubscriptions(LoginHandle login) {
  CManager& m = GetManager();
  CIDVRAlarmUpSubcrible* const subscriptions[] = {m.m_pATMSubcrible,    m.m_pStaffcountSubcrible, m.m_pPlateIdSubcrible,
                                                  m.m_pSSBSubcrible,    m.m_pAtmSsbSubcrible,     m.m_pBZSSubcrible,
                                                  m.m_pFaceSubcrible,   m.m_pParkingSubcrible,    m.m_pAllAlarmSubcrible};
  for (CIDVRAlarmUpSubcrible* subscription : subscriptions)
    if (subscription != nullptr) subscription->StopListen(login);
}

}  // namespace

extern "C" {

QVNET_API QVNET_BOOL QVNET_CALL QVNET_StartListen(QVNET_HANDLE lLoginID) {
  return qvexport::LoginBoolean(lLoginID, [&] { return Alarms().StartListen(lLoginID); });
}

QVNET_API QVNET_BOOL QVNET_CALL QVNET_StartListenEx(QVNET_HANDLE lLoginID) {
  return qvexport::LoginBoolean(lLoginID, [&] { return Alarms().StartListenEx(lLoginID, 0); });
}

QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_SubcribleAlarmInfo(QVNET_HANDLE lLoginID, int32_t nParam) {
  qvexport::LoginReference ref(GetManager(), lLoginID);
  if (!ref.Held()) return FALSE;
  qvexport::RecordIfNegative(Alarms().StopListen(lLoginID));
  const int32_t result = Alarms().StartListenEx(lLoginID, nParam);
  qvexport::RecordIfNegative(result);
  return result >= 0 ? TRUE : FALSE;
}

QVNET_API QVNET_BOOL QVNET_CALL QVNET_StopListen(QVNET_HANDLE lLoginID) {
  return qvexport::LoginHandleOnly(lLoginID, [&] {
    qvexport::RecordIfNegative(Alarms().StopListen(lLoginID));
    StopAnalyticsSubscriptions(lLoginID);
    return 0;
  });
}

QVNET_API QVNET_HANDLE QVNET_CALL QVNET_StartService(uint16_t wPort, const char* pchIP,
                                                     QVNET_SERVICE_CALLBACK fService, QVNET_USER dwReserved,
                                                     QVNET_USER dwUser) {
  return qvexport::Locked([&] {
    return static_cast<QVNET_HANDLE>(Service().StartService(wPort, pchIP, fService, dwReserved, dwUser));
  });
}

QVNET_API QVNET_BOOL QVNET_CALL QVNET_StopService(QVNET_HANDLE lHandle) {
  return qvexport::Locked([&] { return Service().StopService(lHandle) != 0 ? TRUE : FALSE; });
}

QVNET_API void QVNET_CALL QVNET_SetSubcribeGPSCallBack(QVNET_GPS_CALLBACK fGps, QVNET_USER dwUser) {
  qvexport::Locked([&] { Gps().SetSubcribeGPSCallBack(fGps, dwUser); });
}

QVNET_API QVNET_BOOL QVNET_CALL QVNET_SubcribeGPS(QVNET_HANDLE lLoginID, QVNET_BOOL bStart, int32_t nValue1,
                                                  int32_t nValue2) {
  return qvexport::LoginModuleResult(lLoginID,
                                     [&]() -> QVNET_BOOL { return Gps().SubcribeGPS(lLoginID, bStart, nValue1, nValue2); });
}

QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_SubcribeAlarmDebug(QVNET_HANDLE lLoginID, QVNET_BOOL bStop, int32_t nParam) {
  return qvexport::LoginModuleResult(
      lLoginID, [&]() -> QVNET_BOOL { return Debug().SubcribeAlarmDebug(lLoginID, nParam, bStop); });
}

QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_SubcribeAlarmSSBDebug(QVNET_HANDLE lLoginID, QVNET_BOOL bStop,
                                                                int32_t nParam) {
  return qvexport::LoginModuleResult(
      lLoginID, [&]() -> QVNET_BOOL { return Debug().SubcribeAlarmSSBDebug(lLoginID, nParam, bStop); });
}

QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_SubcribeAlarmBZSDebug(QVNET_HANDLE lLoginID, QVNET_BOOL bStop,
                                                                int32_t nParam) {
  return qvexport::LoginModuleResult(
      lLoginID, [&]() -> QVNET_BOOL { return Debug().SubcribeAlarmBZSDebug(lLoginID, nParam, bStop); });
}

QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_SubcribeAlarmFaceDebug(QVNET_HANDLE lLoginID, QVNET_BOOL bStop,
                                                                 int32_t nParam) {
  return qvexport::LoginModuleResult(
      lLoginID, [&]() -> QVNET_BOOL { return Debug().SubcribeAlarmFaceDebug(lLoginID, nParam, bStop); });
}

QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_SubcribeAlarmStaffDebug(QVNET_HANDLE lLoginID, QVNET_BOOL bStop,
                                                                  int32_t nParam) {
  return qvexport::LoginModuleResult(
      lLoginID, [&]() -> QVNET_BOOL { return Debug().SubcribeAlarmStaffDebug(lLoginID, nParam, bStop); });
}

QVNET_API void QVNET_CALL QVNET_IVA_SetSubcribeAlarmDebugCallBack(QVNET_ALARM_DEBUG_CALLBACK fDebug, QVNET_USER dwUser) {
  qvexport::Locked([&] { Debug().SetSubcribeAlarmDebugCallBack(fDebug, dwUser); });
}

QVNET_API void QVNET_CALL QVNET_IVA_SetSubcribeAlarmSSBDebugCallBack(QVNET_SSB_ALARM_DEBUG_CALLBACK fDebug,
                                                                    QVNET_USER dwUser) {
  qvexport::Locked([&] { Debug().SetSubcribeAlarmSSBDebugCallBack(fDebug, dwUser); });
}

QVNET_API void QVNET_CALL QVNET_IVA_SetSubcribeAlarmBZSDebugCallBack(QVNET_BZS_ALARM_DEBUG_CALLBACK fDebug,
                                                                    QVNET_USER dwUser) {
  qvexport::Locked([&] { Debug().SetSubcribeAlarmBZSDebugCallBack(fDebug, dwUser); });
}

QVNET_API void QVNET_CALL QVNET_IVA_SetSubcribeAlarmFaceDebugCallBack(QVNET_FACE_ALARM_DEBUG_CALLBACK fDebug,
                                                                     QVNET_USER dwUser) {
  qvexport::Locked([&] { Debug().SetSubcribeAlarmFaceDebugCallBack(fDebug, dwUser); });
}

QVNET_API void QVNET_CALL QVNET_IVA_SetSubcribeAlarmStaffDebugCallBack(QVNET_STAFF_ALARM_DEBUG_CALLBACK fDebug,
                                                                      QVNET_USER dwUser) {
  qvexport::Locked([&] { Debug().SetSubcribeAlarmStaffDebugCallBack(fDebug, dwUser); });
}

}  // extern "C"
