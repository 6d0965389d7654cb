#include "media/audio_wav_reader.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>

#include "media/audio_convert.h"

namespace {

constexpr uint64_t kMaxWavFile = 1ull << 30;  // files beyond 1 GiB are not taken
constexpr uint64_t kMinAudioBytes = 100;
// A block coding holds at most this many frames per byte (2-bit codings: 4).
constexpr uint32_t kMaxFramesPerByte = 8;

// The bytes of one sample of a coding whose samples all have one size, or 0 for a
// block coding.
uint32_t SampleBytes(int subtype) {
  switch (subtype) {
    case SF_FORMAT_PCM_S8:
    case SF_FORMAT_PCM_U8:
    case SF_FORMAT_ULAW:
    case SF_FORMAT_ALAW: return 1;
    case SF_FORMAT_PCM_16: return 2;
    case SF_FORMAT_PCM_24: return 3;
    case SF_FORMAT_PCM_32:
    case SF_FORMAT_FLOAT: return 4;
    case SF_FORMAT_DOUBLE: return 8;
    default: return 0;
  }
}

uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t Le32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}

}  // namespace

// libsndfile reads the image through these.
struct WavVirtualIo {
  static sf_count_t Length(void* user) { return static_cast<sf_count_t>(static_cast<CWavReader*>(user)->m_image.size()); }
  static sf_count_t Seek(sf_count_t offset, int whence, void* user) {
    CWavReader* r = static_cast<CWavReader*>(user);
    sf_count_t base = 0;
    if (whence == SEEK_CUR) base = static_cast<sf_count_t>(r->m_pos);
    if (whence == SEEK_END) base = static_cast<sf_count_t>(r->m_image.size());
    const sf_count_t to = base + offset;
    if (to < 0 || to > static_cast<sf_count_t>(r->m_image.size())) return -1;
    r->m_pos = static_cast<size_t>(to);
    return to;
  }
  static sf_count_t Read(void* ptr, sf_count_t count, void* user) {
    CWavReader* r = static_cast<CWavReader*>(user);
    if (count <= 0) return 0;
    const size_t left = r->m_image.size() - r->m_pos;
    const size_t n = static_cast<size_t>(count) < left ? static_cast<size_t>(count) : left;
    std::memcpy(ptr, r->m_image.data() + r->m_pos, n);
    r->m_pos += n;
    return static_cast<sf_count_t>(n);
  }
  static sf_count_t Write(const void*, sf_count_t, void*) { return 0; }
  static sf_count_t Tell(void* user) { return static_cast<sf_count_t>(static_cast<CWavReader*>(user)->m_pos); }
};

CWavReader::~CWavReader() { Close(); }

void CWavReader::Close() {
  if (m_sndfile != nullptr) sf_close(static_cast<SNDFILE*>(m_sndfile));
  m_sndfile = nullptr;
}

WavOpen CWavReader::Open(const char* path) {
  Close();
  if (path == nullptr) return WavOpen::kNoFile;
  FILE* f = std::fopen(path, "rb");
  if (f == nullptr) return WavOpen::kNoFile;
  WavOpen result = WavOpen::kOk;
  if (std::fseek(f, 0, SEEK_END) != 0) result = WavOpen::kNoFile;
  const long size = result == WavOpen::kOk ? std::ftell(f) : -1;
  if (size < 0 || static_cast<uint64_t>(size) > kMaxWavFile || std::fseek(f, 0, SEEK_SET) != 0) {
    result = size > 0 ? WavOpen::kRefused : WavOpen::kNoFile;
  } else {
    try {
      m_image.resize(static_cast<size_t>(size));
    } catch (const std::bad_alloc&) {
      result = WavOpen::kRefused;
    }
    if (result == WavOpen::kOk && !m_image.empty() && std::fread(m_image.data(), 1, m_image.size(), f) != m_image.size())
      result = WavOpen::kNoFile;
  }
  std::fclose(f);
  if (result != WavOpen::kOk) return result;
  return ParseAndOpen();
}

WavOpen CWavReader::OpenMemory(const uint8_t* data, size_t size) {
  Close();
  if (data == nullptr && size != 0) return WavOpen::kNotWav;
  try {
    m_image.assign(data, data + size);
  } catch (const std::bad_alloc&) {
    return WavOpen::kRefused;
  }
  return ParseAndOpen();
}

