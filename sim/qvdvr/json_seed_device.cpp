// Seeds of the default recorder's device configurations: reverse link and
// registration servers, HDMI playback and the direct device operations.
#include <cstdio>
#include <string>

#include "qvdvr/json_seeds.h"

namespace qvsim {
namespace {

void seed_revlink(const Model&, const JsonSeedSink& put) {
  put("REVERSE_LINK", -1, "{\"validcount\":0}");
  put("REGSERVER_CFG", -1,
      "{\"ServerInfo\":[{\"ServerIp\":\"10.20.0.5\",\"ServerPort\":7660,\"enable\":1},"
      "{\"ServerIp\":\"10.20.0.6\",\"ServerPort\":7661,\"enable\":0}],\"dwEnable\":1,\"nValidNum\":2}");
}
QVSIM_JSON_SEED(seed_revlink);

// A morning loop of three clips and an evening notice; the other periods are empty.
std::string play_period(const char* const* files, int count, int start_h, int stop_h) {
  std::string names;
  for (int i = 0; i < 32; ++i) {
    if (i) names += ",";
    names += "\"" + std::string(i < count ? files[i] : "") + "\"";
  }
  return "{\"filename\":[" + names + "],\"iStartHour\":" + std::to_string(start_h) +
         ",\"iStartMin\":0,\"iStopHour\":" + std::to_string(stop_h) + ",\"iStopMin\":30}";
}

void seed_hdmi(const Model&, const JsonSeedSink& put) {
  const char* morning[] = {"/mnt/usb/welcome.mp4", "/mnt/usb/offers.mp4", "/mnt/usb/safety.mp4"};
  const char* evening[] = {"/mnt/usb/closing.mp4"};
  std::string table = play_period(morning, 3, 8, 11) + "," + play_period(evening, 1, 20, 21);
  for (int i = 2; i < 12; ++i) table += "," + play_period(nullptr, 0, 0, 0);
  put("HDMI_PLAY_TIME", -1, "{\"hdmi_table\":[" + table + "]}");
  put("HDMI_FORCE_PLAY", -1, "{\"delay\":0,\"filename\":\"\"}");
  put("HDMI_PLAY_PROGRESS", -1, "{\"filename\":\"/mnt/usb/welcome.mp4\",\"progress\":0.25}");
}
QVSIM_JSON_SEED(seed_hdmi);

void seed_device_ops(const Model&, const JsonSeedSink& put) {
  put("COMMAND_COUNTRESET", -1, "{\"nResetCmd\":0}");
  put("HDMI_INSERT_CARD", -1, "{\"CardNo\":\"\",\"status\":0}");
  put("FIRMWARE_UPGRADE", -1, "{\"filename\":\"\"}");
  put("CARD_OPERATORTIME", -1, "{\"AfterPopCard\":10,\"BeforPushCard\":5}");
  put("CALCULATE_LEFT_RECORDINGTIME", -1, "{\"RecordDaysLeft\":27}");
  put("RECORDING_TIME", -1, "{\"ChannelCount\":16,\"RecordDaysLimit\":30}");
  put("COMMAND_ANALYSIS_MODE", -1, "{\"AnalysisMode\":1}");
}
QVSIM_JSON_SEED(seed_device_ops);

}  // namespace
}  // namespace qvsim

