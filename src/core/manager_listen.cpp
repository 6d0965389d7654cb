// Listen servers and the devices that register with them.
//
// The engine's threads only queue (RegisterCallBack never waits on the device
// list); the event thread lists a registered device before it reports it, answers
// nothing itself and calls the host with no lock held. Lock order: the device list
// before the registered devices and before the listen servers; the handlers here
// take their locks one after the other.
#include <strings.h>

#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "core/listen_records.h"
#include "core/manager.h"
#include "core/text_utils.h"
#include "platform/debug_output.h"

namespace {

constexpr int32_t kEventRequest = -1;
constexpr int32_t kEventRegistered = 1;
constexpr size_t kMaxSerialArg = 48;

// The three words the engine's registration context points to.
struct RegisterContext {
  void* manager;
  qvdvr_dev* device;
  const char* serial;
};

bool ReadSerial(qvdvr_dev* device, char (&serial)[kRegSerialSize]) {
  std::memset(serial, 0, sizeof(serial));
  if (device->fn == nullptr || device->fn->get_info == nullptr) return false;
  device->fn->get_info(device, info_serial, serial);
  serial[sizeof(serial) - 1] = '\0';
  return true;
}

void ReleaseDevice(qvdvr_dev* device) {
  if (device != nullptr && device->fn != nullptr && device->fn->release != nullptr) device->fn->release(device);
}

// A record that goes before its device was listed takes the device's reference along.
void FreeRevRecord(CRevDeviceRecord* record) {
  if (record->bListed == 0) ReleaseDevice(record->pDevice);
  delete record;
}

}  // namespace

// ---------------------------------------------------------------------------
// Start, stop, answer

QVNET_HANDLE CManager::ListenServer(const char* address, uint16_t port, QVNET_SERVICE_CALLBACK callback,
                                    QVNET_USER user) {
  qvdvr_engine* engine = GetEngine();
  if (engine == nullptr || engine->start_listen == nullptr) {
    SetLastError(QvErrorCode(QVNET_ERROR_NOT_INITIALIZED));
    return 0;
  }
  if (callback == nullptr) {
    SetLastError(QvErrorCode(QVNET_ERROR_INVALID_ARG));
    return 0;
  }
  qvdvr_listen_callbacks callbacks{};
  callbacks.on_register = &CManager::RegisterCallBack;
  callbacks.reserved = nullptr;
  callbacks.on_disconnect = &CManager::DisConnectCallBack;
  callbacks.on_event = &CManager::DevEventCallBack;
  callbacks.on_heartbeat = &CManager::HeartBeatCallBack;
  void* listener = engine->start_listen(address, port, callbacks, this, m_nBufferSize.load());
  if (listener == nullptr) {
    SetLastError(-1);
    return 0;
  }
  CListenServerEntry* entry = new (std::nothrow) CListenServerEntry();
  if (entry == nullptr) {
    if (engine->stop_listen != nullptr) engine->stop_listen(listener);
    SetLastError(QvErrorCode(QVNET_ERROR_SYSTEM));
    return 0;
  }
  entry->pListener = listener;
  entry->pfCallBack = callback;
  entry->dwUser = user;
  COSAutoLock lock(m_csListenServer);
  m_lstListenServer.push_back(entry);
  return reinterpret_cast<QVNET_HANDLE>(entry);
}

