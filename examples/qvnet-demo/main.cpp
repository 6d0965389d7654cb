// qvnet-demo: starts qvnetsdk, logs in to one device, shows what the device tells
// of itself, watches the session for a few seconds and logs out again.
//
//   qvnet-demo [--ip ADDRESS] [--port PORT] [--user NAME] [--password TEXT]
//              [--seconds N] [--help]
//
// Exit status: 0 when every step went well, 1 when something failed, 2 for bad
// options.
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "demo.h"

namespace {

// The feature steps, in the order they run.
struct Step {
  const char* name;
  int (*run)(QVNET_HANDLE login, const DemoOptions& options);
};
const Step kSteps[] = {
    {"device attributes", RunDeviceConfigDemo},
    {"channel names and log", RunNamesAndLogDemo},
    {"capabilities", RunCapabilitiesDemo},
    {"JSON configuration", RunJsonConfigDemo},
    {"configuration records", RunConfigRecordsDemo},
    {"configuration tour", RunConfigTourDemo},
    {"alarm configuration", RunAlarmCfgDemo},
    {"motion regions and alarm inputs", RunAlarmCfgExDemo},
    {"text-parameter configurations", RunExtConfigDemo},
    {"event configurations", RunEventCfgDemo},
    {"analytics configurations", RunAnalyticsDemo},
    {"analytics rules", RunRulesDemo},
    {"device and network configurations", RunJsonDeviceDemo},
    {"live view", RunLiveDemo},
    {"alarms", RunAlarmDemo},
    {"session services", RunServicesDemo},
    {"record search and playback", RunPlaybackDemo},
    {"download", RunDownloadDemo},
    {"analytics alarm files", RunIvaDownloadDemo},
    {"pan-tilt-zoom", RunPtzDemo},
    {"snapshot", RunSnapshotDemo},
    {"analytics alarms", RunIvaAlarmDemo},
    {"talk", RunTalkDemo},
    {"audio upload", RunAudioUploadDemo},
    {"device state", RunDevStateDemo},
    {"TV-wall decoder", RunDecoderDemo},
    {"device control", RunControlDemo},
    {"discovery and configuration files", RunDiscoveryDemo},
    {"registered devices and P2P", RunRegistrationDemo},
    {"session events", RunSessionDemo},
};

// ---- Options -------------------------------------------------------------------

void PrintUsage(FILE* out) {
  std::fprintf(out,
               "Usage: qvnet-demo [options]\n"
               "Logs in to a device, shows its information and its session events, logs out.\n"
               "\n"
               "  --ip ADDRESS      device address (default 127.0.0.1)\n"
               "  --port PORT       device port, 1-65535 (default 5050)\n"
               "  --user NAME       user name, at most 64 characters (default admin)\n"
               "  --password TEXT   password (default admin)\n"
               "  --seconds N       how long to watch the session's events, 0-3600 (default 5)\n"
               "  --help            this text\n");
}

bool ParseNumber(const std::string& text, long low, long high, long* out) {
  if (text.empty()) return false;
  char* end = nullptr;
  const long value = std::strtol(text.c_str(), &end, 10);
  if (*end != '\0' || value < low || value > high) return false;
  *out = value;
  return true;
}

// 0 to go on, 1 for --help, -1 for bad options (reported on stderr).
int ParseOptions(int argc, char** argv, DemoOptions* options) {
  for (int i = 1; i < argc; ++i) {
    std::string name = argv[i];
    if (name == "--help" || name == "-h") return 1;
    std::string value;
    const size_t equals = name.find('=');
    if (equals != std::string::npos) {
      value = name.substr(equals + 1);
      name.resize(equals);
    } else if (i + 1 < argc) {
      value = argv[++i];
    } else {
      std::fprintf(stderr, "qvnet-demo: %s needs a value\n", name.c_str());
      return -1;
    }
    long number = 0;
    if (name == "--ip") {
      options->ip = value;
    } else if (name == "--port") {
      if (!ParseNumber(value, 1, 65535, &number)) {
        std::fprintf(stderr, "qvnet-demo: --port takes a number from 1 to 65535, not \"%s\"\n", value.c_str());
        return -1;
      }
      options->port = static_cast<uint16_t>(number);
    } else if (name == "--user") {
      options->user = value;
    } else if (name == "--password") {
      options->password = value;
    } else if (name == "--seconds") {
      if (!ParseNumber(value, 0, 3600, &number)) {
        std::fprintf(stderr, "qvnet-demo: --seconds takes a number from 0 to 3600, not \"%s\"\n", value.c_str());
        return -1;
      }
      options->seconds = static_cast<int>(number);
    } else {
      std::fprintf(stderr, "qvnet-demo: unknown option %s\n", name.c_str());
      return -1;
    }
  }
  return 0;
}

// ---- Session events ----------------------------------------------------------------
// The library calls these on its event thread, one after another, with the user
// word given when they were set: here the counters of the session.

struct SessionCounters {
  std::atomic<int> heartbeats{0};
  std::atomic<int> disconnects{0};
  std::atomic<int> reconnects{0};
  std::atomic<int> subLinks{0};
  std::atomic<int> messages{0};
};
SessionCounters g_counters;
std::atomic<bool> g_interrupted{false};

SessionCounters& CountersOf(QVNET_USER user) { return *reinterpret_cast<SessionCounters*>(user); }

void PrintEvent(const char* what, const std::string& details) {
  PrintLine(Format("  [%s]  %-13s %s", Elapsed().c_str(), what, details.c_str()));
}

void QVNET_CALL OnDisconnect(QVNET_HANDLE, const char* ip, int32_t port, QVNET_USER user) {
  CountersOf(user).disconnects++;
  PrintEvent("disconnected", Format("%s:%d, the link is down", ip, static_cast<int>(port)));
}

void QVNET_CALL OnReconnect(QVNET_HANDLE, const char* ip, int32_t port, QVNET_USER user) {
  CountersOf(user).reconnects++;
  PrintEvent("reconnected", Format("%s:%d, the link is back", ip, static_cast<int>(port)));
}

void QVNET_CALL OnSubConn(int32_t id, int32_t reconnected, int32_t kind, QVNET_HANDLE, QVNET_USER user) {
  CountersOf(user).subLinks++;
  PrintEvent("sub-link", Format("#%d of kind %d %s", static_cast<int>(id), static_cast<int>(kind),
                                reconnected ? "came back" : "dropped"));
}

void QVNET_CALL OnHeartbeat(QVNET_HANDLE, const char* text, const char* serial, QVNET_USER user) {
  CountersOf(user).heartbeats++;
  PrintEvent("heartbeat", Format("\"%s\" from %s", text, serial));
}

QVNET_BOOL QVNET_CALL OnMessage(int32_t command, QVNET_HANDLE, const char* data, uint32_t length, const char*,
                                int32_t, QVNET_USER user) {
  CountersOf(user).messages++;
  if (command == QVNET_MSG_CONFIG_CHANGED && data != nullptr && length >= 4) {
    int32_t changed = 0;
    std::memcpy(&changed, data, sizeof(changed));
    PrintEvent("message", Format("0x%04X configuration changed (command %d)", static_cast<unsigned>(command),
                                 static_cast<int>(changed)));
  } else {
    PrintEvent("message", Format("0x%04X, %u bytes", static_cast<unsigned>(command), static_cast<unsigned>(length)));
  }
  return TRUE;
}

void OnInterrupt(int) { g_interrupted.store(true); }

void PrintDeviceInfo(const QVNET_LOGIN_DEVICE_INFO& info) {
  PrintHeading("Device (QVNET_Login)");
  PrintField("Serial number", FieldText(info.szSerialNumber, sizeof(info.szSerialNumber)));
  PrintField("Device type", Format("%u", static_cast<unsigned>(info.byDeviceType)));
  PrintField("Video channels", Format("%u", static_cast<unsigned>(info.byChannelCount)));
  PrintField("Alarm inputs", Format("%u", static_cast<unsigned>(info.byAlarmInCount)));
  PrintField("Alarm outputs", Format("%u", static_cast<unsigned>(info.byAlarmOutCount)));
  PrintField("Disks", Format("%u", static_cast<unsigned>(info.byDiskCount)));
}

std::string VersionText(uint32_t version) {
  return Format("%u.%u.%u.%u", static_cast<unsigned>(version >> 24), static_cast<unsigned>((version >> 16) & 0xFF),
                static_cast<unsigned>((version >> 8) & 0xFF), static_cast<unsigned>(version & 0xFF));
}

}  // namespace