namespace qvsim {
namespace {

void seed_registration(const Model&, const JsonSeedSink& put) {
  put("REGISTER_DEV", -1, "{\"domainName\":\"\",\"ip\":\"\",\"port\":0}");
  put("OPRATE_REGISTER_DEV_LIST", -1,
      "{\"hostIP\":[{\"domainName\":\"vms.example.net\",\"ip\":\"10.20.0.10\",\"port\":9000},"
      "{\"domainName\":\"\",\"ip\":\"10.20.0.11\",\"port\":9001}],\"validNum\":2}");
  put("OPRATE_USER_ONLINE", -1,
      "{\"blockTime\":0,\"online\":[{\"id\":1,\"ip\":\"127.0.0.1\",\"name\":\"admin\"}],\"opt\":0,\"validNum\":1}");
  put("COMMAND_MULTIUSERCFG", -1, "{\"nNum\":4,\"nSize\":8}");
}
QVSIM_JSON_SEED(seed_registration);

std::string id_list(const std::string& prefix, int count) {
  std::string s;
  for (int i = 0; i < count; ++i) s += std::string(i ? "," : "") + "\"" + prefix + std::to_string(1000 + i) + "\"";
  return "[" + s + "]";
}

void seed_platform(const Model&, const JsonSeedSink& put) {
  put("UZR_GB_CONFIG", -1,
      "{\"alarmInfo\":" + id_list("3402000000134000", 4) + ",\"channelInfo\":" + id_list("3402000000132000", 16) +
          ",\"deviceDomain\":\"3402000000\",\"deviceID\":\"34020000001320000001\",\"nAlarmNum\":4,"
          "\"nChannelNum\":16,\"nExpire\":3600,\"nKeepLive\":60,\"nServerPort\":5060,\"nSipPort\":5060,"
          "\"nSize\":2460,\"password\":\"12345678\",\"serverDomain\":\"3402000000\","
          "\"serverID\":\"34020000002000000001\",\"serverIp\":\"10.20.0.20\"}");
  std::string areas;
  for (int i = 0; i < 32; ++i) areas += std::string(i ? "," : "") + (i < 4 ? "4294967295" : "0");
  put("TESRIM_CONFIG", -1,
      "{\"curDefenseArea\":1,\"devicePort\":7001,\"dwDefenseArea\":[" + areas +
          "],\"id\":\"TS-0001\",\"nPort\":7000,\"serverIP\":\"10.20.0.30\",\"snapnum\":3}");
  put("FIMBORA_CONFIG", -1, "{\"PassWord\":\"fimbora-pass\",\"UserName\":\"store-0042\"}");
  const std::string t0 = "{\"day\":1,\"hour\":8,\"minute\":0,\"month\":1,\"second\":0,\"year\":2026}";
  const std::string t1 = "{\"day\":1,\"hour\":20,\"minute\":0,\"month\":1,\"second\":0,\"year\":2026}";
  put("GUMO_CONFIG", -1,
      "{\"alarmSnap\":{\"dwSnapChannel\":65535,\"nDelay\":2,\"nInterval\":1,\"nPreSnap\":1},"
      "\"info\":{\"CenterServerIP\":\"10.20.0.40\",\"DeviceID\":\"GUMO-00017\",\"nServerport\":8600},"
      "\"nSize\":160,\"timeSnap\":{\"dwSnapChannel\":15,\"nInterval\":600,\"nSnaptimes\":12,\"tTime\":[" +
          t0 + "," + t1 + "]},\"triggerSnap\":{\"dwSnapChannel\":1,\"nDelay\":0,\"nFrequency\":2}}");
  put("GUMO_UPLOAD", -1, "{\"info\":\"\",\"nCmd\":0}");
  put("ORLU_CONFIG", -1,
      "{\"bEnable\":1,\"chOrluDevID\":\"ORLU-5501\",\"chOrluIP\":\"10.20.0.50\",\"chOrluPsw\":\"orlu-pw\","
      "\"nOrluPort\":6001}");
  std::string remotes, sensors;
  for (int i = 0; i < 5; ++i)
    remotes += std::string(i ? "," : "") + "{\"nAddr\":" + std::to_string(0x1100 + i) +
               ",\"nArmingType\":0,\"nNameType\":1,\"nState\":" + (i < 2 ? "1" : "0") + ",\"nVoice\":1}";
  for (int i = 0; i < 16; ++i)
    sensors += std::string(i ? "," : "") + "{\"nAddr\":" + std::to_string(0x2200 + i) +
               ",\"nArmingType\":1,\"nNameType\":2,\"nState\":" + (i < 6 ? "1" : "0") + ",\"nVoice\":0}";
  put("YB_WIRELESS_ARMING", -1,
      "{\"nChannel\":0,\"nOperateType\":0,\"nResult\":0,\"nSize\":804,\"nYBType\":0,\"remote\":{\"remote\":[" +
          remotes + "]},\"sensor\":{\"nDelayAlarm\":10,\"nDelayOnset\":30,\"nRecordEnable\":1,\"nRecordTime\":60,"
                    "\"nSnapEnable\":1,\"nSnapInterval\":2,\"nSnapShots\":3,\"sensor\":[" +
          sensors + "]}}");
}
QVSIM_JSON_SEED(seed_platform);

}  // namespace
}  // namespace qvsim

