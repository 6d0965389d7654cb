// The alarm listen service through the public API: a real TCP service on loopback,
// stand-in devices pushing messages whole, split, merged, oversized and with lying
// lengths, every binary and text kind, and the service's start and stop rules.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <thread>

#include "alarm/alarm_server.h"
#include "alarm_fixture.h"
#include "common/qvalarm_msg.h"
#include "support/eventually.h"

namespace alarmtest {
namespace {

// Holds its own copies of the address and the payload, so a test can read them after the callback
// that received the pointers has returned.
struct Pushed {
  QVNET_HANDLE handle = 0;
  std::string ip;
  int32_t port = 0;
  int32_t command = 0;
  Bytes data;
  QVNET_USER user = 0;
};

// The collector is created on the first call and is not deleted, so a callback that runs late in
// the process still finds it alive. All tests of the file share it, which is why SetUp drains it.
Collector<Pushed>& Pushes() {
  static auto* c = new Collector<Pushed>();
  return *c;
}

// Copies exactly `len` bytes instead of treating `buf` as a string, since the mask records contain
// zero bytes. A null address or buffer becomes an empty one. It runs on the service's thread, so
// it only records and leaves the checks to the test.
QVNET_BOOL QVNET_CALL OnService(QVNET_HANDLE handle, const char* ip, int32_t port, int32_t command, const char* buf,
                                uint32_t len, QVNET_USER user) {
  Pushed p;
  p.handle = handle;
  p.ip = ip != nullptr ? ip : "";
  p.port = port;
  p.command = command;
  if (buf != nullptr) p.data.assign(buf, buf + len);
  p.user = user;
  Pushes().Add(std::move(p));
  return TRUE;
}

QVNET_BOOL QVNET_CALL OnServiceOther(QVNET_HANDLE, const char*, int32_t, int32_t, const char*, uint32_t, QVNET_USER) {
  ADD_FAILURE() << "the second service's callback was called";
  return TRUE;
}

// Reads a fixed-width text field up to its first zero byte, or the full width when there is none.
// An unterminated 40-byte field would therefore come back 40 characters long and fail a comparison
// with 39. An offset beyond the record gives a marker text instead of reading outside it.
std::string Field(const Bytes& record, size_t offset, size_t width) {
  if (offset + width > record.size()) return "<out of record>";
  const char* p = reinterpret_cast<const char*>(record.data() + offset);
  return std::string(p, strnlen(p, width));
}

class AlarmServiceTest : public AlarmTest {
 protected:
  // Old records are drained before the service starts, so none of the new ones can be lost. Port 0
  // lets the system pick a free port, which has to be asked for afterwards. The user word 0x5E41
  // is what later checks compare with.
  void SetUp() override {
    AlarmTest::SetUp();
    Pushes().Take();
    handle = QVNET_StartService(0, "127.0.0.1", &OnService, 0, 0x5E41);
    ASSERT_GT(handle, 0);
    port = qvsim::service_port(handle);
    ASSERT_NE(port, 0);
  }
  // Runs even when an assertion in SetUp failed, hence the check of the handle. A test that ends
  // the service itself must leave 0 or a newer handle here. The idle limit is set back to 0
  // because one test lowers it to 30 and the setting is not tied to a handle.
  void TearDown() override {
    for (int fd : fds) qvsim::push_close(fd);
    if (handle > 0) QVNET_StopService(handle);
    EXPECT_TRUE(qvsim::running_services().empty());
    qvsim::set_service_idle_ms(0);
    AlarmTest::TearDown();
  }
  // Every descriptor is remembered for TearDown to close. A test that closes its connections
  // itself must clear `fds`, or the same descriptor numbers would be closed twice.
  int Connect() {
    const int fd = qvsim::push_connect("127.0.0.1", port);
    EXPECT_GE(fd, 0);
    fds.push_back(fd);
    return fd;
  }
  // Waits until the service has delivered `events` more events than before.
  static bool WaitEvents(int64_t target, int timeoutMs = 10000) {
    // The target is an absolute count, not a difference: the caller reads service_events() first
    // and passes that value plus the number of events it expects.
    return qvtest::Eventually([&] { return qvsim::service_events() >= target; }, timeoutMs);
  }
  // A connection whose opening the service has handled.
  int ConnectOpened() {
    // The count must be taken before connecting. Taken afterwards, it could already include the
    // opening, and the wait for one more event would time out.
    const int64_t before = qvsim::service_events();
    const int fd = Connect();
    EXPECT_TRUE(WaitEvents(before + 1));
    return fd;
  }
  // Sends bytes and waits until the service has handled all of them.
  static void SendHandled(int fd, const Bytes& bytes) {
    // Read before the send for the same reason as the event count. The counter is not asked for
    // per connection, so only one device should be sending while a test relies on it.
    const int64_t before = qvsim::service_bytes();
    // A fatal assertion in this void helper leaves only the helper; the calling test goes on and
    // fails at its own checks.
    ASSERT_TRUE(qvsim::push_send(fd, bytes));
    ASSERT_TRUE(qvtest::Eventually(
        [&] { return qvsim::service_bytes() >= before + static_cast<int64_t>(bytes.size()); }))
        << "the service did not read the bytes";
  }
  // Offset 276 with width 48 is the serial field of a device report. No test may use SENTINEL as a
  // serial of its own, because PushAndCollect strips such records from the end.
  static bool IsSentinel(const Pushed& p) {
    return p.command == QVNET_MSG_SERVICE_DEVICE_INFO && Field(p.data, 276, 48) == "SENTINEL";
  }
  // The messages one push produced, ended by a sentinel (binary kind 7).
  std::vector<Pushed> PushAndCollect(int fd, const Bytes& bytes) {
    // The sentinel travels on the same connection behind the bytes under test, so once it is
    // delivered everything before it has been processed. That lets a test show that a message
    // produced nothing without sleeping. The bytes must end on a message boundary, or the sentinel
    // would be swallowed as the rest of an unfinished message.
    Pushes().Take();
    SendHandled(fd, bytes);
    SendHandled(fd, qvalarm::DeviceReport({{"Serial", "SENTINEL"}}));
    EXPECT_TRUE(Pushes().WaitUntil(IsSentinel));
    auto got = Pushes().Take();
    while (!got.empty() && IsSentinel(got.back())) got.pop_back();
    return got;
  }

