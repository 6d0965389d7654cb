// Registration-server control over the text channel.
#include "control/auto_register.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

#include "config/text_request.h"
#include "core/last_error.h"
#include "core/manager.h"
#include "core/text_utils.h"
#include "platform/os_time.h"

namespace {

constexpr uint32_t kReplySize = 512;
constexpr size_t kMaxAddress = 15;
constexpr int64_t kPollPauseMs = 100;  // between two state requests of a connect

bool EqualsNoCase(const char* a, const char* b) {
  for (; *a && *b; ++a, ++b) {
    const char x = (*a >= 'A' && *a <= 'Z') ? static_cast<char>(*a + 32) : *a;
    const char y = (*b >= 'A' && *b <= 'Z') ? static_cast<char>(*b + 32) : *b;
    if (x != y) return false;
  }
  return *a == *b;
}

// The value after the occurrence of key at or after from, up to CR LF, within length
// bytes; npos when none. *next receives where the search goes on.
bool ValueAt(const std::string& text, const char* key, size_t from, char out[64], size_t* next) {
  const size_t at = text.find(key, from);
  if (at == std::string::npos) return false;
  const size_t start = at + std::strlen(key);
  const size_t end = text.find("\r\n", start);
  if (end == std::string::npos) return false;
  std::memset(out, 0, 64);
  const size_t n = end - start;
  if (n < 64) std::memcpy(out, text.data() + start, n);  // at most 63 characters
  *next = end;
  return true;
}

}  // namespace

int32_t CAutoRegister::ReadValues(const char* reply, uint32_t length, const char* key, char (*out)[64],
                                  int32_t max) {
  if (!reply || !key || !out) return 0;
  const std::string text(reply, strnlen(reply, length));
  size_t from = 0;
  int32_t n = 0;
  while (n < max && ValueAt(text, key, from, out[n], &from)) ++n;
  return n;
}

bool CAutoRegister::ReadDetail(const char* reply, uint32_t length, QVNET_REG_SERVER_ENTRY* entry) {
  char addr[64] = {}, port[64] = {}, state[64] = {};
  if (!TextReplyValue(reply, length, "Addr", addr, sizeof addr) ||
      !TextReplyValue(reply, length, "port", port, sizeof port) ||
      !TextReplyValue(reply, length, "State", state, sizeof state))
    return false;
  std::memset(entry->szAddress, 0, sizeof entry->szAddress);
  std::memcpy(entry->szAddress, addr, strnlen(addr, kMaxAddress));  // cut to 15
  entry->dwPort = static_cast<uint32_t>(DeviceNumberOr(port, sizeof port, kAny32Min, kU32Max, 0, NumberText::kLeading));
  if (!EqualsNoCase(state, "Success")) entry->dwState = 2;
  return true;
}

int32_t CAutoRegister::ControlConnectServer(LoginHandle login, const char* address, uint16_t port, int32_t timeMs) {
  if (m_pManager->CheckLoginHandle(login, 0) != 0 || !address || strnlen(address, kMaxAddress + 1) > kMaxAddress) {
    QvSetLastError(QvErrorCode(QVNET_ERROR_INVALID_ARG));
    return 0;
  }
  char body[64];
  std::snprintf(body, sizeof body, "%s\r\n%s\r\n%d", "Port", address, static_cast<int32_t>(port));
  char reply[kReplySize] = {};
  uint32_t length = 0;
  int32_t r = TextQuery(m_pManager, login, kTextSubConnOpen, body, reply, sizeof reply, &length, 1000);
  if (r < 0 || length == 0) return 0;
  char idText[64] = {};
  if (!TextReplyValue(reply, length, "ConnectionID", idText, sizeof idText)) return 0;
  // An id that is no 32-bit number counts as none.
  const int32_t id =
      static_cast<int32_t>(DeviceNumberOr(idText, sizeof idText, kI32Min, kI32Max, 0, NumberText::kLeading));
  // Polls the connection's state until the caller's time has passed, pausing
  // between requests. A state other than "Success" that still stands when the
  // time is up means the device did not connect: 0 and a time-out then.
  bool notConnected = false;
  const auto start = std::chrono::steady_clock::now();
  const auto limit = std::chrono::milliseconds(timeMs);
  while (std::chrono::steady_clock::now() - start < limit) {
    std::memset(reply, 0, sizeof reply);
    length = 0;
    r = TextQueryNumber(m_pManager, login, kTextRegConnection, static_cast<uint32_t>(id), reply, sizeof reply,
                        &length, 1000);
    if (r >= 0) {  // a failed request is asked again
      char state[64] = {};
      if (!TextReplyValue(reply, length, "State", state, sizeof state)) {
        notConnected = false;
        break;
      }
      notConnected = !EqualsNoCase(state, "Success");
      if (!notConnected) break;
    }
    const auto left = limit - (std::chrono::steady_clock::now() - start);
    if (left <= std::chrono::steady_clock::duration::zero()) break;
    const auto leftMs = std::chrono::duration_cast<std::chrono::milliseconds>(left).count() + 1;
    OSSleep(static_cast<uint32_t>(leftMs < kPollPauseMs ? leftMs : kPollPauseMs));
  }
  if (notConnected) {
    QvSetLastError(QvErrorCode(QVNET_ERROR_TIMEOUT));
    return 0;
  }
  return id > 0 ? id : 0;
}

