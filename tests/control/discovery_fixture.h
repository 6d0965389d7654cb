// Shared pieces of the discovery and configuration-file tests: the library started
// on the stand-in engine, the stand-in device network on this process's own ports
// with the probe pinned to loopback, and a login to the default device.
#ifndef QV_TESTS_CONTROL_DISCOVERY_FIXTURE_H
#define QV_TESTS_CONTROL_DISCOVERY_FIXTURE_H

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "core/manager.h"
#include "qvdvr/qvdvr_netdev_sim.h"
#include "qvdvr/qvdvr_sim.h"
#include "qvnetsdk.h"
#include "support/eventually.h"

namespace disctest {

class DiscoveryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qvsim::reset();
    Stop();
    ports = qvsim::netdev::start();
    ASSERT_NE(ports.search, 0);
    qvsim::netdev::clear();
    setenv("QVNET_PROBE_ADDRESS", ProbeAddress().c_str(), 1);
    setenv("QVNET_PROBE_PORT", std::to_string(ports.probe).c_str(), 1);
    ASSERT_TRUE(QVNET_Init(nullptr, 0));
    device = qvsim::default_device();
  }
  void TearDown() override {
    if (login != 0) QVNET_Logout(login);
    Stop();
    EXPECT_EQ(qvsim::open_channels(), 0);
    const auto v = qvsim::violations();
    EXPECT_TRUE(v.empty()) << "engine misuse: " << (v.empty() ? std::string() : v.front());
    qvsim::netdev::clear();
    qvsim::netdev::stop();
    qvsim::reset();
  }
  static void Stop() {
    while (GetManager().GetInitRefCount() > 0) QVNET_Cleanup();
  }
  // A loopback address of this process's own for the probe's socket: every search
  // binds its port 3702 there, and the answers to one test program's probes must not
  // reach another's running at the same time.
  static std::string ProbeAddress() {
    const unsigned pid = static_cast<unsigned>(getpid());
    return "127." + std::to_string(1 + pid / 250 % 250) + "." + std::to_string(pid % 250) + ".1";
  }
  QVNET_HANDLE Login(const std::string& address = "127.0.0.1", uint16_t port = 5050) {
    int32_t error = 0;
    return QVNET_Login(address.c_str(), port, "admin", "admin", nullptr, &error);
  }
  void LoginDefault() {
    login = Login();
    ASSERT_NE(login, 0);
  }

  qvsim::netdev::Ports ports;
  qvsim::DeviceId device = 0;
  QVNET_HANDLE login = 0;
};

// Polls cond until it holds or ms pass.
template <class Cond>
bool WaitFor(Cond&& cond, int ms = 5000) {
  return qvtest::Eventually(cond, ms);
}

inline std::string Text(const char* field, size_t width) { return std::string(field, strnlen(field, width)); }

}  // namespace disctest

#endif  // QV_TESTS_CONTROL_DISCOVERY_FIXTURE_H
