// CConvert: one buffer of PCM audio from one wave format to another, in one call and
// without state between calls: channel mix (any count to mono, mono to any count),
// 8-bit (unsigned) and 16-bit (signed little-endian) samples, and resampling with
// libsoxr (soxr_oneshot at its quick quality: every buffer is resampled on its own,
// and a short filter keeps the edges of small buffers clean). The audio upload brings each chunk of a
// WAV file to 8000 Hz, 16-bit mono with it.
#ifndef QV_MEDIA_AUDIO_CONVERT_H
#define QV_MEDIA_AUDIO_CONVERT_H

#include <soxr.h>

#include <cstdint>
#include <vector>

// The fields of a wave format record (WAVEFORMATEX without its extra bytes).
struct QvWaveFormat {
  uint16_t wFormatTag = 1;  // 1: PCM
  uint16_t nChannels = 1;
  uint32_t nSamplesPerSec = 8000;
  uint32_t nAvgBytesPerSec = 16000;
  uint16_t nBlockAlign = 2;
  uint16_t wBitsPerSample = 16;
  uint16_t cbSize = 0;  // not compared
};

// True for the sample rates audio comes in: the rates codecs and sound devices take,
// 8000 Hz to 384000 Hz (8000, 11025, 12000, 16000, 22050, 24000, 32000, 44100, 48000,
// 64000, 88200, 96000, 176400, 192000, 352800, 384000). The converter and the WAV
// reader refuse any other (a rate of a few hertz makes every resampling call crawl).
bool IsAudioSampleRate(uint32_t rate);

// The resampling quality of every conversion.
soxr_quality_spec_t ConvertQuality();

// PCM of the given rate, channels and bits with the derived block alignment and rate.
QvWaveFormat MakePcmFormat(uint32_t rate, uint16_t channels, uint16_t bits);

class CConvert {
 public:
  CConvert() = default;
  virtual ~CConvert() = default;

  // Converts length bytes of data (whole frames of the source; a partial last frame
  // is left out) into out, which the call fills. The output length in bytes, 0 on
  // failure (out is then empty): formats other than PCM of 8 or 16 bits, 1 to 8
  // channels, a rate IsAudioSampleRate refuses, a block alignment or byte rate that
  // does not match them (0 bytes per second included), channel counts neither equal
  // nor one of them mono, or a failed resampler. Formats equal in every compared field give an
  // exact copy of the input, whatever its length.
  uint32_t Convert(const QvWaveFormat& source, const void* data, uint32_t length, const QvWaveFormat& target,
                   std::vector<uint8_t>* out);
};

#endif  // QV_MEDIA_AUDIO_CONVERT_H
