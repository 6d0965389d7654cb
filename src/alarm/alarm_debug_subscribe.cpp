#include "alarm/alarm_debug_subscribe.h"

#include <cstring>

#include "alarm/alarm_blocks.h"
#include "core/device_open.h"
#include "core/last_error.h"
#include "core/manager.h"

namespace {

const qvdvr_debug_data_cb kDataCallBacks[CAlarmDebugSubcrible::kFamilies] = {
    &CAlarmDebugSubcrible::AlarmDebugCallBack,     &CAlarmDebugSubcrible::AlarmSSBDebugCallBack,
    &CAlarmDebugSubcrible::AlarmBZSDebugCallBack,  &CAlarmDebugSubcrible::AlarmFaceDebugCallBack,
    &CAlarmDebugSubcrible::AlarmStaffDebugCallBack,
};

}  // namespace

void CAlarmDebugSubcrible::SetCallBack(Family family, void* callback, QVNET_USER user) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_pfCallBack[family] = callback;
  m_dwUser = user;
}

void* CAlarmDebugSubcrible::GetCallBack(Family family, QVNET_USER* user) {
  std::lock_guard<std::mutex> lock(m_mutex);
  *user = m_dwUser;
  return m_pfCallBack[family];
}

void CAlarmDebugSubcrible::SetSubcribeAlarmDebugCallBack(QVNET_ALARM_DEBUG_CALLBACK callback, QVNET_USER user) {
  SetCallBack(kPlain, reinterpret_cast<void*>(callback), user);
}
void CAlarmDebugSubcrible::SetSubcribeAlarmSSBDebugCallBack(QVNET_SSB_ALARM_DEBUG_CALLBACK callback,
                                                            QVNET_USER user) {
  SetCallBack(kSSB, reinterpret_cast<void*>(callback), user);
}
void CAlarmDebugSubcrible::SetSubcribeAlarmBZSDebugCallBack(QVNET_BZS_ALARM_DEBUG_CALLBACK callback,
                                                            QVNET_USER user) {
  SetCallBack(kBZS, reinterpret_cast<void*>(callback), user);
}
void CAlarmDebugSubcrible::SetSubcribeAlarmFaceDebugCallBack(QVNET_FACE_ALARM_DEBUG_CALLBACK callback,
                                                             QVNET_USER user) {
  SetCallBack(kFace, reinterpret_cast<void*>(callback), user);
}
void CAlarmDebugSubcrible::SetSubcribeAlarmStaffDebugCallBack(QVNET_STAFF_ALARM_DEBUG_CALLBACK callback,
                                                              QVNET_USER user) {
  SetCallBack(kStaff, reinterpret_cast<void*>(callback), user);
}

int32_t CAlarmDebugSubcrible::Subcribe(Family family, LoginHandle login, int32_t parameter, int32_t stop) {
  if (m_pManager->CheckLoginHandle(login, 0) != 0) {
    CManager::SetLastError(QvErrorCode(QVNET_ERROR_INVALID_HANDLE));
    return 0;
  }
  DebugChannelBlock block{};
  block.status = &CAlarmDebugSubcrible::StatusCallBack;
  block.data = kDataCallBacks[family];
  block.login = login;
  block.user = this;
  block.parameter = static_cast<uint32_t>(parameter);
  block.enable = stop == 0 ? 1 : 0;
  CloseDevice(login);
  // The engine lists the channel: the open is over once it has returned.
  CDeviceOpen opening(*m_pManager, login);
  if (opening.RefusedRecorded()) return 0;
  qvdvr_dev* device = LoginToDevice(login);
  return device->fn->open_channel(device, chan_iva_debug, &block) != nullptr ? 1 : 0;
}

int32_t CAlarmDebugSubcrible::CloseDevice(LoginHandle login) {
  qvdvr_dev* device = LoginToDevice(login);
  if (device == nullptr || device->fn->get_channel == nullptr) return 0;
  if (qvdvr_chan* old = device->fn->get_channel(device, chan_iva_debug, 0)) old->fn->close(old);
  return 0;
}

