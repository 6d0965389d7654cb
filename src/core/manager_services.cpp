// Session services of the manager: the network settings, the device modes and the
// rights array of a login, flux statistics, the two address lookups through outside
// servers, and the analytics alarm module of a device type.
#include <cstring>
#include <memory>
#include <new>

#include "alarm/iva_alarm_subscribe.h"
#include "config/dev_config.h"
#include "config/reply_waiter.h"
#include "core/last_error.h"
#include "core/manager.h"
#include "core/text_utils.h"
#include "core/user_rights.h"
#include "media/real_play.h"
#include "media/search_record_playback.h"
#include "platform/os_time.h"

namespace {

// Request kind of the resolve-server query.
constexpr uint32_t kResolveRequestKind = 100;
// The resolve reply: at least this long, the address text at this offset.
constexpr int32_t kResolveReplyMin = 160;
constexpr size_t kResolveAddressAt = 128;
constexpr size_t kResolveAddressSize = 32;
// The pause between the resolve server's login and the query.
constexpr uint32_t kResolveQueryDelayMs = 50;
// The wait of the account-table read behind the rights array.
constexpr int32_t kRightsTableWaitMs = 500;
// The limit the DDNS lookup hands the engine.
constexpr int32_t kDdnsTimeoutMs = 5000;
// Longest DDNS server address taken.
constexpr size_t kDdnsAddressMax = 255;
// The login user's attribute.
constexpr size_t kLoginUserSize = 20;
// The talk-format block of mode 2.
constexpr size_t kTalkFormatSize = 72;

void ReplaceIfSet(std::atomic<int32_t>& setting, int32_t value) {
  if (value >= 1) setting.store(value);
}

}  // namespace

// ---------------------------------------------------------------------------
// Network settings

void CManager::SetNetworkParam(const QVNET_NETWORK_PARAM* param) {
  if (param == nullptr) return;
  ReplaceIfSet(m_nWaitTime, param->nWaitTime);
  ReplaceIfSet(m_nConnectTime, param->nConnectTime);
  ReplaceIfSet(m_nTryTimes, param->nTryTimes);
  ReplaceIfSet(m_nSubConnSpace, param->nSubConnSpace);
  ReplaceIfSet(m_nDevInfoTime, param->nDevInfoTime);
  ReplaceIfSet(m_nBufferSize, param->nBufferSize);
  ReplaceIfSet(m_nConnInfoTime, param->nConnInfoTime);
}

void CManager::GetNetworkParam(QVNET_NETWORK_PARAM* param) const {
  if (param == nullptr) return;
  param->nWaitTime = m_nWaitTime.load();
  param->nConnectTime = m_nConnectTime.load();
  param->nTryTimes = m_nTryTimes.load();
  param->nSubConnSpace = m_nSubConnSpace.load();
  param->nDevInfoTime = m_nDevInfoTime.load();
  param->nBufferSize = m_nBufferSize.load();
  param->nConnInfoTime = m_nConnInfoTime.load();
}

// ---------------------------------------------------------------------------
// Device modes and rights

int32_t CManager::SetDeviceMode(LoginHandle login, int32_t mode, void* value) {
  if (CheckLoginHandle(login, 0) != 0) {
    SetLastError(QvErrorCode(QVNET_ERROR_INVALID_HANDLE));
    return 0;
  }
  qvdvr_dev* device = LoginToDevice(login);
  switch (mode) {
    case QVNET_DEVICE_MODE_TALK_0:
    case QVNET_DEVICE_MODE_TALK_1:
      return device->fn->set_info(device, info_talk_mode, mode) != 0 ? 1 : 0;
    case QVNET_DEVICE_MODE_TALK_FORMAT: {
      if (value == nullptr) return 0;
      int32_t words[3];
      std::memcpy(words, value, sizeof words);
      uint8_t block[kTalkFormatSize];
      std::memset(block, 0, sizeof block);
      const uint16_t format = static_cast<uint16_t>(words[0]);
      const uint16_t second = static_cast<uint16_t>(words[1]);
      std::memcpy(block, &format, 2);
      std::memcpy(block + 2, &second, 2);
      std::memcpy(block + 4, &words[2], 4);
      return device->fn->set_info(device, info_talk_format, reinterpret_cast<intptr_t>(block)) != 0 ? 1 : 0;
    }
    case QVNET_DEVICE_MODE_KIND_13:
      return device->fn->set_info(device, info_attr13, reinterpret_cast<intptr_t>(value)) != 0 ? 1 : 0;
    case QVNET_DEVICE_MODE_RIGHTS: {
      if (value == nullptr) return 0;
      int32_t choice = 0;
      std::memcpy(&choice, value, sizeof choice);
      if (choice == 0) {
        uint8_t rights[kUserRightCount];
        std::memset(rights, 1, sizeof rights);
        return device->fn->set_info(device, info_user_rights, reinterpret_cast<intptr_t>(rights)) != 0 ? 1 : 0;
      }
      if (choice == 1) return BuildUserRights(login) == 0 ? 1 : 0;
      return 0;
    }
    default:
      return 0;
  }
}

