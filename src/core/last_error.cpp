#include "core/last_error.h"

namespace {

thread_local uint32_t t_lastError = 0;

}  // namespace

int32_t QvSetLastError(int32_t code) {
  t_lastError = static_cast<uint32_t>(code);
  return 0;
}

uint32_t QvGetLastError() { return t_lastError; }
