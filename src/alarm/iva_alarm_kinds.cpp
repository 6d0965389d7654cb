// The analytics alarm kinds: eight typed subscriptions that build the record of
// their kind, and the catch-all that takes the header size from the alarm type.
#include <algorithm>
#include <cstring>

#include "alarm/iva_alarm_subscribe.h"
#include "platform/debug_output.h"

namespace {

constexpr uint32_t kMaxPictureIndex = 4;

uint32_t AlarmIdOf(const uint8_t* header) {
  uint32_t id = 0;
  std::memcpy(&id, header + 4, 4);
  return id;
}

uint32_t AlarmTypeOf(const uint8_t* header) {
  return static_cast<uint32_t>(header[12]) | (static_cast<uint32_t>(header[13]) << 8);
}

void DebugSnapError(const char* word, uint32_t id) {
  QvDebugOutputF("AlarmUp %s receive device snap picture err! ID = %d\n", word, static_cast<int>(id));
}

void DebugTooMany(const char* word) { QvDebugOutputF("AlarmUp %s Picture exceeds the maximum number!\n", word); }

}  // namespace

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
// What the kinds share

CIDVRHeaderAlarmSubcrible::~CIDVRHeaderAlarmSubcrible() {
  // The reassembler's timer stops before the header map goes.
  Pictures().StopTimer();
}

void CIDVRHeaderAlarmSubcrible::StoreHeader(LoginHandle login, uint32_t id, const uint8_t* header, uint32_t size,
                                            bool replace) {
  COSAutoLock lock(m_csHeader);
  auto& stored = m_headers[{login, id}];
  if (replace || stored.empty()) stored.assign(header, header + size);
}

std::vector<uint8_t> CIDVRHeaderAlarmSubcrible::TakeHeader(LoginHandle login, uint32_t id) {
  std::vector<uint8_t> header;
  COSAutoLock lock(m_csHeader);
  auto it = m_headers.find({login, id});
  if (it == m_headers.end()) return header;
  header.swap(it->second);
  m_headers.erase(it);
  return header;
}

void CIDVRHeaderAlarmSubcrible::AddHeaderPiece(LoginHandle login, uint32_t id, const uint8_t* head) {
  CIDVRPictureInfo piece;
  piece.login = login;
  piece.alarmId = id;
  Pictures().AddPicture(login, std::move(piece), head);
}

void CIDVRHeaderAlarmSubcrible::AddPicturePiece(LoginHandle login, uint32_t id, int32_t kind, int32_t index,
                                                const uint8_t* packet, uint32_t length, uint32_t headerSize,
                                                const char* word, const uint8_t* head) {
  CIDVRPictureInfo piece;
  piece.login = login;
  piece.alarmId = id;
  piece.kind = static_cast<uint32_t>(kind);
  piece.index = static_cast<uint32_t>(index);
  piece.length = length - headerSize;
  if (piece.length == 0)
    DebugSnapError(word, id);
  else
    piece.picture.assign(packet + headerSize, packet + length);
  Pictures().AddPicture(login, std::move(piece), head);
}

void CIDVRHeaderAlarmSubcrible::ReleaseHeaders(LoginHandle login) {
  COSAutoLock lock(m_csHeader);
  for (auto it = m_headers.begin(); it != m_headers.end();) it = it->first.first == login ? m_headers.erase(it) : ++it;
}

void CIDVRHeaderAlarmSubcrible::ReleaseAllHeaders() {
  COSAutoLock lock(m_csHeader);
  m_headers.clear();
}

size_t CIDVRHeaderAlarmSubcrible::StoredHeaders() {
  COSAutoLock lock(m_csHeader);
  return m_headers.size();
}

// ---------------------------------------------------------------------------
// Typed kinds

template <class Record, const char* Word>
int32_t CIDVRTypedAlarmSubcrible<Record, Word>::DealAlarm(LoginHandle login, const void* data, uint32_t length) {
  if (login == 0 || data == nullptr || length < kHeaderSize) return 0;
  const auto* header = static_cast<const uint8_t*>(data);
  const uint32_t id = AlarmIdOf(header);
  if (id == 0) return 0;
  StoreHeader(login, id, header, kHeaderSize, true);
  AddHeaderPiece(login, id, header + 4);
  return 1;
}

