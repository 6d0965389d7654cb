// Control of the stand-in engine's media channels: live streams (chan_media) and
// multi-picture previews (chan_multi_preview).
//
// An open media channel sends, from its engine thread, a stream in the media frame
// format: video I and P frames (items 0x80 and 0x81 on I frames, 0x81 on P frames)
// with audio frames (item 0x83) interleaved by time, every frame with its CRC-32 item,
// at the frame rate and bit rate set for the channel and sub-stream. Frame sizes
// follow the bit rate (an I frame weighs several P frames) and vary a little from one
// frame to the next. A key-frame request and the device's flux limit (setups 102 and
// 20, qvdvr_control_sim.h) change an open stream from its next video frame.
#ifndef QVDVR_MEDIA_SIM_H
#define QVDVR_MEDIA_SIM_H

#include <cstdint>
#include <vector>

#include "qvdvr/qvdvr_sim.h"

namespace qvsim {

struct MediaStreamConfig {
  uint32_t frame_rate = 25;       // video frames per second (1 to 120)
  uint32_t bit_rate = 2000000;    // video bits per second
  uint32_t gop = 25;              // one I frame every gop video frames
  uint32_t i_frame_weight = 6;    // an I frame is this many times a P frame
  uint32_t width = 1280;          // multiples of 8, at most 2040
  uint32_t height = 720;
  uint8_t video_encode = 2;       // encode type of item 0x81
  bool audio = true;
  uint32_t audio_frames_per_second = 25;
  uint32_t audio_payload = 320;   // bytes per audio frame
  uint8_t audio_channels = 1;
  uint8_t audio_encode = 14;      // G.711 A-law
  uint8_t audio_rate_code = 0;    // 0 8000, 1 11025, 2 16000, 3 22050, 4 32000, 5 44100, 6 48000 Hz
  double speed = 1.0;             // above 1 sends faster than real time
  int32_t max_video_frames = -1;  // the stream stops after this many video frames; -1 never
  bool end_with_eof = false;      // after the last frame a delivery of length -1 follows
  uint32_t chunk_size = 0;        // deliver each frame in pieces of this size; 0 whole
  int32_t start_delay_ms = 0;     // the first frame leaves this long after the open
  uint64_t seed = 1;              // of the payload bytes and the size variation
};

// The stream of one channel and sub-stream (0 main, 1 to 3 sub-streams); channel -1:
// every channel; subtype -1: every sub-stream. Applies to channels opened later.
// Without a setting, main streams are 1280x720 at 25 frames/s and 2 Mbit/s, sub-streams
// 704x576 at 25 frames/s and 512 kbit/s.
QVSIM_API void set_media_stream(DeviceId id, int32_t channel, int32_t subtype, const MediaStreamConfig& config);
// The stream of the device's multi-picture previews (default as a main stream).
QVSIM_API void set_preview_stream(DeviceId id, const MediaStreamConfig& config);
// At most this many media and preview channels open at once on the device (0: no
// limit); a further open is refused with reason 3 (video connections full).
QVSIM_API void set_media_limit(DeviceId id, int32_t max_open);
// The next `times` media or preview opens of the device are refused with this reason
// written into the block.
QVSIM_API void refuse_media(DeviceId id, int32_t reason, int32_t times = 1);

// A media or preview open as the device received it.
struct MediaOpenRecord {
  int32_t channel_type = 0;  // chan_media or chan_multi_preview
  int32_t word432 = 0;       // channel, or split count
  int32_t word436 = 0;       // subtype, or start group
  int32_t word440 = 0;       // as given (0)
  int32_t conn_id = 0, conn_type = 0, kind = 0, port = 0;
  int32_t buffer_size = 0, connect_ms = 0, tries = 0, wait_ms = 0;  // network settings
  std::string address, address2;
  bool accepted = false;
  bool had_callback = false;
};
QVSIM_API std::vector<MediaOpenRecord> media_opens(DeviceId id);

struct MediaStats {
  uint64_t video_frames = 0, i_frames = 0, audio_frames = 0;
  uint64_t bytes = 0;       // frame bytes delivered
  uint64_t deliveries = 0;  // callback calls with data
  bool ended = false;       // the last frame (and the end, when asked) was delivered
};
// Of an open channel or one closed recently; zeros for anything else.
QVSIM_API MediaStats media_stats(qvdvr_chan* channel);
// Waits until the channel's stream ended (max_video_frames sent); false on time-out.
QVSIM_API bool wait_media_ended(qvdvr_chan* channel, int32_t timeout_ms);
// Delivers these bytes on the channel's engine thread, as one callback call, between
// the stream's frames; length -1 delivers the end of stream (null data, -1) instead.
// False when the channel is not an open media channel.
QVSIM_API bool media_inject(qvdvr_chan* channel, const Bytes& data, int32_t length = 0);

}  // namespace qvsim

#endif  // QVDVR_MEDIA_SIM_H
