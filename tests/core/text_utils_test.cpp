// The word splitter, the marker reader, the device-number reader, the UTF-8 trim, the code-page converters,
// the date-time forms and host-name resolution.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "core/text_utils.h"
#include "platform/os_codepage.h"

namespace {

// ---------------------------------------------------------------------------
// CStrParse

struct SplitCase {
  const char* text;
  const char* separator;
  bool trim;
  bool parsed;
  std::vector<std::string> words;
};

class CStrParseSplitTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(CStrParseSplitTest, SplitsIntoTheExpectedWords) {
  const SplitCase& c = GetParam();
  CStrParse p;
  if (c.separator != nullptr) p.SetSeparator(c.separator);
  p.SetTrim(c.trim);
  EXPECT_EQ(p.Parse(c.text), c.parsed);
  EXPECT_EQ(p.Words(), c.words);
  EXPECT_EQ(p.Size(), static_cast<int>(c.words.size()));
  for (size_t i = 0; i < c.words.size(); ++i) EXPECT_EQ(p.GetWord(static_cast<int>(i)), c.words[i]);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CStrParseSplitTest,
    ::testing::Values(
        SplitCase{"a::b", nullptr, true, true, {"a", "", "b"}},
        SplitCase{":a", nullptr, true, true, {"", "a"}},
        SplitCase{"a:", nullptr, true, true, {"a", ""}},
        SplitCase{":", nullptr, true, true, {"", ""}},
        SplitCase{"a", nullptr, true, true, {"a"}},
        SplitCase{"", nullptr, true, false, {}},
        SplitCase{"1&&2&&", "&&", true, true, {"1", "2", ""}},
        SplitCase{"x&&&y", "&&", true, true, {"x", "&y"}},
        SplitCase{" a : b\r\n", ":", true, true, {"a", "b"}},
        SplitCase{" a : b\r\n", ":", false, true, {" a ", " b\r\n"}},
        SplitCase{"\t1 , 2 ,3", ",", true, true, {"1", "2", "3"}},
        SplitCase{"10.0.0.1", ".", true, true, {"10", "0", "0", "1"}},
        SplitCase{"n1::v1&&n2::v2", "&&", true, true, {"n1::v1", "n2::v2"}},
        SplitCase{"  :  ", ":", true, true, {"", ""}},
        // the separator is found by exact case, the trailing one without regard to case
        SplitCase{"xANDyand", "AND", true, true, {"x", "yand", ""}},
        SplitCase{"abc", "", true, false, {}}));

TEST(CStrParseTest, GetWordWithMinusOneWalksTheWords) {
  CStrParse p;
  ASSERT_TRUE(p.Parse("x:y"));
  EXPECT_EQ(p.GetWord(-1), "x");
  EXPECT_EQ(p.GetWord(-1), "y");
  EXPECT_EQ(p.GetWord(-1), "");
  EXPECT_EQ(p.GetWord(-1), "");
  // An index moves the cursor: the next -1 reads the word after it.
  EXPECT_EQ(p.GetWord(0), "x");
  EXPECT_EQ(p.GetWord(-1), "y");
  EXPECT_EQ(p.GetWord(-5), "");  // other negative indexes read nothing and move nothing
  EXPECT_EQ(p.GetWord(-1), "");
  EXPECT_EQ(p.GetWord(INT_MAX), "");
  // A new parse resets the cursor.
  ASSERT_TRUE(p.Parse("p:q"));
  EXPECT_EQ(p.GetWord(-1), "p");
}

TEST(CStrParseTest, EmptyTextLeavesNoWords) {
  CStrParse p;
  ASSERT_TRUE(p.Parse("a:b"));
  EXPECT_FALSE(p.Parse(""));
  EXPECT_EQ(p.Size(), 0);
  EXPECT_EQ(p.GetWord(-1), "");
  EXPECT_EQ(p.GetInt(-1), 0);
  EXPECT_FALSE(p.Parse(static_cast<const char*>(nullptr)));
}

TEST(CStrParseTest, GetIntReadsLeadingDecimalDigits) {
  struct Case {
    const char* word;
    int value;
  };
  const Case cases[] = {
      {"8000", 8000},
      {"-12", -12},
      {"+7", 7},
      {"42abc", 42},
      {"abc", 0},
      {"", 0},
      {"-", 0},
      {"0x1F", 0},
      {"2147483647", INT_MAX},
      {"2147483648", INT_MAX},  // saturates instead of overflowing
      {"99999999999999999999999", INT_MAX},
      {"-2147483648", INT_MIN},
      {"-2147483649", INT_MIN},
      {"-99999999999999999999999", INT_MIN},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    CStrParse p;
    p.SetSeparator("|");
    p.SetTrim(false);
    const std::string text = std::string(c.word) + "|";
    ASSERT_TRUE(p.Parse(text));
    EXPECT_EQ(p.GetInt(0), c.value);
  }
  CStrParse p;
  p.SetTrim(false);
  ASSERT_TRUE(p.Parse(" \t 15 :x"));
  EXPECT_EQ(p.GetInt(0), 15);  // leading white space skipped
  EXPECT_EQ(p.GetInt(5), 0);   // past the end
}

// ---------------------------------------------------------------------------
// Device numbers

TEST(ReadDeviceNumberTest, ReadsANumberWithinTheFieldsRangeOrRefusesIt) {
  struct Case {
    const char* text;
    int64_t min, max;
    NumberText form;
    bool read;
    int64_t value;
  };
  const NumberText W = NumberText::kWhole, L = NumberText::kLeading;
  const Case cases[] = {
      {"8000", 0, kU16Max, W, true, 8000},
      {" \t8000\r\n", 0, kU16Max, W, true, 8000},
      {"+7", 0, kU8Max, W, true, 7},
      {"-12", kI32Min, kI32Max, W, true, -12},
      {"0", 0, kU8Max, W, true, 0},
      {"000000000000000000000000042", 0, kU8Max, W, true, 42},
      {"65535", 0, kU16Max, W, true, 65535},
      {"65536", 0, kU16Max, W, false, 0},
      {"-1", 0, kU16Max, W, false, 0},
      {"256", 0, kU8Max, W, false, 0},
      {"2147483647", kI32Min, kI32Max, W, true, kI32Max},
      {"2147483648", kI32Min, kI32Max, W, false, 0},
      {"-2147483648", kI32Min, kI32Max, W, true, kI32Min},
      {"-2147483649", kI32Min, kI32Max, W, false, 0},
      {"4294967295", kAny32Min, kU32Max, W, true, kU32Max},
      {"4294967296", kAny32Min, kU32Max, W, false, 0},
      {"99999999999999999999999999999", kI32Min, kI32Max, W, false, 0},
      {"-99999999999999999999999999999", kI32Min, kI32Max, W, false, 0},
      {"9223372036854775807", kI32Min, INT64_MAX, W, true, int64_t{1} << 62},  // kept at 2^62
      {"", 0, kU8Max, W, false, 0},
      {"   ", 0, kU8Max, W, false, 0},
      {"-", kI32Min, kI32Max, W, false, 0},
      {"abc", 0, kU8Max, W, false, 0},
      {"0x1F", 0, kU8Max, W, false, 0},
      {"12abc", 0, kU8Max, W, false, 0},
      {"1 2", 0, kU8Max, W, false, 0},
      {"12abc", 0, kU8Max, L, true, 12},
      {"12abc", 0, 11, L, false, 0},
      {"abc", 0, kU8Max, L, false, 0},
      {" -3&7", kI32Min, kI32Max, L, true, -3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    int64_t value = -77;
    EXPECT_EQ(ReadDeviceNumber(std::string(c.text), c.min, c.max, &value, c.form), c.read);
    EXPECT_EQ(value, c.read ? c.value : -77) << "untouched when refused";
    EXPECT_EQ(DeviceNumberOr(std::string(c.text), c.min, c.max, -5, c.form), c.read ? c.value : -5);
  }
  // Bounded by the length and by a NUL.
  int64_t value = 0;
  EXPECT_TRUE(ReadDeviceNumber("1234", 2, 0, kU16Max, &value));
  EXPECT_EQ(value, 12);
  const char withNul[] = {'7', '\0', '9'};
  EXPECT_TRUE(ReadDeviceNumber(withNul, sizeof withNul, 0, kU16Max, &value));
  EXPECT_EQ(value, 7);
  EXPECT_FALSE(ReadDeviceNumber(nullptr, 4, 0, kU16Max, &value));
}

TEST(SplitAtSeparatorTest, CutsOneWordOff) {
  struct Case {
    const char* text;
    const char* separator;
    int maxLen;
    int result;
    const char* word;
    const char* rest;
  };
  const Case cases[] = {
      {"a:b:c", ":", 0, 0, "a", "b:c"},
      {"abc", ":", 0, 0, "abc", ""},
      {":x", ":", 0, 0, "", "x"},
      {"ab&&cd", "&&", 0, 0, "ab", "cd"},
      {"ab:cd", ":", 2, 0, "ab", ""},  // only the first two bytes count
      {"ab:cd", ":", 4, 0, "ab", "c"},
      {"", ":", 0, -1000, "", ""},
      {"abc", "", 0, -1000, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    char word[16] = "";
    char rest[16] = "";
    EXPECT_EQ(SplitAtSeparator(c.text, word, rest, c.separator, c.maxLen), c.result);
    EXPECT_STREQ(word, c.word);
    EXPECT_STREQ(rest, c.rest);
  }
  // text and rest may be one buffer
  char buf[16] = "k1::k2";
  char word[16];
  EXPECT_EQ(SplitAtSeparator(buf, word, buf, "::"), 0);
  EXPECT_STREQ(word, "k1");
  EXPECT_STREQ(buf, "k2");
  EXPECT_EQ(SplitAtSeparator(nullptr, word, buf, ":"), -1000);
  EXPECT_EQ(SplitAtSeparator("a", nullptr, buf, ":"), -1000);
  EXPECT_EQ(SplitAtSeparator("a", word, nullptr, ":"), -1000);
}

TEST(TrimBlanksTest, RemovesBlanksAtBothEnds) {
  struct Case {
    const char* text;
    int length;
    int removed;
    const char* result;
  };
  const Case cases[] = {
      {"  ab  ", 0, 4, "ab"},
      {"\t\r\nab c\r\n", 0, 5, "ab c"},
      {"abc", 0, 0, "abc"},
      {"   ", 0, 3, ""},
      {"", 0, 0, ""},
      {" abc  ", 3, 1, "ab"},  // cut to " ab" first
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    char buf[32];
    std::strcpy(buf, c.text);
    EXPECT_EQ(TrimBlanks(buf, c.length), c.removed);
    EXPECT_STREQ(buf, c.result);
  }
  EXPECT_EQ(TrimBlanks(nullptr), 0);
}

// ---------------------------------------------------------------------------
// CopyTextBetweenMarkers

TEST(CopyTextBetweenMarkersTest, ReadsTheValueBetweenTheMarkers) {
  const char* reply = "IP:10.0.0.2\r\nPort:8000\r\n";
  struct Case {
    const char* text;
    const char* begin;
    const char* end;
    int outSize;
    bool found;
    std::string out;         // the value when found
    bool outTouched;         // out zeroed (when not found: all zero)
    ptrdiff_t valueOffset;   // where the result points, when found
  };
  const Case cases[] = {
      {reply, "Port:", "\r\n", 16, true, "8000", true, 18},
      {reply, "IP:", "\r\n", 16, true, "10.0.0.2", true, 3},
      {reply, "Port:", "\r\n", 5, true, "8000", true, 18},  // just fits with its NUL
      {reply, "Port:", "\r\n", 4, false, "", true, 0},      // does not fit: out all zero
      {reply, "Mask:", "\r\n", 16, false, "", false, 0},     // no begin marker
      {"Port:8000", "Port:", "\r\n", 16, false, "", false, 0},  // no end marker
      {"Port:\r\n", "Port:", "\r\n", 16, true, "", true, 5},    // empty value
      // a key is matched where a key starts, not inside a longer key
      {"RtspPort:554\r\nPort:8000\r\n", "Port:", "\r\n", 16, true, "8000", true, 19},
      {"RtspPort:554\r\n", "Port:", "\r\n", 16, true, "554", true, 9},  // else the first one
      {"a=1;b=2;", ";b=", ";", 16, true, "2", true, 6},  // non-key markers: first occurrence
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " / " + c.begin);
    char out[32];
    std::memset(out, 'Z', sizeof(out));
    const char* r = CopyTextBetweenMarkers(c.text, c.begin, c.end, out, c.outSize);
    if (c.found) {
      ASSERT_NE(r, nullptr);
      EXPECT_EQ(r - c.text, c.valueOffset);
      EXPECT_EQ(std::string(out), c.out);
    } else {
      EXPECT_EQ(r, nullptr);
    }
    if (c.outTouched) {
      for (int i = static_cast<int>(c.out.size()); i < c.outSize; ++i) EXPECT_EQ(out[i], '\0') << i;
    } else {
      EXPECT_EQ(out[0], 'Z');
    }
    EXPECT_EQ(out[c.outSize], 'Z');  // nothing written past the size
  }
  char out[8];
  EXPECT_EQ(CopyTextBetweenMarkers(nullptr, "a", "b", out, 8), nullptr);
  EXPECT_EQ(CopyTextBetweenMarkers(reply, nullptr, "b", out, 8), nullptr);
  EXPECT_EQ(CopyTextBetweenMarkers(reply, "IP:", nullptr, out, 8), nullptr);
  EXPECT_EQ(CopyTextBetweenMarkers(reply, "IP:", "\r\n", nullptr, 8), nullptr);
  EXPECT_EQ(CopyTextBetweenMarkers(reply, "IP:", "\r\n", out, 0), nullptr);
}

// ---------------------------------------------------------------------------
// GetKeyValue

TEST(GetKeyValueTest, ReadsKeyLinesOnly) {
  const char* log = "StartTime:2026/12/24\r\nTime:2026/12/25/08/30/15\r\nType:3\r\nUser:\r\n";
  struct Case {
    const char* text;
    const char* key;
    int outSize;
    int result;
    std::string out;
    bool copied;      // out receives the value; otherwise it stays untouched
  };
  const Case cases[] = {
      {"support_part:1\r\nmax_partnum:4\r\n", "support_part", 256, 1, "1", true},
      {"support_part:1\r\nmax_partnum:4\r\n", "max_partnum", 256, 1, "4", true},
      {"support_part:1\r\nmax_partnum:12", "max_partnum", 256, 2, "12", true},  // value runs to the end
      {log, "Type", 256, 1, "3", true},
      // the first occurrence decides: "Time" first occurs inside "StartTime"
      {log, "Time", 256, -3, "", false},
      {log, "User", 256, 0, "", true},                    // empty value
      {"a:1\r\nEnd:", "End", 256, 0, "", true},          // empty value at the very end
      {log, "Mask", 256, -1, "", false},                   // absent
      {"Type=3\r\n", "Type", 256, -3, "", false},          // no colon after the key
      {"x\nType:3", "Type", 256, -3, "", false},            // a lone LF does not start a line
      {"support_part:12345", "support_part", 6, 5, "12345", true},  // just fits with its NUL
      {"support_part:12345", "support_part", 5, 0, "", false},       // too long: not copied
      {log, "Type", 0, -2, "", false},
      {log, "", 16, -2, "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " in " + c.text);
    char out[300];
    std::memset(out, 'Z', sizeof out);
    EXPECT_EQ(GetKeyValue(c.text, c.key, out, c.outSize), c.result);
    if (c.copied) {
      EXPECT_EQ(std::string(out), c.out);
    } else {
      EXPECT_EQ(out[0], 'Z');
    }
    if (c.outSize >= 0) {
      EXPECT_EQ(out[c.outSize], 'Z');  // nothing written past the size
    }
  }
  char out[8];
  EXPECT_EQ(GetKeyValue(nullptr, "a", out, 8), -2);
  EXPECT_EQ(GetKeyValue("a:1", nullptr, out, 8), -2);
  EXPECT_EQ(GetKeyValue("a:1", "a", nullptr, 8), -2);
  EXPECT_EQ(GetKeyValue("a:1", "a", out, -1), -2);
}

// ---------------------------------------------------------------------------
// TruncateUtf8

TEST(TruncateUtf8Test, CutsOnAWholeCharacter) {
  // "a" + U+00E9 (2 bytes) + U+4E2D (3 bytes) + U+1F600 (4 bytes) + "z"
  const std::string text = "a\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80z";
  struct Case {
    int limit;
    std::string kept;  // the text after the call, up to its first NUL
    int zeroedFrom;    // first zeroed byte, -1 for none
  };
  const Case cases[] = {
      {1, "a", -1},
      {2, "a", 1},            // after a 2-byte lead
      {3, "a\xC3\xA9", -1},   // after a whole 2-byte character
      {4, "a\xC3\xA9", 3},    // after a 3-byte lead
      {5, "a\xC3\xA9", 3},    // after two bytes of three
      {6, "a\xC3\xA9\xE4\xB8\xAD", -1},
      {7, "a\xC3\xA9\xE4\xB8\xAD", 6},   // 4-byte character: 1 of 4
      {8, "a\xC3\xA9\xE4\xB8\xAD", 6},   // 2 of 4
      {9, "a\xC3\xA9\xE4\xB8\xAD", 6},   // 3 of 4
      {10, "a\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80", -1},
      {0, text, -1},   // the whole text, whole already
      {12, text, -1},  // beyond the length: nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.limit);
    char buf[32];
    std::memset(buf, 'Z', sizeof(buf));
    std::memcpy(buf, text.c_str(), text.size() + 1);
    EXPECT_GE(TruncateUtf8(buf, c.limit), 0);
    if (c.limit > 0 && c.limit <= static_cast<int>(text.size())) {
      EXPECT_EQ(std::string(buf, static_cast<size_t>(c.limit)).substr(0, c.kept.size()), c.kept);
      for (int i = static_cast<int>(c.kept.size()); i < c.limit; ++i) EXPECT_EQ(buf[i], '\0') << i;
      EXPECT_EQ(c.zeroedFrom < 0, c.kept.size() == static_cast<size_t>(c.limit));
      // bytes after the limit are the caller's
      EXPECT_EQ(std::memcmp(buf + c.limit, text.c_str() + c.limit, text.size() - static_cast<size_t>(c.limit)), 0);
    } else {
      EXPECT_EQ(std::string(buf), c.kept);
    }
    EXPECT_EQ(buf[text.size() + 1], 'Z');
  }
  char broken[] = "ab\xE4\xB8";  // the text itself ends inside a character
  TruncateUtf8(broken);
  EXPECT_STREQ(broken, "ab");
  char ascii[] = "plain ascii";
  TruncateUtf8(ascii, 5);
  EXPECT_STREQ(ascii, "plain ascii");
  EXPECT_EQ(TruncateUtf8(nullptr, 3), -1);
  EXPECT_EQ(TruncateUtf8(ascii, -1), -1);
  char empty[] = "";
  EXPECT_EQ(TruncateUtf8(empty, 0), 0);
}

// ---------------------------------------------------------------------------
// Code pages (the host code page fixed to GBK)

class CodePageTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(OSSetHostCodePage("GBK")); }
  void TearDown() override { OSSetHostCodePage(nullptr); }
};

// U+4E2D U+6587 ("Chinese text") in both forms
const char kZhongWenUtf8[] = "\xE4\xB8\xAD\xE6\x96\x87";
const char kZhongWenGbk[] = "\xD6\xD0\xCE\xC4";

TEST_F(CodePageTest, HostCodePageIsSettable) {
  EXPECT_EQ(OSGetHostCodePage(), "GBK");
  EXPECT_FALSE(OSSetHostCodePage("NO-SUCH-CODE-PAGE"));
  EXPECT_EQ(OSGetHostCodePage(), "GBK");
  OSSetHostCodePage(nullptr);
  EXPECT_FALSE(OSGetHostCodePage().empty());
}

TEST_F(CodePageTest, Utf8ToAnsiConvertsBoundedAndTerminated) {
  struct Case {
    std::string utf8;
    int outSize;
    std::string ansi;
  };
  const Case cases[] = {
      {"Camera 1", 32, "Camera 1"},
      {kZhongWenUtf8, 32, kZhongWenGbk},
      {std::string("IPC-") + kZhongWenUtf8 + "01", 32, std::string("IPC-") + kZhongWenGbk + "01"},
      {kZhongWenUtf8, 7, kZhongWenGbk},         // the text's length plus one
      {kZhongWenUtf8, 4, "\xD6\xD0"},           // room for 3: one whole character
      {kZhongWenUtf8, 2, ""},                   // room for 1: no half character
      {"abc", 3, "ab"},                         // always terminated
      {"a\xFF" "b", 32, "a?b"},                 // invalid byte
      {"a\xE4\xB8", 32, "a?"},                  // cut-off character: one '?'
      {"\xC0\xAFx", 32, "??x"},                 // overlong form: two stray bytes
      {"\xED\xA0\x80", 32, "???"},             // a surrogate is no character
      {"\xF0\x9F\x98\x80!", 32, "?!"},          // not in GBK
      {"", 8, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.utf8);
    char out[40];
    std::memset(out, 'Z', sizeof(out));
    const int n = Utf8ToAnsi(c.utf8.c_str(), out, c.outSize);
    EXPECT_EQ(n, static_cast<int>(c.ansi.size()));
    EXPECT_EQ(std::string(out), c.ansi);
    EXPECT_EQ(out[c.outSize], 'Z');  // never past the capacity
  }
  char out[4];
  EXPECT_EQ(Utf8ToAnsi(nullptr, out, 4), -1);
  EXPECT_EQ(Utf8ToAnsi("x", nullptr, 4), -1);
  EXPECT_EQ(Utf8ToAnsi("x", out, 0), -1);
}

TEST_F(CodePageTest, AnsiToUtf8ConvertsBoundedAndTerminated) {
  struct Case {
    std::string ansi;
    int length;  // -1: up to the NUL
    int outSize;
    std::string utf8;
  };
  const Case cases[] = {
      {"admin", -1, 32, "admin"},
      {kZhongWenGbk, -1, 32, kZhongWenUtf8},
      {kZhongWenGbk, 2, 32, "\xE4\xB8\xAD"},           // exactly the bytes given
      {kZhongWenGbk, -1, 7, kZhongWenUtf8},            // 6 bytes and the NUL
      {kZhongWenGbk, -1, 6, "\xE4\xB8\xAD"},           // no half character
      {kZhongWenGbk, -1, 3, ""},
      {"ab\xD6", -1, 32, "ab?"},                       // a lone lead byte
      {"\x80", -1, 32, "\xE2\x82\xAC"},                // GBK 0x80: the euro sign
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ansi);
    char out[40];
    std::memset(out, 'Z', sizeof(out));
    const int n = AnsiToUtf8(c.ansi.c_str(), c.length, out, c.outSize);
    EXPECT_EQ(n, static_cast<int>(c.utf8.size()));
    EXPECT_EQ(std::string(out), c.utf8);
    EXPECT_EQ(out[c.outSize], 'Z');
  }
  // Round trip through the string forms.
  const std::string name = std::string("Cam ") + kZhongWenUtf8;
  EXPECT_EQ(AnsiToUtf8String(Utf8ToAnsiString(name)), name);
  char out[4];
  EXPECT_EQ(AnsiToUtf8(nullptr, 3, out, 4), -1);
  EXPECT_EQ(AnsiToUtf8("x", 1, out, 0), -1);
}

