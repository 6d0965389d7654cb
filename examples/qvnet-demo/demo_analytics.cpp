// Step: analytics configurations. Reads an analytics device's type, one alarm type's
// linked actions and arming worksheet, the BZS rules and the staff-counting line,
// then sets the log mode and reads it back.
#include <cstring>
#include <string>

#include "demo.h"

namespace {

const char* const kDays[7] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};

// The first section of each armed day, e.g. "Mon-Fri 08:00-18:00" (day 0 is Monday).
std::string ArmedDays(const QVNET_IVA_WORKSHEET& sheet) {
  std::string out;
  int first = -1;
  std::string hours;
  auto flush = [&](int last) {
    if (first < 0) return;
    out += (out.empty() ? "" : ", ") + std::string(kDays[first]) + (last > first ? "-" + std::string(kDays[last]) : "") +
           " " + hours;
    first = -1;
  };
  for (int d = 0; d < 7; ++d) {
    const QVNET_IVA_WORK_SECTION& s = sheet.sec[d][0];
    const std::string h = Format("%02d:%02d-%02d:%02d", s.iBeginHour, s.iBeginMin, s.iEndHour, s.iEndMin);
    if (s.en && first >= 0 && h == hours) continue;
    flush(d - 1);
    if (s.en) {
      first = d;
      hours = h;
    }
  }
  flush(6);
  return out.empty() ? "never armed" : out;
}

}  // namespace

int RunAnalyticsDemo(QVNET_HANDLE login, const DemoOptions&) {
  int failures = 0;
  PrintHeading("Analytics configurations (QVNET_IVA_*)");

  int32_t mode = 0;
  if (QVNET_IVA_GetAtmSsbMode(login, &mode)) {
    PrintField("Analytics type", Format("%d (\"DEVICE_IVA_TYPE\")", mode));
  } else {
    PrintField("Analytics type failed", LastErrorText());
    ++failures;
  }

  const int32_t alarmType = 102;  // a BZS alarm
  QVNET_IVA_ALARM_ASSC assc;
  std::memset(&assc, 0, sizeof assc);
  if (QVNET_IVA_GetAlarmAssc(login, alarmType, &assc, 0)) {
    PrintField(Format("Alarm %d links", alarmType),
               Format("voice %s, outputs 0x%X (latch %d), record latch %d, channel 1 %s, mail %s",
                      assc.bVoice ? "on" : "off", static_cast<unsigned>(assc.dwAlarmOut), assc.iAOLatch,
                      assc.iRecLatch, assc.asschn[0] ? "linked" : "not linked", assc.bMail ? "on" : "off"));
  } else {
    PrintField("Association failed", LastErrorText());
    ++failures;
  }
  static QVNET_IVA_WORKSHEET sheet;
  std::memset(&sheet, 0, sizeof sheet);
  if (QVNET_IVA_GetWorkSheet(login, alarmType, &sheet, 0)) {
    PrintField(Format("Alarm %d armed", alarmType), ArmedDays(sheet));
  } else {
    PrintField("Worksheet failed", LastErrorText());
    ++failures;
  }

  static QVNET_IVA_BZS_AREA_RULE areas;
  static QVNET_IVA_BZS_ONELINE_RULE lines;
  std::memset(&areas, 0, sizeof areas);
  std::memset(&lines, 0, sizeof lines);
  if (QVNET_IVA_GetBZSAreaAlarmRule(login, &areas) && QVNET_IVA_GetBZSOneLineAlarmRule(login, &lines)) {
    std::string memos;
    for (int i = 0; i < areas.nValidNum && i < QVNET_IVA_BZS_RULE_NUM; ++i)
      memos += (memos.empty() ? "" : ", ") + FieldText(areas.areaDetect[i].chMemo, sizeof areas.areaDetect[i].chMemo);
    PrintField("BZS rules", Format("%d area (%s), %d line", areas.nValidNum, memos.c_str(), lines.nValidNum));
  } else {
    PrintField("BZS rules failed", LastErrorText());
    ++failures;
  }

  QVNET_IVA_STAFF_COUNT_CONFIG staff;
  std::memset(&staff, 0, sizeof staff);
  if (QVNET_IVA_GetStaffCountConfig(login, &staff)) {
    PrintField("Counting line", Format("(%d,%d)-(%d,%d) in a %dx%d picture, counting towards (%d,%d)", staff.ptStart.x,
                                       staff.ptStart.y, staff.ptEnd.x, staff.ptEnd.y, staff.nWidth, staff.nHeight,
                                       staff.ptDirection.x, staff.ptDirection.y));
  } else {
    PrintField("Staff counting failed", LastErrorText());
    ++failures;
  }

  int32_t logMode = 0;
  if (QVNET_IVA_SetLogMode(login, 2) && QVNET_IVA_GetLogMode(login, &logMode)) {
    PrintField("Log mode", Format("set 2, read back %d", logMode));
    if (logMode != 2) ++failures;
  } else {
    PrintField("Log mode failed", LastErrorText());
    ++failures;
  }
  return failures == 0 ? 0 : 1;
}
