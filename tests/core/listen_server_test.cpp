// The listen server over loopback against the stand-in's registering devices:
// requests and their answers, registrations, reverse logins by serial, superseded
// registrations, the reverse state, link drops, logout, stop and clean-up.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/listen_records.h"
#include "core/manager.h"
#include "qvdvr/qvdvr_register_sim.h"
#include "qvdvr/qvdvr_sim.h"
#include "qvnetsdk.h"
#include "support/eventually.h"

namespace {

enum class Answer { kAccept, kRefuse, kNone };

struct Report {
  int32_t command = 0;
  QVNET_HANDLE first = 0;
  std::string ip;
  int32_t port = 0;
  std::string serial;
  int32_t value = 0;
  std::string textC, textD;
  uint32_t length = 0;
  QVNET_USER user = 0;
  QVNET_BOOL answered = FALSE;
};

struct Host {
  std::mutex mu;
  std::condition_variable cv;
  std::vector<Report> reports;
  Answer answer = Answer::kAccept;
  std::vector<QVNET_HANDLE> disconnects;

  bool WaitFor(int32_t command, size_t n, int ms = 10000) {
    std::unique_lock<std::mutex> lk(mu);
    return cv.wait_for(lk, std::chrono::milliseconds(ms), [&] {
      size_t c = 0;
      for (const Report& r : reports) c += r.command == command ? 1 : 0;
      return c >= n;
    });
  }
  size_t Count(int32_t command) {
    std::lock_guard<std::mutex> lk(mu);
    size_t c = 0;
    for (const Report& r : reports) c += r.command == command ? 1 : 0;
    return c;
  }
  Report Last(int32_t command) {
    std::lock_guard<std::mutex> lk(mu);
    for (auto it = reports.rbegin(); it != reports.rend(); ++it)
      if (it->command == command) return *it;
    return Report();
  }
  bool WaitDisconnect(QVNET_HANDLE login, int ms = 10000) {
    std::unique_lock<std::mutex> lk(mu);
    return cv.wait_for(lk, std::chrono::milliseconds(ms), [&] {
      for (QVNET_HANDLE h : disconnects)
        if (h == login) return true;
      return false;
    });
  }
};

Host* g_host = nullptr;
constexpr QVNET_USER kServiceUser = 0x5E41;

QVNET_BOOL QVNET_CALL OnService(QVNET_HANDLE first, const char* ip, int32_t port, int32_t command, const char* buf,
                                uint32_t length, QVNET_USER user) {
  Report r;
  r.command = command;
  r.first = first;
  r.ip = ip != nullptr ? ip : "";
  r.port = port;
  r.length = length;
  r.user = user;
  if (buf != nullptr && length == sizeof(QVNET_DEV_REGISTER_INFO)) {
    QVNET_DEV_REGISTER_INFO info;
    std::memcpy(&info, buf, sizeof info);
    r.value = info.nValue;
    if (info.pchSerial != nullptr) r.serial = info.pchSerial;
    if (info.pchTextC != nullptr) r.textC = info.pchTextC;
    if (info.pchTextD != nullptr) r.textD = info.pchTextD;
  }
  Answer answer;
  {
    std::lock_guard<std::mutex> lk(g_host->mu);
    answer = g_host->answer;
  }
  if (command == QVNET_REG_CMD_REQUEST && answer != Answer::kNone) {
    r.answered = QVNET_ResponseDevReg(r.serial.c_str(), r.ip.c_str(), static_cast<uint16_t>(port),
                                      answer == Answer::kAccept ? TRUE : FALSE);
  }
  {
    std::lock_guard<std::mutex> lk(g_host->mu);
    g_host->reports.push_back(r);
  }
  g_host->cv.notify_all();
  return TRUE;
}

void QVNET_CALL OnDisconnect(QVNET_HANDLE login, const char*, int32_t, QVNET_USER) {
  {
    std::lock_guard<std::mutex> lk(g_host->mu);
    g_host->disconnects.push_back(login);
  }
  g_host->cv.notify_all();
}

using qvtest::Eventually;

class ListenServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qvsim::reset();
    Stop();
    host_ = new Host();
    g_host = host_;
    GetManager().SetPollPeriodForTest(5);
    GetManager().SetPlayerCodeWaitForTest(500);
    ASSERT_TRUE(QVNET_Init(OnDisconnect, 0));
  }
  void TearDown() override {
    Stop();
    GetManager().SetAnswerWaitForTest(nullptr);
    GetManager().SetPollPeriodForTest(0);
    GetManager().SetPlayerCodeWaitForTest(0);
    const std::vector<std::string> v = qvsim::violations();
    EXPECT_TRUE(v.empty()) << (v.empty() ? std::string() : v.front());
    qvsim::reset();
    g_host = nullptr;
    delete host_;
  }
  static void Stop() {
    while (GetManager().GetInitRefCount() > 0) QVNET_Cleanup();
  }
  // A listen server on a port the system picks.
  QVNET_HANDLE Listen() {
    QVNET_HANDLE server = QVNET_ListenServer("127.0.0.1", 0, 0x1234, OnService, kServiceUser);
    EXPECT_NE(server, 0);
    if (server == 0) return 0;
    port_ = qvsim::listen_port(reinterpret_cast<CListenServerEntry*>(server)->pListener);
    EXPECT_NE(port_, 0);
    return server;
  }
  qvsim::DeviceId Register(const std::string& serial) {
    qvsim::RegisteringDevice d;
    d.serial = serial;
    return qvsim::register_to(d, "127.0.0.1", port_);
  }
  static QVNET_HANDLE ReverseLogin(const std::string& serial, int32_t cap = QVNET_LOGIN_EX_REVERSE,
                                   int32_t* error = nullptr) {
    return QVNET_LoginEx("ignored", 9999, "admin", "admin", cap, const_cast<char*>(serial.c_str()), nullptr, error);
  }
  Host* host_ = nullptr;
  uint16_t port_ = 0;
};

