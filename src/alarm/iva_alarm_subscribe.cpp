#include "alarm/iva_alarm_subscribe.h"

#include <cstring>

#include "core/device_open.h"
#include "core/last_error.h"
#include "core/manager.h"
#include "platform/debug_output.h"

namespace {

// A finished alarm waiting for its delivery: the record and the pieces whose
// picture bytes its entries point into.
struct CompletedAlarm {
  CIDVRAlarmUpSubcrible* module = nullptr;
  LoginHandle login = 0;
  uint32_t id = 0;
  std::unique_ptr<uint64_t[]> record;
  std::vector<CIDVRPictureInfo> pieces;
};

// Records finished on this thread under g_csIvaAlarm, delivered once it is left.
thread_local std::vector<CompletedAlarm> t_outbox;

std::atomic<uint32_t> g_unitMs{CIvaAlarmTiming::kUnitMs};
std::atomic<uint32_t> g_periodMs{CIvaAlarmTiming::kPeriodMs};

// The login's type-22 channel and the module whose subscription opened it. A
// channel is closed only by whoever takes it out of this map, so a channel that
// another module's subscription took over is never closed twice.
struct ChannelOwner {
  CIDVRAlarmUpSubcrible* module = nullptr;
  qvdvr_chan* channel = nullptr;
};
std::mutex& ChannelMutex() {
  static auto* m = new std::mutex();
  return *m;
}
std::map<LoginHandle, ChannelOwner>& Channels() {
  static auto* m = new std::map<LoginHandle, ChannelOwner>();
  return *m;
}

// Takes the login's channel out of the map when `module` owns it (any owner for
// null); the channel to close, or null.
qvdvr_chan* ClaimChannel(LoginHandle login, CIDVRAlarmUpSubcrible* module) {
  std::lock_guard<std::mutex> lock(ChannelMutex());
  auto it = Channels().find(login);
  if (it == Channels().end()) return nullptr;
  if (module != nullptr && it->second.module != module) return nullptr;
  qvdvr_chan* channel = it->second.channel;
  Channels().erase(it);
  return channel;
}

bool CloseChannel(qvdvr_chan* channel) {
  if (channel == nullptr) return true;
  return channel->fn->close(channel) != 0;
}

uint64_t Now() { return OSGetTickCount64(); }

// The reassembler whose timer callback runs on this thread.
thread_local CIDVRAlarmUpPicture* t_timerOwner = nullptr;

}  // namespace

COSCriticalSection& IvaAlarmLock() {
  static auto* cs = new COSCriticalSection();  // outlives the modules
  return *cs;
}

void CIvaAlarmTiming::SetForTest(uint32_t unitMs, uint32_t periodMs) {
  // 0 restores the defaults.
  g_unitMs.store(unitMs == 0 ? kUnitMs : unitMs);
  g_periodMs.store(periodMs == 0 ? kPeriodMs : periodMs);
}
uint32_t CIvaAlarmTiming::UnitMs() { return g_unitMs.load(); }
uint32_t CIvaAlarmTiming::PeriodMs() { return g_periodMs.load(); }

// ---------------------------------------------------------------------------
// The picture reassembler

CIDVRAlarmUpPicture::~CIDVRAlarmUpPicture() {
  StopTimer();
  ReleaseAll();
}

int32_t CIDVRAlarmUpPicture::AddPicture(LoginHandle login, CIDVRPictureInfo&& piece, const uint8_t* head) {
  uint32_t id = 0;
  std::memcpy(&id, head, 4);
  const uint32_t n = head[11];
  const Key key(login, id);
  if (piece.login == 0 && piece.alarmId == 0) {
    piece.login = login;
    piece.alarmId = id;
  }
  if (n == 0) {
    m_pieces[key].push_back(std::move(piece));
    Deliver(login, id);
    return 1;
  }
  if (m_deadlines.find(key) == m_deadlines.end()) {
    const uint64_t deadline = Now() + static_cast<uint64_t>(n) * CIvaAlarmTiming::UnitMs();
    m_deadlines[key] = deadline;
    m_byDeadline.emplace_hint(m_byDeadline.end(), deadline, key);
  }
  auto it = m_pieces.find(key);
  if (it == m_pieces.end() && piece.length == 0) {
    m_pieces[key].push_back(std::move(piece));
    return 1;
  }
  std::vector<CIDVRPictureInfo>& pieces = it != m_pieces.end() ? it->second : m_pieces[key];
  pieces.push_back(std::move(piece));
  if (pieces.size() == static_cast<size_t>(n) + 1) {
    Deliver(login, id);
    m_deadlines.erase(key);
  }
  return 1;
}

