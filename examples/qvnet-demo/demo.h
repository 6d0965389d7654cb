// qvnet-demo: the demo host program of qvnetsdk.
//
// main.cpp reads the options, starts the library, logs in to one device, runs the
// feature steps in order, watches the session's events for a few seconds, logs out
// and stops the library. Each feature shows itself in a step of its own:
//
//   int RunXxxDemo(QVNET_HANDLE login, const DemoOptions& options);
//
// declared here, defined in a file of its own, and added to the list of steps in
// main.cpp. A step prints what it does with the helpers below and returns 0 when
// it went well; a failing step does not stop the demo, but the demo then exits
// with status 1.
#ifndef QVNET_DEMO_DEMO_H
#define QVNET_DEMO_DEMO_H

#include <cstdint>
#include <cstring>
#include <string>

#include "qvnetsdk.h"

struct DemoOptions {
  std::string ip = "127.0.0.1";
  uint16_t port = 5050;
  std::string user = "admin";
  std::string password = "admin";
  int seconds = 5;  // how long the session's events are watched
};

// ---- Steps -------------------------------------------------------------------
// The device's attributes, read as configuration command 1 (device_config.cpp).
int RunDeviceConfigDemo(QVNET_HANDLE login, const DemoOptions& options);
// The channel names and the first entries of the device log (device_config.cpp).
int RunNamesAndLogDemo(QVNET_HANDLE login, const DemoOptions& options);
// The alarm-output layout and disk partitioning answers, and the XML device log
// (demo_capabilities.cpp).
int RunCapabilitiesDemo(QVNET_HANDLE login, const DemoOptions& options);
// Live view of channel 1 for a few seconds, saved to a file and read back
// (demo_live.cpp).
int RunLiveDemo(QVNET_HANDLE login, const DemoOptions& options);
// Channel 1's recordings of the last day, and one hour of them played by time with
// positions, the time on screen, speed and a seek (demo_playback.cpp).
int RunPlaybackDemo(QVNET_HANDLE login, const DemoOptions& options);
// The device's function switches and channel states over JSON (demo_json.cpp).
int RunJsonConfigDemo(QVNET_HANDLE login, const DemoOptions& options);
// The network settings, channel 1's settings and Monday schedule, the serial ports
// and a channel rename read back (demo_config_records.cpp).
int RunConfigRecordsDemo(QVNET_HANDLE login, const DemoOptions& options);
// A tour of the configuration records: clock, time server, name servers, wireless,
// mobile link, registration servers, storage server (demo_config_tour.cpp).
int RunConfigTourDemo(QVNET_HANDLE login, const DemoOptions& options);
// The alarm configuration: input actions, channel 1's motion grid and input 1's
// Monday schedule (demo_alarm_cfg.cpp).
int RunAlarmCfgDemo(QVNET_HANDLE login, const DemoOptions& options);
// Channel 1's motion grid and the enabled alarm inputs, commands 59 and 57
// (demo_alarm_cfg_ex.cpp).
int RunAlarmCfgExDemo(QVNET_HANDLE login, const DemoOptions& options);
// The IP filter (an address added and read back), talk encoding, video formats and SIP
// settings, password hidden (demo_ext_config.cpp).
int RunExtConfigDemo(QVNET_HANDLE login, const DemoOptions& options);
// The event table (command 72) and the first indexed events (command 52) with
// their actions (demo_event_cfg.cpp).
int RunEventCfgDemo(QVNET_HANDLE login, const DemoOptions& options);
// The device's alarms, the alarm listen service and GPS positions (demo_alarm.cpp).
int RunAlarmDemo(QVNET_HANDLE login, const DemoOptions& options);
// An analytics device's type, alarm links and worksheet, rules, counting line and log
// mode (demo_analytics.cpp).
int RunAnalyticsDemo(QVNET_HANDLE login, const DemoOptions& options);
// Channel 0's analysis rules over JSON-RPC, a cross line added, written and read back
// (demo_rules.cpp).
int RunRulesDemo(QVNET_HANDLE login, const DemoOptions& options);
// A recorder's network channels, Wi-Fi networks, RTSP addresses, DDNS state and PTZ
// presets, and a channel renamed (demo_json_device.cpp).
int RunJsonDeviceDemo(QVNET_HANDLE login, const DemoOptions& options);
// Flux, talk mode, rights from the accounts and a resolve-server lookup
// (demo_services.cpp).
int RunServicesDemo(QVNET_HANDLE login, const DemoOptions& options);
// Two seconds of two-way talk, and a WAV file uploaded to the device (demo_talk.cpp).
int RunTalkDemo(QVNET_HANDLE login, const DemoOptions& options);
int RunAudioUploadDemo(QVNET_HANDLE login, const DemoOptions& options);
// The recorder's device state types 1, 4, 15, 16, and a TV-wall decoder's TVs, one
// channel's encoder and a screen change (demo_dev_state.cpp).
int RunDevStateDemo(QVNET_HANDLE login, const DemoOptions& options);
int RunDecoderDemo(QVNET_HANDLE login, const DemoOptions& options);
// The device log, a serial echo, a firmware upgrade and a reboot (demo_control.cpp).
int RunControlDemo(QVNET_HANDLE login, const DemoOptions& options);
// Devices found by broadcast and by WS-Discovery, and the device's configuration
// exported to a file and imported back (demo_discovery.cpp).
int RunDiscoveryDemo(QVNET_HANDLE login, const DemoOptions& options);
// A listen server the stand-in's devices register with, a login by serial, and P2P
// states (demo_registration.cpp).
int RunRegistrationDemo(QVNET_HANDLE login, const DemoOptions& options);
// A recording downloaded by file and two by time into local files (demo_download.cpp).
int RunDownloadDemo(QVNET_HANDLE login, const DemoOptions& options);
// An analytics alarm's files fetched into a temporary folder, by the device's file
// transfer and item by item, and listed (demo_iva_download.cpp).
int RunIvaDownloadDemo(QVNET_HANDLE login, const DemoOptions& options);
// Channel 1 moved for a second and stopped (demo_ptz.cpp).
int RunPtzDemo(QVNET_HANDLE login, const DemoOptions& options);
// A snapshot through a registered key, saved as JPEG (demo_snapshot.cpp).
int RunSnapshotDemo(QVNET_HANDLE login, const DemoOptions& options);
// An analytics recorder's alarm with its pictures and clip (demo_iva_alarm.cpp).
int RunIvaAlarmDemo(QVNET_HANDLE login, const DemoOptions& options);
// The session's events (heartbeats, disconnects, reconnections, messages) for
// options.seconds seconds (main.cpp).
int RunSessionDemo(QVNET_HANDLE login, const DemoOptions& options);