TEST_F(ListenServerTest, RegistrationCycleWithReverseLoginStateDropAndStop) {
  QVNET_HANDLE server = Listen();
  Register("REG-0001");
  ASSERT_TRUE(host_->WaitFor(QVNET_REG_CMD_REQUEST, 1));
  const Report request = host_->Last(QVNET_REG_CMD_REQUEST);
  EXPECT_EQ(request.serial, "REG-0001");
  EXPECT_EQ(request.ip, "127.0.0.1");
  EXPECT_NE(request.port, 0);
  EXPECT_EQ(request.length, sizeof(QVNET_DEV_REGISTER_INFO));
  EXPECT_EQ(request.user, kServiceUser);
  EXPECT_EQ(request.value, 0);
  EXPECT_TRUE(request.answered);
  EXPECT_EQ(request.first, reinterpret_cast<QVNET_HANDLE>(reinterpret_cast<CListenServerEntry*>(server)->pListener));

  ASSERT_TRUE(host_->WaitFor(QVNET_REG_CMD_REGISTERED, 1));
  const Report registered = host_->Last(QVNET_REG_CMD_REGISTERED);
  EXPECT_EQ(registered.serial, "REG-0001");
  EXPECT_EQ(registered.value, 7);
  EXPECT_EQ(registered.textC, "C1");
  EXPECT_EQ(registered.textD, "D1");
  EXPECT_NE(registered.first, 0);
  EXPECT_EQ(GetManager().GetLoggedInDeviceCount(), 1u);
  EXPECT_EQ(qvsim::registration_answers("REG-0001"), std::vector<int32_t>{1});

  QVNET_LOGIN_DEVICE_INFO info{};
  int32_t error = -7;
  QVNET_HANDLE login =
      QVNET_LoginEx("ignored", 1, "admin", "admin", QVNET_LOGIN_EX_REVERSE, const_cast<char*>("REG-0001"), &info,
                    &error);
  ASSERT_NE(login, 0) << std::hex << QVNET_GetLastError();
  EXPECT_EQ(error, 0);
  EXPECT_STREQ(info.szSerialNumber, "REG-0001");
  EXPECT_EQ(qvsim::reverse_logins(), 1);
  // The placeholder left the list; the new handle stands in its place.
  EXPECT_EQ(GetManager().GetLoggedInDeviceCount(), 1u);
  EXPECT_EQ(GetManager().CheckLoginHandle(login, 0), 0);

  // The reverse state names the serial within about a second.
  EXPECT_TRUE(Eventually([&] {
    qvsim::Bytes state;
    return qvsim::attribute(LoginToDevice(login), info_reverse_state, &state) && state.size() >= 8 &&
           std::memcmp(state.data(), "REG-0001", 9) == 0;
  }));

  ASSERT_TRUE(QVNET_Logout(login));
  EXPECT_EQ(GetManager().GetLoggedInDeviceCount(), 0u);
  EXPECT_EQ(GetManager().GetRevDeviceRecordCount(), 0u);

  EXPECT_NE(QVNET_StopListenServer(server), 0);
  EXPECT_EQ(qvsim::running_listeners(), 0);
  QvSetLastError(0);
  EXPECT_EQ(QVNET_StopListenServer(server), 0);
  EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_INVALID_HANDLE);
}