int RunSessionDemo(QVNET_HANDLE login, const DemoOptions& options) {
  (void)login;
  PrintHeading(Format("Session events for %d s (heartbeats, disconnects, reconnections, messages; Ctrl-C ends)",
                      options.seconds));
  const auto start = std::chrono::steady_clock::now();
  const auto end = start + std::chrono::seconds(options.seconds);
  while (std::chrono::steady_clock::now() < end && !g_interrupted.load()) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  const double watched = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  PrintField("Watched", Format("%.1f s", watched));
  PrintField("Heartbeats", Format("%d", g_counters.heartbeats.load()));
  PrintField("Disconnects", Format("%d", g_counters.disconnects.load()));
  PrintField("Reconnections", Format("%d", g_counters.reconnects.load()));
  PrintField("Sub-link reports", Format("%d", g_counters.subLinks.load()));
  PrintField("Messages", Format("%d", g_counters.messages.load()));
  if (g_counters.heartbeats.load() == 0 && options.seconds > 0) {
    PrintLine(Format("  (no heartbeat: the device sends none, or less often than every %d s)", options.seconds));
  }
  return 0;
}

int main(int argc, char** argv) {
  DemoOptions options;
  const int parsed = ParseOptions(argc, argv, &options);
  if (parsed != 0) {
    PrintUsage(parsed > 0 ? stdout : stderr);
    return parsed > 0 ? 0 : 2;
  }
  std::signal(SIGINT, OnInterrupt);

  PrintLine("qvnet-demo, qvnetsdk " + VersionText(QVNET_GetSDKVersion()));

  const QVNET_USER counters = reinterpret_cast<QVNET_USER>(&g_counters);
  if (!QVNET_Init(OnDisconnect, counters)) {
    PrintLine("The library did not start: " + LastErrorText());
    return 1;
  }
  // Callbacks come before the login so that nothing of the session is missed. A
  // reconnect callback also turns the library's automatic reconnection on.
  QVNET_SetAutoReconnect(OnReconnect, counters);
  QVNET_SetSubconnCallBack(OnSubConn, counters);
  QVNET_SetHeartBeatCallBack(OnHeartbeat, counters);
  QVNET_SetDVRMessCallBack(OnMessage, counters);

  PrintHeading(Format("Logging in to %s:%u as \"%s\"", options.ip.c_str(), static_cast<unsigned>(options.port),
                      options.user.c_str()));
  QVNET_LOGIN_DEVICE_INFO info;
  std::memset(&info, 0, sizeof(info));
  int32_t reason = 0;
  const auto loginStart = std::chrono::steady_clock::now();
  const QVNET_HANDLE login =
      QVNET_Login(options.ip.c_str(), options.port, options.user.c_str(), options.password.c_str(), &info, &reason);
  const long loginMs = static_cast<long>(
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - loginStart).count());
  if (login == 0) {
    PrintLine(Format("  failed after %ld ms: %s, engine reason %d", loginMs, LastErrorText().c_str(),
                     static_cast<int>(reason)));
    PrintLine("  Check the address, the port, the user name and the password (qvnet-demo --help).");
    QVNET_Cleanup();
    return 1;
  }
  PrintLine(Format("  logged in after %ld ms", loginMs));
  PrintDeviceInfo(info);

  int failed = 0;
  for (const Step& step : kSteps) {
    if (g_interrupted.load()) break;
    if (step.run(login, options) != 0) {
      PrintLine(Format("  (the %s step failed)", step.name));
      failed = 1;
    }
  }

  PrintHeading("Logging out");
  if (QVNET_Logout(login)) {
    PrintLine("  logged out");
  } else {
    PrintLine("  failed: " + LastErrorText());
    failed = 1;
  }
  QVNET_Cleanup();
  PrintLine("Library stopped.");
  return failed;
}