namespace qvsim {
namespace {

void seed_wireless(const Model&, const JsonSeedSink& put) {
  put("WIFI_ENABLE", -1, "{\"nCmd\":1,\"nSize\":8}");
  put("WIFI_AUTO", -1, "{\"nCmd\":0,\"nSize\":8}");
  put("WIFI_CONFIG", -1,
      "{\"encryption\":\"CCMP\",\"ifname\":\"wlan0\",\"nJfs\":0,\"nKeyType\":2,\"nSize\":208,\"nWepTxKeyidx\":0,"
      "\"protocol\":\"WPA2\",\"psk\":\"store-wifi-key\",\"ssid\":\"StoreNet\",\"wepKey\":\"\"}");
  const char* ssids[] = {"StoreNet", "StoreNet-Guest", "Office-5G", "Printer-Direct", "CafeFree", "Warehouse"};
  std::string infos;
  for (int i = 0; i < 6; ++i) {
    char mac[24];
    std::snprintf(mac, sizeof mac, "00:1a:2b:3c:4d:%02x", 0x10 + i);
    infos += std::string(i ? "," : "") + "{\"macAddr\":\"" + mac + "\",\"nChannel\":" + std::to_string(1 + i * 2) +
             ",\"nFlags\":" + std::to_string(i % 3) + ",\"nFreq\":" + std::to_string(2412 + i * 10) +
             ",\"nSignalLevel\":" + std::to_string(-40 - i * 7) + ",\"ssid\":\"" + ssids[i] + "\"}";
  }
  put("WIFI_NETWORK", -1, "{\"info\":[" + infos + "],\"nSize\":2952,\"nValidNum\":6}");
  put("WJ_WIRELESS_CFG", -1,
      "{\"nBand\":1,\"nCid\":12,\"nChannel\":6,\"nEncryption\":2,\"nPid\":3,\"nSize\":24}");
  put("WJ_WIRELESS_STATE", -1,
      "{\"nSize\":2568,\"nValid\":2,\"state\":[{\"nCid\":12,\"nPid\":3,\"nStn\":1,\"nState\":1,\"szBcdmaId\":"
      "\"BC-0001\",\"szVersion\":\"2.1.0\"},{\"nCid\":12,\"nPid\":3,\"nStn\":2,\"nState\":0,\"szBcdmaId\":"
      "\"BC-0002\",\"szVersion\":\"2.1.0\"}]}");
  put("WJ_WIRELESS_CHANNEL", -1, "{\"bCfgSelect\":[1,0],\"nSize\":136,\"nValid\":2}");
}
QVSIM_JSON_SEED(seed_wireless);

void seed_network(const Model& m, const JsonSeedSink& put) {
  put("NET_CARD_MODE", -1, "{\"nMode\":0,\"nSize\":8}");
  put("NET_CARD_IP_INFO", -1,
      "{\"ipInfo\":[{\"sCfgGatewayIP\":\"192.168.1.1\",\"sCfgIPAddr\":\"192.168.1.100\",\"sCfgIPMask\":"
      "\"255.255.255.0\",\"sUseGatewayIP\":\"192.168.1.1\",\"sUseIPAddr\":\"192.168.1.100\",\"sUseIPMask\":"
      "\"255.255.255.0\"},{\"sCfgGatewayIP\":\"\",\"sCfgIPAddr\":\"10.0.0.100\",\"sCfgIPMask\":\"255.0.0.0\","
      "\"sUseGatewayIP\":\"\",\"sUseIPAddr\":\"10.0.0.100\",\"sUseIPMask\":\"255.0.0.0\"}],\"nCardNum\":2,"
      "\"nSize\":200}");
  put("3G_CONFIG", -1,
      "{\"bEnable\":0,\"nOnlineState\":0,\"nSignalIntensity\":3,\"nSimCard\":1,\"nSize\":184,\"nType\":2,"
      "\"szAccessPoint\":\"internet\",\"szAccount\":\"\",\"szDialNumbers\":\"*99#\",\"szIP\":\"\",\"szPsw\":\"\"}");
  put("UPNP_STATE", -1, "{\"nSize\":8,\"nState\":1}");
  const int channels = m.cfg.channels > 0 && m.cfg.channels <= 16 ? m.cfg.channels : 16;
  std::string urls;
  for (int c = 0; c < channels; ++c) {
    for (int s = 0; s < 2; ++s) {
      urls += std::string(urls.empty() ? "" : ",") + "\"rtsp://192.168.1.100:554/ch" + std::to_string(c + 1) +
              (s == 0 ? "/main" : "/sub") + "\"";
    }
  }
  put("RTSP_CONFIG", -1, "{\"chRstpUrl\":[" + urls + "],\"nSize\":4104,\"nValidNum\":" +
                             std::to_string(channels * 2) + "}");
  put("DDNS_REGISTER", -1, "{\"nCmd\":0,\"nSize\":696,\"struDdnsServer\":{}}");
  put("DDNS_STATE", -1,
      "{\"ddnsType\":[\"Oray\",\"DynDns\",\"NoIp\",\"ChangeIP\"],\"nSize\":728,\"nState\":[0,1,0,0],"
      "\"nValidNum\":4}");
  put("P2P_SERVICE", -1,
      "{\"AccountShare\":0,\"ConnectState\":1,\"DeviceID\":\"QV2026A0001\",\"Enable\":1,\"LocalPort\":6000,"
      "\"Password\":\"123456\",\"TransferPlan\":0}");
}
QVSIM_JSON_SEED(seed_network);

}  // namespace
}  // namespace qvsim

