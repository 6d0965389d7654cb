// The library's one manager, CManager: it owns the protocol engine object, every
// feature module, the list of logged-in devices, the record queues, the host
// callbacks and three worker threads. Every export reaches its module through the
// one instance that GetManager() returns.
//
// Start and stop (Init / InitEx / Cleanup) are reference counted: only the first
// Init starts anything and only the Cleanup that brings the count back to 0 stops
// it; extra Cleanup calls keep the count at 0. Starts and stops are serialised
// against each other, so two threads starting and stopping at once never leave the
// engine half started or a worker thread running. Cleanup returns only after the
// worker threads have ended (except the worker a Cleanup is called on from inside
// a host callback: that one ends as soon as its callback returns).
#ifndef QV_CORE_MANAGER_H
#define QV_CORE_MANAGER_H

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <set>
#include <mutex>
#include <string>
#include <unordered_map>

#include "core/last_error.h"
#include "core/login_handles.h"
#include "core/login_index.h"
#include "core/manager_records.h"
#include "core/message_queue.h"
#include "core/sync.h"
#include "engine/qvdvr.h"
#include "qvnetsdk.h"

class CRealPlay;
class CSearchRecordAndPlayBack;
class CRenderManager;
class CAlarmDeal;
class CP2PDeal;
class CTalk;
class CDevConfig;
class CDevConfigEx;
class CDevControl;
class CAlarmServer;
class CSnapPicture;
class CGPSSubcrible;
class CNVRSearch;
class CIDVRAlarmUpSubcrible;
class CIDVRATMSubcritble;
class CIDVRStaffcountSubcrible;
class CIDVRPlateIdSubcrible;
class CIDVRSSBSubcrible;
class CIDVRAtmSsbSubcrible;
class CIDVRBZSSubcrible;
class CIDVRFaceSubcrible;
class CIDVRParkingSubcrible;
class CIDVRAllAlarmSubcrible;
class CAlarmDebugSubcrible;
class CIDVRAudioUpload;
class CDecoderDevice;
class CAutoRegister;
class CDynamicThread;
class CDevNewConfig;
class CFrontEndOperate;
class CDevF6Config;

// A message callback (or internal message route) with its user word.
struct CMessCallBackEntry {
  QVNET_MESSAGE_CALLBACK pfCallBack = nullptr;
  QVNET_USER dwUser = 0;
};

class CManager {
 public:
  // Defaults of the network settings.
  static constexpr int32_t kDefaultWaitTime = 5000;
  static constexpr int32_t kDefaultTryTimes = 1;
  static constexpr int32_t kDefaultSubConnSpace = 10;
  static constexpr int32_t kDefaultConnectTime = 1500;
  static constexpr int32_t kDefaultBufferSize = 256000;
  static constexpr int32_t kDefaultDevInfoTime = 1000;
  static constexpr int32_t kDefaultConnInfoTime = 1000;
  // Request sequence numbers run from 1 to this value, then start at 1 again.
  static constexpr int32_t kMaxPacketSequence = 0x7FFFFFF0;
  // How long a stop waits for a worker thread before it reports the delay (it goes
  // on waiting: a worker is never left running behind a stop).
  static constexpr uint32_t kThreadStopWaitMs = 10000;
  // The housekeeping thread's tick.
  static constexpr uint32_t kPollPeriodMs = 500;
  // The wait of a login's command-1 read (for the player's device code).
  static constexpr int32_t kPlayerCodeWaitMs = 10000;

  // Builds the modules and events. Throws std::runtime_error when a module or an
  // event cannot be created (the library must not run with one missing).
  CManager();
  // Stops the library first when it is still started, then deletes the modules.
  virtual ~CManager();
  CManager(const CManager&) = delete;
  CManager& operator=(const CManager&) = delete;