TEST_F(ListenServerTest, CapabilityEightAndALongSerialLogIn) {
  Listen();
  const std::string serial(47, 'S');
  Register(serial);
  ASSERT_TRUE(host_->WaitFor(QVNET_REG_CMD_REGISTERED, 1));
  EXPECT_EQ(host_->Last(QVNET_REG_CMD_REGISTERED).serial, serial);
  QVNET_HANDLE login = ReverseLogin(serial, QVNET_LOGIN_EX_REVERSE_8);
  ASSERT_NE(login, 0) << std::hex << QVNET_GetLastError();
  EXPECT_EQ(qvsim::logins().back().special_capability, 8);
  EXPECT_TRUE(QVNET_Logout(login));
}

TEST_F(ListenServerTest, RefusedRequestIsClosedAndNeverRegisters) {
  host_->answer = Answer::kRefuse;
  Listen();
  Register("REG-NO");
  ASSERT_TRUE(host_->WaitFor(QVNET_REG_CMD_REQUEST, 1));
  EXPECT_TRUE(host_->Last(QVNET_REG_CMD_REQUEST).answered);
  EXPECT_TRUE(Eventually([] { return !qvsim::registration_connected("REG-NO"); }));
  EXPECT_EQ(qvsim::registration_answers("REG-NO"), std::vector<int32_t>{0});
  EXPECT_EQ(GetManager().GetLoggedInDeviceCount(), 0u);
  // A device accepted after it registers; its report comes after anything the refused
  // one could have caused.
  {
    std::lock_guard<std::mutex> lk(host_->mu);
    host_->answer = Answer::kAccept;
  }
  Register("REG-YES");
  ASSERT_TRUE(host_->WaitFor(QVNET_REG_CMD_REGISTERED, 1));
  EXPECT_EQ(host_->Count(QVNET_REG_CMD_REGISTERED), 1u);
  EXPECT_EQ(host_->Last(QVNET_REG_CMD_REGISTERED).serial, "REG-YES");
}

TEST_F(ListenServerTest, UnansweredRequestCompletesAfterTheReport) {
  host_->answer = Answer::kNone;
  Listen();
  Register("REG-QUIET");
  ASSERT_TRUE(host_->WaitFor(QVNET_REG_CMD_REGISTERED, 1));
  // The request's record went after the report: an answer now reaches nothing.
  const Report request = host_->Last(QVNET_REG_CMD_REQUEST);
  QvSetLastError(0);
  EXPECT_FALSE(QVNET_ResponseDevReg("REG-QUIET", request.ip.c_str(), static_cast<uint16_t>(request.port), TRUE));
  EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_INVALID_ARG);
}

