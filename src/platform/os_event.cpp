// Events on a mutex and a condition variable each. A wait on several events
// registers one waiter with every event of the array: a Set bumps the waiter's
// generation, and the waiter scans the events in array order after each bump.
#include "platform/os_event.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <new>
#include <vector>

namespace {

struct MultiWaiter {
  std::mutex mutex;
  std::condition_variable cv;
  uint64_t generation = 0;

  void Notify() {
    std::lock_guard<std::mutex> lock(mutex);
    ++generation;
    cv.notify_one();
  }
};

using Clock = std::chrono::steady_clock;

}  // namespace

struct OSEventObject {
  std::mutex mutex;
  std::condition_variable cv;
  bool manualReset = false;
  bool signaled = false;
  std::vector<MultiWaiter*> waiters;  // waits on several events that include this one

  // Takes the signal when there is one (clearing it for an auto-reset event).
  // Called with the mutex held.
  bool Consume() {
    if (!signaled) return false;
    if (!manualReset) signaled = false;
    return true;
  }
};

OSEventHandle OSCreateEvent(bool manualReset, bool initialState) {
  OSEventObject* ev = new (std::nothrow) OSEventObject;
  if (ev == nullptr) return nullptr;
  ev->manualReset = manualReset;
  ev->signaled = initialState;
  return ev;
}

int OSSetEvent(OSEventHandle h) {
  if (h == nullptr) return 0;
  // Notified under the lock: a woken waiter may close the event as soon as it has
  // the lock, so nothing of the event is touched after it is released.
  std::lock_guard<std::mutex> lock(h->mutex);
  h->signaled = true;
  for (MultiWaiter* w : h->waiters) w->Notify();
  if (h->manualReset)
    h->cv.notify_all();
  else
    h->cv.notify_one();
  return 1;
}

int OSResetEvent(OSEventHandle h) {
  if (h == nullptr) return 0;
  std::lock_guard<std::mutex> lock(h->mutex);
  h->signaled = false;
  return 1;
}

uint32_t OSWaitForEvent(OSEventHandle h, uint32_t timeoutMs) {
  if (h == nullptr) return OS_WAIT_FAILED;
  std::unique_lock<std::mutex> lock(h->mutex);
  if (timeoutMs == OS_INFINITE) {
    h->cv.wait(lock, [h] { return h->signaled; });
  } else {
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    if (!h->cv.wait_until(lock, deadline, [h] { return h->signaled; })) return OS_WAIT_TIMEOUT;
  }
  h->Consume();
  return OS_WAIT_OBJECT_0;
}

uint32_t OSWaitForEvents(const OSEventHandle* handles, uint32_t count, uint32_t timeoutMs) {
  if (handles == nullptr || count == 0 || count > OS_MAXIMUM_WAIT_OBJECTS) return OS_WAIT_FAILED;
  for (uint32_t i = 0; i < count; ++i)
    if (handles[i] == nullptr) return OS_WAIT_FAILED;
  if (count == 1) return OSWaitForEvent(handles[0], timeoutMs);

  MultiWaiter waiter;
  for (uint32_t i = 0; i < count; ++i) {
    std::lock_guard<std::mutex> lock(handles[i]->mutex);
    handles[i]->waiters.push_back(&waiter);
  }

  const bool endless = timeoutMs == OS_INFINITE;
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(endless ? 0 : timeoutMs);
  uint32_t result = OS_WAIT_TIMEOUT;
  for (;;) {
    uint64_t seen;
    {
      std::lock_guard<std::mutex> lock(waiter.mutex);
      seen = waiter.generation;
    }
    bool found = false;
    for (uint32_t i = 0; i < count && !found; ++i) {
      std::lock_guard<std::mutex> lock(handles[i]->mutex);
      if (handles[i]->Consume()) {
        result = i;
        found = true;
      }
    }
    if (found) break;
    // A Set after the generation was read bumps it, so no signal is missed.
    std::unique_lock<std::mutex> lock(waiter.mutex);
    if (endless) {
      waiter.cv.wait(lock, [&] { return waiter.generation != seen; });
    } else if (!waiter.cv.wait_until(lock, deadline, [&] { return waiter.generation != seen; })) {
      result = OS_WAIT_TIMEOUT;
      break;
    }
  }

  for (uint32_t i = 0; i < count; ++i) {
    std::lock_guard<std::mutex> lock(handles[i]->mutex);
    std::vector<MultiWaiter*>& list = handles[i]->waiters;
    auto it = std::find(list.begin(), list.end(), &waiter);
    if (it != list.end()) list.erase(it);
  }
  return result;
}

void OSCloseEvent(OSEventHandle h) { delete h; }
