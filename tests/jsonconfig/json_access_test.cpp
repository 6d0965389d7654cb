// The safe accessor layer: reading texts, the conversion table, members and
// elements, bounded text copies and the compact writer.
#include "jsonconfig/json_access.h"
#include "platform/os_codepage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

namespace {

using qvjson::Read;

Json::Value MustParse(const std::string& text) {
  Json::Value v;
  EXPECT_TRUE(qvjson::ParseText(text.c_str(), &v)) << text;
  return v;
}

// ---- the conversion table ----

struct IntExpect {
  Read read;
  int64_t value;  // the stored value when not refused
};
struct RealExpect {
  Read read;
  double value;
};
struct TextExpect {
  Read read;
  const char* value;
};
struct ConversionCase {
  const char* member;  // JSON text of the member "v"; nullptr: absent
  IntExpect i32;
  IntExpect u32;
  RealExpect real;
  TextExpect text;
};

constexpr Read V = Read::kValue;
constexpr Read M = Read::kMissing;
constexpr Read R = Read::kRefused;

const ConversionCase kConversions[] = {
    {nullptr, {M, 0}, {M, 0}, {M, 0.0}, {M, ""}},
    {"null", {M, 0}, {M, 0}, {M, 0.0}, {M, ""}},
    {"0", {V, 0}, {V, 0}, {V, 0.0}, {R, nullptr}},
    {"7", {V, 7}, {V, 7}, {V, 7.0}, {R, nullptr}},
    {"-7", {V, -7}, {R, 0}, {V, -7.0}, {R, nullptr}},
    {"2147483647", {V, 2147483647}, {V, 2147483647}, {V, 2147483647.0}, {R, nullptr}},
    {"2147483648", {R, 0}, {V, 2147483648LL}, {V, 2147483648.0}, {R, nullptr}},
    {"-2147483648", {V, -2147483648LL}, {R, 0}, {V, -2147483648.0}, {R, nullptr}},
    {"-2147483649", {R, 0}, {R, 0}, {V, -2147483649.0}, {R, nullptr}},
    {"4294967295", {R, 0}, {V, 4294967295LL}, {V, 4294967295.0}, {R, nullptr}},
    {"4294967296", {R, 0}, {R, 0}, {V, 4294967296.0}, {R, nullptr}},
    {"18446744073709551615", {R, 0}, {R, 0}, {V, 18446744073709551615.0}, {R, nullptr}},
    {"7.9", {V, 7}, {V, 7}, {V, 7.9}, {R, nullptr}},
    {"-7.9", {V, -7}, {R, 0}, {V, -7.9}, {R, nullptr}},
    {"-0.5", {V, 0}, {R, 0}, {V, -0.5}, {R, nullptr}},
    {"2147483647.5", {R, 0}, {V, 2147483647}, {V, 2147483647.5}, {R, nullptr}},
    {"-2147483648.5", {R, 0}, {R, 0}, {V, -2147483648.5}, {R, nullptr}},
    {"4294967295.5", {R, 0}, {R, 0}, {V, 4294967295.5}, {R, nullptr}},
    {"1e10", {R, 0}, {R, 0}, {V, 1e10}, {R, nullptr}},
    {"true", {V, 1}, {V, 1}, {V, 1.0}, {V, "true"}},
    {"false", {V, 0}, {V, 0}, {V, 0.0}, {V, "false"}},
    {"\"12\"", {R, 0}, {R, 0}, {R, 0.0}, {V, "12"}},
    {"\"\"", {R, 0}, {R, 0}, {R, 0.0}, {V, ""}},
    {"\"a\\u0000b\"", {R, 0}, {R, 0}, {R, 0.0}, {V, "a"}},
    {"[]", {R, 0}, {R, 0}, {R, 0.0}, {R, nullptr}},
    {"[1]", {R, 0}, {R, 0}, {R, 0.0}, {R, nullptr}},
    {"{}", {R, 0}, {R, 0}, {R, 0.0}, {R, nullptr}},
    {"{\"v\":1}", {R, 0}, {R, 0}, {R, 0.0}, {R, nullptr}},
};

TEST(JsonConversion, FollowsTheConversionTable) {
  for (const ConversionCase& c : kConversions) {
    const std::string text = c.member ? std::string("{\"v\":") + c.member + "}" : std::string("{}");
    SCOPED_TRACE(text);
    const Json::Value root = MustParse(text);
    const Json::Value* v = nullptr;
    const Read member = qvjson::Member(&root, "v", &v);
    ASSERT_NE(member, Read::kRefused);

    int32_t i = 12345;
    EXPECT_EQ(qvjson::ToInt32(v, &i), c.i32.read);
    EXPECT_EQ(i, c.i32.read == R ? 12345 : c.i32.value);

    uint32_t u = 12345;
    EXPECT_EQ(qvjson::ToUInt32(v, &u), c.u32.read);
    EXPECT_EQ(u, c.u32.read == R ? 12345u : static_cast<uint32_t>(c.u32.value));

    double d = 12345.0;
    EXPECT_EQ(qvjson::ToReal(v, &d), c.real.read);
    EXPECT_EQ(d, c.real.read == R ? 12345.0 : c.real.value);

    const char* s = "untouched";
    size_t n = 9;
    EXPECT_EQ(qvjson::ToText(v, &s, &n), c.text.read);
    if (c.text.read == R) {
      EXPECT_EQ(std::string(s, n), "untouched");
    } else {
      EXPECT_EQ(std::string(s, n), c.text.value);
    }
  }
}

TEST(JsonConversion, NullPointerReadsAsMissing) {
  int32_t i = 9;
  EXPECT_EQ(qvjson::ToInt32(nullptr, &i), Read::kMissing);
  EXPECT_EQ(i, 0);
}

// ---- members and elements ----

struct ContainerCase {
  const char* text;
  Read member_a;   // Member(root, "a")
  Read element1;   // Element(root, 1)
};

const ContainerCase kContainers[] = {
    {"null", M, M},
    {"{\"a\":5}", V, R},
    {"{\"a\":null}", M, R},
    {"{\"b\":5}", M, R},
    {"[4,5]", R, V},
    {"[4]", R, M},
    {"[4,null]", R, M},
    {"\"a\"", R, R},
    {"3", R, R},
    {"true", R, R},
};

TEST(JsonAccess, MembersAndElementsFollowTheirContainer) {
  for (const ContainerCase& c : kContainers) {
    SCOPED_TRACE(c.text);
    const Json::Value root = MustParse(c.text);
    const Json::Value* out = &root;
    EXPECT_EQ(qvjson::Member(&root, "a", &out), c.member_a);
    EXPECT_EQ(out != nullptr, c.member_a == V);
    out = &root;
    EXPECT_EQ(qvjson::Element(&root, 1, &out), c.element1);
    EXPECT_EQ(out != nullptr, c.element1 == V);
  }
  const Json::Value* out = nullptr;
  EXPECT_EQ(qvjson::Member(nullptr, "a", &out), Read::kMissing);
  EXPECT_EQ(qvjson::Element(nullptr, 0, &out), Read::kMissing);
}

// ---- reading texts ----

// Texts the classic jsoncpp Reader in its default mode accepts or refuses; the
// bounded reader must agree on each (and read the same value).
const char* const kReaderTexts[] = {
    "{}", "{\"a\":1,}", "[1,2,]", "\xEF\xBB\xBF{}", "{} trailing", "3 4",
    "// comment\n{\"a\":/*x*/1}", "{'a':1}", "{\"a\":NaN}", "null", "", "   ", "{\"a\":1}{",
    "{1:2}", "[,1]", "{\"a\":01}", "{\"a\":1e999}", "\"x\"", "{\"a\":\"\\ud800\"}", "{\"a\":\"\xff\"}",
    "{\"a\":[1,,2]}", "Err:unsupport", "logMode", "{\"a\":1,\"a\":2}", "{\"a\":\"\\u00e9\"}",
    "[[[[[[[[1]]]]]]]]", "{\"a\":", "{\"a\" 1}", "tru", "-", "1.", ".5", "{\"k\":\"\\q\"}",
};

TEST(JsonParse, AgreesWithTheClassicReader) {
  for (const char* text : kReaderTexts) {
    SCOPED_TRACE(text);
    Json::Value classic;
    Json::Reader reader;
    const bool classic_ok = reader.parse(std::string(text), classic, false);
    Json::Value ours;
    const bool ours_ok = qvjson::ParseText(text, &ours);
    EXPECT_EQ(ours_ok, classic_ok);
    if (ours_ok && classic_ok) {
      EXPECT_EQ(ours, classic);
    }
  }
}

TEST(JsonParse, NestingIsBounded) {
  auto nested = [](unsigned depth) { return std::string(depth, '[') + std::string(depth, ']'); };
  Json::Value v;
  EXPECT_TRUE(qvjson::ParseText(nested(qvjson::kMaxDepth).c_str(), &v));
  EXPECT_FALSE(qvjson::ParseText(nested(qvjson::kMaxDepth + 1).c_str(), &v));
  // Far deeper than any stack would take unbounded: refused, not thrown.
  EXPECT_FALSE(qvjson::ParseText(std::string(200000, '[').c_str(), &v));
  std::string objects;
  for (unsigned i = 0; i <= qvjson::kMaxDepth; ++i) objects += "{\"a\":";
  objects += "1" + std::string(qvjson::kMaxDepth + 1, '}');
  EXPECT_FALSE(qvjson::ParseText(objects.c_str(), &v));
}

TEST(JsonParse, FailureLeavesTheRootUntouched) {
  Json::Value root("kept");
  EXPECT_FALSE(qvjson::ParseText("{\"a\":1,", &root));
  EXPECT_FALSE(qvjson::ParseText(std::string(100, '[').c_str(), &root));
  EXPECT_FALSE(qvjson::ParseText(static_cast<const char*>(nullptr), &root));
  EXPECT_EQ(root, Json::Value("kept"));
}

TEST(JsonParse, ReadsOnlyTheGivenRange) {
  const char text[] = "{\"a\":1}{\"b\":";  // the range ends after the first object
  Json::Value v;
  ASSERT_TRUE(qvjson::ParseText(text, text + 7, &v));
  EXPECT_EQ(v["a"].asInt(), 1);
  EXPECT_FALSE(qvjson::ParseText(text, text + 6, &v));
}

// ---- bounded text copies ----

struct CutCase {
  const char* text;
  size_t bound;  // bytes, NUL included
  qvjson::TextFit fit;
  bool ok;
  const char* stored;  // nullptr: destination untouched
};

const CutCase kCuts[] = {
    {"abc", 4, qvjson::TextFit::kCut, true, "abc"},
    {"abcd", 4, qvjson::TextFit::kCut, true, "abc"},
    {"abcd", 4, qvjson::TextFit::kReject, false, nullptr},
    {"abc", 4, qvjson::TextFit::kReject, true, "abc"},
    {"", 1, qvjson::TextFit::kCut, true, ""},
    {"a", 1, qvjson::TextFit::kCut, true, ""},
    {"\xc3\xa9", 2, qvjson::TextFit::kCut, true, ""},                 // é does not fit in 1 byte
    {"\xc3\xa9", 3, qvjson::TextFit::kCut, true, "\xc3\xa9"},
    {"a\xc3\xa9", 3, qvjson::TextFit::kCut, true, "a"},
    {"\xc3\xa9" "b", 3, qvjson::TextFit::kCut, true, "\xc3\xa9"},     // cut after a whole é
    {"a\xe2\x82\xac", 4, qvjson::TextFit::kCut, true, "a"},           // €, 3 bytes
    {"a\xe2\x82\xac", 5, qvjson::TextFit::kCut, true, "a\xe2\x82\xac"},
    {"ab\xe2\x82\xac", 4, qvjson::TextFit::kCut, true, "ab"},
    {"\xf0\x9f\x98\x80", 4, qvjson::TextFit::kCut, true, ""},         // 4-byte character
    {"\xf0\x9f\x98\x80", 5, qvjson::TextFit::kCut, true, "\xf0\x9f\x98\x80"},
    {"x\xf0\x9f\x98\x80y", 5, qvjson::TextFit::kCut, true, "x"},
    // Bytes that are not UTF-8: stray continuation bytes stay, a lead byte left
    // without its continuation at the cut goes.
    {"a\x80\x80\x80\x80", 3, qvjson::TextFit::kCut, true, "a\x80"},
    {"a\xc3\xa9\xa9", 4, qvjson::TextFit::kCut, true, "a\xc3\xa9"},
    {"ab\xff\x80", 4, qvjson::TextFit::kCut, true, "ab"},
    {"\xb5\xe7\xd7\xd3", 3, qvjson::TextFit::kCut, true, "\xb5"},  // host code-page bytes
};

TEST(JsonText, CopyIsBoundedAndCutsOnWholeCharacters) {
  for (const CutCase& c : kCuts) {
    SCOPED_TRACE(std::string(c.text) + " bound " + std::to_string(c.bound));
    char dst[16];
    std::memset(dst, 0x5A, sizeof dst);
    EXPECT_EQ(qvjson::CopyText(c.text, std::strlen(c.text), dst, c.bound, c.fit), c.ok);
    if (c.stored == nullptr) {
      for (char ch : dst) EXPECT_EQ(ch, 0x5A);
      continue;
    }
    EXPECT_STREQ(dst, c.stored);
    // Nothing past the bound is written.
    for (size_t i = c.bound; i < sizeof dst; ++i) EXPECT_EQ(dst[i], 0x5A) << i;
  }
}

// A double-byte host code page: the cut keeps whole characters of that code page,
// found from the start of the text (a trail byte may look like a lead or an ASCII
// byte).
TEST(JsonText, CutFollowsTheHostCodePage) {
  ASSERT_TRUE(OSSetHostCodePage("GBK"));
  struct Case {
    const char* text;
    size_t bound;
    const char* stored;
  };
  const Case cases[] = {
      {"\xb5\xe7\xd7\xd3", 3, "\xb5\xe7"},      // two characters; the first fits whole
      {"\xb5\xe7\xd7\xd3", 4, "\xb5\xe7"},      // the second's lead byte alone goes
      {"\xb5\xe7\xd7\xd3", 5, "\xb5\xe7\xd7\xd3"},
      {"a\xb5\xe7", 3, "a"},
      {"\x81\x40\x81\x40", 4, "\x81\x40"},      // ASCII-range trail bytes
      {"\x81\x40" "ab", 4, "\x81\x40" "a"},
      {"abcdef", 4, "abc"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.bound));
    char dst[16];
    std::memset(dst, 0x5A, sizeof dst);
    EXPECT_TRUE(qvjson::CopyText(c.text, std::strlen(c.text), dst, c.bound, qvjson::TextFit::kCut));
    EXPECT_STREQ(dst, c.stored);
    for (size_t i = std::strlen(c.stored); i < c.bound; ++i) EXPECT_EQ(dst[i], '\0') << i;
    for (size_t i = c.bound; i < sizeof dst; ++i) EXPECT_EQ(dst[i], 0x5A) << i;
  }
  ASSERT_TRUE(OSSetHostCodePage(nullptr));
}

