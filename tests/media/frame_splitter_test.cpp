#include "media/frame_splitter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "media/frame_pack.h"
#include "support/frame_stream.h"

namespace {

using qvtest::FrameDesc;
using qvtest::PackOne;

constexpr uint32_t kRing = kFrameSplitterRingSize;

void PutU32(std::vector<uint8_t>& f, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) f[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

// Garbage that holds no frame magic.
std::vector<uint8_t> Garbage(size_t n, uint64_t seed = 11) {
  qvtest::Rng rng(seed);
  std::vector<uint8_t> g = qvtest::RandomBytes(rng, n);
  for (auto& b : g) {
    if (b == 'Q') b = 'q';
  }
  return g;
}

FrameDesc AudioDesc() {
  FrameDesc s;
  s.type = kFrameTypeAudio;
  s.extFlags = kFrameExtAudio;
  s.audio[0] = 1;
  s.audio[1] = 14;
  s.audio[2] = 2;
  return s;
}

std::vector<uint8_t> AudioFrame(size_t payload, uint8_t fill = 0x55) {
  return PackOne(AudioDesc(), std::vector<uint8_t>(payload, fill));
}

class FrameSplitterTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(CreateFrameSplitter(&h), kFrameSplitterOk); }
  void TearDown() override { EXPECT_EQ(DestroyFrameSplitter(h), kFrameSplitterOk); }

  unsigned Feed(const std::vector<uint8_t>& bytes) {
    return FrameSplitterInput(h, bytes.data(), static_cast<uint32_t>(bytes.size()));
  }
  unsigned Next() { return FrameSplitterGetFrame(h, &info); }
  uint32_t Buffered() {
    static std::vector<uint8_t> sink(kRing);
    const uint32_t n = FrameSplitterBuffered(h);
    EXPECT_EQ(FrameSplitterPeek(h, sink.data(), kRing), n);
    return n;
  }
  // A fresh context in place of the fixture's.
  void Reset() {
    ASSERT_EQ(DestroyFrameSplitter(h), kFrameSplitterOk);
    h = nullptr;
    ASSERT_EQ(CreateFrameSplitter(&h), kFrameSplitterOk);
  }
  // Puts the ring's read and write positions at pos with nothing buffered.
  void MovePositionsTo(uint32_t pos) {
    const std::vector<uint8_t> filler(pos, 0);
    ASSERT_EQ(Feed(filler), kFrameSplitterOk);
    ASSERT_EQ(FrameSplitterSkip(h, pos), pos);
    ASSERT_EQ(Buffered(), 0u);
  }
  // The description must lie inside a frame that starts with the magic and ends with
  // the tail, with a body that fits between extension area and tail.
  void ExpectConsistent() {
    ASSERT_NE(info.pFrame, nullptr);
    ASSERT_GE(info.dwFrameLength, 48u);
    ASSERT_LE(info.dwFrameLength, kRing);
    ASSERT_GE(info.pBody, info.pFrame + 24);
    ASSERT_EQ(info.pBody + info.dwBodyLength + 8, info.pFrame + info.dwFrameLength);
    EXPECT_EQ(0, std::memcmp(info.pFrame, "QVAV", 4));
    EXPECT_EQ(0, std::memcmp(info.pFrame + info.dwFrameLength - 8, "qvav", 4));
  }

  void* h = nullptr;
  QVNET_FRAME_INFO info{};
};

TEST(FrameSplitterArgs, NullArgumentsGiveTheirCodes) {
  EXPECT_EQ(CreateFrameSplitter(nullptr), kFrameSplitterNullHandle);
  EXPECT_EQ(DestroyFrameSplitter(nullptr), kFrameSplitterNullHandle);
  uint8_t b[4] = {};
  EXPECT_EQ(FrameSplitterInput(nullptr, b, 4), kFrameSplitterNullHandle);
  QVNET_FRAME_INFO info;
  std::memset(&info, 0xAB, sizeof(info));
  EXPECT_EQ(FrameSplitterGetFrame(nullptr, &info), kFrameSplitterNullHandle);
  EXPECT_EQ(info.pFrame, nullptr) << "the description is zeroed first";
  EXPECT_EQ(info.dwSampleRate, 0u);
  EXPECT_EQ(FrameSplitterFind(nullptr, "QVAV", 4), -1);
  EXPECT_EQ(FrameSplitterPeek(nullptr, b, 4), 0u);
  EXPECT_EQ(FrameSplitterSkip(nullptr, 4), 0u);
}

