#include "jsonconfig/codecs_switches.h"

#include <cstring>

namespace qvjson {

namespace {

using DevEnable = QVNET_DEV_ENABLE_INFO;
using RecordState = QVNET_CHANNEL_RECORD_STATE;
using StreamState = QVNET_CHANNEL_STREAM_STATE;
using StreamItem = QVNET_STREAM_STATE_ITEM;
using TalkList = QVNET_CHANNEL_TALK_LIST;
using TalkItem = QVNET_TALK_ENCODE_ITEM;
using Algorithm = QVNET_ALGORITHM_CONFIG;

// "DEVICE_ENABLE" (read only): the names up to the first missing or null element of
// "szEn" (at most 64), then as many masks of "dwEnMask"; entries after the last name
// are not touched.
constexpr Field kDevEnableRows[] = {
    QVJ_NUM(DevEnable, nSize),
    QVJ_TEXT(DevEnable, szDevType),
    QVJ_TEXT_ARRAY(DevEnable, szEn).UntilNull(),
    QVJ_NUM_ARRAY(DevEnable, dwEnMask).CountedAsPrevious(),
};

// "CHANNEL_RECORD_STATE" (read only).
constexpr Field kRecordStateRows[] = {
    QVJ_NUM(RecordState, nSize),
    QVJ_NUM(RecordState, nChannelNum),
    QVJ_NUM(RecordState, dwRecordStateMask),
};

// "CHANNEL_STREAM_STATE": "nSize" is read only; "stream" holds min(nChannelNum, 32)
// entries both ways and is absent when nChannelNum < 1.
constexpr Field kStreamItemRows[] = {
    QVJ_NUM(StreamItem, nStreamState),
    QVJ_NUM(StreamItem, bModify),
};
constexpr Field kStreamStateRows[] = {
    QVJ_NUM(StreamState, nSize).ParseOnly(),
    QVJ_NUM(StreamState, nChannelNum),
    QVJ_OBJECT_ARRAY(StreamState, stream, kStreamItemRows).CountedBy(QVJ_COUNT(StreamState, nChannelNum)),
};

// "CHANNEL_TALK_LIST" (read only): nSupportNum stored as received, min(nSupportNum,
// 64) entries of "type".
constexpr Field kTalkItemRows[] = {
    QVJ_NUM(TalkItem, encodeType),
    QVJ_NUM(TalkItem, nAudioBit),
    QVJ_NUM(TalkItem, dwSampleRate),
};
constexpr Field kTalkListRows[] = {
    QVJ_NUM(TalkList, nSupportNum),
    QVJ_OBJECT_ARRAY(TalkList, type, kTalkItemRows).CountedBy(QVJ_COUNT(TalkList, nSupportNum)),
};

// "ALGORITHM_CONFIG": ten top-level integers, both ways.
constexpr Field kAlgorithmRows[] = {
    QVJ_NUM(Algorithm, nVoteRadius),   QVJ_NUM(Algorithm, nWidth),    QVJ_NUM(Algorithm, nObjHeight),
    QVJ_NUM(Algorithm, nPix),          QVJ_NUM(Algorithm, nForegroundTh),
    QVJ_NUM(Algorithm, nVoteThrd),     QVJ_NUM(Algorithm, nLearningRate),
    QVJ_NUM(Algorithm, nAreaThrd),     QVJ_NUM(Algorithm, nWaitThrd), QVJ_NUM(Algorithm, nDistThrd),
};

constexpr GetEnvelope kGetPlain{true, GetExtra::kNone, Arg::kNone};
constexpr GetEnvelope kGetChannel{true, GetExtra::kChannel, Arg::kNone};
constexpr SetEnvelope kNoSet{false, Arg::kNone, Arg::kNone, 0};

}  // namespace

const RecordCodec kDevEnableDesc = {"CDevEnableCodec", sizeof(DevEnable), kDevEnableRows,
                                    CountOf(kDevEnableRows), kParseDir};
const RecordCodec kChannelRecordStateDesc = {"CChannelRecordStateCodec", sizeof(RecordState), kRecordStateRows,
                                             CountOf(kRecordStateRows), kParseDir};
const RecordCodec kChannelStreamStateDesc = {"CChannelStreamStateCodec", sizeof(StreamState), kStreamStateRows,
                                             CountOf(kStreamStateRows), kBothDirs};
const RecordCodec kChannelTalkListDesc = {"CChannelTalkInfoCodec", sizeof(TalkList), kTalkListRows,
                                          CountOf(kTalkListRows), kParseDir};
const RecordCodec kAlgorithmConfigDesc = {"CAlgorithmConfigCodec", sizeof(Algorithm), kAlgorithmRows,
                                          CountOf(kAlgorithmRows), kBothDirs};

const ConfigEntry kDevEnableEntry = {"DEVICE_ENABLE", &kDevEnableDesc, kGetPlain, kNoSet,
                                     "QVNET_Dev_Enable", nullptr, 0};
const ConfigEntry kChannelRecordStateEntry = {"CHANNEL_RECORD_STATE", &kChannelRecordStateDesc, kGetPlain, kNoSet,
                                              "QVNET_GetChannelRecordState", nullptr, 0};
const ConfigEntry kChannelStreamStateEntry = {"CHANNEL_STREAM_STATE", &kChannelStreamStateDesc, kGetPlain,
                                              SetEnvelope{true, Arg::kNone, Arg::kNone, 2000},
                                              "QVNET_GetChannelStreamState", "QVNET_SetChannelStreamState", 0};
const ConfigEntry kChannelTalkListEntry = {"CHANNEL_TALK_LIST", &kChannelTalkListDesc, kGetChannel, kNoSet,
                                           "QVNET_ChannelTalkInfo", nullptr, 0};
const ConfigEntry kAlgorithmConfigEntry = {"ALGORITHM_CONFIG", &kAlgorithmConfigDesc, kGetChannel,
                                           SetEnvelope{true, Arg::kArgument, Arg::kNone, 2000},
                                           "QVNET_GetAlgorithmConfig", "QVNET_SetAlgorithmConfig",
                                           kNullRecordIsInvalidArg};

namespace {
const ConfigEntry* const kSwitchesEntries[] = {
    &kDevEnableEntry, &kChannelRecordStateEntry, &kChannelStreamStateEntry, &kChannelTalkListEntry,
    &kAlgorithmConfigEntry,
};
}  // namespace

ConfigTable SwitchesConfigs() noexcept {
  return ConfigTable{kSwitchesEntries, sizeof kSwitchesEntries / sizeof kSwitchesEntries[0]};
}

bool DevEnableEntryOffers(const QVNET_DEV_ENABLE_INFO& info, unsigned index, const char* name,
                          uint32_t bit) noexcept {
  if (name == nullptr || index >= QVNET_DEV_ENABLE_MAX_NUM) return false;
  const char* entry = info.szEn[index];
  // A name is the entry's text up to its NUL; an entry without one holds no name.
  const void* nul = std::memchr(entry, '\0', QVNET_DEV_ENABLE_NAME_LEN);
  if (nul == nullptr) return false;
  const size_t n = static_cast<size_t>(static_cast<const char*>(nul) - entry);
  return n == std::strlen(name) && std::memcmp(entry, name, n) == 0 && (info.dwEnMask[index] & bit) != 0;
}

bool DevEnableOffers(const QVNET_DEV_ENABLE_INFO& info, const char* name, uint32_t bit) noexcept {
  for (unsigned i = 0; i < QVNET_DEV_ENABLE_MAX_NUM; ++i) {
    if (DevEnableEntryOffers(info, i, name, bit)) return true;
  }
  return false;
}

}  // namespace qvjson