  QVNET_HANDLE handle = 0;
  uint16_t port = 0;
  std::vector<int> fds;
};

TEST_F(AlarmServiceTest, BinaryKinds) {
  const int fd = ConnectOpened();
  struct Case {
    int8_t kind;
    uint32_t mask;
    int32_t command;  // -1: nothing
    size_t length;
  };
  // Mask kinds turn bit i into byte i. For kind 1, 0x18001 sets bits 0, 15 and 16: bytes 0 and 15
  // become 1, and bit 16 falls outside the 16 bytes. Kind 7 has 32 bytes, so 0x80000001 sets the
  // first and the last. Kind 6 only asks whether the mask is nonzero: 0 gives no message, 0x40
  // gives a single 1.
  const std::vector<Case> cases = {
      {1, 0x18001, QVNET_MSG_ALARM_INPUT, 16}, {2, 0x2, QVNET_MSG_ALARM_2102, 16}, {3, 0x4, QVNET_MSG_ALARM_2103, 16},
      {4, 0x8, QVNET_MSG_ALARM_2104, 16},      {5, 0x10, QVNET_MSG_ALARM_2105, 16}, {6, 0x0, -1, 0},
      {6, 0x40, QVNET_MSG_ALARM_2106, 1},      {7, 0x80000001u, QVNET_MSG_ALARM_2107, 32},
      {8, 0x1, -1, 0},                         {10, 0x1, -1, 0}, {-5, 0x1, -1, 0},
  };
  for (const Case& c : cases) {
    // The cast makes the trace print a number; an int8_t would be printed as a character.
    SCOPED_TRACE(static_cast<int>(c.kind));
    auto got = PushAndCollect(fd, qvalarm::BinaryMask(c.kind, c.mask));
    if (c.command < 0) {
      EXPECT_TRUE(got.empty());
      continue;
    }
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].command, c.command);
    EXPECT_EQ(got[0].handle, handle);
    EXPECT_EQ(got[0].ip, "127.0.0.1");
    EXPECT_EQ(got[0].user, 0x5E41u);
    ASSERT_EQ(got[0].data.size(), c.length);
    if (c.kind == 6) {
      EXPECT_EQ(got[0].data[0], 1);
    } else {
      for (size_t i = 0; i < c.length; ++i) EXPECT_EQ(got[0].data[i], (c.mask >> i) & 1u) << i;
    }
  }
  // Kind 9: whole 8-byte entries only, at most 20 kept.
  Bytes entries(16);
  // Sixteen different bytes, which make two entries, so a shifted or reordered copy would show in
  // the comparison.
  for (size_t i = 0; i < entries.size(); ++i) entries[i] = static_cast<uint8_t>(i + 1);
  auto got = PushAndCollect(fd, qvalarm::BinaryEntries(entries));
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].command, QVNET_MSG_ALARM_210E);
  // Two entries still give the full-size record: a 4-byte count plus room for 20 entries of 8
  // bytes is 164.
  ASSERT_EQ(got[0].data.size(), 164u);
  EXPECT_EQ(U32(got[0].data, 0), 2u);
  EXPECT_EQ(Bytes(got[0].data.begin() + 4, got[0].data.begin() + 20), entries);
  EXPECT_TRUE(PushAndCollect(fd, qvalarm::BinaryEntries(Bytes(12, 1))).empty());
  got = PushAndCollect(fd, qvalarm::BinaryEntries(Bytes(30 * 8, 3)));
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(U32(got[0].data, 0), 20u);
  // A binary body below 4 bytes, and another command, give nothing.
  EXPECT_TRUE(PushAndCollect(fd, qvalarm::Message(105, 1, 0, Bytes(3, 0xFF))).empty());
  // The body is a complete 4-byte mask here, so the size rule tested above cannot be what drops
  // the message.
  EXPECT_TRUE(PushAndCollect(fd, qvalarm::Message(104, 1, 0, Le32(1))).empty());
  EXPECT_TRUE(PushAndCollect(fd, qvalarm::Message(105, 1, 2, Le32(1))).empty());
}

