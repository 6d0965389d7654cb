// CWavReader: a WAV file (or a WAV image in memory) read as a WAV. The RIFF chunks
// are walked for the fmt and data chunks (every length checked against the file);
// the audio itself is decoded by libsndfile in whole frames, whatever its coding
// (8-, 16-, 24-, 32-bit PCM, float, A-law, mu-law, ADPCM ...), as 16-bit samples
// with the file's channels interleaved. Formats no audio has are refused: sample
// rates IsAudioSampleRate does not take, and block alignments other than channels x
// sample size for the codings whose samples all have one size.
#ifndef QV_MEDIA_AUDIO_WAV_READER_H
#define QV_MEDIA_AUDIO_WAV_READER_H

#include <cstdint>
#include <string>
#include <vector>

// What the fmt chunk says, as stored.
struct QvWavFormat {
  uint16_t formatTag = 0;
  uint16_t channels = 0;
  uint32_t sampleRate = 0;
  uint32_t bytesPerSecond = 0;
  uint16_t blockAlign = 0;
  uint16_t bitsPerSample = 0;
};

// Results of Open.
enum class WavOpen {
  kOk,
  kNoFile,       // the file cannot be opened
  kNotWav,       // no RIFF/WAVE image, no fmt or no data chunk
  kTooShort,     // under 100 bytes of audio
  kNoByteRate,   // the fmt chunk declares 0 bytes per second
  kRefused,      // a coding, channel count or rate libsndfile does not take, a rate
                 // no audio comes in, or a block alignment that does not match the
                 // channels and the sample size of a coding with samples of one size
};

class CWavReader {
 public:
  CWavReader() = default;
  ~CWavReader();
  CWavReader(const CWavReader&) = delete;
  CWavReader& operator=(const CWavReader&) = delete;

  WavOpen Open(const char* path);
  // Reads a WAV image in memory (kept by the reader).
  WavOpen OpenMemory(const uint8_t* data, size_t size);
  // Up to frames frames as 16-bit samples (frames * channels of them); the frames
  // read, 0 at the end.
  size_t ReadFrames(int16_t* out, size_t frames);

  const QvWavFormat& Format() const { return m_format; }
  uint16_t Channels() const { return m_channels; }
  uint32_t SampleRate() const { return m_rate; }
  // The frames that hold about `bytes` bytes of the file's audio (at least 1): whole
  // sample frames for codings with samples of one size, and by the data's bytes per
  // frame for block codings (ADPCM, GSM ...), whose block alignment is a block of many
  // frames.
  size_t FramesForBytes(uint32_t bytes) const;
  // The bytes of the file's audio that hold `frames` frames.
  uint64_t BytesForFrames(size_t frames) const;
  // Frames of audio libsndfile found, and the data chunk's length in bytes.
  uint64_t Frames() const { return m_frames; }
  uint64_t DataBytes() const { return m_dataBytes; }
  // The whole file's size in bytes.
  uint64_t FileSize() const { return m_image.size(); }

 private:
  WavOpen ParseAndOpen();
  void Close();

  std::vector<uint8_t> m_image;
  size_t m_pos = 0;  // libsndfile's read position in the image
  void* m_sndfile = nullptr;
  QvWavFormat m_format;
  uint16_t m_channels = 0;
  uint32_t m_rate = 0;
  uint64_t m_frames = 0;
  uint64_t m_dataBytes = 0;
  uint32_t m_frameBytes = 0;  // bytes of one sample frame; 0 for a block coding

  friend struct WavVirtualIo;
};

#endif  // QV_MEDIA_AUDIO_WAV_READER_H
