// Contracts of the events, locks, threads, reader/writer lock and timer.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "core/sync.h"
#include "support/eventually.h"

namespace {

using Ms = std::chrono::milliseconds;
using Clock = std::chrono::steady_clock;

int64_t ElapsedMs(Clock::time_point since) {
  return std::chrono::duration_cast<Ms>(Clock::now() - since).count();
}

using qvtest::Eventually;

// ---------------------------------------------------------------------------
// COSEvent

TEST(COSEventTest, NeverCreatedFailsAtOnce) {
  COSEvent ev;
  EXPECT_FALSE(ev.IsValid());
  const auto start = Clock::now();
  EXPECT_EQ(ev.Wait(OS_INFINITE), 0xFFFFFFFFu);
  EXPECT_EQ(ev.Wait(60000), 0xFFFFFFFFu);
  EXPECT_LT(ElapsedMs(start), 30000) << "the waits did not run";
  EXPECT_EQ(ev.Set(), 0);
  EXPECT_EQ(ev.Reset(), 0);
  ev.Close();  // harmless
}

struct EventModeCase {
  int manualReset;
  int initialState;
  // results of Wait(0) three times: right away, then after Set, then again
  uint32_t first;
  uint32_t afterSet;
  uint32_t again;
};

class COSEventModeTest : public ::testing::TestWithParam<EventModeCase> {};

TEST_P(COSEventModeTest, WaitResultsFollowTheResetMode) {
  const EventModeCase& c = GetParam();
  COSEvent ev;
  ASSERT_EQ(ev.Create(c.manualReset, c.initialState), 0);
  EXPECT_TRUE(ev.IsValid());
  EXPECT_EQ(ev.IsManualReset(), c.manualReset != 0);
  EXPECT_EQ(ev.Wait(0), c.first);
  EXPECT_NE(ev.Set(), 0);
  EXPECT_EQ(ev.Wait(0), c.afterSet);
  EXPECT_EQ(ev.Wait(0), c.again);
  EXPECT_NE(ev.Reset(), 0);
  EXPECT_EQ(ev.Wait(0), OS_WAIT_TIMEOUT);
}

INSTANTIATE_TEST_SUITE_P(Modes, COSEventModeTest,
                         ::testing::Values(
                             // auto reset: a signal is taken by one wait
                             EventModeCase{0, 0, OS_WAIT_TIMEOUT, OS_WAIT_OBJECT_0, OS_WAIT_TIMEOUT},
                             EventModeCase{0, 1, OS_WAIT_OBJECT_0, OS_WAIT_OBJECT_0, OS_WAIT_TIMEOUT},
                             // manual reset: stays signalled until Reset
                             EventModeCase{1, 0, OS_WAIT_TIMEOUT, OS_WAIT_OBJECT_0, OS_WAIT_OBJECT_0},
                             EventModeCase{1, 1, OS_WAIT_OBJECT_0, OS_WAIT_OBJECT_0, OS_WAIT_OBJECT_0}));

TEST(COSEventTest, TimedWaitRunsOutWith258) {
  COSEvent ev;
  ASSERT_EQ(ev.Create(0, 0), 0);
  const auto start = Clock::now();
  EXPECT_EQ(ev.Wait(40), 258u);
  EXPECT_GE(ElapsedMs(start), 39) << "not before its time";
}

TEST(COSEventTest, SetOnAnotherThreadWakesAnEndlessWait) {
  COSEvent ev;
  ASSERT_EQ(ev.Create(0, 0), 0);
  std::thread setter([&] {
    std::this_thread::sleep_for(Ms(20));  // the signal comes while the wait runs
    ev.Set();
  });
  EXPECT_EQ(ev.Wait(OS_INFINITE), OS_WAIT_OBJECT_0);
  setter.join();
}

// One Set of an auto-reset event releases exactly one of several waiters; one Set
// of a manual-reset event releases them all.
TEST(COSEventTest, SetReleasesOneAutoWaiterOrAllManualWaiters) {
  for (int manual = 0; manual <= 1; ++manual) {
    SCOPED_TRACE(manual ? "manual reset" : "auto reset");
    COSEvent ev;
    ASSERT_EQ(ev.Create(manual, 0), 0);
    std::atomic<int> waiting{0}, released{0};
    std::vector<std::thread> waiters;
    for (int i = 0; i < 3; ++i)
      waiters.emplace_back([&] {
        waiting.fetch_add(1);
        if (ev.Wait(10000) == OS_WAIT_OBJECT_0) released.fetch_add(1);
      });
    ASSERT_TRUE(Eventually([&] { return waiting.load() == 3; }));
    ev.Set();
    if (manual) {
      EXPECT_TRUE(Eventually([&] { return released.load() == 3; }));
    } else {
      EXPECT_TRUE(Eventually([&] { return released.load() >= 1; }));
      for (int more = 2; more <= 3; ++more) {
        ev.Set();
        EXPECT_TRUE(Eventually([&] { return released.load() >= more; }));
      }
    }
    for (auto& t : waiters) t.join();
    EXPECT_EQ(released.load(), 3);
    // Auto reset: three signals released the three waiters one each, and none is left
    // over; manual reset: the one signal stays.
    EXPECT_EQ(ev.Wait(0), manual ? OS_WAIT_OBJECT_0 : OS_WAIT_TIMEOUT);
  }
}

TEST(COSEventTest, CreateOnALiveEventReplacesIt) {
  COSEvent ev;
  ASSERT_EQ(ev.Create(1, 1), 0);
  ASSERT_EQ(ev.Create(0, 0), 0);  // the first event is closed, not leaked (LeakSanitizer)
  EXPECT_FALSE(ev.IsManualReset());
  EXPECT_EQ(ev.Wait(0), OS_WAIT_TIMEOUT);
  ev.Set();
  EXPECT_EQ(ev.Wait(0), OS_WAIT_OBJECT_0);
  ev.Close();
  EXPECT_FALSE(ev.IsValid());
  EXPECT_EQ(ev.Wait(0), 0xFFFFFFFFu);
}

// ---------------------------------------------------------------------------
// Waiting on several events

class MultiWaitTest : public ::testing::Test {
 protected:
  static constexpr uint32_t kCount = 8;
  void SetUp() override {
    for (uint32_t i = 0; i < kCount; ++i) {
      // the odd ones manual reset, the even ones auto reset
      ASSERT_EQ(events[i].Create(static_cast<int>(i % 2), 0), 0);
      ptrs[i] = &events[i];
    }
  }
  COSEvent events[kCount];
  COSEvent* ptrs[kCount];
};

TEST_F(MultiWaitTest, ReportsTheFirstSignalledInArrayOrderAndConsumesOnlyIt) {
  struct Case {
    std::vector<uint32_t> signalled;
    std::vector<uint32_t> results;  // successive Wait(0) results
  };
  const Case cases[] = {
      {{}, {OS_WAIT_TIMEOUT}},
      {{6}, {6, OS_WAIT_TIMEOUT}},
      {{6, 2, 4}, {2, 4, 6, OS_WAIT_TIMEOUT}},  // auto-reset ones are taken one per wait
      {{0, 7}, {0, 7, 7}},                      // a manual-reset one stays signalled
      {{5, 3}, {3, 3}},                         // and hides those after it
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.signalled));
    for (auto& e : events) e.Reset();
    for (uint32_t i : c.signalled) events[i].Set();
    for (uint32_t expected : c.results) EXPECT_EQ(OSWaitForMultipleEvents(ptrs, kCount, 0), expected);
  }
}