// An accepting answer waits for the device with no lock that other devices' calls
// take: a call on another logged-in device completes while that wait runs.
TEST_F(ListenServerTest, CallsOnOtherDevicesGoOnWhileAnAcceptWaits) {
  qvsim::set_flux(qvsim::default_device(), 77, 0, 0);
  const QVNET_HANDLE other = QVNET_Login("127.0.0.1", 5050, "admin", "admin", nullptr, nullptr);
  ASSERT_NE(other, 0);
  std::mutex mu;
  std::condition_variable cv;
  bool waiting = false;
  bool called = false;
  bool calledDuringWait = false;
  int32_t flux = 0;
  GetManager().SetAnswerWaitForTest([&] {
    std::unique_lock<std::mutex> lk(mu);
    waiting = true;
    cv.notify_all();
    cv.wait_for(lk, std::chrono::seconds(10), [&] { return called; });
    calledDuringWait = called;
  });
  std::thread caller([&] {
    {
      std::unique_lock<std::mutex> lk(mu);
      if (!cv.wait_for(lk, std::chrono::seconds(30), [&] { return waiting; })) return;
    }
    const int32_t value = QVNET_GetStatiscFlux(other, 0);
    {
      std::lock_guard<std::mutex> lk(mu);
      flux = value;
      called = true;
    }
    cv.notify_all();
  });
  Listen();
  Register("REG-WAIT");
  const bool registered = host_->WaitFor(QVNET_REG_CMD_REGISTERED, 1, 30000);
  caller.join();
  GetManager().SetAnswerWaitForTest(nullptr);
  EXPECT_TRUE(registered);
  EXPECT_TRUE(waiting);
  EXPECT_TRUE(calledDuringWait) << "the call waited for the answer's wait to end";
  EXPECT_EQ(flux, 77);
  EXPECT_TRUE(host_->Last(QVNET_REG_CMD_REQUEST).answered);
  EXPECT_TRUE(QVNET_Logout(other));
}

TEST_F(ListenServerTest, NewRequestSupersedesTheRegistration) {
  Listen();
  Register("REG-0002");
  ASSERT_TRUE(host_->WaitFor(QVNET_REG_CMD_REGISTERED, 1));
  QVNET_HANDLE first = ReverseLogin("REG-0002");
  ASSERT_NE(first, 0);

  host_->answer = Answer::kNone;
  {
    std::lock_guard<std::mutex> lk(host_->mu);
    host_->answer = Answer::kNone;
  }
  // Hold the device's completion back: the request alone supersedes.
  qvsim::reregister("REG-0002");
  ASSERT_TRUE(host_->WaitFor(QVNET_REG_CMD_REQUEST, 2));
  // The host's handle of that serial is closed and the host told.
  EXPECT_TRUE(host_->WaitDisconnect(first));
  EXPECT_NE(GetManager().CheckLoginHandle(first, 0), 0);
  // Then the new registration completes and a reverse login works again.
  ASSERT_TRUE(host_->WaitFor(QVNET_REG_CMD_REGISTERED, 2));
  QVNET_HANDLE second = ReverseLogin("REG-0002");
  ASSERT_NE(second, 0) << std::hex << QVNET_GetLastError();
  EXPECT_TRUE(QVNET_Logout(second));
}

TEST_F(ListenServerTest, LinkDropEndsTheReverseLogin) {
  Listen();
  Register("REG-0003");
  ASSERT_TRUE(host_->WaitFor(QVNET_REG_CMD_REGISTERED, 1));
  QVNET_HANDLE login = ReverseLogin("REG-0003");
  ASSERT_NE(login, 0);
  qvsim::drop_registration("REG-0003");
  EXPECT_TRUE(host_->WaitDisconnect(login));
  EXPECT_TRUE(Eventually([&] { return GetManager().CheckLoginHandle(login, 0) != 0; }));
  EXPECT_TRUE(Eventually([] { return GetManager().GetRevDeviceRecordCount() == 0; }));
}

