// Logout and the stop of the library with devices logged in: what leaves with the
// device (the engine session, its queued records, its per-login callback and
// route) and what stays (everything of other devices), and the failures.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "config/dev_config.h"
#include "core/manager.h"
#include "qvnetsdk.h"
#include "session_fixture.h"

namespace {

using namespace sessiontest;

QVNET_BOOL QVNET_CALL Route(int32_t, QVNET_HANDLE, const char*, uint32_t, const char*, int32_t, QVNET_USER) {
  return TRUE;
}

class LogoutTest : public SessionTest {};

TEST_F(LogoutTest, EndsTheEngineSessionAndInvalidatesTheHandle) {
  QVNET_HANDLE login = LoginTo();
  ASSERT_NE(login, 0);
  qvdvr_dev* session = LoginToDevice(login);
  EXPECT_EQ(qvsim::refs(session), 1) << "the list's reference only";
  EXPECT_TRUE(QVNET_Logout(login));
  EXPECT_EQ(qvsim::calls("logout"), 1);
  EXPECT_EQ(qvsim::refs(session), 0);
  EXPECT_EQ(qvsim::live_sessions(), 0);
  EXPECT_EQ(qvsim::open_channels(), 0) << "nothing of the device stays open";
  EXPECT_EQ(GetManager().CheckLoginHandle(login, 0), -1);

  // Again: the handle is gone.
  EXPECT_FALSE(QVNET_Logout(login));
  EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_INVALID_HANDLE);
  EXPECT_FALSE(QVNET_Logout(0));
  EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_INVALID_HANDLE);
  EXPECT_EQ(qvsim::calls("logout"), 1);
}

TEST_F(LogoutTest, AGoodLogoutLeavesTheThreadsErrorAsItWas) {
  QVNET_HANDLE login = LoginTo();
  ASSERT_NE(login, 0);
  EXPECT_FALSE(QVNET_Logout(login + 8));
  ASSERT_EQ(QVNET_GetLastError(), QVNET_ERROR_INVALID_HANDLE);
  GetManager().SetLastError(0);
  EXPECT_TRUE(QVNET_Logout(login));
  EXPECT_EQ(QVNET_GetLastError(), 0u) << "the modules' stops of a device that held nothing record nothing";
}

TEST_F(LogoutTest, AnEngineThatFailsTheLogoutStillLosesTheHandle) {
  QVNET_HANDLE login = LoginTo();
  ASSERT_NE(login, 0);
  qvsim::set_logout_result(qvsim::default_device(), 1);
  EXPECT_FALSE(QVNET_Logout(login));
  EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_LOGOUT_FAILED);
  EXPECT_EQ(GetManager().CheckLoginHandle(login, 0), -1);
  EXPECT_EQ(qvsim::refs(LoginToDevice(login)), 0);
}

// The device's queued messages and heartbeats go with it; those of other devices
// are delivered.
TEST_F(LogoutTest, DropsOnlyItsOwnQueuedRecords) {
  qvsim::DeviceId a = qvsim::add_device(DeviceAt(6101, "SERIAL-A"));
  qvsim::DeviceId b = qvsim::add_device(DeviceAt(6102, "SERIAL-B"));
  QVNET_HANDLE la = LoginTo(6101);
  QVNET_HANDLE lb = LoginTo(6102);
  ASSERT_NE(la, 0);
  ASSERT_NE(lb, 0);
  HoldEventThread(lb, b);  // records now queue up behind the held event thread

  for (int i = 0; i < 3; ++i) {
    qvsim::device_event(a, 2, {});
    qvsim::device_event(b, 3, {});
  }
  qvsim::heartbeat(a, "beat-a");
  qvsim::heartbeat(b, "beat-b");
  ASSERT_TRUE(qvsim::flush(a) && qvsim::flush(b));
  EXPECT_EQ(GetManager().GetQueuedMessageCount(), 6u);
  EXPECT_EQ(GetManager().GetQueuedHeartbeatCount(), 2u);

  EXPECT_TRUE(QVNET_Logout(la));
  EXPECT_EQ(GetManager().GetQueuedMessageCount(), 3u);
  EXPECT_EQ(GetManager().GetQueuedHeartbeatCount(), 1u);
  ReleaseEventThread();

  ASSERT_TRUE(Recorder::Get().WaitCount(Kind::kHeartbeat, 1));
  ASSERT_TRUE(Recorder::Get().WaitFor([](const std::vector<Event>& events) {
    size_t n = 0;
    for (const Event& e : events) n += e.kind == Kind::kMessage && e.command == QVNET_MSG_DEVICE_EVENT_3;
    return n == 3;
  }));
  for (const Event& e : Recorder::Get().Events()) EXPECT_NE(e.login, la) << "nothing of the logged-out device";
  std::vector<Event> beats = Recorder::Get().Of(Kind::kHeartbeat);
  ASSERT_EQ(beats.size(), 1u);
  EXPECT_EQ(beats[0].text, "beat-b");
  EXPECT_EQ(beats[0].serial, "SERIAL-B");
  EXPECT_TRUE(QVNET_Logout(lb));
}

