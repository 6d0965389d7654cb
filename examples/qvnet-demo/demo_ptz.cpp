// Step: pan-tilt-zoom. Channel 1 moved with a repeated command for a second, then
// stopped; a one-shot command and an extended one.
#include <chrono>
#include <thread>

#include "demo.h"

int RunPtzDemo(QVNET_HANDLE login, const DemoOptions&) {
  PrintHeading("Pan-tilt-zoom (QVNET_PTZControl, QVNET_QVPTZControl, channel 1)");
  if (!QVNET_PTZControl(login, 0, 2, 4, FALSE)) {
    PrintLine("  QVNET_PTZControl failed: " + LastErrorText());
    return 1;
  }
  PrintField("Command 2, step 4", "repeated every 100 ms");
  std::this_thread::sleep_for(std::chrono::seconds(1));
  const bool stopped = QVNET_PTZControl(login, 0, 2, 0, TRUE) != 0;
  PrintField("Stopped after", stopped ? "1 s" : "failed: " + LastErrorText());
  const bool once = QVNET_QVPTZControl(login, 0, 40, 1, 2, 3, FALSE) != 0;
  PrintField("Command 40 (1, 2, 3)", once ? "sent once" : "failed: " + LastErrorText());
  const bool preset = QVNET_QVPTZControlEx(login, 0, 51, 1000, 2000, 3000, 0) != 0;
  PrintField("Command 51 (1000, ...)", preset ? "sent once" : "failed: " + LastErrorText());
  return stopped && once && preset ? 0 : 1;
}
