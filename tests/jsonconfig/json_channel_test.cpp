// The JSON request channels (chan_json through CDevNewConfig, chan_json_rpc through
// CDevF6Config), their exports and the reverse-link listener, against the stand-in
// device.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "jsonconfig/dev_f6_config.h"
#include "jsonconfig/dev_new_config.h"
#include "jsonconfig/json_channel.h"
#include "json_channel_fixture.h"
#include "qvdvr/qvdvr_revlink_sim.h"
#include "support/eventually.h"

namespace {

constexpr uint32_t kWait = 2000;
const char kRequest[] = "{\"Request\":{\"Name\":\"ANY\",\"OperateType\":\"GetConfig\"}}\n";

CDevNewConfig& NewConfig() { return *GetManager().m_pDevNewConfig; }
CDevF6Config& F6Config() { return *GetManager().m_pDevF6Config; }

bool AllZero(const char* buf, size_t n) {
  for (size_t i = 0; i < n; ++i)
    if (buf[i] != 0) return false;
  return true;
}

using JsonChannelTest = JsonDeviceTest;

static_assert(sizeof(QVNET_REVLINK_INFO) == 344, "the reverse-link record is 344 bytes on every target");

// ---- status words -----------------------------------------------------------------

struct StatusCase {
  int32_t status;
  uint32_t json_code;  // chan_json (0: success)
  uint32_t rpc_code;   // chan_json_rpc
};
const StatusCase kStatusCases[] = {
    {0, 0, 0},
    {1, QVNET_ERROR_BAD_REPLY, QVNET_ERROR_JSON_STATUS5},
    {2, QVNET_ERROR_BAD_REPLY, QVNET_ERROR_JSON_STATUS2},
    {3, QVNET_ERROR_BAD_REPLY, QVNET_ERROR_JSON_STATUS3},
    {4, QVNET_ERROR_BAD_REPLY, QVNET_ERROR_DEVICE_REFUSED},
    {5, QVNET_ERROR_JSON_STATUS5, QVNET_ERROR_JSON_STATUS5},
    {6, QVNET_ERROR_JSON_STATUS6, QVNET_ERROR_JSON_STATUS6},
    {7, QVNET_ERROR_BAD_REPLY, QVNET_ERROR_BAD_REPLY},
    {-1, QVNET_ERROR_BAD_REPLY, QVNET_ERROR_BAD_REPLY},
    {0x7FFFFFFF, QVNET_ERROR_BAD_REPLY, QVNET_ERROR_BAD_REPLY},
};

TEST(JsonStatusMapTest, BothChannelsMapEveryStatusWord) {
  for (const StatusCase& c : kStatusCases) {
    EXPECT_EQ(static_cast<uint32_t>(qvjson::MapJsonStatus(c.status)), c.json_code) << "status " << c.status;
    EXPECT_EQ(static_cast<uint32_t>(qvjson::MapJsonRpcStatus(c.status)), c.rpc_code) << "status " << c.status;
  }
}

TEST_F(JsonChannelTest, DeviceStatusReachesTheResultAndTheStatusOut) {
  for (const StatusCase& c : kStatusCases) {
    SCOPED_TRACE(c.status);
    qvsim::JsonReply reply;
    reply.status = c.status;
    reply.detail = c.status ^ 0x55;
    reply.text = c.status == 0 ? "{\"a\":1}" : "";
    AnswerWith(reply);
    qvsim::rpc_push_reply(device_, reply);

    char buf[64];
    int32_t status = 99;
    EXPECT_EQ(static_cast<uint32_t>(NewConfig().GetNewDevConfig(login_, kRequest, buf, sizeof buf, &status, kWait)),
              c.json_code);
    EXPECT_EQ(status, c.status);

    int32_t set_status = 99, set_detail = 99;
    EXPECT_EQ(static_cast<uint32_t>(NewConfig().SetNewDevConfig(login_, kRequest, 0, &set_status, &set_detail, kWait)),
              c.json_code);
    EXPECT_EQ(set_status, c.status);
    EXPECT_EQ(set_detail, c.status ^ 0x55);

    uint32_t size = sizeof buf;
    int32_t result = 99;
    const int32_t code = F6Config().GetConfig(login_, kRequest, buf, &size, &result, kWait);
    EXPECT_EQ(static_cast<uint32_t>(code), c.rpc_code);
    EXPECT_EQ(result, code);  // the method's result, not the device's word
  }
}

TEST_F(JsonChannelTest, StatusWithBodyLeavesTheBodyUncopied) {
  qvsim::JsonReply reply;
  reply.status = 5;
  reply.text = "{\"secret\":1}";
  AnswerWith(reply);
  char buf[64];
  std::memset(buf, 'x', sizeof buf);
  int32_t status = 0;
  EXPECT_EQ(static_cast<uint32_t>(NewConfig().GetNewDevConfig(login_, kRequest, buf, sizeof buf, &status, kWait)),
            QVNET_ERROR_JSON_STATUS5);
  EXPECT_EQ(status, 5);
  EXPECT_TRUE(AllZero(buf, sizeof buf));
}

// ---- reply pieces and capacity ------------------------------------------------------

TEST_F(JsonChannelTest, ReplyInPiecesArrivesConcatenated) {
  qvsim::JsonReply reply;
  reply.text = "{\"abc\":12345}";  // 13 bytes in pieces of 5: three pieces
  reply.chunk_size = 5;
  AnswerWith(reply);
  char buf[32];
  int32_t status = -7;
  ASSERT_EQ(NewConfig().GetNewDevConfig(login_, kRequest, buf, sizeof buf, &status, kWait), 0);
  EXPECT_STREQ(buf, "{\"abc\":12345}");
  EXPECT_EQ(status, 0);
}

TEST_F(JsonChannelTest, PieceThatWouldPassTheCapacityIsRefusedAndEndsTheRequest) {
  qvsim::JsonReply reply;
  reply.text = "AAAAABBBBBCCCCC";
  reply.chunk_size = 5;
  AnswerWith(reply);
  char buf[12];
  std::memset(buf, 'x', sizeof buf);
  ASSERT_EQ(NewConfig().GetNewDevConfig(login_, kRequest, buf, 8, nullptr, kWait), 0);
  EXPECT_EQ(std::string(buf, 8), std::string("AAAAA\0\0\0", 8));
  EXPECT_EQ(std::string(buf + 8, 4), "xxxx");  // nothing written past the size given
}

TEST_F(JsonChannelTest, ReplyOfExactlyTheCapacityIsAcceptedWhole) {
  AnswerWithText("0123456789");
  qvsim::rpc_push_reply(device_, {0, 0, "0123456789", 4, 0});
  char buf[11];
  buf[10] = 'z';
  ASSERT_EQ(NewConfig().GetNewDevConfig(login_, kRequest, buf, 10, nullptr, kWait), 0);
  EXPECT_EQ(std::string(buf, 11), "0123456789z");

  uint32_t size = 10;
  ASSERT_EQ(F6Config().GetConfig(login_, kRequest, buf, &size, nullptr, kWait), 0);
  EXPECT_EQ(std::string(buf, 11), "0123456789z");
  EXPECT_EQ(size, 10u);  // read, not written back
}

TEST_F(JsonChannelTest, AnswerWithoutDataEndsWithAnEmptyReply) {
  AnswerWith(qvsim::JsonReply());  // status 0, no text
  char buf[16];
  std::memset(buf, 'x', sizeof buf);
  int32_t status = -7;
  ASSERT_EQ(NewConfig().GetNewDevConfig(login_, kRequest, buf, sizeof buf, &status, kWait), 0);
  EXPECT_TRUE(AllZero(buf, sizeof buf));
  EXPECT_EQ(status, 0);
}

TEST(JsonReplyCallBackTest, RefusesBadCallsAndNeverWritesPastTheCapacity) {
  char buf[8] = {};
  uint32_t len = 0;
  int32_t status = -1, detail = 0;
  JsonRequestContext ctx{};
  ctx.reply = buf;
  ctx.reply_size = 6;
  ctx.reply_len = &len;
  ctx.status_out = &status;
  ctx.detail_out = &detail;
  ctx.detail = 9;
  qvdvr_chan chan{};
  EXPECT_EQ(qvjson::JsonReplyCallBack(nullptr, "ab", 2, 0, &ctx), -1);
  EXPECT_EQ(qvjson::JsonReplyCallBack(&chan, "ab", 2, 0, nullptr), -1);
  EXPECT_EQ(qvjson::JsonReplyCallBack(&chan, "abcd", 4, 0, &ctx), 0);
  EXPECT_EQ(detail, 9);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(qvjson::JsonReplyCallBack(&chan, "efg", 3, -1, &ctx), -1);  // 4 + 3 > 6
  EXPECT_EQ(qvjson::JsonReplyCallBack(&chan, "ef", 2, -1, &ctx), 0);   // 4 + 2 fits
  EXPECT_EQ(len, 6u);
  EXPECT_EQ(qvjson::JsonReplyCallBack(&chan, "x", 1, -1, &ctx), -1);
  EXPECT_EQ(qvjson::JsonReplyCallBack(&chan, "x", -5, -1, &ctx), 0);  // a negative length adds nothing
  EXPECT_EQ(len, 6u);
  EXPECT_EQ(std::string(buf, 8), std::string("abcdef\0\0", 8));
  len = 0xFFFFFFF0u;  // a counter past the capacity never wraps into a write
  EXPECT_EQ(qvjson::JsonReplyCallBack(&chan, "y", 0x20, -1, &ctx), -1);
  EXPECT_EQ(std::string(buf, 8), std::string("abcdef\0\0", 8));
}

// ---- time-outs, late replies, refused channels --------------------------------------

TEST_F(JsonChannelTest, NoAnswerTimesOutAndClosesTheChannel) {
  qvsim::Fault fault;
  fault.never_answer = true;
  qvsim::set_fault(device_, chan_json, fault);
  qvsim::set_fault(device_, chan_json_rpc, fault);
  char buf[16];
  int32_t status = 0;
  EXPECT_EQ(static_cast<uint32_t>(NewConfig().GetNewDevConfig(login_, kRequest, buf, sizeof buf, &status, 30)),
            QVNET_ERROR_TIMEOUT);
  EXPECT_EQ(status, -1);
  int32_t set_status = 0, set_detail = 5;
  EXPECT_EQ(static_cast<uint32_t>(NewConfig().SetNewDevConfig(login_, kRequest, 0, &set_status, &set_detail, 30)),
            QVNET_ERROR_TIMEOUT);
  EXPECT_EQ(set_status, -1);
  EXPECT_EQ(set_detail, 0);
  uint32_t size = sizeof buf;
  int32_t result = 0;
  EXPECT_EQ(static_cast<uint32_t>(F6Config().GetConfig(login_, kRequest, buf, &size, &result, 30)),
            QVNET_ERROR_TIMEOUT);
  EXPECT_EQ(static_cast<uint32_t>(result), QVNET_ERROR_TIMEOUT);
  EXPECT_EQ(qvsim::open_channels(chan_json) + qvsim::open_channels(chan_json_rpc), 0);
}

TEST_F(JsonChannelTest, LateReplyAfterTheTimeOutTouchesNothing) {
  qvsim::JsonReply late;
  late.text = "{\"late\":1}";
  late.delay_ms = 20 + 6000;  // long after the 20 ms wait
  AnswerWith(late);
  char buf[32];
  int32_t status = 0;
  EXPECT_EQ(static_cast<uint32_t>(NewConfig().GetNewDevConfig(login_, kRequest, buf, sizeof buf, &status, 20)),
            QVNET_ERROR_TIMEOUT);
  EXPECT_EQ(status, -1);
  // The request's channel is closed: the late reply cannot reach the buffer.
  EXPECT_EQ(qvsim::open_channels(chan_json) + qvsim::open_channels(chan_json_rpc), 0);
  EXPECT_TRUE(AllZero(buf, sizeof buf));
  // The next request on the device is answered normally.
  AnswerWithText("{\"ok\":2}");
  ASSERT_EQ(NewConfig().GetNewDevConfig(login_, kRequest, buf, sizeof buf, &status, kWait), 0);
  EXPECT_STREQ(buf, "{\"ok\":2}");
}

TEST_F(JsonChannelTest, RefusedChannelGivesOpenChannel) {
  qvsim::Fault fault;
  fault.refuse_open = true;
  qvsim::set_fault(device_, chan_json, fault);
  qvsim::set_fault(device_, chan_json_rpc, fault);
  char buf[16];
  EXPECT_EQ(static_cast<uint32_t>(NewConfig().GetNewDevConfig(login_, kRequest, buf, sizeof buf, nullptr, kWait)),
            QVNET_ERROR_OPEN_CHANNEL);
  EXPECT_EQ(static_cast<uint32_t>(NewConfig().SetNewDevConfig(login_, kRequest, 0, nullptr, nullptr, kWait)),
            QVNET_ERROR_OPEN_CHANNEL);
  int32_t result = 0, detail = 0;
  EXPECT_EQ(static_cast<uint32_t>(F6Config().SetConfig(login_, kRequest, 0, &result, &detail, kWait)),
            QVNET_ERROR_OPEN_CHANNEL);
  EXPECT_EQ(static_cast<uint32_t>(result), QVNET_ERROR_OPEN_CHANNEL);
}

// ---- arguments and handles ------------------------------------------------------------

TEST_F(JsonChannelTest, ArgumentAndHandleFailures) {
  char buf[16];
  std::memset(buf, 'x', sizeof buf);
  int32_t status = 77;
  uint32_t size = sizeof buf;
  const QVNET_HANDLE stranger = login_ + 64;  // never dereferenced: not in the list
  struct Case {
    const char* what;
    int32_t got;
    uint32_t want;
  } cases[] = {
      {"get, null request", NewConfig().GetNewDevConfig(login_, nullptr, buf, sizeof buf, &status, kWait),
       QVNET_ERROR_INVALID_ARG},
      {"get, null reply", NewConfig().GetNewDevConfig(login_, kRequest, nullptr, 16, &status, kWait),
       QVNET_ERROR_INVALID_ARG},
      {"get, unknown login", NewConfig().GetNewDevConfig(stranger, kRequest, buf, sizeof buf, &status, kWait),
       QVNET_ERROR_INVALID_HANDLE},
      {"get, null login", NewConfig().GetNewDevConfig(0, kRequest, buf, sizeof buf, &status, kWait),
       QVNET_ERROR_INVALID_HANDLE},
      {"set, null request", NewConfig().SetNewDevConfig(login_, nullptr, 0, &status, nullptr, kWait),
       QVNET_ERROR_INVALID_ARG},
      {"set, unknown login", NewConfig().SetNewDevConfig(stranger, kRequest, 0, &status, nullptr, kWait),
       QVNET_ERROR_INVALID_HANDLE},
      {"rpc get, null size", F6Config().GetConfig(login_, kRequest, buf, nullptr, &status, kWait),
       QVNET_ERROR_INVALID_ARG},
      {"rpc get, unknown login", F6Config().GetConfig(stranger, kRequest, buf, &size, &status, kWait),
       QVNET_ERROR_INVALID_HANDLE},
      {"rpc set, null request", F6Config().SetConfig(login_, nullptr, 0, &status, nullptr, kWait),
       QVNET_ERROR_INVALID_ARG},
      {"exchange, null login", NewConfig().SendJsonRequest(0, 0, kRequest, buf, 16, nullptr, nullptr, nullptr, 10),
       QVNET_ERROR_INVALID_ARG},
  };
  for (const Case& c : cases) EXPECT_EQ(static_cast<uint32_t>(c.got), c.want) << c.what;
  EXPECT_EQ(status, 77);  // argument and login failures write no status
  EXPECT_TRUE(Sent(chan_json).empty());
  EXPECT_TRUE(Sent(chan_json_rpc).empty());
}

TEST_F(JsonChannelTest, ExportsRecordFailuresAndDropTheirReference) {
  AnswerWithText("{\"x\":1}");
  char buf[32];
  int32_t status = -5;
  ASSERT_TRUE(QVNET_GetNewDevConfig(login_, kRequest, buf, sizeof buf, &status, kWait));
  EXPECT_STREQ(buf, "{\"x\":1}");
  EXPECT_EQ(status, 0);
  EXPECT_EQ(qvsim::refs(session_), 1);  // only the list's reference is left

  const QVNET_HANDLE stranger = login_ + 64;
  EXPECT_FALSE(QVNET_GetNewDevConfig(stranger, kRequest, buf, sizeof buf, &status, kWait));
  EXPECT_EQ(LastError(), QVNET_ERROR_INVALID_HANDLE);
  EXPECT_FALSE(QVNET_SetNewDevConfig(stranger, kRequest, 0, &status, nullptr, kWait));
  EXPECT_EQ(LastError(), QVNET_ERROR_INVALID_HANDLE);
  EXPECT_FALSE(QVNET_ListenRevLink(stranger, nullptr, 0));
  EXPECT_EQ(LastError(), QVNET_ERROR_INVALID_HANDLE);
  EXPECT_FALSE(QVNET_StopRevLink(stranger));
  EXPECT_EQ(LastError(), QVNET_ERROR_INVALID_HANDLE);

  qvsim::JsonReply refused;
  refused.status = 6;
  refused.detail = 3;
  AnswerWith(refused);
  int32_t detail = 0;
  EXPECT_FALSE(QVNET_SetNewDevConfig(login_, kRequest, 0, &status, &detail, kWait));
  EXPECT_EQ(LastError(), QVNET_ERROR_JSON_STATUS6);
  EXPECT_EQ(status, 6);
  EXPECT_EQ(detail, 3);
  EXPECT_FALSE(QVNET_GetNewDevConfig(login_, nullptr, buf, sizeof buf, &status, kWait));
  EXPECT_EQ(LastError(), QVNET_ERROR_INVALID_ARG);
  EXPECT_EQ(qvsim::refs(session_), 1);
}

TEST_F(JsonChannelTest, RequestsCarryTheTextAndFreshSequenceNumbers) {
  AnswerWithText("{}");
  char buf[8];
  GetManager().SetPacketSequenceForTest(41);
  ASSERT_EQ(NewConfig().GetNewDevConfig(login_, kRequest, buf, sizeof buf, nullptr, kWait), 0);
  ASSERT_EQ(NewConfig().SetNewDevConfig(login_, kRequest, 0, nullptr, nullptr, kWait), 0);
  const std::vector<qvsim::JsonRecord> recs = qvsim::json_records(device_);
  ASSERT_EQ(recs.size(), 2u);
  EXPECT_EQ(recs[0].sequence, 42u);
  EXPECT_EQ(recs[1].sequence, 43u);
  EXPECT_EQ(recs[0].text, kRequest);
  EXPECT_EQ(recs[0].reply_size, sizeof buf);
  EXPECT_EQ(recs[1].reply_size, qvjson::kJsonSetReplyBufferSize);
}

TEST_F(JsonChannelTest, ConcurrentRequestsEachGetTheirOwnReply) {
  // The device echoes the request's "Name".
  qvsim::json_set_responder(device_, [](const std::string& req, qvsim::JsonReply* out) {
    out->text = req;
    out->chunk_size = 7;
    return true;
  });
  std::atomic<int> failures{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 6; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < 10; ++i) {
        const std::string req = "{\"Request\":{\"Name\":\"T" + std::to_string(t) + "_" + std::to_string(i) + "\"}}";
        char buf[128];
        if (NewConfig().GetNewDevConfig(login_, req.c_str(), buf, sizeof buf, nullptr, kWait) != 0 ||
            req != buf) {
          ++failures;
        }
      }
    });
  }
  for (auto& th : threads) th.join();
  EXPECT_EQ(failures.load(), 0);
}

