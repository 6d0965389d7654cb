// Special logins and the P2P state services through the public API against the
// stand-in: the P2P login with its UPnP fall-back and built-in account, the logins
// whose media go to the configured addresses, the P2P state codes, the P2P link words
// and the polling of P2P ids.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/manager.h"
#include "core/p2p_deal.h"
#include "platform/debug_output.h"
#include "qvdvr/qvdvr_p2p_sim.h"
#include "qvdvr/qvdvr_services_sim.h"
#include "qvdvr/qvdvr_sim.h"
#include "qvnetsdk.h"
#include "support/eventually.h"

namespace {

constexpr const char* kId = "0A1b2C3d";
constexpr uint16_t kP2PPort = 5071;

QVNET_NETWORK_PARAM Defaults() {
  QVNET_NETWORK_PARAM p{};
  p.nWaitTime = CManager::kDefaultWaitTime;
  p.nConnectTime = CManager::kDefaultConnectTime;
  p.nTryTimes = CManager::kDefaultTryTimes;
  p.nSubConnSpace = CManager::kDefaultSubConnSpace;
  p.nDevInfoTime = CManager::kDefaultDevInfoTime;
  p.nBufferSize = CManager::kDefaultBufferSize;
  p.nConnInfoTime = CManager::kDefaultConnInfoTime;
  return p;
}

class SpecialLoginTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qvsim::reset();
    Stop();
    QVNET_NETWORK_PARAM d = Defaults();
    QVNET_SetNetworkParam(&d);
    GetManager().SetPlayerCodeWaitForTest(500);
    ASSERT_TRUE(QVNET_InitEx(nullptr, 0, "127.0.0.1", 7000));
    qvsim::DeviceConfig cfg;
    cfg.port = kP2PPort;
    cfg.user = "tobrek";
    cfg.password = "p2p-pass";
    cfg.serial = "P2P-DEV-1";
    cfg.p2p_id = kId;
    p2p_device_ = qvsim::add_device(cfg);
  }
  void TearDown() override {
    Stop();
    QVNET_NETWORK_PARAM d = Defaults();
    QVNET_SetNetworkParam(&d);
    GetManager().SetPlayerCodeWaitForTest(0);
    const std::vector<std::string> v = qvsim::violations();
    EXPECT_TRUE(v.empty()) << (v.empty() ? std::string() : v.front());
    qvsim::reset();
  }
  static void Stop() {
    while (GetManager().GetInitRefCount() > 0) QVNET_Cleanup();
  }
  static QVNET_HANDLE P2PLogin(const char* id, int32_t* error, const char* password = "p2p-pass") {
    return QVNET_LoginEx(id, 0, "anyone", password, QVNET_LOGIN_EX_P2P, nullptr, nullptr, error);
  }
  static qvdvr_conn_info ConnInfo(QVNET_HANDLE login) {
    qvsim::Bytes b;
    qvdvr_conn_info c{};
    if (qvsim::attribute(LoginToDevice(login), info_conn_info, &b) && b.size() >= sizeof c)
      std::memcpy(&c, b.data(), sizeof c);
    return c;
  }
  static size_t PlainLogins() {
    size_t n = 0;
    for (const auto& r : qvsim::logins()) n += r.p2p ? 0 : 1;
    return n;
  }
  qvsim::DeviceId p2p_device_ = 0;
};

TEST_F(SpecialLoginTest, P2PLoginUsesTheAccountAndSettingsThatStay) {
  int32_t error = -1;
  QVNET_HANDLE login = P2PLogin(kId, &error);
  ASSERT_NE(login, 0) << std::hex << QVNET_GetLastError();
  EXPECT_EQ(error, 0);
  const qvsim::LoginRecord r = qvsim::logins().back();
  EXPECT_TRUE(r.p2p);
  EXPECT_EQ(r.address, kId);
  EXPECT_EQ(r.user, "tobrek");
  EXPECT_EQ(r.wait_ms, 8000);
  EXPECT_EQ(r.connect_ms, 3000);
  EXPECT_EQ(r.connect_tries, 3);
  EXPECT_EQ(r.subconn_space_ms, 100);
  const qvdvr_conn_info c = ConnInfo(login);
  EXPECT_EQ(c.conn_type, 3);
  EXPECT_STREQ(c.address1, kId);
  EXPECT_TRUE(QVNET_Logout(login));
  // Later logins of any kind keep the P2P timing.
  QVNET_HANDLE plain = QVNET_Login("127.0.0.1", 5050, "admin", "admin", nullptr, nullptr);
  ASSERT_NE(plain, 0);
  EXPECT_EQ(qvsim::logins().back().wait_ms, 8000);
  EXPECT_EQ(qvsim::logins().back().connect_tries, 3);
  EXPECT_TRUE(QVNET_Logout(plain));
}

