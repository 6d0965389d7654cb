// The kit rows added for the analysis rule tables, each on a small record: switched
// sub-tables, bit lists, present and taken counts with a minimum of elements,
// presence-flagged objects, boolean reads and host code-page texts.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "jsonconfig/codec_kit.h"
#include "jsonconfig/json_access.h"

namespace {

using namespace qvjson;

struct Sub {
  int32_t a;
  int32_t b;
};
struct RowsRecord {
  int32_t kind;
  union {
    Sub one;
    int32_t two;
  } u;
  uint32_t mask;
  uint32_t wide[2];
  int32_t ptCount;
  int32_t pt[4][2];
  int32_t takenCount;
  int32_t taken[3];
  int32_t hasSub;
  Sub sub;
  int32_t flag;
  char name[8];
};

constexpr Field kOneRows[] = {QVJ_NUM(Sub, a), QVJ_NUM(Sub, b)};
// Offsets in a case's rows count from the start of the union, not of the record. Sub's rows do so
// through their own type, and two sits at 0 because it shares the union's first bytes.
constexpr Field kTwoRows[] = {MakeScalar("two", 0, CType::kI32)};
constexpr Variant kCases[] = {{1, kOneRows, CountOf(kOneRows)}, {2, kTwoRows, CountOf(kTwoRows)}};
constexpr const char* kWords[] = {"zero", "one", "two"};
// Words number from 0, so a word's index is its bit: TWO matches two in spite of case and sets bit
// 2, zero sets bit 0, and together they give wide[0] = 4 + 1 = 5.
constexpr EnumNames kNames = {kWords, 3, 0, true, false, 0};
// A point needs two numbers to count as present. From [[1,2],[3],null,[7,8,9]] elements 0 and 3
// qualify, giving a count of 2; the spare 9 is dropped.
constexpr Field kPoint = MakeArray(nullptr, 0, 2, 4, MakeScalar(nullptr, 0, CType::kI32)).MinElements(2);

// kind has to come before cfg, since the switch picks its case by the selector already stored in
// the record.
constexpr Field kRows[] = {
    QVJ_NUM(RowsRecord, kind),
    QVJ_SWITCH(RowsRecord, "cfg", u, kind, kCases),
    QVJ_BIT_LIST(RowsRecord, mask, 4),
    QVJ_BIT_NAMES(RowsRecord, wide, 8, kNames),
    MakeArrayOf("pt", offsetof(RowsRecord, pt), 4, 8, &kPoint).CountPresentInto(QVJ_COUNT(RowsRecord, ptCount)),
    QVJ_NUM_ARRAY(RowsRecord, taken).CountTakenInto(QVJ_COUNT(RowsRecord, takenCount)),
    QVJ_OBJECT(RowsRecord, sub, kOneRows).FlaggedBy(QVJ_COUNT(RowsRecord, hasSub)),
    QVJ_NUM(RowsRecord, flag).ReadAs(Num::kBool).WriteAs(Num::kBool),
    QVJ_TEXT(RowsRecord, name).HostCodePage(),
};
const RecordCodec kCodec = {"RowsCodec", sizeof(RowsRecord), kRows, CountOf(kRows), kBothDirs};

TEST(KitRows, TheTableHoldsItsRecord) {
  std::string problem;
  EXPECT_TRUE(CheckCodec(kCodec, &problem)) << problem;
}

TEST(KitRows, ReadCases) {
  struct Case {
    const char* what;
    const char* text;
    bool ok;
    void (*check)(const RowsRecord& r);
  };
  // The mask list takes four elements. In [0,35,-1,2,31] the 35 wraps to bit 3, the -1 uses up a
  // place without setting a bit, and 31 is the fifth and unread: 1 + 8 + 4 = 0xD. Cases expected
  // to fail carry a null check, which is why the loop tests ok before calling it.
  const Case cases[] = {
      {"switch by an earlier field", "{\"kind\":1,\"cfg\":{\"a\":5,\"b\":6}}", true,
       [](const RowsRecord& r) { EXPECT_EQ(r.u.one.b, 6); }},
      {"a selector without a case reads nothing", "{\"kind\":3,\"cfg\":\"ignored\"}", true,
       [](const RowsRecord& r) { EXPECT_EQ(r.u.one.a, 77); }},
      {"a case of the wrong type", "{\"kind\":2,\"cfg\":[1]}", false, nullptr},
      {"bit numbers wrap and negatives set nothing", "{\"mask\":[0,35,-1,2,31]}", true,
       [](const RowsRecord& r) { EXPECT_EQ(r.mask, 0x0000000Du); }},
      {"only the capacity of elements", "{\"mask\":[1,2,3,4,5]}", true,
       [](const RowsRecord& r) { EXPECT_EQ(r.mask, 0x1Eu); }},
      {"named bits over two words", "{\"wide\":[\"TWO\",\"nothing\",\"zero\"]}", true,
       [](const RowsRecord& r) { EXPECT_EQ(r.wide[0], 5u); EXPECT_EQ(r.wide[1], 0u); }},
      {"present elements at their own index", "{\"pt\":[[1,2],[3],null,[7,8,9]]}", true,
       [](const RowsRecord& r) {
         EXPECT_EQ(r.ptCount, 2);
         EXPECT_EQ(r.pt[1][0], 0);
         EXPECT_EQ(r.pt[3][1], 8);
       }},
      {"taken count is the size", "{\"taken\":[1,null,3,4,5]}", true,
       [](const RowsRecord& r) { EXPECT_EQ(r.takenCount, 3); EXPECT_EQ(r.taken[2], 3); }},
      {"flagged object present", "{\"sub\":{\"a\":1}}", true,
       [](const RowsRecord& r) { EXPECT_EQ(r.hasSub, 1); EXPECT_EQ(r.sub.a, 1); }},
      {"flagged object null", "{\"sub\":null}", true, [](const RowsRecord& r) { EXPECT_EQ(r.hasSub, 0); }},
      {"boolean reads", "{\"flag\":2.5}", true, [](const RowsRecord& r) { EXPECT_EQ(r.flag, 1); }},
      {"boolean false", "{\"flag\":false}", true, [](const RowsRecord& r) { EXPECT_EQ(r.flag, 0); }},
      {"boolean of a text", "{\"flag\":\"yes\"}", false, nullptr},
      {"a full name without NUL", "{\"name\":\"abcdefghij\"}", true,
       [](const RowsRecord& r) { EXPECT_EQ(std::string(r.name, 8), "abcdefgh"); }},
      {"a mask of the wrong type", "{\"mask\":{\"a\":1}}", false, nullptr},
  };
  for (const Case& c : cases) {
    // Values no case reads: the rows that must set or keep them are seen doing so.
    RowsRecord r;
    std::memset(&r, 0, sizeof r);
    r.u.one.a = 77;
    // Starting from 5 makes both outcomes visible: a null sub must write 0 and a present one
    // exactly 1.
    r.hasSub = 5;
    EXPECT_EQ(ParseInto(kCodec, c.text, &r) != 0, c.ok) << c.what;
    if (c.ok) c.check(r);
  }
}

TEST(KitRows, WriteForms) {
  RowsRecord r;
  std::memset(&r, 0, sizeof r);
  r.kind = 2;
  r.u.two = 9;
  r.mask = 0x80000001u;
  r.wide[0] = 2;
  r.ptCount = 1;
  r.pt[0][0] = 4;
  r.pt[0][1] = 5;
  r.flag = 7;
  std::memcpy(r.name, "12345678", 8);
  std::string text;
  ASSERT_TRUE(BuildText(kCodec, &r, sizeof r, &text));
  // Keys come out sorted, whatever the row order. taken is left out because its count is 0, while
  // sub with a zero flag is written as null. The mask 0x80000001 becomes its bit numbers 0 and 31.
  EXPECT_EQ(text, "{\"cfg\":{\"two\":9},\"flag\":true,\"kind\":2,\"mask\":[0,31],\"name\":\"12345678\",\"pt\":[[4,5]],"
                  "\"sub\":null,\"wide\":[\"one\"]}\n");
  r.wide[1] = 1;  // bit 32 has no name
  // Reading skips an unknown word, but writing refuses a set bit that has no word.
  EXPECT_FALSE(BuildText(kCodec, &r, sizeof r, &text));
}

}  // namespace
