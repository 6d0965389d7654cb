// The per-thread last error: what each thread records it reads back, untouched by
// other threads, by successful calls and by a stop and start of the library.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

#include "core/last_error.h"
#include "core/manager.h"
#include "qvnetsdk.h"

namespace {

uint32_t ReadOnNewThread() {
  uint32_t seen = 0xDEADBEEFu;
  std::thread([&seen] { seen = QVNET_GetLastError(); }).join();
  return seen;
}

TEST(LastError, ThreadThatRecordedNothingReadsZero) { EXPECT_EQ(ReadOnNewThread(), 0u); }

TEST(LastError, NewThreadDoesNotInheritTheCodeOfAnEndedThread) {
  // Threads come and go (and ids may be handed out again); a fresh thread must not
  // see what an ended one recorded.
  for (int i = 0; i < 50; ++i) {
    std::thread([i] { QvSetLastError(QvErrorCode(QVNET_ERROR_TIMEOUT) + i); }).join();
    ASSERT_EQ(ReadOnNewThread(), 0u) << "after thread " << i;
  }
}

TEST(LastError, ThreadsKeepTheirOwnCodes) {
  // Several threads record different codes in lock step; each reads its own back.
  const uint32_t codes[] = {QVNET_ERROR_SYSTEM, QVNET_ERROR_TIMEOUT, QVNET_ERROR_INVALID_HANDLE,
                            QVNET_ERROR_INVALID_ARG, 0xFFFFFFFFu, QVNET_ERROR_JSON_STATUS3};
  constexpr int kThreads = sizeof(codes) / sizeof(codes[0]);
  std::atomic<int> recorded{0};
  std::vector<uint32_t> seen(kThreads, 0);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      QvSetLastError(static_cast<int32_t>(codes[t]));
      recorded.fetch_add(1);
      while (recorded.load() < kThreads) std::this_thread::yield();  // all have recorded
      seen[t] = QVNET_GetLastError();
    });
  }
  for (auto& th : threads) th.join();
  for (int t = 0; t < kThreads; ++t) EXPECT_EQ(seen[t], codes[t]) << "thread " << t;
}

TEST(LastError, MinusOneReadsAsAllOnes) {
  std::thread([] {
    QvSetLastError(-1);
    EXPECT_EQ(QVNET_GetLastError(), 0xFFFFFFFFu);
  }).join();
}

TEST(LastError, SuccessfulCallsKeepTheRecordedCode) {
  std::thread([] {
    EXPECT_EQ(QVNET_StartTalk(0, 0), 0);  // records 0xFFFFFFFF
    ASSERT_EQ(QVNET_GetLastError(), 0xFFFFFFFFu);
    QVNET_SetConnectTime(0, 0);
    QVNET_SetDVRMessCallBack(nullptr, 0);
    EXPECT_EQ(QVNET_GetSDKVersion(), 0x021A0402u);
    EXPECT_EQ(QVNET_SendTalkData_Custom(0, 0, 0), 0);
    EXPECT_EQ(QVNET_GetLastError(), 0xFFFFFFFFu);
  }).join();
}

TEST(LastError, StopAndStartKeepOtherThreadsCodesAndClearTheCaller) {
  std::atomic<int> phase{0};
  uint32_t before = 0, after = 0;
  std::thread other([&] {
    QvSetLastError(QvErrorCode(QVNET_ERROR_OPEN_FILE));
    before = QVNET_GetLastError();
    phase.store(1);
    while (phase.load() != 2) std::this_thread::yield();
    after = QVNET_GetLastError();
  });
  while (phase.load() != 1) std::this_thread::yield();
  QvSetLastError(QvErrorCode(QVNET_ERROR_SYSTEM));
  ASSERT_TRUE(QVNET_Init(nullptr, 0));
  QVNET_Cleanup();
  EXPECT_EQ(QVNET_GetLastError(), 0u);  // a clean stop records 0 for its caller
  ASSERT_TRUE(QVNET_Init(nullptr, 0));
  QVNET_Cleanup();
  phase.store(2);
  other.join();
  EXPECT_EQ(before, QVNET_ERROR_OPEN_FILE);
  EXPECT_EQ(after, QVNET_ERROR_OPEN_FILE);
}

}  // namespace