int32_t CManager::StopListenServer(QVNET_HANDLE server) {
  if (server == 0) return 0;
  CListenServerEntry* entry = nullptr;
  {
    COSAutoLock lock(m_csListenServer);
    for (auto it = m_lstListenServer.begin(); it != m_lstListenServer.end(); ++it) {
      if (reinterpret_cast<QVNET_HANDLE>(*it) == server) {
        entry = *it;
        m_lstListenServer.erase(it);
        break;
      }
    }
  }
  if (entry == nullptr) {
    SetLastError(QvErrorCode(QVNET_ERROR_INVALID_HANDLE));
    return 0;
  }
  std::unique_ptr<CListenServerEntry> owned(entry);
  // The devices this server reported go with it, each as at its logout: what the
  // modules hold for it is closed first, with no list lock held (a close waits for a
  // callback in progress, which may call an export).
  for (CRegisteredSerial* record : entry->lstSerials) {
    LoginHandle found = 0;
    {
      COSAutoLock lock(m_csDevices);
      for (LoginHandle login : m_lstDevices) {
        char serial[kRegSerialSize];
        if (ReadSerial(LoginToDevice(login), serial) && std::strcmp(serial, record->szSerial) == 0) {
          if (CheckLoginHandle(login, 1) == 0) found = login;
          break;
        }
      }
    }
    if (found == 0) continue;
    bool gone = false;
    {
      CClosingMark closing(*this, found);
      CloseDeviceResources(found);
      gone = LogoutListedDevice(found) != QvErrorCode(QVNET_ERROR_INVALID_HANDLE);
    }
    ReleaseLoginHandle(found);
    if (gone) {
      // Its registration records go with it.
      COSAutoLock lock(m_csRevDevices);
      for (auto it = m_lstRevDevices.begin(); it != m_lstRevDevices.end();) {
        if (std::strcmp((*it)->szSerial, record->szSerial) == 0) {
          FreeRevRecord(*it);
          it = m_lstRevDevices.erase(it);
        } else {
          ++it;
        }
      }
    }
  }
  // No device-list lock is held across the engine's stop: its threads may still be
  // reporting.
  qvdvr_engine* engine = GetEngine();
  const int32_t result = engine != nullptr && engine->stop_listen != nullptr ? engine->stop_listen(entry->pListener) : 0;
  // What the server's threads queued before the stop goes too.
  {
    COSAutoLock lock(m_csRevConnection);
    for (auto it = m_lstRevConnection.begin(); it != m_lstRevConnection.end();) {
      if ((*it)->pListener == entry->pListener) {
        delete *it;
        it = m_lstRevConnection.erase(it);
      } else {
        ++it;
      }
    }
  }
  {
    COSAutoLock lock(m_csRevDevices);
    for (auto it = m_lstRevDevices.begin(); it != m_lstRevDevices.end();) {
      if ((*it)->pListener == entry->pListener && (*it)->bListed == 0) {
        FreeRevRecord(*it);
        it = m_lstRevDevices.erase(it);
      } else {
        ++it;
      }
    }
  }
  if (result == 0) {
    SetLastError(-1);
    return 0;
  }
  return result;
}

void CManager::StopAllListenServers() {
  std::vector<QVNET_HANDLE> servers;
  {
    COSAutoLock lock(m_csListenServer);
    for (CListenServerEntry* entry : m_lstListenServer) servers.push_back(reinterpret_cast<QVNET_HANDLE>(entry));
  }
  for (QVNET_HANDLE server : servers) StopListenServer(server);
  {
    COSAutoLock lock(m_csRevConnection);
    for (CRegRequestRecord* record : m_lstRevConnection) delete record;
    m_lstRevConnection.clear();
  }
  COSAutoLock lock(m_csRevDevices);
  // Listed devices go with the device list; unlisted ones take their reference.
  for (CRevDeviceRecord* record : m_lstRevDevices) FreeRevRecord(record);
  m_lstRevDevices.clear();
}

int32_t CManager::ResponseDevReg(const char* serial, const char* address, uint16_t port, int32_t accept) {
  if (serial == nullptr || address == nullptr || strnlen(serial, kMaxSerialArg + 1) > kMaxSerialArg) {
    SetLastError(QvErrorCode(QVNET_ERROR_INVALID_ARG));
    return 0;
  }
  char utf8[98] = {};
  if (AnsiToUtf8(serial, static_cast<int>(std::strlen(serial)), utf8, sizeof(utf8)) < 0) {
    SetLastError(QvErrorCode(QVNET_ERROR_INVALID_ARG));
    return 0;
  }
  utf8[sizeof(utf8) - 1] = '\0';
  qvdvr_engine* engine = GetEngine();
  void* connection = nullptr;
  {
    COSAutoLock lock(m_csListenServer);
    for (CListenServerEntry* entry : m_lstListenServer) {
      for (auto it = entry->lstSerials.begin(); it != entry->lstSerials.end(); ++it) {
        CRegisteredSerial* record = *it;
        if (record->pConnection != nullptr && strcasecmp(record->szSerial, utf8) == 0 &&
            strcasecmp(record->szAddress, address) == 0 && record->wPort == port) {
          connection = record->pConnection;
          if (accept == 0) {
            // A refused request is closed; its record goes.
            delete record;
            entry->lstSerials.erase(it);
          }
          break;
        }
      }
      if (connection != nullptr) break;
    }
  }
  if (connection == nullptr || engine == nullptr || engine->response_dev_reg == nullptr) {
    SetLastError(QvErrorCode(QVNET_ERROR_INVALID_ARG));
    return 0;
  }
  engine->response_dev_reg(connection, accept != 0 ? 1 : 0);
  if (accept != 0) {
    OSSleep(100);
  } else if (engine->close_reg_connection != nullptr) {
    engine->close_reg_connection(connection, 0);
  }
  return 1;
}

