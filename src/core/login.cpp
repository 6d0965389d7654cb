// Login, the device information of a login, and logout.
//
// A login runs on the calling host thread: the engine makes the connection and
// gives its device object, whose address is the login handle; the device's
// information is read (the login's own thread may use the handle for that before it
// is listed), the handle is listed, and the player is told the device's code, all
// under the device-list lock (the command-1 read's requests share one deadline of
// 10 s, during which every handle check of other threads waits).
//
// Logout closes, in every module, what belongs to the device, logs the device out
// through the engine, takes the handle off the list and drops everything the
// manager still keeps under it.
#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "alarm/alarm_deal.h"
#include "alarm/alarm_debug_subscribe.h"
#include "alarm/alarm_server.h"
#include "alarm/gps_subscribe.h"
#include "alarm/iva_alarm_subscribe.h"
#include "config/decoder_device.h"
#include "config/dev_config.h"
#include "config/reply_waiter.h"
#include "control/auto_register.h"
#include "control/dev_config_ex.h"
#include "control/dev_control.h"
#include "control/dynamic_thread.h"
#include "control/front_end_operate.h"
#include "control/nvr_search.h"
#include "core/login_steps.h"
#include "core/manager.h"
#include "core/p2p_deal.h"
#include "core/text_utils.h"
#include "engine/qvplay.h"
#include "jsonconfig/dev_f6_config.h"
#include "jsonconfig/dev_new_config.h"
#include "media/audio_upload.h"
#include "media/real_play.h"
#include "media/search_record_playback.h"
#include "media/snap_picture.h"
#include "media/talk.h"

namespace {

thread_local LoginHandle t_loginInProgress = 0;

// Marks the calling thread as completing the login of a device while it lives.
class LoginInProgressScope {
 public:
  explicit LoginInProgressScope(LoginHandle login) : m_previous(t_loginInProgress) { t_loginInProgress = login; }
  ~LoginInProgressScope() { t_loginInProgress = m_previous; }
  LoginInProgressScope(const LoginInProgressScope&) = delete;
  LoginInProgressScope& operator=(const LoginInProgressScope&) = delete;

 private:
  LoginHandle m_previous;
};

// Longest user name a login takes, in host characters.
constexpr size_t kMaxUserName = 64;
// One host byte becomes at most 3 bytes of UTF-8.
constexpr size_t kUtf8BytesPerHostByte = 3;

// Buffers of the system-information subtypes a login reads (SysInfoType).
constexpr uint32_t kAttributesLen = 32;
constexpr uint32_t kSerialReplyLen = 32;
constexpr uint32_t kDiskBufferLen = 12576;
constexpr int32_t kDiskWaitMs = 500;
constexpr uint32_t kDiskEntryLen = 48;
constexpr uint32_t kDiskHeadShort = 144;
constexpr uint32_t kDiskHeadLong = 288;
constexpr uint32_t kMaxDisks = 128;
// Bytes of the attributes reply: alarm inputs, alarm outputs, multi-network-card flag.
constexpr size_t kAttrAlarmIn = 4;
constexpr size_t kAttrAlarmOut = 5;
constexpr size_t kAttrMultiNic = 30;

// The command-1 record the player's device code comes from.
constexpr uint32_t kDeviceAttributesCommand = 1;
constexpr uint32_t kDeviceAttributesLen = 592;

constexpr int32_t kErrInvalidHandle = QvErrorCode(QVNET_ERROR_INVALID_HANDLE);
constexpr int32_t kErrCleanupFailed = QvErrorCode(QVNET_ERROR_CLEANUP_FAILED);

// A module's per-device close when the module has one (0 otherwise): every module
// that holds something of a device gives it up at logout.
template <class Module, class = void>
struct HasCloseDevice : std::false_type {};
template <class Module>
struct HasCloseDevice<Module, std::void_t<decltype(std::declval<Module&>().CloseDevice(LoginHandle{}))>>
    : std::true_type {};

template <class Module>
int32_t CloseIfHeld(Module* module, LoginHandle login) {
  if constexpr (HasCloseDevice<Module>::value) {
    if (module != nullptr) return static_cast<int32_t>(module->CloseDevice(login));
  } else {
    (void)module;
    (void)login;
  }
  return 0;
}

}  // namespace

LoginHandle QvLoginInProgress() { return t_loginInProgress; }

