// CTalk: local capture, the send thread, the encoders of the send path and the 8-bit
// audio packet encoder.
#include <algorithm>
#include <cstring>
#include <new>

#include "core/last_error.h"
#include "media/audio_g711.h"
#include "media/frame_pack.h"
#include "media/talk.h"
#include "media/video_render.h"
#include "platform/debug_output.h"

namespace {

constexpr uint32_t kAudioEncodeMaxInput = 131054;
constexpr uint32_t kIdlePollMs = 10;

}  // namespace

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
      m_pTalkRender->StartAudioCapture(&CTalk::CaptureCallBack, static_cast<int32_t>(m_dwBits.load()),
                                       static_cast<int32_t>(m_dwSampleRate.load()),
                                       static_cast<int32_t>(m_dwSendBlock.load()), this);
  if (result == 0) {
    QvSetLastError(-1);
    return 0;
  }
  m_bCapture = 1;
  bool running;
  {
    COSAutoLock threadLock(m_csThread);
    if (m_sendThread.IsValid() && m_sendThread.Wait(0) == OS_WAIT_OBJECT_0) {
      // A thread asked to stop from its own callback has ended since: forget it.
      m_sendThread.Close();
    }
    running = m_sendThread.IsValid();
    if (!running) {
      m_bStopSend = 0;
      running = m_sendThread.Create(&CTalk::SendThread, this) == 0;
    }
  }
  if (!running) {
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
    ClearQueue();
  }
  // Joined without the module lock: the send thread takes it for every frame.
  StopSendThread();
  return result;
}

bool CTalk::IsCapturing() {
  COSAutoLock lock(m_cs);
  return m_bCapture != 0;
}

void CTalk::ClearQueue() {
  COSAutoLock lock(m_csQueue);
  m_queue.clear();
}

void QVPLAY_CALL CTalk::CaptureCallBack(const char* pcm, int32_t length, void* user) {
  if (pcm == nullptr || length <= 0 || user == nullptr) return;
  CTalk* talk = static_cast<CTalk*>(user);
  COSAutoLock lock(talk->m_csQueue);
  try {
    // A send thread that falls behind loses the oldest audio, not memory.
    if (talk->m_queue.size() >= kMaxQueuedBlocks) {
      talk->m_queue.pop_front();
      talk->m_dwDropped.fetch_add(1);
    }
    talk->m_queue.emplace_back(reinterpret_cast<const uint8_t*>(pcm), reinterpret_cast<const uint8_t*>(pcm) + length);
  } catch (const std::bad_alloc&) {
    talk->m_dwDropped.fetch_add(1);
  }
}

// ---- the send thread -------------------------------------------------------------------

uint32_t CTalk::SendThread(void* arg) {
  static_cast<CTalk*>(arg)->SendLoop();
  return 0;
}

void CTalk::SendLoop() {
  std::vector<uint8_t> block;
  while (m_bStopSend.load() == 0) {
    bool have = false;
    {
      COSAutoLock lock(m_csQueue);
      if (!m_queue.empty()) {
        block.swap(m_queue.front());
        m_queue.pop_front();
        have = true;
      }
    }
    if (!have) {
      OSSleep(kIdlePollMs);
      continue;
    }
    SendAudio(block.data(), static_cast<uint32_t>(block.size()));
  }
}

bool CTalk::IsSendThreadRunning() {
  COSAutoLock lock(m_csThread);
  return m_sendThread.IsValid() && m_sendThread.Wait(0) != OS_WAIT_OBJECT_0;
}

void CTalk::StopSendThread() {
  COSAutoLock lock(m_csThread);
  if (!m_sendThread.IsValid()) return;
  m_bStopSend = 1;
  // From the host's flag-0 callback (on the send thread itself) the thread ends when
  // the callback returns; the next start or the clean-up joins it.
  if (m_sendThread.IsCurrentThread()) return;
  m_sendThread.Wait(OS_INFINITE);
  m_sendThread.Close();
  m_bStopSend = 0;
}