TEST_F(AlarmServiceTest, TextKindsAndDeviceReports) {
  const int fd = ConnectOpened();
  const std::vector<std::pair<std::string, std::string>> lines = {
      {"alarm channel", "5"}, {"Domain name", "cam.example"}, {"Time", "2026-12-29 10:30:00"}};
  for (int8_t kind = 1; kind <= 7; ++kind) {
    SCOPED_TRACE(static_cast<int>(kind));
    auto got = PushAndCollect(fd, qvalarm::TextAlarm(kind, lines));
    ASSERT_EQ(got.size(), 1u);
    // The seven commands are consecutive: kind 3 gives QVNET_MSG_TEXT_ALARM_1 + 2.
    EXPECT_EQ(got[0].command, QVNET_MSG_TEXT_ALARM_1 + kind - 1);
    // The fields lie back to back: command at 0, channel at 4, address at 8, domain at 24, port at
    // 280, time at 284 and the index at 324. For example, 24 + 256 = 280 and 284 + 40 = 324.
    ASSERT_EQ(got[0].data.size(), 340u);
    EXPECT_EQ(U32(got[0].data, 0), static_cast<uint32_t>(got[0].command));
    EXPECT_EQ(U32(got[0].data, 4), 5u);
    EXPECT_EQ(Field(got[0].data, 8, 16), "127.0.0.1");
    EXPECT_EQ(Field(got[0].data, 24, 256), "cam.example");
    EXPECT_EQ(static_cast<int32_t>(U32(got[0].data, 280)), got[0].port);
    EXPECT_EQ(Field(got[0].data, 284, 40), "2026-12-29 10:30:00");
  }
  auto got = PushAndCollect(fd, qvalarm::TextAlarm(8, lines));
  ASSERT_EQ(got.size(), 1u);
  // Kind 8 is still delivered, but with command 0, unlike kind 10 below, which delivers nothing.
  EXPECT_EQ(got[0].command, 0);
  got = PushAndCollect(fd, qvalarm::TextAlarm(9, {{"DeAlarm index", "3"}}));
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].command, QVNET_MSG_TEXT_DEALARM);
  EXPECT_EQ(got[0].data[324], 3);
  got = PushAndCollect(fd, qvalarm::TextAlarm(120, {{"Global IP", "203.0.113.9"}}));
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].command, QVNET_MSG_TEXT_GLOBAL_IP);
  EXPECT_EQ(Field(got[0].data, 8, 16), "203.0.113.9");
  // A global IP that does not fit keeps the peer's address.
  got = PushAndCollect(fd, qvalarm::TextAlarm(120, {{"Global IP", "2001:db8:1234:5678::1"}}));
  // The address has 21 characters, while the 16-byte field holds 15 and a terminator. The value is
  // dropped whole instead of being cut to a wrong address.
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(Field(got[0].data, 8, 16), "127.0.0.1");
  EXPECT_TRUE(PushAndCollect(fd, qvalarm::TextAlarm(10, lines)).empty());

  got = PushAndCollect(fd, qvalarm::DeviceReport(
                               {{"Port", "5050"}, {"Domain", "dvr.example"}, {"Serial", "SN-1"}, {"Time", "t1"}}));
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].command, QVNET_MSG_SERVICE_DEVICE_INFO);
  // The sizes add up: 256 for the domain, 16 for the address, 4 for the port, 48 for the serial
  // and 40 for the time make 364.
  ASSERT_EQ(got[0].data.size(), 364u);
  EXPECT_EQ(Field(got[0].data, 0, 256), "dvr.example");
  EXPECT_EQ(Field(got[0].data, 256, 16), "127.0.0.1");
  // This port is the one the device wrote in its text, whereas the port at offset 280 of a text
  // alarm is that of the connection.
  EXPECT_EQ(U32(got[0].data, 272), 5050u);
  EXPECT_EQ(Field(got[0].data, 276, 48), "SN-1");
  EXPECT_EQ(Field(got[0].data, 324, 40), "t1");

  // Over-long values leave their fields empty; every field stays terminated.
  got = PushAndCollect(fd, qvalarm::DeviceReport({{"Serial", std::string(48, 'S')}, {"Time", std::string(40, 'T')}}));
  // The limits are one below the widths: 48 characters leave no room for the terminator in the
  // 48-byte serial field, while the 47 sent next just fit. The same holds for 40 and 39 in the
  // time field.
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(Field(got[0].data, 276, 48), "");
  EXPECT_EQ(Field(got[0].data, 324, 40), "");
  got = PushAndCollect(fd, qvalarm::DeviceReport({{"Serial", std::string(47, 'S')}, {"Time", std::string(39, 'T')}}));
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(Field(got[0].data, 276, 48), std::string(47, 'S'));
  EXPECT_EQ(Field(got[0].data, 324, 40), std::string(39, 'T'));
}

