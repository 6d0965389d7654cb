// Start and stop of the library: the engine, the frame splitter, every module in
// its order and the worker threads; the stop undoes them in the same order of
// modules, with the hooks tests use to fail a step.
#include "core/manager.h"

#include <cstring>

#include "alarm/alarm_deal.h"
#include "alarm/alarm_server.h"
#include "alarm/iva_alarm_subscribe.h"
#include "alarm/iva_download.h"
#include "config/decoder_device.h"
#include "config/dev_config.h"
#include "control/auto_register.h"
#include "control/dev_config_ex.h"
#include "control/dev_control.h"
#include "core/text_utils.h"
#include "media/frame_splitter.h"
#include "media/real_play.h"
#include "media/render_manager.h"
#include "media/search_record_playback.h"
#include "media/talk.h"
#include "platform/debug_output.h"
#include "platform/os_net.h"
#include "platform/os_time.h"

namespace {

// Everything the search module holds, closed around the stop of the analytics
// alarm-record downloads: their files are the search module's downloads, so the
// tasks stop before those downloads are closed under them. The start of the library
// runs it too, for what a stop left.
bool CloseSearchRecord(CManager& manager) {
  const bool searches = manager.m_pSearchRecord->CloseSearchesAndPlayBacks() >= 0;
  IvaDownloadStopAll();
  return manager.m_pSearchRecord->CloseTransfers() >= 0 && searches;
}

// The module starts in their order, with how each tells success.
struct ModuleStep {
  const char* name;
  bool (*run)(CManager& manager);
};

const ModuleStep kModuleStarts[] = {
    {"CRealPlay::Init", [](CManager& m) { return m.m_pRealPlay->Init() >= 0; }},
    {"CSearchRecordAndPlayBack::Init", CloseSearchRecord},
    {"CRenderManager::Init", [](CManager& m) { return m.m_pRenderManager->Init() != 0; }},
    {"CAlarmDeal::Init", [](CManager& m) { return m.m_pAlarmDeal->Init() >= 0; }},
    {"CTalk::Init", [](CManager& m) { return m.m_pTalk->Init() >= 0; }},
    {"CDevConfig::Init", [](CManager& m) { return m.m_pDevConfig->Init() >= 0; }},
    {"CDevConfigEx::Init", [](CManager& m) { return m.m_pDevConfigEx->Init() >= 0; }},
    {"CDevControl::Init", [](CManager& m) { return m.m_pDevControl->Init() >= 0; }},
    {"CAlarmServer::Init", [](CManager& m) { return m.m_pAlarmServer->Init() != 0; }},
    {"CDecoderDevice::Init", [](CManager& m) { return m.m_pDecoderDevice->Init() >= 0; }},
    {"CAutoRegister::Init", [](CManager& m) { return m.m_pAutoRegister->Init() >= 0; }},
};

// The module clean-ups in their order; each runs whatever the others gave.
const ModuleStep kModuleStops[] = {
    {"CRealPlay::Uninit", [](CManager& m) { return m.m_pRealPlay->Uninit() >= 0; }},
    {"CSearchRecordAndPlayBack::Uninit", CloseSearchRecord},
    {"CRenderManager::Uninit", [](CManager& m) { return m.m_pRenderManager->Uninit() != 0; }},
    {"CAlarmDeal::Uninit", [](CManager& m) { return m.m_pAlarmDeal->Uninit() >= 0; }},
    {"CIDVRATMSubcritble::Uninit", [](CManager& m) { return m.m_pATMSubcrible->Uninit() >= 0; }},
    {"CIDVRStaffcountSubcrible::Uninit", [](CManager& m) { return m.m_pStaffcountSubcrible->Uninit() >= 0; }},
    {"CIDVRPlateIdSubcrible::Uninit", [](CManager& m) { return m.m_pPlateIdSubcrible->Uninit() >= 0; }},
    {"CIDVRSSBSubcrible::Uninit", [](CManager& m) { return m.m_pSSBSubcrible->Uninit() >= 0; }},
    {"CIDVRAtmSsbSubcrible::Uninit", [](CManager& m) { return m.m_pAtmSsbSubcrible->Uninit() >= 0; }},
    {"CIDVRBZSSubcrible::Uninit", [](CManager& m) { return m.m_pBZSSubcrible->Uninit() >= 0; }},
    {"CIDVRFaceSubcrible::Uninit", [](CManager& m) { return m.m_pFaceSubcrible->Uninit() >= 0; }},
    {"CIDVRParkingSubcrible::Uninit", [](CManager& m) { return m.m_pParkingSubcrible->Uninit() >= 0; }},
    {"CIDVRAllAlarmSubcrible::Uninit", [](CManager& m) { return m.m_pAllAlarmSubcrible->Uninit() >= 0; }},
    {"CTalk::Uninit", [](CManager& m) { return m.m_pTalk->Uninit() >= 0; }},
    {"CDevConfig::Uninit", [](CManager& m) { return m.m_pDevConfig->Uninit() >= 0; }},
    {"CDevConfigEx::Uninit", [](CManager& m) { return m.m_pDevConfigEx->Uninit() >= 0; }},
    {"CDevControl::Uninit", [](CManager& m) { return m.m_pDevControl->Uninit() >= 0; }},
    {"CAlarmServer::Uninit", [](CManager& m) { return m.m_pAlarmServer->Uninit() >= 0; }},
    {"CDecoderDevice::Uninit", [](CManager& m) { return m.m_pDecoderDevice->Uninit() >= 0; }},
    {"CAutoRegister::Uninit", [](CManager& m) { return m.m_pAutoRegister->Uninit() >= 0; }},
};

constexpr int32_t kInitFailed = QvErrorCode(QVNET_ERROR_INIT_FAILED);
constexpr int32_t kCleanupFailed = QvErrorCode(QVNET_ERROR_CLEANUP_FAILED);

// The text the engine takes as its P2P server: at most 255 characters.
constexpr size_t kP2PServerBuffer = 256;

}  // namespace

