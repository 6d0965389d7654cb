// The capability answers of information types 305 and 321, and the device log read
// in its XML form.
#include <cstring>

#include "demo.h"

int RunCapabilitiesDemo(QVNET_HANDLE login, const DemoOptions&) {
  int failures = 0;
  PrintHeading("Capabilities (QVNET_QuerySystemInfo 305, 321)");
  int32_t layout = 0;
  uint32_t length = 0;
  if (QVNET_QuerySystemInfo(login, QVNET_SYSINFO_OUTPUT_LAYOUT, reinterpret_cast<char*>(&layout), sizeof layout,
                            &length, 2000)) {
    PrintField("Alarm output layout", layout == 1 ? "extended" : layout == 0 ? "plain" : ErrorText(layout));
  } else {
    PrintField("Alarm output layout", LastErrorText());
    ++failures;
  }
  QVNET_SYSINFO_PARTITION_INFO parts;
  std::memset(&parts, 0, sizeof parts);
  if (QVNET_QuerySystemInfo(login, QVNET_SYSINFO_PARTITIONS, reinterpret_cast<char*>(&parts), sizeof parts, &length,
                            2000)) {
    PrintField("Disk partitions", parts.nSupportPart > 0 ? Format("supported, at most %d", parts.nMaxPartNum)
                                                         : std::string("not supported"));
  } else {
    PrintField("Disk partitions", LastErrorText());
  }

  PrintHeading("Device log, XML form (QVNET_QueryLogEx)");
  static char buffer[8192];
  std::memset(buffer, 0, sizeof buffer);
  int32_t xml = 1;
  length = 0;
  if (QVNET_QueryLogEx(login, 0, buffer, sizeof buffer, &length, &xml, 3000)) {
    PrintField("Entries", Format("%u", static_cast<unsigned>(length / sizeof(QVNET_LOG_ITEM))));
  } else {
    PrintField("Failed", LastErrorText());
    ++failures;
  }
  return failures == 0 ? 0 : 1;
}