// ---- reverse link -------------------------------------------------------------------

struct Notice {
  int32_t reserved;
  std::string ip;
  int32_t port;
  int32_t ret;
  QVNET_USER user;
};
std::mutex g_noticeMutex;
std::vector<Notice> g_notices;

int32_t QVNET_CALL OnRevLink(int32_t reserved, QVNET_REVLINK_INFO* info, QVNET_USER user) {
  std::lock_guard<std::mutex> lk(g_noticeMutex);
  const bool zero_tail = AllZero(reinterpret_cast<const char*>(info->reserved), sizeof info->reserved);
  g_notices.push_back({reserved, std::string(info->ip), info->port, zero_tail ? info->ret : -999, user});
  return 1;
}

class RevLinkTest : public JsonDeviceTest {
 protected:
  void SetUp() override {
    JsonDeviceTest::SetUp();
    std::lock_guard<std::mutex> lk(g_noticeMutex);
    g_notices.clear();
  }
  void TearDown() override {
    QVNET_StopRevLink(login_);
    JsonDeviceTest::TearDown();
  }
  std::vector<Notice> Deliver(const std::string& text) {
    qvsim::json_notify(device_, text);
    EXPECT_TRUE(qvsim::flush(device_));
    std::lock_guard<std::mutex> lk(g_noticeMutex);
    std::vector<Notice> out;
    out.swap(g_notices);
    return out;
  }
};

