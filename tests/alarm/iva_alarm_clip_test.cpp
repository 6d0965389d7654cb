// Analytics alarm clips: the frame parser on its own, and clips of stand-in devices
// through the public API: whole, split, merged and garbage-prefixed frames, the
// 512000-byte bounds, end markers and two devices interleaved on one stream.
#include <thread>

#include "iva_alarm_fixture.h"
#include "support/eventually.h"

namespace alarmtest {
namespace {

// 2026-12-29 10:30:00 in the packed form of the frame header.
constexpr uint32_t kPacked = (26u << 26) | (12u << 22) | (29u << 17) | (10u << 12) | (30u << 6);

// The frames of a clip as the writer made them.
std::vector<Bytes> SplitFrames(const Bytes& clip) {
  std::vector<Bytes> out;
  size_t pos = 0;
  // Each header takes 24 bytes, and the length at offset 12 counts the header too, so adding it to
  // pos lands on the next header. The length must be above zero and stay within the clip, which is
  // why this takes generated clips and not raw streams.
  while (pos + 24 <= clip.size()) {
    const uint32_t n = U32(clip, pos + 12);
    out.emplace_back(clip.begin() + pos, clip.begin() + pos + n);
    pos += n;
  }
  return out;
}

TEST(IvaClipParser, TableOfHeaders) {
  const Bytes frame = qvsim::iva_clip_frames(1, 100, kPacked, 3);
  // Edits a copy, so every case starts from the same valid frame and differs from it only in what
  // its edit changes.
  auto with = [&](const std::function<void(Bytes&)>& edit) {
    Bytes b = frame;
    edit(b);
    return b;
  };
  // Byte 23 holds the low eight bits of the sum of bytes 0 to 22. The length cases recompute it
  // after their edit; otherwise they would be refused for the sum and never reach the length
  // check.
  auto resum = [](Bytes& b, size_t at) {
    uint32_t sum = 0;
    for (size_t i = 0; i < 23; ++i) sum += b[at + i];
    b[at + 23] = static_cast<uint8_t>(sum);
  };
  struct Case {
    const char* name;
    Bytes data;
    int32_t result;
    int32_t skip;
  };
  const Bytes garbage = {1, 2, 3, 'Q', 'V', 9};
  Bytes prefixed = garbage;
  prefixed.insert(prefixed.end(), frame.begin(), frame.end());
  // A positive result is the frame's declared length, not the bytes at hand: 60 bytes of a longer
  // frame still give its full size, and the caller has to wait for the rest. 0 means no magic was
  // found, -1 a header that is incomplete or invalid. The length is little-endian: 00 D0 07 00 is
  // 0x07D000 = 512000, the largest accepted, and 01 D0 07 00 is one too many.
  const Case cases[] = {
      {"whole frame", frame, static_cast<int32_t>(frame.size()), 0},
      {"after garbage", prefixed, static_cast<int32_t>(frame.size()), static_cast<int32_t>(garbage.size())},
      {"first half", Bytes(frame.begin(), frame.begin() + 60), static_cast<int32_t>(frame.size()), 0},
      {"no magic", Bytes(40, 0x55), 0, 0},
      {"fewer than 24 bytes", Bytes(frame.begin(), frame.begin() + 23), -1, 0},
      {"magic near the end", with([](Bytes& b) { b.insert(b.begin(), 30, 0); b.resize(40); }), -1, 0},
      {"header sum", with([](Bytes& b) { b[23] ^= 1; }), -1, 0},
      {"length 512001", with([&](Bytes& b) { b[12] = 0x01; b[13] = 0xD0; b[14] = 0x07; b[15] = 0; resum(b, 0); }), -1, 0},
      {"length 512000", with([&](Bytes& b) { b[12] = 0x00; b[13] = 0xD0; b[14] = 0x07; b[15] = 0; resum(b, 0); }),
       512000, 0},
      {"length below the header", with([&](Bytes& b) { b[12] = 23; b[13] = b[14] = b[15] = 0; resum(b, 0); }), -1, 0},
      {"length 0", with([&](Bytes& b) { b[12] = b[13] = b[14] = b[15] = 0; resum(b, 0); }), -1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QVNET_DATE_TIME t{};
    // A value no case expects, so a parser that finds a frame without setting skip fails the
    // comparison below.
    int32_t skip = -7;
    EXPECT_EQ(CIDVRAlarmUpVideo::ParserDataFrame(c.data.data(), static_cast<int32_t>(c.data.size()), &t, &skip),
              c.result);
    if (c.result > 0) {
      EXPECT_EQ(skip, c.skip);
      EXPECT_EQ(t.dwYear, 2026u);
      EXPECT_EQ(t.dwMonth, 12u);
      EXPECT_EQ(t.dwDay, 29u);
      EXPECT_EQ(t.dwHour, 10u);
      EXPECT_EQ(t.dwMinute, 30u);
      EXPECT_EQ(t.dwSecond, 0u);
    }
  }
  // Null data and a size of 0 are refused with -1, here with null output pointers as well.
  EXPECT_EQ(CIDVRAlarmUpVideo::ParserDataFrame(nullptr, 100, nullptr, nullptr), -1);
  EXPECT_EQ(CIDVRAlarmUpVideo::ParserDataFrame(frame.data(), 0, nullptr, nullptr), -1);
}

class IvaClipTest : public IvaAlarmTest {
 protected:
  // The alarm callback has to be set first: the clip callback goes to the ATM module only if that
  // module already has an alarm callback for the login, and to the catch-all otherwise. The tests
  // read PendingStreams() from the ATM module. The checks are EXPECT because ASSERT cannot be used
  // in a function that returns a value.
  QVNET_HANDLE Subscribe(uint16_t port, qvsim::DeviceId* dev, QVNET_USER user = 5) {
    const QVNET_HANDLE h = AddIva(150, port, dev);
    EXPECT_TRUE(QVNET_IVA_ListenAlarmATMIDVR(h, OnTypedAlarm<QVNET_IVA_ALARM_UP_RECORD, 0>, 1));
    EXPECT_TRUE(QVNET_IVA_SetAlarmUpVideoIDVR(h, OnClip, user));
    return h;
  }
};

TEST_F(IvaClipTest, FramesInAnyPiecesComeWholeWithTheirStates) {
  qvsim::DeviceId dev = 0;
  const QVNET_HANDLE h = Subscribe(6200, &dev);
  const Bytes clip = qvsim::iva_clip_frames(4, 1000, kPacked, 9);
  const std::vector<Bytes> frames = SplitFrames(clip);
  ASSERT_EQ(frames.size(), 4u);
  const Bytes garbage = {'Q', 'V', 'A', 0x00, 0x11, 'Q'};
  struct Case {
    const char* name;
    std::vector<uint32_t> cuts;
    bool garbage;
  } cases[] = {
      {"one piece", {static_cast<uint32_t>(clip.size())}, false},
      {"frame by frame", {static_cast<uint32_t>(frames[0].size())}, false},
      {"split in halves", {static_cast<uint32_t>(frames[0].size() / 2)}, false},
      {"seven bytes at a time", {7}, false},
      {"two and a half frames first", {static_cast<uint32_t>(frames[0].size() * 5 / 2), 100000}, false},
      {"garbage before", {1500}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The garbage is sent but is not part of the expected frames, so the first delivered frame
    // must start exactly at its header.
    Bytes stream = c.garbage ? garbage : Bytes();
    stream.insert(stream.end(), clip.begin(), clip.end());
    for (const Bytes& piece : qvsim::iva_cut(stream, c.cuts)) qvsim::send_iva_video(dev, 2, piece);
    qvsim::send_iva_video_end(dev, 2);
    // Four frames and the end marker make five callbacks.
    const auto got = Clips().WaitFor(5);
    ASSERT_EQ(got.size(), 5u);
    for (size_t i = 0; i < 4; ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(got[i].login, h);
      EXPECT_EQ(got[i].alarmId, -1);
      EXPECT_EQ(got[i].stream, 2);
      EXPECT_EQ(got[i].user, 5u);
      // State 1 opens a clip and 2 continues it. All cases share stream 2, so seeing 1 again in
      // each later case also shows that the previous end marker closed its clip.
      EXPECT_EQ(got[i].state, i == 0 ? 1 : 2);
      EXPECT_EQ(got[i].frame, frames[i]);
      EXPECT_EQ(got[i].time.dwSecond, static_cast<uint32_t>(i));
    }
    EXPECT_EQ(got[4].state, 3);
    EXPECT_TRUE(got[4].nullFrame);
    EXPECT_EQ(got[4].time.dwSecond, 3u) << "the end carries the last frame's time";
    EXPECT_EQ(got[4].time.dwYear, 2026u);
    // Empties the recorder; otherwise the next case's wait for five would be met by this case's
    // entries.
    Clips().Take();
  }
  // The end markers leave no reassembly state behind, garbage included.
  EXPECT_EQ(GetManager().m_pATMSubcrible->Video().PendingStreams(), 0u);
}

TEST_F(IvaClipTest, BoundsAndBrokenHeaders) {
  qvsim::DeviceId dev = 0;
  Subscribe(6210, &dev);
  // An end marker before any frame: state 3, no frame, no time.
  qvsim::send_iva_video_end(dev, 0);
  auto got = Clips().WaitFor(1);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].state, 3);
  EXPECT_EQ(got[0].time.dwYear, 0u);
  EXPECT_EQ(got[0].time.dwSecond, 0u);
  Clips().Take();
  // Lengths of 0 or below that are no end marker, and a piece of 512000 bytes, are
  // dropped; the stream goes on.
  const Bytes clip = qvsim::iva_clip_frames(2, 3000, kPacked, 1);
  // The bytes are a valid clip and only the reported length is wrong, so a piece taken by mistake
  // would add frames to the counts checked below.
  qvsim::send_iva_video(dev, 0, clip, 0);
  qvsim::send_iva_video(dev, 0, clip, -5);
  Bytes huge(512000, 0);
  // With real frames at the front, only the size of the piece can keep them from being delivered.
  // A piece of 512000 bytes is refused, although a length field of 512000 passes the parser.
  std::memcpy(huge.data(), clip.data(), clip.size());
  qvsim::send_iva_video(dev, 0, huge);
  // A frame whose length field says 512001 (its header sum right), then real frames:
  // the bad start is dropped, nothing is delivered twice.
  qvsim::IvaAlarmScript s;
  // No pictures and no header message: the script sends clip data only.
  s.pictures = 0;
  s.header_message = false;
  s.clip_stream = 0;
  s.clip_frames = 3;
  s.clip_payload = 900;
  s.clip_oversized = true;
  s.clip_garbage = true;
  s.cut_sizes = {500};
  qvsim::raise_iva_alarm(dev, s);
  got = Clips().WaitFor(4);
  ASSERT_EQ(got.size(), 4u);
  // State 1 here also shows that none of the dropped pieces above had opened a clip.
  EXPECT_EQ(got[0].state, 1);
  EXPECT_EQ(got[1].state, 2);
  EXPECT_EQ(got[2].state, 2);
  EXPECT_EQ(got[3].state, 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(U32(got[static_cast<size_t>(i)].frame, 12), got[static_cast<size_t>(i)].frame.size());
  // The wait returns once four entries are there and cannot show a surplus. The flush has to come
  // before the count so that a late duplicate would be seen.
  ASSERT_TRUE(qvsim::flush(dev));  // every piece sent has been handed over
  EXPECT_EQ(Clips().Size(), 4u);
  // A backlog that would reach 512000 bytes is dropped with its pending bytes.
  Clips().Take();
  const Bytes bigFrame = qvsim::iva_clip_frames(1, 511000, kPacked, 2);
  ASSERT_LE(bigFrame.size(), 512000u);
  // Each piece is below the limit, but 300000 bytes plus this one come to about 551000. The second
  // piece would complete the big frame, so a backlog kept by mistake would show up as a delivered
  // frame.
  Bytes rest(bigFrame.begin() + 300000, bigFrame.end());
  rest.resize(rest.size() + 40000, 0);
  qvsim::send_iva_video(dev, 1, Bytes(bigFrame.begin(), bigFrame.begin() + 300000));
  qvsim::send_iva_video(dev, 1, rest);
  // Sent on the same stream to show that it accepts frames again after the drop.
  qvsim::send_iva_video(dev, 1, clip);
  got = Clips().WaitFor(2);
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].frame.size() + got[1].frame.size(), clip.size());
  ASSERT_TRUE(qvsim::flush(dev));  // every piece sent has been handed over
  EXPECT_EQ(Clips().Size(), 2u) << "the dropped backlog delivers nothing";
}

// Both devices use stream 0, so the reassembly state has to be kept per login as well as per
// stream; sharing it would mix the two clips' bytes.
TEST_F(IvaClipTest, TwoDevicesInterleavedOnOneStream) {
  qvsim::DeviceId a = 0, b = 0;
  const QVNET_HANDLE ha = Subscribe(6220, &a, 1);
  const QVNET_HANDLE hb = Subscribe(6221, &b, 2);
  const Bytes ca = qvsim::iva_clip_frames(3, 1200, kPacked, 1);
  // The seconds are the lowest six bits of the packed time, so adding 10 makes this clip run from
  // second 10 to 12.
  const Bytes cb = qvsim::iva_clip_frames(3, 1700, kPacked + 10, 2);
  // Different cut sizes, neither matching a frame, leave both devices with partial frames while
  // the other one's pieces arrive.
  const auto pa = qvsim::iva_cut(ca, {999});
  const auto pb = qvsim::iva_cut(cb, {777});
  for (size_t i = 0; i < std::max(pa.size(), pb.size()); ++i) {
    if (i < pa.size()) qvsim::send_iva_video(a, 0, pa[i]);
    if (i < pb.size()) qvsim::send_iva_video(b, 0, pb[i]);
  }
  qvsim::send_iva_video_end(a, 0);
  qvsim::send_iva_video_end(b, 0);
  const auto got = Clips().WaitFor(8);
  ASSERT_EQ(got.size(), 8u);
  std::vector<ClipFrame> fa, fb;
  // Only the order within one device is checked; how the two devices' callbacks interleave is left
  // open.
  for (const ClipFrame& f : got) (f.login == ha ? fa : fb).push_back(f);
  ASSERT_EQ(fa.size(), 4u);
  ASSERT_EQ(fb.size(), 4u);
  const auto want_a = SplitFrames(ca), want_b = SplitFrames(cb);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(fa[i].frame, want_a[i]);
    EXPECT_EQ(fb[i].frame, want_b[i]);
    EXPECT_EQ(fa[i].state, i == 0 ? 1 : 2);
    EXPECT_EQ(fb[i].state, i == 0 ? 1 : 2);
    EXPECT_EQ(fb[i].login, hb);
  }
  EXPECT_EQ(fa[3].state, 3);
  EXPECT_EQ(fb[3].state, 3);
  // The end marker repeats the time of this device's own last frame, 10 + 2 = 12; the other
  // device's would be 2.
  EXPECT_EQ(fb[3].time.dwSecond, 12u);
}

