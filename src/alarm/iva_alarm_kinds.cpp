// The analytics alarm kinds: eight typed kinds that build the record of their kind,
// and the catch-all that takes the header size from the alarm type.
#include "alarm/iva_alarm_kinds.h"

#include <algorithm>
#include <cstring>

#include "platform/debug_output.h"

namespace {

uint32_t AlarmIdOf(const uint8_t* header) {
  uint32_t id = 0;
  std::memcpy(&id, header + 4, 4);
  return id;
}

void DebugTooMany(const char* word) { QvDebugOutputF("AlarmUp %s Picture exceeds the maximum number!\n", word); }

}  // namespace

uint32_t IvaAlarmTypeOf(const uint8_t* header) {
  return static_cast<uint32_t>(header[12]) | (static_cast<uint32_t>(header[13]) << 8);
}

uint32_t IvaHeaderSizeOfType(uint32_t type) {
  if ((type >= 26 && type <= 39) || (type >= 71 && type <= 82) || (type >= 101 && type <= 115) ||
      (type >= 131 && type <= 134))
    return sizeof(QVNET_IVA_ALARM_INFO);
  if (type >= 51 && type <= 52) return sizeof(QVNET_IVA_PLATEID_ALARM_INFO);
  if (type == 55) return sizeof(QVNET_IVA_PARKING_ALARM_INFO);
  if (type >= 61 && type <= 64) return sizeof(QVNET_IVA_STAFFCOUNT_ALARM_INFO);
  return 0;
}

uint32_t IvaPictureOffsetOfHeader(uint32_t headerSize) {
  switch (headerSize) {
    case sizeof(QVNET_IVA_PLATEID_ALARM_INFO): return IvaPictureOffset<QVNET_IVA_PLATEID_ALARM_UP_RECORD>();
    case sizeof(QVNET_IVA_PARKING_ALARM_INFO): return IvaPictureOffset<QVNET_IVA_PARKING_ALARM_UP_RECORD>();
    case sizeof(QVNET_IVA_STAFFCOUNT_ALARM_INFO): return IvaPictureOffset<QVNET_IVA_STAFFCOUNT_ALARM_UP_RECORD>();
    default: return IvaPictureOffset<QVNET_IVA_ALARM_UP_RECORD>();
  }
}

// ---------------------------------------------------------------------------
// Typed kinds

namespace {

template <class Record, const char* KindWord>
class CTypedAlarmKind final : public CIvaAlarmKind {
 public:
  static constexpr uint32_t kHeaderSize = sizeof(Record::struInfo);
  static constexpr uint32_t kRecordSize = sizeof(Record);

  const char* Word() const override { return KindWord; }
  uint32_t RecordSize() const override { return kRecordSize; }

  // The kind's whole header, or no alarm.
  bool ReadMessage(const uint8_t* data, uint32_t length, CIvaAlarmHead* head) const override {
    if (length < kHeaderSize) return false;
    head->id = AlarmIdOf(data);
    if (head->id == 0) return false;
    Point(data, head);
    return true;
  }

  // A packet shorter than the kind's header is refused.
  bool ReadPacket(const uint8_t* packet, uint32_t length, CIvaAlarmHead* head) const override {
    if (length < kHeaderSize) return false;
    head->id = AlarmIdOf(packet);
    if (head->id != 0) Point(packet, head);
    return true;
  }

  void FillRecord(const std::vector<uint8_t>& header, const QVNET_IVA_ALARM_PICTURE* entries, uint32_t count,
                  void* record) const override {
    auto* out = static_cast<Record*>(record);
    out->struInfo.dwSize = kRecordSize;
    if (count > QVNET_IVA_ALARM_MAX_PICTURES) {
      DebugTooMany(KindWord);
      count = QVNET_IVA_ALARM_MAX_PICTURES;
    }
    if (entries != nullptr) std::memcpy(out->struPicture, entries, count * sizeof(QVNET_IVA_ALARM_PICTURE));
    if (!header.empty()) std::memcpy(&out->struInfo, header.data(), std::min<size_t>(header.size(), kHeaderSize));
  }

 private:
  // The header where it stands, the picture behind it.
  static void Point(const uint8_t* front, CIvaAlarmHead* head) {
    head->header = front;
    head->headerSize = kHeaderSize;
    head->idField = front + 4;
    head->pictureFrom = kHeaderSize;
  }
};

}  // namespace

template <class Record, const char* Word>
const CIvaAlarmKind& IvaTypedAlarmKind() {
  static const CTypedAlarmKind<Record, Word> kind;
  return kind;
}

