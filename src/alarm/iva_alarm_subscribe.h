// Analytics alarm subscriptions: per logged-in analytics device, one channel
// (chan_iva_alarm) on which the device uploads alarms with their pictures and video
// clips. One module per alarm kind, each a CIDVRAlarmUpSubcrible with its kind (how
// the kind reads headers and builds records, alarm/iva_alarm_kinds.h); the alarm
// headers also come as DVR messages 0x1106 to 0x1108 through the manager's message
// route of the login.
//
// Each alarm's header and pictures are gathered by the picture reassembler under
// (login, alarm id): devices number their alarms alike. An alarm goes out when its
// header piece and all its pictures are there, or at its deadline (3000 ms per
// expected picture after its first piece, checked every 300 ms) with what came.
//
// Locks: g_csIvaAlarm (one for the nine modules) before a module's subscription lock,
// before its video or header lock. No lock is held while a host callback runs, nor
// across an engine close or a timer stop: a host may stop listening or log out from
// any of its callbacks.
#ifndef QV_ALARM_IVA_ALARM_SUBSCRIBE_H
#define QV_ALARM_IVA_ALARM_SUBSCRIBE_H

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "alarm/iva_alarm_kinds.h"
#include "alarm/iva_alarm_lock.h"
#include "alarm/iva_alarm_video.h"
#include "core/login_handles.h"
#include "core/sync.h"
#include "engine/qvdvr.h"
#include "qvnetsdk.h"

class CManager;
class CIDVRAlarmUpSubcrible;

// The key of an alarm: its login and its id on that device.
using IvaAlarmKey = std::pair<LoginHandle, uint32_t>;
struct IvaAlarmKeyHash {
  size_t operator()(const IvaAlarmKey& k) const {
    const uint64_t v = (static_cast<uint64_t>(static_cast<uintptr_t>(k.first)) * 0x9E3779B97F4A7C15ull) ^ k.second;
    return static_cast<size_t>(v ^ (v >> 29));
  }
};
template <class T>
using IvaAlarmMap = std::unordered_map<IvaAlarmKey, T, IvaAlarmKeyHash>;

// Callback kinds of SetCallBack / GetCallBack.
constexpr int32_t kIvaCallBackVideo = 2;
constexpr int32_t kIvaCallBackAlarm = 3;

// One subscribed login of a module.
struct CIDVRListenInfo {
  LoginHandle login = 0;
  qvdvr_chan* channel = nullptr;  // the channel this entry opened (it may since have
                                  // been taken over by another module's subscription)
  QVNET_IVA_ALARM_CALLBACK pfAlarm = nullptr;
  QVNET_USER dwAlarmUser = 0;
  QVNET_IVA_ALARM_VIDEO_CALLBACK pfVideo = nullptr;
  QVNET_USER dwVideoUser = 0;
};

// One piece of an alarm: its header piece (no picture) or one picture.
struct CIDVRPictureInfo {
  LoginHandle login = 0;
  uint32_t alarmId = 0;
  uint32_t kind = 0;
  uint32_t index = 0;
  uint32_t length = 0;            // 0 for a piece without picture
  std::vector<uint8_t> picture;   // the piece's own copy of the picture bytes
};

// Timing of the reassembler: the deadline unit per expected picture and the timer
// period. Tests shorten them; not a host setting.
struct CIvaAlarmTiming {
  static constexpr uint32_t kUnitMs = 3000;
  static constexpr uint32_t kPeriodMs = 300;
  static void SetForTest(uint32_t unitMs, uint32_t periodMs);
  static uint32_t UnitMs();
  static uint32_t PeriodMs();
};

class CIDVRAlarmUpPicture {
 public:
  explicit CIDVRAlarmUpPicture(CIDVRAlarmUpSubcrible* owner) : m_pOwner(owner) {}
  ~CIDVRAlarmUpPicture();
  CIDVRAlarmUpPicture(const CIDVRAlarmUpPicture&) = delete;
  CIDVRAlarmUpPicture& operator=(const CIDVRAlarmUpPicture&) = delete;

