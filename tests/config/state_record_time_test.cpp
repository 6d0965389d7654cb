// Record state, device time, serial protocol lists and PTZ attributes: replies taken
// within their bounds, the failure ladder of each request, the clock conversions at
// their bounds, and the exports as the host sees them.
#include <functional>

#include "core/last_error.h"
#include "state_support.h"

namespace cfgtest {
namespace {

using qvsim::Fault;

class StateTest : public ConfigTest {
 protected:
  void SetUp() override {
    ConfigTest::SetUp();
    QvSetLastError(0);
  }
};

// A failure of a query as a test arranges it.
struct QueryFailure {
  const char* name;
  std::function<void(qvsim::DeviceId)> arrange;
  bool badLogin;
  int32_t waitMs;
  int32_t expected;
};

std::vector<QueryFailure> CommonFailures(uint32_t kind) {
  return {
      {"open refused", [](qvsim::DeviceId id) { qvsim::set_fault(id, chan_query, Fault{true}); }, false, kWait,
       E(QVNET_ERROR_OPEN_CHANNEL)},
      {"no answer",
       [](qvsim::DeviceId id) {
         Fault f;
         f.never_answer = true;
         qvsim::set_fault(id, chan_query, f);
       },
       false, kShortWait, E(QVNET_ERROR_TIMEOUT)},
      {"reply without data",
       [kind](qvsim::DeviceId id) {
         qvsim::seed_device_state(id);
         qvsim::remove_block(id, kind, 0, 0);
       },
       false, kWait, E(QVNET_ERROR_BAD_REPLY)},
      {"unknown login", [](qvsim::DeviceId) {}, true, kWait, E(QVNET_ERROR_INVALID_HANDLE)},
  };
}

TEST_F(StateTest, RecordStateReadsTheDeviceBytes) {
  uint8_t buffer[32];
  std::memset(buffer, 0xAA, sizeof buffer);
  uint32_t retLen = 0;
  ASSERT_EQ(Config().QueryRecordState(login_, buffer, sizeof buffer, &retLen, kWait), 0);
  const Bytes expected = qvsim::sim_record_state(qvsim::device_config(device_));
  ASSERT_EQ(retLen, expected.size());
  EXPECT_EQ(Bytes(buffer, buffer + retLen), expected);
  EXPECT_EQ(buffer[retLen], 0xAA) << "written past the reply";
}

TEST_F(StateTest, RecordStateFailureLadder) {
  std::vector<QueryFailure> cases = CommonFailures(qvsim::kSimKindRecordState);
  cases.push_back({"reply longer than the buffer",
                   [](qvsim::DeviceId id) { qvsim::put_block(id, qvsim::kSimKindRecordState, 0, 0, Bytes(33, 1)); },
                   false, kWait, E(QVNET_ERROR_BAD_REPLY)});
  for (const QueryFailure& c : cases) {
    SCOPED_TRACE(c.name);
    qvsim::clear_faults(device_);
    c.arrange(device_);
    uint8_t buffer[32] = {};
    uint32_t retLen = 99;
    EXPECT_EQ(Config().QueryRecordState(c.badLogin ? login_ + 8 : login_, buffer, sizeof buffer, &retLen, c.waitMs),
              c.expected);
    EXPECT_EQ(Bytes(buffer, buffer + 32), Bytes(32, 0)) << "nothing taken from a failed reply";
  }
  uint32_t retLen = 0;
  qvsim::clear_faults(device_);
  EXPECT_EQ(Config().QueryRecordState(login_, nullptr, 32, &retLen, kWait), E(QVNET_ERROR_INVALID_ARG));
  uint8_t buffer[4];
  EXPECT_EQ(Config().QueryRecordState(login_, buffer, 4, nullptr, kWait), E(QVNET_ERROR_INVALID_ARG));
}

TEST_F(StateTest, RecordStateSetupSendsTheBytesAndAwaitsNothing) {
  const Bytes states = Pattern(16, 3);
  ASSERT_EQ(Config().SetupRecordState(login_, states.data(), static_cast<int32_t>(states.size())), 0);
  ASSERT_EQ(SetupBlocks(device_, qvsim::kSimKindRecordState).size(), 1u);
  EXPECT_EQ(qvsim::setups(device_).back().data, states);
  EXPECT_EQ(SetupBlocks(device_, qvsim::kSimKindRecordState)[0].callback, nullptr);
  uint8_t buffer[32];
  uint32_t retLen = 0;
  ASSERT_EQ(Config().QueryRecordState(login_, buffer, sizeof buffer, &retLen, kWait), 0);
  EXPECT_EQ(Bytes(buffer, buffer + retLen), states);

  EXPECT_EQ(Config().SetupRecordState(login_, nullptr, 4), E(QVNET_ERROR_INVALID_ARG));
  EXPECT_EQ(Config().SetupRecordState(login_, states.data(), -1), E(QVNET_ERROR_INVALID_ARG));
  EXPECT_EQ(Config().SetupRecordState(login_ + 8, states.data(), 4), E(QVNET_ERROR_INVALID_HANDLE));
  qvsim::set_fault(device_, chan_setup, Fault{true});
  EXPECT_EQ(Config().SetupRecordState(login_, states.data(), 4), E(QVNET_ERROR_OPEN_CHANNEL));
}

TEST_F(StateTest, DeviceTimeConversionAtItsBounds) {
  struct Case {
    uint8_t bytes[6];
    QVNET_DATE_TIME expected;
  } cases[] = {
      {{0, 1, 1, 0, 0, 0}, {2000, 1, 1, 0, 0, 0}},
      {{12, 2, 29, 23, 59, 59}, {2012, 2, 29, 23, 59, 59}},
      {{255, 12, 31, 23, 59, 59}, {2255, 12, 31, 23, 59, 59}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected.dwYear);
    Bytes reply(22, 0x77);
    std::memcpy(reply.data() + 16, c.bytes, 6);
    qvsim::put_block(device_, qvsim::kSimKindDeviceTime, 0, 0, reply);
    QVNET_DATE_TIME t{};
    ASSERT_EQ(Config().QueryDeviceTime(login_, &t, kWait), 0);
    EXPECT_EQ(std::memcmp(&t, &c.expected, sizeof t), 0);
  }
}

TEST_F(StateTest, DeviceTimeFailureLadder) {
  std::vector<QueryFailure> cases = CommonFailures(qvsim::kSimKindDeviceTime);
  cases.push_back({"reply one byte short",
                   [](qvsim::DeviceId id) { qvsim::put_block(id, qvsim::kSimKindDeviceTime, 0, 0, Bytes(21, 5)); },
                   false, kWait, E(QVNET_ERROR_BAD_REPLY)});
  for (const QueryFailure& c : cases) {
    SCOPED_TRACE(c.name);
    qvsim::clear_faults(device_);
    c.arrange(device_);
    QVNET_DATE_TIME t{};
    EXPECT_EQ(Config().QueryDeviceTime(c.badLogin ? login_ + 8 : login_, &t, c.waitMs), c.expected);
    EXPECT_EQ(t.dwYear, 0u);
  }
  qvsim::clear_faults(device_);
  EXPECT_EQ(Config().QueryDeviceTime(login_, nullptr, kWait), E(QVNET_ERROR_INVALID_ARG));
}

TEST_F(StateTest, DeviceTimeSetupSendsTheFullYear) {
  const QVNET_DATE_TIME t = {2012, 6, 15, 8, 9, 10};
  ASSERT_EQ(Config().SetupDeviceTime(login_, &t), 0);
  const std::vector<qvdvr_setup_block> blocks = SetupBlocks(device_, qvsim::kSimKindDeviceTime);
  ASSERT_EQ(blocks.size(), 1u);
  const uint32_t words[6] = {2012, 6, 15, 8, 9, 10};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(blocks[0].args2.w[i], words[i]) << "word " << i;
  QVNET_DATE_TIME back{};
  ASSERT_EQ(Config().QueryDeviceTime(login_, &back, kWait), 0);
  EXPECT_EQ(std::memcmp(&back, &t, sizeof t), 0);

  EXPECT_EQ(Config().SetupDeviceTime(login_, nullptr), E(QVNET_ERROR_INVALID_ARG));
  qvsim::set_fault(device_, chan_setup, Fault{true});
  EXPECT_EQ(Config().SetupDeviceTime(login_, &t), E(QVNET_ERROR_OPEN_CHANNEL));
}

TEST_F(StateTest, ProtocolListsTakeTheirForms) {
  const Bytes list0 = Text("PELCOD&&PELCOP");
  const Bytes list1 = Pattern(100, 9);
  qvsim::put_block(device_, qvsim::kSimKindComProtocol, 0, 0, list0);
  qvsim::put_block(device_, qvsim::kSimKindComProtocol2, 0, 0, list1, 0x12345678);
  struct Case {
    int32_t listType;
    uint32_t size;
    int32_t expected;
    uint32_t retLen;
  } cases[] = {
      {0, 64, 0, 14},
      {0, 13, E(QVNET_ERROR_BAD_REPLY), 14},
      {1, 104, 0, 104},
      {1, 103, E(QVNET_ERROR_BAD_REPLY), 104},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.listType << " / " << c.size);
    Bytes buffer(c.size, 0);
    uint32_t retLen = 0;
    EXPECT_EQ(Config().QueryComProtocol(login_, c.listType, buffer.data(), c.size, &retLen, kWait, 0), c.expected);
    EXPECT_EQ(retLen, c.retLen);
    if (c.expected != 0) continue;
    if (c.listType == 0) {
      EXPECT_EQ(Bytes(buffer.begin(), buffer.begin() + 14), list0);
    } else {
      uint32_t word = 0;
      std::memcpy(&word, buffer.data(), 4);
      EXPECT_EQ(word, 0x12345678u) << "the chunk parameter comes first";
      EXPECT_EQ(Bytes(buffer.begin() + 4, buffer.end()), list1);
    }
  }
}

TEST_F(StateTest, ProtocolListTypeOutsideTheListsSendsNothing) {
  uint8_t buffer[64];
  uint32_t retLen = 0;
  qvsim::clear_records(device_);
  for (int32_t type : {-1, 3, 100})
    EXPECT_EQ(Config().QueryComProtocol(login_, type, buffer, sizeof buffer, &retLen, kWait, 0),
              E(QVNET_ERROR_INVALID_ARG));
  EXPECT_EQ(Config().QueryComProtocol(login_, 0, nullptr, 64, &retLen, kWait, 0), E(QVNET_ERROR_INVALID_ARG));
  EXPECT_TRUE(qvsim::requests(device_).empty());
}

TEST_F(StateTest, PtzAttributesOfOneProtocol) {
  uint8_t attr[56];
  ASSERT_EQ(Config().GetPtzOptAttr(login_, attr, 3, kWait), 0);
  EXPECT_EQ(Bytes(attr, attr + 56), qvsim::sim_ptz_attr(3));
  const std::vector<qvsim::RequestRecord> requests = qvsim::requests(device_);
  ASSERT_FALSE(requests.empty());
  EXPECT_EQ(requests.back().kind, qvsim::kSimKindPtzAttr);
  EXPECT_EQ(requests.back().index, 3u) << "the protocol index rides in the channel word";

  // A device that answers with no data: the query succeeds, the attributes do not.
  qvsim::put_block(device_, qvsim::kSimKindPtzAttr, 0, 9, Bytes());
  std::memset(attr, 0x55, sizeof attr);
  EXPECT_EQ(Config().GetPtzOptAttr(login_, attr, 9, kWait), -1);
  EXPECT_EQ(Bytes(attr, attr + 56), Bytes(56, 0)) << "the buffer is cleared first";
  // More than 56 bytes do not fit.
  qvsim::put_block(device_, qvsim::kSimKindPtzAttr, 0, 10, Bytes(57, 1));
  EXPECT_EQ(Config().GetPtzOptAttr(login_, attr, 10, kWait), -1);
  EXPECT_EQ(Config().GetPtzOptAttr(0, attr, 0, kWait), -1);
}

// ---------------------------------------------------------------------------
// Exports

class StateExports : public StateTest {
 protected:
  void SetUp() override {
    StateTest::SetUp();
    refs_ = qvsim::refs(Device());
  }
  void TearDown() override {
    EXPECT_EQ(qvsim::refs(Device()), refs_) << "an export kept a reference";
    StateTest::TearDown();
  }
  int32_t refs_ = 0;
};

TEST_F(StateExports, RecordStateAndTimeEndToEnd) {
  uint8_t states[32];
  uint32_t retLen = 0;
  ASSERT_TRUE(QVNET_QueryRecordState(login_, states, sizeof states, &retLen, kWait));
  EXPECT_EQ(retLen, 16u);
  ASSERT_TRUE(QVNET_SetupRecordState(login_, states, 16));
  EXPECT_FALSE(QVNET_QueryRecordState(login_, states, 8, &retLen, kWait));
  EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_BAD_REPLY);

