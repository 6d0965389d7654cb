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
  return 0;
}
