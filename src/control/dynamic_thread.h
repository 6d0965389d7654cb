// The on-demand task thread: reference-counted tasks driven in small steps every
// 10 ms by one worker, which starts when a task needs it and ends by itself after
// 60 seconds without tasks. File transfer is its one kind of task.
#ifndef QV_CONTROL_DYNAMIC_THREAD_H
#define QV_CONTROL_DYNAMIC_THREAD_H

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <shared_mutex>
#include <thread>

// Reference-counted base: the count starts at 1; the object deletes itself when the
// last reference goes.
class CRef {
 public:
  CRef() = default;
  CRef(const CRef&) = delete;
  CRef& operator=(const CRef&) = delete;
  // Takes a reference while the object is alive; false (nothing taken) when it is
  // already dying.
  bool AddRef();
  // 0 when the count was already below 1 or reached 0 (then the object is deleted),
  // else the count left.
  int32_t Release();
  int32_t RefCount() const { return m_nRef.load(); }

 protected:
  virtual ~CRef() = default;

 private:
  std::atomic<int32_t> m_nRef{1};
};

// One piece of work of the task thread.
class CTask : public CRef {
 public:
  virtual int32_t Execute() = 0;      // one piece of work while connected
  virtual int32_t Connect() = 0;      // one connection attempt while not connected
  virtual int32_t IsConnected() = 0;  // above 0 when connected
  virtual int32_t Finish() = 0;       // every tick once finished
  virtual int32_t IsFinished() = 0;   // above 0 when done or failed
};

// The table's record of a task. The time-out is changed by host threads (a stop)
// and the worker (ageing), so it is atomic.
struct CTaskInfo {
  uint32_t state = 0;  // 0: ages while executing; 1: ages while finishing
  std::atomic<int32_t> timeout{0};  // ms; negative removes the task
  uint32_t param = 0;
};

// The task table, ordered by task address, with the worker's cursor.
class CTaskMap {
 public:
  CTask* First(CTaskInfo** info);
  CTask* Next(CTaskInfo** info, bool seek);
  int32_t Release(CTask* task);
  bool IsEnd();
  CTaskInfo* Find(CTask* task);
  int32_t Add(CTask* task, CTaskInfo* info);
  int32_t Remove(CTask* task);
  size_t Size();
  // Under the write lock: fn(info) for a listed task; false when it is not listed.
  bool WithInfo(CTask* task, const std::function<void(CTaskInfo&)>& fn);
  // Empties the table, dropping the table's references and freeing the records.
  void Clear();

 private:
  // From the cursor on, the first task that takes a reference (the cursor stays on
  // it), or null at the end. Called under the table's lock.
  CTask* ReferenceFromCursor(CTaskInfo** info);

  std::shared_mutex m_lock;
  std::map<CTask*, CTaskInfo*> m_map;
  std::map<CTask*, CTaskInfo*>::iterator m_cursor = m_map.end();
  CTask* m_cursorTask = nullptr;
};

class CDynamicThread {
 public:
  CDynamicThread() = default;
  CDynamicThread(const CDynamicThread&) = delete;
  CDynamicThread& operator=(const CDynamicThread&) = delete;
  virtual ~CDynamicThread();

  // 1 when the worker runs already or was started, -1 when it cannot be started.
  int32_t Start();
  // Kind 0 creates a file-transfer task; init runs on it before it is listed (so the
  // worker never sees it half set up). The task (the caller's handle), or null.
  CTask* AddTask(int32_t kind, uint32_t state, int32_t timeoutMs, uint32_t param,
                 const std::function<void(CTask*)>& init = {});
  // Lists a task the caller made (its one reference passes to the table): 1, or 0
  // when it is listed already.
  int32_t AddTaskObject(CTask* task, uint32_t state, int32_t timeoutMs, uint32_t param);
  // 1 (the next tick removes it), or 0 when the task is not listed.
  int32_t StopTask(CTask* task);
  // 1 with the task's parameter, or -1 when it is not listed.
  int32_t GetTaskParam(CTask* task, uint32_t* param);
  // One tick; the number of tasks listed afterwards.
  size_t RunTasks(int32_t elapsedMs);
  bool IsRunning() const { return m_bRunning.load(); }
  size_t TaskCount() { return m_map.Size(); }
  // The idle time after which the worker ends (tests shorten it).
  void SetIdleLimitForTest(int32_t ms) { m_nIdleLimitMs = ms; }

 private:
  void ThreadProc();

  CTaskMap m_map;
  std::mutex m_csStart;
  std::condition_variable m_cvStop;
  bool m_bStop = false;
  std::thread m_thread;
  std::atomic<bool> m_bRunning{false};
  std::atomic<int32_t> m_nIdleLimitMs{60000};
};

#endif  // QV_CONTROL_DYNAMIC_THREAD_H