TEST_F(AlarmServiceTest, KeysCountOnlyAtALineStart) {
  struct Case {
    const char* text;
    const char* key;
    int32_t result;
    const char* value;
  };
  // The results tell the failures apart: -1 when the key does not occur, -3 when its first
  // occurrence is not at a line start, has no colon right after it or has no line end, and 0 when
  // the value is empty or too long. In the third case the search stops at LocalTime, although a
  // proper Time line follows.
  const std::vector<Case> cases = {
      {"Time:t1\r\n", "Time", 2, "t1"},
      {"A:1\r\nTime:t2\r\n", "Time", 2, "t2"},
      {"LocalTime:x\r\nTime:t3\r\n", "Time", -3, ""},  // the first occurrence decides
      {"Time t\r\nTime:t4\r\n", "Time", -3, ""},
      {"Time:no line end", "Time", -3, ""},
      {"Other:1\r\n", "Time", -1, ""},
      {"Time:\r\n", "Time", 0, ""},
      {"Time:0123456789\r\n", "Time", 0, ""},  // longer than the output
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // One byte more than the size passed, and all zero, so the string comparison ends inside the
    // array even if all 8 bytes were written.
    char out[9] = {};
    EXPECT_EQ(CAlarmServer::GetValue(c.text, c.key, out, 8), c.result);
    EXPECT_STREQ(out, c.value);
  }
  char out[4];
  EXPECT_EQ(CAlarmServer::GetValue(nullptr, "k", out, 4), -2);
  EXPECT_EQ(CAlarmServer::GetValue("k:1\r\n", "k", out, 0), -2);

  // Through the service: a key first seen inside another line is not read.
  const int fd = ConnectOpened();
  auto got = PushAndCollect(fd, qvalarm::Text(105, 1, "Start Time:x\r\nTime:t\r\nalarm channel:2\r\n"));
  // The alarm is delivered although its time could not be read: a failed key empties its own field
  // and leaves the others, such as channel 2, intact.
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(Field(got[0].data, 284, 40), "");
  EXPECT_EQ(U32(got[0].data, 4), 2u);
}

