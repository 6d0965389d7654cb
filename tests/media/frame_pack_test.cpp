/*
 * Checks the frame writer, its check sums, sequence numbers and packed times against exact byte
 * values. As pinned here, a frame is a 24-byte header, 4-byte items for the enabled flags, an
 * 8-byte check item if a check kind is set, the payload and an 8-byte tail, with numbers
 * little-endian. Tests that drive CFramePack directly set the type first, then enable items, give
 * their values and pack; a null output asks for the size alone. Sequence numbers come from one
 * counter shared by the writers, so tests look at how they follow one another.
 */
#include "media/frame_pack.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "support/frame_stream.h"

namespace {

// Reads four bytes as a little-endian number: 6C 01 00 00 gives 364. The top byte is cast before
// its shift because a byte of 0x80 or more, promoted to int, would reach the sign bit. The caller
// must keep at + 4 within the vector, as nothing checks it here.
uint32_t U32(const std::vector<uint8_t>& f, size_t at) {
  return f[at] | (f[at + 1] << 8) | (f[at + 2] << 16) | (static_cast<uint32_t>(f[at + 3]) << 24);
}

// Bit-at-a-time CRC-32, the reference the library's CRC is held to.
uint32_t ReferenceCrc32(const uint8_t* p, size_t n) {
  // Starting from all ones and inverting at the end makes empty input give 0, which is also the
  // value a running sum starts from.
  uint32_t c = 0xFFFFFFFFu;
  for (size_t i = 0; i < n; ++i) {
    c ^= p[i];
    // Each round shifts out the low bit and folds in the reflected polynomial if that bit was 1,
    // so eight rounds consume one byte.
    for (int k = 0; k < 8; ++k) c = (c & 1) ? (0xEDB88320u ^ (c >> 1)) : (c >> 1);
  }
  return ~c;
}

struct LayoutCase {
  const char* name;
  uint32_t type;
  uint32_t subType;
  int channel;
  int checkKind;
  uint32_t extFlags;
  size_t payload;
  // Extension bytes expected: 4 for each enabled item plus 8 if there is a check kind. All three
  // items with a sum give 3 * 4 + 8 = 20.
  uint32_t wantExt;
  uint8_t wantSubType;  // header byte 5
};

class FramePackLayout : public ::testing::TestWithParam<LayoutCase> {};

// Decodes a written frame independently of the writer and checks every field.
TEST_P(FramePackLayout, WritesEveryFieldInPlace) {
  const LayoutCase& c = GetParam();
  qvtest::Rng rng(7);
  const std::vector<uint8_t> payload = qvtest::RandomBytes(rng, c.payload);
  qvtest::FrameDesc desc;
  desc.type = c.type;
  desc.subType = c.subType;
  desc.channel = c.channel;
  desc.checkKind = c.checkKind;
  desc.extFlags = c.extFlags;
  const uint8_t v0[3] = {0x11, 0xA0, 0x5A}, v1[3] = {0x22, 0x02, 0x19}, au[3] = {1, 14, 2};
  std::memcpy(desc.video0, v0, 3);
  std::memcpy(desc.video1, v1, 3);
  std::memcpy(desc.audio, au, 3);
  // A fixed time lets header bytes 16 to 19 be compared exactly, without depending on the clock.
  desc.packedTime = PackFrameDateTime(2026, 7, 31, 23, 59, 58);
  const std::vector<uint8_t> f = qvtest::PackOne(desc, payload);

  // Header, extension, payload and tail. The talk audio case gives 24 + 12 + 320 + 8 = 364.
  const uint32_t total = static_cast<uint32_t>(24 + c.wantExt + c.payload + 8);
  ASSERT_EQ(f.size(), total);
  EXPECT_EQ(0, std::memcmp(f.data(), "QVAV", 4));
  EXPECT_EQ(f[4], static_cast<uint8_t>(c.type));
  EXPECT_EQ(f[5], c.wantSubType);
  EXPECT_EQ(f[6], static_cast<uint8_t>(c.channel));
  EXPECT_EQ(f[7], 0);
  // Bytes 8 to 11 hold the sequence number. They are not compared here, because the value depends
  // on how many frames were written before.
  EXPECT_EQ(U32(f, 12), total);
  EXPECT_EQ(U32(f, 16), desc.packedTime);
  EXPECT_EQ(f[20], 0);
  EXPECT_EQ(f[21], 0);
  EXPECT_EQ(f[22], c.wantExt);
  uint32_t sum = 0;
  // Header byte 23 is the low byte of the sum of the 23 bytes before it. It has to be summed from
  // the frame itself, since the sequence number is among those bytes.
  for (int i = 0; i < 23; ++i) sum += f[i];
  EXPECT_EQ(f[23], sum & 0xFF);

  // Items in their fixed order, then the check item.
  size_t at = 24;
  // Captures the position by reference and moves it on by one item, so the calls below must stay
  // in the order the items have in the frame. A disabled item takes no room.
  auto expectItem = [&](uint8_t code, const uint8_t* values) {
    EXPECT_EQ(f[at], code) << "item at " << at;
    EXPECT_EQ(0, std::memcmp(&f[at + 1], values, 3)) << "values of item " << int(code);
    at += 4;
  };
  if (c.extFlags & kFrameExtVideo0) expectItem(0x80, v0);
  if (c.extFlags & kFrameExtVideo1) expectItem(0x81, v1);
  if (c.extFlags & kFrameExtAudio) expectItem(0x83, au);
  if (c.checkKind != kFrameCheckNone) {
    uint32_t want = 0;
    // The check covers the payload alone, not the header or the items. The wanted value comes from
    // the library's own function, whose results are held to known numbers in
    // CheckSumsOverKnownData.
    ASSERT_EQ(1, CFramePack::CalcCheckSum(payload.data(), static_cast<int>(payload.size()),
                                          c.checkKind, &want));
    // The check item is twice as long as the others: code, four bytes of value, two zero bytes and
    // the kind.
    EXPECT_EQ(f[at], 0x88);
    EXPECT_EQ(U32(f, at + 1), want);
    EXPECT_EQ(f[at + 5], 0);
    EXPECT_EQ(f[at + 6], 0);
    EXPECT_EQ(f[at + 7], c.checkKind);
    at += 8;
  }
  // Stops the test if the items did not fill the extension exactly, since the payload comparison
  // below starts at this position.
  ASSERT_EQ(at, 24 + c.wantExt);
  EXPECT_EQ(0, std::memcmp(&f[at], payload.data(), payload.size()));
  EXPECT_EQ(0, std::memcmp(&f[total - 8], "qvav", 4));
  // The tail repeats the total length that the header holds at byte 12.
  EXPECT_EQ(U32(f, total - 4), total);
}

const LayoutCase kLayoutCases[] = {
    {"TalkAudio", kFrameTypeAudio, 0, 0, kFrameCheckCrc32, kFrameExtAudio, 320, 12, 0},
    {"IFrameAllItemsSum", kFrameTypeVideoI, 0, 3, kFrameCheckSum, 7, 5000, 20, 0},
    {"PFrameXor", kFrameTypeVideoP, 0, 15, kFrameCheckXor, kFrameExtVideo1, 777, 12, 0},
    {"NoExtensions", kFrameTypeAudio, 0, 0, kFrameCheckNone, 0, 1, 0, 0},
    // Items without a check kind are still written, with no 0x88 item after them.
    {"ItemsWithoutCheck", kFrameTypeVideoI, 0, 1, kFrameCheckNone, 3, 64, 8, 0},
    {"Subtyped", kFrameTypeSubtyped, 9, 2, kFrameCheckCrc32, 0, 100, 8, 9},
    // The subtype is stored only for type 0xF1 and written only for it.
    {"SubtypeIgnoredForAudio", kFrameTypeAudio, 9, 0, kFrameCheckCrc32, 0, 10, 8, 0},
    // The channel byte is the low byte of the writer's channel.
    {"ChannelLowByte", kFrameTypeAudio, 0, 0x1234, kFrameCheckNone, 0, 8, 0, 0},
};

// The case name becomes part of the test name, so each name must be unique and made of letters,
// digits or underscores only.
INSTANTIATE_TEST_SUITE_P(Cases, FramePackLayout, ::testing::ValuesIn(kLayoutCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FramePack, TalkFrameOf320BytesIs364) {
  CFramePack pack;
  pack.SetFrameInfo(0, kFrameTypeAudio, kFrameCheckCrc32);
  pack.AddExtFlags(kFrameExtAudio);
  const uint8_t au[3] = {1, 14, 2};
  pack.SetExtValues(kFrameExtAudio, au);
  EXPECT_EQ(pack.GetExtLength(), 12);
  std::vector<uint8_t> payload(320, 0x5A);
  int size = 0;
  // With a null output the call returns 0 and puts the needed size in the length, so 0 means
  // success here and not an empty frame.
  ASSERT_EQ(pack.PackFrame(payload.data(), 320, nullptr, &size), 0);
  ASSERT_EQ(size, 364);
  std::vector<uint8_t> out(364);
  ASSERT_EQ(pack.PackFrame(payload.data(), 320, out.data(), &size), 364);
  EXPECT_EQ(size, 364) << "a successful write leaves the output length alone";
  EXPECT_EQ(out[22], 12);
  EXPECT_EQ(U32(out, 360), 364u);
  // The payload starts after the header and 12 extension bytes: 4 for the audio item and 8 for the
  // check item, so at 24 + 12 = 36.
  EXPECT_EQ(0, std::memcmp(&out[36], payload.data(), 320));
}

TEST(FramePack, CheckSumsOverKnownData) {
  struct Case {
    const char* data;
    int kind;
    uint32_t want;
  } cases[] = {
      {"abc", kFrameCheckSum, 294},
      {"abc", kFrameCheckXor, 96},
      {"abc", kFrameCheckCrc32, 0x352441C2u},
      {"123456789", kFrameCheckCrc32, 0xCBF43926u},
      {"\xff\xff\xff\xff", kFrameCheckSum, 1020},
      {"\xff\xff\xff", kFrameCheckXor, 0xFF},
  };
  for (const Case& c : cases) {
    // Starts from a value that no case expects, so a result that was never written, or was added
    // to the old content, would show.
    uint32_t sum = 0xDEADBEEF;
    EXPECT_EQ(1, CFramePack::CalcCheckSum(c.data, static_cast<int>(std::strlen(c.data)), c.kind,
                                          &sum));
    EXPECT_EQ(sum, c.want) << c.data << " kind " << c.kind;
  }
}

// Success is 1 and refusal 0, the opposite of the common zero-for-success habit. Lengths of zero
// or less, kinds 3 and -1, and null pointers are each refused.
TEST(FramePack, CheckSumRefusesBadArguments) {
  uint32_t sum = 0;
  const char abc[] = "abc";
  EXPECT_EQ(0, CFramePack::CalcCheckSum(nullptr, 3, 0, &sum));
  EXPECT_EQ(0, CFramePack::CalcCheckSum(abc, 0, 0, &sum));
  EXPECT_EQ(0, CFramePack::CalcCheckSum(abc, -1, 0, &sum));
  EXPECT_EQ(0, CFramePack::CalcCheckSum(abc, 3, 3, &sum));
  EXPECT_EQ(0, CFramePack::CalcCheckSum(abc, 3, -1, &sum));
  EXPECT_EQ(0, CFramePack::CalcCheckSum(abc, 3, 0, nullptr));
}

// Known CRC-32 values (zlib's), and a sum continued over pieces equal to one over the
// whole, at split points on and off the fast path's block boundaries.
TEST(FramePack, Crc32KnownVectors) {
  struct Case {
    std::string data;
    uint32_t want;
  } cases[] = {
      {"", 0},
      {"a", 0xE8B7BE43u},
      {"abc", 0x352441C2u},
      {"123456789", 0xCBF43926u},
      {"The quick brown fox jumps over the lazy dog", 0x414FA339u},
      {std::string(32, '\0'), 0x190A55ADu},
      {std::string(32, '\xff'), 0xFF6CAB0Bu},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FrameCrc32(0, c.data.data(), static_cast<uint32_t>(c.data.size())), c.want) << c.data;
  }
  // An empty piece, even without a buffer, leaves a running sum as it is.
  EXPECT_EQ(FrameCrc32(0xCBF43926u, nullptr, 0), 0xCBF43926u);
  EXPECT_EQ(FrameCrc32(0, nullptr, 0), 0u);

  qvtest::Rng rng(5);
  const std::vector<uint8_t> data = qvtest::RandomBytes(rng, 1 << 20);
  const uint32_t n = static_cast<uint32_t>(data.size());
  const uint32_t whole = FrameCrc32(0, data.data(), n);
  // Ties the one-pass value to the reference first, so that the splits below are compared with a
  // proven number.
  EXPECT_EQ(whole, ReferenceCrc32(data.data(), data.size()));
  for (uint32_t split : {0u, 1u, 15u, 16u, 63u, 64u, 65u, 4095u, 4096u, 65536u, 524287u, n}) {
    // The finished sum of the first piece is passed in as the start of the second. Splits at 0 and
    // n make one of the pieces empty, which must change nothing.
    EXPECT_EQ(FrameCrc32(FrameCrc32(0, data.data(), split), data.data() + split, n - split), whole)
        << "split at " << split;
  }
}

// The CRC must agree with the bitwise definition at every length and alignment, also
// when continued over pieces.
TEST(FramePack, Crc32MatchesBitwiseDefinition) {
  qvtest::Rng rng(3);
  // The 16 spare bytes keep the longest read, offset 8 plus 4096, inside the buffer.
  const std::vector<uint8_t> data = qvtest::RandomBytes(rng, 4096 + 16);
  for (size_t offset = 0; offset < 9; ++offset) {
    for (size_t len : {0u, 1u, 7u, 8u, 9u, 15u, 16u, 17u, 255u, 1000u, 4096u}) {
      const uint8_t* p = data.data() + offset;
      ASSERT_EQ(FrameCrc32(0, p, static_cast<uint32_t>(len)), ReferenceCrc32(p, len))
          << "offset " << offset << " length " << len;
    }
  }
  const uint32_t whole = FrameCrc32(0, data.data(), 4096);
  const uint32_t pieces = FrameCrc32(FrameCrc32(0, data.data(), 1001), data.data() + 1001, 3095);
  EXPECT_EQ(whole, pieces);
}

TEST(FramePack, PackFrameResults) {
  const std::vector<uint8_t> payload(100, 1);
  std::vector<uint8_t> out(1000);
  // Comes to 144 bytes. The table uses it for both sides of the limit: 143 bytes of output is
  // refused with -2 and 144 is enough.
  const int frame = 24 + 12 + 100 + 8;  // item 0x83 and the check item

  struct Case {
    const char* name;
    bool setType;
    int checkKind;
    const void* payload;
    int length;
    bool withOutput;
    int outLength;
    int want;
    // The length is rewritten only by a size query that succeeds. Writes, refused or not, leave
    // the caller's value as it was.
    int wantOutLength;
  } cases[] = {
      {"SizeOnly", true, 2, payload.data(), 100, false, 0, 0, frame},
      {"SizeOnlySkipsArgumentTests", true, 2, nullptr, 100, false, 0, 0, frame},
      {"SizeOnlyWithoutType", false, 2, payload.data(), 100, false, 0, -3, 0},
      {"WithoutType", false, 2, payload.data(), 100, true, 1000, -3, 1000},
      {"NullPayload", true, 2, nullptr, 100, true, 1000, -1, 1000},
      {"ZeroLength", true, 2, payload.data(), 0, true, 1000, -1, 1000},
      {"NegativeLength", true, 2, payload.data(), -5, true, 1000, -1, 1000},
      {"NegativeLengthSizeOnly", true, 2, payload.data(), -5, false, 0, -1, 0},
      {"ZeroOutputLength", true, 2, payload.data(), 100, true, 0, -1, 0},
      {"OneByteShort", true, 2, payload.data(), 100, true, frame - 1, -2, frame - 1},
      {"Exact", true, 2, payload.data(), 100, true, frame, frame, frame},
      {"Larger", true, 2, payload.data(), 100, true, 1000, frame, 1000},
      {"UnknownCheckKind", true, 5, payload.data(), 100, true, 1000, -1, 1000},
      {"LengthOverflowsFrame", true, 2, payload.data(), INT_MAX - 10, false, 0, -1, 0},
  };
  for (const Case& c : cases) {
    // A new writer for each case keeps the type and flags of one case from reaching the next.
    CFramePack pack;
    if (c.setType) pack.SetFrameInfo(0, kFrameTypeAudio, c.checkKind);
    pack.AddExtFlags(kFrameExtAudio);
    int outLength = c.outLength;
    EXPECT_EQ(pack.PackFrame(c.payload, c.length, c.withOutput ? out.data() : nullptr, &outLength),
              c.want)
        << c.name;
    EXPECT_EQ(outLength, c.wantOutLength) << c.name;
  }
  CFramePack pack;
  pack.SetFrameInfo(0, kFrameTypeAudio, 2);
  EXPECT_EQ(pack.PackFrame(payload.data(), 100, out.data(), nullptr), -1);
  EXPECT_EQ(pack.PackFrame(payload.data(), 100, nullptr, nullptr), -1);
}

// A frame refused as too large writes nothing past the output it was given.
TEST(FramePack, ShortOutputIsUntouched) {
  CFramePack pack;
  pack.SetFrameInfo(0, kFrameTypeAudio, kFrameCheckCrc32);
  const std::vector<uint8_t> payload(50, 7);
  std::vector<uint8_t> out(200, 0xEE);
  // The frame needs 24 + 8 + 50 + 8 = 90 bytes and is offered 89.
  int outLength = 24 + 8 + 50 + 8 - 1;
  ASSERT_EQ(pack.PackFrame(payload.data(), 50, out.data(), &outLength), -2);
  // Looks at the whole buffer, so even a partial header inside the 89 bytes would fail.
  EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](uint8_t b) { return b == 0xEE; }));
}

