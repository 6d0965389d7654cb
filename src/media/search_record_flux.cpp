// The playback side of the link statistics: the flux of a playback channel, as the
// engine's statistics channel (chan_flux) reports it.
#include "core/last_error.h"
#include "core/manager.h"
#include "media/search_record_playback.h"

namespace {

constexpr int32_t kInvalidHandle = QvErrorCode(QVNET_ERROR_INVALID_HANDLE);

}  // namespace

// A stop takes the playback off the list before it closes the channel: under the
// lock, a listed playback's channel is open.
qvdvr_chan* CSearchRecordAndPlayBack::ListedPlayBackChannel(QVNET_HANDLE handle) {
  std::shared_ptr<CPlayBackInfo> info = FindPlayBackInfo(handle);
  return info ? info->m_pChannel.load(std::memory_order_acquire) : nullptr;
}

int32_t CSearchRecordAndPlayBack::GetStatiscFlux(LoginHandle login, QVNET_HANDLE handle) {
  if (m_pManager->CheckLoginHandle(login, 0) != 0) return kInvalidHandle;
  {
    COSAutoLock lock(m_csPlayBack);
    if (ListedPlayBackChannel(handle) == nullptr) return kInvalidHandle;
  }
  // The statistics channel's open and close wait for the device: the list lock is not
  // held across them, only across the query, which keeps the playback listed.
  qvdvr_dev* device = LoginToDevice(login);
  qvdvr_chan* flux = device->fn->open_channel(device, chan_flux, nullptr);
  if (flux == nullptr) return QvErrorCode(QVNET_ERROR_OPEN_CHANNEL);
  int32_t value = 0;
  bool listed = false;
  {
    COSAutoLock lock(m_csPlayBack);
    qvdvr_chan* playback = ListedPlayBackChannel(handle);
    if (playback != nullptr) {
      listed = true;
      value = flux->fn->query(flux, 0, playback);
    }
  }
  const bool closed = flux->fn->close(flux) != 0;
  if (!listed) return kInvalidHandle;  // stopped while the channel was being opened
  if (!closed) return QvErrorCode(QVNET_ERROR_CLOSE_CHANNEL);
  return value;
}