namespace qvsim {
namespace {

std::string detect_entry(int c) {
  const std::string on = c % 4 == 3 ? "0" : "1";
  std::string s = "{\"bMDCloud\":" + on + ",\"bMDEnble\":1,\"bMDRecordEn\":1,\"bMDSnapshot\":1,\"bMDSnapshotTime\":5,"
                  "\"bMDiRecordLatch\":30,\"nMDInterval\":10,\"nMDSelect\":" + std::to_string(1u << (c % 16)) +
                  ",\"nMDdwRecord\":" + std::to_string(1u << (c % 16));
  for (const char* p : {"VL", "VM", "LA"}) {
    const std::string k = p;
    s += ",\"b" + k + "Cloud\":0,\"b" + k + "Enble\":" + (k == "VL" ? "1" : "0") + ",\"b" + k + "RecordEn\":0,\"b" +
         k + "Snapshot\":0,\"b" + k + "iRecordLatch\":10,\"n" + k + "Select\":0,\"n" + k + "dwRecord\":0";
  }
  return s + "}";
}

void seed_cloud(const Model& m, const JsonSeedSink& put) {
  put("CLOUD_STORAGE_BIND", -1,
      "{\"bindType\":1,\"chCapacity\":\"15GB\",\"chCode\":\"\",\"chDeviceCode\":\"QV-CLOUD-7781\",\"chUrl\":"
      "\"https://cloud.example.net/bind\",\"chUser\":\"store-0042\",\"nBind\":1,\"nSize\":1512}");
  const int channels = m.cfg.channels > 0 && m.cfg.channels <= 32 ? m.cfg.channels : 16;
  std::string detect, alarms;
  for (int c = 0; c < channels; ++c) detect += std::string(c ? "," : "") + detect_entry(c);
  for (int a = 0; a < 16; ++a) alarms += std::string(a ? "," : "") + (a < 4 ? "1" : "0");
  put("CLOUD_STORAGE_ALARM", -1,
      "{\"bAlarmCloud\":[" + alarms + "],\"chPath\":\"/alarm\",\"detect\":[" + detect +
          "],\"nAlarmChannel\":16,\"nChannel\":" + std::to_string(channels) + ",\"nSize\":4004}");
  put("PUSH_CFG", -1,
      "{\"nEnable\":1,\"nPushPort\":2195,\"nServerPort\":443,\"nSize\":184,\"szDevName\":\"Front door NVR\","
      "\"szServerIP\":\"push.example.net\",\"szUriGetToken\":\"/api/token\",\"szUriLogin\":\"/api/login\","
      "\"szUriSend\":\"/api/send\"}");
  put("PUSH_CONFIG", -1,
      "{\"interval\":60,\"level\":[1,1,2,2,3,0,0,0,0,0,0,0,0,0,0,0,0,1],\"nEnable\":1,\"nPicEnable\":1,"
      "\"typeEnable\":4294967295}");
}
QVSIM_JSON_SEED(seed_cloud);

void seed_access(const Model&, const JsonSeedSink& put) {
  put("NETIPFILTER", -1,
      "{\"TrustIP\":{\"SZIP\":[\"192.168.1.10\",\"192.168.1.11\",\"10.20.0.5\"],\"dwIPNum\":3},\"dwEnable\":1,"
      "\"dwType\":1}");
  put("SECURITY_CENTER", -1, "{\"bRTSPEnable\":1,\"bWebEnable\":1}");
}
QVSIM_JSON_SEED(seed_access);

}  // namespace
}  // namespace qvsim

