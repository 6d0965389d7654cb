#include "alarm/alarm_deal.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "alarm/alarm_blocks.h"
#include "alarm/alarm_convert.h"
#include "core/device_open.h"
#include "core/manager.h"

CAlarmDeal::~CAlarmDeal() { Uninit(); }

std::list<CAlarmListenInfo*>::iterator CAlarmDeal::Find(LoginHandle login) {
  for (auto it = m_lstListen.begin(); it != m_lstListen.end(); ++it)
    if ((*it)->hLogin == login) return it;
  return m_lstListen.end();
}

int32_t CAlarmDeal::Uninit() {
  COSAutoLock lock(m_cs);
  int32_t result = 0;
  for (CAlarmListenInfo* info : m_lstListen) {
    if (info->pChannel != nullptr && info->pChannel->fn->close(info->pChannel) == 0) result = -1;
    delete info;
  }
  m_lstListen.clear();
  return result;
}

int32_t CAlarmDeal::Open(LoginHandle login, uint32_t mode, uint32_t parameter) {
  CDeviceOpen opening(*m_pManager, login);
  if (opening.Refused()) return opening.Result();
  {
    COSAutoLock lock(m_cs);
    if (Find(login) != m_lstListen.end()) return 0;
  }
  CAlarmListenInfo* info = new (std::nothrow) CAlarmListenInfo;
  if (info == nullptr) return QvErrorCode(QVNET_ERROR_SYSTEM);
  qvdvr_dev* device = LoginToDevice(login);
  info->pManager = m_pManager;
  info->hLogin = login;
  const char* ip = device->fn->get_ip != nullptr ? device->fn->get_ip(device) : nullptr;
  if (ip != nullptr) std::snprintf(info->szIp, sizeof info->szIp, "%s", ip);
  info->nPort = device->fn->get_port != nullptr ? device->fn->get_port(device) : 0;
  info->nAlarmIn = device->fn->get_alarm_in_count != nullptr ? device->fn->get_alarm_in_count(device) : 0;
  info->nChannels = device->fn->get_channel_count != nullptr ? device->fn->get_channel_count(device) : 0;

  AlarmChannelBlock block{};
  block.callback = &CAlarmDeal::AlarmCallBack;
  block.user = info;
  block.mode = mode;
  block.parameter = parameter;
  // No lock across the open: a slow device must not hold up the other devices'
  // listening.
  qvdvr_chan* channel = device->fn->open_channel(device, chan_alarm, &block);
  if (channel == nullptr) {
    delete info;
    return -1;
  }
  info->pChannel = channel;
  int32_t result = QvErrorCode(QVNET_ERROR_SYSTEM);
  {
    COSAutoLock lock(m_cs);
    if (Find(login) != m_lstListen.end()) {
      result = 0;  // another call listed the device meanwhile: its channel stays
    } else {
      try {
        m_lstListen.push_back(info);
        return 0;
      } catch (const std::bad_alloc&) {
      }
    }
  }
  opening.End();
  channel->fn->close(channel);
  delete info;
  return result;
}

int32_t CAlarmDeal::StopListen(LoginHandle login) {
  if (m_pManager->CheckLoginHandle(login, 0) != 0) return QvErrorCode(QVNET_ERROR_INVALID_HANDLE);
  COSAutoLock lock(m_cs);
  auto it = Find(login);
  if (it == m_lstListen.end()) return QvErrorCode(QVNET_ERROR_INVALID_HANDLE);
  CAlarmListenInfo* info = *it;
  m_lstListen.erase(it);
  int32_t result = QvErrorCode(QVNET_ERROR_SYSTEM);
  if (info->pChannel != nullptr) {
    // close returns only when no callback of the channel runs any more: the record
    // the callback reads can go right after.
    result = info->pChannel->fn->close(info->pChannel) != 0 ? 0 : QvErrorCode(QVNET_ERROR_CLOSE_CHANNEL);
  }
  delete info;
  return result;
}

bool CAlarmDeal::IsListening(LoginHandle login) {
  COSAutoLock lock(m_cs);
  return Find(login) != m_lstListen.end();
}

size_t CAlarmDeal::GetListenCount() {
  COSAutoLock lock(m_cs);
  return m_lstListen.size();
}

int32_t QVDVR_CALL CAlarmDeal::AlarmCallBack(qvdvr_chan* channel, const void* data, int32_t length, intptr_t kind,
                                             void* user) {
  const CAlarmListenInfo* info = static_cast<const CAlarmListenInfo*>(user);
  if (info == nullptr || channel == nullptr || info->pManager == nullptr) return -1;
  if (kind < INT32_MIN || kind > INT32_MAX) return -1;
  const int32_t alarmKind = static_cast<int32_t>(kind);
  const uint8_t* bytes = static_cast<const uint8_t*>(data);

  AlarmDeviceView view;
  view.nAlarmIn = info->nAlarmIn;
  view.nChannels = info->nChannels;
  if (AlarmUsesGroups(alarmKind, view) && bytes != nullptr && length == 4) {
    // The engine's packet holds the group number 19 bytes before the data.
    view.nGroup = bytes[-kAlarmGroupByteOffset];
    qvdvr_dev* device = LoginToDevice(info->hLogin);
    if (device->fn->get_info != nullptr) {
      const intptr_t table =
          device->fn->get_info(device, info_alarm_state_table, reinterpret_cast<void*>(intptr_t{alarmKind - 100}));
      view.pStateTable = reinterpret_cast<uint32_t*>(table);
    }
  }
  // One message buffer per engine thread: its room stays for the next report.
  thread_local AlarmMessage message;
  try {
    if (!ConvertAlarmReport(alarmKind, bytes, length, view, &message)) return -1;
  } catch (const std::bad_alloc&) {
    return -1;
  }
  const uint8_t* payload = message.data.empty() ? nullptr : message.data.data();
  if (info->pManager->QueueMessage(info->hLogin, info->szIp, info->nPort, message.nCommand, payload,
                                   static_cast<uint32_t>(message.data.size())) != 0)
    return -1;
  return 1;
}