size_t CManager::GetListenServerCount() {
  COSAutoLock lock(m_csListenServer);
  return m_lstListenServer.size();
}

size_t CManager::GetRevDeviceRecordCount() {
  COSAutoLock lock(m_csRevDevices);
  return m_lstRevDevices.size();
}

void CManager::ForEachRevDevice(const std::function<bool(const CRevDeviceRecord&)>& visit) {
  COSAutoLock lock(m_csRevDevices);
  for (const CRevDeviceRecord* record : m_lstRevDevices) {
    if (!visit(*record)) break;
  }
}

// ---------------------------------------------------------------------------
// Registration events (engine threads)

void QVDVR_CALL CManager::RegisterCallBack(void* listener, intptr_t regWord, int32_t flag, const char* address,
                                           uint16_t port, int32_t event, void* regData, void* context) {
  const RegisterContext* words = static_cast<const RegisterContext*>(context);
  if (words == nullptr || words->manager == nullptr) return;
  static_cast<CManager*>(words->manager)
      ->DealRegister(listener, regWord, flag, address, port, event, regData, words->device, words->serial);
}

void CManager::DealRegister(void* listener, intptr_t regWord, int32_t flag, const char* address, uint16_t port,
                            int32_t event, void* regData, qvdvr_dev* device, const char* serial) {
  if (GetEngine() == nullptr || listener == nullptr || address == nullptr) return;
  if (event == kEventRequest) {
    if (serial == nullptr) return;
    CRegRequestRecord* record = new (std::nothrow) CRegRequestRecord();
    if (record == nullptr) return;
    CopyRegText(record->szAddress, sizeof(record->szAddress), address, sizeof(record->szAddress));
    CopyRegText(record->szSerial, sizeof(record->szSerial), serial, sizeof(record->szSerial));
    record->pListener = listener;
    record->pConnection = regData;
    record->wPort = port;
    {
      COSAutoLock lock(m_csRevConnection);
      m_lstRevConnection.push_back(record);
    }
    m_evtRevConnection.Set();
  } else if (event == kEventRegistered) {
    if (flag != 0 || device == nullptr || regData == nullptr) return;
    CRevDeviceRecord* record = new (std::nothrow) CRevDeviceRecord();
    if (record == nullptr) {
      ReleaseDevice(device);
      return;
    }
    record->nRegWord = regWord;
    record->pListener = listener;
    record->wPort = port;
    CopyRegText(record->szAddress, sizeof(record->szAddress), address, sizeof(record->szAddress));
    FillRevDeviceRecord(record, static_cast<const uint8_t*>(regData));
    record->pDevice = device;
    {
      COSAutoLock lock(m_csRevDevices);
      m_lstRevDevices.push_back(record);
    }
    m_evtRevDevice.Set();
  }
}

// ---------------------------------------------------------------------------
// Reports (event thread)

void CManager::DealRevDevice() {
  CRevDeviceRecord copy;
  {
    COSAutoLock lock(m_csRevDevices);
    CRevDeviceRecord* found = nullptr;
    for (CRevDeviceRecord* record : m_lstRevDevices) {
      if (record->bReported == 0) {
        found = record;
        break;
      }
    }
    if (found == nullptr) return;
    found->bReported = 1;
    copy = *found;
    found->bListed = 1;
  }
  // The device is listed (under its serial) before the host hears of it.
  if (copy.pDevice != nullptr) {
    COSAutoLock lock(m_csDevices);
    qvdvr_dev* device = copy.pDevice;
    if (device->fn != nullptr && device->fn->set_info != nullptr) {
      device->fn->set_info(device, info_serial, reinterpret_cast<intptr_t>(copy.szSerial));
    }
    if (AddLoggedInDevice(DeviceToLogin(device)) != 0) ReleaseDevice(device);
  }

  QVNET_SERVICE_CALLBACK callback = nullptr;
  QVNET_USER user = 0;
  {
    COSAutoLock lock(m_csListenServer);
    for (CListenServerEntry* entry : m_lstListenServer) {
      if (entry->pListener != copy.pListener) continue;
      callback = entry->pfCallBack;
      user = entry->dwUser;
      bool known = false;
      for (CRegisteredSerial* record : entry->lstSerials) known = known || std::strcmp(record->szSerial, copy.szSerial) == 0;
      CRegisteredSerial* record = known ? nullptr : new (std::nothrow) CRegisteredSerial();
      if (record != nullptr) {
        std::memcpy(record->szSerial, copy.szSerial, sizeof(record->szSerial));
        entry->lstSerials.push_back(record);
      }
      break;
    }
  }
  if (callback != nullptr) {
    char serial[kRegSerialSize] = {};
    Utf8ToAnsi(copy.szSerial, serial, sizeof(serial));
    serial[sizeof(serial) - 1] = '\0';
    QVNET_DEV_REGISTER_INFO info;
    std::memset(&info, 0, sizeof(info));
    info.nValue = copy.nValue;
    info.pchSerial = serial;
    info.pchTextC = copy.szTextC;
    info.pchTextD = copy.szTextD;
    callback(static_cast<QVNET_HANDLE>(copy.nRegWord), copy.szAddress, copy.wPort, QVNET_REG_CMD_REGISTERED,
             reinterpret_cast<const char*>(&info), sizeof(info), user);
  }
  m_evtRevDevice.Set();
}