int32_t CManager::BuildUserRights(LoginHandle login) {
  if (login == 0) return -1;
  qvdvr_dev* device = LoginToDevice(login);
  // The attribute fills its 20 bytes; one more keeps the name terminated.
  char user[kLoginUserSize + 1];
  std::memset(user, 0, sizeof user);
  if (device->fn->get_info(device, info_login_user, user) == 0) std::memset(user, 0, sizeof user);
  user[kLoginUserSize] = '\0';

  uint8_t rights[kUserRightCount];
  std::memset(rights, 1, sizeof rights);
  // The account table is about 200 KB.
  std::unique_ptr<QVNET_USERINFO_TABLE> table(new (std::nothrow) QVNET_USERINFO_TABLE);
  if (table != nullptr) {
    std::memset(table.get(), 0, sizeof *table);
    // A table that cannot be read leaves every right granted: the device still
    // checks its own rights, and refusing them all would lock the host out of every
    // rights-gated function of a device without accounts.
    if (m_pDevConfig->QueryUserInfo(login, table.get(), kRightsTableWaitMs) >= 0)
      BuildRightsFromTable(*table, user, rights);
  }
  return device->fn->set_info(device, info_user_rights, reinterpret_cast<intptr_t>(rights)) != 0 ? 0 : -1;
}

// ---------------------------------------------------------------------------
// Flux

int32_t CManager::GetStatiscFlux(LoginHandle login, QVNET_HANDLE stream) {
  if (CheckLoginHandle(login, 0) != 0) return QvErrorCode(QVNET_ERROR_INVALID_HANDLE);
  if (stream != 0) {
    const int32_t live = m_pRealPlay->GetStatiscFlux(login, stream);
    if (live >= 0) return live;
    return m_pSearchRecord->GetStatiscFlux(login, stream);
  }
  qvdvr_dev* device = LoginToDevice(login);
  qvdvr_chan* flux = device->fn->open_channel(device, chan_flux, nullptr);
  if (flux == nullptr) return QvErrorCode(QVNET_ERROR_OPEN_CHANNEL);
  const int32_t value = flux->fn->query(flux, 0, nullptr);
  if (flux->fn->close(flux) == 0) return QvErrorCode(QVNET_ERROR_CLOSE_CHANNEL);
  return value < 0 ? -1 : value;
}

// ---------------------------------------------------------------------------
// Address through a resolve server

int32_t QVDVR_CALL CManager::ResolveSvrCallBack(qvdvr_chan* channel, const void* data, int32_t length,
                                                intptr_t param, void* user) {
  (void)channel;
  (void)param;
  CReplyWaiter* waiter = static_cast<CReplyWaiter*>(user);
  if (waiter == nullptr) return -1;
  if (waiter->bReplied) return -1;  // answered already: a later delivery changes nothing
  if (data != nullptr && length >= kResolveReplyMin && waiter->pBuffer != nullptr &&
      waiter->nBufferLen >= kResolveAddressSize) {
    std::memcpy(waiter->pBuffer, static_cast<const uint8_t*>(data) + kResolveAddressAt, kResolveAddressSize);
    waiter->bReplied = true;
    waiter->nResult = 0;
    waiter->event.Set();
    return 1;
  }
  waiter->event.Set();
  return -1;
}