TEST_F(AlarmServiceTest, SplitMergedOversizedAndLyingMessages) {
  const int fd = ConnectOpened();
  // Split: delivered once, when its last byte arrived.
  const Bytes text = qvalarm::TextAlarm(2, {{"alarm channel", "9"}, {"Time", "split"}});
  Pushes().Take();
  // The cuts probe the borders of the 32-byte header: inside it, one byte short of it, exactly
  // after it with no body yet, and one byte short of the whole message.
  for (size_t cut : {size_t{5}, size_t{31}, size_t{32}, text.size() - 1}) {
    SCOPED_TRACE(cut);
    SendHandled(fd, Bytes(text.begin(), text.begin() + static_cast<long>(cut)));
    // SendHandled has waited until the bytes were read, so an empty collector means that the part
    // is being held back, not that it is still on its way.
    EXPECT_EQ(Pushes().Size(), 0u);
    auto got = PushAndCollect(fd, Bytes(text.begin() + static_cast<long>(cut), text.end()));
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].command, QVNET_MSG_TEXT_ALARM_2);
  }
  // Merged: two messages in one write, each routed by its own encoding.
  Bytes merged = qvalarm::BinaryMask(1, 1);
  const Bytes second = qvalarm::TextAlarm(3, {{"Time", "merged"}});
  merged.insert(merged.end(), second.begin(), second.end());
  auto got = PushAndCollect(fd, merged);
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].command, QVNET_MSG_ALARM_INPUT);
  EXPECT_EQ(got[1].command, QVNET_MSG_TEXT_ALARM_3);

  // A message over 512 bytes is skipped; the stream goes on after it.
  Bytes big = qvalarm::TextAlarm(1, {{"Time", std::string(600, 'x')}});
  // The good message goes out in the same write, so the skip must end exactly at the big message's
  // last byte. A byte too many or too few would lose this alarm as well.
  big.insert(big.end(), second.begin(), second.end());
  got = PushAndCollect(fd, big);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].command, QVNET_MSG_TEXT_ALARM_3);

  // Headers announcing 16384 bytes or more, or lengths that would wrap, empty the
  // buffer; the connection goes on.
  for (int64_t lie : {int64_t{16384 - 32}, int64_t{0xFFFFFFFF}, int64_t{0xFFFFFFE0}, int64_t{0xFFFFFFF0}}) {
    SCOPED_TRACE(lie);
    Pushes().Take();
    // With the 32 header bytes added, the first length gives 16384, the smallest total refused. In
    // 32 bits the others would wrap: 0xFFFFFFE0 + 32 becomes 0 and 0xFFFFFFF0 + 32 becomes 16,
    // which would look like tiny messages.
    SendHandled(fd, qvalarm::Message(105, 1, 0, Le32(0xFFFF), lie));
    // Delivery of this message shows that the four body bytes behind the lying header were dropped
    // too; left in the buffer, they would be read as the start of the next header.
    got = PushAndCollect(fd, qvalarm::BinaryMask(2, 1));
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].command, QVNET_MSG_ALARM_2102);
  }
  // The largest message that fits the buffer is waited for, then skipped.
  Bytes fits = qvalarm::Message(105, 1, 0, Bytes(16384 - 33, 0));
  // 32 header bytes and 16351 of body make 16383, one below the limit. The message is complete in
  // the buffer but exceeds 512 bytes, so it is not delivered.
  SendHandled(fd, fits);
  got = PushAndCollect(fd, qvalarm::BinaryMask(3, 1));
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].command, QVNET_MSG_ALARM_2103);
}

TEST_F(AlarmServiceTest, ManyConnectionsAtOnce) {
  std::vector<int> conns;
  // Plain Connect does not wait for the openings to be handled, so the first pushes can overlap
  // with them. Sixteen connections with five rounds each give the 80 messages.
  for (int i = 0; i < 16; ++i) conns.push_back(Connect());
  for (int round = 0; round < 5; ++round)
    for (int fd : conns) ASSERT_TRUE(qvsim::push_send(fd, qvalarm::BinaryMask(1, 1u << (round % 16))));
  auto got = Pushes().WaitFor(80);
  EXPECT_EQ(got.size(), 80u);
  for (int fd : conns) qvsim::push_close(fd);
  // The descriptors are already closed, so TearDown must not close them again.
  fds.clear();
  // The result of the wait is ignored on purpose: the check after it reports the actual count if
  // the clients are not gone in time.
  qvtest::Eventually([] { return GetManager().m_pAlarmServer->GetClientCount() == 0; });
  EXPECT_EQ(GetManager().m_pAlarmServer->GetClientCount(), 0u);
}

