// Wireless: the Wi-Fi interface's switch ("WIFI_ENABLE"), connection mode
// ("WIFI_AUTO"), settings ("WIFI_CONFIG") and the networks it sees ("WIFI_NETWORK");
// the WJ link module's settings, module states and module selection.
#include "jsonconfig/codecs_device.h"

namespace qvjson {

namespace {

using Cmd = QVNET_WIFI_CMD;
using Wifi = QVNET_WIFI_CFG;
using NetInfo = QVNET_WIFI_NETWORK_INFO;
using NetList = QVNET_WIFI_NETWORK_LIST;
using Wj = QVNET_WJ_WIRELESS_CFG;
using WjItem = QVNET_WJ_WIRELESS_STATE_ITEM;
using WjState = QVNET_WJ_WIRELESS_STATE;
using WjChannel = QVNET_WJ_WIRELESS_CHANNEL;

constexpr Field kCmdRows[] = {QVJ_NUM(Cmd, nSize), QVJ_NUM(Cmd, nCmd)};
constexpr Field kWifiRows[] = {
    QVJ_NUM(Wifi, nSize),     QVJ_TEXT(Wifi, ifname),      QVJ_TEXT(Wifi, ssid),
    QVJ_NUM(Wifi, nJfs),      QVJ_NUM(Wifi, nKeyType),     QVJ_TEXT(Wifi, psk),
    QVJ_TEXT(Wifi, protocol), QVJ_TEXT(Wifi, encryption),  QVJ_NUM(Wifi, nWepTxKeyidx),
    QVJ_TEXT(Wifi, wepKey),
};
constexpr Field kNetInfoRows[] = {
    QVJ_TEXT(NetInfo, macAddr),      QVJ_NUM(NetInfo, nFreq),  QVJ_NUM(NetInfo, nChannel),
    QVJ_NUM(NetInfo, nSignalLevel),  QVJ_NUM(NetInfo, nFlags), QVJ_TEXT(NetInfo, ssid),
};
// min(nValidNum, 32) networks; elements the array lacks read as empty.
constexpr Field kNetListRows[] = {
    QVJ_NUM(NetList, nSize),
    QVJ_NUM(NetList, nValidNum),
    QVJ_OBJECT_ARRAY(NetList, info, kNetInfoRows).CountedBy(QVJ_COUNT(NetList, nValidNum)),
};
constexpr Field kWjRows[] = {
    QVJ_NUM(Wj, nSize),    QVJ_NUM(Wj, nPid),        QVJ_NUM(Wj, nCid),
    QVJ_NUM(Wj, nChannel), QVJ_NUM(Wj, nEncryption), QVJ_NUM(Wj, nBand),
};
constexpr Field kWjItemRows[] = {
    QVJ_TEXT(WjItem, szBcdmaId), QVJ_TEXT(WjItem, szVersion), QVJ_NUM(WjItem, nPid),
    QVJ_NUM(WjItem, nCid),       QVJ_NUM(WjItem, nStn),       QVJ_NUM(WjItem, nState),
};
constexpr Field kWjStateRows[] = {
    QVJ_NUM(WjState, nSize),
    QVJ_NUM(WjState, nValid),
    QVJ_OBJECT_ARRAY(WjState, state, kWjItemRows).CountedBy(QVJ_COUNT(WjState, nValid)),
};
constexpr Field kWjChannelRows[] = {
    QVJ_NUM(WjChannel, nSize),
    QVJ_NUM(WjChannel, nValid),
    QVJ_NUM_ARRAY(WjChannel, bCfgSelect).CountedBy(QVJ_COUNT(WjChannel, nValid)),
};

}  // namespace

const RecordCodec kWifiEnableDesc = {"CWifiEnableCodec", sizeof(Cmd), kCmdRows, CountOf(kCmdRows), kBothDirs};
const RecordCodec kWifiConnTypeDesc = {"CWifiConnTypeCodec", sizeof(Cmd), kCmdRows, CountOf(kCmdRows), kBothDirs};
const RecordCodec kWifiCfgDesc = {"CWifiCfgCodec", sizeof(Wifi), kWifiRows, CountOf(kWifiRows), kBothDirs};
const RecordCodec kWifiNetworkDesc = {"CWifiNetworkCodec", sizeof(NetList), kNetListRows, CountOf(kNetListRows),
                                      kParseDir};
const RecordCodec kWjWirelessDesc = {"CWJWirelessCodec", sizeof(Wj), kWjRows, CountOf(kWjRows), kBothDirs};
const RecordCodec kWjWirelessStateDesc = {"CWJWirelessStateCodec", sizeof(WjState), kWjStateRows,
                                          CountOf(kWjStateRows), kParseDir};
const RecordCodec kWjWirelessChannelDesc = {"CWJWirelessChannelCodec", sizeof(WjChannel), kWjChannelRows,
                                            CountOf(kWjChannelRows), kBuildDir};

const ConfigEntry kWifiEnableEntry = {"WIFI_ENABLE", &kWifiEnableDesc, kDevGetPlain, kDevSetPlain,
                                      "QVNET_GetWifiEnable", "QVNET_SetWifiEnable", 0};
const ConfigEntry kWifiConnTypeEntry = {"WIFI_AUTO", &kWifiConnTypeDesc, kDevGetPlain, kDevSetPlain,
                                        "QVNET_GetWifiConnType", "QVNET_SetWifiConnType", 0};
const ConfigEntry kWifiCfgEntry = {"WIFI_CONFIG", &kWifiCfgDesc, kDevGetPlain, kDevSetPlain, "QVNET_GetWifiCfg",
                                   "QVNET_SetWifiCfg", 0};
const ConfigEntry kWifiNetworkEntry = {"WIFI_NETWORK", &kWifiNetworkDesc, kDevGetPlain, kDevNoSet,
                                       "QVNET_ScanWifiNetwork", nullptr, 0};
// The Set core waits 5000 ms for this command whatever the frame passes.
const ConfigEntry kWjWirelessEntry = {"WJ_WIRELESS_CFG", &kWjWirelessDesc, kDevGetPlain,
                                      SetEnvelope{true, Arg::kNone, Arg::kNone, 5000}, "QVNET_GetWJWireless",
                                      "QVNET_SetWJWireless", 0};
const ConfigEntry kWjWirelessStateEntry = {"WJ_WIRELESS_STATE", &kWjWirelessStateDesc, kDevGetPlain, kDevNoSet,
                                           "QVNET_GetWJWirelessState", nullptr, 0};
const ConfigEntry kWjWirelessChannelEntry = {"WJ_WIRELESS_CHANNEL", &kWjWirelessChannelDesc, kDevNoGet,
                                             kDevSetPlain, nullptr, "QVNET_SetWJWirelessChannel", 0};

namespace {
const ConfigEntry* const kEntries[] = {
    &kWifiEnableEntry, &kWifiConnTypeEntry,    &kWifiCfgEntry,           &kWifiNetworkEntry,
    &kWjWirelessEntry, &kWjWirelessStateEntry, &kWjWirelessChannelEntry,
};
}  // namespace

ConfigTable WirelessConfigs() noexcept { return ConfigTable{kEntries, sizeof kEntries / sizeof kEntries[0]}; }

}  // namespace qvjson
