// Alarm-handler bodies and their public form; the CDevConfig members that expose
// the action-mask converters.
#include "config/alarm_handler.h"

#include <cstring>

#include "config/dev_config.h"
#include "config/record_kit.h"

namespace alarmh {
namespace {

using reckit::GetU32;
using reckit::PutU32;

// Offsets of a field in the two layouts.
struct At {
  uint32_t small;
  uint32_t large;
  uint32_t in(Layout layout) const { return layout == Layout::kLarge ? large : small; }
};
#define AT(field) \
  At { static_cast<uint32_t>(offsetof(DevAlarmHandlerSmall, field)), static_cast<uint32_t>(offsetof(DevAlarmHandlerLarge, field)) }

// Enable word of action bit b, in the order of the bits (the body keeps them in
// another order).
const At kActionWords[kActionCount] = {
    AT(dwActionBit0), AT(dwActionBit1), AT(dwActionBit2),  AT(dwActionBit3),  AT(dwActionBit4),
    AT(dwActionBit5), AT(dwActionBit6), AT(dwActionBit7),  AT(dwActionBit8),  AT(dwActionBit9),
    AT(dwActionBit10), AT(dwActionBit11), AT(dwActionBit12),
};

// The handler's fields as rows: a flag array against its mask word, a run of pairs,
// or a plain value (body width 4 or 1, public width 4 or 1). A row names the field
// in both public handlers: QVNET_ALARM_HANDLER (420 bytes, command 7 and the event
// codes) and QVNET_ALARM_HANDLER_EX (956 bytes, commands 57 to 63), which keeps the
// same fields at other offsets with 32 elements in every flag array.
enum class RowType : uint8_t { kChannelFlags, kOutputFlags, kPairs, kValue };
constexpr uint32_t kNotCarried = 0xFFFFFFFFu;
struct Row {
  uint32_t field;
  RowType type;
  At at;
  uint32_t pub;
  uint32_t pubEx;  // kNotCarried: the 956-byte handler has no such field
  uint8_t bodyWidth;
  uint8_t pubWidth;
};
#define PUB(field) static_cast<uint32_t>(offsetof(QVNET_ALARM_HANDLER, field))
#define EX(field) static_cast<uint32_t>(offsetof(QVNET_ALARM_HANDLER_EX, field))
const Row kRows[] = {
    {kFieldOutputs1, RowType::kOutputFlags, AT(dwMask16A), PUB(byMask16A), EX(byOutputs1), 4, 0},
    {kFieldValue1, RowType::kValue, AT(dwWordB), PUB(dwWordB), EX(dwValue1), 4, 4},
    {kFieldChannels1, RowType::kChannelFlags, AT(dwMask32A), PUB(byMask32A), EX(byChannels1), 4, 0},
    {kFieldValue2, RowType::kValue, AT(dwWordA), PUB(dwWordA), EX(dwValue2), 4, 4},
    {kFieldChannels2, RowType::kChannelFlags, AT(dwMask32C), PUB(byMask32C), EX(byChannels2), 4, 0},
    {kFieldChannels3, RowType::kChannelFlags, AT(dwMask32B), PUB(byMask32B), EX(byChannels3), 4, 0},
    {kFieldPairs, RowType::kPairs, AT(stPairs), PUB(stPairs), EX(stPairs), 0, 0},
    {kFieldValue3, RowType::kValue, AT(dwWordD), PUB(dwWordD), EX(dwValue3), 4, 4},
    {kFieldOutputs2, RowType::kOutputFlags, AT(dwMask16B), PUB(byMask16B), EX(byOutputs2), 4, 0},
    {kFieldSwitch1, RowType::kValue, AT(dwByteC), PUB(byByteC), EX(bySwitch1), 4, 1},
    {kFieldSwitch2, RowType::kValue, AT(byByteD), PUB(byByteD), EX(bySwitch2), 1, 1},
    {kFieldSwitch3, RowType::kValue, AT(byByteE), PUB(byByteE), EX(bySwitch3), 1, 1},
    {kFieldSwitch4, RowType::kValue, AT(dwByteA), PUB(byByteA), EX(bySwitch4), 4, 1},
    {kFieldValue4, RowType::kValue, AT(dwWordC), PUB(dwWordC), EX(dwValue4), 4, 4},
    {kFieldSwitch5, RowType::kValue, AT(dwByteB), PUB(byByteB), EX(bySwitch5), 4, 1},
    {kFieldValue5, RowType::kValue, AT(dwWordE), PUB(dwWordE), kNotCarried, 4, 4},
};
#undef EX
#undef PUB
#undef AT

// Eight bits at a time: the 0/1 bytes of each byte value, as one 64-bit store.
struct SpreadTable {
  uint64_t v[256];
  SpreadTable() {
    for (uint32_t b = 0; b < 256; ++b) {
      uint64_t x = 0;
      for (uint32_t j = 0; j < 8; ++j)
        if (b & (1u << j)) x |= uint64_t{1} << (8 * j);
      v[b] = x;
    }
  }
};
const SpreadTable kSpread;

const char* const kActionNames[kActionCount] = {
    "record", "alarm out", "snapshot", "ptz link", "buzzer", "upload", "mail",
    "tour",   "message",   "voice",    "matrix",   "log",    "display",
};

}  // namespace

void SpreadBits(uint32_t word, uint32_t bits, uint8_t* out) {
  if (bits > 32) bits = 32;
  uint32_t j = 0;
  for (; j + 8 <= bits; j += 8) {
    // Byte order: bit j goes to out[j]; the table is built for a little-endian store.
    const uint64_t x = kSpread.v[(word >> j) & 0xFFu];
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    std::memcpy(out + j, &x, 8);
#else
    for (uint32_t k = 0; k < 8; ++k) out[j + k] = static_cast<uint8_t>(x >> (8 * k));
#endif
  }
  for (; j < bits; ++j) out[j] = static_cast<uint8_t>((word >> j) & 1u);
}

uint32_t GatherBits(const uint8_t* in, uint32_t bits) {
  if (bits > 32) bits = 32;
  uint32_t word = 0;
  uint32_t j = 0;
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
  // Eight bytes at a time: bit 7 of each byte set when the byte is non-zero, then
  // the eight flags multiplied together into the top byte (byte k to bit k).
  for (; j + 8 <= bits; j += 8) {
    uint64_t x;
    std::memcpy(&x, in + j, 8);
    const uint64_t low = 0x7F7F7F7F7F7F7F7Full;
    const uint64_t y = (((x & low) + low) | x) & 0x8080808080808080ull;
    word |= static_cast<uint32_t>(((y >> 7) * 0x0102040810204080ull) >> 56) << j;
  }
#endif
  for (; j < bits; ++j) word |= static_cast<uint32_t>(in[j] != 0) << j;
  return word;
}

uint32_t ActionWordOffset(Layout layout, uint32_t bit) {
  return bit < kActionCount ? kActionWords[bit].in(layout) : 0;
}

void GetActionFlags(const uint8_t* body, Layout layout, uint32_t* mask) {
  for (uint32_t b = 0; b < kActionCount; ++b)
    if (GetU32(body + kActionWords[b].in(layout)) != 0) *mask |= 1u << b;
}

void SetActionFlags(uint8_t* body, Layout layout, uint32_t mask) {
  for (uint32_t b = 0; b < kActionCount; ++b) PutU32(body + kActionWords[b].in(layout), (mask >> b) & 1u);
}

namespace {

static_assert(offsetof(QVNET_ALARM_HANDLER, dwActions) == 4 && offsetof(QVNET_ALARM_HANDLER_EX, dwActions) == 4,
              "both handlers keep their enabled actions in word 1");

// One conversion: which public handler, the fields, the flag bytes filled (channel
// arrays, output arrays) and the pairs.
struct Target {
  bool ex;
  uint32_t fields;
  uint32_t channels;
  uint32_t outputs;
  uint32_t pairs;
};

// The fields a kind exchanges in one direction: value 5 only when the kind carries it.
uint32_t FieldsOf(const Kind& kind, uint32_t fields) { return kind.wordE ? fields : fields & ~kFieldValue5; }

Target TargetOf(Layout layout, const Kind& kind, uint32_t fields) {
  const uint32_t channels =
      layout == Layout::kLarge && !kind.exactFlagBits ? 32u : (kind.flagBits > 32 ? 32u : kind.flagBits);
  const uint32_t outputs = kind.outputBits > 16 ? 16u : kind.outputBits;
  return Target{false, FieldsOf(kind, fields), channels, outputs, PairCount(layout)};
}

// The 956-byte handler: every field but value 5, the flags within the device's
// counts (at most 32), pairs 0 to 15.
Target TargetEx(uint32_t channels, uint32_t outputs) {
  return Target{true, kAllFields & ~kFieldValue5, channels > 32 ? 32u : channels, outputs > 32 ? 32u : outputs, 16};
}

uint32_t FillOf(const Row& row, const Target& t) {
  return row.type == RowType::kOutputFlags ? t.outputs : t.channels;
}

void DecodeRows(const uint8_t* body, Layout layout, const Target& t, uint8_t* pub) {
  if (t.fields & kFieldActions) {
    uint32_t mask;
    std::memcpy(&mask, pub + 4, 4);
    GetActionFlags(body, layout, &mask);
    std::memcpy(pub + 4, &mask, 4);
  }
  for (const Row& row : kRows) {
    const uint32_t at = t.ex ? row.pubEx : row.pub;
    if ((t.fields & row.field) == 0 || at == kNotCarried) continue;
    const uint8_t* word = body + row.at.in(layout);
    switch (row.type) {
      case RowType::kChannelFlags:
      case RowType::kOutputFlags:
        SpreadBits(GetU32(word), FillOf(row, t), pub + at);
        break;
      case RowType::kPairs:
        std::memcpy(pub + at, word, t.pairs * sizeof(DevAlarmPair));
        break;
      case RowType::kValue: {
        const uint32_t value = row.bodyWidth == 4 ? GetU32(word) : word[0];
        if (row.pubWidth == 4)
          PutU32(pub + at, value);
        else
          pub[at] = static_cast<uint8_t>(value);
        break;
      }
    }
  }
}

void EncodeRows(const uint8_t* pub, Layout layout, const Target& t, uint8_t* body) {
  if (t.fields & kFieldActions) SetActionFlags(body, layout, GetU32(pub + 4));
  for (const Row& row : kRows) {
    const uint32_t at = t.ex ? row.pubEx : row.pub;
    if ((t.fields & row.field) == 0 || at == kNotCarried) continue;
    uint8_t* word = body + row.at.in(layout);
    switch (row.type) {
      case RowType::kChannelFlags:
      case RowType::kOutputFlags:
        PutU32(word, GatherBits(pub + at, FillOf(row, t)));
        break;
      case RowType::kPairs:
        std::memcpy(word, pub + at, t.pairs * sizeof(DevAlarmPair));
        break;
      case RowType::kValue: {
        const uint32_t value = row.pubWidth == 4 ? GetU32(pub + at) : pub[at];
        if (row.bodyWidth == 4)
          PutU32(word, value);
        else
          word[0] = static_cast<uint8_t>(value);
        break;
      }
    }
  }
}

}  // namespace

void DecodeHandler(const uint8_t* body, Layout layout, const Kind& kind, QVNET_ALARM_HANDLER* out) {
  CDevConfig::GetSupportedActionMask(kind.blockType, &out->dwSupportedActions);
  DecodeRows(body, layout, TargetOf(layout, kind, kind.getFields), reinterpret_cast<uint8_t*>(out));
}

bool DecodeHandler(const uint8_t* body, size_t length, Layout layout, const Kind& kind, QVNET_ALARM_HANDLER* out) {
  if (body == nullptr || out == nullptr || length < BodySize(layout)) return false;
  DecodeHandler(body, layout, kind, out);
  return true;
}

void EncodeHandler(const QVNET_ALARM_HANDLER& in, Layout layout, const Kind& kind, uint8_t* body) {
  EncodeRows(reinterpret_cast<const uint8_t*>(&in), layout, TargetOf(layout, kind, kind.setFields), body);
}

bool DecodeHandlerEx(const uint8_t* body, size_t length, uint32_t blockType, uint32_t channels, uint32_t outputs,
                     QVNET_ALARM_HANDLER_EX* out) {
  if (body == nullptr || out == nullptr || length < BodySize(Layout::kLarge)) return false;
  std::memset(out, 0, sizeof *out);
  CDevConfig::GetSupportedActionMask(blockType, &out->dwSupportedActions);
  DecodeRows(body, Layout::kLarge, TargetEx(channels, outputs), reinterpret_cast<uint8_t*>(out));
  return true;
}

bool EncodeHandlerEx(const QVNET_ALARM_HANDLER_EX& in, uint32_t channels, uint32_t outputs, uint8_t* body,
                     size_t length) {
  if (body == nullptr || length < BodySize(Layout::kLarge)) return false;
  EncodeRows(reinterpret_cast<const uint8_t*>(&in), Layout::kLarge, TargetEx(channels, outputs), body);
  return true;
}

bool AlarmCfgExt(LoginHandle login) { return reckit::DeviceAttributeU32(login, info_alarm_cfg_ext) == 1; }

Layout DeviceLayout(LoginHandle login) {
  return reckit::ChannelCount(login) > 16 || AlarmCfgExt(login) ? Layout::kLarge : Layout::kSmall;
}

const char* ActionName(uint32_t bit) { return bit < kActionCount ? kActionNames[bit] : ""; }

}  // namespace alarmh