// A 64-byte double-byte user name needs at most 96 UTF-8 bytes plus the NUL, and
// a single-byte host code page up to 3 bytes per byte: the bound is respected in
// both cases and the result is a string.
TEST_F(CodePageTest, ConvertersNeverOverrunASmallField) {
  std::string gbk;
  for (int i = 0; i < 32; ++i) gbk += kZhongWenGbk[(i % 2) * 2], gbk += kZhongWenGbk[(i % 2) * 2 + 1];
  for (int size = 1; size <= 100; ++size) {
    std::vector<char> out(static_cast<size_t>(size) + 1, 'Z');
    const int n = AnsiToUtf8(gbk.c_str(), static_cast<int>(gbk.size()), out.data(), size);
    ASSERT_GE(n, 0);
    EXPECT_EQ(n % 3, 0);  // whole characters
    EXPECT_EQ(out[static_cast<size_t>(n)], '\0');
    EXPECT_EQ(out[static_cast<size_t>(size)], 'Z');
  }
}

// ---------------------------------------------------------------------------
// Date and time

QVNET_DATE_TIME Dt(uint32_t y, uint32_t mo, uint32_t d, uint32_t h, uint32_t mi, uint32_t s) {
  return QVNET_DATE_TIME{y, mo, d, h, mi, s};
}