WavOpen CWavReader::ParseAndOpen() {
  m_frameBytes = 0;
  const uint8_t* p = m_image.data();
  const size_t n = m_image.size();
  if (n < 12 || std::memcmp(p, "RIFF", 4) != 0 || std::memcmp(p + 8, "WAVE", 4) != 0) return WavOpen::kNotWav;
  bool haveFmt = false, haveData = false;
  // Walk the chunks: an id, a length, the body padded to an even length.
  size_t at = 12;
  while (at + 8 <= n) {
    const uint32_t chunk = Le32(p + at + 4);
    const size_t body = at + 8;
    const size_t avail = n - body;
    if (std::memcmp(p + at, "fmt ", 4) == 0) {
      if (chunk < 16 || avail < 16) return WavOpen::kNotWav;
      m_format.formatTag = Le16(p + body);
      m_format.channels = Le16(p + body + 2);
      m_format.sampleRate = Le32(p + body + 4);
      m_format.bytesPerSecond = Le32(p + body + 8);
      m_format.blockAlign = Le16(p + body + 12);
      m_format.bitsPerSample = Le16(p + body + 14);
      haveFmt = true;
    } else if (std::memcmp(p + at, "data", 4) == 0) {
      // A data chunk longer than the file (a truncated file) holds what is there.
      m_dataBytes = chunk < avail ? chunk : avail;
      haveData = true;
      break;
    }
    const uint64_t next = static_cast<uint64_t>(body) + chunk + (chunk & 1u);
    if (next > n) break;
    at = static_cast<size_t>(next);
  }
  if (!haveFmt || !haveData) return WavOpen::kNotWav;
  if (m_format.bytesPerSecond == 0) return WavOpen::kNoByteRate;
  if (m_dataBytes < kMinAudioBytes) return WavOpen::kTooShort;
  if (!IsAudioSampleRate(m_format.sampleRate) || m_format.blockAlign == 0) return WavOpen::kRefused;

  SF_VIRTUAL_IO io = {&WavVirtualIo::Length, &WavVirtualIo::Seek, &WavVirtualIo::Read, &WavVirtualIo::Write,
                      &WavVirtualIo::Tell};
  SF_INFO info;
  std::memset(&info, 0, sizeof info);
  m_pos = 0;
  SNDFILE* file = sf_open_virtual(&io, SFM_READ, &info, this);
  if (file == nullptr) return WavOpen::kRefused;
  const int major = info.format & SF_FORMAT_TYPEMASK;
  const uint32_t sampleBytes = SampleBytes(info.format & SF_FORMAT_SUBMASK);
  // Samples of one size come in frames of one sample per channel: a block alignment
  // of anything else is no such audio.
  const bool alignOk = sampleBytes == 0 || m_format.blockAlign == static_cast<uint32_t>(info.channels) * sampleBytes;
  if ((major != SF_FORMAT_WAV && major != SF_FORMAT_WAVEX) || info.channels < 1 || info.channels > 8 ||
      info.samplerate < 1 || !IsAudioSampleRate(static_cast<uint32_t>(info.samplerate)) || !alignOk) {
    sf_close(file);
    return WavOpen::kRefused;
  }
  m_sndfile = file;
  m_frameBytes = sampleBytes * static_cast<uint32_t>(info.channels);
  m_channels = static_cast<uint16_t>(info.channels);
  m_rate = static_cast<uint32_t>(info.samplerate);
  m_frames = info.frames > 0 ? static_cast<uint64_t>(info.frames) : 0;
  return WavOpen::kOk;
}

size_t CWavReader::ReadFrames(int16_t* out, size_t frames) {
  if (m_sndfile == nullptr || out == nullptr || frames == 0) return 0;
  const sf_count_t got = sf_readf_short(static_cast<SNDFILE*>(m_sndfile), out, static_cast<sf_count_t>(frames));
  return got > 0 ? static_cast<size_t>(got) : 0;
}

size_t CWavReader::FramesForBytes(uint32_t bytes) const {
  if (m_frameBytes != 0) return std::max<size_t>(1, bytes / m_frameBytes);
  if (m_frames == 0 || m_dataBytes == 0) return 1;
  const double perByte = static_cast<double>(m_frames) / static_cast<double>(m_dataBytes);
  const double frames = std::min(std::floor(perByte * bytes), static_cast<double>(bytes) * kMaxFramesPerByte);
  return std::max<size_t>(1, static_cast<size_t>(frames));
}

uint64_t CWavReader::BytesForFrames(size_t frames) const {
  if (m_frameBytes != 0) return static_cast<uint64_t>(frames) * m_frameBytes;
  if (m_frames == 0) return 0;
  return static_cast<uint64_t>(static_cast<double>(frames) * static_cast<double>(m_dataBytes) /
                               static_cast<double>(m_frames));
}
