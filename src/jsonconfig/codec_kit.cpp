#include "jsonconfig/codec_kit.h"

#include <cfloat>
#include <cstring>
#include <memory>

#include "core/text_utils.h"

namespace qvjson {

namespace {

// ---- scalars in the record (by memcpy: the private copy and nested entries need
// not be aligned for their fields) ----

bool IsReal(CType t) { return t == CType::kF32 || t == CType::kF64; }

int64_t LoadInteger(const uint8_t* p, CType t) {
  switch (t) {
    case CType::kI8: { int8_t v; std::memcpy(&v, p, 1); return v; }
    case CType::kU8: { uint8_t v; std::memcpy(&v, p, 1); return v; }
    case CType::kI16: { int16_t v; std::memcpy(&v, p, 2); return v; }
    case CType::kU16: { uint16_t v; std::memcpy(&v, p, 2); return v; }
    case CType::kI32: { int32_t v; std::memcpy(&v, p, 4); return v; }
    case CType::kU32: { uint32_t v; std::memcpy(&v, p, 4); return v; }
    case CType::kF32: case CType::kF64: break;
  }
  return 0;
}

double LoadReal(const uint8_t* p, CType t) {
  if (t == CType::kF32) { float v; std::memcpy(&v, p, 4); return v; }
  if (t == CType::kF64) { double v; std::memcpy(&v, p, 8); return v; }
  return static_cast<double>(LoadInteger(p, t));
}

// Stores the low bits of an integer conversion's result.
void StoreBits(uint8_t* p, CType t, uint32_t bits) {
  switch (t) {
    case CType::kI8: case CType::kU8: { const uint8_t v = static_cast<uint8_t>(bits); std::memcpy(p, &v, 1); return; }
    case CType::kI16: case CType::kU16: { const uint16_t v = static_cast<uint16_t>(bits); std::memcpy(p, &v, 2); return; }
    case CType::kI32: case CType::kU32: std::memcpy(p, &bits, 4); return;
    case CType::kF32: case CType::kF64: return;
  }
}

// Stores a real into a real field; a value a float cannot hold is refused.
bool StoreReal(uint8_t* p, CType t, double d) {
  if (t == CType::kF64) { std::memcpy(p, &d, 8); return true; }
  if (!(d >= -static_cast<double>(FLT_MAX) && d <= static_cast<double>(FLT_MAX))) return false;
  const float f = static_cast<float>(d);
  std::memcpy(p, &f, 4);
  return true;
}

size_t CTypeSize(CType t) {
  switch (t) {
    case CType::kI8: case CType::kU8: return 1;
    case CType::kI16: case CType::kU16: return 2;
    case CType::kI32: case CType::kU32: case CType::kF32: return 4;
    case CType::kF64: return 8;
  }
  return 0;
}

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

namespace {

// State shared by the rows of one object: what the last array row took or wrote.
struct RowState {
  uint32_t previous = 0;
};

uint32_t ArrayLimit(const Field& f, const uint8_t* owner, uint32_t outer, const RowState& state) {
  switch (f.count.mode) {
    case Count::kCapacity:
    case Count::kUntilNull:
      return f.capacity;
    case Count::kPrevious:
      return state.previous < f.capacity ? state.previous : f.capacity;
    case Count::kLoginChannels: {
      const int32_t n = CurrentLoginCounts().channels;
      if (n <= 0) return 0;
      return static_cast<uint32_t>(n) < f.capacity ? static_cast<uint32_t>(n) : f.capacity;
    }
    case Count::kField:
    case Count::kPresent:
    case Count::kTaken: {
      const uint8_t* p = owner + f.count.offset + static_cast<size_t>(f.count.index_stride) * outer;
      const int64_t n = LoadInteger(p, f.count.ctype);
      if (n <= 0) return 0;
      return n < f.capacity ? static_cast<uint32_t>(n) : f.capacity;
    }
  }
  return 0;
}

// ---- Parse ----

bool ParseRows(const Field* rows, uint16_t count, const Json::Value* object, uint8_t* base);
const Variant* FindVariant(const Field& f, const uint8_t* owner);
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

const Variant* FindVariant(const Field& f, const uint8_t* owner) {
  const int64_t selector = LoadInteger(owner + f.select_offset, f.select_ctype);
  for (uint16_t i = 0; i < f.variant_count; ++i) {
    if (f.variants[i].value == selector) return &f.variants[i];
  }
  return nullptr;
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

// ---- Build ----

int BuildRows(const Field* rows, uint16_t count, const uint8_t* base, Json::Value* object);
int BuildArray(const Field& f, const uint8_t* at, const uint8_t* owner, uint32_t outer, RowState* state,
               Json::Value* out);

int BuildScalar(const Field& f, const uint8_t* at, Json::Value* out) {
  if (IsReal(f.ctype)) {
    const double d = LoadReal(at, f.ctype);
    *out = f.write == Num::kBool ? Json::Value(d != 0.0) : Json::Value(d);
    return 1;
  }
  const int64_t v = LoadInteger(at, f.ctype);
  switch (f.write) {
    case Num::kInt:
      *out = Json::Value(static_cast<Json::Int>(static_cast<int32_t>(static_cast<uint32_t>(v))));
      return 1;
    case Num::kUInt:
      *out = Json::Value(static_cast<Json::UInt>(static_cast<uint32_t>(v)));
      return 1;
    case Num::kReal:
      *out = Json::Value(static_cast<double>(v));
      return 1;
    case Num::kBool:
      *out = Json::Value(v != 0);
      return 1;
    case Num::kAny32:  // a read mode only: a row never writes with it
      break;
  }
  return -1;
}

int BuildTextField(const Field& f, const uint8_t* at, Json::Value* out) {
  const char* s = reinterpret_cast<const char*>(at);
  const void* nul = std::memchr(s, '\0', f.text_size);
  const size_t n = nul ? static_cast<size_t>(static_cast<const char*>(nul) - s) : f.text_size;
  if (f.text_flags & kTextHostCodePage) {
    // At most 2 * size + 1 bytes of whole UTF-8 characters (the converter never
    // ends inside a character).
    std::string utf8(2 * static_cast<size_t>(f.text_size) + 2, '\0');
    const int got = n == 0 ? 0 : AnsiToUtf8(s, static_cast<int>(n), &utf8[0], static_cast<int>(utf8.size()));
    utf8.resize(got > 0 ? static_cast<size_t>(got) : 0);
    *out = Json::Value(utf8);
    return 1;
  }
  *out = Json::Value(s, s + n);
  return 1;
}

int BuildBitList(const Field& f, const uint8_t* at, Json::Value* out) {
  const uint32_t words = f.bit_words == 0 ? 1u : f.bit_words;
  uint32_t mask[8] = {};
  std::memcpy(mask, at, 4 * words);
  Json::Value list(Json::arrayValue);
  for (uint32_t bit = 0; bit < 32 * words; ++bit) {
    if (!(mask[bit / 32] & (1u << (bit % 32)))) continue;
    if (f.names == nullptr) {
      list.append(Json::Value(static_cast<Json::Int>(bit)));
      continue;
    }
    const int64_t index = static_cast<int64_t>(bit) - f.names->first_value;
    if (index < 0 || index >= f.names->count || f.names->names[index] == nullptr) return -1;
    list.append(Json::Value(f.names->names[index]));
  }
  if (list.empty()) return 0;
  *out = std::move(list);
  return 1;
}

int BuildEnum(const Field& f, const uint8_t* at, Json::Value* out) {
  if (f.names == nullptr) return -1;
  const int64_t index = LoadInteger(at, f.ctype) - f.names->first_value;
  if (index < 0 || index >= f.names->count || f.names->names[index] == nullptr) return -1;
  *out = Json::Value(f.names->names[index]);
  return 1;
}

int BuildValueOf(const Field& f, Shape shape, const uint8_t* at, const uint8_t* owner, uint32_t index,
                 Json::Value* out) {
  switch (shape) {
    case Shape::kScalar:
      return BuildScalar(f, at, out);
    case Shape::kText:
      return BuildTextField(f, at, out);
    case Shape::kEnum:
      return BuildEnum(f, at, out);
    case Shape::kObject: {
      if (f.flagged && LoadInteger(owner + f.select_offset, f.select_ctype) == 0) {
        *out = Json::Value(Json::nullValue);  // the record has none: null
        return 1;
      }
      Json::Value child(Json::objectValue);
      const int written = BuildRows(f.sub, f.sub_count, at, &child);
      if (written <= 0) return written;
      *out = std::move(child);
      return 1;
    }
    case Shape::kSwitch: {
      const Variant* c = FindVariant(f, owner);
      if (c == nullptr) return 0;
      Json::Value child(Json::objectValue);
      const int written = BuildRows(c->rows, c->count, at, &child);
      if (written <= 0) return written;
      *out = std::move(child);
      return 1;
    }
    case Shape::kBitList:
      return BuildBitList(f, at, out);
    case Shape::kArray: {
      if (f.sub == nullptr) return -1;
      const Field& inner = f.sub[0];
      RowState unused;
      return BuildArray(inner, at + inner.offset, owner, index, &unused, out);
    }
    case Shape::kCustom:
      return f.custom_build == nullptr ? 0 : f.custom_build(at, owner, out);
  }
  return -1;
}

int BuildArray(const Field& f, const uint8_t* at, const uint8_t* owner, uint32_t outer, RowState* state,
               Json::Value* out) {
  const uint32_t limit = ArrayLimit(f, owner, outer, *state);
  state->previous = limit;
  Json::Value array(Json::arrayValue);
  bool any = false;
  for (uint32_t i = 0; i < limit; ++i) {
    if (f.gate != nullptr && !f.gate(owner, i)) continue;
    Json::Value element;
    const int w = BuildValueOf(f, f.elem, at + static_cast<size_t>(i) * f.stride, owner, i, &element);
    if (w < 0) return -1;
    if (w == 0) continue;
    array[static_cast<Json::ArrayIndex>(i)] = std::move(element);  // earlier holes read as null
    any = true;
  }
  if (!any) return 0;
  *out = std::move(array);
  return 1;
}

int BuildRows(const Field* rows, uint16_t count, const uint8_t* base, Json::Value* object) {
  RowState state;
  int written = 0;
  for (uint16_t k = 0; k < count; ++k) {
    const Field& r = rows[k];
    if (!(r.dir & kBuildDir)) continue;
    Json::Value v;
    const uint8_t* at = base + r.offset;
    const int w = r.shape == Shape::kArray ? BuildArray(r, at, base, 0, &state, &v)
                                           : BuildValueOf(r, r.shape, at, base, 0, &v);
    if (w < 0) return -1;
    if (w == 0) continue;
    (*object)[r.build_key ? r.build_key : r.key] = std::move(v);
    ++written;
  }
  return written;
}

// A private copy of a record: on the stack for the usual sizes.
class RecordCopy {
 public:
  RecordCopy(const void* record, size_t size) {
    m_data = size <= sizeof m_small ? m_small : (m_big.reset(new uint8_t[size]), m_big.get());
    std::memcpy(m_data, record, size);
  }
  uint8_t* data() { return m_data; }

 private:
  alignas(16) uint8_t m_small[8192];
  std::unique_ptr<uint8_t[]> m_big;
  uint8_t* m_data;
};

// ---- descriptor checks ----

class Checker {
 public:
  Checker(uint64_t record_size, std::string* problem) : m_size(record_size), m_problem(problem) {}

  bool Rows(const Field* rows, uint16_t count, uint64_t base, const std::string& path) {
    if (count > 0 && rows == nullptr) return Fail(path, "member rows missing");
    for (uint16_t k = 0; k < count; ++k) {
      const Field& r = rows[k];
      if (r.key == nullptr || r.key[0] == '\0') return Fail(path, "a row without a key");
      const std::string here = path + "." + r.key;
      if (r.dir == 0) return Fail(here, "travels in no direction");
      if (r.dir & kBuildDir) {
        const char* key = r.build_key ? r.build_key : r.key;
        for (uint16_t j = 0; j < k; ++j) {
          const Field& o = rows[j];
          if ((o.dir & kBuildDir) && std::strcmp(o.build_key ? o.build_key : o.key, key) == 0) {
            return Fail(here, "Build key written twice");
          }
        }
      }
      const uint64_t at = base + r.offset;
      const bool ok = r.shape == Shape::kArray ? Array(r, at, base, 1, here) : Value(r, r.shape, at, base, 1, here);
      if (!ok) return false;
    }
    return true;
  }

 private:
  bool Fail(const std::string& path, const char* what) {
    if (m_problem) *m_problem = path + ": " + what;
    return false;
  }
  bool Inside(uint64_t at, uint64_t size) const { return at + size <= m_size; }

  bool Value(const Field& f, Shape shape, uint64_t at, uint64_t owner, uint32_t outer_cap, const std::string& path) {
    switch (shape) {
      case Shape::kScalar:
        if (f.write == Num::kAny32) return Fail(path, "kAny32 is a read mode");
        if (!Inside(at, CTypeSize(f.ctype))) return Fail(path, "field outside the record");
        return true;
      case Shape::kEnum:
        if (IsReal(f.ctype)) return Fail(path, "enum on a real field");
        if (f.names == nullptr || f.names->count == 0 || f.names->names == nullptr) return Fail(path, "enum without names");
        if (!Inside(at, CTypeSize(f.ctype))) return Fail(path, "field outside the record");
        return true;
      case Shape::kText:
        if (f.text_size == 0 || f.text_bound == 0 || f.text_bound > f.text_size) return Fail(path, "text bound not within 1..size");
        if (!Inside(at, f.text_size)) return Fail(path, "text outside the record");
        return true;
      case Shape::kObject:
        if (f.flagged && !Inside(owner + f.select_offset, CTypeSize(f.select_ctype))) {
          return Fail(path, "presence flag outside the record");
        }
        return Rows(f.sub, f.sub_count, at, path);
      case Shape::kSwitch:
        if (f.variants == nullptr || f.variant_count == 0) return Fail(path, "switch without cases");
        if (IsReal(f.select_ctype) || !Inside(owner + f.select_offset, CTypeSize(f.select_ctype))) {
          return Fail(path, "selector outside the record");
        }
        for (uint16_t i = 0; i < f.variant_count; ++i) {
          if (!Rows(f.variants[i].rows, f.variants[i].count, at, path)) return false;
        }
        return true;
      case Shape::kBitList:
        if (f.bit_words == 0 || f.bit_words > 8 || f.capacity == 0) return Fail(path, "bit list without words or capacity");
        if (!Inside(at, 4u * f.bit_words)) return Fail(path, "mask outside the record");
        return true;
      case Shape::kArray: {
        if (f.sub == nullptr || f.sub_count != 1 || f.sub[0].shape != Shape::kArray) {
          return Fail(path, "array of arrays without its inner array row");
        }
        return Array(f.sub[0], at + f.sub[0].offset, owner, outer_cap, path + "[]");
      }
      case Shape::kCustom:
        if (f.custom_parse == nullptr && f.custom_build == nullptr) return Fail(path, "custom row without functions");
        if (!Inside(at, 0)) return Fail(path, "field outside the record");
        return true;
    }
    return Fail(path, "unknown shape");
  }

  bool Array(const Field& f, uint64_t at, uint64_t owner, uint32_t outer_cap, const std::string& path) {
    if (f.capacity == 0 || f.stride == 0) return Fail(path, "array without capacity or stride");
    if (f.elem == Shape::kScalar || f.elem == Shape::kEnum) {
      if (CTypeSize(f.ctype) > f.stride) return Fail(path, "elements overlap");
    } else if (f.elem == Shape::kText) {
      if (f.text_size > f.stride) return Fail(path, "elements overlap");
    }
    if (f.count.mode == Count::kField || f.count.mode == Count::kPresent || f.count.mode == Count::kTaken) {
      if (IsReal(f.count.ctype)) return Fail(path, "count field is a real");
      const uint64_t last = owner + f.count.offset + uint64_t(f.count.index_stride) * (outer_cap - 1);
      if (!Inside(last, CTypeSize(f.count.ctype))) return Fail(path, "count field outside the record");
    }
    const uint64_t last = at + uint64_t(f.stride) * (f.capacity - 1);
    // The element's own check covers its extent; the inner array of an array of
    // arrays counts by this array's index.
    return Value(f, f.elem, last, owner, f.capacity, path + "[]");
  }

  uint64_t m_size;
  std::string* m_problem;
};

}  // namespace

bool CheckCodec(const RecordCodec& codec, std::string* problem) {
  const std::string name = codec.name ? codec.name : "codec";
  if (codec.record_size == 0) {
    if (problem) *problem = name + ": record size 0";
    return false;
  }
  if (codec.ops == 0) {
    if (problem) *problem = name + ": offers neither Parse nor Build";
    return false;
  }
  Checker checker(codec.record_size, problem);
  return checker.Rows(codec.fields, codec.field_count, 0, name);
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

int BuildValue(const RecordCodec& codec, const void* record, size_t record_size, Json::Value* root) noexcept {
  if (record == nullptr || root == nullptr || !(codec.ops & kBuildDir) || record_size != codec.record_size) {
    return 0;
  }
  try {
    const uint8_t* base = static_cast<const uint8_t*>(record);
    std::unique_ptr<RecordCopy> copy;
    if (codec.before_build != nullptr) {
      copy.reset(new RecordCopy(record, record_size));
      codec.before_build(copy->data());
      base = copy->data();
    }
    Json::Value object(Json::objectValue);
    if (BuildRows(codec.fields, codec.field_count, base, &object) < 0) return 0;
    if (codec.after_build != nullptr && !codec.after_build(base, &object)) return 0;
    *root = std::move(object);
    return 1;
  } catch (...) {
    return 0;
  }
}

int BuildText(const RecordCodec& codec, const void* record, size_t record_size, std::string* text) noexcept {
  if (text == nullptr) return 0;
  try {
    Json::Value root;
    if (!BuildValue(codec, record, record_size, &root)) return 0;
    std::string out;
    AppendCompact(root, &out);
    out.push_back('\n');
    *text = std::move(out);
    return 1;
  } catch (...) {
    return 0;
  }
}

int BuildRecord(const RecordCodec& codec, const void* record, size_t record_size, char* buffer,
                int length) noexcept {
  if (record == nullptr || buffer == nullptr || length < 1) return 0;
  std::string text;
  if (!BuildText(codec, record, record_size, &text)) return 0;
  if (static_cast<size_t>(length) <= text.size()) return 0;
  std::memcpy(buffer, text.c_str(), text.size() + 1);
  return 1;
}

// ---- login counts of the running call ----

namespace {
thread_local LoginCounts t_loginCounts;
}  // namespace

LoginCounts CurrentLoginCounts() noexcept { return t_loginCounts; }

ScopedLoginCounts::ScopedLoginCounts(const LoginCounts& counts) noexcept : m_saved(t_loginCounts) {
  t_loginCounts = counts;
}
ScopedLoginCounts::~ScopedLoginCounts() { t_loginCounts = m_saved; }

// ---- shared custom rows ----

bool ParseDaySeconds(const Json::Value* member, void* field, void* /*owner*/) {
  int32_t seconds = 0;
  if (ToInt32(member, &seconds) == Read::kRefused) return false;
  const int32_t hms[3] = {seconds / 3600, (seconds % 3600) / 60, seconds % 60};
  std::memcpy(field, hms, sizeof hms);
  return true;
}

int BuildDaySeconds(const void* field, const void* /*owner*/, Json::Value* out) {
  int32_t hms[3];
  std::memcpy(hms, field, sizeof hms);
  // 32-bit arithmetic that wraps instead of overflowing.
  const uint32_t total = static_cast<uint32_t>(hms[0]) * 3600u + static_cast<uint32_t>(hms[1]) * 60u +
                         static_cast<uint32_t>(hms[2]);
  *out = Json::Value(static_cast<Json::Int>(static_cast<int32_t>(total)));
  return 1;
}

bool ParseNineReals(const Json::Value* member, void* field, void* /*owner*/) {
  float values[9];
  if (member != nullptr && member->isArray()) {
    for (uint32_t k = 0; k < 9; ++k) {
      const Json::Value* e = nullptr;
      Element(member, k, &e);
      double d = 0.0;
      if (ToReal(e, &d) == Read::kRefused || !StoreReal(reinterpret_cast<uint8_t*>(&values[k]), CType::kF32, d)) {
        return false;
      }
    }
  } else {
    double d = 0.0;
    float one = 0.0f;
    if (ToReal(member, &d) == Read::kRefused || !StoreReal(reinterpret_cast<uint8_t*>(&one), CType::kF32, d)) {
      return false;
    }
    for (float& v : values) v = one;
  }
  std::memcpy(field, values, sizeof values);
  return true;
}

int BuildNineReals(const void* field, const void* /*owner*/, Json::Value* out) {
  float values[9];
  std::memcpy(values, field, sizeof values);
  Json::Value array(Json::arrayValue);
  for (uint32_t k = 0; k < 9; ++k) array[k] = Json::Value(static_cast<double>(values[k]));
  *out = std::move(array);
  return 1;
}

}  // namespace qvjson
