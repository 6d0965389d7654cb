// The codec kit's mechanisms, each on a row of a test record: scalar widths and
// wire forms, bool-as-int, enums, text policies, nested and JSON-only objects,
// counted and gated arrays, arrays of arrays, renamed and one-way rows, custom rows,
// record hooks, refusals, and the copy-out rule.
#include "jsonconfig/codec_kit.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace qvjson;

struct Pair {
  int32_t a;
  uint32_t b;
};

struct KitRecord {
  int32_t i32;
  uint32_t u32;
  int16_t i16;
  uint8_t u8;
  uint8_t u8r;        // read with the unsigned conversion
  float f32;
  double f64;
  int32_t flag;       // bool-as-int
  int32_t mode;       // enum
  char name[8];       // cut on a whole character
  char keep[8];       // kept when missing
  char strict[8];     // refused when over-long
  char shortbound[8]; // bound 4
  Pair inner;         // nested structure
  int32_t w, h;       // JSON-only nesting "res": {"w", "h"}
  int32_t count;
  int32_t list[4];    // min(count, 4)
  uint32_t ucount;
  int32_t ulist[3];   // unsigned count
  int32_t rows[2];
  int32_t grid[2][3]; // row k counted by rows[k]
  int32_t err[3];
  Pair gated[3];      // only where err[i] == 0
  char tags[3][4];    // until the first missing element
  uint32_t masks[3];  // as many as tags took
  uint32_t wire_signed;
  int32_t renamed;
  int32_t parse_only;
  int32_t build_only;
  int32_t seconds;    // custom: {"h","m","s"}
  int32_t derived;    // set by the after-parse hook
};

const char* const kModeNames[] = {"Off", "Auto", "Manual"};
// Values number from 10: Off is 10, Auto 11, Manual 12. A record holding 13 has no name to write
// and fails the build, while a reply without the member stores 0, outside the named range.
constexpr EnumNames kModes{kModeNames, 3, 10, true, false, -1};

// Gate for one element of gated: it looks at err[i] of the owning record, so err must be read
// before gated. It does no range check; both arrays have three elements, which keeps i inside err.
bool ErrIsZero(const void* owner, uint32_t i) {
  return static_cast<const KitRecord*>(owner)->err[i] == 0;
}

// Reads an object of three integers into one total of seconds: 1 h, 2 m, 3 s gives 3600 + 120 + 3
// = 3723. A wrong type returns false, which refuses the whole reply, and the field is not written
// until all three have converted. Missing members are no refusal; they count as 0.
bool ParseHms(const Json::Value* member, void* field, void*) {
  int32_t h, m, s;
  const Json::Value* v;
  if (Member(member, "h", &v) == Read::kRefused || ToInt32(v, &h) == Read::kRefused) return false;
  if (Member(member, "m", &v) == Read::kRefused || ToInt32(v, &m) == Read::kRefused) return false;
  if (Member(member, "s", &v) == Read::kRefused || ToInt32(v, &s) == Read::kRefused) return false;
  const int32_t total = h * 3600 + m * 60 + s;
  std::memcpy(field, &total, sizeof total);
  return true;
}

// Splits the seconds again: 3723 / 3600 is 1, 3723 / 60 % 60 is 62 % 60 = 2, and 3723 % 60 is 3.
// Returning 1 reports a written value; -1, for a negative total, makes the whole build fail.
int BuildHms(const void* field, const void*, Json::Value* out) {
  int32_t total;
  std::memcpy(&total, field, sizeof total);
  if (total < 0) return -1;
  (*out)["h"] = total / 3600;
  (*out)["m"] = total / 60 % 60;
  (*out)["s"] = total % 60;
  return 1;
}