TEST_F(AlarmServiceTest, StartAndStopRules) {
  // A second start keeps the first service and its callback.
  EXPECT_EQ(QVNET_StartService(0, "127.0.0.1", &OnServiceOther, 0, 1), 0);
  const int fd = ConnectOpened();
  // A push after the refused start shows who is still served: OnServiceOther would fail the test,
  // and the user word must be the first one's.
  auto got = PushAndCollect(fd, qvalarm::BinaryMask(1, 1));
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].user, 0x5E41u);
  // A wrong handle stops nothing.
  EXPECT_FALSE(QVNET_StopService(handle + 1));
  EXPECT_FALSE(QVNET_StopService(0));
  EXPECT_EQ(qvsim::running_services().size(), 1u);
  ASSERT_TRUE(QVNET_StopService(handle));
  EXPECT_EQ(GetManager().m_pAlarmServer->GetListenHandle(), 0);
  EXPECT_EQ(GetManager().m_pAlarmServer->GetClientCount(), 0u);
  EXPECT_FALSE(QVNET_StopService(handle));
  // A new service after the stop works.
  handle = QVNET_StartService(0, "127.0.0.1", &OnService, 0, 0x5E42);
  ASSERT_GT(handle, 0);
  port = qvsim::service_port(handle);
  // The old connection belonged to the stopped service, so the new port needs a new device. The
  // user word 0x5E42 differs from the earlier one, so a stale value would be noticed.
  const int fd2 = ConnectOpened();
  got = PushAndCollect(fd2, qvalarm::BinaryMask(4, 1));
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].user, 0x5E42u);
  EXPECT_EQ(got[0].handle, handle);
}

TEST_F(AlarmServiceTest, APortInUseIsRefused) {
  // The running service holds its port: a second listener on it is refused.
  ASSERT_TRUE(QVNET_StopService(handle));
  // A plain socket plays the owner of the port. The fixture's service had to be stopped first,
  // because a start beside a running service returns 0 and would not reach the -1 expected here.
  int blocker = ::socket(AF_INET, SOCK_STREAM, 0);
  ASSERT_GE(blocker, 0);
  sockaddr_in sa{};
  sa.sin_family = AF_INET;
  sa.sin_port = 0;
  sa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(::bind(blocker, reinterpret_cast<sockaddr*>(&sa), sizeof sa), 0);
  ASSERT_EQ(::listen(blocker, 4), 0);
  // getsockname reads this as the size of the buffer, and then gives the port the system chose for
  // the bind to 0.
  socklen_t len = sizeof sa;
  ::getsockname(blocker, reinterpret_cast<sockaddr*>(&sa), &len);
  EXPECT_EQ(QVNET_StartService(ntohs(sa.sin_port), "127.0.0.1", &OnService, 0, 0), -1);
  EXPECT_EQ(GetManager().m_pAlarmServer->GetListenHandle(), 0);
  EXPECT_EQ(QVNET_StartService(0, "not an address", &OnService, 0, 0), -1);
  ::close(blocker);
  // A failed start must leave nothing behind that makes this one return 0. The new handle also
  // gives TearDown a service to stop.
  handle = QVNET_StartService(0, "127.0.0.1", &OnService, 0, 0);
  EXPECT_GT(handle, 0);
}

TEST_F(AlarmServiceTest, IdleConnectionsAreClosedByTheTick) {
  // The limit changes while the service is already running. ConnectOpened then waits for the
  // opening to be handled; otherwise both counts could be zero simply because no device had
  // arrived yet.
  qvsim::set_service_idle_ms(30);
  ConnectOpened();
  qvtest::Eventually([&] {
    return qvsim::service_connections(handle) == 0 && GetManager().m_pAlarmServer->GetClientCount() == 0;
  });
  EXPECT_EQ(qvsim::service_connections(handle), 0);
  EXPECT_EQ(GetManager().m_pAlarmServer->GetClientCount(), 0u);
}