// ---- encoding and distribution ------------------------------------------------------------

bool CTalk::EncodeFrame(const uint8_t* pcm, uint32_t length, std::vector<uint8_t>* frame) {
  const int32_t type = m_nEncodeType.load();
  uint8_t item[3];
  if (pcm == nullptr || length == 0 || frame == nullptr || !TalkFrameItem(type, item)) return false;
  uint8_t payload[1024];
  int16_t samples[HI_VOICE_MAX_FRAME_SAMPLES];
  int16_t coded[(4 + HI_VOICE_MAX_FRAME_SAMPLES / 4) / 2 + 2];
  uint32_t payloadLength = 0;
  switch (type) {
    case kTalkEncodePcm8:
    case kTalkEncodePcm16:
      if (length > sizeof payload) return false;
      std::memcpy(payload, pcm, length);
      payloadLength = length;
      break;
    case kTalkEncodeAlaw:
      if (length / 2 > sizeof payload) return false;
      EncodeAlawBuffer(pcm, payload, length, &payloadLength);
      break;
    case kTalkEncodeMulaw:
      if (length / 2 > sizeof payload) return false;
      EncodeMulawBuffer(pcm, payload, length, &payloadLength);
      break;
    case kTalkEncodeAmr: {
      if (length != AMR_FRAME_SAMPLES * 2) return false;
      std::memcpy(samples, pcm, length);
      COSAutoLock encode(m_csEncode);
      if (m_pAmrState == nullptr) return false;
      const int n = AMR_Encode_Frame(m_pAmrState, samples, payload, AMR_MODE_MR102, AMR_FORMAT_STORAGE);
      if (n < 1) return false;
      payloadLength = static_cast<uint32_t>(n);
      break;
    }
    case kTalkEncodeG726: {
      if (length != 640) return false;
      std::memcpy(samples, pcm, length);
      COSAutoLock encode(m_csEncode);
      HI_VOICE_EncodeFrame(&m_g726State, samples, coded, static_cast<short>(length / 2));
      payloadLength = length / 8;
      std::memcpy(payload, reinterpret_cast<const uint8_t*>(coded) + 4, payloadLength);
      break;
    }
    default: return false;
  }
  CFramePack pack;
  pack.AddExtFlags(kFrameExtAudio);
  pack.SetExtValues(kFrameExtAudio, item);
  pack.SetFrameInfo(0, kFrameTypeAudio, kFrameCheckCrc32);
  int size = 0;
  pack.PackFrame(payload, static_cast<int>(payloadLength), nullptr, &size);
  if (size <= 0) return false;
  try {
    frame->assign(static_cast<size_t>(size), 0);
  } catch (const std::bad_alloc&) {
    return false;
  }
  const int packed = pack.PackFrame(payload, static_cast<int>(payloadLength), frame->data(), &size);
  if (packed < 1) {
    QvDebugOutputF("PackFrame err, return %d\n", packed);
    return false;
  }
  frame->resize(static_cast<size_t>(packed));
  return true;
}

