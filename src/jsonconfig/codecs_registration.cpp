// Device registration and online users: the registration entry a device adds
// ("REGISTER_DEV"), its list ("OPRATE_REGISTER_DEV_LIST"), the users logged in to it
// with an operation on them ("OPRATE_USER_ONLINE") and the multi-user setting
// ("COMMAND_MULTIUSERCFG"). Texts a reply leaves out keep the host's contents.
#include "jsonconfig/codecs_device.h"

namespace qvjson {

namespace {

using Dev = QVNET_IVA_REGIST_DEV;
using DevList = QVNET_IVA_REGIST_DEV_LIST;
using User = QVNET_IVA_ONLINE_USER;
using Online = QVNET_IVA_ONLINE_CONFIG;
using Multi = QVNET_IVA_MULTI_USER_PARAM;

constexpr Field kDevRows[] = {
    QVJ_TEXT(Dev, ip).KeepIfMissing(),
    QVJ_TEXT(Dev, domainName).KeepIfMissing(),
    QVJ_NUM(Dev, port),
};
// min(validNum, 16) entries both ways; none for a count of 0 or less.
constexpr Field kDevListRows[] = {
    QVJ_NUM(DevList, validNum),
    QVJ_OBJECT_ARRAY(DevList, hostIP, kDevRows).CountedBy(QVJ_COUNT(DevList, validNum)),
};
constexpr Field kUserRows[] = {
    QVJ_NUM(User, id),
    QVJ_TEXT(User, ip).KeepIfMissing(),
    QVJ_TEXT(User, name).KeepIfMissing(),
};
constexpr Field kOnlineRows[] = {
    QVJ_NUM(Online, validNum),
    QVJ_NUM(Online, opt),
    QVJ_NUM(Online, blockTime),
    QVJ_OBJECT_ARRAY(Online, online, kUserRows).CountedBy(QVJ_COUNT(Online, validNum)),
};
constexpr Field kMultiRows[] = {QVJ_NUM(Multi, nSize), QVJ_NUM(Multi, nNum)};

}  // namespace

const RecordCodec kRegistDevDesc = {"CRegistDevCodec", sizeof(Dev), kDevRows, CountOf(kDevRows), kBuildDir};
const RecordCodec kRegistDevListDesc = {"CRegistDevListCodec", sizeof(DevList), kDevListRows, CountOf(kDevListRows),
                                        kBothDirs};
const RecordCodec kOnlineConfigDesc = {"COnlineConfigCodec", sizeof(Online), kOnlineRows, CountOf(kOnlineRows),
                                       kBothDirs};
const RecordCodec kMultiUserParamDesc = {"CMultiUserParamCodec", sizeof(Multi), kMultiRows, CountOf(kMultiRows),
                                         kBothDirs};

const ConfigEntry kRegistDevEntry = {"REGISTER_DEV", &kRegistDevDesc, kDevNoGet, kDevSetPlain, nullptr,
                                     "QVNET_IVA_RegistDev", 0};
const ConfigEntry kRegistDevListEntry = {"OPRATE_REGISTER_DEV_LIST", &kRegistDevListDesc, kDevGetPlain, kDevSetPlain,
                                         "QVNET_IVA_GetRegistDevList", "QVNET_IVA_SetRegistDevList", 0};
const ConfigEntry kOnlineConfigEntry = {"OPRATE_USER_ONLINE", &kOnlineConfigDesc, kDevGetPlain, kDevSetPlain,
                                        "QVNET_IVA_GetOnlineConfig", "QVNET_IVA_SetOnlineConfig", 0};
// The Get's channel is not sent (the core adds no member for this command).
const ConfigEntry kMultiUserParamEntry = {"COMMAND_MULTIUSERCFG", &kMultiUserParamDesc, kDevGetPlain,
                                          SetEnvelope{true, Arg::kArgument, Arg::kNone, 2000},
                                          "QVNET_IVA_GetMultiUserParam", "QVNET_IVA_SetMultiUserParam", 0};

namespace {
const ConfigEntry* const kEntries[] = {&kRegistDevEntry, &kRegistDevListEntry, &kOnlineConfigEntry,
                                       &kMultiUserParamEntry};
}  // namespace

ConfigTable RegistrationConfigs() noexcept { return ConfigTable{kEntries, sizeof kEntries / sizeof kEntries[0]}; }

}  // namespace qvjson
