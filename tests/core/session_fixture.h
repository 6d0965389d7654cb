// Shared pieces of the session and login tests: a recorder of every host callback
// of the session events (with the thread it ran on and the user word it got), a
// gate that holds the event thread inside a message callback so records pile up
// behind it, and a fixture that starts the library against a fresh stand-in
// engine with a short housekeeping period and stops it again.
#ifndef QV_TESTS_CORE_SESSION_FIXTURE_H
#define QV_TESTS_CORE_SESSION_FIXTURE_H

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "core/manager.h"
#include "platform/os_thread.h"
#include "qvdvr/qvdvr_sim.h"
#include "qvnetsdk.h"
#include "qvplaysdk/qvplay_sim.h"
#include "support/eventually.h"

namespace sessiontest {

// User words handed with each callback, so a test sees the right one came back.
constexpr QVNET_USER kDisconnectUser = 0xD15C;
constexpr QVNET_USER kReconnectUser = 0x8EC0;
constexpr QVNET_USER kSubConnUser = 0x5B0C;
constexpr QVNET_USER kHeartbeatUser = 0x8EA7;
constexpr QVNET_USER kMessageUser = 0x3E55;

// The housekeeping period of these tests (500 ms in the library).
constexpr uint32_t kPollMs = 5;

enum class Kind { kDisconnect, kReconnect, kSubConn, kHeartbeat, kMessage, kMessageEx };

struct Event {
  explicit Event(Kind k) : kind(k) {}
  Kind kind;
  QVNET_HANDLE login = 0;
  std::string text;    // address, heartbeat text
  std::string serial;  // heartbeat
  int32_t port = 0;
  int32_t command = 0;  // message
  std::vector<uint8_t> data;
  bool nullData = false;
  int32_t subConnId = 0, reconnected = 0, subConnKind = 0;
  QVNET_USER user = 0;
  uint32_t thread = 0;
};

class Recorder {
 public:
  static Recorder& Get() {
    static Recorder* recorder = new Recorder();
    return *recorder;
  }

  void Add(Event e) {
    e.thread = OSGetCurrentThreadId();
    std::function<void(const Event&)> hook;
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      m_events.push_back(e);
      hook = m_hook;
    }
    m_cv.notify_all();
    if (hook) hook(e);
  }
  void Clear() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_events.clear();
    m_hook = nullptr;
  }
  // Runs after each recorded callback, on the callback's thread.
  void SetHook(std::function<void(const Event&)> hook) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_hook = std::move(hook);
  }
  std::vector<Event> Events() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_events;
  }
  std::vector<Event> Of(Kind kind) {
    std::vector<Event> out;
    for (const Event& e : Events())
      if (e.kind == kind) out.push_back(e);
    return out;
  }
  size_t Count(Kind kind) { return Of(kind).size(); }
  // Waits until `pred` holds over the events (or the time ran out).
  bool WaitFor(const std::function<bool(const std::vector<Event>&)>& pred, int ms = 10000) {
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_cv.wait_for(lock, std::chrono::milliseconds(ms), [&] { return pred(m_events); });
  }
  bool WaitCount(Kind kind, size_t n, int ms = 10000) {
    return WaitFor(
        [&](const std::vector<Event>& events) {
          size_t k = 0;
          for (const Event& e : events) k += e.kind == kind;
          return k >= n;
        },
        ms);
  }

 private:
  std::mutex m_mutex;
  std::condition_variable m_cv;
  std::vector<Event> m_events;
  std::function<void(const Event&)> m_hook;
};

inline void QVNET_CALL OnDisconnect(QVNET_HANDLE login, const char* ip, int32_t port, QVNET_USER user) {
  Event e(Kind::kDisconnect);
  e.login = login;
  e.text = ip != nullptr ? ip : "";
  e.port = port;
  e.user = user;
  Recorder::Get().Add(e);
}
inline void QVNET_CALL OnReconnect(QVNET_HANDLE login, const char* ip, int32_t port, QVNET_USER user) {
  Event e(Kind::kReconnect);
  e.login = login;
  e.text = ip != nullptr ? ip : "";
  e.port = port;
  e.user = user;
  Recorder::Get().Add(e);
}
inline void QVNET_CALL OnSubConn(int32_t id, int32_t reconnected, int32_t kind, QVNET_HANDLE login, QVNET_USER user) {
  Event e(Kind::kSubConn);
  e.login = login;
  e.subConnId = id;
  e.reconnected = reconnected;
  e.subConnKind = kind;
  e.user = user;
  Recorder::Get().Add(e);
}
inline void QVNET_CALL OnHeartbeat(QVNET_HANDLE login, const char* text, const char* serial, QVNET_USER user) {
  Event e(Kind::kHeartbeat);
  e.login = login;
  e.text = text != nullptr ? text : "";
  e.serial = serial != nullptr ? serial : "";
  e.user = user;
  Recorder::Get().Add(e);
}
inline Event MessageEvent(Kind kind, int32_t command, QVNET_HANDLE login, const char* data, uint32_t length,
                          const char* ip, int32_t port, QVNET_USER user) {
  Event e(kind);
  e.command = command;
  e.login = login;
  e.nullData = data == nullptr;
  if (data != nullptr) e.data.assign(data, data + length);
  e.text = ip != nullptr ? ip : "";
  e.port = port;
  e.user = user;
  return e;
}
inline QVNET_BOOL QVNET_CALL OnMessage(int32_t command, QVNET_HANDLE login, const char* data, uint32_t length,
                                       const char* ip, int32_t port, QVNET_USER user) {
  Recorder::Get().Add(MessageEvent(Kind::kMessage, command, login, data, length, ip, port, user));
  return TRUE;
}
inline QVNET_BOOL QVNET_CALL OnMessageEx(int32_t command, QVNET_HANDLE login, const char* data, uint32_t length,
                                         const char* ip, int32_t port, QVNET_USER user) {
  Recorder::Get().Add(MessageEvent(Kind::kMessageEx, command, login, data, length, ip, port, user));
  return TRUE;
}

