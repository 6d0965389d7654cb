// Remote snapshots: one snapshot channel per login and channel stays open in the
// engine until the next request for that channel (or the logout) closes it.
#include "media/snap_picture.h"

#include "core/device_open.h"
#include "core/last_error.h"
#include "core/manager.h"

#include <vector>

int32_t QVDVR_CALL CSnapPicture::ChannelStatusCallBack(void*) { return 1; }

int32_t CSnapPicture::SnapPicture(LoginHandle login, const uint32_t request[10]) {
  if (m_pManager->CheckLoginHandle(login, 0) != 0) {
    CManager::SetLastError(QvErrorCode(QVNET_ERROR_INVALID_HANDLE));
    return 0;
  }
  qvdvr_dev* device = LoginToDevice(login);
  const uint32_t sub = request[0];
  // The pair as stored last, read under the lock its setter takes.
  QvSnapRevCallback callback = nullptr;
  QVNET_USER user = 0;
  {
    COSAutoLock lock(m_pManager->GetDeviceListLock());
    GetSnapRevCallBack(&callback, &user);
  }
  // No lock across the engine calls: a close waits for a snapshot callback in progress,
  // which may itself ask for the next snapshot.
  qvdvr_chan* previous = device->fn->get_channel(device, chan_snapshot, static_cast<int32_t>(sub));
  if (previous != nullptr) previous->fn->close(previous);
  SnapChannelBlock block{};
  block.status = &CSnapPicture::ChannelStatusCallBack;
  block.request = request;
  block.nChannel = sub;
  block.reserved = 0;
  block.callback = callback;
  block.login = login;
  block.user = user;
  CDeviceOpen opening(*m_pManager, login);
  if (opening.RefusedRecorded()) return 0;
  qvdvr_chan* channel = device->fn->open_channel(device, chan_snapshot, &block);
  if (channel == nullptr) return 0;
  std::lock_guard<std::mutex> lock(m_mtxOpen);
  m_setOpen.insert({login, sub});
  return 1;
}

int32_t CSnapPicture::CloseDevice(LoginHandle login) {
  qvdvr_dev* device = LoginToDevice(login);
  std::vector<uint32_t> subs;
  {
    std::lock_guard<std::mutex> lock(m_mtxOpen);
    for (auto it = m_setOpen.begin(); it != m_setOpen.end();) {
      if (it->first != login) {
        ++it;
        continue;
      }
      subs.push_back(it->second);
      it = m_setOpen.erase(it);
    }
  }
  for (uint32_t sub : subs) {
    qvdvr_chan* channel = device->fn->get_channel(device, chan_snapshot, static_cast<int32_t>(sub));
    if (channel != nullptr) channel->fn->close(channel);
  }
  return 0;
}