TEST_F(ListenServerTest, ReverseLoginFailures) {
  // Not started.
  Stop();
  QvSetLastError(0);
  EXPECT_EQ(ReverseLogin("X"), 0);
  EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_NOT_INITIALIZED);
  ASSERT_TRUE(QVNET_Init(OnDisconnect, 0));

  struct Case {
    const char* user;
    const char* password;
    const char* serial;
    uint32_t code;
  };
  const std::string longSerial(49, 'L');
  const std::string longUser(65, 'u');
  const Case cases[] = {
      {"admin", "admin", nullptr, QVNET_ERROR_INVALID_ARG},
      {nullptr, "admin", "S", QVNET_ERROR_INVALID_ARG},
      {"admin", nullptr, "S", QVNET_ERROR_INVALID_ARG},
      {longUser.c_str(), "admin", "S", QVNET_ERROR_INVALID_ARG},
      {"admin", "admin", longSerial.c_str(), QVNET_ERROR_INVALID_ARG},
      {"admin", "admin", "NOBODY", 0xFFFFFFFFu},  // no listed device with the serial
  };
  for (const Case& c : cases) {
    int32_t error = 77;
    QvSetLastError(0);
    EXPECT_EQ(QVNET_LoginEx(nullptr, 0, c.user, c.password, 2, const_cast<char*>(c.serial), nullptr, &error), 0);
    EXPECT_EQ(QVNET_GetLastError(), c.code) << (c.serial ? c.serial : "null");
    EXPECT_EQ(error, 77);  // the error word is left alone
  }

  // A listed device whose registration is not live: NOT_REGISTERED.
  Listen();
  Register("REG-0004");
  ASSERT_TRUE(host_->WaitFor(QVNET_REG_CMD_REGISTERED, 1));
  {
    COSAutoLock lock(GetManager().m_csRevDevices);
    for (CRevDeviceRecord* r : GetManager().m_lstRevDevices) r->nRegWord = 0;
  }
  QvSetLastError(0);
  EXPECT_EQ(ReverseLogin("REG-0004"), 0);
  EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_NOT_REGISTERED);
}

TEST_F(ListenServerTest, StartAndStopErrors) {
  QvSetLastError(0);
  EXPECT_EQ(QVNET_ListenServer("127.0.0.1", 0, 0, nullptr, 0), 0);
  EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_INVALID_ARG);
  QvSetLastError(0);
  EXPECT_EQ(QVNET_StopListenServer(0), 0);
  EXPECT_EQ(QVNET_GetLastError(), 0u);
  EXPECT_EQ(QVNET_StopListenServer(0x1234), 0);
  EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_INVALID_HANDLE);
  // A port in use is refused by the engine.
  QVNET_HANDLE server = Listen();
  QvSetLastError(0);
  EXPECT_EQ(QVNET_ListenServer("127.0.0.1", port_, 0, OnService, 0), 0);
  EXPECT_EQ(QVNET_GetLastError(), 0xFFFFFFFFu);
  QvSetLastError(0);
  EXPECT_FALSE(QVNET_ResponseDevReg(nullptr, "127.0.0.1", 1, TRUE));
  EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_INVALID_ARG);
  EXPECT_NE(QVNET_StopListenServer(server), 0);
  Stop();
  QvSetLastError(0);
  EXPECT_EQ(QVNET_ListenServer("127.0.0.1", 0, 0, OnService, 0), 0);
  EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_NOT_INITIALIZED);
}

TEST_F(ListenServerTest, CleanupStopsListenServersAndOldHandlesAreInvalid) {
  QVNET_HANDLE server = Listen();
  Register("REG-0005");
  ASSERT_TRUE(host_->WaitFor(QVNET_REG_CMD_REGISTERED, 1));
  QVNET_Cleanup();
  EXPECT_EQ(qvsim::running_listeners(), 0);
  ASSERT_TRUE(QVNET_Init(OnDisconnect, 0));
  QvSetLastError(0);
  EXPECT_EQ(QVNET_StopListenServer(server), 0);
  EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_INVALID_HANDLE);
  EXPECT_EQ(GetManager().GetListenServerCount(), 0u);
}

