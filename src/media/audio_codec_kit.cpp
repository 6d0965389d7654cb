// The voice codec kit (qvvoice.h) on the Debian codecs: AMR-NB on opencore-amr,
// G.726 on spandsp, whose state lives inside the caller's HI_VOICE_CODEC_STATE.
#include <opencore-amrnb/interf_enc.h>

#include <cstring>
#include <new>

#include "qvvoice.h"

extern "C" {
#include <spandsp.h>
#include <spandsp/private/bitstream.h>
#include <spandsp/private/g726.h>
}

namespace {

// The private spandsp headers are included because this check and the state's placement in the
// caller's block need the complete type.
static_assert(sizeof(g726_state_t) <= sizeof(HI_VOICE_CODEC_STATE::u), "G.726 state fits the kit's block");
static_assert(sizeof(HI_VOICE_CODEC_STATE) == 512, "the kit's state block is 512 bytes");

g726_state_t* G726(HI_VOICE_CODEC_STATE* state) { return reinterpret_cast<g726_state_t*>(state->u.bytes); }

}  // namespace

extern "C" {

QVNET_API int HI_VOICE_EncReset(HI_VOICE_CODEC_STATE* state, int mode) {
  if (state == nullptr || mode != HI_VOICE_MODE_G726_16K) return -1;
  std::memset(state, 0, sizeof *state);
  // Given a non-null state, g726_init works in place and allocates nothing, so there is no
  // matching release call.
  if (g726_init(G726(state), 16000, G726_ENCODING_LINEAR, G726_PACKING_RIGHT) == nullptr) return -1;
  // Set only after the codec is ready, because HI_VOICE_EncodeFrame takes this field as its sign
  // that the state can be used.
  state->mode = static_cast<uint32_t>(mode);
  return 0;
}

QVNET_API int HI_VOICE_EncodeFrame(HI_VOICE_CODEC_STATE* state, const short* in, short* out, short len) {
  if (state == nullptr || in == nullptr || out == nullptr || state->mode != HI_VOICE_MODE_G726_16K) return -1;
  if (len < 1 || len > HI_VOICE_MAX_FRAME_SAMPLES) return -1;
  uint8_t* bytes = reinterpret_cast<uint8_t*>(out);
  // The payload goes behind four bytes kept free for the header. At 16 kbit/s a sample takes 2
  // bits, so 160 samples give 40 bytes and the call returns 44.
  const int payload = g726_encode(G726(state), bytes + 4, reinterpret_cast<const int16_t*>(in), len);
  if (payload < 0) return -1;
  // The second word counts the payload in 16-bit units, rounded up: 40 bytes give 20.
  const uint16_t words[2] = {0x0100, static_cast<uint16_t>((payload + 1) / 2)};
  // Written byte by byte, low byte first, whatever the byte order of the machine.
  for (int i = 0; i < 2; ++i) {
    bytes[2 * i] = static_cast<uint8_t>(words[i] & 0xFF);
    bytes[2 * i + 1] = static_cast<uint8_t>(words[i] >> 8);
  }
  return payload + 4;
}

// The encoder is allocated by the library and belongs to the caller until AMR_Encode_Exit.
QVNET_API int AMR_Encode_Init(void** state, int dtx) {
  if (state == nullptr) return -1;
  *state = Encoder_Interface_init(dtx != 0 ? 1 : 0);
  return *state != nullptr ? 0 : -1;
}

QVNET_API int AMR_Encode_Frame(void* state, const short* speech, unsigned char* out, int mode, int format) {
  if (state == nullptr || speech == nullptr || out == nullptr) return -1;
  // Modes 0 to 7 are the eight AMR-NB speech rates; the check comes before the cast to the
  // library's enumeration.
  if (mode < 0 || mode > 7 || format != AMR_FORMAT_STORAGE) return -1;
  const int n = Encoder_Interface_Encode(state, static_cast<enum Mode>(mode), speech, out, 0);
  return n > 0 ? n : -1;
}

QVNET_API int AMR_Encode_Exit(void** state) {
  if (state == nullptr) return -1;
  // The handle is cleared after release, so a second call does nothing and still returns 0.
  if (*state != nullptr) Encoder_Interface_exit(*state);
  *state = nullptr;
  return 0;
}

}  // extern "C"
