// Step: device discovery and configuration files. Finds devices on the local network
// by the broadcast search and by the WS-Discovery probe (pinned to 127.0.0.1 here, so
// nothing leaves the machine), prints them as a table, then saves the logged-in
// device's configuration to a file and sends it back, with progress. While the
// broadcast search runs, a listen server takes the devices that register with the
// host: the search lists them after the devices that answered, marked "registered".
// scripts/demo.sh starts the stand-in's device network (the default device and two
// cameras) and names the registering devices.
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>
#include <mutex>
#include <string>
#include <vector>

#include "demo.h"

namespace {

constexpr uint32_t kConfigKind = 0;  // the whole configuration
constexpr int kMaxDevices = 32;
// The port the registering devices dial (scripts/demo.sh), as in the registration
// step.
constexpr uint16_t kListenPort = 5070;

// The registrations the listen server heard of: requests (each accepted) and
// completed registrations. It outlives the server: a report the event thread is
// still handing over when the server stops finds it.
struct Registrations {
  std::mutex m;
  std::condition_variable cv;
  int requests = 0, registered = 0;
};
Registrations g_registrations;

QVNET_BOOL QVNET_CALL OnRegistration(QVNET_HANDLE, const char* ip, int32_t port, int32_t command, const char* buf,
                                     uint32_t length, QVNET_USER) {
  if (buf == nullptr || length != sizeof(QVNET_DEV_REGISTER_INFO)) return FALSE;
  const QVNET_DEV_REGISTER_INFO* info = reinterpret_cast<const QVNET_DEV_REGISTER_INFO*>(buf);
  if (command == QVNET_REG_CMD_REQUEST && info->pchSerial != nullptr) {
    QVNET_ResponseDevReg(info->pchSerial, ip, static_cast<uint16_t>(port), TRUE);
  }
  std::lock_guard<std::mutex> lock(g_registrations.m);
  if (command == QVNET_REG_CMD_REQUEST) ++g_registrations.requests;
  if (command == QVNET_REG_CMD_REGISTERED) ++g_registrations.registered;
  g_registrations.cv.notify_all();
  return TRUE;
}

// Starts the listen server and waits (up to 2 s) until every device that asked has
// registered: the server, or 0.
QVNET_HANDLE ListenForRegistrations() {
  Registrations* reg = &g_registrations;
  const QVNET_HANDLE server = QVNET_ListenServer("127.0.0.1", kListenPort, 0, OnRegistration, 0);
  if (server == 0) {
    PrintField("Listen server", "not started: " + LastErrorText());
    return 0;
  }
  std::unique_lock<std::mutex> lock(reg->m);
  const auto settled = [reg] { return reg->registered > 0 && reg->registered == reg->requests; };
  if (reg->cv.wait_for(lock, std::chrono::seconds(2), settled)) {
    // Another device may still be on its way: a short look for one more request.
    reg->cv.wait_for(lock, std::chrono::milliseconds(300), [reg] { return reg->requests > reg->registered; });
    reg->cv.wait_for(lock, std::chrono::seconds(2), settled);
  }
  PrintField("Listen server", Format("127.0.0.1:%u, %d device%s registered", static_cast<unsigned>(kListenPort),
                                     reg->registered, reg->registered == 1 ? "" : "s"));
  return server;
}

// The progress callbacks of one transfer.
struct Transfer {
  std::mutex m;
  std::condition_variable cv;
  uint32_t total = 0, done = 0;
  int calls = 0;
  bool ended = false, failed = false;
  static void QVNET_CALL Pos(QVNET_HANDLE, uint32_t total, uint32_t done, QVNET_USER user) {
    auto* t = reinterpret_cast<Transfer*>(user);
    std::lock_guard<std::mutex> lock(t->m);
    if (done == 0xFFFFFFFFu) {
      t->ended = true;
    } else if (done >= 0xFFFFFFFDu) {
      t->failed = true;
    } else {
      t->total = total;
      t->done = done;
      ++t->calls;
    }
    t->cv.notify_all();
  }
  bool Wait() {
    std::unique_lock<std::mutex> lock(m);
    return cv.wait_for(lock, std::chrono::seconds(5), [this] { return ended || failed; }) && ended;
  }
};

// A text field as it stands, up to its terminator or its width.
std::string Plain(const char* field, size_t width) { return std::string(field, strnlen(field, width)); }

int Search(int mode, uint32_t waitMs) {
  static QVNET_DEVICE_NET_INFO found[kMaxDevices];
  std::memset(found, 0, sizeof found);
  int32_t bytes = 0;
  const char* road = mode == QVNET_SEARCH_ONVIF ? "WS-Discovery" : "broadcast";
  if (!QVNET_SearchDevicesEx(reinterpret_cast<char*>(found), static_cast<int32_t>(sizeof found), &bytes, waitMs,
                             mode)) {
    PrintField(road, LastErrorText());
    return 0;
  }
  const int n = bytes / static_cast<int32_t>(sizeof(QVNET_DEVICE_NET_INFO));
  PrintField(road, Format("%d found", n));
  if (mode == QVNET_SEARCH_ONVIF) {
    PrintLine(Format("    %-15s  %-40s  %s", "address", "endpoint", "ONVIF name"));
    for (int i = 0; i < n; ++i) {
      const auto& o = reinterpret_cast<const QVNET_ONVIF_DEVICE_INFO&>(found[i]);
      PrintLine(Format("    %-15s  %-40s  %s", Plain(o.szIP, sizeof o.szIP).c_str(),
                       Plain(o.szUUID, sizeof o.szUUID).c_str(), Plain(o.szName, sizeof o.szName).c_str()));
    }
  } else {
    PrintLine(Format("    %-15s  %5s  %-17s  %-8s  %-16s  %s", "address", "port", "MAC", "type", "serial", "how"));
    for (int i = 0; i < n; ++i) {
      const auto& r = found[i];
      PrintLine(Format("    %-15s  %5d  %-17s  %-8s  %-16s  %s", Plain(r.szIP, sizeof r.szIP).c_str(), r.nPort,
                       Plain(r.szMac, sizeof r.szMac).c_str(), Plain(r.szDevType, sizeof r.szDevType).c_str(),
                       Plain(r.szSerialNo, sizeof r.szSerialNo).c_str(),
                       r.byRegistered ? "registered" : "answered"));
    }
  }
  return n;
}

}  // namespace