namespace qvsim {
namespace {

void seed_video(const Model& m, const JsonSeedSink& put) {
  put("HDIPC_VIDEO_PARAM", -1,
      "{\"nAcce\":0,\"nAgc\":8,\"nAnalogEnable\":0,\"nAnalogValue\":0,\"nBGgain\":128,\"nBackLight\":0,"
      "\"nBgain\":128,\"nBrightness\":50,\"nCmd\":0,\"nColorMode\":1,\"nContrast\":50,\"nDayNight\":2,"
      "\"nDayNightDelay\":5,\"nDayToNight\":20,\"nDefog\":0,\"nDeflicker\":1,\"nDigitalEnable\":0,"
      "\"nDigitalValue\":0,\"nExpEnable\":1,\"nExposureControl\":0,\"nGamma\":4,\"nLens\":1,\"nLensMode\":0,"
      "\"nLlsc\":0,\"nMirror\":0,\"nNightToDay\":60,\"nNorP\":0,\"nRGgain\":128,\"nRgain\":128,\"nSenseup\":0,"
      "\"nSharpness\":1,\"nSharpnessLevel\":6,\"nShutter\":3,\"nSize\":160,\"nTdLevel\":3,\"nThreeDNR\":1,"
      "\"nTwoDNR\":1,\"nWhiteBal\":0}");
  put("DOME_CAMERA_VIDEO_PARAM", -1,
      "{\"n3Dreduction\":1,\"nAutoExposureMode\":0,\"nAutoFlip\":1,\"nAutoGain\":1,\"nBacklight\":0,"
      "\"nBrightness\":7,\"nDayNight\":0,\"nDigitalZoom\":1,\"nFPS\":25,\"nFlicker\":0,\"nFocus\":0,"
      "\"nFrameNoise\":2,\"nGainAdjust\":4,\"nGainCtrl\":0,\"nHue\":7,\"nImageStabilizer\":0,\"nLens\":0,"
      "\"nMenuFreeze\":0,\"nMirror\":0,\"nSaturation\":7,\"nSharp\":8,\"nShutter\":0,\"nSlowShutter\":0,"
      "\"nSmartIR\":1,\"nThroughFog\":0,\"nWhiteBalance\":0,\"nWideDynamic\":1,\"nZoom\":20}");
  put("DEFAULT_COLOR", -1,
      "{\"byBrightness\":128,\"byContrast\":128,\"byGain\":32,\"byGainEn\":1,\"byHue\":128,\"bySaturation\":128}");
  const int channels = m.cfg.channels > 0 && m.cfg.channels <= 32 ? m.cfg.channels : 16;
  std::string sdi;
  for (int c = 0; c < 4 && c < channels; ++c)
    sdi += std::string(c ? "," : "") + "{\"nEnable\":" + (c < 3 ? "1" : "0") + ",\"nMaxRate\":25,\"nResolution\":" +
           std::to_string(c % 2 ? 3 : 5) + "}";
  put("SDI_INFO_STATE", -1, "{\"nChannelNum\":4,\"nSize\":392,\"sdiInfo\":[" + sdi + "]}");
}
QVSIM_JSON_SEED(seed_video);

void seed_ptz(const Model&, const JsonSeedSink& put) {
  put("PTZ_CONTROL", -1, "{\"nControlWay\":1,\"nSize\":8}");
  put("PTZ_CONFIG", -1,
      "{\"beginTime\":{\"dwHour\":8,\"dwMinute\":0,\"dwSecond\":0},\"endTime\":{\"dwHour\":18,\"dwMinute\":30,"
      "\"dwSecond\":0},\"nCurPresetNum\":8,\"nCurTourPresetNum\":[4,3],\"nGuardIndex\":1,\"nGuardTime\":120,"
      "\"nGuardType\":0,\"nGuardTypeIndex\":1,\"nInfraredEnable\":1,\"nInfraredFunc\":0,\"nInfraredMode\":2,"
      "\"nInfraredSensitivit\":3,\"nLinescan\":0,\"nPreset\":[1,2,3,4,5,6,7,8],\"nSize\":1388,"
      "\"nTourPreset\":[[1,2,3,4],[5,6,7]],\"nTourTime\":[10,15]}");
  put("PTZ_SIMULATION", -1,
      "{\"nSize\":776,\"nValidNum\":2,\"simulationCtrl\":[{\"bSimulationCtrl\":1,\"nSimulationSpeed\":5},"
      "{\"bSimulationCtrl\":0,\"nSimulationSpeed\":3}]}");
  put("COM_TYPE", -1, "{\"nCommType\":1,\"nSize\":8}");
  put("FRONT_END_OPERATE", -1, "{\"nOperateParam1\":0,\"nOperateParam2\":0,\"nOperateParam3\":0,\"nOperateType\":0}");
}
QVSIM_JSON_SEED(seed_ptz);

void seed_backup(const Model&, const JsonSeedSink& put) {
  put("BACKUP_DEVICE_INFO", -1,
      "{\"backup\":[{\"nBus\":1,\"nCapability\":31260672,\"nFlag\":0,\"nRemain\":28311552,\"nType\":1,"
      "\"szDevame\":\"USB-SanDisk-32G\",\"szDirectory\":\"/mnt/usb0\"}],\"nDeviceNum\":1,\"nSize\":368}");
  put("RECORD_BACKUP", -1, "{\"nBackupNum\":0,\"nSize\":11076}");
  put("BACKUP_OPERATE", -1, "{\"nMask\":0,\"nOperateType\":0,\"nResult\":0,\"nSize\":16}");
  put("CARD_OVERLAY", -1, "{\"card_overlay\":[1,0,20,20]}");
}
QVSIM_JSON_SEED(seed_backup);

}  // namespace
}  // namespace qvsim

