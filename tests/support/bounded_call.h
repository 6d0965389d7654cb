// Test support: a call that two threads could wait on each other in, run with a bound.
//
//   EXPECT_TRUE(qvtest::FinishesWithin(10000, "logout from the callback", [&] { ok = QVNET_Logout(login); }));
//
// The call runs on a thread of its own; the test waits for it to return, at most the
// bound. A call still running by then waits for something that never comes: the test
// fails, and since the stuck threads can neither be joined nor left behind, the test
// program ends at once with exit code 1 (every test runs in a process of its own), so
// the suite goes on instead of hanging.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace qvtest {

inline bool FinishesWithin(int boundMs, const char* what, std::function<void()> call) {
  struct State {
    std::mutex m;
    std::condition_variable cv;
    bool done = false;
  };
  auto state = std::make_shared<State>();
  std::thread runner([state, call] {
    call();
    std::lock_guard<std::mutex> lock(state->m);
    state->done = true;
    state->cv.notify_all();
  });
  bool done;
  {
    std::unique_lock<std::mutex> lock(state->m);
    done = state->cv.wait_for(lock, std::chrono::milliseconds(boundMs), [&] { return state->done; });
  }
  if (done) {
    runner.join();
    return true;
  }
  ADD_FAILURE() << what << " did not return within " << boundMs << " ms: two threads wait on each other";
  std::fflush(stdout);
  std::fflush(stderr);
  std::_Exit(1);
}

}  // namespace qvtest
