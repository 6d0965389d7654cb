// Searched-out devices ("NVR_MODIFY_SEARCHINFO"): the network settings of a device
// the recorder found, identified by its protocol, address, port and credentials.
#include "jsonconfig/codecs_device.h"

namespace qvjson {

namespace {

using Dev = QVNET_SEARCHED_OUT_DEV_IP;
using NetCh = QVNET_NVR_NET_CHANNEL;

// The identifying fields; the address holds at most 15 characters, the credentials 63.
constexpr Field kBasicRows[] = {
    QVJ_NUM(NetCh, protocol).EitherSign(),
    QVJ_NUM(NetCh, Port),
    QVJ_TEXT(NetCh, ip).Bound(16),
    QVJ_TEXT(NetCh, UserName),
    QVJ_TEXT(NetCh, Password),
};
constexpr Field kNetRows[] = {
    QVJ_TEXT(Dev, ip), QVJ_TEXT(Dev, subnetMask), QVJ_TEXT(Dev, gateway), QVJ_TEXT(Dev, primaryDNS),
    QVJ_TEXT(Dev, secondaryDNS),
};
constexpr Field kDevRows[] = {
    QVJ_OBJECT(Dev, basicParam, kBasicRows),
    QVJ_NEST("netParam", kNetRows),
};

constexpr uint32_t kModifyWaitMs = 30000;

}  // namespace

const RecordCodec kSearchedOutDevDesc = {"CSearchedOutDevIPCodec", sizeof(Dev), kDevRows, CountOf(kDevRows),
                                         kBothDirs};

// The Get core sends the identifying fields from the record.
const ConfigEntry kSearchedOutDevEntry = {"NVR_MODIFY_SEARCHINFO", &kSearchedOutDevDesc,
                                          GetEnvelope{true, GetExtra::kRecord, Arg::kNone},
                                          SetEnvelope{true, Arg::kNone, Arg::kNone, kModifyWaitMs},
                                          "QVNET_GetSearchedOutDevIP", "QVNET_SetSearchedOutDevIP", 0};

namespace {
const ConfigEntry* const kEntries[] = {&kSearchedOutDevEntry};
}  // namespace

ConfigTable SearchConfigs() noexcept { return ConfigTable{kEntries, sizeof kEntries / sizeof kEntries[0]}; }

}  // namespace qvjson