template <class Record, const char* Word>
int32_t CIDVRTypedAlarmSubcrible<Record, Word>::DealPic(LoginHandle login, intptr_t reserved, int32_t kind,
                                                        const uint8_t* packet, int32_t length, int32_t index) {
  (void)reserved;
  if (login == 0 || packet == nullptr || length <= 0 || index < 0 || static_cast<uint32_t>(index) > kMaxPictureIndex ||
      static_cast<uint32_t>(length) < kHeaderSize)
    return 0;
  const uint32_t id = AlarmIdOf(packet);
  if (id == 0) return 1;
  StoreHeader(login, id, packet, kHeaderSize, false);
  AddPicturePiece(login, id, kind, index, packet, static_cast<uint32_t>(length), kHeaderSize, Word, packet + 4);
  return 1;
}

template <class Record, const char* Word>
void CIDVRTypedAlarmSubcrible<Record, Word>::FillAlarmInfo(LoginHandle login, uint32_t id,
                                                           const QVNET_IVA_ALARM_PICTURE* entries, uint32_t count,
                                                           void* record, uint32_t size) {
  if (login == 0 || id == 0 || record == nullptr || size < kRecordSize) return;
  auto* out = static_cast<Record*>(record);
  out->struInfo.dwSize = kRecordSize;
  if (count > QVNET_IVA_ALARM_MAX_PICTURES) {
    DebugTooMany(Word);
    count = QVNET_IVA_ALARM_MAX_PICTURES;
  }
  if (entries != nullptr) std::memcpy(out->struPicture, entries, count * sizeof(QVNET_IVA_ALARM_PICTURE));
  const std::vector<uint8_t> header = TakeHeader(login, id);
  if (!header.empty()) std::memcpy(&out->struInfo, header.data(), std::min<size_t>(header.size(), kHeaderSize));
}

template class CIDVRTypedAlarmSubcrible<QVNET_IVA_ALARM_UP_RECORD, kIvaWordATM>;
template class CIDVRTypedAlarmSubcrible<QVNET_IVA_STAFFCOUNT_ALARM_UP_RECORD, kIvaWordStaffcount>;
template class CIDVRTypedAlarmSubcrible<QVNET_IVA_PLATEID_ALARM_UP_RECORD, kIvaWordPlateId>;
template class CIDVRTypedAlarmSubcrible<QVNET_IVA_ALARM_UP_RECORD, kIvaWordSSB>;
template class CIDVRTypedAlarmSubcrible<QVNET_IVA_ALARM_UP_RECORD, kIvaWordBZS>;
template class CIDVRTypedAlarmSubcrible<QVNET_IVA_ALARM_UP_RECORD, kIvaWordFace>;
template class CIDVRTypedAlarmSubcrible<QVNET_IVA_PARKING_ALARM_UP_RECORD, kIvaWordParking>;

// ---------------------------------------------------------------------------
// The catch-all

int32_t CIDVRAllAlarmSubcrible::SetFamily(Family family, QVNET_IVA_ALARM_CALLBACK cb, QVNET_USER user) {
  std::lock_guard<std::mutex> lock(m_csFamilies);
  m_pfFamily[family] = cb;
  m_dwFamilyUser[family] = user;
  return 1;
}

int32_t CIDVRAllAlarmSubcrible::DealAlarm(LoginHandle login, const void* data, uint32_t length) {
  if (login == 0 || data == nullptr) return 0;
  uint8_t block[kHeaderMax] = {};
  std::memcpy(block, data, std::min<uint32_t>(length, kHeaderMax));
  const uint32_t id = AlarmIdOf(block);
  if (id == 0) return 0;
  StoreHeader(login, id, block, kHeaderMax, true);
  AddHeaderPiece(login, id, block + 4);
  return 1;
}