TEST(JsonText, ZeroBoundWritesNothing) {
  char dst = 0x5A;
  EXPECT_FALSE(qvjson::CopyText("a", 1, &dst, 0, qvjson::TextFit::kCut));
  EXPECT_EQ(dst, 0x5A);
}

// ---- the compact writer ----

struct WriteCase {
  Json::Value value;
  const char* text;
};

Json::Value Str(const char* bytes) { return Json::Value(bytes); }

TEST(JsonWriter, WritesCompactSortedTextWithBytesUnchanged) {
  const WriteCase cases[] = {
      {MustParse("{\"b\":1,\"a\":[true,false,null],\"A\":{\"z\":\"x\",\"y\":-1}}"),
       "{\"A\":{\"y\":-1,\"z\":\"x\"},\"a\":[true,false,null],\"b\":1}"},
      // Byte order of names: upper case before lower case, a prefix first, bytes
      // above 0x7F after ASCII.
      {MustParse("{\"\xc3\xa9\":1,\"z\":2,\"abc\":3,\"ab\":4,\"B\":5,\"_\":6}"),
       "{\"B\":5,\"_\":6,\"ab\":4,\"abc\":3,\"z\":2,\"\xc3\xa9\":1}"},
      {Json::Value(Json::objectValue), "{}"},
      {Json::Value(Json::arrayValue), "[]"},
      {Json::Value(), "null"},
      {MustParse("[ [ ] , { } , [ 1 , [ 2 ] ] ]"), "[[],{},[1,[2]]]"},
      // Non-ASCII and bytes that are not UTF-8 pass unchanged; DEL and '/' too.
      {Str("h\xc3\xa9llo \xe4\xb8\xad"), "\"h\xc3\xa9llo \xe4\xb8\xad\""},
      {Str("\xff\xfe\xb5\xe7"), "\"\xff\xfe\xb5\xe7\""},
      {Str("a/b\x7f"), "\"a/b\x7f\""},
      // Quote, backslash and control characters are escaped.
      {Str("q\"b\\"), "\"q\\\"b\\\\\""},
      {Str("\b\f\n\r\t"), "\"\\b\\f\\n\\r\\t\""},
      {Str("\x01\x1f"), "\"\\u0001\\u001f\""},
      {Json::Value(std::string("a\0b", 3)), "\"a\\u0000b\""},
      {Json::Value(static_cast<Json::Int>(-2147483647 - 1)), "-2147483648"},
      {Json::Value(static_cast<Json::UInt>(4294967295u)), "4294967295"},
      {Json::Value(std::numeric_limits<Json::Int64>::min()), "-9223372036854775808"},
      {Json::Value(std::numeric_limits<Json::UInt64>::max()), "18446744073709551615"},
      {Json::Value(true), "true"},
  };
  for (const WriteCase& c : cases) {
    std::string out;
    qvjson::AppendCompact(c.value, &out);
    EXPECT_EQ(out, c.text);
    EXPECT_EQ(qvjson::WriteCompact(c.value), std::string(c.text) + "\n");
  }
}

