// The media frame format as the stand-ins write and read it, on their own (the
// stand-ins do not link the library).
//
// A frame (little-endian):
//   header, 24 bytes: "QVAV", type, subtype, channel, 0, u32 sequence, u32 total
//     length, u32 packed time, u16 0, u8 extension length, u8 header checksum (low
//     byte of the sum of bytes 0 to 22)
//   extension items: 0x80 (-, width / 8, height / 8), 0x81 (-, encode type, frame
//     rate), 0x83 (channels, encode type, sample-rate code), each code + 3 bytes,
//     then 0x88 + u32 CRC-32 of the payload + 0, 0, 2
//   payload
//   tail, 8 bytes: "qvav" + u32 total length
//
// FrameCutter takes a byte stream in chunks of any size and hands out whole frames;
// bytes that are no frame are skipped, and nothing it is given is trusted: every
// length is checked against what it holds.
#ifndef QVSIM_COMMON_QVAV_FRAME_H
#define QVSIM_COMMON_QVAV_FRAME_H

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <vector>

#include <libdeflate.h>

#include "common/byte_fields.h"

namespace qvav {

constexpr uint8_t kTypeVideoI = 0xFD;
constexpr uint8_t kTypeVideoP = 0xFC;
constexpr uint8_t kTypeAudio = 0xF0;

constexpr uint32_t kHeaderSize = 24;
constexpr uint32_t kTailSize = 8;
constexpr uint32_t kMinFrame = kHeaderSize + kTailSize;
// The largest frame the stand-ins write or accept.
constexpr uint32_t kMaxFrame = 4u << 20;

using qvbytes::load_u32;
using qvbytes::store_u32;

// The CRC-32 of the 0x88 item (reflected 0xEDB88320, as zlib computes it).
inline uint32_t crc32(const uint8_t* p, size_t n) { return n ? libdeflate_crc32(0, p, n) : 0; }

// Bits 31-26 year - 2000, 25-22 month, 21-17 day, 16-12 hour, 11-6 minute, 5-0 second.
inline uint32_t pack_time(int year, int month, int day, int hour, int minute, int second) {
  if (year < 2000) return pack_time(2016, 1, 1, 1, 1, 1);
  return (static_cast<uint32_t>(year - 2000) & 0x3F) << 26 |
         (static_cast<uint32_t>(month) & 0xF) << 22 | (static_cast<uint32_t>(day) & 0x1F) << 17 |
         (static_cast<uint32_t>(hour) & 0x1F) << 12 | (static_cast<uint32_t>(minute) & 0x3F) << 6 |
         (static_cast<uint32_t>(second) & 0x3F);
}
inline uint32_t local_time_now() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  return pack_time(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min,
                   tm.tm_sec);
}

// What goes into one frame.
struct FrameDesc {
  uint8_t type = kTypeAudio;
  uint8_t channel = 0;
  uint32_t sequence = 0;
  uint32_t packed_time = 0;
  // Video: item 0x80 on I frames, 0x81 on every video frame.
  uint32_t width = 0, height = 0;  // multiples of 8, at most 2040
  uint8_t video_encode = 2, frame_rate = 25;
  // Audio: item 0x83.
  uint8_t audio_channels = 1, audio_encode = 14, audio_rate_code = 0;
};

// Appends one frame with the given payload to out.
inline void append_frame(std::vector<uint8_t>& out, const FrameDesc& d, const uint8_t* payload,
                         uint32_t length) {
  uint8_t ext[20];
  uint32_t ext_len = 0;
  auto item = [&](uint8_t code, uint8_t a, uint8_t b, uint8_t c) {
    ext[ext_len++] = code;
    ext[ext_len++] = a;
    ext[ext_len++] = b;
    ext[ext_len++] = c;
  };
  if (d.type == kTypeVideoI)
    item(0x80, 0, static_cast<uint8_t>(d.width / 8), static_cast<uint8_t>(d.height / 8));
  if (d.type == kTypeVideoI || d.type == kTypeVideoP) item(0x81, 0, d.video_encode, d.frame_rate);
  if (d.type == kTypeAudio) item(0x83, d.audio_channels, d.audio_encode, d.audio_rate_code);
  ext[ext_len++] = 0x88;
  store_u32(ext + ext_len, crc32(payload, length));
  ext_len += 4;
  ext[ext_len++] = 0;
  ext[ext_len++] = 0;
  ext[ext_len++] = 2;

  const uint32_t total = kHeaderSize + ext_len + length + kTailSize;
  const size_t at = out.size();
  out.resize(at + total);
  uint8_t* f = out.data() + at;
  std::memset(f, 0, kHeaderSize);
  std::memcpy(f, "QVAV", 4);
  f[4] = d.type;
  f[6] = d.channel;
  store_u32(f + 8, d.sequence);
  store_u32(f + 12, total);
  store_u32(f + 16, d.packed_time);
  f[22] = static_cast<uint8_t>(ext_len);
  uint32_t sum = 0;
  for (int i = 0; i < 23; ++i) sum += f[i];
  f[23] = static_cast<uint8_t>(sum);
  std::memcpy(f + kHeaderSize, ext, ext_len);
  if (length) std::memcpy(f + kHeaderSize + ext_len, payload, length);
  std::memcpy(f + total - kTailSize, "qvav", 4);
  store_u32(f + total - 4, total);
}

