// The stand-in's TV-wall decoder and device-state answers as the engine's contract
// gives them: answers from the decoder's state by request id (number words, binary
// bodies read during the open), the asynchronous final record later, framed
// device-state replies; and a reset that leaves no decoder behind.
#include "config/decoder_bodies.h"
#include "qvdvr/qvdvr_decoder_sim.h"
#include "qvdvr/qvdvr_dev_state_sim.h"
#include "sim_fixture.h"

namespace simtest {
namespace {

class DecoderSimTest : public SimTest {
 protected:
  qvdvr_chan* text(qvdvr_dev* d, uint32_t id, const void* body, Recorder* r, char* reply, uint32_t size) {
    qvdvr_text_block b;
    std::memset(&b, 0, sizeof b);
    b.callback = Recorder::text_callback;
    b.user = r;
    b.request_id = id;
    b.body = body;
    b.reply = reply;
    b.reply_size = size;
    b.caller_word = 42;
    return d->fn->open_channel(d, chan_text, &b);
  }
};

TEST_F(DecoderSimTest, AnswersFromTheDecodersStateAndChangesIt) {
  qvsim::DeviceConfig cfg;
  cfg.port = 6200;
  const qvsim::DeviceId id = qvsim::add_decoder(cfg, 2, 8);
  qvdvr_dev* d = login("admin", "admin", nullptr, "127.0.0.1", 6200);
  ASSERT_NE(d, nullptr);
  Recorder r;
  char reply[512];
  qvdvr_chan* c = text(d, 3, reinterpret_cast<const void*>(uintptr_t{1}), &r, reply, sizeof reply);
  ASSERT_NE(c, nullptr);
  ASSERT_TRUE(r.wait_for(1));
  EXPECT_EQ(text_of(r.at(0).data), "DisTV:1\r\nEnable:True\r\nDisMode:4\r\nDisChn:4\r\nDisChn:5\r\nDisChn:6\r\nDisChn:7\r\n");
  EXPECT_EQ(r.at(0).param, -1);
  c->fn->close(c);

  // The screen body's list is read during the open: the caller may drop it right after.
  Recorder a;
  {
    uint8_t chans[2] = {7, 3};
    const DecScreenBody body{1, 2, chans, 2, 0};
    c = text(d, 1, &body, &a, nullptr, 0);
    ASSERT_NE(c, nullptr);
    std::memset(chans, 0xFF, sizeof chans);
  }
  ASSERT_TRUE(a.wait_for(1));
  const Delivery fin = a.at(0);
  ASSERT_EQ(fin.length, 36);
  uint32_t words[9];
  std::memcpy(words, fin.data.data(), sizeof words);
  EXPECT_EQ(words[0], 0u);
  EXPECT_EQ(words[3], 1u);
  EXPECT_EQ(words[4], 2u);
  EXPECT_EQ(fin.text.caller_word, 42);
  c->fn->close(c);
  EXPECT_EQ(qvsim::decoder_state(id).tvs[1].channels, (std::vector<uint32_t>{7, 3}));
  logout_release(d);

  // After a reset the device number is reused by a recorder that is no decoder.
  qvsim::reset();
  ASSERT_EQ(eng->init(), 1);
  qvsim::DeviceConfig again;
  again.port = 6200;
  const qvsim::DeviceId plain = qvsim::add_device(again);
  d = login("admin", "admin", nullptr, "127.0.0.1", 6200);
  ASSERT_NE(d, nullptr);
  Recorder p;
  c = text(d, 5, nullptr, &p, reply, sizeof reply);
  ASSERT_TRUE(p.wait_for(1));
  EXPECT_NE(p.at(0).text.status, 0) << "device " << plain << " answered as a decoder";
  c->fn->close(c);
  logout_release(d);
}

TEST_F(DecoderSimTest, DeviceStateRepliesAreFramed) {
  qvdvr_dev* d = login();
  ASSERT_NE(d, nullptr);
  Recorder r;
  qvdvr_query_block b;
  std::memset(&b, 0, sizeof b);
  b.callback = Recorder::callback;
  b.user = &r;
  b.kind = qvsim::kSimKindDevState;
  b.args.w[0] = 5;
  qvdvr_chan* c = d->fn->open_channel(d, chan_query, &b);
  ASSERT_NE(c, nullptr);
  ASSERT_TRUE(r.wait_for(1));
  const Delivery got = r.at(0);
  ASSERT_GE(got.data.size(), 32u);
  EXPECT_EQ(got.data[0], 0xB5);
  EXPECT_EQ(got.data[8], 11);
  uint32_t textLen = 0;
  std::memcpy(&textLen, got.data.data() + 4, 4);
  EXPECT_EQ(textLen, got.data.size() - 32);
  c->fn->close(c);
  logout_release(d);
}

TEST_F(DecoderSimTest, NumberWordsOfAnyValueAreNumbersAndRefusedOutOfRange) {
  // The TV and channel requests and the registration-server requests take their word
  // as a number whatever its value; only the sub-connection requests read a word from
  // 0x10000 up as a text.
  qvsim::DeviceConfig cfg;
  cfg.port = 6201;
  const qvsim::DeviceId id = qvsim::add_decoder(cfg, 2, 8);
  qvdvr_dev* d = login("admin", "admin", nullptr, "127.0.0.1", 6201);
  ASSERT_NE(d, nullptr);
  const uint32_t numbers[] = {0xFFFFFFFFu, 0x7FFFFFFFu, 0x80000000u, 0x10000u};
  for (uint32_t request : {3u, 4u, 12u, 16u, 266u, 267u, 268u}) {
    EXPECT_EQ(qvsim::text_word_form(request), qvsim::TextWordForm::kNumber) << request;
    for (uint32_t n : numbers) {
      SCOPED_TRACE(std::to_string(request) + " " + std::to_string(n));
      Recorder r;
      char reply[256];
      qvdvr_chan* c = text(d, request, reinterpret_cast<const void*>(static_cast<uintptr_t>(n)), &r, reply,
                           sizeof reply);
      ASSERT_NE(c, nullptr);
      ASSERT_TRUE(r.wait_for(1));
      EXPECT_NE(r.at(0).text.status, 0) << "refused";
      c->fn->close(c);
      ASSERT_FALSE(qvsim::texts(id).empty());
      EXPECT_TRUE(qvsim::texts(id).back().number_word);
      EXPECT_EQ(qvsim::texts(id).back().number, n);
    }
  }
  EXPECT_EQ(qvsim::text_word_form(277), qvsim::TextWordForm::kNumberOrText);
  EXPECT_EQ(qvsim::text_word_form(278), qvsim::TextWordForm::kNumberOrText);
  logout_release(d);
}

}  // namespace
}  // namespace simtest