TEST_F(MultiWaitTest, TimesOutWith258) {
  const auto start = Clock::now();
  EXPECT_EQ(OSWaitForMultipleEvents(ptrs, kCount, 60), 258u);
  EXPECT_GE(ElapsedMs(start), 59) << "not before its time";
}

TEST_F(MultiWaitTest, WakesForAnEventSetOnAnotherThread) {
  std::thread setter([&] {
    std::this_thread::sleep_for(Ms(20));  // the signal comes while the wait runs
    events[5].Set();
  });
  EXPECT_EQ(OSWaitForMultipleEvents(ptrs, kCount, OS_INFINITE), 5u);
  setter.join();
  // A waiter of one event of the set is not starved by the multi-wait.
  std::thread setter2([&] {
    std::this_thread::sleep_for(Ms(20));  // the signal comes while the wait runs
    events[2].Set();
  });
  EXPECT_EQ(events[2].Wait(5000), OS_WAIT_OBJECT_0);
  setter2.join();
}

TEST_F(MultiWaitTest, BadArgumentsFail) {
  COSEvent never;
  COSEvent* withEmpty[2] = {&events[0], &never};
  COSEvent* withNull[2] = {&events[0], nullptr};
  std::vector<COSEvent*> tooMany(65, &events[0]);
  EXPECT_EQ(OSWaitForMultipleEvents(nullptr, 1, 0), 0xFFFFFFFFu);
  EXPECT_EQ(OSWaitForMultipleEvents(ptrs, 0, 0), 0xFFFFFFFFu);
  EXPECT_EQ(OSWaitForMultipleEvents(withEmpty, 2, 0), 0xFFFFFFFFu);
  EXPECT_EQ(OSWaitForMultipleEvents(withNull, 2, 0), 0xFFFFFFFFu);
  EXPECT_EQ(OSWaitForMultipleEvents(tooMany.data(), 65, 0), 0xFFFFFFFFu);
}

