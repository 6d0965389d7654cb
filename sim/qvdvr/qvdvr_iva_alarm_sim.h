// Control of the stand-in's analytics alarm uploads (chan_iva_alarm).
//
// An analytics device raises an alarm as a device does: the alarm's header on the
// alarm channel (kind 260, or 262 for the 840-byte counting header, 263 for the
// 392-byte plate header), one packet per picture on its analytics alarm channel (the
// header followed by a real JPEG, with the picture's kind and index), and clips on
// streams 0 to 3 as real media frames cut into pieces of chosen sizes, each clip
// ended by the end marker (null data, length -1). Faults: lost pictures, a header
// that comes late, garbage and oversized frames in clips; a test raises one alarm id
// on two devices by raising it on both.
//
// With QVSIM_IVA_ALARM_PORT set the engine holds an analytics ATM device (type 150)
// at 127.0.0.1 on that port that raises an alarm with two pictures and a clip on
// stream 0 every QVSIM_IVA_ALARM_MS (default 700) while it is subscribed.
#ifndef QVDVR_IVA_ALARM_SIM_H
#define QVDVR_IVA_ALARM_SIM_H

#include <cstdint>
#include <vector>

#include "qvdvr/qvdvr_sim.h"

namespace qvsim {

// What an analytics alarm channel was opened with.
struct IvaAlarmOpenRecord {
  uint32_t reserved0 = 0, reserved1 = 0;
  bool has_callback = false;
  void* login = nullptr;
  void* user = nullptr;
};
QVSIM_API std::vector<IvaAlarmOpenRecord> iva_alarm_opens(DeviceId id);

// Adds an analytics device of that engine device type (141 to 143, 150 to 153).
QVSIM_API DeviceId add_iva_alarm_device(int32_t device_type, uint16_t port);

// A header of that size with the common head (dwSize = the size, the id, the type
// and the picture count) and device bytes from the seed.
QVSIM_API Bytes iva_alarm_header(uint32_t size, uint32_t alarm_id, uint16_t alarm_type, uint8_t pictures,
                                 uint32_t seed = 1);
// The header size of an alarm type (300 for types outside the kinds).
QVSIM_API uint32_t iva_header_size(uint16_t alarm_type);

// Raw traffic on every open analytics alarm channel of the device, in order on the
// channel's engine thread: a packet (index, kind), a clip piece of a stream, a clip
// end marker. length -2 means the data's size.
QVSIM_API void send_iva_packet(DeviceId id, const Bytes& data, int32_t index, int32_t kind, int32_t length = -2);
QVSIM_API void send_iva_video(DeviceId id, int32_t stream, const Bytes& piece, int32_t length = -2);
QVSIM_API void send_iva_video_end(DeviceId id, int32_t stream);

// Media frames of a clip (real frames of the common writer): an I frame, then P
// frames, payload bytes each, times one second apart from the packed start.
QVSIM_API Bytes iva_clip_frames(int32_t frames, uint32_t payload, uint32_t packed_start, uint32_t seed = 1);
// Cuts bytes into pieces of the sizes in turn (the last size repeats).
QVSIM_API std::vector<Bytes> iva_cut(const Bytes& bytes, const std::vector<uint32_t>& sizes);

struct IvaAlarmScript {
  uint32_t alarm_id = 1;
  uint16_t alarm_type = 26;
  uint32_t header_size = 0;       // 0: by the alarm type
  int32_t pictures = 2;           // the count in the header, and the pictures sent
  int32_t picture_kind = 1;
  uint32_t picture_width = 64, picture_height = 48;
  std::vector<int32_t> lost;      // picture indexes not sent
  bool header_message = true;     // the header on the alarm channel
  bool header_late = false;       // ... after the pictures, header_delay_ms later
  int32_t header_delay_ms = 100;
  // A clip after the pictures on this stream (-1: none), its frames cut into pieces.
  int32_t clip_stream = -1;
  int32_t clip_frames = 0;
  uint32_t clip_payload = 2000;
  std::vector<uint32_t> cut_sizes = {1500};
  bool clip_garbage = false;      // garbage bytes before the first frame
  bool clip_oversized = false;    // a frame whose length field says 512001 first
  bool clip_end = true;           // the end marker after the clip
};
// Raises the alarm; the JPEGs sent are returned (index order) for checks.
QVSIM_API std::vector<Bytes> raise_iva_alarm(DeviceId id, const IvaAlarmScript& script);

// Packets and pieces delivered so far (all devices).
QVSIM_API int64_t iva_alarm_packets_delivered();

}  // namespace qvsim

#endif  // QVDVR_IVA_ALARM_SIM_H
