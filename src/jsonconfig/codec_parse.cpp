// Parse: a device's reply into the host's record, row by row, on a private copy of
// the record that reaches the host's record only when the whole reply was read.
#include <cstring>
#include <string>

#include "core/text_utils.h"
#include "jsonconfig/codec_kit.h"
#include "jsonconfig/codec_record.h"

namespace qvjson {

using namespace kit;

namespace {

bool AsciiEqualNoCase(const char* a, const char* b, size_t n) {
  for (size_t i = 0; i < n; ++i) {
    unsigned char x = static_cast<unsigned char>(a[i]);
    unsigned char y = static_cast<unsigned char>(b[i]);
    if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

bool ParseRows(const Field* rows, uint16_t count, const Json::Value* object, uint8_t* base);
bool ParseBitList(const Field& f, const Json::Value* v, uint8_t* at);
bool ParseArray(const Field& f, const Json::Value* v, uint8_t* at, uint8_t* owner, uint32_t outer,
                RowState* state);

bool ParseScalar(const Field& f, const Json::Value* v, uint8_t* at) {
  if (IsReal(f.ctype)) {
    double d;
    if (ToReal(v, &d) == Read::kRefused) return false;
    return StoreReal(at, f.ctype, d);
  }
  if (f.read == Num::kUInt) {
    uint32_t x;
    if (ToUInt32(v, &x) == Read::kRefused) return false;
    StoreBits(at, f.ctype, x);
    return true;
  }
  if (f.read == Num::kBool) {
    if (v == nullptr) {
      StoreBits(at, f.ctype, 0);
      return true;
    }
    if (v->isBool()) {
      StoreBits(at, f.ctype, v->asBool() ? 1u : 0u);
      return true;
    }
    double d;
    if (!v->isNumeric() || ToReal(v, &d) != Read::kValue) return false;
    StoreBits(at, f.ctype, d != 0.0 ? 1u : 0u);
    return true;
  }
  if (f.read == Num::kAny32) {
    uint32_t u;
    if (ToAnyWord(v, &u) == Read::kRefused) return false;
    StoreBits(at, f.ctype, u);
    return true;
  }
  int32_t x;
  if (ToInt32(v, &x) == Read::kRefused) return false;
  StoreBits(at, f.ctype, static_cast<uint32_t>(x));
  return true;
}

bool ParseTextField(const Field& f, const Json::Value* v, uint8_t* at) {
  if ((f.text_flags & kTextOnlyFromText) && (v == nullptr || !v->isString())) return true;
  const char* s = nullptr;
  size_t n = 0;
  const Read r = ToText(v, &s, &n);
  if (r == Read::kRefused) return false;
  if (r == Read::kMissing && (f.text_flags & kTextKeepIfMissing)) return true;
  if (f.text_flags & kTextHostCodePage) {
    // The first text_size bytes of UTF-8, converted; the field takes as many bytes
    // of the result, the rest zero (a character cut by that bound comes out as '?').
    char* dst = reinterpret_cast<char*>(at);
    std::memset(dst, 0, f.text_size);
    if (n == 0) return true;
    const size_t take = n < f.text_size ? n : f.text_size;
    std::string utf8(s, take);
    std::string ansi(take + 1, '\0');
    const int got = Utf8ToAnsi(utf8.c_str(), &ansi[0], static_cast<int>(ansi.size()));
    if (got > 0) std::memcpy(dst, ansi.data(), static_cast<size_t>(got) < take ? static_cast<size_t>(got) : take);
    return true;
  }
  char* dst = reinterpret_cast<char*>(at);
  if (!CopyText(s, n, dst, f.text_bound, (f.text_flags & kTextRejectOverlong) ? TextFit::kReject : TextFit::kCut)) {
    return false;
  }
  if (f.text_flags & kTextPadNul) {
    const size_t used = strnlen(dst, f.text_bound);
    std::memset(dst + used, 0, f.text_bound - used);
  }
  return true;
}

bool ParseEnum(const Field& f, const Json::Value* v, uint8_t* at) {
  const char* s = nullptr;
  size_t n = 0;
  const Read r = ToText(v, &s, &n);
  if (r == Read::kRefused || f.names == nullptr) return false;
  int32_t value = 0;
  if (r == Read::kValue && !FindEnumName(*f.names, s, n, &value)) {
    if (f.names->reject_unknown) return false;
    value = f.names->unknown_value;
  }
  StoreBits(at, f.ctype, static_cast<uint32_t>(value));
  return true;
}

// One value of a row's own shape (`shape` is the row's shape, or its element shape
// for an array element).
bool ParseValueOf(const Field& f, Shape shape, const Json::Value* v, uint8_t* at, uint8_t* owner,
                  uint32_t index) {
  switch (shape) {
    case Shape::kScalar:
      return ParseScalar(f, v, at);
    case Shape::kText:
      return ParseTextField(f, v, at);
    case Shape::kEnum:
      return ParseEnum(f, v, at);
    case Shape::kObject:
      if (v != nullptr && !v->isObject()) return false;
      if (f.flagged) StoreBits(owner + f.select_offset, f.select_ctype, v != nullptr ? 1u : 0u);
      return ParseRows(f.sub, f.sub_count, v, at);
    case Shape::kSwitch: {
      const Variant* c = FindVariant(f, owner);
      if (c == nullptr) return true;  // no configuration for this selector
      if (v != nullptr && !v->isObject()) return false;
      return ParseRows(c->rows, c->count, v, at);
    }
    case Shape::kBitList:
      return ParseBitList(f, v, at);
    case Shape::kArray: {
      // An element of an array of arrays: the inner row counts by the outer index.
      if (f.sub == nullptr) return false;
      const Field& inner = f.sub[0];
      RowState unused;
      return ParseArray(inner, v, at + inner.offset, owner, index, &unused);
    }
    case Shape::kCustom:
      return f.custom_parse == nullptr || f.custom_parse(v, at, owner);
  }
  return false;
}

// An element of a kPresent array counts when it is not null and, for an array of
// arrays, holds at least the inner row's minimum of elements.
bool ElementPresent(const Field& f, const Json::Value* e) {
  if (e == nullptr) return false;
  if (f.elem == Shape::kArray && f.sub != nullptr && e->isArray() && e->size() < f.sub[0].min_elems) return false;
  return true;
}

void StoreCount(const Field& f, uint8_t* owner, uint32_t outer, uint32_t n) {
  uint8_t* p = owner + f.count.offset + static_cast<size_t>(f.count.index_stride) * outer;
  StoreBits(p, f.count.ctype, n);
}

bool ParseArray(const Field& f, const Json::Value* v, uint8_t* at, uint8_t* owner, uint32_t outer,
                RowState* state) {
  if (v != nullptr && !v->isArray()) return false;
  if (v != nullptr && f.min_elems > 0 && v->size() < f.min_elems) v = nullptr;  // too short: absent
  const bool counting = f.count.mode == Count::kPresent || f.count.mode == Count::kTaken;
  const uint32_t limit = counting ? f.capacity : ArrayLimit(f, owner, outer, *state);
  uint32_t taken = 0;
  uint32_t present = 0;
  for (uint32_t i = 0; i < limit; ++i) {
    const Json::Value* e = nullptr;
    Element(v, i, &e);  // v is null or an array: absent elements read as missing
    if (f.count.mode == Count::kUntilNull && e == nullptr) break;
    if (f.count.mode == Count::kPresent && !ElementPresent(f, e)) continue;
    taken = i + 1;
    ++present;
    if (f.gate != nullptr && !f.gate(owner, i)) continue;
    if (!ParseValueOf(f, f.elem, e, at + static_cast<size_t>(i) * f.stride, owner, i)) return false;
  }
  if (f.count.mode == Count::kPresent) StoreCount(f, owner, outer, present);
  if (f.count.mode == Count::kTaken) {
    const uint32_t size = v == nullptr ? 0u : v->size();
    StoreCount(f, owner, outer, size < f.capacity ? size : f.capacity);
  }
  state->previous = taken;
  return true;
}
// The number of a bit list's element: an integer, or a name of the row's table
// (false with *known = false for an unknown name).
bool BitNumber(const Field& f, const Json::Value* e, int64_t* n, bool* known) {
  *known = true;
  if (f.names == nullptr) {
    int32_t x;
    if (ToInt32(e, &x) == Read::kRefused) return false;
    *n = x;
    return true;
  }
  const char* s = nullptr;
  size_t len = 0;
  if (ToText(e, &s, &len) == Read::kRefused) return false;
  int32_t value = 0;
  *known = FindEnumName(*f.names, s, len, &value);
  *n = value;
  return true;
}

bool ParseBitList(const Field& f, const Json::Value* v, uint8_t* at) {
  if (v != nullptr && !v->isArray()) return false;
  const uint32_t words = f.bit_words == 0 ? 1u : f.bit_words;
  uint32_t mask[8] = {};
  const uint32_t size = v == nullptr ? 0u : v->size();
  const uint32_t limit = size < f.capacity ? size : f.capacity;
  for (uint32_t i = 0; i < limit; ++i) {
    const Json::Value* e = nullptr;
    Element(v, i, &e);
    if (e == nullptr) continue;
    int64_t n = 0;
    bool known = true;
    if (!BitNumber(f, e, &n, &known)) return false;
    if (!known || n < 0) continue;  // a negative channel names no channel
    const uint32_t bit = static_cast<uint32_t>(n % (32 * words));
    mask[bit / 32] |= 1u << (bit % 32);
  }
  std::memcpy(at, mask, 4 * words);
  return true;
}

bool ParseRows(const Field* rows, uint16_t count, const Json::Value* object, uint8_t* base) {
  RowState state;
  for (uint16_t k = 0; k < count; ++k) {
    const Field& r = rows[k];
    if (!(r.dir & kParseDir)) continue;
    const Json::Value* m = nullptr;
    if (Member(object, r.key, &m) == Read::kRefused) return false;
    uint8_t* at = base + r.offset;
    const bool ok = r.shape == Shape::kArray ? ParseArray(r, m, at, base, 0, &state)
                                             : ParseValueOf(r, r.shape, m, at, base, 0);
    if (!ok) return false;
  }
  return true;
}

}  // namespace

bool FindEnumName(const EnumNames& names, const char* s, size_t len, int32_t* value) noexcept {
  for (uint16_t i = 0; i < names.count; ++i) {
    const char* name = names.names[i];
    if (name == nullptr || std::strlen(name) != len) continue;
    if (names.ignore_case ? AsciiEqualNoCase(name, s, len) : std::memcmp(name, s, len) == 0) {
      *value = names.first_value + i;
      return true;
    }
  }
  return false;
}

int ParseValue(const RecordCodec& codec, const Json::Value& root, void* record, size_t record_size) noexcept {
  if (record == nullptr || !(codec.ops & kParseDir) || record_size != codec.record_size) return 0;
  try {
    RecordCopy work(record, record_size);
    if (!ParseRows(codec.fields, codec.field_count, &root, work.data())) return 0;
    if (codec.after_parse != nullptr && !codec.after_parse(root, work.data())) return 0;
    std::memcpy(record, work.data(), record_size);
    return 1;
  } catch (...) {
    return 0;
  }
}

int ParseRecord(const RecordCodec& codec, const char* text, void* record, size_t record_size) noexcept {
  if (text == nullptr || record == nullptr) return 0;
  Json::Value root;
  if (!ParseText(text, &root)) return 0;
  return ParseValue(codec, root, record, record_size);
}

}  // namespace qvjson