TEST_F(RevLinkTest, NotificationReachesTheHost) {
  ASSERT_TRUE(QVNET_ListenRevLink(login_, OnRevLink, 0x1234));
  std::vector<Notice> got =
      Deliver("{\"Notify\":{\"Name\":\"REVERSE_INFO\"},\"ip\":\"10.1.2.3\",\"port\":6060,\"ret\":1,\"x\":[1]}");
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].reserved, 0);
  EXPECT_EQ(got[0].ip, "10.1.2.3");
  EXPECT_EQ(got[0].port, 6060);
  EXPECT_EQ(got[0].ret, 1);
  EXPECT_EQ(got[0].user, 0x1234u);

  const std::vector<qvsim::JsonRecord> recs = qvsim::json_records(device_);
  ASSERT_EQ(recs.size(), 1u);
  EXPECT_EQ(recs[0].mode, 1u);
  EXPECT_EQ(recs[0].sequence, 0u);
  EXPECT_EQ(recs[0].reply_size, CDevNewConfig::kListenBufferSize);
}

TEST_F(RevLinkTest, MissingMembersReadAsEmptyAndZero) {
  ASSERT_TRUE(QVNET_ListenRevLink(login_, OnRevLink, 0));
  std::vector<Notice> got = Deliver("{\"Notify\":{\"Name\":\"REVERSE_INFO\"}}");
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].ip, "");
  EXPECT_EQ(got[0].port, 0);
  EXPECT_EQ(got[0].ret, 0);
}