void CManager::DealRevConnection() {
  std::unique_ptr<CRegRequestRecord> request;
  {
    COSAutoLock lock(m_csRevConnection);
    if (m_lstRevConnection.empty()) return;
    request.reset(m_lstRevConnection.front());
    m_lstRevConnection.pop_front();
  }
  QVNET_SERVICE_CALLBACK callback = nullptr;
  QVNET_USER user = 0;
  bool entryFound = false;
  char reportSerial[kRegSerialSize] = {};
  {
    COSAutoLock lock(m_csListenServer);
    for (CListenServerEntry* entry : m_lstListenServer) {
      if (entry->pListener != request->pListener) continue;
      entryFound = true;
      callback = entry->pfCallBack;
      user = entry->dwUser;
      std::memcpy(reportSerial, request->szSerial, sizeof(reportSerial));
      // The host's answer from the callback reaches the request through this record.
      CRegisteredSerial* record = new (std::nothrow) CRegisteredSerial();
      if (record != nullptr) {
        std::memcpy(record->szSerial, request->szSerial, sizeof(record->szSerial));
        std::memcpy(record->szAddress, request->szAddress, sizeof(record->szAddress));
        record->wPort = request->wPort;
        record->pConnection = request->pConnection;
        entry->lstSerials.push_back(record);
      }
      break;
    }
  }

  // The device listed under that serial is gone with its old link: a registration's
  // own device silently, a host's login as a closed session.
  LoginHandle hostLogin = 0;
  char hostIp[32] = {};
  int32_t hostPort = 0;
  {
    COSAutoLock lock(m_csDevices);
    for (LoginHandle login : m_lstDevices) {
      char serial[kRegSerialSize];
      qvdvr_dev* device = LoginToDevice(login);
      if (!ReadSerial(device, serial) || std::strcmp(serial, request->szSerial) != 0) continue;
      bool ownDevice = false;
      {
        COSAutoLock revLock(m_csRevDevices);
        for (CRevDeviceRecord* record : m_lstRevDevices) {
          if (record->pDevice == device) {
            ownDevice = true;
            record->pDevice = nullptr;
          }
        }
      }
      if (ownDevice) {
        if (device->fn->logout != nullptr) device->fn->logout(device);
        RemoveLoggedInDevice(login);
        ReleaseDevice(device);
        ForgetDevice(login);
      } else if (CheckLoginHandle(login, 1) == 0) {
        hostLogin = login;
        const char* ip = device->fn->get_ip != nullptr ? device->fn->get_ip(device) : nullptr;
        if (ip != nullptr) CopyRegText(hostIp, sizeof(hostIp), ip, sizeof(hostIp));
        hostPort = device->fn->get_port != nullptr ? device->fn->get_port(device) : 0;
      }
      break;
    }
  }
  if (hostLogin != 0) {
    {
      CClosingMark closing(*this, hostLogin);
      CloseDeviceResources(hostLogin);
      // Its registration records go in the same step.
      const int32_t reverse = RemoveRevDevice(hostLogin);
      ReleaseLoginHandle(hostLogin);
      if (reverse == 1) {
        {
          COSAutoLock lock(m_csDevices);
          ReleaseDevice(LoginToDevice(hostLogin));
        }
        ForgetDevice(hostLogin);
      } else {
        LogoutListedDevice(hostLogin);
      }
    }
    QVNET_DISCONNECT_CALLBACK fnDisConnect = nullptr;
    QVNET_USER disConnectUser = 0;
    GetDisConnectCallBack(&fnDisConnect, &disConnectUser);
    if (fnDisConnect != nullptr) fnDisConnect(hostLogin, hostIp, hostPort, disConnectUser);
  }

  // The older registration of the serial is superseded and goes before the host
  // hears of the request: an accepted device may complete its new registration
  // while the host's answer still waits, and that one must stay.
  {
    COSAutoLock lock(m_csRevDevices);
    for (auto it = m_lstRevDevices.begin(); it != m_lstRevDevices.end(); ++it) {
      if (std::strcmp((*it)->szSerial, request->szSerial) == 0) {
        (*it)->nRegWord = 0;
        FreeRevRecord(*it);
        m_lstRevDevices.erase(it);
        break;
      }
    }
  }

  if (callback != nullptr) {
    QVNET_DEV_REGISTER_INFO info;
    std::memset(&info, 0, sizeof(info));
    info.pchSerial = reportSerial;
    callback(reinterpret_cast<QVNET_HANDLE>(request->pListener), request->szAddress, request->wPort,
             QVNET_REG_CMD_REQUEST, reinterpret_cast<const char*>(&info), sizeof(info), user);
  }

  if (entryFound) {
    // A request the host did not refuse is handled: its record goes and the engine
    // lets the device complete.
    bool open = false;
    {
      COSAutoLock lock(m_csListenServer);
      for (CListenServerEntry* entry : m_lstListenServer) {
        for (auto it = entry->lstSerials.begin(); it != entry->lstSerials.end(); ++it) {
          if ((*it)->pConnection == request->pConnection) {
            delete *it;
            entry->lstSerials.erase(it);
            open = true;
            break;
          }
        }
        if (open) break;
      }
    }
    qvdvr_engine* engine = GetEngine();
    if (open && engine != nullptr && engine->close_reg_connection != nullptr) {
      engine->close_reg_connection(request->pConnection, 1);
    }
  }
  m_evtRevConnection.Set();
}