// Many producers setting while a consumer multi-waits: every auto-reset signal
// sent after the consumer took the previous one is seen.
TEST_F(MultiWaitTest, NoSignalIsLostUnderContention) {
  std::atomic<int> taken[kCount] = {};
  std::atomic<bool> stop{false};
  std::thread consumer([&] {
    while (!stop.load()) {
      const uint32_t r = OSWaitForMultipleEvents(ptrs, kCount, 20);
      if (r < kCount) taken[r].fetch_add(1);
    }
  });
  // Producer sets event 4 (auto) and waits until it was taken before the next one.
  for (int round = 0; round < 200; ++round) {
    events[4].Set();
    ASSERT_TRUE(Eventually([&] { return taken[4].load() == round + 1; })) << round;
  }
  stop.store(true);
  consumer.join();
}

// ---------------------------------------------------------------------------
// COSCriticalSection

TEST(COSCriticalSectionTest, IsReentrantAndExcludesOtherThreads) {
  COSCriticalSection cs;
  EXPECT_EQ(cs.Lock(), 0);
  EXPECT_EQ(cs.Lock(), 0);  // the owner enters again
  auto otherCanEnter = [&] {
    bool entered = false;
    std::thread t([&] {
      entered = cs.TryLock();
      if (entered) cs.Unlock();
    });
    t.join();
    return entered;
  };
  EXPECT_FALSE(otherCanEnter());
  EXPECT_EQ(cs.Unlock(), 0);
  EXPECT_FALSE(otherCanEnter());  // still held once
  EXPECT_EQ(cs.Unlock(), 0);
  EXPECT_TRUE(otherCanEnter());
  {
    COSAutoLock guard(cs);
    COSAutoLock nested(&cs);
    EXPECT_FALSE(otherCanEnter());
  }
  EXPECT_TRUE(otherCanEnter());
}

TEST(COSCriticalSectionTest, GuardsACounter) {
  COSCriticalSection cs;
  int counter = 0;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&] {
      for (int i = 0; i < 2000; ++i) {
        std::lock_guard<COSCriticalSection> g(cs);
        ++counter;
      }
    });
  for (auto& t : threads) t.join();
  EXPECT_EQ(counter, 8000);
}

// ---------------------------------------------------------------------------
// KRTools::CReadWriteMutex

// A writer on another thread that takes the write lock once and gives it back. With a
// flag, it notes whether the flag was already up when it got in.
class WriterProbe {
 public:
  explicit WriterProbe(KRTools::CReadWriteMutex& m, const std::atomic<bool>* flag = nullptr)
      : m_thread([this, &m, flag] {
          m.WriteLock(true);
          m_flagAtEntry.store(flag == nullptr || flag->load());
          m_got.store(true);
          m.WriteUnlock();
        }) {}
  ~WriterProbe() { m_thread.join(); }
  bool GotWithin(int ms) { return Eventually([this] { return m_got.load(); }, ms); }
  bool FlagWasUpAtEntry() const { return m_flagAtEntry.load(); }

 private:
  std::atomic<bool> m_got{false};
  std::atomic<bool> m_flagAtEntry{false};
  std::thread m_thread;
};

// The time a holder keeps a lock before it lets go: a writer let in too early would
// come in within it.
constexpr Ms kHold(40);

bool MutexIsFree(KRTools::CReadWriteMutex& m) { return WriterProbe(m).GotWithin(10000); }

