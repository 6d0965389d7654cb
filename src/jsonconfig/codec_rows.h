// The rows of the configuration codec kit: how a table of fields describes one
// public record (the engine that reads and writes by such a table is codec_kit.h).
//
// A field row says where the value lives in the record (offset and C type, taken
// from the structure by the QVJ_* macros), which JSON member carries it (the key,
// optionally another key for Build), in which directions it travels, and its shape:
//
//   scalar  a number of the record (8/16/32-bit integer, 32/64-bit real) read with
//           the signed, unsigned or real conversion and written as a signed or
//           unsigned JSON integer, a JSON real or a JSON boolean (bool-as-int);
//   text    a NUL-terminated char array with a copy bound, what an over-long text
//           does (cut on a whole character of the host code page, or refuse the reply) and what a
//           missing text does (empty the field, or keep it);
//   enum    an integer field that travels as one of a table of names;
//   object  a nested JSON object whose members are rows of their own, relative to
//           a nested structure or to the enclosing one (a JSON-only nesting);
//   array   a fixed array of scalars, texts, enums, objects or arrays, read and
//           written from index 0 up to a limit: the capacity, min(count field,
//           capacity), the first missing element, or the count taken by the array
//           before it; an optional gate skips single elements;
//   custom  a hand-written pair of functions for the rare member a table cannot say
//           (the ones several families share are in codec_custom_rows.h).
#ifndef QV_JSONCONFIG_CODEC_ROWS_H
#define QV_JSONCONFIG_CODEC_ROWS_H

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "jsonconfig/json_access.h"

