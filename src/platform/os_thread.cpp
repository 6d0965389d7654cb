// Threads on POSIX threads, started detached. The thread and its handle share one
// state block that the last of the two frees, so closing or abandoning a handle
// never touches a running thread and a finished thread needs no join.
#include "platform/os_thread.h"

#include <limits.h>
#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <new>

#include "platform/os_event.h"

struct OSThreadObject {
  std::atomic<int> refs{2};  // the handle and the thread
  std::mutex mutex;
  std::condition_variable cv;
  bool done = false;
  bool abandoned = false;
  uint32_t exitCode = 0;
  std::atomic<bool> stop{false};
  uint32_t id = 0;
  OSThreadProc proc = nullptr;
  void* arg = nullptr;
};

namespace {

std::atomic<uint32_t> g_nextThreadId{1};
thread_local uint32_t t_threadId = 0;
thread_local OSThreadObject* t_current = nullptr;

uint32_t NewThreadId() {
  uint32_t id;
  do {
    id = g_nextThreadId.fetch_add(1, std::memory_order_relaxed);
  } while (id == 0);
  return id;
}

void Release(OSThreadObject* t) {
  if (t->refs.fetch_sub(1, std::memory_order_acq_rel) == 1) delete t;
}

void* ThreadEntry(void* p) {
  OSThreadObject* t = static_cast<OSThreadObject*>(p);
  t_threadId = t->id;
  t_current = t;
  const uint32_t code = t->proc(t->arg);
  t_current = nullptr;
  {
    std::lock_guard<std::mutex> lock(t->mutex);
    t->done = true;
    if (!t->abandoned) t->exitCode = code;
    t->cv.notify_all();
  }
  Release(t);
  return nullptr;
}

}  // namespace

uint32_t OSGetCurrentThreadId() {
  if (t_threadId == 0) t_threadId = NewThreadId();
  return t_threadId;
}

OSThreadHandle OSCreateThread(uint32_t stackSize, OSThreadProc proc, void* arg, uint32_t* threadId) {
  if (proc == nullptr) return nullptr;
  OSThreadObject* t = new (std::nothrow) OSThreadObject;
  if (t == nullptr) return nullptr;
  t->proc = proc;
  t->arg = arg;
  t->id = NewThreadId();

  pthread_attr_t attr;
  if (pthread_attr_init(&attr) != 0) {
    delete t;
    return nullptr;
  }
  pthread_attr_setdetachstate(&attr, PTHREAD_CREATE_DETACHED);
  if (stackSize != 0) {
    size_t size = stackSize < PTHREAD_STACK_MIN ? static_cast<size_t>(PTHREAD_STACK_MIN) : stackSize;
    const long page = sysconf(_SC_PAGESIZE);
    if (page > 0) size = (size + static_cast<size_t>(page) - 1) / static_cast<size_t>(page) * static_cast<size_t>(page);
    pthread_attr_setstacksize(&attr, size);  // keeps the default when refused
  }
  pthread_t tid;
  const int rc = pthread_create(&tid, &attr, ThreadEntry, t);
  pthread_attr_destroy(&attr);
  if (rc != 0) {
    delete t;
    return nullptr;
  }
  if (threadId != nullptr) *threadId = t->id;
  return t;
}

uint32_t OSWaitForThread(OSThreadHandle h, uint32_t timeoutMs) {
  if (h == nullptr) return OS_WAIT_FAILED;
  std::unique_lock<std::mutex> lock(h->mutex);
  auto ended = [h] { return h->done || h->abandoned; };
  if (timeoutMs == OS_INFINITE) {
    h->cv.wait(lock, ended);
    return OS_WAIT_OBJECT_0;
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  return h->cv.wait_until(lock, deadline, ended) ? OS_WAIT_OBJECT_0 : OS_WAIT_TIMEOUT;
}

void OSRequestThreadStop(OSThreadHandle h) {
  if (h != nullptr) h->stop.store(true, std::memory_order_release);
}

int OSAbandonThread(OSThreadHandle h, uint32_t exitCode) {
  if (h == nullptr) return 0;
  h->stop.store(true, std::memory_order_release);
  std::lock_guard<std::mutex> lock(h->mutex);
  if (!h->done && !h->abandoned) {
    h->abandoned = true;
    h->exitCode = exitCode;
    h->cv.notify_all();
  }
  return 1;
}

bool OSGetThreadExitCode(OSThreadHandle h, uint32_t* exitCode) {
  if (h == nullptr) return false;
  std::lock_guard<std::mutex> lock(h->mutex);
  if (!h->done && !h->abandoned) return false;
  if (exitCode != nullptr) *exitCode = h->exitCode;
  return true;
}

bool OSIsCurrentThread(OSThreadHandle h) { return h != nullptr && h->id == OSGetCurrentThreadId(); }

uint32_t OSGetThreadId(OSThreadHandle h) { return h == nullptr ? 0 : h->id; }

void OSCloseThread(OSThreadHandle h) {
  if (h != nullptr) Release(h);
}

bool OSThreadStopRequested() {
  return t_current != nullptr && t_current->stop.load(std::memory_order_acquire);
}
