// The configuration tests' fixture: a started library, the stand-in's default
// recorder logged in and listed with the manager, and checks that no test misused the
// engine or left a channel open or a reference held.
#ifndef TESTS_CONFIG_CONFIG_FIXTURE_H
#define TESTS_CONFIG_CONFIG_FIXTURE_H

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "config/dev_config.h"
#include "core/login_handles.h"
#include "core/manager.h"
#include "qvdvr/qvdvr_sim.h"
#include "qvdvr/qvdvr_sim_config.h"
#include "qvnetsdk.h"
#include "support/eventually.h"

namespace cfgtest {

using Bytes = qvsim::Bytes;

constexpr int32_t E(uint32_t code) { return static_cast<int32_t>(code); }

// A wait long enough for any answer of the stand-in, and the short one of the tests
// that expect no answer.
constexpr int32_t kWait = 2000;
constexpr int32_t kShortWait = 60;

using qvtest::Eventually;

class ConfigTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qvsim::reset();
    while (GetManager().GetInitRefCount() > 0) GetManager().Cleanup();
    ASSERT_EQ(GetManager().Init(nullptr, 0), 0);
    device_ = qvsim::default_device();
    login_ = Login(device_);
    ASSERT_NE(login_, 0);
  }

  void TearDown() override {
    EXPECT_EQ(qvsim::open_channels(), 0) << "a channel was left open";
    while (GetManager().GetInitRefCount() > 0) GetManager().Cleanup();
    const std::vector<std::string> misuse = qvsim::violations();
    EXPECT_TRUE(misuse.empty()) << misuse.front();
    qvsim::reset();
  }

  // Logs a device of the stand-in in through the engine and lists it with the manager.
  LoginHandle Login(qvsim::DeviceId id) {
    const qvsim::DeviceConfig cfg = qvsim::device_config(id);
    int32_t error = 0;
    qvdvr_dev* device =
        GetManager().GetEngine()->login(cfg.address.c_str(), cfg.port, cfg.user.c_str(), cfg.password.c_str(), 0,
                                        nullptr, nullptr, nullptr, nullptr, nullptr, &error, 2000, 1, 0, 1500, 10,
                                        256000);
    if (device == nullptr) return 0;
    const LoginHandle login = DeviceToLogin(device);
    if (GetManager().AddLoggedInDevice(login) != 0) return 0;
    return login;
  }

  // A second recorder with its own configuration, logged in.
  LoginHandle AddDevice(const qvsim::DeviceConfig& cfg, qvsim::DeviceId* id) {
    *id = qvsim::add_device(cfg);
    return Login(*id);
  }

  CDevConfig& Config() { return *GetManager().m_pDevConfig; }
  qvdvr_dev* Device() { return LoginToDevice(login_); }

  // Requests of a kind the device received.
  size_t RequestCount(uint32_t kind, int32_t type = -1) {
    size_t n = 0;
    for (const qvsim::RequestRecord& r : qvsim::requests(device_))
      if (r.kind == kind && (type < 0 || r.type == static_cast<uint32_t>(type))) ++n;
    return n;
  }

  qvsim::DeviceId device_ = 0;
  LoginHandle login_ = 0;
};

inline Bytes Pattern(size_t n, uint8_t seed = 1) {
  Bytes b(n);
  for (size_t i = 0; i < n; ++i) b[i] = static_cast<uint8_t>(seed + i * 13);
  return b;
}

inline Bytes Text(const std::string& s) { return Bytes(s.begin(), s.end()); }

}  // namespace cfgtest

#endif  // TESTS_CONFIG_CONFIG_FIXTURE_H