  // ---- Start and stop ------------------------------------------------------
  // Starts the library: 0 on success (also when it was already started; the
  // callback of such a call is not stored), QVNET_ERROR_INIT_FAILED on failure,
  // after which nothing started stays running and the count is where it was.
  int32_t Init(QVNET_DISCONNECT_CALLBACK fDisConnect, QVNET_USER dwUser);
  // Init, then hands the P2P server (dotted address or host name) to the engine;
  // a null server or port 0 starts without one. Init's result.
  int32_t InitEx(const char* server, int32_t port, QVNET_DISCONNECT_CALLBACK fDisConnect, QVNET_USER dwUser);
  // Stops the library when the count falls to 0 (or already stood at 0): 0, or
  // QVNET_ERROR_CLEANUP_FAILED when a module's clean-up failed (the stop still
  // completes).
  int32_t Cleanup();

  int32_t GetInitRefCount() const { return m_nInitRef.load(std::memory_order_acquire); }
  // The engine while the library is started, else null.
  qvdvr_engine* GetEngine() const { return m_pEngine.load(std::memory_order_acquire); }
  // 1 once InitEx handed a P2P server to the engine, else 0.
  int32_t IsP2PServerSet() const { return m_bP2PServerSet.load(std::memory_order_acquire); }
  // Worker threads of this manager started and not yet ended.
  int32_t GetRunningWorkerCount() const { return m_nRunningWorkers.load(std::memory_order_acquire); }

  // ---- Request sequence ----------------------------------------------------
  // The next request sequence number, 1 to kMaxPacketSequence, then 1 again.
  // Lock-free; no two callers receive the same number between wraps.
  int32_t GetPacketSequence();

  // ---- Logged-in devices ---------------------------------------------------
  // 0 when the handle stands in the list of logged-in devices, -1 otherwise. With
  // addRef 1 it also takes a reference on the device (its add_ref, under the list
  // lock); when add_ref gives less than 1 the result is -1 and no reference is
  // held. Any other addRef only looks the handle up. The cost does not grow with
  // the number of devices.
  int32_t CheckLoginHandle(LoginHandle login, int32_t addRef);
  // Drops the reference a successful CheckLoginHandle(login, 1) took.
  void ReleaseLoginHandle(LoginHandle login);
  // Appends a device to the list (login holds the list's reference). 0, or -1 for
  // a null handle or a device already listed.
  int32_t AddLoggedInDevice(LoginHandle login);
  // Removes a device from the list; the caller drops the list's reference. 0, or
  // -1 when the device was not listed.
  int32_t RemoveLoggedInDevice(LoginHandle login);
  size_t GetLoggedInDeviceCount();
  // Calls fn(login) for every listed device in list (login) order, under the list
  // lock. fn must not add or remove devices.
  template <class Fn>
  void ForEachLoggedInDevice(Fn&& fn) {
    COSAutoLock lock(m_csDevices);
    for (LoginHandle login : m_lstDevices) fn(login);
  }
  // The lock of the device list. It also guards the host callback pairs and both
  // message maps; the module callback setters hold it around their module call.
  // Re-entrant.
  COSCriticalSection& GetDeviceListLock() { return m_csDevices; }

  // ---- Opens of what a module keeps for a device ------------------------------
  // A stream, playback, download, subscription, talk, transfer or task that a module
  // keeps for a device is opened between BeginDeviceOpen and EndDeviceOpen (see
  // CDeviceOpen, core/device_open.h): from before its channel is opened until the
  // module has listed it. Begin refuses a device that is not listed or whose logout
  // has begun: 0 when the open may go on, else QVNET_ERROR_INVALID_HANDLE. A logout
  // waits for the opens under way on its device before the modules close what they
  // hold, so whatever such an open lists is closed with the rest, and no channel is
  // opened on a device the engine has logged out. Begin is called with no module lock
  // held that a device-list holder may take; End wakes a waiting logout.
  int32_t BeginDeviceOpen(LoginHandle login);
  void EndDeviceOpen(LoginHandle login);
  // True from the start of the device's logout (or of its drop with its link or its
  // listen server) until the device has left the list.
  bool IsDeviceClosing(LoginHandle login);

  // ---- Last error of the calling thread -------------------------------------
  static int32_t SetLastError(int32_t code) { return QvSetLastError(code); }
  static uint32_t GetLastError() { return QvGetLastError(); }

