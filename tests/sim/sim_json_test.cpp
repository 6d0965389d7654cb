// The stand-in device's JSON: which request texts it takes, the compact answer form
// it writes (members in ascending byte order of their names), its nesting limit and
// the integer-from-integral-real rule its channel lookups rely on.
#include "qvdvr/sim_json.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using qvsim::js::parse;
using qvsim::js::Value;
using qvsim::js::write;

std::string Nested(int depth, const std::string& inner) {
  return std::string(static_cast<size_t>(depth), '[') + inner + std::string(static_cast<size_t>(depth), ']');
}

TEST(SimJson, WritesTheCompactFormWithMembersInByteOrder) {
  struct Case {
    std::string text, written;
  } cases[] = {
      {"{\"b\":1,\"a\":[true,false,null],\"A\":\"x\"}", "{\"A\":\"x\",\"a\":[true,false,null],\"b\":1}"},
      {" \t\r\n{ \"a\" : 1 , \"c\" : { } , \"b\" : [ ] }\n", "{\"a\":1,\"b\":[],\"c\":{}}"},
      // Byte order, not a locale's: "z" (0x7A) before a name starting with 0xC3.
      {"{\"\xc3\xa9\":1,\"z\":2,\"Z\":3,\"_\":4}", "{\"Z\":3,\"_\":4,\"z\":2,\"\xc3\xa9\":1}"},
      {"{\"a\":{\"y\":1,\"x\":2}}", "{\"a\":{\"x\":2,\"y\":1}}"},
      // A repeated name keeps its last value.
      {"{\"a\":1,\"a\":2}", "{\"a\":2}"},
      {"[0,-0,-12,9223372036854775807,-9223372036854775808]",
       "[0,0,-12,9223372036854775807,-9223372036854775808]"},
      {"[1.0,1e2,0.5,-2.25E1]", "[1.0,100.0,0.5,-22.5]"},
      {"\"a\\u0000b\\u001f\\\"\\\\\\/\\b\\f\\n\\r\\t\\u00e9\\ud83d\\ude00\x7f\"",
       "\"a\\u0000b\\u001f\\\"\\\\/\\b\\f\\n\\r\\t\xc3\xa9\xf0\x9f\x98\x80\x7f\""},
      {"17", "17"},
      {"\"text\"", "\"text\""},
      {"null", "null"},
  };
  for (const Case& c : cases) {
    Value v;
    ASSERT_TRUE(parse(c.text, &v)) << c.text;
    EXPECT_EQ(write(v), c.written) << c.text;
  }
}

TEST(SimJson, RefusesAnythingButExactlyOneValue) {
  const std::string texts[] = {
      "", " ", "{", "}", "{\"a\":1,}", "[1,]", "[1 2]", "[,1]", "{\"a\"1}", "{\"a\":}", "{a:1}",
      "{'a':1}", "{\"a\":1}x", "{\"a\":1}{}", "01", "-01", "1.", ".5", "+1", "-", "1e", "1e+",
      "0x10", "tru", "nul", "True", "NaN", "Infinity", "/*c*/1", "1 //c", "\"\\x\"", "\"\\u12\"",
      "\"\\u12g4\"", "\"\\ud800\"", "\"\\ud800\\u0041\"", "\"\\udc00\"", "\"a\tb\"", "\"a\nb\"",
      "\"open", std::string("\"a\0b\"", 5), std::string("[1]\0", 4), "\xef\xbb\xbf{}",
      // Not UTF-8, and a number no double holds.
      "\"\xff\"", "\"\xc3\"", "\"\xed\xa0\x80\"", "[1e400]", "-1e+9999",
  };
  for (const std::string& t : texts) {
    Value v;
    EXPECT_FALSE(parse(t, &v)) << t;
  }
}

// Sixty-four levels of values inside containers are taken; a value one level deeper
// is refused, without exhausting the stack however deep the text goes.
TEST(SimJson, NestingIsLimited) {
  Value v;
  EXPECT_TRUE(parse(Nested(64, "1"), &v));
  EXPECT_FALSE(parse(Nested(65, "1"), &v));
  EXPECT_TRUE(parse(Nested(65, ""), &v));
  EXPECT_FALSE(parse(Nested(66, ""), &v));
  EXPECT_FALSE(parse(Nested(100000, ""), &v));
  std::string objects;
  for (int i = 0; i < 64; ++i) objects += "{\"a\":";
  EXPECT_TRUE(parse(objects + "1" + std::string(64, '}'), &v));
  EXPECT_FALSE(parse(objects + "{\"a\":1}" + std::string(64, '}'), &v));
  EXPECT_TRUE(parse(objects + "{}" + std::string(64, '}'), &v));
}

// Reals are written so that they read back as the same double; integers stay exact,
// and one beyond the signed 64-bit range is a real.
TEST(SimJson, NumbersReadBackAsWritten) {
  const std::string text =
      "[0.1,-3.0e-300,1.7976931348623157e308,123456.789,9223372036854775808,18446744073709551616]";
  Value v;
  ASSERT_TRUE(parse(text, &v));
  Value again;
  ASSERT_TRUE(parse(write(v), &again));
  ASSERT_EQ(again.size(), v.size());
  for (size_t i = 0; i < v.size(); ++i) {
    ASSERT_TRUE(again[i].is_number_float()) << i;
    EXPECT_EQ(again[i].get<double>(), v[i].get<double>()) << i;
  }
  EXPECT_EQ(v[4].get<double>(), 9223372036854775808.0);
}

// Integer members, and reals with an integral value, read as integers; nothing else.
TEST(SimJson, IntegerMembers) {
  Value v;
  ASSERT_TRUE(parse("{\"i\":-7,\"u\":9223372036854775807,\"r\":12.0,\"e\":3e3,\"f\":1.5,"
                    "\"big\":9.5e18,\"over\":9223372036854775808,\"s\":\"7\",\"b\":true,"
                    "\"n\":null}",
                    &v));
  struct Case {
    const char* key;
    bool found;
    int64_t want;
  } cases[] = {
      {"i", true, -7},     {"u", true, INT64_MAX}, {"r", true, 12},    {"e", true, 3000},
      {"f", false, 0},     {"big", false, 0},      {"over", false, 0}, {"s", false, 0},
      {"b", false, 0},     {"n", false, 0},        {"none", false, 0},
  };
  for (const Case& c : cases) {
    int64_t got = -1;
    EXPECT_EQ(qvsim::js::get_int(v, c.key, &got), c.found) << c.key;
    if (c.found) {
      EXPECT_EQ(got, c.want) << c.key;
    }
  }
  int64_t got = 0;
  Value array;
  ASSERT_TRUE(parse("[1]", &array));
  EXPECT_FALSE(qvsim::js::get_int(array, "0", &got));
  EXPECT_EQ(qvsim::js::get(array, "0"), nullptr);
  std::string s;
  EXPECT_TRUE(qvsim::js::get_string(v, "s", &s));
  EXPECT_EQ(s, "7");
  EXPECT_FALSE(qvsim::js::get_string(v, "i", &s));
}

// A refused text leaves the value it was given as it was.
TEST(SimJson, RefusedTextLeavesTheValue) {
  Value v;
  ASSERT_TRUE(parse("{\"keep\":1}", &v));
  EXPECT_FALSE(parse("{\"keep\":2,", &v));
  EXPECT_EQ(write(v), "{\"keep\":1}");
}

}  // namespace
