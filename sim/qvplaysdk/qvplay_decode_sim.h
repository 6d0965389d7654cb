// What the stand-in player's decoder of the media frame format made of the data fed
// to a port. The decoder cuts the input of each open stream into frames (bytes that
// are no frame are skipped) and, per frame, reports the frame information and hands a
// decoded picture (video, once an I frame gave the picture size), decoded audio and a
// draw call to the port's callbacks:
//   frame information: kind 1 video (frame type 1 I, 2 P; encode type, width, height;
//     words 7 to 12: frame rate, sequence number, packed time, payload length, channel,
//     frame number on screen) or kind 2 audio (sample width 8 for encode type 7, else
//     16; sample rate from the rate code 0 8000, 1 11025, 2 16000, 3 22050, 4 32000,
//     5 44100, 6 48000 Hz);
//   picture: width x height x 3 / 2 bytes (YUV 4:2:0);
//   audio: 16-bit PCM of the payload (two bytes per payload byte; PCM as it is).
// Until a stream's data has shown a frame magic ("QVAV") it is taken as data of
// another format: one frame per input block, nothing handed on.
#ifndef QVPLAY_DECODE_SIM_H
#define QVPLAY_DECODE_SIM_H

#include <cstdint>

#include "qvplaysdk/qvplay_sim.h"

namespace qvplaysim {

struct DecodeStats {
  uint64_t video_frames = 0, i_frames = 0, audio_frames = 0;
  uint64_t frame_bytes = 0;   // bytes of the frames cut out
  uint64_t pictures = 0;      // pictures handed on
  uint64_t skips = 0;         // times bytes that were no frame were skipped
  uint32_t width = 0, height = 0;  // of the last I frame
};
// Of the latest stream that decoded data on the port (zeros when none did).
QVPLAYSIM_API DecodeStats decode_stats(int32_t port);

}  // namespace qvplaysim

#endif  // QVPLAY_DECODE_SIM_H
