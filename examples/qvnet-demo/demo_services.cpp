// Step: session services. The flux of the device and of a live stream, the talk mode
// set, the rights built from the device's accounts, and the device's address asked
// of a resolve server (the stand-in holds one on port 5060 when scripts/demo.sh runs
// it).
#include <cstdint>
#include <cstring>
#include <strings.h>
#include <string>

#include "demo.h"

namespace {

constexpr uint16_t kResolvePort = 5060;
constexpr char kResolveName[] = "QVSIM-DVR-0001";

// Of the rights the device lists, how many the user holds (the library grants those
// and refuses the others; rights the device does not list stay granted).
std::string HeldRights(QVNET_HANDLE login, const std::string& user) {
  static QVNET_USERINFO_TABLE table;
  std::memset(&table, 0, sizeof table);
  if (!QVNET_QueryUserInfo(login, &table, 3000)) return "accounts unreadable, every right granted";
  const uint32_t listed = table.dwRightNum < QVNET_USERINFO_MAX_RIGHTS ? table.dwRightNum : QVNET_USERINFO_MAX_RIGHTS;
  const QVNET_USERINFO_USER* account = nullptr;
  for (uint32_t u = 0; u < table.dwUserNum && u < QVNET_USERINFO_MAX_USERS && account == nullptr; ++u) {
    const std::string name(table.userList[u].name, strnlen(table.userList[u].name, QVNET_USERINFO_NAME_LEN));
    if (strcasecmp(name.c_str(), user.c_str()) == 0) account = &table.userList[u];
  }
  uint32_t held = 0;
  for (uint32_t r = 0; r < listed && account != nullptr; ++r) {
    for (uint32_t h = 0; h < account->dwRightNum && h < QVNET_USERINFO_MAX_RIGHTS; ++h) {
      if (account->rights[h] == table.rightList[r].dwID) {
        ++held;
        break;
      }
    }
  }
  return Format("%u of the %u rights the device lists granted to \"%s\"", held, listed, user.c_str());
}

}  // namespace

int RunServicesDemo(QVNET_HANDLE login, const DemoOptions& options) {
  int failures = 0;
  PrintHeading("Session services");

  const int32_t deviceFlux = QVNET_GetStatiscFlux(login, 0);
  PrintField("Device flux", deviceFlux >= 0 ? Format("%d", deviceFlux) : LastErrorText());
  const QVNET_HANDLE stream = QVNET_RealPlay(login, 0, nullptr);
  if (stream != 0) {
    const int32_t streamFlux = QVNET_GetStatiscFlux(login, stream);
    PrintField("Live stream flux", streamFlux >= 0 ? Format("%d", streamFlux) : LastErrorText());
    QVNET_StopRealPlay(stream);
  } else {
    PrintField("Live stream flux", "no stream: " + LastErrorText());
    ++failures;
  }

  if (QVNET_SetDeviceMode(login, QVNET_DEVICE_MODE_TALK_1, nullptr)) {
    PrintField("Talk mode", "1 (QVNET_SetDeviceMode)");
  } else {
    PrintField("Talk mode", "refused");
    ++failures;
  }

  int32_t fromAccounts = 1;
  if (QVNET_SetDeviceMode(login, QVNET_DEVICE_MODE_RIGHTS, &fromAccounts)) {
    PrintField("Rights", HeldRights(login, options.user));
  } else {
    PrintField("Rights", "refused");
    ++failures;
  }

  char address[32];
  std::memset(address, 0, sizeof address);
  if (QVNET_GetDVRIPByResolveSvr(options.ip.c_str(), kResolvePort, kResolveName,
                                 static_cast<uint16_t>(std::strlen(kResolveName)), 0, 0, address)) {
    PrintField("Resolve server", Format("%s:%u says %s is at %s", options.ip.c_str(), kResolvePort, kResolveName,
                                        FieldText(address, sizeof address).c_str()));
  } else {
    // Not every site runs a resolve server: a missing one is no failure of the demo.
    PrintField("Resolve server", Format("%s:%u: %s", options.ip.c_str(), kResolvePort, LastErrorText().c_str()));
  }
  return failures == 0 ? 0 : 1;
}
