// The stand-in device's side of the talk and audio-upload audio: the check of one
// pushed audio frame and the real decoders (and encoders of the device's own talk
// audio) behind it.
#ifndef QVSIM_AUDIO_CODEC_SIM_H
#define QVSIM_AUDIO_CODEC_SIM_H

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qvsim {

// One audio frame of the media frame format as a device checks it: magic, header
// sum, length, tail, item 0x83 and the CRC-32 item over the payload.
struct AudioPush {
  bool ok = false;
  std::string error;  // why the frame was refused
  uint8_t item[3] = {0, 0, 0};  // channels, encode code, sample-rate code
  std::vector<uint8_t> payload;
};
AudioPush check_audio_push(const uint8_t* data, size_t length);

// Encode codes of item 0x83.
constexpr uint8_t kCodePcm8 = 7, kCodePcm16 = 16, kCodeAlaw = 14, kCodeMulaw = 10, kCodeAmr = 0, kCodeG726 = 17;

// The decoders of one stream (G.726 and AMR-NB keep state between frames).
class AudioDecoder {
 public:
  AudioDecoder();
  ~AudioDecoder();
  AudioDecoder(const AudioDecoder&) = delete;
  AudioDecoder& operator=(const AudioDecoder&) = delete;
  // Appends the decoded 16-bit samples; false for an unknown code or a bad payload.
  bool decode(uint8_t code, const uint8_t* payload, size_t length, std::vector<int16_t>* pcm);

 private:
  struct State;
  std::unique_ptr<State> st_;
};

// The encoders of the device's own talk audio (one frame per call).
class AudioEncoder {
 public:
  AudioEncoder();
  ~AudioEncoder();
  AudioEncoder(const AudioEncoder&) = delete;
  AudioEncoder& operator=(const AudioEncoder&) = delete;
  // Codes the samples in the code's format into payload; false for an unknown code.
  bool encode(uint8_t code, const int16_t* pcm, size_t samples, std::vector<uint8_t>* payload);

 private:
  struct State;
  std::unique_ptr<State> st_;
};

}  // namespace qvsim

#endif  // QVSIM_AUDIO_CODEC_SIM_H
