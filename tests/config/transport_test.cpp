// The binary configuration transports: their result ladders against the stand-in,
// the accepted types, the parameter prefix of types 13 and 14, and the reply
// callbacks' checks of what the engine delivers.
#include <functional>

#include "config/reply_waiter.h"
#include "config_fixture.h"
#include "core/last_error.h"

namespace cfgtest {
namespace {

constexpr uint32_t kType = 20;  // a type both transports accept

// ---------------------------------------------------------------------------
// Query ladder

struct QueryCase {
  const char* name;
  std::function<void(qvsim::DeviceId)> arrange;
  uint32_t capacity;
  int32_t wait;
  int32_t result;
  uint32_t retLen;
};

class QueryLadder : public ConfigTest, public ::testing::WithParamInterface<QueryCase> {};

TEST_P(QueryLadder, EndsAsTheTableSays) {
  const QueryCase& c = GetParam();
  c.arrange(device_);
  std::vector<uint8_t> buffer(c.capacity + 8, 0x55);
  uint32_t retLen = 0xFFFF;
  const int32_t refs = qvsim::refs(Device());
  EXPECT_EQ(Config().QueryConfig(login_, kType, 3, buffer.data(), c.capacity, &retLen, c.wait), c.result);
  EXPECT_EQ(retLen, c.retLen);
  EXPECT_EQ(qvsim::refs(Device()), refs);
  // Nothing is written past the capacity, whatever the reply.
  for (size_t i = c.capacity; i < buffer.size(); ++i) ASSERT_EQ(buffer[i], 0x55) << i;
  if (c.result == 0 && c.retLen > 0) {
    const Bytes expected = Pattern(c.retLen);
    EXPECT_EQ(Bytes(buffer.begin(), buffer.begin() + c.retLen), expected);
  }
}

void Put(qvsim::DeviceId id, size_t n) { qvsim::put_config(id, kType, 3, Pattern(n)); }
void Fault(qvsim::DeviceId id, int32_t type, qvsim::Fault f) { qvsim::set_fault(id, type, f); }

INSTANTIATE_TEST_SUITE_P(
    Query, QueryLadder,
    ::testing::Values(
        QueryCase{"ExactCapacity", [](qvsim::DeviceId id) { Put(id, 40); }, 40, kWait, 0, 40},
        QueryCase{"ShorterThanCapacity", [](qvsim::DeviceId id) { Put(id, 10); }, 40, kWait, 0, 10},
        QueryCase{"OneByteTooLong", [](qvsim::DeviceId id) { Put(id, 41); }, 40, kWait,
                  E(QVNET_ERROR_REPLY_FAILED), 41},
        QueryCase{"Oversized",
                  [](qvsim::DeviceId id) {
                    Put(id, 40);
                    qvsim::Fault f;
                    f.oversize_by = 1000;
                    Fault(id, chan_query, f);
                  },
                  40, kWait, E(QVNET_ERROR_REPLY_FAILED), 1040},
        QueryCase{"NoResult", [](qvsim::DeviceId) {}, 40, kWait, E(QVNET_ERROR_REPLY_FAILED), 0},
        QueryCase{"TimeOut",
                  [](qvsim::DeviceId id) {
                    Put(id, 40);
                    qvsim::Fault f;
                    f.never_answer = true;
                    Fault(id, chan_query, f);
                  },
                  40, kShortWait, E(QVNET_ERROR_TIMEOUT), 0},
        QueryCase{"RefusedOpen",
                  [](qvsim::DeviceId id) {
                    qvsim::Fault f;
                    f.refuse_open = true;
                    Fault(id, chan_query, f);
                  },
                  40, kWait, E(QVNET_ERROR_OPEN_CHANNEL), 0},
        QueryCase{"FailedCloseWinsOverAGoodReply",
                  [](qvsim::DeviceId id) {
                    Put(id, 40);
                    qvsim::Fault f;
                    f.close_fails = true;
                    Fault(id, chan_query, f);
                  },
                  40, kWait, E(QVNET_ERROR_CLOSE_CHANNEL), 40},
        QueryCase{"WaitZeroReturnsAtOnce", [](qvsim::DeviceId id) { Put(id, 40); }, 40, 0, 0, 0}),
    [](const ::testing::TestParamInfo<QueryCase>& info) { return std::string(info.param.name); });

TEST_F(ConfigTest, QueryCarriesKindTypeAndChannelWord) {
  qvsim::put_config(device_, 128, 7, Pattern(12));
  uint8_t buffer[12];
  uint32_t retLen = 0;
  ASSERT_EQ(Config().QueryConfig(login_, 128, 7, buffer, sizeof buffer, &retLen, kWait), 0);
  const std::vector<qvsim::RequestRecord> seen = qvsim::requests(device_);
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.back().channel_type, chan_query);
  EXPECT_EQ(seen.back().kind, 5u);
  EXPECT_EQ(seen.back().type, 128u);
  EXPECT_EQ(seen.back().index, 7u);
}

TEST_F(ConfigTest, WaitZeroLeavesNoChannelOpen) {
  Put(device_, 40);
  uint8_t buffer[40];
  uint32_t retLen = 0;
  for (int i = 0; i < 5; ++i) ASSERT_EQ(Config().QueryConfig(login_, kType, 3, buffer, 40, &retLen, 0), 0);
  EXPECT_EQ(qvsim::open_channels(chan_query), 0);
}

TEST_F(ConfigTest, TypesThirteenAndFourteenPutTheParameterWordFirst) {
  for (uint32_t type : {13u, 14u}) {
    qvsim::put_block(device_, 5, type, 0, Pattern(20), 0x0A0B0C0D);
    uint8_t buffer[24] = {};
    uint32_t retLen = 0;
    ASSERT_EQ(Config().QueryConfig(login_, type, 0, buffer, sizeof buffer, &retLen, kWait), 0) << type;
    EXPECT_EQ(retLen, 24u);
    uint32_t word = 0;
    std::memcpy(&word, buffer, 4);
    EXPECT_EQ(word, 0x0A0B0C0Du);
    EXPECT_EQ(Bytes(buffer + 4, buffer + 24), Pattern(20));
    // The parameter word counts against the capacity: 4 bytes short is refused
    // rather than written past the buffer.
    std::vector<uint8_t> small(23 + 4, 0x77);
    retLen = 0;
    EXPECT_EQ(Config().QueryConfig(login_, type, 0, small.data(), 23, &retLen, kWait), E(QVNET_ERROR_REPLY_FAILED));
    EXPECT_EQ(retLen, 24u);
    for (size_t i = 0; i < small.size(); ++i) ASSERT_EQ(small[i], 0x77) << i;
  }
}

TEST_F(ConfigTest, RefusedTypesNeverReachTheDevice) {
  const int32_t opens = qvsim::calls("open_channel");
  uint8_t buffer[16];
  uint32_t retLen = 0;
  for (uint32_t type : {9u, 17u, 21u, 43u, 121u, 211u, 242u, 261u, 1000u})
    EXPECT_EQ(Config().QueryConfig(login_, type, 0, buffer, sizeof buffer, &retLen, kWait), E(QVNET_ERROR_INVALID_ARG))
        << type;
  for (uint32_t type : {16u, 17u, 210u, 242u, 261u})
    EXPECT_EQ(Config().SetupConfig(login_, type, 0, buffer, sizeof buffer, kWait), E(QVNET_ERROR_INVALID_ARG)) << type;
  EXPECT_TRUE(qvsim::requests(device_).empty());
  EXPECT_TRUE(qvsim::setups(device_).empty());
  EXPECT_EQ(qvsim::calls("open_channel"), opens);
}

TEST(ConfigTypes, AllowListsOfBothTransports) {
  const uint32_t both[] = {0, 8, 10, 15, 18, 20, 29, 30, 34, 42, 44, 45, 120, 123, 125, 129, 131, 133, 135, 140,
                           190, 200, 241, 243, 260};
  for (uint32_t t : both) {
    EXPECT_TRUE(IsQueryConfigType(t)) << t;
    EXPECT_TRUE(IsSetupConfigType(t)) << t;
  }
  EXPECT_TRUE(IsSetupConfigType(9));
  EXPECT_FALSE(IsQueryConfigType(9));
  for (uint32_t t : {16u, 210u}) {
    EXPECT_TRUE(IsQueryConfigType(t)) << t;
    EXPECT_FALSE(IsSetupConfigType(t)) << t;
  }
  for (uint32_t t : {17u, 28u, 31u, 33u, 43u, 46u, 119u, 121u, 122u, 124u, 130u, 132u, 136u, 139u, 141u, 189u, 191u,
                     199u, 201u, 209u, 211u, 240u, 242u, 261u})
    EXPECT_FALSE(IsQueryConfigType(t) || IsSetupConfigType(t)) << t;
}

TEST_F(ConfigTest, HandleIsCheckedBeforeArguments) {
  const LoginHandle unknown = login_ + 64;
  EXPECT_EQ(Config().QueryConfig(unknown, 9999, 0, nullptr, 0, nullptr, kWait), E(QVNET_ERROR_INVALID_HANDLE));
  EXPECT_EQ(Config().SetupConfig(unknown, 9999, 0, nullptr, 0, kWait), E(QVNET_ERROR_INVALID_HANDLE));
  EXPECT_EQ(Config().QueryConfig(0, kType, 0, nullptr, 0, nullptr, kWait), E(QVNET_ERROR_INVALID_HANDLE));
  uint32_t retLen = 0;
  EXPECT_EQ(Config().QueryConfig(login_, kType, 0, nullptr, 4, &retLen, kWait), E(QVNET_ERROR_INVALID_ARG));
  uint8_t b[4];
  EXPECT_EQ(Config().QueryConfig(login_, kType, 0, b, 4, nullptr, kWait), E(QVNET_ERROR_INVALID_ARG));
  EXPECT_EQ(Config().SetupConfig(login_, kType, 0, b, 0, kWait), E(QVNET_ERROR_INVALID_ARG));
  EXPECT_EQ(Config().SetupConfig(login_, kType, 0, b, -4, kWait), E(QVNET_ERROR_INVALID_ARG));
  EXPECT_EQ(Config().SetupConfig(login_, kType, 0, nullptr, 4, kWait), E(QVNET_ERROR_INVALID_ARG));
}

// ---------------------------------------------------------------------------
// Setup ladder

struct SetupCase {
  const char* name;
  std::function<void(qvsim::DeviceId)> arrange;
  int32_t wait;
  int32_t result;
  int32_t recorded;  // the calling thread's last error afterwards (0: untouched)
};

class SetupLadder : public ConfigTest, public ::testing::WithParamInterface<SetupCase> {};

TEST_P(SetupLadder, EndsAsTheTableSays) {
  const SetupCase& c = GetParam();
  c.arrange(device_);
  QvSetLastError(0);
  const Bytes data = Pattern(30);
  EXPECT_EQ(Config().SetupConfig(login_, kType, 2, data.data(), static_cast<int32_t>(data.size()), c.wait), c.result);
  EXPECT_EQ(QvGetLastError(), static_cast<uint32_t>(c.recorded));
}

void SetStatus(qvsim::DeviceId id, int32_t status) { qvsim::set_setup_status(id, 5, kType, status); }

INSTANTIATE_TEST_SUITE_P(
    Setup, SetupLadder,
    ::testing::Values(
        SetupCase{"Status0", [](qvsim::DeviceId id) { SetStatus(id, 0); }, kWait, 0, 0},
        SetupCase{"Status1", [](qvsim::DeviceId id) { SetStatus(id, 1); }, kWait, E(QVNET_ERROR_SETUP_STATUS1),
                  E(QVNET_ERROR_SETUP_STATUS1)},
        SetupCase{"Status2", [](qvsim::DeviceId id) { SetStatus(id, 2); }, kWait, E(QVNET_ERROR_SETUP_STATUS2),
                  E(QVNET_ERROR_SETUP_STATUS2)},
        SetupCase{"OtherStatus", [](qvsim::DeviceId id) { SetStatus(id, 7); }, kWait, E(QVNET_ERROR_SYSTEM),
                  E(QVNET_ERROR_SYSTEM)},
        SetupCase{"NegativeStatus", [](qvsim::DeviceId id) { SetStatus(id, -3); }, kWait, E(QVNET_ERROR_SYSTEM),
                  E(QVNET_ERROR_SYSTEM)},
        SetupCase{"TimeOut",
                  [](qvsim::DeviceId id) {
                    qvsim::Fault f;
                    f.never_answer = true;
                    Fault(id, chan_setup, f);
                  },
                  kShortWait, E(QVNET_ERROR_TIMEOUT), E(QVNET_ERROR_TIMEOUT)},
        SetupCase{"WaitZeroWithoutAnAnswer",
                  [](qvsim::DeviceId id) {
                    qvsim::Fault f;
                    f.never_answer = true;
                    Fault(id, chan_setup, f);
                  },
                  0, E(QVNET_ERROR_TIMEOUT), E(QVNET_ERROR_TIMEOUT)},
        SetupCase{"RefusedOpen",
                  [](qvsim::DeviceId id) {
                    qvsim::Fault f;
                    f.refuse_open = true;
                    Fault(id, chan_setup, f);
                  },
                  kWait, E(QVNET_ERROR_OPEN_CHANNEL), 0},
        SetupCase{"FailedCloseAfterSuccess",
                  [](qvsim::DeviceId id) {
                    qvsim::Fault f;
                    f.close_fails = true;
                    Fault(id, chan_setup, f);
                  },
                  kWait, E(QVNET_ERROR_CLOSE_CHANNEL), 0},
        SetupCase{"FailedCloseAfterARefusalKeepsTheRefusalRecorded",
                  [](qvsim::DeviceId id) {
                    SetStatus(id, 1);
                    qvsim::Fault f;
                    f.close_fails = true;
                    Fault(id, chan_setup, f);
                  },
                  kWait, E(QVNET_ERROR_CLOSE_CHANNEL), E(QVNET_ERROR_SETUP_STATUS1)}),
    [](const ::testing::TestParamInfo<SetupCase>& info) { return std::string(info.param.name); });

TEST_F(ConfigTest, SetupHandsTheDataTypeAndChannelWordToTheDevice) {
  const Bytes data = Pattern(30, 9);
  ASSERT_EQ(Config().SetupConfig(login_, kType, 6, data.data(), 30, kWait), 0);
  const std::vector<qvsim::SetupRecord> seen = qvsim::setups(device_);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].kind, 5u);
  EXPECT_EQ(seen[0].type, kType);
  EXPECT_EQ(seen[0].index, 6u);
  EXPECT_EQ(seen[0].data, data);
  // An accepted block is what the device answers from then on.
  uint8_t back[30];
  uint32_t retLen = 0;
  ASSERT_EQ(Config().QueryConfig(login_, kType, 6, back, sizeof back, &retLen, kWait), 0);
  EXPECT_EQ(Bytes(back, back + retLen), data);
}