  // ---- Host callbacks ------------------------------------------------------
  // Each callback and its user word are written and read as one pair under the
  // device-list lock, so a reader never sees a new callback with an old user word.
  void SetDisConnectCallBack(QVNET_DISCONNECT_CALLBACK fn, QVNET_USER user);
  void GetDisConnectCallBack(QVNET_DISCONNECT_CALLBACK* fn, QVNET_USER* user);
  void SetHeartBeatCallBack(QVNET_HEARTBEAT_CALLBACK fn, QVNET_USER user);
  void GetHeartBeatCallBack(QVNET_HEARTBEAT_CALLBACK* fn, QVNET_USER* user);
  // A non-null reconnect callback turns automatic reconnection on.
  void SetAutoReconnectCallBack(QVNET_RECONNECT_CALLBACK fn, QVNET_USER user);
  void GetAutoReconnectCallBack(QVNET_RECONNECT_CALLBACK* fn, QVNET_USER* user);
  bool IsAutoReconnectEnabled();
  void SetSubConnCallBack(QVNET_SUBCONN_CALLBACK fn, QVNET_USER user);
  void GetSubConnCallBack(QVNET_SUBCONN_CALLBACK* fn, QVNET_USER* user);
  void SetMessCallBack(QVNET_MESSAGE_CALLBACK fn, QVNET_USER user);
  void GetMessCallBack(QVNET_MESSAGE_CALLBACK* fn, QVNET_USER* user);
  void SetDrawCallBack(QVNET_DRAW_CALLBACK fn, QVNET_USER user);
  void GetDrawCallBack(QVNET_DRAW_CALLBACK* fn, QVNET_USER* user);

  // set nonzero: stores or replaces the login's message callback; set 0: removes
  // it. Nonzero after storing; after a removal 0 only when the map held entries but
  // none for this login. The handle is not looked up.
  int32_t SetMessCallBackEx(LoginHandle login, QVNET_MESSAGE_CALLBACK fn, QVNET_USER user, int32_t set);
  // The login's entry; false when it has none. *anyEntry (when given) tells
  // whether the map holds any entry at all.
  bool GetMessCallBackEx(LoginHandle login, CMessCallBackEntry* entry, bool* anyEntry);
  // set nonzero: stores the login's internal message route; set 0: removes it.
  void SetMessRoute(LoginHandle login, QVNET_MESSAGE_CALLBACK route, QVNET_USER user, int32_t set);
  bool GetMessRoute(LoginHandle login, CMessCallBackEntry* entry);

  // ---- Network settings ----------------------------------------------------
  // Stores the tries when above 0 and the wait time when above 0.
  void SetConnectTime(int32_t waitTime, int32_t tryTimes);

  // ---- Session services (manager_services.cpp) -------------------------------
  // Each of the seven settings whose value is 1 or more replaces the manager's;
  // null changes nothing. The settings are plain words read without a lock.
  void SetNetworkParam(const QVNET_NETWORK_PARAM* param);
  // Copies the seven settings into the record (the reserved words stay); nothing for
  // null.
  void GetNetworkParam(QVNET_NETWORK_PARAM* param) const;
  // Modes 0-4 of a login (QVNET_DEVICE_MODE_*): 1 when the device took the
  // attribute, 0 otherwise; an unknown handle also records QVNET_ERROR_INVALID_HANDLE.
  int32_t SetDeviceMode(LoginHandle login, int32_t mode, void* value);
  // Builds the login's 80 rights from the device's account table and stores them on
  // the device: 0 when stored, -1 otherwise.
  int32_t BuildUserRights(LoginHandle login);
  // The flux of the device (stream 0) or of a live or playback stream: 0 or more, or
  // a negative code.
  int32_t GetStatiscFlux(LoginHandle login, QVNET_HANDLE stream);
  // The address a resolve server knows for a name, into out (32 bytes, terminated):
  // 1, or 0 with the calling thread's last error set.
  int32_t GetDVRIPByResolveSvr(const char* server, uint16_t port, const char* name, uint16_t nameLen,
                               uint32_t reserved1, uint16_t reserved2, char* out);
  static int32_t QVDVR_CALL ResolveSvrCallBack(qvdvr_chan* channel, const void* data, int32_t length,
                                               intptr_t param, void* user);
  // The engine's DDNS lookup (5000 ms); 0 with the last error set when it cannot run.
  int32_t GetIPByDDNSID(const char* server, int32_t port, void* word1, void* word2, void* word3, void* word4,
                        void* word5);
  // The analytics alarm module serving the device's type, or null.
  CIDVRAlarmUpSubcrible* GetIVAAlarmModule(LoginHandle login);