  QVNET_DATE_TIME t{};
  ASSERT_TRUE(QVNET_QueryDeviceTime(login_, &t, kWait));
  EXPECT_EQ(t.dwYear, 2026u);
  EXPECT_EQ(t.dwSecond, 45u);
  const QVNET_DATE_TIME set = {2030, 1, 2, 3, 4, 5};
  ASSERT_TRUE(QVNET_SetupDeviceTime(login_, &set));
  ASSERT_TRUE(QVNET_QueryDeviceTime(login_, &t, kWait));
  EXPECT_EQ(std::memcmp(&t, &set, sizeof t), 0);
  EXPECT_FALSE(QVNET_SetupDeviceTime(login_, nullptr));
  EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_INVALID_ARG);
}

TEST_F(StateExports, ProtocolsAndPtzAttributesEndToEnd) {
  uint8_t buffer[256];
  uint32_t retLen = 0;
  ASSERT_TRUE(QVNET_QueryComProtocol(login_, QVNET_COM_PROTOCOL_LIST, buffer, sizeof buffer, &retLen, kWait));
  EXPECT_EQ(retLen, 100u) << "five 20-byte names";
  EXPECT_STREQ(reinterpret_cast<const char*>(buffer), "PELCOD");
  EXPECT_STREQ(reinterpret_cast<const char*>(buffer + 80), "PANASONIC");
  ASSERT_TRUE(QVNET_QueryComProtocol(login_, QVNET_COM_PROTOCOL_LIST2, buffer, sizeof buffer, &retLen, kWait));
  uint32_t word = 0;
  std::memcpy(&word, buffer, 4);
  EXPECT_EQ(word, static_cast<uint32_t>(qvsim::kSimComProtocol2Param));
  ASSERT_TRUE(QVNET_QueryComProtocol(login_, QVNET_COM_PROTOCOL_PTZ_ATTR, buffer, sizeof buffer, &retLen, kWait));
  EXPECT_EQ(Bytes(buffer, buffer + retLen), qvsim::sim_ptz_attr(0)) << "the export asks for protocol 0";
  EXPECT_FALSE(QVNET_QueryComProtocol(login_, 3, buffer, sizeof buffer, &retLen, kWait));
  EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_INVALID_ARG);

  retLen = 7;
  EXPECT_FALSE(QVNET_GetPtzOptAttr(login_, 1, buffer, 55, &retLen, kWait));
  EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_INVALID_ARG);
  EXPECT_EQ(qvsim::refs(Device()), refs_);
  ASSERT_TRUE(QVNET_GetPtzOptAttr(login_, 1, buffer, 56, &retLen, kWait));
  EXPECT_EQ(retLen, 56u);
  EXPECT_EQ(Bytes(buffer, buffer + 56), qvsim::sim_ptz_attr(1));
  qvsim::put_block(device_, qvsim::kSimKindPtzAttr, 0, 1, Bytes());
  EXPECT_FALSE(QVNET_GetPtzOptAttr(login_, 1, buffer, 56, &retLen, kWait));
  EXPECT_EQ(retLen, 0u);
  EXPECT_EQ(QVNET_GetLastError(), 0xFFFFFFFFu);
  EXPECT_FALSE(QVNET_GetPtzOptAttr(login_, 1, nullptr, 56, &retLen, kWait));
  EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_INVALID_ARG);
  retLen = 7;
  EXPECT_FALSE(QVNET_GetPtzOptAttr(login_ + 8, 1, buffer, 56, &retLen, kWait));
  EXPECT_EQ(retLen, 0u);
  EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_INVALID_HANDLE);
}