TEST_F(FrameSplitterTest, NullDataAndRecord) {
  EXPECT_EQ(FrameSplitterInput(h, nullptr, 10), kFrameSplitterNullData);
  EXPECT_EQ(FrameSplitterGetFrame(h, nullptr), kFrameSplitterNullInfo);
  EXPECT_EQ(FrameSplitterFind(h, nullptr, 4), -1);
  EXPECT_EQ(FrameSplitterPeek(h, nullptr, 4), 0u);
}

// ---------------------------------------------------------------------------------
// Round trips of single frames: what the writer puts in, the reader gets out.

struct RoundTrip {
  const char* name;
  FrameDesc desc;
  size_t payload;
  uint32_t kind, subType, encodeType, frameRate, width, height, channels, rate;
};

FrameDesc Desc(uint32_t type, uint32_t flags, int check, std::initializer_list<uint8_t> v0,
               std::initializer_list<uint8_t> v1, std::initializer_list<uint8_t> au,
               uint32_t when = PackFrameDateTime(2026, 3, 14, 10, 20, 30)) {
  FrameDesc s;
  s.type = type;
  s.extFlags = flags;
  s.checkKind = check;
  std::copy(v0.begin(), v0.end(), s.video0);
  std::copy(v1.begin(), v1.end(), s.video1);
  std::copy(au.begin(), au.end(), s.audio);
  s.packedTime = when;
  return s;
}

const RoundTrip kRoundTrips[] = {
    {"Audio", Desc(kFrameTypeAudio, 4, 2, {}, {}, {1, 14, 2}), 320, 2, 0, 14, 0, 0, 0, 1, 2},
    {"IFrame", Desc(kFrameTypeVideoI, 3, 2, {0, 160, 90}, {0, 2, 25}, {}), 40000, 1, 1, 2, 25,
     1280, 720, 0, 0},
    // Widths above 1016 (item byte above 127) stay positive.
    {"IFrameWide", Desc(kFrameTypeVideoI, 3, 2, {0, 240, 135}, {0, 5, 30}, {}), 1000, 1, 1, 5,
     30, 1920, 1080, 0, 0},
    {"IFrameItemsNoCheck", Desc(kFrameTypeVideoI, 3, -1, {0, 88, 72}, {0, 1, 12}, {}), 100, 1, 1,
     1, 12, 704, 576, 0, 0},
    // P frames report encode type and time, no rate or picture size.
    {"PFrame", Desc(kFrameTypeVideoP, 3, 2, {0, 160, 90}, {0, 2, 25}, {}), 9000, 1, 2, 2, 0, 0, 0,
     0, 0},
    {"AudioSumCheck", Desc(kFrameTypeAudio, 4, 0, {}, {}, {2, 10, 4}), 160, 2, 0, 10, 0, 0, 0, 2, 4},
    {"AudioXorCheck", Desc(kFrameTypeAudio, 4, 1, {}, {}, {1, 0, 4}), 27, 2, 0, 0, 0, 0, 0, 1, 4},
    {"AudioNoItems", Desc(kFrameTypeAudio, 0, -1, {}, {}, {}), 16, 2, 0, 0, 0, 0, 0, 0, 0},
    // Other frame types: lengths and pointers only.
    {"Subtyped", Desc(kFrameTypeSubtyped, 7, 2, {0, 1, 1}, {0, 1, 1}, {1, 1, 1}), 50, 0, 0, 0, 0,
     0, 0, 0, 0},
    {"UnknownType", Desc(0x42, 4, 2, {}, {}, {1, 14, 2}), 50, 0, 0, 0, 0, 0, 0, 0, 0},
    {"LargestFrame", Desc(kFrameTypeVideoI, 3, 2, {0, 160, 90}, {0, 2, 25}, {}),
     kRing - 24 - 16 - 8, 1, 1, 2, 25, 1280, 720, 0, 0},
};

class FrameSplitterRoundTrip : public FrameSplitterTest,
                               public ::testing::WithParamInterface<RoundTrip> {};

