// The talk path's encoders and the upload's converter, each against the library it
// stands on called directly in the same iteration: G.711 against spandsp's
// linear_to_alaw / linear_to_ulaw, HI_VOICE_EncodeFrame against g726_encode,
// AMR_Encode_Frame against Encoder_Interface_Encode, the send path of one block
// (encode, frame, CRC-32, the host's callback) against the bare encoder, and CConvert
// against soxr_oneshot on the same 1280-byte chunk. Counters: x_realtime (seconds of
// audio coded per second) and vs_direct (the direct call's time over ours: 1 is as
// fast, above 1 faster).
#include <benchmark/benchmark.h>

#include <opencore-amrnb/interf_enc.h>
#include <soxr.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <vector>

#include "media/audio_convert.h"
#include "media/audio_g711.h"
#include "media/talk.h"
#include "qvvoice.h"

extern "C" {
#include <spandsp.h>
}

namespace {

using Clock = std::chrono::steady_clock;

// Here n counts frames, so the result holds n * channels interleaved samples, with the same value
// in each channel of a frame. The three amplitudes add up to at most 10500, well inside int16_t,
// so the cast cannot overflow.
std::vector<int16_t> Speechlike(size_t n, uint32_t rate, int channels = 1) {
  std::vector<int16_t> s(n * static_cast<size_t>(channels));
  for (size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / rate;
    const double v = 6000 * std::sin(2 * M_PI * 440 * t) + 3000 * std::sin(2 * M_PI * 1230 * t) +
                     1500 * std::sin(2 * M_PI * 2710 * t);
    for (int c = 0; c < channels; ++c) s[i * static_cast<size_t>(channels) + static_cast<size_t>(c)] = static_cast<int16_t>(v);
  }
  return s;
}

// Times `ours` and `direct` (each `calls` times) in every iteration; the benchmark's
// time is ours.
template <class Ours, class Direct>
void Pair(benchmark::State& state, double audioSecondsPerCall, int calls, Ours ours, Direct direct) {
  // Both sides run in each iteration, so a change in machine speed during the run tends to touch
  // both sums alike.
  double oursSeconds = 0, directSeconds = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    for (int i = 0; i < calls; ++i) ours();
    const auto t1 = Clock::now();
    for (int i = 0; i < calls; ++i) direct();
    // Forces the direct side's pending writes out before the clock is read, so they count in its
    // own interval.
    benchmark::ClobberMemory();
    const auto t2 = Clock::now();
    const double o = std::chrono::duration<double>(t1 - t0).count();
    oursSeconds += o;
    directSeconds += std::chrono::duration<double>(t2 - t1).count();
    // Reports only our share of the iteration. This takes effect only with UseManualTime, so each
    // benchmark built on Pair must be registered with it.
    state.SetIterationTime(o);
  }
  // Audio coded over the whole run: with 0.04 s per call and 64 calls, each iteration adds 2.56 s.
  // For the ratio below, 3 ms direct against 2 ms ours gives 1.5.
  const double audio = audioSecondsPerCall * calls * static_cast<double>(state.iterations());
  state.counters["x_realtime"] = audio / oursSeconds;
  state.counters["vs_direct"] = directSeconds / oursSeconds;
}

void BM_Alaw(benchmark::State& state) {
  const std::vector<int16_t> pcm = Speechlike(320, 8000);
  uint8_t out[320];
  uint32_t n = 0;
  // 320 samples at 8000 Hz last 0.04 s. The 64 calls per side make the measured interval long
  // compared with the cost of reading the clock.
  Pair(state, 0.04, 64,
       [&] {
         // The length is in bytes: 640 for 320 samples of 16 bits. G.711 yields one byte per
         // sample, so out needs 320.
         EncodeAlawBuffer(pcm.data(), out, 640, &n);
         benchmark::DoNotOptimize(out[0]);
       },
       [&] {
         for (size_t i = 0; i < 320; ++i) out[i] = linear_to_alaw(pcm[i]);
         benchmark::DoNotOptimize(out[0]);
       });
}
BENCHMARK(BM_Alaw)->UseManualTime();