TEST_F(StateExports, EveryExportRefusesAnUnknownLogin) {
  qvsim::clear_records(device_);
  const QVNET_HANDLE bad = login_ + 8;
  alignas(8) uint8_t buffer[4424] = {};
  uint32_t retLen = 0;
  QVNET_DATE_TIME t{};
  const std::function<QVNET_BOOL()> calls[] = {
      [&] { return QVNET_QueryRecordState(bad, buffer, 32, &retLen, kWait); },
      [&] { return QVNET_SetupRecordState(bad, buffer, 32); },
      [&] { return QVNET_QueryDeviceTime(bad, &t, kWait); },
      [&] { return QVNET_SetupDeviceTime(bad, &t); },
      [&] { return QVNET_QueryComProtocol(bad, 0, buffer, 64, &retLen, kWait); },
      [&] { return QVNET_GetPtzOptAttr(bad, 0, buffer, 56, &retLen, kWait); },
      [&] { return QVNET_QueryIOControlState(bad, 1, buffer, 64, &retLen, kWait); },
      [&] { return QVNET_IOControl(bad, 1, buffer, 4); },
      [&] {
        return QVNET_GetDEVWorkState(bad, reinterpret_cast<QVNET_DEV_WORK_STATE*>(buffer), kWait);
      },
  };
  for (size_t i = 0; i < sizeof calls / sizeof calls[0]; ++i) {
    SCOPED_TRACE(i);
    QvSetLastError(0);
    EXPECT_FALSE(calls[i]());
    EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_INVALID_HANDLE);
  }
  EXPECT_TRUE(qvsim::requests(device_).empty());
}

}  // namespace
}  // namespace cfgtest