// ---------------------------------------------------------------------------
// Start and stop

// Waits until no other start or stop runs, then marks one as running. A worker
// thread of this manager (a host callback calling in) cannot wait for a stop that
// waits for it: it gets false instead.
bool CManager::EnterLifecycle() {
  std::unique_lock<std::mutex> lock(m_lifeMutex);
  while (m_bLifeBusy) {
    if (m_bStopWaitsWorkers && OnOwnWorkerThread()) return false;
    m_lifeCv.wait(lock);
  }
  m_bLifeBusy = true;
  return true;
}

void CManager::LeaveLifecycle() {
  {
    std::lock_guard<std::mutex> lock(m_lifeMutex);
    m_bLifeBusy = false;
  }
  m_lifeCv.notify_all();
}

int32_t CManager::Init(QVNET_DISCONNECT_CALLBACK fDisConnect, QVNET_USER dwUser) {
  OSTimeBeginPeriod(1);
  if (!EnterLifecycle()) return kInitFailed;
  const int32_t result = InitLocked(fDisConnect, dwUser);
  LeaveLifecycle();
  return result;
}

int32_t CManager::InitEx(const char* server, int32_t port, QVNET_DISCONNECT_CALLBACK fDisConnect,
                         QVNET_USER dwUser) {
  OSTimeBeginPeriod(1);
  if (!EnterLifecycle()) return kInitFailed;
  const int32_t result = InitLocked(fDisConnect, dwUser);
  if (result >= 0) SetP2PServer(server, port);
  LeaveLifecycle();
  return result;
}

int32_t CManager::Cleanup() {
  // A worker thread that calls in while a stop waits for it: the library is being
  // stopped already, and an extra clean-up does nothing.
  if (!EnterLifecycle()) return 0;
  const int32_t result = CleanupLocked();
  LeaveLifecycle();
  return result;
}

int32_t CManager::InitLocked(QVNET_DISCONNECT_CALLBACK fDisConnect, QVNET_USER dwUser) {
  if (OSInterlockedIncrement(&m_nInitRef) > 1) return 0;
  SetDisConnectCallBack(fDisConnect, dwUser);
  if (!StartAll()) {
    CleanupLocked();
    return kInitFailed;
  }
  m_bSessionsOpen.store(true);
  return 0;
}

bool CManager::StartAll() {
  Trace("plugin_info");
  qvdvr_engine* engine = nullptr;
  const qvdvr_plugin_fn entry = plugin_info[QVDVR_PLUGIN_ENTRY_ENGINE];
  if (entry != nullptr) engine = static_cast<qvdvr_engine*>(entry(0));
  if (FailsForTest(m_testStartFailure, "plugin_info")) engine = nullptr;
  m_pEngine.store(engine, std::memory_order_release);
  if (engine == nullptr) return false;

  Trace("CreateFrameSplitter");
  void* splitter = nullptr;
  const bool splitterFailed = FailsForTest(m_testStartFailure, "CreateFrameSplitter");
  if (!splitterFailed && CreateFrameSplitter(&splitter) != kFrameSplitterOk) splitter = nullptr;
  m_pFrameSplitter = splitter;
  if (splitter == nullptr) return false;

  Trace("engine.init");
  if (engine->init == nullptr || engine->init() == 0 || FailsForTest(m_testStartFailure, "engine.init")) {
    return false;
  }

  for (const ModuleStep& step : kModuleStarts) {
    Trace(step.name);
    const bool ok = step.run(*this);
    if (!ok || FailsForTest(m_testStartFailure, step.name)) return false;
  }

  struct ThreadEntry {
    const char* name;
    COSThread* thread;
    COSThreadProc proc;
  };
  const ThreadEntry threads[] = {{"thread.event", &m_thrEvent, &CManager::EventThreadProc},
                                {"thread.poll", &m_thrPoll, &CManager::PollThreadProc},
                                {"thread.devevent6", &m_thrDevEvent6, &CManager::DeviceEventThreadProc}};
  for (const ThreadEntry& item : threads) {
    Trace(item.name);
    if (FailsForTest(m_testStartFailure, item.name)) return false;
    m_nRunningWorkers.fetch_add(1, std::memory_order_acq_rel);
    if (item.thread->Create(0, item.proc, this, 0, nullptr) != 0) {
      m_nRunningWorkers.fetch_sub(1, std::memory_order_acq_rel);
      return false;
    }
  }
  return true;
}