  // ---- Listen servers and registered devices (manager_listen.cpp) ----------
  // The server handle, or 0 with the last error set.
  QVNET_HANDLE ListenServer(const char* address, uint16_t port, QVNET_SERVICE_CALLBACK callback, QVNET_USER user);
  // The engine's stop result, or 0 (unknown handle: QVNET_ERROR_INVALID_HANDLE; the
  // engine failed: -1; null: nothing recorded). Takes the device-list lock itself,
  // never across the engine's stop.
  int32_t StopListenServer(QVNET_HANDLE server);
  // 1 when the answer went to the engine, else 0 with QVNET_ERROR_INVALID_ARG.
  int32_t ResponseDevReg(const char* serial, const char* address, uint16_t port, int32_t accept);
  // The engine's registration callback (context: manager, device, serial text).
  static void QVDVR_CALL RegisterCallBack(void* listener, intptr_t regWord, int32_t flag, const char* address,
                                          uint16_t port, int32_t event, void* regData, void* context);
  // On the engine's thread: queues the request or the registered device.
  void DealRegister(void* listener, intptr_t regWord, int32_t flag, const char* address, uint16_t port,
                    int32_t event, void* regData, qvdvr_dev* device, const char* serial);
  size_t GetListenServerCount();
  size_t GetRevDeviceRecordCount();
  // Calls visit with each registered device in list order, under the registered
  // devices' lock held for the whole walk; a visit that returns false ends it. The
  // visit must not call back into the manager.
  void ForEachRevDevice(const std::function<bool(const CRevDeviceRecord&)>& visit);

  // ---- Special logins (manager_login_ex.cpp) and P2P (manager_p2p.cpp) ------
  LoginHandle LoginEx(const char* address, uint16_t port, const char* user, const char* password,
                      int32_t specCap, void* capParam, QVNET_LOGIN_DEVICE_INFO* info, int32_t* error);
  // The engine's answer (0 or more reachable) or -4 / -5 with the last error set.
  int32_t GetP2PDevState(const char* id, void* buffer, int32_t length);
  int32_t GetP2PNetState(LoginHandle login, QVNET_HANDLE stream, int32_t* first, uint32_t* second);
  // The account name capability 9 logs in with ("tobrek" by default).
  static void SetP2PAccountName(const char* name);
  static std::string GetP2PAccountName();

  // ---- Login and logout ----------------------------------------------------
  // Logs in through the engine, fills the device information (info may be null),
  // lists the handle and hands the player the device's code. The handle, or 0 with
  // the code recorded for the calling thread: QVNET_ERROR_NOT_INITIALIZED,
  // _INVALID_ARG, _SYSTEM or the login reason code. *error (when given) receives the
  // engine's raw reason.
  LoginHandle Login(const char* address, uint16_t port, const char* user, const char* password,
                    QVNET_LOGIN_DEVICE_INFO* info, int32_t* error);
  // Fills the record from the device's system information and the engine's
  // counts. 0; -1 for a null device or record; QVNET_ERROR_SYSTEM when the disk
  // buffer cannot be allocated (the record as filled so far).
  int32_t FillLoginDeviceInfo(LoginHandle login, QVNET_LOGIN_DEVICE_INFO* info, int32_t waitMs);
  // Reads the device-attributes record (command 1) and, when that worked, hands the
  // device code it left to the player. The read's result; -1 for a null device.
  int32_t SetPlayerDeviceCode(LoginHandle login, int32_t waitMs);
  // The error code of an engine login failure reason.
  static int32_t GetLoginError(int32_t reason);
  // 0; QVNET_ERROR_INVALID_HANDLE, _CLEANUP_FAILED (the device stays logged in) or
  // _LOGOUT_FAILED (the device is gone all the same).
  int32_t Logout(LoginHandle login);
  // Closes, in every module, what belongs to the device, and drops its queued
  // messages. 0, or QVNET_ERROR_CLEANUP_FAILED when a stream, playback, talk, control,
  // configuration or extended-configuration close failed.
  int32_t CloseDeviceResources(LoginHandle login);
  // Frees the device's queued messages (the caller holds the message list's lock or
  // not: it is re-entrant). 0, or -1 for a null device.
  int32_t RemoveDeviceMessages(LoginHandle login);