TEST_F(ListenServerTest, BadFramesAreDroppedAndTheServerGoesOn) {
  Listen();
  // A length past the limit, a short registration block, a frame cut off.
  qvsim::send_raw_to_listener("127.0.0.1", port_, {0xFF, 0xFF, 0xFF, 0xFF, 1, 'A'});
  qvsim::send_raw_to_listener("127.0.0.1", port_, {4, 0, 0, 0, 3, 1, 2, 3, 4});
  qvsim::send_raw_to_listener("127.0.0.1", port_, {9, 0, 0, 0, 1, 'A'});
  Register("REG-0006");
  ASSERT_TRUE(host_->WaitFor(QVNET_REG_CMD_REGISTERED, 1));
  EXPECT_EQ(host_->Count(QVNET_REG_CMD_REQUEST), 1u);
  EXPECT_EQ(host_->Count(QVNET_REG_CMD_REGISTERED), 1u);
}

TEST_F(ListenServerTest, StopLogsOutTheDevicesItReported) {
  QVNET_HANDLE server = Listen();
  Register("REG-A");
  Register("REG-B");
  ASSERT_TRUE(host_->WaitFor(QVNET_REG_CMD_REGISTERED, 2));
  QVNET_HANDLE login = ReverseLogin("REG-A");
  ASSERT_NE(login, 0);
  EXPECT_EQ(GetManager().GetLoggedInDeviceCount(), 2u);
  EXPECT_NE(QVNET_StopListenServer(server), 0);
  EXPECT_EQ(GetManager().GetLoggedInDeviceCount(), 0u);
  EXPECT_NE(GetManager().CheckLoginHandle(login, 0), 0);
}

// A registered device that goes with its listen server or with its link: what the
// host opened on it (a live view, alarm listening) is closed before the device is
// logged out, and the stream's handle goes with it.
TEST_F(ListenServerTest, RegisteredDeviceGoesWithWhatTheHostOpenedOnIt) {
  struct Case {
    const char* serial;
    bool stopServer;  // else the registration's link drops
  };
  const Case cases[] = {{"REG-STOP", true}, {"REG-DROP", false}};
  size_t registered = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.serial);
    QVNET_HANDLE server = Listen();
    Register(c.serial);
    ASSERT_TRUE(host_->WaitFor(QVNET_REG_CMD_REGISTERED, ++registered));
    QVNET_HANDLE login = ReverseLogin(c.serial);
    ASSERT_NE(login, 0);
    const QVNET_HANDLE stream = QVNET_RealPlay(login, 0, nullptr);
    ASSERT_NE(stream, 0);
    ASSERT_TRUE(QVNET_StartListen(login));
    ASSERT_EQ(qvsim::open_channels(chan_media), 1);
    ASSERT_EQ(qvsim::open_channels(chan_alarm), 1);

    if (c.stopServer) {
      EXPECT_NE(QVNET_StopListenServer(server), 0);
    } else {
      qvsim::drop_registration(c.serial);
      ASSERT_TRUE(host_->WaitDisconnect(login));
      EXPECT_TRUE(Eventually([&] { return GetManager().CheckLoginHandle(login, 0) != 0; }));
    }
    EXPECT_EQ(qvsim::calls("channel open at logout"), 0);
    EXPECT_EQ(qvsim::open_channels(), 0);
    EXPECT_EQ(QVNET_StopRealPlay(stream), FALSE);
    EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_INVALID_HANDLE);
    if (!c.stopServer) {
      EXPECT_NE(QVNET_StopListenServer(server), 0);
    }
  }
}