void BM_Mulaw(benchmark::State& state) {
  const std::vector<int16_t> pcm = Speechlike(320, 8000);
  uint8_t out[320];
  uint32_t n = 0;
  Pair(state, 0.04, 64,
       [&] {
         EncodeMulawBuffer(pcm.data(), out, 640, &n);
         benchmark::DoNotOptimize(out[0]);
       },
       [&] {
         for (size_t i = 0; i < 320; ++i) out[i] = linear_to_ulaw(pcm[i]);
         benchmark::DoNotOptimize(out[0]);
       });
}
BENCHMARK(BM_Mulaw)->UseManualTime();

void BM_G726(benchmark::State& state) {
  const std::vector<int16_t> pcm = Speechlike(320, 8000);
  HI_VOICE_CODEC_STATE kit;
  HI_VOICE_EncReset(&kit, HI_VOICE_MODE_G726_16K);
  // 16000 bit/s at 8000 samples/s is two bits per sample, so 320 samples give 80 bytes, which fit
  // in raw. The codec is adaptive and carries state from call to call, so each side keeps its own.
  g726_state_t* direct = g726_init(nullptr, 16000, G726_ENCODING_LINEAR, G726_PACKING_RIGHT);
  short out[64];
  uint8_t raw[96];
  Pair(state, 0.04, 8,
       [&] { benchmark::DoNotOptimize(HI_VOICE_EncodeFrame(&kit, pcm.data(), out, 320)); },
       [&] { benchmark::DoNotOptimize(g726_encode(direct, raw, pcm.data(), 320)); });
  // Passing nullptr to g726_init made spandsp allocate this state, so it has to be freed; kit
  // lives on the stack.
  g726_free(direct);
}
BENCHMARK(BM_G726)->UseManualTime();

void BM_Amr(benchmark::State& state) {
  // An AMR narrowband frame is always 160 samples, 20 ms at 8000 Hz. At 10.2 kbit/s that is 204
  // bits, 26 bytes when rounded up, plus one header byte: 27 of the 32 in out.
  const std::vector<int16_t> pcm = Speechlike(160, 8000);
  void* kit = nullptr;
  AMR_Encode_Init(&kit, 0);
  // Zero turns discontinuous transmission off, so the direct encoder does not switch to comfort
  // noise frames.
  void* direct = Encoder_Interface_init(0);
  unsigned char out[32];
  Pair(state, 0.02, 4,
       [&] { benchmark::DoNotOptimize(AMR_Encode_Frame(kit, pcm.data(), out, AMR_MODE_MR102, AMR_FORMAT_STORAGE)); },
       [&] { benchmark::DoNotOptimize(Encoder_Interface_Encode(direct, MR102, pcm.data(), out, 0)); });
  AMR_Encode_Exit(&kit);
  Encoder_Interface_exit(direct);
}
BENCHMARK(BM_Amr)->UseManualTime();

// The user value carries the address of a uint32_t counter. Adding the last byte makes the result
// depend on the frame's content; size must be at least 1, or the index wraps.
void QVNET_CALL HostCallback(QVNET_HANDLE, const char* data, uint32_t size, unsigned char, QVNET_USER user) {
  *reinterpret_cast<uint32_t*>(user) += static_cast<uint32_t>(data[size - 1]);
}

