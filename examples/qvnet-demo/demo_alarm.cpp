// Step: alarms. Listens to the device's alarms for a moment (each shown with its
// command and the inputs or channels it sets), runs the alarm listen service on
// 127.0.0.1 and decodes what devices push to it, and follows the device's GPS
// positions.
#include <atomic>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>

#include "demo.h"

namespace {

std::atomic<int> g_alarms{0};
std::atomic<int> g_pushed{0};
std::atomic<int> g_positions{0};

const char* CommandName(int32_t command) {
  switch (command) {
    case QVNET_MSG_ALARM_INPUT: return "alarm input";
    case QVNET_MSG_ALARM_2102: return "QVNET_MSG_ALARM_2102";
    case QVNET_MSG_ALARM_2103: return "QVNET_MSG_ALARM_2103";
    case QVNET_MSG_ALARM_2104: return "QVNET_MSG_ALARM_2104";
    case QVNET_MSG_ALARM_2105: return "QVNET_MSG_ALARM_2105";
    case QVNET_MSG_ALARM_2107: return "QVNET_MSG_ALARM_2107";
    case QVNET_MSG_TEXT_ALARM_1: return "text alarm 1";
    case QVNET_MSG_TEXT_DEALARM: return "de-alarm";
    case QVNET_MSG_SERVICE_DEVICE_INFO: return "device report";
    default: return "message";
  }
}

// "3 7" for the bytes set to 1 (counted from 1), "none" for none.
std::string SetOnes(const char* data, uint32_t length) {
  std::string out;
  for (uint32_t i = 0; data != nullptr && i < length; ++i)
    if (data[i] == 1) out += (out.empty() ? "" : " ") + std::to_string(i + 1);
  return out.empty() ? "none" : out;
}

QVNET_BOOL QVNET_CALL OnAlarm(int32_t command, QVNET_HANDLE, const char* buf, uint32_t len, const char* ip,
                              int32_t port, QVNET_USER) {
  ++g_alarms;
  PrintLine(Format("  [%s]  0x%04X %-22s from %s:%d, set: %s", Elapsed().c_str(), static_cast<unsigned>(command),
                   CommandName(command), ip != nullptr ? ip : "?", port, SetOnes(buf, len).c_str()));
  return TRUE;
}

QVNET_BOOL QVNET_CALL OnService(QVNET_HANDLE, const char* ip, int32_t port, int32_t command, const char* buf,
                                uint32_t len, QVNET_USER) {
  ++g_pushed;
  std::string what;
  if (command == QVNET_MSG_SERVICE_DEVICE_INFO && len == sizeof(QVNET_SERVICE_DEVICE_INFO)) {
    QVNET_SERVICE_DEVICE_INFO r;
    std::memcpy(&r, buf, sizeof r);
    what = "serial " + FieldText(r.szSerial, sizeof r.szSerial) + ", domain " + FieldText(r.szDomain, sizeof r.szDomain) +
           Format(", port %d", r.nPort);
  } else if (len == sizeof(QVNET_SERVICE_TEXT_ALARM)) {
    QVNET_SERVICE_TEXT_ALARM r;
    std::memcpy(&r, buf, sizeof r);
    what = Format("channel %d, time ", r.nAlarmChannel) + FieldText(r.szTime, sizeof r.szTime);
  } else {
    what = "set: " + SetOnes(buf, len);
  }
  PrintLine(Format("  [%s]  0x%04X %-14s from %s:%d, %s", Elapsed().c_str(), static_cast<unsigned>(command),
                   CommandName(command), ip != nullptr ? ip : "?", port & 0xFFFF, what.c_str()));
  return TRUE;
}

void QVNET_CALL OnGps(QVNET_HANDLE, QVNET_GPS_INFO gps, QVNET_USER) {
  ++g_positions;
  PrintLine(Format("  [%s]  %04d-%02d-%02d %02d:%02d:%02d  %.5f, %.5f  (fields 2-4: %.1f %.1f %.1f)",
                   Elapsed().c_str(), gps.nYear, gps.nMonth, gps.nDay, gps.nHour, gps.nMinute, gps.nSecond,
                   gps.dField0, gps.dField1, gps.dField2, gps.dField3, gps.dField4));
}

void Pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

}  // namespace

int RunAlarmDemo(QVNET_HANDLE login, const DemoOptions&) {
  int failures = 0;

  PrintHeading("Alarms (QVNET_StartListen, 1.5 s)");
  QVNET_SetDVRMessCallBack(OnAlarm, 0);
  if (QVNET_StartListen(login)) {
    Pause(1500);
    QVNET_StopListen(login);
    PrintField("Alarms", Format("%d", g_alarms.load()));
  } else {
    PrintField("Failed", LastErrorText());
    ++failures;
  }
  QVNET_SetDVRMessCallBack(nullptr, 0);

  PrintHeading("Alarm listen service (QVNET_StartService on 127.0.0.1, 1.5 s)");
  const QVNET_HANDLE service = QVNET_StartService(0, "127.0.0.1", OnService, 0, 0);
  if (service > 0) {
    Pause(1500);
    QVNET_StopService(service);
    PrintField("Pushed messages", Format("%d", g_pushed.load()));
  } else {
    PrintField("Failed", Format("result %ld", static_cast<long>(service)));
    ++failures;
  }

  PrintHeading("GPS positions (QVNET_SubcribeGPS, 1.5 s)");
  QVNET_SetSubcribeGPSCallBack(OnGps, 0);
  if (QVNET_SubcribeGPS(login, TRUE, 0, 0)) {
    Pause(1500);
    PrintField("Positions", Format("%d", g_positions.load()));
  } else {
    PrintField("Failed", LastErrorText());
    ++failures;
  }
  QVNET_SetSubcribeGPSCallBack(nullptr, 0);
  return failures == 0 ? 0 : 1;
}
