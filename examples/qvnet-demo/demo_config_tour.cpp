// Step: a tour of the device's configuration records, one or two lines each: the
// clock, network time, name servers, wireless network, mobile link, registration
// servers and the storage server.
#include <cstring>
#include <memory>
#include <string>

#include "demo.h"

int RunConfigTourDemo(QVNET_HANDLE login, const DemoOptions&) {
  int failures = 0;
  PrintHeading("Configuration tour (QVNET_GetDevConfig)");

  QVNET_DEV_TIME_CFG clock;
  if (GetConfigRecord(login, QVNET_DEV_CMD_TIME_CFG, &clock, "Clock (8)", &failures))
    PrintField("Clock (8)", Format("%04u-%02u-%02u %02u:%02u:%02u", clock.stTime.dwYear, clock.stTime.dwMonth,
                                   clock.stTime.dwDay, clock.stTime.dwHour, clock.stTime.dwMinute,
                                   clock.stTime.dwSecond));
  QVNET_DEV_NETTIME_CFG ntp;
  if (GetConfigRecord(login, QVNET_DEV_CMD_NETTIME_CFG, &ntp, "Time server (29)", &failures))
    PrintField("Time server (29)",
               Format("%s %.*s port %u, every %u min, zone %d", ntp.nEnable ? "on" : "off", 128,
                      ntp.dwForm == 0 ? ntp.szAddress : ntp.szHost, ntp.dwPort, ntp.dwInterval, ntp.nTimeZone));
  QVNET_DEV_DNS_CFG dns;
  if (GetConfigRecord(login, QVNET_DEV_CMD_DNS_CFG, &dns, "Name servers (28)", &failures))
    PrintField("Name servers (28)", Format("%.16s, %.16s", dns.szPrimary, dns.szSecondary));
  QVNET_DEV_WIRELESS_CFG wifi;
  if (GetConfigRecord(login, QVNET_DEV_CMD_WIRELESS_CFG, &wifi, "Wireless (21)", &failures))
    PrintField("Wireless (21)", Format("\"%.36s\", key mode %u", wifi.szName, wifi.dwKeyMode));
  static QVNET_DEV_3G_CFG mobile;
  if (GetConfigRecord(login, QVNET_DEV_CMD_3G_CFG, &mobile, "Mobile link (36)", &failures))
    PrintField("Mobile link (36)", Format("APN \"%.128s\", dial %.128s, %s", mobile.szAPN, mobile.szDialNum,
                                          mobile.iEnable ? "enabled" : "disabled"));
  static QVNET_DEV_AUTOREGISTER_CFG reg;
  if (GetConfigRecord(login, QVNET_DEV_CMD_AUTOREGISTER_CFG, &reg, "Registration (23)", &failures)) {
    std::string servers;
    for (int i = 0; i < reg.byCount && i < 10; ++i)
      servers += (i ? ", " : "") + Format("%.32s:%d", reg.stServer[i].szAddress, reg.stServer[i].nPort);
    PrintField("Registration (23)", servers.empty() ? "none" : servers);
  }
  std::unique_ptr<QVNET_DEV_STORAGE_SERVER_CFG> storage(new QVNET_DEV_STORAGE_SERVER_CFG);
  if (GetConfigRecord(login, QVNET_DEV_CMD_STORAGE_SERVER_CFG, storage.get(), "Storage server (15)", &failures)) {
    const QVNET_STORAGE_SECTION& s = storage->stSection[0];
    PrintField("Storage server (15)", Format("%.16s:%u \"%.240s\"%s", s.szAddress, s.wPort, s.szText1,
                                             storage->dwTwoServers ? ", two servers" : ""));
  }
  return failures == 0 ? 0 : 1;
}