// One block of the send path: encode, frame with its CRC-32, the host's callback.
void BM_SendPath(benchmark::State& state) {
  const int32_t type = static_cast<int32_t>(state.range(0));
  CTalk talk(nullptr);
  // Checked before the AMR encoder below is created, so the early return has no handle to release.
  if (talk.Init() != 0) {
    state.SkipWithError("no encoder state");
    return;
  }
  talk.SetEncodeType(type);
  const uint32_t block = TalkEncoderBlock(type);
  // The block is counted in bytes and the generator in samples, hence the halving. The same unit
  // explains block / 16000.0 further down: 8000 samples of two bytes make one second, so 640 bytes
  // would be 320 samples or 0.04 s.
  const std::vector<int16_t> pcm = Speechlike(block / 2, 8000);
  const uint8_t* bytes = reinterpret_cast<const uint8_t*>(pcm.data());
  std::vector<uint8_t> frame;
  uint32_t sink = 0;
  HI_VOICE_CODEC_STATE kit;
  HI_VOICE_EncReset(&kit, HI_VOICE_MODE_G726_16K);
  void* amr = nullptr;
  AMR_Encode_Init(&amr, 0);
  short out[64];
  unsigned char amrOut[32];
  // The direct side calls the same kit encoders with states of its own, so vs_direct shows what
  // framing, checksum and callback add to the encoding.
  Pair(state, block / 16000.0, 4,
       [&] {
         if (talk.EncodeFrame(bytes, block, &frame))
           HostCallback(1, reinterpret_cast<const char*>(frame.data()), static_cast<uint32_t>(frame.size()), 0,
                        reinterpret_cast<QVNET_USER>(&sink));
       },
       [&] {
         if (type == kTalkEncodeG726)
           benchmark::DoNotOptimize(HI_VOICE_EncodeFrame(&kit, pcm.data(), out, static_cast<short>(block / 2)));
         else
           benchmark::DoNotOptimize(AMR_Encode_Frame(amr, pcm.data(), amrOut, AMR_MODE_MR102, AMR_FORMAT_STORAGE));
       });
  benchmark::DoNotOptimize(sink);
  AMR_Encode_Exit(&amr);
  talk.Uninit();
}
BENCHMARK(BM_SendPath)->Arg(kTalkEncodeAmr)->Arg(kTalkEncodeG726)->UseManualTime();

// One 1280-byte chunk of the upload to 8 kHz mono, against soxr_oneshot on the same
// samples (mono; the stereo source mixed first by the direct side too).
void BM_Convert(benchmark::State& state) {
  const uint32_t rate = static_cast<uint32_t>(state.range(0));
  const int channels = static_cast<int>(state.range(1));
  // A frame is one sample per channel: 1280 bytes hold 640 mono frames or 320 stereo ones.
  const size_t frames = 1280 / (2 * static_cast<size_t>(channels));
  const std::vector<int16_t> pcm = Speechlike(frames, rate, channels);
  const QvWaveFormat source = MakePcmFormat(rate, static_cast<uint16_t>(channels), 16);
  const QvWaveFormat target = MakePcmFormat(8000, 1, 16);
  CConvert convert;
  std::vector<uint8_t> out;
  // As many output slots as input frames are enough because both registered rates lie above 8000
  // Hz: 640 frames at 16000 Hz become about 320.
  std::vector<int16_t> mono(frames), direct(frames);
  const soxr_io_spec_t io = soxr_io_spec(SOXR_INT16_I, SOXR_INT16_I);
  // The direct call takes its quality from ConvertQuality, the converter's own helper, rather than
  // from soxr's defaults.
  const soxr_quality_spec_t quality = ConvertQuality();
  Pair(state, static_cast<double>(frames) / rate, 4,
       [&] { benchmark::DoNotOptimize(convert.Convert(source, pcm.data(), 1280, target, &out)); },
       [&] {
         for (size_t i = 0; i < frames; ++i) {
           // The sum needs the wider type: two channels at 30000 make 60000, beyond int16_t, while
           // their average fits again.
           int32_t sum = 0;
           for (int c = 0; c < channels; ++c) sum += pcm[i * static_cast<size_t>(channels) + static_cast<size_t>(c)];
           mono[i] = static_cast<int16_t>(sum / channels);
         }
         size_t done = 0;
         soxr_oneshot(rate, 8000, 1, mono.data(), frames, nullptr, direct.data(), frames, &done, &io, &quality,
                      nullptr);
         benchmark::DoNotOptimize(done);
       });
}
BENCHMARK(BM_Convert)->Args({16000, 1})->Args({44100, 2})->UseManualTime();

}  // namespace
