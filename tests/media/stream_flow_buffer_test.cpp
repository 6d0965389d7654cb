// The stream flow buffer on its own: storage on first write, the pause marks with
// their hysteresis, the seek's hold beside flow control, compaction and refusals.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "media/stream_flow_buffer.h"

namespace {

constexpr int32_t kMiB = 1 << 20;

struct PauseLog {
  std::vector<int> flags;
  static int32_t Call(uint8_t flag, void* user) {
    static_cast<PauseLog*>(user)->flags.push_back(flag);
    return 1;
  }
};

// One step of a sequence: an operation and what must hold after it.
struct Step {
  enum Op { kWrite, kReadConsume, kReset, kSetPause, kClearPause, kRecheck } op;
  int32_t amount;         // bytes to write or read, or the pause bit
  bool writeAccepted;     // kWrite: the expected answer
  int32_t sizeAfter;      // GetDataSize afterwards
  std::vector<int> flags;  // the pause callback's calls so far
  uint32_t maskAfter;
};

struct Sequence {
  const char* name;
  std::vector<Step> steps;
};

void RunSequence(const Sequence& seq) {
  PauseLog log;
  StreamFlowBuffer buffer(&PauseLog::Call, &log);
  std::vector<uint8_t> chunk(static_cast<size_t>(2 * kMiB), 0x5A);
  std::vector<uint8_t> out(static_cast<size_t>(2 * kMiB));
  for (size_t i = 0; i < seq.steps.size(); ++i) {
    const Step& s = seq.steps[i];
    SCOPED_TRACE(std::string(seq.name) + " step " + std::to_string(i));
    switch (s.op) {
      case Step::kWrite:
        EXPECT_EQ(buffer.Write(chunk.data(), s.amount), s.writeAccepted);
        break;
      case Step::kReadConsume: {
        int32_t left = s.amount;
        while (left > 0) {
          const int32_t n = buffer.Read(out.data(), left < 1024 * 1024 ? left : 1024 * 1024);
          if (n == 0) break;
          buffer.Consume(n);
          left -= n;
        }
        break;
      }
      case Step::kReset: buffer.Reset(); break;
      case Step::kSetPause: buffer.SetPause(static_cast<uint32_t>(s.amount)); break;
      case Step::kClearPause: buffer.ClearPause(static_cast<uint32_t>(s.amount)); break;
      case Step::kRecheck: buffer.RecheckHighMark(); break;
    }
    EXPECT_EQ(buffer.GetDataSize(), s.sizeAfter);
    EXPECT_EQ(log.flags, s.flags);
    EXPECT_EQ(buffer.GetPauseMask(), s.maskAfter);
  }
}

TEST(StreamFlowBufferTest, Sequences) {
  using S = Step;
  const uint32_t flow = StreamFlowBuffer::kPauseFlow, seek = StreamFlowBuffer::kPauseSeek;
  std::vector<Step> fill;  // eight 1 MiB writes: the eighth reaches the high mark
  for (int i = 1; i <= 7; ++i) fill.push_back({S::kWrite, kMiB, true, i * kMiB, {}, 0});
  fill.push_back({S::kWrite, kMiB, true, 8 * kMiB, {1}, flow});
  std::vector<Step> full = fill;
  full.push_back({S::kWrite, kMiB, true, 9 * kMiB, {1}, flow});
  full.push_back({S::kWrite, kMiB, true, 10 * kMiB, {1}, flow});
  full.push_back({S::kWrite, kMiB, false, 10 * kMiB, {1}, flow});  // the eleventh does not fit
  std::vector<Step> drain = full;
  // Down to 512 KiB: resumed once, exactly at the low mark.
  drain.push_back({S::kReadConsume, 9 * kMiB, true, kMiB, {1}, flow});
  drain.push_back({S::kReadConsume, kMiB / 2, true, kMiB / 2, {1, 0}, 0});
  drain.push_back({S::kWrite, kMiB, true, kMiB / 2 + kMiB, {1, 0}, 0});

  const Sequence sequences[] = {
      {"first write", {{S::kWrite, 100, true, 100, {}, 0}}},
      {"refused lengths", {{S::kWrite, 0, false, 0, {}, 0}, {S::kWrite, -5, false, 0, {}, 0}}},
      {"fill to the high mark and beyond", full},
      {"drain to the low mark", drain},
      {"seek hold beside flow control",
       {{S::kSetPause, static_cast<int32_t>(seek), true, 0, {1}, seek},
        {S::kSetPause, static_cast<int32_t>(flow), true, 0, {1}, seek | flow},
        {S::kClearPause, static_cast<int32_t>(flow), true, 0, {1}, seek},
        {S::kReset, 0, true, 0, {1}, seek},  // a reset keeps the seek's hold
        {S::kClearPause, static_cast<int32_t>(seek), true, 0, {1, 0}, 0}}},
      {"flow then seek: no extra calls",
       [&] {
         std::vector<Step> v = fill;
         v.push_back({S::kSetPause, static_cast<int32_t>(seek), true, 8 * kMiB, {1}, flow | seek});
         v.push_back({S::kClearPause, static_cast<int32_t>(seek), true, 8 * kMiB, {1}, flow});
         v.push_back({S::kReset, 0, true, 0, {1, 0}, 0});
         return v;
       }()},
      {"recheck on an empty buffer holds nothing", {{S::kRecheck, 0, true, 0, {}, 0}}},
      {"a seek's hold taken before the first byte survives the allocation",
       {{S::kSetPause, static_cast<int32_t>(seek), true, 0, {1}, seek},
        {S::kWrite, 100, true, 100, {1}, seek},
        {S::kClearPause, static_cast<int32_t>(seek), true, 100, {1, 0}, 0}}},
      {"clear with nothing held still resumes", {{S::kClearPause, static_cast<int32_t>(seek), true, 0, {0}, 0}}},
  };
  for (const Sequence& seq : sequences) RunSequence(seq);
}

TEST(StreamFlowBufferTest, ReadIsBoundedAndCompactionKeepsTheBytes) {
  StreamFlowBuffer buffer(nullptr, nullptr);
  EXPECT_FALSE(buffer.HasStorage());
  EXPECT_EQ(buffer.GetDataSize(), 0);
  std::vector<uint8_t> data(300);
  for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(i);
  ASSERT_TRUE(buffer.Write(data.data(), 300));
  EXPECT_TRUE(buffer.HasStorage());
  uint8_t out[1024];
  EXPECT_EQ(buffer.Read(out, sizeof out), 300);
  EXPECT_EQ(std::memcmp(out, data.data(), 300), 0);
  EXPECT_EQ(buffer.GetDataSize(), 300);  // Read does not consume
  EXPECT_EQ(buffer.Read(nullptr, 10), 0);
  buffer.Consume(100);
  EXPECT_EQ(buffer.GetDataSize(), 200);
  buffer.Consume(100000);  // never past what is buffered
  EXPECT_EQ(buffer.GetDataSize(), 0);
  EXPECT_EQ(buffer.Read(out, sizeof out), 0);

  // A write that fits only after the consumed bytes in front are moved out.
  StreamFlowBuffer b2(nullptr, nullptr);
  std::vector<uint8_t> big(static_cast<size_t>(9 * kMiB));
  for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<uint8_t>(i * 13);
  ASSERT_TRUE(b2.Write(big.data(), 9 * kMiB));
  std::vector<uint8_t> sink(static_cast<size_t>(8 * kMiB));
  ASSERT_EQ(b2.Read(sink.data(), 8 * kMiB), 8 * kMiB);
  b2.Consume(8 * kMiB);
  EXPECT_EQ(b2.GetReadPosForTest(), 8 * kMiB);
  ASSERT_TRUE(b2.Write(big.data(), 2 * kMiB));  // fits once the unread MiB moved to the start
  EXPECT_EQ(b2.GetReadPosForTest(), 0);
  std::vector<uint8_t> rest(static_cast<size_t>(3 * kMiB));
  ASSERT_EQ(b2.Read(rest.data(), 3 * kMiB), 3 * kMiB);
  EXPECT_EQ(std::memcmp(rest.data(), big.data() + 8 * kMiB, static_cast<size_t>(kMiB)), 0);
  EXPECT_EQ(std::memcmp(rest.data() + kMiB, big.data(), static_cast<size_t>(2 * kMiB)), 0);
}

}  // namespace