int32_t CAutoRegister::QueryControlRegServerInfo(LoginHandle login, QVNET_REG_SERVER_INFO* info, int32_t timeMs) {
  if (!login || !info) {
    QvSetLastError(QvErrorCode(QVNET_ERROR_INVALID_ARG));
    return QvErrorCode(QVNET_ERROR_INVALID_ARG);
  }
  std::memset(info, 0, sizeof *info);
  char reply[kReplySize] = {};
  uint32_t length = 0;
  int32_t r = TextQueryNumber(m_pManager, login, kTextRegServerList, 0, reply, sizeof reply, &length, timeMs);
  if (r < 0 || length == 0) return QvErrorCode(QVNET_ERROR_QUERY_REG_SERVER);
  static thread_local char ids[QVNET_REG_SERVER_MAX][64];
  static thread_local char states[QVNET_REG_SERVER_MAX][64];
  const int32_t nIds = ReadValues(reply, length, "ConnectionID:", ids, QVNET_REG_SERVER_MAX);
  const int32_t nStates = ReadValues(reply, length, "RegState:", states, QVNET_REG_SERVER_MAX);
  for (int32_t i = 0; i < nStates; ++i) info->stEntries[i].dwState = EqualsNoCase(states[i], "Success") ? 1 : 0;
  int32_t result = 0;
  for (int32_t i = 0; i < nIds; ++i) {
    const uint32_t id =
        static_cast<uint32_t>(DeviceNumberOr(ids[i], sizeof ids[i], kAny32Min, kU32Max, 0, NumberText::kLeading));
    char detail[kReplySize] = {};
    uint32_t detailLen = 0;
    result = TextQueryNumber(m_pManager, login, kTextRegConnection, id, detail, sizeof detail, &detailLen, timeMs);
    if (result < 0 || detailLen == 0) continue;  // the entry keeps only its state
    QVNET_REG_SERVER_ENTRY& entry = info->stEntries[i];
    if (!ReadDetail(detail, detailLen, &entry)) return QvErrorCode(QVNET_ERROR_BAD_REPLY);
    entry.dwConnectionId = id;
    ++info->dwCount;
  }
  return result;
}

int32_t CAutoRegister::ControlRegisterServer(LoginHandle login, int32_t param, int32_t timeMs) {
  if (!login || param <= 0) {
    QvSetLastError(QvErrorCode(QVNET_ERROR_INVALID_ARG));
    return QvErrorCode(QVNET_ERROR_INVALID_ARG);
  }
  const int32_t r = TextSetupNumber(m_pManager, login, kTextRegServerCtrl, static_cast<uint32_t>(param), timeMs);
  if (r < 0) {
    QvSetLastError(QvErrorCode(QVNET_ERROR_CTRL_REG_SERVER));
    return QvErrorCode(QVNET_ERROR_CTRL_REG_SERVER);
  }
  return 0;
}

int32_t CAutoRegister::ControlDisconnectRegServer(LoginHandle login, int32_t connId) {
  if (!login || connId < 0) {
    QvSetLastError(QvErrorCode(QVNET_ERROR_INVALID_ARG));
    return QvErrorCode(QVNET_ERROR_INVALID_ARG);
  }
  char body[32];
  std::snprintf(body, sizeof body, "%s\r\n%d", "Port", connId);
  const int32_t r = TextSetup(m_pManager, login, kTextSubConnClose, body, 500);
  if (r < 0) {
    QvSetLastError(QvErrorCode(QVNET_ERROR_DISCONNECT_REG_SERVER));
    return QvErrorCode(QVNET_ERROR_DISCONNECT_REG_SERVER);
  }
  return 0;
}