TEST_F(RevLinkTest, ForeignOrMalformedNotificationsAreIgnored) {
  ASSERT_TRUE(QVNET_ListenRevLink(login_, OnRevLink, 0));
  const char* const ignored[] = {
      "{\"Notify\":{\"Name\":\"REVERSE_INFO \"},\"ip\":\"1.1.1.1\"}",
      "{\"Name\":\"REVERSE_INFO\",\"ip\":\"1.1.1.1\"}",
      "{\"Notify\":{\"Name\":\"reverse_info\"}}",
      "{\"Notify\":\"REVERSE_INFO\"}",
      "{\"Notify\":{\"Name\":[\"REVERSE_INFO\"]}}",
      "{\"Notify\":{\"Name\":\"REVERSE_INFO\"}",
      "not json",
      "[{\"Notify\":{\"Name\":\"REVERSE_INFO\"}}]",
      "{\"Notify\":{\"Name\":\"REVERSE_INFO\"},\"ip\":17}",
      "{\"Notify\":{\"Name\":\"REVERSE_INFO\"},\"port\":\"80\"}",
      "{\"Notify\":{\"Name\":\"REVERSE_INFO\"},\"ret\":4294967296}",
      "",
  };
  for (const char* text : ignored) EXPECT_TRUE(Deliver(text).empty()) << text;
  // The listener stays open and takes the next good one.
  EXPECT_EQ(Deliver("{\"Notify\":{\"Name\":\"REVERSE_INFO\"},\"port\":1}").size(), 1u);
}