TEST(PackedDateTimeTest, PacksIntoTheBitFields) {
  struct Case {
    QVNET_DATE_TIME t;
    PackedDateTime packed;
  };
  const Case cases[] = {
      {Dt(2000, 1, 1, 0, 0, 0), (1u << 22) | (1u << 17)},
      {Dt(2013, 3, 1, 12, 34, 56), (13u << 26) | (3u << 22) | (1u << 17) | (12u << 12) | (34u << 6) | 56u},
      {Dt(2063, 12, 31, 24, 0, 0), (63u << 26) | (12u << 22) | (31u << 17) | (24u << 12)},
      {Dt(2024, 2, 29, 23, 59, 59), (24u << 26) | (2u << 22) | (29u << 17) | (23u << 12) | (59u << 6) | 59u},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PackDateTime(c.t), c.packed);
    const QVNET_DATE_TIME back = UnpackDateTime(c.packed);
    EXPECT_EQ(std::memcmp(&back, &c.t, sizeof(back)), 0);
  }
}

TEST(PackedDateTimeTest, HourTwentyFourIsTheLastSecondOfTheDay) {
  const PackedDateTime endOfDay = PackDateTime(2013, 5, 10, 24, 0, 0);
  const QVNET_DATE_TIME cal = PackedDateTimeToCalendar(endOfDay);
  EXPECT_EQ(cal.dwDay, 10u);
  EXPECT_EQ(cal.dwHour, 23u);
  EXPECT_EQ(cal.dwMinute, 59u);
  EXPECT_EQ(cal.dwSecond, 59u);
  const PackedDateTime lastSecond = PackDateTime(2013, 5, 10, 23, 59, 59);
  const PackedDateTime nextDay = PackDateTime(2013, 5, 11, 0, 0, 0);
  EXPECT_TRUE(IsPackedTimeNotEarlier(endOfDay, lastSecond));
  EXPECT_TRUE(IsPackedTimeNotEarlier(lastSecond, endOfDay));
  EXPECT_FALSE(IsPackedTimeNotEarlier(endOfDay, nextDay));
  EXPECT_TRUE(IsPackedTimeNotEarlier(nextDay, endOfDay));
}