TEST(CReadWriteMutexTest, ReadersReleasedInOppositeOrderFreeTheMutexOnlyAtTheSecondRelease) {
  KRTools::CReadWriteMutex m;
  COSEvent firstIn, secondIn, releaseFirst, releaseSecond, firstOut;
  for (COSEvent* e : {&firstIn, &secondIn, &releaseFirst, &releaseSecond, &firstOut}) ASSERT_EQ(e->Create(1, 0), 0);

  std::atomic<bool> firstLeaving{false};
  std::thread r1([&] {
    m.ReadLock(true);
    firstIn.Set();
    releaseFirst.Wait(OS_INFINITE);
    std::this_thread::sleep_for(kHold);  // held a while after the second reader left
    firstLeaving.store(true);
    m.ReadUnlock();
    firstOut.Set();
  });
  std::thread r2([&] {
    firstIn.Wait(OS_INFINITE);
    m.ReadLock(true);
    secondIn.Set();
    releaseSecond.Wait(OS_INFINITE);
    m.ReadUnlock();
  });
  ASSERT_EQ(secondIn.Wait(5000), OS_WAIT_OBJECT_0);
  EXPECT_EQ(m.ReaderCount(), 2);  // both read at once

  std::atomic<bool> writerIn{false};
  std::atomic<bool> firstHadLeft{false};
  std::atomic<int> readersAtEntry{-1};
  std::thread writer([&] {
    m.WriteLock(true);
    firstHadLeft.store(firstLeaving.load());
    readersAtEntry.store(m.ReaderCount());
    writerIn.store(true);
    m.WriteUnlock();
  });
  // The reader that came second leaves first: the writer still waits.
  releaseSecond.Set();
  r2.join();
  EXPECT_EQ(m.ReaderCount(), 1);
  // The first reader, which took the writer section for all readers, leaves last.
  releaseFirst.Set();
  r1.join();
  EXPECT_TRUE(Eventually([&] { return writerIn.load(); }));
  writer.join();
  EXPECT_TRUE(firstHadLeft.load()) << "the writer got in while the first reader still read";
  EXPECT_EQ(readersAtEntry.load(), 0);
  EXPECT_EQ(m.ReaderCount(), 0);
}

TEST(CReadWriteMutexTest, ReadLockWithoutOwnerMayBeReleasedOnAnotherThread) {
  KRTools::CReadWriteMutex m;
  std::thread taker([&] { m.ReadLock(false); });
  taker.join();
  EXPECT_EQ(m.ReaderCount(), 1);
  {
    std::atomic<bool> released{false};
    WriterProbe writer(m, &released);
    std::this_thread::sleep_for(kHold);  // the reader holds a while
    std::thread releaser([&] {
      released.store(true);
      m.ReadUnlock();
    });
    releaser.join();
    EXPECT_TRUE(writer.GotWithin(10000));
    EXPECT_TRUE(writer.FlagWasUpAtEntry()) << "the writer got in while the reader held the mutex";
  }
  EXPECT_EQ(m.ReaderCount(), 0);
  // Free and usable again: writers and readers on any thread.
  EXPECT_TRUE(MutexIsFree(m));
  m.ReadLock(true);
  m.ReadUnlock();
  m.WriteLock(true);
  m.WriteUnlock();
}

TEST(CReadWriteMutexTest, GuardWithoutOwnerReleasedOnAnotherThread) {
  KRTools::CReadWriteMutex m;
  auto* guard = new KRTools::CReadWriteMutexLock(m, false, true, false);
  EXPECT_TRUE(guard->IsLocked());
  std::thread releaser([&] { delete guard; });
  releaser.join();
  EXPECT_EQ(m.ReaderCount(), 0);
  EXPECT_TRUE(MutexIsFree(m));
}

TEST(CReadWriteMutexTest, WriterExcludesReaders) {
  KRTools::CReadWriteMutex m;
  std::atomic<bool> readerIn{false};
  std::atomic<bool> writerLeft{false};
  std::atomic<bool> writerHadLeft{false};
  std::thread reader;
  {
    KRTools::CReadWriteMutexLock w(&m, true);
    reader = std::thread([&] {
      KRTools::CReadWriteMutexLock r(m);  // read, at once, keeping the owner
      writerHadLeft.store(writerLeft.load());
      readerIn.store(true);
    });
    std::this_thread::sleep_for(kHold);  // the writer holds a while
    writerLeft.store(true);
  }
  EXPECT_TRUE(Eventually([&] { return readerIn.load(); }));
  reader.join();
  EXPECT_TRUE(writerHadLeft.load()) << "the reader got in while the writer held the mutex";
}