TEST_P(FrameSplitterRoundTrip, DescribesTheFrame) {
  const RoundTrip& c = GetParam();
  qvtest::Rng rng(5);
  const std::vector<uint8_t> payload = qvtest::RandomBytes(rng, c.payload);
  const std::vector<uint8_t> frame = PackOne(c.desc, payload);
  ASSERT_EQ(Feed(frame), kFrameSplitterOk);
  ASSERT_EQ(Next(), kFrameSplitterOk);
  ExpectConsistent();
  EXPECT_EQ(info.dwFrameLength, frame.size());
  EXPECT_EQ(info.dwBodyLength, c.payload);
  EXPECT_EQ(info.pBody - info.pFrame, 24 + frame[22]);
  EXPECT_EQ(0, std::memcmp(info.pFrame, frame.data(), frame.size()));
  EXPECT_EQ(0, std::memcmp(info.pBody, payload.data(), payload.size()));
  EXPECT_EQ(info.dwKind, c.kind);
  EXPECT_EQ(info.dwSubType, c.subType);
  EXPECT_EQ(info.dwEncodeType, c.encodeType);
  EXPECT_EQ(info.dwFrameRate, c.frameRate);
  EXPECT_EQ(info.dwWidth, c.width);
  EXPECT_EQ(info.dwHeight, c.height);
  EXPECT_EQ(info.dwAudioChannels, c.channels);
  EXPECT_EQ(info.dwSampleRate, c.rate);
  if (c.kind != 0) {
    EXPECT_EQ(info.dwYear, 26u);
    EXPECT_EQ(info.dwMonth, 3u);
    EXPECT_EQ(info.dwDay, 14u);
    EXPECT_EQ(info.dwHour, 10u);
    EXPECT_EQ(info.dwMinute, 20u);
    EXPECT_EQ(info.dwSecond, 30u);
  } else {
    EXPECT_EQ(info.dwYear, 0u);
    EXPECT_EQ(info.dwMinute, 0u);
  }
  EXPECT_EQ(Buffered(), 0u);
  EXPECT_EQ(Next(), kFrameSplitterNoFrame);
}

INSTANTIATE_TEST_SUITE_P(Cases, FrameSplitterRoundTrip, ::testing::ValuesIn(kRoundTrips),
                         [](const auto& i) { return std::string(i.param.name); });

// ---------------------------------------------------------------------------------
// Streams in chunks.

// Feeds a generated stream in chunks, taking every frame that completes, and compares
// each frame with what the generator wrote.
void SplitInChunks(void* h, const qvtest::FrameStream& s, const std::vector<uint32_t>& sizes,
                   const std::string& what) {
  size_t pos = 0, chunk = 0, next = 0;
  QVNET_FRAME_INFO info;
  while (pos < s.bytes.size()) {
    const uint32_t n = std::min<uint32_t>(sizes[chunk++ % sizes.size()],
                                          static_cast<uint32_t>(s.bytes.size() - pos));
    ASSERT_EQ(FrameSplitterInput(h, s.bytes.data() + pos, n), kFrameSplitterOk);
    pos += n;
    unsigned rc;
    while ((rc = FrameSplitterGetFrame(h, &info)) == kFrameSplitterOk) {
      ASSERT_LT(next, s.frames.size()) << what;
      const qvtest::StreamFrame& e = s.frames[next];
      ASSERT_EQ(info.dwFrameLength, e.length) << what << " frame " << next;
      ASSERT_EQ(info.dwBodyLength, e.bodyLength) << what << " frame " << next;
      ASSERT_EQ(0, std::memcmp(info.pFrame, s.bytes.data() + e.offset, e.length))
          << what << " frame " << next;
      const uint32_t kind = e.type == kFrameTypeAudio ? 2 : 1;
      ASSERT_EQ(info.dwKind, kind) << what << " frame " << next;
      ASSERT_EQ(info.dwSubType, e.type == kFrameTypeVideoI ? 1u : e.type == kFrameTypeVideoP ? 2u : 0u);
      ASSERT_EQ(info.dwWidth, e.width) << what << " frame " << next;
      ASSERT_EQ(info.dwHeight, e.height);
      ASSERT_EQ(info.dwFrameRate, e.frameRate);
      ASSERT_EQ(info.dwEncodeType, e.encodeType);
      ASSERT_EQ(info.dwAudioChannels, e.audioChannels);
      ASSERT_EQ(info.dwSampleRate, e.sampleRate);
      ASSERT_EQ(info.dwSecond, e.packedTime & 0x3F);
      ++next;
    }
    ASSERT_TRUE(rc == kFrameSplitterNoFrame || rc == kFrameSplitterIncomplete) << what;
  }
  EXPECT_EQ(next, s.frames.size()) << what << ": every frame comes out once";
}

