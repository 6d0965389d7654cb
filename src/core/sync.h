// Locks, events, threads, the reader/writer lock, the periodic timer, the tick
// counter and the interlocked counters every module of the library works with.
#ifndef QV_CORE_SYNC_H
#define QV_CORE_SYNC_H

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>

#include "platform/os_atomic.h"   // OSInterlockedIncrement / Decrement / Set / Get ...
#include "platform/os_event.h"    // OS_WAIT_OBJECT_0, OS_WAIT_TIMEOUT, OS_WAIT_FAILED, OS_INFINITE
#include "platform/os_section.h"
#include "platform/os_thread.h"
#include "platform/os_time.h"     // OSGetTickCount, OSSleep, OSGetLocalTime

// ---------------------------------------------------------------------------
// COSCriticalSection: the lock of every list. Re-entrant: the owning thread may
// lock it again and must unlock it as many times. Lock and Unlock return 0.
// Also usable with std::lock_guard / std::unique_lock.
class COSCriticalSection {
 public:
  COSCriticalSection() = default;
  ~COSCriticalSection() = default;
  COSCriticalSection(const COSCriticalSection&) = delete;
  COSCriticalSection& operator=(const COSCriticalSection&) = delete;

  int Lock() { m_mutex.lock(); return 0; }
  int Unlock() { m_mutex.unlock(); return 0; }
  bool TryLock() { return m_mutex.try_lock(); }

  void lock() { m_mutex.lock(); }
  void unlock() { m_mutex.unlock(); }
  bool try_lock() { return m_mutex.try_lock(); }

 private:
  std::recursive_mutex m_mutex;
};

// Holds a COSCriticalSection for its scope.
class COSAutoLock {
 public:
  explicit COSAutoLock(COSCriticalSection& cs) : m_cs(cs) { m_cs.Lock(); }
  explicit COSAutoLock(COSCriticalSection* cs) : m_cs(*cs) { m_cs.Lock(); }
  ~COSAutoLock() { m_cs.Unlock(); }
  COSAutoLock(const COSAutoLock&) = delete;
  COSAutoLock& operator=(const COSAutoLock&) = delete;

 private:
  COSCriticalSection& m_cs;
};

// ---------------------------------------------------------------------------
// COSEvent: an event, manual or auto reset.
// Create / Close are the owner's (while no other thread uses the event); Set,
// Reset and Wait may be called from any thread once it exists.
class COSEvent {
 public:
  COSEvent() = default;
  virtual ~COSEvent();
  COSEvent(const COSEvent&) = delete;
  COSEvent& operator=(const COSEvent&) = delete;

  // Creates the event: 0 on success, -1 on failure (the object is then empty).
  // Creating a live event first closes the old one.
  int Create(int manualReset, int initialState);
  // Nonzero when done; 0 when no event was created.
  int Set();
  int Reset();
  // 0 (OS_WAIT_OBJECT_0) when signalled, 258 (OS_WAIT_TIMEOUT) when the time ran
  // out, 0xFFFFFFFF (OS_WAIT_FAILED) at once when no event was created.
  // timeoutMs 0xFFFFFFFF (OS_INFINITE) waits without a limit.
  uint32_t Wait(uint32_t timeoutMs);
  // Closes the event when it exists; nothing otherwise.
  void Close();

  bool IsValid() const { return m_created != 0; }
  bool IsManualReset() const { return m_manualReset != 0; }
  OSEventHandle GetHandle() const { return m_hEvent; }

 private:
  OSEventHandle m_hEvent = nullptr;
  int32_t m_created = 0;
  int32_t m_manualReset = 0;
};

// Waits until any of the events is signalled. Returns the index of the first
// signalled event in array order (only that one is consumed when it is
// auto-reset), 258 (OS_WAIT_TIMEOUT) when the time ran out, or 0xFFFFFFFF
// (OS_WAIT_FAILED) for a null array, a count of 0 or above 64, or an event in the
// array that was not created.
uint32_t OSWaitForMultipleEvents(COSEvent* const* events, uint32_t count, uint32_t timeoutMs);

// ---------------------------------------------------------------------------
// COSThread: a thread. The routine gets the argument; its result is the exit code.
// The thread routine can ask COSThread::StopRequested() (or OSThreadStopRequested)
// whether its owner asked it to stop.
typedef uint32_t (*COSThreadProc)(void* arg);

class COSThread {
 public:
  COSThread() = default;
  virtual ~COSThread();  // closes the handle only: the thread runs on
  COSThread(const COSThread&) = delete;
  COSThread& operator=(const COSThread&) = delete;

  // Starts the thread: 0 on success, -1 on failure (the object is then empty).
  // stackSize 0 = default; creation flags are not used; *threadId (when given)
  // receives the thread's id. Creating on a live object first closes the old
  // handle (the old thread runs on).
  int Create(uint32_t stackSize, COSThreadProc proc, void* arg, uint32_t flags, uint32_t* threadId);
  int Create(COSThreadProc proc, void* arg) { return Create(0, proc, arg, 0, nullptr); }

  // As COSEvent::Wait, on the thread: 0 = the thread has ended (or was abandoned).
  uint32_t Wait(uint32_t timeoutMs);
  // Asks the thread to stop; the thread sees StopRequested() turn true.
  void RequestStop();
  // Ends the owner's interest in a thread that did not end in time: asks it to
  // stop and abandons it (never kills it: a killed thread could leave locks held).
  // Later waits report it ended. Nonzero when a thread was created, else 0.
  // What the abandoned thread still uses must stay alive until it really ends.
  int Terminate(uint32_t exitCode);
  // Closes the handle when created (the thread itself runs on).
  void Close();

