#include "core/sync.h"
#include <new>

// ---------------------------------------------------------------------------
// COSEvent

COSEvent::~COSEvent() { Close(); }

int COSEvent::Create(int manualReset, int initialState) {
  Close();  // a live event is replaced, not leaked
  m_hEvent = OSCreateEvent(manualReset != 0, initialState != 0);
  if (m_hEvent == nullptr) {
    m_created = 0;
    return -1;
  }
  m_created = 1;
  m_manualReset = manualReset != 0 ? 1 : 0;
  return 0;
}

int COSEvent::Set() { return m_created ? OSSetEvent(m_hEvent) : 0; }

int COSEvent::Reset() { return m_created ? OSResetEvent(m_hEvent) : 0; }

uint32_t COSEvent::Wait(uint32_t timeoutMs) { return m_created ? OSWaitForEvent(m_hEvent, timeoutMs) : OS_WAIT_FAILED; }

void COSEvent::Close() {
  if (!m_created) return;
  OSCloseEvent(m_hEvent);
  m_hEvent = nullptr;
  m_created = 0;
}

uint32_t OSWaitForMultipleEvents(COSEvent* const* events, uint32_t count, uint32_t timeoutMs) {
  if (events == nullptr || count == 0 || count > OS_MAXIMUM_WAIT_OBJECTS) return OS_WAIT_FAILED;
  OSEventHandle handles[OS_MAXIMUM_WAIT_OBJECTS];
  for (uint32_t i = 0; i < count; ++i) {
    if (events[i] == nullptr || !events[i]->IsValid()) return OS_WAIT_FAILED;
    handles[i] = events[i]->GetHandle();
  }
  return OSWaitForEvents(handles, count, timeoutMs);
}

// ---------------------------------------------------------------------------
// COSThread

COSThread::~COSThread() { Close(); }

int COSThread::Create(uint32_t stackSize, COSThreadProc proc, void* arg, uint32_t /*flags*/, uint32_t* threadId) {
  Close();  // the old handle is released, not leaked (its thread runs on)
  m_hThread = OSCreateThread(stackSize, proc, arg, threadId);
  if (m_hThread == nullptr) {
    m_created = 0;
    return -1;
  }
  m_created = 1;
  return 0;
}

uint32_t COSThread::Wait(uint32_t timeoutMs) { return m_created ? OSWaitForThread(m_hThread, timeoutMs) : OS_WAIT_FAILED; }

void COSThread::RequestStop() {
  if (m_created) OSRequestThreadStop(m_hThread);
}

int COSThread::Terminate(uint32_t exitCode) { return m_created ? OSAbandonThread(m_hThread, exitCode) : 0; }

void COSThread::Close() {
  if (!m_created) return;
  OSCloseThread(m_hThread);
  m_hThread = nullptr;
  m_created = 0;
}

bool COSThread::IsCurrentThread() const { return m_created && OSIsCurrentThread(m_hThread); }

uint32_t COSThread::GetThreadId() const { return m_created ? OSGetThreadId(m_hThread) : 0; }

bool COSThread::GetExitCode(uint32_t* exitCode) const {
  return m_created && OSGetThreadExitCode(m_hThread, exitCode);
}

// ---------------------------------------------------------------------------
// KRTools::CReadWriteMutex and its guard

namespace KRTools {

void CReadWriteMutex::ReadLock(bool keepOwner) {
  m_readerSection.Enter(true);
  // The first reader takes the writer section for all readers (waiting while a
  // writer holds it; later readers queue behind it on the reader section).
  if (m_readers.fetch_add(1, std::memory_order_acq_rel) == 0) m_writerSection.Enter(keepOwner);
  m_readerSection.Leave();
}

void CReadWriteMutex::ReadUnlock() {
  m_readerSection.Enter(true);
  const int32_t before = m_readers.load(std::memory_order_acquire);
  if (before > 0) {
    // The last reader gives the writer section back, on whatever thread it runs.
    if (m_readers.fetch_sub(1, std::memory_order_acq_rel) == 1) m_writerSection.Leave();
  }
  m_readerSection.Leave();
}

void CReadWriteMutex::WriteLock(bool /*keepOwner*/) { m_writerSection.Enter(true); }

void CReadWriteMutex::WriteUnlock() { m_writerSection.Leave(); }

CReadWriteMutexLock::CReadWriteMutexLock(CReadWriteMutex& mutex, bool write, bool lockNow, bool keepOwner)
    : CReadWriteMutexLock(&mutex, write, lockNow, keepOwner) {}

CReadWriteMutexLock::CReadWriteMutexLock(CReadWriteMutex* mutex, bool write, bool lockNow, bool keepOwner)
    : m_mutex(mutex), m_write(write), m_locked(false) {
  if (lockNow && m_mutex != nullptr) {
    if (m_write)
      m_mutex->WriteLock(keepOwner);
    else
      m_mutex->ReadLock(keepOwner);
    m_locked = true;
  }
}

CReadWriteMutexLock::~CReadWriteMutexLock() {
  if (m_locked) Unlock();
}

void CReadWriteMutexLock::Lock() { LockMode(m_write); }

void CReadWriteMutexLock::LockMode(bool write) {
  m_write = write;
  if (m_mutex == nullptr) return;
  if (m_write)
    m_mutex->WriteLock(true);
  else
    m_mutex->ReadLock(true);
  m_locked = true;
}

void CReadWriteMutexLock::Unlock() {
  if (!m_locked || m_mutex == nullptr) return;
  if (m_write)
    m_mutex->WriteUnlock();
  else
    m_mutex->ReadUnlock();
  m_locked = false;
}

}  // namespace KRTools

