// The message road hands every queued message on per wake: a device that logs out
// while a batch that holds its messages is being handed on gets none of them after
// its logout, and the others keep their order.
#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <vector>

#include "core/manager.h"
#include "qvnetsdk.h"
#include "session_fixture.h"

namespace sessiontest {
namespace {

// Holds the event thread in the first and in the second 0x3001 message of a login.
class TwoStepGate {
 public:
  explicit TwoStepGate(QVNET_HANDLE login) : m_login(login) {}
  void OnEvent(const Event& e) {
    if (e.kind != Kind::kMessage || e.command != QVNET_MSG_DEVICE_EVENT_0 || e.login != m_login) return;
    std::unique_lock<std::mutex> lock(m_mutex);
    const int step = ++m_seen;
    if (step > 2) return;
    m_held = step;
    m_cv.notify_all();
    m_cv.wait(lock, [&] { return m_open >= step; });
  }
  bool WaitHeld(int step) {
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_cv.wait_for(lock, std::chrono::seconds(10), [&] { return m_held >= step; });
  }
  void Open(int step) {
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      m_open = step;
    }
    m_cv.notify_all();
  }

 private:
  QVNET_HANDLE m_login;
  std::mutex m_mutex;
  std::condition_variable m_cv;
  int m_seen = 0;
  int m_held = 0;
  int m_open = 0;
};

class MessageBatchTest : public SessionTest {};

TEST_F(MessageBatchTest, LogoutDuringABatchDropsTheRestOfItsMessages) {
  const qvsim::DeviceId a = qvsim::add_device(DeviceAt(6201, "BATCH-A"));
  const qvsim::DeviceId c = qvsim::add_device(DeviceAt(6202, "BATCH-C"));
  const QVNET_HANDLE la = LoginTo(6201);
  const QVNET_HANDLE lc = LoginTo(6202);
  ASSERT_NE(la, 0);
  ASSERT_NE(lc, 0);
  TwoStepGate gate(la);
  Recorder::Get().SetHook([&gate](const Event& e) { gate.OnEvent(e); });

  // The event thread is held in a first batch; the next messages queue up behind it
  // and are taken as one batch.
  qvsim::device_event(a, 0, {});
  ASSERT_TRUE(gate.WaitHeld(1));
  qvsim::device_event(a, 0, {});
  ASSERT_TRUE(qvsim::flush(a));
  for (int i = 0; i < 3; ++i) qvsim::device_event(c, 3, {});
  ASSERT_TRUE(qvsim::flush(c));
  qvsim::device_event(a, 4, {});
  ASSERT_TRUE(qvsim::flush(a));
  ASSERT_EQ(GetManager().GetQueuedMessageCount(), 5u);

  gate.Open(1);
  ASSERT_TRUE(gate.WaitHeld(2));  // inside the second batch, before its C messages
  EXPECT_EQ(GetManager().GetQueuedMessageCount(), 0u);
  EXPECT_TRUE(QVNET_Logout(lc));
  gate.Open(2);

  ASSERT_TRUE(Recorder::Get().WaitFor([&](const std::vector<Event>& events) {
    for (const Event& e : events)
      if (e.kind == Kind::kMessage && e.command == QVNET_MSG_DEVICE_EVENT_4) return true;
    return false;
  }));
  std::vector<int32_t> commandsOfA;
  for (const Event& e : Recorder::Get().Events()) {
    if (e.kind != Kind::kMessage) continue;
    EXPECT_NE(e.login, lc) << "a message of the logged-out device";
    if (e.login == la) commandsOfA.push_back(e.command);
  }
  EXPECT_EQ(commandsOfA,
            (std::vector<int32_t>{QVNET_MSG_DEVICE_EVENT_0, QVNET_MSG_DEVICE_EVENT_0, QVNET_MSG_DEVICE_EVENT_4}));
  Recorder::Get().SetHook(nullptr);
  EXPECT_TRUE(QVNET_Logout(la));
}

}  // namespace
}  // namespace sessiontest
