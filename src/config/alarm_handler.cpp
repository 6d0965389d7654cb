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

const At kMask32A = AT(dwMask32A), kMask32B = AT(dwMask32B), kMask32C = AT(dwMask32C);
const At kMask16A = AT(dwMask16A), kMask16B = AT(dwMask16B);
const At kPairs = AT(stPairs);

// Plain words and bytes: body offset, public offset, body width, public width.
struct Value {
  At at;
  uint32_t pub;
  uint8_t bodyWidth;
  uint8_t pubWidth;
};
#define PUB(field) static_cast<uint32_t>(offsetof(QVNET_ALARM_HANDLER, field))
const Value kValues[] = {
    {AT(dwWordA), PUB(dwWordA), 4, 4}, {AT(dwWordB), PUB(dwWordB), 4, 4}, {AT(dwWordC), PUB(dwWordC), 4, 4},
    {AT(dwWordD), PUB(dwWordD), 4, 4}, {AT(dwByteA), PUB(byByteA), 4, 1}, {AT(dwByteB), PUB(byByteB), 4, 1},
    {AT(dwByteC), PUB(byByteC), 4, 1}, {AT(byByteD), PUB(byByteD), 1, 1}, {AT(byByteE), PUB(byByteE), 1, 1},
};
const At kWordE = AT(dwWordE);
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

void DecodeHandler(const uint8_t* body, Layout layout, const Kind& kind, QVNET_ALARM_HANDLER* out) {
  CDevConfig::GetSupportedActionMask(kind.blockType, &out->dwSupportedActions);
  GetActionFlags(body, layout, &out->dwActions);
  const uint32_t flags = layout == Layout::kLarge ? 32u : (kind.flagBits > 32 ? 32u : kind.flagBits);
  BitsToBytes(GetU32(body + kMask32A.in(layout)), flags, out->byMask32A);
  BitsToBytes(GetU32(body + kMask32B.in(layout)), flags, out->byMask32B);
  BitsToBytes(GetU32(body + kMask32C.in(layout)), flags, out->byMask32C);
  BitsToBytes(GetU32(body + kMask16A.in(layout)), 16, out->byMask16A);
  BitsToBytes(GetU32(body + kMask16B.in(layout)), 16, out->byMask16B);
  std::memcpy(out->stPairs, body + kPairs.in(layout), PairCount(layout) * sizeof(DevAlarmPair));
  uint8_t* pub = reinterpret_cast<uint8_t*>(out);
  for (const Value& v : kValues) {
    const uint32_t value = v.bodyWidth == 4 ? GetU32(body + v.at.in(layout)) : body[v.at.in(layout)];
    if (v.pubWidth == 4)
      PutU32(pub + v.pub, value);
    else
      pub[v.pub] = static_cast<uint8_t>(value);
  }
  if (kind.wordE) out->dwWordE = GetU32(body + kWordE.in(layout));
}

bool DecodeHandler(const uint8_t* body, size_t length, Layout layout, const Kind& kind, QVNET_ALARM_HANDLER* out) {
  if (body == nullptr || out == nullptr || length < BodySize(layout)) return false;
  DecodeHandler(body, layout, kind, out);
  return true;
}

void EncodeHandler(const QVNET_ALARM_HANDLER& in, Layout layout, const Kind& kind, uint8_t* body) {
  SetActionFlags(body, layout, in.dwActions);
  const uint32_t flags = layout == Layout::kLarge ? 32u : (kind.flagBits > 32 ? 32u : kind.flagBits);
  PutU32(body + kMask32A.in(layout), BytesToBits(in.byMask32A, flags));
  PutU32(body + kMask32B.in(layout), BytesToBits(in.byMask32B, flags));
  PutU32(body + kMask32C.in(layout), BytesToBits(in.byMask32C, flags));
  PutU32(body + kMask16A.in(layout), BytesToBits(in.byMask16A, 16));
  PutU32(body + kMask16B.in(layout), BytesToBits(in.byMask16B, 16));
  std::memcpy(body + kPairs.in(layout), in.stPairs, PairCount(layout) * sizeof(DevAlarmPair));
  const uint8_t* pub = reinterpret_cast<const uint8_t*>(&in);
  for (const Value& v : kValues) {
    const uint32_t value = v.pubWidth == 4 ? GetU32(pub + v.pub) : pub[v.pub];
    if (v.bodyWidth == 4)
      PutU32(body + v.at.in(layout), value);
    else
      body[v.at.in(layout)] = static_cast<uint8_t>(value);
  }
  if (kind.wordE) PutU32(body + kWordE.in(layout), in.dwWordE);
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
