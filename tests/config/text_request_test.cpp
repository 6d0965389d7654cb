// The text request transport: the request text, the query and setup forms against
// the stand-in recorder, and every step of their result ladders.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "config/text_request.h"
#include "config_fixture.h"
#include "core/sync.h"

namespace cfgtest {
namespace {

class TextRequestTest : public ConfigTest {
 protected:
  int32_t Query(uint32_t id, const char* body, char* reply, uint32_t size, uint32_t* len, int32_t wait = kWait) {
    return TextQuery(&GetManager(), login_, id, body, reply, size, len, wait);
  }
};

TEST(TextRequestBody, ParameterRequestIsExact) {
  std::string body;
  ASSERT_TRUE(BeginParameterRequest(body, kTextGetParameterValues, "Karvo.Device.Record.General"));
  ASSERT_TRUE(AppendTextLine(body, "Enable", "true"));
  EndParameterRequest(body);
  EXPECT_EQ(body, "Method:GetParameterValues\r\nParameterName:Karvo.Device.Record.General\r\nEnable:true\r\n\r\n");
}

TEST(TextRequestBody, LineBreaksAndColonsInKeysAreRefused) {
  struct Case {
    const char* key;
    const char* value;
    bool ok;
  };
  const Case cases[] = {
      {"Port", "8000", true},     {"Port", "", true},           {"Title", "a:b", true},
      {"", "1", false},           {"Po:rt", "1", false},        {"Port\r\nEnable", "1", false},
      {"Port", "1\r\nEnable:0", false}, {"Port", "1\n", false}, {nullptr, "1", false},
  };
  for (const Case& c : cases) {
    std::string body = "Head\r\n";
    EXPECT_EQ(AppendTextLine(body, c.key, c.value), c.ok) << (c.key ? c.key : "null") << "=" << c.value;
    if (!c.ok) {
      EXPECT_EQ(body, "Head\r\n");
    }
  }
  std::string body;
  EXPECT_FALSE(BeginParameterRequest(body, kTextGetParameterValues, "Karvo\r\nMethod:SetParameterValues"));
  EXPECT_FALSE(BeginParameterRequest(body, "", "Karvo.Device"));
  EXPECT_TRUE(body.empty());
}

TEST(TextRequestBody, ReplyValueReadsWithinItsLength) {
  // No NUL after the text: the value ends at the given length, never beyond.
  const char reply[] = {'P', 'o', 'r', 't', ':', '8', '0', '\r', '\n', 'I', 'P', ':', '1', '\r', '\n', 'X'};
  char value[16];
  EXPECT_TRUE(TextReplyValue(reply, 9, "Port", value, sizeof value));
  EXPECT_STREQ(value, "80");
  EXPECT_FALSE(TextReplyValue(reply, 9, "IP", value, sizeof value));  // beyond the length
  EXPECT_TRUE(TextReplyValue(reply, sizeof reply, "IP", value, sizeof value));
  EXPECT_STREQ(value, "1");
  EXPECT_FALSE(TextReplyValue(reply, sizeof reply, "Port", value, 2));  // does not fit
  EXPECT_EQ(value[0], '\0');
}

TEST_F(TextRequestTest, QuerySendsBodyAndTakesReply) {
  // A request of the text form (the TV and channel requests take numbers).
  qvsim::set_text_reply(device_, kTextDecSummary, {0, "DisTV:1\r\nEnable:true\r\n", 0});
  char reply[512];
  uint32_t len = 99;
  ASSERT_EQ(Query(kTextDecSummary, "DisTV:1\r\n", reply, sizeof reply, &len), 0);
  EXPECT_EQ(std::string(reply), "DisTV:1\r\nEnable:true\r\n");
  EXPECT_EQ(len, std::strlen(reply));
  const std::vector<qvsim::TextRecord> sent = qvsim::texts(device_);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].request_id, static_cast<uint32_t>(kTextDecSummary));
  EXPECT_EQ(sent[0].body, "DisTV:1\r\n");
  EXPECT_TRUE(sent[0].query);
  EXPECT_NE(sent[0].sequence, 0u);
}

TEST_F(TextRequestTest, QueryWithoutBodyIsSentWithoutOne) {
  qvsim::set_text_reply(device_, kTextDecSummary, {0, "TvNum:4\r\n", 0});
  char reply[512];
  uint32_t len = 0;
  ASSERT_EQ(Query(kTextDecSummary, nullptr, reply, sizeof reply, &len), 0);
  char value[8];
  ASSERT_TRUE(TextReplyValue(reply, len, "TvNum", value, sizeof value));
  EXPECT_STREQ(value, "4");
  EXPECT_EQ(qvsim::texts(device_).at(0).body, "");
}

