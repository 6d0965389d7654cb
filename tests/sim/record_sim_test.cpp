// The stand-in's recording device on its own: record query pages from the index (and
// the default device's generated days), and the playback channel's contract: the
// recording's bytes exactly, a pause from inside the channel's own callback, resume,
// the end of the file, file requests and what query answers.
#include "media/record_blocks.h"
#include "qvdvr/qvdvr_record_sim.h"
#include "sim/sim_fixture.h"

namespace simtest {
namespace {

class RecordSimTest : public SimTest {};

TEST_F(RecordSimTest, DefaultDeviceHasRecordedItsLastTwoDays) {
  qvdvr_dev* d = login();
  ASSERT_NE(d, nullptr);
  for (int32_t channel : {0, 3}) {
    Recorder r;
    union {
      RecordQueryBlock b;
      qvdvr_query_block q;
    } req;
    std::memset(&req, 0, sizeof req);
    req.b.callback = Recorder::callback;
    req.b.user = &r;
    req.b.nKind = kRecordQueryKind;
    req.b.nChannel = req.b.nChannel2 = static_cast<uint32_t>(channel);
    req.b.stStart = {2026, 12, 25, 0, 0, 0};
    req.b.stEnd = {2026, 12, 26, 23, 0, 0};
    qvdvr_chan* ch = d->fn->open_channel(d, chan_query, &req);
    ASSERT_NE(ch, nullptr);
    ASSERT_TRUE(r.wait_for(1));
    EXPECT_EQ(r.at(0).length, channel == 0 ? 16 * 196 : 0) << channel;  // channel 4 recorded nothing
    EXPECT_EQ(ch->fn->close(ch), 1);
  }
  const auto index = qvsim::record_index(dev_id, 0);
  ASSERT_FALSE(index.empty());
  EXPECT_EQ(index.back().end.day, 26u);
  for (const auto& e : index) EXPECT_FALSE(e.type == 0 && e.start.hour >= 1 && e.start.hour < 5);  // night gap
  logout_release(d);
}

TEST_F(RecordSimTest, PlaybackChannelStreamsTheRecordingUnderPauseAndFileRequests) {
  qvsim::RecordEntry e;
  e.start = {2026, 3, 1, 8, 0, 0};
  e.end = {2026, 3, 1, 8, 0, 10};
  e.size_kb = 300;
  qvsim::set_record_index(dev_id, 0, {e});
  qvdvr_dev* d = login();
  ASSERT_NE(d, nullptr);
  Recorder r;
  std::atomic<qvdvr_chan*> self{nullptr};
  std::atomic<int> pausedFromCallback{0};
  r.on_call = [&](const Delivery& got) {
    if (got.length > 0 && pausedFromCallback.fetch_add(1) == 0) {
      // Pause never waits for this very callback.
      EXPECT_EQ(got.channel->fn->pause(got.channel, 1), 1);
    }
  };
  PlayBackRequestBlock b;
  std::memset(&b, 0, sizeof b);
  b.callback = Recorder::callback;
  b.user = &r;
  b.stFile.ch = 0;
  b.stFile.starttime = {2026, 3, 1, 8, 0, 0};
  qvdvr_chan* ch = d->fn->open_channel(d, chan_playback, &b);
  ASSERT_NE(ch, nullptr);
  ASSERT_TRUE(r.wait_for(1));
  // The channel stops sending once it sees the pause.
  const auto held = [&] {
    const qvsim::PlaybackStats s = qvsim::playback_stats(ch);
    return s.paused && s.idle;
  };
  ASSERT_TRUE(Eventually(held));
  EXPECT_EQ(r.count(), 1u);  // held
  EXPECT_EQ(ch->fn->pause(ch, 0), 1);
  ASSERT_TRUE(Eventually([&] { return qvsim::playback_stats(ch).done; }));
  const qvsim::Bytes expected = qvsim::recording_bytes(qvsim::record_index(dev_id, 0)[0]);
  qvsim::Bytes got;
  {
    std::lock_guard<std::mutex> lk(r.m);
    for (const Delivery& x : r.got)
      if (x.length > 0) got.insert(got.end(), x.data.begin(), x.data.end());
    EXPECT_EQ(r.got.back().length, -1);  // the end of the file
  }
  EXPECT_TRUE(got == expected);
  EXPECT_EQ(expected.size(), 300u * 1024u);
  EXPECT_GT(ch->fn->query(ch, 0, nullptr), 0);  // frames sent of the file
  // A file the device does not have is refused; the same file again is streamed.
  PlayBackRequestBlock next;
  std::memset(&next, 0, sizeof next);
  next.stFile.starttime = {2026, 3, 2, 8, 0, 0};
  EXPECT_EQ(ch->fn->control(ch, kPlayBackControlFile, &next), 0);
  next.stFile.starttime = {2026, 3, 1, 8, 0, 0};
  const size_t before = r.count();
  EXPECT_EQ(ch->fn->control(ch, kPlayBackControlFile, &next), 1);
  EXPECT_TRUE(r.wait_for(before + 2));
  EXPECT_EQ(ch->fn->close(ch), 1);
  const auto calls = qvsim::playback_calls(ch);
  ASSERT_GE(calls.size(), 5u);
  EXPECT_EQ(calls.front().member, "open");
  EXPECT_EQ(calls.back().member, "close");
  logout_release(d);
}

}  // namespace
}  // namespace simtest