int32_t CIDVRAllAlarmSubcrible::DealPic(LoginHandle login, intptr_t reserved, int32_t kind, const uint8_t* packet,
                                        int32_t length, int32_t index) {
  (void)reserved;
  if (login == 0 || packet == nullptr || length <= 0 || index < 0 || static_cast<uint32_t>(index) > kMaxPictureIndex)
    return 0;
  uint8_t block[kHeaderMax] = {};
  std::memcpy(block, packet, std::min<uint32_t>(static_cast<uint32_t>(length), kHeaderMax));
  const uint32_t id = AlarmIdOf(block);
  if (id == 0) return 1;
  StoreHeader(login, id, block, kHeaderMax, false);
  uint32_t header = IvaHeaderSizeOfType(AlarmTypeOf(block));
  if (header == 0) {
    QvDebugOutput("DealPic: 未知的报警类型\n");
    header = sizeof(QVNET_IVA_ALARM_INFO);
  }
  if (static_cast<uint32_t>(length) < header) return 1;
  AddPicturePiece(login, id, kind, index, packet, static_cast<uint32_t>(length), header, kIvaWordATM, block + 4);
  return 1;
}

void CIDVRAllAlarmSubcrible::FillAlarmInfo(LoginHandle login, uint32_t id, const QVNET_IVA_ALARM_PICTURE* entries,
                                           uint32_t count, void* record, uint32_t size) {
  if (login == 0 || id == 0 || record == nullptr || size < kRecordSize) return;
  if (count > QVNET_IVA_ALARM_MAX_PICTURES) {
    DebugTooMany(kIvaWordATM);
    count = QVNET_IVA_ALARM_MAX_PICTURES;
  }
  const std::vector<uint8_t> header = TakeHeader(login, id);
  if (header.empty()) return;  // without a header the record stays zero
  // Only the kind's own header goes into the record: the rest of the stored block
  // may hold picture bytes of the packet it came from.
  uint32_t own = IvaHeaderSizeOfType(AlarmTypeOf(header.data()));
  if (own == 0) own = sizeof(QVNET_IVA_ALARM_INFO);
  std::memcpy(record, header.data(), std::min<size_t>(own, header.size()));
  CopyPicture(entries, record, count);
}

void CIDVRAllAlarmSubcrible::CopyPicture(const QVNET_IVA_ALARM_PICTURE* entries, void* record, uint32_t count) {
  auto* bytes = static_cast<uint8_t*>(record);
  const uint32_t header = IvaHeaderSizeOfType(AlarmTypeOf(bytes));
  if (header == 0) {
    QvDebugOutput("CopyPicture: 未知的报警类型\n");
    return;
  }
  if (count > QVNET_IVA_ALARM_MAX_PICTURES) count = QVNET_IVA_ALARM_MAX_PICTURES;
  auto* out = reinterpret_cast<QVNET_IVA_ALARM_PICTURE*>(bytes + IvaPictureOffsetOfHeader(header));
  if (entries != nullptr && count > 0) std::memcpy(out, entries, count * sizeof(QVNET_IVA_ALARM_PICTURE));
  std::memset(out + count, 0, (QVNET_IVA_ALARM_MAX_PICTURES - count) * sizeof(QVNET_IVA_ALARM_PICTURE));
}

void CIDVRAllAlarmSubcrible::NotifyAlarm(LoginHandle login, uint32_t id, void* record) {
  (void)id;
  const uint32_t type = AlarmTypeOf(static_cast<const uint8_t*>(record));
  Family family;
  if (type >= 26 && type <= 39)
    family = kATM;
  else if (type >= 51 && type <= 52)
    family = kPlateId;
  else if (type >= 61 && type <= 64)
    family = kStaffCount;
  else if (type >= 71 && type <= 82)
    family = kSSB;
  else if (type >= 101 && type <= 115)
    family = kBZS;
  else if (type >= 131 && type <= 134)
    family = kFace;
  else if (type == 55)
    family = kParking;
  else {
    QvDebugOutput("DealPic: 未知的报警类型\n");
    return;
  }
  QVNET_IVA_ALARM_CALLBACK cb;
  QVNET_USER user;
  {
    std::lock_guard<std::mutex> lock(m_csFamilies);
    cb = m_pfFamily[family];
    user = m_dwFamilyUser[family];
  }
  if (cb != nullptr) cb(login, record, user);
}
