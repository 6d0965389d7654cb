// Reading the "Key:value\r\n" lines of a device's text reply, with repeated keys read
// in order: each search for the next value of a key goes on from the end of the value
// read last, so reading every value of a reply is one pass over it.
#ifndef QV_CONFIG_TEXT_REPLY_SCAN_H
#define QV_CONFIG_TEXT_REPLY_SCAN_H

#include <cstddef>
#include <cstdint>

#include "config/config_text.h"  // ParseDecimal, which reads the values as numbers

class CReplyScanner {
 public:
  // The reply's first `length` bytes, or up to its first NUL when that comes earlier.
  CReplyScanner(const char* text, size_t length);

  // The value of the key's next line (the key must start the text or follow a
  // character that is no letter, digit, '_' or '.'; the marker is key followed by ":",
  // or key as given when it already ends with ':'), up to the next CR LF, copied
  // NUL-terminated into the zeroed out. False (cursor kept, out all zero) when no
  // further line of the key holds a value shorter than outSize.
  bool Next(const char* key, char* out, int outSize);
  // Next, read as a signed decimal number (0 when it holds no digits).
  bool NextInt(const char* key, int32_t* value);
  // The key's first value in the whole reply; the cursor moves past it.
  bool First(const char* key, char* out, int outSize);
  bool FirstInt(const char* key, int32_t* value);
  // Back to the reply's start.
  void Rewind() { m_cursor = 0; }
  size_t Cursor() const { return m_cursor; }

 private:
  const char* m_text;
  size_t m_length;
  size_t m_cursor;
};

#endif  // QV_CONFIG_TEXT_REPLY_SCAN_H
