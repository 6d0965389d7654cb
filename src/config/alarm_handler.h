// The device's alarm-handler body, in its small (248 bytes) and large (376 bytes)
// layouts, and the conversions between it and the public QVNET_ALARM_HANDLER.
//
// Every alarm block of a device is a head (its size depends on the block type)
// followed by one handler body. The layout is chosen per device: large when it has
// more than 16 channels or tells the extended alarm layout (attribute
// info_alarm_cfg_ext = 1). The two layouts differ only in the number of pairs (16 or
// 32), which moves every field after them; one table with a small and a large offset
// column describes both.
#ifndef QV_CONFIG_ALARM_HANDLER_H
#define QV_CONFIG_ALARM_HANDLER_H

#include <cstddef>
#include <cstdint>

#include "core/login_handles.h"
#include "qvnetsdk.h"

struct DevAlarmPair {
  uint32_t dwFirst;
  uint32_t dwSecond;
};

#define QV_DEV_ALARM_HANDLER_FIELDS(PAIRS)                                                              \
  uint32_t dwMask32A;                                                                                   \
  uint32_t dwWordA;                                                                                     \
  uint32_t dwMask32B;                                                                                   \
  uint32_t dwMask32C;                                                                                   \
  uint32_t dwMask16A;                                                                                   \
  uint32_t dwWordB;                                                                                     \
  DevAlarmPair stPairs[PAIRS];                                                                          \
  uint32_t dwActionBit1;                                                                                \
  uint32_t dwActionBit4;                                                                                \
  uint32_t dwActionBit10;                                                                               \
  uint32_t dwActionBit6;                                                                                \
  uint32_t dwActionBit2;                                                                                \
  uint32_t dwActionBit5;                                                                                \
  uint32_t dwActionBit3;                                                                                \
  uint32_t dwActionBit0;                                                                                \
  uint32_t dwActionBit8;                                                                                \
  uint32_t dwActionBit9;                                                                                \
  uint32_t dwActionBit7;                                                                                \
  uint32_t reserved1;                                                                                   \
  uint32_t dwWordC;                                                                                     \
  uint32_t dwByteA;                                                                                     \
  uint32_t dwByteB;                                                                                     \
  uint32_t dwWordD;                                                                                     \
  uint32_t dwByteC;                                                                                     \
  uint32_t dwMask16B;                                                                                   \
  uint8_t byByteD;                                                                                      \
  uint8_t byByteE;                                                                                      \
  uint8_t reserved2[2];                                                                                 \
  uint32_t dwWordE;                                                                                     \
  uint32_t dwActionBit11;                                                                               \
  uint32_t dwActionBit12;                                                                               \
  uint8_t reserved3[8];

struct DevAlarmHandlerSmall {
  QV_DEV_ALARM_HANDLER_FIELDS(16)
};
struct DevAlarmHandlerLarge {
  QV_DEV_ALARM_HANDLER_FIELDS(32)
};
#undef QV_DEV_ALARM_HANDLER_FIELDS

static_assert(sizeof(DevAlarmHandlerSmall) == 248, "the small alarm handler is 248 bytes");
static_assert(sizeof(DevAlarmHandlerLarge) == 376, "the large alarm handler is 376 bytes");