int32_t CIDVRAlarmUpPicture::Deliver(LoginHandle login, uint32_t id) {
  auto it = m_pieces.find(Key(login, id));
  if (it == m_pieces.end()) return 0;
  std::vector<CIDVRPictureInfo> pieces = std::move(it->second);
  m_pieces.erase(it);
  QVNET_IVA_ALARM_PICTURE entries[QVNET_IVA_ALARM_MAX_PICTURES];
  std::memset(entries, 0, sizeof entries);
  uint32_t taken = 0;
  for (CIDVRPictureInfo& p : pieces) {
    if (p.length == 0) continue;
    if (taken == QVNET_IVA_ALARM_MAX_PICTURES) break;
    entries[taken].dwPicType = p.kind;
    entries[taken].dwPicIndex = p.index;
    entries[taken].dwPicLen = p.length;
    entries[taken].pPicBuf = p.picture.data();
    ++taken;
  }
  const uint32_t count = static_cast<uint32_t>(pieces.size());
  m_pOwner->OnAlarmComplete(login, id, entries, count, std::move(pieces));
  return 1;
}

size_t CIDVRAlarmUpPicture::ReleasePictures(LoginHandle login, uint32_t id) {
  auto it = m_pieces.find(Key(login, id));
  if (it == m_pieces.end()) return 0;
  const size_t n = it->second.size();
  m_pieces.erase(it);
  return n;
}

void CIDVRAlarmUpPicture::ReleaseLogin(LoginHandle login) {
  COSAutoLock lock(g_csIvaAlarm);
  for (auto it = m_pieces.begin(); it != m_pieces.end();) it = it->first.first == login ? m_pieces.erase(it) : ++it;
  for (auto it = m_deadlines.begin(); it != m_deadlines.end();)
    it = it->first.first == login ? m_deadlines.erase(it) : ++it;
  for (auto it = m_byDeadline.begin(); it != m_byDeadline.end();)
    it = it->second.first == login ? m_byDeadline.erase(it) : ++it;
}

void CIDVRAlarmUpPicture::ReleaseAll() {
  COSAutoLock lock(g_csIvaAlarm);
  m_pieces.clear();
  m_deadlines.clear();
  m_byDeadline.clear();
}

size_t CIDVRAlarmUpPicture::PendingAlarms() {
  COSAutoLock lock(g_csIvaAlarm);
  return m_pieces.size();
}

uint32_t CIDVRAlarmUpPicture::TimerCallBack(uintptr_t reassembler) {
  if (reassembler != 0) reinterpret_cast<CIDVRAlarmUpPicture*>(reassembler)->OnTimer();
  return 0;
}

void CIDVRAlarmUpPicture::OnTimer() {
  struct Owner {
    explicit Owner(CIDVRAlarmUpPicture* p) { t_timerOwner = p; }
    ~Owner() { t_timerOwner = nullptr; }
  } owner(this);
  {
    COSAutoLock lock(g_csIvaAlarm);
    const uint64_t now = Now();
    while (!m_byDeadline.empty() && m_byDeadline.begin()->first < now) {
      const uint64_t deadline = m_byDeadline.begin()->first;
      const Key key = m_byDeadline.begin()->second;
      m_byDeadline.erase(m_byDeadline.begin());
      auto d = m_deadlines.find(key);
      if (d == m_deadlines.end() || d->second != deadline) continue;  // delivered meanwhile
      m_deadlines.erase(d);
      Deliver(key.first, key.second);
    }
  }
  CIDVRAlarmUpSubcrible::FlushDeliveries();
  // A module without subscriptions lets its timer go: stops of listening leave that
  // to here, on the timer's own thread, where stopping only signals.
  if (!m_pOwner->HasEntries()) {
    std::unique_lock<std::mutex> lock(m_timerMutex, std::try_to_lock);
    if (lock.owns_lock() && !m_pOwner->HasEntries()) m_timer.Stop();  // on its own thread: only signals
  }
}