TEST(CReadWriteMutexTest, GuardLockModesAndUnlock) {
  KRTools::CReadWriteMutex m;
  KRTools::CReadWriteMutexLock g(m, false, false);  // not locked yet
  EXPECT_FALSE(g.IsLocked());
  EXPECT_TRUE(MutexIsFree(m));
  g.Lock();  // read, the stored mode
  EXPECT_TRUE(g.IsLocked());
  EXPECT_EQ(m.ReaderCount(), 1);
  g.Unlock();
  EXPECT_FALSE(g.IsLocked());
  g.Unlock();  // a second unlock does nothing
  EXPECT_EQ(m.ReaderCount(), 0);
  g.LockMode(true);  // write
  EXPECT_EQ(m.ReaderCount(), 0);
  {
    std::atomic<bool> unlocked{false};
    WriterProbe writer(m, &unlocked);
    std::this_thread::sleep_for(kHold);  // the guard holds a while
    unlocked.store(true);
    g.Unlock();
    EXPECT_TRUE(writer.GotWithin(10000));
    EXPECT_TRUE(writer.FlagWasUpAtEntry()) << "the writer got in while the guard held the mutex";
  }
}

// ---------------------------------------------------------------------------
// COSThread

uint32_t ReturnArgTimesTwo(void* arg) { return 2u * *static_cast<uint32_t*>(arg); }

// A thread held at a gate; it counts itself out once it is past it.
struct Gate {
  COSEvent event;
  std::atomic<int> passed{0};
  Gate() { event.Create(1, 0); }
  bool AllPassed(int n) { return Eventually([&] { return passed.load() == n; }); }
};

uint32_t WaitAtGate(void* arg) {
  auto* gate = static_cast<Gate*>(arg);
  gate->event.Wait(OS_INFINITE);
  gate->passed.fetch_add(1);
  return 7;
}

uint32_t RunUntilAskedToStop(void* arg) {
  auto* spins = static_cast<std::atomic<int>*>(arg);
  while (!COSThread::StopRequested()) {
    spins->fetch_add(1);
    OSSleep(1);  // the pace of its work
  }
  return 3;
}

TEST(COSThreadTest, RunsTheRoutineAndReportsItsEnd) {
  COSThread t;
  uint32_t arg = 21, id = 0;
  ASSERT_EQ(t.Create(0, &ReturnArgTimesTwo, &arg, 0, &id), 0);
  EXPECT_TRUE(t.IsValid());
  EXPECT_NE(id, 0u);
  EXPECT_EQ(t.GetThreadId(), id);
  EXPECT_FALSE(t.IsCurrentThread());
  EXPECT_EQ(t.Wait(OS_INFINITE), OS_WAIT_OBJECT_0);
  uint32_t code = 0;
  EXPECT_TRUE(t.GetExitCode(&code));
  EXPECT_EQ(code, 42u);
  t.Close();
  EXPECT_FALSE(t.IsValid());
}

TEST(COSThreadTest, NeverCreatedFailsAtOnce) {
  COSThread t;
  EXPECT_EQ(t.Wait(1000), 0xFFFFFFFFu);
  EXPECT_EQ(t.Terminate(0), 0);
  EXPECT_EQ(t.Create(nullptr, nullptr), -1);
  EXPECT_FALSE(t.IsValid());
  EXPECT_FALSE(COSThread::StopRequested());  // not a COSThread thread
}

TEST(COSThreadTest, WaitTimesOutWhileRunningAndAStopRequestEndsACooperativeThread) {
  COSThread t;
  std::atomic<int> spins{0};
  ASSERT_EQ(t.Create(&RunUntilAskedToStop, &spins), 0);
  EXPECT_EQ(t.Wait(30), 258u);
  EXPECT_TRUE(Eventually([&] { return spins.load() > 0; }));
  t.RequestStop();
  EXPECT_EQ(t.Wait(5000), OS_WAIT_OBJECT_0);
  uint32_t code = 0;
  EXPECT_TRUE(t.GetExitCode(&code));
  EXPECT_EQ(code, 3u);
}

