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
// or a plain value (body width 4 or 1, public width 4 or 1).
enum class RowType : uint8_t { kChannelFlags, kOutputFlags, kPairs, kValue };
struct Row {
  uint32_t field;
  RowType type;
  At at;
  uint32_t pub;
  uint8_t bodyWidth;
  uint8_t pubWidth;
};
#define PUB(field) static_cast<uint32_t>(offsetof(QVNET_ALARM_HANDLER, field))
const Row kRows[] = {
    {kFieldOutputs1, RowType::kOutputFlags, AT(dwMask16A), PUB(byMask16A), 4, 0},
    {kFieldValue1, RowType::kValue, AT(dwWordB), PUB(dwWordB), 4, 4},
    {kFieldChannels1, RowType::kChannelFlags, AT(dwMask32A), PUB(byMask32A), 4, 0},
    {kFieldValue2, RowType::kValue, AT(dwWordA), PUB(dwWordA), 4, 4},
    {kFieldChannels2, RowType::kChannelFlags, AT(dwMask32C), PUB(byMask32C), 4, 0},
    {kFieldChannels3, RowType::kChannelFlags, AT(dwMask32B), PUB(byMask32B), 4, 0},
    {kFieldPairs, RowType::kPairs, AT(stPairs), PUB(stPairs), 0, 0},
    {kFieldValue3, RowType::kValue, AT(dwWordD), PUB(dwWordD), 4, 4},
    {kFieldOutputs2, RowType::kOutputFlags, AT(dwMask16B), PUB(byMask16B), 4, 0},
    {kFieldSwitch1, RowType::kValue, AT(dwByteC), PUB(byByteC), 4, 1},
    {kFieldSwitch2, RowType::kValue, AT(byByteD), PUB(byByteD), 1, 1},
    {kFieldSwitch3, RowType::kValue, AT(byByteE), PUB(byByteE), 1, 1},
    {kFieldSwitch4, RowType::kValue, AT(dwByteA), PUB(byByteA), 4, 1},
    {kFieldValue4, RowType::kValue, AT(dwWordC), PUB(dwWordC), 4, 4},
    {kFieldSwitch5, RowType::kValue, AT(dwByteB), PUB(byByteB), 4, 1},
    {kFieldValue5, RowType::kValue, AT(dwWordE), PUB(dwWordE), 4, 4},
};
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

void BitsToBytes(uint32_t word, uint32_t bits, uint8_t* out) { SpreadBits(word, bits, out); }
uint32_t BytesToBits(const uint8_t* in, uint32_t bits) { return GatherBits(in, bits); }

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

// The fields a kind exchanges in one direction: value 5 only when the kind carries it.
uint32_t FieldsOf(const Kind& kind, uint32_t fields) { return kind.wordE ? fields : fields & ~kFieldValue5; }

// Flag bytes a row's array exchanges.
uint32_t FillOf(const Row& row, Layout layout, const Kind& kind) {
  if (row.type == RowType::kOutputFlags) return kind.outputBits > 16 ? 16u : kind.outputBits;
  if (layout == Layout::kLarge && !kind.exactFlagBits) return 32u;
  return kind.flagBits > 32 ? 32u : kind.flagBits;
}

}  // namespace

void DecodeHandler(const uint8_t* body, Layout layout, const Kind& kind, QVNET_ALARM_HANDLER* out) {
  const uint32_t fields = FieldsOf(kind, kind.getFields);
  CDevConfig::GetSupportedActionMask(kind.blockType, &out->dwSupportedActions);
  if (fields & kFieldActions) GetActionFlags(body, layout, &out->dwActions);
  uint8_t* pub = reinterpret_cast<uint8_t*>(out);
  for (const Row& row : kRows) {
    if ((fields & row.field) == 0) continue;
    const uint8_t* word = body + row.at.in(layout);
    switch (row.type) {
      case RowType::kChannelFlags:
      case RowType::kOutputFlags:
        BitsToBytes(GetU32(word), FillOf(row, layout, kind), pub + row.pub);
        break;
      case RowType::kPairs:
        std::memcpy(pub + row.pub, word, PairCount(layout) * sizeof(DevAlarmPair));
        break;
      case RowType::kValue: {
        const uint32_t value = row.bodyWidth == 4 ? GetU32(word) : word[0];
        if (row.pubWidth == 4)
          PutU32(pub + row.pub, value);
        else
          pub[row.pub] = static_cast<uint8_t>(value);
        break;
      }
    }
  }
}

bool DecodeHandler(const uint8_t* body, size_t length, Layout layout, const Kind& kind, QVNET_ALARM_HANDLER* out) {
  if (body == nullptr || out == nullptr || length < BodySize(layout)) return false;
  DecodeHandler(body, layout, kind, out);
  return true;
}

void EncodeHandler(const QVNET_ALARM_HANDLER& in, Layout layout, const Kind& kind, uint8_t* body) {
  const uint32_t fields = FieldsOf(kind, kind.setFields);
  if (fields & kFieldActions) SetActionFlags(body, layout, in.dwActions);
  const uint8_t* pub = reinterpret_cast<const uint8_t*>(&in);
  for (const Row& row : kRows) {
    if ((fields & row.field) == 0) continue;
    uint8_t* word = body + row.at.in(layout);
    switch (row.type) {
      case RowType::kChannelFlags:
      case RowType::kOutputFlags:
        PutU32(word, BytesToBits(pub + row.pub, FillOf(row, layout, kind)));
        break;
      case RowType::kPairs:
        std::memcpy(word, pub + row.pub, PairCount(layout) * sizeof(DevAlarmPair));
        break;
      case RowType::kValue: {
        const uint32_t value = row.pubWidth == 4 ? GetU32(pub + row.pub) : pub[row.pub];
        if (row.bodyWidth == 4)
          PutU32(word, value);
        else
          word[0] = static_cast<uint8_t>(value);
        break;
      }
    }
  }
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