void CDevConfig::GetSupportedActionMask(uint32_t blockType, uint32_t* mask) {
  if (mask == nullptr) return;
  if ((blockType >= 243 && blockType <= 252) || (blockType >= 257 && blockType <= 260)) *mask = alarmh::kActionMask;
}

void CDevConfig::GetActionFlags(DevAlarmHandlerLarge body, uint32_t* mask) {
  if (mask != nullptr) alarmh::GetActionFlags(reinterpret_cast<const uint8_t*>(&body), alarmh::Layout::kLarge, mask);
}
void CDevConfig::GetActionFlags2(DevAlarmHandlerSmall body, uint32_t* mask) {
  if (mask != nullptr) alarmh::GetActionFlags(reinterpret_cast<const uint8_t*>(&body), alarmh::Layout::kSmall, mask);
}
void CDevConfig::SetActionFlags(DevAlarmHandlerLarge* body, uint32_t mask) {
  if (body != nullptr) alarmh::SetActionFlags(reinterpret_cast<uint8_t*>(body), alarmh::Layout::kLarge, mask);
}
void CDevConfig::SetActionFlags2(DevAlarmHandlerSmall* body, uint32_t mask) {
  if (body != nullptr) alarmh::SetActionFlags(reinterpret_cast<uint8_t*>(body), alarmh::Layout::kSmall, mask);
}