TEST_F(SpecialLoginTest, BadP2PIdsWriteTwelveAndRecordInvalidArg) {
  const char* bad[] = {"0A1b2C3", "0A1b2C3g", "0A1b2C3d0", "", nullptr};
  for (const char* id : bad) {
    int32_t error = 0;
    QvSetLastError(0x1234);
    EXPECT_EQ(P2PLogin(id, &error), 0);
    EXPECT_EQ(error, 12) << (id ? id : "null");
    EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_INVALID_ARG) << (id ? id : "null");
  }
  // Without an error word the failure is recorded all the same.
  QvSetLastError(0x1234);
  EXPECT_EQ(P2PLogin("0A1b2C3g", nullptr), 0);
  EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_INVALID_ARG);
  EXPECT_EQ(qvsim::calls("login_p2p"), 0);
  // A null password is refused for every capability.
  QvSetLastError(0);
  EXPECT_EQ(P2PLogin(kId, nullptr, nullptr), 0);
  EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_INVALID_ARG);
}

TEST_F(SpecialLoginTest, UpnpFallBackLogsInAsAPlainLogin) {
  qvsim::P2PLoginScript s;
  s.reason = 5;
  qvsim::set_p2p_login(kId, s);
  // No error word: counted as a zero word.
  QVNET_HANDLE login = P2PLogin(kId, nullptr);
  ASSERT_NE(login, 0) << std::hex << QVNET_GetLastError();
  const qvsim::LoginRecord r = qvsim::logins().back();
  EXPECT_FALSE(r.p2p);
  EXPECT_EQ(r.address, "127.0.0.1");
  EXPECT_EQ(r.port, kP2PPort);
  EXPECT_EQ(r.special_capability, 0);
  EXPECT_EQ(r.connect_tries, 1);
  // No connection record was written: the engine's own stays.
  EXPECT_EQ(ConnInfo(login).conn_type, 1);
  EXPECT_TRUE(QVNET_Logout(login));
}

TEST_F(SpecialLoginTest, UpnpReasonEightRetriesP2POnceWithoutABuffer) {
  qvsim::P2PLoginScript s;
  s.reason = 6;
  s.upnp_address = "127.0.0.9";
  s.upnp_port = 7001;
  s.upnp_reason = 8;
  qvsim::set_p2p_login(kId, s);
  int32_t error = 0;
  EXPECT_EQ(P2PLogin(kId, &error), 0);
  EXPECT_EQ(qvsim::p2p_logins(kId, true), 1);
  EXPECT_EQ(qvsim::p2p_logins(kId, false), 1);
  EXPECT_EQ(error, 6);
  EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_LOGIN_REASON6);
  // Another reason of the plain login ends the call with that reason.
  s.upnp_reason = 4;
  qvsim::set_p2p_login(kId, s);
  error = 0;
  EXPECT_EQ(P2PLogin(kId, &error), 0);
  EXPECT_EQ(error, 4);
  EXPECT_EQ(qvsim::p2p_logins(kId, false), 1);
}

