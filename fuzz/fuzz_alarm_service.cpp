// The alarm listen service's receive path: any sequence of connection events and
// data chunks from several peers, reassembled and handed to a host callback that
// checks every record it gets.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "alarm/alarm_server.h"
#include "core/manager.h"

namespace {

constexpr intptr_t kHandle = 7;

QVNET_BOOL QVNET_CALL OnService(QVNET_HANDLE handle, const char* ip, int32_t, int32_t command, const char* buf,
                                uint32_t len, QVNET_USER) {
  if (handle != kHandle || ip == nullptr || std::strlen(ip) > 15) abort();
  if (len > 0 && buf == nullptr) abort();
  volatile uint8_t sink = 0;
  for (uint32_t i = 0; i < len; ++i) sink = sink + static_cast<uint8_t>(buf[i]);
  switch (command) {
    case QVNET_MSG_SERVICE_DEVICE_INFO: {
      if (len != sizeof(QVNET_SERVICE_DEVICE_INFO)) abort();
      QVNET_SERVICE_DEVICE_INFO r;
      std::memcpy(&r, buf, sizeof r);
      if (strnlen(r.szDomain, 256) == 256 || strnlen(r.szSerial, 48) == 48 || strnlen(r.szTime, 40) == 40 ||
          strnlen(r.szIp, 16) == 16)
        abort();
      break;
    }
    case QVNET_MSG_ALARM_210E:
      if (len != 164 || static_cast<uint8_t>(buf[0]) > 20) abort();
      break;
    default:
      if (command == 0 || (command >= QVNET_MSG_TEXT_ALARM_1 && command <= QVNET_MSG_TEXT_GLOBAL_IP)) {
        if (len != sizeof(QVNET_SERVICE_TEXT_ALARM)) abort();
        QVNET_SERVICE_TEXT_ALARM r;
        std::memcpy(&r, buf, sizeof r);
        if (strnlen(r.szDomain, 256) == 256 || strnlen(r.szTime, 40) == 40 || strnlen(r.szIp, 16) == 16) abort();
      } else if (len != 16 && len != 32 && len != 1) {
        abort();
      }
  }
  return TRUE;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CAlarmServer server(&GetManager());
  server.SetServiceForTest(kHandle, &OnService, 0);
  static const char* const kPeers[] = {"127.0.0.1", "192.168.100.200", "255.255.255.255.255.255.255.255.255.255"};
  // Records: [op] [connection] [length] [bytes...]; op 0 opens, 1 data, 2 closes,
  // 3 delivers with a wrong handle.
  size_t at = 0;
  while (at + 3 <= size) {
    const uint8_t op = data[at] % 4;
    const intptr_t connection = data[at + 1] % 4;
    size_t length = data[at + 2];
    at += 3;
    if (length > size - at) length = size - at;
    const char* peer = kPeers[connection % 3];
    switch (op) {
      case 0: CAlarmServer::ServiceCallBack(kHandle, connection, peer, 5000, 1, nullptr, 0, &server); break;
      case 1:
        CAlarmServer::ServiceCallBack(kHandle, connection, peer, 5000, 2, data + at, static_cast<int32_t>(length),
                                      &server);
        break;
      case 2: CAlarmServer::ServiceCallBack(kHandle, connection, peer, 5000, 4, nullptr, 0, &server); break;
      default:
        CAlarmServer::ServiceCallBack(kHandle + 1, connection, peer, 5000, 2, data + at,
                                      static_cast<int32_t>(length), &server);
        break;
    }
    at += length;
  }
  // Whole messages straight to the handlers, and the value reader on the rest.
  if (size >= 32) CAlarmServer::DealMessage(kHandle, "10.0.0.1", 1, data, static_cast<uint32_t>(size > 512 ? 512 : size),
                                            &OnService, 0);
  char text[600] = {};
  std::memcpy(text, data, size < sizeof text - 1 ? size : sizeof text - 1);
  char out[33];
  const int32_t n = CAlarmServer::GetValue(text, "Time", out, 32);
  if (n > 32) abort();
  server.Uninit();
  return 0;
}
