#include "core/text_utils.h"

#include <strings.h>

#include <climits>
#include <cstring>

#include "core/secure_wipe.h"
#include "platform/os_codepage.h"
#include "platform/os_net.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

bool IsWordChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// In place: the word keeps its storage (no copy of it is left behind).
void TrimString(std::string* s) {
  size_t b = 0;
  while (b < s->size() && IsBlank((*s)[b])) ++b;
  size_t e = s->size();
  while (e > b && IsBlank((*s)[e - 1])) --e;
  s->erase(e);
  s->erase(0, b);
}

}  // namespace

// ---------------------------------------------------------------------------
// CStrParse

CStrParse::CStrParse() : m_separator(":"), m_trim(true), m_cursor(0) {}

CStrParse::~CStrParse() {
  if (m_secret) {
    SecureWipe(m_source);
    SecureWipe(m_words);
  }
}

void CStrParse::SetSeparator(const char* separator) { m_separator = separator == nullptr ? "" : separator; }

bool CStrParse::Parse(const char* text) {
  m_cursor = 0;
  if (m_secret) {
    SecureWipe(m_source);
    SecureWipe(m_words);
  }
  m_words.clear();
  m_source = text == nullptr ? "" : text;
  return Split();
}

bool CStrParse::Split() {
  if (m_source.empty() || m_separator.empty()) return false;
  if (m_secret) SecureWipe(m_words);
  m_words.clear();
  // Room for every word first: the list never moves its words while it grows.
  size_t count = 2;
  for (size_t at = m_source.find(m_separator); at != std::string::npos;
       at = m_source.find(m_separator, at + m_separator.size()))
    ++count;
  m_words.reserve(count);
  // Each step takes the word before the next separator, so empty words between
  // adjacent separators and before a leading one are kept.
  size_t pos = 0;
  while (pos < m_source.size()) {
    const size_t hit = m_source.find(m_separator, pos);
    std::string word;
    if (hit == std::string::npos) {
      word.assign(m_source, pos, std::string::npos);
      pos = m_source.size();
    } else {
      word.assign(m_source, pos, hit - pos);
      pos = hit + m_separator.size();
    }
    if (m_trim) TrimString(&word);
    m_words.push_back(std::move(word));
    if (m_secret) SecureWipe(word);  // what a short word's move leaves in place
  }
  // A text that ends with the separator has one more, empty, word after it.
  const size_t n = m_separator.size();
  if (m_source.size() >= n && strncasecmp(m_source.c_str() + m_source.size() - n, m_separator.c_str(), n) == 0)
    m_words.emplace_back();
  return true;
}

std::string CStrParse::GetWord(int index) {
  if (index == -1)
    index = m_cursor;
  else if (index < 0)
    return std::string();
  m_cursor = index == INT_MAX ? INT_MAX : index + 1;
  if (static_cast<size_t>(index) >= m_words.size()) return std::string();
  return m_words[static_cast<size_t>(index)];
}