// The result ladder of a query, one row per step.
struct QueryCase {
  const char* name;
  qvsim::Fault fault;
  bool ignoreUnknown;     // the device answers nothing at all
  bool setReply;
  int32_t status;         // the device's status for the request
  size_t textLen;         // reply text of this many bytes
  int32_t chunk;          // delivered in pieces of this size
  uint32_t bufferSize;
  int32_t expected;
  uint32_t expectedLen;   // bytes taken
};

TEST_F(TextRequestTest, QueryResultLadder) {
  qvsim::Fault refuse;
  refuse.refuse_open = true;
  qvsim::Fault silent;
  silent.never_answer = true;
  const QueryCase cases[] = {
      {"whole reply", {}, false, true, 0, 100, 0, 256, 0, 100},
      {"reply in chunks", {}, false, true, 0, 100, 7, 256, 0, 100},
      {"one byte under the buffer", {}, false, true, 0, 255, 0, 256, 0, 255},
      {"as long as the buffer", {}, false, true, 0, 256, 0, 256, E(QVNET_ERROR_BAD_REPLY), 0},
      {"oversized in chunks keeps what fitted", {}, false, true, 0, 300, 100, 256, E(QVNET_ERROR_BAD_REPLY), 200},
      {"empty reply", {}, false, true, 0, 0, 0, 256, 0, 0},
      {"refused by the device", {}, false, true, 3, 10, 0, 256, E(QVNET_ERROR_BAD_REPLY), 0},
      {"no answer for the id", {}, false, false, 0, 0, 0, 256, E(QVNET_ERROR_BAD_REPLY), 0},
      {"device ignores the id", {}, true, false, 0, 0, 0, 256, E(QVNET_ERROR_TIMEOUT), 0},
      {"never answers", silent, false, true, 0, 10, 0, 256, E(QVNET_ERROR_TIMEOUT), 0},
      {"channel refused", refuse, false, true, 0, 10, 0, 256, E(QVNET_ERROR_OPEN_CHANNEL), 0},
  };
  for (const QueryCase& c : cases) {
    SCOPED_TRACE(c.name);
    qvsim::clear_faults(device_);
    qvsim::set_unknown_request(device_, c.ignoreUnknown ? qvsim::UnknownRequest::kIgnore
                                                        : qvsim::UnknownRequest::kFail);
    qvsim::set_fault(device_, chan_text, c.fault);
    const uint32_t id = 3000 + static_cast<uint32_t>(&c - cases);  // an id of its own per row
    std::string text;
    for (size_t i = 0; i < c.textLen; ++i) text += static_cast<char>('a' + i % 26);
    if (c.setReply) qvsim::set_text_reply(device_, id, {c.status, text, c.chunk});
    std::vector<char> reply(c.bufferSize + 8, '#');
    uint32_t len = 12345;
    const bool expectTimeout = c.expected == E(QVNET_ERROR_TIMEOUT);
    EXPECT_EQ(Query(id, "Q:1\r\n", reply.data(), c.bufferSize, &len, expectTimeout ? kShortWait : kWait),
              c.expected);
    EXPECT_EQ(len, c.expectedLen);
    EXPECT_EQ(std::string(reply.data(), len), text.substr(0, len));
    // Never written beyond its size, and the byte after the taken reply is a NUL.
    EXPECT_EQ(std::string(reply.data() + c.bufferSize, 8), std::string(8, '#'));
    if (len < c.bufferSize) {
      EXPECT_EQ(reply[len], '\0');
    }
  }
  qvsim::clear_faults(device_);
}

TEST_F(TextRequestTest, QueryArgumentsAreChecked) {
  char reply[16];
  uint32_t len = 0;
  EXPECT_EQ(TextQuery(&GetManager(), 0, 3, nullptr, reply, sizeof reply, &len, kWait), E(QVNET_ERROR_INVALID_ARG));
  EXPECT_EQ(Query(3, nullptr, nullptr, 16, &len), E(QVNET_ERROR_INVALID_ARG));
  EXPECT_EQ(Query(3, nullptr, reply, 16, nullptr), E(QVNET_ERROR_INVALID_ARG));
  EXPECT_EQ(Query(3, nullptr, reply, 0, &len), E(QVNET_ERROR_INVALID_ARG));
  EXPECT_TRUE(qvsim::texts(device_).empty());
}

