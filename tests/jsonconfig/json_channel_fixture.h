// A device of the stand-in engine logged in for the JSON channel tests: the engine's
// own login, registered in the manager's list of logged-in devices (as the session
// code does after a successful login), logged out again at the end. Every test
// checks that the library kept the engine's contract and left no JSON channel open
// (a listener a test opens it closes itself).
#ifndef QV_TESTS_JSONCONFIG_JSON_CHANNEL_FIXTURE_H
#define QV_TESTS_JSONCONFIG_JSON_CHANNEL_FIXTURE_H

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/last_error.h"
#include "core/login_handles.h"
#include "core/manager.h"
#include "engine/qvdvr.h"
#include "qvdvr/qvdvr_sim.h"
#include "qvdvr/qvdvr_sim_json.h"
#include "qvnetsdk.h"

class JsonDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qvsim::reset();
    engine_ = static_cast<qvdvr_engine*>(plugin_info[QVDVR_PLUGIN_ENTRY_ENGINE](0));
    ASSERT_NE(engine_, nullptr);
    if (!qvsim::engine_initialised()) {
      ASSERT_NE(engine_->init(), 0);
    }
    device_ = qvsim::default_device();
    login_ = Login("127.0.0.1", 5050);
    ASSERT_NE(login_, 0);
    session_ = LoginToDevice(login_);
    QvSetLastError(0);
  }

  void TearDown() override {
    if (login_ != 0) Logout(login_);
    EXPECT_EQ(qvsim::open_channels(chan_json) + qvsim::open_channels(chan_json_rpc), 0);
    EXPECT_EQ(qvsim::violations(), std::vector<std::string>());
  }

  QVNET_HANDLE Login(const char* address, uint16_t port) {
    int32_t error = 0;
    qvdvr_dev* dev = engine_->login(address, port, "admin", "admin", 0, nullptr, nullptr, nullptr, nullptr,
                                    nullptr, &error, 1000, 1, 0, 1500, 10, 256000);
    if (dev == nullptr) return 0;
    QVNET_HANDLE login = DeviceToLogin(dev);
    EXPECT_EQ(GetManager().AddLoggedInDevice(login), 0);
    return login;
  }

  void Logout(QVNET_HANDLE login) {
    qvdvr_dev* dev = LoginToDevice(login);
    GetManager().RemoveLoggedInDevice(login);
    dev->fn->logout(dev);
    dev->fn->release(dev);
  }

  // The request texts the device received on a channel type, in order.
  std::vector<std::string> Sent(int32_t channel_type = chan_json) const {
    std::vector<std::string> out;
    for (const qvsim::JsonRecord& r : qvsim::json_records(device_)) {
      if (r.channel_type == channel_type && r.mode == 0) out.push_back(r.text);
    }
    return out;
  }

  // Answers every request on chan_json with this reply.
  void AnswerWith(const qvsim::JsonReply& reply) {
    qvsim::json_set_responder(device_, [reply](const std::string&, qvsim::JsonReply* out) {
      *out = reply;
      return true;
    });
  }
  void AnswerWithText(const std::string& text) {
    qvsim::JsonReply r;
    r.text = text;
    AnswerWith(r);
  }

  static uint32_t LastError() { return QVNET_GetLastError(); }

  qvdvr_engine* engine_ = nullptr;
  qvsim::DeviceId device_ = 0;
  QVNET_HANDLE login_ = 0;
  qvdvr_dev* session_ = nullptr;
};

#endif  // QV_TESTS_JSONCONFIG_JSON_CHANNEL_FIXTURE_H