  // ---- Session events --------------------------------------------------------
  // The callbacks login gives the engine (user = the manager; nothing for null).
  static void QVDVR_CALL DisConnectCallBack(qvdvr_dev* device, int32_t subConnKind, int32_t reconnected,
                                            const char* address, int32_t port, int32_t subConnId, void* user);
  static int32_t QVDVR_CALL HeartBeatCallBack(qvdvr_dev* device, const char* text, void* user);
  static void QVDVR_CALL DevEventCallBack(qvdvr_dev* device, int32_t type, const void* data, void* user);
  // Queue a report for the event thread (any thread).
  void DealDisconnect(LoginHandle login, int32_t subConnKind, int32_t reconnected, const char* address, int32_t port,
                      int32_t subConnId);
  void DealHeartBeat(LoginHandle login, const char* text);
  void DealDevEvent(LoginHandle login, int32_t type, const void* data);
  // Queues a message for the host's message callback with a copy of the data (the
  // address is cut to 31 characters). 0, or -1 for a null login or when memory ran
  // out (the message is dropped).
  int32_t QueueMessage(LoginHandle login, const char* address, int32_t port, int32_t command, const void* data,
                       uint32_t length);
  // The Get/SetDevConfig command that reads a device configuration type, 0 for none.
  static int32_t ConfigTypeToCommand(uint32_t type);
  // Under the device-list lock: a reconnection of every device whose link is due
  // one / a keep-alive to every device.
  void AutoReconnect();
  void KeepAlive();

  size_t GetQueuedMessageCount();
  size_t GetQueuedHeartbeatCount();

  // ---- Test support --------------------------------------------------------
  void SetPacketSequenceForTest(int32_t value) { m_nSequence.store(value, std::memory_order_release); }
  // The start step of that name (as SetLifecycleTraceForTest reports them, e.g.
  // "CTalk::Init", "CreateFrameSplitter", "thread.poll") fails; "" for none.
  void SetStartFailureForTest(const std::string& step);
  // The module clean-up of that name (e.g. "CTalk::Uninit") reports failure.
  void SetStopFailureForTest(const std::string& step);
  // Receives the name of every start and stop step as it runs; empty for none.
  void SetLifecycleTraceForTest(std::function<void(const char*)> trace);
  // Runs on the housekeeping thread after each of its ticks. Set it only while the
  // library is stopped.
  void SetPollTickHookForTest(std::function<void(uint32_t tick)> hook);
  // How long a stop waits for a worker before it reports the delay.
  void SetThreadStopWaitForTest(uint32_t ms) { m_nThreadStopWaitMs.store(ms, std::memory_order_release); }
  // The housekeeping period (500 ms by default); 0 restores the default.
  void SetPollPeriodForTest(uint32_t ms) { m_nPollPeriodMs.store(ms == 0 ? kPollPeriodMs : ms); }
  // The wait of a login's command-1 read (10 000 ms by default); 0 restores it.
  void SetPlayerCodeWaitForTest(int32_t ms) { m_nPlayerCodeWaitMs.store(ms <= 0 ? kPlayerCodeWaitMs : ms); }
  // The module of that name (e.g. "CTalk") is treated as not allocated by the next
  // constructor; null for none.
  static void SetConstructionFailureForTest(const char* module);

  // ---- Members -------------------------------------------------------------
  std::atomic<qvdvr_engine*> m_pEngine{nullptr};

  // m_evtExit is manual-reset, the others auto-reset; all start unsignalled.
  COSEvent m_evtHeartbeat;
  COSEvent m_evtDisConnect;
  COSEvent m_evtExit;
  COSEvent m_evtMessage;
  COSEvent m_evtDevEvent6;
  COSEvent m_evtRevDevice;
  COSEvent m_evtRevConnection;
  COSEvent m_evtDecoderResult;
  COSEvent m_evtDecPlaybackPos;

