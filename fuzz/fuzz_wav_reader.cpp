// WAV files as a host might hand them to the audio upload: the chunk walk, the
// libsndfile decoding and the conversion to 8 kHz mono of every chunk, as the upload
// does it. The reader and the converter must stay within the image and the buffers
// they fill, whatever the chunk lengths, format fields and coding say.
#include <cstdint>
#include <vector>

#include "media/audio_convert.h"
#include "media/audio_wav_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CWavReader wav;
  if (wav.OpenMemory(data, size) != WavOpen::kOk) return 0;
  if (wav.Channels() < 1 || wav.Channels() > 8) __builtin_trap();
  const size_t chunkFrames = wav.FramesForBytes(1280);
  if (chunkFrames < 1 || chunkFrames > 1280 * 8) __builtin_trap();
  std::vector<int16_t> samples(chunkFrames * wav.Channels());
  const QvWaveFormat source = MakePcmFormat(wav.SampleRate(), wav.Channels(), 16);
  const QvWaveFormat target = MakePcmFormat(8000, 1, 16);
  CConvert convert;
  std::vector<uint8_t> out;
  for (int chunk = 0; chunk < 64; ++chunk) {
    const size_t frames = wav.ReadFrames(samples.data(), chunkFrames);
    if (frames == 0) break;
    if (frames > chunkFrames) __builtin_trap();
    const uint32_t bytes = static_cast<uint32_t>(frames * wav.Channels() * 2);
    const uint32_t n = convert.Convert(source, samples.data(), bytes, target, &out);
    if (n != out.size()) __builtin_trap();
  }
  return 0;
}
