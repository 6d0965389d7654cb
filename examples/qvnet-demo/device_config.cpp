// Step: the device's attributes, read as configuration command 1.
#include <cstring>

#include "demo.h"

int RunDeviceConfigDemo(QVNET_HANDLE login, const DemoOptions& options) {
  (void)options;
  PrintHeading("Device attributes (QVNET_GetDevConfig, command 1)");
  QVNET_DEV_DEVICE_CFG cfg;
  std::memset(&cfg, 0, sizeof(cfg));
  uint32_t returned = 0;
  if (!QVNET_GetDevConfig(login, QVNET_DEV_CMD_DEVICE_CFG, QVNET_DEV_ALL_CHANNELS, &cfg, sizeof(cfg), &returned,
                          3000)) {
    PrintLine("  failed: " + LastErrorText());
    return 1;
  }
  PrintField("Record", Format("%u bytes", static_cast<unsigned>(returned)));
  PrintField("Serial number", FieldText(cfg.szSerialNumber, sizeof(cfg.szSerialNumber)));
  PrintField("Device type", Format("%u %s", static_cast<unsigned>(cfg.byDevType),
                                   FieldText(cfg.szDevTypeText, sizeof(cfg.szDevTypeText)).c_str()));
  PrintField("Software version", Format("%u.%u", static_cast<unsigned>(cfg.dwSoftwareVersion >> 16),
                                        static_cast<unsigned>(cfg.dwSoftwareVersion & 0xFFFF)));
  PrintField("Device version", Format("0x%08X", static_cast<unsigned>(cfg.dwDeviceVersion)));
  PrintField("Video channels", Format("%u", static_cast<unsigned>(cfg.byVideoChannelNum)));
  PrintField("Alarm inputs", Format("%u", static_cast<unsigned>(cfg.byAlarmInNum)));
  PrintField("Alarm outputs", Format("%u", static_cast<unsigned>(cfg.byAlarmOutNum)));
  PrintField("Device code", Format("0x%06X", static_cast<unsigned>(cfg.dwDeviceCode & 0xFFFFFF)));

  QVNET_DATE_TIME now;
  std::memset(&now, 0, sizeof now);
  if (QVNET_QueryDeviceTime(login, &now, 3000)) {
    PrintField("Device clock", Format("%04u-%02u-%02u %02u:%02u:%02u (QVNET_QueryDeviceTime)",
                                      static_cast<unsigned>(now.dwYear), static_cast<unsigned>(now.dwMonth),
                                      static_cast<unsigned>(now.dwDay), static_cast<unsigned>(now.dwHour),
                                      static_cast<unsigned>(now.dwMinute), static_cast<unsigned>(now.dwSecond)));
  } else {
    PrintField("Device clock", "failed: " + LastErrorText());
    return 1;
  }
  return 0;
}

namespace {

// "2026-12-26 10:15:00" from a packed log time.
std::string PackedTimeText(uint32_t t) {
  return Format("%04u-%02u-%02u %02u:%02u:%02u", 2000 + (t >> 26), (t >> 22) & 0xF, (t >> 17) & 0x1F, (t >> 12) & 0x1F,
                (t >> 6) & 0x3F, t & 0x3F);
}

}  // namespace

int RunNamesAndLogDemo(QVNET_HANDLE login, const DemoOptions& options) {
  (void)options;
  int failures = 0;
  PrintHeading("Channel names (QVNET_QueryChannelName)");
  static char names[64 * QVNET_CHANNEL_NAME_LEN];
  std::memset(names, 0, sizeof names);
  int32_t count = 0;
  if (QVNET_QueryChannelName(login, names, static_cast<int32_t>(sizeof names), &count, 3000)) {
    PrintField("Channels named", Format("%d", count));
    std::string list;
    const int shown = count < 4 ? count : 4;
    for (int i = 0; i < shown; ++i) {
      list += (i ? ", " : "") + FieldText(names + i * QVNET_CHANNEL_NAME_LEN, QVNET_CHANNEL_NAME_LEN);
    }
    if (count > shown) list += ", ...";
    PrintField("Names", list);
  } else {
    PrintField("Failed", LastErrorText());
    ++failures;
  }

  PrintHeading("Device log (QVNET_QueryLog)");
  static QVNET_LOG_ITEM items[256];
  std::memset(items, 0, sizeof items);
  uint32_t length = 0;
  if (QVNET_QueryLog(login, reinterpret_cast<char*>(items), sizeof items, &length, 3000)) {
    const uint32_t n = length / sizeof(QVNET_LOG_ITEM);
    PrintField("Entries", Format("%u", static_cast<unsigned>(n)));
    for (uint32_t i = 0; i < n && i < 4; ++i) {
      PrintField(Format("Entry %u", static_cast<unsigned>(i + 1)),
                 Format("%s  type %u  data %u  user %s", PackedTimeText(items[i].dwTime).c_str(),
                        static_cast<unsigned>(items[i].wType), static_cast<unsigned>(items[i].wData),
                        FieldText(items[i].szUser, sizeof items[i].szUser).c_str()));
    }
  } else {
    PrintField("Failed", LastErrorText());
    ++failures;
  }
  return failures == 0 ? 0 : 1;
}