constexpr Field kPairRows[] = {QVJ_NUM(Pair, a), QVJ_NUM(Pair, b)};
// These offsets belong to KitRecord itself, because res exists in the JSON and has no structure of
// its own. kPairRows counts from a Pair instead, so the same rows serve inner and the elements of
// gated.
constexpr Field kResRows[] = {QVJ_NUM(KitRecord, w), QVJ_NUM(KitRecord, h)};
// The 4 is the distance in bytes between the counts, so row k of grid takes its count from
// rows[k]. With rows = {4, 1}, row 0 is cut to its capacity of 3 and row 1 reads one element.
constexpr Field kGridRow = QVJ_INNER_NUM_ARRAY(KitRecord, grid).CountedBy(QVJ_COUNT(KitRecord, rows), 4);

// The order matters, as some rows lean on earlier ones: count before list, ucount before ulist,
// rows before grid, err before gated. masks must directly follow tags, because it takes as many
// elements as that row just took.
constexpr Field kKitRows[] = {
    QVJ_NUM(KitRecord, i32),
    QVJ_NUM(KitRecord, u32),
    QVJ_NUM(KitRecord, i16),
    QVJ_NUM(KitRecord, u8),
    QVJ_NUM(KitRecord, u8r).ReadAs(Num::kUInt),
    QVJ_NUM(KitRecord, f32),
    QVJ_NUM(KitRecord, f64),
    QVJ_NUM(KitRecord, flag).WriteAs(Num::kBool),
    QVJ_ENUM(KitRecord, mode, kModes),
    QVJ_TEXT(KitRecord, name),
    QVJ_TEXT(KitRecord, keep).KeepIfMissing(),
    QVJ_TEXT(KitRecord, strict).RejectOverlong(),
    QVJ_TEXT(KitRecord, shortbound).Bound(4),
    QVJ_OBJECT(KitRecord, inner, kPairRows),
    QVJ_NEST("res", kResRows),
    QVJ_NUM(KitRecord, count),
    QVJ_NUM_ARRAY(KitRecord, list).CountedBy(QVJ_COUNT(KitRecord, count)),
    QVJ_NUM(KitRecord, ucount),
    QVJ_NUM_ARRAY(KitRecord, ulist).CountedBy(QVJ_COUNT(KitRecord, ucount)),
    QVJ_NUM_ARRAY(KitRecord, rows),
    QVJ_ARRAY_OF_ARRAYS(KitRecord, grid, kGridRow),
    QVJ_NUM_ARRAY(KitRecord, err),
    QVJ_OBJECT_ARRAY(KitRecord, gated, kPairRows).Gate(&ErrIsZero),
    QVJ_TEXT_ARRAY(KitRecord, tags).UntilNull(),
    QVJ_NUM_ARRAY(KitRecord, masks).CountedAsPrevious(),
    QVJ_NUM(KitRecord, wire_signed).WriteAs(Num::kInt),
    QVJ_NUM(KitRecord, renamed).Key("inName").BuildKey("outName"),
    QVJ_NUM(KitRecord, parse_only).ParseOnly(),
    QVJ_NUM(KitRecord, build_only).BuildOnly(),
    MakeCustom("hms", offsetof(KitRecord, seconds), &ParseHms, &BuildHms),
};

// Runs once the rows have been read, so w and h already hold their values: 6 * 7 gives 42. With
// res missing both are 0 and so is derived.
bool AfterParse(const Json::Value&, void* record) {
  auto* r = static_cast<KitRecord*>(record);
  r->derived = r->w * r->h;
  return true;
}

const RecordCodec kKit = {"KitCodec", sizeof(KitRecord), kKitRows, CountOf(kKitRows), kBothDirs, &AfterParse};

// A repeated byte makes untouched fields recognisable: after a fill with 0xAB, an int32 that no
// row wrote still reads 0xABABABAB.
KitRecord Filled(unsigned char byte) {
  KitRecord r;
  std::memset(&r, byte, sizeof r);
  return r;
}

