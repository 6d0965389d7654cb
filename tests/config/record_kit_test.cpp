// The configuration record kit on its own: every conversion both ways, rows that do
// not fit their buffers, repeats bounded by both buffers, the checker (also over every
// table of the records), addresses, code tables, the text tools and the length rules.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "config/record_kit.h"

namespace {

using reckit::Conv;
using reckit::Dir;
using reckit::FieldRow;
using Bytes = std::vector<uint8_t>;

// Complements one byte in either direction; XOR with 0xFF is its own inverse, so 0x0F reads as
// 0xF0 and 0x01 is written as 0xFE. The hook uses index 0 although its row sits at block byte 3,
// so blk must arrive already moved to the row's offset.
void GainLikeHook(const FieldRow&, bool toRecord, uint8_t* rec, uint8_t* blk) {
  if (toRecord)
    rec[0] = static_cast<uint8_t>(blk[0] ^ 0xFF);
  else
    blk[0] = static_cast<uint8_t>(rec[0] ^ 0xFF);
}

// The block holds the listed value and the record holds its position: 20 reads as 1, and position
// 2 is written as 30. A value not listed reads as position 0, and a position past the end, such as
// 7, is written as 0. The count in kCodes has to match this array.
const uint32_t kTestCodes[] = {10, 20, 30};
const reckit::CodeTable kCodes = {kTestCodes, 3};

struct ConvCase {
  // Also becomes the test's name through the generator at the end of the suite, so it must be
  // unique and made of letters, digits or underscores.
  const char* name;
  // The leading numbers are record offset, block offset, record width and block width; after the
  // conversion and direction come its parameter, code table and hook. In WidenUnsigned, {0, 1, 4,
  // 1} spreads block byte 1 over record bytes 0 to 3.
  FieldRow row;
  Bytes block;        // the device block the read sees (8 bytes)
  Bytes record;       // the record the read gives (20 bytes)
  // Chosen apart from `record`, so the write is tested with its own values. AddConstant with -5
  // reads 8 as 3, while its write turns 2 into 7, undoing the addition.
  Bytes writeRecord;  // the record a write takes
  // Bytes that the row does not cover must keep the value from `block`. NarrowUnsigned writes 0x42
  // and clears the three upper bytes of its 4-byte field, but the 7 behind the field stays.
  Bytes written;      // the block after the write, starting from `block`
};

// Pads the list with zeros to n bytes. The list may hold at most n values, because the index is
// not checked against n.
Bytes B(std::initializer_list<int> v, size_t n) {
  Bytes b(n, 0);
  size_t i = 0;
  for (int x : v) b[i++] = static_cast<uint8_t>(x);
  return b;
}
Bytes Blk(std::initializer_list<int> v) { return B(v, 8); }
Bytes Rec(std::initializer_list<int> v) { return B(v, 20); }
// The terminator is not copied; the zero fill provides it, so the text must be shorter than 20
// characters to end inside the record.
Bytes RecText(const char* text) {
  Bytes r(20, 0);
  std::memcpy(r.data(), text, std::strlen(text));
  return r;
}

class Conversions : public ::testing::TestWithParam<ConvCase> {};

// Runs one row as a table of its own, with a 20-byte record and an 8-byte block. The table is
// checked first, so a badly built case fails there and not as a wrong conversion.
TEST_P(Conversions, ReadAndWrite) {
  const ConvCase& c = GetParam();
  const FieldRow rows[] = {c.row};
  const reckit::RowTable table = reckit::MakeTable(c.name, rows, 20, 8);
  std::string why;
  ASSERT_TRUE(reckit::CheckTable(table, &why)) << why;
  Bytes rec(20, 0);
  reckit::Decode(table, c.block.data(), c.block.size(), rec.data(), rec.size());
  EXPECT_EQ(rec, c.record) << "read";
  // The write starts from the case's original block, not from zeros, which is what reveals a
  // conversion that disturbs neighbouring bits or bytes.
  Bytes blk = c.block;
  reckit::Encode(table, c.writeRecord.data(), c.writeRecord.size(), blk.data(), blk.size());
  EXPECT_EQ(blk, c.written) << "write";
}

// A bit run maps one record byte to one bit, lowest bit first and across bytes: 0x05, 0x02 sets
// record bytes 0, 2 and 9, and record bytes 1 and 8 are written as 0x02, 0x01. A single bit counts
// any nonzero record byte as set and leaves the other seven bits alone. Address text that is empty
// or malformed is written as four 0xFF bytes.
INSTANTIATE_TEST_SUITE_P(
    Kit, Conversions,
    ::testing::Values(
        ConvCase{"Copy", {0, 2, 2, 2, Conv::kCopy, Dir::kBoth}, Blk({9, 9, 0x34, 0x12}), Rec({0x34, 0x12}),
                 Rec({1, 2}), Blk({9, 9, 1, 2})},
        ConvCase{"WidenUnsigned", {0, 1, 4, 1, Conv::kUnsigned, Dir::kBoth}, Blk({0, 0xF0}), Rec({0xF0, 0, 0, 0}),
                 Rec({0x7F, 0xFF, 0, 0}), Blk({0, 0x7F})},
        ConvCase{"NarrowUnsigned", {0, 0, 1, 4, Conv::kUnsigned, Dir::kBoth}, Blk({0x85, 0x11, 0x22, 0x33, 7}),
                 Rec({0x85}), Rec({0x42}), Blk({0x42, 0, 0, 0, 7})},
        ConvCase{"SignExtend", {0, 0, 4, 1, Conv::kSigned, Dir::kBoth}, Blk({0xFE}), Rec({0xFE, 0xFF, 0xFF, 0xFF}),
                 Rec({0x05, 0, 0, 0}), Blk({0x05})},
        ConvCase{"SignExtendToDevice", {0, 0, 1, 2, Conv::kSigned, Dir::kBoth}, Blk({0x80, 0xFF}), Rec({0x80}),
                 Rec({0xFF}), Blk({0xFF, 0xFF})},
        ConvCase{"BitKeepsOthers", {0, 1, 1, 1, Conv::kBit, Dir::kBoth, 2}, Blk({0, 0xF4}), Rec({1}), Rec({0}),
                 Blk({0, 0xF0})},
        ConvCase{"BitNonZeroSets", {0, 0, 1, 1, Conv::kBit, Dir::kBoth, 0}, Blk({0x80}), Rec({0}), Rec({3}),
                 Blk({0x81})},
        ConvCase{"BitRun", {0, 0, 10, 2, Conv::kBitRun, Dir::kBoth, 10}, Blk({0x05, 0x02, 0}),
                 Rec({1, 0, 1, 0, 0, 0, 0, 0, 0, 1}), Rec({0, 1, 0, 0, 0, 0, 0, 0, 1, 0}), Blk({0x02, 0x01})},
        ConvCase{"AddConstant", {0, 0, 1, 1, Conv::kAdd, Dir::kBoth, -5}, Blk({8}), Rec({3}), Rec({2}), Blk({7})},
        ConvCase{"CodeTable", {0, 0, 1, 4, Conv::kCode, Dir::kBoth, 0, &kCodes}, Blk({20}), Rec({1}), Rec({2}),
                 Blk({30})},
        ConvCase{"CodeNotListed", {0, 0, 1, 4, Conv::kCode, Dir::kBoth, 0, &kCodes}, Blk({99}), Rec({0}), Rec({7}),
                 Blk({0})},
        ConvCase{"Ipv4", {0, 0, 16, 4, Conv::kIpv4Text, Dir::kBoth}, Blk({192, 168, 1, 20, 9}),
                 RecText("192.168.1.20"), RecText("10.0.0.1"), Blk({10, 0, 0, 1, 9})},
        ConvCase{"Ipv4EmptyIsAllOnes", {0, 0, 16, 4, Conv::kIpv4Text, Dir::kBoth}, Blk({0, 0, 0, 0}),
                 RecText("0.0.0.0"), RecText(""), Blk({255, 255, 255, 255})},
        ConvCase{"Ipv4BadIsAllOnes", {0, 0, 16, 4, Conv::kIpv4Text, Dir::kBoth}, Blk({1, 2, 3, 4}),
                 RecText("1.2.3.4"), RecText("1.2.3.256"), Blk({255, 255, 255, 255})},
        ConvCase{"TextBounded", {0, 0, 4, 6, Conv::kText, Dir::kBoth}, Blk({'a', 'b', 'c', 'd', 'e', 'f', 'g'}),
                 RecText("abc"), RecText("xy"), Blk({'x', 'y', 0, 0, 0, 0, 'g'})},
        ConvCase{"GetOnly", {0, 0, 1, 1, Conv::kCopy, Dir::kGet}, Blk({5}), Rec({5}), Rec({9}), Blk({5})},
        ConvCase{"SetOnly", {0, 0, 1, 1, Conv::kCopy, Dir::kSet}, Blk({5}), Rec({0}), Rec({9}), Blk({9})},
        ConvCase{"Hook", {0, 3, 1, 1, Conv::kHook, Dir::kBoth, 0, nullptr, &GainLikeHook}, Blk({0, 0, 0, 0x0F}),
                 Rec({0xF0}), Rec({0x01}), Blk({0, 0, 0, 0xFE})}),
    [](const ::testing::TestParamInfo<ConvCase>& info) { return std::string(info.param.name); });

// Row order matters on a write: the clearing row comes first, then the bit rows set their bits.
// 0xFA becomes 0 and then 0x03. Without the clearing row the result would be 0xFB, and with it
// last the bits just set would be lost.
TEST(RecordKit, FlagByteRebuiltFromItsBits) {
  // The clearing row has no bytes in the record, hence width 0 and the set-only direction.
  const FieldRow rows[] = {
      {0, 0, 0, 1, Conv::kClearBits, Dir::kSet, 0xFF},
      {0, 0, 1, 1, Conv::kBit, Dir::kBoth, 0},
      {1, 0, 1, 1, Conv::kBit, Dir::kBoth, 1},
  };
  const reckit::RowTable table = reckit::MakeTable("flags", rows, 2, 1);
  uint8_t blk = 0xFA;  // bit 1 and device bits 3..7
  uint8_t rec[2] = {};
  reckit::Decode(table, &blk, 1, rec, 2);
  EXPECT_EQ(rec[0], 0);
  EXPECT_EQ(rec[1], 1);
  rec[0] = 1;
  // rec[1] still holds the 1 decoded above, so both bits are written.
  reckit::Encode(table, rec, 2, &blk, 1);
  EXPECT_EQ(blk, 0x03) << "the other bits are cleared";
}

TEST(RecordKit, Utf8TextCutsOnAWholeCharacter) {
  // "é" is two UTF-8 bytes: a 4-byte device field takes "aé" but not half of "é".
  const FieldRow rows[] = {{0, 0, 8, 4, Conv::kUtf8Text, Dir::kBoth}};
  const reckit::RowTable table = reckit::MakeTable("utf8", rows, 8, 4);
  uint8_t blk[4] = {0x11, 0x22, 0x33, 0x44};
  const char host[8] = "abc";
  reckit::Encode(table, reinterpret_cast<const uint8_t*>(host), 8, blk, 4);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(blk), 3), "abc");
  EXPECT_EQ(blk[3], 0);
  // The field is full and has no terminator, so the read has to stop at 4 bytes by itself.
  const uint8_t device[4] = {'a', 0xC3, 0xA9, 0xC3};  // "aé" and half a character
  char out[8];
  // Nonzero fill: a terminator found in out must come from Decode. The checks ask only for a
  // leading 'a' and an end within the 8 bytes, not for how the accented character is shown in the
  // host's code page.
  std::memset(out, 0x55, sizeof out);
  reckit::Decode(table, device, 4, reinterpret_cast<uint8_t*>(out), 8);
  EXPECT_EQ(out[0], 'a');
  EXPECT_NE(std::strlen(out), 0u);
  EXPECT_LT(std::strlen(out), 8u);
}

