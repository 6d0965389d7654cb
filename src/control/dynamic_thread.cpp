// The task thread and its table.
#include "control/dynamic_thread.h"

#include <chrono>
#include <new>

#include "control/task_burn_file_trans.h"

bool CRef::AddRef() {
  if (m_nRef.fetch_add(1) + 1 < 2) {
    m_nRef.fetch_sub(1);
    return false;
  }
  return true;
}

int32_t CRef::Release() {
  int32_t current = m_nRef.load();
  do {
    if (current < 1) return 0;
  } while (!m_nRef.compare_exchange_weak(current, current - 1));
  if (current - 1 > 0) return current - 1;
  delete this;
  return 0;
}

// ---- table ------------------------------------------------------------------------

CTask* CTaskMap::ReferenceFromCursor(CTaskInfo** info) {
  for (; m_cursor != m_map.end(); ++m_cursor) {
    if (m_cursor->first->AddRef()) {
      m_cursorTask = m_cursor->first;
      if (info) *info = m_cursor->second;
      return m_cursor->first;
    }
  }
  m_cursorTask = nullptr;
  return nullptr;
}

CTask* CTaskMap::First(CTaskInfo** info) {
  std::shared_lock<std::shared_mutex> lk(m_lock);
  m_cursor = m_map.begin();
  return ReferenceFromCursor(info);
}

CTask* CTaskMap::Next(CTaskInfo** info, bool seek) {
  std::shared_lock<std::shared_mutex> lk(m_lock);
  if (seek && m_cursorTask) m_cursor = m_map.find(m_cursorTask);
  if (m_cursor != m_map.end()) ++m_cursor;
  return ReferenceFromCursor(info);
}

int32_t CTaskMap::Release(CTask* task) {
  {
    std::shared_lock<std::shared_mutex> lk(m_lock);
    if (!task || m_map.find(task) == m_map.end()) return 0;
  }
  task->Release();
  return 1;
}

bool CTaskMap::IsEnd() {
  std::shared_lock<std::shared_mutex> lk(m_lock);
  return m_cursor == m_map.end();
}

CTaskInfo* CTaskMap::Find(CTask* task) {
  if (!task) return nullptr;
  std::shared_lock<std::shared_mutex> lk(m_lock);
  auto it = m_map.find(task);
  return it == m_map.end() ? nullptr : it->second;
}

bool CTaskMap::WithInfo(CTask* task, const std::function<void(CTaskInfo&)>& fn) {
  if (!task) return false;
  std::unique_lock<std::shared_mutex> lk(m_lock);
  auto it = m_map.find(task);
  if (it == m_map.end()) return false;
  fn(*it->second);
  return true;
}

int32_t CTaskMap::Add(CTask* task, CTaskInfo* info) {
  std::unique_lock<std::shared_mutex> lk(m_lock);
  return m_map.emplace(task, info).second ? 1 : 0;
}

int32_t CTaskMap::Remove(CTask* task) {
  std::unique_lock<std::shared_mutex> lk(m_lock);
  auto it = m_map.find(task);
  if (it == m_map.end()) return 0;
  if (m_cursor == it) ++m_cursor;
  m_map.erase(it);
  return 1;
}

size_t CTaskMap::Size() {
  std::shared_lock<std::shared_mutex> lk(m_lock);
  return m_map.size();
}

void CTaskMap::Clear() {
  std::map<CTask*, CTaskInfo*> all;
  {
    std::unique_lock<std::shared_mutex> lk(m_lock);
    all.swap(m_map);
    m_cursor = m_map.end();
    m_cursorTask = nullptr;
  }
  for (auto& entry : all) {
    entry.first->Release();
    delete entry.second;
  }
}

// ---- worker -----------------------------------------------------------------------

CDynamicThread::~CDynamicThread() {
  {
    std::lock_guard<std::mutex> lk(m_csStart);
    m_bStop = true;
  }
  m_cvStop.notify_all();
  if (m_thread.joinable()) m_thread.join();
  m_map.Clear();
}

int32_t CDynamicThread::Start() {
  std::lock_guard<std::mutex> lk(m_csStart);
  if (m_bRunning.load()) return 1;
  if (m_thread.joinable()) m_thread.join();  // a worker that ended by itself
  m_bStop = false;
  try {
    m_thread = std::thread([this] { ThreadProc(); });
  } catch (...) {
    m_bRunning = false;
    return -1;
  }
  m_bRunning = true;
  return 1;
}

CTask* CDynamicThread::AddTask(int32_t kind, uint32_t state, int32_t timeoutMs, uint32_t param,
                               const std::function<void(CTask*)>& init) {
  if (kind != 0) return nullptr;
  CTask* task = new (std::nothrow) CTaskBurnFileTrans();
  if (!task) return nullptr;
  if (init) init(task);
  if (AddTaskObject(task, state, timeoutMs, param) != 1) {
    task->Release();
    return nullptr;
  }
  return task;
}

int32_t CDynamicThread::AddTaskObject(CTask* task, uint32_t state, int32_t timeoutMs, uint32_t param) {
  if (!task) return 0;
  CTaskInfo* info = new (std::nothrow) CTaskInfo();
  if (!info) return 0;
  info->state = state;
  info->timeout = timeoutMs;
  info->param = param;
  if (m_map.Add(task, info) != 1) {
    delete info;
    return 0;
  }
  return 1;
}

int32_t CDynamicThread::StopTask(CTask* task) {
  return m_map.WithInfo(task, [](CTaskInfo& info) { info.timeout = -1; }) ? 1 : 0;
}

int32_t CDynamicThread::GetTaskParam(CTask* task, uint32_t* param) {
  uint32_t value = 0;
  if (!m_map.WithInfo(task, [&](CTaskInfo& info) { value = info.param; })) return -1;
  if (param) *param = value;
  return 1;
}

size_t CDynamicThread::RunTasks(int32_t elapsedMs) {
  CTaskInfo* info = nullptr;
  CTask* task = m_map.First(&info);
  while (task) {
    if (task->IsConnected() > 0) {
      task->Execute();
      if (info->state == 0) info->timeout.fetch_sub(elapsedMs);
    } else {
      task->Connect();
    }
    if (task->IsFinished() > 0) {
      task->Finish();
      if (info->state == 1) info->timeout.fetch_sub(elapsedMs);
    }
    // Only this worker removes tasks, so the task is still listed: its reference from
    // First or Next is dropped without looking it up again.
    task->Release();
    if (info->timeout.load() < 0 && m_map.Remove(task) == 1) {
      task->Release();  // the table's reference
      delete info;
    }
    task = m_map.Next(&info, false);
  }
  return m_map.Size();
}

void CDynamicThread::ThreadProc() {
  using Clock = std::chrono::steady_clock;
  auto previous = Clock::now();
  int64_t idle = 0;
  for (;;) {
    {
      std::unique_lock<std::mutex> lk(m_csStart);
      if (m_cvStop.wait_for(lk, std::chrono::milliseconds(10), [this] { return m_bStop; })) {
        m_bRunning = false;
        return;
      }
    }
    const auto now = Clock::now();
    const int32_t elapsed =
        static_cast<int32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now - previous).count());
    previous = now;
    if (RunTasks(elapsed) < 1) {
      idle += elapsed;
      if (idle >= m_nIdleLimitMs.load()) {
        // Ends only while the table is still empty, under the lock Start tests the
        // flag with: a task added before this point is run by this worker.
        std::lock_guard<std::mutex> lk(m_csStart);
        if (m_map.Size() == 0) {
          m_bRunning = false;
          return;
        }
        idle = 0;
      }
    } else {
      idle = 0;
    }
  }
}