void CIDVRAlarmUpPicture::StartTimer() {
  // On the timer's own thread it runs already, or whoever stops it checks again.
  if (t_timerOwner == this) return;
  std::lock_guard<std::mutex> lock(m_timerMutex);
  if (!m_timer.IsRunning())
    m_timer.Start(CIvaAlarmTiming::PeriodMs(), &CIDVRAlarmUpPicture::TimerCallBack, reinterpret_cast<uintptr_t>(this));
}

void CIDVRAlarmUpPicture::StopTimer() {
  if (t_timerOwner == this) {
    m_timer.Stop();  // only signals: the thread ends when this callback returns
    return;
  }
  std::lock_guard<std::mutex> lock(m_timerMutex);
  m_timer.Stop();
}

// ---------------------------------------------------------------------------
// The subscription

CIDVRAlarmUpSubcrible::CIDVRAlarmUpSubcrible(CManager* manager)
    : m_video(this), m_picture(this), m_pManager(manager) {}

CIDVRAlarmUpSubcrible::~CIDVRAlarmUpSubcrible() = default;

CIDVRListenInfo* CIDVRAlarmUpSubcrible::FindEntry(LoginHandle login) {
  for (auto& e : m_entries)
    if (e->login == login) return e.get();
  return nullptr;
}

bool CIDVRAlarmUpSubcrible::HasEntries() {
  COSAutoLock lock(m_cs);
  return !m_entries.empty();
}

bool CIDVRAlarmUpSubcrible::HasEntry(LoginHandle login) {
  COSAutoLock lock(m_cs);
  return FindEntry(login) != nullptr;
}

bool CIDVRAlarmUpSubcrible::HoldsChannel(LoginHandle login) {
  qvdvr_chan* mine = nullptr;
  {
    COSAutoLock lock(m_cs);
    CIDVRListenInfo* e = FindEntry(login);
    if (e == nullptr) return false;
    mine = e->channel;
  }
  std::lock_guard<std::mutex> lock(ChannelMutex());
  auto it = Channels().find(login);
  return it != Channels().end() && it->second.module == this && it->second.channel == mine;
}

int32_t CIDVRAlarmUpSubcrible::StartListen(LoginHandle login) {
  if (m_pManager->CheckLoginHandle(login, 0) < 0) {
    CManager::SetLastError(QvErrorCode(QVNET_ERROR_INVALID_HANDLE));
    return 0;
  }
  if (HoldsChannel(login)) return 1;

  // The login's channel of another subscription (or an earlier one of this module)
  // goes first: a device keeps one.
  CloseChannel(ClaimChannel(login, nullptr));
  qvdvr_dev* device = LoginToDevice(login);
  qvdvr_iva_alarm_block block{};
  block.callback = &CIDVRAlarmUpSubcrible::DataCallBack;
  block.login = device;
  block.user = this;
  // Until the channel and the entry are listed (a logout then closes both).
  CDeviceOpen opening(*m_pManager, login);
  if (opening.RefusedRecorded()) return 0;
  qvdvr_chan* channel = device->fn->open_channel(device, chan_iva_alarm, &block);
  if (channel == nullptr) return 0;
  qvdvr_chan* raced = nullptr;
  {
    std::lock_guard<std::mutex> lock(ChannelMutex());
    auto it = Channels().find(login);
    if (it != Channels().end()) raced = it->second.channel;
    Channels()[login] = ChannelOwner{this, channel};
  }
  InsertEntry(login, channel);
  opening.End();
  CloseChannel(raced);
  m_picture.StartTimer();
  return 1;
}

