// G.711 buffer encoders of talk, audio upload and QVNET_AudioFormatQV.
//
// Each little-endian 16-bit sample s is coded from its magnitude m (s, or -s for a
// negative sample; -32768 is coded as -32767): the G.711 code of m as the ITU-T
// G.191 reference conversion computes it for a non-negative input, with bit 7 set;
// a negative sample clears bit 7. A sample and its negation therefore differ only in
// bit 7 (G.191 itself codes a negative s from -s - 1, so -16 gives 0x54 here, 0x55
// there).
#ifndef QV_MEDIA_AUDIO_G711_H
#define QV_MEDIA_AUDIO_G711_H

#include <cstdint>

uint8_t EncodeAlawSample(int16_t sample);
uint8_t EncodeMulawSample(int16_t sample);

// Codes length / 2 samples (an odd last byte is ignored) into out, stores length / 2
// in *outLength and returns 1; 0 for a null pointer.
int EncodeAlawBuffer(const void* pcm, uint8_t* out, uint32_t length, uint32_t* outLength);
int EncodeMulawBuffer(const void* pcm, uint8_t* out, uint32_t length, uint32_t* outLength);

#endif  // QV_MEDIA_AUDIO_G711_H
