// Test support: builds media frames and realistic streams of them with CFramePack.
//
//   qvtest::FrameDesc desc;             // one frame, by hand
//   desc.type = kFrameTypeVideoI; ...
//   std::vector<uint8_t> f = qvtest::PackOne(desc, payload);
//
//   qvtest::FrameStreamOptions o;       // a stream: I/P video at a frame rate and bit
//   o.seconds = 2;                      // rate, with audio frames interleaved
//   qvtest::FrameStream s = qvtest::MakeFrameStream(o);
//   // s.bytes is the wire form, s.frames what a reader should find in it.
#pragma once

#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "media/frame_pack.h"

namespace qvtest {

// One frame to write.
struct FrameDesc {
  uint32_t type = kFrameTypeAudio;
  uint32_t subType = 0;  // type 0xF1 only
  int channel = 0;
  int checkKind = kFrameCheckCrc32;
  uint32_t extFlags = 0;  // kFrameExt* bits
  uint8_t video0[3] = {0, 0, 0};  // item 0x80: -, width / 8, height / 8
  uint8_t video1[3] = {0, 0, 0};  // item 0x81: -, encode type, frame rate
  uint8_t audio[3] = {0, 0, 0};   // item 0x83: channels, encode type, sample-rate code
  uint32_t packedTime = PackFrameDateTime(2026, 3, 14, 10, 20, 30);
};

// What a reader should see for one frame of a stream.
struct StreamFrame {
  uint32_t type = 0;
  uint32_t offset = 0;      // of the frame's magic within the stream
  uint32_t length = 0;      // whole frame
  uint32_t extLength = 0;
  uint32_t bodyLength = 0;
  uint32_t packedTime = 0;
  uint32_t width = 0, height = 0, frameRate = 0;  // video I frames
  uint32_t encodeType = 0;
  uint32_t audioChannels = 0, sampleRate = 0;  // audio frames
};

inline void ConfigurePack(CFramePack& pack, const FrameDesc& desc) {
  pack.SetFrameInfo(desc.channel, desc.type, desc.checkKind);
  pack.SetSubType(desc.subType);
  pack.AddExtFlags(desc.extFlags);
  pack.SetExtValues(kFrameExtVideo0, desc.video0);
  pack.SetExtValues(kFrameExtVideo1, desc.video1);
  pack.SetExtValues(kFrameExtAudio, desc.audio);
}

// The wire form of one frame; throws when CFramePack refuses it.
inline std::vector<uint8_t> PackOne(const FrameDesc& desc, const std::vector<uint8_t>& payload) {
  CFramePack pack;
  ConfigurePack(pack, desc);
  int size = 0;
  if (pack.PackFrameAt(payload.data(), static_cast<int>(payload.size()), nullptr, &size,
                       desc.packedTime) != 0) {
    throw std::runtime_error("PackOne: size-only pack failed");
  }
  std::vector<uint8_t> out(static_cast<size_t>(size));
  if (pack.PackFrameAt(payload.data(), static_cast<int>(payload.size()), out.data(), &size,
                       desc.packedTime) != size) {
    throw std::runtime_error("PackOne: pack failed");
  }
  return out;
}

// Small deterministic generator (xorshift64*), so streams are the same on every run.
class Rng {
 public:
  explicit Rng(uint64_t seed) : m_state(seed ? seed : 0x9E3779B97F4A7C15ull) {}
  uint64_t Next() {
    m_state ^= m_state >> 12;
    m_state ^= m_state << 25;
    m_state ^= m_state >> 27;
    return m_state * 0x2545F4914F6CDD1Dull;
  }
  uint32_t Below(uint32_t n) { return n ? static_cast<uint32_t>(Next() % n) : 0; }
  void Fill(uint8_t* p, size_t n) {
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
      const uint64_t v = Next();
      std::memcpy(p + i, &v, 8);
    }
    if (i < n) {
      const uint64_t v = Next();
      std::memcpy(p + i, &v, n - i);
    }
  }

 private:
  uint64_t m_state;
};

inline std::vector<uint8_t> RandomBytes(Rng& rng, size_t n) {
  std::vector<uint8_t> v(n);
  rng.Fill(v.data(), n);
  return v;
}

struct FrameStreamOptions {
  double seconds = 1.0;
  uint32_t frameRate = 25;          // video frames per second
  uint32_t bitRate = 2000000;       // video bits per second
  uint32_t gop = 25;                // one I frame every gop frames
  uint32_t iFrameWeight = 6;        // an I frame is this many times a P frame
  uint32_t width = 1280;            // a multiple of 8, at most 2040
  uint32_t height = 720;
  uint8_t videoEncodeType = 2;
  bool audio = true;
  uint32_t audioFramesPerSecond = 25;
  uint32_t audioPayload = 320;      // 40 ms of 8 kHz G.711
  uint8_t audioChannels = 1;
  uint8_t audioEncodeType = 14;
  uint8_t audioRateCode = 2;
  int checkKind = kFrameCheckCrc32;
  int channel = 0;
  uint64_t seed = 1;
  // Start of the stream's clock; seconds carry into minutes and hours.
  int year = 2026, month = 3, day = 14, hour = 10, minute = 20, second = 30;
};

