// Reverse link ("REVERSE_LINK", Build only) and the registration servers
// ("REGSERVER_CFG"), whose servers travel counted by "nValidNum" on the way in and
// packed (free slots skipped) on the way out.
#include <algorithm>

#include "jsonconfig/codecs_device.h"

namespace qvjson {

namespace {

using RevLink = QVNET_REVLINK_CONFIG;
using RevEntry = QVNET_REVLINK_ENTRY;
using RvLink = QVNET_RVLINK_CONFIG;
using Server = QVNET_RVLINK_SERVER;

// Port and link count go out as signed integers.
constexpr Field kRevEntryRows[] = {
    QVJ_TEXT(RevEntry, ip),
    QVJ_NUM(RevEntry, port).WriteAs(Num::kInt),
    QVJ_NUM(RevEntry, linkcount).WriteAs(Num::kInt),
};
// min(validcount, capacity) addresses, none for a count of 0 or less.
constexpr Field kRevLinkRows[] = {
    QVJ_NUM(RevLink, validcount),
    QVJ_OBJECT_ARRAY(RevLink, info, kRevEntryRows).CountedBy(QVJ_COUNT(RevLink, validcount)),
};

// Written signed, read with either signedness so that what was sent reads back.
constexpr Field kServerRows[] = {
    QVJ_TEXT(Server, ServerIp),
    QVJ_NUM(Server, ServerPort).EitherSign(),
    QVJ_NUM(Server, enable).EitherSign(),
};
const RecordCodec kServerDesc = {"CRvLinkServerCodec", sizeof(Server), kServerRows, CountOf(kServerRows), kBothDirs};

constexpr Field kRvLinkRows[] = {
    QVJ_NUM(RvLink, dwEnable).EitherSign(),
};

// After "dwEnable": n = "nValidNum" (0 clears dwEnable; above the slot count counts
// as the slot count) servers into slots 0 to n - 1; the other slots stay.
bool ParseServers(const Json::Value& root, void* record) {
  RvLink* rec = static_cast<RvLink*>(record);
  const Json::Value* member = nullptr;
  if (Member(&root, "nValidNum", &member) == Read::kRefused) return false;
  uint32_t n = 0;
  if (ToUInt32(member, &n) == Read::kRefused) return false;
  if (n == 0) rec->dwEnable = 0;
  n = std::min<uint32_t>(n, QVNET_RVLINK_SERVER_NUM);
  const Json::Value* servers = nullptr;
  if (Member(&root, "ServerInfo", &servers) == Read::kRefused) return false;
  const Json::Value empty(Json::objectValue);
  for (uint32_t i = 0; i < n; ++i) {
    const Json::Value* item = nullptr;
    if (Element(servers, i, &item) == Read::kRefused) return false;
    if (ParseValue(kServerDesc, item != nullptr ? *item : empty, &rec->ServerInfo[i], sizeof(Server)) != 1) {
      return false;
    }
  }
  return true;
}

// The filled slots, packed in slot order, and their number.
bool BuildServers(const void* record, Json::Value* root) {
  const RvLink* rec = static_cast<const RvLink*>(record);
  Json::Value servers(Json::arrayValue);
  for (const Server& s : rec->ServerInfo) {
    if (s.ServerIp[0] == '\0') continue;
    Json::Value item;
    if (BuildValue(kServerDesc, &s, sizeof s, &item) != 1) return false;
    servers.append(std::move(item));
  }
  const Json::Int n = static_cast<Json::Int>(servers.size());
  if (n > 0) (*root)["ServerInfo"] = std::move(servers);
  (*root)["nValidNum"] = n;
  return true;
}

}  // namespace

const RecordCodec kRevLinkDesc = {"CRevLinkCodec", sizeof(RevLink), kRevLinkRows, CountOf(kRevLinkRows), kBuildDir};
const RecordCodec kRvLinkConfigDesc = {"CRvLinkConfigCodec", sizeof(RvLink), kRvLinkRows, CountOf(kRvLinkRows),
                                       kBothDirs, &ParseServers, nullptr, &BuildServers};

const ConfigEntry kRevLinkEntry = {"REVERSE_LINK", &kRevLinkDesc, kDevNoGet,
                                   SetEnvelope{true, Arg::kNone, Arg::kNone, 8000}, nullptr, "QVNET_SetRevLink", 0};
const ConfigEntry kRvLinkConfigEntry = {"REGSERVER_CFG", &kRvLinkConfigDesc, kDevGetPlain,
                                        SetEnvelope{true, Arg::kNone, Arg::kNone, 8000}, "QVNET_GetRvLinkConfig",
                                        "QVNET_SetRvLinkConfig", 0};

namespace {
const ConfigEntry* const kEntries[] = {&kRevLinkEntry, &kRvLinkConfigEntry};
}  // namespace

ConfigTable RevLinkConfigs() noexcept { return ConfigTable{kEntries, sizeof kEntries / sizeof kEntries[0]}; }

}  // namespace qvjson