namespace qvjson {

// C type of a scalar field (or of a count field).
enum class CType : uint8_t { kI8, kU8, kI16, kU16, kI32, kU32, kF32, kF64 };

template <class T> struct CTypeOf;
template <> struct CTypeOf<int8_t> { static constexpr CType value = CType::kI8; };
template <> struct CTypeOf<uint8_t> { static constexpr CType value = CType::kU8; };
template <> struct CTypeOf<char> { static constexpr CType value = CType::kI8; };
template <> struct CTypeOf<int16_t> { static constexpr CType value = CType::kI16; };
template <> struct CTypeOf<uint16_t> { static constexpr CType value = CType::kU16; };
template <> struct CTypeOf<int32_t> { static constexpr CType value = CType::kI32; };
template <> struct CTypeOf<uint32_t> { static constexpr CType value = CType::kU32; };
template <> struct CTypeOf<float> { static constexpr CType value = CType::kF32; };
template <> struct CTypeOf<double> { static constexpr CType value = CType::kF64; };

// How a scalar is read (kInt, kUInt, kReal: the conversions of json_access.h) and
// which JSON form Build gives it (kInt: the value as a signed 32-bit integer, so an
// unsigned field above 2^31 - 1 goes out negative; kUInt: as an unsigned 32-bit
// integer; kReal: as a real; kBool: true when nonzero).
// kAny32 (read only): any integer or real from -2^31 to 2^32 - 1, its low 32 bits
// kept, for the fields a device writes with either signedness (polygon point words).
// kBool also reads: a boolean gives 0 or 1, a number 1 when nonzero (0.0 is false).
enum class Num : uint8_t { kInt, kUInt, kReal, kBool, kAny32 };

// kSwitch: an object whose member rows are chosen by a field an earlier row read (a
// "Config" by the rule's "Type"); kBitList: a bit mask of 32-bit words carried as the
// list of its bit numbers (or of their names).
enum class Shape : uint8_t { kScalar, kText, kEnum, kObject, kArray, kCustom, kSwitch, kBitList };

// Directions a row travels in.
enum Dir : uint8_t { kParseDir = 1, kBuildDir = 2, kBothDirs = 3 };

// Text flags.
enum : uint8_t {
  kTextKeepIfMissing = 1,   // an absent or null member leaves the field as it was
  kTextRejectOverlong = 2,  // a text longer than the bound fails the Parse
  // The field holds the host code page, the member UTF-8: Parse converts the first
  // text_size bytes of the member and fills the field with up to text_size bytes (no
  // NUL when full); Build converts the field up to its NUL (or text_size bytes) into
  // at most 2 * text_size + 1 bytes of whole UTF-8 characters.
  kTextHostCodePage = 4,
  kTextOnlyFromText = 8,    // only a JSON string is read: any other member (absent,
                            // null, a number, a boolean, a container) leaves the
                            // field as it was
  kTextPadNul = 16,         // the bytes after the text, up to the bound, are set to
                            // NUL (the bytes from the bound to the field's end stay)
};

// Limit of an array.
enum class Count : uint8_t {
  kCapacity,   // every element
  kField,      // min(count field, capacity); a negative signed count gives none
  kUntilNull,  // Parse: elements up to the first missing or null one (at most the
               // capacity); Build: every element
  kPrevious,   // as many as the array row before it in the same object took
  kLoginChannels,  // the video channel count of the call's login (see LoginCounts),
                   // at most the capacity
  // Parse reads every element up to the capacity, each at its own index, and stores
  // in the count field how many were present (not null; an array element shorter
  // than its inner row's MinElements is not present and stays zero); Build writes
  // min(count field, capacity) as kField does.
  kPresent,
  // Parse stores min(array size, capacity) in the count field, whatever the elements
  // hold; Build as kField.
  kTaken,
};

struct CountRule {
  Count mode = Count::kCapacity;
  CType ctype = CType::kI32;  // type of the count field
  uint32_t offset = 0;        // count field, from the base of the enclosing object
  uint32_t index_stride = 0;  // for an array whose elements are arrays: element k of
                              // the outer array counts by the field at offset + k * stride
};

// Names of an enum field: value first_value + i travels as names[i].
struct EnumNames {
  const char* const* names;
  uint16_t count;
  int32_t first_value;
  bool ignore_case;        // ASCII case ignored when reading
  bool reject_unknown;     // an unknown name fails the Parse instead of reading unknown_value
  int32_t unknown_value;
};

// The value of the name [s, s + len) in a table (ASCII case ignored when the table
// says so; the first name that matches counts); false for a name the table lacks.
bool FindEnumName(const EnumNames& names, const char* s, size_t len, int32_t* value) noexcept;

struct Field;

// One case of a kSwitch row: the member rows used when the selector holds `value`.
struct Variant {
  int32_t value;
  const Field* rows;
  uint16_t count;
};

// Element gate: false skips element `index` in both directions (Parse leaves it as
// it was; Build writes nothing for it). `owner` is the enclosing object's base, of
// the private copy during Parse, so fields read by earlier rows can be tested.
using GateFn = bool (*)(const void* owner, uint32_t index);
// Custom row. Parse gets the member (null when absent or JSON null), the field's
// address and the enclosing object's base; false fails the Parse. Build fills *out
// and gives 1, gives 0 to write nothing, -1 to fail the Build.
using CustomParseFn = bool (*)(const Json::Value* member, void* field, void* owner);
using CustomBuildFn = int (*)(const void* field, const void* owner, Json::Value* out);

struct Field {
  const char* key = nullptr;        // JSON member read (and written unless build_key)
  const char* build_key = nullptr;  // JSON member written, when it differs
  uint32_t offset = 0;              // from the base of the enclosing object
  Shape shape = Shape::kScalar;
  uint8_t dir = kBothDirs;

  // Scalars, enums and the elements of a scalar or enum array.
  CType ctype = CType::kI32;
  Num read = Num::kInt;
  Num write = Num::kInt;
  const EnumNames* names = nullptr;

  // Texts and the elements of a text array.
  uint16_t text_size = 0;   // bytes of the char array
  uint16_t text_bound = 0;  // bytes the copy may use, NUL included (<= text_size)
  uint8_t text_flags = 0;

  // Objects: the member rows. Arrays of objects: the element's member rows.
  // Arrays of arrays: sub[0] is the inner array's row (offset 0, no key).
  const Field* sub = nullptr;
  uint16_t sub_count = 0;