// A row is applied whole or not at all, and the return value counts the rows applied. With 7 block
// bytes the second row, which needs bytes 4 to 7, is left out; with 3 not even part of the first
// is copied. A short record has the same effect, as 8/5 shows.
TEST(RecordKit, RowsOutsideEitherLengthAreSkipped) {
  const FieldRow rows[] = {
      {0, 0, 4, 4, Conv::kCopy, Dir::kBoth},
      {4, 4, 4, 4, Conv::kCopy, Dir::kBoth},
  };
  const reckit::RowTable table = reckit::MakeTable("two words", rows, 8, 8);
  const Bytes blk = {1, 2, 3, 4, 5, 6, 7, 8};
  struct Case {
    size_t blkLen, recLen, applied;
  } cases[] = {{8, 8, 2}, {7, 8, 1}, {3, 8, 0}, {8, 5, 1}, {0, 0, 0}};
  for (const Case& c : cases) {
    Bytes rec(8, 0);
    EXPECT_EQ(reckit::Decode(table, blk.data(), c.blkLen, rec.data(), c.recLen), c.applied)
        << c.blkLen << "/" << c.recLen;
    Bytes out(8, 0xEE);
    // The same eight bytes serve as the record here, so the lengths change places: recLen bounds
    // the source and blkLen the destination.
    EXPECT_EQ(reckit::Encode(table, blk.data(), c.recLen, out.data(), c.blkLen), c.applied);
    for (size_t i = c.blkLen; i < out.size(); ++i) EXPECT_EQ(out[i], 0xEE) << "byte beyond the block length";
  }
  // Null buffers give 0 applied rows even when the lengths claim 8 bytes.
  EXPECT_EQ(reckit::Decode(table, nullptr, 8, nullptr, 8), 0u);
}

