#include "core/manager.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <stdexcept>

#include "alarm/alarm_deal.h"
#include "alarm/alarm_debug_subscribe.h"
#include "alarm/alarm_server.h"
#include "alarm/gps_subscribe.h"
#include "alarm/iva_alarm_subscribe.h"
#include "alarm/iva_download.h"
#include "config/decoder_device.h"
#include "config/dev_config.h"
#include "control/auto_register.h"
#include "control/dev_config_ex.h"
#include "control/dev_control.h"
#include "control/dynamic_thread.h"
#include "control/front_end_operate.h"
#include "control/nvr_search.h"
#include "core/p2p_deal.h"
#include "core/text_utils.h"
#include "jsonconfig/dev_f6_config.h"
#include "jsonconfig/dev_new_config.h"
#include "media/audio_upload.h"
#include "media/frame_splitter.h"
#include "media/real_play.h"
#include "media/render_manager.h"
#include "media/search_record_playback.h"
#include "media/snap_picture.h"
#include "media/talk.h"
#include "platform/debug_output.h"
#include "platform/os_net.h"
#include "platform/os_time.h"

namespace {

// The manager whose worker thread the calling thread is, if any.
thread_local const CManager* t_workerOf = nullptr;

std::atomic<const char*> g_constructionFailure{nullptr};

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

// Allocates one module; null when that fails (or a test asks it to fail).
template <class T, class... Args>
T* NewModule(const char* name, Args... args) {
  T* module = new (std::nothrow) T(args...);
  const char* failing = g_constructionFailure.load(std::memory_order_acquire);
  if (module != nullptr && failing != nullptr && std::strcmp(failing, name) == 0) {
    delete module;
    module = nullptr;
  }
  return module;
}

template <class T>
void DeleteModule(T*& module) {
  delete module;
  module = nullptr;
}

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
// Construction and destruction

CManager::CManager() {
  try {
    CreateModules();
    CreateEvents();
  } catch (...) {
    DeleteModules();
    CloseEvents();
    throw;
  }
}

CManager::~CManager() {
  // A library unloaded while started would leave the worker threads running over
  // the members destroyed below: stop it first.
  {
    std::unique_lock<std::mutex> lock(m_lifeMutex);
    m_lifeCv.wait(lock, [this] { return !m_bLifeBusy; });
    m_bLifeBusy = true;
  }
  if (m_nInitRef.load(std::memory_order_acquire) > 0 || m_thrEvent.IsValid() || m_thrPoll.IsValid() ||
      m_thrDevEvent6.IsValid()) {
    m_nInitRef.store(1, std::memory_order_release);
    CleanupLocked();
  }
  LeaveLifecycle();

  DeleteModules();
  CloseEvents();
  for (CDisConnRecord* record : m_lstDisConnect) delete record;
  for (DecoderOperateResult* record : m_lstDecoderResult) delete record;
  for (CDecPlaybackPosRecord* record : m_lstDecPlaybackPos) delete record;
}

void CManager::CreateModules() {
  m_pRealPlay = NewModule<CRealPlay>("CRealPlay", this);
  m_pSearchRecord = NewModule<CSearchRecordAndPlayBack>("CSearchRecordAndPlayBack", this);
  m_pRenderManager = NewModule<CRenderManager>("CRenderManager", this);
  m_pAlarmDeal = NewModule<CAlarmDeal>("CAlarmDeal", this);
  m_pTalk = NewModule<CTalk>("CTalk", this);
  m_pDevConfig = NewModule<CDevConfig>("CDevConfig", this);
  m_pDevConfigEx = NewModule<CDevConfigEx>("CDevConfigEx", this);
  m_pDevControl = NewModule<CDevControl>("CDevControl", this);
  m_pAlarmServer = NewModule<CAlarmServer>("CAlarmServer", this);
  m_pSnapPicture = NewModule<CSnapPicture>("CSnapPicture", this);
  m_pGPSSubcrible = NewModule<CGPSSubcrible>("CGPSSubcrible", this);
  m_pNVRSearch = NewModule<CNVRSearch>("CNVRSearch", this);
  m_pATMSubcrible = NewModule<CIDVRATMSubcritble>("CIDVRATMSubcritble", this);
  m_pStaffcountSubcrible = NewModule<CIDVRStaffcountSubcrible>("CIDVRStaffcountSubcrible", this);
  m_pPlateIdSubcrible = NewModule<CIDVRPlateIdSubcrible>("CIDVRPlateIdSubcrible", this);
  m_pSSBSubcrible = NewModule<CIDVRSSBSubcrible>("CIDVRSSBSubcrible", this);
  m_pAtmSsbSubcrible = NewModule<CIDVRAtmSsbSubcrible>("CIDVRAtmSsbSubcrible", this);
  m_pBZSSubcrible = NewModule<CIDVRBZSSubcrible>("CIDVRBZSSubcrible", this);
  m_pFaceSubcrible = NewModule<CIDVRFaceSubcrible>("CIDVRFaceSubcrible", this);
  m_pParkingSubcrible = NewModule<CIDVRParkingSubcrible>("CIDVRParkingSubcrible", this);
  m_pAllAlarmSubcrible = NewModule<CIDVRAllAlarmSubcrible>("CIDVRAllAlarmSubcrible", this);
  m_pAlarmDebugSubcrible = NewModule<CAlarmDebugSubcrible>("CAlarmDebugSubcrible", this);
  m_pAudioUpload = NewModule<CIDVRAudioUpload>("CIDVRAudioUpload", this);
  m_pDecoderDevice = NewModule<CDecoderDevice>("CDecoderDevice", this);
  m_pAutoRegister = NewModule<CAutoRegister>("CAutoRegister", this);
  m_pDynamicThread = NewModule<CDynamicThread>("CDynamicThread");
  m_pDevNewConfig = NewModule<CDevNewConfig>("CDevNewConfig", this);
  m_pFrontEndOperate = NewModule<CFrontEndOperate>("CFrontEndOperate", this);
  m_pP2PDeal = NewModule<CP2PDeal>("CP2PDeal", this);
  m_pDevF6Config = NewModule<CDevF6Config>("CDevF6Config", this);

  const void* const modules[] = {
      m_pRealPlay,         m_pSearchRecord,        m_pRenderManager,    m_pAlarmDeal,       m_pP2PDeal,
      m_pTalk,             m_pDevConfig,           m_pDevConfigEx,      m_pDevControl,      m_pAlarmServer,
      m_pSnapPicture,      m_pGPSSubcrible,        m_pNVRSearch,        m_pATMSubcrible,    m_pStaffcountSubcrible,
      m_pPlateIdSubcrible, m_pSSBSubcrible,        m_pAtmSsbSubcrible,  m_pBZSSubcrible,    m_pFaceSubcrible,
      m_pParkingSubcrible, m_pAllAlarmSubcrible,   m_pAlarmDebugSubcrible, m_pAudioUpload,  m_pDecoderDevice,
      m_pAutoRegister,     m_pDynamicThread,       m_pDevNewConfig,     m_pFrontEndOperate, m_pDevF6Config};
  for (const void* module : modules) {
    if (module == nullptr) throw std::runtime_error("qvnetsdk: a module of the library could not be created");
  }
}

void CManager::DeleteModules() {
  DeleteModule(m_pRealPlay);
  DeleteModule(m_pSearchRecord);
  DeleteModule(m_pRenderManager);
  DeleteModule(m_pAlarmDeal);
  DeleteModule(m_pTalk);
  DeleteModule(m_pDevConfig);
  DeleteModule(m_pDevConfigEx);
  DeleteModule(m_pDevNewConfig);
  DeleteModule(m_pDevControl);
  DeleteModule(m_pAlarmServer);
  DeleteModule(m_pSnapPicture);
  DeleteModule(m_pGPSSubcrible);
  DeleteModule(m_pNVRSearch);
  DeleteModule(m_pATMSubcrible);
  DeleteModule(m_pStaffcountSubcrible);
  DeleteModule(m_pPlateIdSubcrible);
  DeleteModule(m_pSSBSubcrible);
  DeleteModule(m_pAtmSsbSubcrible);
  DeleteModule(m_pBZSSubcrible);
  DeleteModule(m_pFaceSubcrible);
  DeleteModule(m_pParkingSubcrible);
  DeleteModule(m_pAllAlarmSubcrible);
  DeleteModule(m_pAlarmDebugSubcrible);
  DeleteModule(m_pAudioUpload);
  DeleteModule(m_pDecoderDevice);
  DeleteModule(m_pAutoRegister);
  DeleteModule(m_pDynamicThread);
  DeleteModule(m_pFrontEndOperate);
  DeleteModule(m_pDevF6Config);
  DeleteModule(m_pP2PDeal);
}

void CManager::CreateEvents() {
  struct EventEntry {
    COSEvent* event;
    int manualReset;
  };
  const EventEntry events[] = {{&m_evtDisConnect, 0},    {&m_evtHeartbeat, 0},     {&m_evtExit, 1},
                              {&m_evtMessage, 0},       {&m_evtDevEvent6, 0},     {&m_evtRevDevice, 0},
                              {&m_evtRevConnection, 0}, {&m_evtDecoderResult, 0}, {&m_evtDecPlaybackPos, 0}};
  for (const EventEntry& item : events) {
    if (item.event->Create(item.manualReset, 0) != 0) {
      throw std::runtime_error("qvnetsdk: an event of the library could not be created");
    }
  }
}

void CManager::CloseEvents() {
  COSEvent* const events[] = {&m_evtHeartbeat, &m_evtDisConnect,    &m_evtExit,
                              &m_evtMessage,   &m_evtDevEvent6,      &m_evtRevDevice,
                              &m_evtRevConnection, &m_evtDecoderResult, &m_evtDecPlaybackPos};
  for (COSEvent* event : events) event->Close();
}

void CManager::SetConstructionFailureForTest(const char* module) {
  g_constructionFailure.store(module, std::memory_order_release);
}

// ---------------------------------------------------------------------------
// Start and stop

bool CManager::OnOwnWorkerThread() const { return t_workerOf == this; }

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
// goes, so that a stale handle is refused instead of reaching a dead engine.
void CManager::DropLoggedInDevices() {
  COSAutoLock lock(m_csDevices);
  std::list<LoginHandle> devices;
  devices.swap(m_lstDevices);
  m_mapDeviceIndex.Clear();
  m_mapDevicesBySerial.clear();
  m_mapSerialOfDevice.clear();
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

// ---------------------------------------------------------------------------
// Request sequence

int32_t CManager::GetPacketSequence() {
  int32_t current = m_nSequence.load(std::memory_order_relaxed);
  for (;;) {
    const int32_t next = (current < 0 || current >= kMaxPacketSequence) ? 1 : current + 1;
    if (m_nSequence.compare_exchange_weak(current, next, std::memory_order_acq_rel, std::memory_order_relaxed)) {
      return next;
    }
  }
}

// ---------------------------------------------------------------------------
// Logged-in devices

int32_t CManager::CheckLoginHandle(LoginHandle login, int32_t addRef) {
  // The device's reference count is usually in another core's cache: its line is
  // asked for while this thread waits for the list lock, not while it holds it.
  // (A prefetch never faults, also for a handle that was never issued.)
  if (addRef == 1) __builtin_prefetch(reinterpret_cast<const void*>(login), 1);
  m_mapDeviceIndex.Prefetch(login);
  COSAutoLock lock(m_csDevices);
  // A login's own thread may use its device before the device is listed (the
  // questions that fill the login's device information).
  if (!m_mapDeviceIndex.Contains(login) && (login == 0 || login != QvLoginInProgress())) {
    return -1;
  }
  if (addRef != 1) return 0;
  qvdvr_dev* device = LoginToDevice(login);
  if (device->fn == nullptr || device->fn->add_ref == nullptr) return -1;
  return device->fn->add_ref(device) < 1 ? -1 : 0;
}

void CManager::ReleaseLoginHandle(LoginHandle login) {
  qvdvr_dev* device = LoginToDevice(login);
  if (device == nullptr || device->fn == nullptr || device->fn->release == nullptr) return;
  device->fn->release(device);
}

int32_t CManager::AddLoggedInDevice(LoginHandle login) {
  if (login == 0) return -1;
  COSAutoLock lock(m_csDevices);
  if (m_mapDeviceIndex.Contains(login)) return -1;
  // The serial the engine tells now (memory of the device object, no request).
  qvdvr_dev* device = LoginToDevice(login);
  const bool hasSerial = device->fn != nullptr && device->fn->get_info != nullptr;
  char serial[kRegSerialSize] = {};
  if (hasSerial) {
    device->fn->get_info(device, info_serial, serial);
    serial[sizeof(serial) - 1] = '\0';
  }
  try {
    m_lstDevices.push_back(login);
  } catch (const std::bad_alloc&) {
    return -1;
  }
  if (!m_mapDeviceIndex.Insert(login, std::prev(m_lstDevices.end()))) {
    m_lstDevices.pop_back();
    return -1;
  }
  if (hasSerial) {
    try {
      const std::string key = RegSerialKey(serial);
      std::vector<LoginHandle>& same = m_mapDevicesBySerial[key];
      same.push_back(login);
      try {
        m_mapSerialOfDevice.emplace(login, key);
      } catch (const std::bad_alloc&) {
        same.pop_back();
        if (same.empty()) m_mapDevicesBySerial.erase(key);
        throw;
      }
    } catch (const std::bad_alloc&) {
      m_mapDeviceIndex.Erase(login);
      m_lstDevices.pop_back();
      return -1;
    }
  }
  return 0;
}

int32_t CManager::RemoveLoggedInDevice(LoginHandle login) {
  COSAutoLock lock(m_csDevices);
  CLoginIndex::Position* position = m_mapDeviceIndex.Find(login);
  if (position == nullptr) return -1;
  m_lstDevices.erase(*position);
  m_mapDeviceIndex.Erase(login);
  auto serial = m_mapSerialOfDevice.find(login);
  if (serial != m_mapSerialOfDevice.end()) {
    auto same = m_mapDevicesBySerial.find(serial->second);
    if (same != m_mapDevicesBySerial.end()) {
      std::vector<LoginHandle>& logins = same->second;
      logins.erase(std::find(logins.begin(), logins.end(), login));
      if (logins.empty()) m_mapDevicesBySerial.erase(same);
    }
    m_mapSerialOfDevice.erase(serial);
  }
  return 0;
}

LoginHandle CManager::FindListedDeviceBySerial(const char* serial) {
  if (serial == nullptr) return 0;
  COSAutoLock lock(m_csDevices);
  auto same = m_mapDevicesBySerial.find(std::string(serial));
  return same != m_mapDevicesBySerial.end() && !same->second.empty() ? same->second.front() : 0;
}

size_t CManager::GetLoggedInDeviceCount() {
  COSAutoLock lock(m_csDevices);
  return m_lstDevices.size();
}

// ---------------------------------------------------------------------------
// Host callbacks

void CManager::SetDisConnectCallBack(QVNET_DISCONNECT_CALLBACK fn, QVNET_USER user) {
  COSAutoLock lock(m_csDevices);
  m_pfDisConnect = fn;
  m_dwDisConnectUser = user;
}

void CManager::GetDisConnectCallBack(QVNET_DISCONNECT_CALLBACK* fn, QVNET_USER* user) {
  COSAutoLock lock(m_csDevices);
  if (fn != nullptr) *fn = m_pfDisConnect;
  if (user != nullptr) *user = m_dwDisConnectUser;
}

void CManager::SetHeartBeatCallBack(QVNET_HEARTBEAT_CALLBACK fn, QVNET_USER user) {
  COSAutoLock lock(m_csDevices);
  m_pfHeartBeat = fn;
  m_dwHeartBeatUser = user;
}

void CManager::GetHeartBeatCallBack(QVNET_HEARTBEAT_CALLBACK* fn, QVNET_USER* user) {
  COSAutoLock lock(m_csDevices);
  if (fn != nullptr) *fn = m_pfHeartBeat;
  if (user != nullptr) *user = m_dwHeartBeatUser;
}

void CManager::SetAutoReconnectCallBack(QVNET_RECONNECT_CALLBACK fn, QVNET_USER user) {
  COSAutoLock lock(m_csDevices);
  m_pfAutoReconnect = fn;
  m_dwAutoReconnectUser = user;
}

void CManager::GetAutoReconnectCallBack(QVNET_RECONNECT_CALLBACK* fn, QVNET_USER* user) {
  COSAutoLock lock(m_csDevices);
  if (fn != nullptr) *fn = m_pfAutoReconnect;
  if (user != nullptr) *user = m_dwAutoReconnectUser;
}

bool CManager::IsAutoReconnectEnabled() {
  COSAutoLock lock(m_csDevices);
  return m_pfAutoReconnect != nullptr;
}

void CManager::SetSubConnCallBack(QVNET_SUBCONN_CALLBACK fn, QVNET_USER user) {
  COSAutoLock lock(m_csDevices);
  m_pfSubDisConnect = fn;
  m_dwSubDisConnectUser = user;
}

void CManager::GetSubConnCallBack(QVNET_SUBCONN_CALLBACK* fn, QVNET_USER* user) {
  COSAutoLock lock(m_csDevices);
  if (fn != nullptr) *fn = m_pfSubDisConnect;
  if (user != nullptr) *user = m_dwSubDisConnectUser;
}

void CManager::SetMessCallBack(QVNET_MESSAGE_CALLBACK fn, QVNET_USER user) {
  COSAutoLock lock(m_csDevices);
  m_pfMessCallBack = fn;
  m_dwMessUser = user;
  m_messCallbackVersion.fetch_add(1, std::memory_order_release);
}

void CManager::GetMessCallBack(QVNET_MESSAGE_CALLBACK* fn, QVNET_USER* user) {
  COSAutoLock lock(m_csDevices);
  if (fn != nullptr) *fn = m_pfMessCallBack;
  if (user != nullptr) *user = m_dwMessUser;
}

void CManager::SetDrawCallBack(QVNET_DRAW_CALLBACK fn, QVNET_USER user) {
  COSAutoLock lock(m_csDevices);
  m_pfDrawCallBack = fn;
  m_dwDrawUser = user;
}

void CManager::GetDrawCallBack(QVNET_DRAW_CALLBACK* fn, QVNET_USER* user) {
  COSAutoLock lock(m_csDevices);
  if (fn != nullptr) *fn = m_pfDrawCallBack;
  if (user != nullptr) *user = m_dwDrawUser;
}

int32_t CManager::SetMessCallBackEx(LoginHandle login, QVNET_MESSAGE_CALLBACK fn, QVNET_USER user, int32_t set) {
  COSAutoLock lock(m_csDevices);
  m_messCallbackVersion.fetch_add(1, std::memory_order_release);
  if (set != 0) {
    CMessCallBackEntry& entry = m_mapMessCallBackEx[login];
    entry.pfCallBack = fn;
    entry.dwUser = user;
    return 1;
  }
  if (m_mapMessCallBackEx.empty()) return 1;
  return m_mapMessCallBackEx.erase(login) != 0 ? 1 : 0;
}

bool CManager::GetMessCallBackEx(LoginHandle login, CMessCallBackEntry* entry, bool* anyEntry) {
  COSAutoLock lock(m_csDevices);
  if (anyEntry != nullptr) *anyEntry = !m_mapMessCallBackEx.empty();
  auto it = m_mapMessCallBackEx.find(login);
  if (it == m_mapMessCallBackEx.end()) return false;
  if (entry != nullptr) *entry = it->second;
  return true;
}

void CManager::SetMessRoute(LoginHandle login, QVNET_MESSAGE_CALLBACK route, QVNET_USER user, int32_t set) {
  COSAutoLock lock(m_csDevices);
  m_messCallbackVersion.fetch_add(1, std::memory_order_release);
  if (set != 0) {
    CMessCallBackEntry& entry = m_mapMessRoute[login];
    entry.pfCallBack = route;
    entry.dwUser = user;
  } else {
    m_mapMessRoute.erase(login);
  }
}

bool CManager::GetMessRoute(LoginHandle login, CMessCallBackEntry* entry) {
  COSAutoLock lock(m_csDevices);
  auto it = m_mapMessRoute.find(login);
  if (it == m_mapMessRoute.end()) return false;
  if (entry != nullptr) *entry = it->second;
  return true;
}

void CManager::SetConnectTime(int32_t waitTime, int32_t tryTimes) {
  if (tryTimes > 0) m_nTryTimes.store(tryTimes, std::memory_order_release);
  if (waitTime > 0) m_nWaitTime.store(waitTime, std::memory_order_release);
}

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

// ---------------------------------------------------------------------------

CManager& GetManager() {
  static CManager manager;
  return manager;
}

namespace {
// The manager is built while the library loads, before any export can run.
[[maybe_unused]] const CManager* const g_loadedManager = &GetManager();
}  // namespace
