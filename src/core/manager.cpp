// The manager: the composition root that owns every module of the library, its
// queues and its worker threads. This file builds and destroys it; its features
// live in files of their own: start and stop (manager_lifecycle.cpp), the list of
// logged-in devices (manager_devices.cpp), the host's callbacks
// (manager_callbacks.cpp), the worker threads (manager_threads.cpp), the event
// producers and handlers (manager_events.cpp), logins (login.cpp,
// manager_login_ex.cpp), the listen server and registrations (manager_listen.cpp),
// P2P (manager_p2p.cpp) and the services (manager_services.cpp).
#include "core/manager.h"

#include <cstring>
#include <new>
#include <stdexcept>

#include "alarm/alarm_deal.h"
#include "alarm/alarm_debug_subscribe.h"
#include "alarm/alarm_server.h"
#include "alarm/gps_subscribe.h"
#include "alarm/iva_alarm_subscribe.h"
#include "config/decoder_device.h"
#include "config/dev_config.h"
#include "control/auto_register.h"
#include "control/dev_config_ex.h"
#include "control/dev_control.h"
#include "control/dynamic_thread.h"
#include "control/front_end_operate.h"
#include "control/nvr_search.h"
#include "core/p2p_deal.h"
#include "jsonconfig/dev_f6_config.h"
#include "jsonconfig/dev_new_config.h"
#include "media/audio_upload.h"
#include "media/real_play.h"
#include "media/render_manager.h"
#include "media/search_record_playback.h"
#include "media/snap_picture.h"
#include "media/talk.h"

namespace {

std::atomic<const char*> g_constructionFailure{nullptr};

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

CManager& GetManager() {
  static CManager manager;
  return manager;
}

namespace {
// The manager is built while the library loads, before any export can run.
[[maybe_unused]] const CManager* const g_loadedManager = &GetManager();
}  // namespace