// An item takes 3 block bytes and 4 record bytes, and the smallest of the requested count and the
// whole items in each buffer wins. 14 block bytes hold four items, 11 record bytes hold two, and a
// request for nine still ends at five.
TEST(RecordKit, RepeatsStopAtEitherBuffer) {
  const FieldRow rows[] = {{0, 1, 1, 1, Conv::kCopy, Dir::kBoth}};
  const reckit::RowTable table = reckit::MakeTable("item", rows, 4, 3);
  Bytes blk(3 * 5);
  for (size_t i = 0; i < blk.size(); ++i) blk[i] = static_cast<uint8_t>(i);
  struct Case {
    uint32_t count;
    size_t blkLen, recLen;
    uint32_t done;
  } cases[] = {{5, 15, 20, 5}, {9, 15, 20, 5}, {5, 14, 20, 4}, {5, 15, 11, 2}, {5, 2, 20, 0}, {0, 15, 20, 0}};
  for (const Case& c : cases) {
    Bytes rec(20, 0);
    // The braces give starts of 0 with a step of 4 in the record and 3 in the block. The row
    // copies byte 1 of each block item to byte 0 of its record item, as the loop below checks.
    EXPECT_EQ(reckit::DecodeRepeat(table, {0, 4, 0, 3}, c.count, blk.data(), c.blkLen, rec.data(), c.recLen), c.done);
    for (uint32_t i = 0; i < c.done; ++i) EXPECT_EQ(rec[i * 4], blk[i * 3 + 1]);
  }
  EXPECT_EQ(reckit::ItemsIn(15, 0, 3, 3), 5u);
  EXPECT_EQ(reckit::ItemsIn(14, 0, 3, 3), 4u);
  EXPECT_EQ(reckit::ItemsIn(2, 0, 3, 3), 0u);
  // A third argument of 0 gives no items, whatever the length.
  EXPECT_EQ(reckit::ItemsIn(100, 8, 0, 3), 0u);
}

