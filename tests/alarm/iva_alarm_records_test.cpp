// Analytics alarm records through the public API against stand-in analytics
// devices: every typed kind, headers and pictures in every order, missing pieces
// delivered at the deadline, two devices with the same alarm ids, the catch-all's
// routing and layout, the login-0 exports and the choice of the clip module.
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "iva_alarm_fixture.h"
#include "platform/debug_output.h"
#include "support/eventually.h"

namespace alarmtest {
namespace {

using Listen = QVNET_BOOL(QVNET_CALL*)(QVNET_HANDLE, QVNET_IVA_ALARM_CALLBACK, QVNET_USER);

struct Kind {
  const char* name;
  Listen listen;
  QVNET_IVA_ALARM_CALLBACK callback;
  int32_t deviceType;
  uint16_t alarmType;
  uint32_t header;
  uint32_t record;
};

const Kind kKinds[] = {
    {"ATM", QVNET_IVA_ListenAlarmATMIDVR, OnTypedAlarm<QVNET_IVA_ALARM_UP_RECORD, 0>, 150, 26, 300,
     sizeof(QVNET_IVA_ALARM_UP_RECORD)},
    {"StaffCount", QVNET_IVA_ListenAlarmStaffCountIDVR, OnTypedAlarm<QVNET_IVA_STAFFCOUNT_ALARM_UP_RECORD, 1>, 142, 61,
     840, sizeof(QVNET_IVA_STAFFCOUNT_ALARM_UP_RECORD)},
    {"PlateId", QVNET_IVA_ListenAlarmPlateIdIDVR, OnTypedAlarm<QVNET_IVA_PLATEID_ALARM_UP_RECORD, 2>, 141, 51, 392,
     sizeof(QVNET_IVA_PLATEID_ALARM_UP_RECORD)},
    {"SSB", QVNET_IVA_ListenAlarmSSBIDVR, OnTypedAlarm<QVNET_IVA_ALARM_UP_RECORD, 3>, 151, 71, 300,
     sizeof(QVNET_IVA_ALARM_UP_RECORD)},
    {"AtmSsb", QVNET_IVA_ListenAlarmAtmSsbIDVR, OnTypedAlarm<QVNET_IVA_ALARM_UP_RECORD, 4>, 153, 72, 300,
     sizeof(QVNET_IVA_ALARM_UP_RECORD)},
    {"BZS", QVNET_IVA_ListenAlarmBZSIDVR, OnTypedAlarm<QVNET_IVA_ALARM_UP_RECORD, 5>, 143, 101, 300,
     sizeof(QVNET_IVA_ALARM_UP_RECORD)},
    {"Face", QVNET_IVA_ListenAlarmFaceIDVR, OnTypedAlarm<QVNET_IVA_ALARM_UP_RECORD, 6>, 152, 131, 300,
     sizeof(QVNET_IVA_ALARM_UP_RECORD)},
    {"Parking", QVNET_IVA_ListenAlarmParkingIDVR, OnTypedAlarm<QVNET_IVA_PARKING_ALARM_UP_RECORD, 7>, 150, 55, 332,
     sizeof(QVNET_IVA_PARKING_ALARM_UP_RECORD)},
};

struct Order {
  const char* name;
  int32_t pictures;
  bool headerMessage;
  bool headerLate;
  std::vector<int32_t> lost;
};

const Order kOrders[] = {
    {"header first, one picture", 1, true, false, {}},
    {"header first, two pictures", 2, true, false, {}},
    {"header late, two pictures", 2, true, true, {}},
    {"pictures only", 2, false, false, {}},
    {"no pictures", 0, true, false, {}},
    {"one picture lost", 2, true, false, {1}},
    {"ten pictures", 10, true, false, {}},
};

// The head a record must carry: the device's header, its own dwSize included.
Bytes ExpectedHead(const Kind& k, uint32_t id, int32_t pictures, uint32_t pictureOffset) {
  Bytes h = qvsim::iva_alarm_header(k.header, id, k.alarmType, static_cast<uint8_t>(pictures), id);
  h.resize(pictureOffset, 0);
  return h;
}

class IvaRecordTest : public IvaAlarmTest {};

TEST_F(IvaRecordTest, EveryKindBuildsByteExactRecordsInEveryOrder) {
  // Deadlines well beyond a late header's 100 ms.
  CIvaAlarmTiming::SetForTest(400, 20);
  uint16_t port = 6100;
  for (const Kind& k : kKinds) {
    SCOPED_TRACE(k.name);
    qvsim::DeviceId dev = 0;
    const QVNET_HANDLE h = AddIva(k.deviceType, port++, &dev);
    ASSERT_NE(h, 0);
    ASSERT_TRUE(k.listen(h, k.callback, 0xC0DE));
    uint32_t id = 100;
    for (const Order& o : kOrders) {
      SCOPED_TRACE(o.name);
      qvsim::IvaAlarmScript s;
      s.alarm_id = ++id;
      s.alarm_type = k.alarmType;
      s.pictures = o.pictures;
      s.header_message = o.headerMessage;
      s.header_late = o.headerLate;
      s.lost = o.lost;
      s.picture_kind = id % 2 == 0 ? 1 : 3;  // kind 2 is clip data
      const std::vector<Bytes> jpegs = qvsim::raise_iva_alarm(dev, s);
      // A count of 0 delivers each piece at once: the message's header piece.
      const std::vector<AlarmRecord> got = Alarms().WaitFor(1);
      ASSERT_EQ(got.size(), 1u);
      ASSERT_TRUE(qvsim::flush(dev));  // whatever else the device sent has been handed over
      const AlarmRecord r = Alarms().Take().front();
      EXPECT_EQ(r.login, h);
      EXPECT_EQ(r.user, 0xC0DEu);
      const uint32_t offset = static_cast<uint32_t>(r.head.size());
      EXPECT_EQ(r.head, ExpectedHead(k, id, o.pictures, offset));
      // The pictures that came, in arrival order, at most eight.
      std::vector<int32_t> sent;
      for (int32_t i = 0; i < o.pictures; ++i) {
        bool lost = false;
        for (int32_t l : o.lost) lost = lost || l == i;
        if (!lost) sent.push_back(i);
      }
      for (size_t e = 0; e < QVNET_IVA_ALARM_MAX_PICTURES; ++e) {
        SCOPED_TRACE(e);
        if (e < sent.size()) {
          EXPECT_EQ(r.entries[e].dwPicType, static_cast<uint32_t>(s.picture_kind));
          EXPECT_EQ(r.entries[e].dwPicIndex, static_cast<uint32_t>(sent[e] % 5));
          EXPECT_EQ(r.pictures[e], jpegs[static_cast<size_t>(sent[e])]);
        } else {
          EXPECT_EQ(r.entries[e].dwPicLen, 0u);
          EXPECT_EQ(r.entries[e].pPicBuf, nullptr);
        }
      }
    }
    QVNET_StopListen(h);
  }
  EXPECT_EQ(Alarms().Size(), 0u);
}

TEST_F(IvaRecordTest, RecordWithoutDeviceHeaderCarriesItsOwnSize) {
  // A header whose first word is 0 shows the record's size came from the header.
  qvsim::DeviceId dev = 0;
  const QVNET_HANDLE h = AddIva(150, 6120, &dev);
  ASSERT_TRUE(QVNET_IVA_ListenAlarmATMIDVR(h, OnTypedAlarm<QVNET_IVA_ALARM_UP_RECORD, 0>, 1));
  Bytes header = qvsim::iva_alarm_header(300, 77, 26, 0, 1);
  header[0] = header[1] = header[2] = header[3] = 0;
  qvsim::raise_alarm(dev, 260, header);
  const auto got = Alarms().WaitFor(1);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(U32(got[0].head, 0), 0u) << "the device's own dwSize replaces the record size";
  EXPECT_EQ(U32(got[0].head, 4), 77u);
}

TEST_F(IvaRecordTest, SameAlarmIdOnTwoDevicesStaysApart) {
  qvsim::DeviceId a = 0, b = 0;
  const QVNET_HANDLE ha = AddIva(150, 6130, &a);
  const QVNET_HANDLE hb = AddIva(150, 6131, &b);
  ASSERT_TRUE(QVNET_IVA_ListenAlarmATMIDVR(ha, OnTypedAlarm<QVNET_IVA_ALARM_UP_RECORD, 0>, 1));
  ASSERT_TRUE(QVNET_IVA_ListenAlarmATMIDVR(hb, OnTypedAlarm<QVNET_IVA_ALARM_UP_RECORD, 0>, 2));
  for (uint32_t id = 1; id <= 5; ++id) {
    qvsim::IvaAlarmScript s;
    s.alarm_id = id;
    s.pictures = 2;
    s.picture_width = 64;
    const auto ja = qvsim::raise_iva_alarm(a, s);
    s.picture_width = 96;  // other pictures on the other device
    const auto jb = qvsim::raise_iva_alarm(b, s);
    const auto got = Alarms().WaitFor(2);
    ASSERT_EQ(got.size(), 2u);
    for (const AlarmRecord& r : Alarms().Take()) {
      const auto& want = r.login == ha ? ja : jb;
      EXPECT_EQ(r.user, r.login == ha ? 1u : 2u);
      EXPECT_EQ(U32(r.head, 4), id);
      ASSERT_EQ(r.pictures[0].empty(), false);
      EXPECT_EQ(r.pictures[0], want[0]);
      EXPECT_EQ(r.pictures[1], want[1]);
      EXPECT_TRUE(r.pictures[2].empty());
    }
  }
}

TEST_F(IvaRecordTest, CatchAllRoutesByAlarmTypeWithZeroedTail) {
  qvsim::DeviceId dev = 0;
  const QVNET_HANDLE h = AddIva(150, 6140, &dev);
  ASSERT_TRUE(QVNET_IVA_ListenAlarmATMIDVR(0, OnCatchAllAlarm<10>, 10));
  ASSERT_TRUE(QVNET_IVA_ListenAlarmStaffCountIDVR(0, OnCatchAllAlarm<11>, 11));
  ASSERT_TRUE(QVNET_IVA_ListenAlarmPlateIdIDVR(0, OnCatchAllAlarm<12>, 12));
  ASSERT_TRUE(QVNET_IVA_ListenAlarmSSBIDVR(0, OnCatchAllAlarm<13>, 13));
  ASSERT_TRUE(QVNET_IVA_ListenAlarmBZSIDVR(0, OnCatchAllAlarm<14>, 14));
  ASSERT_TRUE(QVNET_IVA_ListenAlarmFaceIDVR(0, OnCatchAllAlarm<15>, 15));
  EXPECT_FALSE(QVNET_IVA_ListenAlarmAtmSsbIDVR(0, OnCatchAllAlarm<16>, 16));
  ASSERT_TRUE(QVNET_IVA_StartListen(h));
  struct Case {
    uint16_t type;
    int family;
  } cases[] = {{26, 10}, {39, 10}, {61, 11}, {51, 12}, {52, 12}, {71, 13}, {101, 14}, {131, 15}};
  uint32_t id = 500;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    qvsim::IvaAlarmScript s;
    s.alarm_id = ++id;
    s.alarm_type = c.type;
    s.pictures = 2;
    const auto jpegs = qvsim::raise_iva_alarm(dev, s);
    const auto got = Alarms().WaitFor(1);
    ASSERT_EQ(got.size(), 1u);
    const AlarmRecord r = Alarms().Take().front();
    EXPECT_EQ(r.family, c.family);
    EXPECT_EQ(r.user, static_cast<QVNET_USER>(c.family));
    const uint32_t header = qvsim::iva_header_size(c.type);
    Bytes want = qvsim::iva_alarm_header(header, id, c.type, 2, id);
    want.resize(r.head.size(), 0);
    EXPECT_EQ(r.head, want);
    EXPECT_EQ(r.pictures[0], jpegs[0]);
    EXPECT_EQ(r.pictures[1], jpegs[1]);
    EXPECT_EQ(r.entries[2].dwPicLen, 0u);
    EXPECT_EQ(r.tail, Bytes(r.tail.size(), 0)) << "nothing of the packet behind the kind's own record";
  }
  // Parking without its callback: nothing is called.
  qvsim::IvaAlarmScript s;
  s.alarm_id = 900;
  s.alarm_type = 55;
  s.pictures = 1;
  qvsim::raise_iva_alarm(dev, s);
  // An alarm of a kind with its callback, raised after it: the library takes the
  // device's alarms in order, so once this one arrived the one before was dealt with.
  qvsim::IvaAlarmScript marker = s;
  marker.alarm_id = 899;
  marker.alarm_type = 26;
  qvsim::raise_iva_alarm(dev, marker);
  ASSERT_EQ(Alarms().WaitFor(1).size(), 1u);
  const std::vector<AlarmRecord> came = Alarms().Take();
  ASSERT_EQ(came.size(), 1u);
  EXPECT_EQ(U32(came[0].head, 4), 899u);
  EXPECT_EQ(came[0].family, 10);
  // With it, the parking record: the next alarm's, as nothing of the one before came.
  ASSERT_TRUE(QVNET_IVA_ListenAlarmParkingIDVR(0, OnCatchAllAlarm<17>, 17));
  s.alarm_id = 901;
  const auto jpegs = qvsim::raise_iva_alarm(dev, s);
  const auto got = Alarms().WaitFor(1);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(U32(got[0].head, 4), 901u);
  EXPECT_EQ(got[0].family, 17);
  EXPECT_EQ(got[0].pictures[0], jpegs[0]);
  // Clear the process-wide pairs again.
  for (Listen l : {QVNET_IVA_ListenAlarmATMIDVR, QVNET_IVA_ListenAlarmStaffCountIDVR, QVNET_IVA_ListenAlarmPlateIdIDVR,
                   QVNET_IVA_ListenAlarmSSBIDVR, QVNET_IVA_ListenAlarmBZSIDVR, QVNET_IVA_ListenAlarmFaceIDVR,
                   QVNET_IVA_ListenAlarmParkingIDVR})
    l(0, nullptr, 0);
}

TEST_F(IvaRecordTest, ListenLifecycleAndErrors) {
  qvsim::DeviceId dev = 0;
  const QVNET_HANDLE h = AddIva(150, 6150, &dev);
  ASSERT_TRUE(QVNET_IVA_ListenAlarmATMIDVR(h, OnTypedAlarm<QVNET_IVA_ALARM_UP_RECORD, 0>, 1));
  ASSERT_TRUE(QVNET_IVA_ListenAlarmATMIDVR(h, OnTypedAlarm<QVNET_IVA_ALARM_UP_RECORD, 0>, 2));
  ASSERT_EQ(qvsim::iva_alarm_opens(dev).size(), 1u) << "a subscribed login opens no second channel";
  const auto open = qvsim::iva_alarm_opens(dev).front();
  EXPECT_TRUE(open.has_callback);
  EXPECT_EQ(open.login, reinterpret_cast<void*>(h));
  EXPECT_EQ(open.user, reinterpret_cast<void*>(GetManager().m_pATMSubcrible));
  // The second call replaced the user word.
  qvsim::IvaAlarmScript s;
  s.pictures = 0;
  qvsim::raise_iva_alarm(dev, s);
  const auto got = Alarms().WaitFor(1);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].user, 2u);
  // Another kind takes the login's channel over; the first entry's stop leaves it.
  ASSERT_TRUE(QVNET_IVA_ListenAlarmFaceIDVR(h, OnTypedAlarm<QVNET_IVA_ALARM_UP_RECORD, 6>, 3));
  EXPECT_EQ(qvsim::open_channels(dev, chan_iva_alarm), 1);
  // The latest subscription has the login's message route and channel: the whole
  // alarm, header and picture, goes to the face callback alone.
  s.alarm_id = 2;
  s.pictures = 1;
  qvsim::raise_iva_alarm(dev, s);
  const auto routed = Alarms().WaitFor(2);
  ASSERT_EQ(routed.size(), 2u);
  EXPECT_EQ(routed[1].family, 6);
  EXPECT_EQ(routed[1].user, 3u);
  EXPECT_EQ(U32(routed[1].head, 4), 2u);
  EXPECT_FALSE(routed[1].pictures[0].empty()) << "header and picture met in one module";
  ASSERT_TRUE(qvsim::flush(dev));  // whatever else the device sent has been handed over
  EXPECT_EQ(Alarms().Take().size(), 2u);
  EXPECT_EQ(GetManager().m_pATMSubcrible->StopListen(h), 1);
  EXPECT_EQ(qvsim::open_channels(dev, chan_iva_alarm), 1) << "the channel is the face subscription's";
  // Subscribing the first kind again takes it back.
  ASSERT_TRUE(QVNET_IVA_ListenAlarmATMIDVR(h, OnTypedAlarm<QVNET_IVA_ALARM_UP_RECORD, 0>, 1));
  EXPECT_EQ(qvsim::open_channels(dev, chan_iva_alarm), 1);
  ASSERT_TRUE(QVNET_StopListen(h));
  EXPECT_EQ(qvsim::open_channels(dev, chan_iva_alarm), 0);
  // Headers routed to a module the login is no longer subscribed to keep nothing.
  const Bytes header = qvsim::iva_alarm_header(300, 9, 26, 2, 9);
  EXPECT_EQ(CIDVRAlarmUpSubcrible::MessageCallBack(QVNET_MSG_IVA_ALARM, h, reinterpret_cast<const char*>(header.data()),
                                                   300, "", 0, reinterpret_cast<QVNET_USER>(GetManager().m_pATMSubcrible)),
            1);
  EXPECT_EQ(GetManager().m_pATMSubcrible->Pictures().PendingAlarms(), 0u);
  // A login without entry; a handle not logged in.
  EXPECT_EQ(GetManager().m_pATMSubcrible->StopListen(h), 1);
  QVNET_HANDLE bogus = static_cast<QVNET_HANDLE>(0x1234);
  EXPECT_EQ(GetManager().m_pATMSubcrible->StopListen(bogus), 0);
  EXPECT_EQ(QVNET_GetLastError(), QvErrorCode(QVNET_ERROR_INVALID_HANDLE));
  EXPECT_FALSE(QVNET_IVA_ListenAlarmATMIDVR(bogus, OnTypedAlarm<QVNET_IVA_ALARM_UP_RECORD, 0>, 1));
  EXPECT_EQ(QVNET_GetLastError(), QvErrorCode(QVNET_ERROR_INVALID_HANDLE));
  EXPECT_FALSE(QVNET_IVA_SetAlarmUpVideoIDVR(bogus, OnClip, 1));
  EXPECT_FALSE(QVNET_IVA_StartListen(bogus));
  // A refused channel: FALSE, nothing kept.
  qvsim::Fault refuse;
  refuse.refuse_open = true;
  qvsim::set_fault(dev, chan_iva_alarm, refuse);
  EXPECT_FALSE(QVNET_IVA_ListenAlarmBZSIDVR(h, OnTypedAlarm<QVNET_IVA_ALARM_UP_RECORD, 5>, 1));
  EXPECT_FALSE(GetManager().m_pBZSSubcrible->HasEntries());
}

