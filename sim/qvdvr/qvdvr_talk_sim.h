// Control of the stand-in engine's talk (chan_talk) and audio-upload
// (chan_audio_upload) channels.
//
// Talk: a session's channel (a block with callback and answer event) answers after
// the set delay by writing the status into the block and signalling the event once,
// or never; after a positive answer (1 or above 3) the device sends its audio: a 1 kHz
// tone in the talk format of the block (format codes 0 to 5), one audio frame of the
// media frame format per 40 ms (20 ms for AMR-NB), at real-time pace. Every push
// (control 0 with a {buffer, length} pair) is checked like a device does (magic,
// header sum, length, tail, item 0x83, CRC-32) and decoded with the real decoders; the
// decoded PCM of the device is kept for tests. A broadcast channel (no callback, no
// event) only takes pushes.
//
// Audio upload: every push (control 0 with the address of the block's push words) is
// checked and decoded the same way, its words 7 to 10 are kept, and it is acknowledged
// after the set delay by writing the status word and signalling the push's event.
#ifndef QVDVR_TALK_SIM_H
#define QVDVR_TALK_SIM_H

#include <cstdint>
#include <string>
#include <vector>

#include "qvdvr/qvdvr_sim.h"

namespace qvsim {

struct TalkConfig {
  bool answer = true;           // false: the device never answers
  int32_t answer_delay_ms = 0;
  int32_t status = 1;           // the answer: 1 accepted, 0, 2, 3 refusals, above 3 accepted
  bool send_audio = true;       // device audio after a positive answer
  double tone_hz = 1000.0;
  bool refuse_pushes = false;   // control answers 0 (the frame is still checked)
};
QVSIM_API void set_talk(DeviceId id, const TalkConfig& config);

struct TalkOpenRecord {
  bool session = false;  // callback and event given (a broadcast channel has neither)
  uint32_t channel = 0, format = 0, bits = 0, sample_rate = 0;
};
QVSIM_API std::vector<TalkOpenRecord> talk_opens(DeviceId id);

struct TalkReceived {
  uint64_t pushes = 0;      // frames that passed the checks
  uint64_t bad_pushes = 0;  // frames refused by the checks
  std::string last_error;
  uint8_t item[3] = {0, 0, 0};   // item 0x83 of the last good push
  uint32_t last_payload = 0;     // payload bytes of the last good push
  std::vector<int16_t> pcm;      // the decoded audio of every good push, in order
  uint64_t frames_sent = 0;      // device audio frames delivered to the callback
};
QVSIM_API TalkReceived talk_received(DeviceId id);
QVSIM_API void clear_talk_received(DeviceId id);
// Waits until at least `pushes` good pushes arrived; false on time-out.
QVSIM_API bool wait_talk_pushes(DeviceId id, uint64_t pushes, int32_t timeout_ms);

struct UploadConfig {
  int32_t ack_delay_ms = 0;     // 0 in tests, 40 in the demo
  int32_t status = 0;           // written with every acknowledgement (1 ends the upload)
  int32_t end_at_push = -1;     // the acknowledgement of this push (0-based) carries status 1
  int32_t skip_acks_from = -1;  // from this push on nothing is acknowledged
  int32_t event2_at_push = -1;  // after this push the status callback gets event 2
  bool refuse_pushes = false;   // control answers 0
  bool hold_open = false;       // the channel's open waits inside open_channel until released
};
QVSIM_API void set_audio_upload(DeviceId id, const UploadConfig& config);
// With hold_open: waits until an open of the device's upload channel is held (false on
// time-out), and lets every held open go on (a held open also goes on after 10 s).
QVSIM_API bool wait_upload_open_held(DeviceId id, int32_t timeout_ms);
QVSIM_API void release_upload_open(DeviceId id);

struct UploadPush {
  bool ok = false;
  int32_t samples = 0;          // word 7
  uint32_t value1 = 0, value2 = 0, state = 0;  // words 8 to 10
  uint8_t item[3] = {0, 0, 0};
  uint32_t payload = 0;
};
struct UploadReceived {
  int32_t opens = 0;
  std::vector<UploadPush> pushes;
  std::vector<int16_t> pcm;     // decoded audio of the good pushes, in order
  std::string last_error;
};
QVSIM_API UploadReceived upload_received(DeviceId id);
QVSIM_API void clear_upload_received(DeviceId id);

}  // namespace qvsim

#endif  // QVDVR_TALK_SIM_H