TEST(FramePack, SequenceIsSharedByAllWriters) {
  const std::vector<uint8_t> payload(10, 1);
  std::vector<uint8_t> a(100), b(100), c(100);
  CFramePack w1, w2;
  w1.SetFrameInfo(0, kFrameTypeAudio, kFrameCheckCrc32);
  w2.SetFrameInfo(0, kFrameTypeVideoP, kFrameCheckNone);
  int len = 100;
  ASSERT_GT(w1.PackFrame(payload.data(), 10, a.data(), &len), 0);
  ASSERT_GT(w2.PackFrame(payload.data(), 10, b.data(), &len), 0);
  ASSERT_GT(w1.PackFrame(payload.data(), 10, c.data(), &len), 0);
  EXPECT_EQ(U32(b, 8), U32(a, 8) + 1);
  EXPECT_EQ(U32(c, 8), U32(b, 8) + 1);
  EXPECT_NE(U32(a, 8), 0u);
  // Size-only calls take no number.
  ASSERT_EQ(w1.PackFrame(payload.data(), 10, nullptr, &len), 0);
  // The size query above left 50 in len (24 + 8 + 10 + 8). This writer has no check item and needs
  // only 42, so the frame still fits. Had the query taken a number, the difference below would be
  // 2.
  ASSERT_GT(w2.PackFrame(payload.data(), 10, a.data(), &len), 0);
  EXPECT_EQ(U32(a, 8), U32(c, 8) + 1);
}