// ---------------------------------------------------------------------------
// The callbacks against deliveries a device or engine might make

struct Delivery {
  const char* name;
  bool nullData;
  int32_t length;
  uint32_t capacity;
  int32_t answer;
  int32_t nResult;
  uint32_t retLen;
};

TEST(ConfigCallbacks, QueryCallbackTakesOnlyWhatFits) {
  const Delivery cases[] = {
      {"fits", false, 16, 16, 1, 0, 16},
      {"empty", false, 0, 16, 1, 0, 0},
      {"too long", false, 17, 16, -1, -1, 17},
      {"end without data", true, -1, 16, -1, -1, 0},
      {"length without data", true, 8, 16, -1, -1, 0},
      {"huge", false, 0x7FFFFFFF, 16, -1, -1, 0x7FFFFFFF},
  };
  static const uint8_t source[32] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
  for (const Delivery& d : cases) {
    uint8_t buffer[24];
    std::memset(buffer, 0xCC, sizeof buffer);
    uint32_t retLen = 0xABCD;
    CReplyWaiter w;
    w.Prepare(buffer, d.capacity, &retLen);
    EXPECT_EQ(CDevConfig::QueryConfigCallBack(nullptr, d.nullData ? nullptr : source, d.length, 0, &w), d.answer)
        << d.name;
    EXPECT_EQ(w.nResult, d.nResult) << d.name;
    EXPECT_EQ(retLen, d.retLen) << d.name;
    EXPECT_EQ(w.event.Wait(0), OS_WAIT_OBJECT_0) << d.name;  // the caller never waits in vain
    for (uint32_t i = d.capacity; i < sizeof buffer; ++i) ASSERT_EQ(buffer[i], 0xCC) << d.name;
  }
}

