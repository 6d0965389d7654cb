#include "alarm/alarm_server.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#include "core/manager.h"
#include "core/text_utils.h"

namespace {

uint32_t GetU32(const uint8_t* in) {
  uint32_t v = 0;
  std::memcpy(&v, in, sizeof v);
  return v;
}

// Copies a text into a fixed field, cut to fit and NUL-terminated.
template <size_t N>
void CopyField(char (&field)[N], const char* text) {
  const size_t n = text != nullptr ? strnlen(text, N - 1) : 0;
  if (n > 0) std::memcpy(field, text, n);
  field[n] = '\0';
}

// A value of the text body: its length when it is usable in a field of width
// bytes (1 to width - 1 characters), else 0; value holds it NUL-terminated.
int32_t TextValue(const char* text, const char* key, char (&value)[257], int32_t width) {
  std::memset(value, 0, sizeof value);
  const int32_t n = CAlarmServer::GetValue(text, key, value, 256);
  return n > 0 && n < width ? n : 0;
}

int32_t NumberValue(const char* text, const char* key) {
  char value[257];
  std::memset(value, 0, sizeof value);
  if (CAlarmServer::GetValue(text, key, value, 256) <= 0) return 0;
  const long long n = std::strtoll(value, nullptr, 10);
  return static_cast<int32_t>(n < INT32_MIN ? INT32_MIN : n > INT32_MAX ? INT32_MAX : n);
}

}  // namespace

// ---- CAlarmClient --------------------------------------------------------------

CAlarmClient::CAlarmClient(const char* peerIp, uint16_t peerPort) : m_nPort(peerPort) {
  CopyField(m_szIp, peerIp);
}

void CAlarmClient::PutData(const void* data, int32_t length) {
  if (data == nullptr || length <= 0) return;
  const uint32_t n = static_cast<uint32_t>(length);
  COSAutoLock lock(m_cs);
  if (n <= kAlarmClientBufferLen - m_nWrite) {
    std::memcpy(m_buffer + m_nWrite, data, n);
    m_nWrite += n;
    return;
  }
  const uint32_t unread = m_nWrite - m_nRead;
  if (n >= kAlarmClientBufferLen || unread + n >= kAlarmClientBufferLen) return;  // dropped whole
  std::memmove(m_buffer, m_buffer + m_nRead, unread);
  m_nRead = 0;
  m_nWrite = unread;
  std::memcpy(m_buffer + m_nWrite, data, n);
  m_nWrite += n;
}

uint32_t CAlarmClient::GetMessage(uint8_t* out, uint32_t size) {
  COSAutoLock lock(m_cs);
  const uint32_t unread = m_nWrite - m_nRead;
  if (unread < kAlarmMsgHeaderLen) return 0;
  const uint32_t body = GetU32(m_buffer + m_nRead + 4);
  // The body length is checked before the header is added: a length near 2^32
  // would wrap to a short total.
  if (body >= kAlarmClientBufferLen - kAlarmMsgHeaderLen) {
    m_nRead = m_nWrite = 0;
    return 0;
  }
  const uint32_t total = body + kAlarmMsgHeaderLen;
  if (unread < total) return 0;
  if (out != nullptr && size >= total) std::memcpy(out, m_buffer + m_nRead, total);
  m_nRead += total;
  if (m_nRead == m_nWrite) m_nRead = m_nWrite = 0;
  return total;
}

bool CAlarmClient::AddRef() {
  int32_t count = m_nRef.load(std::memory_order_acquire);
  do {
    if (count < 1) return false;
  } while (!m_nRef.compare_exchange_weak(count, count + 1, std::memory_order_acq_rel));
  return true;
}

int32_t CAlarmClient::Release() {
  int32_t count = m_nRef.load(std::memory_order_acquire);
  do {
    if (count < 1) return 0;
  } while (!m_nRef.compare_exchange_weak(count, count - 1, std::memory_order_acq_rel));
  if (count == 1) delete this;
  return count - 1;
}

// ---- CAlarmServer --------------------------------------------------------------

CAlarmServer::~CAlarmServer() { Uninit(); }

int32_t CAlarmServer::Uninit() {
  const intptr_t handle = GetListenHandle();
  if (handle > 0) StopService(handle);
  return 1;
}

intptr_t CAlarmServer::StartService(uint16_t port, const char* ip, QVNET_SERVICE_CALLBACK callback,
                                    QVNET_USER reserved, QVNET_USER user) {
  (void)reserved;
  if (GetListenHandle() > 0) return 0;
  qvdvr_engine* engine = m_pManager->GetEngine();
  if (engine == nullptr || engine->start_service == nullptr) return -1;
  {
    // The host's pair is in place before any event can pass the handle test.
    COSAutoLock lock(m_cs);
    m_pfCallBack = callback;
    m_dwUser = user;
  }
  const intptr_t handle = engine->start_service(ip, port, &CAlarmServer::ServiceCallBack, this);
  if (handle < 1) return -1;
  COSAutoLock lock(m_cs);
  m_hListen.store(handle, std::memory_order_release);
  return handle;
}

