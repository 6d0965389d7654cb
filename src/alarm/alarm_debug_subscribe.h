// Debug-record subscriptions of analytics devices: five families (plain, SSB, BZS,
// Face, Staff) of the same shape. A subscription opens the engine's analytics
// debug channel (chan_iva_debug) with the family's data callback, replacing the
// device's debug channel of any family; each record that arrives is copied into
// the family's fixed-size record and passed by value to its host callback on the
// engine thread.
#ifndef QV_ALARM_ALARM_DEBUG_SUBSCRIBE_H
#define QV_ALARM_ALARM_DEBUG_SUBSCRIBE_H

#include <cstdint>
#include <mutex>

#include "core/login_handles.h"
#include "engine/qvdvr.h"
#include "qvnetsdk.h"

class CManager;

class CAlarmDebugSubcrible {
 public:
  enum Family { kPlain = 0, kSSB, kBZS, kFace, kStaff, kFamilies };

  explicit CAlarmDebugSubcrible(CManager* manager) : m_pManager(manager) {}
  virtual ~CAlarmDebugSubcrible() = default;
  CAlarmDebugSubcrible(const CAlarmDebugSubcrible&) = delete;
  CAlarmDebugSubcrible& operator=(const CAlarmDebugSubcrible&) = delete;

  // Each setter stores its family's callback and the user word all five share, as
  // one unit.
  void SetSubcribeAlarmDebugCallBack(QVNET_ALARM_DEBUG_CALLBACK callback, QVNET_USER user);
  void SetSubcribeAlarmSSBDebugCallBack(QVNET_SSB_ALARM_DEBUG_CALLBACK callback, QVNET_USER user);
  void SetSubcribeAlarmBZSDebugCallBack(QVNET_BZS_ALARM_DEBUG_CALLBACK callback, QVNET_USER user);
  void SetSubcribeAlarmFaceDebugCallBack(QVNET_FACE_ALARM_DEBUG_CALLBACK callback, QVNET_USER user);
  void SetSubcribeAlarmStaffDebugCallBack(QVNET_STAFF_ALARM_DEBUG_CALLBACK callback, QVNET_USER user);

  // Closes the device's debug channel, whichever family opened it, and opens the
  // family's (enable = not stop, the parameter handed on). 1 when it opened, else
  // 0; a login not listed records QVNET_ERROR_INVALID_HANDLE.
  int32_t SubcribeAlarmDebug(LoginHandle login, int32_t parameter, int32_t stop) {
    return Subcribe(kPlain, login, parameter, stop);
  }
  int32_t SubcribeAlarmSSBDebug(LoginHandle login, int32_t parameter, int32_t stop) {
    return Subcribe(kSSB, login, parameter, stop);
  }
  int32_t SubcribeAlarmBZSDebug(LoginHandle login, int32_t parameter, int32_t stop) {
    return Subcribe(kBZS, login, parameter, stop);
  }
  int32_t SubcribeAlarmFaceDebug(LoginHandle login, int32_t parameter, int32_t stop) {
    return Subcribe(kFace, login, parameter, stop);
  }
  int32_t SubcribeAlarmStaffDebug(LoginHandle login, int32_t parameter, int32_t stop) {
    return Subcribe(kStaff, login, parameter, stop);
  }
  // Logout: closes the device's debug channel. 0.
  int32_t CloseDevice(LoginHandle login);

  static int32_t QVDVR_CALL StatusCallBack(intptr_t first, intptr_t second, const void* data, int32_t length,
                                           void* user);
  static void QVDVR_CALL AlarmDebugCallBack(intptr_t first, intptr_t second, const void* data, int32_t length,
                                            void* user);
  static void QVDVR_CALL AlarmSSBDebugCallBack(intptr_t first, intptr_t second, const void* data, int32_t length,
                                               void* user);
  static void QVDVR_CALL AlarmBZSDebugCallBack(intptr_t first, intptr_t second, const void* data, int32_t length,
                                               void* user);
  static void QVDVR_CALL AlarmFaceDebugCallBack(intptr_t first, intptr_t second, const void* data, int32_t length,
                                                void* user);
  static void QVDVR_CALL AlarmStaffDebugCallBack(intptr_t first, intptr_t second, const void* data, int32_t length,
                                                 void* user);

  void DealAlarmDebug(intptr_t first, intptr_t second, const void* data, int32_t length);
  void DealAlarmSSBDebug(intptr_t first, intptr_t second, const void* data, int32_t length);
  void DealAlarmBZSDebug(intptr_t first, intptr_t second, const void* data, int32_t length);
  void DealAlarmFaceDebug(intptr_t first, intptr_t second, const void* data, int32_t length);
  void DealAlarmStaffDebug(intptr_t first, intptr_t second, const void* data, int32_t length);

  CManager* Manager() const { return m_pManager; }

 private:
  int32_t Subcribe(Family family, LoginHandle login, int32_t parameter, int32_t stop);
  void SetCallBack(Family family, void* callback, QVNET_USER user);
  // The family's callback and the shared user word, read as one unit.
  void* GetCallBack(Family family, QVNET_USER* user);
  template <class Record, class Callback>
  void Deliver(Family family, intptr_t first, intptr_t second, const void* data, int32_t length);

  std::mutex m_mutex;
  void* m_pfCallBack[kFamilies] = {};
  QVNET_USER m_dwUser = 0;
  CManager* m_pManager;
};

#endif  // QV_ALARM_ALARM_DEBUG_SUBSCRIBE_H