TEST(FramePack, ConcurrentWritersNeverShareANumber) {
  constexpr int kThreads = 4, kFrames = 2000;
  std::vector<std::vector<uint32_t>> seen(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    // Each thread has its own writer and fills only its own list, which exists before the threads
    // start, so the sequence counter is what they contend for.
    threads.emplace_back([t, &seen] {
      CFramePack pack;
      pack.SetFrameInfo(0, kFrameTypeAudio, kFrameCheckNone);
      uint8_t payload[4] = {1, 2, 3, 4};
      std::vector<uint8_t> out(64);
      for (int i = 0; i < kFrames; ++i) {
        int len = 64;
        // A failed call records nothing and shows up later as a list shorter than kFrames.
        if (pack.PackFrameAt(payload, 4, out.data(), &len, 0) > 0) seen[t].push_back(U32(out, 8));
      }
    });
  }
  // The lists may be read only after every thread has ended.
  for (auto& th : threads) th.join();
  std::set<uint32_t> all;
  for (const auto& v : seen) {
    ASSERT_EQ(v.size(), static_cast<size_t>(kFrames));
    EXPECT_TRUE(std::is_sorted(v.begin(), v.end()));
    all.insert(v.begin(), v.end());
  }
  // The set drops duplicates, so any number given out twice would leave fewer than 4 * 2000 = 8000
  // entries.
  EXPECT_EQ(all.size(), static_cast<size_t>(kThreads * kFrames));
}

