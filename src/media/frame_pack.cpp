#include "media/frame_pack.h"

#include <atomic>
#include <climits>
#include <cstring>
#include <ctime>
#include <new>

#include <libdeflate.h>

const char kFrameMagic[4] = {'Q', 'V', 'A', 'V'};
const char kFrameTailMagic[4] = {'q', 'v', 'a', 'v'};

namespace {

// One counter for every writer of the process; the first frame carries 1.
std::atomic<uint32_t> g_frameSequence{0};

void PutU32(uint8_t* p, uint32_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
  p[2] = static_cast<uint8_t>(v >> 16);
  p[3] = static_cast<uint8_t>(v >> 24);
}

}  // namespace

PackedDateTime PackFrameDateTime(int year, int month, int day, int hour, int minute, int second) {
  if (year < 2000) return PackDateTime(2016, 1, 1, 1, 1, 1);
  return PackDateTime(static_cast<uint32_t>(year), static_cast<uint32_t>(month),
                      static_cast<uint32_t>(day), static_cast<uint32_t>(hour),
                      static_cast<uint32_t>(minute), static_cast<uint32_t>(second));
}

PackedDateTime PackFrameLocalTime() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
#if defined(_WIN32)
  localtime_s(&local, &now);
#else
  localtime_r(&now, &local);
#endif
  return PackFrameDateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                           local.tm_min, local.tm_sec);
}

uint32_t FrameCrc32(uint32_t crc, const void* data, uint32_t length) {
  // libdeflate computes this CRC (reflected 0xEDB88320, inverted before and after) with
  // carry-less multiplication where the processor has it.
  if (length == 0) return crc;
  return libdeflate_crc32(crc, data, length);
}

CFramePack::CFramePack()
    : m_dwFrameType(0),
      m_dwSubType(0),
      m_nCheckKind(kFrameCheckNone),
      m_nChannel(-1),
      m_byVideo0{0, 0, 0},
      m_byVideo1{0, 0, 0},
      m_byAudio{0, 0, 0},
      m_dwLastTime(0),
      m_dwExtFlags(0) {}

CFramePack::~CFramePack() = default;

void CFramePack::SetFrameInfo(int channel, uint32_t frameType, int checkKind) {
  m_nChannel = channel;
  m_dwFrameType = frameType;
  m_nCheckKind = checkKind;
}

void CFramePack::SetSubType(uint32_t subType) {
  if (m_dwFrameType == kFrameTypeSubtyped) m_dwSubType = subType;
}

void CFramePack::AddExtFlags(uint32_t flags) { m_dwExtFlags |= flags; }

void CFramePack::SetExtValues(uint32_t flag, const uint8_t* values) {
  if ((m_dwExtFlags & flag) == 0 || values == nullptr) return;
  uint8_t* target = nullptr;
  if (flag & kFrameExtVideo0) {
    target = m_byVideo0;
  } else if (flag & kFrameExtVideo1) {
    target = m_byVideo1;
  } else if (flag & kFrameExtAudio) {
    target = m_byAudio;
  }
  if (target != nullptr) std::memcpy(target, values, 3);
}

int CFramePack::GetExtLength() const {
  int length = 0;
  if (m_dwExtFlags & kFrameExtVideo0) length += 4;
  if (m_dwExtFlags & kFrameExtVideo1) length += 4;
  if (m_dwExtFlags & kFrameExtAudio) length += 4;
  if (m_nCheckKind != kFrameCheckNone) length += 8;
  return length;
}

int CFramePack::CalcCheckSum(const void* data, int length, int kind, uint32_t* sum) {
  if (data == nullptr || length <= 0 || sum == nullptr) return 0;
  const uint8_t* p = static_cast<const uint8_t*>(data);
  const uint32_t n = static_cast<uint32_t>(length);
  switch (kind) {
    case kFrameCheckSum: {
      uint32_t s = 0;
      for (uint32_t i = 0; i < n; ++i) s += p[i];
      *sum = s;
      return 1;
    }
    case kFrameCheckXor: {
      uint8_t x = 0;
      for (uint32_t i = 0; i < n; ++i) x ^= p[i];
      *sum = x;
      return 1;
    }
    case kFrameCheckCrc32:
      *sum = FrameCrc32(0, p, n);
      return 1;
    default:
      return 0;
  }
}

int CFramePack::PackFrame(const void* payload, int length, void* out, int* outLength) {
  // The clock is read only for a real write.
  const uint32_t now = out != nullptr ? PackFrameLocalTime() : 0;
  return PackFrameAt(payload, length, out, outLength, now);
}

