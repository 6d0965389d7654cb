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

uint32_t TalkEncoderBlock(int32_t encodeType) {
  switch (encodeType) {
    case kTalkEncodePcm8:
    case kTalkEncodePcm16: return 1024;
    case kTalkEncodeAlaw: return 640;
    case kTalkEncodeMulaw: return 320;
    case kTalkEncodeAmr: return 320;
    case kTalkEncodeG726: return 640;
    default: return 0;
  }
}

bool TalkFrameItem(int32_t encodeType, uint8_t values[3]) {
  static const uint8_t kItems[6][3] = {{1, 7, 2}, {1, 16, 4}, {1, 14, 2}, {1, 10, 4}, {1, 0, 4}, {1, 17, 4}};
  if (encodeType < 0 || encodeType > 5) return false;
  std::memcpy(values, kItems[encodeType], 3);
  return true;
}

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

CTalk::CTalk(CManager* manager) : m_pManager(manager) {
  std::memset(&m_g726State, 0, sizeof m_g726State);
  HI_VOICE_EncReset(&m_g726State, HI_VOICE_MODE_G726_16K);
}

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
    m_nEncodeType = kTalkEncodePcm8;
    // The talk render is the module's own (ports 99 and 100 never enter the pool):
    // the render pool is cleaned up before this module, so a pooled render would be
    // gone when the module closes it.
    if (m_pTalkRender == nullptr) m_pTalkRender = new (std::nothrow) CKRVideoRender(kTalkWindow);
    m_bAudioEncodeReady = 0;
  }
  COSAutoLock encode(m_csEncode);
  if (m_pAmrState == nullptr && AMR_Encode_Init(&m_pAmrState, 0) != 0) {
    m_pAmrState = nullptr;
    return Fail(QVNET_ERROR_INVALID_ARG);
  }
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
    ClearQueue();
  }
  // No talk thread outlives the clean-up.
  StopSendThread();
  {
    COSAutoLock lock(m_cs);
    if (m_pTalkRender != nullptr && m_pTalkRender->IsOpened()) CloseTalkRender();
    m_pRenderOwner = nullptr;
  }
  COSAutoLock encode(m_csEncode);
  AMR_Encode_Exit(&m_pAmrState);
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

void CTalk::UnlinkSession(CTalkInfo* info) {
  m_lstTalk.erase(std::remove(m_lstTalk.begin(), m_lstTalk.end(), info), m_lstTalk.end());
}

void CTalk::EndSession(CTalkInfo* info) {
  {
    // Off the list, the session gets no further flag-0 call; one that runs on another
    // thread ends first. Inside its own callback the close goes on (the send thread
    // touches the session no more once the callback returns).
    std::unique_lock<std::mutex> lock(m_mxCalling);
    const std::thread::id self = std::this_thread::get_id();
    m_cvCalling.wait(lock, [&] {
      for (const auto& call : m_calling)
        if (call.first == info && call.second != self) return false;
      return true;
    });
  }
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
  if (info->pChannel != nullptr) info->pChannel->fn->close(info->pChannel);
  delete info;
}

void CTalk::EndAll() {
  std::vector<CTalkInfo*> sessions;
  std::vector<CBroadcastInfo*> members;
  {
    COSAutoLock lock(m_cs);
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
  m_nEncodeType = encodeType;
  m_dwSendBlock = block;

  if (m_pTalkRender == nullptr) return Fail(QVNET_ERROR_NO_TALK_RENDER);
  bool openedRender = false;
  if (!sharedSound) {
    // Under the module lock: two starts at once must not both open the one render.
    COSAutoLock renderLock(m_cs);
    if (m_pTalkRender->Open(0, encodeType == kTalkEncodePcm8 ? kRenderPortTalkB : kRenderPortTalkA) != 0)
      return Fail(QVNET_ERROR_OPEN_SOUND);
    openedRender = true;
  }

  COSAutoLock lock(m_cs);
  for (const CTalkInfo* info : m_lstTalk) {
    if (info->lLoginID == login) {
      if (openedRender) {
        m_pTalkRender->CloseSound();
        m_pTalkRender->Close();
      }
      return 0;
    }
  }

  int32_t failure = 0;
  CTalkInfo* info = new (std::nothrow) CTalkInfo();
  CEngineEvent answer;
  qvdvr_talk_block talkBlock;
  std::memset(&talkBlock, 0, sizeof talkBlock);
  qvdvr_chan* talkChannel = nullptr;
  if (info == nullptr || answer.event.Create(1, 0) != 0) {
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
  if (failure != 0) {
    // The channel goes first: a late answer would otherwise write into the block and
    // signal the event after both are gone.
    opening.End();
    if (talkChannel != nullptr) talkChannel->fn->close(talkChannel);
    answer.event.Close();
    delete info;
    if (openedRender) {
      m_pTalkRender->CloseSound();
      m_pTalkRender->Close();
    }
    QvSetLastError(failure);
    return failure;
  }
  answer.event.Close();
  info->pChannel = talkChannel;
  info->lLoginID = login;
  info->pfCallback.store(callback);
  info->dwUser.store(user);
  try {
    m_lstTalk.push_back(info);
  } catch (const std::bad_alloc&) {
    opening.End();
    talkChannel->fn->close(talkChannel);
    delete info;
    if (openedRender) {
      m_pTalkRender->CloseSound();
      m_pTalkRender->Close();
    }
    return Fail(QVNET_ERROR_SYSTEM);
  }
  if (openedRender) m_pRenderOwner = info;
  return reinterpret_cast<QVNET_HANDLE>(info);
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
  COSAutoLock lock(m_cs);
  for (CTalkInfo* info : m_lstTalk) {
    if (reinterpret_cast<QVNET_HANDLE>(info) == talkHandle) return SendTalkData(info->pChannel, buffer, length);
  }
  QvSetLastError(QvErrorCode(QVNET_ERROR_INVALID_HANDLE));
  return -1;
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
  if (m_nEncodeType.load() == kTalkEncodePcm8) {
    uint8_t* bytes = static_cast<uint8_t*>(buffer);
    for (uint32_t i = 0; i < length; ++i) bytes[i] = static_cast<uint8_t>(bytes[i] + 128);
  }
  m_pTalkRender->InputData(buffer, length);
}

int32_t CTalk::AudioBroadcastAddDev(LoginHandle login) {
  CDeviceOpen opening(*m_pManager, login);
  if (opening.RefusedRecorded()) return 0;
  COSAutoLock lock(m_cs);
  for (const CBroadcastInfo* info : m_lstBroadcast) {
    if (info->lLoginID == login) {
      QvSetLastError(-1);
      return 0;
    }
  }
  CBroadcastInfo* info = new (std::nothrow) CBroadcastInfo();
  if (info == nullptr) {
    QvSetLastError(QvErrorCode(QVNET_ERROR_SYSTEM));
    return 0;
  }
  qvdvr_talk_block block;
  std::memset(&block, 0, sizeof block);
  block.user = info;
  qvdvr_dev* device = LoginToDevice(login);
  info->pChannel = device->fn->open_channel(device, chan_talk, &block);
  if (info->pChannel == nullptr) {
    delete info;
    QvSetLastError(QvErrorCode(QVNET_ERROR_OPEN_CHANNEL));
    return 0;
  }
  info->lLoginID = login;
  try {
    m_lstBroadcast.push_back(info);
  } catch (const std::bad_alloc&) {
    opening.End();
    info->pChannel->fn->close(info->pChannel);
    delete info;
    QvSetLastError(QvErrorCode(QVNET_ERROR_SYSTEM));
    return 0;
  }
  return 1;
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