// ---------------------------------------------------------------------------
// Reverse state (poll thread) and the drop of a registration

void CManager::CheckRevDevices() {
  COSAutoLock lock(m_csDevices);
  for (LoginHandle login : m_lstDevices) {
    if (login == 0) break;
    if (CheckLoginHandle(login, 1) != 0) continue;
    qvdvr_dev* device = LoginToDevice(login);
    char serial[kRegSerialSize];
    if (ReadSerial(device, serial) && device->fn->set_info != nullptr) {
      int state = 0;  // 0 none, 1 live, 2 superseded
      {
        COSAutoLock revLock(m_csRevDevices);
        for (CRevDeviceRecord* record : m_lstRevDevices) {
          if (strcasecmp(record->szSerial, serial) == 0) {
            state = record->nRegWord != 0 ? 1 : 2;
            break;
          }
        }
      }
      if (state == 1) {
        device->fn->set_info(device, info_reverse_state, reinterpret_cast<intptr_t>(serial));
      } else if (state == 0) {
        device->fn->set_info(device, info_reverse_state, 0);
      }
    }
    ReleaseLoginHandle(login);
  }
}

bool CManager::IsRevDevice(LoginHandle login) {
  if (login == 0) return false;
  COSAutoLock lock(m_csDevices);
  if (CheckLoginHandle(login, 0) != 0) return false;
  char serial[kRegSerialSize];
  if (!ReadSerial(LoginToDevice(login), serial)) return false;
  COSAutoLock revLock(m_csRevDevices);
  for (CRevDeviceRecord* record : m_lstRevDevices) {
    if (std::strcmp(record->szSerial, serial) == 0) return true;
  }
  return false;
}

int32_t CManager::RemoveRevDevice(LoginHandle login) {
  if (login == 0) return 0;
  COSAutoLock lock(m_csDevices);
  if (CheckLoginHandle(login, 0) != 0) return 0;
  qvdvr_dev* device = LoginToDevice(login);
  char serial[kRegSerialSize];
  if (!ReadSerial(device, serial)) return 0;
  int32_t removed = 0;
  {
    COSAutoLock revLock(m_csRevDevices);
    for (auto it = m_lstRevDevices.begin(); it != m_lstRevDevices.end();) {
      if (std::strcmp((*it)->szSerial, serial) == 0) {
        if ((*it)->pDevice == device) (*it)->pDevice = nullptr;
        FreeRevRecord(*it);
        it = m_lstRevDevices.erase(it);
        ++removed;
      } else {
        ++it;
      }
    }
  }
  if (removed == 0) return 0;
  if (device->fn->logout != nullptr) device->fn->logout(device);
  RemoveLoggedInDevice(login);
  return 1;
}

void CManager::DropListedDevice(LoginHandle login) {
  {
    COSAutoLock lock(m_csDevices);
    if (RemoveLoggedInDevice(login) != 0) return;
    ReleaseDevice(LoginToDevice(login));
  }
  ForgetDevice(login);
}