TEST_F(FrameSplitterTest, StreamSplitsWholeAtEveryChunking) {
  qvtest::FrameStreamOptions o;
  o.seconds = 3;
  o.bitRate = 4000000;  // about 1.5 MB: the ring wraps more than once
  const qvtest::FrameStream s = qvtest::MakeFrameStream(o);
  ASSERT_GT(s.bytes.size(), 1u << 20);
  const std::vector<std::vector<uint32_t>> chunkings = {
      {1}, {3, 5, 7}, {47, 48, 49}, {364}, {4096}, {65536}, {1000, 1, 99999, 13}, {kRing / 2},
  };
  for (const auto& sizes : chunkings) {
    SplitInChunks(h, s, sizes, "chunk " + std::to_string(sizes[0]));
    ASSERT_EQ(Buffered(), 0u);
  }
}

TEST_F(FrameSplitterTest, GarbageBeforeAFrameInThreeChunks) {
  const std::vector<uint8_t> garbage = Garbage(10);
  const std::vector<uint8_t> frame = AudioFrame(320);
  ASSERT_EQ(frame.size(), 364u);
  std::vector<uint8_t> first(garbage);
  first.insert(first.end(), frame.begin(), frame.begin() + 100);
  ASSERT_EQ(Feed(first), kFrameSplitterOk);
  EXPECT_EQ(Next(), kFrameSplitterIncomplete);
  EXPECT_EQ(Buffered(), 100u) << "the garbage is dropped, the frame's start kept";
  ASSERT_EQ(Feed({frame.begin() + 100, frame.begin() + 200}), kFrameSplitterOk);
  EXPECT_EQ(Next(), kFrameSplitterIncomplete);
  ASSERT_EQ(Feed({frame.begin() + 200, frame.end()}), kFrameSplitterOk);
  ASSERT_EQ(Next(), kFrameSplitterOk);
  ExpectConsistent();
  EXPECT_EQ(info.dwKind, 2u);
  EXPECT_EQ(info.dwBodyLength, 320u);
  EXPECT_EQ(Buffered(), 0u);
}

// A frame (and its magic, header fields and tail) that straddles the end of the ring.
TEST_F(FrameSplitterTest, FrameAcrossTheRingWrap) {
  const std::vector<uint8_t> frame = AudioFrame(320);
  for (uint32_t before : {1u, 2u, 3u, 4u, 13u, 20u, 36u, 100u, 356u, 358u, 360u, 363u}) {
    Reset();
    MovePositionsTo(kRing - before);
    ASSERT_EQ(Feed(frame), kFrameSplitterOk);
    EXPECT_EQ(FrameSplitterFind(h, "QVAV", 4), 0) << before;
    EXPECT_EQ(FrameSplitterFind(h, "qvav", 4), 356) << before;
    ASSERT_EQ(Next(), kFrameSplitterOk) << "split " << before << " bytes before the wrap";
    ExpectConsistent();
    EXPECT_EQ(0, std::memcmp(info.pFrame, frame.data(), frame.size())) << before;
  }
}

// Garbage that ends right before the wrap point, so the magic lies across it.
TEST_F(FrameSplitterTest, MagicFoundAcrossTheWrapAfterGarbage) {
  const std::vector<uint8_t> frame = AudioFrame(100);
  for (uint32_t split : {1u, 2u, 3u}) {
    Reset();
    MovePositionsTo(kRing - 1000);
    std::vector<uint8_t> bytes = Garbage(1000 - split);
    bytes.insert(bytes.end(), frame.begin(), frame.end());
    ASSERT_EQ(Feed(bytes), kFrameSplitterOk);
    EXPECT_EQ(FrameSplitterFind(h, "QVAV", 4), static_cast<int>(1000 - split));
    ASSERT_EQ(Next(), kFrameSplitterOk) << split;
    EXPECT_EQ(info.dwBodyLength, 100u);
  }
}