void CManager::SetP2PServer(const char* server, int32_t port) {
  qvdvr_engine* engine = GetEngine();
  if (server == nullptr || port == 0 || engine == nullptr) {
    QvDebugOutput("QVNET_InitEx 未进行穿网初始化!");
    m_bP2PServerSet.store(0, std::memory_order_release);
    return;
  }
  // The host's text is read no further than the buffer it has to fit.
  const size_t length = strnlen(server, kP2PServerBuffer);
  if (length >= kP2PServerBuffer) {
    // A name too long for the engine is no server it could reach; the host hears of
    // it through the last error (the library itself is started).
    QvDebugOutputF("QVNET_InitEx: the P2P server \"%.64s...\" is too long", server);
    SetLastError(QvErrorCode(QVNET_ERROR_INVALID_ARG));
    m_bP2PServerSet.store(0, std::memory_order_release);
    return;
  }
  char buffer[kP2PServerBuffer] = {};
  std::memcpy(buffer, server, length);
  if (OSInetAddr(buffer) == OS_INADDR_NONE) {
    // A name that resolves goes on as its dotted address; one that does not goes as
    // it is, for the engine may resolve it itself.
    char resolved[16] = {};
    if (ResolveHostToIp(buffer, resolved) == 1) {
      std::memset(buffer, 0, sizeof(buffer));
      std::memcpy(buffer, resolved, sizeof(resolved));
    }
  }
  if (engine->set_p2p_server != nullptr) engine->set_p2p_server(buffer, static_cast<uint16_t>(port));
  m_bP2PServerSet.store(1, std::memory_order_release);
}

int32_t CManager::CleanupLocked() {
  // The count never goes below 0: a clean-up without a start runs the stop over
  // modules that hold nothing.
  int32_t current = m_nInitRef.load(std::memory_order_acquire);
  if (current > 0 && OSInterlockedDecrement(&m_nInitRef) > 0) return 0;
  if (current <= 0) m_nInitRef.store(0, std::memory_order_release);

  // No login or logout may run across the stop: new ones are refused from here on,
  // and those running are waited for (a login still running would list a handle of
  // the engine shut down below).
  m_bSessionsOpen.store(false);
  while (m_nSessionCalls.load() != 0) OSSleep(1);

  StopWorkerThreads();
  const bool modulesOk = StopModules();

  if (m_pFrameSplitter != nullptr) {
    Trace("DestroyFrameSplitter");
    DestroyFrameSplitter(m_pFrameSplitter);
    m_pFrameSplitter = nullptr;
  }

  qvdvr_engine* engine = GetEngine();
  if (engine != nullptr) {
    StopAllListenServers();
    DropLoggedInDevices();
    Trace("engine.uninit");
    if (engine->uninit != nullptr) engine->uninit();
    Trace("engine.cleanup");
    if (engine->cleanup != nullptr) engine->cleanup();
    m_pEngine.store(nullptr, std::memory_order_release);
  }

  FreeQueues();
  ClearStopCallbacks();
  return modulesOk ? 0 : kCleanupFailed;
}

