// P2P state queries of the manager and the account name of the P2P login.
#include <mutex>
#include <string>

#include "core/manager.h"
#include "media/real_play.h"

namespace {

std::mutex& AccountLock() {
  static std::mutex lock;
  return lock;
}
std::string& AccountName() {
  static std::string name = "tobrek";
  return name;
}

}  // namespace

void CManager::SetP2PAccountName(const char* name) {
  std::lock_guard<std::mutex> lock(AccountLock());
  AccountName() = name != nullptr ? name : "tobrek";
}

std::string CManager::GetP2PAccountName() {
  std::lock_guard<std::mutex> lock(AccountLock());
  return AccountName();
}

int32_t CManager::GetP2PDevState(const char* id, void* buffer, int32_t length) {
  qvdvr_engine* engine = GetEngine();
  if (engine == nullptr || engine->get_p2p_dev_state == nullptr || IsP2PServerSet() == 0) {
    SetLastError(QvErrorCode(QVNET_ERROR_NOT_INITIALIZED));
    return -4;
  }
  if (id == nullptr || (buffer != nullptr && length == 0)) {
    SetLastError(QvErrorCode(QVNET_ERROR_INVALID_ARG));
    return -5;
  }
  return engine->get_p2p_dev_state(id, buffer, length);
}

int32_t CManager::GetP2PNetState(LoginHandle login, QVNET_HANDLE stream, int32_t* first, uint32_t* second) {
  if (CheckLoginHandle(login, 0) != 0) return QvErrorCode(QVNET_ERROR_INVALID_HANDLE);
  if (stream != 0) return m_pRealPlay->GetP2PNetState(login, stream, first, second);
  if (first == nullptr || second == nullptr) return QvErrorCode(QVNET_ERROR_INVALID_ARG);
  qvdvr_dev* device = LoginToDevice(login);
  if (device->fn->open_channel == nullptr) return QvErrorCode(QVNET_ERROR_OPEN_CHANNEL);
  qvdvr_chan* flux = device->fn->open_channel(device, chan_flux, nullptr);
  if (flux == nullptr) return QvErrorCode(QVNET_ERROR_OPEN_CHANNEL);
  *second = static_cast<uint32_t>(flux->fn->query(flux, 1, nullptr));
  *first = flux->fn->query(flux, 2, nullptr);
  if (flux->fn->close(flux) == 0) return QvErrorCode(QVNET_ERROR_CLOSE_CHANNEL);
  return *first > 0 ? 1 : -1;
}
