// Test support: waiting for a state the test expects, where nothing signals it.
//
//   EXPECT_TRUE(qvtest::Eventually([&] { return module.Running() == 0; }));
//
// The condition is looked at every 2 ms until it holds. The bound only turns a hang
// into a failure: it is no measure of how long anything may take.
#pragma once

#include <chrono>
#include <thread>

namespace qvtest {

template <class Cond>
bool Eventually(Cond&& cond, int boundMs = 10000) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(boundMs);
  while (!cond()) {
    if (std::chrono::steady_clock::now() > end) return cond();  // a last look at the bound
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

}  // namespace qvtest
