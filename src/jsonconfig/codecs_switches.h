// Device switches and channel states: the codecs of "DEVICE_ENABLE",
// "CHANNEL_RECORD_STATE", "CHANNEL_STREAM_STATE", "CHANNEL_TALK_LIST" and
// "ALGORITHM_CONFIG", their registry entries, and the switch lookups that other
// modules make on a QVNET_DEV_ENABLE_INFO.
#ifndef QV_JSONCONFIG_CODECS_SWITCHES_H
#define QV_JSONCONFIG_CODECS_SWITCHES_H

#include <cstdint>

#include "jsonconfig/codec_kit.h"
#include "qvnetsdk.h"

namespace qvjson {

extern const RecordCodec kDevEnableDesc;
extern const RecordCodec kChannelRecordStateDesc;
extern const RecordCodec kChannelStreamStateDesc;
extern const RecordCodec kChannelTalkListDesc;
extern const RecordCodec kAlgorithmConfigDesc;

// Registry entries. Exports of the family and what each hands to the cores:
//   QVNET_Dev_Enable (login, info*)                   Get, extra NULL, selector -1
//   QVNET_GetChannelRecordState (login, state*)       Get, extra NULL, selector -1
//   QVNET_GetChannelStreamState (login, state*)       Get, extra NULL, selector -1
//   QVNET_SetChannelStreamState (login, state*)       Set, channel -1, selector -1, 2000 ms
//   QVNET_ChannelTalkInfo (login, channel, list*)     Get, extra &channel, selector -1
//   QVNET_GetAlgorithmConfig (login, cfg*, channel)   Get, extra &channel, selector -1
//   QVNET_SetAlgorithmConfig (login, cfg*, channel)   Set, channel, selector -1, 2000 ms;
//                                                     a null cfg records INVALID_ARG
extern const ConfigEntry kDevEnableEntry;
extern const ConfigEntry kChannelRecordStateEntry;
extern const ConfigEntry kChannelStreamStateEntry;
extern const ConfigEntry kChannelTalkListEntry;
extern const ConfigEntry kAlgorithmConfigEntry;

ConfigTable SwitchesConfigs() noexcept;

// Switch names and bits other modules look for.
constexpr const char* kSwitchRecordDownload = "RC_DOWN";  // bit 0x1: record download offered
constexpr uint32_t kSwitchRecordDownloadBit = 0x1;
constexpr const char* kSwitchNetConfig = "NET_CFG";       // entry 3 only, bit 0x80: ask the
constexpr uint32_t kSwitchNetConfigBit = 0x80;            // network-card mode
constexpr unsigned kSwitchNetConfigIndex = 3;

// True when entry `index` of szEn holds exactly `name` (byte for byte,
// case-sensitive) and its mask has `bit` set.
bool DevEnableEntryOffers(const QVNET_DEV_ENABLE_INFO& info, unsigned index, const char* name,
                          uint32_t bit) noexcept;
// True when any of the entries does.
bool DevEnableOffers(const QVNET_DEV_ENABLE_INFO& info, const char* name, uint32_t bit) noexcept;

}  // namespace qvjson

// The codec classes, one per configuration type (Parse: 1 when the reply parsed and
// the record was filled, 0 with the record untouched; Build: 1 when the text and its
// NUL fitted the buffer, 0 with the buffer untouched).

class CDevEnableCodec : public CConfigCodec {
 public:
  CDevEnableCodec() : CConfigCodec(qvjson::kDevEnableEntry.name) {}
  int Parse(const char* json, QVNET_DEV_ENABLE_INFO* out) const {
    return qvjson::ParseInto(qvjson::kDevEnableDesc, json, out);
  }
};

class CChannelRecordStateCodec : public CConfigCodec {
 public:
  CChannelRecordStateCodec() : CConfigCodec(qvjson::kChannelRecordStateEntry.name) {}
  int Parse(const char* json, QVNET_CHANNEL_RECORD_STATE* out) const {
    return qvjson::ParseInto(qvjson::kChannelRecordStateDesc, json, out);
  }
};

class CChannelStreamStateCodec : public CConfigCodec {
 public:
  CChannelStreamStateCodec() : CConfigCodec(qvjson::kChannelStreamStateEntry.name) {}
  int Parse(const char* json, QVNET_CHANNEL_STREAM_STATE* out) const {
    return qvjson::ParseInto(qvjson::kChannelStreamStateDesc, json, out);
  }
  int Build(const QVNET_CHANNEL_STREAM_STATE* in, char* buf, int len) const {
    return qvjson::BuildFrom(qvjson::kChannelStreamStateDesc, in, buf, len);
  }
};

class CChannelTalkInfoCodec : public CConfigCodec {
 public:
  CChannelTalkInfoCodec() : CConfigCodec(qvjson::kChannelTalkListEntry.name) {}
  int Parse(const char* json, QVNET_CHANNEL_TALK_LIST* out) const {
    return qvjson::ParseInto(qvjson::kChannelTalkListDesc, json, out);
  }
};

class CAlgorithmConfigCodec : public CConfigCodec {
 public:
  CAlgorithmConfigCodec() : CConfigCodec(qvjson::kAlgorithmConfigEntry.name) {}
  int Parse(const char* json, QVNET_ALGORITHM_CONFIG* out) const {
    return qvjson::ParseInto(qvjson::kAlgorithmConfigDesc, json, out);
  }
  int Build(const QVNET_ALGORITHM_CONFIG* in, char* buf, int len) const {
    return qvjson::BuildFrom(qvjson::kAlgorithmConfigDesc, in, buf, len);
  }
};

#endif  // QV_JSONCONFIG_CODECS_SWITCHES_H