TEST_F(SpecialLoginTest, BadRepliesMakeNoUpnpAttempt) {
  struct Case {
    const char* name;
    std::string reply;
    bool no_nul;
  };
  const Case cases[] = {
      {"not json", "not json", false},
      {"no terminator", "{\"ip4address\":\"127.0.0.1\",\"wanport\":5071", true},
      {"not ipv4", "{\"ip4address\":\"::1\",\"wanport\":5071}", false},
      {"bad dotted", "{\"ip4address\":\"999.1.1.1\",\"wanport\":5071}", false},
      {"port 0", "{\"ip4address\":\"127.0.0.1\",\"wanport\":0}", false},
      {"port high", "{\"ip4address\":\"127.0.0.1\",\"wanport\":70000}", false},
      {"port text", "{\"ip4address\":\"127.0.0.1\",\"wanport\":\"5071\"}", false},
      {"array", "[1,2]", false},
      {"deep nesting", std::string(100, '[') + "1" + std::string(100, ']'), false},
      {"port beyond 64 bits", "{\"ip4address\":\"127.0.0.1\",\"wanport\":16397105843297379211}", false},
      {"port a huge real", "{\"ip4address\":\"127.0.0.1\",\"wanport\":1e300}", false},
  };
  for (const Case& c : cases) {
    qvsim::P2PLoginScript s;
    s.reason = 5;
    s.raw = true;
    s.raw_reply = c.reply;
    s.no_nul = c.no_nul;
    qvsim::set_p2p_login(kId, s);
    const size_t before = PlainLogins();
    int32_t error = 0;
    EXPECT_EQ(P2PLogin(kId, &error), 0) << c.name;
    EXPECT_EQ(error, 5) << c.name;
    EXPECT_EQ(PlainLogins(), before) << c.name;
  }
  // A nonzero word in the caller's error word also keeps the UPnP path shut.
  qvsim::P2PLoginScript s;
  s.reason = 5;
  qvsim::set_p2p_login(kId, s);
  const size_t before = PlainLogins();
  int32_t error = 3;
  EXPECT_EQ(P2PLogin(kId, &error), 0);
  EXPECT_EQ(PlainLogins(), before);
}

TEST_F(SpecialLoginTest, UpnpReplyFillingTheWholeBufferIsShownWithinIt) {
  // A good reply followed by padding up to the last byte of the reply buffer, with no
  // terminator: it is read and shown, and the debug line holds exactly its bytes.
  const std::string json = "{\"ip4address\":\"127.0.0.1\",\"wanport\":5071}";
  qvsim::P2PLoginScript s;
  s.reason = 5;
  s.raw = true;
  s.raw_reply = json;
  s.no_nul = true;
  qvsim::set_p2p_login(kId, s);
  QvDebugCapture capture;
  int32_t error = 0;
  const QVNET_HANDLE login = P2PLogin(kId, &error);
  const std::string expected = "qvnetsdk upnp " + json + std::string(1024 - json.size(), 'x') + "\n";
  EXPECT_TRUE(capture.Has(expected));
  if (login != 0) {
    EXPECT_TRUE(QVNET_Logout(login));
  }
}

TEST_F(SpecialLoginTest, NetworkConfigurationLogins) {
  struct Case {
    int32_t cap;
    uint32_t size;
    bool ok;
    int32_t type;
  };
  const Case cases[] = {{3, 164, true, 2}, {3, 96, true, 2}, {3, 88, true, 2}, {3, 100, false, 0},
                        {4, 164, true, 1}, {4, 100, false, 0}};
  for (const Case& c : cases) {
    qvsim::NetCfgAddresses a;
    a.mapped[0] = "10.0.0.1";
    a.mapped_port[0] = 6001;
    a.mapped[1] = "10.0.0.2";
    a.mapped_port[1] = 6002;
    a.mapped[2] = "10.0.0.3";
    a.mapped_port[2] = 6003;
    qvsim::set_net_config(qvsim::default_device(), a, c.size);
    int32_t error = -1;
    QvSetLastError(0);
    QVNET_HANDLE login = QVNET_LoginEx("127.0.0.1", 5050, "admin", "admin", c.cap, nullptr, nullptr, &error);
    if (!c.ok) {
      EXPECT_EQ(login, 0) << c.cap << "/" << c.size;
      EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_GETCFG_NET);
      EXPECT_EQ(GetManager().GetLoggedInDeviceCount(), 0u);
      continue;
    }
    ASSERT_NE(login, 0) << c.cap << "/" << c.size << std::hex << " " << QVNET_GetLastError();
    EXPECT_EQ(qvsim::logins().back().special_capability, c.cap);
    const qvdvr_conn_info ci = ConnInfo(login);
    EXPECT_EQ(ci.conn_type, c.type) << c.size;
    if (c.cap == 3 && c.size == 164) {
      EXPECT_STREQ(ci.address1, "10.0.0.1");
      EXPECT_STREQ(ci.address3, "10.0.0.3");
    }
    if (c.cap == 3 && c.size == 96) {
      EXPECT_STRNE(ci.address3, "10.0.0.3");  // beyond a 96-byte block
    }
    EXPECT_TRUE(QVNET_Logout(login));
  }
}

