// CTalk: sessions, broadcast entries, the talk render and the module's life cycle.
#include "media/talk.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "config/dev_config.h"
#include "core/device_open.h"
#include "core/last_error.h"
#include "core/manager.h"
#include "media/audio_engine_event.h"
#include "media/audio_upload.h"
#include "media/video_render.h"

namespace {

constexpr uint32_t kTalkListSubtype = 10;
constexpr uint32_t kTalkListBuffer = 1184;
constexpr int32_t kTalkListWaitMs = 500;
constexpr uint32_t kTalkListHead = 32;
constexpr uint32_t kTalkListEntry = 72;
constexpr uint32_t kTalkAnswerMs = 1000;
constexpr uint16_t kFormatNotSet = 0xFFFF;
// The pseudo-window of the talk render: it shows nothing.
void* const kTalkWindow = reinterpret_cast<void*>(static_cast<uintptr_t>(0xFFFFFFFFu));

uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t Le32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}

int32_t Fail(uint32_t code) {
  QvSetLastError(QvErrorCode(code));
  return QvErrorCode(code);
}

// Encode type and send block by the device format code 0 to 5.
struct FormatRow {
  int32_t encodeType;
  uint32_t block;
};
constexpr FormatRow kFormatRows[6] = {
    {kTalkEncodePcm8, 1024}, {kTalkEncodePcm16, 1024}, {kTalkEncodeAlaw, 640},
    {kTalkEncodeAmr, 320},   {kTalkEncodeMulaw, 320},  {kTalkEncodeG726, 640},
};

}  // namespace

TalkEncodingList ParseTalkEncodingList(const uint8_t* reply, uint32_t length) {
  TalkEncodingList list;
  if (reply == nullptr || length < kTalkListHead || (length - kTalkListHead) % kTalkListEntry != 0) return list;
  list.usable = true;
  const uint32_t present = (length - kTalkListHead) / kTalkListEntry;
  list.entries = std::min<uint32_t>(reply[0], present);
  for (uint32_t i = 0; i < list.entries; ++i) {
    const uint8_t* entry = reply + kTalkListHead + i * kTalkListEntry;
    if (Le16(entry) == 1) {
      list.hasPcm16 = true;
      list.bits = Le16(entry + 2);
      list.sampleRate = Le32(entry + 4);
      break;
    }
  }
  return list;
}

CTalk::CTalk(CManager* manager)
    : m_pManager(manager), m_sender([this](const std::vector<uint8_t>& frame) { DeliverFrame(frame); }) {}

CTalk::~CTalk() {
  Uninit();
  delete m_pTalkRender;
}

int32_t CTalk::Init() {
  EndAll();
  {
    COSAutoLock lock(m_cs);
    m_dwSendBlock = 2048;
    m_bCapture = 0;
    m_sender.SetEncodeType(kTalkEncodePcm8);
    // The talk render is the module's own (ports 99 and 100 never enter the pool):
    // the render pool is cleaned up before this module, so a pooled render would be
    // gone when the module closes it.
    if (m_pTalkRender == nullptr) m_pTalkRender = new (std::nothrow) CKRVideoRender(kTalkWindow);
    m_bAudioEncodeReady = 0;
  }
  if (!m_sender.OpenEncoders()) return Fail(QVNET_ERROR_INVALID_ARG);
  return 0;
}

int32_t CTalk::Uninit() {
  // The audio uploads end with the talk module, before the engine goes: the manager
  // stops no other audio module.
  if (m_pManager != nullptr && m_pManager->m_pAudioUpload != nullptr) m_pManager->m_pAudioUpload->Uninit();
  EndAll();
  {
    COSAutoLock lock(m_cs);
    if (m_bCapture != 0) {
      if (m_pTalkRender != nullptr) m_pTalkRender->StopAudioCapture();
      m_bCapture = 0;
    }
    m_sender.ClearQueue();
  }
  // No talk thread outlives the clean-up.
  m_sender.StopThread();
  {
    COSAutoLock lock(m_cs);
    if (m_pTalkRender != nullptr && m_pTalkRender->IsOpened()) CloseTalkRender();
    m_pRenderOwner = nullptr;
  }
  m_sender.CloseEncoders();
  return 0;
}

void CTalk::CloseTalkRender() {
  m_pTalkRender->CloseSound();
  m_pTalkRender->Close();
  m_pRenderOwner = nullptr;
}

