// Values of "key:value" lines (see key_value.h).
#include "control/key_value.h"

#include <cstring>

int32_t GetKeyValue(const char* text, const char* key, char* out, int32_t outSize) {
  if (text == nullptr || key == nullptr || *key == '\0' || out == nullptr || outSize <= 0) return -2;
  const char* hit = std::strstr(text, key);
  if (hit == nullptr) return -1;
  const size_t keyLen = std::strlen(key);
  const bool lineStart = hit == text || (hit - text >= 2 && hit[-2] == '\r' && hit[-1] == '\n');
  if (!lineStart || hit[keyLen] != ':') return -3;
  const char* value = hit + keyLen + 1;
  const char* end = std::strstr(value, "\r\n");
  const size_t length = end != nullptr ? static_cast<size_t>(end - value) : std::strlen(value);
  if (length >= static_cast<size_t>(outSize)) return 0;
  std::memcpy(out, value, length);
  return static_cast<int32_t>(length);
}