// ---------------------------------------------------------------------------
// CKRTimer

namespace {
// The timer whose run is on the calling thread (set by the thread itself, so it
// needs no handshake with the Start that created the thread). Only compared, never
// followed.
thread_local const CKRTimer* t_runningTimer = nullptr;
// The run state of the timer whose callback runs on this thread. A stop from inside
// the callback uses it: the starting thread may still be storing m_run then.
thread_local void* t_runningState = nullptr;
}  // namespace

// What one run owns; its thread holds a reference, so an abandoned thread keeps its
// own state when the timer starts the next run.
struct CKRTimer::RunState {
  const CKRTimer* owner = nullptr;
  CKRTimerProc callback = nullptr;
  uintptr_t user = 0;
  uint32_t period = 0;
  COSEvent stopEvent;
  std::atomic<bool> stopRequested{false};
};

bool CKRTimer::OnTimerThread() const { return t_runningTimer == this; }

CKRTimer::~CKRTimer() {
  if (!OnTimerThread()) Stop();
}

int CKRTimer::Start(uint32_t periodMs, CKRTimerProc callback, uintptr_t user) {
  if (callback == nullptr) return 0;
  // From inside the callback the running thread cannot be replaced safely.
  if (OnTimerThread()) return 0;
  // A timer that runs (or that stopped itself and is still ending) is stopped
  // first, so its thread is not leaked.
  if (m_thread.IsValid() || m_run) Stop();

  std::shared_ptr<RunState> run;
  try {
    run = std::make_shared<RunState>();
  } catch (const std::bad_alloc&) {
    return 0;
  }
  run->owner = this;
  run->callback = callback;
  run->user = user;
  run->period = periodMs < kMinPeriodMs ? kMinPeriodMs : periodMs;
  if (run->stopEvent.Create(1, 0) != 0) return 0;
  auto* held = new (std::nothrow) std::shared_ptr<RunState>(run);
  if (held == nullptr) return 0;
  // The run is in place before its thread starts: a callback may stop it at once.
  m_run = std::move(run);
  m_running.store(true, std::memory_order_release);
  if (m_thread.Create(0, &CKRTimer::ThreadProc, held, 0, nullptr) != 0) {
    delete held;
    m_run.reset();
    m_running.store(false, std::memory_order_release);
    return 0;
  }
  return 1;
}

int CKRTimer::Stop() {
  if (OnTimerThread()) {
    RunState* own = static_cast<RunState*>(t_runningState);
    own->stopRequested.store(true, std::memory_order_release);
    own->stopEvent.Set();
    m_running.store(false, std::memory_order_release);
    // Stopped from its own callback: the thread ends once the callback returns;
    // it must not wait for itself. Its handle is released by the next Start, Stop
    // or the destructor, from another thread.
    return 1;
  }
  if (m_run) {
    m_run->stopRequested.store(true, std::memory_order_release);
    m_run->stopEvent.Set();
  }
  m_running.store(false, std::memory_order_release);
  ReleaseThread();
  return 1;
}

void CKRTimer::ReleaseThread() {
  if (m_thread.IsValid()) {
    // A thread that does not end in time is left to finish its callback; its run's
    // stop state is set, so it ends right after.
    if (m_thread.Wait(m_stopWaitMs) != OS_WAIT_OBJECT_0) m_thread.Terminate(0xFFFFFFFFu);
    m_thread.Close();
  }
  m_run.reset();
}

uint32_t CKRTimer::ThreadProc(void* run) {
  if (run == nullptr) return 0;
  std::unique_ptr<std::shared_ptr<RunState>> held(static_cast<std::shared_ptr<RunState>*>(run));
  Run(**held);
  return 0;
}

void CKRTimer::Run(RunState& run) {
  t_runningTimer = run.owner;
  t_runningState = &run;
  struct Clear {
    ~Clear() {
      t_runningTimer = nullptr;
      t_runningState = nullptr;
    }
  } clear;
  uint32_t lastTick = OSGetTickCount();
  for (;;) {
    if (run.stopEvent.Wait(kPollMs) == OS_WAIT_OBJECT_0) return;
    if (run.stopRequested.load(std::memory_order_acquire)) return;
    const uint32_t now = OSGetTickCount();
    if (now - lastTick <= run.period) continue;
    run.callback(run.user);
    if (run.stopRequested.load(std::memory_order_acquire)) return;
    lastTick = OSGetTickCount();
  }
}