// A login or logout in progress: the stop of the library waits for it, and none
// starts while the library is stopped or stopping.
class CSessionCall {
 public:
  explicit CSessionCall(CManager& manager) : m_manager(manager) {
    m_manager.m_nSessionCalls.fetch_add(1);
    m_open = m_manager.m_bSessionsOpen.load();
  }
  ~CSessionCall() { m_manager.m_nSessionCalls.fetch_sub(1); }
  CSessionCall(const CSessionCall&) = delete;
  CSessionCall& operator=(const CSessionCall&) = delete;

  bool Open() const { return m_open; }

 private:
  CManager& m_manager;
  bool m_open;
};

// ---------------------------------------------------------------------------
// Login

LoginHandle CManager::Login(const char* address, uint16_t port, const char* user, const char* password,
                            QVNET_LOGIN_DEVICE_INFO* info, int32_t* error) {
  CLoginSteps steps;
  steps.precheck = [&]() -> int32_t { return address == nullptr ? QvErrorCode(QVNET_ERROR_INVALID_ARG) : 0; };
  steps.connect = [&](const char* utf8User, int32_t* reason) {
    return GetEngine()->login(address, port, utf8User, password, 0, nullptr, &CManager::DisConnectCallBack,
                              &CManager::DevEventCallBack, &CManager::HeartBeatCallBack, this, reason,
                              m_nWaitTime.load(), m_nTryTimes.load(), IsAutoReconnectEnabled() ? 1 : 0,
                              m_nConnectTime.load(), m_nSubConnSpace.load(), m_nBufferSize.load());
  };
  if (address != nullptr) steps.address = address;
  steps.port = port;
  return RunLogin(user, password, info, error, steps);
}

LoginHandle CManager::RunLogin(const char* user, const char* password, QVNET_LOGIN_DEVICE_INFO* info, int32_t* error,
                               CLoginSteps& steps) {
  CSessionCall call(*this);
  qvdvr_engine* engine = GetEngine();
  if (!call.Open() || engine == nullptr || engine->login == nullptr) {
    SetLastError(QvErrorCode(QVNET_ERROR_NOT_INITIALIZED));
    return 0;
  }
  if (steps.precheck) {
    const int32_t refused = steps.precheck();
    if (refused == CLoginSteps::kSilentFailure) return 0;
    if (refused != 0) {
      SetLastError(refused);
      return 0;
    }
  }
  if (user == nullptr || password == nullptr) {
    SetLastError(QvErrorCode(QVNET_ERROR_INVALID_ARG));
    return 0;
  }
  const size_t userLength = strnlen(user, kMaxUserName + 1);
  if (userLength > kMaxUserName) {
    SetLastError(QvErrorCode(QVNET_ERROR_INVALID_ARG));
    return 0;
  }

  // Room for the worst case of the host code page, and always terminated.
  const size_t utf8Size = kUtf8BytesPerHostByte * userLength + 1;
  std::unique_ptr<char[]> utf8User(new (std::nothrow) char[utf8Size]());
  if (!utf8User) {
    SetLastError(QvErrorCode(QVNET_ERROR_SYSTEM));
    return 0;
  }
  if (AnsiToUtf8(user, static_cast<int>(userLength), utf8User.get(), static_cast<int>(utf8Size)) < 0) {
    // A name the host code page cannot decode is not the name the host gave.
    SetLastError(QvErrorCode(QVNET_ERROR_INVALID_ARG));
    return 0;
  }
  utf8User[utf8Size - 1] = '\0';

  int32_t reason = 0;
  qvdvr_dev* device = steps.connect(utf8User.get(), &reason);
  utf8User.reset();
  if (device == nullptr) {
    if (steps.refusal != 0) {
      SetLastError(steps.refusal);
      return 0;
    }
    SetLastError(GetLoginError(reason));
    if (error != nullptr) *error = reason;
    return 0;
  }
  const LoginHandle login = DeviceToLogin(device);

  QVNET_LOGIN_DEVICE_INFO filled;
  std::memset(&filled, 0, sizeof(filled));
  bool fillOk = false;
  {
    LoginInProgressScope scope(login);
    fillOk = FillLoginDeviceInfo(login, &filled, m_nDevInfoTime.load()) >= 0;
  }

  // A link that dropped before the device was listed was reported to nobody.
  uint32_t online = 1;
  if (device->fn->get_info != nullptr) device->fn->get_info(device, info_online, &online);

  {
    COSAutoLock lock(m_csDevices);
    AddLoggedInDevice(login);
    if (steps.listed && !steps.listed(login)) {
      if (device->fn->logout != nullptr) device->fn->logout(device);
      RemoveLoggedInDevice(login);
      if (device->fn->release != nullptr) device->fn->release(device);
      ForgetDevice(login);
      if (steps.refusal != 0) SetLastError(steps.refusal);
      if (error != nullptr) *error = reason;
      return 0;
    }
    if (steps.storeSerial && device->fn->get_info != nullptr) {
      char serial[48] = {};
      device->fn->get_info(device, info_serial, serial);
      serial[sizeof(serial) - 1] = '\0';
      if (serial[0] != '\0') {
        m_pDevConfig->SetDevSerial(login, serial);
        std::memcpy(filled.szSerialNumber, serial, sizeof(serial));
        fillOk = true;
      }
    }
    SetPlayerDeviceCode(login, m_nPlayerCodeWaitMs.load());
  }
  if (info != nullptr && fillOk) std::memcpy(info, &filled, sizeof(filled));

  if (online == 0) DealDisconnect(login, 0, 0, steps.address.c_str(), steps.port, 0);
  if (error != nullptr) *error = reason;
  return login;
}

