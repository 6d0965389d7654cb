// What the codec kit's Parse, Build and descriptor check share, for the kit's own
// files: the scalars of a record, read and written by memcpy (the private copy and
// nested entries need not be aligned for their fields), the limit of an array, the
// case of a switch row, and the private copy of a record.
#ifndef QV_JSONCONFIG_CODEC_RECORD_H
#define QV_JSONCONFIG_CODEC_RECORD_H

#include <cfloat>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "jsonconfig/codec_rows.h"

namespace qvjson {
namespace kit {

// ---- scalars in the record ----

inline bool IsReal(CType t) { return t == CType::kF32 || t == CType::kF64; }

inline int64_t LoadInteger(const uint8_t* p, CType t) {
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

inline double LoadReal(const uint8_t* p, CType t) {
  if (t == CType::kF32) { float v; std::memcpy(&v, p, 4); return v; }
  if (t == CType::kF64) { double v; std::memcpy(&v, p, 8); return v; }
  return static_cast<double>(LoadInteger(p, t));
}

// Stores the low bits of an integer conversion's result.
inline void StoreBits(uint8_t* p, CType t, uint32_t bits) {
  switch (t) {
    case CType::kI8: case CType::kU8: { const uint8_t v = static_cast<uint8_t>(bits); std::memcpy(p, &v, 1); return; }
    case CType::kI16: case CType::kU16: { const uint16_t v = static_cast<uint16_t>(bits); std::memcpy(p, &v, 2); return; }
    case CType::kI32: case CType::kU32: std::memcpy(p, &bits, 4); return;
    case CType::kF32: case CType::kF64: return;
  }
}

// Stores a real into a real field; a value a float cannot hold is refused.
inline bool StoreReal(uint8_t* p, CType t, double d) {
  if (t == CType::kF64) { std::memcpy(p, &d, 8); return true; }
  if (!(d >= -static_cast<double>(FLT_MAX) && d <= static_cast<double>(FLT_MAX))) return false;
  const float f = static_cast<float>(d);
  std::memcpy(p, &f, 4);
  return true;
}

// Bytes of a field of a C type.
inline size_t CTypeSize(CType t) {
  switch (t) {
    case CType::kI8: case CType::kU8: return 1;
    case CType::kI16: case CType::kU16: return 2;
    case CType::kI32: case CType::kU32: case CType::kF32: return 4;
    case CType::kF64: return 8;
  }
  return 0;
}

// ---- what the rows of one object share ----

// State shared by the rows of one object: what the last array row took or wrote.
struct RowState {
  uint32_t previous = 0;
};

// The number of elements an array row reads or writes: its count rule's limit, never
// above its capacity (for an element of an array of arrays, `outer` is the outer
// index its count field is taken by).
uint32_t ArrayLimit(const Field& f, const uint8_t* owner, uint32_t outer, const RowState& state);
// The case of a switch row for the selector the enclosing object holds, or nullptr.
const Variant* FindVariant(const Field& f, const uint8_t* owner);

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

}  // namespace kit
}  // namespace qvjson

#endif  // QV_JSONCONFIG_CODEC_RECORD_H
