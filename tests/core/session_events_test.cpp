// Session events through the public API: the engine's disconnect, reconnect,
// sub-connection, heartbeat and device-event reports reach the host's callbacks on
// the event thread, with their user words, and per device.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "core/manager.h"
#include "platform/debug_output.h"
#include "qvnetsdk.h"
#include "session_fixture.h"

namespace {

using namespace sessiontest;

class SessionEventsTest : public SessionTest {
 protected:
  // The manager's own event thread; the callbacks store the thread they ran on, and the tests
  // compare it with this one.
  static uint32_t EventThreadId() { return GetManager().m_thrEvent.GetThreadId(); }
};

TEST_F(SessionEventsTest, DisconnectAndReconnectReachTheirCallbacksOnTheEventThread) {
  // The reconnect callback is set by this test itself; the next one depends on it being unset.
  QVNET_SetAutoReconnect(OnReconnect, kReconnectUser);
  QVNET_HANDLE login = LoginTo();
  ASSERT_NE(login, 0);
  const qvsim::DeviceId id = qvsim::default_device();
  qvsim::disconnect(id);
  // Waiting for the first report before causing the second fixes the order of the two recorded
  // events.
  ASSERT_TRUE(Recorder::Get().WaitCount(Kind::kDisconnect, 1));
  qvsim::reconnect(id);
  ASSERT_TRUE(Recorder::Get().WaitCount(Kind::kReconnect, 1));

  std::vector<Event> events = Recorder::Get().Events();
  // Exactly two events: neither report may reach a second callback as well.
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].kind, Kind::kDisconnect);
  EXPECT_EQ(events[0].user, kDisconnectUser);
  EXPECT_EQ(events[1].kind, Kind::kReconnect);
  EXPECT_EQ(events[1].user, kReconnectUser);
  for (const Event& e : events) {
    EXPECT_EQ(e.login, login);
    EXPECT_EQ(e.text, "127.0.0.1");
    EXPECT_EQ(e.port, 5050);
    EXPECT_EQ(e.thread, EventThreadId());
  }
  EXPECT_TRUE(QVNET_Logout(login));
}

// A reconnection report goes only to the reconnect callback (none set: nowhere);
// a sub-connection report only to the sub-connection callback.
TEST_F(SessionEventsTest, EachReportGoesOnlyToItsOwnCallback) {
  QVNET_HANDLE login = LoginTo();
  ASSERT_NE(login, 0);
  const qvsim::DeviceId id = qvsim::default_device();
  // The two extra arguments are the kind and the id of a sub-connection, seen again below as 2 and
  // 17. Without them the call drops the device's main link.
  qvsim::disconnect(id, 2, 17);
  qvsim::reconnect(id, 2, 17);
  qvsim::disconnect(id);
  ASSERT_TRUE(Recorder::Get().WaitCount(Kind::kDisconnect, 1));
  qvsim::reconnect(id);  // no reconnect callback: no callback at all
  // The flush gets the reconnection report out of the simulator before the marker is sent, so once
  // the marker arrives, the report has had its chance.
  ASSERT_TRUE(qvsim::flush(id));
  qvsim::device_event(id, 2, {});  // a marker behind the reconnection report
  ASSERT_TRUE(Recorder::Get().WaitCount(Kind::kMessage, 1));

  std::vector<Event> events = Recorder::Get().Events();
  // Two sub-connection reports, one disconnect and the marker. A reconnection delivered anywhere
  // would make it five.
  ASSERT_EQ(events.size(), 4u);
  EXPECT_EQ(events[0].kind, Kind::kSubConn);
  EXPECT_EQ(events[0].subConnId, 17);
  EXPECT_EQ(events[0].reconnected, 0);
  EXPECT_EQ(events[0].subConnKind, 2);
  EXPECT_EQ(events[0].login, login);
  EXPECT_EQ(events[0].user, kSubConnUser);
  EXPECT_EQ(events[1].kind, Kind::kSubConn);
  EXPECT_EQ(events[1].reconnected, 1);
  EXPECT_EQ(events[2].kind, Kind::kDisconnect);
  EXPECT_EQ(events[3].kind, Kind::kMessage);
  for (const Event& e : events) EXPECT_EQ(e.thread, EventThreadId());
  EXPECT_TRUE(QVNET_Logout(login));
}

