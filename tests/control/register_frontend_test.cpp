// Registration-server control and front-end operation through their exports.
#include <atomic>
#include <future>
#include <mutex>

#include "control/control_fixture.h"
#include "engine/qvdvr.h"
#include "support/bounded_call.h"

namespace ctltest {
namespace {

using RegisterTest = ControlTest;

TEST_F(RegisterTest, QueryReadsEveryConnectionAtItsIndex) {
  qvsim::set_text_reply(device_, 266,
                        {0,
                         "ConnectionID:11\r\nConnectionID:12\r\nConnectionID:13\r\nRegState:Success\r\n"
                         "RegState:no\r\nRegState:success\r\n",
                         0});
  qvsim::set_text_responder(device_, 267, [](const std::string& body) {
    if (body == "12") return qvsim::TextReply{-1, "", 0};  // this detail fails
    if (body == "13") return qvsim::TextReply{0, "Addr:10.0.0.13.long.name.x\r\nport:9013\r\nState:Pending\r\n", 0};
    return qvsim::TextReply{0, "Addr:10.0.0.11\r\nport:9011\r\nState:Success\r\n", 0};
  });
  QVNET_REG_SERVER_INFO info;
  std::memset(&info, 0x5A, sizeof info);
  ASSERT_TRUE(QVNET_QueryControlRegServerInfo(login_, &info, 500));
  EXPECT_EQ(info.dwCount, 2u);
  EXPECT_EQ(info.stEntries[0].dwConnectionId, 11u);
  EXPECT_STREQ(info.stEntries[0].szAddress, "10.0.0.11");
  EXPECT_EQ(info.stEntries[0].dwPort, 9011u);
  EXPECT_EQ(info.stEntries[0].dwState, 1u);
  EXPECT_EQ(info.stEntries[1].dwConnectionId, 0u) << "its detail failed: only the state";
  EXPECT_EQ(info.stEntries[1].dwState, 0u);
  EXPECT_EQ(info.stEntries[2].dwConnectionId, 13u);
  EXPECT_STREQ(info.stEntries[2].szAddress, "10.0.0.13.long.") << "cut to 15";
  EXPECT_EQ(info.stEntries[2].dwState, 2u) << "registered, the connection not up";
  EXPECT_EQ(info.reserved[0], 0);

  qvsim::set_text_responder(device_, 267, [](const std::string&) { return qvsim::TextReply{0, "Addr:1.2.3.4\r\n", 0}; });
  EXPECT_FALSE(QVNET_QueryControlRegServerInfo(login_, &info, 500));
  EXPECT_EQ(QVNET_GetLastError(), U(QVNET_ERROR_BAD_REPLY));
  qvsim::set_text_reply(device_, 266, {-1, "", 0});
  EXPECT_FALSE(QVNET_QueryControlRegServerInfo(login_, &info, 500));
  EXPECT_EQ(QVNET_GetLastError(), U(QVNET_ERROR_QUERY_REG_SERVER));
  EXPECT_FALSE(QVNET_QueryControlRegServerInfo(login_, nullptr, 500));
  EXPECT_EQ(QVNET_GetLastError(), U(QVNET_ERROR_INVALID_ARG));
}

TEST_F(RegisterTest, ConnectRegisterAndDisconnect) {
  qvsim::set_text_responder(device_, 277, [](const std::string& body) {
    return qvsim::TextReply{0, body.rfind("Port\r\n", 0) == 0 ? "ConnectionID:7\r\n" : "", 0};
  });
  std::atomic<int> polls{0};
  qvsim::set_text_responder(device_, 267, [&](const std::string&) {
    return qvsim::TextReply{0, ++polls < 3 ? "State:Connecting\r\n" : "State:SUCCESS\r\n", 0};
  });
  EXPECT_EQ(QVNET_ControlConnectServer(login_, "192.168.100.200", 8000, 5000), 7);
  EXPECT_EQ(polls.load(), 3) << "polled until connected";
  bool found = false;
  for (const qvsim::TextRecord& t : qvsim::texts(device_))
    if (t.request_id == 277) found = t.body == "Port\r\n192.168.100.200\r\n8000";
  EXPECT_TRUE(found);
  polls = 0;
  EXPECT_EQ(QVNET_ControlConnectServer(login_, "10.0.0.1", 8000, 0), 7) << "no poll with a time of 0";
  EXPECT_EQ(polls.load(), 0);
  EXPECT_EQ(QVNET_ControlConnectServer(login_, "192.168.100.2001", 8000, 0), 0) << "16 characters";
  EXPECT_EQ(QVNET_GetLastError(), U(QVNET_ERROR_INVALID_ARG));

  qvsim::set_text_reply(device_, 268, {0, "", 0});
  EXPECT_TRUE(QVNET_ControlRegisterServer(login_, 7, 500));
  EXPECT_EQ(qvsim::texts(device_).back().number, 7u);
  EXPECT_FALSE(QVNET_ControlRegisterServer(login_, 0, 500));
  qvsim::set_text_reply(device_, 268, {-1, "", 0});
  EXPECT_FALSE(QVNET_ControlRegisterServer(login_, 7, 500));

  qvsim::set_text_reply(device_, 278, {0, "", 0});
  EXPECT_TRUE(QVNET_ControlDisconnectRegServer(login_, 7));
  EXPECT_EQ(qvsim::texts(device_).back().body, "Port\r\n7");
  EXPECT_FALSE(QVNET_ControlDisconnectRegServer(login_, -1));

  // An id beyond 32 bits is none (it would wrap to 7).
  qvsim::set_text_reply(device_, 277, {0, "ConnectionID:4294967303\r\n", 0});
  EXPECT_EQ(QVNET_ControlConnectServer(login_, "10.0.0.1", 8000, 0), 0);
}

TEST_F(RegisterTest, ConnectThatNeverSucceedsEndsWithZeroAndATimeOut) {
  qvsim::set_text_reply(device_, 277, {0, "ConnectionID:7\r\n", 0});
  std::atomic<int> polls{0};
  qvsim::set_text_responder(device_, 267, [&](const std::string&) {
    ++polls;
    return qvsim::TextReply{0, "State:Failed\r\n", 0};
  });
  EXPECT_EQ(QVNET_ControlConnectServer(login_, "10.0.0.1", 8000, 500), 0);
  EXPECT_EQ(QVNET_GetLastError(), U(QVNET_ERROR_TIMEOUT));
  EXPECT_GE(polls.load(), 1);
  EXPECT_LE(polls.load(), 50) << "the state is asked with pauses, not in a busy loop";

  polls = 0;  // a state that turns to success within the time still gives the id
  qvsim::set_text_responder(device_, 267, [&](const std::string&) {
    return qvsim::TextReply{0, ++polls < 2 ? "State:Failed\r\n" : "State:Success\r\n", 0};
  });
  EXPECT_EQ(QVNET_ControlConnectServer(login_, "10.0.0.1", 8000, 5000), 7);
}

struct Values {
  std::mutex lock;
  std::vector<std::pair<int32_t, int32_t>> got;
};

void QVNET_CALL OnFrontEnd(int32_t a, int32_t b, QVNET_USER user) {
  Values* v = reinterpret_cast<Values*>(user);
  std::lock_guard<std::mutex> lk(v->lock);
  v->got.emplace_back(a, b);
}

using FrontEndTest = ControlTest;

TEST_F(FrontEndTest, WaitsForTheStatusAndPassesTheValues) {
  Values values;
  QVNET_SetFrontEndOperateCallback(OnFrontEnd, reinterpret_cast<QVNET_USER>(&values));
  qvsim::set_front_end(device_, 0, {{1, 2}, {3, 4}});
  EXPECT_FALSE(QVNET_SetFrontEndOperate(login_, 1, 9, 0)) << "no wait: 0, channel open";
  EXPECT_EQ(qvsim::open_channels(device_, chan_front_end), 1);
  ASSERT_TRUE(WaitFor([&] {
    std::lock_guard<std::mutex> lk(values.lock);
    return values.got.size() == 2;
  }));
  EXPECT_EQ(values.got[1], std::make_pair(3, 4));
  EXPECT_TRUE(QVNET_SetFrontEndOperate(login_, 1, 9, 1));
  EXPECT_EQ(qvsim::open_channels(device_, chan_front_end), 1) << "the first channel was closed";
  qvsim::set_front_end(device_, 3, {});
  EXPECT_FALSE(QVNET_SetFrontEndOperate(login_, 0, 0, 1));
  EXPECT_FALSE(QVNET_SetFrontEndOperate(0x42, 0, 0, 1));
  EXPECT_EQ(QVNET_GetLastError(), U(QVNET_ERROR_INVALID_HANDLE));
  QVNET_SetFrontEndOperateCallback(nullptr, 0);
  EXPECT_TRUE(QVNET_Logout(login_));
  login_ = 0;
  EXPECT_EQ(qvsim::open_channels(chan_front_end), 0) << "logout closes it";
}

// The host's front-end callback as a function (run on the engine's thread).
struct OnValues {
  std::function<void(int32_t, int32_t)> run;
  static void QVNET_CALL Callback(int32_t a, int32_t b, QVNET_USER user) { reinterpret_cast<OnValues*>(user)->run(a, b); }
};

// A front-end callback that sets the operation again while a host thread's set or
// logout closes the callback's channel (which waits for the callback): neither waits
// for the other. A set on the callback's own login is carried out by the call running
// there before it returns; during a logout it is dropped.
TEST_F(FrontEndTest, ACallbackSetsWhileAnotherCallClosesItsChannel) {
  qvsim::DeviceConfig cfg;
  cfg.port = 5061;
  const qvsim::DeviceId other = qvsim::add_device(cfg);
  const QVNET_HANDLE login2 = QVNET_Login("127.0.0.1", 5061, "admin", "admin", nullptr, nullptr);
  ASSERT_NE(login2, 0);
  const struct {
    const char* name;
    bool logout;     // the host thread logs out, else it sets again
    bool setsOther;  // the callback sets on the other login, else on its own
    int32_t opens;   // front-end opens on the first device in all
  } cases[] = {
      {"a set on the same login", false, false, 3},
      {"a set on another login", false, true, 2},
      {"a logout", true, false, 1},  // last: the login goes
  };
  qvsim::set_front_end(device_, 0, {{1, 2}, {3, 4}});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const int32_t opensBefore = qvsim::front_end_opens(device_);
    const int32_t otherOpensBefore = qvsim::front_end_opens(other);
    std::atomic<bool> once{false};
    std::promise<void> entered, returned;
    std::promise<int32_t> closes;  // the close count before the host thread's call
    std::shared_future<int32_t> closesBefore = closes.get_future().share();
    OnValues values;
    values.run = [&](int32_t, int32_t) {
      if (once.exchange(true)) return;
      entered.set_value();
      // The host thread's call has reached the close of this channel.
      if (closesBefore.wait_for(std::chrono::seconds(10)) != std::future_status::ready) return;
      EXPECT_TRUE(qvsim::wait_calls("close", closesBefore.get() + 1, 10000));
      EXPECT_FALSE(QVNET_SetFrontEndOperate(c.setsOther ? login2 : login_, 1, 7, 0));
      returned.set_value();
    };
    QVNET_SetFrontEndOperateCallback(&OnValues::Callback, reinterpret_cast<QVNET_USER>(&values));
    EXPECT_FALSE(QVNET_SetFrontEndOperate(login_, 1, 1, 0));
    ASSERT_EQ(entered.get_future().wait_for(std::chrono::seconds(10)), std::future_status::ready);
    closes.set_value(qvsim::calls("close"));
    EXPECT_TRUE(qvtest::FinishesWithin(20000, c.name, [&] {
      if (c.logout)
        EXPECT_TRUE(QVNET_Logout(login_));
      else
        EXPECT_FALSE(QVNET_SetFrontEndOperate(login_, 1, 2, 0));
      returned.get_future().wait();
    }));
    QVNET_SetFrontEndOperateCallback(nullptr, 0);
    // A delivery that read the callback before it was cleared may still be running:
    // once the deliveries due have run, none touches this case's callback state.
    qvsim::flush(device_, 10000);
    qvsim::flush(other, 10000);
    EXPECT_EQ(qvsim::front_end_opens(device_) - opensBefore, c.opens);
    EXPECT_EQ(qvsim::open_channels(device_, chan_front_end), c.logout ? 0 : 1);
    EXPECT_EQ(qvsim::front_end_opens(other) - otherOpensBefore, c.setsOther ? 1 : 0);
    if (c.logout) login_ = 0;
  }
  EXPECT_TRUE(QVNET_Logout(login2));
}

}  // namespace
}  // namespace ctltest