int32_t CAlarmServer::StopService(intptr_t handle) {
  {
    COSAutoLock lock(m_cs);
    if (handle < 1 || handle != GetListenHandle()) return 0;
    m_hListen.store(0, std::memory_order_release);
  }
  qvdvr_engine* engine = m_pManager->GetEngine();
  if (engine != nullptr && engine->stop_service != nullptr) {
    COSAutoLock service(m_pManager->m_csService);
    engine->stop_service(handle);
  }
  std::map<intptr_t, CAlarmClient*> clients;
  {
    COSAutoLock lock(m_cs);
    clients.swap(m_mapClients);
  }
  for (auto& kv : clients) kv.second->Release();
  return 1;
}

void CAlarmServer::SetServiceForTest(intptr_t handle, QVNET_SERVICE_CALLBACK callback, QVNET_USER user) {
  COSAutoLock lock(m_cs);
  m_pfCallBack = callback;
  m_dwUser = user;
  m_hListen.store(handle, std::memory_order_release);
}

size_t CAlarmServer::GetClientCount() {
  COSAutoLock lock(m_cs);
  return m_mapClients.size();
}

int32_t QVDVR_CALL CAlarmServer::ServiceCallBack(intptr_t listen, intptr_t connection, const char* peerIp,
                                                 uint16_t peerPort, int32_t event, const void* data, int32_t length,
                                                 void* user) {
  CAlarmServer* server = static_cast<CAlarmServer*>(user);
  if (server == nullptr || listen < 1 || server->GetListenHandle() != listen) return -1;
  switch (event) {
    case kServiceEventOpened: {
      CAlarmClient* client = new (std::nothrow) CAlarmClient(peerIp, peerPort);
      if (client != nullptr) server->AddClient(listen, connection, client);
      break;
    }
    case kServiceEventData:
      server->DealData(listen, connection, data, length);
      break;
    case kServiceEventClosed:
      server->RemoveClient(connection);
      break;
    default:
      break;
  }
  return 1;
}

void CAlarmServer::AddClient(intptr_t listen, intptr_t connection, CAlarmClient* client) {
  CAlarmClient* old = nullptr;
  {
    COSAutoLock lock(m_cs);
    // A stop that began meanwhile has taken the map already: no client is added
    // behind it.
    if (GetListenHandle() != listen) {
      old = client;
    } else {
      try {
        CAlarmClient*& slot = m_mapClients[connection];
        old = slot;
        slot = client;
      } catch (const std::bad_alloc&) {
        old = client;
      }
    }
  }
  if (old != nullptr) old->Release();
}

void CAlarmServer::RemoveClient(intptr_t connection) {
  CAlarmClient* client = nullptr;
  {
    COSAutoLock lock(m_cs);
    auto it = m_mapClients.find(connection);
    if (it == m_mapClients.end()) return;
    client = it->second;
    m_mapClients.erase(it);
  }
  client->Release();
}

void CAlarmServer::DealData(intptr_t listen, intptr_t connection, const void* data, int32_t length) {
  CAlarmClient* client = nullptr;
  QVNET_SERVICE_CALLBACK callback = nullptr;
  QVNET_USER user = 0;
  {
    COSAutoLock lock(m_cs);
    auto it = m_mapClients.find(connection);
    if (it == m_mapClients.end()) return;
    it->second->PutData(data, length);
    if (!it->second->AddRef()) return;
    client = it->second;
    callback = m_pfCallBack;
    user = m_dwUser;
  }
  // The handlers read only the message's own bytes: the buffer needs no zeroing.
  uint8_t message[kAlarmMsgMaxHandled];
  for (;;) {
    const uint32_t total = client->GetMessage(message, sizeof message);
    if (total == 0) break;
    if (total > sizeof message) continue;  // taken out of the stream, skipped
    DealMessage(listen, client->PeerIp(), client->PeerPort(), message, total, callback, user);
  }
  client->Release();
}

void CAlarmServer::DealMessage(intptr_t listen, const char* peerIp, uint16_t peerPort, const uint8_t* message,
                               uint32_t length, QVNET_SERVICE_CALLBACK callback, QVNET_USER user) {
  if (message == nullptr || length < kAlarmMsgHeaderLen || length > kAlarmMsgMaxHandled) return;
  switch (static_cast<int8_t>(message[17])) {
    case 0: DealBinaryAlarm(listen, peerIp, peerPort, message, length, callback, user); break;
    case 1: DealTextAlarm(listen, peerIp, peerPort, message, length, callback, user); break;
    default: break;
  }
}