  // Under g_csIvaAlarm. head points at the header's alarm id field, with at least
  // 12 bytes (the picture count is 11 bytes further on). Returns 1.
  int32_t AddPicture(LoginHandle login, CIDVRPictureInfo&& piece, const uint8_t* head);
  // Under g_csIvaAlarm: builds the alarm's record and queues it for delivery; 0 when
  // no piece is stored for it.
  int32_t Deliver(LoginHandle login, uint32_t id);
  // Under g_csIvaAlarm: drops an alarm's pieces; the number dropped.
  size_t ReleasePictures(LoginHandle login, uint32_t id);
  // Drops the pieces and deadlines of one login, or of all.
  void ReleaseLogin(LoginHandle login);
  void ReleaseAll();

  static uint32_t TimerCallBack(uintptr_t reassembler);
  // Start and stop the 300 ms timer (never from a lock of the modules). Only the
  // stop of the library and the destructor stop it from outside: otherwise a tick
  // that finds the module without subscriptions stops its own timer.
  void StartTimer();
  void StopTimer();
  bool TimerRunning() const { return m_timer.IsRunning(); }
  // Alarms pending (tests).
  size_t PendingAlarms();

 private:
  using Key = IvaAlarmKey;
  void OnTimer();

  CIDVRAlarmUpSubcrible* m_pOwner;
  IvaAlarmMap<std::vector<CIDVRPictureInfo>> m_pieces;
  IvaAlarmMap<uint64_t> m_deadlines;  // deadline of each alarm
  // The deadlines by time; an entry whose alarm went or got another deadline is
  // skipped when its time comes.
  std::multimap<uint64_t, Key> m_byDeadline;
  CKRTimer m_timer;
  std::mutex m_timerMutex;  // Start and Stop of m_timer; never held by its callback
};

class CIDVRAlarmUpSubcrible {
 public:
  CIDVRAlarmUpSubcrible(CManager* manager, const CIvaAlarmKind& kind);
  virtual ~CIDVRAlarmUpSubcrible();
  CIDVRAlarmUpSubcrible(const CIDVRAlarmUpSubcrible&) = delete;
  CIDVRAlarmUpSubcrible& operator=(const CIDVRAlarmUpSubcrible&) = delete;

  // 1 when the login is subscribed (now or already), 0 otherwise (a login not
  // listed records QVNET_ERROR_INVALID_HANDLE; a refused channel records nothing).
  int32_t StartListen(LoginHandle login);
  int32_t ListenAlarm(LoginHandle login, QVNET_IVA_ALARM_CALLBACK callback, QVNET_USER user);
  int32_t SetAlarmUpVideo(LoginHandle login, QVNET_IVA_ALARM_VIDEO_CALLBACK callback, QVNET_USER user);
  // Stores the alarm (kind 3) or video (kind 2) callback of a subscribed login. 0.
  int32_t SetCallBack(LoginHandle login, int32_t kind, void* callback, QVNET_USER user);
  CIvaCallBack GetCallBack(LoginHandle login, int32_t kind);
  // Logout of a device or a stop of listening: drops its subscription. 1 for a login
  // in the manager's list, else 0 with QVNET_ERROR_INVALID_HANDLE recorded.
  int32_t StopListen(LoginHandle login);
  // Stop of the library: closes every subscription channel, stops the timer and
  // frees what is pending; 0, or -1 when a close failed.
  int32_t Uninit();

  // The engine's callback of chan_iva_alarm.
  static int32_t QVDVR_CALL DataCallBack(qvdvr_dev* device, intptr_t reserved, const void* data, int32_t length,
                                         int32_t index, int32_t kind, void* user);
  // The message route of a subscribed login (the user word is the module).
  static QVNET_BOOL QVNET_CALL MessageCallBack(int32_t command, QVNET_HANDLE login, const char* data,
                                               uint32_t length, const char* ip, int32_t port, QVNET_USER user);

  // One clip piece or end marker of the channel; takes its locks itself.
  int32_t DealVideo(LoginHandle login, const void* data, int32_t length, int32_t index);
  // Under g_csIvaAlarm: builds one user record of the alarm and queues it for
  // delivery once the lock is left.
  void OnAlarmComplete(LoginHandle login, uint32_t id, const QVNET_IVA_ALARM_PICTURE* entries, uint32_t count,
                       std::vector<CIDVRPictureInfo>&& pieces);
  // Delivers the records queued on this thread; called with no lock held.
  static void FlushDeliveries();

