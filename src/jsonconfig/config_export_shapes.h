// The shapes of the JSON configuration exports. Most exports do nothing but run the
// Get or Set frame (config_frames.h) with their configuration's registry entry; each
// kind of such an export is written once here, and an export of that kind is one
// line that names the export in full, its record and its entry:
//
//   QVJSON_GET_EXPORT(QVNET_GetPtzConfig, QVNET_PTZ_CONFIG, kPtzConfigEntry)
//
// defines QVNET_GetPtzConfig(lLoginID, QVNET_PTZ_CONFIG*) as the Get frame of
// qvjson::kPtzConfigEntry. The declarations stay in include/qvnetsdk/json.h; the
// definitions take C linkage from the extern "C" block they stand in. An export whose
// body is none of these shapes is written out in its family's file.
//
//   QVJSON_GET_EXPORT(name, Rec, entry)          (login, Rec*)
//   QVJSON_SET_EXPORT(name, Rec, entry)          (login, const Rec*)
//   QVJSON_CHANNEL_GET_EXPORT(name, Rec, entry)  (login, Rec*, int32_t channel)
//   QVJSON_CHANNEL_SET_EXPORT(name, Rec, entry)  (login, const Rec*, int32_t channel)
//   QVJSON_SELECTOR_GET_EXPORT(name, Rec, entry) (login, Rec*, int32_t selector)
//   QVJSON_SELECTOR_SET_EXPORT(name, Rec, entry) (login, const Rec*, int32_t selector)
//
// The channel forms hand their channel to the frame (ExportArgs::Channel), the
// selector forms their selector with no channel (ExportArgs::ChannelAndSelector(-1,
// selector)); what the frame does with either is the entry's.
//
// GetValuesExport and GetValueExport are the shapes of the Gets whose values travel
// in a private record.
#ifndef QV_JSONCONFIG_CONFIG_EXPORT_SHAPES_H
#define QV_JSONCONFIG_CONFIG_EXPORT_SHAPES_H

#include <cstdint>
#include <initializer_list>

#include "jsonconfig/config_frames.h"
#include "qvnetsdk.h"

#define QVJSON_GET_EXPORT(name, Rec, entry)                                   \
  QVNET_API QVNET_BOOL QVNET_CALL name(QVNET_HANDLE lLoginID, Rec* pRecord) { \
    return ::qvjson::GetConfigExport(::qvjson::entry, lLoginID, pRecord);     \
  }
#define QVJSON_SET_EXPORT(name, Rec, entry)                                         \
  QVNET_API QVNET_BOOL QVNET_CALL name(QVNET_HANDLE lLoginID, const Rec* pRecord) { \
    return ::qvjson::SetConfigExport(::qvjson::entry, lLoginID, pRecord);           \
  }
#define QVJSON_CHANNEL_GET_EXPORT(name, Rec, entry)                                                                \
  QVNET_API QVNET_BOOL QVNET_CALL name(QVNET_HANDLE lLoginID, Rec* pRecord, int32_t nChannel) {                    \
    return ::qvjson::GetConfigExport(::qvjson::entry, lLoginID, pRecord, ::qvjson::ExportArgs::Channel(nChannel)); \
  }
#define QVJSON_CHANNEL_SET_EXPORT(name, Rec, entry)                                                                \
  QVNET_API QVNET_BOOL QVNET_CALL name(QVNET_HANDLE lLoginID, const Rec* pRecord, int32_t nChannel) {              \
    return ::qvjson::SetConfigExport(::qvjson::entry, lLoginID, pRecord, ::qvjson::ExportArgs::Channel(nChannel)); \
  }
#define QVJSON_SELECTOR_GET_EXPORT(name, Rec, entry)                                             \
  QVNET_API QVNET_BOOL QVNET_CALL name(QVNET_HANDLE lLoginID, Rec* pRecord, int32_t nSelector) { \
    return ::qvjson::GetConfigExport(::qvjson::entry, lLoginID, pRecord,                         \
                                     ::qvjson::ExportArgs::ChannelAndSelector(-1, nSelector));   \
  }
#define QVJSON_SELECTOR_SET_EXPORT(name, Rec, entry)                                                   \
  QVNET_API QVNET_BOOL QVNET_CALL name(QVNET_HANDLE lLoginID, const Rec* pRecord, int32_t nSelector) { \
    return ::qvjson::SetConfigExport(::qvjson::entry, lLoginID, pRecord,                               \
                                     ::qvjson::ExportArgs::ChannelAndSelector(-1, nSelector));         \
  }

namespace qvjson {

// One value of a private record: the host's int32_t and the record's field for it.
template <class Call>
struct HostValue {
  int32_t* host;
  int32_t Call::*field;
};

// A Get whose values travel in a private record: the host's values seed the record
// (a request that carries them sends them), and the reply's values are written back
// only when the Get succeeded. A null output gives FALSE before any request, with the
// last error as it was.
template <class Call>
QVNET_BOOL GetValuesExport(const ConfigEntry& entry, LoginHandle login, std::initializer_list<HostValue<Call>> values) {
  for (const HostValue<Call>& v : values) {
    if (v.host == nullptr) return FALSE;
  }
  Call call{};
  for (const HostValue<Call>& v : values) call.*v.field = *v.host;
  if (!GetConfigExport(entry, login, &call)) return FALSE;
  for (const HostValue<Call>& v : values) *v.host = call.*v.field;
  return TRUE;
}
// The same for one value whose null output is refused as the frames refuse a null
// record: FALSE with QVNET_ERROR_INVALID_ARG, nothing sent.
template <class Call>
QVNET_BOOL GetValueExport(const ConfigEntry& entry, LoginHandle login, int32_t* value, int32_t Call::*field) {
  if (value == nullptr) return GetConfigExport(entry, login, static_cast<Call*>(nullptr));
  return GetValuesExport<Call>(entry, login, {{value, field}});
}

}  // namespace qvjson

#endif  // QV_JSONCONFIG_CONFIG_EXPORT_SHAPES_H
