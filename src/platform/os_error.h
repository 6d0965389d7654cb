// The host system's per-thread error value (independent of the library's own
// per-thread last error that the exports report).
#ifndef QV_PLATFORM_OS_ERROR_H
#define QV_PLATFORM_OS_ERROR_H

#include <cstdint>

void OSSetLastError(uint32_t code);
uint32_t OSGetLastError();

// The host's code for "the data area passed is too small".
constexpr uint32_t OS_ERROR_INSUFFICIENT_BUFFER = 122;

#endif