void CAlarmServer::DealBinaryAlarm(intptr_t listen, const char* peerIp, uint16_t peerPort, const uint8_t* message,
                                   uint32_t length, QVNET_SERVICE_CALLBACK callback, QVNET_USER user) {
  if (callback == nullptr || length < 36 || static_cast<int8_t>(message[0]) != kAlarmMsgAlarm) return;
  char ip[16];
  CopyField(ip, peerIp);
  const uint32_t mask = GetU32(message + 32);
  uint8_t bits[32] = {};
  for (int i = 0; i < 32; ++i) bits[i] = static_cast<uint8_t>((mask >> i) & 1u);
  const int8_t kind = static_cast<int8_t>(message[12]);
  const QVNET_HANDLE handle = static_cast<QVNET_HANDLE>(listen);
  switch (kind) {
    case 1: case 2: case 3: case 4: case 5:
      callback(handle, ip, peerPort, QVNET_MSG_ALARM_INPUT + (kind - 1), reinterpret_cast<const char*>(bits), 16,
               user);
      break;
    case 6:
      if (mask != 0) {
        const char one = 1;
        callback(handle, ip, peerPort, QVNET_MSG_ALARM_2106, &one, 1, user);
      }
      break;
    case 7:
      callback(handle, ip, peerPort, QVNET_MSG_ALARM_2107, reinterpret_cast<const char*>(bits), 32, user);
      break;
    case 9: {
      const uint32_t body = length - kAlarmMsgHeaderLen;
      if (body % 8 != 0) break;
      QVNET_ALARM_ENTRY_LIST list{};
      const uint32_t entries = body / 8 < 20 ? body / 8 : 20;
      list.dwCount = entries;
      std::memcpy(list.byEntry, message + kAlarmMsgHeaderLen, entries * 8);
      callback(handle, ip, peerPort, QVNET_MSG_ALARM_210E, reinterpret_cast<const char*>(&list), sizeof list, user);
      break;
    }
    default:
      break;
  }
}

void CAlarmServer::DealTextAlarm(intptr_t listen, const char* peerIp, uint16_t peerPort, const uint8_t* message,
                                 uint32_t length, QVNET_SERVICE_CALLBACK callback, QVNET_USER user) {
  if (callback == nullptr || peerIp == nullptr || length < kAlarmMsgHeaderLen) return;
  char text[kAlarmMsgMaxHandled + 1] = {};
  std::memcpy(text, message + kAlarmMsgHeaderLen, length - kAlarmMsgHeaderLen);
  char value[257];
  char ip[16];
  CopyField(ip, peerIp);
  const QVNET_HANDLE handle = static_cast<QVNET_HANDLE>(listen);
  const int8_t command = static_cast<int8_t>(message[0]);
  if (command == kAlarmMsgAlarm) {
    QVNET_SERVICE_TEXT_ALARM record{};
    const int8_t kind = static_cast<int8_t>(message[12]);
    if (kind >= 1 && kind <= 7) {
      record.lCommand = QVNET_MSG_TEXT_ALARM_1 + (kind - 1);
    } else if (kind == 8) {
      record.lCommand = 0;
    } else if (kind == 9) {
      record.lCommand = QVNET_MSG_TEXT_DEALARM;
    } else if (kind == 120) {
      record.lCommand = QVNET_MSG_TEXT_GLOBAL_IP;
    } else {
      return;
    }
    record.nAlarmChannel = NumberValue(text, "alarm channel");
    CopyField(record.szIp, peerIp);
    if (TextValue(text, "Domain name", value, 256) > 0) Utf8ToAnsi(value, record.szDomain, sizeof record.szDomain);
    record.nPort = peerPort;
    if (TextValue(text, "Time", value, 40) > 0) CopyField(record.szTime, value);
    if (kind == 9) record.byDeAlarmIndex = static_cast<uint8_t>(NumberValue(text, "DeAlarm index"));
    if (kind == 120 && TextValue(text, "Global IP", value, 16) > 0) CopyField(record.szIp, value);
    callback(handle, ip, peerPort, record.lCommand, reinterpret_cast<const char*>(&record), sizeof record,
             user);
  } else if (command == kAlarmMsgDeviceReport) {
    QVNET_SERVICE_DEVICE_INFO record{};
    record.nPort = NumberValue(text, "Port");
    if (TextValue(text, "Domain", value, 256) > 0) Utf8ToAnsi(value, record.szDomain, sizeof record.szDomain);
    if (TextValue(text, "Time", value, 40) > 0) CopyField(record.szTime, value);
    if (TextValue(text, "Serial", value, 48) > 0) CopyField(record.szSerial, value);
    CopyField(record.szIp, peerIp);
    callback(handle, ip, peerPort, QVNET_MSG_SERVICE_DEVICE_INFO, reinterpret_cast<const char*>(&record),
             sizeof record, user);
  }
}

int32_t CAlarmServer::GetValue(const char* text, const char* key, char* output, int32_t size) {
  if (text == nullptr || key == nullptr || output == nullptr || size < 1 || *key == '\0') return -2;
  const char* at = std::strstr(text, key);
  if (at == nullptr) return -1;
  const bool lineStart = at == text || (at - text >= 2 && at[-2] == '\r' && at[-1] == '\n');
  const char* colon = at + std::strlen(key);
  if (!lineStart || *colon != ':') return -3;
  const char* value = colon + 1;
  const char* end = std::strstr(value, "\r\n");
  if (end == nullptr) return -3;
  const size_t n = static_cast<size_t>(end - value);
  if (n > static_cast<size_t>(size)) return 0;
  std::memcpy(output, value, n);
  return static_cast<int32_t>(n);
}