TEST(COSThreadTest, TerminateAbandonsAStuckThreadWithoutKillingIt) {
  Gate gate;
  COSThread t;
  ASSERT_EQ(t.Create(&WaitAtGate, &gate), 0);
  EXPECT_EQ(t.Wait(20), 258u);
  EXPECT_NE(t.Terminate(0xFFFFFFFFu), 0);
  EXPECT_EQ(t.Wait(0), OS_WAIT_OBJECT_0);  // given up: counts as ended
  uint32_t code = 0;
  EXPECT_TRUE(t.GetExitCode(&code));
  EXPECT_EQ(code, 0xFFFFFFFFu);
  t.Close();
  // The thread itself still runs; it ends normally once it is let go.
  EXPECT_EQ(gate.passed.load(), 0);
  gate.event.Set();
  EXPECT_TRUE(gate.AllPassed(1));
}

TEST(COSThreadTest, CreateOnALiveObjectReleasesTheOldHandle) {
  Gate gate;
  COSThread t;
  ASSERT_EQ(t.Create(&WaitAtGate, &gate), 0);
  ASSERT_EQ(t.Create(&WaitAtGate, &gate), 0);  // LeakSanitizer sees a leaked handle
  gate.event.Set();
  EXPECT_EQ(t.Wait(5000), OS_WAIT_OBJECT_0);
  EXPECT_TRUE(gate.AllPassed(2));  // the first thread ran on and ended too
}

// ---------------------------------------------------------------------------
// CKRTimer

struct TimerProbe {
  std::mutex mutex;
  std::atomic<int> started{0};
  std::vector<std::pair<uint64_t, uint64_t>> calls;  // tick at start and end of each call
  uint32_t sleepMs = 0;
  CKRTimer* timer = nullptr;
  bool stopFromCallback = false;
  int stopResult = -1;
  uint64_t stopTookMs = 0;

  size_t Count() {
    std::lock_guard<std::mutex> lock(mutex);
    return calls.size();
  }
  std::vector<std::pair<uint64_t, uint64_t>> Calls() {
    std::lock_guard<std::mutex> lock(mutex);
    return calls;
  }
};

uint32_t ProbeCallback(uintptr_t user) {
  auto* p = reinterpret_cast<TimerProbe*>(user);
  const uint64_t start = OSGetTickCount64();
  p->started.fetch_add(1);
  if (p->sleepMs) OSSleep(p->sleepMs);  // a callback that takes this long
  if (p->stopFromCallback) {
    const uint64_t before = OSGetTickCount64();
    p->stopResult = p->timer->Stop();
    p->stopTookMs = OSGetTickCount64() - before;
  }
  std::lock_guard<std::mutex> lock(p->mutex);
  p->calls.emplace_back(start, OSGetTickCount64());
  return 0;
}

TEST(CKRTimerTest, NullCallbackStartsNothing) {
  CKRTimer timer;
  EXPECT_EQ(timer.Start(100, nullptr, 0), 0);
  EXPECT_FALSE(timer.IsRunning());
  EXPECT_EQ(timer.Stop(), 1);
}

// The gap from the end of one call to the start of the next is above the period
// (raised to at least 10 ms) and never below the 50 ms poll.
TEST(CKRTimerTest, PeriodIsMeasuredFromTheEndOfACallWithAFloor) {
  struct Case {
    uint32_t period;
    uint32_t sleepMs;
    uint64_t minGap;
  };
  const Case cases[] = {{0, 0, 48}, {120, 0, 120}, {10, 70, 48}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.period);
    TimerProbe probe;
    probe.sleepMs = c.sleepMs;
    CKRTimer timer;
    ASSERT_EQ(timer.Start(c.period, &ProbeCallback, reinterpret_cast<uintptr_t>(&probe)), 1);
    EXPECT_TRUE(timer.IsRunning());
    ASSERT_TRUE(Eventually([&] { return probe.Count() >= 3; }));
    EXPECT_EQ(timer.Stop(), 1);
    const auto calls = probe.Calls();
    for (size_t i = 1; i < calls.size(); ++i) EXPECT_GE(calls[i].first - calls[i - 1].second, c.minGap) << i;
  }
}

