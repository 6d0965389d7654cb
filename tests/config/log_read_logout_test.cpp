// A callback log read whose channel is still being opened when its device logs out:
// the read is cancelled, its channel closed by the opener, and the host hears
// nothing of it afterwards; also with live view and logouts racing it through the
// exports.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

#include "config_fixture.h"
#include "platform/os_time.h"

namespace cfgtest {
namespace {

struct LateSink {
  std::atomic<int> calls{0};
  std::atomic<int> afterLogout{0};
  std::atomic<bool> loggedOut{false};
  static void QVNET_CALL Callback(QVNET_HANDLE, const char*, uint32_t, int32_t, int32_t, QVNET_USER user) {
    auto* s = reinterpret_cast<LateSink*>(user);
    s->calls.fetch_add(1);
    if (s->loggedOut.load()) s->afterLogout.fetch_add(1);
  }
};

TEST_F(ConfigTest, LogReadStillOpeningAtLogoutIsCancelledByItsOpener) {
  qvsim::set_log_chunk_size(device_, 16);
  qvsim::Fault slow;
  slow.open_delay_ms = 1500;
  qvsim::set_fault(device_, chan_query, slow);
  LateSink sink;
  std::atomic<int32_t> result{99};
  const int32_t opens = qvsim::calls("open_channel");
  std::thread reader([&] {
    result = Config().QueryLogCallback(login_, &LateSink::Callback, reinterpret_cast<QVNET_USER>(&sink));
  });
  // The read is listed before its channel is opened; then, while the engine is
  // opening it, the device logs out.
  ASSERT_TRUE(Eventually([&] { return Config().PendingLogReads() > 0; }));
  ASSERT_EQ(Config().PendingLogReads(), 1u);
  ASSERT_TRUE(Eventually([&] { return qvsim::calls("open_channel") > opens; }));
  EXPECT_EQ(Config().CloseDevice(login_), 0);
  sink.loggedOut = true;
  reader.join();
  EXPECT_EQ(result.load(), -1);
  qvsim::flush(device_);
  EXPECT_EQ(sink.calls.load(), 0);
  EXPECT_EQ(Config().PendingLogReads(), 0u);
  EXPECT_EQ(qvsim::open_channels(chan_query), 0);
}

// Through the exports: on fresh logins with a live view running, the logout lands
// while the reads' channels are being opened, or while their chunks are on the way.
// No chunk reaches the host once QVNET_Logout returned, and no read is left behind.
TEST_F(ConfigTest, LogReadsLiveViewAndLogoutRace) {
  qvsim::set_log_chunk_size(device_, 8);
  const qvsim::DeviceConfig cfg = qvsim::device_config(device_);
  for (int round = 0; round < 6; ++round) {
    SCOPED_TRACE(round);
    const bool whileOpening = round % 2 == 0;
    qvsim::Fault slow;
    if (whileOpening) {
      slow.open_delay_ms = 300;
    } else {
      slow.delay_ms = 300;
    }
    QVNET_HANDLE login = QVNET_Login(cfg.address.c_str(), static_cast<uint16_t>(cfg.port), cfg.user.c_str(),
                                     cfg.password.c_str(), nullptr, nullptr);
    ASSERT_NE(login, 0);
    const QVNET_HANDLE stream = QVNET_RealPlay(login, round % 4, nullptr);
    EXPECT_NE(stream, 0);
    qvsim::set_fault(device_, chan_query, slow);
    const int32_t opens = qvsim::calls("open_channel");
    LateSink sinks[3];
    std::vector<std::thread> threads;
    for (LateSink& s : sinks) {
      threads.emplace_back(
          [login, &s] { QVNET_QueryLogCallback(login, &LateSink::Callback, reinterpret_cast<QVNET_USER>(&s)); });
    }
    // Every read is under way (listed and inside its open, or open) before the logout.
    EXPECT_TRUE(Eventually([&] { return Config().PendingLogReads() >= 3; }));
    if (whileOpening) {
      EXPECT_TRUE(Eventually([&] { return qvsim::calls("open_channel") >= opens + 3; }));
    } else {
      EXPECT_TRUE(Eventually([] { return qvsim::open_channels(chan_query) >= 3; }));
    }
    OSSleep(static_cast<uint32_t>(round) * 10);  // the logout at different points
    EXPECT_EQ(QVNET_Logout(login), TRUE);
    for (LateSink& s : sinks) s.loggedOut = true;
    for (std::thread& t : threads) t.join();
    qvsim::flush(device_);
    for (const LateSink& s : sinks) EXPECT_EQ(s.afterLogout.load(), 0);
    EXPECT_EQ(Config().PendingLogReads(), 0u);
    qvsim::clear_faults(device_);
  }
  qvsim::clear_faults(device_);
}

}  // namespace
}  // namespace cfgtest
