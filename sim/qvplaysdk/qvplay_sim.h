// Inspection and control of the stand-in player (libqvplaysdk.so).
//
// The stand-in keeps the state of every port (0 to 63, 99 and 100) so that tests can
// check what the library asked of the player: the input buffer and its fill, volume,
// colour, fluency, speed, pause and step, the device code, the callbacks registered.
// Each open stream has a decode thread that takes the data fed with player_input_data
// out of the input buffer while the port plays (not paused) and hands it to the decode
// hook; the hook turns it into pictures, audio and frame information through its
// PortContext. The built-in hook only consumes the data (one frame per input block);
// a decoder of the media frame format installs itself with install_decoder. On a
// playback stream (mode 1) the decoder shows video at the frame rate x 2^speed, holds
// while paused and shows one frame per step, so the input buffer fills up (and input
// is refused) while the picture is held.
#ifndef QVPLAY_SIM_H
#define QVPLAY_SIM_H

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/qvplay.h"

#define QVPLAYSIM_API __attribute__((visibility("default")))

namespace qvplaysim {

struct PortState {
  bool valid = false;  // a port number the player has
  bool open = false;   // a stream is open
  int32_t mode = 0;    // stream mode set before the open
  uint32_t buffer_size = 0;
  uint32_t buffered = 0;  // bytes waiting in the input buffer
  uint64_t bytes_in = 0;  // bytes accepted since the open
  uint64_t bytes_decoded = 0;
  uint64_t bytes_seen = 0;  // bytes accepted when the decode thread last looked for input
  uint32_t refused = 0;   // player_input_data calls refused because the buffer was full
  bool playing = false;
  void* window = nullptr;
  bool sound = false;
  uint32_t volume = 0;
  int32_t brightness = 64, contrast = 64, saturation = 64, hue = 64;
  int32_t fluency = 0;
  int32_t speed = 0;  // -4 (slowest) to 4 (fastest)
  bool paused = false;
  uint32_t steps = 0;
  uint64_t held_waits = 0;  // waits of the decoder holding the picture while the port is paused
  uint32_t current_frame = 0;
  uint32_t decoded_buffered = 0;  // what player_get_buffer_value(port, 3) answers
  bool has_decode_cb = false, has_audio_cb = false, has_frame_info_cb = false,
       has_draw_cb = false;
  std::string last_capture;  // file written by the last player_capture_picture
};

// What a decode hook may do for the port whose data it decodes; valid during the hook.
class PortContext {
 public:
  virtual ~PortContext() = default;
  virtual int32_t port() const = 0;
  virtual int32_t mode() const = 0;
  // Hand a decoded picture, decoded audio or frame information to the callbacks
  // registered on the port (nothing once the stream is closing).
  virtual void picture(const char* buffer, int32_t size, int32_t width, int32_t height,
                       int32_t stamp, int32_t type) = 0;
  virtual void audio(const char* buffer, int32_t size, int32_t stamp, int32_t type) = 0;
  virtual void frame_info(const char* frame, int32_t length, const qvplay_frame_info& info) = 0;
  virtual void draw(void* device_context) = 0;
  virtual void advance_frame() = 0;                  // the frame number on screen + 1
  virtual void set_decoded_buffered(uint32_t n) = 0;  // frames buffered after decoding
  virtual void set_osd_time(const uint32_t ymdhms[6]) = 0;
  // Playback streams (mode 1): waits until the next video frame of this frame rate is
  // due at the port's speed (the frame rate x 2^speed), holds while the port is paused
  // and lets one frame through per step. False once the stream is closing. Live
  // streams pass at once.
  virtual bool pace_video(uint32_t frame_rate) = 0;
};
using DecodeHook = std::function<void(PortContext& ctx, const uint8_t* data, size_t size)>;

QVPLAYSIM_API PortState port(int32_t port);
QVPLAYSIM_API uint32_t device_code();
QVPLAYSIM_API int32_t calls(const std::string& function);  // by name, e.g. "player_play"
// Time of the picture on screen that player_query_info reports for a port.
QVPLAYSIM_API void set_osd_time(int32_t port, uint32_t year, uint32_t month, uint32_t day,
                                uint32_t hour, uint32_t minute, uint32_t second);
// While held, decode threads leave the input in the buffer (to fill it up in tests).
QVPLAYSIM_API void set_hold_decoding(bool hold);
// Makes one function answer failure (0) from now on.
QVPLAYSIM_API void set_fail(const std::string& function, bool fail);
// Pace of the audio capture: one block per interval; 0 paces it like a microphone.
QVPLAYSIM_API void set_capture_interval_ms(int32_t ms);
QVPLAYSIM_API bool capturing();
// The capture delivers these bytes (looping) in place of its 440 Hz tone; empty
// restores the tone.
QVPLAYSIM_API void set_capture_pcm(const std::vector<uint8_t>& pcm);
// The arguments of the last player_start_audio_capture (refused ones included).
struct CaptureArgs {
  int32_t starts = 0;  // calls since the reset
  int32_t bits = 0, sample_rate = 0, block_size = 0, reserved = 0;
  void* user = nullptr;
};
QVPLAYSIM_API CaptureArgs capture_args();
QVPLAYSIM_API uint64_t capture_blocks();  // blocks delivered since the capture started
// Waits until the port's input buffer is empty and its decode hook idle.
QVPLAYSIM_API bool wait_drained(int32_t port, int32_t timeout_ms);
// The hook of this test (reset drops it) and the installed decoder (kept).
QVPLAYSIM_API void set_decode_hook(DecodeHook hook);
QVPLAYSIM_API void install_decoder(DecodeHook hook);
// Every port closed (no callback after this returns), capture stopped, settings and
// counters cleared.
QVPLAYSIM_API void reset();

}  // namespace qvplaysim

#endif  // QVPLAY_SIM_H