TEST_F(SpecialLoginTest, HostNamesResolveForOtherCapabilities) {
  QVNET_HANDLE login = QVNET_LoginEx("localhost", 5050, "admin", "admin", 0, nullptr, nullptr, nullptr);
  ASSERT_NE(login, 0);
  EXPECT_EQ(qvsim::logins().back().address, "127.0.0.1");
  EXPECT_TRUE(QVNET_Logout(login));
  QvSetLastError(0);
  EXPECT_EQ(QVNET_LoginEx(nullptr, 5050, "admin", "admin", 0, nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_INVALID_ARG);
}

TEST_F(SpecialLoginTest, P2PStateCodes) {
  struct Case {
    int32_t answer;
    QVNET_BOOL result;
    uint32_t recorded;  // 0x5555 = left as it was
  };
  const Case cases[] = {{0, TRUE, 0x5555},
                        {3, TRUE, 0x5555},
                        {-101, FALSE, QVNET_ERROR_BUFFER_TOO_SMALL},
                        {-100, FALSE, QVNET_ERROR_INVALID_ARG},
                        {-3, FALSE, QVNET_ERROR_SYSTEM},
                        {-2, FALSE, 0xFFFFFFFFu},
                        {-1, FALSE, QVNET_ERROR_P2P_NO_STATE},
                        {-50, FALSE, 0x5555}};
  for (const Case& c : cases) {
    qvsim::set_p2p_state(kId, c.answer);
    QvSetLastError(0x5555);
    EXPECT_EQ(QVNET_GetP2PDevState(kId, nullptr, 0), c.result) << c.answer;
    EXPECT_EQ(QVNET_GetLastError(), c.recorded) << c.answer;
  }
  char buffer[8];
  QvSetLastError(0);
  EXPECT_FALSE(QVNET_GetP2PDevState(kId, buffer, 0));
  EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_INVALID_ARG);
  EXPECT_FALSE(QVNET_GetP2PDevState(nullptr, nullptr, 0));
  // Without a P2P server the service is not there.
  Stop();
  ASSERT_TRUE(QVNET_InitEx(nullptr, 0, nullptr, 0));
  QvSetLastError(0);
  EXPECT_FALSE(QVNET_GetP2PDevState(kId, nullptr, 0));
  EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_NOT_INITIALIZED);
}

TEST_F(SpecialLoginTest, P2PLinkWords) {
  QVNET_HANDLE login = QVNET_Login("127.0.0.1", 5050, "admin", "admin", nullptr, nullptr);
  ASSERT_NE(login, 0);
  int32_t first = 0;
  uint32_t second = 0;
  qvsim::set_flux(qvsim::default_device(), 0, 11, 22);
  EXPECT_EQ(QVNET_GetP2PNetState(login, 0, &first, &second), 1);
  EXPECT_EQ(first, 22);
  EXPECT_EQ(second, 11u);
  qvsim::set_flux(qvsim::default_device(), 0, 11, 0);
  EXPECT_EQ(QVNET_GetP2PNetState(login, 0, &first, &second), -1);
  EXPECT_TRUE(QVNET_Logout(login));
  QvSetLastError(0);
  EXPECT_EQ(QVNET_GetP2PNetState(login, 0, &first, &second), 0);
  EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_INVALID_HANDLE);
}

// ---- polling ----------------------------------------------------------------------------

struct StateLog {
  std::mutex mu;
  std::condition_variable cv;
  std::vector<std::pair<std::string, int32_t>> calls;
  QVNET_USER user = 0;
  bool stopFromCallback = false;
};
StateLog* g_log = nullptr;

void QVNET_CALL OnState(const char* id, int32_t state, QVNET_USER user) {
  bool stop;
  {
    std::lock_guard<std::mutex> lk(g_log->mu);
    g_log->calls.emplace_back(id, state);
    g_log->user = user;
    stop = g_log->stopFromCallback;
  }
  g_log->cv.notify_all();
  if (stop) QVNET_P2PStopListen(nullptr, TRUE);
}

class P2PPollTest : public SpecialLoginTest {
 protected:
  void SetUp() override {
    SpecialLoginTest::SetUp();
    g_log = &log_;
  }
  void TearDown() override {
    QVNET_P2PStopListen(nullptr, TRUE);
    g_log = nullptr;
    SpecialLoginTest::TearDown();
  }
  bool WaitCalls(size_t n, int ms = 10000) {
    std::unique_lock<std::mutex> lk(log_.mu);
    return log_.cv.wait_for(lk, std::chrono::milliseconds(ms), [&] { return log_.calls.size() >= n; });
  }
  std::vector<int32_t> States() {
    std::lock_guard<std::mutex> lk(log_.mu);
    std::vector<int32_t> out;
    for (auto& c : log_.calls) out.push_back(c.second);
    return out;
  }
  CP2PDeal& Deal() { return *GetManager().m_pP2PDeal; }
  // Waits until the poll thread has made `n` more passes through its loop.
  bool WaitPasses(uint64_t n) {
    const uint64_t from = Deal().GetPassesForTest();
    return qvtest::Eventually([&] { return Deal().GetPassesForTest() >= from + n; });
  }
  StateLog log_;
};

