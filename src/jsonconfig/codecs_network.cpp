// Network interfaces and remote-access services: the network cards' mode and
// addresses, the mobile dial-up link, UPnP, the RTSP addresses, DDNS registration
// and state, and the P2P service.
#include "jsonconfig/codecs_device.h"
#include "jsonconfig/config_frames.h"
#include "jsonconfig/net_card_mode.h"

namespace qvjson {

namespace {

using CardMode = QVNET_NET_CARD_MODE;
using CardIp = QVNET_NET_CARD_IP;
using CardIpInfo = QVNET_NET_CARD_IP_INFO;
using G3 = QVNET_3G_CFG;
using Upnp = QVNET_UPNP_STATE;
using Rtsp = QVNET_RTSP_CFG;
using DdnsServer = QVNET_DDNS_SERVER;
using DdnsRegister = QVNET_DDNS_REGISTER;
using DdnsState = QVNET_DDNS_STATE;
using P2p = QVNET_P2P_SERVICE_CFG;

constexpr Field kCardModeRows[] = {QVJ_NUM(CardMode, nSize), QVJ_NUM(CardMode, nMode)};
constexpr Field kCardIpRows[] = {
    QVJ_TEXT(CardIp, sUseIPAddr), QVJ_TEXT(CardIp, sUseIPMask), QVJ_TEXT(CardIp, sUseGatewayIP),
    QVJ_TEXT(CardIp, sCfgIPAddr), QVJ_TEXT(CardIp, sCfgIPMask), QVJ_TEXT(CardIp, sCfgGatewayIP),
};
constexpr Field kCardIpInfoRows[] = {
    QVJ_NUM(CardIpInfo, nSize),
    QVJ_NUM(CardIpInfo, nCardNum),
    QVJ_OBJECT_ARRAY(CardIpInfo, ipInfo, kCardIpRows).CountedBy(QVJ_COUNT(CardIpInfo, nCardNum)),
};
constexpr Field k3gRows[] = {
    QVJ_NUM(G3, nSize),           QVJ_NUM(G3, bEnable),          QVJ_NUM(G3, nType),
    QVJ_TEXT(G3, szAccessPoint),  QVJ_TEXT(G3, szDialNumbers),   QVJ_TEXT(G3, szAccount),
    QVJ_TEXT(G3, szPsw),          QVJ_TEXT(G3, szIP),            QVJ_NUM(G3, nSignalIntensity),
    QVJ_NUM(G3, nOnlineState),    QVJ_NUM(G3, nSimCard),
};
constexpr Field kUpnpRows[] = {QVJ_NUM(Upnp, nSize), QVJ_NUM(Upnp, nState)};
constexpr Field kRtspRows[] = {
    QVJ_NUM(Rtsp, nSize),
    QVJ_NUM(Rtsp, nValidNum),
    QVJ_TEXT_ARRAY(Rtsp, chRstpUrl).CountedBy(QVJ_COUNT(Rtsp, nValidNum)),
};
constexpr Field kDdnsServerRows[] = {
    QVJ_NUM(DdnsServer, dwId),          QVJ_NUM(DdnsServer, bEnable),       QVJ_TEXT(DdnsServer, szServerType),
    QVJ_TEXT(DdnsServer, szServerIp),   QVJ_NUM(DdnsServer, dwServerPort),  QVJ_TEXT(DdnsServer, szDomainName),
    QVJ_TEXT(DdnsServer, szUserName),   QVJ_TEXT(DdnsServer, szUserPsw),    QVJ_TEXT(DdnsServer, szAlias),
    QVJ_NUM(DdnsServer, dwAlivePeriod),
};
constexpr Field kDdnsRegisterRows[] = {
    QVJ_NUM(DdnsRegister, nSize),
    QVJ_NUM(DdnsRegister, nCmd),
    QVJ_OBJECT(DdnsRegister, struDdnsServer, kDdnsServerRows),
};
// Every slot is read whatever the count says; the kinds hold at most 30 characters.
constexpr Field kDdnsStateRows[] = {
    QVJ_NUM(DdnsState, nSize),
    QVJ_NUM(DdnsState, nValidNum),
    QVJ_TEXT_ARRAY(DdnsState, ddnsType).Bound(31),
    QVJ_NUM_ARRAY(DdnsState, nState),
};
// A DeviceID or Password that is not a JSON string keeps the host's text.
constexpr Field kP2pRows[] = {
    QVJ_NUM(P2p, Enable),
    QVJ_NUM(P2p, LocalPort),
    QVJ_NUM(P2p, ConnectState),
    QVJ_NUM(P2p, TransferPlan),
    QVJ_NUM(P2p, AccountShare),
    QVJ_TEXT(P2p, DeviceID).KeepIfNotText(),
    QVJ_TEXT(P2p, Password).KeepIfNotText(),
};

}  // namespace

const RecordCodec kNetCardModeDesc = {"CNetCardModeCodec", sizeof(CardMode), kCardModeRows, CountOf(kCardModeRows),
                                      kBothDirs};
const RecordCodec kNetCardIpInfoDesc = {"CNetCardIPInfoCodec", sizeof(CardIpInfo), kCardIpInfoRows,
                                        CountOf(kCardIpInfoRows), kParseDir};
const RecordCodec k3gCfgDesc = {"C3GCfgCodec", sizeof(G3), k3gRows, CountOf(k3gRows), kBothDirs};
const RecordCodec kUpnpStateDesc = {"CUpnpStateCodec", sizeof(Upnp), kUpnpRows, CountOf(kUpnpRows), kParseDir};
const RecordCodec kRtspCfgDesc = {"CRtspCfgCodec", sizeof(Rtsp), kRtspRows, CountOf(kRtspRows), kParseDir};
const RecordCodec kDdnsRegisterDesc = {"CDdnsRegisterCodec", sizeof(DdnsRegister), kDdnsRegisterRows,
                                       CountOf(kDdnsRegisterRows), kBuildDir};
const RecordCodec kDdnsStateDesc = {"CDdnsStateCodec", sizeof(DdnsState), kDdnsStateRows, CountOf(kDdnsStateRows),
                                    kParseDir};
const RecordCodec kP2pServiceDesc = {"CP2PSeviceCfgCodec", sizeof(P2p), kP2pRows, CountOf(kP2pRows), kBothDirs};

const ConfigEntry kNetCardModeEntry = {"NET_CARD_MODE", &kNetCardModeDesc, kDevGetPlain, kDevSetPlain,
                                       "QVNET_GetNetCardMode", "QVNET_SetNetCardMode", 0};
const ConfigEntry kNetCardIpInfoEntry = {"NET_CARD_IP_INFO", &kNetCardIpInfoDesc, kDevGetPlain, kDevNoSet,
                                         "QVNET_GetNetCardIPInfo", nullptr, 0};
const ConfigEntry k3gCfgEntry = {"3G_CONFIG", &k3gCfgDesc, kDevGetPlain, kDevSetPlain, "QVNET_Get3GCfg",
                                 "QVNET_Set3GCfg", 0};
const ConfigEntry kUpnpStateEntry = {"UPNP_STATE", &kUpnpStateDesc, kDevGetPlain, kDevNoSet, "QVNET_GetUpnpState",
                                     nullptr, 0};
const ConfigEntry kRtspCfgEntry = {"RTSP_CONFIG", &kRtspCfgDesc, kDevGetPlain, kDevNoSet, "QVNET_GetRtspCfg",
                                   nullptr, 0};
const ConfigEntry kDdnsRegisterEntry = {"DDNS_REGISTER", &kDdnsRegisterDesc, kDevNoGet, kDevSetPlain, nullptr,
                                        "QVNET_DdnsRegister", 0};
const ConfigEntry kDdnsStateEntry = {"DDNS_STATE", &kDdnsStateDesc, kDevGetPlain, kDevNoSet, "QVNET_GetDdnsState",
                                     nullptr, 0};
const ConfigEntry kP2pServiceEntry = {"P2P_SERVICE", &kP2pServiceDesc, kDevGetPlain, kDevSetPlain,
                                      "QVNET_GetP2PSeviceCfg", "QVNET_SetP2PSeviceCfg", 0};

namespace {
const ConfigEntry* const kEntries[] = {
    &kNetCardModeEntry,  &kNetCardIpInfoEntry, &k3gCfgEntry,     &kUpnpStateEntry,
    &kRtspCfgEntry,      &kDdnsRegisterEntry,  &kDdnsStateEntry, &kP2pServiceEntry,
};
}  // namespace

ConfigTable NetworkConfigs() noexcept { return ConfigTable{kEntries, sizeof kEntries / sizeof kEntries[0]}; }

}  // namespace qvjson

QVNET_BOOL QvGetNetCardMode(LoginHandle login, QVNET_NET_CARD_MODE* mode) {
  return qvjson::GetConfigExport(qvjson::kNetCardModeEntry, login, mode);
}
