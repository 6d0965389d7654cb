// Shared pieces of the alarm tests: the library started against the stand-in engine
// with a device logged in through the public API, and recorders of the host's
// message, service, GPS and debug callbacks that tests wait on.
#ifndef QV_TESTS_ALARM_ALARM_FIXTURE_H
#define QV_TESTS_ALARM_ALARM_FIXTURE_H

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "core/manager.h"
#include "qvdvr/qvdvr_alarm_sim.h"
#include "qvdvr/qvdvr_sim.h"
#include "qvnetsdk.h"

namespace alarmtest {

using Bytes = std::vector<uint8_t>;

struct Message {
  int32_t command = 0;
  QVNET_HANDLE login = 0;
  Bytes data;
  bool nullData = false;
  std::string ip;
  int32_t port = 0;
  QVNET_USER user = 0;
};

// Collects callback records of one kind and lets a test wait for them.
template <class Record>
class Collector {
 public:
  void Add(Record r) {
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      m_records.push_back(std::move(r));
    }
    m_cv.notify_all();
  }
  // Waits until at least n records arrived (generous deadline); the records.
  std::vector<Record> WaitFor(size_t n, int timeoutMs = 10000) {
    std::unique_lock<std::mutex> lock(m_mutex);
    m_cv.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return m_records.size() >= n; });
    return m_records;
  }
  // Waits until a record satisfies pred; true when one did.
  bool WaitUntil(const std::function<bool(const Record&)>& pred, int timeoutMs = 10000) {
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_cv.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] {
      for (const Record& r : m_records)
        if (pred(r)) return true;
      return false;
    });
  }
  std::vector<Record> Take() {
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<Record> out;
    out.swap(m_records);
    return out;
  }
  size_t Size() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_records.size();
  }

 private:
  std::mutex m_mutex;
  std::condition_variable m_cv;
  std::vector<Record> m_records;
};

inline Collector<Message>& Messages() {
  static auto* c = new Collector<Message>();
  return *c;
}

inline QVNET_BOOL QVNET_CALL OnMessage(int32_t command, QVNET_HANDLE login, const char* buf, uint32_t len,
                                       const char* ip, int32_t port, QVNET_USER user) {
  Message m;
  m.command = command;
  m.login = login;
  m.nullData = buf == nullptr;
  if (buf != nullptr) m.data.assign(buf, buf + len);
  m.ip = ip != nullptr ? ip : "";
  m.port = port;
  m.user = user;
  Messages().Add(std::move(m));
  return TRUE;
}

// The 32-bit word at an offset of a record.
inline uint32_t U32(const Bytes& b, size_t offset) {
  uint32_t v = 0;
  if (offset + 4 <= b.size()) std::memcpy(&v, b.data() + offset, 4);
  return v;
}

inline Bytes Le32(uint32_t v) {
  return {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v >> 16),
          static_cast<uint8_t>(v >> 24)};
}

inline Bytes TextBytes(const std::string& s) { return Bytes(s.begin(), s.end()); }

class AlarmTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Stop();
    qvsim::reset();
    GetManager().SetPollPeriodForTest(10);
    ASSERT_TRUE(QVNET_Init(nullptr, 0));
    Messages().Take();
    QVNET_SetDVRMessCallBack(&OnMessage, 0x7A11);
    device = qvsim::default_device();
    login = Login(device);
    ASSERT_NE(login, 0);
  }
  void TearDown() override {
    // A logout closes what the modules opened for the device; a stop alone leaves
    // the channels to the engine's logout.
    if (login != 0) QVNET_Logout(login);
    Stop();
    GetManager().SetPollPeriodForTest(0);
    EXPECT_EQ(qvsim::open_channels(), 0);
    const auto v = qvsim::violations();
    EXPECT_TRUE(v.empty()) << "engine misuse: " << (v.empty() ? std::string() : v.front());
    Messages().Take();
    qvsim::reset();
  }
  static void Stop() {
    while (GetManager().GetInitRefCount() > 0) QVNET_Cleanup();
  }
  static QVNET_HANDLE Login(qvsim::DeviceId id) {
    const qvsim::DeviceConfig cfg = qvsim::device_config(id);
    int32_t error = 0;
    return QVNET_Login(cfg.address.c_str(), cfg.port, cfg.user.c_str(), cfg.password.c_str(), nullptr, &error);
  }
  static qvsim::DeviceId AddDevice(int32_t channels, int32_t alarmIn, uint16_t port) {
    qvsim::DeviceConfig cfg;
    cfg.port = port;
    cfg.channels = channels;
    cfg.alarm_in = alarmIn;
    cfg.serial = "QVSIM-BIG-" + std::to_string(port);
    return qvsim::add_device(cfg);
  }

  qvsim::DeviceId device = 0;
  QVNET_HANDLE login = 0;
};

}  // namespace alarmtest

#endif  // QV_TESTS_ALARM_ALARM_FIXTURE_H