TEST_F(IvaRecordTest, VideoCallbackGoesToTheModuleOfTheDeviceType) {
  qvsim::DeviceId dev = 0;
  const QVNET_HANDLE h = AddIva(150, 6160, &dev);
  CManager& m = GetManager();
  // Subscribed through the catch-all only: the ATM module has no alarm callback.
  ASSERT_TRUE(QVNET_IVA_StartListen(h));
  ASSERT_TRUE(QVNET_IVA_SetAlarmUpVideoIDVR(h, OnClip, 7));
  EXPECT_NE(m.m_pAllAlarmSubcrible->GetCallBack(h, kIvaCallBackVideo).fn, nullptr);
  EXPECT_EQ(m.m_pATMSubcrible->GetCallBack(h, kIvaCallBackVideo).fn, nullptr);
  // With an alarm callback on the ATM module, that module gets it.
  ASSERT_TRUE(QVNET_IVA_ListenAlarmATMIDVR(h, OnTypedAlarm<QVNET_IVA_ALARM_UP_RECORD, 0>, 1));
  ASSERT_TRUE(QVNET_IVA_SetAlarmUpVideoIDVR(h, OnClip, 8));
  EXPECT_EQ(m.m_pATMSubcrible->GetCallBack(h, kIvaCallBackVideo).user, 8u);
  // A device type without module (the default recorder): the catch-all.
  ASSERT_TRUE(QVNET_IVA_StartListen(login));
  ASSERT_TRUE(QVNET_IVA_SetAlarmUpVideoIDVR(login, OnClip, 9));
  EXPECT_EQ(m.m_pAllAlarmSubcrible->GetCallBack(login, kIvaCallBackVideo).user, 9u);
  EXPECT_EQ(m.GetIVAAlarmModule(login), nullptr);
}