TEST(DateTimeTest, NotEarlierComparesAsCalendarTimes) {
  struct Case {
    QVNET_DATE_TIME a, b;
    bool notEarlier;
  };
  const Case cases[] = {
      {Dt(2013, 1, 1, 0, 0, 0), Dt(2013, 1, 1, 0, 0, 0), true},
      {Dt(2013, 1, 1, 0, 0, 1), Dt(2013, 1, 1, 0, 0, 0), true},
      {Dt(2013, 1, 1, 0, 0, 0), Dt(2013, 1, 1, 0, 0, 1), false},
      {Dt(2014, 1, 1, 0, 0, 0), Dt(2013, 12, 31, 23, 59, 59), true},
      {Dt(2013, 2, 1, 0, 0, 0), Dt(2013, 1, 31, 23, 59, 59), true},
      {Dt(2013, 1, 31, 23, 59, 59), Dt(2013, 2, 1, 0, 0, 0), false},
      {Dt(2013, 6, 5, 10, 0, 0), Dt(2013, 6, 5, 9, 59, 59), true},
      {Dt(0x10000 + 2013, 1, 1, 0, 0, 0), Dt(2013, 1, 1, 0, 0, 0), true},  // low 16 bits only
      {Dt(0x10000 + 2012, 1, 1, 0, 0, 0), Dt(2013, 1, 1, 0, 0, 0), false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsDateTimeNotEarlier(c.a, c.b), c.notEarlier);
}

TEST(DateTimeTest, DaysInMonth) {
  struct Case {
    int year, month, days;
  };
  const Case cases[] = {
      {2013, 1, 31}, {2013, 2, 28}, {2012, 2, 29}, {1900, 2, 28}, {2000, 2, 29}, {2100, 2, 28},
      {2013, 4, 30}, {2013, 6, 30}, {2013, 9, 30}, {2013, 11, 30}, {2013, 12, 31}, {2013, 7, 31},
      {2013, 8, 31}, {2013, 0, 0},  {2013, 13, 0}, {2013, -1, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(GetDaysInMonth(c.year, c.month), c.days) << c.year << "-" << c.month;
}

TEST(DateTimeTest, SecondsBetweenAlsoAcrossYears) {
  struct Case {
    QVNET_DATE_TIME from, to;
    int seconds;
  };
  const Case cases[] = {
      {Dt(2013, 1, 31, 23, 59, 59), Dt(2013, 3, 1, 0, 0, 0), 2419201},
      {Dt(2012, 1, 31, 23, 59, 59), Dt(2012, 3, 1, 0, 0, 0), 2505601},
      {Dt(2013, 3, 1, 0, 0, 0), Dt(2013, 1, 31, 23, 59, 59), -2419201},
      {Dt(2013, 5, 5, 10, 0, 0), Dt(2013, 5, 5, 9, 30, 15), -1785},
      {Dt(2013, 5, 5, 10, 0, 0), Dt(2013, 5, 5, 10, 0, 0), 0},
      // a recording across New Year
      {Dt(2013, 12, 31, 23, 59, 59), Dt(2014, 1, 1, 0, 0, 0), 1},
      {Dt(2014, 1, 1, 0, 0, 0), Dt(2013, 12, 31, 23, 59, 59), -1},
      {Dt(2011, 12, 31, 0, 0, 0), Dt(2012, 12, 31, 0, 0, 0), 366 * 86400},
      {Dt(1970, 1, 1, 0, 0, 0), Dt(2038, 1, 19, 3, 14, 7), INT_MAX},
      {Dt(1900, 1, 1, 0, 0, 0), Dt(2100, 1, 1, 0, 0, 0), INT_MAX},  // saturated
  };
  for (const Case& c : cases) EXPECT_EQ(GetSecondsBetween(c.from, c.to), c.seconds);
}

TEST(DateTimeTest, DaysFromCivilCountsDays) {
  EXPECT_EQ(DaysFromCivil(1970, 1, 1), 0);
  EXPECT_EQ(DaysFromCivil(2000, 3, 1), 11017);
  EXPECT_EQ(DaysFromCivil(1969, 12, 31), -1);
  EXPECT_EQ(DaysFromCivil(2013, 13, 1), DaysFromCivil(2014, 1, 1));  // months carry
  EXPECT_EQ(DaysFromCivil(2013, 0, 1), DaysFromCivil(2012, 12, 1));
}

// ---------------------------------------------------------------------------
// Host names

TEST(ResolveHostToIpTest, DottedAddressesAndLocalNames) {
  char out[16];
  ASSERT_EQ(ResolveHostToIp("10.0.0.2", out), 1);
  EXPECT_STREQ(out, "10.0.0.2");
  ASSERT_EQ(ResolveHostToIp("255.255.255.255", out), 1);
  EXPECT_STREQ(out, "255.255.255.255");
  ASSERT_EQ(ResolveHostToIp("localhost", out), 1);
  EXPECT_STREQ(out, "127.0.0.1");
  std::strcpy(out, "untouched");
  EXPECT_EQ(ResolveHostToIp("", out), 0);
  EXPECT_EQ(ResolveHostToIp(nullptr, out), 0);
  EXPECT_STREQ(out, "untouched");
}

}  // namespace