void CManager::StopWorkerThreads() {
  {
    std::lock_guard<std::mutex> lock(m_lifeMutex);
    m_bStopWaitsWorkers = true;
  }
  // A worker blocked entering a start or stop of its own gives up now.
  m_lifeCv.notify_all();

  struct ThreadEntry {
    const char* name;
    COSThread* thread;
  };
  const ThreadEntry threads[] = {{"stop.thread.event", &m_thrEvent},
                                {"stop.thread.poll", &m_thrPoll},
                                {"stop.thread.devevent6", &m_thrDevEvent6}};
  for (const ThreadEntry& item : threads) {
    m_evtExit.Set();
    if (!item.thread->IsValid()) continue;
    Trace(item.name);
    if (item.thread->IsCurrentThread()) {
      // Called from a host callback on this very thread: it cannot be waited for;
      // it ends as soon as the callback returns.
      item.thread->RequestStop();
      continue;
    }
    const uint32_t limit = m_nThreadStopWaitMs.load(std::memory_order_acquire);
    if (item.thread->Wait(limit) != OS_WAIT_OBJECT_0) {
      // Most likely a host callback that does not return. The thread still uses
      // what the stop is about to free, so the stop waits on.
      QvDebugOutputF("QVNET_Cleanup: worker thread %u did not end within %u ms, still waiting",
                     item.thread->GetThreadId(), limit);
      item.thread->Wait(OS_INFINITE);
    }
  }
  m_thrEvent.Close();
  m_thrPoll.Close();
  m_thrDevEvent6.Close();
  m_evtExit.Reset();

  std::lock_guard<std::mutex> lock(m_lifeMutex);
  m_bStopWaitsWorkers = false;
}

bool CManager::StopModules() {
  bool ok = true;
  for (const ModuleStep& step : kModuleStops) {
    Trace(step.name);
    if (!step.run(*this) || FailsForTest(m_testStopFailure, step.name)) ok = false;
  }
  return ok;
}

// Devices still logged in belong to the engine that is about to be shut down:
// their handles leave the list (and lose the list's reference) before the engine
// goes, so that a stale handle is refused instead of reaching a dead engine. The
// list is emptied under its lock; the logouts, which wait for each device, run
// outside it.
void CManager::DropLoggedInDevices() {
  std::list<LoginHandle> devices;
  {
    COSAutoLock lock(m_csDevices);
    devices.swap(m_lstDevices);
    m_mapDeviceIndex.Clear();
    m_mapDevicesBySerial.clear();
    m_mapSerialOfDevice.clear();
  }
  for (LoginHandle login : devices) {
    qvdvr_dev* device = LoginToDevice(login);
    if (device->fn != nullptr) {
      if (device->fn->logout != nullptr) device->fn->logout(device);
      if (device->fn->release != nullptr) device->fn->release(device);
    }
    // Nothing kept under the handle may reach a later device at the same address.
    ForgetDevice(login);
  }
}

void CManager::FreeQueues() {
  {
    COSAutoLock lock(m_csDisConnect);
    for (CDisConnRecord* record : m_lstDisConnect) delete record;
    m_lstDisConnect.clear();
  }
  {
    COSAutoLock lock(m_csHeartbeat);
    m_lstHeartbeat.clear();
  }
  {
    COSAutoLock lock(m_csDecoderResult);
    for (DecoderOperateResult* record : m_lstDecoderResult) delete record;
    m_lstDecoderResult.clear();
  }
  {
    COSAutoLock lock(m_csDecPlaybackPos);
    for (CDecPlaybackPosRecord* record : m_lstDecPlaybackPos) delete record;
    m_lstDecPlaybackPos.clear();
  }
  // Messages and device events name devices of the engine just shut down; they
  // would reach the host with dead handles after the next start.
  m_messages.Clear();
  {
    COSAutoLock lock(m_csDevEvent6);
    m_lstDevEvent6.clear();
  }
}

void CManager::ClearStopCallbacks() {
  COSAutoLock lock(m_csDevices);
  m_pfHeartBeat = nullptr;
  m_dwHeartBeatUser = 0;
  m_pfDisConnect = nullptr;
  m_dwDisConnectUser = 0;
  m_pfAutoReconnect = nullptr;
  m_dwAutoReconnectUser = 0;
}

// ---------------------------------------------------------------------------
// Test support

void CManager::Trace(const char* step) {
  if (m_testTrace) m_testTrace(step);
}

bool CManager::FailsForTest(const std::string& hook, const char* step) { return !hook.empty() && hook == step; }

void CManager::SetStartFailureForTest(const std::string& step) {
  std::lock_guard<std::mutex> lock(m_lifeMutex);
  m_testStartFailure = step;
}

void CManager::SetStopFailureForTest(const std::string& step) {
  std::lock_guard<std::mutex> lock(m_lifeMutex);
  m_testStopFailure = step;
}

void CManager::SetPollTickHookForTest(std::function<void(uint32_t tick)> hook) {
  std::lock_guard<std::mutex> lock(m_lifeMutex);
  m_testPollTick = std::move(hook);
}

void CManager::SetLifecycleTraceForTest(std::function<void(const char*)> trace) {
  std::lock_guard<std::mutex> lock(m_lifeMutex);
  m_testTrace = std::move(trace);
}
