// G.711 by table: A-law codes depend only on m >> 4 (2048 magnitudes), mu-law codes
// on m >> 2 (8192 entries, the G.191 bias of 33 folded in).
#include "media/audio_g711.h"

#include <array>
#include <cstring>

namespace {

// G.191 alaw_compress for a non-negative 16-bit input, bit 7 set.
constexpr uint8_t AlawPositive(uint32_t magnitude) {
  uint32_t ix = magnitude >> 4;
  // Values up to 15 are already their own code. Larger ones are halved until they fit 16 to 31,
  // and the halvings are counted in the exponent. Magnitude 1000 gives 62, then 31 with exponent
  // 2, then 15 + 32 = 47, and finally the code 0xFA.
  if (ix > 15) {
    uint32_t exponent = 1;
    while (ix > 16 + 15) {
      ix >>= 1;
      ++exponent;
    }
    ix -= 16;
    ix += exponent << 4;
  }
  return static_cast<uint8_t>((ix | 0x80) ^ 0x55);
}

// G.191 ulaw_compress for a non-negative 16-bit input, bit 7 set.
constexpr uint8_t MulawPositive(uint32_t magnitude) {
  uint32_t absno = (magnitude >> 2) + 33;
  // The cap keeps the segment at 8 or less; above it, 8 - segment would wrap around. Magnitude
  // 1000 gives 283, segment 4, high 4, low 14 and the code 0xCE.
  if (absno > 0x1FFF) absno = 0x1FFF;
  uint32_t i = absno >> 6;
  uint32_t segment = 1;
  while (i != 0) {
    ++segment;
    i >>= 1;
  }
  const uint32_t high = 8 - segment;
  const uint32_t low = 15 - ((absno >> segment) & 0x0F);
  return static_cast<uint8_t>(((high << 4) | low) | 0x80);
}

struct G711Tables {
  std::array<uint8_t, 2048> alaw{};
  std::array<uint8_t, 8192> mulaw{};
  G711Tables() {
    // The shift undoes the one used at lookup, so each entry stands for all magnitudes that share
    // its index.
    for (uint32_t i = 0; i < alaw.size(); ++i) alaw[i] = AlawPositive(i << 4);
    for (uint32_t i = 0; i < mulaw.size(); ++i) mulaw[i] = MulawPositive(i << 2);
  }
};

const G711Tables& Tables() {
  // Built on the first call; the language makes this initialisation happen once even with several
  // threads.
  static const G711Tables tables;
  return tables;
}

inline uint32_t Magnitude(int16_t s) {
  const int32_t v = s;
  if (v >= 0) return static_cast<uint32_t>(v);
  // 32768 would index one past the end of either table (32768 >> 4 is 2048), so it is taken as
  // 32767.
  return v == -32768 ? 32767u : static_cast<uint32_t>(-v);
}

// Table codes have bit 7 set for positive samples; clearing it gives the negative code, so -1000
// in A-law is 0x7A.
inline uint8_t SignFold(uint8_t code, int16_t s) { return s < 0 ? static_cast<uint8_t>(code & 0x7F) : code; }

template <class Code>
int EncodeBuffer(const void* pcm, uint8_t* out, uint32_t length, uint32_t* outLength, Code code) {
  if (pcm == nullptr || out == nullptr || outLength == nullptr) return 0;
  // An odd last byte is ignored, and out needs room for one byte per sample.
  const uint32_t samples = length / 2;
  const uint8_t* in = static_cast<const uint8_t*>(pcm);
  for (uint32_t i = 0; i < samples; ++i) {
    const int16_t s = static_cast<int16_t>(static_cast<uint16_t>(in[2 * i] | (in[2 * i + 1] << 8)));
    // Both bytes of a sample are read before its code is written at i, which is never beyond 2 *
    // i, so out may be the same buffer as pcm.
    out[i] = code(s);
  }
  *outLength = samples;
  return 1;
}

}  // namespace

uint8_t EncodeAlawSample(int16_t sample) {
  return SignFold(Tables().alaw[Magnitude(sample) >> 4], sample);
}

uint8_t EncodeMulawSample(int16_t sample) {
  return SignFold(Tables().mulaw[Magnitude(sample) >> 2], sample);
}

int EncodeAlawBuffer(const void* pcm, uint8_t* out, uint32_t length, uint32_t* outLength) {
  // Fetched once per buffer, which spares each sample the check whether the tables are built.
  const G711Tables& t = Tables();
  return EncodeBuffer(pcm, out, length, outLength,
                      [&t](int16_t s) { return SignFold(t.alaw[Magnitude(s) >> 4], s); });
}

int EncodeMulawBuffer(const void* pcm, uint8_t* out, uint32_t length, uint32_t* outLength) {
  const G711Tables& t = Tables();
  return EncodeBuffer(pcm, out, length, outLength,
                      [&t](int16_t s) { return SignFold(t.mulaw[Magnitude(s) >> 2], s); });
}
