// Session events: the engine's callbacks that turn disconnects, heartbeats and
// device events into queued records, the handlers of the event thread and the
// device-event thread that hand them to the host, and the housekeeping ticks
// (automatic reconnection, keep-alives, the alarm service's tick).
//
// Engine threads only build records and touch a list under its own lock. Every host
// callback runs on the event thread, one after another; a handler reads a callback
// with its user word (and looks a login up in the message maps) under the
// device-list lock and calls it after releasing that lock.
#include <cinttypes>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "alarm/alarm_server.h"
#include "config/dev_config.h"
#include "core/manager.h"
#include "platform/debug_output.h"
#include "platform/os_time.h"

namespace {

// The result callback of a decoder operation (kind, 36-byte result, user) and the
// playback-position callback of a decoder (device, three position words, user), as
// the decoder control stores them.
typedef void(QVNET_CALL* DecoderOperateCallback)(int32_t nKind, void* pResult, QVNET_USER dwUser);
typedef void(QVNET_CALL* DecPlaybackPosCallback)(QVNET_HANDLE lLoginID, uint32_t dwWord1, uint32_t dwWord2,
                                                 uint32_t dwWord3, QVNET_USER dwUser);

// Connection type of a login made over P2P (the connection record's last word).
constexpr int32_t kConnTypeP2P = 3;

// Message code of each device event type 0 to 4.
constexpr int32_t kDeviceEventMessages[5] = {QVNET_MSG_DEVICE_EVENT_0, QVNET_MSG_CONFIG_CHANGED,
                                             QVNET_MSG_DEVICE_EVENT_2, QVNET_MSG_DEVICE_EVENT_3,
                                             QVNET_MSG_DEVICE_EVENT_4};
constexpr int32_t kDeviceEventTypes = 7;
// Data of a configuration change: the command word, two 16-bit values, 8 zero bytes.
constexpr uint32_t kConfigChangedLen = 16;

// Copies a text of at most 31 characters into a zeroed 32-byte field.
void CopyAddress(char (&field)[32], const char* text) {
  std::memset(field, 0, sizeof(field));
  if (text != nullptr) std::memcpy(field, text, strnlen(text, sizeof(field) - 1));
}

// Appends a record under the list's lock; false (the record untouched) when the
// list cannot grow.
template <class List, class Record>
bool Append(List& list, COSCriticalSection& cs, Record&& record) {
  COSAutoLock lock(cs);
  try {
    list.push_back(std::forward<Record>(record));
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

// Takes the head of a list of owned records under the list's lock; *more tells
// whether records remain behind it.
template <class T>
std::unique_ptr<T> PopFront(std::list<T*>& list, COSCriticalSection& cs, bool* more) {
  COSAutoLock lock(cs);
  *more = false;
  if (list.empty()) return nullptr;
  std::unique_ptr<T> record(list.front());
  list.pop_front();
  *more = !list.empty();
  return record;
}

template <class T, class Pred>
void EraseOwned(std::list<T*>& list, COSCriticalSection& cs, Pred pred) {
  COSAutoLock lock(cs);
  for (auto it = list.begin(); it != list.end();) {
    if (pred(**it)) {
      delete *it;
      it = list.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace

// ---------------------------------------------------------------------------
// Engine callbacks

void QVDVR_CALL CManager::DisConnectCallBack(qvdvr_dev* device, int32_t subConnKind, int32_t reconnected,
                                             const char* address, int32_t port, int32_t subConnId, void* user) {
  if (user == nullptr) return;
  static_cast<CManager*>(user)->DealDisconnect(DeviceToLogin(device), subConnKind, reconnected, address, port,
                                               subConnId);
}

int32_t QVDVR_CALL CManager::HeartBeatCallBack(qvdvr_dev* device, const char* text, void* user) {
  if (user != nullptr) static_cast<CManager*>(user)->DealHeartBeat(DeviceToLogin(device), text);
  return 1;
}

void QVDVR_CALL CManager::DevEventCallBack(qvdvr_dev* device, int32_t type, const void* data, void* user) {
  if (user == nullptr) return;
  static_cast<CManager*>(user)->DealDevEvent(DeviceToLogin(device), type, data);
}

// ---------------------------------------------------------------------------
// Producers

void CManager::DealDisconnect(LoginHandle login, int32_t subConnKind, int32_t reconnected, const char* address,
                              int32_t port, int32_t subConnId) {
  if (login == 0 || address == nullptr) return;
  // A device that lost its link may come back as another one: its serial is asked
  // again next time.
  if (m_pDevConfig != nullptr) m_pDevConfig->RemoveDevSerial(login);
  CDisConnRecord* record = new (std::nothrow) CDisConnRecord;
  if (record == nullptr) return;
  CopyAddress(record->szIp, address);
  record->nPort = port;
  record->hLogin = login;
  record->nSubConnKind = subConnKind;
  record->bReconnected = reconnected;
  record->nSubConnId = subConnId;
  if (!Append(m_lstDisConnect, m_csDisConnect, record)) {
    delete record;
    return;
  }
  m_evtDisConnect.Set();
}

void CManager::DealHeartBeat(LoginHandle login, const char* text) {
  if (login == 0) return;
  CHeartBeatRecord record;
  record.hLogin = login;
  if (text != nullptr) {
    // A text that does not fit the record leaves it empty (and gives no callback).
    const size_t length = strnlen(text, sizeof(record.szText));
    if (length < sizeof(record.szText)) std::memcpy(record.szText, text, length);
  }
  // An empty heartbeat reaches nobody; queued, it would only hold back the device's
  // next one.
  if (record.szText[0] != '\0') {
    COSAutoLock lock(m_csHeartbeat);
    // One queued heartbeat per login: a device that beats faster than the host
    // takes them loses the extra ones, never another device's.
    bool queued = false;
    for (const CHeartBeatRecord& other : m_lstHeartbeat) {
      if (other.hLogin == login) {
        queued = true;
        break;
      }
    }
    if (!queued) {
      try {
        m_lstHeartbeat.push_back(record);
      } catch (const std::bad_alloc&) {
      }
    }
  }
  m_evtHeartbeat.Set();
}

void CManager::DealDevEvent(LoginHandle login, int32_t type, const void* data) {
  if (login == 0 || type < 0 || type >= kDeviceEventTypes) return;
  qvdvr_dev* device = LoginToDevice(login);
  if (device->fn == nullptr) return;

  if (type <= 4) {
    uint8_t payload[kConfigChangedLen] = {};
    const void* copy = nullptr;
    uint32_t length = 0;
    if (type == 1) {
      // The device's words: its configuration type at bytes 0-1, two values at 4-5
      // and 8-9.
      if (data == nullptr) return;
      const uint8_t* bytes = static_cast<const uint8_t*>(data);
      uint16_t configType = 0;
      std::memcpy(&configType, bytes, sizeof(configType));
      const int32_t command = ConfigTypeToCommand(configType);
      std::memcpy(payload, &command, sizeof(command));
      std::memcpy(payload + 4, bytes + 4, 2);
      std::memcpy(payload + 6, bytes + 8, 2);
      copy = payload;
      length = kConfigChangedLen;
    }
    const char* address = device->fn->get_ip != nullptr ? device->fn->get_ip(device) : nullptr;
    const int32_t port = device->fn->get_port != nullptr ? device->fn->get_port(device) : 0;
    QueueMessage(login, address, port, kDeviceEventMessages[type], copy, length);
    return;
  }

  if (data == nullptr) return;
  if (type == 5) {
    CDecPlaybackPosRecord* record = new (std::nothrow) CDecPlaybackPosRecord;
    if (record == nullptr) return;
    record->hLogin = login;
    std::memcpy(record->dwWords, data, sizeof(record->dwWords));
    qvdvr_callback_pair pair{};
    if (device->fn->get_info != nullptr && device->fn->get_info(device, info_decoder_playback_cb, &pair) != 0) {
      record->pfCallBack = pair.callback;
      record->pUser = pair.user;
    }
    if (!Append(m_lstDecPlaybackPos, m_csDecPlaybackPos, record)) {
      delete record;
      return;
    }
    m_evtDecPlaybackPos.Set();
    return;
  }

  // Type 6: the event names a device object.
  LoginHandle named = 0;
  std::memcpy(&named, data, sizeof(named));
  if (!Append(m_lstDevEvent6, m_csDevEvent6, named)) return;
  m_evtDevEvent6.Set();
}

int32_t CManager::QueueMessage(LoginHandle login, const char* address, int32_t port, int32_t command,
                               const void* data, uint32_t length) {
  if (login == 0) return -1;
  const int pushed = m_messages.Push(login, address, port, command, data, length);
  if (pushed < 0) return -1;
  // Only a record that found the queue empty wakes the event thread: it takes the
  // whole queue per wake.
  if (pushed == 1) m_evtMessage.Set();
  return 0;
}

int32_t CManager::ConfigTypeToCommand(uint32_t type) {
  switch (type) {
    case 0: return 1;
    case 1: case 5: return 6;
    case 2: case 13: case 14: case 35: case 39: return 2;
    case 3: case 125: return 5;
    case 4: case 10: case 126: case 128: return 3;
    case 6: case 7: case 124: return 7;
    case 11: return 27;
    case 12: return 4;
    case 15: return 26;
    case 18: return 10;
    case 19: return 29;
    case 30: return 11;
    case 36: return 14;
    case 37: return 15;
    case 38: return 24;
    case 40: return 28;
    case 41: return 31;
    case 42: return 19;
    case 123: case 127: return 13;
    case 131: return 21;
    case 133: return 18;
    case 140: return 12;
    case 190: return 16;
    case 241: return 23;
    default: return 0;
  }
}

size_t CManager::GetQueuedMessageCount() { return m_messages.Count(); }

size_t CManager::GetQueuedHeartbeatCount() {
  COSAutoLock lock(m_csHeartbeat);
  return m_lstHeartbeat.size();
}

// ---------------------------------------------------------------------------
// Event thread handlers

void CManager::DealDisconnCallback() {
  bool more = false;
  std::unique_ptr<CDisConnRecord> record = PopFront(m_lstDisConnect, m_csDisConnect, &more);
  if (!record) return;
  const LoginHandle login = record->hLogin;

  // A report of a device that is no longer logged in goes nowhere.
  if (CheckLoginHandle(login, 0) == 0) {
    OSLocalTime now{};
    OSGetLocalTime(&now);
    QvDebugOutputF("\r\n[%d-%d-%d]:[%d:%d:%d]DealDisconnCallback!->ClientIp = %s", static_cast<int>(now.year),
                   static_cast<int>(now.month), static_cast<int>(now.day), static_cast<int>(now.hour),
                   static_cast<int>(now.minute), static_cast<int>(now.second), record->szIp);
    if (record->nSubConnKind != 0) {
      QVNET_SUBCONN_CALLBACK fn = nullptr;
      QVNET_USER user = 0;
      GetSubConnCallBack(&fn, &user);
      if (fn != nullptr) fn(record->nSubConnId, record->bReconnected, record->nSubConnKind, login, user);
    } else {
      HandleMainLinkReport(*record);
    }
  }

  record.reset();
  if (more) m_evtDisConnect.Set();
}

void CManager::HandleMainLinkReport(const CDisConnRecord& record) {
  const LoginHandle login = record.hLogin;
  QVNET_DISCONNECT_CALLBACK fnDisConnect = nullptr;
  QVNET_RECONNECT_CALLBACK fnReconnect = nullptr;
  QVNET_USER disConnectUser = 0;
  QVNET_USER reconnectUser = 0;
  {
    COSAutoLock lock(m_csDevices);
    fnDisConnect = m_pfDisConnect;
    disConnectUser = m_dwDisConnectUser;
    fnReconnect = m_pfAutoReconnect;
    reconnectUser = m_dwAutoReconnectUser;
  }
  QvDebugOutputF("QVNET Discon IP = %s, Port = %d, m_pfDisConnect = %" PRIxPTR "\n", record.szIp,
                 static_cast<int>(record.nPort), reinterpret_cast<uintptr_t>(fnDisConnect));
  if (record.bReconnected == 0) {
    if (fnDisConnect != nullptr) fnDisConnect(login, record.szIp, record.nPort, disConnectUser);
  } else if (fnReconnect != nullptr) {
    fnReconnect(login, record.szIp, record.nPort, reconnectUser);
  }

  // A device that connected back is gone with its link, as at its logout: what the
  // modules hold for it is closed first.
  int32_t reverse = 0;
  if (IsRevDevice(login) && CheckLoginHandle(login, 1) == 0) {
    {
      CClosingMark closing(*this, login);
      CloseDeviceResources(login);
      reverse = RemoveRevDevice(login);
    }
    ReleaseLoginHandle(login);
  }
  if (reverse == 1) {
    {
      COSAutoLock lock(m_csDevices);
      qvdvr_dev* device = LoginToDevice(login);
      if (device->fn != nullptr && device->fn->release != nullptr) device->fn->release(device);
    }
    ForgetDevice(login);
    return;
  }

  // A P2P login does not come back by itself: it is logged out. Other links may be
  // brought back by the automatic reconnection.
  if (CheckLoginHandle(login, 1) != 0) return;
  qvdvr_dev* device = LoginToDevice(login);
  qvdvr_conn_info connection{};
  const bool known = device->fn->get_info != nullptr && device->fn->get_info(device, info_conn_info, &connection) != 0;
  if (known && connection.conn_type == kConnTypeP2P) {
    CClosingMark closing(*this, login);
    if (CloseDeviceResources(login) < 0) {
      SetLastError(QvErrorCode(QVNET_ERROR_CLEANUP_FAILED));
    } else {
      const int32_t result = LogoutListedDevice(login);
      if (result == QvErrorCode(QVNET_ERROR_LOGOUT_FAILED)) SetLastError(result);
    }
  }
  ReleaseLoginHandle(login);
}

namespace {

// Under the device-list lock: the callbacks of each record from index `from` on. The
// login's own callback takes precedence; a login without one gets the library-wide
// callback; an internal route, when set, gets the message as well.
void ResolveMessageCallbacks(const std::vector<CMessageQueue::Record*>& batch, size_t from,
                             const std::map<LoginHandle, CMessCallBackEntry>& own,
                             const std::map<LoginHandle, CMessCallBackEntry>& routes,
                             QVNET_MESSAGE_CALLBACK global, QVNET_USER globalUser) {
  constexpr size_t kAhead = 8;
  for (size_t i = from; i < batch.size(); ++i) {
    if (i + kAhead < batch.size()) __builtin_prefetch(batch[i + kAhead], 1);
    CMessageQueue::Record* r = batch[i];
    auto mine = own.empty() ? own.end() : own.find(r->login);
    if (mine != own.end()) {
      r->callback = mine->second.pfCallBack;
      r->user = mine->second.dwUser;
    } else {
      r->callback = global;
      r->user = globalUser;
    }
    auto route = routes.empty() ? routes.end() : routes.find(r->login);
    r->route = route != routes.end() ? route->second.pfCallBack : nullptr;
    r->routeUser = route != routes.end() ? route->second.dwUser : 0;
  }
}

}  // namespace

void CManager::DealMessage() {
  // Every queued message at once, in order.
  uint64_t removals = 0;
  const std::vector<CMessageQueue::Record*>& batch = m_messages.TakeAll(&removals);
  if (batch.empty()) return;

  uint64_t version = 0;
  auto resolve = [&](size_t from) {
    COSAutoLock lock(m_csDevices);
    version = m_messCallbackVersion.load(std::memory_order_acquire);
    ResolveMessageCallbacks(batch, from, m_mapMessCallBackEx, m_mapMessRoute, m_pfMessCallBack, m_dwMessUser);
  };
  resolve(0);

  for (size_t i = 0; i < batch.size(); ++i) {
    // A callback changed, or a device logged out, while earlier records were handed
    // on: the rest of the batch follows the change, as records queued later would.
    if (m_messCallbackVersion.load(std::memory_order_acquire) != version) resolve(i);
    if (m_messages.RemovedSince(removals)) m_messages.MarkRemoved(i, &removals);
    const CMessageQueue::Record* r = batch[i];
    if (r->dropped || r->login == 0) continue;
    if (r->callback != nullptr) {
      r->callback(r->command, r->login, r->Data(), r->length, r->ip, r->port, r->user);
    }
    if (r->route != nullptr) {
      r->route(r->command, r->login, r->Data(), r->length, r->ip, r->port, r->routeUser);
    }
  }
  m_messages.Recycle();
}

void CManager::DealHeartBeatRecord() {
  CHeartBeatRecord record;
  bool more = false;
  {
    COSAutoLock lock(m_csHeartbeat);
    if (m_lstHeartbeat.empty()) return;
    record = m_lstHeartbeat.front();
    m_lstHeartbeat.pop_front();
    more = !m_lstHeartbeat.empty();
  }
  // Signals of several producers may have met in one wake of the event: the rest
  // of the queue is taken on the following wakes.
  if (more) m_evtHeartbeat.Set();
  if (record.szText[0] == '\0') return;

  QVNET_HEARTBEAT_CALLBACK fn = nullptr;
  QVNET_USER user = 0;
  GetHeartBeatCallBack(&fn, &user);
  if (fn == nullptr) return;
  // The serial query holds a reference, so the device object stays while it runs,
  // and a logout of the device waits for it to end; a device that is logged out (or
  // being logged out) gives no callback.
  const LoginHandle login = record.hLogin;
  {
    std::lock_guard<std::mutex> lock(m_serialQueryMutex);
    if (m_setClosing.count(login) != 0) return;
    m_hSerialQuery = login;
  }
  int32_t serial = -1;
  if (CheckLoginHandle(login, 1) == 0) {
    serial = m_pDevConfig->GetDevSerial(login, record.szSerial, sizeof(record.szSerial));
    ReleaseLoginHandle(login);
  }
  {
    std::lock_guard<std::mutex> lock(m_serialQueryMutex);
    m_hSerialQuery = 0;
  }
  m_serialQueryCv.notify_all();
  if (serial != 0) return;
  GetHeartBeatCallBack(&fn, &user);
  if (fn != nullptr) fn(login, record.szText, record.szSerial, user);
}

void CManager::DealDecoderResult() {
  bool more = false;
  std::unique_ptr<DecoderOperateResult> record = PopFront(m_lstDecoderResult, m_csDecoderResult, &more);
  if (!record) return;
  if (record->pfCallBack != nullptr) {
    reinterpret_cast<DecoderOperateCallback>(record->pfCallBack)(record->nKind, record->pResult.get(),
                                                                 record->dwUser);
  }
  record.reset();
  if (more) m_evtDecoderResult.Set();
}

void CManager::DealDecPlaybackPos() {
  bool more = false;
  std::unique_ptr<CDecPlaybackPosRecord> record = PopFront(m_lstDecPlaybackPos, m_csDecPlaybackPos, &more);
  if (!record) return;
  if (record->pfCallBack != nullptr) {
    reinterpret_cast<DecPlaybackPosCallback>(record->pfCallBack)(record->hLogin, record->dwWords[0],
                                                                 record->dwWords[1], record->dwWords[2],
                                                                 reinterpret_cast<QVNET_USER>(record->pUser));
  }
  record.reset();
  if (more) m_evtDecPlaybackPos.Set();
}

// ---------------------------------------------------------------------------
// Device-event thread

void CManager::DealDevEvent6() {
  LoginHandle named = 0;
  bool more = false;
  {
    COSAutoLock lock(m_csDevEvent6);
    if (m_lstDevEvent6.empty()) return;
    named = m_lstDevEvent6.front();
    m_lstDevEvent6.pop_front();
    more = !m_lstDevEvent6.empty();
  }
  {
    // Only a device that is logged in is answered: the word came from a device.
    COSAutoLock lock(m_csDevices);
    if (named != 0 && m_mapDeviceIndex.Contains(named)) {
      qvdvr_dev* device = LoginToDevice(named);
      if (device->fn != nullptr && device->fn->set_info != nullptr) device->fn->set_info(device, info_event6_answer, 0);
    }
  }
  if (more) m_evtDevEvent6.Set();
}

// ---------------------------------------------------------------------------
// Housekeeping

void CManager::OnPollTick(uint32_t tick) {
  if (tick % 2 == 1) {
    CheckRevDevices();
  } else if (IsAutoReconnectEnabled()) {
    AutoReconnect();
  }
  if (tick % 21 == 0) KeepAlive();
  if (tick % 2 == 0) {
    qvdvr_engine* engine = GetEngine();
    if (engine != nullptr && engine->service_tick != nullptr) {
      COSAutoLock lock(m_csService);
      engine->service_tick(m_pAlarmServer->GetListenHandle());
    }
  }
}

void CManager::AutoReconnect() {
  COSAutoLock lock(m_csDevices);
  for (LoginHandle login : m_lstDevices) {
    qvdvr_dev* device = LoginToDevice(login);
    if (device->fn == nullptr || device->fn->get_info == nullptr || device->fn->set_info == nullptr) continue;
    uint32_t due = 0;
    device->fn->get_info(device, info_reconnect_state, &due);
    if (due == 1) device->fn->set_info(device, info_reconnect, 0);
  }
}

void CManager::KeepAlive() {
  COSAutoLock lock(m_csDevices);
  for (LoginHandle login : m_lstDevices) {
    qvdvr_dev* device = LoginToDevice(login);
    if (device->fn != nullptr && device->fn->set_info != nullptr) device->fn->set_info(device, info_keepalive, 0);
  }
}

// ---------------------------------------------------------------------------
// What the manager keeps per device

int32_t CManager::RemoveDeviceMessages(LoginHandle login) {
  if (login == 0) return -1;
  m_messages.RemoveLogin(login);
  return 0;
}

void CManager::ForgetDevice(LoginHandle login) {
  if (login == 0) return;
  RemoveDeviceMessages(login);
  {
    COSAutoLock lock(m_csHeartbeat);
    m_lstHeartbeat.remove_if([login](const CHeartBeatRecord& r) { return r.hLogin == login; });
  }
  EraseOwned(m_lstDisConnect, m_csDisConnect, [login](const CDisConnRecord& r) { return r.hLogin == login; });
  EraseOwned(m_lstDecPlaybackPos, m_csDecPlaybackPos,
             [login](const CDecPlaybackPosRecord& r) { return r.hLogin == login; });
  {
    COSAutoLock lock(m_csDevEvent6);
    m_lstDevEvent6.remove(login);
  }
  {
    COSAutoLock lock(m_csDevices);
    m_mapMessCallBackEx.erase(login);
    m_mapMessRoute.erase(login);
    m_messCallbackVersion.fetch_add(1, std::memory_order_release);
  }
  if (m_pDevConfig != nullptr) m_pDevConfig->RemoveDevSerial(login);
}