bool SameBytes(const KitRecord& a, const KitRecord& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST(CodecKit, DescriptorPassesItsOwnCheck) {
  std::string problem;
  EXPECT_TRUE(CheckCodec(kKit, &problem)) << problem;
}

TEST(CodecKit, ParseReadsEveryShape) {
  // outName and build_only are in the reply to prove that reading passes them by: renamed is read
  // under inName, and a build-only row must leave its field alone.
  const char* reply =
      "{\"i32\":-5,\"u32\":4294967295,\"i16\":65537,\"u8\":-1,\"u8r\":511,\"f32\":2.5,\"f64\":0.1,"
      "\"flag\":true,\"mode\":\"manual\",\"name\":\"abc\",\"keep\":\"k\",\"strict\":\"1234567\","
      "\"shortbound\":\"abcdef\",\"inner\":{\"a\":3,\"b\":4},\"res\":{\"w\":6,\"h\":7},"
      "\"count\":2,\"list\":[1,2,3,4],\"ucount\":4294967295,\"ulist\":[5,6,7,8],"
      "\"rows\":[4,1],\"grid\":[[1,2,3,4],[5,6]],\"err\":[0,9,0],"
      "\"gated\":[{\"a\":1},{\"a\":2},{\"a\":3,\"b\":30}],\"tags\":[\"x\",\"yy\",null,\"z\"],"
      "\"masks\":[1,2,3],\"wire_signed\":7,\"inName\":8,\"outName\":99,\"parse_only\":9,"
      "\"build_only\":10,\"hms\":{\"h\":1,\"m\":2,\"s\":3}}";
  KitRecord r = Filled(0xAB);
  ASSERT_EQ(ParseInto(kKit, reply, &r), 1);
  EXPECT_EQ(r.i32, -5);
  EXPECT_EQ(r.u32, 4294967295u);
  EXPECT_EQ(r.i16, 1);      // low 16 bits of the integer conversion
  EXPECT_EQ(r.u8, 0xFF);    // low 8 bits of -1
  EXPECT_EQ(r.u8r, 0xFF);   // low 8 bits of 511
  EXPECT_EQ(r.f32, 2.5f);
  EXPECT_EQ(r.f64, 0.1);
  EXPECT_EQ(r.flag, 1);
  EXPECT_EQ(r.mode, 12);    // "Manual", case ignored, first value 10
  EXPECT_STREQ(r.name, "abc");
  EXPECT_STREQ(r.keep, "k");
  EXPECT_STREQ(r.strict, "1234567");
  EXPECT_STREQ(r.shortbound, "abc");
  EXPECT_EQ(r.shortbound[4], static_cast<char>(0xAB));  // bound 4: nothing beyond
  EXPECT_EQ(r.inner.a, 3);
  EXPECT_EQ(r.inner.b, 4u);
  EXPECT_EQ(r.w, 6);
  EXPECT_EQ(r.h, 7);
  EXPECT_EQ(r.derived, 42);  // the after-parse hook saw the rows
  EXPECT_EQ(r.count, 2);
  EXPECT_EQ(r.list[0], 1);
  EXPECT_EQ(r.list[1], 2);
  EXPECT_EQ(r.list[2], static_cast<int32_t>(0xABABABAB));  // beyond the count: untouched
  EXPECT_EQ(r.ucount, 4294967295u);                        // stored as received
  // Read as signed, this count would be -1 and take nothing. As unsigned it is huge and is cut to
  // the array's three elements, leaving the fourth number of the reply unread.
  EXPECT_EQ(r.ulist[2], 7);                                // clamped to the capacity of 3
  EXPECT_EQ(r.grid[0][0], 1);
  EXPECT_EQ(r.grid[0][2], 3);  // row 0 counts 4, clamped to 3
  EXPECT_EQ(r.grid[1][0], 5);
  EXPECT_EQ(r.grid[1][1], static_cast<int32_t>(0xABABABAB));  // row 1 counts 1
  EXPECT_EQ(r.gated[0].a, 1);
  EXPECT_EQ(r.gated[0].b, 0u);  // missing member below an element reads 0
  EXPECT_EQ(r.gated[1].a, static_cast<int32_t>(0xABABABAB));  // gated off
  EXPECT_EQ(r.gated[2].a, 3);
  EXPECT_EQ(r.gated[2].b, 30u);
  EXPECT_STREQ(r.tags[0], "x");
  EXPECT_STREQ(r.tags[1], "yy");
  EXPECT_EQ(r.tags[2][0], static_cast<char>(0xAB));  // the list ended at the null
  EXPECT_EQ(r.masks[0], 1u);
  EXPECT_EQ(r.masks[1], 2u);
  EXPECT_EQ(r.masks[2], 0xABABABABu);  // as many masks as names
  EXPECT_EQ(r.renamed, 8);
  EXPECT_EQ(r.parse_only, 9);
  EXPECT_EQ(r.build_only, static_cast<int32_t>(0xABABABAB));
  EXPECT_EQ(r.seconds, 3723);
}

// Missing scalars read 0 and missing texts become empty, but a missing list depends on its length
// rule. count = 3 without list still writes three zeros; tags ends at the first absent element, so
// it takes none, and masks, bound to it, takes none either.
TEST(CodecKit, MissingMembersReadAsZeroOrEmptyBelowThem) {
  KitRecord r = Filled(0xAB);
  std::strcpy(r.keep, "old");
  ASSERT_EQ(ParseInto(kKit, "{\"count\":3,\"rows\":[0,2]}", &r), 1);
  EXPECT_EQ(r.i32, 0);
  EXPECT_EQ(r.f64, 0.0);
  EXPECT_EQ(r.mode, 0);
  EXPECT_STREQ(r.name, "");
  EXPECT_STREQ(r.keep, "old");  // kept when missing
  EXPECT_EQ(r.inner.a, 0);
  EXPECT_EQ(r.w, 0);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(r.list[i], 0) << i;  // the count's elements, all missing
  EXPECT_EQ(r.list[3], static_cast<int32_t>(0xABABABAB));
  EXPECT_EQ(r.grid[1][0], 0);
  EXPECT_EQ(r.grid[1][1], 0);
  EXPECT_EQ(r.grid[1][2], static_cast<int32_t>(0xABABABAB));
  EXPECT_EQ(r.grid[0][0], static_cast<int32_t>(0xABABABAB));  // row 0 counts 0
  EXPECT_EQ(r.tags[0][0], static_cast<char>(0xAB));  // no element: no name taken
  EXPECT_EQ(r.masks[0], 0xABABABABu);
  EXPECT_EQ(r.seconds, 0);
}

TEST(CodecKit, NegativeSignedCountReadsNothing) {
  KitRecord r = Filled(0xAB);
  ASSERT_EQ(ParseInto(kKit, "{\"count\":-1,\"list\":[1,2,3,4]}", &r), 1);
  EXPECT_EQ(r.count, -1);
  EXPECT_EQ(r.list[0], static_cast<int32_t>(0xABABABAB));
}

// Replies the conversions refuse somewhere, at the top, inside objects and deep in
// arrays: Parse gives 0 and the record keeps every byte.
const char* const kRefusedReplies[] = {
    "{\"i32\":\"5\"}",
    "{\"i32\":2147483648}",
    "{\"u32\":-1}",
    "{\"i16\":[1]}",
    "{\"f32\":1e300}",
    "{\"f64\":\"x\"}",
    "{\"flag\":{}}",
    "{\"mode\":3}",
    "{\"name\":5}",
    "{\"keep\":[]}",
    "{\"strict\":\"12345678\"}",
    "{\"inner\":[1]}",
    "{\"inner\":{\"b\":-2}}",
    "{\"res\":\"w\"}",
    "{\"count\":2,\"list\":{\"0\":1}}",
    "{\"count\":2,\"list\":[1,\"2\"]}",
    "{\"rows\":[1,1],\"grid\":[[1],{\"a\":1}]}",
    "{\"rows\":[1,2],\"grid\":[[1],[true,\"x\"]]}",
    "{\"err\":[0],\"gated\":[{\"b\":-1}]}",
    "{\"gated\":[5]}",
    "{\"tags\":[\"a\",7]}",
    "{\"hms\":{\"h\":\"1\"}}",
    "[1,2]",
    "3",
    "\"text\"",
};

// Several replies convert well before they fail: count is read and the 1 accepted before the text
// "2" is refused, and true is a valid number in front of "x". Comparing the bytes shows that such
// partial results do not reach the caller's record.
TEST(CodecKit, RefusedMemberFailsAndLeavesTheRecordUntouched) {
  // The reply {"gated":[5]} depends on the missing err reading as zeros: left at the fill value,
  // err would close the gates and the 5 would go unnoticed. The text 12345678 fails on strict
  // because eight characters and a NUL need nine bytes.
  for (const char* reply : kRefusedReplies) {
    SCOPED_TRACE(reply);
    KitRecord r = Filled(0xCD);
    const KitRecord before = r;
    EXPECT_EQ(ParseInto(kKit, reply, &r), 0);
    EXPECT_TRUE(SameBytes(r, before));
  }
}

TEST(CodecKit, TextThatIsNotJsonOrTooDeepFails) {
  // The enclosing object counts as one level, so kMaxDepth brackets inside it go one level too
  // deep, while kMaxDepth - 1 brackets reach the bound exactly. The nesting sits under a name no
  // row reads and still decides the outcome.
  const std::string deep = "{\"i32\":1,\"x\":" + std::string(qvjson::kMaxDepth, '[') +
                           std::string(qvjson::kMaxDepth, ']') + "}";
  const std::string bounded = "{\"i32\":1,\"x\":" + std::string(qvjson::kMaxDepth - 1, '[') +
                              std::string(qvjson::kMaxDepth - 1, ']') + "}";
  const char* const texts[] = {"", "logMode", "Err:unsupport", "{\"i32\":1,", deep.c_str()};
  for (const char* text : texts) {
    KitRecord r = Filled(0xCD);
    const KitRecord before = r;
    EXPECT_EQ(ParseInto(kKit, text, &r), 0) << text;
    EXPECT_TRUE(SameBytes(r, before));
  }
  KitRecord r = Filled(0xCD);
  EXPECT_EQ(ParseInto(kKit, bounded.c_str(), &r), 1);  // at the bound: read, the unnamed member ignored
  EXPECT_EQ(r.i32, 1);
}

// The caller's size must equal the codec's record size: one byte less is refused in the parse and
// one byte more in the build. A null text, record or buffer and a buffer length of 0 also return
// 0.
TEST(CodecKit, NullArgumentsAndForeignSizesAreRefused) {
  KitRecord r = Filled(0);
  char buf[64];
  EXPECT_EQ(ParseRecord(kKit, nullptr, &r, sizeof r), 0);
  EXPECT_EQ(ParseRecord(kKit, "{}", nullptr, sizeof r), 0);
  EXPECT_EQ(ParseRecord(kKit, "{}", &r, sizeof r - 1), 0);
  EXPECT_EQ(BuildRecord(kKit, nullptr, sizeof r, buf, sizeof buf), 0);
  EXPECT_EQ(BuildRecord(kKit, &r, sizeof r, nullptr, 64), 0);
  EXPECT_EQ(BuildRecord(kKit, &r, sizeof r, buf, 0), 0);
  EXPECT_EQ(BuildRecord(kKit, &r, sizeof r + 1, buf, sizeof buf), 0);
}

// Zeroed first, so fields not set below are known in the expected text. The values pick out edges
// of the writer: u32 lies above the signed range, rows[0] and ucount are 0, and err shuts gated[0]
// and gated[2] but opens gated[1].
KitRecord SampleRecord() {
  KitRecord r;
  std::memset(&r, 0, sizeof r);
  r.i32 = -5;
  r.u32 = 4000000000u;
  r.i16 = -2;
  r.u8 = 200;
  r.u8r = 1;
  r.f32 = 0.1f;
  r.f64 = 2.5;
  r.flag = 7;
  r.mode = 11;
  std::strcpy(r.name, "n\xc3\xa9");
  std::strcpy(r.keep, "k");
  std::strcpy(r.strict, "s");
  std::memcpy(r.shortbound, "12345678", 8);  // no NUL: the whole array is the text
  r.inner = {1, 2};
  r.w = 3;
  r.h = 4;
  r.count = 2;
  r.list[0] = 10;
  r.list[1] = 11;
  r.ucount = 0;
  r.rows[0] = 0;
  r.rows[1] = 2;
  r.grid[1][0] = 20;
  r.grid[1][1] = 21;
  r.err[0] = 5;
  r.err[1] = 0;
  r.err[2] = 5;
  r.gated[1] = {7, 8};
  std::strcpy(r.tags[0], "a");
  r.wire_signed = 4294967295u;
  r.renamed = 6;
  r.parse_only = 9;
  r.build_only = 10;
  r.seconds = 3723;
  return r;
}

TEST(CodecKit, BuildWritesSortedCompactText) {
  const KitRecord r = SampleRecord();
  std::string text;
  ASSERT_EQ(BuildText(kKit, &r, sizeof r, &text), 1);
  // Gated-off or empty elements before a written one become null to hold its position, and
  // trailing ones are dropped, so gated ends after index 1. ulist is absent as its count is 0. On
  // this side tags writes all three names, empty ones included, so masks writes three values too.
  EXPECT_EQ(text,
            "{\"build_only\":10,\"count\":2,\"err\":[5,0,5],\"f32\":0.10000000149011612,\"f64\":2.5,"
            "\"flag\":true,\"gated\":[null,{\"a\":7,\"b\":8}],\"grid\":[null,[20,21]],"
            "\"hms\":{\"h\":1,\"m\":2,\"s\":3},\"i16\":-2,\"i32\":-5,\"inner\":{\"a\":1,\"b\":2},"
            "\"keep\":\"k\",\"list\":[10,11],\"masks\":[0,0,0],\"mode\":\"Auto\",\"name\":\"n\xc3\xa9\","
            "\"outName\":6,\"res\":{\"h\":4,\"w\":3},\"rows\":[0,2],\"shortbound\":\"12345678\","
            "\"strict\":\"s\",\"tags\":[\"a\",\"\",\"\"],\"u32\":4000000000,\"u8\":200,\"u8r\":1,"
            "\"ucount\":0,\"wire_signed\":-1}\n");
}

TEST(CodecKit, RoundTripKeepsEveryTwoWayRow) {
  KitRecord sent = SampleRecord();
  sent.wire_signed = 5;  // above 2^31 - 1 it goes out negative and the unsigned read refuses it
  std::string text;
  ASSERT_EQ(BuildText(kKit, &sent, sizeof sent, &text), 1);
  KitRecord got = sent;
  // These four fields are cleared after the copy, so their values must come back from the text;
  // the fields left as sent show that reading does not disturb them.
  got.i32 = 0;
  got.mode = 0;
  got.gated[1] = {0, 0};
  got.grid[1][1] = 0;
  ASSERT_EQ(ParseInto(kKit, text.c_str(), &got), 1) << text;
  EXPECT_EQ(got.i32, sent.i32);
  EXPECT_EQ(got.mode, sent.mode);
  EXPECT_EQ(got.gated[1].a, 7);
  EXPECT_EQ(got.gated[1].b, 8u);
  EXPECT_EQ(got.grid[1][1], 21);
  EXPECT_EQ(got.f32, sent.f32);
  EXPECT_STREQ(got.name, sent.name);
  EXPECT_STREQ(got.shortbound, "123");  // the eight bytes came back cut to the bound of 4
  EXPECT_EQ(got.seconds, 3723);
  EXPECT_EQ(got.wire_signed, 5u);
}

TEST(CodecKit, RefusedValueFailsTheBuild) {
  KitRecord r = SampleRecord();
  char buf[4096];
  std::memset(buf, 0x5A, sizeof buf);
  r.mode = 13;  // no name
  EXPECT_EQ(BuildFrom(kKit, &r, buf, sizeof buf), 0);
  r = SampleRecord();
  r.seconds = -1;  // the custom row refuses it
  EXPECT_EQ(BuildFrom(kKit, &r, buf, sizeof buf), 0);
  EXPECT_EQ(buf[0], 0x5A);
}

// ---- the copy-out rule at the frame's buffer size ----

struct BigText {
  char t[17000];
};
constexpr Field kBigRows[] = {QVJ_TEXT(BigText, t)};
const RecordCodec kBig = {"BigCodec", sizeof(BigText), kBigRows, CountOf(kBigRows), kBothDirs};

TEST(CodecKit, CopyOutNeedsRoomForTheTextAndItsNul) {
  static BigText r;
  // {"t":"..."} and a line feed: 9 bytes around the text.
  struct Case {
    size_t text_bytes;  // whole JSON text, line feed included
    int length;
    int result;
  };
  // A text of n bytes needs a length of n + 1. With a length of 16384, 16383 bytes fit beside the
  // NUL, and 16384 are refused instead of being cut short.
  const Case cases[] = {{16383, 16384, 1}, {16384, 16384, 0}, {16385, 16384, 0}, {10, 11, 1}, {10, 10, 0}};
  for (const Case& c : cases) {
    std::memset(r.t, 'x', c.text_bytes - 9);
    r.t[c.text_bytes - 9] = '\0';
    // The 16 extra bytes lie past the length given to the build, so a write beyond it lands on
    // marked memory and is seen.
    std::vector<char> buf(static_cast<size_t>(c.length) + 16, 0x5A);
    EXPECT_EQ(BuildFrom(kBig, &r, buf.data(), c.length), c.result) << c.text_bytes;
    if (c.result == 1) {
      EXPECT_EQ(std::strlen(buf.data()), c.text_bytes);
      EXPECT_EQ(buf[c.text_bytes - 1], '\n');
      EXPECT_EQ(buf[static_cast<size_t>(c.length)], 0x5A);  // nothing past the length
    } else {
      for (char ch : buf) ASSERT_EQ(ch, 0x5A);  // untouched
    }
  }
}

// ---- hooks ----

struct Two {
  int32_t a;
  int32_t b;
};
constexpr Field kTwoRows[] = {QVJ_NUM(Two, a), QVJ_NUM(Two, b)};
// Runs before the rows are written, on a copy of the record: {1, 2} goes out as a = 2, b = 1, and
// the host's record stays {1, 2}.
void SwapOnCopy(void* copy) {
  auto* t = static_cast<Two*>(copy);
  const int32_t a = t->a;
  t->a = t->b;
  t->b = a;
}
bool AddSum(const void* record, Json::Value* root) {
  const auto* t = static_cast<const Two*>(record);
  (*root)["sum"] = t->a + t->b;
  return true;
}
// Judges the reply by a alone: 3 is odd and gives false, so ParseInto returns 0 and the record
// keeps its 5; 4 passes. It reads the JSON root, not the record.
bool RefuseOddSum(const Json::Value& root, void*) { return root["a"].asInt() % 2 == 0; }
const RecordCodec kTwo = {"TwoCodec", sizeof(Two), kTwoRows, CountOf(kTwoRows), kBothDirs, &RefuseOddSum, &SwapOnCopy,
                          &AddSum};

TEST(CodecKit, HooksWorkOnPrivateCopies) {
  const Two host = {1, 2};
  std::string text;
  ASSERT_EQ(BuildText(kTwo, &host, sizeof host, &text), 1);
  EXPECT_EQ(text, "{\"a\":2,\"b\":1,\"sum\":3}\n");
  EXPECT_EQ(host.a, 1);  // the host's record is not changed by the hook
  Two r = {5, 5};
  EXPECT_EQ(ParseInto(kTwo, "{\"a\":3,\"b\":4}", &r), 0);  // the hook refused: untouched
  EXPECT_EQ(r.a, 5);
  EXPECT_EQ(ParseInto(kTwo, "{\"a\":4,\"b\":4}", &r), 1);
  EXPECT_EQ(r.a, 4);
}

TEST(CodecKit, OneWayCodecsRefuseTheOtherWay) {
  const RecordCodec parse_only = {"P", sizeof(Two), kTwoRows, CountOf(kTwoRows), kParseDir};
  const RecordCodec build_only = {"B", sizeof(Two), kTwoRows, CountOf(kTwoRows), kBuildDir};
  Two r = {1, 2};
  char buf[64];
  EXPECT_EQ(BuildFrom(parse_only, &r, buf, sizeof buf), 0);
  EXPECT_EQ(ParseInto(build_only, "{}", &r), 0);
  EXPECT_EQ(ParseInto(parse_only, "{}", &r), 1);
}

// ---- descriptor checks ----

struct Small {
  int32_t n;
  int32_t v[2];
  char s[4];
};
// The two rows read under different keys, n and m, but write under the same one, so the clash lies
// on the build side.
constexpr Field kDupRows[] = {QVJ_NUM(Small, n), QVJ_NUM(Small, n).Key("m").BuildKey("n")};
constexpr Field kBoundlessRows[] = {MakeText("s", offsetof(Small, s), 4).Bound(0)};
constexpr Field kOutsideRows[] = {MakeScalar("x", sizeof(Small), CType::kI32)};
// Four elements of 4 bytes from offset 4 end at 20, past the record's 16 bytes; v holds two.
constexpr Field kOverlongArrayRows[] = {MakeArray("v", offsetof(Small, v), 4, 4, MakeScalar(nullptr, 0, CType::kI32))};
constexpr Field kCountOutsideRows[] = {
    QVJ_NUM_ARRAY(Small, v).CountedBy(CType::kI32, sizeof(Small))};
// A null key is right for the element of an array, which has no name, but a row of a record needs
// one.
constexpr Field kNoKeyRows[] = {MakeScalar(nullptr, 0, CType::kI32)};

TEST(CodecKit, CheckFindsBrokenDescriptors) {
  const RecordCodec broken[] = {
      {"dup", sizeof(Small), kDupRows, CountOf(kDupRows), kBothDirs},
      {"boundless", sizeof(Small), kBoundlessRows, CountOf(kBoundlessRows), kBothDirs},
      {"outside", sizeof(Small), kOutsideRows, CountOf(kOutsideRows), kBothDirs},
      {"overlong array", sizeof(Small), kOverlongArrayRows, CountOf(kOverlongArrayRows), kBothDirs},
      {"count outside", sizeof(Small), kCountOutsideRows, CountOf(kCountOutsideRows), kBothDirs},
      {"no key", sizeof(Small), kNoKeyRows, CountOf(kNoKeyRows), kBothDirs},
      {"no ops", sizeof(Small), kTwoRows, CountOf(kTwoRows), 0},
  };
  for (const RecordCodec& c : broken) {
    std::string problem;
    EXPECT_FALSE(CheckCodec(c, &problem)) << c.name;
    EXPECT_FALSE(problem.empty()) << c.name;
  }
}

}  // namespace