// Registrations and drops while reverse logins, logouts and a stop run.
TEST_F(ListenServerTest, StressRegistrationsDropsAndLogins) {
  QVNET_HANDLE server = Listen();
  constexpr int kDevices = 6;
  for (int i = 0; i < kDevices; ++i) Register("ST-" + std::to_string(i));
  ASSERT_TRUE(host_->WaitFor(QVNET_REG_CMD_REGISTERED, kDevices));
  std::atomic<bool> stop{false};
  std::thread churn([&] {
    int n = 0;
    while (!stop.load()) {
      const std::string serial = "ST-" + std::to_string(n++ % kDevices);
      if (n % 3 == 0) {
        qvsim::drop_registration(serial);
      } else {
        qvsim::reregister(serial);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(3));  // the pace of the churn
    }
  });
  std::vector<std::thread> hosts;
  for (int t = 0; t < 3; ++t) {
    hosts.emplace_back([&, t] {
      for (int k = 0; k < 30; ++k) {
        QVNET_HANDLE login = ReverseLogin("ST-" + std::to_string((k + t) % kDevices));
        if (login != 0) QVNET_Logout(login);
      }
    });
  }
  for (auto& h : hosts) h.join();
  stop.store(true);
  churn.join();
  QVNET_StopListenServer(server);
  EXPECT_EQ(qvsim::running_listeners(), 0);
}

}  // namespace

// A registered device that takes its time to log out holds up no call of another
// device: it leaves the device list first and is logged out with no list lock held,
// at the host's logout as when a new request of its serial supersedes it.
TEST_F(ListenServerTest, CallsOnOtherDevicesGoOnWhileARegisteredDeviceLogsOut) {
  constexpr int32_t kHangMs = 60000;  // only turns a hang into a failure
  qvsim::set_flux(qvsim::default_device(), 77, 0, 0);
  const QVNET_HANDLE other = QVNET_Login("127.0.0.1", 5050, "admin", "admin", nullptr, nullptr);
  ASSERT_NE(other, 0);
  Listen();
  struct Row {
    const char* serial;
    bool reverseLogin;  // the host logs out its reverse login; else a new request supersedes
  };
  const Row rows[] = {{"REG-SLOW-1", true}, {"REG-SLOW-2", false}};
  size_t registered = 0;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.serial);
    const qvsim::DeviceId id = Register(row.serial);
    ASSERT_TRUE(host_->WaitFor(QVNET_REG_CMD_REGISTERED, ++registered));
    QVNET_HANDLE login = 0;
    if (row.reverseLogin) {
      login = ReverseLogin(row.serial);
      ASSERT_NE(login, 0);
    }
    qvsim::hold_next(id, 0, qvsim::HoldPoint::kLogout);
    std::thread slow([&] {
      if (row.reverseLogin) {
        QVNET_Logout(login);
      } else {
        qvsim::reregister(row.serial);
      }
    });
    ASSERT_TRUE(qvsim::wait_held(kHangMs)) << "the registered device was not logged out";
    std::promise<int32_t> fluxResult;
    bool stillHeld = false;
    std::thread caller([&] {
      const int32_t flux = QVNET_GetStatiscFlux(other, 0);
      stillHeld = qvsim::wait_held(0);
      fluxResult.set_value(flux);
    });
    std::future<int32_t> flux = fluxResult.get_future();
    const bool returned = flux.wait_for(std::chrono::milliseconds(kHangMs)) == std::future_status::ready;
    EXPECT_TRUE(returned) << "the call on the other device waited for the registered device's logout";
    qvsim::release_held();
    caller.join();
    slow.join();
    if (returned) {
      EXPECT_EQ(flux.get(), 77);
      EXPECT_TRUE(stillHeld) << "the call returned only after the logout ended";
    }
    if (!row.reverseLogin) {
      // The new request completes its registration as before.
      ASSERT_TRUE(host_->WaitFor(QVNET_REG_CMD_REGISTERED, ++registered));
    }
  }
  EXPECT_TRUE(QVNET_Logout(other));
}
