// The analytics alarm kinds: how each reads an alarm's header from the front of a DVR
// message or a picture packet, and how it builds its user record from the header and
// the picture entries. Eight typed kinds build the record of their kind; the
// catch-all takes the header size from the alarm type.
//
// A kind keeps nothing and calls nothing back: the subscription that uses it stores
// the headers, gathers the pieces and delivers the records.
#ifndef QV_ALARM_IVA_ALARM_KINDS_H
#define QV_ALARM_IVA_ALARM_KINDS_H

#include <cstddef>
#include <cstdint>
#include <vector>

#include "qvnetsdk.h"

// Debug words of the kinds.
inline constexpr char kIvaWordATM[] = "ATM";
inline constexpr char kIvaWordStaffcount[] = "Staffcount";
inline constexpr char kIvaWordPlateId[] = "PlateId";
inline constexpr char kIvaWordSSB[] = "SSB";
inline constexpr char kIvaWordBZS[] = "BZS";
inline constexpr char kIvaWordFace[] = "Face";
inline constexpr char kIvaWordParking[] = "parking";

// The highest picture index of a picture packet.
constexpr int32_t kIvaMaxPictureIndex = 4;

// Picture entries of a record kind: where they start, from the record's layout.
template <class Record>
constexpr uint32_t IvaPictureOffset() {
  return static_cast<uint32_t>(offsetof(Record, struPicture));
}

// The alarm type of a header (the 16-bit word at byte 12).
uint32_t IvaAlarmTypeOf(const uint8_t* header);
// The header size of an alarm type (300, 392, 332 or 840), 0 for a type outside the
// kinds; and where the picture entries of that header's record start.
uint32_t IvaHeaderSizeOfType(uint32_t alarmType);
uint32_t IvaPictureOffsetOfHeader(uint32_t headerSize);

// What a kind read from the front of a message or a packet.
struct CIvaAlarmHead {
  // The largest header (the counting kind's).
  static constexpr uint32_t kHeaderMax = sizeof(QVNET_IVA_STAFFCOUNT_ALARM_INFO);

  uint32_t id = 0;                  // the alarm's id on its device; 0: nothing is kept
  const uint8_t* header = nullptr;  // the header to store, headerSize bytes
  uint32_t headerSize = 0;
  const uint8_t* idField = nullptr;  // the header's alarm id field (12 bytes at least)
  uint32_t pictureFrom = 0;          // a packet's picture starts behind these bytes
  uint8_t block[kHeaderMax];         // the front copied and padded, for a kind that reads it so
};

class CIvaAlarmKind {
 public:
  virtual ~CIvaAlarmKind() = default;

  // The word of the kind's debug lines.
  virtual const char* Word() const = 0;
  // The size of the kind's user record.
  virtual uint32_t RecordSize() const = 0;
  // The header of a DVR message of `length` bytes; false when it holds no alarm.
  virtual bool ReadMessage(const uint8_t* data, uint32_t length, CIvaAlarmHead* head) const = 0;
  // The header of a picture packet of `length` bytes (at least 1); false when the
  // packet is refused. head->id stays 0 for a packet without alarm id, which is
  // taken and dropped.
  virtual bool ReadPacket(const uint8_t* packet, uint32_t length, CIvaAlarmHead* head) const = 0;
  // Fills a zeroed record of RecordSize bytes from the alarm's stored header (empty
  // when none is stored) and its picture entries (count may exceed the eight a
  // record holds).
  virtual void FillRecord(const std::vector<uint8_t>& header, const QVNET_IVA_ALARM_PICTURE* entries,
                          uint32_t count, void* record) const = 0;
};

// The typed kind of a record layout with its debug word (the eight typed modules), and
// the catch-all.
template <class Record, const char* Word>
const CIvaAlarmKind& IvaTypedAlarmKind();
const CIvaAlarmKind& IvaAllAlarmKind();

#endif  // QV_ALARM_IVA_ALARM_KINDS_H
