// The G.711 buffer encoders, the 8-bit audio packet encoder, QVNET_AudioFormatQV and
// the voice codec kit.
#include <gtest/gtest.h>

#include <opencore-amrnb/interf_dec.h>

#include <cstring>
#include <vector>

#include "media/audio_g711.h"
#include "media/talk_fixture.h"
#include "qvnetsdk.h"
#include "qvvoice.h"

extern "C" {
#include <spandsp.h>
}

namespace {

using talktest::AnalyseTone;
using talktest::Tone16;

// Lays samples out as little-endian byte pairs whatever the host's byte order: 0x1234 becomes
// 0x34, 0x12, and -16, which is 0xFFF0, becomes 0xF0, 0xFF.
std::vector<uint8_t> Samples(std::initializer_list<int16_t> values) {
  std::vector<uint8_t> out;
  for (int16_t v : values) {
    out.push_back(static_cast<uint8_t>(v & 0xFF));
    out.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
  }
  return out;
}

TEST(G711, VectorsOfTheSignRule) {
  struct Case {
    const char* name;
    int (*encode)(const void*, uint8_t*, uint32_t, uint32_t*);
    std::vector<uint8_t> pcm;
    std::vector<uint8_t> codes;
  };
  // The vectors sit on the first steps of each law. In A-law, 16 is one step from silence, 0xD5 to
  // 0xD4, and -16 gives 0x54, the same code without bit 7. In mu-law, 3 still codes as silence,
  // 0xFF, and 4 is the first value to reach 0xFE.
  const Case cases[] = {
      {"A-law", &EncodeAlawBuffer, Samples({0, 16, -16, 32767}), {0xD5, 0xD4, 0x54, 0xAA}},
      {"mu-law", &EncodeMulawBuffer, Samples({0, 3, 4, -4, 32767}), {0xFF, 0xFF, 0xFE, 0x7E, 0x80}},
  };
  for (const Case& c : cases) {
    // Four spare bytes of 0xEE follow the expected codes, to show a write past the end.
    std::vector<uint8_t> out(c.codes.size() + 4, 0xEE);
    uint32_t outLength = 0;
    // The A-law case thus passes 9 bytes, and 9 / 2 gives the 4 codes expected.
    std::vector<uint8_t> odd = c.pcm;
    odd.push_back(0x7F);  // an odd last byte is ignored
    ASSERT_EQ(c.encode(odd.data(), out.data(), static_cast<uint32_t>(odd.size()), &outLength), 1) << c.name;
    EXPECT_EQ(outLength, c.codes.size()) << c.name;
    EXPECT_EQ(std::vector<uint8_t>(out.begin(), out.begin() + static_cast<long>(c.codes.size())), c.codes) << c.name;
    EXPECT_EQ(out[c.codes.size()], 0xEE) << c.name << ": wrote past length / 2";
  }
}

TEST(G711, NegativeSamplesDifferOnlyInBit7AndDecodeBack) {
  for (int32_t s = 1; s <= 32767; s += 7) {
    const int16_t v = static_cast<int16_t>(s);
    // The magnitude is coded first and the sign goes into bit 7 alone, so the XOR of the two codes
    // is exactly 0x80.
    ASSERT_EQ(EncodeAlawSample(v) ^ EncodeAlawSample(static_cast<int16_t>(-v)), 0x80) << s;
    ASSERT_EQ(EncodeMulawSample(v) ^ EncodeMulawSample(static_cast<int16_t>(-v)), 0x80) << s;
    // The standard decoders give back the sample within G.711's step.
    const int a = alaw_to_linear(EncodeAlawSample(v));
    const int u = ulaw_to_linear(EncodeMulawSample(v));
    // G.711 steps grow with the amplitude, so the allowance does too. The fixed 16 covers small
    // samples, and s / 16 takes over from 272 on; for mu-law, with its floor of 8, this happens at
    // 144.
    ASSERT_LE(std::abs(a - s), std::max(16, s / 16)) << s;
    ASSERT_LE(std::abs(u - s), std::max(8, s / 16)) << s;
  }
  // -32768 has no positive counterpart: it codes like -32767.
  EXPECT_EQ(EncodeAlawSample(-32768), EncodeAlawSample(-32767));
  EXPECT_EQ(EncodeMulawSample(-32768), EncodeMulawSample(-32767));
}

// Adds nothing to the live fixture; it only gives these tests a suite name of their own.
class AudioEncodeExport : public livetest::LiveTest {};

TEST_F(AudioEncodeExport, PacketHeadSamplesAndBounds) {
  QVNET_AUDIO_FORMAT pcm{};
  pcm.wChannels = 1;
  pcm.wBitsPerSample = 16;
  pcm.dwSampleRate = 8000;
  const std::vector<uint8_t> in = Samples({0x1234, static_cast<int16_t>(0xFF00)});
  uint8_t out[64];
  uint32_t inLen = 4, outLen = sizeof out;
  // The encoder has to be initialised first. Until then this code comes back, and the checks
  // further down use it to tell that the encoder is off.
  EXPECT_EQ(QVNET_AudioEncode(0, in.data(), &inLen, out, &outLen), static_cast<int32_t>(0x8000004D));

  ASSERT_EQ(QVNET_InitAudioEncode(pcm), 0);
  ASSERT_EQ(QVNET_AudioEncode(0, in.data(), &inLen, out, &outLen), 0);
  // An 8-byte head is followed by one byte per sample, the high one: 0x1234 leaves 0x12 and 0xFF00
  // leaves 0xFF. Four input bytes therefore make 8 + 4 / 2 = 10.
  const uint8_t expected[] = {0x00, 0x00, 0x01, 0xF0, 0x07, 0x02, 0x02, 0x00, 0x12, 0xFF};
  EXPECT_EQ(outLen, 10u);
  // A successful call leaves 0 in the input length, so it has to be set again before each further
  // call.
  EXPECT_EQ(inLen, 0u);
  EXPECT_EQ(std::memcmp(out, expected, sizeof expected), 0);

  // Too small an output: the size needed comes back.
  inLen = 4;
  outLen = 9;
  EXPECT_EQ(QVNET_AudioEncode(0, in.data(), &inLen, out, &outLen), static_cast<int32_t>(0x80000016));
  EXPECT_EQ(outLen, 10u);
  EXPECT_EQ(QVNET_GetLastError(), 0x80000016u);

  // The input limit: 131054 bytes are refused (the limit comes back), one less goes.
  std::vector<uint8_t> big(131054, 0);
  // Large enough for the result of all 131054 bytes, so the refusal below can only be due to the
  // input length.
  std::vector<uint8_t> bigOut(131054 / 2 + 8);
  inLen = 131054;
  outLen = static_cast<uint32_t>(bigOut.size());
  EXPECT_EQ(QVNET_AudioEncode(0, big.data(), &inLen, bigOut.data(), &outLen), static_cast<int32_t>(0x8000004E));
  EXPECT_EQ(inLen, 131054u);
  inLen = 131053;
  EXPECT_EQ(QVNET_AudioEncode(0, big.data(), &inLen, bigOut.data(), &outLen), 0);
  // The odd last byte is dropped: 131053 / 2 is 65526, and the head makes it 65534.
  EXPECT_EQ(outLen, 131053u / 2 + 8);

  inLen = 0;
  EXPECT_EQ(QVNET_AudioEncode(0, in.data(), &inLen, out, &outLen), static_cast<int32_t>(0x80000007));
  EXPECT_EQ(QVNET_AudioEncode(0, nullptr, &inLen, out, &outLen), static_cast<int32_t>(0x80000007));

  // Formats other than 16-bit 8 kHz mono PCM are refused and leave the encoder off.
  const QVNET_AUDIO_FORMAT refused[] = {{0, 0, 2, 16, 0, 8000}, {0, 0, 1, 8, 0, 8000}, {0, 0, 1, 16, 0, 16000},
                                        {1, 0, 1, 16, 0, 8000}};
  for (const QVNET_AUDIO_FORMAT& f : refused) {
    // Switched on anew for every row, so the failing encode call afterwards shows that the refused
    // format turned the encoder off.
    ASSERT_EQ(QVNET_InitAudioEncode(pcm), 0);
    EXPECT_EQ(QVNET_InitAudioEncode(f), static_cast<int32_t>(0x80000007));
    inLen = 4;
    outLen = sizeof out;
    EXPECT_EQ(QVNET_AudioEncode(0, in.data(), &inLen, out, &outLen), static_cast<int32_t>(0x8000004D));
  }
  ASSERT_EQ(QVNET_InitAudioEncode(pcm), 0);
  EXPECT_EQ(QVNET_ReleaseAudioEncode(), 0);
  inLen = 4;
  EXPECT_EQ(QVNET_AudioEncode(0, in.data(), &inLen, out, &outLen), static_cast<int32_t>(0x8000004D));
}

TEST_F(AudioEncodeExport, AudioFormatQvFramesAlaw) {
  QVNET_AUDIO_FORMAT pcm{};
  pcm.wChannels = 1;
  pcm.wBitsPerSample = 16;
  const std::vector<uint8_t> in = Tone16(1000, 8000, 160);
  uint32_t inLen = static_cast<uint32_t>(in.size());
  // 160 bytes hold the A-law codes but not the framing around them, so the call has to fail.
  std::vector<uint8_t> out(160);
  uint32_t outLen = 160;
  // Cleared so that the 0 read after the failure means something. QVNET_AudioEncode does record
  // this same code, unlike the function tested here.
  QvSetLastError(0);
  EXPECT_EQ(QVNET_AudioFormatQV(in.data(), &inLen, out.data(), &outLen, pcm, 8000), static_cast<int32_t>(0x80000016));
  EXPECT_EQ(QVNET_GetLastError(), 0u) << "a too small buffer is not recorded";
  EXPECT_EQ(QVNET_AudioFormatQV(in.data(), &inLen, out.data(), &outLen, pcm, 11025), static_cast<int32_t>(0x80000007));
  EXPECT_EQ(QVNET_GetLastError(), 0x80000007u);

  out.assign(400, 0);
  outLen = 400;
  // Success is 1 here, not 0 as for QVNET_AudioEncode. The input length is not set again, so the
  // two failed calls must have left it at 320.
  ASSERT_EQ(QVNET_AudioFormatQV(in.data(), &inLen, out.data(), &outLen, pcm, 8000), 1);
  // Header 24, items 0x83 (4) and CRC-32 (8), 160 A-law bytes, tail 8.
  ASSERT_EQ(outLen, 24u + 12 + 160 + 8);
  EXPECT_EQ(std::memcmp(out.data(), "QVAV", 4), 0);
  EXPECT_EQ(out[4], 0xF0);
  EXPECT_EQ(out[24], 0x83);
  EXPECT_EQ(out[25], 1);
  EXPECT_EQ(out[26], 14);
  EXPECT_EQ(out[27], 2);
  uint8_t alaw[160];
  uint32_t n = 0;
  EncodeAlawBuffer(in.data(), alaw, 320, &n);
  // The codes begin at 24 + 12 = 36 and have to match what the buffer encoder makes of the same
  // samples.
  EXPECT_EQ(std::memcmp(out.data() + 36, alaw, 160), 0);
}

TEST(CodecKit, AmrModeSixFramesAndRoundTrip) {
  void* state = nullptr;
  ASSERT_EQ(AMR_Encode_Init(&state, 0), 0);
  ASSERT_NE(state, nullptr);
  void* decoder = Decoder_Interface_init();
  const std::vector<uint8_t> tone = Tone16(1000, 8000, 160 * 50);
  std::vector<int16_t> decoded;
  for (size_t f = 0; f < 50; ++f) {
    short in[160];
    // One frame is 160 samples, 20 ms at 8 kHz, or 320 bytes of the tone.
    std::memcpy(in, tone.data() + f * 320, 320);
    unsigned char out[AMR_MAX_FRAME_BYTES];
    const int n = AMR_Encode_Frame(state, in, out, AMR_MODE_MR102, AMR_FORMAT_STORAGE);
    // Mode 6 runs at 10.2 kbit/s, which is 204 bits per 20 ms frame. They fill 26 bytes, and the
    // frame header in front makes 27. That header is the mode shifted left by 3 plus the quality
    // bit: 0x30 | 0x04 = 0x34.
    ASSERT_EQ(n, 27);
    ASSERT_EQ(out[0], 0x34);
    short pcm[160];
    Decoder_Interface_Decode(decoder, out, pcm, 0);
    decoded.insert(decoded.end(), pcm, pcm + 160);
  }
  Decoder_Interface_exit(decoder);
  const auto report = AnalyseTone(decoded, 800, 1000);
  // The codec is lossy, so the tone's frequency and noise are checked, not the samples themselves.
  EXPECT_NEAR(report.peakHz, 1000, 30);
  EXPECT_GT(report.snrDb, 10);
  unsigned char out[AMR_MAX_FRAME_BYTES];
  short in[160] = {};
  EXPECT_EQ(AMR_Encode_Frame(state, in, out, 8, AMR_FORMAT_STORAGE), -1);
  EXPECT_EQ(AMR_Encode_Frame(state, in, out, AMR_MODE_MR102, 1), -1);
  // Exit takes the address of the pointer and sets it to null, which is why a second call is
  // harmless and also returns 0.
  EXPECT_EQ(AMR_Encode_Exit(&state), 0);
  EXPECT_EQ(state, nullptr);
  EXPECT_EQ(AMR_Encode_Exit(&state), 0);
}

TEST(CodecKit, G726FrameHeaderPackingAndRoundTrip) {
  // Unlike the AMR state, this one is the caller's own memory. It has to go through
  // HI_VOICE_EncReset before any frame; zeroing it is not enough.
  HI_VOICE_CODEC_STATE state;
  std::memset(&state, 0, sizeof state);
  short in[320] = {};
  short out[128];
  EXPECT_EQ(HI_VOICE_EncodeFrame(&state, in, out, 320), -1) << "a state that was not reset";
  EXPECT_EQ(HI_VOICE_EncReset(&state, 35), -1);
  ASSERT_EQ(HI_VOICE_EncReset(&state, HI_VOICE_MODE_G726_16K), 0);
  EXPECT_EQ(HI_VOICE_EncodeFrame(&state, in, out, 0), -1);
  // The array holds only 320 samples, so a length of 481 has to be refused before any sample is
  // read.
  EXPECT_EQ(HI_VOICE_EncodeFrame(&state, in, out, 481), -1);

  // One decoder serves all 25 frames, since G.726 adapts from sample to sample and its state has
  // to follow the encoder's. Rate and packing must match too.
  g726_state_t* decoder = g726_init(nullptr, 16000, G726_ENCODING_LINEAR, G726_PACKING_RIGHT);
  const std::vector<uint8_t> tone = Tone16(1000, 8000, 320 * 25);
  std::vector<int16_t> decoded;
  for (size_t f = 0; f < 25; ++f) {
    std::memcpy(in, tone.data() + f * 640, 640);
    // At 16 kbit/s each sample takes 2 bits, so 320 samples make 80 bytes, and the 4-byte header
    // brings the frame to 84. The header's second little-endian word counts those 80 bytes as 40
    // 16-bit units.
    ASSERT_EQ(HI_VOICE_EncodeFrame(&state, in, out, 320), 84);
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(out);
    ASSERT_EQ(bytes[0] | (bytes[1] << 8), 0x0100);
    ASSERT_EQ(bytes[2] | (bytes[3] << 8), 40);
    int16_t pcm[320];
    ASSERT_EQ(g726_decode(decoder, pcm, bytes + 4, 80), 320);
    decoded.insert(decoded.end(), pcm, pcm + 320);
  }
  g726_free(decoder);
  const auto report = AnalyseTone(decoded, 640, 1000);
  EXPECT_NEAR(report.peakHz, 1000, 30);
  // The bound is lower than for AMR because 2-bit codes leave more noise.
  EXPECT_GT(report.snrDb, 6);
}

}  // namespace