int CStrParse::GetInt(int index) {
  const std::string word = GetWord(index);
  const char* p = word.c_str();
  while (*p == ' ' || (*p >= '\t' && *p <= '\r')) ++p;
  bool negative = false;
  if (*p == '+' || *p == '-') negative = *p++ == '-';
  long long value = 0;
  for (; *p >= '0' && *p <= '9'; ++p) {
    value = value * 10 + (*p - '0');
    if (value > static_cast<long long>(INT_MAX) + 1) {
      value = static_cast<long long>(INT_MAX) + 1;  // saturated; the rest cannot change that
    }
  }
  if (negative) value = -value;
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

// ---------------------------------------------------------------------------
// Device numbers

bool ReadDeviceNumber(const char* text, size_t length, int64_t min, int64_t max, int64_t* value, NumberText form) {
  if (text == nullptr || value == nullptr) return false;
  const size_t end = strnlen(text, length);
  auto isSpace = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
  size_t i = 0;
  while (i < end && isSpace(text[i])) ++i;
  bool negative = false;
  if (i < end && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  const size_t digits = i;
  // Past 2^62 no field's range reaches: the value stays there, whatever digits follow.
  constexpr int64_t kCap = int64_t{1} << 62;
  int64_t magnitude = 0;
  for (; i < end && text[i] >= '0' && text[i] <= '9'; ++i)
    magnitude = magnitude > (kCap - 9) / 10 ? kCap : magnitude * 10 + (text[i] - '0');
  if (i == digits) return false;
  if (form == NumberText::kWhole) {
    while (i < end && isSpace(text[i])) ++i;
    if (i != end) return false;
  }
  const int64_t number = negative ? -magnitude : magnitude;
  if (number < min || number > max) return false;
  *value = number;
  return true;
}

int64_t DeviceNumberOr(const char* text, size_t length, int64_t min, int64_t max, int64_t otherwise,
                       NumberText form) {
  int64_t value = 0;
  return ReadDeviceNumber(text, length, min, max, &value, form) ? value : otherwise;
}

int SplitAtSeparator(const char* text, char* word, char* rest, const char* separator, int maxLen) {
  if (text == nullptr || *text == '\0' || word == nullptr || rest == nullptr || separator == nullptr ||
      *separator == '\0')
    return -1000;
  size_t len = std::strlen(text);
  if (maxLen > 0 && static_cast<size_t>(maxLen) < len) len = static_cast<size_t>(maxLen);
  std::memmove(rest, text, len);  // text and rest may be the same buffer
  rest[len] = '\0';
  const char* hit = std::strstr(rest, separator);
  if (hit == nullptr) {
    std::memmove(word, rest, len + 1);
    rest[0] = '\0';
    return 0;
  }
  const size_t head = static_cast<size_t>(hit - rest);
  const size_t skip = head + std::strlen(separator);
  std::memmove(word, rest, head);
  word[head] = '\0';
  std::memmove(rest, rest + skip, len - skip + 1);
  return 0;
}

int TrimBlanks(char* buffer, int length) {
  if (buffer == nullptr || *buffer == '\0') return 0;
  size_t len;
  if (length > 0) {
    len = strnlen(buffer, static_cast<size_t>(length));
    buffer[len] = '\0';
  } else {
    len = std::strlen(buffer);
  }
  size_t front = 0;
  while (front < len && IsBlank(buffer[front])) ++front;
  size_t end = len;
  while (end > front && IsBlank(buffer[end - 1])) --end;
  const size_t back = len - end;
  if (front > 0) std::memmove(buffer, buffer + front, end - front);
  buffer[end - front] = '\0';
  return static_cast<int>(front + back);
}

// ---------------------------------------------------------------------------
// Markers

const char* CopyTextBetweenMarkers(const char* text, const char* beginMarker, const char* endMarker, char* out,
                                   int outSize) {
  if (text == nullptr || beginMarker == nullptr || endMarker == nullptr || out == nullptr) return nullptr;
  const char* begin = std::strstr(text, beginMarker);
  if (begin == nullptr) return nullptr;
  // A key-like marker is wanted where a key starts, not inside a longer key.
  if (*beginMarker != '\0' && IsWordChar(*beginMarker)) {
    for (const char* p = begin; p != nullptr; p = std::strstr(p + 1, beginMarker)) {
      if (p == text || !IsWordChar(p[-1])) {
        begin = p;
        break;
      }
    }
  }
  const char* value = begin + std::strlen(beginMarker);
  const char* end = std::strstr(value, endMarker);
  if (end == nullptr) return nullptr;
  if (outSize <= 0) return nullptr;
  std::memset(out, 0, static_cast<size_t>(outSize));
  const size_t valueLen = static_cast<size_t>(end - value);
  if (valueLen >= static_cast<size_t>(outSize)) return nullptr;
  std::memcpy(out, value, valueLen);
  return value;
}

int GetKeyValue(const char* text, const char* key, char* out, int outSize) {
  if (text == nullptr || key == nullptr || out == nullptr || *key == '\0' || outSize <= 0) return -2;
  const char* at = std::strstr(text, key);
  if (at == nullptr) return -1;
  const char* value = at + std::strlen(key);
  const bool startsLine = at == text || (at - text >= 2 && at[-2] == '\r' && at[-1] == '\n');
  if (*value != ':' || !startsLine) return -3;
  ++value;
  const char* end = std::strstr(value, "\r\n");
  const size_t valueLen = end != nullptr ? static_cast<size_t>(end - value) : std::strlen(value);
  if (valueLen >= static_cast<size_t>(outSize)) return 0;
  std::memcpy(out, value, valueLen);
  out[valueLen] = '\0';
  return static_cast<int>(valueLen);
}

// ---------------------------------------------------------------------------
// Code pages

int Utf8ToAnsi(const char* utf8, char* out, int outSize) {
  if (utf8 == nullptr || out == nullptr || outSize < 1) return -1;
  const std::u32string cps = OSDecodeUtf8(utf8, std::strlen(utf8));
  const int n = OSCodePointsToHost(cps.data(), cps.size(), out, static_cast<size_t>(outSize) - 1);
  if (n < 0) {
    out[0] = '\0';
    return -1;
  }
  out[n] = '\0';
  return n;
}

int AnsiToUtf8(const char* ansi, int length, char* out, int outSize) {
  if (ansi == nullptr || out == nullptr || outSize < 1) return -1;
  const size_t len = length < 0 ? std::strlen(ansi) : static_cast<size_t>(length);
  std::u32string cps;
  if (!OSHostToCodePoints(ansi, len, &cps)) {
    out[0] = '\0';
    return -1;
  }
  const size_t room = static_cast<size_t>(outSize) - 1;
  size_t n = 0;
  for (char32_t cp : cps) {
    char bytes[4];
    const size_t k = OSEncodeUtf8(cp, bytes);
    if (n + k > room) break;  // whole characters only
    std::memcpy(out + n, bytes, k);
    n += k;
  }
  out[n] = '\0';
  return static_cast<int>(n);
}

std::string Utf8ToAnsiString(const std::string& utf8) {
  std::string out(utf8.size() * 3 + 4, '\0');
  const int n = Utf8ToAnsi(utf8.c_str(), &out[0], static_cast<int>(out.size()));
  out.resize(n < 0 ? 0 : static_cast<size_t>(n));
  return out;
}

std::string AnsiToUtf8String(const std::string& ansi) {
  std::string out(ansi.size() * 4 + 4, '\0');
  const int n = AnsiToUtf8(ansi.data(), static_cast<int>(ansi.size()), &out[0], static_cast<int>(out.size()));
  out.resize(n < 0 ? 0 : static_cast<size_t>(n));
  return out;
}

int TruncateUtf8(char* text, int limit) {
  if (text == nullptr || limit < 0) return -1;
  const size_t len = std::strlen(text);
  const size_t lim = limit == 0 ? len : static_cast<size_t>(limit);
  if (len == 0 || lim > len) return 0;
  // The nearest lead byte of a multi-byte character, at most 8 bytes back.
  size_t lead = lim;
  for (size_t back = 1; back <= 8 && back <= lim; ++back) {
    if (static_cast<unsigned char>(text[lim - back]) >= 0xC0u) {
      lead = lim - back;
      break;
    }
  }
  if (lead == lim) return 0;
  unsigned char b = static_cast<unsigned char>(text[lead]);
  size_t ones = 0;
  while (b & 0x80u) {
    ++ones;
    b = static_cast<unsigned char>(b << 1);
  }
  const size_t needed = ones - 1;
  const size_t present = lim - 1 - lead;
  if (present >= needed) return 0;
  std::memset(text + lead, 0, lim - lead);
  return static_cast<int>(lim - lead);
}

// ---------------------------------------------------------------------------
// Date and time

PackedDateTime PackDateTime(uint32_t year, uint32_t month, uint32_t day, uint32_t hour, uint32_t minute,
                            uint32_t second) {
  const uint32_t y = year < 2000 ? 0 : (year - 2000) & 0x3Fu;
  return (y << 26) | ((month & 0xFu) << 22) | ((day & 0x1Fu) << 17) | ((hour & 0x1Fu) << 12) |
         ((minute & 0x3Fu) << 6) | (second & 0x3Fu);
}

PackedDateTime PackDateTime(const QVNET_DATE_TIME& t) {
  return PackDateTime(t.dwYear, t.dwMonth, t.dwDay, t.dwHour, t.dwMinute, t.dwSecond);
}

QVNET_DATE_TIME UnpackDateTime(PackedDateTime p) {
  QVNET_DATE_TIME t;
  t.dwYear = 2000 + (p >> 26);
  t.dwMonth = (p >> 22) & 0xFu;
  t.dwDay = (p >> 17) & 0x1Fu;
  t.dwHour = (p >> 12) & 0x1Fu;
  t.dwMinute = (p >> 6) & 0x3Fu;
  t.dwSecond = p & 0x3Fu;
  return t;
}

QVNET_DATE_TIME PackedDateTimeToCalendar(PackedDateTime p) {
  QVNET_DATE_TIME t = UnpackDateTime(p);
  if (t.dwHour == 24) {
    t.dwHour = 23;
    t.dwMinute = 59;
    t.dwSecond = 59;
  }
  return t;
}

bool IsDateTimeNotEarlier(const QVNET_DATE_TIME& a, const QVNET_DATE_TIME& b) {
  const uint32_t fa[6] = {a.dwYear, a.dwMonth, a.dwDay, a.dwHour, a.dwMinute, a.dwSecond};
  const uint32_t fb[6] = {b.dwYear, b.dwMonth, b.dwDay, b.dwHour, b.dwMinute, b.dwSecond};
  for (int i = 0; i < 6; ++i) {
    const uint32_t x = fa[i] & 0xFFFFu, y = fb[i] & 0xFFFFu;
    if (x != y) return x > y;
  }
  return true;
}

bool IsPackedTimeNotEarlier(PackedDateTime a, PackedDateTime b) {
  return IsDateTimeNotEarlier(PackedDateTimeToCalendar(a), PackedDateTimeToCalendar(b));
}

int GetDaysInMonth(int year, int month) {
  switch (month) {
    case 1: case 3: case 5: case 7: case 8: case 10: case 12:
      return 31;
    case 4: case 6: case 9: case 11:
      return 30;
    case 2:
      return ((year % 4 == 0 && year % 100 != 0) || year % 400 == 0) ? 29 : 28;
    default:
      return 0;
  }
}

int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d) {
  // Months outside 1-12 carry into the year.
  const int64_t m0 = m - 1;
  const int64_t carry = m0 >= 0 ? m0 / 12 : -((11 - m0) / 12);
  y += carry;
  m = m0 - carry * 12 + 1;
  y -= m <= 2 ? 1 : 0;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  const int64_t doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

int GetSecondsBetween(QVNET_DATE_TIME t1, QVNET_DATE_TIME t2) {
  auto seconds = [](const QVNET_DATE_TIME& t) {
    return DaysFromCivil(t.dwYear, t.dwMonth, t.dwDay) * 86400 + static_cast<int64_t>(t.dwHour) * 3600 +
           static_cast<int64_t>(t.dwMinute) * 60 + static_cast<int64_t>(t.dwSecond);
  };
  const int64_t diff = seconds(t2) - seconds(t1);
  if (diff > INT_MAX) return INT_MAX;
  if (diff < INT_MIN) return INT_MIN;
  return static_cast<int>(diff);
}

// ---------------------------------------------------------------------------
// Host names

int ResolveHostToIp(const char* host, char out[16]) {
  if (host == nullptr || *host == '\0' || out == nullptr) return 0;
  uint32_t addr = 0;
  if (!OSResolveHostIPv4(host, &addr)) return 0;
  OSInetNtoa(addr, out);
  return 1;
}
