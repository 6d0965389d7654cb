// Step: device and network configurations of a recorder over JSON: its network
// channels (camera address, state, picture, frame and bit rate), the Wi-Fi networks
// it sees, its RTSP addresses, DDNS state and PTZ presets; then it renames a network
// channel and reads the name back. Secrets (camera and Wi-Fi passwords) print as "***".
#include <cstring>
#include <string>

#include "demo.h"

namespace {

constexpr char kHidden[] = "***";

std::string Secret(const char* field, size_t size) {
  return strnlen(field, size) == 0 ? "(none)" : kHidden;
}

}  // namespace

int RunJsonDeviceDemo(QVNET_HANDLE login, const DemoOptions&) {
  int failures = 0;

  PrintHeading("Network channels (QVNET_NVR_GetNetConfig, QVNET_Nvr_GetNvrChnState)");
  static QVNET_NVR_NET_CONFIG net;
  static QVNET_NVR_CHANNEL_STATE state;
  std::memset(&net, 0, sizeof net);
  std::memset(&state, 0, sizeof state);
  if (QVNET_NVR_GetNetConfig(login, &net) && QVNET_Nvr_GetNvrChnState(login, &state)) {
    PrintField("Channels", Format("%u", net.nValidNum));
    const uint32_t shown = net.nValidNum < 4 ? net.nValidNum : 4;
    for (uint32_t i = 0; i < shown; ++i) {
      const QVNET_NVR_NET_CHANNEL& c = net.NetConfig[i];
      const QVNET_NVR_NET_CHANNEL_STATE& s = state.NetChnState[i];
      PrintField(Format("Channel %u", i + 1),
                 Format("%s:%d user %s password %s, %s %ux%u %u fps %u kbit/s", FieldText(c.ip, sizeof c.ip).c_str(),
                        c.Port, FieldText(c.UserName, sizeof c.UserName).c_str(),
                        Secret(c.Password, sizeof c.Password).c_str(), s.nState ? "online" : "offline", s.nWith,
                        s.nHeight, s.nFps, s.nBitRate));
    }
    if (net.nValidNum > shown) PrintField("...", Format("%u more", net.nValidNum - shown));
  } else {
    PrintField("Failed", LastErrorText());
    ++failures;
  }

  PrintHeading("Wi-Fi networks (QVNET_ScanWifiNetwork, QVNET_GetWifiCfg)");
  static QVNET_WIFI_NETWORK_LIST wifi;
  QVNET_WIFI_CFG cfg;
  std::memset(&wifi, 0, sizeof wifi);
  std::memset(&cfg, 0, sizeof cfg);
  if (QVNET_ScanWifiNetwork(login, &wifi) && QVNET_GetWifiCfg(login, &cfg)) {
    PrintField("Connected to", Format("%s (%s, key %s)", FieldText(cfg.ssid, sizeof cfg.ssid).c_str(),
                                      FieldText(cfg.protocol, sizeof cfg.protocol).c_str(),
                                      Secret(cfg.psk, sizeof cfg.psk).c_str()));
    for (int i = 0; i < wifi.nValidNum && i < QVNET_WIFI_NETWORK_NUM; ++i) {
      const QVNET_WIFI_NETWORK_INFO& n = wifi.info[i];
      PrintField(FieldText(n.ssid, sizeof n.ssid), Format("channel %d, %d dBm", n.nChannel, n.nSignalLevel));
    }
  } else {
    PrintField("Failed", LastErrorText());
    ++failures;
  }

  PrintHeading("Remote access (QVNET_GetRtspCfg, QVNET_GetDdnsState)");
  static QVNET_RTSP_CFG rtsp;
  QVNET_DDNS_STATE ddns;
  std::memset(&rtsp, 0, sizeof rtsp);
  std::memset(&ddns, 0, sizeof ddns);
  if (QVNET_GetRtspCfg(login, &rtsp) && QVNET_GetDdnsState(login, &ddns)) {
    PrintField("RTSP addresses", Format("%d", rtsp.nValidNum));
    for (int i = 0; i < rtsp.nValidNum && i < 2; ++i) {
      PrintField(Format("  %d", i + 1), FieldText(rtsp.chRstpUrl[i], sizeof rtsp.chRstpUrl[i]));
    }
    std::string kinds;
    for (int i = 0; i < ddns.nValidNum && i < QVNET_DDNS_TYPE_NUM; ++i) {
      kinds += (kinds.empty() ? "" : ", ") + std::string(ddns.ddnsType[i], strnlen(ddns.ddnsType[i], 32)) +
               (ddns.nState[i] ? " (registered)" : "");
    }
    PrintField("DDNS kinds", kinds.empty() ? "none" : kinds);
  } else {
    PrintField("Failed", LastErrorText());
    ++failures;
  }

  PrintHeading("PTZ presets and tours (QVNET_GetPtzConfig)");
  static QVNET_PTZ_CONFIG ptz;
  std::memset(&ptz, 0, sizeof ptz);
  if (QVNET_GetPtzConfig(login, &ptz)) {
    std::string presets;
    for (int i = 0; i < ptz.nCurPresetNum && i < QVNET_PTZ_PRESET_NUM; ++i) {
      presets += (presets.empty() ? "" : " ") + std::to_string(ptz.nPreset[i]);
    }
    PrintField("Presets", presets.empty() ? "none" : presets);
    for (int t = 0; t < QVNET_PTZ_TOUR_NUM; ++t) {
      PrintField(Format("Tour %d", t + 1), Format("%d presets, %d s", ptz.nCurTourPresetNum[t], ptz.nTourTime[t]));
    }
  } else {
    PrintField("Failed", LastErrorText());
    ++failures;
  }

  PrintHeading("Renaming a network channel (QVNET_SetNetChName, QVNET_GetNetChName)");
  static QVNET_NET_CH_NAME names;
  std::memset(&names, 0, sizeof names);
  if (QVNET_GetNetChName(login, &names) && names.nValidNum > 0) {
    const std::string before(names.chName[0], strnlen(names.chName[0], sizeof names.chName[0]));
    std::strncpy(names.chName[0], "Front door", sizeof names.chName[0] - 1);
    static QVNET_NET_CH_NAME back;
    std::memset(&back, 0, sizeof back);
    if (QVNET_SetNetChName(login, &names) && QVNET_GetNetChName(login, &back)) {
      PrintField("Channel 1", Format("\"%s\" -> %s", before.c_str(),
                                     FieldText(back.chName[0], sizeof back.chName[0]).c_str()));
    } else {
      PrintField("Failed", LastErrorText());
      ++failures;
    }
  } else {
    PrintField("Failed", LastErrorText());
    ++failures;
  }
  return failures == 0 ? 0 : 1;
}
