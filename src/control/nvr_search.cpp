// A recorder's own network search (chan_nvr_search).
#include "control/nvr_search.h"

#include <cstring>

#include "core/device_open.h"
#include "core/last_error.h"
#include "core/manager.h"

void CNVRSearch::SetSearchCallBack(QVNET_NVR_SEARCH_CALLBACK callback, QVNET_USER user) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_callback = callback;
  m_user = user;
}

int32_t CNVRSearch::Search(LoginHandle login, uint32_t start, uint32_t param) {
  if (m_pManager->CheckLoginHandle(login, 0) != 0) {
    CManager::SetLastError(QvErrorCode(QVNET_ERROR_INVALID_HANDLE));
    return 0;
  }
  qvdvr_dev* device = LoginToDevice(login);
  qvdvr_chan* open = device->fn->get_channel(device, chan_nvr_search, 0);
  if (open != nullptr) open->fn->close(open);
  qvdvr_nvr_search_block block;
  std::memset(&block, 0, sizeof block);
  block.callback = &CNVRSearch::SearchCallBack;
  block.device = device;
  block.user = this;
  block.start = start != 0 ? 1 : 0;
  block.param = param;
  // The engine lists the channel: the open is over once it has returned.
  CDeviceOpen opening(*m_pManager, login);
  if (opening.RefusedRecorded()) return 0;
  return device->fn->open_channel(device, chan_nvr_search, &block) != nullptr ? 1 : 0;
}

int32_t CNVRSearch::CloseDevice(LoginHandle login) {
  qvdvr_dev* device = LoginToDevice(login);
  if (device == nullptr || device->fn == nullptr || device->fn->get_channel == nullptr) return 0;
  qvdvr_chan* open = device->fn->get_channel(device, chan_nvr_search, 0);
  if (open != nullptr) open->fn->close(open);
  return 0;
}

void QVDVR_CALL CNVRSearch::SearchCallBack(intptr_t a, intptr_t b, intptr_t c, void* user) {
  if (user != nullptr) static_cast<CNVRSearch*>(user)->DealSearchData(a, b, c);
}

void CNVRSearch::DealSearchData(intptr_t a, intptr_t b, intptr_t c) {
  (void)c;
  QVNET_NVR_SEARCH_CALLBACK callback;
  QVNET_USER user;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    callback = m_callback;
    user = m_user;
  }
  if (callback != nullptr) callback(a, b, user);
}
