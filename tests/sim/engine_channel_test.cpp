// The stand-in engine's channels: block store answers, recorded setups, text and user
// requests, and the close contract.
#include <algorithm>
#include <atomic>
#include <future>
#include <thread>
#include <list>

#include "sim_fixture.h"

namespace simtest {
namespace {

// Gives each test a logged-in session and demands that no channel stays open at its end, so a test
// must close what it opens, also on a device it added itself.
class SimChannel : public SimTest {
 protected:
  void SetUp() override {
    // The base is set up first because login needs the engine and the device; TearDown goes the
    // other way round.
    SimTest::SetUp();
    dev = login();
    ASSERT_NE(dev, nullptr);
  }
  void TearDown() override {
    // A test that has logged out and released the session itself sets dev to null, so it isn't
    // released twice.
    if (dev) logout_release(dev);
    EXPECT_EQ(qvsim::open_channels(), 0);
    SimTest::TearDown();
  }
  int32_t close(qvdvr_chan* ch) { return ch->fn->close(ch); }

  qvdvr_dev* dev = nullptr;
};

TEST_F(SimChannel, QueryIsAnsweredFromTheBlockStoreByKindTypeAndIndex) {
  // put_config files a block under kind 5 with parameter 0: the queries below find it by kind 5,
  // type 127 and index 3. put_block names the kind and the parameter itself.
  qvsim::put_config(dev_id, 127, 3, {1, 2, 3});
  qvsim::put_config(dev_id, 127, 4, {9});
  qvsim::put_block(dev_id, 5, 13, 0, {7, 7}, 0x1234);
  struct Case {
    uint32_t kind, type, index;
    std::vector<uint8_t> data;
    intptr_t param;
  };
  const std::vector<Case> cases = {
      {5, 127, 3, {1, 2, 3}, 0},
      {5, 127, 4, {9}, 0},
      {5, 13, 0, {7, 7}, 0x1234},
      {10, 1, 0, {}, 0},  // seeded system information, checked below
  };
  for (const auto& c : cases) {
    Recorder r;
    qvdvr_chan* ch = query(dev, c.kind, c.type, c.index, &r);
    ASSERT_NE(ch, nullptr);
    ASSERT_TRUE(r.wait_for(1));
    Delivery d = r.at(0);
    EXPECT_EQ(d.channel, ch);
    // The answer comes on a thread other than the caller's, so whatever a callback touches must
    // allow for that.
    EXPECT_NE(d.thread, std::this_thread::get_id());
    EXPECT_EQ(d.param, c.param);
    // The seeded block isn't compared whole; its length and two of its bytes are checked in place
    // of the empty data in the table.
    if (c.kind == 10) {
      ASSERT_EQ(d.length, 32);
      EXPECT_EQ(d.data[4], 16) << "alarm inputs";
      EXPECT_EQ(d.data[5], 4) << "alarm outputs";
    } else {
      EXPECT_EQ(d.data, c.data);
      EXPECT_EQ(d.length, static_cast<int32_t>(c.data.size()));
    }
    EXPECT_EQ(close(ch), 1);
  }
  auto reqs = qvsim::requests(dev_id);
  // One record for each query, in the order they were asked.
  ASSERT_EQ(reqs.size(), cases.size());
  EXPECT_EQ(reqs[0].type, 127u);
  EXPECT_EQ(reqs[0].index, 3u);
}

TEST_F(SimChannel, SeededSystemInformationFollowsTheDevice) {
  qvsim::DeviceConfig cfg;
  cfg.address = "10.1.1.1";
  cfg.serial = "SER-42";
  cfg.disks = 3;
  cfg.player_code = 0x0A0B0C;
  qvsim::DeviceId id = qvsim::add_device(cfg);
  // The address picks the device: this session is with the one just added, not with the fixture's.
  qvdvr_dev* d = login("admin", "admin", nullptr, "10.1.1.1");
  ASSERT_NE(d, nullptr);
  Recorder serial, disks, attrs;
  qvdvr_chan* c1 = query(d, 10, 7, 0, &serial);
  qvdvr_chan* c2 = query(d, 10, 2, 0, &disks);
  qvdvr_chan* c3 = query(d, 10, 1, 0, &attrs);
  ASSERT_TRUE(serial.wait_for(1) && disks.wait_for(1) && attrs.wait_for(1));
  // The text is read up to its zero byte, so the reply has to carry the terminator.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(serial.at(0).data.data())), "SER-42");
  // The length grows with the disks: 144 bytes and 48 for each, so 3 disks give 288.
  EXPECT_EQ(disks.at(0).length, 144 + 3 * 48);
  EXPECT_EQ(disks.at(0).data[0], 3);
  // The player code lies highest byte first: of 0x0A0B0C, 0x0A is at byte 22 and 0x0C at byte 24.
  EXPECT_EQ(attrs.at(0).data[22], 0x0A);
  EXPECT_EQ(attrs.at(0).data[24], 0x0C);
  close(c1);
  close(c2);
  close(c3);
  logout_release(d);
  (void)id;
}

TEST_F(SimChannel, UnknownQueryFailsOrStaysSilentAsTheDeviceChooses) {
  Recorder r;
  qvdvr_chan* ch = query(dev, 5, 242, 0, &r);
  ASSERT_TRUE(r.wait_for(1));
  // Length -1 with null data means failure, which differs from a block that is found but empty.
  EXPECT_EQ(r.at(0).length, -1);
  EXPECT_TRUE(r.at(0).null_data);
  close(ch);
  // The choice takes effect on a session that is already open.
  qvsim::set_unknown_request(dev_id, qvsim::UnknownRequest::kIgnore);
  Recorder silent;
  ch = query(dev, 5, 242, 0, &silent);
  ASSERT_TRUE(qvsim::flush(dev_id));  // an answer on its way would have come by now
  EXPECT_EQ(silent.count(), 0u);
  close(ch);
}

TEST_F(SimChannel, TheBlockIsReadDuringOpenOnly) {
  qvsim::put_config(dev_id, 20, 1, {4, 4});
  Recorder r;
  auto* block = new qvdvr_query_block();
  block->callback = Recorder::callback;
  // Only the block may go after the open; the recorder behind this pointer is used when the answer
  // comes and must live until the close.
  block->user = &r;
  block->kind = 5;
  block->type = 20;
  block->channel = 1;
  qvdvr_chan* ch = dev->fn->open_channel(dev, chan_query, block);
  // Overwritten before it is freed, so that a late read would meet wrong values and not the old
  // ones still lying in memory.
  std::memset(block, 0xCD, sizeof *block);  // gone as far as the engine knows
  delete block;
  ASSERT_TRUE(r.wait_for(1));
  EXPECT_EQ(r.at(0).data, (std::vector<uint8_t>{4, 4}));
  close(ch);
}

TEST_F(SimChannel, QueryTextIsCopiedAndRecorded) {
  std::string text = "Type:1\r\n";
  qvdvr_query_block b{};
  b.kind = 1;
  b.text = text.data();
  b.text_len = static_cast<uint32_t>(text.size());
  qvdvr_chan* ch = dev->fn->open_channel(dev, chan_query, &b);
  ASSERT_NE(ch, nullptr);
  // The caller's text changes right after the open, while the record must still show the eight
  // characters passed in.
  text.assign(text.size(), '#');
  auto reqs = qvsim::requests(dev_id);
  ASSERT_EQ(reqs.size(), 1u);
  EXPECT_EQ(text_of(reqs[0].text), "Type:1\r\n");
  close(ch);
  b.text = nullptr;  // a length without its text is the caller's fault
  // text_len is still 8 here while the pointer is null: the open fails and one violation is noted.
  EXPECT_EQ(dev->fn->open_channel(dev, chan_query, &b), nullptr);
  EXPECT_EQ(qvsim::violations().size(), 1u);
  qvsim::clear_violations();
}

// A test can wait for the moment a device receives a request, also one it never
// answers.
TEST_F(SimChannel, WaitRequestsReturnsOnceTheDeviceHasReceivedThem) {
  qvsim::Fault silent;
  silent.never_answer = true;
  qvsim::set_fault(dev_id, chan_query, silent);
  // Met once two requests of type 7 are in the device's record, whatever else is there.
  auto twoOfType7 = [](const std::vector<qvsim::RequestRecord>& reqs) {
    return std::count_if(reqs.begin(), reqs.end(), [](const qvsim::RequestRecord& r) { return r.type == 7; }) >= 2;
  };
  std::promise<void> started;
  std::thread asker([&] {
    Recorder r1, r2;
    qvdvr_chan* first = query(dev, 10, 7, 0, &r1);
    // Signalled between the two queries: the first is out when the main thread begins to wait,
    // while the second may still be to come, so wait_requests may really have to wait.
    started.set_value();
    qvdvr_chan* second = query(dev, 10, 7, 0, &r2);
    // Neither query is ever answered, yet both channels must be closed before the recorders go out
    // of scope.
    if (first != nullptr) close(first);
    if (second != nullptr) close(second);
  });
  started.get_future().wait();
  EXPECT_TRUE(qvsim::wait_requests(dev_id, twoOfType7, 10000));
  asker.join();
  EXPECT_EQ(qvsim::requests(dev_id).size(), 2u);
  // A condition that no request meets ends with the time.
  EXPECT_FALSE(qvsim::wait_requests(
      dev_id, [](const std::vector<qvsim::RequestRecord>& reqs) { return reqs.size() > 2; }, 1));
  // A device that is gone meets no condition.
  EXPECT_FALSE(qvsim::wait_requests(
      dev_id + 1000, [](const std::vector<qvsim::RequestRecord>&) { return true; }, 1));
}

TEST_F(SimChannel, SetupsAreRecordedAndWriteTheStore) {
  std::vector<uint8_t> data = {1, 2, 3, 4, 5};
  Recorder r;
  qvdvr_setup_block b{};
  b.callback = Recorder::callback;
  b.user = &r;
  b.kind = 5;
  b.type = 126;
  b.data = data.data();
  b.data_len = 5;
  b.channel = 2;
  b.args2.w[0] = 2024;  // a word of another setup kind, kept in the record
  qvdvr_chan* ch = dev->fn->open_channel(dev, chan_setup, &b);
  ASSERT_NE(ch, nullptr);
  data.assign(5, 0);  // the engine copied the data during open
  ASSERT_TRUE(r.wait_for(1));
  // For a setup the length argument carries the device's status and there is no data.
  EXPECT_EQ(r.at(0).length, 0) << "status 0: accepted";
  EXPECT_TRUE(r.at(0).null_data);
  close(ch);
  auto s = qvsim::setups(dev_id);
  ASSERT_EQ(s.size(), 1u);
  EXPECT_EQ(s[0].type, 126u);
  // The block's channel field serves as the index, both in the record and in the store.
  EXPECT_EQ(s[0].index, 2u);
  EXPECT_EQ(s[0].data, (std::vector<uint8_t>{1, 2, 3, 4, 5}));
  // The whole block is kept byte for byte, so fields that this kind doesn't use can be checked
  // too. Copying it into a struct avoids reading the bytes through a pointer that may not be
  // aligned.
  ASSERT_EQ(s[0].block.size(), sizeof(qvdvr_setup_block));
  qvdvr_setup_block copy;
  std::memcpy(&copy, s[0].block.data(), sizeof copy);
  EXPECT_EQ(copy.args2.w[0], 2024u);
  qvsim::Bytes stored;
  ASSERT_TRUE(qvsim::get_block(dev_id, 5, 126, 2, &stored));
  EXPECT_EQ(stored, (qvsim::Bytes{1, 2, 3, 4, 5}));

  Recorder q;
  // A query with the same kind, type and index gets what the setup wrote.
  qvdvr_chan* qc = query(dev, 5, 126, 2, &q);
  ASSERT_TRUE(q.wait_for(1));
  EXPECT_EQ(q.at(0).data, (std::vector<uint8_t>{1, 2, 3, 4, 5}));
  close(qc);
}

TEST_F(SimChannel, RefusedSetupKeepsTheStoreAndReportsItsStatus) {
  qvsim::put_config(dev_id, 3, 0, {8});
  // From here on the device answers setups of kind 5 and type 3 with status 2.
  qvsim::set_setup_status(dev_id, 5, 3, 2);
  uint8_t data[] = {1};
  Recorder r;
  qvdvr_setup_block b{};
  b.callback = Recorder::callback;
  b.user = &r;
  b.kind = 5;
  b.type = 3;
  b.data = data;
  b.data_len = 1;
  qvdvr_chan* ch = dev->fn->open_channel(dev, chan_setup, &b);
  ASSERT_TRUE(r.wait_for(1));
  EXPECT_EQ(r.at(0).length, 2);
  close(ch);
  qvsim::Bytes stored;
  ASSERT_TRUE(qvsim::get_block(dev_id, 5, 3, 0, &stored));
  // The block still holds 8, not the 1 that was sent: a refused setup changes nothing in the
  // store.
  EXPECT_EQ(stored, qvsim::Bytes{8});
  // The refused setup is recorded all the same, together with its status.
  EXPECT_EQ(qvsim::setups(dev_id).at(0).status, 2);
}

TEST_F(SimChannel, SetupWithoutCallbackIsRecordedOnly) {
  qvdvr_setup_block b{};
  b.kind = 7;
  b.args2.w[0] = 2025;
  qvdvr_chan* ch = dev->fn->open_channel(dev, chan_setup, &b);
  ASSERT_NE(ch, nullptr);
  // With no callback there is nothing to wait for, and the channel can be closed at once.
  EXPECT_EQ(close(ch), 1);
  ASSERT_EQ(qvsim::setups(dev_id).size(), 1u);
  EXPECT_EQ(qvsim::setups(dev_id)[0].kind, 7u);
}

TEST_F(SimChannel, TextQueryIsAnsweredInChunksWithTheReplyContext) {
  qvsim::TextReply reply;
  reply.text = "TvNum:2\r\nTVEnable:1\r\n";
  // The text has 21 bytes, so chunks of 8 give three deliveries of 8, 8 and 5.
  reply.chunk_size = 8;
  qvsim::set_text_reply(dev_id, 5, reply);
  Recorder r;
  char buffer[512];
  uint32_t reply_len = 0;
  int32_t result = -1;
  int event_word = 0;
  qvdvr_text_block b{};
  b.callback = Recorder::text_callback;
  b.user = &r;
  b.sequence = 77;
  b.request_id = 5;
  b.reply = buffer;
  b.reply_size = sizeof buffer;
  // Only the address matters: it has to come back unchanged with each chunk, like the other
  // pointers.
  b.event = &event_word;
  b.result = &result;
  b.reply_len = &reply_len;
  qvdvr_chan* ch = dev->fn->open_channel(dev, chan_text, &b);
  ASSERT_NE(ch, nullptr);
  ASSERT_TRUE(r.wait_for(3));
  std::string joined;
  for (size_t i = 0; i < r.count(); ++i) {
    Delivery d = r.at(i);
    joined += text_of(d.data);
    // Parameter -1 marks the last chunk and 0 the ones before it, which is how a receiver knows
    // the reply is complete.
    EXPECT_EQ(d.param, i + 1 == r.count() ? -1 : 0);
    EXPECT_EQ(d.text.status, 0);
    EXPECT_EQ(d.text.reply, buffer);
    EXPECT_EQ(d.text.reply_size, sizeof buffer);
    EXPECT_EQ(d.text.event, &event_word);
    EXPECT_EQ(d.text.result, &result);
    EXPECT_EQ(d.text.reply_len, &reply_len);
    EXPECT_EQ(d.text.sequence, 77u);
  }
  EXPECT_EQ(r.count(), 3u);
  EXPECT_EQ(joined, reply.text);
  close(ch);
  auto t = qvsim::texts(dev_id);
  ASSERT_EQ(t.size(), 1u);
  // The request counts as a query because it brought a reply buffer; its missing body is recorded
  // as an empty text.
  EXPECT_TRUE(t[0].query);
  EXPECT_EQ(t[0].body, "");
}

TEST_F(SimChannel, TextRequestsByIdStatusAndResponder) {
  qvsim::TextReply refused;
  refused.status = 3;
  qvsim::set_text_reply(dev_id, 5, refused);
  // A responder makes the answer from the body it receives, where set_text_reply gives a fixed
  // one.
  qvsim::set_text_responder(dev_id, 294, [](const std::string& body) {
    qvsim::TextReply r;
    r.text = body.find("Karvo.Device.Record.General") != std::string::npos ? "Ok:1\r\n" : "";
    return r;
  });
  struct Case {
    uint32_t id;
    std::string body;
    bool query;
    int32_t status;
    std::string text;
  };
  const std::vector<Case> cases = {
      {5, "DisTV:1\r\n", true, 3, ""},  // refused: the status alone
      {294, "Method:GetParameterValues\r\nParameterName:Karvo.Device.Record.General\r\n", true, 0,
       "Ok:1\r\n"},
      {4095, "Enable:1\r\n", false, -1, ""},  // no answer known: status -1
  };
  for (const auto& c : cases) {
    Recorder r;
    char buffer[64];
    uint32_t len = 0;
    qvdvr_text_block b{};
    b.callback = Recorder::text_callback;
    b.user = &r;
    b.request_id = c.id;
    b.body = c.body.c_str();
    // Only a query brings a reply buffer. The last case leaves these fields zero and is recorded
    // with query false.
    if (c.query) {
      b.reply = buffer;
      b.reply_size = sizeof buffer;
      b.reply_len = &len;
    }
    qvdvr_chan* ch = dev->fn->open_channel(dev, chan_text, &b);
    ASSERT_NE(ch, nullptr);
    ASSERT_TRUE(r.wait_for(1)) << c.id;
    ASSERT_TRUE(qvsim::flush(dev_id));  // a second answer on its way would have come by now
    // Exactly one delivery, also when there is no text to send: it carries the status and is
    // marked as the last with -1.
    EXPECT_EQ(r.count(), 1u) << c.id;
    EXPECT_EQ(r.at(0).text.status, c.status) << c.id;
    EXPECT_EQ(text_of(r.at(0).data), c.text) << c.id;
    EXPECT_EQ(r.at(0).param, -1) << c.id;
    close(ch);
  }
  auto t = qvsim::texts(dev_id);
  ASSERT_EQ(t.size(), 3u);
  EXPECT_EQ(t[2].body, "Enable:1\r\n");
  EXPECT_FALSE(t[2].query);
}

TEST_F(SimChannel, UserListsAnswerBehindTheHeaderAndOperationsChangeThem) {
  qvsim::set_user_list(dev_id, 9, "1:admin:admin:1:1,2,3:boss");
  // Sends one user operation and returns its status, which arrives as the callback's parameter.
  // The checks in it are EXPECT ones because ASSERT can't be used in a function that returns a
  // value.
  auto op = [&](uint32_t kind, const std::string& text) {
    Recorder r;
    qvdvr_user_info_block b{Recorder::callback, &r, kind, text.data(),
                            static_cast<uint32_t>(text.size())};
    qvdvr_chan* ch = dev->fn->open_channel(dev, chan_user_info, &b);
    EXPECT_TRUE(r.wait_for(1));
    intptr_t status = r.at(0).param;
    EXPECT_TRUE(r.at(0).null_data);
    close(ch);
    return status;
  };
  EXPECT_EQ(op(6, "2:guest:pw:2:1:visitor"), 0);
  // The name decides: the number 3 is new, but guest is already in the list, so the entry isn't
  // added.
  EXPECT_EQ(op(6, "3:guest:pw:2:1:again"), 2) << "the user exists";
  // The text holds the name, the old password and the new one twice. The wrong old password
  // changes nothing, as the right one still works in the next call.
  EXPECT_EQ(op(10, "guest:wrong:new:new"), 8) << "wrong old password";
  EXPECT_EQ(op(10, "guest:pw:new:new"), 0);
  EXPECT_EQ(op(7, "nobody"), 4);
  // Entries are joined with && and only accepted operations show: guest has the password new, and
  // there is no entry 3.
  EXPECT_EQ(qvsim::user_list(dev_id, 9), "1:admin:admin:1:1,2,3:boss&&2:guest:new:2:1:visitor");
  EXPECT_EQ(op(7, "admin"), 0);
  EXPECT_EQ(qvsim::user_list(dev_id, 9), "2:guest:new:2:1:visitor");
  qvsim::set_user_status(dev_id, 7, 6);
  EXPECT_EQ(op(7, "guest"), 6) << "a status set for the kind wins";
  // The user exists and could be removed, but the status set above comes first and the list stays
  // as it was.
  EXPECT_EQ(qvsim::user_list(dev_id, 9), "2:guest:new:2:1:visitor");

  Recorder r;
  qvdvr_user_info_block q{Recorder::callback, &r, 9, nullptr, 0};
  qvdvr_chan* ch = dev->fn->open_channel(dev, chan_user_info, &q);
  ASSERT_TRUE(r.wait_for(1));
  Delivery d = r.at(0);
  // A 32-byte header, then the 23 characters of the one entry that is left.
  ASSERT_EQ(d.length, 32 + 23);
  EXPECT_EQ(text_of(std::vector<uint8_t>(d.data.begin() + 32, d.data.end())),
            "2:guest:new:2:1:visitor");
  EXPECT_EQ(d.param, 0);
  close(ch);
  // Seven operations and the list query make eight; refused ones are recorded as well.
  EXPECT_EQ(qvsim::user_requests(dev_id).size(), 8u);
}

TEST_F(SimChannel, FluxChannelAnswersItsItems) {
  qvsim::set_flux(dev_id, 1234, 5, 6);
  // This channel type needs no block, and its items are read directly through query, without a
  // callback.
  qvdvr_chan* ch = dev->fn->open_channel(dev, chan_flux, nullptr);
  ASSERT_NE(ch, nullptr);
  EXPECT_EQ(ch->fn->query(ch, 0, nullptr), 1234);
  EXPECT_EQ(ch->fn->query(ch, 1, nullptr), 5);
  EXPECT_EQ(ch->fn->query(ch, 2, nullptr), 6);
  // Items 0 to 2 are known; any other number tried here gives -1.
  EXPECT_EQ(ch->fn->query(ch, 3, nullptr), -1);
  EXPECT_EQ(ch->fn->get_device(ch), dev);
  close(ch);
}

TEST_F(SimChannel, GetChannelFindsTheOpenChannelOfATypeAndIndex) {
  qvdvr_chan* flux = dev->fn->open_channel(dev, chan_flux, nullptr);
  EXPECT_EQ(dev->fn->get_channel(dev, chan_flux, 0), flux);
  // Type and index must both match: the open flux channel has index 0, so index 1 finds nothing.
  EXPECT_EQ(dev->fn->get_channel(dev, chan_flux, 1), nullptr);
  EXPECT_EQ(dev->fn->get_channel(dev, chan_alarm, 0), nullptr);
  EXPECT_EQ(qvsim::open_channels(chan_flux), 1);
  EXPECT_EQ(qvsim::open_channels(dev_id, chan_flux), 1);
  close(flux);
  EXPECT_EQ(dev->fn->get_channel(dev, chan_flux, 0), nullptr);
}

TEST_F(SimChannel, TypesWithoutAnswersAreRefused) {
  uint8_t block[64] = {};
  EXPECT_EQ(dev->fn->open_channel(dev, 99, block), nullptr);
  EXPECT_EQ(qvsim::calls("open_channel unknown type"), 1);
}

// ---- the close contract ----------------------------------------------------------------

TEST_F(SimChannel, NoCallbackOnceCloseReturned) {
  qvsim::put_config(dev_id, 1, 0, {1});
  qvsim::Fault late;
  // The delay leaves time to close each channel before its answer is due.
  late.delay_ms = 30;
  qvsim::set_fault(dev_id, chan_query, late);
  // A list, because its elements stay where they are as it grows and the channels hold pointers to
  // them. The recorders also outlive their channels, so a callback that came too late would be
  // counted.
  std::list<Recorder> closedEarly;
  for (int i = 0; i < 20; ++i) {
    Recorder& r = closedEarly.emplace_back();
    qvdvr_chan* ch = query(dev, 5, 1, 0, &r);
    ASSERT_NE(ch, nullptr);
    EXPECT_EQ(close(ch), 1);
    EXPECT_EQ(r.count(), 0u);
  }
  // A query answered as late and left open: by its answer the others' would have come.
  Recorder marker;
  // Asked last and with the same delay, so its answer is due after those of the closed channels.
  qvdvr_chan* ch = query(dev, 5, 1, 0, &marker);
  ASSERT_NE(ch, nullptr);
  ASSERT_TRUE(marker.wait_for(1));
  EXPECT_EQ(close(ch), 1);
  for (Recorder& r : closedEarly) EXPECT_EQ(r.count(), 0u);
}

TEST_F(SimChannel, CloseWaitsForTheCallbackInProgress) {
  qvsim::put_config(dev_id, 1, 0, {1});
  Recorder r;
  std::promise<void> entered;
  std::promise<void> release;
  std::shared_future<void> go = release.get_future().share();
  std::atomic<bool> callback_done{false};
  r.on_call = [&](const Delivery&) {
    // Tells the test that the callback is running; the wait that follows keeps it there until the
    // release.
    entered.set_value();
    go.wait();
    callback_done = true;
  };
  qvdvr_chan* ch = query(dev, 5, 1, 0, &r);
  // The close must start only once the callback is inside, or it could simply cancel the answer.
  entered.get_future().wait();
  std::atomic<bool> closed{false};
  const int32_t closesBefore = qvsim::calls("close");
  std::thread closer([&] {
    EXPECT_EQ(close(ch), 1);
    closed = true;
  });
  // The close has begun, and the callback is held.
  Eventually([&] { return qvsim::calls("close") != closesBefore; });
  EXPECT_GT(qvsim::calls("close"), closesBefore);
  // The close has been counted as begun but has not returned, since the callback is still held.
  EXPECT_FALSE(closed.load()) << "close returned while the callback was still running";
  release.set_value();
  closer.join();
  // The flag is set at the end of the callback, so it must be true by the time the close has
  // returned.
  EXPECT_TRUE(callback_done.load());
}

TEST_F(SimChannel, CloseFromTheChannelsOwnCallbackStopsTheReply) {
  qvsim::TextReply reply;
  reply.text = "A:1\r\nB:2\r\nC:3\r\n";
  // The text has 15 bytes, which makes three chunks of 5; the close happens during the first.
  reply.chunk_size = 5;
  qvsim::set_text_reply(dev_id, 6, reply);
  Recorder r;
  // A start value that differs from the expected 1, so the check below fails if the callback never
  // closed the channel.
  std::atomic<int32_t> close_result{-7};
  // Runs on the delivering thread: a close that waited here for the callback in progress would
  // wait for itself.
  r.on_call = [&](const Delivery& d) { close_result = d.channel->fn->close(d.channel); };
  char buffer[64];
  uint32_t len = 0;
  qvdvr_text_block b{};
  b.callback = Recorder::text_callback;
  b.user = &r;
  b.request_id = 6;
  b.reply = buffer;
  b.reply_size = sizeof buffer;
  b.reply_len = &len;
  // The channel isn't kept, because the callback closes it; a second close from here would be a
  // use after the close.
  ASSERT_NE(dev->fn->open_channel(dev, chan_text, &b), nullptr);
  ASSERT_TRUE(r.wait_for(1));
  // The same reply on a channel left open: once all its chunks came, the first one's
  // would have.
  Recorder all;
  char allBuffer[64];
  uint32_t allLen = 0;
  // Copies the request, then gives it its own recorder and buffers so the two replies don't mix.
  qvdvr_text_block whole = b;
  whole.user = &all;
  whole.reply = allBuffer;
  whole.reply_size = sizeof allBuffer;
  whole.reply_len = &allLen;
  qvdvr_chan* open = dev->fn->open_channel(dev, chan_text, &whole);
  ASSERT_NE(open, nullptr);
  ASSERT_TRUE(all.wait_for(3));
  EXPECT_EQ(close(open), 1);
  EXPECT_EQ(close_result.load(), 1);
  EXPECT_EQ(r.count(), 1u) << "chunks went on after the close";
}

// A held open waits before it does anything, a held close once the channel is down;
// the hold takes one call, and the release lets it go on.
TEST_F(SimChannel, HeldOpensAndClosesWaitForTheirRelease) {
  for (qvsim::HoldPoint point : {qvsim::HoldPoint::kOpen, qvsim::HoldPoint::kClose}) {
    SCOPED_TRACE(point == qvsim::HoldPoint::kOpen ? "open" : "close");
    // Only the close case needs a channel beforehand, and it is opened before the hold is set.
    qvdvr_chan* early = point == qvsim::HoldPoint::kClose ? dev->fn->open_channel(dev, chan_flux, nullptr) : nullptr;
    qvsim::hold_next(dev_id, chan_flux, point);
    // The hold is set, but no call has reached it yet.
    EXPECT_FALSE(qvsim::wait_held(0));
    const int32_t opened = qvsim::calls("open_channel opened");
    // The held call blocks its caller, so it runs on a thread of its own while the test looks at
    // the state.
    auto held = std::async(std::launch::async, [&]() -> qvdvr_chan* {
      if (point == qvsim::HoldPoint::kOpen) return dev->fn->open_channel(dev, chan_flux, nullptr);
      // The pointer only stands for a successful close here; the channel isn't used again.
      return close(early) == 1 ? early : nullptr;
    });
    ASSERT_TRUE(qvsim::wait_held(5000));
    if (point == qvsim::HoldPoint::kOpen) {
      EXPECT_EQ(qvsim::calls("open_channel opened"), opened) << "nothing done before the release";
    } else {
      EXPECT_EQ(qvsim::open_channels(dev_id, chan_flux), 0) << "the channel is down while its close waits";
    }
    // The next call of the same kind meanwhile is not held.
    qvdvr_chan* free_ch = dev->fn->open_channel(dev, chan_flux, nullptr);
    ASSERT_NE(free_ch, nullptr);
    EXPECT_EQ(close(free_ch), 1);
    qvsim::release_held();
    ASSERT_EQ(held.wait_for(std::chrono::seconds(5)), std::future_status::ready);
    qvdvr_chan* got = held.get();
    ASSERT_NE(got, nullptr);
    if (point == qvsim::HoldPoint::kOpen) {
      // In the open case the released call has made a channel that still needs its close; in the
      // close case it is closed already.
      EXPECT_EQ(close(got), 1);
    }
    EXPECT_FALSE(qvsim::wait_held(0));
  }
}

TEST_F(SimChannel, UseOfAClosedChannelIsReported) {
  qvdvr_chan* ch = dev->fn->open_channel(dev, chan_flux, nullptr);
  EXPECT_EQ(close(ch), 1);
  EXPECT_EQ(close(ch), 0);
  // The handle can still be called after its close, and the calls fail: 0 from close and -1 from
  // query, each with one violation.
  EXPECT_EQ(ch->fn->query(ch, 0, nullptr), -1);
  EXPECT_EQ(qvsim::violations().size(), 2u);
  qvsim::clear_violations();
}

TEST_F(SimChannel, LogoutStopsChannelsThatStillNeedTheirClose) {
  qvsim::put_config(dev_id, 1, 0, {1});
  qvsim::Fault late;
  late.delay_ms = 20;
  qvsim::set_fault(dev_id, chan_query, late);
  Recorder r;
  qvdvr_chan* ch = query(dev, 5, 1, 0, &r);
  ASSERT_NE(ch, nullptr);
  // The logout succeeds with the query still unanswered; the channel stops delivering but keeps
  // counting as open until it is closed.
  EXPECT_EQ(dev->fn->logout(dev), 0);
  // Another session's query, answered as late: by its answer this one's would have come.
  qvdvr_dev* other = login();
  ASSERT_NE(other, nullptr);
  Recorder marker;
  qvdvr_chan* m = query(other, 5, 1, 0, &marker);
  ASSERT_NE(m, nullptr);
  ASSERT_TRUE(marker.wait_for(1));
  EXPECT_EQ(close(m), 1);
  logout_release(other);
  EXPECT_EQ(r.count(), 0u);
  EXPECT_EQ(qvsim::open_channels(), 1);
  EXPECT_EQ(qvsim::calls("channel open at logout"), 1);
  EXPECT_EQ(dev->fn->open_channel(dev, chan_flux, nullptr), nullptr);
  // The logout with an open channel and the refused open after it leave one violation between
  // them.
  EXPECT_EQ(qvsim::violations().size(), 1u);
  qvsim::clear_violations();
  // The channel is closed first and the session released after it; a logged-out session still
  // allows both.
  EXPECT_EQ(close(ch), 1);
  EXPECT_EQ(dev->fn->release(dev), 0);
  // Keeps TearDown from logging out and releasing the session a second time.
  dev = nullptr;
}

TEST_F(SimChannel, ManyRequestsAtOnce) {
  // Block i has i + 1 bytes, so the length alone shows whether a thread got its own answer: index
  // 0 gives 1 byte and index 7 gives 8.
  for (uint32_t i = 0; i < 8; ++i) qvsim::put_config(dev_id, 30, i, qvsim::Bytes(i + 1, uint8_t(i)));
  std::vector<std::thread> threads;
  std::atomic<int> ok{0};
  for (uint32_t t = 0; t < 8; ++t) {
    threads.emplace_back([&, t] {
      for (int n = 0; n < 25; ++n) {
        // A new recorder for each round; the channel is closed before it goes out of scope, so no
        // callback can reach it later.
        Recorder r;
        qvdvr_chan* ch = query(dev, 5, 30, t, &r);
        if (!ch) continue;
        if (r.wait_for(1) && r.at(0).length == static_cast<int32_t>(t + 1)) ok++;
        ch->fn->close(ch);
      }
    });
  }
  // Heartbeats run at the same time, so the answers have to hold up beside other traffic from the
  // device.
  std::thread noise([&] {
    for (int n = 0; n < 20; ++n) qvsim::heartbeat(dev_id, "x");
  });
  for (auto& th : threads) th.join();
  noise.join();
  // 8 threads with 25 queries each make 200. A failed open or a wrong length isn't counted and so
  // shows here.
  EXPECT_EQ(ok.load(), 200);
  EXPECT_EQ(qvsim::calls("close"), 200);
}

}  // namespace
}  // namespace simtest
