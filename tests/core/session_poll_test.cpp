// The housekeeping thread (with a short tick): automatic reconnection of dropped
// links only while a reconnect callback is set, keep-alives every 21 ticks, and the
// alarm service's tick every second tick.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "core/manager.h"
#include "qvnetsdk.h"
#include "session_fixture.h"
#include "support/eventually.h"

namespace {

using namespace sessiontest;

template <class Cond>
bool WaitUntil(Cond&& pred, int ms = 10000) {
  return qvtest::Eventually(pred, ms);
}

class SessionPollTest : public SessionTest {};

TEST_F(SessionPollTest, DroppedLinksComeBackWhileTheReconnectCallbackIsSet) {
  QVNET_SetAutoReconnect(OnReconnect, kReconnectUser);  // logins ask the engine to keep reconnection due
  QVNET_HANDLE login = LoginTo();
  ASSERT_NE(login, 0);
  const qvsim::DeviceId id = qvsim::default_device();

  // Without the callback the housekeeping leaves the link down. A tick already
  // running may have read the callback before it was cleared: let two service
  // ticks (one every second tick) pass so that a whole tick has begun since.
  QVNET_SetAutoReconnect(nullptr, 0);
  const int32_t serviceTicks = qvsim::calls("service_tick");
  ASSERT_TRUE(WaitUntil([&] { return qvsim::calls("service_tick") >= serviceTicks + 2; }));
  qvsim::disconnect(id);
  ASSERT_TRUE(Recorder::Get().WaitCount(Kind::kDisconnect, 1));
  // Several even ticks, each of which would have tried, have passed.
  const int32_t ticksDown = qvsim::calls("service_tick");
  ASSERT_TRUE(WaitUntil([&] { return qvsim::calls("service_tick") >= ticksDown + 5; }));
  EXPECT_EQ(qvsim::reconnect_attempts(id), 0);

  // With it, the next even tick brings the link back and the host hears of it.
  QVNET_SetAutoReconnect(OnReconnect, kReconnectUser);
  ASSERT_TRUE(Recorder::Get().WaitCount(Kind::kReconnect, 1));
  EXPECT_GE(qvsim::reconnect_attempts(id), 1);
  const Event back = Recorder::Get().Of(Kind::kReconnect)[0];
  EXPECT_EQ(back.login, login);
  EXPECT_EQ(back.user, kReconnectUser);
  EXPECT_EQ(back.thread, GetManager().m_thrEvent.GetThreadId());

  // A link that is up is not reconnected again.
  const int32_t attempts = qvsim::reconnect_attempts(id);
  const int32_t ticksUp = qvsim::calls("service_tick");
  ASSERT_TRUE(WaitUntil([&] { return qvsim::calls("service_tick") >= ticksUp + 5; }));
  EXPECT_EQ(qvsim::reconnect_attempts(id), attempts);
  EXPECT_TRUE(QVNET_Logout(login));
}

// After each tick the counters of the stand-in are read: a keep-alive goes out on
// exactly the ticks that are multiples of 21 and a service tick on the even ones.
TEST_F(SessionPollTest, KeepAlivesEveryTwentyFirstTickAndServiceTicksEverySecond) {
  struct Sample {
    uint32_t tick;
    int32_t keepalives;
    int32_t serviceTicks;
  };
  std::mutex mutex;
  std::vector<Sample> samples;
  const qvsim::DeviceId id = qvsim::default_device();
  StopLibrary();
  GetManager().SetPollTickHookForTest([&](uint32_t tick) {
    std::lock_guard<std::mutex> lock(mutex);
    samples.push_back({tick, qvsim::keepalives(id), qvsim::calls("service_tick")});
  });
  ASSERT_TRUE(QVNET_Init(OnDisconnect, kDisconnectUser));
  QVNET_HANDLE login = LoginTo();
  ASSERT_NE(login, 0);
  ASSERT_TRUE(WaitUntil([&] { return qvsim::keepalives(id) >= 3; }));
  StopLibrary();
  GetManager().SetPollTickHookForTest(nullptr);

  std::lock_guard<std::mutex> lock(mutex);
  ASSERT_GE(samples.size(), 63u);
  int32_t keepaliveTicks = 0;
  for (size_t i = 1; i < samples.size(); ++i) {
    const Sample& before = samples[i - 1];
    const Sample& now = samples[i];
    ASSERT_EQ(now.tick, before.tick + 1);
    const int32_t keepalives = now.keepalives - before.keepalives;
    const int32_t service = now.serviceTicks - before.serviceTicks;
    EXPECT_EQ(service, now.tick % 2 == 0 ? 1 : 0) << "tick " << now.tick;
    if (now.tick % 21 != 0) {
      EXPECT_EQ(keepalives, 0) << "tick " << now.tick;
    } else if (before.keepalives > 0 || keepalives > 0) {
      // The device was logged in by then.
      EXPECT_EQ(keepalives, 1) << "tick " << now.tick;
      ++keepaliveTicks;
    }
  }
  EXPECT_GE(keepaliveTicks, 2);
  (void)login;  // logged out by the stop
}

}  // namespace
