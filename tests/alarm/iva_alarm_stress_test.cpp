// Alarms, clips and deadline ticks of several analytics devices while subscriptions
// start, stop and log out on other threads, with callbacks that call exports
// (subscribing, setting the clip callback, stopping). It must end without a hang, an
// engine misuse or a race (run under tsan).
#include <atomic>
#include <thread>

#include "iva_alarm_fixture.h"
#include "support/eventually.h"

namespace alarmtest {
namespace {

std::atomic<int> g_alarms{0};
std::atomic<int> g_frames{0};

void QVNET_CALL OnStressClip(QVNET_HANDLE login, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t,
                             int32_t state, int32_t, unsigned char*, uint32_t, QVNET_USER) {
  if (++g_frames % 7 == 0 && state == 2) QVNET_StopListen(login);
}

void QVNET_CALL OnStressAlarm(QVNET_HANDLE login, void*, QVNET_USER) {
  const int n = ++g_alarms;
  QVNET_IVA_SetAlarmUpVideoIDVR(login, OnStressClip, 1);
  if (n % 5 == 0) QVNET_StopListen(login);
  if (n % 9 == 0) QVNET_IVA_ListenAlarmFaceIDVR(login, OnStressAlarm, 2);
}

class IvaStressTest : public IvaAlarmTest {};

TEST_F(IvaStressTest, SubscriptionsComeAndGoUnderTraffic) {
  CIvaAlarmTiming::SetForTest(40, 10);
  constexpr int kDevices = 3;
  qvsim::DeviceId dev[kDevices] = {};
  std::atomic<QVNET_HANDLE> handles[kDevices];
  for (int i = 0; i < kDevices; ++i) {
    handles[i] = AddIva(150, static_cast<uint16_t>(6300 + i), &dev[i]);
    ASSERT_NE(handles[i].load(), 0);
  }
  ASSERT_TRUE(QVNET_IVA_ListenAlarmATMIDVR(0, OnStressAlarm, 3));
  std::atomic<bool> stop{false};
  // How often each thread went round.
  std::atomic<int> alarmRounds{0}, subscriptionRounds{0}, relogins{0};
  std::vector<std::thread> threads;
  // The devices raise alarms (some pictures lost, so deadlines fire) with clips.
  threads.emplace_back([&] {
    uint32_t id = 1;
    while (!stop) {
      for (int i = 0; i < kDevices; ++i) {
        qvsim::IvaAlarmScript s;
        s.alarm_id = id;
        s.alarm_type = static_cast<uint16_t>(id % 2 == 0 ? 26 : 131);
        s.pictures = 2;
        if (id % 3 == 0) s.lost = {1};
        s.clip_stream = static_cast<int32_t>(id % 4);
        s.clip_frames = 3;
        s.clip_payload = 600;
        s.cut_sizes = {333};
        qvsim::raise_iva_alarm(dev[i], s);
      }
      ++id;
      ++alarmRounds;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));  // the pace of the alarms
    }
  });
  // Subscriptions of every kind start and stop.
  threads.emplace_back([&] {
    int n = 0;
    while (!stop) {
      const QVNET_HANDLE h = handles[n % kDevices];
      switch (n % 4) {
        case 0: QVNET_IVA_ListenAlarmATMIDVR(h, OnStressAlarm, 4); break;
        case 1: QVNET_IVA_StartListen(h); break;
        case 2: QVNET_IVA_ListenAlarmFaceIDVR(h, OnStressAlarm, 5); break;
        default: QVNET_StopListen(h); break;
      }
      QVNET_IVA_SetAlarmUpVideoIDVR(h, OnStressClip, 6);
      ++n;
      ++subscriptionRounds;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));  // the pace of the subscriptions
    }
  });
  // One device logs out and in again.
  threads.emplace_back([&] {
    while (!stop) {
      std::this_thread::sleep_for(std::chrono::milliseconds(60));  // the pace of the logins
      const QVNET_HANDLE old = handles[0].exchange(0);
      QVNET_Logout(old);
      Forget(old);
      const QVNET_HANDLE again = Login(dev[0]);
      handles[0] = again;
      m_logins.push_back(again);  // only this thread touches the list meanwhile
      ++relogins;
    }
  });
  // The traffic runs until a score of logins met subscriptions coming and going and
  // alarms with their pictures and clips on the way.
  EXPECT_TRUE(qvtest::Eventually(
      [&] {
        return relogins.load() >= 20 && subscriptionRounds.load() >= 500 && alarmRounds.load() >= 200 &&
               g_alarms.load() > 0 && g_frames.load() > 0;
      },
      60000));
  stop = true;
  for (auto& t : threads) t.join();
  QVNET_IVA_ListenAlarmATMIDVR(0, nullptr, 0);
  EXPECT_GT(g_alarms.load(), 0);
  EXPECT_GT(g_frames.load(), 0);
}

}  // namespace
}  // namespace alarmtest