TEST(ConfigCallbacks, ALaterDeliveryCannotChangeATakenReply) {
  uint8_t buffer[8] = {};
  uint32_t retLen = 0;
  CReplyWaiter w;
  w.Prepare(buffer, sizeof buffer, &retLen);
  const uint8_t first[4] = {1, 2, 3, 4};
  const uint8_t second[64] = {9};
  ASSERT_EQ(CDevConfig::QueryConfigCallBack(nullptr, first, 4, 0, &w), 1);
  EXPECT_EQ(CDevConfig::QueryConfigCallBack(nullptr, second, 64, 0, &w), -1);
  EXPECT_EQ(CDevConfig::QueryConfigCallBack(nullptr, nullptr, -1, -1, &w), -1);
  EXPECT_EQ(retLen, 4u);
  EXPECT_EQ(w.nResult, 0);
  EXPECT_EQ(buffer[0], 1);
}

TEST(ConfigCallbacks, WithoutAWaiterOrItsBuffers) {
  EXPECT_EQ(CDevConfig::QueryConfigCallBack(nullptr, "x", 1, 0, nullptr), -1);
  EXPECT_EQ(CDevConfig::SetupConfigCallBack(nullptr, nullptr, 0, 0, nullptr), -1);
  EXPECT_EQ(CDevConfig::QuerySysInfoCallBack(nullptr, "x", 1, 0, nullptr), -1);
  EXPECT_EQ(CDevConfig::QueryUserInfoCallBack(nullptr, "x", 1, 0, nullptr), -1);
  CReplyWaiter w;
  w.Prepare(nullptr, 0, nullptr);
  EXPECT_EQ(CDevConfig::QueryConfigCallBack(nullptr, "x", 1, 0, &w), -1);
  EXPECT_EQ(w.event.Wait(0), OS_WAIT_OBJECT_0);
  EXPECT_EQ(w.nResult, -1);
}