  COSThread m_thrEvent;
  COSThread m_thrPoll;
  COSThread m_thrDevEvent6;

  std::list<CRevDeviceRecord*> m_lstRevDevices;
  COSCriticalSection m_csRevDevices;

  std::atomic<int32_t> m_bP2PServerSet{0};
  std::atomic<int32_t> m_nInitRef{0};

  // Module words, created by the constructor and owned until the destructor.
  CRealPlay* m_pRealPlay = nullptr;
  CSearchRecordAndPlayBack* m_pSearchRecord = nullptr;
  CRenderManager* m_pRenderManager = nullptr;
  CAlarmDeal* m_pAlarmDeal = nullptr;
  CP2PDeal* m_pP2PDeal = nullptr;
  CTalk* m_pTalk = nullptr;
  CDevConfig* m_pDevConfig = nullptr;
  CDevConfigEx* m_pDevConfigEx = nullptr;
  CDevControl* m_pDevControl = nullptr;
  CAlarmServer* m_pAlarmServer = nullptr;
  CSnapPicture* m_pSnapPicture = nullptr;
  CGPSSubcrible* m_pGPSSubcrible = nullptr;
  CNVRSearch* m_pNVRSearch = nullptr;
  CIDVRATMSubcritble* m_pATMSubcrible = nullptr;
  CIDVRStaffcountSubcrible* m_pStaffcountSubcrible = nullptr;
  CIDVRPlateIdSubcrible* m_pPlateIdSubcrible = nullptr;
  CIDVRSSBSubcrible* m_pSSBSubcrible = nullptr;
  CIDVRAtmSsbSubcrible* m_pAtmSsbSubcrible = nullptr;
  CIDVRBZSSubcrible* m_pBZSSubcrible = nullptr;
  CIDVRFaceSubcrible* m_pFaceSubcrible = nullptr;
  CIDVRParkingSubcrible* m_pParkingSubcrible = nullptr;
  CIDVRAllAlarmSubcrible* m_pAllAlarmSubcrible = nullptr;
  CAlarmDebugSubcrible* m_pAlarmDebugSubcrible = nullptr;
  CIDVRAudioUpload* m_pAudioUpload = nullptr;
  CDecoderDevice* m_pDecoderDevice = nullptr;
  CAutoRegister* m_pAutoRegister = nullptr;
  CDynamicThread* m_pDynamicThread = nullptr;
  CDevNewConfig* m_pDevNewConfig = nullptr;
  // The media frame-splitter context: created by each start, destroyed by the stop.
  void* m_pFrameSplitter = nullptr;
  CFrontEndOperate* m_pFrontEndOperate = nullptr;
  CDevF6Config* m_pDevF6Config = nullptr;

  // Record queues, each with its own lock.
  std::list<CHeartBeatRecord> m_lstHeartbeat;
  COSCriticalSection m_csHeartbeat;
  std::list<CDisConnRecord*> m_lstDisConnect;
  COSCriticalSection m_csDisConnect;
  CMessageQueue m_messages;  // the message road (core/message_queue.h)
  // Raised under m_csDevices by every change of a message callback or route, so the
  // event thread looks them up again only when one changed.
  std::atomic<uint64_t> m_messCallbackVersion{0};
  std::list<LoginHandle> m_lstDevEvent6;  // the device each event names
  COSCriticalSection m_csDevEvent6;
  std::list<CListenServerEntry*> m_lstListenServer;
  COSCriticalSection m_csListenServer;
  std::list<CRegRequestRecord*> m_lstRevConnection;
  COSCriticalSection m_csRevConnection;
  std::list<DecoderOperateResult*> m_lstDecoderResult;
  COSCriticalSection m_csDecoderResult;
  std::list<CDecPlaybackPosRecord*> m_lstDecPlaybackPos;
  COSCriticalSection m_csDecPlaybackPos;

  // Serialises the engine's service members between the housekeeping thread and
  // the alarm service.
  COSCriticalSection m_csService;

