// Little-endian words and fixed-width text fields as the stand-ins write and read
// them in the records they build and take apart. Header only, shared by the stand-in
// engine and the stand-in player (they do not link the library).
//
// The writers into a buffer check the room: a field that does not fit is left out,
// so a stand-in never writes beyond a record it was given.
#ifndef QVSIM_COMMON_BYTE_FIELDS_H
#define QVSIM_COMMON_BYTE_FIELDS_H

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace qvbytes {

using Bytes = std::vector<uint8_t>;

// ---- words -------------------------------------------------------------------------

inline uint32_t load_u32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
         (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
inline void store_u32(uint8_t* p, uint32_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
  p[2] = static_cast<uint8_t>(v >> 16);
  p[3] = static_cast<uint8_t>(v >> 24);
}

// A 16-bit word at `at` of b (nothing when it does not fit).
inline void put_u16(Bytes& b, size_t at, uint16_t v) {
  if (at > b.size() || b.size() - at < 2) return;
  b[at] = static_cast<uint8_t>(v);
  b[at + 1] = static_cast<uint8_t>(v >> 8);
}
// A 32-bit word at `at` of b (nothing when it does not fit).
inline void put_u32(Bytes& b, size_t at, uint32_t v) {
  if (at > b.size() || b.size() - at < 4) return;
  store_u32(b.data() + at, v);
}
inline void append_u32(Bytes& b, uint32_t v) {
  b.resize(b.size() + 4);
  store_u32(b.data() + b.size() - 4, v);
}
// A 32-bit word as a record of its own.
inline Bytes u32_bytes(uint32_t v) {
  Bytes b(4);
  store_u32(b.data(), v);
  return b;
}

// ---- text fields -------------------------------------------------------------------

// At most `width` bytes of s at `at` of b (a text as long as the field fills it
// whole); the rest of the field is left as it is. Clipped to the room b has.
inline void put_text(Bytes& b, size_t at, const std::string& s, size_t width) {
  if (at >= b.size()) return;
  std::memcpy(b.data() + at, s.data(), std::min({s.size(), width, b.size() - at}));
}
// A text field of a record: all of it cleared, then s, cut to leave at least one NUL.
inline void put_text(char* field, size_t width, const std::string& s) {
  if (!field || width == 0) return;
  std::memset(field, 0, width);
  std::memcpy(field, s.data(), std::min(s.size(), width - 1));
}
// A field of `size` bytes holding s, cut to leave at least one NUL at its end.
inline Bytes text_field(const std::string& s, size_t size) {
  Bytes b(size, 0);
  if (size > 0) put_text(b, 0, s, size - 1);
  return b;
}
// The same of a C text (none: an empty field), read no further than the field.
inline Bytes text_field(const char* s, size_t size) {
  Bytes b(size, 0);
  if (s && size > 0) std::memcpy(b.data(), s, strnlen(s, size - 1));
  return b;
}
// A text of the record as it stands, without a NUL at its end.
inline Bytes text_bytes(const std::string& s) { return Bytes(s.begin(), s.end()); }

// The text of a field of `width` bytes: up to its first NUL or its end.
inline std::string field_text(const char* p, size_t width) {
  return p ? std::string(p, strnlen(p, width)) : std::string();
}
inline std::string field_text(const uint8_t* p, size_t width) {
  return field_text(reinterpret_cast<const char*>(p), width);
}
// The text of the field at `at` of b, read no further than b.
inline std::string field_text(const Bytes& b, size_t at, size_t width) {
  if (at >= b.size()) return std::string();
  return field_text(b.data() + at, std::min(width, b.size() - at));
}

}  // namespace qvbytes

#endif  // QVSIM_COMMON_BYTE_FIELDS_H
