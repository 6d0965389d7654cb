// The safe layer under every JSON configuration codec: reading a device's reply
// text into a Json::Value, reading members and elements, the value conversions of
// the configuration records, bounded text copies and the compact writer.
//
// Every reply text is untrusted. Nothing here throws (jsoncpp's asXxx() and
// operator[] throw on a refused conversion or a wrong container type; they are only
// called where the value's type makes them safe), and nothing writes more than the
// bound it is given.
#ifndef QV_JSONCONFIG_JSON_ACCESS_H
#define QV_JSONCONFIG_JSON_ACCESS_H

#include <json/json.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace qvjson {

// Deepest nesting of arrays and objects a text may have; deeper texts do not parse.
constexpr unsigned kMaxDepth = 64;

// Reads a JSON text the way device replies are read: comments accepted and dropped,
// any JSON value at the top level, text after the first complete value ignored,
// no trailing commas, single quotes, special floats or byte-order mark.
// True with *root set when the text parsed; false with *root untouched otherwise
// (a syntax error, nesting deeper than kMaxDepth, out of memory).
bool ParseText(const char* begin, const char* end, Json::Value* root) noexcept;
// The same for a NUL-terminated text (a null text does not parse).
bool ParseText(const char* text, Json::Value* root) noexcept;

// Outcome of reading one member, element or conversion.
enum class Read : uint8_t {
  kValue,    // present and converted
  kMissing,  // absent or JSON null: reads as 0, 0.0 or the empty text
  kRefused,  // present with a type or value the conversion declines
};

// The member `key` of an object. A null container (absent parent, JSON null) gives
// kMissing with *out = nullptr, as does an absent or null member; a container that
// is not an object gives kRefused.
Read Member(const Json::Value* object, const char* key, const Json::Value** out) noexcept;
// Element `index` of an array, with the same rules (an index past the end reads as
// missing; a container that is not an array gives kRefused).
Read Element(const Json::Value* array, uint32_t index, const Json::Value** out) noexcept;

// The conversions of the configuration records. `v` may be null (absent member).
// kValue and kMissing store into *out (0, 0.0 or the empty text for kMissing);
// kRefused leaves *out untouched.
//
//   field      missing/null  integer             real                        bool     string   array/object
//   signed     0             value; outside      truncated toward zero;      1 or 0   refused  refused
//                            int32 refused       outside int32 refused
//   unsigned   0             value; negative or  truncated toward zero;      1 or 0   refused  refused
//                            > 4294967295 ref.   outside 0..4294967295 ref.
//   real       0.0           value               value                       1.0/0.0  refused  refused
//   text       ""            refused             refused                     "true"/  the text refused
//                                                                            "false"
Read ToInt32(const Json::Value* v, int32_t* out) noexcept;
Read ToUInt32(const Json::Value* v, uint32_t* out) noexcept;
// A word a device writes with either signedness: what ToInt32 reads, else what
// ToUInt32 reads (any integer or real from -2^31 to 2^32 - 1), as its low 32 bits.
Read ToAnyWord(const Json::Value* v, uint32_t* out) noexcept;
Read ToReal(const Json::Value* v, double* out) noexcept;
// The text is [*begin, *begin + *length), cut at an embedded NUL; it stays valid
// while `v` lives.
Read ToText(const Json::Value* v, const char** begin, size_t* length) noexcept;

// What to do with a text longer than its field's bound.
enum class TextFit : uint8_t {
  kCut,     // keep the longest start that fits and does not end inside a
            // character of the host code page (OSHostCharBoundary)
  kReject,  // refuse the text, leave the field as it was
};

// Copies text[0, length) into dst, whose bound is `bound` bytes including the
// terminating NUL (bound >= 1), and terminates it. A text that does not fit is cut
// (kCut, true) or refused (kReject, false, dst untouched). Bytes pass unchanged.
bool CopyText(const char* text, size_t length, char* dst, size_t bound, TextFit fit) noexcept;

// The compact form of a value appended to *out: no white space, the members of
// every object in ascending byte order of their names, strings escaped as JSON
// requires (quote, backslash, control characters as \b \f \n \r \t or \u00xx) with
// every other byte passed unchanged, integers in decimal, reals with 17 significant
// digits (".0" added to an integral value; NaN as null, infinities as +-1e+9999).
// No line feed. May throw std::bad_alloc.
void AppendCompact(const Json::Value& value, std::string* out);
// The text of a request or codec: the compact form followed by one line feed.
std::string WriteCompact(const Json::Value& value);

}  // namespace qvjson

#endif  // QV_JSONCONFIG_JSON_ACCESS_H
