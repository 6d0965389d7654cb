// Pan-tilt-zoom through the public API against the control-channel stand-in: the
// command table of the three operations (device code, words, once or repeated, stop),
// the repeat rate, replacement, refusal, logout and calls from threads while the timer
// resends.
#include <thread>

#include "media/live_fixture.h"
#include "qvdvr/qvdvr_ptz_sim.h"
#include "support/eventually.h"

namespace livetest {
namespace {

bool WaitCount(qvsim::DeviceId id, size_t n, int ms = 10000) {
  return qvtest::Eventually([&] { return qvsim::ptz_commands(id).size() >= n; }, ms);
}

// The blocks a device received for one channel.
size_t CountOn(qvsim::DeviceId id, uint32_t channel) {
  size_t n = 0;
  for (const auto& p : qvsim::ptz_commands(id)) n += p.words[2] == channel ? 1 : 0;
  return n;
}

// Waits until the device received `more` further blocks for a channel.
bool WaitMoreOn(qvsim::DeviceId id, uint32_t channel, size_t more) {
  const size_t from = CountOn(id, channel);
  return qvtest::Eventually([&] { return CountOn(id, channel) >= from + more; });
}

class PtzTest : public LiveTest {};

TEST_F(PtzTest, EachCommandGoesOutWithItsCodeAndWordsOnceOrRepeatedUntilStopped) {
  enum Op { kPtz, kQv, kEx };
  struct Case {
    const char* name;
    Op op;
    uint32_t command, p1, p2, p3;
    bool ok;
    uint32_t error;
    uint32_t code, w5, w6, w7;
    bool repeats;
  } cases[] = {
      {"ptz 0 step", kPtz, 0, 5, 0, 0, true, 0, 0, 0, 5, 0, true},
      {"ptz 6", kPtz, 6, 2, 0, 0, true, 0, 7, 0, 2, 0, true},
      {"ptz 9", kPtz, 9, 1, 0, 0, true, 0, 10, 0, 1, 0, true},
      {"ptz 10 once", kPtz, 10, 3, 0, 0, true, 0, 16, 0, 3, 0, false},
      {"ptz 12 once", kPtz, 12, 3, 0, 0, true, 0, 18, 0, 3, 0, false},
      {"ptz 13 step first", kPtz, 13, 4, 0, 0, true, 0, 15, 4, 0, 0, false},
      {"ptz 68", kPtz, 68, 9, 0, 0, true, 0, 68, 9, 0, 0, false},
      {"ptz 15 refused", kPtz, 15, 0, 0, 0, false, 0xFFFFFFFFu, 0, 0, 0, 0, false},
      {"qv 33", kQv, 33, 1, 2, 3, true, 0, 33, 1, 2, 3, true},
      {"qv 120", kQv, 120, 4, 5, 6, true, 0, 120, 4, 5, 6, true},
      {"qv 6", kQv, 6, 1, 1, 1, true, 0, 7, 1, 1, 1, true},
      {"qv 40 once", kQv, 40, 7, 8, 9, true, 0, 40, 7, 8, 9, false},
      {"qv 11 once", kQv, 11, 7, 0, 0, true, 0, 17, 7, 0, 0, false},
      {"qv 200", kQv, 200, 0, 0, 0, false, QVNET_ERROR_INVALID_ARG, 0, 0, 0, 0, false},
      {"qv 51", kQv, 51, 0, 0, 0, false, QVNET_ERROR_INVALID_ARG, 0, 0, 0, 0, false},
      {"ex 51 full words", kEx, 51, 1000, 2000, 3000, true, 0, 51, 1000, 2000, 3000, false},
      {"ex 2 low bytes", kEx, 2, 0x101, 0x202, 0x303, true, 0, 2, 1, 2, 3, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    qvsim::clear_ptz_commands(device);
    auto run = [&](uint32_t stop) -> QVNET_BOOL {
      switch (c.op) {
        case kPtz: return QVNET_PTZControl(login, 3, c.command, c.p1, static_cast<QVNET_BOOL>(stop));
        case kQv:
          return QVNET_QVPTZControl(login, 3, c.command, static_cast<uint8_t>(c.p1), static_cast<uint8_t>(c.p2),
                                    static_cast<uint8_t>(c.p3), static_cast<QVNET_BOOL>(stop));
        default: return QVNET_QVPTZControlEx(login, 3, c.command, c.p1, c.p2, c.p3, stop);
      }
    };
    const QVNET_BOOL r = run(0);
    if (!c.ok) {
      EXPECT_FALSE(r);
      EXPECT_EQ(QVNET_GetLastError(), c.error);
      EXPECT_TRUE(qvsim::ptz_commands(device).empty());
      continue;
    }
    ASSERT_TRUE(r) << std::hex << QVNET_GetLastError();
    ASSERT_TRUE(WaitCount(device, 1));
    const qvsim::PtzCommand first = qvsim::ptz_commands(device)[0];
    const uint32_t expected[9] = {0, 0, 3, 2, c.code, c.w5, c.w6, c.w7, 0};
    for (int i = 0; i < 9; ++i) EXPECT_EQ(first.words[i], expected[i]) << "word " << i;
    if (c.repeats) {
      EXPECT_TRUE(WaitCount(device, 3));
      EXPECT_EQ(Live().GetPTZRepeatCount(), 1u);
      EXPECT_TRUE(run(1));
      EXPECT_EQ(Live().GetPTZRepeatCount(), 0u);
      // A movement on another channel, resent by the same timer: after two of its
      // resends a resend of the stopped one under way has landed, and after three more
      // one would have come.
      ASSERT_TRUE(QVNET_PTZControl(login, 9, 0, 1, FALSE));
      ASSERT_TRUE(WaitMoreOn(device, 9, 3));
      const size_t after = CountOn(device, 3);
      ASSERT_TRUE(WaitMoreOn(device, 9, 3));
      EXPECT_TRUE(QVNET_PTZControl(login, 9, 0, 0, TRUE));
      std::vector<qvsim::PtzCommand> later;
      for (const auto& p : qvsim::ptz_commands(device))
        if (p.words[2] == 3) later.push_back(p);
      EXPECT_EQ(later.size(), after);  // no repeats after the stop
      // PTZControl's stop sends nothing; the others send the stop block.
      const bool stopBlock = c.op != kPtz;
      int stops = 0;
      for (const auto& p : later) stops += p.words[8] == 1;
      EXPECT_EQ(stops, stopBlock ? 1 : 0);
      if (stopBlock) {
        for (const auto& p : later) {
          if (p.words[8] != 1) continue;
          EXPECT_EQ(p.words[4], c.code);
          EXPECT_EQ(p.words[5] + p.words[6] + p.words[7], 0u);
        }
      }
    } else {
      // Sent once: nothing is kept for the timer to send again.
      EXPECT_EQ(Live().GetPTZRepeatCount(), 0u);
      EXPECT_EQ(qvsim::ptz_commands(device).size(), 1u);
    }
  }
}

TEST_F(PtzTest, AStopWithNothingRepeatingFailsAndQvStillSendsTheStopBlock) {
  EXPECT_FALSE(QVNET_PTZControl(login, 1, 2, 0, TRUE));
  EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_INVALID_HANDLE);
  EXPECT_TRUE(qvsim::ptz_commands(device).empty());
  EXPECT_FALSE(QVNET_QVPTZControl(login, 1, 2, 0, 0, 0, TRUE));
  EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_INVALID_HANDLE);
  const auto sent = qvsim::ptz_commands(device);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].words[8], 1u);
  EXPECT_EQ(sent[0].words[4], 2u);
}