// A notification without a length is read only from the listener's own buffer;
// from any other pointer it is empty, so nothing is read past the device's bytes.
TEST_F(RevLinkTest, NotificationWithoutLengthIsReadOnlyFromTheListenBuffer) {
  ASSERT_TRUE(QVNET_ListenRevLink(login_, OnRevLink, 0));
  const std::string text = "{\"Notify\":{\"Name\":\"REVERSE_INFO\"},\"port\":7}";
  struct Case {
    int32_t length;
    bool inListenBuffer;
    size_t delivered;
  };
  const Case cases[] = {{0, false, 0}, {-1, false, 0}, {0, true, 1}, {-1, true, 1},
                        {static_cast<int32_t>(text.size()), false, 1}, {5, false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.length) + (c.inListenBuffer ? " listen buffer" : " engine buffer"));
    ASSERT_EQ(qvsim::json_notify_with_length(device_, text, c.length, c.inListenBuffer), 1);
    ASSERT_TRUE(qvsim::flush(device_));
    std::lock_guard<std::mutex> lk(g_noticeMutex);
    EXPECT_EQ(g_notices.size(), c.delivered);
    if (!g_notices.empty()) {
      EXPECT_EQ(g_notices[0].port, 7);
    }
    g_notices.clear();
  }
}

