#include "device_exports_table.h"

#include <string>

namespace {

using namespace export_rows;

std::vector<DeviceExportRow> Build() {
  using namespace qvjson;
  std::vector<DeviceExportRow> rows;
  // Reverse link and registration servers.
  rows.push_back({"QVNET_SetRevLink", &kRevLinkEntry, sizeof(QVNET_REVLINK_CONFIG), -1, nullptr,
                  S(&QVNET_SetRevLink), -1, false});
  rows.push_back({"QVNET_GetRvLinkConfig", &kRvLinkConfigEntry, sizeof(QVNET_RVLINK_CONFIG), -1,
                  G(&QVNET_GetRvLinkConfig), S(&QVNET_SetRvLinkConfig),
                  ROW_OFFSET(QVNET_RVLINK_CONFIG, ServerInfo[1].ServerPort), false});
  // HDMI playback.
  rows.push_back({"QVNET_GetHdmiPlayTime", &kHdmiPlayTimeEntry, sizeof(QVNET_HDMI_PLAY_TIME), -1,
                  G(&QVNET_GetHdmiPlayTime), S(&QVNET_SetHdmiPlayTime),
                  ROW_OFFSET(QVNET_HDMI_PLAY_TIME, hdmi_table[5].iStopMin), false});
  rows.push_back({"QVNET_Hdmi_ForcePlay", &kHdmiForcePlayEntry, sizeof(QVNET_HDMI_FORCE_PLAY), -1, nullptr,
                  S(&QVNET_Hdmi_ForcePlay), -1, false});
  rows.push_back({"QVNET_QueryPlayProgress", &kPlayProgressEntry, sizeof(QVNET_PLAY_PROGRESS), -1,
                  G(&QVNET_QueryPlayProgress), nullptr, -1, false});
  // Direct device operations, on their private records.
  rows.push_back({"QVNET_IVA_ResetDev", &kCountResetEntry, sizeof(CountResetCall), 5, nullptr,
                  [](QVNET_HANDLE l, void* r, int32_t ch) {
                    return QVNET_IVA_ResetDev(l, ch, As<CountResetCall>(r)->nResetCmd);
                  },
                  -1, true});
  rows.push_back({"QVNET_Insert_Card", &kInsertCardEntry, sizeof(InsertCardCall), -1, nullptr,
                  [](QVNET_HANDLE l, void* r, int32_t) {
                    const InsertCardCall* c = As<InsertCardCall>(r);
                    return QVNET_Insert_Card(l, c->CardNo, c->status);
                  },
                  -1, true});
  rows.push_back({"QVNET_Firmware_Upgrade", &kFirmwareUpgradeEntry, sizeof(FirmwareUpgradeCall), -1, nullptr,
                  [](QVNET_HANDLE l, void* r, int32_t) {
                    const FirmwareUpgradeCall* c = As<FirmwareUpgradeCall>(r);
                    return QVNET_Firmware_Upgrade(l, c->filename);
                  },
                  -1, true});
  rows.push_back({"QVNET_GetCardOperatorTime", &kCardOperatorTimeEntry, sizeof(CardOperatorTimeCall), -1,
                  [](QVNET_HANDLE l, void* r, int32_t) {
                    CardOperatorTimeCall* c = As<CardOperatorTimeCall>(r);
                    return QVNET_GetCardOperatorTime(l, &c->BeforPushCard, &c->AfterPopCard);
                  },
                  [](QVNET_HANDLE l, void* r, int32_t) {
                    const CardOperatorTimeCall* c = As<CardOperatorTimeCall>(r);
                    return QVNET_SetCardOperatorTime(l, c->BeforPushCard, c->AfterPopCard);
                  },
                  ROW_OFFSET(CardOperatorTimeCall, AfterPopCard), true});
  rows.push_back({"QVNET_CalculateLeftRecordingTime", &kLeftRecordingTimeEntry, sizeof(LeftRecordingTimeCall), -1,
                  [](QVNET_HANDLE l, void* r, int32_t) {
                    return QVNET_CalculateLeftRecordingTime(l, &As<LeftRecordingTimeCall>(r)->RecordDaysLeft);
                  },
                  nullptr, -1, true});
  rows.push_back({"QVNET_GetRecordingTime", &kRecordingTimeEntry, sizeof(RecordingTimeCall), -1,
                  [](QVNET_HANDLE l, void* r, int32_t) {
                    RecordingTimeCall* c = As<RecordingTimeCall>(r);
                    return QVNET_GetRecordingTime(l, &c->RecordDaysLimit, &c->ChannelCount);
                  },
                  [](QVNET_HANDLE l, void* r, int32_t) {
                    const RecordingTimeCall* c = As<RecordingTimeCall>(r);
                    return QVNET_SetRecordingTime(l, c->RecordDaysLimit, c->ChannelCount);
                  },
                  ROW_OFFSET(RecordingTimeCall, RecordDaysLimit), true});
  rows.push_back({"QVNET_IVA_GetDevAnalysisMode", &kAnalysisModeEntry, sizeof(AnalysisModeCall), -1,
                  [](QVNET_HANDLE l, void* r, int32_t) {
                    return QVNET_IVA_GetDevAnalysisMode(l, &As<AnalysisModeCall>(r)->AnalysisMode);
                  },
                  [](QVNET_HANDLE l, void* r, int32_t) {
                    return QVNET_IVA_SetDevAnalysisMode(l, As<AnalysisModeCall>(r)->AnalysisMode);
                  },
                  ROW_OFFSET(AnalysisModeCall, AnalysisMode), true});
  // Device registration and online users.
  rows.push_back({"QVNET_IVA_RegistDev", &kRegistDevEntry, sizeof(QVNET_IVA_REGIST_DEV), -1, nullptr,
                  S(&QVNET_IVA_RegistDev), -1, false});
  rows.push_back({"QVNET_IVA_GetRegistDevList", &kRegistDevListEntry, sizeof(QVNET_IVA_REGIST_DEV_LIST), -1,
                  G(&QVNET_IVA_GetRegistDevList), S(&QVNET_IVA_SetRegistDevList),
                  ROW_OFFSET(QVNET_IVA_REGIST_DEV_LIST, hostIP[1].port), false});
  rows.push_back({"QVNET_IVA_GetOnlineConfig", &kOnlineConfigEntry, sizeof(QVNET_IVA_ONLINE_CONFIG), -1,
                  G(&QVNET_IVA_GetOnlineConfig), S(&QVNET_IVA_SetOnlineConfig), ROW_OFFSET(QVNET_IVA_ONLINE_CONFIG, opt),
                  false});
  rows.push_back({"QVNET_IVA_GetMultiUserParam", &kMultiUserParamEntry, sizeof(QVNET_IVA_MULTI_USER_PARAM), 3,
                  [](QVNET_HANDLE l, void* r, int32_t ch) {
                    return QVNET_IVA_GetMultiUserParam(l, As<QVNET_IVA_MULTI_USER_PARAM>(r), ch);
                  },
                  [](QVNET_HANDLE l, void* r, int32_t ch) {
                    return QVNET_IVA_SetMultiUserParam(l, As<QVNET_IVA_MULTI_USER_PARAM>(r), ch);
                  },
                  ROW_OFFSET(QVNET_IVA_MULTI_USER_PARAM, nNum), false});
  // Platform access.
  rows.push_back({"QVNET_GetUzrGbCfg", &kUzrGbCfgEntry, sizeof(QVNET_UZR_GB_CFG), -1, G(&QVNET_GetUzrGbCfg),
                  S(&QVNET_SetUzrGbCfg), ROW_OFFSET(QVNET_UZR_GB_CFG, nKeepLive), false});
  rows.push_back({"QVNET_GetTesrimNetCfg", &kTesrimNetCfgEntry, sizeof(QVNET_TESRIM_NET_CFG), -1,
                  G(&QVNET_GetTesrimNetCfg), S(&QVNET_SetTesrimNetCfg), ROW_OFFSET(QVNET_TESRIM_NET_CFG, dwDefenseArea[31]),
                  false});
  rows.push_back({"QVNET_GetFimBoraCfg", &kFimBoraCfgEntry, sizeof(QVNET_FIMBORA_CFG), -1, G(&QVNET_GetFimBoraCfg),
                  S(&QVNET_SetFimBoraCfg), -1, false});
  rows.push_back({"QVNET_GetGumoCfg", &kGumoCfgEntry, sizeof(QVNET_GUMO_CFG), -1, G(&QVNET_GetGumoCfg),
                  S(&QVNET_SetGumoCfg), ROW_OFFSET(QVNET_GUMO_CFG, timeSnap.tTime[1].minute), false});
  rows.push_back({"QVNET_GumoUpload", &kGumoUploadEntry, sizeof(QVNET_GUMO_UPLOAD), -1, nullptr,
                  S(&QVNET_GumoUpload), -1, false});
  rows.push_back({"QVNET_GetOrluCfg", &kOrluCfgEntry, sizeof(QVNET_ORLU_CFG), -1, G(&QVNET_GetOrluCfg),
                  S(&QVNET_SetOrluCfg), ROW_OFFSET(QVNET_ORLU_CFG, nOrluPort), false});
  rows.push_back({"QVNET_GetYBWirelessArming", &kYbWirelessArmingEntry, sizeof(QVNET_YB_WIRELESS_ARMING), -1,
                  G(&QVNET_GetYBWirelessArming), S(&QVNET_SetYBWirelessArming),
                  ROW_OFFSET(QVNET_YB_WIRELESS_ARMING, sensor[15].nAddr), false,
                  "{\"Request\":{\"Name\":\"YB_WIRELESS_ARMING\",\"OperateType\":\"GetConfig\",\"nChannel\":1515870810,"
                  "\"nOperateType\":1515870810,\"nYBType\":1515870810}}\n"});
  // Wireless.
  rows.push_back({"QVNET_GetWifiEnable", &kWifiEnableEntry, sizeof(QVNET_WIFI_CMD), -1, G(&QVNET_GetWifiEnable), S(&QVNET_SetWifiEnable), ROW_OFFSET(QVNET_WIFI_CMD, nCmd), false});
  rows.push_back({"QVNET_GetWifiConnType", &kWifiConnTypeEntry, sizeof(QVNET_WIFI_CMD), -1, G(&QVNET_GetWifiConnType), S(&QVNET_SetWifiConnType), ROW_OFFSET(QVNET_WIFI_CMD, nCmd), false});
  rows.push_back({"QVNET_GetWifiCfg", &kWifiCfgEntry, sizeof(QVNET_WIFI_CFG), -1, G(&QVNET_GetWifiCfg), S(&QVNET_SetWifiCfg), ROW_OFFSET(QVNET_WIFI_CFG, nWepTxKeyidx), false});
  rows.push_back({"QVNET_ScanWifiNetwork", &kWifiNetworkEntry, sizeof(QVNET_WIFI_NETWORK_LIST), -1, G(&QVNET_ScanWifiNetwork), nullptr, -1, false});
  rows.push_back({"QVNET_GetWJWireless", &kWjWirelessEntry, sizeof(QVNET_WJ_WIRELESS_CFG), -1, G(&QVNET_GetWJWireless), S(&QVNET_SetWJWireless), ROW_OFFSET(QVNET_WJ_WIRELESS_CFG, nBand), false});
  rows.push_back({"QVNET_GetWJWirelessState", &kWjWirelessStateEntry, sizeof(QVNET_WJ_WIRELESS_STATE), -1, G(&QVNET_GetWJWirelessState), nullptr, -1, false});
  rows.push_back({"QVNET_SetWJWirelessChannel", &kWjWirelessChannelEntry, sizeof(QVNET_WJ_WIRELESS_CHANNEL), -1, nullptr, S(&QVNET_SetWJWirelessChannel), -1, false});
  // Network interfaces and remote-access services.
  rows.push_back({"QVNET_GetNetCardMode", &kNetCardModeEntry, sizeof(QVNET_NET_CARD_MODE), -1, G(&QVNET_GetNetCardMode), S(&QVNET_SetNetCardMode), ROW_OFFSET(QVNET_NET_CARD_MODE, nMode), false});
  rows.push_back({"QVNET_GetNetCardIPInfo", &kNetCardIpInfoEntry, sizeof(QVNET_NET_CARD_IP_INFO), -1, G(&QVNET_GetNetCardIPInfo), nullptr, -1, false});
  rows.push_back({"QVNET_Get3GCfg", &k3gCfgEntry, sizeof(QVNET_3G_CFG), -1, G(&QVNET_Get3GCfg), S(&QVNET_Set3GCfg), ROW_OFFSET(QVNET_3G_CFG, nSimCard), false});
  rows.push_back({"QVNET_GetUpnpState", &kUpnpStateEntry, sizeof(QVNET_UPNP_STATE), -1, G(&QVNET_GetUpnpState), nullptr, -1, false});
  rows.push_back({"QVNET_GetRtspCfg", &kRtspCfgEntry, sizeof(QVNET_RTSP_CFG), -1, G(&QVNET_GetRtspCfg), nullptr, -1, false});
  rows.push_back({"QVNET_DdnsRegister", &kDdnsRegisterEntry, sizeof(QVNET_DDNS_REGISTER), -1, nullptr, S(&QVNET_DdnsRegister), -1, false});
  rows.push_back({"QVNET_GetDdnsState", &kDdnsStateEntry, sizeof(QVNET_DDNS_STATE), -1, G(&QVNET_GetDdnsState), nullptr, -1, false});
  rows.push_back({"QVNET_GetP2PSeviceCfg", &kP2pServiceEntry, sizeof(QVNET_P2P_SERVICE_CFG), -1, G(&QVNET_GetP2PSeviceCfg), S(&QVNET_SetP2PSeviceCfg), ROW_OFFSET(QVNET_P2P_SERVICE_CFG, LocalPort), false});
  // Cloud storage and push notification.
  rows.push_back({"QVNET_GetCloudBind", &kCloudBindEntry, sizeof(QVNET_CLOUD_BIND), 2,
                  [](QVNET_HANDLE l, void* r, int32_t ch) { return QVNET_GetCloudBind(l, As<QVNET_CLOUD_BIND>(r), ch); },
                  S(&QVNET_UploadCloudBind), ROW_OFFSET(QVNET_CLOUD_BIND, bindType), false,
                  "{\"Request\":{\"Name\":\"CLOUD_STORAGE_BIND\",\"OperateType\":\"GetConfig\",\"type\":2}}\n"});
  rows.push_back({"QVNET_GetCloudAlarm", &kCloudAlarmEntry, sizeof(QVNET_CLOUD_ALARM_CFG), -1, G(&QVNET_GetCloudAlarm), S(&QVNET_SetCloudAlarm), ROW_OFFSET(QVNET_CLOUD_ALARM_CFG, detect[7].nMDInterval), false});
  rows.push_back({"QVNET_GetPhonePushCfg", &kPhonePushEntry, sizeof(QVNET_PHONE_PUSH_CFG), -1, G(&QVNET_GetPhonePushCfg), S(&QVNET_SetPhonePushCfg), ROW_OFFSET(QVNET_PHONE_PUSH_CFG, nPushPort), false});
  rows.push_back({"QVNET_GetPushCfg", &kPushCfgEntry, sizeof(QVNET_PUSH_CFG), -1, G(&QVNET_GetPushCfg), S(&QVNET_SetPushCfg), ROW_OFFSET(QVNET_PUSH_CFG, level[17]), false});
  // Network access control.
  rows.push_back({"QVNET_GetIPFilterCfg", &kIpFilterEntry, sizeof(QVNET_IPFILTER_CFG), -1, G(&QVNET_GetIPFilterCfg), S(&QVNET_SetIPFilterCfg), ROW_OFFSET(QVNET_IPFILTER_CFG, dwType), false});
  rows.push_back({"QVNET_GetSecurityCfg", &kSecurityEntry, sizeof(QVNET_SECURITY_CFG), -1, G(&QVNET_GetSecurityCfg), S(&QVNET_SetSecurityCfg), -1, false});
  // Camera video parameters.
  rows.push_back({"QVNET_HDIPC_GetVideoParam", &kHdipcVideoEntry, sizeof(QVNET_HDIPC_VIDEO_PARAM), -1, G(&QVNET_HDIPC_GetVideoParam), S(&QVNET_HDIPC_SetVideoParam), ROW_OFFSET(QVNET_HDIPC_VIDEO_PARAM, nExposureControl), false});
  rows.push_back({"QVNET_GetDomeCameraVideoParam", &kDomeVideoEntry, sizeof(QVNET_DOME_CAMERA_VIDEO_PARAM), -1, G(&QVNET_GetDomeCameraVideoParam), S(&QVNET_SetDomeCameraVideoParam), ROW_OFFSET(QVNET_DOME_CAMERA_VIDEO_PARAM, nSmartIR), false});
  rows.push_back({"QVNET_GetDefaultColor", &kDefaultColorEntry, sizeof(QVNET_DEFAULT_COLOR), -1, G(&QVNET_GetDefaultColor), nullptr, -1, false});
  rows.push_back({"QVNET_GetSdiState", &kSdiStateEntry, sizeof(QVNET_SDI_INFO_STATE), -1, G(&QVNET_GetSdiState), nullptr, -1, false});
  // PTZ, serial port and front-end operation.
  rows.push_back({"QVNET_GetPtzControl", &kPtzControlEntry, sizeof(QVNET_PTZ_CONTROL), -1, G(&QVNET_GetPtzControl), S(&QVNET_SetPtzControl), ROW_OFFSET(QVNET_PTZ_CONTROL, nControlWay), false});
  rows.push_back({"QVNET_GetPtzConfig", &kPtzConfigEntry, sizeof(QVNET_PTZ_CONFIG), -1, G(&QVNET_GetPtzConfig), S(&QVNET_SetPtzConfig), ROW_OFFSET(QVNET_PTZ_CONFIG, nTourPreset[1][2]), false});
  rows.push_back({"QVNET_GetPtzSimulationCtrlCfg", &kPtzSimulationEntry, sizeof(QVNET_PTZ_SIMULATION_CFG), -1, G(&QVNET_GetPtzSimulationCtrlCfg), S(&QVNET_SetPtzSimulationCtrlCfg), ROW_OFFSET(QVNET_PTZ_SIMULATION_CFG, simulationCtrl[1].nSimulationSpeed), false});
  rows.push_back({"QVNET_GetComType", &kComTypeEntry, sizeof(QVNET_COM_TYPE), -1, G(&QVNET_GetComType), S(&QVNET_SetComType), ROW_OFFSET(QVNET_COM_TYPE, nCommType), false});
  rows.push_back({"QVNET_FrontEndOperate", &kFrontEndEntry, sizeof(QVNET_FRONT_END_OPERATE), -1, nullptr, S(&QVNET_FrontEndOperate), -1, false});
  // Backup and card overlay.
  rows.push_back({"QVNET_GetBackupDevInfo", &kBackupDevInfoEntry, sizeof(QVNET_BACKUP_DEVICE_INFO), -1, G(&QVNET_GetBackupDevInfo), nullptr, -1, false});
  rows.push_back({"QVNET_BackupRecords", &kRecordBackupEntry, sizeof(QVNET_RECORD_BACKUP), -1, nullptr, S(&QVNET_BackupRecords), -1, false});
  rows.push_back({"QVNET_BackupOperate", &kBackupOperateEntry, sizeof(QVNET_BACKUP_OPERATE), -1,
                  [](QVNET_HANDLE l, void* r, int32_t) { return QVNET_BackupOperate(l, As<QVNET_BACKUP_OPERATE>(r)); },
                  nullptr, -1, false,
                  "{\"Request\":{\"Name\":\"BACKUP_OPERATE\",\"OperateType\":\"GetConfig\",\"nMask\":1515870810,"
                  "\"nOperateType\":1515870810}}\n"});
  rows.push_back({"QVNET_GetCardOverlay", &kCardOverlayEntry, sizeof(QVNET_CARD_OVERLAY), -1, G(&QVNET_GetCardOverlay), S(&QVNET_SetCardOverlay), ROW_OFFSET(QVNET_CARD_OVERLAY, card_overlay[3]), false});
  // Recorder network channels.
  rows.push_back({"QVNET_GetNetChCaptureFormat", &kNetChCaptureFormatEntry, sizeof(QVNET_NET_CH_CAPTURE_FORMAT), 1,
                  [](QVNET_HANDLE l, void* r, int32_t ch) {
                    return QVNET_GetNetChCaptureFormat(l, As<QVNET_NET_CH_CAPTURE_FORMAT>(r), ch);
                  },
                  [](QVNET_HANDLE l, void* r, int32_t ch) {
                    return QVNET_SetNetChCaptureFormat(l, As<QVNET_NET_CH_CAPTURE_FORMAT>(r), ch);
                  },
                  ROW_OFFSET(QVNET_NET_CH_CAPTURE_FORMAT, capture[3].nRate), false, "{\"Request\":{\"Name\":\"NVR_NET_CH_CAPTURE_FORMAT\",\"OperateType\":\"GetConfig\",\"StreamType\":1}}\n"});
  rows.push_back({"QVNET_GetNetChCaptureOption", &kNetChCaptureOptionEntry, sizeof(QVNET_NET_CH_CAPTURE_OPTION), 1,
                  [](QVNET_HANDLE l, void* r, int32_t ch) {
                    return QVNET_GetNetChCaptureOption(l, As<QVNET_NET_CH_CAPTURE_OPTION>(r), ch);
                  },
                  nullptr, -1, false, "{\"Request\":{\"Name\":\"NVR_NET_CH_CAPTURE_OPTION\",\"OperateType\":\"GetConfig\",\"StreamType\":1}}\n"});
  rows.push_back({"QVNET_GetNetChPrivileges", &kNetChPrivilegesEntry, sizeof(QVNET_NET_CH_PRIVILEGES), 3,
                  [](QVNET_HANDLE l, void* r, int32_t ch) {
                    return QVNET_GetNetChPrivileges(l, As<QVNET_NET_CH_PRIVILEGES>(r), ch, 2);
                  },
                  nullptr, -1, false, "{\"Request\":{\"Name\":\"NVR_NET_CH_PRIVILEGES\",\"OperateType\":\"GetConfig\",\"nChannel\":3,\"nType\":2}}\n"});
  rows.push_back({"QVNET_NVR_GetNetPtzParam", &kNvrNetPtzParamEntry, sizeof(QVNET_NVR_NET_PTZ_PARAM), 3,
                  [](QVNET_HANDLE l, void* r, int32_t ch) {
                    return QVNET_NVR_GetNetPtzParam(l, As<QVNET_NVR_NET_PTZ_PARAM>(r), ch);
                  },
                  nullptr, -1, false, "{\"Request\":{\"Name\":\"NVR_NET_PTZ_PARAM\",\"OperateType\":\"GetConfig\",\"nChannel\":3}}\n"});
  rows.push_back({"QVNET_NVR_GetNetConfig", &kNvrNetConfigEntry, sizeof(QVNET_NVR_NET_CONFIG), -1,
                  G(&QVNET_NVR_GetNetConfig),
                  [](QVNET_HANDLE l, void* r, int32_t) { return QVNET_NVR_SetNetConfig(l, *As<QVNET_NVR_NET_CONFIG>(r)); },
                  ROW_OFFSET(QVNET_NVR_NET_CONFIG, NetConfig[15].Port), false});
  rows.push_back({"QVNET_NVR_GetCurNetChannelInfo", &kNvrCurNetChannelEntry, sizeof(QVNET_NVR_CUR_NET_CHANNEL_INFO), -1,
                  G(&QVNET_NVR_GetCurNetChannelInfo), nullptr, -1, false,
                  "{\"Request\":{\"Name\":\"NVR_CUR_CHANN_INFO\",\"OperateType\":\"GetConfig\"},\"configNetChN\":{"
                  "\"Password\":\"" + std::string(64, 'Z') + "\",\"Port\":1515870810,\"UserName\":\"" +
                  std::string(64, 'Z') + "\",\"bEnable\":1515870810,\"channel\":1515870810,\"ip\":\"" +
                  std::string(256, 'Z') + "\",\"nNvrResolution\":1515870810,\"protocol\":1515870810},"
                  "\"size\":1515870810}\n"});
  rows.push_back({"QVNET_GetSearchedOutDevIP", &kSearchedOutDevEntry, sizeof(QVNET_SEARCHED_OUT_DEV_IP), -1,
                  [](QVNET_HANDLE l, void* r, int32_t) {
                    return QVNET_GetSearchedOutDevIP(l, As<QVNET_SEARCHED_OUT_DEV_IP>(r), nullptr);
                  },
                  [](QVNET_HANDLE l, void* r, int32_t) {
                    return QVNET_SetSearchedOutDevIP(l, As<QVNET_SEARCHED_OUT_DEV_IP>(r), nullptr);
                  },
                  ROW_OFFSET(QVNET_SEARCHED_OUT_DEV_IP, basicParam.Port), false,
                  "{\"Password\":\"" + std::string(64, 'Z') + "\",\"Port\":1515870810,\"Request\":{\"Name\":"
                  "\"NVR_MODIFY_SEARCHINFO\",\"OperateType\":\"GetConfig\"},\"Username\":\"" +
                  std::string(64, 'Z') + "\",\"ip\":\"" + std::string(256, 'Z') + "\",\"protocol\":1515870810}\n"});
  rows.push_back({"QVNET_GetNetChExternalAlarm", &kNetChExternalAlarmEntry, sizeof(QVNET_NET_CH_EXTERNAL_ALARM), -1, G(&QVNET_GetNetChExternalAlarm), S(&QVNET_SetNetChExternalAlarm), ROW_OFFSET(QVNET_NET_CH_EXTERNAL_ALARM, alarmCfg[2].nRemoteAlarmInChannel), false});
  rows.push_back({"QVNET_GetNetChName", &kNetChNameEntry, sizeof(QVNET_NET_CH_NAME), -1, G(&QVNET_GetNetChName), S(&QVNET_SetNetChName), ROW_OFFSET(QVNET_NET_CH_NAME, bSyncFront[4]), false});
  rows.push_back({"QVNET_GetNetChSnap", &kNetChSnapEntry, sizeof(QVNET_NET_CH_SNAP), -1, G(&QVNET_GetNetChSnap), S(&QVNET_SetNetChSnap), ROW_OFFSET(QVNET_NET_CH_SNAP, snap[1].format[1].nFps), false});
  rows.push_back({"QVNET_NVR_GetChannelInfo", &kNvrChannelInfoEntry, sizeof(QVNET_NVR_CHANNEL_INFO), -1, G(&QVNET_NVR_GetChannelInfo), nullptr, -1, false});
  rows.push_back({"QVNET_Nvr_GetChannelMode", &kNvrChannelModeEntry, sizeof(QVNET_NVR_CHANNEL_MODE), -1, G(&QVNET_Nvr_GetChannelMode), S(&QVNET_Nvr_SetChannelMode), ROW_OFFSET(QVNET_NVR_CHANNEL_MODE, channelMode[1].nPlayBackNum), false});
  rows.push_back({"QVNET_Nvr_GetNvrChnState", &kNvrChannelStateEntry, sizeof(QVNET_NVR_CHANNEL_STATE), -1, G(&QVNET_Nvr_GetNvrChnState), nullptr, -1, false});
  rows.push_back({"QVNET_GetProtocolSort", &kNvrProtocolSortEntry, sizeof(QVNET_NVR_PROTOCOL_SORT), -1, G(&QVNET_GetProtocolSort), nullptr, -1, false});
  rows.push_back({"QVNET_GetVideoParam", &kNvrVideoParamEntry, sizeof(QVNET_NVR_VIDEO_PARAM), -1, G(&QVNET_GetVideoParam), S(&QVNET_SetVideoParam), ROW_OFFSET(QVNET_NVR_VIDEO_PARAM, videoParam[9].nHue), false});
  return rows;
}

}  // namespace

const std::vector<DeviceExportRow>& DeviceExportRows() {
  static const std::vector<DeviceExportRow> rows = Build();
  return rows;
}

std::vector<const qvjson::ConfigEntry*> DeviceFamilyEntries() {
  std::vector<const qvjson::ConfigEntry*> all;
  const qvjson::ConfigTable tables[] = {qvjson::RevLinkConfigs(), qvjson::HdmiConfigs(), qvjson::DeviceOpsConfigs(),
                                        qvjson::RegistrationConfigs(), qvjson::PlatformConfigs(),
                                        qvjson::WirelessConfigs(), qvjson::NetworkConfigs(),
                                        qvjson::CloudConfigs(), qvjson::AccessConfigs(),
                                        qvjson::VideoConfigs(), qvjson::PtzConfigs(), qvjson::BackupConfigs(),
                                        qvjson::NvrConfigs(), qvjson::SearchConfigs()};
  for (const qvjson::ConfigTable& t : tables) all.insert(all.end(), t.entries, t.entries + t.count);
  return all;
}
