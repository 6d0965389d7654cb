// The per-thread last error: the code an export records when it fails, read back
// by the host with QVNET_GetLastError on the same thread.
//
// The code lives in thread-local storage: each thread sees only what it recorded
// itself, a thread that has recorded nothing (also a new thread that happens to
// get the id of an ended one) reads 0, and no storage grows with the number of
// threads that ever failed. Recording and reading take no lock.
#ifndef QV_CORE_LAST_ERROR_H
#define QV_CORE_LAST_ERROR_H

#include <cstdint>

#include "qvnetsdk.h"

// Stores the code for the calling thread, replacing an earlier one. Any 32-bit
// value is kept as given (-1 reads back as 0xFFFFFFFF). Returns 0.
int32_t QvSetLastError(int32_t code);
// The code the calling thread recorded last, 0 when it has recorded none.
uint32_t QvGetLastError();

// An error code of the public header as the negative 32-bit value the library's
// internal operations return.
constexpr int32_t QvErrorCode(uint32_t code) { return static_cast<int32_t>(code); }

#endif  // QV_CORE_LAST_ERROR_H