TEST_F(PtzTest, RepeatsAbout10TimesASecondAndANewSpeedReplacesTheEntry) {
  ASSERT_TRUE(QVNET_PTZControl(login, 0, 1, 3, FALSE));
  ASSERT_TRUE(WaitCount(device, 7));  // the first block and six resends
  {
    const auto sent = qvsim::ptz_commands(device);
    // Never sooner than the period after the resend before (less the millisecond
    // clock's rounding), and all in far less than a loaded machine's few seconds more.
    for (size_t i = 2; i < 7; ++i) EXPECT_GE(sent[i].at - sent[i - 1].at, std::chrono::milliseconds(95)) << i;
    EXPECT_LT(sent[6].at - sent[1].at, std::chrono::milliseconds(5 * 100 + 5000));
  }
  // The same movement at a new speed: one entry, new words.
  ASSERT_TRUE(QVNET_PTZControl(login, 0, 1, 7, FALSE));
  EXPECT_EQ(Live().GetPTZRepeatCount(), 1u);
  qvsim::clear_ptz_commands(device);
  ASSERT_TRUE(WaitCount(device, 3));
  for (const auto& p : qvsim::ptz_commands(device)) EXPECT_EQ(p.words[6], 7u);
  // Another movement on the same channel replaces it; another channel adds one.
  ASSERT_TRUE(QVNET_PTZControl(login, 0, 2, 1, FALSE));
  ASSERT_TRUE(QVNET_PTZControl(login, 1, 3, 1, FALSE));
  EXPECT_EQ(Live().GetPTZRepeatCount(), 2u);
  qvsim::clear_ptz_commands(device);
  ASSERT_TRUE(WaitCount(device, 6));
  for (const auto& p : qvsim::ptz_commands(device)) EXPECT_EQ(p.words[4], p.words[2] == 0 ? 2u : 3u);
  EXPECT_TRUE(QVNET_PTZControl(login, 0, 2, 0, TRUE));
  EXPECT_TRUE(QVNET_PTZControl(login, 1, 3, 0, TRUE));
}