TEST_F(RevLinkTest, LongAddressIsCutToTheField) {
  ASSERT_TRUE(QVNET_ListenRevLink(login_, OnRevLink, 0));
  const std::string ip(300, '7');
  std::vector<Notice> got = Deliver("{\"Notify\":{\"Name\":\"REVERSE_INFO\"},\"ip\":\"" + ip + "\"}");
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].ip, std::string(255, '7'));
}

TEST_F(RevLinkTest, SecondListenReplacesTheFirstAndStopCloses) {
  ASSERT_TRUE(QVNET_ListenRevLink(login_, OnRevLink, 1));
  ASSERT_TRUE(QVNET_ListenRevLink(login_, OnRevLink, 2));
  EXPECT_EQ(qvsim::json_listeners(device_), 1);
  std::vector<Notice> got = Deliver("{\"Notify\":{\"Name\":\"REVERSE_INFO\"}}");
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].user, 2u);

  ASSERT_TRUE(QVNET_StopRevLink(login_));
  EXPECT_EQ(qvsim::json_listeners(device_), 0);
  EXPECT_TRUE(Deliver("{\"Notify\":{\"Name\":\"REVERSE_INFO\"}}").empty());
  EXPECT_TRUE(QVNET_StopRevLink(login_));  // none open: still TRUE
}