// Each pair breaks one rule against a 20-byte record and an 8-byte block. For example, offset 18
// plus width 4 ends at 22, offset 6 plus 4 ends at 10, and bit 8 does not exist in a one-byte
// word. Overlap counts only between rows that write the block, and a bit row conflicts with a copy
// over its byte or with the same bit again.
TEST(RecordKit, CheckerRefusesBrokenTables) {
  struct Case {
    const char* name;
    FieldRow a;
    FieldRow b;
  } cases[] = {
      {"record overflow", {18, 0, 4, 4, Conv::kCopy, Dir::kBoth}, {0, 4, 1, 1, Conv::kCopy, Dir::kBoth}},
      {"block overflow", {0, 6, 4, 4, Conv::kCopy, Dir::kBoth}, {4, 0, 1, 1, Conv::kCopy, Dir::kBoth}},
      {"copy widths", {0, 0, 2, 4, Conv::kCopy, Dir::kBoth}, {4, 4, 1, 1, Conv::kCopy, Dir::kBoth}},
      {"overlapping writes", {0, 0, 4, 4, Conv::kCopy, Dir::kBoth}, {4, 2, 2, 2, Conv::kCopy, Dir::kSet}},
      {"bit over byte", {0, 0, 4, 4, Conv::kCopy, Dir::kBoth}, {4, 1, 1, 1, Conv::kBit, Dir::kBoth, 3}},
      {"same bit twice", {0, 5, 1, 1, Conv::kBit, Dir::kBoth, 3}, {1, 5, 1, 1, Conv::kBit, Dir::kBoth, 3}},
      {"bit past word", {0, 5, 1, 1, Conv::kBit, Dir::kBoth, 8}, {1, 0, 1, 1, Conv::kCopy, Dir::kBoth}},
      {"code without table", {0, 0, 1, 1, Conv::kCode, Dir::kBoth}, {1, 1, 1, 1, Conv::kCopy, Dir::kBoth}},
      {"address too narrow", {0, 0, 8, 4, Conv::kIpv4Text, Dir::kBoth}, {8, 4, 1, 1, Conv::kCopy, Dir::kBoth}},
      {"hook missing", {0, 0, 1, 1, Conv::kHook, Dir::kBoth}, {1, 1, 1, 1, Conv::kCopy, Dir::kBoth}},
      {"clear readable", {0, 0, 0, 1, Conv::kClearBits, Dir::kBoth, 1}, {1, 1, 1, 1, Conv::kCopy, Dir::kBoth}},
  };
  for (const Case& c : cases) {
    const FieldRow rows[] = {c.a, c.b};
    std::string why;
    EXPECT_FALSE(reckit::CheckTable(reckit::MakeTable(c.name, rows, 20, 8), &why)) << c.name;
    // A refusal must come with a reason, since the other tests print it on failure.
    EXPECT_FALSE(why.empty());
  }
  // Reads may share block bytes; bits of one word may be written by different rows.
  const FieldRow fine[] = {{0, 0, 4, 4, Conv::kCopy, Dir::kBoth},
                           {4, 0, 1, 1, Conv::kCopy, Dir::kGet},
                           {5, 4, 1, 1, Conv::kBit, Dir::kBoth, 0},
                           {6, 4, 1, 1, Conv::kBit, Dir::kBoth, 1}};
  std::string why;
  EXPECT_TRUE(reckit::CheckTable(reckit::MakeTable("fine", fine, 20, 8), &why)) << why;
}

