// Held opens and closes: a device that takes its time to open or take down a channel,
// at a moment the test chooses.
#include <chrono>
#include <condition_variable>
#include <mutex>

#include "qvdvr/sim_core.h"

namespace qvsim {

namespace {

struct Hold {
  std::mutex mu;
  std::condition_variable cv;
  bool armed = false;     // the next matching call is held
  bool holding = false;   // a call waits now
  uint64_t released = 0;  // counts the releases
  DeviceId device = 0;
  int32_t type = 0;
  HoldPoint point = HoldPoint::kOpen;
};

Hold& hold() {
  static auto* h = new Hold();
  return *h;
}

}  // namespace

void hold_next(DeviceId id, int32_t channel_type, HoldPoint point) {
  Hold& h = hold();
  std::lock_guard<std::mutex> lk(h.mu);
  h.armed = true;
  h.device = id;
  h.type = channel_type;
  h.point = point;
}

bool wait_held(int32_t timeout_ms) {
  Hold& h = hold();
  std::unique_lock<std::mutex> lk(h.mu);
  return h.cv.wait_for(lk, std::chrono::milliseconds(timeout_ms), [&] { return h.holding; });
}

void release_held() {
  Hold& h = hold();
  {
    std::lock_guard<std::mutex> lk(h.mu);
    h.armed = false;
    ++h.released;
  }
  h.cv.notify_all();
}

void pass_hold(DeviceId id, int32_t channel_type, HoldPoint point) {
  Hold& h = hold();
  std::unique_lock<std::mutex> lk(h.mu);
  if (!h.armed || h.device != id || h.type != channel_type || h.point != point) return;
  h.armed = false;
  h.holding = true;
  const uint64_t at = h.released;
  h.cv.notify_all();
  h.cv.wait(lk, [&] { return h.released != at; });
  h.holding = false;
}

void holds_reset() { release_held(); }

}  // namespace qvsim