int CFramePack::PackFrameAt(const void* payload, int length, void* out, int* outLength,
                            uint32_t packedTime) {
  if (outLength == nullptr) return -1;
  const bool sizeOnly = out == nullptr;
  if (!sizeOnly && (payload == nullptr || length <= 0 || *outLength == 0)) return -1;
  if (m_dwFrameType == 0) return -3;
  // A negative payload length, or one that would overflow the 32-bit length fields,
  // never makes a frame.
  if (length < 0) return -1;
  if (m_nCheckKind != kFrameCheckNone && m_nCheckKind != kFrameCheckSum &&
      m_nCheckKind != kFrameCheckXor && m_nCheckKind != kFrameCheckCrc32) {
    return -1;
  }
  const int extLength = GetExtLength();
  const int overhead = static_cast<int>(kFrameHeaderSize + kFrameTailSize) + extLength;
  if (length > INT_MAX - overhead) return -1;
  const int frameLength = overhead + length;
  if (sizeOnly) {
    *outLength = frameLength;
    return 0;
  }
  if (*outLength < frameLength) return -2;

  uint8_t* frame = static_cast<uint8_t*>(out);
  // Header and items start from zero; payload and tail are written whole below.
  std::memset(frame, 0, kFrameHeaderSize + static_cast<size_t>(extLength));

  // Header.
  std::memcpy(frame, kFrameMagic, 4);
  frame[4] = static_cast<uint8_t>(m_dwFrameType);
  frame[5] = m_dwFrameType == kFrameTypeSubtyped ? static_cast<uint8_t>(m_dwSubType) : 0;
  frame[6] = static_cast<uint8_t>(m_nChannel);
  frame[7] = 0;
  PutU32(frame + 8, g_frameSequence.fetch_add(1, std::memory_order_relaxed) + 1);
  PutU32(frame + 12, static_cast<uint32_t>(frameLength));
  m_dwLastTime = packedTime;
  PutU32(frame + 16, packedTime);
  frame[22] = static_cast<uint8_t>(extLength);
  uint32_t headerSum = 0;
  for (int i = 0; i < 23; ++i) headerSum += frame[i];
  frame[23] = static_cast<uint8_t>(headerSum);

  // Extension items. Without a check kind the enabled items are still written (the
  // extension length counts them), only the 0x88 item is left out.
  uint8_t* item = frame + kFrameHeaderSize;
  auto putItem = [&item](uint8_t code, const uint8_t* values) {
    item[0] = code;
    std::memcpy(item + 1, values, 3);
    item += 4;
  };
  if (m_dwExtFlags & kFrameExtVideo0) putItem(kFrameItemVideo0, m_byVideo0);
  if (m_dwExtFlags & kFrameExtVideo1) putItem(kFrameItemVideo1, m_byVideo1);
  if (m_dwExtFlags & kFrameExtAudio) putItem(kFrameItemAudio, m_byAudio);
  if (m_nCheckKind != kFrameCheckNone) {
    uint32_t check = 0;
    if (!CalcCheckSum(payload, length, m_nCheckKind, &check)) return -1;
    item[0] = kFrameItemCheck;
    PutU32(item + 1, check);
    item[5] = 0;
    item[6] = 0;
    item[7] = static_cast<uint8_t>(m_nCheckKind);
  }

  // Payload and tail.
  uint8_t* body = frame + kFrameHeaderSize + extLength;
  std::memcpy(body, payload, static_cast<size_t>(length));
  uint8_t* tail = body + length;
  std::memcpy(tail, kFrameTailMagic, 4);
  PutU32(tail + 4, static_cast<uint32_t>(frameLength));
  return frameLength;
}

AudioFramePacking PackAudioFrame(const uint8_t values[3], const uint8_t* payload, uint32_t length,
                                 std::vector<uint8_t>* frame, uint32_t maxLength) {
  AudioFramePacking result;
  if (frame == nullptr) return result;
  frame->clear();
  if (payload == nullptr || length == 0) return result;
  CFramePack pack;
  pack.AddExtFlags(kFrameExtAudio);
  pack.SetExtValues(kFrameExtAudio, values);
  pack.SetFrameInfo(0, kFrameTypeAudio, kFrameCheckCrc32);
  pack.PackFrame(payload, static_cast<int>(length), nullptr, &result.size);
  if (result.size <= 0 || static_cast<uint32_t>(result.size) > maxLength) return result;
  try {
    frame->assign(static_cast<size_t>(result.size), 0);
  } catch (const std::bad_alloc&) {
    return result;
  }
  int room = result.size;
  result.packed = pack.PackFrame(payload, static_cast<int>(length), frame->data(), &room);
  if (result.packed > 0)
    frame->resize(static_cast<size_t>(result.packed));
  else
    frame->clear();
  return result;
}