TEST_F(SessionEventsTest, DropsOfTwoDevicesArriveInQueueOrder) {
  qvsim::DeviceId a = qvsim::add_device(DeviceAt(6201, "A"));
  qvsim::DeviceId b = qvsim::add_device(DeviceAt(6202, "B"));
  QVNET_HANDLE la = LoginTo(6201);
  QVNET_HANDLE lb = LoginTo(6202);
  ASSERT_NE(la, 0);
  ASSERT_NE(lb, 0);
  // With the event thread held, both drops have to wait in the queue, so the order seen afterwards
  // is the queue's and not a matter of timing.
  HoldEventThread(la, a);
  // B drops first although A logged in first, which tells queue order from login order. The flush
  // after each drop makes sure its report is queued before the next one is made.
  qvsim::disconnect(b);
  ASSERT_TRUE(qvsim::flush(b));
  qvsim::disconnect(a);
  ASSERT_TRUE(qvsim::flush(a));
  ReleaseEventThread();
  ASSERT_TRUE(Recorder::Get().WaitCount(Kind::kDisconnect, 2));
  std::vector<Event> drops = Recorder::Get().Of(Kind::kDisconnect);
  EXPECT_EQ(drops[0].login, lb);
  EXPECT_EQ(drops[0].port, 6202);
  EXPECT_EQ(drops[1].login, la);
  EXPECT_EQ(drops[1].port, 6201);
  EXPECT_TRUE(QVNET_Logout(la));
  EXPECT_TRUE(QVNET_Logout(lb));
}

TEST_F(SessionEventsTest, HeartbeatsCarryTheTextAndTheSerial) {
  QVNET_HANDLE login = LoginTo();
  ASSERT_NE(login, 0);
  const qvsim::DeviceId id = qvsim::default_device();
  // The longest text that is delivered: 31 characters and a NUL make 32 bytes.
  const std::string text31(31, 't');
  qvsim::heartbeat(id, text31);
  ASSERT_TRUE(Recorder::Get().WaitCount(Kind::kHeartbeat, 1));
  qvsim::heartbeat(id, std::string(32, 'x'));  // does not fit: no callback
  ASSERT_TRUE(qvsim::flush(id));
  // Serves as the marker behind the text that is too long: when it arrives as the second
  // heartbeat, the one before it was dropped.
  qvsim::heartbeat(id, "last");
  ASSERT_TRUE(Recorder::Get().WaitCount(Kind::kHeartbeat, 2));
  std::vector<Event> beats = Recorder::Get().Of(Kind::kHeartbeat);
  ASSERT_EQ(beats.size(), 2u);
  EXPECT_EQ(beats[0].text, text31);
  EXPECT_EQ(beats[1].text, "last");
  for (const Event& e : beats) {
    EXPECT_EQ(e.login, login);
    // The serial comes from the device's own data, not from the heartbeat, which carries just the
    // text.
    EXPECT_EQ(e.serial, "QVSIM-DVR-0001");
    EXPECT_EQ(e.user, kHeartbeatUser);
    EXPECT_EQ(e.thread, EventThreadId());
  }
  EXPECT_TRUE(QVNET_Logout(login));
}