TEST(CKRTimerTest, StopWaitsForARunningCallbackAndEndsTheCalls) {
  TimerProbe probe;
  probe.sleepMs = 80;
  CKRTimer timer;
  ASSERT_EQ(timer.Start(10, &ProbeCallback, reinterpret_cast<uintptr_t>(&probe)), 1);
  // Stop while the first call runs: Stop returns only after it returned, and its
  // thread has ended.
  ASSERT_TRUE(Eventually([&] { return probe.started.load() >= 1; }));
  EXPECT_EQ(timer.Stop(), 1);
  EXPECT_FALSE(timer.IsRunning());
  const size_t n = probe.Count();
  EXPECT_GE(n, 1u);
  EXPECT_EQ(static_cast<size_t>(probe.started.load()), n) << "a call was still running";
  // Another timer on the same period: once it was called twice, a call of the stopped
  // one would have come.
  TimerProbe other;
  CKRTimer second;
  ASSERT_EQ(second.Start(10, &ProbeCallback, reinterpret_cast<uintptr_t>(&other)), 1);
  ASSERT_TRUE(Eventually([&] { return other.Count() >= 2; }));
  EXPECT_EQ(second.Stop(), 1);
  EXPECT_EQ(probe.Count(), n);
  EXPECT_EQ(timer.Stop(), 1);  // again: nothing to do
}

TEST(CKRTimerTest, StopFromItsOwnCallbackNeitherWaitsNorKillsItself) {
  TimerProbe probe;
  CKRTimer timer;
  probe.timer = &timer;
  probe.stopFromCallback = true;
  ASSERT_EQ(timer.Start(10, &ProbeCallback, reinterpret_cast<uintptr_t>(&probe)), 1);
  ASSERT_TRUE(Eventually([&] { return probe.Count() >= 1; }));
  EXPECT_EQ(probe.stopResult, 1);
  // Far below the 10 s a stop waiting for its own thread would give up after.
  EXPECT_LT(probe.stopTookMs, 5000u);
  EXPECT_FALSE(timer.IsRunning());

  // The timer can be started again from its owner, and stops normally. The start
  // releases the stopped run's thread first.
  TimerProbe again;
  ASSERT_EQ(timer.Start(10, &ProbeCallback, reinterpret_cast<uintptr_t>(&again)), 1);
  EXPECT_EQ(probe.Count(), 1u);  // the call that stopped it was the last
  ASSERT_TRUE(Eventually([&] { return again.Count() >= 2; }));
  EXPECT_EQ(timer.Stop(), 1);
  EXPECT_EQ(probe.Count(), 1u);
}

TEST(CKRTimerTest, StartOnARunningTimerRestartsIt) {
  TimerProbe a, b;
  CKRTimer timer;
  ASSERT_EQ(timer.Start(10, &ProbeCallback, reinterpret_cast<uintptr_t>(&a)), 1);
  ASSERT_EQ(timer.Start(10, &ProbeCallback, reinterpret_cast<uintptr_t>(&b)), 1);
  const size_t na = a.Count();
  // The second run was called four times: a call of the first would have come meanwhile.
  ASSERT_TRUE(Eventually([&] { return b.Count() >= 4; }));
  EXPECT_EQ(a.Count(), na);  // the first run ended
  // The destructor stops the second run.
}

// A run whose callback outlives Stop's wait is abandoned; when that callback
// returns at last, its thread ends instead of carrying on beside the next run (and
// calling the next run's callback).
struct StuckProbe {
  std::mutex mutex;
  std::condition_variable cv;
  bool release = false;
  std::atomic<int> calls{0};
  std::vector<std::thread::id> threads;
};

uint32_t StuckCallback(uintptr_t user) {
  auto* p = reinterpret_cast<StuckProbe*>(user);
  std::unique_lock<std::mutex> lock(p->mutex);
  p->threads.push_back(std::this_thread::get_id());
  p->calls.fetch_add(1);
  p->cv.wait(lock, [p] { return p->release; });
  return 0;
}

uint32_t CountingCallback(uintptr_t user) {
  auto* p = reinterpret_cast<StuckProbe*>(user);
  std::lock_guard<std::mutex> lock(p->mutex);
  p->threads.push_back(std::this_thread::get_id());
  p->calls.fetch_add(1);
  return 0;
}

