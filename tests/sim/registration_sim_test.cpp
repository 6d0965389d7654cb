// The stand-in's registering devices as the engine hands them to a listen server: a
// device sends its serial as the 48-byte field a device sends (a longer serial keeps
// its first 48 bytes, unterminated), and a device whose serial is longer than that
// still completes its registration.
#include "qvdvr/qvdvr_register_sim.h"
#include "sim_fixture.h"

namespace simtest {
namespace {

struct RegEvent {
  int32_t event = 0;
  std::string serial;  // of the request (event -1)
  void* connection = nullptr;
  qvsim::Bytes info;  // the registration information (event 1)
  qvdvr_dev* device = nullptr;
};

struct Listener {
  std::mutex m;
  std::condition_variable cv;
  std::vector<RegEvent> events;
  const qvdvr_engine* eng = nullptr;

  bool wait_for(int32_t event, int ms = 5000) {
    std::unique_lock<std::mutex> lk(m);
    return cv.wait_for(lk, std::chrono::milliseconds(ms), [&] {
      for (const RegEvent& e : events)
        if (e.event == event) return true;
      return false;
    });
  }
  RegEvent first(int32_t event) {
    std::lock_guard<std::mutex> lk(m);
    for (const RegEvent& e : events)
      if (e.event == event) return e;
    return RegEvent();
  }

  // The three words the context points to: the listener's user word, the device
  // object (none on a request) and the serial text.
  struct Context {
    void* user;
    qvdvr_dev* device;
    const char* serial;
  };

  static void QVDVR_CALL on_register(void*, intptr_t, int32_t, const char*, uint16_t, int32_t event, void* data,
                                     void* context) {
    const Context* ctx = static_cast<const Context*>(context);
    Listener* self = static_cast<Listener*>(ctx->user);
    RegEvent e;
    e.event = event;
    if (event == -1) {
      e.serial = ctx->serial != nullptr ? ctx->serial : "";
      e.connection = data;
      // The host accepts every request.
      self->eng->response_dev_reg(data, 1);
    } else if (event == 1 && data != nullptr) {
      const uint8_t* p = static_cast<const uint8_t*>(data);
      e.info.assign(p, p + 160);
      e.device = ctx->device;
    }
    std::lock_guard<std::mutex> lk(self->m);
    self->events.push_back(e);
    self->cv.notify_all();
  }
};

using RegistrationSimTest = SimTest;

TEST_F(RegistrationSimTest, SerialsTravelInTheirFortyEightByteField) {
  struct Case {
    std::string serial;
    std::string field;  // what the host receives
  };
  const std::string longest(60, 'L');
  const Case cases[] = {
      {"QVSIM-SHORT-1", "QVSIM-SHORT-1"},
      {std::string(47, 'S'), std::string(47, 'S')},
      {std::string(48, 'E'), std::string(48, 'E')},
      {longest, longest.substr(0, 48)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.serial.size());
    Listener listener;
    listener.eng = eng;
    qvdvr_listen_callbacks callbacks{};
    callbacks.on_register = &Listener::on_register;
    void* handle = eng->start_listen("127.0.0.1", 0, callbacks, &listener, 256000);
    ASSERT_NE(handle, nullptr);
    qvsim::RegisteringDevice device;
    device.serial = c.serial;
    qvsim::register_to(device, "127.0.0.1", qvsim::listen_port(handle));

    ASSERT_TRUE(listener.wait_for(-1));
    EXPECT_EQ(listener.first(-1).serial, c.field);
    // The registration completes, its information carrying the same field at 112.
    ASSERT_TRUE(listener.wait_for(1)) << "the registration never completed";
    const RegEvent done = listener.first(1);
    ASSERT_EQ(done.info.size(), 160u);
    const std::string at112(reinterpret_cast<const char*>(done.info.data() + 112),
                            strnlen(reinterpret_cast<const char*>(done.info.data() + 112), 48));
    EXPECT_EQ(at112, c.field);
    ASSERT_NE(done.device, nullptr);
    logout_release(done.device);
    EXPECT_EQ(eng->stop_listen(handle), 1);
    qvsim::reset();
    ASSERT_EQ(eng->init(), 1);
  }
}

}  // namespace
}  // namespace simtest
