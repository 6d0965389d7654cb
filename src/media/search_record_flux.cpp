// The playback side of the link statistics: the flux of a playback channel, as the
// engine's statistics channel (chan_flux) reports it.
#include "core/last_error.h"
#include "core/manager.h"
#include "media/search_record_playback.h"

int32_t CSearchRecordAndPlayBack::GetStatiscFlux(LoginHandle login, QVNET_HANDLE handle) {
  if (m_pManager->CheckLoginHandle(login, 0) != 0) return QvErrorCode(QVNET_ERROR_INVALID_HANDLE);
  COSAutoLock lock(m_csPlayBack);
  std::shared_ptr<CPlayBackInfo> info = FindPlayBackInfo(handle);
  if (!info) return QvErrorCode(QVNET_ERROR_INVALID_HANDLE);
  qvdvr_chan* playback = info->m_pChannel.load(std::memory_order_acquire);
  if (playback == nullptr) return QvErrorCode(QVNET_ERROR_INVALID_HANDLE);
  qvdvr_dev* device = LoginToDevice(login);
  qvdvr_chan* flux = device->fn->open_channel(device, chan_flux, nullptr);
  if (flux == nullptr) return QvErrorCode(QVNET_ERROR_OPEN_CHANNEL);
  const int32_t value = flux->fn->query(flux, 0, playback);
  if (flux->fn->close(flux) == 0) return QvErrorCode(QVNET_ERROR_CLOSE_CHANNEL);
  return value;
}