// ---- Output (output.cpp) ------------------------------------------------------
// Lines are written whole: callbacks of the library (on its own thread) and the
// steps never mix their lines.
void PrintLine(const std::string& line);
// A section heading, with a blank line before it.
void PrintHeading(const std::string& title);
// "  label ........ value", the values of a section in one column.
void PrintField(const std::string& label, const std::string& value);
// printf into a string.
// The names of the actions set in an alarm or event handler's dwActions, as
// "record, alarm out", or "none".
std::string ActionNames(uint32_t mask);
std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
// An error code as its name and value, e.g. "QVNET_ERROR_TIMEOUT (0x80000002)".
std::string ErrorText(uint32_t code);
// The calling thread's last error of the library, as ErrorText.
std::string LastErrorText();
// Seconds since the demo started, e.g. "  2.503 s".
std::string Elapsed();
// A NUL-terminated text of a fixed field (at most `size` bytes), quoted.
std::string FieldText(const char* field, size_t size);

// ---- Reading records ----------------------------------------------------------
// Reads a configuration record of all channels (channel -1) into *record, zeroed
// first. On failure prints "label ... failed: <error>", counts it in *failures and
// returns false.
template <class Record>
bool GetConfigRecord(QVNET_HANDLE login, uint32_t command, Record* record, const char* label, int* failures,
                     int32_t waitMs = 3000) {
  std::memset(record, 0, sizeof *record);
  uint32_t retLen = 0;
  if (QVNET_GetDevConfig(login, command, -1, record, sizeof *record, &retLen, waitMs)) return true;
  PrintField(label, "failed: " + LastErrorText());
  ++*failures;
  return false;
}

#endif  // QVNET_DEMO_DEMO_H
