// The stand-in engine's alarm listen service as an engine keeps it: events 1, 2
// and 4 in order with the bytes as sent, a port in use refused, and a stop that
// waits for an event in progress and lets none run after it returns.
#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

#include "qvdvr/qvdvr_alarm_sim.h"
#include "qvdvr/qvdvr_sim.h"
#include "support/eventually.h"

#include <gtest/gtest.h>

namespace {

struct Seen {
  std::mutex m;
  std::vector<int32_t> events;
  std::vector<uint8_t> bytes;
  std::atomic<int> inside{0};
  std::atomic<int> afterStop{0};
  std::atomic<bool> stopped{false};
  std::atomic<int> sleepMs{0};
};

int32_t QVDVR_CALL OnEvent(intptr_t, intptr_t, const char* ip, uint16_t, int32_t event, const void* data,
                           int32_t length, void* user) {
  Seen* s = static_cast<Seen*>(user);
  if (s->stopped.load()) ++s->afterStop;
  ++s->inside;
  {
    std::lock_guard<std::mutex> lock(s->m);
    s->events.push_back(event);
    EXPECT_STREQ(ip, "127.0.0.1");
    if (event == 2 && length > 0) {
      const uint8_t* p = static_cast<const uint8_t*>(data);
      s->bytes.insert(s->bytes.end(), p, p + length);
    }
  }
  if (s->sleepMs.load() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(s->sleepMs.load()));  // a slow host
  --s->inside;
  return 1;
}

qvdvr_engine* Engine() {
  return static_cast<qvdvr_engine*>(plugin_info[QVDVR_PLUGIN_ENTRY_ENGINE](0));
}

template <class Cond>
bool WaitFor(Cond&& done) {
  return qvtest::Eventually(done);
}

TEST(SimServiceContract, EventsInOrderWithTheBytesAsSent) {
  Seen seen;
  const intptr_t h = Engine()->start_service("127.0.0.1", 0, &OnEvent, &seen);
  ASSERT_GT(h, 0);
  const uint16_t port = qvsim::service_port(h);
  ASSERT_NE(port, 0);
  // The port is taken now: a second service on it is refused.
  EXPECT_EQ(Engine()->start_service("127.0.0.1", port, &OnEvent, &seen), 0);

  const int fd = qvsim::push_connect("127.0.0.1", port);
  ASSERT_GE(fd, 0);
  std::vector<uint8_t> sent(5000);
  for (size_t i = 0; i < sent.size(); ++i) sent[i] = static_cast<uint8_t>(i * 13);
  ASSERT_TRUE(qvsim::push_send_split(fd, sent, {1, 100, 4000}, 5));
  qvsim::push_close(fd);
  ASSERT_TRUE(WaitFor([&] {
    std::lock_guard<std::mutex> lock(seen.m);
    return !seen.events.empty() && seen.events.back() == 4;
  }));
  {
    std::lock_guard<std::mutex> lock(seen.m);
    EXPECT_EQ(seen.events.front(), 1);
    for (size_t i = 1; i + 1 < seen.events.size(); ++i) EXPECT_EQ(seen.events[i], 2);
    EXPECT_EQ(seen.bytes, sent);
  }
  EXPECT_EQ(Engine()->stop_service(h), 1);
  EXPECT_EQ(Engine()->stop_service(h), 0);
  EXPECT_EQ(qvsim::service_port(h), 0);
}

TEST(SimServiceContract, StopWaitsForTheEventInProgress) {
  Seen seen;
  seen.sleepMs = 100;
  const intptr_t h = Engine()->start_service("127.0.0.1", 0, &OnEvent, &seen);
  ASSERT_GT(h, 0);
  const int fd = qvsim::push_connect("127.0.0.1", qvsim::service_port(h));
  ASSERT_GE(fd, 0);
  ASSERT_TRUE(WaitFor([&] { return seen.inside.load() > 0; }));
  EXPECT_EQ(Engine()->stop_service(h), 1);
  EXPECT_EQ(seen.inside.load(), 0);
  seen.stopped = true;
  // The service and the thread that called back are gone: what the device sends now
  // reaches nobody.
  EXPECT_TRUE(qvsim::running_services().empty());
  qvsim::push_send(fd, std::vector<uint8_t>(10, 1));
  qvsim::push_close(fd);
  EXPECT_EQ(seen.afterStop.load(), 0);
}

}  // namespace
