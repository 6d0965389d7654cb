// Control of the stand-in's stored analytics alarms and of the analytics file channel.
//
// Stored alarms: an analytics recorder keeps each alarm as a record in its kind's
// layout (dwSize at byte 0, the alarm id at 4, the packed time at 8, the alarm type at
// 12, the picture count at 15) with its items: pictures before the alarm (item kind
// 2), pictures (3) and video clips (any other kind), each with an item number, a time
// and a tag byte. On the analytics record query channel (chan_record_query), a query
// on channel 255 of a device holding stored alarms is answered from them:
// - a picture query (word 88 = 2) lists the 12-byte items of the alarm whose id is the
//   first selector: {alarm id, packed time, number, kind, tag, 0};
// - any other query answers the records by key: the alarm whose id is the first
//   selector when both selectors are equal, else those above the first selector (and
//   up to the second one when it is not 0), in pages of 32.
// An item downloads as a file on the playback channel: a download entry whose channel
// is the item number, whose start time is the item's with the 6-bit year of the packed
// time (0 to 63) and whose byte 184 is the item's tag byte streams the item's bytes
// (chunks of 16 KiB, then the end of length -1).
//
// The analytics file channel (chan_iva_download): the open block's words 20 and 24
// name the transfer. A transfer pushed with push_iva_transfer plays its chunks once;
// otherwise the stored alarm whose id is word 20 is sent: its clips, pictures and
// pictures before the alarm numbered 1 to 4 in order (file kinds 2, 1 and 0), each cut
// into chunks of 16 KiB with the whole transfer's total in every header, a file's last
// chunk with state 1, then an empty chunk with state 2. An unknown alarm sends the
// state-2 chunk alone (total 0).
#ifndef QVDVR_IVA_DOWNLOAD_SIM_H
#define QVDVR_IVA_DOWNLOAD_SIM_H

#include <cstdint>
#include <vector>

#include "qvdvr/qvdvr_record_sim.h"
#include "qvdvr/qvdvr_sim.h"

namespace qvsim {

struct StoredAlarmItem {
  uint8_t number = 0;  // byte 8 of the item
  uint8_t kind = 3;    // byte 9: 2 picture before the alarm, 3 picture, other values a clip
  RecordTime time;     // packed into word 1
  uint8_t tag = 0;     // byte 10: handed back at byte 184 of the download entry
  Bytes content;       // the file: JPEG bytes, media frames
};

struct StoredAlarm {
  uint32_t id = 0;
  Bytes record;  // the record in its kind's layout (see make_iva_alarm)
  std::vector<StoredAlarmItem> items;
};

// Keeps an alarm (replacing one with the same id).
QVSIM_API void store_iva_alarm(DeviceId id, const StoredAlarm& alarm);
QVSIM_API void clear_iva_alarms(DeviceId id);
QVSIM_API std::vector<StoredAlarm> stored_iva_alarms(DeviceId id);

// An alarm with its record (record_size 300, 332, 392 or 840 bytes; alarm type at 12),
// then `pre_pictures` pictures before the alarm, `pictures` pictures (real JPEGs of
// 176 x 144) and `clips` clips (media frames of about clip_kb KB), numbered 0, 1, ...
// in that order, at `time` (clips one second apart), tag bytes id & 0x7F.
QVSIM_API StoredAlarm make_iva_alarm(uint32_t id, uint32_t record_size, uint16_t alarm_type, const RecordTime& time,
                                     int pre_pictures, int pictures, int clips, uint32_t clip_kb = 48);

enum class StoredAlarmFault {
  kNone,
  kRecordQueryFails,   // record queries on channel 255 fail
  kPictureQueryFails,  // every picture query fails
  kClosingQueryFails,  // picture queries with further word 2 fail
  kItemRefused,        // item downloads are refused at the open
  kItemSilent,         // item downloads open but never send
  kItemSlow,           // item downloads send 1 KiB every 2 ms
};
QVSIM_API void set_iva_alarm_fault(DeviceId id, StoredAlarmFault fault);

// The item downloads served, in order.
struct StoredItemFetch {
  uint32_t alarm = 0;
  uint8_t number = 0, kind = 0;
  bool ended = false;  // every byte and the end were delivered
};
QVSIM_API std::vector<StoredItemFetch> iva_item_fetches(DeviceId id);

// ---- the analytics file channel ------------------------------------------------------
struct IvaTransferChunk {
  bool header = true;  // false: the chunk comes without header (parameter 0)
  uint32_t number = 0, total = 0, kind = 0, state = 0;
  Bytes data;
};
struct IvaTransferFile {
  uint32_t number = 1;
  uint32_t kind = 2;  // 2 clip, 1 picture, 0 picture before the event
  Bytes content;
};
// The chunks of a transfer of these files (chunk_size bytes each at most), as above.
QVSIM_API std::vector<IvaTransferChunk> make_iva_transfer(const std::vector<IvaTransferFile>& files,
                                                          uint32_t chunk_size = 16384);
// The next transfer opened on the device plays these chunks.
QVSIM_API void push_iva_transfer(DeviceId id, const std::vector<IvaTransferChunk>& chunks);
QVSIM_API void set_iva_transfer_refused(DeviceId id, bool refused);

struct IvaTransferRequest {
  uint32_t param1 = 0, param2 = 0, flag = 0;
  uint32_t first_words[2] = {0, 0};  // words 0 and 4
  uint32_t reserved12 = 0;           // word 12
};
QVSIM_API std::vector<IvaTransferRequest> iva_transfer_requests(DeviceId id);
// Analytics file channels of a device still open.
QVSIM_API int32_t iva_transfer_channels(DeviceId id);

}  // namespace qvsim

#endif  // QVDVR_IVA_DOWNLOAD_SIM_H