TEST(CKRTimerTest, AbandonedRunEndsWhenItsCallbackReturns) {
  StuckProbe stuck, next;
  CKRTimer timer;
  timer.SetStopWait(100);
  ASSERT_EQ(timer.Start(10, &StuckCallback, reinterpret_cast<uintptr_t>(&stuck)), 1);
  ASSERT_TRUE(Eventually([&] { return stuck.calls.load() >= 1; }));
  EXPECT_EQ(timer.Stop(), 1);  // gives up on the stuck call after 100 ms
  ASSERT_EQ(timer.Start(10, &CountingCallback, reinterpret_cast<uintptr_t>(&next)), 1);
  ASSERT_TRUE(Eventually([&] { return next.calls.load() >= 2; }));
  {
    std::lock_guard<std::mutex> lock(stuck.mutex);
    stuck.release = true;
  }
  stuck.cv.notify_all();
  // The new run, on the same period, is called eight more times: the old thread would
  // have come round its loop several times meanwhile.
  const int released = next.calls.load();
  ASSERT_TRUE(Eventually([&] { return next.calls.load() >= released + 8; }));
  EXPECT_EQ(stuck.calls.load(), 1);
  EXPECT_EQ(timer.Stop(), 1);
  std::lock_guard<std::mutex> lock(next.mutex);
  for (const std::thread::id& id : next.threads) EXPECT_EQ(id, next.threads.front());  // one thread only
}

// ---------------------------------------------------------------------------
// Ticks, sleeps, interlocked values, local time

TEST(OSTimeTest, TickCountIsMonotonicAndCountsMilliseconds) {
  const uint32_t t0 = OSGetTickCount();
  OSSleep(30);
  const uint32_t t1 = OSGetTickCount();
  EXPECT_GE(static_cast<uint32_t>(t1 - t0), 29u);
  EXPECT_LT(static_cast<uint32_t>(t1 - t0), 5000u);
  EXPECT_EQ(static_cast<uint32_t>(OSGetTickCount64()) - OSGetTickCount() < 5u, true);
  OSSleep(0);  // yields, returns
}

TEST(OSTimeTest, LocalTimeFieldsAreInRange) {
  OSLocalTime now{};
  OSGetLocalTime(&now);
  EXPECT_GE(now.year, 2020u);
  EXPECT_GE(now.month, 1u);
  EXPECT_LE(now.month, 12u);
  EXPECT_GE(now.day, 1u);
  EXPECT_LE(now.day, 31u);
  EXPECT_LE(now.hour, 23u);
  EXPECT_LE(now.minute, 59u);
  EXPECT_LE(now.second, 60u);
  EXPECT_LE(now.millisecond, 999u);
  EXPECT_LE(now.dayOfWeek, 6u);
}

TEST(OSInterlockedTest, CountersReturnNewValuesAndAddUpAcrossThreads) {
  std::atomic<int32_t> counter{0};
  EXPECT_EQ(OSInterlockedIncrement(&counter), 1);
  EXPECT_EQ(OSInterlockedDecrement(&counter), 0);
  EXPECT_EQ(OSInterlockedDecrement(&counter), -1);
  std::atomic<int32_t> big{INT32_MAX};
  EXPECT_EQ(OSInterlockedIncrement(&big), INT32_MIN);  // wraps as the host's counters do
  std::atomic<uint32_t> u{0xFFFFFFFFu};
  EXPECT_EQ(OSInterlockedIncrement(&u), 0u);

  OSInterlockedSet(&counter, 0);
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&] {
      for (int i = 0; i < 5000; ++i) OSInterlockedIncrement(&counter);
    });
  for (auto& t : threads) t.join();
  EXPECT_EQ(OSInterlockedGet(&counter), 20000);
}

// A value published with OSInterlockedSet is seen whole on another thread, and the
// plain data written before it too (ThreadSanitizer checks there is no race).
TEST(OSInterlockedTest, SetPublishesToAnotherThread) {
  std::atomic<int32_t> flag{0};
  int payload = 0;
  std::thread reader([&] {
    while (OSInterlockedGet(&flag) == 0) std::this_thread::yield();
    EXPECT_EQ(payload, 1234);
    EXPECT_EQ(OSInterlockedGet(&flag), 77);
  });
  payload = 1234;
  OSInterlockedSet(&flag, 77);
  reader.join();
  EXPECT_EQ(OSInterlockedExchange(&flag, 5), 77);
  EXPECT_EQ(OSInterlockedCompareExchange(&flag, 9, 4), 5);  // no match: unchanged
  EXPECT_EQ(OSInterlockedCompareExchange(&flag, 9, 5), 5);
  EXPECT_EQ(OSInterlockedGet(&flag), 9);
  EXPECT_EQ(OSInterlockedExchangeAdd(&flag, 3), 9);
  EXPECT_EQ(OSInterlockedGet(&flag), 12);
}

}  // namespace