void CIDVRAlarmUpSubcrible::InsertEntry(LoginHandle login, qvdvr_chan* channel) {
  COSAutoLock lock(m_cs);
  CIDVRListenInfo* e = FindEntry(login);
  if (e == nullptr) {
    m_entries.push_back(std::make_unique<CIDVRListenInfo>());
    e = m_entries.back().get();
    e->login = login;
  }
  e->channel = channel;
}

int32_t CIDVRAlarmUpSubcrible::ListenAlarm(LoginHandle login, QVNET_IVA_ALARM_CALLBACK callback, QVNET_USER user) {
  const int32_t result = StartListen(login);
  if (result != 0) SetCallBack(login, kIvaCallBackAlarm, reinterpret_cast<void*>(callback), user);
  return result;
}

int32_t CIDVRAlarmUpSubcrible::SetAlarmUpVideo(LoginHandle login, QVNET_IVA_ALARM_VIDEO_CALLBACK callback,
                                               QVNET_USER user) {
  return SetCallBack(login, kIvaCallBackVideo, reinterpret_cast<void*>(callback), user);
}

int32_t CIDVRAlarmUpSubcrible::SetCallBack(LoginHandle login, int32_t kind, void* callback, QVNET_USER user) {
  COSAutoLock lock(m_cs);
  CIDVRListenInfo* e = FindEntry(login);
  if (e == nullptr) return 0;
  if (kind == kIvaCallBackAlarm) {
    e->pfAlarm = reinterpret_cast<QVNET_IVA_ALARM_CALLBACK>(callback);
    e->dwAlarmUser = user;
  } else if (kind == kIvaCallBackVideo) {
    e->pfVideo = reinterpret_cast<QVNET_IVA_ALARM_VIDEO_CALLBACK>(callback);
    e->dwVideoUser = user;
  }
  return 0;
}

CIvaCallBack CIDVRAlarmUpSubcrible::GetCallBack(LoginHandle login, int32_t kind) {
  CIvaCallBack out;
  COSAutoLock lock(m_cs);
  CIDVRListenInfo* e = FindEntry(login);
  if (e == nullptr) return out;
  if (kind == kIvaCallBackAlarm) {
    out.fn = reinterpret_cast<void*>(e->pfAlarm);
    out.user = e->dwAlarmUser;
  } else if (kind == kIvaCallBackVideo) {
    out.fn = reinterpret_cast<void*>(e->pfVideo);
    out.user = e->dwVideoUser;
  }
  return out;
}

void CIDVRAlarmUpSubcrible::DropPending(LoginHandle login) {
  m_picture.ReleaseLogin(login);
  ReleaseHeaders(login);
  m_video.ReleaseLogin(login);
}

int32_t CIDVRAlarmUpSubcrible::StopListen(LoginHandle login) {
  if (m_pManager->CheckLoginHandle(login, 0) < 0) {
    CManager::SetLastError(QvErrorCode(QVNET_ERROR_INVALID_HANDLE));
    return 0;
  }
  std::unique_ptr<CIDVRListenInfo> entry;
  {
    COSAutoLock lock(m_cs);
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
      if ((*it)->login != login) continue;
      entry = std::move(*it);
      m_entries.erase(it);
      break;
    }
    if (entry) m_generation.fetch_add(1, std::memory_order_acq_rel);
  }
  if (entry) {
    // Closed only while it is still this entry's: a channel another subscription
    // took over was closed by it.
    CloseChannel(ClaimChannel(login, this));
    DropPending(login);
  }
  // The timer of a module left without subscriptions stops itself at its next tick.
  // It is not stopped here: a stop waits for the timer's thread, which may be in a
  // host callback that is itself stopping a subscription (of this module or another)
  // or closing a channel whose callback is the caller.
  return 1;
}

int32_t CIDVRAlarmUpSubcrible::Uninit() {
  std::vector<std::unique_ptr<CIDVRListenInfo>> entries;
  {
    COSAutoLock lock(m_cs);
    entries.swap(m_entries);
    m_generation.fetch_add(1, std::memory_order_acq_rel);
  }
  int32_t result = 0;
  for (auto& e : entries)
    if (!CloseChannel(ClaimChannel(e->login, this))) result = -1;
  m_picture.StopTimer();
  m_picture.ReleaseAll();
  ReleaseAllHeaders();
  m_video.ReleaseAll();
  return result;
}

