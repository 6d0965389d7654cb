// What the export tables share: a row's call of an export as (login, record,
// channel), made from the export itself for the exports that take a record (with or
// without a channel), the offset of a row's mutated word, and records filled with one
// byte value.
#ifndef QV_TESTS_JSONCONFIG_EXPORT_ROWS_H
#define QV_TESTS_JSONCONFIG_EXPORT_ROWS_H

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>

#include "qvnetsdk.h"

// An export called on a record of the row's size with a channel (rows of exports
// without a channel ignore it).
using ExportCall = std::function<QVNET_BOOL(QVNET_HANDLE, void*, int32_t)>;

namespace export_rows {

template <class R>
ExportCall G(QVNET_BOOL (*fn)(QVNET_HANDLE, R*)) {
  return [fn](QVNET_HANDLE l, void* r, int32_t) { return fn(l, static_cast<R*>(r)); };
}
template <class R>
ExportCall G(QVNET_BOOL (*fn)(QVNET_HANDLE, R*, int32_t)) {
  return [fn](QVNET_HANDLE l, void* r, int32_t ch) { return fn(l, static_cast<R*>(r), ch); };
}
template <class R>
ExportCall S(QVNET_BOOL (*fn)(QVNET_HANDLE, const R*)) {
  return [fn](QVNET_HANDLE l, void* r, int32_t) { return fn(l, static_cast<const R*>(r)); };
}
template <class R>
ExportCall S(QVNET_BOOL (*fn)(QVNET_HANDLE, const R*, int32_t)) {
  return [fn](QVNET_HANDLE l, void* r, int32_t ch) { return fn(l, static_cast<const R*>(r), ch); };
}
template <class R>
R* As(void* r) {
  return static_cast<R*>(r);
}

// A record of T with every byte set to `byte`.
template <class T>
T Filled(unsigned char byte) {
  T v;
  std::memset(&v, byte, sizeof v);
  return v;
}
template <class T>
bool SameBytes(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

}  // namespace export_rows

// The offset of field f of T, as a row's mutate_offset.
#define ROW_OFFSET(T, f) static_cast<int32_t>(offsetof(T, f))

#endif  // QV_TESTS_JSONCONFIG_EXPORT_ROWS_H