template const CIvaAlarmKind& IvaTypedAlarmKind<QVNET_IVA_ALARM_UP_RECORD, kIvaWordATM>();
template const CIvaAlarmKind& IvaTypedAlarmKind<QVNET_IVA_STAFFCOUNT_ALARM_UP_RECORD, kIvaWordStaffcount>();
template const CIvaAlarmKind& IvaTypedAlarmKind<QVNET_IVA_PLATEID_ALARM_UP_RECORD, kIvaWordPlateId>();
template const CIvaAlarmKind& IvaTypedAlarmKind<QVNET_IVA_ALARM_UP_RECORD, kIvaWordSSB>();
template const CIvaAlarmKind& IvaTypedAlarmKind<QVNET_IVA_ALARM_UP_RECORD, kIvaWordBZS>();
template const CIvaAlarmKind& IvaTypedAlarmKind<QVNET_IVA_ALARM_UP_RECORD, kIvaWordFace>();
template const CIvaAlarmKind& IvaTypedAlarmKind<QVNET_IVA_PARKING_ALARM_UP_RECORD, kIvaWordParking>();

// ---------------------------------------------------------------------------
// The catch-all

namespace {

// Every kind: the front of a message or packet is read as a block of the largest
// header, zero-padded; records are always the counting record's size. Its debug
// lines carry the ATM word.
class CAllAlarmKind final : public CIvaAlarmKind {
 public:
  static constexpr uint32_t kHeaderMax = CIvaAlarmHead::kHeaderMax;
  static constexpr uint32_t kRecordSize = sizeof(QVNET_IVA_STAFFCOUNT_ALARM_UP_RECORD);

  const char* Word() const override { return kIvaWordATM; }
  uint32_t RecordSize() const override { return kRecordSize; }

  bool ReadMessage(const uint8_t* data, uint32_t length, CIvaAlarmHead* head) const override {
    Copy(data, length, head);
    return head->id != 0;
  }

  // The picture starts behind the header of the alarm's type; a packet that ends
  // within that header keeps only its header.
  bool ReadPacket(const uint8_t* packet, uint32_t length, CIvaAlarmHead* head) const override {
    Copy(packet, length, head);
    if (head->id == 0) return true;
    head->pictureFrom = IvaHeaderSizeOfType(IvaAlarmTypeOf(head->block));
    if (head->pictureFrom == 0) {
      QvDebugOutput("DealPic: 未知的报警类型\n");
      head->pictureFrom = sizeof(QVNET_IVA_ALARM_INFO);
    }
    return true;
  }

  void FillRecord(const std::vector<uint8_t>& header, const QVNET_IVA_ALARM_PICTURE* entries, uint32_t count,
                  void* record) const override {
    if (count > QVNET_IVA_ALARM_MAX_PICTURES) {
      DebugTooMany(kIvaWordATM);
      count = QVNET_IVA_ALARM_MAX_PICTURES;
    }
    if (header.empty()) return;  // without a header the record stays zero
    // Only the kind's own header goes into the record: the rest of the stored block
    // may hold picture bytes of the packet it came from.
    uint32_t own = IvaHeaderSizeOfType(IvaAlarmTypeOf(header.data()));
    if (own == 0) own = sizeof(QVNET_IVA_ALARM_INFO);
    std::memcpy(record, header.data(), std::min<size_t>(own, header.size()));
    CopyPicture(entries, record, count);
  }

 private:
  static void Copy(const uint8_t* front, uint32_t length, CIvaAlarmHead* head) {
    std::memset(head->block, 0, sizeof head->block);
    std::memcpy(head->block, front, std::min<uint32_t>(length, kHeaderMax));
    head->id = AlarmIdOf(head->block);
    head->header = head->block;
    head->headerSize = kHeaderMax;
    head->idField = head->block + 4;
  }

  // Places the entries behind the header of the record's kind.
  static void CopyPicture(const QVNET_IVA_ALARM_PICTURE* entries, void* record, uint32_t count) {
    auto* bytes = static_cast<uint8_t*>(record);
    const uint32_t header = IvaHeaderSizeOfType(IvaAlarmTypeOf(bytes));
    if (header == 0) {
      QvDebugOutput("CopyPicture: 未知的报警类型\n");
      return;
    }
    if (count > QVNET_IVA_ALARM_MAX_PICTURES) count = QVNET_IVA_ALARM_MAX_PICTURES;
    auto* out = reinterpret_cast<QVNET_IVA_ALARM_PICTURE*>(bytes + IvaPictureOffsetOfHeader(header));
    if (entries != nullptr && count > 0) std::memcpy(out, entries, count * sizeof(QVNET_IVA_ALARM_PICTURE));
    std::memset(out + count, 0, (QVNET_IVA_ALARM_MAX_PICTURES - count) * sizeof(QVNET_IVA_ALARM_PICTURE));
  }
};

}  // namespace

const CIvaAlarmKind& IvaAllAlarmKind() {
  static const CAllAlarmKind kind;
  return kind;
}