int32_t CManager::GetDVRIPByResolveSvr(const char* server, uint16_t port, const char* name, uint16_t nameLen,
                                       uint32_t reserved1, uint16_t reserved2, char* out) {
  (void)reserved1;
  (void)reserved2;
  qvdvr_engine* engine = GetEngine();
  if (engine == nullptr || engine->login == nullptr) {
    SetLastError(QvErrorCode(QVNET_ERROR_TIMEOUT));
    return 0;
  }
  if (name == nullptr || out == nullptr) {
    SetLastError(QvErrorCode(QVNET_ERROR_INVALID_ARG));
    return 0;
  }
  int32_t reason = 0;
  qvdvr_dev* device = engine->login(server, port, nullptr, nullptr, 0, nullptr, &CManager::DisConnectCallBack,
                                    &CManager::DevEventCallBack, &CManager::HeartBeatCallBack, this, &reason,
                                    m_nWaitTime.load(), m_nTryTimes.load(), 0, m_nConnectTime.load(),
                                    m_nSubConnSpace.load(), m_nBufferSize.load());
  if (device == nullptr) {
    SetLastError(QvErrorCode(QVNET_ERROR_TIMEOUT));
    return 0;
  }
  OSSleep(kResolveQueryDelayMs);

  int32_t result = 0;
  // The reply lands here, on this thread's stack; the host's output is written only
  // below, after the channel is closed.
  char address[kResolveAddressSize];
  std::memset(address, 0, sizeof address);
  CReplyWaiter waiter;
  uint32_t replyLen = 0;
  if (!waiter.IsValid()) {
    SetLastError(QvErrorCode(QVNET_ERROR_SYSTEM));
  } else {
    waiter.Prepare(address, sizeof address, &replyLen);
    const int32_t waitMs = m_nWaitTime.load();
    qvdvr_query_block block = AwaitedQueryBlock(&CManager::ResolveSvrCallBack, kResolveRequestKind, waiter, waitMs);
    block.text = name;
    block.text_len = nameLen;
    ChannelRequestOutcome outcome;
    const int32_t opened = RunChannelRequest(device, chan_query, &block, waiter, waitMs, &outcome);
    if (opened < 0) {
      SetLastError(opened);
    } else {
      if (outcome.closeFailed) SetLastError(QvErrorCode(QVNET_ERROR_CLOSE_CHANNEL));
      if (outcome.timedOut) {
        SetLastError(QvErrorCode(QVNET_ERROR_TIMEOUT));
      } else if (waiter.nResult == -1) {
        SetLastError(QvErrorCode(QVNET_ERROR_BAD_REPLY));
      } else {
        // The device's text, cut to 31 characters and terminated.
        const size_t n = strnlen(address, sizeof address - 1);
        std::memcpy(out, address, n);
        out[n] = '\0';
        result = 1;
      }
    }
  }
  // Always logged out and released, also after a failure.
  if (device->fn->logout != nullptr) device->fn->logout(device);
  if (device->fn->release != nullptr && device->fn->release(device) < 0)
    SetLastError(QvErrorCode(QVNET_ERROR_TIMEOUT));
  return result;
}

// ---------------------------------------------------------------------------
// Address through a DDNS server

int32_t CManager::GetIPByDDNSID(const char* server, int32_t port, void* word1, void* word2, void* word3,
                                void* word4, void* word5) {
  qvdvr_engine* engine = GetEngine();
  if (engine == nullptr || engine->get_ip_by_ddns_id == nullptr) {
    SetLastError(QvErrorCode(QVNET_ERROR_NOT_INITIALIZED));
    return 0;
  }
  if (server == nullptr || word1 == nullptr || word2 == nullptr || word3 == nullptr || word4 == nullptr ||
      word5 == nullptr || port < 0 || port > 0xFFFF) {
    SetLastError(QvErrorCode(QVNET_ERROR_INVALID_ARG));
    return 0;
  }
  char address[kDdnsAddressMax + 1];
  const size_t n = strnlen(server, kDdnsAddressMax);
  std::memcpy(address, server, n);
  address[n] = '\0';
  char resolved[16];
  const char* target = ResolveHostToIp(address, resolved) == 1 ? resolved : address;
  return engine->get_ip_by_ddns_id(target, static_cast<uint16_t>(port), word1, word2, word3, word4, word5,
                                   kDdnsTimeoutMs);
}

// ---------------------------------------------------------------------------
// Analytics alarm module of a device type

CIDVRAlarmUpSubcrible* CManager::GetIVAAlarmModule(LoginHandle login) {
  if (login == 0) return nullptr;
  qvdvr_dev* device = LoginToDevice(login);
  if (device->fn == nullptr || device->fn->get_device_type == nullptr) return nullptr;
  switch (device->fn->get_device_type(device)) {
    case 141: return m_pPlateIdSubcrible;
    case 142: return m_pStaffcountSubcrible;
    case 143: return m_pBZSSubcrible;
    case 150: return m_pATMSubcrible;
    case 151: return m_pSSBSubcrible;
    case 152: return m_pFaceSubcrible;
    case 153: return m_pAtmSsbSubcrible;
    default: return nullptr;
  }
}
