// Device-side audio: frame checks and the decoders of opencore-amr and spandsp.
#include "qvdvr/audio_codec_sim.h"

#include <opencore-amrnb/interf_dec.h>
#include <opencore-amrnb/interf_enc.h>

#include <cstring>

#include "common/qvav_frame.h"

extern "C" {
#include <spandsp.h>
}

namespace qvsim {

AudioPush check_audio_push(const uint8_t* p, size_t n) {
  AudioPush r;
  if (!p || n < qvav::kMinFrame) {
    r.error = "frame too short";
    return r;
  }
  if (std::memcmp(p, "QVAV", 4) != 0) {
    r.error = "no frame magic";
    return r;
  }
  uint32_t sum = 0;
  for (int i = 0; i < 23; ++i) sum += p[i];
  if (static_cast<uint8_t>(sum) != p[23]) {
    r.error = "header sum";
    return r;
  }
  const uint32_t total = qvav::load_u32(p + 12);
  const uint32_t ext_len = p[22];
  if (total != n || total < qvav::kMinFrame + ext_len) {
    r.error = "frame length";
    return r;
  }
  if (std::memcmp(p + total - 8, "qvav", 4) != 0 || qvav::load_u32(p + total - 4) != total) {
    r.error = "frame tail";
    return r;
  }
  if (p[4] != qvav::kTypeAudio) {
    r.error = "not an audio frame";
    return r;
  }
  const uint8_t* e = p + qvav::kHeaderSize;
  const uint8_t* payload = e + ext_len;
  const uint32_t payload_len = total - qvav::kHeaderSize - ext_len - qvav::kTailSize;
  bool have_item = false, have_crc = false;
  for (uint32_t i = 0; i < ext_len;) {
    const uint8_t code = e[i];
    const uint32_t size = code == 0x88 ? 8 : 4;
    if (code < 0x80 || i + size > ext_len) {
      r.error = "extension items";
      return r;
    }
    if (code == 0x83) {
      std::memcpy(r.item, e + i + 1, 3);
      have_item = true;
    } else if (code == 0x88) {
      if (e[i + 7] != 2 || qvav::load_u32(e + i + 1) != qvav::crc32(payload, payload_len)) {
        r.error = "payload CRC-32";
        return r;
      }
      have_crc = true;
    }
    i += size;
  }
  if (!have_item || !have_crc) {
    r.error = have_item ? "no CRC-32 item" : "no item 0x83";
    return r;
  }
  r.payload.assign(payload, payload + payload_len);
  r.ok = true;
  return r;
}

struct AudioDecoder::State {
  g726_state_t* g726 = nullptr;
  void* amr = nullptr;
};

AudioDecoder::AudioDecoder() : st_(new State) {}
AudioDecoder::~AudioDecoder() {
  if (st_->g726) g726_free(st_->g726);
  if (st_->amr) Decoder_Interface_exit(st_->amr);
}

bool AudioDecoder::decode(uint8_t code, const uint8_t* in, size_t n, std::vector<int16_t>* pcm) {
  switch (code) {
    case kCodePcm8:
      for (size_t i = 0; i < n; ++i) pcm->push_back(static_cast<int16_t>((static_cast<int>(in[i]) - 128) * 256));
      return true;
    case kCodePcm16:
      for (size_t i = 0; i + 1 < n; i += 2) pcm->push_back(static_cast<int16_t>(in[i] | (in[i + 1] << 8)));
      return true;
    case kCodeAlaw:
      for (size_t i = 0; i < n; ++i) pcm->push_back(alaw_to_linear(in[i]));
      return true;
    case kCodeMulaw:
      for (size_t i = 0; i < n; ++i) pcm->push_back(ulaw_to_linear(in[i]));
      return true;
    case kCodeG726: {
      if (!st_->g726) st_->g726 = g726_init(nullptr, 16000, G726_ENCODING_LINEAR, G726_PACKING_RIGHT);
      std::vector<int16_t> out(n * 4);
      const int got = g726_decode(st_->g726, out.data(), in, static_cast<int>(n));
      if (got < 0) return false;
      pcm->insert(pcm->end(), out.begin(), out.begin() + got);
      return true;
    }
    case kCodeAmr: {
      if (n < 1 || n > 32) return false;
      if (!st_->amr) st_->amr = Decoder_Interface_init();
      uint8_t frame[32] = {};
      std::memcpy(frame, in, n);
      int16_t out[160];
      Decoder_Interface_Decode(st_->amr, frame, out, 0);
      pcm->insert(pcm->end(), out, out + 160);
      return true;
    }
    default: return false;
  }
}

struct AudioEncoder::State {
  g726_state_t* g726 = nullptr;
  void* amr = nullptr;
};

AudioEncoder::AudioEncoder() : st_(new State) {}
AudioEncoder::~AudioEncoder() {
  if (st_->g726) g726_free(st_->g726);
  if (st_->amr) Encoder_Interface_exit(st_->amr);
}

bool AudioEncoder::encode(uint8_t code, const int16_t* pcm, size_t samples, std::vector<uint8_t>* out) {
  out->clear();
  switch (code) {
    case kCodePcm8:
      for (size_t i = 0; i < samples; ++i) out->push_back(static_cast<uint8_t>((pcm[i] >> 8) + 128));
      return true;
    case kCodePcm16:
      for (size_t i = 0; i < samples; ++i) {
        out->push_back(static_cast<uint8_t>(pcm[i] & 0xFF));
        out->push_back(static_cast<uint8_t>((pcm[i] >> 8) & 0xFF));
      }
      return true;
    case kCodeAlaw:
      for (size_t i = 0; i < samples; ++i) out->push_back(linear_to_alaw(pcm[i]));
      return true;
    case kCodeMulaw:
      for (size_t i = 0; i < samples; ++i) out->push_back(linear_to_ulaw(pcm[i]));
      return true;
    case kCodeG726: {
      if (!st_->g726) st_->g726 = g726_init(nullptr, 16000, G726_ENCODING_LINEAR, G726_PACKING_RIGHT);
      out->resize(samples / 4 + 1);
      const int n = g726_encode(st_->g726, out->data(), pcm, static_cast<int>(samples));
      out->resize(n > 0 ? static_cast<size_t>(n) : 0);
      return true;
    }
    case kCodeAmr: {
      if (samples != 160) return false;
      if (!st_->amr) st_->amr = Encoder_Interface_init(0);
      out->resize(32);
      const int n = Encoder_Interface_Encode(st_->amr, MR102, pcm, out->data(), 0);
      out->resize(n > 0 ? static_cast<size_t>(n) : 0);
      return n > 0;
    }
    default: return false;
  }
}

}  // namespace qvsim