// Heartbeats queued while the event thread is busy all arrive afterwards, one per
// device even when devices send the same text; a device's own repeats collapse.
TEST_F(SessionEventsTest, QueuedHeartbeatsOfManyDevicesAllArrive) {
  constexpr int kDevices = 5;
  std::vector<qvsim::DeviceId> ids;
  std::vector<QVNET_HANDLE> logins;
  for (int i = 0; i < kDevices; ++i) {
    // The devices take ports 6210 to 6214, and the serials differ as well, so their equal
    // heartbeat texts are the one thing they share.
    ids.push_back(qvsim::add_device(DeviceAt(static_cast<uint16_t>(6210 + i), "SN-" + std::to_string(i))));
    logins.push_back(LoginTo(static_cast<uint16_t>(6210 + i)));
    ASSERT_NE(logins.back(), 0);
  }
  // Nothing is taken from the queue until the release below, so the count can be checked while it
  // stands still.
  HoldEventThread(logins[0], ids[0]);
  for (int i = 0; i < kDevices; ++i) {
    // Of a device's two heartbeats the first is the one kept; the texts differ so that the check
    // below can tell which one arrived.
    qvsim::heartbeat(ids[i], "alive");
    qvsim::heartbeat(ids[i], "alive again");
    ASSERT_TRUE(qvsim::flush(ids[i]));
  }
  // Ten heartbeats were sent and five are queued. Collapsing by text instead of by device would
  // leave fewer.
  EXPECT_EQ(GetManager().GetQueuedHeartbeatCount(), static_cast<size_t>(kDevices));
  ReleaseEventThread();
  ASSERT_TRUE(Recorder::Get().WaitCount(Kind::kHeartbeat, kDevices, 3000))
      << Recorder::Get().Count(Kind::kHeartbeat) << " of " << kDevices;
  // A count of five could also come from one device reported twice and another missed; five
  // different logins rule that out.
  std::set<QVNET_HANDLE> seen;
  for (const Event& e : Recorder::Get().Of(Kind::kHeartbeat)) {
    EXPECT_EQ(e.text, "alive");
    seen.insert(e.login);
  }
  EXPECT_EQ(seen.size(), static_cast<size_t>(kDevices));
  for (QVNET_HANDLE login : logins) EXPECT_TRUE(QVNET_Logout(login));
}

TEST_F(SessionEventsTest, DeviceEventsBecomeMessages) {
  QVNET_HANDLE login = LoginTo();
  ASSERT_NE(login, 0);
  const qvsim::DeviceId id = qvsim::default_device();
  // Type 1: configuration type 125 (a record schedule), values 0x1234 and 0xBEEF.
  const qvsim::Bytes change = {125, 0, 0xAA, 0xAA, 0x34, 0x12, 0xAA, 0xAA, 0xEF, 0xBE, 0xAA, 0xAA};
  // The four bytes sent with the other types are there to show that they are not passed on to the
  // host.
  for (int type = 0; type <= 4; ++type) qvsim::device_event(id, type, type == 1 ? change : qvsim::Bytes{1, 2, 3, 4});
  qvsim::device_event(id, 1, {});   // no data: nothing
  qvsim::device_event(id, 7, {1});  // no such type: nothing
  qvsim::device_event(id, -1, {1});
  ASSERT_TRUE(qvsim::flush(id));
  qvsim::device_event(id, 0, {});  // marker
  // Five messages for types 0 to 4 and one for the marker; the three events without effect add
  // nothing.
  ASSERT_TRUE(Recorder::Get().WaitCount(Kind::kMessage, 6));

  std::vector<Event> messages = Recorder::Get().Of(Kind::kMessage);
  ASSERT_EQ(messages.size(), 6u);
  // In the order sent. The codes do not simply follow the types: type 0 gives 0x3001 and type 1
  // gives 0x3000, while 2, 3 and 4 line up. The last entry is the marker, type 0 again.
  const int32_t codes[] = {0x3001, 0x3000, 0x3002, 0x3003, 0x3004, 0x3001};
  for (size_t i = 0; i < messages.size(); ++i) {
    const Event& e = messages[i];
    EXPECT_EQ(e.command, codes[i]) << i;
    EXPECT_EQ(e.login, login);
    EXPECT_EQ(e.text, "127.0.0.1");
    EXPECT_EQ(e.port, 5050);
    EXPECT_EQ(e.user, kMessageUser);
    EXPECT_EQ(e.thread, EventThreadId());
    // Just the configuration change hands data to the host; for the other codes the callback must
    // get a null pointer, not an empty buffer.
    if (e.command != QVNET_MSG_CONFIG_CHANGED) {
      EXPECT_TRUE(e.nullData) << i;
      continue;
    }
    // The host's block is laid out anew: a 4-byte command, the two 16-bit values packed behind it,
    // and 8 zero bytes, 16 in all.
    ASSERT_EQ(e.data.size(), 16u);
    int32_t command = 0;
    uint16_t first = 0, second = 0;
    std::memcpy(&command, e.data.data(), 4);
    std::memcpy(&first, e.data.data() + 4, 2);
    std::memcpy(&second, e.data.data() + 6, 2);
    // Type 125 turns into command 5, as the mapping table in the next test has it.
    EXPECT_EQ(command, 5);
    EXPECT_EQ(first, 0x1234);
    EXPECT_EQ(second, 0xBEEF);
    for (size_t k = 8; k < 16; ++k) EXPECT_EQ(e.data[k], 0) << k;
  }
  EXPECT_TRUE(QVNET_Logout(login));
}