TEST_F(PtzTest, ARefusedChannelFailsAndStoresNothing) {
  qvsim::set_ptz_refuse(device, true);
  EXPECT_FALSE(QVNET_PTZControl(login, 0, 0, 1, FALSE));
  EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_OPEN_CHANNEL);
  EXPECT_EQ(Live().GetPTZRepeatCount(), 0u);
  // Refused during repeats: ignored, the entry stays.
  qvsim::set_ptz_refuse(device, false);
  ASSERT_TRUE(QVNET_PTZControl(login, 0, 0, 1, FALSE));
  qvsim::set_ptz_refuse(device, true);
  // The timer goes on trying to open the channel.
  const int32_t opens = qvsim::calls("open_channel");
  qvtest::Eventually([&] { return qvsim::calls("open_channel") >= opens + 3; });
  EXPECT_GE(qvsim::calls("open_channel"), opens + 3);
  EXPECT_EQ(Live().GetPTZRepeatCount(), 1u);
  qvsim::set_ptz_refuse(device, false);
  const size_t n = qvsim::ptz_commands(device).size();
  EXPECT_TRUE(WaitCount(device, n + 2));
  EXPECT_FALSE(QVNET_PTZControl(0, 0, 0, 1, FALSE));
  EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_INVALID_HANDLE);
}

TEST_F(PtzTest, LogoutDropsTheLoginsRepeats) {
  const qvsim::DeviceId other = AddDevice(5051, "QVSIM-DVR-0002");
  const LoginHandle login2 = Login(other);
  ASSERT_NE(login2, 0);
  ASSERT_TRUE(QVNET_PTZControl(login, 0, 0, 1, FALSE));
  ASSERT_TRUE(QVNET_PTZControl(login2, 0, 0, 1, FALSE));
  EXPECT_EQ(Live().GetPTZRepeatCount(), 2u);
  EXPECT_TRUE(QVNET_Logout(login));
  EXPECT_EQ(Live().GetPTZRepeatCount(), 1u);
  // The other device's movement goes on: after two of its resends one to the logged-out
  // device under way has landed, and after three more one would have come.
  const size_t n2 = qvsim::ptz_commands(other).size();
  EXPECT_TRUE(WaitCount(other, n2 + 2));
  const size_t n = qvsim::ptz_commands(device).size();
  EXPECT_TRUE(WaitCount(other, n2 + 5));
  EXPECT_EQ(qvsim::ptz_commands(device).size(), n);
  EXPECT_TRUE(QVNET_Logout(login2));
  EXPECT_EQ(Live().GetPTZRepeatCount(), 0u);
  login = Login(device);
}

TEST_F(PtzTest, CallsFromThreadsWhileTheTimerResends) {
  std::vector<std::thread> threads;
  std::atomic<int> failures{0};
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < 60; ++i) {
        if (!QVNET_PTZControl(login, t, static_cast<uint32_t>(i % 10), static_cast<uint32_t>(i), FALSE)) ++failures;
        if (i % 7 == 0) QVNET_PTZControl(login, t, 0, 0, TRUE);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));  // the pace of the calls
      }
      QVNET_PTZControl(login, t, 0, 0, TRUE);
    });
  }
  for (auto& th : threads) th.join();
  EXPECT_EQ(failures.load(), 0);
  EXPECT_EQ(Live().GetPTZRepeatCount(), 0u);
}

}  // namespace
}  // namespace livetest
