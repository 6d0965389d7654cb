// The manager's worker threads: the event dispatcher, the housekeeping tick and the
// device events of kind 6. A worker marks itself, so that a host callback calling
// back into a start or stop on it is told instead of waiting for itself.
#include "core/manager.h"

namespace {

// The manager whose worker thread the calling thread is, if any.
thread_local const CManager* t_workerOf = nullptr;

// Marks the calling thread as a worker of the manager while it lives.
class WorkerScope {
 public:
  // The count was raised when the thread was created.
  WorkerScope(const CManager* manager, std::atomic<int32_t>* running) : m_running(running) {
    t_workerOf = manager;
  }
  ~WorkerScope() {
    t_workerOf = nullptr;
    m_running->fetch_sub(1, std::memory_order_acq_rel);
  }
  WorkerScope(const WorkerScope&) = delete;
  WorkerScope& operator=(const WorkerScope&) = delete;

 private:
  std::atomic<int32_t>* m_running;
};

}  // namespace

bool CManager::OnOwnWorkerThread() const { return t_workerOf == this; }

// ---------------------------------------------------------------------------
// Worker threads

uint32_t CManager::EventThreadProc(void* manager) {
  if (manager != nullptr) static_cast<CManager*>(manager)->RunEventThread();
  return 0;
}

uint32_t CManager::PollThreadProc(void* manager) {
  if (manager != nullptr) static_cast<CManager*>(manager)->RunPollThread();
  return 0;
}

uint32_t CManager::DeviceEventThreadProc(void* manager) {
  if (manager != nullptr) static_cast<CManager*>(manager)->RunDeviceEventThread();
  return 0;
}

// The event dispatcher: one queue handler per wake, in this order of precedence.
void CManager::RunEventThread() {
  WorkerScope scope(this, &m_nRunningWorkers);
  enum { kDisConnect, kMessage, kRevDevice, kRevConnection, kDecoderResult, kDecPlaybackPos, kExit, kHeartbeat };
  COSEvent* const events[] = {&m_evtDisConnect,    &m_evtMessage,        &m_evtRevDevice,
                              &m_evtRevConnection, &m_evtDecoderResult,  &m_evtDecPlaybackPos,
                              &m_evtExit,          &m_evtHeartbeat};
  while (!COSThread::StopRequested()) {
    const uint32_t signalled = OSWaitForMultipleEvents(events, 8, 100);
    if (signalled == OS_WAIT_TIMEOUT) continue;
    if (signalled == kExit || signalled == OS_WAIT_FAILED) break;
    switch (signalled) {
      case kDisConnect: DealDisconnCallback(); break;
      case kMessage: DealMessage(); break;
      case kRevDevice: DealRevDevice(); break;
      case kRevConnection: DealRevConnection(); break;
      case kDecoderResult: DealDecoderResult(); break;
      case kDecPlaybackPos: DealDecPlaybackPos(); break;
      case kHeartbeat: DealHeartBeatRecord(); break;
      default: break;
    }
  }
}

// Housekeeping: one tick every 500 ms until the exit event.
void CManager::RunPollThread() {
  WorkerScope scope(this, &m_nRunningWorkers);
  uint32_t tick = 0;
  while (!COSThread::StopRequested()) {
    if (m_evtExit.Wait(m_nPollPeriodMs.load(std::memory_order_relaxed)) != OS_WAIT_TIMEOUT) break;
    OnPollTick(++tick);
    if (m_testPollTick) m_testPollTick(tick);
  }
}

// Device events of kind 6.
void CManager::RunDeviceEventThread() {
  WorkerScope scope(this, &m_nRunningWorkers);
  COSEvent* const events[] = {&m_evtDevEvent6, &m_evtExit};
  while (!COSThread::StopRequested()) {
    if (OSWaitForMultipleEvents(events, 2, OS_INFINITE) != 0) break;
    DealDevEvent6();
  }
}