// The subtype is accepted only while the writer already has the subtyped frame type, so callers
// must call SetFrameInfo before SetSubType.
TEST(FramePack, SubTypeNeedsTheSubtypedFrameType) {
  CFramePack pack;
  pack.SetSubType(5);
  pack.SetFrameInfo(0, kFrameTypeSubtyped, kFrameCheckNone);
  EXPECT_EQ(pack.GetSubType(), 0u) << "set before the type: no effect";
  pack.SetSubType(5);
  EXPECT_EQ(pack.GetSubType(), 5u);
}

// One SetExtValues call changes at most one item: the first flag bit present, in the order video0,
// video1, audio, and only if that item is enabled. Setting two items takes two calls.
TEST(FramePack, ExtValuesSelection) {
  struct Case {
    uint32_t enabled;
    uint32_t flag;
    bool nullValues;
    uint32_t wantChanged;  // the item flag whose values change, 0 for none
  } cases[] = {
      {7, kFrameExtVideo0, false, kFrameExtVideo0},
      {7, kFrameExtVideo1, false, kFrameExtVideo1},
      {7, kFrameExtAudio, false, kFrameExtAudio},
      {7, kFrameExtVideo1 | kFrameExtAudio, false, kFrameExtVideo1},  // first bit present
      {kFrameExtVideo1, kFrameExtAudio, false, 0},                    // not enabled
      {7, kFrameExtAudio, true, 0},                                   // null values
      {7, 8, false, 0},                                               // no item bit
  };
  for (const Case& c : cases) {
    CFramePack pack;
    pack.SetFrameInfo(0, kFrameTypeVideoI, kFrameCheckNone);
    pack.AddExtFlags(c.enabled);
    const uint8_t values[3] = {9, 8, 7};
    pack.SetExtValues(c.flag, c.nullValues ? nullptr : values);
    std::vector<uint8_t> payload(4, 0), out(100);
    int len = 100;
    ASSERT_GT(pack.PackFrameAt(payload.data(), 4, out.data(), &len, 0), 0);
    // Items in the frame follow the enabled flags in order 0x80, 0x81, 0x83.
    size_t at = 24;
    for (uint32_t item : {kFrameExtVideo0, kFrameExtVideo1, kFrameExtAudio}) {
      if (!(c.enabled & item)) continue;
      const bool changed = item == c.wantChanged;
      // Items whose values were not set are still written, with zeros after the code.
      EXPECT_EQ(out[at + 1], changed ? 9 : 0) << "flag " << c.flag << " item " << item;
      EXPECT_EQ(out[at + 3], changed ? 7 : 0) << "flag " << c.flag << " item " << item;
      at += 4;
    }
  }
}