int32_t CManager::FillLoginDeviceInfo(LoginHandle login, QVNET_LOGIN_DEVICE_INFO* info, int32_t waitMs) {
  if (login == 0 || info == nullptr) return -1;
  qvdvr_dev* device = LoginToDevice(login);
  const qvdvr_device* fn = device->fn;

  uint8_t attributes[kAttributesLen] = {};
  uint32_t length = 0;
  if (m_pDevConfig->QuerySysInfo(login, kSysInfoAttributes, attributes, sizeof(attributes), &length, waitMs) >= 0) {
    info->byAlarmInCount = attributes[kAttrAlarmIn];
    info->byAlarmOutCount = attributes[kAttrAlarmOut];
    if (fn->set_info != nullptr) {
      fn->set_info(device, info_multi_nic, attributes[kAttrMultiNic]);
      fn->set_info(device, info_alarm_in_count, attributes[kAttrAlarmIn]);
    }
  } else {
    info->byAlarmInCount = static_cast<uint8_t>(fn->get_alarm_in_count != nullptr ? fn->get_alarm_in_count(device) : 0);
    info->byAlarmOutCount =
        static_cast<uint8_t>(fn->get_alarm_out_count != nullptr ? fn->get_alarm_out_count(device) : 0);
  }

  char serial[kSerialReplyLen] = {};
  length = 0;
  if (m_pDevConfig->QuerySysInfo(login, kSysInfoSerial, serial, sizeof(serial), &length, waitMs) >= 0) {
    std::memcpy(info->szSerialNumber, serial, sizeof(serial));
    info->szSerialNumber[sizeof(serial) - 1] = '\0';
  }

  std::unique_ptr<uint8_t[]> disks(new (std::nothrow) uint8_t[kDiskBufferLen]());
  if (!disks) return QvErrorCode(QVNET_ERROR_SYSTEM);
  length = 0;
  if (m_pDevConfig->QuerySysInfo(login, kSysInfoDisks, disks.get(), kDiskBufferLen, &length, kDiskWaitMs) >= 0 &&
      length >= sizeof(uint32_t) && length <= kDiskBufferLen) {
    uint32_t count = 0;
    std::memcpy(&count, disks.get(), sizeof(count));
    const uint64_t entries = static_cast<uint64_t>(kDiskEntryLen) * count;
    const bool fits = length == kDiskHeadShort + entries || length == kDiskHeadLong + entries;
    if (fits && count <= kMaxDisks) info->byDiskCount = static_cast<uint8_t>(count);
  }
  disks.reset();

  info->byDeviceType = static_cast<uint8_t>(fn->get_device_type != nullptr ? fn->get_device_type(device) : 0);
  info->byChannelCount = static_cast<uint8_t>(fn->get_channel_count != nullptr ? fn->get_channel_count(device) : 0);
  return 0;
}

int32_t CManager::SetPlayerDeviceCode(LoginHandle login, int32_t waitMs) {
  if (login == 0) return -1;
  uint8_t record[kDeviceAttributesLen] = {};
  uint32_t length = 0;
  // The command-1 read makes several requests (and may ask the serial number); they
  // share the one wait, so a slow device holds the caller's locks for that long at
  // most, not for a full wait per request.
  std::optional<CRequestDeadline> deadline;
  if (waitMs > 0) deadline.emplace(static_cast<uint32_t>(waitMs));
  const int32_t result =
      m_pDevConfig->GetDevConfig(login, kDeviceAttributesCommand, -1, record, sizeof(record), &length, waitMs);
  if (result >= 0) player_set_device_code(CDevConfig::GetPlayerDeviceCode());
  return result;
}