int32_t QVDVR_CALL CAlarmDebugSubcrible::StatusCallBack(intptr_t, intptr_t, const void*, int32_t, void*) {
  return 1;
}

template <class Record, class Callback>
void CAlarmDebugSubcrible::Deliver(Family family, intptr_t first, intptr_t second, const void* data, int32_t length) {
  Record record;
  std::memset(&record, 0, sizeof record);
  if (data != nullptr && length == static_cast<int32_t>(sizeof record)) std::memcpy(&record, data, sizeof record);
  QVNET_USER user = 0;
  Callback callback = reinterpret_cast<Callback>(GetCallBack(family, &user));
  if (callback != nullptr) callback(static_cast<QVNET_HANDLE>(first), static_cast<int32_t>(second), record, user);
}

void CAlarmDebugSubcrible::DealAlarmDebug(intptr_t first, intptr_t second, const void* data, int32_t length) {
  Deliver<QVNET_IVA_ALARM_DEBUG, QVNET_ALARM_DEBUG_CALLBACK>(kPlain, first, second, data, length);
}
void CAlarmDebugSubcrible::DealAlarmSSBDebug(intptr_t first, intptr_t second, const void* data, int32_t length) {
  Deliver<QVNET_IVA_SSB_ALARM_DEBUG, QVNET_SSB_ALARM_DEBUG_CALLBACK>(kSSB, first, second, data, length);
}
void CAlarmDebugSubcrible::DealAlarmBZSDebug(intptr_t first, intptr_t second, const void* data, int32_t length) {
  Deliver<QVNET_IVA_BZS_ALARM_DEBUG, QVNET_BZS_ALARM_DEBUG_CALLBACK>(kBZS, first, second, data, length);
}
void CAlarmDebugSubcrible::DealAlarmFaceDebug(intptr_t first, intptr_t second, const void* data, int32_t length) {
  Deliver<QVNET_IVA_FACE_ALARM_DEBUG, QVNET_FACE_ALARM_DEBUG_CALLBACK>(kFace, first, second, data, length);
}
void CAlarmDebugSubcrible::DealAlarmStaffDebug(intptr_t first, intptr_t second, const void* data, int32_t length) {
  Deliver<QVNET_IVA_STAFF_ALARM_DEBUG, QVNET_STAFF_ALARM_DEBUG_CALLBACK>(kStaff, first, second, data, length);
}

void QVDVR_CALL CAlarmDebugSubcrible::AlarmDebugCallBack(intptr_t first, intptr_t second, const void* data,
                                                         int32_t length, void* user) {
  if (user != nullptr) static_cast<CAlarmDebugSubcrible*>(user)->DealAlarmDebug(first, second, data, length);
}
void QVDVR_CALL CAlarmDebugSubcrible::AlarmSSBDebugCallBack(intptr_t first, intptr_t second, const void* data,
                                                            int32_t length, void* user) {
  if (user != nullptr) static_cast<CAlarmDebugSubcrible*>(user)->DealAlarmSSBDebug(first, second, data, length);
}
void QVDVR_CALL CAlarmDebugSubcrible::AlarmBZSDebugCallBack(intptr_t first, intptr_t second, const void* data,
                                                            int32_t length, void* user) {
  if (user != nullptr) static_cast<CAlarmDebugSubcrible*>(user)->DealAlarmBZSDebug(first, second, data, length);
}
void QVDVR_CALL CAlarmDebugSubcrible::AlarmFaceDebugCallBack(intptr_t first, intptr_t second, const void* data,
                                                             int32_t length, void* user) {
  if (user != nullptr) static_cast<CAlarmDebugSubcrible*>(user)->DealAlarmFaceDebug(first, second, data, length);
}
void QVDVR_CALL CAlarmDebugSubcrible::AlarmStaffDebugCallBack(intptr_t first, intptr_t second, const void* data,
                                                              int32_t length, void* user) {
  if (user != nullptr) static_cast<CAlarmDebugSubcrible*>(user)->DealAlarmStaffDebug(first, second, data, length);
}
