// The reply scanner of the text replies.
#include "config/text_reply_scan.h"

#include <cctype>
#include <cstring>
#include <string>

namespace {

bool IsKeyChar(char c) {
  const unsigned char u = static_cast<unsigned char>(c);
  return std::isalnum(u) != 0 || c == '_' || c == '.';
}

// The first occurrence of needle in [from, end), or null.
const char* Find(const char* from, const char* end, const char* needle, size_t n) {
  if (n == 0 || from >= end || static_cast<size_t>(end - from) < n) return nullptr;
  const void* at = memmem(from, static_cast<size_t>(end - from), needle, n);
  return static_cast<const char*>(at);
}

}  // namespace

CReplyScanner::CReplyScanner(const char* text, size_t length)
    : m_text(text), m_length(text != nullptr ? strnlen(text, length) : 0), m_cursor(0) {}

bool CReplyScanner::Next(const char* key, char* out, int outSize) {
  if (out == nullptr || outSize < 1) return false;
  std::memset(out, 0, static_cast<size_t>(outSize));
  if (m_text == nullptr || key == nullptr || key[0] == '\0') return false;
  char marker[96];
  const size_t keyLen = std::strlen(key);
  if (keyLen + 2 > sizeof marker) return false;
  std::memcpy(marker, key, keyLen);
  size_t markerLen = keyLen;
  if (key[keyLen - 1] != ':') marker[markerLen++] = ':';
  marker[markerLen] = '\0';

  const char* end = m_text + m_length;
  const char* from = m_text + m_cursor;
  while (from < end) {
    const char* at = Find(from, end, marker, markerLen);
    if (at == nullptr) return false;
    if (at != m_text && IsKeyChar(at[-1])) {
      from = at + 1;  // part of a longer key: search on
      continue;
    }
    const char* value = at + markerLen;
    const char* stop = Find(value, end, "\r\n", 2);
    if (stop == nullptr) return false;
    const size_t n = static_cast<size_t>(stop - value);
    if (n >= static_cast<size_t>(outSize)) return false;  // does not fit: counts as missing
    std::memcpy(out, value, n);
    m_cursor = static_cast<size_t>(stop - m_text);
    return true;
  }
  return false;
}

bool CReplyScanner::NextInt(const char* key, int32_t* value) {
  char text[64];
  if (!Next(key, text, sizeof text)) return false;
  if (value != nullptr) *value = ParseDecimal(text);
  return true;
}

bool CReplyScanner::First(const char* key, char* out, int outSize) {
  Rewind();
  return Next(key, out, outSize);
}

bool CReplyScanner::FirstInt(const char* key, int32_t* value) {
  Rewind();
  return NextInt(key, value);
}