TEST(JsonWriter, HolesInArraysAreNull) {
  Json::Value a(Json::arrayValue);
  a[3u] = 7;
  a[1u] = "x";
  EXPECT_EQ(qvjson::WriteCompact(a), "[null,\"x\",null,7]\n");
}

// Numbers must read as the classic writer writes them (the devices' own texts come
// from it): compare on a table of values.
TEST(JsonWriter, NumbersMatchTheClassicWriter) {
  const double reals[] = {0.0, -0.0, 0.1, static_cast<double>(0.1f), 1.0, -1.0, 2.5, 100.0, 1e21, 1e22,
                          1e300, 1e-300, 5e-324, 123456789012345678.0, 3.14159265358979,
                          static_cast<double>(std::numeric_limits<float>::max()),
                          std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                          std::nan("")};
  Json::FastWriter classic;
  for (double d : reals) {
    const Json::Value v(d);
    EXPECT_EQ(qvjson::WriteCompact(v), classic.write(v)) << d;
  }
  const Json::Int64 ints[] = {0, 1, -1, 2147483647, -2147483648LL, 9007199254740993LL};
  for (Json::Int64 i : ints) {
    const Json::Value v(i);
    EXPECT_EQ(qvjson::WriteCompact(v), classic.write(v)) << i;
  }
}

// On ASCII text the writer and the classic writer agree byte for byte.
TEST(JsonWriter, MatchesTheClassicWriterOnAsciiDocuments) {
  const char* const docs[] = {
      "{\"Request\":{\"Name\":\"LOGMODE\",\"OperateType\":\"GetConfig\"}}",
      "{\"z\":[{\"b\":1.5,\"a\":\"t\\\"x\\n\"},null,[]],\"m\":{},\"k\":-3,\"j\":true}",
  };
  Json::FastWriter classic;
  for (const char* doc : docs) {
    const Json::Value v = MustParse(doc);
    EXPECT_EQ(qvjson::WriteCompact(v), classic.write(v));
  }
}

}  // namespace