// From the top, the fields are year minus 2000 from bit 26, month from 22, day from 17, hour from
// 12, minute from 6 and second from 0. The year has six bits, so 2063, stored as 63, is the last
// one that fits.
TEST(FramePack, PackedDateTimeFields) {
  struct Case {
    int y, mo, d, h, mi, s;
    uint32_t want;
  } cases[] = {
      {2000, 1, 1, 0, 0, 0, (0u << 26) | (1u << 22) | (1u << 17)},
      {2026, 12, 31, 23, 59, 59, (26u << 26) | (12u << 22) | (31u << 17) | (23u << 12) | (59u << 6) | 59u},
      {2063, 6, 15, 12, 30, 45, (63u << 26) | (6u << 22) | (15u << 17) | (12u << 12) | (30u << 6) | 45u},
      // A clock before 2000 is written as year field 16 with 1 in every other field.
      {1999, 12, 31, 23, 59, 59, (16u << 26) | (1u << 22) | (1u << 17) | (1u << 12) | (1u << 6) | 1u},
      {1970, 1, 1, 0, 0, 0, (16u << 26) | (1u << 22) | (1u << 17) | (1u << 12) | (1u << 6) | 1u},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PackFrameDateTime(c.y, c.mo, c.d, c.h, c.mi, c.s), c.want) << c.y << "-" << c.mo;
  }
}

TEST(FramePack, WritesTheLocalTimeAndKeepsIt) {
  CFramePack pack;
  pack.SetFrameInfo(0, kFrameTypeAudio, kFrameCheckCrc32);
  const std::vector<uint8_t> payload(20, 3);
  std::vector<uint8_t> out(100);
  int len = 100;
  const uint32_t before = PackFrameLocalTime();
  ASSERT_GT(pack.PackFrame(payload.data(), 20, out.data(), &len), 0);
  const uint32_t after = PackFrameLocalTime();
  const uint32_t written = U32(out, 16);
  // The clock may tick to the next second during the write, so the frame may carry either reading.
  EXPECT_TRUE(written == before || written == after);
  EXPECT_EQ(pack.GetLastPackedTime(), written);
}

}  // namespace
