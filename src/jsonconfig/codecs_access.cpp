// Network access control: the trusted-address filter ("NETIPFILTER") and the web and
// RTSP service switches ("SECURITY_CENTER").
#include "jsonconfig/codecs_device.h"

namespace qvjson {

namespace {

using Filter = QVNET_IPFILTER_CFG;
using List = QVNET_IPFILTER_LIST;
using Security = QVNET_SECURITY_CFG;

// min(dwIPNum, 200) addresses; one the reply does not give as a text stays.
constexpr Field kListRows[] = {
    QVJ_NUM(List, dwIPNum),
    QVJ_TEXT_ARRAY(List, SZIP).KeepIfNotText().CountedBy(QVJ_COUNT(List, dwIPNum)),
};
// dwSize, BannedIP and the reserved bytes are the binary configuration's.
constexpr Field kFilterRows[] = {
    QVJ_NUM(Filter, dwType),
    QVJ_NUM(Filter, dwEnable),
    QVJ_OBJECT(Filter, TrustIP, kListRows),
};
constexpr Field kSecurityRows[] = {QVJ_NUM(Security, bWebEnable), QVJ_NUM(Security, bRTSPEnable)};

}  // namespace

const RecordCodec kIpFilterDesc = {"CIPFilterCfgCodec", sizeof(Filter), kFilterRows, CountOf(kFilterRows),
                                   kBothDirs};
const RecordCodec kSecurityDesc = {"CSecurityCfgCodec", sizeof(Security), kSecurityRows, CountOf(kSecurityRows),
                                   kBothDirs};

const ConfigEntry kIpFilterEntry = {"NETIPFILTER", &kIpFilterDesc, kDevGetPlain, kDevSetPlain,
                                    "QVNET_GetIPFilterCfg", "QVNET_SetIPFilterCfg", 0};
const ConfigEntry kSecurityEntry = {"SECURITY_CENTER", &kSecurityDesc, kDevGetPlain, kDevSetPlain,
                                    "QVNET_GetSecurityCfg", "QVNET_SetSecurityCfg", 0};

namespace {
const ConfigEntry* const kEntries[] = {&kIpFilterEntry, &kSecurityEntry};
}  // namespace

ConfigTable AccessConfigs() noexcept { return ConfigTable{kEntries, sizeof kEntries / sizeof kEntries[0]}; }

}  // namespace qvjson
