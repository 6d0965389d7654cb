// Shared pieces of the analytics alarm tests: analytics devices of the stand-in
// logged in through the public API, short reassembly deadlines, and recorders of the
// alarm and clip callbacks.
#ifndef QV_TESTS_ALARM_IVA_ALARM_FIXTURE_H
#define QV_TESTS_ALARM_IVA_ALARM_FIXTURE_H

#include <cstring>
#include <functional>

#include "alarm/iva_alarm_subscribe.h"
#include "alarm_fixture.h"
#include "qvdvr/qvdvr_iva_alarm_sim.h"

namespace alarmtest {

// One alarm record as the host saw it, with copies of its pictures.
struct AlarmRecord {
  QVNET_HANDLE login = 0;
  QVNET_USER user = 0;
  int family = -1;  // which callback got it (tests number them)
  Bytes head;       // the record's bytes up to its picture entries
  std::vector<QVNET_IVA_ALARM_PICTURE> entries;
  std::vector<Bytes> pictures;  // the bytes each entry pointed to
  Bytes tail;  // the record's bytes after the entries (the catch-all's room)
};

inline Collector<AlarmRecord>& Alarms() {
  static auto* c = new Collector<AlarmRecord>();
  return *c;
}

// What each test's callback does after recording (null: nothing).
inline std::function<void(QVNET_HANDLE)>& OnAlarmHook() {
  static auto* f = new std::function<void(QVNET_HANDLE)>();
  return *f;
}

inline AlarmRecord ReadRecord(QVNET_HANDLE login, const void* record, uint32_t pictureOffset, uint32_t recordSize,
                              QVNET_USER user, int family) {
  AlarmRecord r;
  r.login = login;
  r.user = user;
  r.family = family;
  const auto* b = static_cast<const uint8_t*>(record);
  r.head.assign(b, b + pictureOffset);
  const auto* e = reinterpret_cast<const QVNET_IVA_ALARM_PICTURE*>(b + pictureOffset);
  for (int i = 0; i < QVNET_IVA_ALARM_MAX_PICTURES; ++i) {
    r.entries.push_back(e[i]);
    r.pictures.push_back(e[i].pPicBuf != nullptr ? Bytes(e[i].pPicBuf, e[i].pPicBuf + e[i].dwPicLen) : Bytes());
  }
  const uint32_t end = pictureOffset + QVNET_IVA_ALARM_MAX_PICTURES * sizeof(QVNET_IVA_ALARM_PICTURE);
  if (recordSize > end) r.tail.assign(b + end, b + recordSize);
  return r;
}

// A typed callback for a record type; Family numbers it.
template <class Record, int Family>
void QVNET_CALL OnTypedAlarm(QVNET_HANDLE login, void* record, QVNET_USER user) {
  AlarmRecord r = ReadRecord(login, record, IvaPictureOffset<Record>(), sizeof(Record), user, Family);
  if (OnAlarmHook()) OnAlarmHook()(login);
  Alarms().Add(std::move(r));
}

// The catch-all's callbacks: the record is the counting record's size, the picture
// entries behind the header of the alarm's own kind.
template <int Family>
void QVNET_CALL OnCatchAllAlarm(QVNET_HANDLE login, void* record, QVNET_USER user) {
  const auto* b = static_cast<const uint8_t*>(record);
  const uint32_t type = static_cast<uint32_t>(b[12]) | (static_cast<uint32_t>(b[13]) << 8);
  const uint32_t header = IvaHeaderSizeOfType(type);
  AlarmRecord r = ReadRecord(login, record, IvaPictureOffsetOfHeader(header == 0 ? 300 : header),
                             sizeof(QVNET_IVA_STAFFCOUNT_ALARM_UP_RECORD), user, Family);
  if (OnAlarmHook()) OnAlarmHook()(login);
  Alarms().Add(std::move(r));
}

struct ClipFrame {
  QVNET_HANDLE login = 0;
  int32_t alarmId = 0;
  QVNET_DATE_TIME time{};
  int32_t state = 0;
  int32_t stream = 0;
  bool nullFrame = false;
  Bytes frame;
  QVNET_USER user = 0;
};

inline Collector<ClipFrame>& Clips() {
  static auto* c = new Collector<ClipFrame>();
  return *c;
}
inline std::function<void(QVNET_HANDLE, int32_t)>& OnClipHook() {
  static auto* f = new std::function<void(QVNET_HANDLE, int32_t)>();
  return *f;
}

inline void QVNET_CALL OnClip(QVNET_HANDLE login, int32_t alarmId, int32_t y, int32_t mo, int32_t d, int32_t h,
                              int32_t mi, int32_t s, int32_t state, int32_t stream, unsigned char* frame,
                              uint32_t length, QVNET_USER user) {
  ClipFrame c;
  c.login = login;
  c.alarmId = alarmId;
  c.time = QVNET_DATE_TIME{static_cast<uint32_t>(y), static_cast<uint32_t>(mo), static_cast<uint32_t>(d),
                           static_cast<uint32_t>(h),  static_cast<uint32_t>(mi), static_cast<uint32_t>(s)};
  c.state = state;
  c.stream = stream;
  c.nullFrame = frame == nullptr;
  if (frame != nullptr) c.frame.assign(frame, frame + length);
  c.user = user;
  if (OnClipHook()) OnClipHook()(login, state);
  Clips().Add(std::move(c));
}

class IvaAlarmTest : public AlarmTest {
 protected:
  void SetUp() override {
    // Deadlines of 150 ms per picture, checked every 20 ms.
    CIvaAlarmTiming::SetForTest(150, 20);
    AlarmTest::SetUp();
    Alarms().Take();
    Clips().Take();
    OnAlarmHook() = nullptr;
    OnClipHook() = nullptr;
  }
  void TearDown() override {
    OnAlarmHook() = nullptr;
    OnClipHook() = nullptr;
    for (QVNET_HANDLE h : m_logins)
      if (h != 0) QVNET_Logout(h);
    m_logins.clear();
    AlarmTest::TearDown();
    CIvaAlarmTiming::SetForTest(0, 0);
    Alarms().Take();
    Clips().Take();
  }
  // An analytics device of that type, logged in.
  QVNET_HANDLE AddIva(int32_t type, uint16_t port, qvsim::DeviceId* id = nullptr) {
    const qvsim::DeviceId d = qvsim::add_iva_alarm_device(type, port);
    if (id != nullptr) *id = d;
    const QVNET_HANDLE h = Login(d);
    m_logins.push_back(h);
    return h;
  }
  // Forgets a login the test logged out itself.
  void Forget(QVNET_HANDLE h) {
    for (QVNET_HANDLE& l : m_logins)
      if (l == h) l = 0;
  }

  std::vector<QVNET_HANDLE> m_logins;
};

}  // namespace alarmtest

#endif  // QV_TESTS_ALARM_IVA_ALARM_FIXTURE_H