namespace alarmh {

enum class Layout : uint8_t { kSmall, kLarge };

constexpr uint32_t kActionCount = 13;
constexpr uint32_t kActionMask = 0x1FFFu;

inline uint32_t BodySize(Layout layout) { return layout == Layout::kLarge ? 376u : 248u; }
inline uint32_t PairCount(Layout layout) { return layout == Layout::kLarge ? 32u : 16u; }

// The byte offset of enable word `bit` (0..12) in a body of a layout.
uint32_t ActionWordOffset(Layout layout, uint32_t bit);

// The action mask of a body: bit b for every non-zero enable word b, ORed into *mask.
void GetActionFlags(const uint8_t* body, Layout layout, uint32_t* mask);
// Writes the thirteen enable words as 1 or 0 from the mask; bits 13..31 are ignored.
void SetActionFlags(uint8_t* body, Layout layout, uint32_t mask);

// The fields of a handler, for the codes that exchange only some of them.
enum Field : uint32_t {
  kFieldActions = 1u << 0,    // dwActions <-> the thirteen enable words
  kFieldOutputs1 = 1u << 1,   // byMask16A <-> dwMask16A
  kFieldValue1 = 1u << 2,     // dwWordB
  kFieldChannels1 = 1u << 3,  // byMask32A <-> dwMask32A
  kFieldValue2 = 1u << 4,     // dwWordA
  kFieldChannels2 = 1u << 5,  // byMask32C <-> dwMask32C
  kFieldChannels3 = 1u << 6,  // byMask32B <-> dwMask32B
  kFieldPairs = 1u << 7,      // stPairs (16 or 32 by layout)
  kFieldValue3 = 1u << 8,     // dwWordD
  kFieldOutputs2 = 1u << 9,   // byMask16B <-> dwMask16B
  kFieldSwitch1 = 1u << 10,   // byByteC <-> dwByteC
  kFieldSwitch2 = 1u << 11,   // byByteD <-> byte 0 of its word
  kFieldSwitch3 = 1u << 12,   // byByteE <-> byte 1 of the same word
  kFieldSwitch4 = 1u << 13,   // byByteA <-> dwByteA
  kFieldValue4 = 1u << 14,    // dwWordC
  kFieldSwitch5 = 1u << 15,   // byByteB <-> dwByteB
  kFieldValue5 = 1u << 16,    // dwWordE (only with Kind::wordE)
  kAllFields = (1u << 17) - 1,
};

// What a block type's handler carries.
struct Kind {
  uint32_t blockType;   // given to the supported-action mask
  uint32_t flagBits;    // bits of dwMask32A/B/C exchanged (in the large layout 32,
                        // unless exactFlagBits)
  bool wordE;           // dwWordE exchanged
  // Bits of dwMask16A/B exchanged (at most 16).
  uint32_t outputBits = 16;
  // The fields a read fills and a write sends (kField* bits).
  uint32_t getFields = kAllFields;
  uint32_t setFields = kAllFields;
  // flagBits holds in the large layout too (the device's channel count, say).
  bool exactFlagBits = false;
};

// Body (BodySize(layout) bytes) to public handler; the handler should be zero before.
void DecodeHandler(const uint8_t* body, Layout layout, const Kind& kind, QVNET_ALARM_HANDLER* out);
// The same over a device buffer of `length` bytes: false (nothing filled) when the
// buffer is shorter than a body of the layout.
bool DecodeHandler(const uint8_t* body, size_t length, Layout layout, const Kind& kind, QVNET_ALARM_HANDLER* out);
// Public handler into a body: every field the kind carries is written (a mask word
// is rebuilt from its flag bytes, bits past the fill count cleared); the words of
// fields it does not carry and the reserved bytes are left as they are.
void EncodeHandler(const QVNET_ALARM_HANDLER& in, Layout layout, const Kind& kind, uint8_t* body);

// The 956-byte handler of commands 57 to 63 over a large body of `length` bytes,
// through the same rows: every field but value 5 (dwWordE), pairs 0 to 15, flag
// elements below `channels` (channel arrays) and `outputs` (output arrays), at most
// 32 each. The read zeroes the handler first and fills the supported actions of the
// block type; false (nothing done) when the body is shorter than 376 bytes. The write
// leaves the words it does not carry (value 5, pairs 16 to 31, reserved) as they are.
bool DecodeHandlerEx(const uint8_t* body, size_t length, uint32_t blockType, uint32_t channels, uint32_t outputs,
                     QVNET_ALARM_HANDLER_EX* out);
bool EncodeHandlerEx(const QVNET_ALARM_HANDLER_EX& in, uint32_t channels, uint32_t outputs, uint8_t* body,
                     size_t length);

// Bits 0..bits-1 of a word as 0/1 bytes, and back (a non-zero byte sets its bit).
void SpreadBits(uint32_t word, uint32_t bits, uint8_t* out);
uint32_t GatherBits(const uint8_t* in, uint32_t bits);

// The device's layout: large above 16 channels or with info_alarm_cfg_ext = 1.
Layout DeviceLayout(LoginHandle login);
// The device's extension flag (attribute 31) alone.
bool AlarmCfgExt(LoginHandle login);

// The names of the thirteen action bits, for display.
const char* ActionName(uint32_t bit);

}  // namespace alarmh

#endif  // QV_CONFIG_ALARM_HANDLER_H