// ---------------------------------------------------------------------------------
// Resynchronisation.

TEST_F(FrameSplitterTest, BadTailSkipsToTheNextFrameInTheSameCall) {
  const std::vector<uint8_t> good = AudioFrame(64, 0x11);
  for (size_t byte = 0; byte < 8; ++byte) {
    std::vector<uint8_t> bad = AudioFrame(200, 0x22);
    bad[bad.size() - 8 + byte] ^= 0x20;
    std::vector<uint8_t> bytes(bad);
    bytes.insert(bytes.end(), good.begin(), good.end());
    ASSERT_EQ(Feed(bytes), kFrameSplitterOk);
    ASSERT_EQ(Next(), kFrameSplitterOk) << "tail byte " << byte;
    if (byte < 4) {
      EXPECT_EQ(info.dwBodyLength, 64u) << "a broken tail magic abandons the frame";
      EXPECT_EQ(info.pBody[0], 0x11);
    } else {
      // The tail's length word is not part of the test: the frame still comes out.
      EXPECT_EQ(info.dwBodyLength, 200u);
      ASSERT_EQ(Next(), kFrameSplitterOk);
      EXPECT_EQ(info.dwBodyLength, 64u);
    }
    EXPECT_EQ(Buffered(), 0u);
  }
}

// The search restarts right after an abandoned frame's magic, so a frame carried
// inside the abandoned one is found.
TEST_F(FrameSplitterTest, FrameInsideAnAbandonedFrameIsFound) {
  const std::vector<uint8_t> inner = AudioFrame(40, 0x33);
  std::vector<uint8_t> payload(100, 0);
  payload.insert(payload.end(), inner.begin(), inner.end());
  payload.resize(payload.size() + 50, 0);
  std::vector<uint8_t> outer = AudioFrame(payload.size());
  std::copy(payload.begin(), payload.end(), outer.begin() + 36);
  outer[outer.size() - 8] = 'x';
  ASSERT_EQ(Feed(outer), kFrameSplitterOk);
  ASSERT_EQ(Next(), kFrameSplitterOk);
  EXPECT_EQ(info.dwFrameLength, inner.size());
  EXPECT_EQ(info.pBody[0], 0x33);
  // What follows the inner frame (50 zero bytes and the broken tail) is not a frame.
  EXPECT_EQ(Next(), kFrameSplitterNoFrame);
}

TEST_F(FrameSplitterTest, RingOfGarbageKeepsItsLastFourBytes) {
  const std::vector<uint8_t> garbage = Garbage(kRing);
  ASSERT_EQ(Feed(garbage), kFrameSplitterOk);
  EXPECT_EQ(Next(), kFrameSplitterNoFrame);
  uint8_t last[8] = {};
  ASSERT_EQ(FrameSplitterPeek(h, last, 8), 4u);
  EXPECT_EQ(0, std::memcmp(last, garbage.data() + kRing - 4, 4));
}

// A magic split by a chunk boundary (its first bytes among the last four kept) is
// still found when the rest arrives.
TEST_F(FrameSplitterTest, MagicSplitAcrossChunksAfterGarbage) {
  const std::vector<uint8_t> frame = AudioFrame(100);
  std::vector<uint8_t> first = Garbage(60);
  first.insert(first.end(), frame.begin(), frame.begin() + 3);
  ASSERT_EQ(Feed(first), kFrameSplitterOk);
  EXPECT_EQ(Next(), kFrameSplitterNoFrame);
  ASSERT_EQ(Feed({frame.begin() + 3, frame.end()}), kFrameSplitterOk);
  ASSERT_EQ(Next(), kFrameSplitterOk);
  EXPECT_EQ(info.dwBodyLength, 100u);
}

TEST_F(FrameSplitterTest, IncompleteFrameConsumesNothingOfIt) {
  const std::vector<uint8_t> frame = AudioFrame(1000);
  ASSERT_EQ(Feed({frame.begin(), frame.begin() + 500}), kFrameSplitterOk);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Next(), kFrameSplitterIncomplete);
  EXPECT_EQ(Buffered(), 500u);
  EXPECT_EQ(FrameSplitterFind(h, "QVAV", 4), 0);
}

// ---------------------------------------------------------------------------------
// The full ring and oversized chunks.

