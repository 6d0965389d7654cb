/*
 * Converts a buffer of PCM audio in up to three steps: mix to the target's channel count as 16-bit
 * samples, resample if the rates differ, then write the target's sample width. Equal formats skip
 * all of this and are copied. The output vector is filled only in the last step or by that copy,
 * so an earlier refusal leaves it empty.
 */
#include "media/audio_convert.h"

#include <soxr.h>

#include <cstring>
#include <new>

namespace {

bool UsablePcm(const QvWaveFormat& f) {
  if (f.wFormatTag != 1 || (f.wBitsPerSample != 8 && f.wBitsPerSample != 16)) return false;
  if (f.nChannels < 1 || f.nChannels > 8 || !IsAudioSampleRate(f.nSamplesPerSec)) return false;
  // For 16-bit stereo at 44100 Hz this gives 4 bytes a frame and 176400 bytes a second. A format
  // that passes has an alignment of at least 1, which Convert relies on when it divides by it.
  const uint32_t align = static_cast<uint32_t>(f.nChannels) * f.wBitsPerSample / 8;
  return f.nBlockAlign == align && f.nAvgBytesPerSec == align * f.nSamplesPerSec;
}

bool SameFormat(const QvWaveFormat& a, const QvWaveFormat& b) {
  return a.wFormatTag == b.wFormatTag && a.nChannels == b.nChannels && a.nSamplesPerSec == b.nSamplesPerSec &&
         a.nAvgBytesPerSec == b.nAvgBytesPerSec && a.nBlockAlign == b.nBlockAlign &&
         a.wBitsPerSample == b.wBitsPerSample;
}

inline int16_t SampleAt(const uint8_t* p, uint16_t bits) {
  // 8-bit samples are unsigned around 128: 0 becomes -32768, 128 becomes 0 and 255 becomes 32512.
  if (bits == 8) return static_cast<int16_t>((static_cast<int>(p[0]) - 128) * 256);
  // Joining single bytes needs no aligned pointer and does not depend on the machine's byte order.
  return static_cast<int16_t>(static_cast<uint16_t>(p[0] | (p[1] << 8)));
}

}  // namespace

bool IsAudioSampleRate(uint32_t rate) {
  static const uint32_t kRates[] = {8000,  11025, 12000,  16000,  22050,  24000,  32000,  44100,
                                    48000, 64000, 88200, 96000, 176400, 192000, 352800, 384000};
  for (uint32_t r : kRates)
    if (r == rate) return true;
  return false;
}

soxr_quality_spec_t ConvertQuality() { return soxr_quality_spec(SOXR_QQ, 0); }

QvWaveFormat MakePcmFormat(uint32_t rate, uint16_t channels, uint16_t bits) {
  QvWaveFormat f;
  f.wFormatTag = 1;
  f.nChannels = channels;
  f.nSamplesPerSec = rate;
  f.wBitsPerSample = bits;
  f.nBlockAlign = static_cast<uint16_t>(channels * bits / 8);
  // Uses the block alignment set on the line before, so the two must stay in this order.
  f.nAvgBytesPerSec = rate * f.nBlockAlign;
  return f;
}