// Holds the event thread inside the message callback of one device event of type 0
// (message 0x3001) of the device armed for it, until Release.
class EventThreadGate {
 public:
  // The next 0x3001 message of `login` blocks the event thread.
  void Arm(QVNET_HANDLE login) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_armed = login;
    m_held = false;
    m_open = false;
  }
  // Called by the recorder's hook on the event thread.
  void OnEvent(const Event& e) {
    std::unique_lock<std::mutex> lock(m_mutex);
    if (m_armed == 0 || e.kind != Kind::kMessage || e.command != QVNET_MSG_DEVICE_EVENT_0 || e.login != m_armed) {
      return;
    }
    m_armed = 0;
    m_held = true;
    m_cv.notify_all();
    m_cv.wait(lock, [&] { return m_open; });
    m_held = false;
  }
  bool WaitHeld(int ms = 10000) {
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_cv.wait_for(lock, std::chrono::milliseconds(ms), [&] { return m_held; });
  }
  void Release() {
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      m_open = true;
      m_armed = 0;
    }
    m_cv.notify_all();
  }

 private:
  std::mutex m_mutex;
  std::condition_variable m_cv;
  QVNET_HANDLE m_armed = 0;
  bool m_held = false;
  bool m_open = false;
};

using qvtest::Eventually;

// A device of the stand-in at its own port.
inline qvsim::DeviceConfig DeviceAt(uint16_t port, const std::string& serial) {
  qvsim::DeviceConfig cfg;
  cfg.port = port;
  cfg.serial = serial;
  return cfg;
}

class SessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qvsim::reset();
    qvplaysim::reset();
    StopLibrary();
    Recorder::Get().Clear();
    CManager& m = GetManager();
    m.SetPollPeriodForTest(kPollMs);
    m.SetMessCallBack(nullptr, 0);
    m.SetSubConnCallBack(nullptr, 0);
    ASSERT_TRUE(QVNET_Init(OnDisconnect, kDisconnectUser));
    QVNET_SetHeartBeatCallBack(OnHeartbeat, kHeartbeatUser);
    QVNET_SetSubconnCallBack(OnSubConn, kSubConnUser);
    QVNET_SetDVRMessCallBack(OnMessage, kMessageUser);
  }
  void TearDown() override {
    m_gate.Release();
    StopLibrary();
    CManager& m = GetManager();
    m.SetPollPeriodForTest(0);
    m.SetMessCallBack(nullptr, 0);
    m.SetSubConnCallBack(nullptr, 0);
    m.SetAutoReconnectCallBack(nullptr, 0);
    m.SetHeartBeatCallBack(nullptr, 0);
    Recorder::Get().Clear();
    const std::vector<std::string> violations = qvsim::violations();
    EXPECT_TRUE(violations.empty()) << violations.front();
    qvsim::reset();
    qvplaysim::reset();
  }
  static void StopLibrary() {
    while (GetManager().GetInitRefCount() > 0) QVNET_Cleanup();
  }

  QVNET_HANDLE LoginTo(uint16_t port = 5050, QVNET_LOGIN_DEVICE_INFO* info = nullptr, int32_t* error = nullptr) {
    return QVNET_Login("127.0.0.1", port, "admin", "admin", info, error);
  }

  // Makes the next 0x3001 message of the login hold the event thread.
  void HoldEventThread(QVNET_HANDLE login, qvsim::DeviceId device) {
    m_gate.Arm(login);
    Recorder::Get().SetHook([this](const Event& e) { m_gate.OnEvent(e); });
    qvsim::device_event(device, 0, {});
    ASSERT_TRUE(m_gate.WaitHeld());
  }
  void ReleaseEventThread() { m_gate.Release(); }

  EventThreadGate m_gate;
};

}  // namespace sessiontest

#endif  // QV_TESTS_CORE_SESSION_FIXTURE_H