TEST_F(IvaClipTest, ClipCallbackMayStopListening) {
  qvsim::DeviceId dev = 0;
  const QVNET_HANDLE h = Subscribe(6230, &dev);
  // OnClip runs this hook before it records the frame, so the subscription is stopped from inside
  // the delivery, with two more frames of the same piece still to come. Once the wait below sees
  // the entry, QVNET_StopListen has already returned.
  OnClipHook() = [](QVNET_HANDLE l, int32_t) { QVNET_StopListen(l); };
  const Bytes clip = qvsim::iva_clip_frames(3, 500, kPacked, 1);
  qvsim::send_iva_video(dev, 0, clip);
  ASSERT_EQ(Clips().WaitFor(1).size(), 1u);
  // The channel the piece came on is closed: nothing more can come.
  qvtest::Eventually([&] { return qvsim::open_channels(dev, chan_iva_alarm) == 0; });
  // Eventually only gives the channel time to close; this line is the actual check.
  EXPECT_EQ(qvsim::open_channels(dev, chan_iva_alarm), 0);
  EXPECT_EQ(Clips().Size(), 1u) << "no frame of the piece after the subscription ended";
  // No end marker was sent, so it is the stop itself that must have released the stream's state.
  EXPECT_EQ(GetManager().m_pATMSubcrible->Video().PendingStreams(), 0u);
  (void)h;
}

}  // namespace
}  // namespace alarmtest