TEST(SessionConfigTypes, EveryTypeMapsToItsCommand) {
  struct Row {
    std::vector<uint32_t> types;
    int32_t command;
  };
  // Several types can share one command, for example 4, 10, 126 and 128 all give 3. Type 0 is a
  // real type with command 1.
  const Row rows[] = {{{0}, 1},           {{1, 5}, 6},      {{2, 13, 14, 35, 39}, 2}, {{3, 125}, 5},
                      {{4, 10, 126, 128}, 3}, {{6, 7, 124}, 7}, {{11}, 27}, {{12}, 4}, {{15}, 26}, {{18}, 10},
                      {{19}, 29},         {{30}, 11},       {{36}, 14}, {{37}, 15}, {{38}, 24}, {{40}, 28},
                      {{41}, 31},         {{42}, 19},       {{123, 127}, 13}, {{131}, 21}, {{133}, 18},
                      {{140}, 12},        {{190}, 16},      {{241}, 23}};
  std::set<uint32_t> mapped;
  for (const Row& row : rows) {
    for (uint32_t type : row.types) {
      EXPECT_EQ(CManager::ConfigTypeToCommand(type), row.command) << "type " << type;
      mapped.insert(type);
    }
  }
  // Goes through the rest of the 16-bit range, the width the type has in the event data. A result
  // of 0 means there is no command for the type, so a type added to the mapping has to be added to
  // the table above too.
  for (uint32_t type = 0; type < 0x10000; ++type) {
    if (mapped.count(type) == 0) {
      EXPECT_EQ(CManager::ConfigTypeToCommand(type), 0) << "type " << type;
    }
  }
}