bool CTalk::HasSession(const CTalkInfo* info) const {
  return std::find(m_lstTalk.begin(), m_lstTalk.end(), info) != m_lstTalk.end();
}

bool CTalk::HasLoginSession(LoginHandle login) const {
  for (const CTalkInfo* info : m_lstTalk)
    if (info->lLoginID == login) return true;
  return false;
}

bool CTalk::IsPending(const std::vector<LoginHandle>& pending, LoginHandle login) {
  return std::find(pending.begin(), pending.end(), login) != pending.end();
}

bool CTalk::MarkPending(std::vector<LoginHandle>& pending, LoginHandle login) {
  try {
    pending.push_back(login);
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

void CTalk::EndPending(std::vector<LoginHandle>& pending, LoginHandle login) {
  const auto it = std::find(pending.begin(), pending.end(), login);
  if (it != pending.end()) pending.erase(it);
  m_cvPending.notify_all();
}

bool CTalk::MarkCalling(const void* who) {
  std::lock_guard<std::mutex> calling(m_mxCalling);
  try {
    m_calling.emplace_back(who, std::this_thread::get_id());
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

void CTalk::EndCalling(const void* who) {
  {
    std::lock_guard<std::mutex> calling(m_mxCalling);
    const auto it = std::find(m_calling.begin(), m_calling.end(),
                              std::pair<const void*, std::thread::id>(who, std::this_thread::get_id()));
    if (it != m_calling.end()) m_calling.erase(it);
  }
  m_cvCalling.notify_all();
}

void CTalk::WaitCallsOf(const void* who) {
  std::unique_lock<std::mutex> lock(m_mxCalling);
  const std::thread::id self = std::this_thread::get_id();
  m_cvCalling.wait(lock, [&] {
    for (const auto& call : m_calling)
      if (call.first == who && call.second != self) return false;
    return true;
  });
}

void CTalk::UnlinkSession(CTalkInfo* info) {
  m_lstTalk.erase(std::remove(m_lstTalk.begin(), m_lstTalk.end(), info), m_lstTalk.end());
}

void CTalk::EndSession(CTalkInfo* info) {
  // Off the list, the session gets no further flag-0 call or send; one that runs on
  // another thread ends first. Inside its own callback the close goes on (the send
  // thread touches the session no more once the callback returns).
  WaitCallsOf(info);
  // Without the module lock: the close waits for a flag-1 callback in progress, and
  // that callback may call into the module.
  if (info->pChannel != nullptr) info->pChannel->fn->close(info->pChannel);
  {
    COSAutoLock lock(m_cs);
    // Only the session that opened the talk render closes it: another session's sound
    // stays.
    if (m_pRenderOwner == info && m_pTalkRender != nullptr) CloseTalkRender();
  }
  delete info;
}

CBroadcastInfo* CTalk::TakeBroadcast(LoginHandle login) {
  for (auto it = m_lstBroadcast.begin(); it != m_lstBroadcast.end(); ++it) {
    if ((*it)->lLoginID == login) {
      CBroadcastInfo* info = *it;
      m_lstBroadcast.erase(it);
      return info;
    }
  }
  return nullptr;
}

void CTalk::EndBroadcast(CBroadcastInfo* info) {
  // Off the list, the member gets no further push; one under way ends first.
  WaitCallsOf(info);
  if (info->pChannel != nullptr) info->pChannel->fn->close(info->pChannel);
  delete info;
}

void CTalk::EndAll() {
  std::vector<CTalkInfo*> sessions;
  std::vector<CBroadcastInfo*> members;
  {
    // A start that waits for its device lists what it opened, or undoes it, first: what
    // it lists is ended with the rest.
    std::unique_lock<COSCriticalSection> lock(m_cs);
    m_cvPending.wait(lock, [this] { return m_pendingTalk.empty() && m_pendingBroadcast.empty(); });
    sessions.swap(m_lstTalk);
    members.swap(m_lstBroadcast);
  }
  for (CTalkInfo* info : sessions) EndSession(info);
  for (CBroadcastInfo* info : members) EndBroadcast(info);
}

int32_t CTalk::CloseDevice(LoginHandle login) {
  CTalkInfo* session = nullptr;
  CBroadcastInfo* member = nullptr;
  {
    COSAutoLock lock(m_cs);
    for (CTalkInfo* info : m_lstTalk) {
      if (info->lLoginID == login) {
        session = info;
        break;
      }
    }
    if (session != nullptr) UnlinkSession(session);
    member = TakeBroadcast(login);
  }
  if (session != nullptr) EndSession(session);
  if (member != nullptr) EndBroadcast(member);
  return 0;
}

size_t CTalk::GetSessionCount() {
  COSAutoLock lock(m_cs);
  return m_lstTalk.size();
}

QVNET_HANDLE CTalk::StartTalk(LoginHandle login, int32_t channel, QVNET_TALK_AUDIO_CALLBACK callback,
                              QVNET_USER user) {
  // From the device's first request until the talk is listed.
  CDeviceOpen opening(*m_pManager, login);
  if (opening.Refused()) return Fail(static_cast<uint32_t>(opening.Result()));
  qvdvr_dev* device = LoginToDevice(login);

  uint32_t talkMode = 0;
  if (device->fn->get_info(device, info_talk_mode, &talkMode) == 0) talkMode = 0;
  const bool sharedSound = talkMode == 1;  // the device's talk needs no talk render

  uint8_t format[72] = {};
  device->fn->get_info(device, info_talk_format, format);
  uint32_t code = Le16(format);
  const uint32_t formatBits = Le16(format + 2);
  const uint32_t formatRate = Le32(format + 4);

  int32_t encodeType = kTalkEncodePcm8;
  uint32_t block = 1024;
  if (code == kFormatNotSet) {
    code = 0;
    std::vector<uint8_t> reply;
    try {
      reply.assign(kTalkListBuffer, 0);
    } catch (const std::bad_alloc&) {
      return Fail(QVNET_ERROR_SYSTEM);
    }
    uint32_t length = 0;
    const int32_t result = m_pManager->m_pDevConfig->QuerySysInfo(login, kTalkListSubtype, reply.data(),
                                                                  kTalkListBuffer, &length, kTalkListWaitMs);
    if (result >= 0) {
      const TalkEncodingList list = ParseTalkEncodingList(reply.data(), std::min(length, kTalkListBuffer));
      if (list.usable && list.entries == 0) return Fail(QVNET_ERROR_UNSUPPORTED);
      if (list.usable && list.hasPcm16) {
        encodeType = kTalkEncodePcm16;
        block = 1024;
        m_dwSampleRate = list.sampleRate;
        m_dwBits = list.bits;
      }
    }
  } else if (code <= 5) {
    encodeType = kFormatRows[code].encodeType;
    block = kFormatRows[code].block;
    m_dwSampleRate = formatRate;
    m_dwBits = formatBits;
  }
  m_sender.SetEncodeType(encodeType);
  m_dwSendBlock = block;

  if (m_pTalkRender == nullptr) return Fail(QVNET_ERROR_NO_TALK_RENDER);
  bool openedRender = false;
  bool marked = false;
  int32_t failure = 0;
  CTalkInfo* info = nullptr;
  CEngineEvent answer;
  qvdvr_talk_block talkBlock;
  std::memset(&talkBlock, 0, sizeof talkBlock);
  {
    // Under the module lock: two starts at once must not both open the one render, and
    // a login has one session, listed or still waiting for its device.
    COSAutoLock lock(m_cs);
    if (!sharedSound) {
      if (m_pTalkRender->Open(0, encodeType == kTalkEncodePcm8 ? kRenderPortTalkB : kRenderPortTalkA) != 0)
        return Fail(QVNET_ERROR_OPEN_SOUND);
      openedRender = true;
    }
    if (HasLoginSession(login) || IsPending(m_pendingTalk, login)) {
      if (openedRender) {
        m_pTalkRender->CloseSound();
        m_pTalkRender->Close();
      }
      return 0;
    }
    info = new (std::nothrow) CTalkInfo();
    marked = info != nullptr && answer.event.Create(1, 0) == 0 && MarkPending(m_pendingTalk, login);
    if (!marked) {
      failure = QvErrorCode(QVNET_ERROR_SYSTEM);
    } else {
      info->nChannel = channel;
      talkBlock.callback = &CTalk::TalkDataCallBack;
      talkBlock.user = info;
      talkBlock.channel = static_cast<uint32_t>(channel);
      talkBlock.format = code == 0 ? 1 : code;
      talkBlock.bits = m_dwBits;
      talkBlock.sample_rate = m_dwSampleRate;
      talkBlock.event = &answer;
      talkBlock.event_created = 1;
      talkBlock.event_manual = 1;
      talkBlock.status = 0;
    }
  }

  // The open and the wait for the device's answer run without the module lock: the
  // other devices' talk calls go on meanwhile. The start stays marked until it is
  // listed or undone.
  qvdvr_chan* talkChannel = nullptr;
  if (failure == 0) {
    talkChannel = device->fn->open_channel(device, chan_talk, &talkBlock);
    if (talkChannel == nullptr) {
      failure = QvErrorCode(QVNET_ERROR_OPEN_CHANNEL);
    } else if (answer.event.Wait(kTalkAnswerMs) != OS_WAIT_OBJECT_0) {
      failure = QvErrorCode(QVNET_ERROR_TIMEOUT);
    } else {
      switch (static_cast<uint32_t>(talkBlock.status)) {
        case 0: failure = QvErrorCode(QVNET_ERROR_TALK_STATUS0); break;
        case 2: failure = QvErrorCode(QVNET_ERROR_TALK_STATUS2); break;
        case 3: failure = QvErrorCode(QVNET_ERROR_TALK_STATUS3); break;
        default: break;  // 1 and every status above 3 start the talk
      }
    }
  }
  if (failure == 0) {
    answer.event.Close();
    info->pChannel = talkChannel;
    info->lLoginID = login;
    info->pfCallback.store(callback);
    info->dwUser.store(user);
    COSAutoLock lock(m_cs);
    EndPending(m_pendingTalk, login);
    marked = false;
    try {
      m_lstTalk.push_back(info);
      if (openedRender) m_pRenderOwner = info;
      return reinterpret_cast<QVNET_HANDLE>(info);
    } catch (const std::bad_alloc&) {
      failure = QvErrorCode(QVNET_ERROR_SYSTEM);
    }
  }
  // The channel goes first: a late answer would otherwise write into the block and
  // signal the event after both are gone. It closes without the module lock.
  opening.End();
  if (talkChannel != nullptr) talkChannel->fn->close(talkChannel);
  answer.event.Close();
  {
    COSAutoLock lock(m_cs);
    if (marked) EndPending(m_pendingTalk, login);
    if (openedRender) {
      m_pTalkRender->CloseSound();
      m_pTalkRender->Close();
    }
  }
  delete info;
  QvSetLastError(failure);
  return failure;
}

int32_t QVDVR_CALL CTalk::TalkDataCallBack(qvdvr_chan* channel, const void* data, int32_t length, intptr_t param,
                                           void* user) {
  (void)channel;
  (void)param;
  // Nothing that is not audio reaches the host: no data, an end (-1) or a length 0.
  if (user == nullptr || data == nullptr || length <= 0) return -1;
  CTalkInfo* info = static_cast<CTalkInfo*>(user);
  const QVNET_TALK_AUDIO_CALLBACK callback = info->pfCallback.load();
  if (callback != nullptr)
    callback(reinterpret_cast<QVNET_HANDLE>(info), static_cast<const char*>(data), static_cast<uint32_t>(length), 1,
             info->dwUser.load());
  return 0;
}

int32_t CTalk::StopTalk(QVNET_HANDLE talkHandle) {
  CTalkInfo* found = nullptr;
  {
    COSAutoLock lock(m_cs);
    for (CTalkInfo* info : m_lstTalk) {
      if (reinterpret_cast<QVNET_HANDLE>(info) == talkHandle) {
        found = info;
        break;
      }
    }
    if (found != nullptr) UnlinkSession(found);
  }
  if (found == nullptr) {
    QvSetLastError(-1);
    return 0;
  }
  EndSession(found);
  return 1;
}

int32_t CTalk::SendTalkData(qvdvr_chan* channel, const void* buffer, int32_t length) {
  if (channel == nullptr || buffer == nullptr || length <= 0) {
    QvSetLastError(QvErrorCode(QVNET_ERROR_INVALID_ARG));
    return -1;
  }
  qvdvr_buffer push{buffer, length};
  return channel->fn->control(channel, 0, &push) == 1 ? length : 0;
}

int32_t CTalk::TalkSendData(QVNET_HANDLE talkHandle, const void* buffer, int32_t length) {
  CTalkInfo* session = nullptr;
  {
    // The session is marked as being called while it is listed: its close waits for
    // the send, which goes to the device without the module lock (a device slow to
    // take it holds up no other device's talk calls).
    COSAutoLock lock(m_cs);
    for (CTalkInfo* info : m_lstTalk) {
      if (reinterpret_cast<QVNET_HANDLE>(info) == talkHandle) session = info;
    }
    if (session == nullptr) {
      QvSetLastError(QvErrorCode(QVNET_ERROR_INVALID_HANDLE));
      return -1;
    }
    if (!MarkCalling(session)) {
      QvSetLastError(QvErrorCode(QVNET_ERROR_SYSTEM));
      return -1;
    }
  }
  const int32_t sent = SendTalkData(session->pChannel, buffer, length);
  EndCalling(session);
  return sent;
}

int32_t CTalk::SetAudioClientVolume(QVNET_HANDLE talkHandle, uint16_t volume) {
  COSAutoLock lock(m_cs);
  bool found = false;
  for (CTalkInfo* info : m_lstTalk) found = found || reinterpret_cast<QVNET_HANDLE>(info) == talkHandle;
  if (!found) {
    QvSetLastError(QvErrorCode(QVNET_ERROR_INVALID_HANDLE));
    return 0;
  }
  if (m_pTalkRender == nullptr) {
    QvSetLastError(QvErrorCode(QVNET_ERROR_NO_TALK_RENDER));
    return 0;
  }
  const int32_t result = m_pTalkRender->SetVolume(volume);
  if (result == 0) QvSetLastError(QvErrorCode(QVNET_ERROR_SET_VOLUME));
  return result;
}

void CTalk::AudioDec(void* buffer, uint32_t length) {
  if (m_pTalkRender == nullptr || buffer == nullptr || length == 0) return;
  if (m_sender.GetEncodeType() == kTalkEncodePcm8) {
    uint8_t* bytes = static_cast<uint8_t*>(buffer);
    for (uint32_t i = 0; i < length; ++i) bytes[i] = static_cast<uint8_t>(bytes[i] + 128);
  }
  m_pTalkRender->InputData(buffer, length);
}

int32_t CTalk::AudioBroadcastAddDev(LoginHandle login) {
  CDeviceOpen opening(*m_pManager, login);
  if (opening.RefusedRecorded()) return 0;
  CBroadcastInfo* info = nullptr;
  {
    // A login is one member, listed or still opening its channel.
    COSAutoLock lock(m_cs);
    bool member = IsPending(m_pendingBroadcast, login);
    for (const CBroadcastInfo* listed : m_lstBroadcast) member = member || listed->lLoginID == login;
    if (member) {
      QvSetLastError(-1);
      return 0;
    }
    info = new (std::nothrow) CBroadcastInfo();
    if (info == nullptr || !MarkPending(m_pendingBroadcast, login)) {
      delete info;
      QvSetLastError(QvErrorCode(QVNET_ERROR_SYSTEM));
      return 0;
    }
  }
  // The channel opens without the module lock: the other devices' talk calls and the
  // pushes to the listed members go on meanwhile.
  qvdvr_talk_block block;
  std::memset(&block, 0, sizeof block);
  block.user = info;
  qvdvr_dev* device = LoginToDevice(login);
  info->pChannel = device->fn->open_channel(device, chan_talk, &block);
  info->lLoginID = login;
  {
    COSAutoLock lock(m_cs);
    EndPending(m_pendingBroadcast, login);
    if (info->pChannel == nullptr) {
      delete info;
      QvSetLastError(QvErrorCode(QVNET_ERROR_OPEN_CHANNEL));
      return 0;
    }
    try {
      m_lstBroadcast.push_back(info);
      return 1;
    } catch (const std::bad_alloc&) {
    }
  }
  opening.End();
  info->pChannel->fn->close(info->pChannel);
  delete info;
  QvSetLastError(QvErrorCode(QVNET_ERROR_SYSTEM));
  return 0;
}

int32_t CTalk::AudioBroadcastDelDev(LoginHandle login) {
  CBroadcastInfo* member;
  {
    COSAutoLock lock(m_cs);
    member = TakeBroadcast(login);
  }
  if (member == nullptr) {
    QvSetLastError(-1);
    return 0;
  }
  EndBroadcast(member);
  return 1;
}

// ---- capture ---------------------------------------------------------------------------

int32_t CTalk::RecordStart() {
  COSAutoLock lock(m_cs);
  // A second start while capturing keeps the one capture that runs.
  if (m_bCapture != 0) return 1;
  if (m_pTalkRender == nullptr) {
    QvSetLastError(-1);
    return 0;
  }
  const int32_t result =
      m_pTalkRender->StartAudioCapture(&CTalkSender::CaptureCallBack, static_cast<int32_t>(m_dwBits.load()),
                                       static_cast<int32_t>(m_dwSampleRate.load()),
                                       static_cast<int32_t>(m_dwSendBlock.load()), &m_sender);
  if (result == 0) {
    QvSetLastError(-1);
    return 0;
  }
  m_bCapture = 1;
  if (!m_sender.StartThread()) {
    m_pTalkRender->StopAudioCapture();
    m_bCapture = 0;
    QvSetLastError(QvErrorCode(QVNET_ERROR_SYSTEM));
    return 0;
  }
  return result;
}

int32_t CTalk::RecordStop() {
  int32_t result = 0;
  {
    COSAutoLock lock(m_cs);
    if (m_bCapture == 0) return 0;
    result = m_pTalkRender != nullptr ? m_pTalkRender->StopAudioCapture() : 0;
    m_bCapture = 0;
    m_sender.ClearQueue();
  }
  // Joined without the module lock: the send thread takes it for every frame.
  m_sender.StopThread();
  return result;
}

bool CTalk::IsCapturing() {
  COSAutoLock lock(m_cs);
  return m_bCapture != 0;
}

void CTalk::DeliverFrame(const std::vector<uint8_t>& frame) {
  std::vector<CTalkInfo*> sessions;
  // The host's callbacks run without the module lock (a host that guards its callback
  // with a lock of its own and sends from a flag-1 callback would otherwise wait for
  // this thread while this thread waits for it). A callback may stop sessions, send or
  // remove broadcast devices: walk a copy of the list and skip sessions that have gone
  // meanwhile; a session being called is marked, and its close waits for the call to
  // return.
  {
    COSAutoLock lock(m_cs);
    sessions = m_lstTalk;
  }
  for (CTalkInfo* info : sessions) {
    QVNET_TALK_AUDIO_CALLBACK callback;
    QVNET_USER user;
    {
      COSAutoLock lock(m_cs);
      if (!HasSession(info)) continue;
      callback = info->pfCallback.load();
      if (callback == nullptr) continue;
      user = info->dwUser.load();
      if (!MarkCalling(info)) continue;  // unmarked, the session gets no call for this frame
    }
    callback(reinterpret_cast<QVNET_HANDLE>(info), reinterpret_cast<const char*>(frame.data()),
             static_cast<uint32_t>(frame.size()), 0, user);
    EndCalling(info);
  }
  // The pushes to the broadcast members go without the module lock too (a member slow
  // to take one holds up no other device's talk calls): each member is marked while
  // listed, and its removal waits for the push.
  std::vector<CBroadcastInfo*> members;
  {
    COSAutoLock lock(m_cs);
    try {
      members.reserve(m_lstBroadcast.size());
    } catch (const std::bad_alloc&) {
      return;  // without memory this frame reaches no member
    }
    for (CBroadcastInfo* info : m_lstBroadcast) {
      if (info->pChannel != nullptr && MarkCalling(info)) members.push_back(info);
    }
  }
  for (CBroadcastInfo* info : members) {
    SendTalkData(info->pChannel, frame.data(), static_cast<int32_t>(frame.size()));
    EndCalling(info);
  }
}

// ---- the 8-bit audio packet encoder -------------------------------------------------------

int32_t CTalk::InitAudioEncode(QVNET_AUDIO_FORMAT format) {
  COSAutoLock lock(m_cs);
  if (format.byFormatTag == 0 && format.wChannels == 1 && format.wBitsPerSample == 16 &&
      format.dwSampleRate == 8000) {
    m_bAudioEncodeReady = 1;
    return 0;
  }
  m_bAudioEncodeReady = 0;
  return Fail(QVNET_ERROR_INVALID_ARG);
}

int32_t CTalk::ReleaseAudioEncode() {
  COSAutoLock lock(m_cs);
  m_bAudioEncodeReady = 0;
  return 0;
}

int32_t CTalk::AudioEncode(QVNET_HANDLE handle, const void* pcm, uint32_t* length, void* out, uint32_t* outLength) {
  (void)handle;
  bool ready;
  {
    COSAutoLock lock(m_cs);
    ready = m_bAudioEncodeReady != 0;
  }
  if (!ready) return Fail(QVNET_ERROR_AUDIO_ENCODE_NOT_INIT);
  return PackAudio8Bit(pcm, length, out, outLength);
}