// The reply callback against an engine that keeps delivering after a refusal or
// hands it bad chunks.
TEST(TextQueryCallBack, RefusedRepliesTakeNoLaterChunk) {
  struct Step {
    int32_t status;
    const char* data;
    int32_t length;
    intptr_t param;
    int32_t ret;
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
    int32_t result;
    uint32_t len;
    const char* text;
  };
  const Case cases[] = {
      {"two chunks", {{0, "ab", 2, 0, 0}, {0, "cd", 2, -1, 0}}, 0, 4, "abcd"},
      {"negative length", {{0, "ab", -5, -1, -1}}, INT32_MIN, 0, ""},
      {"no data", {{0, nullptr, 3, -1, -1}}, INT32_MIN, 0, ""},
      {"chunk after overflow", {{0, "0123456", 7, 0, 0}, {0, "xyz", 3, 0, -1}, {0, "z", 1, -1, -1}}, INT32_MIN, 7,
       "0123456"},
      {"chunk after refusal", {{4, nullptr, 0, -1, -1}, {0, "ab", 2, -1, -1}}, INT32_MIN, 0, ""},
      {"chunk after the last", {{0, "ab", 2, -1, 0}, {0, "cd", 2, -1, -1}}, 0, 2, "ab"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    char reply[10] = {};
    uint32_t len = 0;
    int32_t result = -1;
    COSEvent event;
    event.Create(1, 0);
    qvdvr_text_reply_context ctx{};
    ctx.reply = reply;
    ctx.reply_size = sizeof reply;
    ctx.event = &event;
    ctx.reply_len = &len;
    ctx.result = &result;
    qvdvr_chan* channel = reinterpret_cast<qvdvr_chan*>(&ctx);  // only tested for null
    for (const Step& s : c.steps) {
      ctx.status = s.status;
      EXPECT_EQ(TextQueryCallBack(channel, s.data, s.length, s.param, &ctx), s.ret);
    }
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(len, c.len);
    EXPECT_EQ(std::string(reply), c.text);
    EXPECT_EQ(event.Wait(0), OS_WAIT_OBJECT_0);
    event.Close();
  }
}

TEST_F(TextRequestTest, SetupResultLadder) {
  struct Case {
    const char* name;
    bool setReply;
    int32_t status;
    int32_t wait;
    int32_t expected;
  };
  const Case cases[] = {
      {"accepted", true, 0, kWait, 0},
      {"status 1", true, 1, kWait, 1},
      {"status 2", true, 2, kWait, 2},
      {"negative status", true, -3, kWait, E(QVNET_ERROR_BAD_REPLY)},
      {"no answer for the id", false, 0, kWait, E(QVNET_ERROR_BAD_REPLY)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const uint32_t id = 4000 + static_cast<uint32_t>(&c - cases);
    if (c.setReply) qvsim::set_text_reply(device_, id, {c.status, "", 0});
    EXPECT_EQ(TextSetup(&GetManager(), login_, id, "Enable:true\r\n", c.wait), c.expected);
  }
  const std::vector<qvsim::TextRecord> sent = qvsim::texts(device_);
  ASSERT_EQ(sent.size(), 5u);
  EXPECT_EQ(sent[0].body, "Enable:true\r\n");
  EXPECT_FALSE(sent[0].query);
}

TEST_F(TextRequestTest, SetupWithoutWaitOrBody) {
  qvsim::Fault slow;
  slow.delay_ms = 6000;  // never within a wait of 0
  qvsim::set_fault(device_, chan_text, slow);
  qvsim::set_text_reply(device_, 4100, {0, "", 0});
  EXPECT_EQ(TextSetup(&GetManager(), login_, 4100, "A:1\r\n", 0), E(QVNET_ERROR_TIMEOUT));
  EXPECT_EQ(TextSetup(&GetManager(), login_, 4100, nullptr, kWait), E(QVNET_ERROR_INVALID_ARG));
  EXPECT_EQ(qvsim::texts(device_).size(), 1u);
  qvsim::clear_faults(device_);
}

TEST_F(TextRequestTest, NumberFormCarriesTheNumberInTheWord) {
  // Requests 277 and 278 take either form: a number, or the address of a text.
  qvsim::set_text_responder(device_, kTextSubConnOpen, [](const std::string& body) {
    return qvsim::TextReply{0, "Word:" + body + "\r\n", 0};
  });
  qvsim::set_text_reply(device_, kTextSubConnClose, {0, "", 0});
  char reply[128];
  uint32_t len = 0;
  const uint32_t numbers[] = {0, 3, 0xFFFF};
  for (uint32_t n : numbers) {
    SCOPED_TRACE(n);
    ASSERT_EQ(TextQueryNumber(&GetManager(), login_, kTextSubConnOpen, n, reply, sizeof reply, &len, kWait), 0);
    EXPECT_EQ(std::string(reply, len), "Word:" + std::to_string(n) + "\r\n");
    EXPECT_EQ(TextSetupNumber(&GetManager(), login_, kTextSubConnClose, n, kWait), 0);
  }
  ASSERT_EQ(Query(kTextSubConnOpen, "Port\r\n10.0.0.9\r\n9000", reply, sizeof reply, &len), 0);
  const std::vector<qvsim::TextRecord> sent = qvsim::texts(device_);
  ASSERT_EQ(sent.size(), 7u);
  for (size_t i = 0; i < 6; ++i) {
    EXPECT_TRUE(sent[i].number_word) << i;
    EXPECT_EQ(sent[i].number, numbers[i / 2]) << i;
    EXPECT_EQ(sent[i].query, i % 2 == 0) << i;
  }
  EXPECT_FALSE(sent[6].number_word);
  EXPECT_EQ(sent[6].body, "Port\r\n10.0.0.9\r\n9000");
}

TEST_F(TextRequestTest, NumberFormKeepsTheResultLadder) {
  qvsim::Fault refuse;
  refuse.refuse_open = true;
  qvsim::set_fault(device_, chan_text, refuse);
  char reply[64];
  uint32_t len = 0;
  EXPECT_EQ(TextQueryNumber(&GetManager(), login_, kTextSubConnOpen, 1, reply, sizeof reply, &len, kWait),
            E(QVNET_ERROR_OPEN_CHANNEL));
  EXPECT_EQ(TextSetupNumber(&GetManager(), login_, kTextSubConnClose, 1, kWait), E(QVNET_ERROR_OPEN_CHANNEL));
  qvsim::clear_faults(device_);
  qvsim::set_text_reply(device_, kTextSubConnOpen, {-1, "", 0});
  qvsim::set_text_reply(device_, kTextSubConnClose, {-2, "", 0});
  EXPECT_EQ(TextQueryNumber(&GetManager(), login_, kTextSubConnOpen, 1, reply, sizeof reply, &len, kWait),
            E(QVNET_ERROR_BAD_REPLY));
  EXPECT_EQ(TextSetupNumber(&GetManager(), login_, kTextSubConnClose, 1, kWait), E(QVNET_ERROR_BAD_REPLY));
  EXPECT_EQ(TextQueryNumber(&GetManager(), 0, kTextSubConnOpen, 1, reply, sizeof reply, &len, kWait),
            E(QVNET_ERROR_INVALID_ARG));
  EXPECT_EQ(TextSetupNumber(&GetManager(), 0, kTextSubConnClose, 1, kWait), E(QVNET_ERROR_INVALID_ARG));
}

// Messages the host received: (command, login).
struct MessageLog {
  std::mutex mutex;
  std::condition_variable changed;
  std::vector<std::pair<int32_t, QVNET_HANDLE>> seen;
};
MessageLog g_messages;

QVNET_BOOL QVNET_CALL RecordMessage(int32_t command, QVNET_HANDLE login, const char*, uint32_t, const char*, int32_t,
                                    QVNET_USER) {
  std::lock_guard<std::mutex> lock(g_messages.mutex);
  g_messages.seen.emplace_back(command, login);
  g_messages.changed.notify_all();
  return TRUE;
}

TEST_F(TextRequestTest, SetupStatusOneReachesTheHostAsDeviceEvent) {
  {
    std::lock_guard<std::mutex> lock(g_messages.mutex);
    g_messages.seen.clear();
  }
  QVNET_SetDVRMessCallBack(&RecordMessage, 0);
  qvsim::set_text_reply(device_, 4200, {1, "", 0});
  qvsim::set_text_reply(device_, 4201, {0, "", 0});
  EXPECT_EQ(TextSetup(&GetManager(), login_, 4201, "A:1\r\n", kWait), 0);
  EXPECT_EQ(TextSetup(&GetManager(), login_, 4200, "A:1\r\n", kWait), 1);
  {
    std::unique_lock<std::mutex> lock(g_messages.mutex);
    EXPECT_TRUE(g_messages.changed.wait_for(lock, std::chrono::seconds(2), [] { return !g_messages.seen.empty(); }));
    ASSERT_EQ(g_messages.seen.size(), 1u);  // the accepted setup sent none
    EXPECT_EQ(g_messages.seen[0].first, QVNET_MSG_DEVICE_EVENT_0);
    EXPECT_EQ(g_messages.seen[0].second, static_cast<QVNET_HANDLE>(login_));
  }
  QVNET_SetDVRMessCallBack(nullptr, 0);
}

}  // namespace
}  // namespace cfgtest