// A per-login message callback takes that login's messages; every other login's
// still reach the library-wide callback.
TEST_F(SessionEventsTest, PerLoginMessageCallbackLeavesTheOthersToTheGlobalOne) {
  qvsim::DeviceId a = qvsim::add_device(DeviceAt(6221, "A"));
  qvsim::DeviceId b = qvsim::add_device(DeviceAt(6222, "B"));
  QVNET_HANDLE la = LoginTo(6221);
  QVNET_HANDLE lb = LoginTo(6222);
  ASSERT_NE(la, 0);
  ASSERT_NE(lb, 0);
  // The last argument adds the entry when TRUE; the call further down takes it out again with
  // FALSE and a null callback.
  ASSERT_TRUE(QVNET_SetDVRMessCallBackEx(la, OnMessageEx, 0xA1, TRUE));
  qvsim::device_event(a, 2, {});
  qvsim::device_event(b, 3, {});
  // Waits for two events of any kind, since the two messages are expected at different callbacks.
  ASSERT_TRUE(Recorder::Get().WaitFor([](const std::vector<Event>& events) { return events.size() >= 2; }));
  std::vector<Event> own = Recorder::Get().Of(Kind::kMessageEx);
  std::vector<Event> global = Recorder::Get().Of(Kind::kMessage);
  // One message each: the login's own callback replaces the global one for that login and does not
  // come on top of it.
  ASSERT_EQ(own.size(), 1u);
  ASSERT_EQ(global.size(), 1u);
  EXPECT_EQ(own[0].login, la);
  EXPECT_EQ(own[0].user, 0xA1u);
  EXPECT_EQ(global[0].login, lb);
  EXPECT_EQ(global[0].user, kMessageUser);

  // Without its entry the login goes back to the global callback.
  EXPECT_TRUE(QVNET_SetDVRMessCallBackEx(la, nullptr, 0, FALSE));
  qvsim::device_event(a, 4, {});
  ASSERT_TRUE(Recorder::Get().WaitCount(Kind::kMessage, 2));
  // Index 0 is still the message from the other login, so the one that has come back to the global
  // callback is at index 1.
  EXPECT_EQ(Recorder::Get().Of(Kind::kMessage)[1].login, la);
  EXPECT_TRUE(QVNET_Logout(la));
  EXPECT_TRUE(QVNET_Logout(lb));
}

// Messages other modules queue reach the host like the device's own.
TEST_F(SessionEventsTest, QueuedMessagesKeepTheirDataAndAddress) {
  QVNET_HANDLE login = LoginTo();
  ASSERT_NE(login, 0);
  const std::string address(40, '9');  // cut to 31 characters
  // The third byte is 0, so the data has to travel by its length of 4; handling it as text would
  // lose everything after the second byte.
  const char data[] = "\x01\x02\x00\x04";
  ASSERT_EQ(GetManager().QueueMessage(login, address.c_str(), 77, 0x1106, data, 4), 0);
  // A message without a login is refused with -1 and not queued, so the event awaited below is the
  // first one.
  EXPECT_EQ(GetManager().QueueMessage(0, "x", 1, 0x1106, data, 4), -1);
  ASSERT_TRUE(Recorder::Get().WaitCount(Kind::kMessage, 1));
  const Event e = Recorder::Get().Of(Kind::kMessage)[0];
  EXPECT_EQ(e.command, 0x1106);
  EXPECT_EQ(e.text, address.substr(0, 31));
  EXPECT_EQ(e.port, 77);
  EXPECT_EQ(e.data, (std::vector<uint8_t>{1, 2, 0, 4}));
  EXPECT_TRUE(QVNET_Logout(login));
}

// Device event 6 names a device; only a logged-in one is answered.
TEST_F(SessionEventsTest, EventSixIsAnsweredForLoggedInDevicesOnly) {
  QVNET_HANDLE login = LoginTo();
  ASSERT_NE(login, 0);
  const qvsim::DeviceId id = qvsim::default_device();
  // The event data is the device pointer itself, which is matched against the devices that are
  // logged in.
  qvsim::device_event6(id, LoginToDevice(login));
  EXPECT_TRUE(Eventually([&] { return qvsim::event6_answers(id) >= 1; }));
  EXPECT_EQ(qvsim::event6_answers(id), 1);
  // A pointer-sized value of 0x11 bytes that belongs to no login.
  qvsim::Bytes stranger(sizeof(void*), 0x11);  // no device of this library
  qvsim::device_event(id, 6, stranger);
  // Events are handled in order: once the one after the stranger is answered, the
  // stranger's turn is over.
  qvsim::device_event6(id, LoginToDevice(login));
  EXPECT_TRUE(Eventually([&] { return qvsim::event6_answers(id) >= 2; }));
  EXPECT_EQ(qvsim::event6_answers(id), 2) << "the stranger was not answered";
  EXPECT_TRUE(QVNET_Logout(login));
}

