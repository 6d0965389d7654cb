// The text tools of every request builder and reply parser: the word splitter,
// the marker reader, the device-number reader, the code-page converters and the UTF-8 trim, the two
// date-time forms with their comparisons, and host-name resolution.
//
// Device texts are untrusted: every function here bounds what it reads by the
// text's NUL (or the length given) and what it writes by the capacity given.
#ifndef QV_CORE_TEXT_UTILS_H
#define QV_CORE_TEXT_UTILS_H

#include <cstdint>
#include <string>
#include <vector>

#include "qvnetsdk.h"  // QVNET_DATE_TIME

// ---------------------------------------------------------------------------
// Word splitting.
//
// CStrParse splits a text at a separator (default ":") into words, trimming
// blanks, tabs, CR and LF around each word (default on). Empty words between
// adjacent separators and before a leading separator are kept, and a text that
// ends with the separator gets one more, empty, word:
//   "a::b" -> a, "", b     ":a" -> "", a     "a:" -> a, ""     ":" -> "", ""
class CStrParse {
 public:
  CStrParse();
  virtual ~CStrParse();

  void SetSeparator(const char* separator);
  void SetSeparator(const std::string& separator) { SetSeparator(separator.c_str()); }
  void SetTrim(bool trim) { m_trim = trim; }
  // Marks the texts as secret (they hold passwords): the stored text and its words
  // are wiped when a new text replaces them and when the splitter goes. The copies
  // that GetWord and Words give are the caller's to wipe.
  void SetSecret(bool secret) { m_secret = secret; }

  // Resets (cursor 0, no words), stores the text (up to its first NUL) and splits
  // it. False for an empty text or an empty separator (then there are no words).
  bool Parse(const char* text);
  bool Parse(const std::string& text) { return Parse(text.c_str()); }

  // A copy of the word at the 0-based index, or "" past the end; index -1 means the
  // word after the one read last. Afterwards the word read last is this one (also
  // past the end). Other negative indexes give "" and move nothing.
  std::string GetWord(int index = -1);
  // The decimal value of GetWord(index): leading white space skipped, an optional
  // sign, the digits up to the first other character; 0 when there are none;
  // values beyond the 32-bit range saturate.
  int GetInt(int index = -1);
  // Number of words.
  int Size() const { return static_cast<int>(m_words.size()); }
  const std::vector<std::string>& Words() const { return m_words; }

 protected:
  bool Split();

 private:
  std::string m_source;
  std::string m_separator;
  bool m_trim;
  bool m_secret = false;
  int m_cursor;  // 1-based position of the word read last, 0 after a reset
  std::vector<std::string> m_words;
};

// One splitting step: copies text (or its first maxLen bytes when maxLen > 0) into
// rest, puts the part before the first separator into word and moves the part after
// it to the start of rest; without a separator word receives the text and rest
// becomes "". word and rest must each hold strlen(text) + 1 bytes (maxLen + 1 with
// a maxLen); text and rest may be the same buffer. Returns 0, or -1000 (nothing
// done) for a null or empty text, a null or empty separator, or a null output.
int SplitAtSeparator(const char* text, char* word, char* rest, const char* separator, int maxLen = 0);

// Removes leading and trailing blanks, tabs, CR and LF in place (a length > 0 first
// cuts the text to that many bytes; the buffer then holds length + 1 bytes). Returns the number of characters removed at
// the front plus those removed at the end; 0 for a null or empty buffer.
int TrimBlanks(char* buffer, int length = 0);

// ---------------------------------------------------------------------------
// Marker reading, e.g. begin "Port:" and end "\r\n" on a device's text reply.
//
// Finds the begin marker, preferring an occurrence at the start of the text or
// after a character that is no letter, digit or '_' (so "Port:" does not read the
// value of "RtspPort:"), else its first occurrence; then the first end marker after
// it. When both are found, zeroes all outSize bytes of out and copies the value
// between them when it is shorter than outSize (NUL-terminated). Returns a pointer
// to the value's first character inside text, or null: when an argument is null,
// a marker is missing (out untouched), or the value does not fit (out all zero).
const char* CopyTextBetweenMarkers(const char* text, const char* beginMarker, const char* endMarker, char* out,
                                   int outSize);

// ---------------------------------------------------------------------------
// Key lines, e.g. "support_part:1\r\nmax_partnum:4\r\n" on a device's text reply.
//
// Reads the value of the key line "key:value" into out. Only the key's first
// occurrence in the text counts: it must start the text or follow CR LF, and be
// followed by ":". The value runs to the next CR LF or the text's end. Returns the
// value's length (0 or more; a value of outSize bytes or more is not copied and
// answers 0), -1 when the key does not occur, -2 for a null text, key or out, an
// empty key or an outSize of 0 or less, -3 when the first occurrence is not a key
// line. A copied value is NUL-terminated; out is untouched otherwise.
int GetKeyValue(const char* text, const char* key, char* out, int outSize);

// ---------------------------------------------------------------------------
// Device numbers: the reader of the numbers devices write into texts, bounded by the
// range of the field each goes to, so that a value beyond the field (or beyond any
// integer type) and a text that holds no number are told apart from a true 0.
//
// The text is read within `length` bytes and up to a NUL: white space (space, tab,
// CR, LF, VT, FF), an optional sign, one or more decimal digits; with kWhole only white
// space may follow the digits, with kLeading anything may (the digits up to the first
// other character count, whatever follows them).
enum class NumberText { kWhole, kLeading };
// True with the number in *value when it lies within [min, max], however many digits
// the text has; false, *value untouched, for a null text, a text without digits, other
// characters after the digits (kWhole) or a number outside the range.
bool ReadDeviceNumber(const char* text, size_t length, int64_t min, int64_t max, int64_t* value,
                      NumberText form = NumberText::kWhole);
