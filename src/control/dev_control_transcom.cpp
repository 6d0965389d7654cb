// Transparent serial channels: bytes written to a device's serial port and the bytes
// it relays back, delivered to the host on the engine thread.
#include <cstring>
#include <new>

#include "control/dev_control.h"
#include "core/device_open.h"
#include "core/last_error.h"
#include "core/manager.h"

int32_t QVDVR_CALL CDevControl::TransComDataCallBack(qvdvr_chan* channel, const void* data, int32_t length,
                                                     intptr_t, void* user) {
  CTransComChannel* rec = static_cast<CTransComChannel*>(user);
  if (!rec) return -1;
  rec->refs.fetch_add(1);
  int32_t result = 0;
  {
    std::lock_guard<std::mutex> lk(rec->lock);
    // The record's login stands for the channel's device (the channel may be closing).
    if (channel && rec->login) {
      if (rec->callback && length >= 0)
        rec->callback(rec->login, reinterpret_cast<QVNET_HANDLE>(channel), static_cast<const char*>(data),
                      static_cast<uint32_t>(length), rec->user);
      result = 1;
    }
  }
  devctl::Drop(rec);
  return result;
}

qvdvr_chan* CDevControl::CreateTransComChannel(LoginHandle login, int32_t portType, uint32_t baud, uint32_t dataBits,
                                               uint32_t stopBits, uint32_t parity, QVNET_TRANSCOM_CALLBACK callback,
                                               QVNET_USER user) {
  if (m_pManager->CheckLoginHandle(login, 0) != 0) {
    QvSetLastError(QvErrorCode(QVNET_ERROR_INVALID_HANDLE));
    return nullptr;
  }
  CTransComChannel* rec = new (std::nothrow) CTransComChannel();
  if (!rec) {
    QvSetLastError(QvErrorCode(QVNET_ERROR_SYSTEM));
    return nullptr;
  }
  rec->login = login;
  rec->portType = portType;
  rec->callback = callback;
  rec->user = user;
  qvdvr_transcom_block block{};
  block.callback = TransComDataCallBack;
  block.user = rec;
  block.port_type = static_cast<uint8_t>(portType);
  block.baud = static_cast<uint8_t>(baud);
  block.data_bits = static_cast<uint8_t>(dataBits);
  block.stop_bits = static_cast<uint8_t>(stopBits);
  block.parity = static_cast<uint8_t>(parity);
  qvdvr_dev* device = LoginToDevice(login);
  // Until the channel is listed (a logout then closes it).
  CDeviceOpen opening(*m_pManager, login);
  if (opening.RefusedRecorded()) {
    delete rec;
    return nullptr;
  }
  // The record is complete before the open: the first relayed bytes may come at once.
  qvdvr_chan* channel = device->fn->open_channel(device, chan_transcom, &block);
  if (!channel) {
    delete rec;
    return nullptr;
  }
  {
    std::lock_guard<std::mutex> lk(rec->lock);
    rec->channel = channel;
  }
  std::lock_guard<std::mutex> lk(m_csTransCom);
  m_lstTransCom.push_back(rec);
  return channel;
}

int32_t CDevControl::SendTransComData(QVNET_HANDLE handle, const char* data, uint32_t length) {
  if (!data) return -1;
  std::lock_guard<std::mutex> lk(m_csTransCom);
  for (CTransComChannel* rec : m_lstTransCom) {
    if (reinterpret_cast<QVNET_HANDLE>(rec->channel) != handle) continue;
    qvdvr_buffer buffer{data, static_cast<int32_t>(length)};
    return rec->channel->fn->control(rec->channel, rec->portType, &buffer) != 0 ? 0 : -1;
  }
  return QvErrorCode(QVNET_ERROR_INVALID_HANDLE);
}

int32_t CDevControl::DestroyTransComChannel(QVNET_HANDLE handle) {
  return devctl::CloseListed(m_csTransCom, m_lstTransCom, handle);
}
