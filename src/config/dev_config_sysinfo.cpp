// The system-information query and the cache of the devices' serial-number texts.
#include <cstring>

#include "config/dev_config.h"
#include "config/reply_waiter.h"
#include "core/last_error.h"
#include "core/manager.h"

namespace {

// How long the serial cache waits for a device that has to be asked.
constexpr int32_t kSerialQueryWaitMs = 2000;

// A reference on a device for the length of one request.
class DeviceReference {
 public:
  DeviceReference(CManager* manager, LoginHandle login)
      : m_manager(manager), m_login(login),
        m_held(login != 0 && manager != nullptr && manager->CheckLoginHandle(login, 1) == 0) {}
  ~DeviceReference() {
    if (m_held) m_manager->ReleaseLoginHandle(m_login);
  }
  DeviceReference(const DeviceReference&) = delete;
  DeviceReference& operator=(const DeviceReference&) = delete;
  bool Held() const { return m_held; }

 private:
  CManager* m_manager;
  LoginHandle m_login;
  bool m_held;
};

}  // namespace

int32_t CDevConfig::QuerySysInfo(LoginHandle login, uint32_t subtype, void* buffer, uint32_t capacity,
                                 uint32_t* retLen, int32_t waitMs) {
  DeviceReference reference(m_pManager, login);
  if (!reference.Held()) return QvErrorCode(QVNET_ERROR_INVALID_HANDLE);
  qvdvr_dev* device = LoginToDevice(login);
  if (device->fn == nullptr) return QvErrorCode(QVNET_ERROR_INVALID_HANDLE);
  if (buffer == nullptr || retLen == nullptr || !IsSysInfoType(subtype)) return QvErrorCode(QVNET_ERROR_INVALID_ARG);

  *retLen = 0;
  CReplyWaiter waiter;
  if (!waiter.IsValid()) return QvErrorCode(QVNET_ERROR_SYSTEM);
  waiter.Prepare(buffer, capacity, retLen);

  qvdvr_query_block block =
      AwaitedQueryBlock(&CDevConfig::QuerySysInfoCallBack, kDevReqSysInfo, waiter, waitMs, subtype);

  // The close's answer is not looked at: the reply (or its absence) decides. A wait
  // of 0 awaits nothing, so it has no status to return.
  const int32_t result = RunQueryBlock(device, block, waiter, waitMs);
  if (result != 0 || waitMs == 0) return result;
  return waiter.nResult;
}

int32_t QVDVR_CALL CDevConfig::QuerySysInfoCallBack(qvdvr_chan* channel, const void* data, int32_t length,
                                                    intptr_t param, void* user) {
  (void)channel;
  return TakePendingReply(user, data, length, nullptr, static_cast<int32_t>(param));  // the device's status
}

// ---------------------------------------------------------------------------
// Serial cache

int32_t CDevConfig::GetDevSerial(LoginHandle login, char* out, int32_t capacity) {
  if (out == nullptr || capacity < kSerialLen) return -1;
  std::memset(out, 0, static_cast<size_t>(capacity));
  {
    COSAutoLock lock(m_csSerial);
    auto it = m_mapSerial.find(login);
    if (it != m_mapSerial.end()) {
      std::memcpy(out, it->second.data(), kSerialLen);
      return 0;
    }
  }
  std::array<char, kSerialLen> serial{};
  uint32_t length = 0;
  const int32_t status =
      QuerySysInfo(login, kSysInfoSerial, serial.data(), kSerialLen, &length, kSerialQueryWaitMs);
  if (status != 0 || length < 1) return QvErrorCode(QVNET_ERROR_GET_SERIAL);
  serial[kSerialLen - 1] = '\0';
  {
    COSAutoLock lock(m_csSerial);
    m_mapSerial[login] = serial;  // a later answer replaces one that came meanwhile
  }
  std::memcpy(out, serial.data(), kSerialLen);
  return 0;
}

void CDevConfig::SetDevSerial(LoginHandle login, const char* text) {
  if (text == nullptr) return;
  std::array<char, kSerialLen> serial{};
  std::memcpy(serial.data(), text, strnlen(text, kSerialLen - 1));
  COSAutoLock lock(m_csSerial);
  m_mapSerial[login] = serial;
}

int32_t CDevConfig::RemoveDevSerial(LoginHandle login) {
  COSAutoLock lock(m_csSerial);
  return m_mapSerial.erase(login) > 0 ? 1 : 0;
}
