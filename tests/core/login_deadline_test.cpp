// A login of a device whose every answer is slow holds the device-list lock for one
// deadline, not for a full wait per request of the command-1 read: the handle checks
// of other threads come back within it.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "core/manager.h"
#include "platform/os_time.h"
#include "qvnetsdk.h"
#include "session_fixture.h"

namespace sessiontest {
namespace {

class LoginDeadlineTest : public SessionTest {};

TEST_F(LoginDeadlineTest, SlowDeviceHoldsTheHandleChecksForOneDeadlineOnly) {
  const QVNET_HANDLE fast = LoginTo();
  ASSERT_NE(fast, 0);
  const qvsim::DeviceId slowId = qvsim::add_device(DeviceAt(6410, "SLOW-1"));
  qvsim::Fault late;
  // Every answer comes late, yet within a request's own wait: each request of the
  // command-1 read takes 1400 ms of the 2000 ms wait.
  late.delay_ms = 1400;
  qvsim::set_fault(slowId, chan_query, late);
  CManager& m = GetManager();
  m.m_nDevInfoTime = 50;
  constexpr int32_t kDeadlineMs = 2000;
  m.SetPlayerCodeWaitForTest(kDeadlineMs);

  std::atomic<bool> done{false};
  uint64_t loginMs = 0;
  QVNET_HANDLE slow = 0;
  std::thread loginThread([&] {
    const uint64_t t0 = OSGetTickCount64();
    slow = LoginTo(6410);
    loginMs = OSGetTickCount64() - t0;
    done = true;
  });
  // Handle checks of the fast device while the slow one logs in.
  uint64_t longest = 0;
  int checks = 0;
  while (!done.load()) {
    uint8_t attr[4];
    uint32_t len = 0;
    const uint64_t t0 = OSGetTickCount64();
    EXPECT_EQ(QVNET_QuerySystemInfo(fast, QVNET_SYSINFO_ATTR8, reinterpret_cast<char*>(attr), sizeof attr, &len, 100),
              TRUE);
    const uint64_t took = OSGetTickCount64() - t0;
    if (took > longest) longest = took;
    ++checks;
    OSSleep(5);  // the next check a little later
  }
  loginThread.join();
  m.m_nDevInfoTime = CManager::kDefaultDevInfoTime;
  m.SetPlayerCodeWaitForTest(0);

  ASSERT_NE(slow, 0);
  EXPECT_GT(checks, 1);
  // One deadline plus several seconds for a loaded machine, where a wait per request
  // made it eight answers of 1400 ms and the serial query's two seconds.
  EXPECT_LT(longest, static_cast<uint64_t>(kDeadlineMs + 5000)) << "login took " << loginMs << " ms";
  EXPECT_LT(loginMs, static_cast<uint64_t>(kDeadlineMs + 6000));
  qvsim::clear_faults(slowId);
  EXPECT_EQ(QVNET_Logout(slow), TRUE);
  EXPECT_EQ(QVNET_Logout(fast), TRUE);
}

}  // namespace
}  // namespace sessiontest