TEST_F(FrameSplitterTest, ChunkThatDoesNotFitDropsWhatIsBuffered) {
  const std::vector<uint8_t> big = AudioFrame(kRing - 200);  // never completes below
  ASSERT_EQ(Feed({big.begin(), big.end() - 100}), kFrameSplitterOk);
  EXPECT_EQ(Next(), kFrameSplitterIncomplete);
  const std::vector<uint8_t> small = AudioFrame(300, 0x77);
  ASSERT_EQ(Feed(small), kFrameSplitterOk);
  EXPECT_EQ(Buffered(), small.size()) << "everything before was dropped, the chunk kept whole";
  ASSERT_EQ(Next(), kFrameSplitterOk);
  EXPECT_EQ(info.dwBodyLength, 300u);
  EXPECT_EQ(info.pBody[0], 0x77);
}

TEST_F(FrameSplitterTest, ChunkThatFitsExactlyKeepsEverything) {
  std::vector<uint8_t> a = Garbage(kRing - 1000);
  ASSERT_EQ(Feed(a), kFrameSplitterOk);
  ASSERT_EQ(Feed(Garbage(1000, 3)), kFrameSplitterOk);
  EXPECT_EQ(Buffered(), kRing);
  EXPECT_EQ(Feed(Garbage(1, 4)), kFrameSplitterOk);
  EXPECT_EQ(Buffered(), 1u);
}

TEST_F(FrameSplitterTest, ChunkLongerThanTheRingIsRefused) {
  const std::vector<uint8_t> frame = AudioFrame(100);
  ASSERT_EQ(Feed(frame), kFrameSplitterOk);
  const std::vector<uint8_t> huge(kRing + 1, 0);
  EXPECT_EQ(Feed(huge), kFrameSplitterTooLong);
  EXPECT_EQ(Buffered(), frame.size()) << "a refused chunk changes nothing";
  ASSERT_EQ(Next(), kFrameSplitterOk);
  EXPECT_EQ(info.dwBodyLength, 100u);
}

// ---------------------------------------------------------------------------------
// Malformed headers and extension areas from a device.

// Builds a frame by hand: header with the given declared length and extension length,
// the bytes of the extension area and body, a tail at declared-or-48 bytes.
std::vector<uint8_t> HandFrame(int32_t declared, uint8_t extByte, uint32_t realLength,
                               const std::vector<uint8_t>& afterHeader, uint8_t type = 0xF0) {
  std::vector<uint8_t> f(realLength, 0);
  std::memcpy(f.data(), "QVAV", 4);
  f[4] = type;
  PutU32(f, 12, static_cast<uint32_t>(declared));
  PutU32(f, 16, PackFrameDateTime(2026, 1, 2, 3, 4, 5));
  f[22] = extByte;
  std::copy(afterHeader.begin(), afterHeader.end(), f.begin() + 24);
  std::memcpy(f.data() + realLength - 8, "qvav", 4);
  PutU32(f, realLength - 4, realLength);
  return f;
}

struct Malformed {
  const char* name;
  std::vector<uint8_t> frame;
  bool delivered;          // the frame itself comes out (else only the good one after it)
  uint32_t frameLength, bodyLength, width, channels, encodeType;
};