int RunDiscoveryDemo(QVNET_HANDLE login, const DemoOptions& options) {
  (void)options;
  int failures = 0;
  PrintHeading("Device discovery and configuration files");
  // The probe stays on the loopback interface unless the caller chose otherwise.
  setenv("QVNET_PROBE_ADDRESS", "127.0.0.1", 0);
  const QVNET_HANDLE server = ListenForRegistrations();
  Search(QVNET_SEARCH_BROADCAST, 400);
  if (server != 0) QVNET_StopListenServer(server);
  Search(QVNET_SEARCH_ONVIF, 700);

  char path[] = "/tmp/qvnet-demo-configXXXXXX";
  const int fd = mkstemp(path);
  if (fd < 0) {
    PrintField("Export", "no scratch file");
    return 1;
  }
  close(fd);
  Transfer out;
  const QVNET_HANDLE exportHandle =
      QVNET_ExportConfigFile(login, kConfigKind, path, &Transfer::Pos, reinterpret_cast<QVNET_USER>(&out));
  if (exportHandle != 0 && out.Wait()) {
    PrintField("Export", Format("%u bytes in %d packets to %s", out.done, out.calls, path));
  } else {
    PrintField("Export", exportHandle != 0 ? "did not end" : LastErrorText());
    ++failures;
  }
  if (exportHandle != 0) QVNET_StopExportCfgFile(exportHandle);

  Transfer in;
  const QVNET_HANDLE importHandle =
      QVNET_ImportConfigFile(login, kConfigKind, path, &Transfer::Pos, reinterpret_cast<QVNET_USER>(&in), nullptr);
  if (importHandle != 0 && in.Wait()) {
    PrintField("Import", Format("%u of %u bytes sent back, in %d steps", in.done, in.total, in.calls));
  } else {
    PrintField("Import", importHandle != 0 ? "did not end" : LastErrorText());
    ++failures;
  }
  if (importHandle != 0) QVNET_StopImportCfgFile(importHandle);
  std::remove(path);
  return failures == 0 ? 0 : 1;
}