  // Hands a finished record to the host.
  virtual void NotifyAlarm(LoginHandle login, uint32_t id, void* record);
  // The size of the kind's user record.
  uint32_t GetAlarmInfoSize() const { return m_kind.RecordSize(); }
  // Fills a zeroed user record with the alarm's stored header (taken out) and its
  // entries.
  void FillAlarmInfo(LoginHandle login, uint32_t id, const QVNET_IVA_ALARM_PICTURE* entries, uint32_t count,
                     void* record, uint32_t size);
  // Under g_csIvaAlarm: one alarm packet (header and one picture) of the channel: the
  // alarm's header is stored (the first one stays) and its piece goes to the
  // reassembler; a packet of only its header is a piece without picture, with the
  // kind's snap picture debug line. 1 when taken, 0 when refused.
  int32_t DealPic(LoginHandle login, intptr_t reserved, int32_t kind, const uint8_t* packet, int32_t length,
                  int32_t index);
  // Under g_csIvaAlarm: one alarm header without picture from a DVR message: it
  // replaces a stored one and goes to the reassembler as the alarm's piece without
  // picture. 1 when taken, 0 when refused.
  int32_t DealAlarm(LoginHandle login, const void* data, uint32_t length);
  // Forgets the stored headers of one login, or of all.
  void ReleaseHeaders(LoginHandle login);
  void ReleaseAllHeaders();
  size_t StoredHeaders();

  CManager* Manager() const { return m_pManager; }
  CIDVRAlarmUpPicture& Pictures() { return m_picture; }
  CIDVRAlarmUpVideo& Video() { return m_video; }
  // True while the module has a subscribed login.
  bool HasEntries();
  bool HasEntry(LoginHandle login);
  // True when this module's entry of the login has the login's channel.
  bool HoldsChannel(LoginHandle login);
  // Adds or updates the login's entry with the channel it opened (StartListen;
  // fuzz targets and benchmarks use it without a channel).
  void InsertEntry(LoginHandle login, qvdvr_chan* channel);
  // Changes when an entry goes: a delivery in progress then checks its callback again.
  uint32_t Generation() const { return m_generation.load(std::memory_order_acquire); }

 private:
  CIDVRListenInfo* FindEntry(LoginHandle login);
  void DropPending(LoginHandle login);
  // Stores the alarm's header: replacing an earlier one (a header message), or only
  // when the alarm has none yet (a picture packet: the first header stays).
  void StoreHeader(LoginHandle login, uint32_t id, const uint8_t* header, uint32_t size, bool replace);
  // Takes the alarm's header out; empty when none is stored.
  std::vector<uint8_t> TakeHeader(LoginHandle login, uint32_t id);

  const CIvaAlarmKind& m_kind;
  // Each alarm's header, kept under (login, alarm id) from its first packet or
  // message until its record is built.
  IvaAlarmMap<std::vector<uint8_t>> m_headers;
  COSCriticalSection m_csHeader;
  CIDVRAlarmUpVideo m_video;
  CIDVRAlarmUpPicture m_picture;
  COSCriticalSection m_cs;  // the subscription lock: the entries and their callbacks
  CManager* m_pManager;
  std::vector<std::unique_ptr<CIDVRListenInfo>> m_entries;
  std::atomic<uint32_t> m_generation{0};
};

// ---- the kinds ----------------------------------------------------------------------

// One typed kind: its user record (header and eight entries) and its debug word.
template <class Record, const char* Word>
class CIDVRTypedAlarmSubcrible : public CIDVRAlarmUpSubcrible {
 public:
  explicit CIDVRTypedAlarmSubcrible(CManager* manager)
      : CIDVRAlarmUpSubcrible(manager, IvaTypedAlarmKind<Record, Word>()) {}
};

