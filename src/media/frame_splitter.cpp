#include "media/frame_splitter.h"

#include <cstring>
#include <new>
#include <vector>

#include "core/text_utils.h"
#include "media/frame_pack.h"

namespace {

constexpr uint32_t kRingMask = kFrameSplitterRingSize - 1;
static_assert((kFrameSplitterRingSize & kRingMask) == 0, "the ring size is a power of two");
// Largest frame the splitter accepts; it always fits the frame buffer.
constexpr uint32_t kMaxFrame = kFrameSplitterRingSize;
static_assert(kMaxFrame <= kFrameSplitterFrameBufferSize, "a whole frame fits the frame buffer");
// Extension areas longer than this are read as this long.
constexpr uint32_t kMaxExtLength = 44;

struct FrameSplitter {
  uint8_t* frameBuffer;  // receives a copy of each frame handed out
  uint32_t read;         // ring position of the oldest buffered byte
  uint32_t write;        // ring position of the next byte to store
  uint32_t count;        // bytes buffered
  uint8_t* ring;
};

uint32_t GetU32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
         (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

// Copies n buffered bytes starting offset bytes after the read position (offset + n must
// not exceed the byte count), in at most two pieces.
void CopyOut(const FrameSplitter* s, uint32_t offset, void* dst, uint32_t n) {
  const uint32_t pos = (s->read + offset) & kRingMask;
  const uint32_t first = n < kFrameSplitterRingSize - pos ? n : kFrameSplitterRingSize - pos;
  uint8_t* out = static_cast<uint8_t*>(dst);
  std::memcpy(out, s->ring + pos, first);
  if (n > first) std::memcpy(out + first, s->ring, n - first);
}

void Consume(FrameSplitter* s, uint32_t n) {
  s->read = (s->read + n) & kRingMask;
  s->count -= n;
}

// First match of the pattern in one contiguous piece, or null. Short patterns (the
// frame magic) jump between candidates of their first byte with memchr, which runs at
// memory speed over garbage; long ones use memmem, which stays linear.
const uint8_t* FindPattern(const uint8_t* hay, uint32_t n, const uint8_t* pattern,
                           uint32_t plen) {
  if (n < plen) return nullptr;
  if (plen > 16) {
    return static_cast<const uint8_t*>(memmem(hay, n, pattern, plen));
  }
  const uint8_t* p = hay;
  const uint8_t* const last = hay + (n - plen);  // the last possible start
  while (p <= last) {
    p = static_cast<const uint8_t*>(std::memchr(p, pattern[0], static_cast<size_t>(last - p) + 1));
    if (p == nullptr) return nullptr;
    if (std::memcmp(p + 1, pattern + 1, plen - 1) == 0) return p;
    ++p;
  }
  return nullptr;
}

// Offset from the read position of the first match of the pattern within the buffered
// bytes, or -1. The buffered bytes are at most two contiguous pieces; a match may start
// in the first and end in the second.
int FindInRing(const FrameSplitter* s, const uint8_t* pattern, uint32_t plen) {
  if (plen == 0 || plen > s->count) return -1;
  const uint32_t toEnd = kFrameSplitterRingSize - s->read;
  const uint32_t n1 = s->count < toEnd ? s->count : toEnd;
  const uint32_t n2 = s->count - n1;
  const uint8_t* p1 = s->ring + s->read;

  if (const uint8_t* hit = FindPattern(p1, n1, pattern, plen)) {
    return static_cast<int>(hit - p1);
  }
  if (n2 == 0) return -1;

  // Matches that straddle the end of the ring: search the last plen - 1 bytes of the
  // first piece joined to the first plen - 1 bytes of the second.
  const uint32_t tailTake = n1 < plen - 1 ? n1 : plen - 1;
  const uint32_t headTake = n2 < plen - 1 ? n2 : plen - 1;
  if (tailTake > 0 && headTake > 0 && tailTake + headTake >= plen) {
    uint8_t small[128];
    std::vector<uint8_t> large;
    uint8_t* joint = small;
    if (tailTake + headTake > sizeof(small)) {
      large.resize(tailTake + headTake);
      joint = large.data();
    }
    std::memcpy(joint, p1 + n1 - tailTake, tailTake);
    std::memcpy(joint + tailTake, s->ring, headTake);
    if (const uint8_t* hit = FindPattern(joint, tailTake + headTake, pattern, plen)) {
      return static_cast<int>(n1 - tailTake + (hit - joint));
    }
  }

  if (const uint8_t* hit = FindPattern(s->ring, n2, pattern, plen)) {
    return static_cast<int>(n1 + (hit - s->ring));
  }
  return -1;
}

// Reads the extension items of a frame in the frame buffer. Items are taken only when
// they lie wholly within the extension area; the 0x88 check item is stepped over whole;
// values are unsigned bytes. Any other byte (padding) advances one.
struct ExtValues {
  uint32_t width = 0, height = 0, encodeType = 0, frameRate = 0;
  uint32_t audioChannels = 0, sampleRate = 0;
};

ExtValues WalkExtensions(const uint8_t* ext, uint32_t extLength) {
  ExtValues v;
  uint32_t i = 0;
  while (i < extLength) {
    const uint8_t code = ext[i];
    const uint32_t room = extLength - i;
    if (code == kFrameItemVideo0 || code == kFrameItemVideo1 || code == kFrameItemAudio) {
      if (room < 4) break;
      const uint8_t* item = ext + i;
      if (code == kFrameItemVideo0) {
        v.width = item[2] * 8u;
        v.height = item[3] * 8u;
      } else if (code == kFrameItemVideo1) {
        v.encodeType = item[2];
        v.frameRate = item[3];
      } else {
        v.audioChannels = item[1];
        v.encodeType = item[2];
        v.sampleRate = item[3];
      }
      i += 4;
    } else if (code == kFrameItemCheck) {
      if (room < 8) break;
      i += 8;
    } else {
      ++i;
    }
  }
  return v;
}

}  // namespace

unsigned int CreateFrameSplitter(void** handle) {
  if (handle == nullptr) return kFrameSplitterNullHandle;
  *handle = nullptr;
  FrameSplitter* s = new (std::nothrow) FrameSplitter{};
  if (s == nullptr) return kFrameSplitterNoContext;
  s->frameBuffer = new (std::nothrow) uint8_t[kFrameSplitterFrameBufferSize];
  if (s->frameBuffer == nullptr) {
    delete s;
    return kFrameSplitterNoFrameBuffer;
  }
  s->ring = new (std::nothrow) uint8_t[kFrameSplitterRingSize];
  if (s->ring == nullptr) {
    delete[] s->frameBuffer;
    delete s;
    return kFrameSplitterNoRing;
  }
  *handle = s;
  return kFrameSplitterOk;
}

unsigned int DestroyFrameSplitter(void* handle) {
  if (handle == nullptr) return kFrameSplitterNullHandle;
  FrameSplitter* s = static_cast<FrameSplitter*>(handle);
  delete[] s->ring;
  delete[] s->frameBuffer;
  delete s;
  return kFrameSplitterOk;
}

unsigned int FrameSplitterInput(void* handle, const void* data, uint32_t length) {
  if (handle == nullptr) return kFrameSplitterNullHandle;
  if (data == nullptr) return kFrameSplitterNullData;
  if (length > kFrameSplitterRingSize) return kFrameSplitterTooLong;
  FrameSplitter* s = static_cast<FrameSplitter*>(handle);
  if (kFrameSplitterRingSize - s->count < length) {
    // A full ring drops what it holds rather than the new data.
    s->count = 0;
    s->read = s->write;
  }
  const uint32_t toEnd = kFrameSplitterRingSize - s->write;
  const uint8_t* in = static_cast<const uint8_t*>(data);
  if (length <= toEnd) {
    std::memcpy(s->ring + s->write, in, length);
  } else {
    std::memcpy(s->ring + s->write, in, toEnd);
    std::memcpy(s->ring, in + toEnd, length - toEnd);
  }
  s->write = (s->write + length) & kRingMask;
  s->count += length;
  return kFrameSplitterOk;
}

int FrameSplitterFind(void* handle, const void* pattern, uint32_t length) {
  if (handle == nullptr || pattern == nullptr) return -1;
  return FindInRing(static_cast<const FrameSplitter*>(handle),
                    static_cast<const uint8_t*>(pattern), length);
}

uint32_t FrameSplitterPeek(void* handle, void* out, uint32_t length) {
  if (handle == nullptr || out == nullptr) return 0;
  const FrameSplitter* s = static_cast<const FrameSplitter*>(handle);
  const uint32_t n = length < s->count ? length : s->count;
  CopyOut(s, 0, out, n);
  return n;
}

uint32_t FrameSplitterSkip(void* handle, uint32_t length) {
  if (handle == nullptr) return 0;
  FrameSplitter* s = static_cast<FrameSplitter*>(handle);
  const uint32_t n = length < s->count ? length : s->count;
  Consume(s, n);
  return n;
}

unsigned int FrameSplitterReset(void* handle) {
  if (handle == nullptr) return kFrameSplitterNullHandle;
  FrameSplitter* s = static_cast<FrameSplitter*>(handle);
  s->read = s->write = s->count = 0;
  return kFrameSplitterOk;
}

uint32_t FrameSplitterBuffered(void* handle) {
  return handle == nullptr ? 0 : static_cast<const FrameSplitter*>(handle)->count;
}

unsigned int FrameSplitterGetFrame(void* handle, QVNET_FRAME_INFO* info) {
  if (info != nullptr) std::memset(info, 0, sizeof(*info));
  if (handle == nullptr) return kFrameSplitterNullHandle;
  if (info == nullptr) return kFrameSplitterNullInfo;
  FrameSplitter* s = static_cast<FrameSplitter*>(handle);
  const uint8_t* magic = reinterpret_cast<const uint8_t*>(kFrameMagic);

  for (;;) {
    if (s->count < kFrameSplitterMinFrame) return kFrameSplitterNoFrame;

    // Resynchronise on the next magic; most calls find it at the read position.
    uint8_t header[kFrameHeaderSize];
    CopyOut(s, 0, header, 4);
    if (std::memcmp(header, magic, 4) != 0) {
      const int at = FindInRing(s, magic, 4);
      if (at < 0) {
        Consume(s, s->count - 4);
        return kFrameSplitterNoFrame;
      }
      Consume(s, static_cast<uint32_t>(at));
      if (s->count < kFrameSplitterMinFrame) return kFrameSplitterNoFrame;
    }

    CopyOut(s, 0, header, kFrameHeaderSize);
    const int32_t declared = static_cast<int32_t>(GetU32(header + 12));
    uint32_t frameLength = declared < static_cast<int32_t>(kFrameSplitterMinFrame)
                               ? kFrameSplitterMinFrame
                               : static_cast<uint32_t>(declared);
    if (frameLength > kMaxFrame) frameLength = kMaxFrame;
    uint32_t extLength = header[22];
    if (extLength > kMaxExtLength) extLength = kMaxExtLength;

    // A header whose extension area leaves no room for the tail can never be a frame:
    // give up its magic at once instead of waiting for its bytes.
    if (kFrameHeaderSize + extLength + kFrameTailSize > frameLength) {
      Consume(s, 4);
      continue;
    }
    if (s->count < frameLength) return kFrameSplitterIncomplete;

    // Test the tail in the ring before copying anything: a false magic costs only
    // these few bytes, never a copy of the length it declares.
    uint8_t tail[4];
    CopyOut(s, frameLength - kFrameTailSize, tail, 4);
    if (std::memcmp(tail, kFrameTailMagic, 4) != 0) {
      Consume(s, 4);
      continue;
    }

    uint8_t* frame = s->frameBuffer;
    CopyOut(s, 0, frame, frameLength);
    Consume(s, frameLength);

    info->pFrame = frame;
    info->pBody = frame + kFrameHeaderSize + extLength;
    info->dwFrameLength = frameLength;
    info->dwBodyLength = frameLength - (extLength + kFrameHeaderSize + kFrameTailSize);

    const uint32_t type = header[4];
    if (type != kFrameTypeAudio && type != kFrameTypeVideoI && type != kFrameTypeVideoP) {
      return kFrameSplitterOk;  // other frame types: kind 0, no further fields
    }
    const ExtValues ext = WalkExtensions(frame + kFrameHeaderSize, extLength);
    const QVNET_DATE_TIME when = UnpackDateTime(GetU32(header + 16));
    info->dwEncodeType = ext.encodeType;
    info->dwYear = when.dwYear - 2000;
    info->dwMonth = when.dwMonth;
    info->dwDay = when.dwDay;
    info->dwHour = when.dwHour;
    info->dwMinute = when.dwMinute;
    info->dwSecond = when.dwSecond;
    if (type == kFrameTypeAudio) {
      info->dwKind = 2;
      info->dwAudioChannels = ext.audioChannels;
      info->dwSampleRate = ext.sampleRate;
    } else if (type == kFrameTypeVideoI) {
      info->dwKind = 1;
      info->dwSubType = 1;
      info->dwFrameRate = ext.frameRate;
      info->dwWidth = ext.width;
      info->dwHeight = ext.height;
    } else {
      info->dwKind = 1;
      info->dwSubType = 2;
    }
    return kFrameSplitterOk;
  }
}