TEST_F(IvaRecordTest, CallbacksMayStopAndLogOut) {
  qvsim::DeviceId a = 0, b = 0;
  const QVNET_HANDLE ha = AddIva(150, 6170, &a);
  const QVNET_HANDLE hb = AddIva(150, 6171, &b);
  ASSERT_TRUE(QVNET_IVA_ListenAlarmATMIDVR(ha, OnTypedAlarm<QVNET_IVA_ALARM_UP_RECORD, 0>, 1));
  ASSERT_TRUE(QVNET_IVA_ListenAlarmATMIDVR(hb, OnTypedAlarm<QVNET_IVA_ALARM_UP_RECORD, 0>, 2));
  // The first device's alarm stops the other device's subscription and then its own;
  // the other's alarm (delivered at its deadline on the timer) logs its device out.
  std::atomic<int> calls{0};
  OnAlarmHook() = [&](QVNET_HANDLE l) {
    ++calls;
    if (l == ha) {
      QVNET_StopListen(hb);
      QVNET_StopListen(ha);
    } else {
      QVNET_Logout(l);
    }
  };
  qvsim::IvaAlarmScript s;
  s.pictures = 2;
  qvsim::raise_iva_alarm(a, s);
  ASSERT_EQ(Alarms().WaitFor(1).size(), 1u);
  EXPECT_EQ(qvsim::open_channels(a, chan_iva_alarm), 0);
  EXPECT_EQ(qvsim::open_channels(b, chan_iva_alarm), 0);
  ASSERT_TRUE(QVNET_IVA_ListenAlarmATMIDVR(hb, OnTypedAlarm<QVNET_IVA_ALARM_UP_RECORD, 0>, 2));
  s.lost = {1};  // delivered at the deadline, on the timer's thread
  qvsim::raise_iva_alarm(b, s);
  ASSERT_EQ(Alarms().WaitFor(2).size(), 2u);
  Forget(hb);
  EXPECT_EQ(calls.load(), 2);
}