int32_t g_posWords[3];
QVNET_USER g_posUser;
QVNET_HANDLE g_posLogin;
uint32_t g_posThread;
// The callback raises this counter last. The plain variables above are written on the event thread
// and read by the test, and reading them is sound only after the counter has been seen to rise.
std::atomic<int> g_posCalls{0};
void QVNET_CALL OnPlaybackPos(QVNET_HANDLE login, uint32_t w1, uint32_t w2, uint32_t w3, QVNET_USER user) {
  g_posLogin = login;
  g_posWords[0] = static_cast<int32_t>(w1);
  g_posWords[1] = static_cast<int32_t>(w2);
  g_posWords[2] = static_cast<int32_t>(w3);
  g_posUser = user;
  g_posThread = OSGetCurrentThreadId();
  g_posCalls.fetch_add(1);
}

// Device event 5 reports a decoder's playback position to the callback the device
// holds.
TEST_F(SessionEventsTest, PlaybackPositionsReachTheDevicesCallback) {
  QVNET_HANDLE login = LoginTo();
  ASSERT_NE(login, 0);
  qvdvr_dev* device = LoginToDevice(login);
  // Holds the callback and its user word; 0x9090 is expected back as the user word below.
  qvdvr_callback_pair pair{reinterpret_cast<void*>(&OnPlaybackPos), reinterpret_cast<void*>(0x9090)};
  ASSERT_EQ(device->fn->set_info(device, info_decoder_playback_cb, reinterpret_cast<intptr_t>(&pair)), 1);
  const uint32_t words[3] = {10, 20, 30};
  // Three 32-bit words, 12 bytes, copied in as they lie in memory.
  qvsim::Bytes data(sizeof(words));
  std::memcpy(data.data(), words, sizeof(words));
  qvsim::device_event(qvsim::default_device(), 5, data);
  // This callback does not go through the recorder, so the test polls the counter instead of
  // calling WaitCount.
  ASSERT_TRUE(Eventually([] { return g_posCalls.load() > 0; }));
  ASSERT_EQ(g_posCalls.load(), 1);
  EXPECT_EQ(g_posLogin, login);
  EXPECT_EQ(g_posWords[0], 10);
  EXPECT_EQ(g_posWords[1], 20);
  EXPECT_EQ(g_posWords[2], 30);
  EXPECT_EQ(g_posUser, 0x9090u);
  EXPECT_EQ(g_posThread, EventThreadId());
  EXPECT_TRUE(QVNET_Logout(login));
}

// A P2P device whose link drops is logged out by the library.
TEST_F(SessionEventsTest, AP2PDeviceIsLoggedOutWhenItsLinkDrops) {
  QVNET_HANDLE login = LoginTo();
  ASSERT_NE(login, 0);
  qvdvr_conn_info info{};
  qvdvr_dev* device = LoginToDevice(login);
  // The block is read, changed in one field and written back, so the rest of the connection data
  // stays as the login left it.
  ASSERT_NE(device->fn->get_info(device, info_conn_info, &info), 0);
  // Connection type 3 marks the device as P2P, the case in which a dropped link ends the login.
  info.conn_type = 3;
  ASSERT_EQ(device->fn->set_info(device, info_conn_info, reinterpret_cast<intptr_t>(&info)), 1);
  qvsim::disconnect(qvsim::default_device());
  ASSERT_TRUE(Recorder::Get().WaitCount(Kind::kDisconnect, 1));
  // The event thread drops its own reference right after the list's.
  EXPECT_TRUE(Eventually([&] { return GetManager().CheckLoginHandle(login, 0) != 0 && qvsim::refs(device) == 0; }));
  EXPECT_EQ(GetManager().CheckLoginHandle(login, 0), -1);
  EXPECT_EQ(qvsim::refs(device), 0);
  // One logout, made by the library: the test itself has not called it yet.
  EXPECT_EQ(qvsim::calls("logout"), 1);
  // The handle is already gone, so a host that logs out after the drop gets FALSE.
  EXPECT_FALSE(QVNET_Logout(login));
}

}  // namespace

