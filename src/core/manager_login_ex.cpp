// Logins with a special capability: a device registered with a listen server of
// the host (by serial), a P2P id with its UPnP fall-back, and the plain logins
// whose media connections go to the addresses of the device's network
// configuration.
#include <arpa/inet.h>
#include <strings.h>

#include <cctype>
#include <cstring>

#include "control/dev_config_ex.h"
#include "control/sub_conn_reply.h"
#include "core/listen_records.h"
#include "core/login_steps.h"
#include "core/manager.h"
#include "core/p2p_reply.h"
#include "core/text_utils.h"
#include "platform/debug_output.h"

namespace {

constexpr int32_t kCapReverse = 2;
constexpr int32_t kCapReverse8 = 8;
constexpr int32_t kCapNetCfg3 = 3;
constexpr int32_t kCapNetCfg1 = 4;
constexpr int32_t kCapP2P = 9;
constexpr int32_t kBadP2PId = 12;
constexpr int32_t kReasonUpnpUnreachable = 8;
constexpr size_t kMaxUserName = 64;
constexpr size_t kMaxSerial = 48;
constexpr size_t kMaxAddress = 255;

bool IsP2PId(const char* id) {
  if (id == nullptr || strnlen(id, 9) != 8) return false;
  for (int i = 0; i < 8; ++i) {
    if (!std::isxdigit(static_cast<unsigned char>(id[i]))) return false;
  }
  return true;
}

bool IsDottedIpv4(const char* text) {
  in_addr parsed{};
  return inet_pton(AF_INET, text, &parsed) == 1;
}

void DebugText(const char* format, const char* text) {
  char line[1500];
  std::snprintf(line, sizeof(line), format, text);
  QvDebugOutput(line);
}

}  // namespace