void CTalk::SendAudio(const uint8_t* pcm, uint32_t length) {
  if (pcm == nullptr || length == 0) return;
  const int32_t type = m_nEncodeType.load();
  const uint32_t unit = TalkEncoderBlock(type);
  if (unit == 0) return;
  std::vector<uint8_t> work;
  {
    // Every encoder gets exactly its block: the captured audio is cut into whole
    // blocks and what is short of one waits for the next capture.
    COSAutoLock encode(m_csEncode);
    if (m_nCarryType != type) {
      m_carry.clear();
      m_nCarryType = type;
    }
    try {
      m_carry.insert(m_carry.end(), pcm, pcm + length);
    } catch (const std::bad_alloc&) {
      m_carry.clear();
      return;
    }
    const size_t whole = m_carry.size() / unit * unit;
    work.assign(m_carry.begin(), m_carry.begin() + static_cast<std::ptrdiff_t>(whole));
    m_carry.erase(m_carry.begin(), m_carry.begin() + static_cast<std::ptrdiff_t>(whole));
  }
  using Call = std::pair<const CTalkInfo*, std::thread::id>;
  std::vector<uint8_t> frame;
  std::vector<CTalkInfo*> sessions;
  const std::thread::id self = std::this_thread::get_id();
  for (size_t offset = 0; offset < work.size(); offset += unit) {
    if (!EncodeFrame(work.data() + offset, unit, &frame)) continue;
    // The host's callbacks run without the module lock (a host that guards its
    // callback with a lock of its own and sends from a flag-1 callback would otherwise
    // wait for this thread while this thread waits for it). A callback may stop
    // sessions, send or remove broadcast devices: walk a copy of the list and skip
    // sessions that have gone meanwhile; a session being called is marked, and its
    // close waits for the call to return.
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
        std::lock_guard<std::mutex> calling(m_mxCalling);
        try {
          m_calling.emplace_back(info, self);
        } catch (const std::bad_alloc&) {
          continue;  // unmarked, the session gets no call for this frame
        }
      }
      callback(reinterpret_cast<QVNET_HANDLE>(info), reinterpret_cast<const char*>(frame.data()),
               static_cast<uint32_t>(frame.size()), 0, user);
      {
        std::lock_guard<std::mutex> calling(m_mxCalling);
        const auto it = std::find(m_calling.begin(), m_calling.end(), Call(info, self));
        if (it != m_calling.end()) m_calling.erase(it);
      }
      m_cvCalling.notify_all();
    }
    {
      COSAutoLock lock(m_cs);
      for (CBroadcastInfo* info : m_lstBroadcast) {
        if (info->pChannel != nullptr) SendTalkData(info->pChannel, frame.data(), static_cast<int32_t>(frame.size()));
      }
    }
    m_dwFramesSent.fetch_add(1);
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
  QvSetLastError(QvErrorCode(QVNET_ERROR_INVALID_ARG));
  return QvErrorCode(QVNET_ERROR_INVALID_ARG);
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
  if (!ready) {
    QvSetLastError(QvErrorCode(QVNET_ERROR_AUDIO_ENCODE_NOT_INIT));
    return QvErrorCode(QVNET_ERROR_AUDIO_ENCODE_NOT_INIT);
  }
  if (pcm == nullptr || length == nullptr || out == nullptr || outLength == nullptr || *length == 0) {
    QvSetLastError(QvErrorCode(QVNET_ERROR_INVALID_ARG));
    return QvErrorCode(QVNET_ERROR_INVALID_ARG);
  }
  if (*length >= kAudioEncodeMaxInput) {
    *length = kAudioEncodeMaxInput;
    QvSetLastError(QvErrorCode(QVNET_ERROR_AUDIO_DATA_TOO_LONG));
    return QvErrorCode(QVNET_ERROR_AUDIO_DATA_TOO_LONG);
  }
  const uint32_t samples = *length / 2;
  if (*outLength < samples + 8) {
    *outLength = samples + 8;
    QvSetLastError(QvErrorCode(QVNET_ERROR_BUFFER_TOO_SMALL));
    return QvErrorCode(QVNET_ERROR_BUFFER_TOO_SMALL);
  }
  uint8_t* o = static_cast<uint8_t*>(out);
  const uint8_t* in = static_cast<const uint8_t*>(pcm);
  const uint8_t head[6] = {0x00, 0x00, 0x01, 0xF0, 0x07, 0x02};
  std::memcpy(o, head, sizeof head);
  o[6] = static_cast<uint8_t>(samples & 0xFF);
  o[7] = static_cast<uint8_t>(samples >> 8);
  for (uint32_t i = 0; i < samples; ++i) o[8 + i] = in[2 * i + 1];  // the sample's top 8 bits
  *outLength = samples + 8;
  *length = 0;
  return 0;
}
