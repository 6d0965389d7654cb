// The control tests' fixture: the library started through its exports, the
// stand-in's default recorder logged in, disconnect and reconnect reports counted,
// and checks that no test misused the engine or left a channel open.
#ifndef TESTS_CONTROL_CONTROL_FIXTURE_H
#define TESTS_CONTROL_CONTROL_FIXTURE_H

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "qvdvr/qvdvr_control_sim.h"
#include "qvdvr/qvdvr_sim.h"
#include "qvnetsdk.h"
#include "support/eventually.h"

namespace ctltest {

using Bytes = qvsim::Bytes;
constexpr uint32_t U(uint32_t code) { return code; }

// Waits up to 10 s for a condition.
template <class Cond>
bool WaitFor(Cond&& done, int32_t ms = 10000) {
  return qvtest::Eventually(done, ms);
}

inline std::string WriteFile(const std::string& name, const Bytes& data) {
  const std::string path = std::string(::testing::TempDir()) + "qvctl_" + name;
  FILE* f = std::fopen(path.c_str(), "wb");
  if (f) {
    if (!data.empty()) std::fwrite(data.data(), 1, data.size(), f);
    std::fclose(f);
  }
  return path;
}

class ControlTest : public ::testing::Test {
 protected:
  static inline std::atomic<int> disconnects{0};
  static inline std::atomic<int> reconnects{0};

  static void QVNET_CALL OnDisconnect(QVNET_HANDLE, const char*, int32_t, QVNET_USER) { ++disconnects; }
  static void QVNET_CALL OnReconnect(QVNET_HANDLE, const char*, int32_t, QVNET_USER) { ++reconnects; }

  void SetUp() override {
    qvsim::reset();
    disconnects = 0;
    reconnects = 0;
    QVNET_SetAutoReconnect(OnReconnect, 0);
    ASSERT_TRUE(QVNET_Init(OnDisconnect, 0));
    device_ = qvsim::default_device();
    login_ = QVNET_Login("127.0.0.1", 5050, "admin", "admin", nullptr, nullptr);
    ASSERT_NE(login_, 0);
  }

  void TearDown() override {
    if (login_ != 0) QVNET_Logout(login_);
    QVNET_Cleanup();
    QVNET_SetAutoReconnect(nullptr, 0);
    EXPECT_EQ(qvsim::open_channels(), 0) << "a channel was left open";
    const std::vector<std::string> misuse = qvsim::violations();
    EXPECT_TRUE(misuse.empty()) << misuse.front();
    qvsim::reset();
  }

  qvsim::DeviceId device_ = 0;
  QVNET_HANDLE login_ = 0;
};

}  // namespace ctltest

#endif  // TESTS_CONTROL_CONTROL_FIXTURE_H
