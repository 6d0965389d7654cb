// The conversions of the device-state query that need no device: the framed replies
// of the device-state request and the texts of the system-information and text
// requests. Each writes only inside the record it is given and reads only the bytes
// it is given; they are shared by the query, its fuzz targets and its benchmarks.
#ifndef QV_CONFIG_DEV_STATE_PARSE_H
#define QV_CONFIG_DEV_STATE_PARSE_H

#include <cstddef>
#include <cstdint>

#include "qvnetsdk.h"

// The 32-byte head of a device-state reply: class at byte 0, text length at 4, item at 8.
constexpr uint32_t kDevStateHeadSize = 32;
constexpr uint8_t kDevStateClass = 0xB1;
constexpr uint8_t kDevStateClassAddresses = 0xB5;

// What the device-state callback knows of its device and caller.
struct DevStateReplyTarget {
  int32_t type = 0;            // the state type asked for
  void* buffer = nullptr;      // the caller's buffer
  uint32_t size = 0;           // its size
  int32_t channelCount = 0;    // the device's (type 1)
  int32_t alarmInCount = 0;    // the device's (type 1)
};

// Converts a device-state reply (types 1-3, 5-7, 12 and 23) into the caller's buffer.
// True with *retLen set when converted; false when the reply is to be dropped (the
// buffer may then hold a partial record only for type 7, whose buffer is zeroed first).
bool ConvertDevStateReply(const DevStateReplyTarget& target, const uint8_t* data, int32_t length, intptr_t param,
                          uint32_t* retLen);

// The language number of a name of the table, or -1.
int32_t LanguageNumber(const char* name);
// Type 16: the first "&&" item's "|" words as language numbers. 0 or -1.
int32_t ParseLanguageList(const char* text, QVNET_DEVSTATE_LANGUAGE_LIST* record);
// Type 17's "SupportItem:" scan: bit 0 PAL, bit 1 NTSC; 3 for anything else.
uint32_t ParseVideoStandards(const char* text, size_t length);
// Type 18: the two "::" words. 0 or -1.
int32_t ParseTwoTexts(const char* text, QVNET_DEVSTATE_TWO_TEXTS_INFO* record);
// Type 19: the named item table. 0 or -1 (the record then holds the items read).
int32_t ParseNamedItemTable(const char* text, QVNET_DEVSTATE_NAMED_ITEM_TABLE* record);
// Type 21: the snapshot abilities. 0 or -1.
int32_t ParseSnapAbility(const char* text, QVNET_DEVSTATE_SNAP_ABILITY_INFO* record);
// Type 28: the trade and exception type names (record zeroed first).
void ParseTradeTypes(const char* text, size_t length, QVNET_DEVSTATE_TRADE_TYPE_LIST* record);

#endif  // QV_CONFIG_DEV_STATE_PARSE_H
