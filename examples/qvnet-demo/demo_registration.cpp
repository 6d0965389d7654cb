// Step: devices that register with the host. A listen server that the stand-in's
// registering devices dial (scripts/demo.sh names them), each request answered and
// each registration shown, a login by serial with the device's information, logout
// and stop; then the reachability of a few P2P ids as the P2P service reports it.
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "demo.h"

namespace {

constexpr uint16_t kListenPort = 5070;
constexpr const char* kP2PIds[] = {"0A1B2C3D", "11223344"};

struct Registrations {
  std::mutex mu;
  std::condition_variable cv;
  std::vector<std::string> serials;  // completed registrations
};
Registrations* g_reg = nullptr;

QVNET_BOOL QVNET_CALL OnRegistration(QVNET_HANDLE, const char* ip, int32_t port, int32_t command, const char* buf,
                                     uint32_t length, QVNET_USER) {
  if (buf == nullptr || length != sizeof(QVNET_DEV_REGISTER_INFO)) return FALSE;
  const QVNET_DEV_REGISTER_INFO* info = reinterpret_cast<const QVNET_DEV_REGISTER_INFO*>(buf);
  const std::string serial = info->pchSerial != nullptr ? info->pchSerial : "";
  if (command == QVNET_REG_CMD_REQUEST) {
    const QVNET_BOOL answered = QVNET_ResponseDevReg(serial.c_str(), ip, static_cast<uint16_t>(port), TRUE);
    PrintLine(Format("  request      %-14s from %s:%d, %s", serial.c_str(), ip, port,
                     answered ? "accepted" : "answer failed"));
  } else if (command == QVNET_REG_CMD_REGISTERED) {
    PrintLine(Format("  registered   %-14s from %s:%d, value %d, texts \"%s\" \"%s\"", serial.c_str(), ip, port,
                     info->nValue, info->pchTextC ? info->pchTextC : "", info->pchTextD ? info->pchTextD : ""));
    {
      std::lock_guard<std::mutex> lk(g_reg->mu);
      g_reg->serials.push_back(serial);
    }
    g_reg->cv.notify_all();
  }
  return TRUE;
}

void QVNET_CALL OnP2PState(const char* id, int32_t state, QVNET_USER) {
  PrintLine(Format("  P2P %s is %s", id, state == 1 ? "reachable" : "not reachable"));
}

int RegistrationPart() {
  Registrations reg;
  g_reg = &reg;
  const QVNET_HANDLE server = QVNET_ListenServer("127.0.0.1", kListenPort, 0, OnRegistration, 0);
  if (server == 0) {
    PrintField("Listen server", "not started: " + LastErrorText());
    g_reg = nullptr;
    return 1;
  }
  PrintField("Listen server", Format("127.0.0.1:%u", static_cast<unsigned>(kListenPort)));
  std::string serial;
  {
    std::unique_lock<std::mutex> lk(reg.mu);
    if (reg.cv.wait_for(lk, std::chrono::seconds(2), [&] { return !reg.serials.empty(); })) serial = reg.serials[0];
  }
  int failures = 0;
  if (serial.empty()) {
    PrintField("Registrations", "none within 2 s (no device dialled)");
    ++failures;
  } else {
    QVNET_LOGIN_DEVICE_INFO info{};
    int32_t error = 0;
    const QVNET_HANDLE login = QVNET_LoginEx(nullptr, 0, "admin", "admin", QVNET_LOGIN_EX_REVERSE,
                                             const_cast<char*>(serial.c_str()), &info, &error);
    if (login != 0) {
      PrintField("Login by serial", Format("%s: %u channels, %u alarm inputs, %u outputs", info.szSerialNumber,
                                           info.byChannelCount, info.byAlarmInCount, info.byAlarmOutCount));
      PrintField("Logout", QVNET_Logout(login) ? "done" : LastErrorText());
    } else {
      PrintField("Login by serial", LastErrorText());
      ++failures;
    }
  }
  PrintField("Stop listen server", QVNET_StopListenServer(server) ? "stopped" : LastErrorText());
  g_reg = nullptr;
  return failures;
}

int P2PPart() {
  // The P2P service needs its server handed to the engine (an extra start, undone
  // below).
  if (!QVNET_InitEx(nullptr, 0, "127.0.0.1", 7000)) return 1;
  PrintLine("  P2P states for 2 s (poll every 300 ms):");
  QVNET_P2PSetStateCallBack(OnP2PState, 0, 300);
  for (const char* id : kP2PIds) QVNET_P2PListen(id);
  std::this_thread::sleep_for(std::chrono::seconds(2));
  QVNET_P2PStopListen(nullptr, TRUE);
  QVNET_Cleanup();
  return 0;
}

}  // namespace

int RunRegistrationDemo(QVNET_HANDLE, const DemoOptions&) {
  PrintHeading("Registered devices and P2P states");
  int failures = RegistrationPart();
  failures += P2PPart();
  return failures == 0 ? 0 : 1;
}