inline bool ReadDeviceNumber(const std::string& text, int64_t min, int64_t max, int64_t* value,
                             NumberText form = NumberText::kWhole) {
  return ReadDeviceNumber(text.data(), text.size(), min, max, value, form);
}
// The number, or `otherwise` when the text holds none within [min, max].
int64_t DeviceNumberOr(const char* text, size_t length, int64_t min, int64_t max, int64_t otherwise,
                       NumberText form = NumberText::kWhole);
inline int64_t DeviceNumberOr(const std::string& text, int64_t min, int64_t max, int64_t otherwise,
                              NumberText form = NumberText::kWhole) {
  return DeviceNumberOr(text.data(), text.size(), min, max, otherwise, form);
}
// The ranges of the common field widths. A 32-bit field that a device may write
// signed or unsigned (the same 32 bits either way) takes kAny32Min to kU32Max.
constexpr int64_t kI32Min = -2147483647LL - 1;
constexpr int64_t kI32Max = 2147483647LL;
constexpr int64_t kU32Max = 4294967295LL;
constexpr int64_t kAny32Min = kI32Min;
constexpr int64_t kU16Max = 65535;
constexpr int64_t kU8Max = 255;

// ---------------------------------------------------------------------------
// Code pages: device texts are UTF-8, host texts are in the host's ANSI code page
// (see platform/os_codepage.h; settable with OSSetHostCodePage).
//
// Both converters write whole characters only, at most outSize - 1 bytes, and a
// terminating NUL after them, so out never overflows and is always a string
// (callers that zero the output first keep working). They return the number of
// bytes written before the NUL, or -1 for a null text or out, or outSize < 1
// (nothing written), or when no converter exists (out[0] = 0).
// Invalid UTF-8 bytes become U+FFFD and so '?' in a code page that lacks it;
// characters the host code page lacks become '?'.

// Converts the UTF-8 text up to its NUL. Give out room for the text's length plus
// one to get all of it in a double-byte code page.
int Utf8ToAnsi(const char* utf8, char* out, int outSize);
// Converts exactly `length` bytes of ANSI text (length < 0: up to the NUL). Give
// out room for 3 * length + 1 bytes to get all of it in any code page.
int AnsiToUtf8(const char* ansi, int length, char* out, int outSize);

// String forms of both.
std::string Utf8ToAnsiString(const std::string& utf8);
std::string AnsiToUtf8String(const std::string& ansi);

// Makes the first `limit` bytes of a UTF-8 text (0 = its length) end on a whole
// character: when the last lead byte within the limit (looking back at most 8
// bytes) lacks continuation bytes before the limit, it and every byte after it up
// to the limit are zeroed. A limit beyond the text's length changes nothing.
// Returns 0 or more, or -1 for a null text or a negative limit.
int TruncateUtf8(char* text, int limit = 0);

// ---------------------------------------------------------------------------
// Date and time.
//
// PackedDateTime, 32 bits: 31-26 year - 2000, 25-22 month, 21-17 day, 16-12 hour,
// 11-6 minute, 5-0 second. Devices write the end of a day as 24:00:00; compared as
// a calendar time it counts as 23:59:59 of the same day.
typedef uint32_t PackedDateTime;

// Packs the fields (each cut to its bit width; years before 2000 count as 2000).
PackedDateTime PackDateTime(uint32_t year, uint32_t month, uint32_t day, uint32_t hour, uint32_t minute,
                            uint32_t second);
PackedDateTime PackDateTime(const QVNET_DATE_TIME& t);
// The fields as they stand (an hour of 24 stays 24).
QVNET_DATE_TIME UnpackDateTime(PackedDateTime packed);
// As a calendar time: an hour of 24 becomes 23:59:59 of the same day.
QVNET_DATE_TIME PackedDateTimeToCalendar(PackedDateTime packed);

// True when a is at or after b, compared field by field (year, month, day, hour,
// minute, second; the low 16 bits of each).
bool IsDateTimeNotEarlier(const QVNET_DATE_TIME& a, const QVNET_DATE_TIME& b);
// The same for packed times, with the hour-24 rule.
bool IsPackedTimeNotEarlier(PackedDateTime a, PackedDateTime b);
// Days of the month (leap years by the Gregorian rule); 0 for a month outside 1-12.
int GetDaysInMonth(int year, int month);
// Signed seconds from t1 to t2 (positive when t2 is later), also across years;
// saturates at the 32-bit range.
int GetSecondsBetween(QVNET_DATE_TIME t1, QVNET_DATE_TIME t2);
// Day number of a calendar date (days since 1970-01-01; day and month outside
// their ranges are counted on linearly).
int64_t DaysFromCivil(int64_t year, int64_t month, int64_t day);

// ---------------------------------------------------------------------------
// Host names.
//
// 1 and the dotted IPv4 text of the host's first address (NUL-terminated, at most
// 15 characters) in out; 0 when the name is null or empty, does not resolve or has
// no IPv4 address (out untouched). A dotted address comes back as it is. Blocks
// for as long as the resolution takes.
int ResolveHostToIp(const char* host, char out[16]);

#endif  // QV_CORE_TEXT_UTILS_H