int32_t CManager::GetLoginError(int32_t reason) {
  switch (reason) {
    case 1: return QvErrorCode(QVNET_ERROR_LOGIN_REASON1);
    case 2: return QvErrorCode(QVNET_ERROR_LOGIN_REASON2);
    case 3: return QvErrorCode(QVNET_ERROR_LOGIN_REASON3);
    case 4: return QvErrorCode(QVNET_ERROR_LOGIN_REASON4);
    case 5: return QvErrorCode(QVNET_ERROR_LOGIN_REASON5);
    case 6: return QvErrorCode(QVNET_ERROR_LOGIN_REASON6);
    case 7: return QvErrorCode(QVNET_ERROR_LOGIN_REASON7);
    // Reasons 8 and 9 keep their codes crossed, as hosts know them.
    case 8: return QvErrorCode(QVNET_ERROR_LOGIN_REASON8);
    case 9: return QvErrorCode(QVNET_ERROR_LOGIN_REASON9);
    default: return QvErrorCode(QVNET_ERROR_LOGIN_OTHER);
  }
}

// ---------------------------------------------------------------------------
// Logout

int32_t CManager::Logout(LoginHandle login) {
  CSessionCall call(*this);
  // A stopped or stopping library has no device left to log out.
  if (!call.Open() || CheckLoginHandle(login, 0) != 0) return kErrInvalidHandle;

  // From here on the device takes no new stream, subscription or transfer, and
  // those being opened now are listed before the modules close what they hold.
  CClosingMark closing(*this, login);
  int32_t closed = 0;
  if (CheckLoginHandle(login, 1) == 0) {
    closed = CloseDeviceResources(login);
    const int32_t reverse = RemoveRevDevice(login);
    ReleaseLoginHandle(login);
    if (reverse == 1) {
      // The registration's removal has logged the device out and taken it off the
      // list; the list's reference goes here.
      {
        COSAutoLock lock(m_csDevices);
        qvdvr_dev* device = LoginToDevice(login);
        if (device->fn != nullptr && device->fn->release != nullptr) device->fn->release(device);
      }
      ForgetDevice(login);
      return closed < 0 ? kErrCleanupFailed : 0;
    }
  } else if (CheckLoginHandle(login, 0) != 0) {
    // Another thread logged the device out meanwhile.
    return kErrInvalidHandle;
  }

  if (closed < 0) {
    // A close that failed because another thread logged the device out meanwhile
    // is that thread's logout.
    return CheckLoginHandle(login, 0) == 0 ? kErrCleanupFailed : kErrInvalidHandle;
  }
  return LogoutListedDevice(login);
}

int32_t CManager::LogoutListedDevice(LoginHandle login) {
  // A heartbeat's serial question to the device and the opens under way on it end
  // first (the event thread itself never waits for a question here: it asks nothing
  // while it logs a device out).
  CClosingMark closing(*this, login);

  int32_t result = 0;
  {
    COSAutoLock lock(m_csDevices);
    if (!m_mapDeviceIndex.Contains(login)) return kErrInvalidHandle;
    qvdvr_dev* device = LoginToDevice(login);
    if (device->fn != nullptr && device->fn->logout != nullptr && device->fn->logout(device) != 0) {
      result = QvErrorCode(QVNET_ERROR_LOGOUT_FAILED);
    }
    RemoveLoggedInDevice(login);
    if (device->fn != nullptr && device->fn->release != nullptr) device->fn->release(device);
  }
  // Records queued while the device was being closed go too.
  ForgetDevice(login);
  return result;
}

// ---------------------------------------------------------------------------
// Opens during a logout

namespace {

// The devices on which the calling thread has opens under way: a logout on this
// thread (from a callback the engine makes inside an open) does not wait for them.
thread_local std::vector<LoginHandle> t_opensUnderWay;

int32_t OwnOpensUnderWay(LoginHandle login) {
  return static_cast<int32_t>(std::count(t_opensUnderWay.begin(), t_opensUnderWay.end(), login));
}

}  // namespace

CManager::CClosingMark::CClosingMark(CManager& manager, LoginHandle login) : m_manager(manager), m_login(login) {
  std::unique_lock<std::mutex> lock(manager.m_serialQueryMutex);
  manager.m_setClosing.insert(login);
  const int32_t own = OwnOpensUnderWay(login);
  manager.m_serialQueryCv.wait(lock, [&] {
    auto opens = manager.m_mapDeviceOpens.find(login);
    const int32_t underWay = opens == manager.m_mapDeviceOpens.end() ? 0 : opens->second;
    return manager.m_hSerialQuery != login && underWay <= own;
  });
}

