// CTalkSender: local capture's queue, the send thread, the encoders of the send path
// and the 8-bit audio packet encoder.
#include "media/talk_send.h"

#include <cstring>
#include <new>
#include <utility>

#include "core/last_error.h"
#include "media/audio_g711.h"
#include "media/frame_pack.h"
#include "platform/debug_output.h"

namespace {

constexpr uint32_t kAudioEncodeMaxInput = 131054;
constexpr uint32_t kIdlePollMs = 10;

int32_t Fail(uint32_t code) {
  QvSetLastError(QvErrorCode(code));
  return QvErrorCode(code);
}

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

int32_t PackAudio8Bit(const void* pcm, uint32_t* length, void* out, uint32_t* outLength) {
  if (pcm == nullptr || length == nullptr || out == nullptr || outLength == nullptr || *length == 0)
    return Fail(QVNET_ERROR_INVALID_ARG);
  if (*length >= kAudioEncodeMaxInput) {
    *length = kAudioEncodeMaxInput;
    return Fail(QVNET_ERROR_AUDIO_DATA_TOO_LONG);
  }
  const uint32_t samples = *length / 2;
  if (*outLength < samples + 8) {
    *outLength = samples + 8;
    return Fail(QVNET_ERROR_BUFFER_TOO_SMALL);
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

CTalkSender::CTalkSender(Delivery deliver) : m_deliver(std::move(deliver)) {
  std::memset(&m_g726State, 0, sizeof m_g726State);
  HI_VOICE_EncReset(&m_g726State, HI_VOICE_MODE_G726_16K);
}

CTalkSender::~CTalkSender() {
  StopThread();
  CloseEncoders();
}

bool CTalkSender::OpenEncoders() {
  COSAutoLock encode(m_csEncode);
  if (m_pAmrState == nullptr && AMR_Encode_Init(&m_pAmrState, 0) != 0) {
    m_pAmrState = nullptr;
    return false;
  }
  return true;
}

void CTalkSender::CloseEncoders() {
  COSAutoLock encode(m_csEncode);
  AMR_Encode_Exit(&m_pAmrState);
}

// ---- the capture queue -----------------------------------------------------------------

void CTalkSender::ClearQueue() {
  COSAutoLock lock(m_csQueue);
  m_queue.clear();
}

void QVPLAY_CALL CTalkSender::CaptureCallBack(const char* pcm, int32_t length, void* user) {
  if (pcm == nullptr || length <= 0 || user == nullptr) return;
  CTalkSender* sender = static_cast<CTalkSender*>(user);
  COSAutoLock lock(sender->m_csQueue);
  try {
    // A send thread that falls behind loses the oldest audio, not memory.
    if (sender->m_queue.size() >= kMaxQueuedBlocks) {
      sender->m_queue.pop_front();
      sender->m_dwDropped.fetch_add(1);
    }
    sender->m_queue.emplace_back(reinterpret_cast<const uint8_t*>(pcm),
                                 reinterpret_cast<const uint8_t*>(pcm) + length);
  } catch (const std::bad_alloc&) {
    sender->m_dwDropped.fetch_add(1);
  }
}

// ---- the send thread -------------------------------------------------------------------

bool CTalkSender::StartThread() {
  COSAutoLock threadLock(m_csThread);
  if (m_sendThread.IsValid() && m_sendThread.Wait(0) == OS_WAIT_OBJECT_0) {
    // A thread asked to stop from its own delivery has ended since: forget it.
    m_sendThread.Close();
  }
  if (m_sendThread.IsValid()) return true;
  m_bStopSend = 0;
  return m_sendThread.Create(&CTalkSender::SendThread, this) == 0;
}

uint32_t CTalkSender::SendThread(void* arg) {
  static_cast<CTalkSender*>(arg)->SendLoop();
  return 0;
}

void CTalkSender::SendLoop() {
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

bool CTalkSender::IsThreadRunning() {
  COSAutoLock lock(m_csThread);
  return m_sendThread.IsValid() && m_sendThread.Wait(0) != OS_WAIT_OBJECT_0;
}

void CTalkSender::StopThread() {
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

// ---- encoding -----------------------------------------------------------------------------

bool CTalkSender::EncodeFrame(const uint8_t* pcm, uint32_t length, std::vector<uint8_t>* frame) {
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
  const AudioFramePacking packing = PackAudioFrame(item, payload, payloadLength, frame);
  if (packing.packed < 0) QvDebugOutputF("PackFrame err, return %d\n", packing.packed);
  return packing.Written();
}

void CTalkSender::SendAudio(const uint8_t* pcm, uint32_t length) {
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
  std::vector<uint8_t> frame;
  for (size_t offset = 0; offset < work.size(); offset += unit) {
    if (!EncodeFrame(work.data() + offset, unit, &frame)) continue;
    m_deliver(frame);
    m_dwFramesSent.fetch_add(1);
  }
}
