#include "platform/os_error.h"

namespace {
thread_local uint32_t t_lastError = 0;
}

void OSSetLastError(uint32_t code) { t_lastError = code; }
uint32_t OSGetLastError() { return t_lastError; }