// Two kinds deliver at their deadlines at the same time, each on its own timer, and
// each host callback stops the other device's subscription, which leaves the other
// module without any: neither stop waits for the other timer's thread.
TEST_F(IvaRecordTest, TimerCallbacksOfTwoKindsStopEachOther) {
  qvsim::DeviceId a = 0, b = 0;
  const QVNET_HANDLE ha = AddIva(150, 6175, &a);
  const QVNET_HANDLE hb = AddIva(152, 6176, &b);
  ASSERT_TRUE(QVNET_IVA_ListenAlarmATMIDVR(ha, OnTypedAlarm<QVNET_IVA_ALARM_UP_RECORD, 0>, 1));
  ASSERT_TRUE(QVNET_IVA_ListenAlarmFaceIDVR(hb, OnTypedAlarm<QVNET_IVA_ALARM_UP_RECORD, 6>, 2));
  struct Meeting {
    std::mutex m;
    std::condition_variable cv;
    int inside = 0;
    int stopped = 0;
  };
  auto meeting = std::make_shared<Meeting>();  // outlives a stuck callback
  OnAlarmHook() = [meeting, ha, hb](QVNET_HANDLE l) {
    std::unique_lock<std::mutex> lock(meeting->m);
    ++meeting->inside;
    meeting->cv.notify_all();
    meeting->cv.wait_for(lock, std::chrono::seconds(5), [&] { return meeting->inside == 2; });
    lock.unlock();
    QVNET_StopListen(l == ha ? hb : ha);
    lock.lock();
    ++meeting->stopped;
    meeting->cv.notify_all();
  };
  qvsim::IvaAlarmScript s;
  s.pictures = 2;
  s.lost = {1};  // both go at their deadlines, on the timers' threads
  qvsim::raise_iva_alarm(a, s);
  qvsim::raise_iva_alarm(b, s);
  {
    std::unique_lock<std::mutex> lock(meeting->m);
    const bool both = meeting->cv.wait_for(lock, std::chrono::seconds(5), [&] { return meeting->stopped == 2; });
    EXPECT_TRUE(both) << "a stop of listening waited for the other timer's thread";
    if (!both) meeting->cv.wait_for(lock, std::chrono::seconds(30), [&] { return meeting->stopped == 2; });
  }
  ASSERT_EQ(Alarms().WaitFor(2).size(), 2u);
  OnAlarmHook() = nullptr;
  EXPECT_EQ(qvsim::open_channels(a, chan_iva_alarm), 0);
  EXPECT_EQ(qvsim::open_channels(b, chan_iva_alarm), 0);
  // Left without subscriptions, each timer stops itself at its next tick.
  CManager& m = GetManager();
  for (CIDVRAlarmUpSubcrible* module : {static_cast<CIDVRAlarmUpSubcrible*>(m.m_pATMSubcrible),
                                        static_cast<CIDVRAlarmUpSubcrible*>(m.m_pFaceSubcrible)}) {
    qvtest::Eventually([&] { return !module->Pictures().TimerRunning(); }, 20000);
    EXPECT_FALSE(module->Pictures().TimerRunning());
  }
}

