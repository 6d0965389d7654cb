// The registry entry of one configuration type: its "Name", its codec, and what an
// export of the type hands to the request cores besides its record (the Get core's
// extra pointer and selector, the Set core's channel, selector and wait). The
// families' tables of entries are listed in config_registry.cpp.
#ifndef QV_JSONCONFIG_CONFIG_ENTRY_H
#define QV_JSONCONFIG_CONFIG_ENTRY_H

#include <cstddef>
#include <cstdint>
#include <vector>

namespace qvjson {

struct RecordCodec;

enum class GetExtra : uint8_t {
  kNone,     // NULL
  kChannel,  // the address of the export's channel argument
  kRecord,   // the record itself (the core reads request members from it)
};
enum class Arg : uint8_t {
  kNone,      // -1
  kArgument,  // the export's argument of that name
};

struct GetEnvelope {
  bool offered;        // the type has a Get export
  GetExtra extra;
  Arg selector;
};
struct SetEnvelope {
  bool offered;        // the type has a Set export
  Arg channel;         // "Channel" is sent when the channel is not -1
  Arg selector;
  uint32_t wait_ms;    // the wait passed to the Set core
};

enum : uint8_t {
  // The export records QVNET_ERROR_INVALID_ARG for a null record (every frame now
  // does so for every entry; the flag stays for the entries that name it).
  kNullRecordIsInvalidArg = 1,
  kUsesLoginCounts = 2,  // the codec counts by the call's login (Count::kLoginChannels)
  kBuildFailureIsBuildRequest = 4,  // a Set whose record is null or cannot be written as a
                                    // request records QVNET_ERROR_BUILD_REQUEST
};

// The counts of the device behind the login of the running export call, which the
// frame reads for entries flagged kUsesLoginCounts and holds for the call's thread

struct ConfigEntry {
  const char* name;             // the configuration's "Name" in the request envelope
  const RecordCodec* codec;
  GetEnvelope get;
  SetEnvelope set;
  const char* get_export;       // exports that carry the type (nullptr: none)
  const char* set_export;
  uint8_t flags;
  // Bytes of the call's text buffer both ways (0: kConfigTextBufferSize, 16384): a
  // configuration whose full document is larger names 65536.
  uint32_t buffer_size = 0;
};

// The configuration types of one family, in a stable order.
struct ConfigTable {
  const ConfigEntry* const* entries;
  size_t count;
};
// Every configuration type that has a codec, family after family (the families are
// listed in config_registry.cpp).
std::vector<const ConfigEntry*> AllConfigs();
// The entry of a configuration "Name" (compared as a whole, case-sensitive), or
// nullptr.
const ConfigEntry* FindConfig(const char* name) noexcept;

}  // namespace qvjson

#endif  // QV_JSONCONFIG_CONFIG_ENTRY_H