int32_t QVDVR_CALL CIDVRAlarmUpSubcrible::DataCallBack(qvdvr_dev* device, intptr_t reserved, const void* data,
                                                       int32_t length, int32_t index, int32_t kind, void* user) {
  if (user == nullptr || device == nullptr) return 0;
  auto* self = static_cast<CIDVRAlarmUpSubcrible*>(user);
  const LoginHandle login = DeviceToLogin(device);
  if (kind == QVDVR_IVA_ALARM_KIND_VIDEO) {
    // Clips take the locks themselves and deliver their frames with none held.
    self->DealVideo(login, data, length, index);
  } else {
    {
      COSAutoLock lock(g_csIvaAlarm);
      self->DealPic(login, reserved, kind, static_cast<const uint8_t*>(data), length, index);
    }
    FlushDeliveries();
  }
  return 0;
}

QVNET_BOOL QVNET_CALL CIDVRAlarmUpSubcrible::MessageCallBack(int32_t command, QVNET_HANDLE login, const char* data,
                                                             uint32_t length, const char* ip, int32_t port,
                                                             QVNET_USER user) {
  (void)ip;
  (void)port;
  if (user == 0) return 0;
  auto* self = reinterpret_cast<CIDVRAlarmUpSubcrible*>(user);
  // A login that is not (or no longer) subscribed here keeps nothing: its alarm
  // would wait for a deadline no timer checks.
  if (!self->HasEntry(login)) return 1;
  if (command == QVNET_MSG_IVA_ALARM || command == QVNET_MSG_IVA_STAFFCOUNT_ALARM ||
      command == QVNET_MSG_IVA_PLATEID_ALARM) {
    {
      COSAutoLock lock(g_csIvaAlarm);
      self->DealAlarm(login, data, length);
    }
    FlushDeliveries();
  }
  return 1;
}

void CIDVRAlarmUpSubcrible::OnAlarmComplete(LoginHandle login, uint32_t id, const QVNET_IVA_ALARM_PICTURE* entries,
                                            uint32_t count, std::vector<CIDVRPictureInfo>&& pieces) {
  const uint32_t size = GetAlarmInfoSize();
  CompletedAlarm done;
  done.record.reset(new (std::nothrow) uint64_t[(size + 7) / 8]());
  if (!done.record) return;  // no record, no delivery; the pieces go all the same
  FillAlarmInfo(login, id, entries, count, done.record.get(), size);
  done.module = this;
  done.login = login;
  done.id = id;
  done.pieces = std::move(pieces);
  try {
    t_outbox.push_back(std::move(done));
  } catch (const std::bad_alloc&) {
  }
}

void CIDVRAlarmUpSubcrible::FlushDeliveries() {
  while (!t_outbox.empty()) {
    std::vector<CompletedAlarm> batch;
    batch.swap(t_outbox);
    for (CompletedAlarm& done : batch) done.module->NotifyAlarm(done.login, done.id, done.record.get());
  }
}

void CIDVRAlarmUpSubcrible::NotifyAlarm(LoginHandle login, uint32_t id, void* record) {
  (void)id;
  const CIvaCallBack cb = GetCallBack(login, kIvaCallBackAlarm);
  if (cb.fn != nullptr) reinterpret_cast<QVNET_IVA_ALARM_CALLBACK>(cb.fn)(login, record, cb.user);
}

int32_t CIDVRAlarmUpSubcrible::DealVideo(LoginHandle login, const void* data, int32_t length, int32_t index) {
  if (login == 0 || index < 0 || index > 3) return 0;
  if (data == nullptr && length == -1) {
    m_video.DealVideoData(login, 1, CIDVRAlarmUpVideo::kAdvanceState, index, nullptr, 0);
    return 1;
  }
  // Anything else without bytes is no piece.
  if (data == nullptr || length <= 0) return 1;
  m_video.DealVideoData(login, 0, CIDVRAlarmUpVideo::kAdvanceState, index, static_cast<const uint8_t*>(data),
                        length);
  return 1;
}
