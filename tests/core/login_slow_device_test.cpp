// A device that never answers the questions of its login holds up no call of another
// device: the login asks them before the device is listed, with no lock that other
// devices' calls take, and still ends at its deadline as before.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <future>
#include <thread>
#include <vector>

#include "core/manager.h"
#include "qvnetsdk.h"
#include "session_fixture.h"

namespace sessiontest {
namespace {

class LoginSlowDeviceTest : public SessionTest {};

// Joins a thread on every way out of a test.
struct Joiner {
  std::thread& thread;
  ~Joiner() {
    if (thread.joinable()) thread.join();
  }
};

// The login's command-1 read has begun once the device's attributes have been asked
// a second time (the first was the device information's).
bool AttributesAskedTwice(const std::vector<qvsim::RequestRecord>& requests) {
  return std::count_if(requests.begin(), requests.end(), [](const qvsim::RequestRecord& r) {
           return r.channel_type == chan_query && r.kind == 10 && r.type == 1;
         }) >= 2;
}

TEST_F(LoginSlowDeviceTest, CallOnAnotherDeviceCompletesWhileALoginWaitsForItsDevice) {
  const qvsim::DeviceId fastId = qvsim::default_device();
  qvsim::set_flux(fastId, 4242, 0, 0);
  const QVNET_HANDLE fast = LoginTo();
  ASSERT_NE(fast, 0);
  const uint32_t fastCode = qvplaysim::device_code();

  qvsim::DeviceConfig silentConfig = DeviceAt(6420, "SILENT-1");
  silentConfig.player_code = fastCode ^ 0x00FFFF;
  const qvsim::DeviceId silentId = qvsim::add_device(silentConfig);
  qvsim::Fault silent;
  silent.never_answer = true;
  qvsim::set_fault(silentId, chan_query, silent);
  CManager& m = GetManager();
  // The device-information questions give up soon; the command-1 read waits for
  // its whole deadline, far longer than one call on the other device takes.
  m.m_nDevInfoTime = 50;
  m.SetPlayerCodeWaitForTest(5000);

  std::promise<QVNET_HANDLE> loginResult;
  std::thread loginThread([&] { loginResult.set_value(LoginTo(6420)); });
  Joiner joinLogin{loginThread};
  std::future<QVNET_HANDLE> slowLogin = loginResult.get_future();

  const bool reading = qvsim::wait_requests(silentId, AttributesAskedTwice, 60000);
  EXPECT_TRUE(reading);
  // No other thread sees the handle before it is listed.
  const std::vector<qvdvr_dev*> sessions = qvsim::sessions(silentId);
  ASSERT_EQ(sessions.size(), 1u);
  const QVNET_HANDLE pending = DeviceToLogin(sessions[0]);
  EXPECT_NE(m.CheckLoginHandle(pending, 0), 0);

  // A call on the other device, made while the login waits: it returns while the
  // login's question is still open on the silent device.
  std::promise<int32_t> callResult;
  int32_t questionsOpen = -1;
  std::thread caller([&] {
    const int32_t flux = QVNET_GetStatiscFlux(fast, 0);
    questionsOpen = qvsim::open_channels(silentId, chan_query);
    callResult.set_value(flux);
  });
  Joiner joinCaller{caller};
  std::future<int32_t> call = callResult.get_future();
  ASSERT_EQ(call.wait_for(std::chrono::seconds(60)), std::future_status::ready);
  EXPECT_EQ(call.get(), 4242);
  EXPECT_EQ(questionsOpen, 1) << "the call returned only after the login stopped waiting";
  EXPECT_EQ(slowLogin.wait_for(std::chrono::seconds(0)), std::future_status::timeout);

  // The login ends at its deadline as before: listed, without a device code for the
  // player.
  ASSERT_EQ(slowLogin.wait_for(std::chrono::seconds(60)), std::future_status::ready);
  const QVNET_HANDLE slow = slowLogin.get();
  EXPECT_EQ(slow, pending);
  EXPECT_EQ(m.CheckLoginHandle(slow, 0), 0);
  EXPECT_EQ(qvsim::open_channels(silentId, chan_query), 0);
  EXPECT_EQ(qvplaysim::device_code(), fastCode);

  m.m_nDevInfoTime = CManager::kDefaultDevInfoTime;
  m.SetPlayerCodeWaitForTest(0);
  qvsim::clear_faults(silentId);
  EXPECT_EQ(QVNET_Logout(slow), TRUE);
  EXPECT_EQ(QVNET_Logout(fast), TRUE);
}

}  // namespace
}  // namespace sessiontest