struct FrameStream {
  std::vector<uint8_t> bytes;
  std::vector<StreamFrame> frames;
};

inline uint32_t StreamClock(const FrameStreamOptions& o, uint32_t elapsedSeconds) {
  uint32_t s = static_cast<uint32_t>(o.second) + elapsedSeconds;
  uint32_t m = static_cast<uint32_t>(o.minute) + s / 60;
  uint32_t h = static_cast<uint32_t>(o.hour) + m / 60;
  return PackFrameDateTime(o.year, o.month, o.day, static_cast<int>(h % 24), static_cast<int>(m % 60),
                      static_cast<int>(s % 60));
}

// Appends one frame to the stream and records what a reader should find.
inline void AppendFrame(FrameStream& stream, const FrameDesc& desc,
                        const std::vector<uint8_t>& payload) {
  const std::vector<uint8_t> f = PackOne(desc, payload);
  StreamFrame e;
  e.type = desc.type;
  e.offset = static_cast<uint32_t>(stream.bytes.size());
  e.length = static_cast<uint32_t>(f.size());
  e.extLength = f[22];
  e.bodyLength = static_cast<uint32_t>(payload.size());
  e.packedTime = desc.packedTime;
  if (desc.type == kFrameTypeVideoI) {
    if (desc.extFlags & kFrameExtVideo0) {
      e.width = desc.video0[1] * 8u;
      e.height = desc.video0[2] * 8u;
    }
    if (desc.extFlags & kFrameExtVideo1) e.frameRate = desc.video1[2];
  }
  if ((desc.type == kFrameTypeVideoI || desc.type == kFrameTypeVideoP) &&
      (desc.extFlags & kFrameExtVideo1)) {
    e.encodeType = desc.video1[1];
  }
  if (desc.type == kFrameTypeAudio && (desc.extFlags & kFrameExtAudio)) {
    e.audioChannels = desc.audio[0];
    e.encodeType = desc.audio[1];
    e.sampleRate = desc.audio[2];
  }
  stream.frames.push_back(e);
  stream.bytes.insert(stream.bytes.end(), f.begin(), f.end());
}

// A stream of I and P video frames (I frames carry items 0x80 and 0x81, P frames 0x81)
// with audio frames (item 0x83) interleaved by time. Frame sizes follow the bit rate,
// varying by up to a fifth around their mean.
inline FrameStream MakeFrameStream(const FrameStreamOptions& o) {
  FrameStream stream;
  Rng rng(o.seed);
  const uint32_t gop = o.gop ? o.gop : 1;
  const double bytesPerGop = o.bitRate / 8.0 * gop / (o.frameRate ? o.frameRate : 1);
  const double pSize = bytesPerGop / (o.iFrameWeight + gop - 1);
  const uint32_t videoFrames = static_cast<uint32_t>(o.seconds * o.frameRate);
  const uint32_t audioFrames = o.audio ? static_cast<uint32_t>(o.seconds * o.audioFramesPerSecond) : 0;

  uint32_t v = 0, a = 0;
  while (v < videoFrames || a < audioFrames) {
    // Next by time: video frame v at v / frameRate, audio frame a at a / audio rate.
    const bool takeVideo =
        v < videoFrames &&
        (a >= audioFrames ||
         static_cast<uint64_t>(v) * o.audioFramesPerSecond <= static_cast<uint64_t>(a) * o.frameRate);
    FrameDesc desc;
    desc.channel = o.channel;
    desc.checkKind = o.checkKind;
    if (takeVideo) {
      const bool isI = v % gop == 0;
      double mean = isI ? pSize * o.iFrameWeight : pSize;
      double jitter = 0.8 + 0.4 * (rng.Below(1000) / 1000.0);
      uint32_t size = static_cast<uint32_t>(mean * jitter);
      if (size < 16) size = 16;
      desc.type = isI ? kFrameTypeVideoI : kFrameTypeVideoP;
      desc.extFlags = kFrameExtVideo1 | (isI ? kFrameExtVideo0 : 0);
      desc.video0[1] = static_cast<uint8_t>(o.width / 8);
      desc.video0[2] = static_cast<uint8_t>(o.height / 8);
      desc.video1[1] = o.videoEncodeType;
      desc.video1[2] = static_cast<uint8_t>(o.frameRate);
      desc.packedTime = StreamClock(o, v / (o.frameRate ? o.frameRate : 1));
      AppendFrame(stream, desc, RandomBytes(rng, size));
      ++v;
    } else {
      desc.type = kFrameTypeAudio;
      desc.extFlags = kFrameExtAudio;
      desc.audio[0] = o.audioChannels;
      desc.audio[1] = o.audioEncodeType;
      desc.audio[2] = o.audioRateCode;
      desc.packedTime = StreamClock(o, a / (o.audioFramesPerSecond ? o.audioFramesPerSecond : 1));
      AppendFrame(stream, desc, RandomBytes(rng, o.audioPayload));
      ++a;
    }
  }
  return stream;
}

}  // namespace qvtest