namespace {

using namespace sessiontest;

// As with the playback position, this counter is raised after the other variables are written, so
// the test reads them once it has seen the count.
std::atomic<int> g_resultCalls{0};
int32_t g_resultKind = 0;
uint32_t g_resultWords[9];
QVNET_USER g_resultUser = 0;
uint32_t g_resultThread = 0;
void QVNET_CALL OnOperateResult(int32_t kind, void* result, QVNET_USER user) {
  g_resultKind = kind;
  // The result is copied out here because it is freed along with its record after the callback.
  // Nine words are 36 bytes, the exact size the test allocates.
  std::memcpy(g_resultWords, result, sizeof(g_resultWords));
  g_resultUser = user;
  g_resultThread = OSGetCurrentThreadId();
  g_resultCalls.fetch_add(1);
}

// Results of decoder operations queued by the decoder control reach their
// callbacks on the event thread, one per record, the copy freed with it.
TEST_F(SessionEventsTest, DecoderResultsReachTheirCallbacks) {
  CManager& m = GetManager();
  constexpr int kResults = 3;
  {
    // The lock ends with this block, before the event is signalled, so the event thread does not
    // wake up to a list that is still locked.
    COSAutoLock lock(m.m_csDecoderResult);
    for (int i = 0; i < kResults; ++i) {
      // The list holds raw pointers; once pushed, the record is no longer the test's to free.
      auto* record = new DecoderOperateResult;
      record->nKind = i + 1;
      // The parentheses zero the 36 bytes, so the callback copies defined values although just the
      // first byte is set.
      record->pResult.reset(new uint8_t[36]());
      record->pResult[0] = static_cast<uint8_t>(0x40 + i);
      record->pfCallBack = reinterpret_cast<void*>(&OnOperateResult);
      record->dwUser = 0x7000u + static_cast<QVNET_USER>(i);
      m.m_lstDecoderResult.push_back(record);
    }
  }
  m.m_evtDecoderResult.Set();  // one signal for the three: the handler keeps draining
  EXPECT_TRUE(Eventually([] { return g_resultCalls.load() >= kResults; }));
  EXPECT_EQ(g_resultCalls.load(), kResults);
  // The variables hold the last call, made for i = 2: kind 3, first byte 0x40 + 2 = 0x42 and user
  // word 0x7002. This also shows that the records were handled in list order.
  EXPECT_EQ(g_resultKind, 3);
  // The mask picks the lowest byte, which is the first one in memory on a little-endian machine.
  EXPECT_EQ(g_resultWords[0] & 0xFF, 0x42u);
  EXPECT_EQ(g_resultUser, 0x7002u);
  EXPECT_EQ(g_resultThread, EventThreadId());
}

// The disconnect handler's debug lines.
TEST_F(SessionEventsTest, ADisconnectWritesItsDebugLines) {
  // Set up before the login, so it is already listening when the disconnect handler writes.
  QvDebugCapture capture;
  QVNET_HANDLE login = LoginTo();
  ASSERT_NE(login, 0);
  qvsim::disconnect(qvsim::default_device());
  ASSERT_TRUE(Recorder::Get().WaitCount(Kind::kDisconnect, 1));
  EXPECT_TRUE(capture.HasSubstring("]DealDisconnCallback!->ClientIp = 127.0.0.1"));
  // The text is matched up to the equals sign, since the callback's address that follows differs
  // from run to run.
  EXPECT_TRUE(capture.HasSubstring("QVNET Discon IP = 127.0.0.1, Port = 5050, m_pfDisConnect = "));
  EXPECT_TRUE(QVNET_Logout(login));
}

}  // namespace