TEST_F(RevLinkTest, StopLeavesRequestsInFlightAlone) {
  ASSERT_TRUE(QVNET_ListenRevLink(login_, OnRevLink, 0));
  qvsim::JsonReply slow;
  slow.text = "{\"slow\":1}";
  slow.delay_ms = 1000;
  AnswerWith(slow);
  char buf[32];
  auto requests = [&] {
    size_t n = 0;
    for (const qvsim::JsonRecord& r : qvsim::json_records(device_)) n += r.mode == 0 ? 1 : 0;
    return n;
  };
  const size_t before = requests();
  // The stop comes once the device has the request, while its answer is on the way.
  std::thread stopper([&] {
    qvtest::Eventually([&] { return requests() != before; });
    QVNET_StopRevLink(login_);
  });
  EXPECT_EQ(NewConfig().GetNewDevConfig(login_, kRequest, buf, sizeof buf, nullptr, kWait), 0);
  stopper.join();
  EXPECT_STREQ(buf, "{\"slow\":1}");
  EXPECT_EQ(qvsim::json_listeners(device_), 0);
}

// Two devices' listeners, each device with notifications of its own address.
class TwoDeviceRevLinkTest : public RevLinkTest {
 protected:
  void SetUp() override {
    RevLinkTest::SetUp();
    qvsim::DeviceConfig cfg = qvsim::device_config(device_);
    cfg.port = 5071;
    other_ = qvsim::add_device(cfg);
    otherLogin_ = Login("127.0.0.1", cfg.port);
    ASSERT_NE(otherLogin_, 0);
    ASSERT_TRUE(QVNET_ListenRevLink(login_, OnRevLink, 1));
    ASSERT_TRUE(QVNET_ListenRevLink(otherLogin_, OnRevLink, 2));
  }
  void TearDown() override {
    if (otherLogin_ != 0) {
      QVNET_StopRevLink(otherLogin_);
      Logout(otherLogin_);
    }
    RevLinkTest::TearDown();
  }
  static std::string Text(int32_t user) {
    return "{\"Notify\":{\"Name\":\"REVERSE_INFO\"},\"ip\":\"10.0.0." + std::to_string(user) + "\"}";
  }
  // Every notice carries the address of the device whose listener has that user.
  static void ExpectOwnTexts(size_t count) {
    std::lock_guard<std::mutex> lk(g_noticeMutex);
    ASSERT_EQ(g_notices.size(), count);
    for (const Notice& n : g_notices) EXPECT_EQ(n.ip, "10.0.0." + std::to_string(n.user));
  }
  qvsim::DeviceId other_ = 0;
  QVNET_HANDLE otherLogin_ = 0;
};