// The ATM alarms.
class CIDVRATMSubcritble : public CIDVRTypedAlarmSubcrible<QVNET_IVA_ALARM_UP_RECORD, kIvaWordATM> {
 public:
  using CIDVRTypedAlarmSubcrible::CIDVRTypedAlarmSubcrible;
};
// The people counting alarms.
class CIDVRStaffcountSubcrible
    : public CIDVRTypedAlarmSubcrible<QVNET_IVA_STAFFCOUNT_ALARM_UP_RECORD, kIvaWordStaffcount> {
 public:
  using CIDVRTypedAlarmSubcrible::CIDVRTypedAlarmSubcrible;
};
// The number-plate alarms.
class CIDVRPlateIdSubcrible : public CIDVRTypedAlarmSubcrible<QVNET_IVA_PLATEID_ALARM_UP_RECORD, kIvaWordPlateId> {
 public:
  using CIDVRTypedAlarmSubcrible::CIDVRTypedAlarmSubcrible;
};
// The self-service bank alarms.
class CIDVRSSBSubcrible : public CIDVRTypedAlarmSubcrible<QVNET_IVA_ALARM_UP_RECORD, kIvaWordSSB> {
 public:
  using CIDVRTypedAlarmSubcrible::CIDVRTypedAlarmSubcrible;
};
// The ATM and self-service bank alarms (they write the SSB debug lines).
class CIDVRAtmSsbSubcrible : public CIDVRTypedAlarmSubcrible<QVNET_IVA_ALARM_UP_RECORD, kIvaWordSSB> {
 public:
  using CIDVRTypedAlarmSubcrible::CIDVRTypedAlarmSubcrible;
};
// The perimeter (area and line) alarms.
class CIDVRBZSSubcrible : public CIDVRTypedAlarmSubcrible<QVNET_IVA_ALARM_UP_RECORD, kIvaWordBZS> {
 public:
  using CIDVRTypedAlarmSubcrible::CIDVRTypedAlarmSubcrible;
};
// The face alarms.
class CIDVRFaceSubcrible : public CIDVRTypedAlarmSubcrible<QVNET_IVA_ALARM_UP_RECORD, kIvaWordFace> {
 public:
  using CIDVRTypedAlarmSubcrible::CIDVRTypedAlarmSubcrible;
};
// The parking alarms.
class CIDVRParkingSubcrible : public CIDVRTypedAlarmSubcrible<QVNET_IVA_PARKING_ALARM_UP_RECORD, kIvaWordParking> {
 public:
  using CIDVRTypedAlarmSubcrible::CIDVRTypedAlarmSubcrible;
};

// The catch-all: every kind, the header size by the alarm type, one process-wide
// callback per family; records are always the counting record's size.
class CIDVRAllAlarmSubcrible : public CIDVRAlarmUpSubcrible {
 public:
  enum Family { kATM = 0, kStaffCount, kPlateId, kSSB, kBZS, kFace, kParking, kFamilies };

  explicit CIDVRAllAlarmSubcrible(CManager* manager) : CIDVRAlarmUpSubcrible(manager, IvaAllAlarmKind()) {}

  int32_t SetATMCallBack(QVNET_IVA_ALARM_CALLBACK cb, QVNET_USER user) { return SetFamily(kATM, cb, user); }
  int32_t SetStaffCountCallBack(QVNET_IVA_ALARM_CALLBACK cb, QVNET_USER user) {
    return SetFamily(kStaffCount, cb, user);
  }
  int32_t SetPlateIdCallBack(QVNET_IVA_ALARM_CALLBACK cb, QVNET_USER user) { return SetFamily(kPlateId, cb, user); }
  int32_t SetSSBCallBack(QVNET_IVA_ALARM_CALLBACK cb, QVNET_USER user) { return SetFamily(kSSB, cb, user); }
  int32_t SetBZSCallBack(QVNET_IVA_ALARM_CALLBACK cb, QVNET_USER user) { return SetFamily(kBZS, cb, user); }
  int32_t SetFaceCallBack(QVNET_IVA_ALARM_CALLBACK cb, QVNET_USER user) { return SetFamily(kFace, cb, user); }
  int32_t SetParkingCallBack(QVNET_IVA_ALARM_CALLBACK cb, QVNET_USER user) { return SetFamily(kParking, cb, user); }

  // Hands the record to its family's callback, by the alarm type.
  void NotifyAlarm(LoginHandle login, uint32_t id, void* record) override;

 private:
  int32_t SetFamily(Family family, QVNET_IVA_ALARM_CALLBACK cb, QVNET_USER user);

  std::mutex m_csFamilies;
  QVNET_IVA_ALARM_CALLBACK m_pfFamily[kFamilies] = {};
  QVNET_USER m_dwFamilyUser[kFamilies] = {};
};

#endif  // QV_ALARM_IVA_ALARM_SUBSCRIBE_H
