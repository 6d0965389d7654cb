// Text helpers of the configuration replies.
#include "config/config_text.h"

#include <cstring>
#include <string>

int32_t SplitAmpList(const char* text, uint32_t length, char* out, uint32_t outSize) {
  if (text == nullptr || out == nullptr || length == 0) return -1;
  const uint32_t end = static_cast<uint32_t>(strnlen(text, length));
  int32_t items = 0;
  uint32_t start = 0;
  uint32_t pos = 0;
  for (;;) {
    const bool atEnd = pos >= end;
    const bool atSeparator = !atEnd && pos + 1 < end && text[pos] == '&' && text[pos + 1] == '&';
    if (!atEnd && !atSeparator) {
      ++pos;
      continue;
    }
    // An item ends here.
    const uint64_t slotEnd = (static_cast<uint64_t>(items) + 1) * kAmpListSlot;
    if (slotEnd > outSize) return items;
    char* slot = out + static_cast<size_t>(items) * kAmpListSlot;
    std::memset(slot, 0, kAmpListSlot);
    uint32_t n = pos - start;
    if (n > kAmpListSlot - 1) n = kAmpListSlot - 1;
    std::memcpy(slot, text + start, n);
    ++items;
    if (atEnd) return items;
    pos += 2;
    start = pos;
  }
}

int32_t ParseDecimal(const char* text, uint32_t length) {
  if (text == nullptr) return 0;
  uint32_t i = 0;
  while (i < length && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < length && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  int64_t value = 0;
  while (i < length && text[i] >= '0' && text[i] <= '9') {
    value = value * 10 + (text[i] - '0');
    if (value > 0x80000000LL) value = 0x80000000LL;
    ++i;
  }
  if (negative) value = -value;
  if (value > INT32_MAX) value = INT32_MAX;
  if (value < INT32_MIN) value = INT32_MIN;
  return static_cast<int32_t>(value);
}

namespace {

// Splits text at the last two occurrences of sep into three numbers.
bool SplitThree(const std::string& text, char sep, int32_t* a, int32_t* b, int32_t* c) {
  const size_t second = text.rfind(sep);
  if (second == std::string::npos || second == 0) return false;
  const size_t first = text.rfind(sep, second - 1);
  if (first == std::string::npos) return false;
  *a = ParseDecimal(text.data(), static_cast<uint32_t>(first));
  *b = ParseDecimal(text.data() + first + 1, static_cast<uint32_t>(second - first - 1));
  *c = ParseDecimal(text.data() + second + 1, static_cast<uint32_t>(text.size() - second - 1));
  return true;
}

}  // namespace

int32_t ParsePackedTimeText(const char* text, int32_t textSize, uint32_t* packed) {
  if (text == nullptr || textSize < 1 || packed == nullptr) return -1;
  const std::string whole(text, strnlen(text, static_cast<size_t>(textSize)));
  const size_t space = whole.rfind(' ');
  if (space == std::string::npos) return -1;
  int32_t year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  if (!SplitThree(whole.substr(0, space), '-', &year, &month, &day)) return -1;
  if (!SplitThree(whole.substr(space + 1), ':', &hour, &minute, &second)) return -1;
  // The year field counts from 2000, as in every other packed time; a text with a
  // four-digit year is brought to that count, a two-digit one already is.
  if (year >= 2000) year -= 2000;
  const uint32_t y = static_cast<uint32_t>(year) & 0x3F;
  const uint32_t mo = static_cast<uint32_t>(month) & 0x0F;
  const uint32_t d = static_cast<uint32_t>(day) & 0x1F;
  const uint32_t h = static_cast<uint32_t>(hour) & 0x1F;
  const uint32_t mi = static_cast<uint32_t>(minute) & 0x3F;
  const uint32_t s = static_cast<uint32_t>(second) & 0x3F;
  *packed = (y << 26) | (mo << 22) | (d << 17) | (h << 12) | (mi << 6) | s;
  return 0;
}