namespace qvsim {
namespace {

// The default recorder's 16 network cameras, 192.168.1.101 to 192.168.1.116.
std::string camera_ip(int c) { return "192.168.1." + std::to_string(101 + c); }

std::string numbers(int count, int value) {
  std::string s;
  for (int i = 0; i < count; ++i) s += std::string(i ? "," : "") + std::to_string(value);
  return s;
}

void seed_nvr(const Model& m, const JsonSeedSink& put) {
  const int n = m.cfg.channels > 0 && m.cfg.channels <= 32 ? m.cfg.channels : 16;
  const std::string count = std::to_string(n);
  std::string net, states, names, sync, alarms, snaps, privs;
  for (int c = 0; c < n; ++c) {
    const std::string sep = c ? "," : "";
    const bool online = c % 8 != 7;
    net += sep + "{\"Password\":\"cam-pass\",\"Port\":" + std::string(c % 4 == 3 ? "8000" : "80") +
           ",\"UserName\":\"admin\",\"bEnable\":1,\"bTimeEnable\":1,\"channel\":0,\"ip\":\"" + camera_ip(c) +
           "\",\"nNvrResolution\":" + std::to_string(c % 3) + ",\"protocol\":" + std::to_string(c % 2) + "}";
    states += sep + "{\"nBitRate\":" + std::to_string(online ? (c % 2 ? 2048 : 4096) : 0) +
              ",\"nChn\":" + std::to_string(c) + ",\"nFps\":" + std::to_string(online ? 25 : 0) +
              ",\"nHeight\":" + std::to_string(c % 2 ? 720 : 1080) + ",\"nState\":" + (online ? "1" : "0") +
              ",\"nWith\":" + std::to_string(c % 2 ? 1280 : 1920) + "}";
    char name[32];
    std::snprintf(name, sizeof name, "Camera %02d", c + 1);
    names += sep + "\"" + name + "\"";
    sync += sep + "0";
    alarms += sep + "{\"nMixedChannel\":" + std::to_string(16 + c) + ",\"nRemoteAlarmInChannel\":0}";
    snaps += sep + "{\"format\":[{\"nFps\":1,\"nHeight\":1080,\"nQuality\":4,\"nWidth\":1920},{\"nFps\":1,"
                   "\"nHeight\":576,\"nQuality\":3,\"nWidth\":704}]}";
  }
  put("NVR_CONFIG_NET", -1, "{\"NetConfig\":[" + net + "],\"nMaxEncode\":" + std::to_string(n * 4096) +
                                ",\"nSize\":14092,\"nValidNum\":" + count + "}");
  put("NVR_CHANNEL_STATE", -1, "{\"NetChnState\":[" + states + "],\"nNetChnNum\":" + count + ",\"nSize\":1288}");
  put("NVR_NET_CH_NAME", -1,
      "{\"bSyncFront\":[" + sync + "],\"chName\":[" + names + "],\"nSize\":2184,\"nValidNum\":" + count + "}");
  put("NVR_NET_CH_EXTERNAL_ALARM", -1,
      "{\"alarmCfg\":[" + alarms + "],\"nSize\":2568,\"nValidNum\":" + count + "}");
  put("NVR_NET_CH_SNAP", -1, "{\"nSize\":1032,\"nValidNum\":" + count + ",\"snap\":[" + snaps + "]}");
  // Capture formats and options per stream type: 0 main, 1 sub.
  for (int type = 0; type < 2; ++type) {
    std::string caps, opts;
    for (int c = 0; c < n; ++c) {
      const std::string sep = c ? "," : "";
      const int w = type == 0 ? (c % 2 ? 1280 : 1920) : 704;
      const int h = type == 0 ? (c % 2 ? 720 : 1080) : 576;
      caps += sep + "{\"nCompress\":" + std::string(c % 3 == 2 ? "2" : "1") + ",\"nFps\":25,\"nGop\":" +
              (type == 0 ? "50" : "25") + ",\"nQuality\":4,\"nRate\":" + std::to_string(type == 0 ? 4096 : 512) +
              ",\"nRateCtrl\":1,\"resolution\":{\"nHeight\":" + std::to_string(h) + ",\"nWidth\":" +
              std::to_string(w) + "}}";
      opts += sep + "{\"item\":[{\"nCompress\":1,\"nMaxFps\":25,\"nMaxRate\":8192,\"resolution\":{\"nHeight\":" +
              std::to_string(h) + ",\"nWidth\":" + std::to_string(w) +
              "}},{\"nCompress\":2,\"nMaxFps\":25,\"nMaxRate\":4096,\"resolution\":{\"nHeight\":" +
              std::to_string(h) + ",\"nWidth\":" + std::to_string(w) + "}}],\"nItemCount\":2}";
    }
    const std::string head = ",\"nError\":[" + numbers(n, 0) + "],\"nSize\":1164,\"nValidNum\":" + count;
    put("NVR_NET_CH_CAPTURE_FORMAT/" + std::to_string(type), -1,
        "{\"capture\":[" + caps + "]" + head + ",\"nStreamType\":" + std::to_string(type) + "}");
    put("NVR_NET_CH_CAPTURE_OPTION/" + std::to_string(type), -1, "{\"capture\":[" + opts + "]" + head + "}");
  }
  put("NVR_NET_CH_CAPTURE_FORMAT", -1, "{\"nSize\":1164,\"nStreamType\":0,\"nValidNum\":0}");
  put("NVR_NET_CH_CAPTURE_OPTION", -1, "{\"nSize\":20620,\"nValidNum\":0}");
  put("NVR_NET_CH_PRIVILEGES", -1, "{\"nMode\":1,\"nModeNum\":2,\"nPrivileges\":\"281474976710655\",\"nSize\":24}");
  put("NVR_GET_CHANN", -1,
      "{\"nLocalChn\":0,\"nMixAlarmIn\":" + std::to_string(m.cfg.alarm_in + n) + ",\"nMixChn\":" + count +
          ",\"nSize\":16}");
  put("NVR_CHANNEL_MODE", -1,
      "{\"channelMode\":[{\"nAbility\":1,\"nLocal1080PChannels\":0,\"nLocal3MChannels\":0,\"nLocal5MChannels\":0,"
      "\"nLocal720PChannels\":0,\"nLocalCIFChannel\":0,\"nLocalD1Channel\":0,\"nLocal_960H_channels\":0,"
      "\"nNetChannel\":" + count + ",\"nPlayBackNum\":4},{\"nAbility\":2,\"nLocal1080PChannels\":4,"
      "\"nLocal3MChannels\":0,\"nLocal5MChannels\":0,\"nLocal720PChannels\":0,\"nLocalCIFChannel\":0,"
      "\"nLocalD1Channel\":0,\"nLocal_960H_channels\":0,\"nNetChannel\":8,\"nPlayBackNum\":4}],\"nMode\":0,"
      "\"nModeNum\":2,\"nSize\":652}");
  put("NVR_CUR_CHANN_INFO", -1,
      "{\"configNetChN\":{\"Password\":\"cam-pass\",\"Port\":80,\"UserName\":\"admin\",\"bEnable\":1,"
      "\"bTimeEnable\":1,\"channel\":0,\"ip\":\"" + camera_ip(0) + "\",\"nNvrResolution\":0,\"protocol\":0},"
      "\"nChannelNum\":1,\"nError\":0,\"nSize\":460}");
  put("NVR_PROTOCOL_NAME", -1,
      "{\"nSize\":4360,\"nSortCount\":4,\"nSortList\":[0,1,2,3],\"sortName\":[\"Private\",\"ONVIF\",\"RTSP\","
      "\"GB28181\"]}");
  std::string params, errors;
  for (int c = 0; c < n; ++c) {
    params += std::string(c ? "," : "") + "{\"nAcce\":0,\"nAgc\":8,\"nBackLight\":0,\"nBrightness\":50,\"nCmd\":0,"
              "\"nContrast\":50,\"nDayNight\":2,\"nDefog\":0,\"nHue\":50,\"nLens\":1,\"nLlsc\":0,\"nMirror\":0,"
              "\"nNorP\":0,\"nSaturation\":50,\"nSenseup\":0,\"nSharpness\":1,\"nSharpnessLevel\":6,\"nShutter\":3,"
              "\"nTdLevel\":3,\"nThreeDNR\":1,\"nTwoDNR\":1,\"nWhiteBal\":0}";
  }
  put("NVR_VIDEO_PARAM", -1,
      "{\"nError\":[" + numbers(n, 0) + "],\"nSize\":6276,\"nValidNum\":" + count + ",\"videoParam\":[" + params +
          "]}");
  put("NVR_NET_PTZ_PARAM", -1,
      "{\"maxPattern\":4,\"maxPreset\":255,\"maxTour\":8,\"minPattern\":1,\"minPreset\":1,\"minTour\":1,"
      "\"nChannel\":0,\"nSize\":32}");
  put("NVR_MODIFY_SEARCHINFO", -1,
      "{\"basicParam\":{\"Password\":\"cam-pass\",\"Port\":80,\"UserName\":\"admin\",\"ip\":\"" + camera_ip(0) +
          "\",\"protocol\":0},\"netParam\":{\"gateway\":\"192.168.1.1\",\"ip\":\"" + camera_ip(0) +
          "\",\"primaryDNS\":\"192.168.1.1\",\"secondaryDNS\":\"8.8.8.8\",\"subnetMask\":\"255.255.255.0\"}}");
}
QVSIM_JSON_SEED(seed_nvr);

}  // namespace
}  // namespace qvsim