// Both devices receive a notification into their listeners' buffers before either
// calls back: each device's notification still reaches the host with its own text.
TEST_F(TwoDeviceRevLinkTest, EachListenerReceivesIntoItsOwnBuffer) {
  ASSERT_EQ(qvsim::json_receive_in_listen_buffer(device_, Text(1)), 1);
  ASSERT_TRUE(qvsim::flush(device_));
  ASSERT_EQ(qvsim::json_receive_in_listen_buffer(other_, Text(2)), 1);
  ASSERT_TRUE(qvsim::flush(other_));
  ASSERT_EQ(qvsim::json_notify_received(device_, 0), 1);
  ASSERT_EQ(qvsim::json_notify_received(other_, 0), 1);
  ASSERT_TRUE(qvsim::flush(device_));
  ASSERT_TRUE(qvsim::flush(other_));
  ExpectOwnTexts(2);
}

// Both devices' engine threads fill their listeners' buffers at the same time.
TEST_F(TwoDeviceRevLinkTest, NotificationsOfTwoDevicesAtOnceKeepTheirTexts) {
  constexpr int kEach = 200;
  for (int i = 0; i < kEach; ++i) {
    ASSERT_EQ(qvsim::json_notify_with_length(device_, Text(1), 0, true), 1);
    ASSERT_EQ(qvsim::json_notify_with_length(other_, Text(2), 0, true), 1);
  }
  ASSERT_TRUE(qvsim::flush(device_, 20000));
  ASSERT_TRUE(qvsim::flush(other_, 20000));
  ExpectOwnTexts(2 * kEach);
}

// A device's close (its logout) closes its listener and lets its buffer go; a later
// listener on the device works as the first did.
TEST_F(TwoDeviceRevLinkTest, CloseDeviceEndsTheListenerAndAListenAfterItWorks) {
  ASSERT_EQ(GetManager().m_pDevNewConfig->CloseDevice(otherLogin_), 0);
  EXPECT_EQ(qvsim::json_listeners(other_), 0);
  EXPECT_EQ(qvsim::json_listeners(device_), 1) << "the other device's listener stays";
  ASSERT_TRUE(QVNET_ListenRevLink(otherLogin_, OnRevLink, 2));
  ASSERT_EQ(qvsim::json_notify_with_length(other_, Text(2), 0, true), 1);
  ASSERT_TRUE(qvsim::flush(other_));
  ExpectOwnTexts(1);
}

TEST_F(RevLinkTest, NullCallbackDropsNotifications) {
  ASSERT_TRUE(QVNET_ListenRevLink(login_, nullptr, 0));
  EXPECT_EQ(qvsim::json_listeners(device_), 1);
  EXPECT_TRUE(Deliver("{\"Notify\":{\"Name\":\"REVERSE_INFO\"}}").empty());
}

TEST_F(RevLinkTest, RefusedListenerGivesBufferTooSmall) {
  qvsim::Fault fault;
  fault.refuse_open = true;
  qvsim::set_fault(device_, chan_json, fault);
  EXPECT_FALSE(QVNET_ListenRevLink(login_, OnRevLink, 0));
  EXPECT_EQ(LastError(), QVNET_ERROR_BUFFER_TOO_SMALL);
}

}  // namespace