TEST(RecordKit, EveryRecordTableHoldsToItsSizes) {
  // Without a lower bound an empty list would pass, as the loop below would check nothing.
  ASSERT_GE(reckit::AllTables().size(), 10u);
  for (const reckit::RowTable* t : reckit::AllTables()) {
    std::string why;
    EXPECT_TRUE(reckit::CheckTable(*t, &why)) << why;
  }
}

TEST(RecordKit, AddressesBothForms) {
  struct Case {
    const char* text;
    uint32_t network;  // in memory order
    uint32_t lowFirst;
  } cases[] = {
      {"192.168.1.20", 0x1401A8C0u, 0x1401A8C0u},
      {"0.0.0.0", 0, 0},
      {"255.255.255.255", 0xFFFFFFFFu, 0xFFFFFFFFu},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(reckit::TextToIpv4(c.text, 16), c.network) << c.text;
    EXPECT_EQ(reckit::ParseIpv4(c.text, 16), c.lowFirst) << c.text;
    char out[16];
    reckit::Ipv4ToText(c.network, out, sizeof out);
    EXPECT_STREQ(out, c.text);
    reckit::FormatIpv4(c.lowFirst, out, sizeof out);
    EXPECT_STREQ(out, c.text);
  }
  for (const char* bad : {"", "1.2.3", "1.2.3.4.5", "1.2.3.256", "a.b.c.d", "1..2.3", " 1.2.3.4", "1.2.3.4 ",
                          "0001.2.3.4"})
    EXPECT_EQ(reckit::TextToIpv4(bad, 16), 0xFFFFFFFFu) << bad;
  // The lowest-byte-first parse reads each number's value masked to 8 bits.
  struct Lenient {
    const char* text;
    uint32_t word;
  } lenient[] = {{"", 0}, {"1.2.3", 0x030201u}, {"1.2.3.4.5", 0x04030201u}, {"1.2.3.256", 0x030201u},
                 {"a.b.c.d", 0}, {" 7.8.9.10", 0x0A090807u}};
  for (const Lenient& l : lenient) EXPECT_EQ(reckit::ParseIpv4(l.text, 16), l.word) << l.text;
  // An unterminated 16-byte field is read within its size only.
  const char field[16] = {'1', '0', '.', '0', '.', '0', '.', '1', '2', '3', '4', '5', '6', '7', '8', '9'};
  // All 16 characters belong to the field, which makes the last group 123456789, so the address is
  // refused.
  EXPECT_EQ(reckit::TextToIpv4(field, sizeof field), 0xFFFFFFFFu);
}