TEST_F(AlarmServiceTest, StopRacesConnectingDevices) {
  // The stop moves later with each round: the wait below is for 8 connections in round 0 and for
  // 48 in round 5.
  for (int round = 0; round < 6; ++round) {
    SCOPED_TRACE(round);
    std::atomic<bool> run{true};
    std::atomic<int> connections{0};  // made by the devices this round
    std::vector<std::thread> devices;
    const uint16_t p = port;
    for (int t = 0; t < 4; ++t) {
      devices.emplace_back([&run, &connections, p, t] {
        while (run.load()) {
          const int fd = qvsim::push_connect("127.0.0.1", p);
          // Refused connections are expected once the service has stopped. The device keeps
          // trying, so attempts go on during and after the stop.
          if (fd < 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));  // the pace of the tries
            continue;
          }
          // The results of the sends are not checked, since the stop may cut the connection at any
          // point.
          qvsim::push_send(fd, qvalarm::BinaryMask(1, 1u << t));
          qvsim::push_send(fd, qvalarm::TextAlarm(1, {{"Time", "race"}}));
          qvsim::push_close(fd);
          ++connections;
          std::this_thread::sleep_for(std::chrono::milliseconds(1));  // the pace of the devices
        }
      });
    }
    // The stop comes while the devices come and go, later in their traffic each round.
    EXPECT_TRUE(qvtest::Eventually([&] { return connections.load() >= 8 + 8 * round; }, 60000));
    ASSERT_TRUE(QVNET_StopService(handle));
    // Nothing arrives once the stop returned: the engine's service, whose thread calls
    // back, has ended.
    const size_t after = Pushes().Size();
    EXPECT_EQ(GetManager().m_pAlarmServer->GetClientCount(), 0u);
    EXPECT_TRUE(qvsim::running_services().empty());
    // The devices are still running at this moment, so a service that went on delivering would
    // have messages to add.
    EXPECT_EQ(Pushes().Size(), after);
    run = false;
    // All devices must be gone before the next start, so that none of this round can reach the new
    // service or its count.
    for (auto& d : devices) d.join();
    EXPECT_EQ(GetManager().m_pAlarmServer->GetClientCount(), 0u);
    handle = QVNET_StartService(0, "127.0.0.1", &OnService, 0, 0x5E41);
    ASSERT_GT(handle, 0);
    port = qvsim::service_port(handle);
  }
}

// A stop from inside the service callback returns at once and ends the service.
std::atomic<QVNET_HANDLE> g_stopFromCallback{0};
// -1 means that the callback has not stopped anything yet; FALSE and TRUE are both at least 0. It
// is atomic because the service's thread writes it while the test polls.
std::atomic<int> g_stopResult{-1};
// Acts only on the handle the test has published. Started handles are above 0, so the initial 0
// matches none of them.
QVNET_BOOL QVNET_CALL OnServiceStop(QVNET_HANDLE handle, const char*, int32_t, int32_t, const char*, uint32_t,
                                    QVNET_USER) {
  if (handle == g_stopFromCallback) g_stopResult = QVNET_StopService(handle);
  return TRUE;
}

TEST_F(AlarmServiceTest, StopFromInsideTheCallback) {
  ASSERT_TRUE(QVNET_StopService(handle));
  g_stopResult = -1;
  handle = QVNET_StartService(0, "127.0.0.1", &OnServiceStop, 0, 0);
  ASSERT_GT(handle, 0);
  // Must be set before the push below, or the callback would find no match and the wait would run
  // out.
  g_stopFromCallback = handle;
  port = qvsim::service_port(handle);
  const int fd = ConnectOpened();
  ASSERT_TRUE(qvsim::push_send(fd, qvalarm::BinaryMask(1, 1)));
  qvtest::Eventually([] { return g_stopResult.load() >= 0; });
  EXPECT_EQ(g_stopResult.load(), TRUE);
  EXPECT_EQ(GetManager().m_pAlarmServer->GetListenHandle(), 0);
  // The callback has already ended the service, so TearDown must not stop it again. It still
  // checks that none is running.
  handle = 0;
}

}  // namespace
}  // namespace alarmtest
