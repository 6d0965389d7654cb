// Shared pieces of the stand-in tests: the engine as the library obtains it, a
// recorder for channel callbacks, and a fixture that resets both stand-ins and
// checks that no test misused the engine unless it meant to.
#ifndef TESTS_SIM_SIM_FIXTURE_H
#define TESTS_SIM_SIM_FIXTURE_H

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/qvdvr.h"
#include "qvdvr/qvdvr_sim.h"
#include "qvplaysdk/qvplay_sim.h"
#include "support/eventually.h"

namespace simtest {

inline const qvdvr_engine* engine() {
  return static_cast<const qvdvr_engine*>(plugin_info[QVDVR_PLUGIN_ENTRY_ENGINE](0));
}

// One delivery of a channel callback.
struct Delivery {
  qvdvr_chan* channel = nullptr;
  std::vector<uint8_t> data;
  bool null_data = false;
  int32_t length = 0;
  intptr_t param = 0;
  void* user = nullptr;
  qvdvr_text_reply_context text{};  // when the user argument is a text reply context
  std::thread::id thread;
};

// Records channel callbacks; `user` of the block must point to the recorder (or to a
// text reply context, for text channels, whose `user` points to it).
struct Recorder {
  std::mutex m;
  std::condition_variable cv;
  std::vector<Delivery> got;
  int32_t answer = 1;  // what the callback returns
  std::function<void(const Delivery&)> on_call;

  bool wait_for(size_t n, int ms = 10000) {
    std::unique_lock<std::mutex> lk(m);
    return cv.wait_for(lk, std::chrono::milliseconds(ms), [&] { return got.size() >= n; });
  }
  size_t count() {
    std::lock_guard<std::mutex> lk(m);
    return got.size();
  }
  Delivery at(size_t i) {
    std::lock_guard<std::mutex> lk(m);
    return got.at(i);
  }
  void add(Delivery d) {
    if (on_call) on_call(d);
    std::lock_guard<std::mutex> lk(m);
    got.push_back(std::move(d));
    cv.notify_all();
  }

  static int32_t QVDVR_CALL callback(qvdvr_chan* ch, const void* data, int32_t length,
                                     intptr_t param, void* user) {
    auto* r = static_cast<Recorder*>(user);
    Delivery d;
    d.channel = ch;
    d.null_data = data == nullptr;
    if (data && length > 0) {
      const uint8_t* p = static_cast<const uint8_t*>(data);
      d.data.assign(p, p + length);
    }
    d.length = length;
    d.param = param;
    d.user = user;
    d.thread = std::this_thread::get_id();
    if (!r) return -1;
    r->add(d);
    return r->answer;
  }

  static int32_t QVDVR_CALL text_callback(qvdvr_chan* ch, const void* data, int32_t length,
                                          intptr_t param, void* ctx_word) {
    auto* ctx = static_cast<qvdvr_text_reply_context*>(ctx_word);
    if (!ctx) return -1;
    auto* r = static_cast<Recorder*>(ctx->user);
    Delivery d;
    d.channel = ch;
    d.null_data = data == nullptr;
    if (data && length > 0) {
      const uint8_t* p = static_cast<const uint8_t*>(data);
      d.data.assign(p, p + length);
    }
    d.length = length;
    d.param = param;
    d.text = *ctx;
    d.thread = std::this_thread::get_id();
    r->add(d);
    return r->answer < 0 ? -1 : 0;
  }
};

using qvtest::Eventually;

inline std::string text_of(const std::vector<uint8_t>& b) { return std::string(b.begin(), b.end()); }

inline qvsim::Bytes bytes_of(const std::string& s) { return qvsim::Bytes(s.begin(), s.end()); }

class SimTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qvsim::reset();
    qvplaysim::reset();
    eng = engine();
    ASSERT_NE(eng, nullptr);
    ASSERT_EQ(eng->init(), 1);
    dev_id = qvsim::default_device();
  }
  void TearDown() override {
    EXPECT_TRUE(qvsim::violations().empty()) << "first: " << first_violation();
    qvsim::reset();
    qvplaysim::reset();
  }
  static std::string first_violation() {
    auto v = qvsim::violations();
    return v.empty() ? std::string() : v.front();
  }

  qvdvr_dev* login(const char* user = "admin", const char* password = "admin",
                   int32_t* error = nullptr, const char* address = "127.0.0.1",
                   uint16_t port = 5050) {
    return eng->login(address, port, user, password, 0, nullptr, nullptr, nullptr, nullptr, this,
                      error, 500, 1, 0, 200, 10, 256000);
  }
  void logout_release(qvdvr_dev* d) {
    EXPECT_EQ(d->fn->logout(d), 0);
    EXPECT_EQ(d->fn->release(d), 0);
  }
  // A query of the block store (request kind, type, channel word).
  qvdvr_chan* query(qvdvr_dev* d, uint32_t kind, uint32_t type, uint32_t index, Recorder* r) {
    qvdvr_query_block b;
    std::memset(&b, 0, sizeof b);
    b.callback = Recorder::callback;
    b.user = r;
    b.kind = kind;
    b.type = type;
    b.channel = index;
    return d->fn->open_channel(d, chan_query, &b);
  }

  const qvdvr_engine* eng = nullptr;
  qvsim::DeviceId dev_id = 0;
};

}  // namespace simtest

#endif  // TESTS_SIM_SIM_FIXTURE_H