  // Network settings (the fields of the network parameter record).
  std::atomic<int32_t> m_nWaitTime{kDefaultWaitTime};
  std::atomic<int32_t> m_nTryTimes{kDefaultTryTimes};
  std::atomic<int32_t> m_nSubConnSpace{kDefaultSubConnSpace};
  std::atomic<int32_t> m_nConnectTime{kDefaultConnectTime};
  std::atomic<int32_t> m_nBufferSize{kDefaultBufferSize};
  std::atomic<int32_t> m_nDevInfoTime{kDefaultDevInfoTime};
  std::atomic<int32_t> m_nConnInfoTime{kDefaultConnInfoTime};

 private:
  // Start/stop serialisation.
  bool EnterLifecycle();
  void LeaveLifecycle();
  bool OnOwnWorkerThread() const;

  int32_t InitLocked(QVNET_DISCONNECT_CALLBACK fDisConnect, QVNET_USER dwUser);
  int32_t CleanupLocked();
  bool StartAll();
  void SetP2PServer(const char* server, int32_t port);
  void StopWorkerThreads();
  bool StopModules();
  void DropLoggedInDevices();
  void FreeQueues();
  void ClearStopCallbacks();
  void CreateModules();
  void DeleteModules();
  void CreateEvents();
  void CloseEvents();

  void Trace(const char* step);
  bool FailsForTest(const std::string& hook, const char* step);

  // Worker threads.
  static uint32_t EventThreadProc(void* manager);
  static uint32_t PollThreadProc(void* manager);
  static uint32_t DeviceEventThreadProc(void* manager);
  void RunEventThread();
  void RunPollThread();
  void RunDeviceEventThread();
  // Queue handlers of the worker threads: each takes at most one record off its
  // list, handles it outside the list's lock and signals its event again while
  // records remain, so a backlog drains one record per wake. DealMessage takes every
  // queued message at once and hands them on in order.
  void DealDisconnCallback();
  void HandleMainLinkReport(const CDisConnRecord& record);
  void DealMessage();
  void DealDecoderResult();
  void DealDecPlaybackPos();
  void DealHeartBeatRecord();
  void DealDevEvent6();
  // Registrations of devices that connect to a listen server of the host; the
  // listen-server handling fills them in.
  void DealRevDevice();      // manager_listen.cpp
  void DealRevConnection();  // manager_listen.cpp
  // One housekeeping tick (counted from 1).
  void OnPollTick(uint32_t tick);

  // Devices that connected back to the host (the listen-server handling fills these
  // in): the check of their reverse state on odd housekeeping ticks, and the drop of
  // a device's registration (1 when it had one; the device is then logged out and
  // gone from the logged-in list, whose reference the caller drops).
  void CheckRevDevices();
  int32_t RemoveRevDevice(LoginHandle login);
  // True when RemoveRevDevice would drop the device now: it is listed and has a
  // registration record of its serial.
  bool IsRevDevice(LoginHandle login);
  // The stop's share of the listen servers (manager_listen.cpp): every server
  // stopped, every queued request and unlisted registration dropped.
  void StopAllListenServers();
  // A listed device leaves the list silently (its list reference dropped).
  void DropListedDevice(LoginHandle login);
  // Login and LoginEx share these steps (login.cpp): the checks, the UTF-8 user name
  // and the completion of a device the engine gave.
  struct CLoginSteps;
  LoginHandle RunLogin(const char* user, const char* password, QVNET_LOGIN_DEVICE_INFO* info, int32_t* error,
                       CLoginSteps& steps);

  // Logs out a device that stands in the logged-in list (under the list lock): the
  // engine's logout, the removal from the list, the drop of the list's reference,
  // then ForgetDevice. 0; QVNET_ERROR_LOGOUT_FAILED when the engine reported a failed
  // logout (the device is gone all the same); QVNET_ERROR_INVALID_HANDLE when it was
  // no longer listed.
  int32_t LogoutListedDevice(LoginHandle login);
  // Drops what the manager still keeps under a handle that has left the logged-in
  // list: its queued messages, heartbeats, disconnect reports and playback
  // positions, its per-login message callback and message route, its cached serial.
  void ForgetDevice(LoginHandle login);

