// Values of a device's "key:value" lines (CR LF separated), as the text replies of the
// device log and the configuration records carry them.
#ifndef QV_CONTROL_KEY_VALUE_H
#define QV_CONTROL_KEY_VALUE_H

#include <cstdint>

// The value of `key` in text: the first occurrence of the key must start the text or a
// line and be followed by ":"; the value runs to the next CR LF or the end of the
// text. Its length (0 or more; 0 and nothing copied when it does not fit below
// outSize, so the caller's zeroed buffer stays terminated), -1 when the key is absent,
// -2 for a missing argument or an outSize of 0 or less, -3 when the first occurrence
// is not a line key.
int32_t GetKeyValue(const char* text, const char* key, char* out, int32_t outSize);

#endif  // QV_CONTROL_KEY_VALUE_H