std::vector<Malformed> MalformedCases() {
  std::vector<Malformed> v;
  // An extension area that would leave a negative body: never delivered.
  v.push_back({"ExtLongerThanFrame", HandFrame(48, 44, 48, {}), false, 0, 0, 0, 0, 0});
  v.push_back({"ExtLeavesNoTail", HandFrame(60, 36, 60, {}), false, 0, 0, 0, 0, 0});
  // The same area fits a longer frame exactly: an empty body.
  v.push_back({"ExtFillsFrame", HandFrame(76, 44, 76, {0x83, 2, 3, 4}), true, 76, 0, 0, 2, 3});
  // Extension lengths above 44 are read as 44.
  v.push_back({"ExtAbove44", HandFrame(100, 200, 100, {}), true, 100, 24, 0, 0, 0});
  // A declared length below 48 (or negative) is read as 48.
  v.push_back({"ShortDeclared", HandFrame(20, 0, 48, {}), true, 48, 16, 0, 0, 0});
  v.push_back({"NegativeDeclared", HandFrame(-5, 4, 48, {0x83, 1, 2, 3}), true, 48, 12, 0, 1, 2});
  // An item cut by the end of the extension area is not read from the body behind it.
  v.push_back({"ItemCutByAreaEnd",
               HandFrame(64, 6, 64, {0x83, 1, 2, 3, 0x00, 0x83, 9, 9, 9}), true, 64, 26, 0, 1, 2});
  // Checksum bytes that look like items are stepped over with their 0x88 item.
  v.push_back({"CheckBytesLookLikeItems",
               HandFrame(64, 12, 64, {0x83, 1, 2, 3, 0x88, 0x83, 7, 7, 7, 0, 0, 2}), true, 64, 20,
               0, 1, 2});
  // A 0x88 item cut by the end of the area ends the walk; nothing past it is read.
  v.push_back({"CheckItemCut", HandFrame(64, 8, 64, {0x83, 1, 2, 3, 0x88, 0x80, 9, 9, 9}), true,
               64, 24, 0, 1, 2});
  // Unknown bytes before an item advance one at a time (padding).
  v.push_back({"PaddingBeforeItem", HandFrame(64, 8, 64, {0, 0, 0, 0, 0x83, 1, 2, 3}), true, 64,
               24, 0, 1, 2});
  return v;
}

TEST_F(FrameSplitterTest, MalformedFramesNeverGiveABadDescription) {
  const std::vector<uint8_t> good = AudioFrame(64, 0x44);
  for (const Malformed& c : MalformedCases()) {
    std::vector<uint8_t> bytes(c.frame);
    bytes.insert(bytes.end(), good.begin(), good.end());
    ASSERT_EQ(Feed(bytes), kFrameSplitterOk) << c.name;
    ASSERT_EQ(Next(), kFrameSplitterOk) << c.name;
    ExpectConsistent();
    if (c.delivered) {
      EXPECT_EQ(info.dwFrameLength, c.frameLength) << c.name;
      EXPECT_EQ(info.dwBodyLength, c.bodyLength) << c.name;
      EXPECT_EQ(info.dwWidth, c.width) << c.name;
      EXPECT_EQ(info.dwAudioChannels, c.channels) << c.name;
      EXPECT_EQ(info.dwEncodeType, c.encodeType) << c.name;
      EXPECT_EQ(info.dwKind, 2u) << c.name;
      EXPECT_EQ(info.dwYear, 26u) << c.name;
      EXPECT_EQ(info.dwSecond, 5u) << c.name;
      ASSERT_EQ(c.frameLength, c.frame.size()) << c.name;
      ASSERT_EQ(Next(), kFrameSplitterOk) << c.name;
    }
    EXPECT_EQ(info.dwBodyLength, 64u) << c.name << ": the good frame follows";
    EXPECT_EQ(info.pBody[0], 0x44) << c.name;
    EXPECT_EQ(Next(), kFrameSplitterNoFrame) << c.name;
    FrameSplitterSkip(h, kRing);
  }
}

// A header declaring more than the ring holds is read as a ring-sized frame: it waits
// for a full ring, then fails its tail and is skipped.
TEST_F(FrameSplitterTest, HugeDeclaredLengthIsClampedToTheRing) {
  std::vector<uint8_t> f = AudioFrame(100);
  PutU32(f, 12, 0x7FFFFFFF);
  ASSERT_EQ(Feed(f), kFrameSplitterOk);
  EXPECT_EQ(Next(), kFrameSplitterIncomplete);
  ASSERT_EQ(Feed(Garbage(kRing - f.size())), kFrameSplitterOk);
  EXPECT_EQ(Buffered(), kRing);
  EXPECT_EQ(Next(), kFrameSplitterNoFrame);
  EXPECT_EQ(Buffered(), 4u);
}

// False magics 24 bytes apart, each declaring half a ring: every one is complete, fails
// its tail and is skipped. Each costs a tail test, not a copy of half a ring (which
// would be some 20000 copies of 512 KiB for this one call).
TEST_F(FrameSplitterTest, RingOfFalseHeadersIsWorkedThrough) {
  std::vector<uint8_t> bytes;
  while (bytes.size() + 24 <= kRing) {
    std::vector<uint8_t> h24(24, 0);
    std::memcpy(h24.data(), "QVAV", 4);
    PutU32(h24, 12, kRing / 2);
    bytes.insert(bytes.end(), h24.begin(), h24.end());
  }
  bytes.resize(kRing, 0);
  ASSERT_EQ(Feed(bytes), kFrameSplitterOk);
  EXPECT_EQ(Next(), kFrameSplitterIncomplete);
  EXPECT_LT(Buffered(), kRing / 2);
  EXPECT_GE(Buffered(), kRing / 2 - 48);
}