uint32_t CConvert::Convert(const QvWaveFormat& source, const void* data, uint32_t length, const QvWaveFormat& target,
                           std::vector<uint8_t>* out) {
  if (out == nullptr) return 0;
  // Cleared before the input is read, so data must not point into this vector.
  out->clear();
  if (data == nullptr || length == 0) return 0;
  try {
    // Tested before UsablePcm, so two equal formats are copied even when they are not PCM.
    if (SameFormat(source, target)) {
      const uint8_t* in = static_cast<const uint8_t*>(data);
      out->assign(in, in + length);
      return length;
    }
    if (!UsablePcm(source) || !UsablePcm(target)) return 0;
    const uint16_t inChannels = source.nChannels, outChannels = target.nChannels;
    if (inChannels != outChannels && inChannels != 1 && outChannels != 1) return 0;
    // The division drops a partial last frame: 10 bytes of 16-bit stereo are 2 frames, and the
    // last 2 bytes are not read.
    const size_t frames = length / source.nBlockAlign;
    if (frames == 0) return 0;

    // Mix to the target's channel count, as 16-bit samples.
    const uint8_t* in = static_cast<const uint8_t*>(data);
    const uint32_t inBytes = source.wBitsPerSample / 8;
    std::vector<int16_t> mixed(frames * outChannels);
    for (size_t f = 0; f < frames; ++f) {
      const uint8_t* frame = in + f * source.nBlockAlign;
      if (inChannels == outChannels) {
        for (uint16_t c = 0; c < outChannels; ++c) mixed[f * outChannels + c] = SampleAt(frame + c * inBytes, source.wBitsPerSample);
      } else if (outChannels == 1) {
        int32_t sum = 0;
        for (uint16_t c = 0; c < inChannels; ++c) sum += SampleAt(frame + c * inBytes, source.wBitsPerSample);
        // The average cannot leave the 16-bit range, and the sum of at most 8 samples fits 32 bits
        // easily. Division rounds towards zero: 3 and -6 give -1.
        mixed[f] = static_cast<int16_t>(sum / inChannels);
      } else {
        const int16_t s = SampleAt(frame, source.wBitsPerSample);
        for (uint16_t c = 0; c < outChannels; ++c) mixed[f * outChannels + c] = s;
      }
    }

    // Resample (one call, one conversion: nothing carries over to the next buffer).
    std::vector<int16_t> resampled;
    // Points at whichever buffer holds the current samples, so equal rates need no copy.
    const std::vector<int16_t>* pcm = &mixed;
    if (source.nSamplesPerSec != target.nSamplesPerSec) {
      const double ratio = static_cast<double>(target.nSamplesPerSec) / source.nSamplesPerSec;
      // Room for the expected frames plus 16 for rounding: 1000 frames from 16000 to 8000 Hz get
      // space for 516.
      const size_t capacity = static_cast<size_t>(static_cast<double>(frames) * ratio) + 16;
      resampled.resize(capacity * outChannels);
      size_t done = 0;
      const soxr_io_spec_t io = soxr_io_spec(SOXR_INT16_I, SOXR_INT16_I);
      const soxr_quality_spec_t quality = ConvertQuality();
      // soxr counts frames, not single samples, so the buffer sizes are multiplied by the channel
      // count but the lengths passed here are not.
      const soxr_error_t error = soxr_oneshot(source.nSamplesPerSec, target.nSamplesPerSec, outChannels,
                                              mixed.data(), frames, nullptr, resampled.data(), capacity, &done, &io,
                                              &quality, nullptr);
      if (error != nullptr) return 0;
      // Cuts the buffer to the frames really produced; the spare room would otherwise be heard as
      // silence.
      resampled.resize(done * outChannels);
      pcm = &resampled;
    }

    // Write the target's sample width.
    const size_t samples = pcm->size();
    if (target.wBitsPerSample == 16) {
      out->resize(samples * 2);
      for (size_t i = 0; i < samples; ++i) {
        const uint16_t v = static_cast<uint16_t>((*pcm)[i]);
        (*out)[2 * i] = static_cast<uint8_t>(v & 0xFF);
        (*out)[2 * i + 1] = static_cast<uint8_t>(v >> 8);
      }
    } else {
      out->resize(samples);
      // Keeps the high byte and moves it back to unsigned: -32768 gives 0, 0 gives 128 and 32767
      // gives 255.
      for (size_t i = 0; i < samples; ++i) (*out)[i] = static_cast<uint8_t>(((*pcm)[i] >> 8) + 128);
    }
    // The length is returned in 32 bits, so a larger result counts as a failure.
    if (out->size() > 0xFFFFFFFFu) {
      out->clear();
      return 0;
    }
    return static_cast<uint32_t>(out->size());
  } catch (const std::bad_alloc&) {
    // Memory can run out after the output has started to grow, so it is emptied again to match the
    // 0 returned.
    out->clear();
    return 0;
  }
}
