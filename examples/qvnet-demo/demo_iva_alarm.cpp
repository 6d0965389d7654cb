// Step: analytics alarms. Logs in to the analytics recorder beside the device (port
// 5080, the stand-in's QVSIM_IVA_ALARM_PORT), subscribes to its ATM alarms and clips,
// and prints the first alarm's record head, its pictures and the clip's frames with
// their states.
#include <atomic>
#include <chrono>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

#include "demo.h"

namespace {

constexpr uint16_t kIvaPort = 5080;

struct Seen {
  std::mutex m;
  bool gotAlarm = false;
  QVNET_IVA_ALARM_INFO head{};
  std::vector<std::string> pictures;  // the bytes are valid during the callback only
  std::vector<std::string> frames;
  bool clipEnded = false;
};

void QVNET_CALL OnAlarm(QVNET_HANDLE, void* record, QVNET_USER user) {
  auto* s = reinterpret_cast<Seen*>(user);
  const auto* r = static_cast<const QVNET_IVA_ALARM_UP_RECORD*>(record);
  std::lock_guard<std::mutex> lock(s->m);
  if (s->gotAlarm) return;
  s->gotAlarm = true;
  s->head = r->struInfo;
  for (const QVNET_IVA_ALARM_PICTURE& p : r->struPicture) {
    if (p.dwPicLen == 0) continue;
    const bool jpeg = p.dwPicLen >= 2 && p.pPicBuf[0] == 0xFF && p.pPicBuf[1] == 0xD8;
    s->pictures.push_back(Format("picture %u (kind %u): %u bytes%s", p.dwPicIndex, p.dwPicType, p.dwPicLen,
                                 jpeg ? ", a JPEG" : ""));
  }
}

void QVNET_CALL OnClip(QVNET_HANDLE, int32_t, int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute,
                       int32_t second, int32_t state, int32_t stream, unsigned char* frame, uint32_t length,
                       QVNET_USER user) {
  auto* s = reinterpret_cast<Seen*>(user);
  std::lock_guard<std::mutex> lock(s->m);
  if (!s->gotAlarm || s->clipEnded) return;
  const char* names[] = {"", "first frame", "frame", "end of clip"};
  const char* type = frame == nullptr ? "-" : frame[4] == 0xFD ? "I" : frame[4] == 0xFC ? "P" : "other";
  s->frames.push_back(Format("stream %d  %-11s  %04d-%02d-%02d %02d:%02d:%02d  %s  %u bytes", stream,
                             state >= 1 && state <= 3 ? names[state] : "?", year, month, day, hour, minute,
                             second, type, length));
  if (state == 3) s->clipEnded = true;
}

}  // namespace

int RunIvaAlarmDemo(QVNET_HANDLE, const DemoOptions& options) {
  PrintHeading(Format("Analytics alarms (QVNET_IVA_ListenAlarmATMIDVR, QVNET_IVA_SetAlarmUpVideoIDVR, port %u)",
                      kIvaPort));
  int32_t error = 0;
  const QVNET_HANDLE iva = QVNET_Login(options.ip.c_str(), kIvaPort, options.user.c_str(),
                                       options.password.c_str(), nullptr, &error);
  if (iva == 0) {
    PrintLine(Format("  no analytics recorder at %s:%u (%s); step skipped", options.ip.c_str(), kIvaPort,
                     LastErrorText().c_str()));
    return 0;
  }
  Seen seen;
  int result = 1;
  if (!QVNET_IVA_ListenAlarmATMIDVR(iva, OnAlarm, reinterpret_cast<QVNET_USER>(&seen)) ||
      !QVNET_IVA_SetAlarmUpVideoIDVR(iva, OnClip, reinterpret_cast<QVNET_USER>(&seen))) {
    PrintLine("  subscription failed: " + LastErrorText());
  } else {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(4);
    for (;;) {
      {
        std::lock_guard<std::mutex> lock(seen.m);
        if (seen.clipEnded) break;
      }
      if (std::chrono::steady_clock::now() > until) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    QVNET_StopListen(iva);
    std::lock_guard<std::mutex> lock(seen.m);
    if (!seen.gotAlarm) {
      PrintLine("  no alarm came within 4 seconds");
    } else {
      PrintField("alarm id", Format("%u", seen.head.dwAlarmID));
      PrintField("alarm type", Format("%u", seen.head.wAlarmType));
      PrintField("header size", Format("%u bytes", seen.head.dwSize));
      PrintField("pictures", Format("%u expected, %zu came", seen.head.byPicNum, seen.pictures.size()));
      for (const std::string& p : seen.pictures) PrintLine("    " + p);
      PrintLine(Format("  clip: %zu callbacks", seen.frames.size()));
      for (const std::string& f : seen.frames) PrintLine("    " + f);
      result = seen.clipEnded ? 0 : 1;
    }
  }
  QVNET_Logout(iva);
  return result;
}
