// The system-information query and the serial cache.
#include "config/reply_waiter.h"
#include "config_fixture.h"

namespace cfgtest {
namespace {

constexpr uint32_t kSubtype = 12;  // handed to the host as it comes

struct SysInfoCase {
  const char* name;
  uint32_t subtype;
  Bytes reply;     // stored for the subtype (empty: none)
  int32_t status;  // the device's status word with it
  qvsim::Fault fault;
  uint32_t capacity;
  int32_t wait;
  int32_t result;
  uint32_t retLen;
};

qvsim::Fault NoFault() { return qvsim::Fault(); }
qvsim::Fault NeverAnswers() {
  qvsim::Fault f;
  f.never_answer = true;
  return f;
}
qvsim::Fault RefusesOpen() {
  qvsim::Fault f;
  f.refuse_open = true;
  return f;
}
qvsim::Fault FailsClose() {
  qvsim::Fault f;
  f.close_fails = true;
  return f;
}

class SysInfoLadder : public ConfigTest, public ::testing::WithParamInterface<SysInfoCase> {};

TEST_P(SysInfoLadder, EndsAsTheTableSaysAndReleasesItsReference) {
  const SysInfoCase& c = GetParam();
  if (!c.reply.empty()) qvsim::put_sysinfo(device_, c.subtype, c.reply, c.status);
  qvsim::set_fault(device_, chan_query, c.fault);
  std::vector<uint8_t> buffer(c.capacity + 4, 0x5A);
  uint32_t retLen = 0xFFFF;
  const int32_t refs = qvsim::refs(Device());
  const size_t before = qvsim::requests(device_).size();
  EXPECT_EQ(Config().QuerySysInfo(login_, c.subtype, buffer.data(), c.capacity, &retLen, c.wait), c.result);
  EXPECT_EQ(retLen, c.retLen);
  EXPECT_EQ(qvsim::refs(Device()), refs);
  for (size_t i = c.capacity; i < buffer.size(); ++i) ASSERT_EQ(buffer[i], 0x5A);
  if (c.result == E(QVNET_ERROR_INVALID_ARG)) {
    EXPECT_EQ(qvsim::requests(device_).size(), before);
  }
  if (c.result >= 0 && c.retLen > 0) {
    EXPECT_EQ(Bytes(buffer.begin(), buffer.begin() + c.retLen), c.reply);
  }
}

INSTANTIATE_TEST_SUITE_P(
    SysInfo, SysInfoLadder,
    ::testing::Values(
        SysInfoCase{"Success", kSubtype, Pattern(20), 0, NoFault(), 20, kWait, 0, 20},
        SysInfoCase{"PositiveStatusIsTheResult", kSubtype, Pattern(8), 3, NoFault(), 20, kWait, 3, 8},
        SysInfoCase{"NegativeStatusIsTheResult", kSubtype, Pattern(8), -7, NoFault(), 20, kWait, -7, 8},
        SysInfoCase{"TooLong", kSubtype, Pattern(21), 0, NoFault(), 20, kWait, E(QVNET_ERROR_BAD_REPLY), 21},
        SysInfoCase{"NoReply", kSubtype, Bytes(), 0, NoFault(), 20, kWait, E(QVNET_ERROR_BAD_REPLY), 0},
        SysInfoCase{"TimeOut", kSubtype, Pattern(8), 0, NeverAnswers(), 20, kShortWait, E(QVNET_ERROR_TIMEOUT), 0},
        SysInfoCase{"RefusedOpen", kSubtype, Pattern(8), 0, RefusesOpen(), 20, kWait, E(QVNET_ERROR_OPEN_CHANNEL),
                    0},
        SysInfoCase{"FailedCloseIsNotLookedAt", kSubtype, Pattern(8), 0, FailsClose(), 20, kWait, 0, 8},
        SysInfoCase{"WaitZero", kSubtype, Pattern(8), 0, NoFault(), 20, 0, 0, 0},
        SysInfoCase{"Refused19", 19, Pattern(4), 0, NoFault(), 20, kWait, E(QVNET_ERROR_INVALID_ARG), 0xFFFF},
        SysInfoCase{"Refused21", 21, Pattern(4), 0, NoFault(), 20, kWait, E(QVNET_ERROR_INVALID_ARG), 0xFFFF},
        SysInfoCase{"Refused24", 24, Pattern(4), 0, NoFault(), 20, kWait, E(QVNET_ERROR_INVALID_ARG), 0xFFFF},
        SysInfoCase{"Refused35", 35, Pattern(4), 0, NoFault(), 20, kWait, E(QVNET_ERROR_INVALID_ARG), 0xFFFF}),
    [](const ::testing::TestParamInfo<SysInfoCase>& info) { return std::string(info.param.name); });

TEST(SysInfoTypes, AcceptedSubtypes) {
  for (uint32_t t = 0; t <= 40; ++t) {
    const bool accepted = t <= 18 || t == 20 || (t >= 25 && t <= 34);
    EXPECT_EQ(IsSysInfoType(t), accepted) << t;
  }
}

TEST_F(ConfigTest, SysInfoAsksKindTenWithTheSubtype) {
  qvsim::put_sysinfo(device_, kSubtype, Pattern(4));
  uint8_t buffer[4];
  uint32_t retLen = 0;
  ASSERT_EQ(Config().QuerySysInfo(login_, kSubtype, buffer, 4, &retLen, kWait), 0);
  const auto seen = qvsim::requests(device_);
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.back().kind, 10u);
  EXPECT_EQ(seen.back().type, kSubtype);
  EXPECT_EQ(seen.back().index, 0u);
}

TEST_F(ConfigTest, SysInfoOfAnUnknownLoginTakesNoReference) {
  uint8_t buffer[4];
  uint32_t retLen = 0;
  const int32_t held = qvsim::refs_held();
  EXPECT_EQ(Config().QuerySysInfo(login_ + 64, 1, buffer, 4, &retLen, kWait), E(QVNET_ERROR_INVALID_HANDLE));
  EXPECT_EQ(Config().QuerySysInfo(login_, 1, nullptr, 4, &retLen, kWait), E(QVNET_ERROR_INVALID_ARG));
  EXPECT_EQ(qvsim::refs_held(), held);
}

// ---------------------------------------------------------------------------
// Serial cache

TEST_F(ConfigTest, SerialIsAskedOnceThenComesFromTheCache) {
  char serial[48];
  ASSERT_EQ(Config().GetDevSerial(login_, serial, sizeof serial), 0);
  EXPECT_STREQ(serial, qvsim::device_config(device_).serial.c_str());
  const size_t asked = RequestCount(10, 7);
  EXPECT_EQ(asked, 1u);
  std::memset(serial, 0x11, sizeof serial);
  ASSERT_EQ(Config().GetDevSerial(login_, serial, sizeof serial), 0);
  EXPECT_STREQ(serial, qvsim::device_config(device_).serial.c_str());
  EXPECT_EQ(RequestCount(10, 7), asked);

  // Dropped with the device's logout: the next ask reaches the device.
  EXPECT_EQ(Config().RemoveDevSerial(login_), 1);
  EXPECT_EQ(Config().RemoveDevSerial(login_), 0);
  ASSERT_EQ(Config().GetDevSerial(login_, serial, sizeof serial), 0);
  EXPECT_EQ(RequestCount(10, 7), asked + 1);
}

TEST_F(ConfigTest, SerialBufferMustHoldTheWholeText) {
  char serial[48];
  EXPECT_EQ(Config().GetDevSerial(login_, serial, 47), -1);
  EXPECT_EQ(Config().GetDevSerial(login_, nullptr, 48), -1);
  EXPECT_EQ(RequestCount(10, 7), 0u);
}

TEST_F(ConfigTest, SerialOfADeviceThatCannotTellIt) {
  qvsim::remove_block(device_, 10, 7, 0);
  char serial[64];
  std::memset(serial, 0x33, sizeof serial);
  EXPECT_EQ(Config().GetDevSerial(login_, serial, sizeof serial), E(QVNET_ERROR_GET_SERIAL));
  for (char c : serial) ASSERT_EQ(c, 0);
  // An empty answer tells nothing either.
  qvsim::put_sysinfo(device_, 7, Bytes());
  EXPECT_EQ(Config().GetDevSerial(login_, serial, sizeof serial), E(QVNET_ERROR_GET_SERIAL));
  // Nor does a refusal.
  qvsim::put_sysinfo(device_, 7, Text("X"), 1);
  EXPECT_EQ(Config().GetDevSerial(login_, serial, sizeof serial), E(QVNET_ERROR_GET_SERIAL));
}

TEST_F(ConfigTest, SerialTextsAreKeptToFortySevenCharacters) {
  // From the device: a full 48-byte answer without a terminator.
  qvsim::put_sysinfo(device_, 7, Bytes(48, 'S'));
  char serial[48];
  ASSERT_EQ(Config().GetDevSerial(login_, serial, sizeof serial), 0);
  EXPECT_EQ(std::string(serial), std::string(47, 'S'));
  // Stored by a login.
  Config().SetDevSerial(login_, std::string(60, 'T').c_str());
  ASSERT_EQ(Config().GetDevSerial(login_, serial, sizeof serial), 0);
  EXPECT_EQ(std::string(serial), std::string(47, 'T'));
  Config().SetDevSerial(login_, nullptr);  // changes nothing
  ASSERT_EQ(Config().GetDevSerial(login_, serial, sizeof serial), 0);
  EXPECT_EQ(std::string(serial), std::string(47, 'T'));
}

}  // namespace
}  // namespace cfgtest
