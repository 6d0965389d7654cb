// Many host threads logging in, asking and logging out while the devices' links
// drop and come back, heartbeats and messages arrive and the housekeeping thread
// reconnects: afterwards nothing is listed, every engine reference is given back and
// the engine saw no misuse. Meant to run under ThreadSanitizer too.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "core/manager.h"
#include "qvnetsdk.h"
#include "session_fixture.h"

namespace {

using namespace sessiontest;

class SessionStressTest : public SessionTest {};

TEST_F(SessionStressTest, LoginsQueriesAndLogoutsWhileLinksDrop) {
  constexpr int kDevices = 4;
  constexpr int kThreads = 8;
  constexpr int kRounds = 25;
  std::vector<qvsim::DeviceId> ids;
  for (int i = 0; i < kDevices; ++i) {
    ids.push_back(qvsim::add_device(DeviceAt(static_cast<uint16_t>(6300 + i), "STRESS-" + std::to_string(i))));
  }
  QVNET_SetAutoReconnect(OnReconnect, kReconnectUser);
  // A query whose link drops is never answered: keep the waits short.
  CManager& m = GetManager();
  m.m_nDevInfoTime = 40;
  m.SetPlayerCodeWaitForTest(40);

  std::atomic<bool> stop{false};
  std::thread chaos([&] {
    int n = 0;
    while (!stop.load()) {
      const qvsim::DeviceId id = ids[static_cast<size_t>(n) % ids.size()];
      switch (n % 5) {
        case 0: qvsim::disconnect(id); break;
        case 1: qvsim::reconnect(id); break;
        case 2: qvsim::heartbeat(id, "beat"); break;
        case 3: qvsim::device_event(id, n % 2 == 0 ? 0 : 4, {}); break;
        case 4: qvsim::disconnect(id, 1, n); break;
      }
      ++n;
      std::this_thread::sleep_for(std::chrono::microseconds(300));  // the pace of the faults
    }
  });

  std::atomic<int> logins{0};
  std::atomic<int> failures{0};
  std::vector<std::thread> hosts;
  for (int t = 0; t < kThreads; ++t) {
    hosts.emplace_back([&, t] {
      for (int r = 0; r < kRounds; ++r) {
        const uint16_t port = static_cast<uint16_t>(6300 + (t + r) % kDevices);
        QVNET_LOGIN_DEVICE_INFO info;
        QVNET_HANDLE login = QVNET_Login("127.0.0.1", port, "admin", "admin", &info, nullptr);
        if (login == 0) {
          failures.fetch_add(1);
          continue;
        }
        logins.fetch_add(1);
        if (r % 3 == 0) QVNET_SetDVRMessCallBackEx(login, OnMessageEx, static_cast<QVNET_USER>(t), TRUE);
        QVNET_DEV_DEVICE_CFG cfg;
        uint32_t returned = 0;
        QVNET_GetDevConfig(login, QVNET_DEV_CMD_DEVICE_CFG, -1, &cfg, sizeof(cfg), &returned, 40);
        GetManager().CheckLoginHandle(login, 0);
        if (!QVNET_Logout(login)) {
          // A failed close keeps the device; a second try must succeed.
          EXPECT_TRUE(QVNET_Logout(login)) << std::hex << QVNET_GetLastError();
        }
      }
    });
  }
  for (std::thread& h : hosts) h.join();
  stop.store(true);
  chaos.join();

  m.m_nDevInfoTime = CManager::kDefaultDevInfoTime;
  m.SetPlayerCodeWaitForTest(0);

  EXPECT_EQ(failures.load(), 0);
  EXPECT_EQ(logins.load(), kThreads * kRounds);
  EXPECT_EQ(GetManager().GetLoggedInDeviceCount(), 0u);
  // The event thread may still be handing back a reference it took for a report.
  EXPECT_TRUE(Eventually([] { return qvsim::refs_held() == 0; }));
  EXPECT_EQ(qvsim::refs_held(), 0);
  EXPECT_EQ(qvsim::live_sessions(), 0);
  // Whatever was still queued for the devices went with their logouts.
  EXPECT_EQ(GetManager().GetQueuedMessageCount(), 0u);
  EXPECT_EQ(GetManager().GetQueuedHeartbeatCount(), 0u);
  for (const Event& e : Recorder::Get().Events()) EXPECT_NE(e.login, 0);
}

}  // namespace