  // Host callbacks, each with its user word (guarded by m_csDevices).
  QVNET_MESSAGE_CALLBACK m_pfMessCallBack = nullptr;
  QVNET_DRAW_CALLBACK m_pfDrawCallBack = nullptr;
  QVNET_DISCONNECT_CALLBACK m_pfDisConnect = nullptr;
  QVNET_HEARTBEAT_CALLBACK m_pfHeartBeat = nullptr;
  QVNET_RECONNECT_CALLBACK m_pfAutoReconnect = nullptr;
  QVNET_SUBCONN_CALLBACK m_pfSubDisConnect = nullptr;
  QVNET_USER m_dwDrawUser = 0;
  QVNET_USER m_dwDisConnectUser = 0;
  QVNET_USER m_dwHeartBeatUser = 0;
  QVNET_USER m_dwAutoReconnectUser = 0;
  QVNET_USER m_dwSubDisConnectUser = 0;
  QVNET_USER m_dwMessUser = 0;

  // The logged-in devices in login order, indexed by handle (guarded by
  // m_csDevices, as are both maps).
  std::list<LoginHandle> m_lstDevices;
  CLoginIndex m_mapDeviceIndex;  // handle -> position in m_lstDevices (core/login_index.h)
  COSCriticalSection m_csDevices;
  std::map<LoginHandle, CMessCallBackEntry> m_mapMessCallBackEx;
  std::map<LoginHandle, CMessCallBackEntry> m_mapMessRoute;

  std::atomic<int32_t> m_nSequence{0};

  std::mutex m_lifeMutex;
  std::condition_variable m_lifeCv;
  bool m_bLifeBusy = false;          // a start or stop runs
  bool m_bStopWaitsWorkers = false;  // the running stop waits for the worker threads
  std::atomic<int32_t> m_nRunningWorkers{0};

  std::string m_testStartFailure;
  std::string m_testStopFailure;
  std::function<void(const char*)> m_testTrace;
  std::function<void(uint32_t)> m_testPollTick;
  std::atomic<uint32_t> m_nThreadStopWaitMs{kThreadStopWaitMs};
  std::atomic<uint32_t> m_nPollPeriodMs{kPollPeriodMs};
  std::atomic<int32_t> m_nPlayerCodeWaitMs{kPlayerCodeWaitMs};

  // Logins and logouts running now, and whether new ones may start: a stop waits
  // for those running before it logs out the listed devices and shuts the engine
  // down, so no login lists a handle of an engine that is gone.
  std::atomic<int32_t> m_nSessionCalls{0};
  std::atomic<bool> m_bSessionsOpen{false};

  // The device whose serial the event thread is asking for a heartbeat, the opens
  // under way per device (BeginDeviceOpen) and the devices being logged out: a logout
  // waits for that question and those opens to end, and neither starts for a device
  // being logged out, so nothing reaches a device after the engine has logged it out
  // and nothing opened meanwhile outlives the logout.
  std::mutex m_serialQueryMutex;
  std::condition_variable m_serialQueryCv;
  LoginHandle m_hSerialQuery = 0;
  std::multiset<LoginHandle> m_setClosing;
  std::map<LoginHandle, int32_t> m_mapDeviceOpens;

  // Marks a device as being logged out while it lives (marks nest): it waits for the
  // device's heartbeat question and for the opens under way on the device (except
  // the calling thread's own), and no new one starts until the mark goes. Taken
  // before the modules close what they hold for the device, and kept until the
  // device has left the list.
  class CClosingMark {
   public:
    CClosingMark(CManager& manager, LoginHandle login);
    ~CClosingMark();
    CClosingMark(const CClosingMark&) = delete;
    CClosingMark& operator=(const CClosingMark&) = delete;

   private:
    CManager& m_manager;
    LoginHandle m_login;
  };
  friend class CSessionCall;
};

// The library's one manager, built when the library is loaded.
CManager& GetManager();

// The device whose login the calling thread is completing (from the engine's answer
// until the device is listed), 0 for none: its handle checks accept that device.
LoginHandle QvLoginInProgress();

#endif  // QV_CORE_MANAGER_H