// One frame as read back: pointers into the cutter's buffer, valid until its next call.
struct Frame {
  const uint8_t* data = nullptr;  // the whole frame
  uint32_t length = 0;
  const uint8_t* payload = nullptr;
  uint32_t payload_length = 0;
  uint8_t type = 0;
  uint8_t channel = 0;
  uint32_t sequence = 0;
  uint32_t packed_time = 0;
  uint32_t width = 0, height = 0;
  uint32_t video_encode = 0, frame_rate = 0;
  uint32_t audio_channels = 0, audio_encode = 0, audio_rate_code = 0;
};

// Cuts a stream of frames out of chunks of any size.
class FrameCutter {
 public:
  // Appends a chunk. Beyond kMaxFrame * 2 buffered bytes without a whole frame the
  // oldest bytes are dropped.
  void input(const uint8_t* data, size_t size) {
    if (!data || !size) return;
    compact();
    buf_.insert(buf_.end(), data, data + size);
    if (buf_.size() - pos_ > 2 * static_cast<size_t>(kMaxFrame)) {
      pos_ = buf_.size() - 2 * static_cast<size_t>(kMaxFrame);
      ++dropped_;
    }
  }
  // The next whole frame; false when none is complete yet.
  bool next(Frame* out) {
    for (;;) {
      const size_t avail = buf_.size() - pos_;
      if (avail < kMinFrame) return false;
      const uint8_t* p = buf_.data() + pos_;
      const size_t magic = find_magic(p, avail);
      if (magic == kNone) {
        pos_ += avail - 3;  // keep what may begin a magic
        return false;
      }
      if (magic) {
        pos_ += magic;
        ++dropped_;
        continue;
      }
      const uint32_t total = load_u32(p + 12);
      const uint32_t ext_len = p[22];
      if (total < kMinFrame + ext_len || total > kMaxFrame) {
        pos_ += 4;  // no frame can start here
        ++dropped_;
        continue;
      }
      if (avail < total) return false;
      if (std::memcmp(p + total - kTailSize, "qvav", 4) != 0 || load_u32(p + total - 4) != total) {
        pos_ += 4;
        ++dropped_;
        continue;
      }
      Frame f;
      f.data = p;
      f.length = total;
      f.type = p[4];
      f.channel = p[6];
      f.sequence = load_u32(p + 8);
      f.packed_time = load_u32(p + 16);
      f.payload = p + kHeaderSize + ext_len;
      f.payload_length = total - kHeaderSize - ext_len - kTailSize;
      // Items: code + three bytes; 0x88 carries seven bytes after its code.
      uint32_t i = 0;
      const uint8_t* e = p + kHeaderSize;
      while (i < ext_len) {
        const uint8_t code = e[i];
        const uint32_t item = code == 0x88 ? 8 : 4;
        if (code < 0x80 || i + item > ext_len) break;
        if (code == 0x80) {
          f.width = e[i + 2] * 8u;
          f.height = e[i + 3] * 8u;
        } else if (code == 0x81) {
          f.video_encode = e[i + 2];
          f.frame_rate = e[i + 3];
        } else if (code == 0x83) {
          f.audio_channels = e[i + 1];
          f.audio_encode = e[i + 2];
          f.audio_rate_code = e[i + 3];
        }
        i += item;
      }
      pos_ += total;
      *out = f;
      return true;
    }
  }
  void clear() {
    buf_.clear();
    pos_ = 0;
  }
  size_t buffered() const { return buf_.size() - pos_; }
  // Times bytes were skipped because they were no frame.
  uint64_t dropped() const { return dropped_; }

 private:
  static constexpr size_t kNone = static_cast<size_t>(-1);
  static size_t find_magic(const uint8_t* p, size_t n) {
    for (size_t i = 0; i + 4 <= n; ++i)
      if (p[i] == 'Q' && p[i + 1] == 'V' && p[i + 2] == 'A' && p[i + 3] == 'V') return i;
    return kNone;
  }
  void compact() {
    if (pos_ == 0) return;
    if (pos_ >= buf_.size()) {
      buf_.clear();
    } else if (pos_ > (1u << 16) && pos_ * 2 > buf_.size()) {
      buf_.erase(buf_.begin(), buf_.begin() + static_cast<std::ptrdiff_t>(pos_));
    } else {
      return;
    }
    pos_ = 0;
  }

  std::vector<uint8_t> buf_;
  size_t pos_ = 0;
  uint64_t dropped_ = 0;
};

}  // namespace qvav

#endif  // QVSIM_COMMON_QVAV_FRAME_H