TEST(ConfigCallbacks, SetupCallbackStoresTheStatusFromTheLength) {
  uint32_t status = 0xFFFFFFFFu;
  CReplyWaiter w;
  w.Prepare(&status, sizeof status, nullptr);
  EXPECT_EQ(CDevConfig::SetupConfigCallBack(nullptr, nullptr, 2, 0, &w), 1);
  EXPECT_EQ(status, 2u);
  EXPECT_EQ(w.nResult, 0);
}

TEST(ConfigCallbacks, UserInfoCallbackDropsItsHeaderAndRefusesShortReplies) {
  uint8_t reply[40];
  for (int i = 0; i < 40; ++i) reply[i] = static_cast<uint8_t>(i);
  uint8_t buffer[16];
  uint32_t retLen = 0;
  {
    CReplyWaiter w;
    w.Prepare(buffer, sizeof buffer, &retLen);
    EXPECT_EQ(CDevConfig::QueryUserInfoCallBack(nullptr, reply, 40, 3, &w), 1);
    EXPECT_EQ(retLen, 8u);
    EXPECT_EQ(w.nResult, 3);
    EXPECT_EQ(buffer[0], 32);
  }
  for (int32_t shortLen : {0, 5, 31, -1}) {
    CReplyWaiter w;
    retLen = 0xFF;
    w.Prepare(buffer, sizeof buffer, &retLen);
    EXPECT_EQ(CDevConfig::QueryUserInfoCallBack(nullptr, reply, shortLen, 0, &w), -1) << shortLen;
    EXPECT_EQ(retLen, 0u) << shortLen;
    EXPECT_EQ(w.nResult, -1) << shortLen;
  }
}

}  // namespace
}  // namespace cfgtest