TEST_F(IvaRecordTest, CleanupStopsTimersAndFreesPendingAlarms) {
  qvsim::DeviceId dev = 0;
  const QVNET_HANDLE h = AddIva(150, 6180, &dev);
  CIvaAlarmTiming::SetForTest(60000, 20);  // nothing reaches its deadline
  ASSERT_TRUE(QVNET_IVA_ListenAlarmATMIDVR(h, OnTypedAlarm<QVNET_IVA_ALARM_UP_RECORD, 0>, 1));
  qvsim::IvaAlarmScript s;
  s.pictures = 3;
  s.lost = {2};
  qvsim::raise_iva_alarm(dev, s);
  CIDVRAlarmUpSubcrible* atm = GetManager().m_pATMSubcrible;
  qvtest::Eventually([&] { return atm->Pictures().PendingAlarms() != 0; }, 20000);
  ASSERT_EQ(atm->Pictures().PendingAlarms(), 1u);
  EXPECT_TRUE(atm->Pictures().TimerRunning());
  QVNET_Logout(h);
  Forget(h);
  EXPECT_EQ(atm->Pictures().PendingAlarms(), 0u) << "a logout drops the login's pieces";
  ASSERT_TRUE(QVNET_IVA_ListenAlarmATMIDVR(login, OnTypedAlarm<QVNET_IVA_ALARM_UP_RECORD, 0>, 1));
  EXPECT_TRUE(atm->Pictures().TimerRunning());
  // Pieces pending at the stop of the library are freed with the timer stopped.
  Bytes header = qvsim::iva_alarm_header(300, 5, 26, 2, 5);
  {
    COSAutoLock lock(g_csIvaAlarm);
    atm->DealAlarm(login, header.data(), static_cast<uint32_t>(header.size()));
  }
  EXPECT_EQ(atm->Pictures().PendingAlarms(), 1u);
  Stop();
  login = 0;
  EXPECT_FALSE(atm->Pictures().TimerRunning());
  EXPECT_EQ(atm->Pictures().PendingAlarms(), 0u);
  for (CIDVRAlarmUpSubcrible* m : {static_cast<CIDVRAlarmUpSubcrible*>(GetManager().m_pAllAlarmSubcrible),
                                   static_cast<CIDVRAlarmUpSubcrible*>(GetManager().m_pFaceSubcrible)})
    EXPECT_FALSE(m->Pictures().TimerRunning());
}

}  // namespace
}  // namespace alarmtest

