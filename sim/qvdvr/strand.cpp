// Engine threads: one thread per strand with a timed queue.
#include "qvdvr/sim_core.h"

namespace qvsim {

using Clock = std::chrono::steady_clock;

// Runs posted tasks one at a time in due-time order, on a thread that the first post starts. The
// handle and the thread share this state through a shared_ptr, so it survives a task that destroys
// its own strand. The mutex guards the fields, and cv wakes the loop for new work or a stop, and
// wakes stop() once a task has ended. Stopping is final: queued tasks are dropped and later posts
// refused.
struct Strand::State {
  std::mutex m;
  std::condition_variable cv;
  std::multimap<Clock::time_point, std::function<void()>> queue;
  bool stopped = false;
  bool running = false;
  bool started = false;
  std::thread::id tid;
  std::thread thread;
};

namespace {

void run_loop(const std::shared_ptr<Strand::State>& st) {
  std::unique_lock<std::mutex> lk(st->m);
  for (;;) {
    if (st->stopped) break;
    if (st->queue.empty()) {
      st->cv.wait(lk);
      continue;
    }
    auto first = st->queue.begin();
    const Clock::time_point due = first->first;  // the node may go while we wait
    if (due > Clock::now()) {
      st->cv.wait_until(lk, due);
      continue;
    }
    std::function<void()> fn = std::move(first->second);
    st->queue.erase(first);
    st->running = true;
    // The task runs unlocked so that it can post to, query or stop its own strand.
    lk.unlock();
    fn();
    fn = nullptr;  // captured objects go before the lock is taken again
    lk.lock();
    st->running = false;
    st->cv.notify_all();
  }
}

}  // namespace

Strand::Strand() : st_(std::make_shared<State>()) {}

Strand::~Strand() { stop(); }

bool Strand::post(int32_t delay_ms, std::function<void()> fn) {
  std::lock_guard<std::mutex> lk(st_->m);
  if (st_->stopped) return false;
  if (!st_->started) {
    st_->started = true;
    std::shared_ptr<State> st = st_;
    st_->thread = std::thread([st] { run_loop(st); });
    // Set while m is held; run_loop needs m before it can run a task, so no task sees an unset
    // tid.
    st_->tid = st_->thread.get_id();
  }
  auto due = Clock::now() + std::chrono::milliseconds(delay_ms > 0 ? delay_ms : 0);
  // Equal due times keep their posting order (multimap inserts after equal keys).
  st_->queue.emplace(due, std::move(fn));
  st_->cv.notify_all();
  return true;
}

void Strand::stop() {
  std::multimap<Clock::time_point, std::function<void()>> dropped;
  std::thread thread;
  bool self;
  {
    std::unique_lock<std::mutex> lk(st_->m);
    st_->stopped = true;
    dropped.swap(st_->queue);
    st_->cv.notify_all();
    self = st_->started && std::this_thread::get_id() == st_->tid;
    // Skipped on the strand itself, where running stays true until the calling task returns.
    if (!self) st_->cv.wait(lk, [&] { return !st_->running; });
    thread = std::move(st_->thread);
  }
  // Destroyed unlocked, as captured objects may call the strand from their destructors.
  dropped.clear();
  if (thread.joinable()) {
    if (self)
      thread.detach();  // the task in progress is ours; the loop ends after it
    else
      thread.join();
  }
}

bool Strand::stopped() const {
  std::lock_guard<std::mutex> lk(st_->m);
  return st_->stopped;
}

bool Strand::on_strand() const {
  std::lock_guard<std::mutex> lk(st_->m);
  return st_->started && std::this_thread::get_id() == st_->tid;
}

// Waits for work already due, not for tasks with a later due time. The flag and condition are
// shared with the task because it may still run after a timeout.
bool Strand::flush(int32_t timeout_ms) {
  if (on_strand()) return true;
  auto done = std::make_shared<std::pair<std::mutex, std::condition_variable>>();
  auto flag = std::make_shared<bool>(false);
  bool posted = post(0, [done, flag] {
    std::lock_guard<std::mutex> lk(done->first);
    *flag = true;
    done->second.notify_all();
  });
  if (!posted) return false;
  std::unique_lock<std::mutex> lk(done->first);
  return done->second.wait_for(lk, std::chrono::milliseconds(timeout_ms), [&] { return *flag; });
}

}  // namespace qvsim
