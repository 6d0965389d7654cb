// Fault injection of the stand-in engine, per device and channel type.
#include <atomic>

#include "sim_fixture.h"

namespace simtest {
namespace {

class SimFault : public SimTest {
 protected:
  void SetUp() override {
    SimTest::SetUp();
    dev = eng->login("127.0.0.1", 5050, "admin", "admin", 0, nullptr, on_disc, nullptr, nullptr,
                     &disconnects, nullptr, 500, 1, 0, 100, 10, 1000);
    ASSERT_NE(dev, nullptr);
    qvsim::put_config(dev_id, 2, 0, {1, 2, 3, 4, 5, 6, 7, 8});
  }
  void TearDown() override {
    logout_release(dev);
    EXPECT_EQ(qvsim::open_channels(), 0);
    SimTest::TearDown();
  }
  static void QVDVR_CALL on_disc(qvdvr_dev*, int32_t kind, int32_t, const char*, int32_t, int32_t,
                                 void* user) {
    if (kind == 0) static_cast<std::atomic<int>*>(user)->fetch_add(1);
  }
  qvdvr_dev* dev = nullptr;
  std::atomic<int> disconnects{0};
};

TEST_F(SimFault, ReplyFaultsChangeTheAnswer) {
  struct Case {
    const char* name;
    qvsim::Fault fault;
    std::vector<uint8_t> want;
  };
  qvsim::Fault shortf, over, corrupt, none;
  shortf.short_by = 3;
  over.oversize_by = 2;
  corrupt.corrupt = true;
  const std::vector<Case> cases = {
      {"none", none, {1, 2, 3, 4, 5, 6, 7, 8}},
      {"short", shortf, {1, 2, 3, 4, 5}},
      {"oversized", over, {1, 2, 3, 4, 5, 6, 7, 8, 0xEE, 0xEE}},
      {"corrupt", corrupt, {0xFE, 0xFD, 0xFC, 0xFB, 0xFA, 0xF9, 0xF8, 0xF7}},
  };
  for (const auto& c : cases) {
    qvsim::set_fault(dev_id, chan_query, c.fault);
    Recorder r;
    qvdvr_chan* ch = query(dev, 5, 2, 0, &r);
    ASSERT_NE(ch, nullptr) << c.name;
    ASSERT_TRUE(r.wait_for(1)) << c.name;
    EXPECT_EQ(r.at(0).data, c.want) << c.name;
    EXPECT_EQ(r.at(0).length, static_cast<int32_t>(c.want.size())) << c.name;
    ch->fn->close(ch);
  }
}

TEST_F(SimFault, RefusedOpenAndOnlyForTheFaultsType) {
  qvsim::Fault refuse;
  refuse.refuse_open = true;
  qvsim::set_fault(dev_id, chan_query, refuse);
  Recorder r;
  EXPECT_EQ(query(dev, 5, 2, 0, &r), nullptr);
  EXPECT_EQ(qvsim::calls("open_channel refused"), 1);
  qvdvr_chan* flux = dev->fn->open_channel(dev, chan_flux, nullptr);
  EXPECT_NE(flux, nullptr) << "other channel types are not affected";
  flux->fn->close(flux);
  qvsim::clear_faults(dev_id);
  qvdvr_chan* ch = query(dev, 5, 2, 0, &r);
  ASSERT_NE(ch, nullptr);
  ch->fn->close(ch);
}

TEST_F(SimFault, FaultForANumberOfOpens) {
  qvsim::Fault once;
  once.refuse_open = true;
  once.times = 2;
  qvsim::set_fault(dev_id, chan_query, once);
  Recorder r;
  EXPECT_EQ(query(dev, 5, 2, 0, &r), nullptr);
  EXPECT_EQ(query(dev, 5, 2, 0, &r), nullptr);
  qvdvr_chan* ch = query(dev, 5, 2, 0, &r);
  ASSERT_NE(ch, nullptr);
  ch->fn->close(ch);
}

TEST_F(SimFault, NeverAnsweredRequestTimesOutAndStillCloses) {
  qvsim::Fault silent;
  silent.never_answer = true;
  qvsim::set_fault(dev_id, chan_query, silent);
  Recorder r;
  qvdvr_chan* ch = query(dev, 5, 2, 0, &r);
  ASSERT_NE(ch, nullptr);
  ASSERT_TRUE(qvsim::flush(dev_id));  // an answer on its way would have come by now
  EXPECT_EQ(r.count(), 0u);
  EXPECT_EQ(ch->fn->close(ch), 1);
}

TEST_F(SimFault, LateAnswerArrivesAfterItsDelay) {
  qvsim::Fault late;
  late.delay_ms = 60;
  qvsim::set_fault(dev_id, chan_query, late);
  Recorder r;
  auto t0 = std::chrono::steady_clock::now();
  qvdvr_chan* ch = query(dev, 5, 2, 0, &r);
  ASSERT_TRUE(r.wait_for(1));
  EXPECT_GE(std::chrono::steady_clock::now() - t0, std::chrono::milliseconds(60)) << "not before its delay";
  ch->fn->close(ch);
}

TEST_F(SimFault, FailingCloseStillStopsTheChannel) {
  qvsim::Fault f;
  f.close_fails = true;
  f.delay_ms = 20;
  qvsim::set_fault(dev_id, chan_query, f);
  Recorder r;
  qvdvr_chan* ch = query(dev, 5, 2, 0, &r);
  EXPECT_EQ(ch->fn->close(ch), 0);
  EXPECT_EQ(qvsim::open_channels(), 0);
  // A query opened after the close, answered as late: by its answer the first one's
  // would have come.
  Recorder after;
  qvdvr_chan* next = query(dev, 5, 2, 0, &after);
  ASSERT_NE(next, nullptr);
  ASSERT_TRUE(after.wait_for(1));
  EXPECT_EQ(r.count(), 0u);
  EXPECT_EQ(next->fn->close(next), 0);
  EXPECT_EQ(qvsim::open_channels(), 0);
}

TEST_F(SimFault, SlowCloseTakesItsTimeAndThenTheChannelIsGone) {
  qvsim::Fault f;
  f.close_delay_ms = 100;
  qvsim::set_fault(dev_id, chan_query, f);
  Recorder r;
  qvdvr_chan* ch = query(dev, 5, 2, 0, &r);
  ASSERT_NE(ch, nullptr);
  ASSERT_TRUE(r.wait_for(1));
  const auto t0 = std::chrono::steady_clock::now();
  EXPECT_EQ(ch->fn->close(ch), 1);
  EXPECT_GE(std::chrono::steady_clock::now() - t0, std::chrono::milliseconds(100)) << "not before its delay";
  EXPECT_EQ(qvsim::open_channels(), 0);
}

TEST_F(SimFault, DisconnectAsTheChannelOpens) {
  qvsim::Fault f;
  f.disconnect_on_open = true;
  qvsim::set_fault(dev_id, chan_query, f);
  Recorder r;
  qvdvr_chan* ch = query(dev, 5, 2, 0, &r);
  ASSERT_NE(ch, nullptr);
  ASSERT_TRUE(qvsim::flush(dev_id));
  EXPECT_EQ(disconnects.load(), 1);
  ch->fn->close(ch);
  // With the main link down no channel opens until the link is back.
  EXPECT_EQ(query(dev, 5, 2, 0, &r), nullptr);
  qvsim::reconnect(dev_id);
  ASSERT_TRUE(qvsim::flush(dev_id));
  ch = query(dev, 5, 2, 0, &r);
  ASSERT_NE(ch, nullptr);
  ch->fn->close(ch);
}

TEST_F(SimFault, AMainLinkDropEndsTheTrafficOfOpenChannels) {
  qvsim::Fault late;
  late.delay_ms = 300;
  qvsim::set_fault(dev_id, chan_query, late);
  Recorder r;
  qvdvr_chan* ch = query(dev, 5, 2, 0, &r);
  ASSERT_NE(ch, nullptr);
  qvsim::disconnect(dev_id);
  ASSERT_TRUE(qvsim::flush(dev_id));
  qvsim::reconnect(dev_id);
  ASSERT_TRUE(qvsim::flush(dev_id));
  EXPECT_EQ(qvsim::open_channels(), 1) << "the caller still closes it";
  // A query opened once the link is back, answered as late: by its answer the first
  // one's would have come.
  Recorder after;
  qvdvr_chan* next = query(dev, 5, 2, 0, &after);
  ASSERT_NE(next, nullptr);
  ASSERT_TRUE(after.wait_for(1));
  EXPECT_EQ(r.count(), 0u);
  EXPECT_EQ(next->fn->close(next), 1);
  EXPECT_EQ(ch->fn->close(ch), 1);
}

TEST_F(SimFault, TextRepliesTakeTheFaultsToo) {
  qvsim::TextReply reply;
  reply.text = "Enable:1\r\n";
  qvsim::set_text_reply(dev_id, 271, reply);
  qvsim::Fault over;
  over.oversize_by = 4;
  qvsim::set_fault(dev_id, chan_text, over);
  Recorder r;
  char buffer[64];
  uint32_t len = 0;
  qvdvr_text_block b{};
  b.callback = Recorder::text_callback;
  b.user = &r;
  b.request_id = 271;
  b.reply = buffer;
  b.reply_size = sizeof buffer;
  b.reply_len = &len;
  qvdvr_chan* ch = dev->fn->open_channel(dev, chan_text, &b);
  ASSERT_TRUE(r.wait_for(1));
  EXPECT_EQ(r.at(0).length, 14);
  ch->fn->close(ch);
}

}  // namespace
}  // namespace simtest