namespace alarmtest {
namespace {

// The module's own paths with their debug lines: a packet without picture, too
// many pieces, another kind's message, and the catch-all's unknown types.
TEST_F(IvaRecordTest, DebugLinesAndMessagesOfAnotherKind) {
  qvsim::DeviceId dev = 0;
  const QVNET_HANDLE h = AddIva(152, 6190, &dev);
  ASSERT_TRUE(QVNET_IVA_ListenAlarmFaceIDVR(h, OnTypedAlarm<QVNET_IVA_ALARM_UP_RECORD, 6>, 1));
  CIDVRAlarmUpSubcrible* face = GetManager().m_pFaceSubcrible;
  QvDebugCapture capture;
  // A packet of exactly the header: a piece without picture.
  const Bytes header = qvsim::iva_alarm_header(300, 41, 131, 1, 41);
  {
    COSAutoLock lock(g_csIvaAlarm);
    EXPECT_EQ(face->DealPic(h, 0, 1, header.data(), 300, 0), 1);
    EXPECT_EQ(face->DealPic(h, 0, 1, header.data(), 299, 0), 0) << "shorter than the header";
    EXPECT_EQ(face->DealPic(h, 0, 1, header.data(), 300, 5), 0) << "picture index above 4";
  }
  EXPECT_TRUE(capture.Has("AlarmUp Face receive device snap picture err! ID = 41\n"));
  // A counting header routed here as 0x1107 is taken like 0x1106: its first 300 bytes.
  const Bytes counting = qvsim::iva_alarm_header(840, 42, 131, 0, 42);
  CIDVRAlarmUpSubcrible::MessageCallBack(QVNET_MSG_IVA_STAFFCOUNT_ALARM, h,
                                         reinterpret_cast<const char*>(counting.data()), 840, "", 0,
                                         reinterpret_cast<QVNET_USER>(face));
  CIDVRAlarmUpSubcrible::FlushDeliveries();
  auto got = Alarms().WaitFor(2);
  ASSERT_EQ(got.size(), 2u);
  // The header-only piece of alarm 41 goes at its deadline, 42 (no pictures) at once.
  const AlarmRecord& r42 = U32(got[0].head, 4) == 42u ? got[0] : got[1];
  const AlarmRecord& r41 = U32(got[0].head, 4) == 42u ? got[1] : got[0];
  EXPECT_EQ(U32(r41.head, 4), 41u);
  EXPECT_EQ(r41.entries[0].dwPicLen, 0u);
  EXPECT_EQ(Bytes(r42.head.begin(), r42.head.begin() + 300), Bytes(counting.begin(), counting.begin() + 300));
  Alarms().Take();
  // Nine pictures and the header piece: ten pieces, eight entries.
  Bytes nine = qvsim::iva_alarm_header(300, 43, 131, 9, 43);
  {
    COSAutoLock lock(g_csIvaAlarm);
    face->DealAlarm(h, nine.data(), 300);
    for (int i = 0; i < 9; ++i) {
      Bytes p = nine;
      p.push_back(static_cast<uint8_t>(i));
      face->DealPic(h, 0, 1, p.data(), static_cast<int32_t>(p.size()), i % 5);
    }
  }
  CIDVRAlarmUpSubcrible::FlushDeliveries();
  got = Alarms().WaitFor(1);
  ASSERT_EQ(got.size(), 1u);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(got[0].pictures[static_cast<size_t>(i)], Bytes{static_cast<uint8_t>(i)});
  EXPECT_TRUE(capture.Has("AlarmUp Face Picture exceeds the maximum number!\n"));
  // The catch-all and a type outside every kind.
  CIDVRAllAlarmSubcrible* all = GetManager().m_pAllAlarmSubcrible;
  Bytes unknown = qvsim::iva_alarm_header(300, 44, 7, 0, 44);
  unknown.push_back(1);
  {
    COSAutoLock lock(g_csIvaAlarm);
    all->DealPic(h, 0, 1, unknown.data(), static_cast<int32_t>(unknown.size()), 0);
  }
  CIDVRAlarmUpSubcrible::FlushDeliveries();
  EXPECT_TRUE(capture.Has("DealPic: 未知的报警类型\n"));
  EXPECT_TRUE(capture.Has("CopyPicture: 未知的报警类型\n"));
}

}  // namespace
}  // namespace alarmtest