LoginHandle CManager::LoginEx(const char* address, uint16_t port, const char* user, const char* password,
                              int32_t specCap, void* capParam, QVNET_LOGIN_DEVICE_INFO* info, int32_t* error) {
  const bool reverse = specCap == kCapReverse || specCap == kCapReverse8;
  char target[kMaxAddress + 1] = {};
  uint16_t targetPort = port;
  qvdvr_dev* placeholder = nullptr;
  int32_t capability = specCap;

  CLoginSteps steps;
  steps.precheck = [&]() -> int32_t {
    if (reverse) {
      const char* serial = static_cast<const char*>(capParam);
      if (serial == nullptr || user == nullptr || password == nullptr || strnlen(user, kMaxUserName + 1) > kMaxUserName ||
          strnlen(serial, kMaxSerial + 1) > kMaxSerial) {
        return QvErrorCode(QVNET_ERROR_INVALID_ARG);
      }
      return 0;
    }
    if (specCap == kCapP2P) {
      if (!IsP2PId(address)) {
        // The caller's word tells the reason; the thread's last error the failure.
        if (error != nullptr) *error = kBadP2PId;
        return QvErrorCode(QVNET_ERROR_INVALID_ARG);
      }
      std::memcpy(target, address, 8);
      return 0;
    }
    if (address == nullptr || user == nullptr || password == nullptr || strnlen(user, kMaxUserName + 1) > kMaxUserName) {
      return QvErrorCode(QVNET_ERROR_INVALID_ARG);
    }
    CopyRegText(target, sizeof(target), address, kMaxAddress);
    if (!IsDottedIpv4(target)) {
      char resolved[16] = {};
      if (ResolveHostToIp(target, resolved) == 1) {
        std::memset(target, 0, sizeof(target));
        std::memcpy(target, resolved, sizeof(resolved));
      }
    }
    return 0;
  };

  const int32_t tries = m_nTryTimes.load();
  auto plainLogin = [&](const char* at, uint16_t atPort, const char* utf8User, int32_t cap, void* param,
                        int32_t connectTries, int32_t* reason) {
    return GetEngine()->login(at, atPort, utf8User, password, cap, param, &CManager::DisConnectCallBack,
                              &CManager::DevEventCallBack, &CManager::HeartBeatCallBack, this, reason,
                              m_nWaitTime.load(), connectTries, IsAutoReconnectEnabled() ? 1 : 0,
                              m_nConnectTime.load(), m_nSubConnSpace.load(), m_nBufferSize.load());
  };
  auto p2pLogin = [&](const char* utf8User, int32_t* reason, char* reply) {
    qvdvr_engine* engine = GetEngine();
    if (engine->login_p2p == nullptr) {
      *reason = -1;
      return static_cast<qvdvr_dev*>(nullptr);
    }
    return engine->login_p2p(target, utf8User, password, &CManager::DisConnectCallBack, &CManager::DevEventCallBack,
                             &CManager::HeartBeatCallBack, this, reason, m_nWaitTime.load(), tries,
                             IsAutoReconnectEnabled() ? 1 : 0, m_nConnectTime.load(), m_nSubConnSpace.load(),
                             m_nBufferSize.load(), reply);
  };

  steps.connect = [&](const char* utf8User, int32_t* reason) -> qvdvr_dev* {
    if (reverse) {
      const char* serial = static_cast<const char*>(capParam);
      // The placeholder of the registered device names the address; the caller's
      // port is not used.
      {
        COSAutoLock lock(m_csDevices);
        for (LoginHandle login : m_lstDevices) {
          qvdvr_dev* device = LoginToDevice(login);
          char listed[kRegSerialSize] = {};
          if (device->fn->get_info == nullptr) continue;
          device->fn->get_info(device, info_serial, listed);
          listed[sizeof(listed) - 1] = '\0';
          if (std::strcmp(listed, serial) != 0) continue;
          placeholder = device;
          const char* ip = device->fn->get_ip != nullptr ? device->fn->get_ip(device) : nullptr;
          CopyRegText(target, sizeof(target), ip, kMaxAddress);
          targetPort = static_cast<uint16_t>(device->fn->get_port != nullptr ? device->fn->get_port(device) : 0);
          break;
        }
      }
      if (placeholder == nullptr) {
        steps.refusal = -1;
        return nullptr;
      }
      char utf8Serial[98] = {};
      AnsiToUtf8(serial, static_cast<int>(std::strlen(serial)), utf8Serial, sizeof(utf8Serial));
      utf8Serial[sizeof(utf8Serial) - 1] = '\0';
      intptr_t regWord = 0;
      {
        COSAutoLock lock(m_csRevDevices);
        for (CRevDeviceRecord* record : m_lstRevDevices) {
          if (record->nRegWord != 0 && strcasecmp(record->szSerial, utf8Serial) == 0) {
            regWord = record->nRegWord;
            break;
          }
        }
      }
      if (regWord == 0) {
        steps.refusal = QvErrorCode(QVNET_ERROR_NOT_REGISTERED);
        return nullptr;
      }
      // The engine's login runs with no list lock held: registration handling
      // goes on meanwhile, and a superseded word is the engine's to refuse.
      return plainLogin(target, targetPort, utf8User, specCap, reinterpret_cast<void*>(regWord), tries, reason);
    }
    if (specCap == kCapP2P) {
      char reply[kP2PReplySize] = {};
      *reason = 0;
      qvdvr_dev* device = p2pLogin(utf8User, reason, reply);
      if (device != nullptr) return device;
      // A host without an error word counts as one holding 0.
      const int32_t callerWord = error != nullptr ? *error : 0;
      char upnp[kUpnpAddressSize];
      uint16_t upnpPort = 0;
      if (callerWord != 0 || !ParseUpnpReply(reply, sizeof(reply), upnp, &upnpPort)) return nullptr;
      {
        // The engine may fill the whole reply without a terminator: the line shows
        // only what lies within it.
        char shown[kP2PReplySize + 1];
        CopyRegText(shown, sizeof(shown), reply, sizeof(reply));
        DebugText("qvnetsdk upnp %s\n", shown);
      }
      *reason = 0;
      device = plainLogin(upnp, upnpPort, utf8User, 0, capParam, 1, reason);
      if (device != nullptr) {
        capability = 0;
        DebugText("%s", "qvnetsdk upnp login suc\n");
        return device;
      }
      if (*reason != kReasonUpnpUnreachable) return nullptr;
      DebugText("%s", "qvnetsdk upnp login err!!!!!, use p2p login\n");
      *reason = 0;
      return p2pLogin(utf8User, reason, nullptr);
    }
    return plainLogin(target, targetPort, utf8User, specCap, capParam, tries, reason);
  };

  steps.listed = [&](LoginHandle login) -> bool {
    qvdvr_dev* device = LoginToDevice(login);
    if (reverse) {
      device->fn->set_info(device, info_serial, reinterpret_cast<intptr_t>(capParam));
      // Only the placeholder the search found leaves the list (its reference
      // dropped); a host's handle of the same serial stays.
      if (placeholder != nullptr && placeholder != device && CheckLoginHandle(DeviceToLogin(placeholder), 0) == 0) {
        RemoveLoggedInDevice(DeviceToLogin(placeholder));
        {
          COSAutoLock lock(m_csRevDevices);
          for (CRevDeviceRecord* record : m_lstRevDevices) {
            if (record->pDevice == placeholder) record->pDevice = nullptr;
          }
        }
        if (placeholder->fn->release != nullptr) placeholder->fn->release(placeholder);
        ForgetDevice(DeviceToLogin(placeholder));
      }
      return true;
    }
    if (capability == kCapNetCfg3 || capability == kCapNetCfg1 || capability == kCapP2P) {
      qvdvr_conn_info connection;
      std::memset(&connection, 0, sizeof(connection));
      if (capability == kCapNetCfg3) {
        if (m_pDevConfigEx->GetNetCfgAddresses(login, &connection) < 0) {
          steps.refusal = QvErrorCode(QVNET_ERROR_GETCFG_NET);
          return false;
        }
        connection.conn_type = 2;
      } else if (capability == kCapNetCfg1) {
        CNetCfgAddress one{};
        if (m_pDevConfigEx->GetNetCfgAddress(login, &one) < 0) {
          steps.refusal = QvErrorCode(QVNET_ERROR_GETCFG_NET);
          return false;
        }
        std::memcpy(connection.address1, one.szAddress, sizeof(connection.address1));
        connection.address1[sizeof(connection.address1) - 1] = '\0';
        connection.port1 = one.nPort;
        connection.conn_type = 1;
      } else {
        CopyRegText(connection.address1, sizeof(connection.address1), target, 31);
        connection.conn_type = 3;
      }
      device->fn->set_info(device, info_conn_info, reinterpret_cast<intptr_t>(&connection));
    }
    return true;
  };
  steps.storeSerial = true;

  return RunLogin(user, password, info, error, steps);
}