// The handle's per-login message callback and internal route leave with it; those
// of other logins stay.
TEST_F(LogoutTest, RemovesTheHandlesCallbackAndRoute) {
  qvsim::add_device(DeviceAt(6103, "A"));
  qvsim::add_device(DeviceAt(6104, "B"));
  QVNET_HANDLE la = LoginTo(6103);
  QVNET_HANDLE lb = LoginTo(6104);
  ASSERT_NE(la, 0);
  ASSERT_NE(lb, 0);
  CManager& m = GetManager();
  ASSERT_TRUE(QVNET_SetDVRMessCallBackEx(la, OnMessageEx, 1, TRUE));
  ASSERT_TRUE(QVNET_SetDVRMessCallBackEx(lb, OnMessageEx, 2, TRUE));
  m.SetMessRoute(la, Route, 3, 1);
  m.SetMessRoute(lb, Route, 4, 1);

  EXPECT_TRUE(QVNET_Logout(la));
  EXPECT_FALSE(m.GetMessCallBackEx(la, nullptr, nullptr));
  EXPECT_FALSE(m.GetMessRoute(la, nullptr));
  CMessCallBackEntry entry;
  ASSERT_TRUE(m.GetMessCallBackEx(lb, &entry, nullptr));
  EXPECT_EQ(entry.dwUser, 2u);
  ASSERT_TRUE(m.GetMessRoute(lb, &entry));
  EXPECT_EQ(entry.dwUser, 4u);
  // Removing the gone login's entry finds none while another login has one.
  EXPECT_FALSE(QVNET_SetDVRMessCallBackEx(la, nullptr, 0, FALSE));

  EXPECT_TRUE(QVNET_Logout(lb));
  EXPECT_FALSE(m.GetMessCallBackEx(lb, nullptr, nullptr));
}

// A new login after a logout asks the device for its serial again.
TEST_F(LogoutTest, DropsTheCachedSerial) {
  QVNET_HANDLE login = LoginTo();
  ASSERT_NE(login, 0);
  char serial[48] = {};
  ASSERT_EQ(GetManager().m_pDevConfig->GetDevSerial(login, serial, sizeof(serial)), 0);
  EXPECT_TRUE(QVNET_Logout(login));
  EXPECT_EQ(GetManager().m_pDevConfig->RemoveDevSerial(login), 0) << "no entry left";
}

// Two threads logging out the same device: one succeeds, the other is told the
// handle is gone; the engine logs the device out once.
TEST_F(LogoutTest, RacingLogoutsOfOneDevice) {
  for (int round = 0; round < 20; ++round) {
    QVNET_HANDLE login = LoginTo();
    ASSERT_NE(login, 0);
    QVNET_BOOL results[2] = {FALSE, FALSE};
    uint32_t errors[2] = {0, 0};
    std::thread t1([&] {
      results[0] = QVNET_Logout(login);
      errors[0] = QVNET_GetLastError();
    });
    std::thread t2([&] {
      results[1] = QVNET_Logout(login);
      errors[1] = QVNET_GetLastError();
    });
    t1.join();
    t2.join();
    EXPECT_EQ(results[0] + results[1], 1) << round;
    for (int i = 0; i < 2; ++i)
      if (!results[i]) {
        EXPECT_EQ(errors[i], QVNET_ERROR_INVALID_HANDLE);
      }
  }
  EXPECT_EQ(qvsim::calls("logout"), 20);
  EXPECT_EQ(qvsim::refs_held(), 0);
}

// Stopping the library with devices logged in logs them out: no handle survives
// to reach the stopped engine, also after a new start.
TEST_F(LogoutTest, CleanupLeavesNoHandleBehind) {
  qvsim::add_device(DeviceAt(6105, "C"));
  QVNET_HANDLE la = LoginTo();
  QVNET_HANDLE lb = LoginTo(6105);
  ASSERT_NE(la, 0);
  ASSERT_NE(lb, 0);
  ASSERT_TRUE(QVNET_SetDVRMessCallBackEx(la, OnMessageEx, 1, TRUE));
  QVNET_Cleanup();
  EXPECT_EQ(GetManager().GetLoggedInDeviceCount(), 0u);
  EXPECT_EQ(qvsim::refs_held(), 0);
  EXPECT_EQ(qvsim::live_sessions(), 0);
  EXPECT_FALSE(GetManager().GetMessCallBackEx(la, nullptr, nullptr));
  EXPECT_FALSE(QVNET_Logout(la));
  EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_INVALID_HANDLE);

  ASSERT_TRUE(QVNET_Init(OnDisconnect, kDisconnectUser));
  EXPECT_FALSE(QVNET_Logout(lb));
  EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_INVALID_HANDLE);
  EXPECT_EQ(GetManager().CheckLoginHandle(la, 1), -1);
  EXPECT_TRUE(qvsim::violations().empty()) << qvsim::violations().front();
}

// A stop that runs while logins are in progress waits for them and logs out what
// they listed.
TEST_F(LogoutTest, CleanupDuringLoginsLeavesNoHandle) {
  qvsim::DeviceConfig slow = DeviceAt(6106, "SLOW");
  slow.login_delay_ms = 30;
  qvsim::add_device(slow);
  std::vector<std::thread> threads;
  std::vector<QVNET_HANDLE> handles(4, 0);
  const int32_t before = qvsim::calls("login");
  for (size_t i = 0; i < handles.size(); ++i) {
    threads.emplace_back([&, i] { handles[i] = LoginTo(6106); });
  }
  // The stop comes while a login is with the device.
  EXPECT_TRUE(Eventually([&] { return qvsim::calls("login") > before; }));
  QVNET_Cleanup();
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(GetManager().GetLoggedInDeviceCount(), 0u);
  for (QVNET_HANDLE h : handles) EXPECT_EQ(GetManager().CheckLoginHandle(h, 0), -1);
  EXPECT_EQ(qvsim::refs_held(), 0);
}

}  // namespace