  bool IsValid() const { return m_created != 0; }
  // True when called on this object's thread. (The handle is stored when Create
  // returns, so the new thread itself may only ask once its creator has returned
  // from Create and published that, e.g. through an event.)
  bool IsCurrentThread() const;
  uint32_t GetThreadId() const;
  // Exit code once ended; false while running or when not created.
  bool GetExitCode(uint32_t* exitCode) const;

  // On a thread started through COSThread: true once its owner asked it to stop.
  static bool StopRequested() { return OSThreadStopRequested(); }

 private:
  OSThreadHandle m_hThread = nullptr;
  int32_t m_created = 0;
};

// ---------------------------------------------------------------------------
namespace KRTools {

// A reader/writer lock built from two sections: any number of readers or one
// writer. The first reader takes the writer section on behalf of all readers and
// the last reader, on whatever thread, gives it back, so a read lock taken with
// keepOwner false may be released on another thread than the one that took it.
// No writer preference: a steady stream of readers keeps a writer waiting.
class CReadWriteMutex {
 public:
  CReadWriteMutex() = default;
  virtual ~CReadWriteMutex() = default;
  CReadWriteMutex(const CReadWriteMutex&) = delete;
  CReadWriteMutex& operator=(const CReadWriteMutex&) = delete;

  virtual void ReadUnlock();
  virtual void ReadLock(bool keepOwner = true);
  // The flag is ignored: the writer always keeps ownership.
  virtual void WriteLock(bool keepOwner = true);
  virtual void WriteUnlock();

  // Number of read locks held at this moment.
  int32_t ReaderCount() const { return m_readers.load(std::memory_order_acquire); }

 private:
  std::atomic<int32_t> m_readers{0};  // changed only inside the reader section
  OSOwnerSection m_readerSection;
  OSOwnerSection m_writerSection;
};

// A scoped read or write lock on a CReadWriteMutex (not owned).
class CReadWriteMutexLock {
 public:
  // Stores mutex and mode; with lockNow takes WriteLock or ReadLock(keepOwner) at once.
  explicit CReadWriteMutexLock(CReadWriteMutex& mutex, bool write = false, bool lockNow = true,
                               bool keepOwner = true);
  explicit CReadWriteMutexLock(CReadWriteMutex* mutex, bool write = false, bool lockNow = true,
                               bool keepOwner = true);
  virtual ~CReadWriteMutexLock();  // Unlock when locked
  CReadWriteMutexLock(const CReadWriteMutexLock&) = delete;
  CReadWriteMutexLock& operator=(const CReadWriteMutexLock&) = delete;

  // LockMode with the stored mode.
  virtual void Lock();
  // Stores the mode and takes WriteLock or ReadLock (keepOwner true).
  virtual void LockMode(bool write);
  // WriteUnlock or ReadUnlock by the stored mode; nothing when not locked.
  virtual void Unlock();

  bool IsLocked() const { return m_locked; }

 private:
  CReadWriteMutex* m_mutex;
  bool m_write;
  bool m_locked;
};

}  // namespace KRTools

// ---------------------------------------------------------------------------
// CKRTimer: a periodic callback on a thread of its own.
//
// The thread waits 50 ms at a time on the stop event; after each wait, when more
// than the period has passed since the previous call returned, it calls the
// callback with the user value. So the period (at least 10 ms) is measured from the
// end of one call to the start of the next, with a 50 ms granularity.
// Each run (Start to Stop) has its own stop state, callback and user value, owned by
// its thread as well: a thread abandoned by Stop (a callback stuck for 10 s) ends
// when that callback returns, never runs beside a newer run and never calls the
// newer run's callback. The owner must not destroy the timer from inside its
// callback.
typedef uint32_t (*CKRTimerProc)(uintptr_t user);  // the result is ignored

class CKRTimer {
 public:
  static constexpr uint32_t kMinPeriodMs = 10;
  static constexpr uint32_t kPollMs = 50;
  static constexpr uint32_t kStopWaitMs = 10000;

  CKRTimer() = default;
  virtual ~CKRTimer();  // stops a running timer
  CKRTimer(const CKRTimer&) = delete;
  CKRTimer& operator=(const CKRTimer&) = delete;

  // 1 when the timer thread runs, 0 otherwise (null callback, no resources, or a
  // call from the timer's own callback). Starting a running timer stops it first.
  int Start(uint32_t periodMs, CKRTimerProc callback, uintptr_t user);
  // Stops the timer: signals the run's stop event and waits up to 10 000 ms (see
  // SetStopWait) for the thread (which finishes a running callback first); a thread
  // that does not end in time is abandoned and ends after its callback. Called from
  // the timer's own callback it only signals the stop: the thread ends when the
  // callback returns. Always 1.
  int Stop();
  // True between a successful Start and the Stop.
  bool IsRunning() const { return m_running.load(std::memory_order_acquire); }
  // How long Stop waits for the thread before abandoning it (default 10 000 ms).
  void SetStopWait(uint32_t ms) { m_stopWaitMs = ms; }

 protected:
  struct RunState;
  // Thread routine: runs the run state given as the argument (a heap-held shared
  // pointer, released by the thread; nothing for null).
  static uint32_t ThreadProc(void* run);
  static void Run(RunState& run);
  void ReleaseThread();
  bool OnTimerThread() const;

 private:
  std::shared_ptr<RunState> m_run;
  COSThread m_thread;
  uint32_t m_stopWaitMs = kStopWaitMs;
  std::atomic<bool> m_running{false};
};

#endif  // QV_CORE_SYNC_H
