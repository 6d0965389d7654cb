// Step: event configurations. Reads the device's event table (command 72) and the
// first index of the indexed events (command 52) and shows each entry's actions.
#include <memory>
#include <string>

#include "demo.h"

namespace {

constexpr int32_t kWait = 3000;


// Channels whose first flag array is set, as "1 3 4".
std::string Channels(const uint8_t (&flags)[32]) {
  std::string out;
  for (int i = 0; i < 32; ++i)
    if (flags[i]) out += (out.empty() ? "" : " ") + std::to_string(i + 1);
  return out.empty() ? "none" : out;
}

}  // namespace

int RunEventCfgDemo(QVNET_HANDLE login, const DemoOptions&) {
  PrintHeading("Event configurations (QVNET_GetDevConfig, commands 72 and 52)");
  std::unique_ptr<QVNET_DEV_EVENT_TABLE_CFG> table(new QVNET_DEV_EVENT_TABLE_CFG());
  uint32_t retLen = 0;
  if (!QVNET_GetDevConfig(login, QVNET_DEV_CMD_EVENT_TABLE_CFG, 0, table.get(), sizeof *table, &retLen, kWait)) {
    PrintField("Failed", LastErrorText());
    return 1;
  }
  int shown = 0;
  for (int i = 0; i < 32; ++i) {
    const QVNET_ALARM_HANDLER& h = table->stSlots[i].stHandler.stHandler;
    if (h.dwSupportedActions == 0) break;  // past the device's entries
    PrintField(Format("Event %d (value %u)", i + 1, table->dwEntryValues[i]),
               Format("%s; channels %s", ActionNames(h.dwActions).c_str(), Channels(h.byMask32A).c_str()));
    ++shown;
  }
  PrintField("Entries", Format("%d", shown));
  std::unique_ptr<QVNET_DEV_INDEXED_EVENT_CFG> indexed(new QVNET_DEV_INDEXED_EVENT_CFG());
  if (QVNET_GetDevConfig(login, QVNET_DEV_CMD_INDEXED_EVENT_CFG, 0, indexed.get(), sizeof *indexed, &retLen, kWait)) {
    PrintField("Indexed events 1", Format("%u slots, first: %s", indexed->dwSlotCount,
                                          ActionNames(indexed->stSlots[0].stHandler.stHandler.dwActions).c_str()));
  } else {
    PrintField("Indexed events", "not available: " + LastErrorText());
  }
  return 0;
}
