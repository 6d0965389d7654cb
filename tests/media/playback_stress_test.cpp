// Many playbacks at once under host threads that seek, pause, step, read positions,
// stop and reopen them, while the device's link drops and comes back and a login logs
// out in the middle: no engine misuse, no callback after a stop returned, nothing left
// open at the end (the sanitizers watch the rest).
#include <random>

#include "media/playback_fixture.h"
#include "support/eventually.h"

namespace playtest {
namespace {

class PlaybackStressTest : public PlaybackTest {};

TEST_F(PlaybackStressTest, SeekPauseStopAndLogoutWhileLinksDrop) {
  qvsim::set_record_index(device, 0, Series(RT(2026, 3, 1, 8), 3, 20, 2000, 5));
  qvsim::set_record_index(device, 1, {Rec(RT(2026, 3, 1, 9), 30, 3000)});
  qvsim::PlaybackPace pace;
  pace.speed = 8;
  pace.chunk_size = 8192;
  qvsim::set_playback_pace(device, pace);
  const QVNET_RECORDFILE_INFO file = Search(1, T(2026, 3, 1), T(2026, 3, 2))[0];
  const LoginHandle second = Login(device);
  ASSERT_NE(second, 0);

  struct Slot {
    std::mutex m;
    QVNET_HANDLE handle = 0;
  };
  constexpr int kSlots = 12;
  Slot slots[kSlots];
  PosRecorder pos;
  DataRecorder data;
  std::atomic<bool> stop{false};
  std::atomic<bool> secondGone{false};
  std::atomic<uint64_t> operations{0};  // host calls made
  std::atomic<int> drops{0};            // link drops the device came back from
  auto open = [&](int i) -> QVNET_HANDLE {
    const LoginHandle l = (i % 2 == 0 || secondGone) ? login : second;
    QVNET_DATE_TIME from = T(2026, 3, 1, 7), to = T(2026, 3, 1, 9);
    QVNET_RECORDFILE_INFO entry = file;
    void* window = i % 3 == 0 ? Window(i) : nullptr;
    if (i % 4 < 2)
      return QVNET_PlayBackByTimeEx(l, 0, &from, &to, window, &PosRecorder::Pos, pos.User(), &DataRecorder::Data,
                                    data.User());
    return QVNET_PlayBackByRecordFileEx(l, &entry, window, &PosRecorder::Pos, pos.User(), &DataRecorder::Data,
                                        data.User());
  };
  std::vector<std::thread> hosts;
  for (int t = 0; t < 4; ++t) {
    hosts.emplace_back([&, t] {
      std::mt19937 rng(static_cast<uint32_t>(t) * 7919u + 1u);
      while (!stop) {
        Slot& s = slots[rng() % kSlots];
        std::lock_guard<std::mutex> lock(s.m);
        const int i = static_cast<int>(&s - slots);
        switch (rng() % 8) {
          case 0:
            if (s.handle != 0) QVNET_StopPlayBack(s.handle);
            s.handle = open(i);
            break;
          case 1: QVNET_SeekPlayBack(s.handle, rng() % 70, 0xFFFFFFFFu); break;
          case 2: QVNET_SeekPlayBack(s.handle, 0xFFFFFFFFu, rng() % 3100); break;
          case 3: QVNET_PausePlayBack(s.handle, static_cast<QVNET_BOOL>(rng() % 2)); break;
          case 4: QVNET_StepPlayBack(s.handle, static_cast<QVNET_BOOL>(rng() % 2)); break;
          case 5: {
            QVNET_DATE_TIME a, b, c;
            QVNET_GetPlayBackOsdTime(s.handle, &a, &b, &c);
            uint32_t f1, f2;
            QVNET_GetFramePlayBack(s.handle, &f1, &f2);
            break;
          }
          case 6: QVNET_FastPlayBack(s.handle); break;
          default:
            if (s.handle != 0 && QVNET_StopPlayBack(s.handle)) s.handle = 0;
            break;
        }
        ++operations;
      }
    });
  }
  std::thread links([&] {
    for (int k = 0; k < 6 && !stop; ++k) {
      std::this_thread::sleep_for(std::chrono::milliseconds(120));  // the link's pace of drops
      qvsim::disconnect(device);
      std::this_thread::sleep_for(std::chrono::milliseconds(40));
      qvsim::reconnect(device);
      ++drops;
    }
  });
  // The traffic runs through a few drops of the link, the logout comes amid it, and it
  // goes on through the rest of the drops.
  EXPECT_TRUE(qvtest::Eventually([&] { return drops.load() >= 3 && operations.load() >= 400; }, 60000));
  secondGone = true;
  EXPECT_TRUE(QVNET_Logout(second));
  const uint64_t atLogout = operations.load();
  EXPECT_TRUE(qvtest::Eventually([&] { return drops.load() >= 6 && operations.load() >= atLogout + 400; }, 60000));
  stop = true;
  for (auto& h : hosts) h.join();
  links.join();
  for (Slot& s : slots)
    if (s.handle != 0) QVNET_StopPlayBack(s.handle);  // a handle of the logged-out login is gone already
  EXPECT_EQ(Module().GetPlayBackCount(), 0u);
  // Nothing calls back once every playback stopped.
  uint64_t calls;
  {
    std::lock_guard<std::mutex> lock(data.m);
    calls = data.calls;
  }
  const size_t reports = pos.Calls().size();
  Stop();  // every thread of the library has ended: a late callback would have come
  std::lock_guard<std::mutex> lock(data.m);
  EXPECT_EQ(data.calls, calls);
  EXPECT_EQ(pos.Calls().size(), reports);
}

}  // namespace
}  // namespace playtest