// A rate outside the table gets code 0, and code 0 means 300: a rate of 1000 comes back as 300.
// The codes run from 0 to 9, and anything above gives the value 0 instead of a rate.
TEST(RecordKit, BaudTableIsLossy) {
  struct Case {
    uint32_t rate, code, back;
  } cases[] = {{300, 0, 300}, {600, 1, 600}, {4800, 4, 4800}, {115200, 9, 115200}, {1000, 0, 300}, {0, 0, 300}};
  for (const Case& c : cases) {
    EXPECT_EQ(reckit::CodeOf(reckit::kBaudCodes, c.rate), c.code) << c.rate;
    EXPECT_EQ(reckit::ValueOf(reckit::kBaudCodes, c.code), c.back) << c.rate;
  }
  EXPECT_EQ(reckit::ValueOf(reckit::kBaudCodes, 10), 0u);
  EXPECT_EQ(reckit::ValueOf(reckit::kBaudCodes, 255), 0u);
}

// A piece goes in whole or not at all. "abc&&" uses 6 of the 8 bytes with its NUL. The overflow
// then sticks, so even a single character that would fit is refused, while a suffix can still be
// dropped.
TEST(RecordKit, AppenderReportsOverflowInsteadOfCutting) {
  char out[8];
  reckit::TextAppender a(out, sizeof out);
  a.Text("abc").Text("&&");
  EXPECT_FALSE(a.Overflowed());
  EXPECT_STREQ(out, "abc&&");
  a.Text("xyz");  // would need 9 bytes with the NUL
  EXPECT_TRUE(a.Overflowed());
  EXPECT_STREQ(out, "abc&&") << "nothing of the piece that did not fit";
  a.Text("x");
  EXPECT_STREQ(out, "abc&&") << "nothing after an overflow";
  a.DropSuffix("&&");
  EXPECT_STREQ(out, "abc");
  char small[4];
  reckit::TextAppender n(small, sizeof small);
  // Three digits and the NUL fill the 4 bytes exactly.
  n.Number(123);
  EXPECT_STREQ(small, "123");
  n.Number(4);
  EXPECT_TRUE(n.Overflowed());
  // With no buffer the first append reports overflow and nothing is written.
  reckit::TextAppender none(nullptr, 0);
  EXPECT_TRUE(none.Text("a").Overflowed());
  char bounded[8];
  reckit::TextAppender b(bounded, sizeof bounded);
  b.Text("abcdef", 2);
  EXPECT_STREQ(bounded, "ab");
}

TEST(RecordKit, PositionalTextFields) {
  struct Rec {
    char a[8];
    uint16_t port;
    uint8_t small;
  } rec;
  std::memset(&rec, 0, sizeof rec);
  // Each entry gives the word's position, the record offset, the width in the record, the limit on
  // the word's length and the conversion. Word 1 has no entry and is passed over.
  const reckit::TextField fields[] = {
      {0, 0, 8, 8, reckit::TextConv::kRaw},
      {2, 8, 2, 6, reckit::TextConv::kDecimal16},
      {3, 10, 1, 4, reckit::TextConv::kDecimal8},
  };
  EXPECT_TRUE(reckit::DecodeTextFields(fields, 3, reckit::SplitWords("name&&skip&&65535&&200", 40, "&&"),
                                       reinterpret_cast<uint8_t*>(&rec), sizeof rec));
  EXPECT_STREQ(rec.a, "name");
  EXPECT_EQ(rec.port, 65535);
  EXPECT_EQ(rec.small, 200);
  // A word at its limit stops the decoding; what was stored stays.
  std::memset(&rec, 0, sizeof rec);
  // The limit itself is already too long: 123456 has 6 characters against a limit of 6, while
  // 65535 with 5 is accepted above.
  EXPECT_FALSE(reckit::DecodeTextFields(fields, 3, reckit::SplitWords("ok&&x&&123456", 40, "&&"),
                                        reinterpret_cast<uint8_t*>(&rec), sizeof rec));
  EXPECT_STREQ(rec.a, "ok");
  EXPECT_EQ(rec.port, 0);
  // A record too short for a field leaves it out.
  std::memset(&rec, 0, sizeof rec);
  // port covers record bytes 8 and 9, so a 9-byte record leaves it out, and the call still
  // succeeds.
  EXPECT_TRUE(reckit::DecodeTextFields(fields, 3, reckit::SplitWords("a&&b&&7&&9", 40, "&&"),
                                       reinterpret_cast<uint8_t*>(&rec), 9));
  EXPECT_EQ(rec.port, 0);
}