CManager::CClosingMark::~CClosingMark() {
  std::lock_guard<std::mutex> lock(m_manager.m_serialQueryMutex);
  m_manager.m_setClosing.erase(m_manager.m_setClosing.find(m_login));
}

int32_t CManager::BeginDeviceOpen(LoginHandle login) {
  // Under the list lock: a logout takes the device off the list under it, so an open
  // that finds the device listed and not marked is counted before the logout's mark
  // can wait for it.
  COSAutoLock lock(m_csDevices);
  if (CheckLoginHandle(login, 0) != 0) return kErrInvalidHandle;
  std::lock_guard<std::mutex> gate(m_serialQueryMutex);
  if (m_setClosing.count(login) != 0) return kErrInvalidHandle;
  try {
    t_opensUnderWay.push_back(login);
    ++m_mapDeviceOpens[login];
  } catch (const std::bad_alloc&) {
    if (!t_opensUnderWay.empty() && t_opensUnderWay.back() == login) t_opensUnderWay.pop_back();
    return QvErrorCode(QVNET_ERROR_SYSTEM);
  }
  return 0;
}

void CManager::EndDeviceOpen(LoginHandle login) {
  {
    std::lock_guard<std::mutex> gate(m_serialQueryMutex);
    auto opens = m_mapDeviceOpens.find(login);
    if (opens != m_mapDeviceOpens.end() && --opens->second <= 0) m_mapDeviceOpens.erase(opens);
    auto own = std::find(t_opensUnderWay.rbegin(), t_opensUnderWay.rend(), login);
    if (own != t_opensUnderWay.rend()) t_opensUnderWay.erase(std::next(own).base());
  }
  m_serialQueryCv.notify_all();
}

bool CManager::IsDeviceClosing(LoginHandle login) {
  std::lock_guard<std::mutex> gate(m_serialQueryMutex);
  return m_setClosing.count(login) != 0;
}

int32_t CManager::CloseDeviceResources(LoginHandle login) {
  // The modules' stops of a device that holds nothing may record an error for this
  // thread; a logout that goes well leaves the thread's error as it was.
  const uint32_t savedError = GetLastError();
  bool ok = true;
  ok = m_pRealPlay->CloseDevice(login) >= 0 && ok;
  ok = m_pSearchRecord->CloseDevice(login) >= 0 && ok;
  m_pAlarmDeal->StopListen(login);
  ok = m_pTalk->CloseDevice(login) >= 0 && ok;
  ok = m_pDevControl->CloseDevice(login) >= 0 && ok;
  ok = m_pDevConfig->CloseDevice(login) >= 0 && ok;
  ok = m_pDevConfigEx->CloseDevice(login) >= 0 && ok;
  CIDVRAlarmUpSubcrible* const subscriptions[] = {m_pATMSubcrible,    m_pStaffcountSubcrible, m_pPlateIdSubcrible,
                                                  m_pSSBSubcrible,    m_pBZSSubcrible,        m_pFaceSubcrible,
                                                  m_pAtmSsbSubcrible, m_pAllAlarmSubcrible,   m_pParkingSubcrible};
  for (CIDVRAlarmUpSubcrible* subscription : subscriptions) subscription->StopListen(login);
  // Every other module that keeps channels or tasks per device.
  CloseIfHeld(m_pGPSSubcrible, login);
  CloseIfHeld(m_pSnapPicture, login);
  CloseIfHeld(m_pAlarmDebugSubcrible, login);
  CloseIfHeld(m_pNVRSearch, login);
  CloseIfHeld(m_pFrontEndOperate, login);
  CloseIfHeld(m_pAudioUpload, login);
  CloseIfHeld(m_pDecoderDevice, login);
  CloseIfHeld(m_pAutoRegister, login);
  CloseIfHeld(m_pDynamicThread, login);
  CloseIfHeld(m_pDevNewConfig, login);
  CloseIfHeld(m_pDevF6Config, login);
  CloseIfHeld(m_pP2PDeal, login);
  CloseIfHeld(m_pAlarmServer, login);
  CloseIfHeld(m_pRenderManager, login);
  SetLastError(static_cast<int32_t>(savedError));
  RemoveDeviceMessages(login);
  return ok ? 0 : kErrCleanupFailed;
}