  // Arrays.
  Shape elem = Shape::kScalar;
  uint16_t capacity = 0;
  uint32_t stride = 0;
  CountRule count;
  GateFn gate = nullptr;

  // Custom rows.
  CustomParseFn custom_parse = nullptr;
  CustomBuildFn custom_build = nullptr;

  // Arrays: an array value with fewer elements reads as absent (0 = no minimum).
  uint8_t min_elems = 0;
  // kSwitch: the selector field (from the enclosing base) and the cases; a value
  // without a case reads and writes nothing of the member. Objects: with `flagged`,
  // the field at select_offset is the object's presence flag: Parse sets it to 1 when
  // the member is present; Build writes JSON null while it is 0.
  CType select_ctype = CType::kI32;
  uint32_t select_offset = 0;
  const Variant* variants = nullptr;
  uint16_t variant_count = 0;
  bool flagged = false;
  // kBitList: the mask's 32-bit words; number n (n >= 0) sets bit n mod (32 * words).
  uint8_t bit_words = 1;

  // ---- modifiers, for readable tables ----
  constexpr Field ParseOnly() const { Field f = *this; f.dir = kParseDir; return f; }
  constexpr Field BuildOnly() const { Field f = *this; f.dir = kBuildDir; return f; }
  constexpr Field Key(const char* k) const { Field f = *this; f.key = k; return f; }
  constexpr Field BuildKey(const char* k) const { Field f = *this; f.build_key = k; return f; }
  constexpr Field ReadAs(Num n) const { Field f = *this; f.read = n; return f; }
  constexpr Field WriteAs(Num n) const { Field f = *this; f.write = n; return f; }
  // A word written signed and read with either signedness, so that what was sent reads
  // back whatever the field's own signedness.
  constexpr Field EitherSign() const { return ReadAs(Num::kAny32).WriteAs(Num::kInt); }
  // Copy bound of a text, NUL included; never above the array's size.
  constexpr Field Bound(uint16_t bytes) const {
    Field f = *this;
    f.text_bound = bytes < f.text_size ? bytes : f.text_size;
    return f;
  }
  constexpr Field KeepIfMissing() const { Field f = *this; f.text_flags |= kTextKeepIfMissing; return f; }
  constexpr Field RejectOverlong() const { Field f = *this; f.text_flags |= kTextRejectOverlong; return f; }
  constexpr Field KeepIfNotText() const { Field f = *this; f.text_flags |= kTextOnlyFromText; return f; }
  constexpr Field PadNul() const { Field f = *this; f.text_flags |= kTextPadNul; return f; }
  constexpr Field Gate(GateFn g) const { Field f = *this; f.gate = g; return f; }
  constexpr Field CountedBy(CType t, uint32_t count_offset, uint32_t index_stride = 0) const {
    Field f = *this;
    f.count.mode = Count::kField;
    f.count.ctype = t;
    f.count.offset = count_offset;
    f.count.index_stride = index_stride;
    return f;
  }
  constexpr Field UntilNull() const { Field f = *this; f.count.mode = Count::kUntilNull; return f; }
  constexpr Field CountedAsPrevious() const { Field f = *this; f.count.mode = Count::kPrevious; return f; }
  constexpr Field CountPresentInto(CType t, uint32_t count_offset) const {
    Field f = CountedBy(t, count_offset);
    f.count.mode = Count::kPresent;
    return f;
  }
  constexpr Field CountTakenInto(CType t, uint32_t count_offset) const {
    Field f = CountedBy(t, count_offset);
    f.count.mode = Count::kTaken;
    return f;
  }
  constexpr Field MinElements(uint8_t n) const { Field f = *this; f.min_elems = n; return f; }
  constexpr Field HostCodePage() const { Field f = *this; f.text_flags |= kTextHostCodePage; return f; }
  constexpr Field FlaggedBy(CType t, uint32_t flag_offset) const {
    Field f = *this;
    f.flagged = true;
    f.select_ctype = t;
    f.select_offset = flag_offset;
    return f;
  }
};

// ---- row makers (the QVJ_* macros below fill offsets and types from a structure) ----

constexpr Num DefaultRead(CType t) {
  return t == CType::kU32 ? Num::kUInt
         : (t == CType::kF32 || t == CType::kF64) ? Num::kReal
                                                   : Num::kInt;  // narrow fields: low bits of the integer conversion
}
constexpr Num DefaultWrite(CType t) {
  return (t == CType::kU8 || t == CType::kU16 || t == CType::kU32) ? Num::kUInt
         : (t == CType::kF32 || t == CType::kF64) ? Num::kReal
                                                   : Num::kInt;
}

// A row of a shape at an offset, every other member at its default.
constexpr Field MakeRow(const char* key, uint32_t offset, Shape shape) {
  Field f;
  f.key = key;
  f.offset = offset;
  f.shape = shape;
  return f;
}

constexpr Field MakeScalar(const char* key, uint32_t offset, CType t) {
  Field f = MakeRow(key, offset, Shape::kScalar);
  f.ctype = t;
  f.read = DefaultRead(t);
  f.write = DefaultWrite(t);
  return f;
}

constexpr Field MakeText(const char* key, uint32_t offset, uint16_t size) {
  Field f = MakeRow(key, offset, Shape::kText);
  f.text_size = size;
  f.text_bound = size;
  return f;
}

constexpr Field MakeEnum(const char* key, uint32_t offset, CType t, const EnumNames* names) {
  Field f = MakeScalar(key, offset, t);
  f.shape = Shape::kEnum;
  f.names = names;
  return f;
}

constexpr Field MakeObject(const char* key, uint32_t offset, const Field* members, uint16_t count) {
  Field f = MakeRow(key, offset, Shape::kObject);
  f.sub = members;
  f.sub_count = count;
  return f;
}

// A custom row with both functions, both ways (no test of the pointers, so that it
// stays a constant expression under every sanitizer).
constexpr Field MakeCustomBothWays(const char* key, uint32_t offset, CustomParseFn parse, CustomBuildFn build) {
  Field f = MakeRow(key, offset, Shape::kCustom);
  f.custom_parse = parse;
  f.custom_build = build;
  f.dir = kBothDirs;
  return f;
}

// A custom row used in the directions whose function is given.
constexpr Field MakeCustom(const char* key, uint32_t offset, CustomParseFn parse, CustomBuildFn build) {
  Field f = MakeCustomBothWays(key, offset, parse, build);
  f.dir = static_cast<uint8_t>((parse ? kParseDir : 0) | (build ? kBuildDir : 0));
  return f;
}

// An object whose rows are chosen by the selector field (a field of the enclosing
// object read by an earlier row).
constexpr Field MakeSwitch(const char* key, uint32_t offset, CType selector_type, uint32_t selector_offset,
                           const Variant* variants, uint16_t count) {
  Field f = MakeRow(key, offset, Shape::kSwitch);
  f.select_ctype = selector_type;
  f.select_offset = selector_offset;
  f.variants = variants;
  f.variant_count = count;
  return f;
}

// A bit mask of `words` uint32 words as the list of its bit numbers: Parse reads the
// elements 0 to min(size, capacity) - 1 (integers, or words of `names` when given;
// an unknown word or a negative number sets nothing); Build writes the set bits in
// ascending order (as names when given), nothing when the mask is 0.
constexpr Field MakeBitList(const char* key, uint32_t offset, uint8_t words, uint16_t capacity,
                            const EnumNames* names = nullptr) {
  Field f = MakeRow(key, offset, Shape::kBitList);
  f.ctype = CType::kU32;
  f.bit_words = words;
  f.capacity = capacity;
  f.names = names;
  return f;
}

// An array of `capacity` elements `stride` bytes apart; the element is described by
// `element` (its key and offset are not used: a scalar, text or enum row, or an
// array row for an array of arrays), or by member rows for an array of objects.
constexpr Field MakeArray(const char* key, uint32_t offset, uint16_t capacity, uint32_t stride,
                          const Field& element) {
  Field f = element;
  f.key = key;
  f.build_key = nullptr;
  f.offset = offset;
  f.shape = Shape::kArray;
  f.dir = kBothDirs;
  f.capacity = capacity;
  f.stride = stride;
  f.count = CountRule{};
  f.gate = nullptr;
  f.elem = element.shape;
  f.sub = element.sub;
  f.sub_count = element.sub_count;
  return f;
}
constexpr Field MakeObjectArray(const char* key, uint32_t offset, uint16_t capacity, uint32_t stride,
                                const Field* members, uint16_t count) {
  Field f = MakeRow(key, offset, Shape::kArray);
  f.elem = Shape::kObject;
  f.capacity = capacity;
  f.stride = stride;
  f.sub = members;
  f.sub_count = count;
  return f;
}

// An array of arrays: `inner_array` is the inner array's row (its key and offset are
// not used).
constexpr Field MakeArrayOf(const char* key, uint32_t offset, uint16_t capacity, uint32_t stride,
                            const Field* inner_array) {
  Field f = MakeObjectArray(key, offset, capacity, stride, inner_array, 1);
  f.elem = Shape::kArray;
  return f;
}

template <class T, size_t N>
constexpr uint16_t CountOf(const T (&)[N]) { return static_cast<uint16_t>(N); }

// Checks that a macro row names a field of the C type it claims.
template <class T>
constexpr CType ScalarCType() { return CTypeOf<std::remove_cv_t<std::remove_reference_t<T>>>::value; }
// A count field may be an element of an array (the row counts of an array of arrays).
template <class T>
constexpr CType CountCType() { return CTypeOf<std::remove_cv_t<std::remove_all_extents_t<T>>>::value; }
template <class T>
constexpr uint16_t CharArraySize() {
  static_assert(std::is_array<T>::value && std::rank<T>::value == 1 &&
                    std::is_same<std::remove_cv_t<std::remove_extent_t<T>>, char>::value,
                "a text row needs a char array");
  return static_cast<uint16_t>(sizeof(T));
}

template <class T>
constexpr uint8_t MaskWords() {
  static_assert(std::is_same<std::remove_cv_t<std::remove_all_extents_t<T>>, uint32_t>::value && std::rank<T>::value <= 1,
                "a bit list needs a uint32_t or a uint32_t array");
  return static_cast<uint8_t>(sizeof(T) / 4);
}

}  // namespace qvjson