TEST_F(P2PPollTest, ReportsChangesOnlyAndSkipsFailedQueries) {
  // 0, 0 (no change), 1, a failed query (-50: keeps 1), then not reachable.
  qvsim::script_p2p_dev_state(kId, {-1, -1, 0, -50, -1});
  QVNET_P2PSetStateCallBack(OnState, 0x77, 20);
  EXPECT_TRUE(QVNET_P2PListen(kId));
  EXPECT_TRUE(QVNET_P2PListen(kId));
  EXPECT_EQ(Deal().GetIdCountForTest(), 1u);
  ASSERT_TRUE(WaitCalls(3));
  EXPECT_EQ(States(), (std::vector<int32_t>{0, 1, 0}));
  EXPECT_EQ(log_.user, 0x77u);
  EXPECT_EQ(log_.calls[0].first, kId);
  EXPECT_GE(qvsim::p2p_state_queries(kId), 5);
}

TEST_F(P2PPollTest, StopFlagsAndIntervalZero) {
  QVNET_P2PSetStateCallBack(OnState, 0, 0);
  QVNET_P2PListen(kId);
  EXPECT_FALSE(Deal().IsThreadRunningForTest());  // interval 0 never starts it
  QVNET_P2PSetStateCallBack(OnState, 0, 20);
  QVNET_P2PListen("11112222");
  EXPECT_TRUE(Deal().IsThreadRunningForTest());
  ASSERT_TRUE(WaitCalls(2));
  EXPECT_FALSE(QVNET_P2PStopListen("99998888", FALSE));
  EXPECT_TRUE(QVNET_P2PStopListen(kId, FALSE));
  EXPECT_EQ(Deal().GetIdCountForTest(), 1u);
  EXPECT_TRUE(QVNET_P2PStopListen(nullptr, FALSE));
  EXPECT_EQ(Deal().GetIdCountForTest(), 0u);
  EXPECT_TRUE(Deal().IsThreadRunningForTest());
  EXPECT_TRUE(QVNET_P2PStopListen("x", TRUE));
  EXPECT_FALSE(Deal().IsThreadRunningForTest());
  // After a stop the callback is gone: a new id starts nothing.
  QVNET_P2PListen(kId);
  EXPECT_FALSE(Deal().IsThreadRunningForTest());
}

TEST_F(P2PPollTest, PausesAtIntervalZeroAndStopsFromItsCallback) {
  QVNET_P2PSetStateCallBack(OnState, 0, 20);
  QVNET_P2PListen(kId);
  ASSERT_TRUE(WaitCalls(1));
  QVNET_P2PSetStateCallBack(OnState, 0, 0);
  // A pass under way when the interval went may still query; the one after it sees
  // the pause.
  ASSERT_TRUE(WaitPasses(2));
  const int32_t queries = qvsim::p2p_state_queries(kId);
  ASSERT_TRUE(WaitPasses(2));  // two paused passes
  EXPECT_EQ(qvsim::p2p_state_queries(kId), queries);
  {
    std::lock_guard<std::mutex> lk(log_.mu);
    log_.stopFromCallback = true;
  }
  qvsim::script_p2p_dev_state(kId, {-1});
  QVNET_P2PSetStateCallBack(OnState, 0, 20);
  ASSERT_TRUE(WaitCalls(2));
  EXPECT_TRUE(qvtest::Eventually([&] { return !Deal().IsThreadRunningForTest(); }));
}

TEST_F(P2PPollTest, WithoutAP2PServerNoCallbackComes) {
  Stop();
  ASSERT_TRUE(QVNET_InitEx(nullptr, 0, nullptr, 0));
  QVNET_P2PSetStateCallBack(OnState, 0, 20);
  QVNET_P2PListen(kId);
  ASSERT_TRUE(WaitPasses(10));  // several rounds of polls
  EXPECT_TRUE(States().empty());
  EXPECT_EQ(Deal().GetStateForTest(kId), -1);
}

}  // namespace