// Positions must stay stable for the positional fields, so two separators in a row give an empty
// word and a trailing one gives an empty last word. Spaces are kept. Empty or null input gives no
// words, not one empty word.
TEST(RecordKit, SplitWordsKeepsEmptyWordsAndItsLength) {
  EXPECT_EQ(reckit::SplitWords("a&&&&c", 6, "&&"), (std::vector<std::string>{"a", "", "c"}));
  EXPECT_EQ(reckit::SplitWords("a&&b&&", 6, "&&"), (std::vector<std::string>{"a", "b", ""}));
  EXPECT_EQ(reckit::SplitWords(" a && b", 7, "&&"), (std::vector<std::string>{" a ", " b"}));
  EXPECT_EQ(reckit::SplitWords("a&&bXYZ", 4, "&&"), (std::vector<std::string>{"a", "b"}));
  EXPECT_TRUE(reckit::SplitWords("", 0, "&&").empty());
  EXPECT_TRUE(reckit::SplitWords(nullptr, 5, "&&").empty());
}

TEST(RecordKit, KeyValueLines) {
  const char text[] = "Enable:true\r\nTimeZone:8\r\nServer:pool.ntp.org\r\n";
  char value[16];
  EXPECT_TRUE(reckit::LineValue(text, sizeof text, "TimeZone", value, sizeof value));
  EXPECT_STREQ(value, "8");
  EXPECT_FALSE(reckit::LineValue(text, sizeof text, "Port", value, sizeof value));
  char tiny[4];
  EXPECT_FALSE(reckit::LineValue(text, sizeof text, "Server", tiny, sizeof tiny)) << "does not fit";
  // The first line takes 13 bytes and "TimeZone:8" another 10, so a length of 20 cuts off before
  // the value's line end.
  EXPECT_FALSE(reckit::LineValue(text, 20, "TimeZone", value, sizeof value)) << "line end beyond the length";
}

// Zero is refused as a multiple although it divides evenly, and a divisor of 0 is refused too.
// 2880 is 16 times 180; 2000 leaves a remainder of 20.
TEST(RecordKit, LengthRules) {
  struct Case {
    reckit::LenCheck check;
    uint32_t length;
    bool ok;
  } cases[] = {
      {{reckit::LenRule::kExact, 256}, 256, true},   {{reckit::LenRule::kExact, 256}, 512, false},
      {{reckit::LenRule::kMultiple, 180}, 2880, true}, {{reckit::LenRule::kMultiple, 180}, 0, false},
      {{reckit::LenRule::kMultiple, 180}, 2000, false}, {{reckit::LenRule::kAtLeast, 8}, 8, true},
      {{reckit::LenRule::kAtLeast, 8}, 7, false},    {{reckit::LenRule::kNonEmpty, 0}, 0, false},
      {{reckit::LenRule::kAny, 0}, 0, true},         {{reckit::LenRule::kMultiple, 0}, 16, false},
  };
  for (const Case& c : cases) EXPECT_EQ(reckit::LengthOk(c.check, c.length), c.ok) << c.length;
}

// Summary returns 0 while nothing has failed and afterwards the code passed to it, not the
// recorded one: -9 here, while FirstFailure stays -3 after the later -4.
TEST(RecordKit, OutcomeCountsAndKeepsTheFirstFailure) {
  reckit::Outcome o;
  EXPECT_EQ(o.Summary(-9), 0);
  EXPECT_TRUE(o.Check(0));
  EXPECT_FALSE(o.Check(-3));
  EXPECT_FALSE(o.Check(-4));
  EXPECT_EQ(o.Failures(), 2);
  EXPECT_EQ(o.FirstFailure(), -3);
  EXPECT_EQ(o.Summary(-9), -9);
}

}  // namespace