TEST_F(FrameSplitterTest, ResetDropsAPartialFrame) {
  const std::vector<uint8_t> frame = AudioFrame(200, 0x12);
  MovePositionsTo(kRing - 50);
  ASSERT_EQ(Feed({frame.begin(), frame.begin() + 120}), kFrameSplitterOk);
  EXPECT_EQ(Next(), kFrameSplitterIncomplete);
  EXPECT_EQ(FrameSplitterReset(nullptr), kFrameSplitterNullHandle);
  ASSERT_EQ(FrameSplitterReset(h), kFrameSplitterOk);
  EXPECT_EQ(Buffered(), 0u);
  const std::vector<uint8_t> next = AudioFrame(64, 0x34);
  ASSERT_EQ(Feed(next), kFrameSplitterOk);
  ASSERT_EQ(Next(), kFrameSplitterOk);
  EXPECT_EQ(info.dwBodyLength, 64u);
  EXPECT_EQ(info.pBody[0], 0x34);
}

// ---------------------------------------------------------------------------------
// Find, Peek and Skip.

TEST_F(FrameSplitterTest, FindPeekAndSkip) {
  struct Case {
    uint32_t start;  // ring position of the first buffered byte
    std::string buffered;
    std::string pattern;
    int want;
  } cases[] = {
      {0, "abcQVAVdef", "QVAV", 3},
      {0, "QVAV", "QVAV", 0},
      {0, "QVA", "QVAV", -1},
      {0, "abcdef", "QVAV", -1},
      {0, "abcdef", "", -1},
      {0, "aaab", "aab", 1},
      {kRing - 5, "abcQVAVdef", "QVAV", 3},  // match across the wrap
      {kRing - 4, "abcQVAVdef", "QVAV", 3},
      {kRing - 3, "abcQVAVdef", "QVAV", 3},
      {kRing - 3, "abcdefQVAV", "QVAV", 6},  // match after the wrap
      {kRing - 8, "abcdefgQVAV", "QVAV", 7},
      {kRing - 2, "xyzzzzzz", "xyz", 0},
      {kRing - 1, "abcdef", "bcdef", 1},
      {kRing - 3, "abcdefghijklmnop", "cdefghijklmn", 2},  // long pattern across the wrap
      {kRing - 3, "abcdefghijklmnopqrstuvwxyz", "defghijklmnopqrstuvw", 3},
      {kRing - 9, "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaab", "aaaaaaaaaaaaaaaaaaab", 12},
      {0, "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaab", "aaaaaaaaaaaaaaaaaaac", -1},
  };
  for (const Case& c : cases) {
    Reset();
    if (c.start) MovePositionsTo(c.start);
    ASSERT_EQ(FrameSplitterInput(h, c.buffered.data(), static_cast<uint32_t>(c.buffered.size())),
              kFrameSplitterOk);
    EXPECT_EQ(FrameSplitterFind(h, c.pattern.data(), static_cast<uint32_t>(c.pattern.size())),
              c.want)
        << c.buffered << " / " << c.pattern << " at " << c.start;
    std::string out(c.buffered.size() + 5, '#');
    EXPECT_EQ(FrameSplitterPeek(h, out.data(), static_cast<uint32_t>(out.size())),
              c.buffered.size());
    EXPECT_EQ(out.substr(0, c.buffered.size()), c.buffered);
    EXPECT_EQ(FrameSplitterSkip(h, 2), 2u);
    const std::string rest = c.buffered.substr(2, 3);
    EXPECT_EQ(FrameSplitterPeek(h, out.data(), 3), rest.size());
    EXPECT_EQ(out.substr(0, rest.size()), rest);
    EXPECT_EQ(FrameSplitterSkip(h, 1000), c.buffered.size() - 2);
    EXPECT_EQ(Buffered(), 0u);
  }
}

}  // namespace