// ---- macros that fill a row from a structure's field ----
//
//   QVJ_NUM(T, f)            scalar field f of T, key "f"
//   QVJ_TEXT(T, f)           char array f of T, key "f", bound sizeof(f)
//   QVJ_ENUM(T, f, names)    integer field with a name table
//   QVJ_OBJECT(T, f, rows)   nested structure f of T as object "f"
//   QVJ_NEST(key, rows)      object `key` whose member rows lie in the enclosing structure
//   QVJ_NUM_ARRAY(T, f)      scalar array f of T (capacity from its extent)
//   QVJ_TEXT_ARRAY(T, f)     char f[N][M]: N texts of M bytes
//   QVJ_OBJECT_ARRAY(T, f, rows)  array of structures, rows relative to one element
//   QVJ_ARRAY_OF_ARRAYS(T, f, inner)  T::f[N][M]: N arrays described by the row `inner`
//   QVJ_INNER_NUM_ARRAY(T, f) the inner row of a 2-D scalar array T::f[N][M]
//   QVJ_COUNT(T, f)          the (type, offset) arguments of CountedBy for count field f
//                            (for a count array: its element 0; add the index stride)
#define QVJ_NUM(T, f) \
  ::qvjson::MakeScalar(#f, static_cast<uint32_t>(offsetof(T, f)), ::qvjson::ScalarCType<decltype(T::f)>())
#define QVJ_TEXT(T, f) \
  ::qvjson::MakeText(#f, static_cast<uint32_t>(offsetof(T, f)), ::qvjson::CharArraySize<decltype(T::f)>())
#define QVJ_ENUM(T, f, names)                                                                  \
  ::qvjson::MakeEnum(#f, static_cast<uint32_t>(offsetof(T, f)), ::qvjson::ScalarCType<decltype(T::f)>(), \
                     &(names))
#define QVJ_OBJECT(T, f, rows) \
  ::qvjson::MakeObject(#f, static_cast<uint32_t>(offsetof(T, f)), rows, ::qvjson::CountOf(rows))
#define QVJ_NEST(key, rows) ::qvjson::MakeObject(key, 0, rows, ::qvjson::CountOf(rows))
#define QVJ_NUM_ARRAY(T, f)                                                                              \
  ::qvjson::MakeArray(#f, static_cast<uint32_t>(offsetof(T, f)),                                         \
                      static_cast<uint16_t>(std::extent<decltype(T::f)>::value),                         \
                      static_cast<uint32_t>(sizeof(T::f[0])),                                            \
                      ::qvjson::MakeScalar(nullptr, 0, ::qvjson::ScalarCType<decltype(T::f[0])>()))
#define QVJ_TEXT_ARRAY(T, f)                                                                             \
  ::qvjson::MakeArray(#f, static_cast<uint32_t>(offsetof(T, f)),                                         \
                      static_cast<uint16_t>(std::extent<decltype(T::f)>::value),                         \
                      static_cast<uint32_t>(sizeof(T::f[0])),                                            \
                      ::qvjson::MakeText(nullptr, 0, ::qvjson::CharArraySize<std::remove_reference_t<decltype(T::f[0])>>()))
#define QVJ_OBJECT_ARRAY(T, f, rows)                                                                     \
  ::qvjson::MakeObjectArray(#f, static_cast<uint32_t>(offsetof(T, f)),                                   \
                            static_cast<uint16_t>(std::extent<decltype(T::f)>::value),                   \
                            static_cast<uint32_t>(sizeof(T::f[0])), rows, ::qvjson::CountOf(rows))
#define QVJ_INNER_NUM_ARRAY(T, f)                                                                        \
  ::qvjson::MakeArray(nullptr, 0, static_cast<uint16_t>(std::extent<decltype(T::f), 1>::value),          \
                      static_cast<uint32_t>(sizeof(T::f[0][0])),                                         \
                      ::qvjson::MakeScalar(nullptr, 0, ::qvjson::ScalarCType<decltype(T::f[0][0])>()))
#define QVJ_ARRAY_OF_ARRAYS(T, f, inner)                                                                 \
  ::qvjson::MakeArrayOf(#f, static_cast<uint32_t>(offsetof(T, f)),                                       \
                        static_cast<uint16_t>(std::extent<decltype(T::f)>::value),                       \
                        static_cast<uint32_t>(sizeof(T::f[0])), &(inner))
#define QVJ_COUNT(T, f) ::qvjson::CountCType<decltype(T::f)>(), static_cast<uint32_t>(offsetof(T, f))
//   QVJ_BIT_LIST(T, f, capacity)   uint32_t f (or f[N]) as a list of bit numbers
//   QVJ_BIT_NAMES(T, f, capacity, names)  the same with the bits' names
//   QVJ_SWITCH(T, key, f, selector, cases)  object `key` at T::f, rows by T::selector
#define QVJ_BIT_LIST(T, f, capacity)                                                                     \
  ::qvjson::MakeBitList(#f, static_cast<uint32_t>(offsetof(T, f)),                                       \
                        ::qvjson::MaskWords<decltype(T::f)>(), capacity)
#define QVJ_BIT_NAMES(T, f, capacity, names)                                                             \
  ::qvjson::MakeBitList(#f, static_cast<uint32_t>(offsetof(T, f)),                                       \
                        ::qvjson::MaskWords<decltype(T::f)>(), capacity, &(names))
#define QVJ_SWITCH(T, key, f, selector, cases)                                                           \
  ::qvjson::MakeSwitch(key, static_cast<uint32_t>(offsetof(T, f)), ::qvjson::ScalarCType<decltype(T::selector)>(), \
                       static_cast<uint32_t>(offsetof(T, selector)), cases, ::qvjson::CountOf(cases))

#endif  // QV_JSONCONFIG_CODEC_ROWS_H
