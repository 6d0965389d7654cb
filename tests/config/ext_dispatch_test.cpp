// The Get/Set dispatch of commands 37 to 72: the codes served, buffer sizes, the
// channel rules, the per-index form of command 52, the per-input form of commands 57
// to 61 and the records copied whatever the reader did (48, 49), with stub handlers
// on a module object of the test's own.
#include <memory>

#include "config/dev_config_commands.h"
#include "config_fixture.h"
#include "control/dev_config_ex.h"

namespace cfgtest {
namespace {

struct ExStub {
  int getCalls = 0;
  int setCalls = 0;
  std::vector<DevConfigGetArgs> gets;
  std::vector<DevConfigSetArgs> sets;
  std::vector<Bytes> setRecords;
  // The result per call (by call number), else `result`.
  std::vector<int32_t> results;
  int32_t result = 0;
  uint8_t fill = 0x5A;
  int32_t Next(int call) const { return call < static_cast<int>(results.size()) ? results[call] : result; }
};
ExStub g_ex;

int32_t ExStubGet(CDevConfig&, const DevConfigGetArgs& args) {
  g_ex.gets.push_back(args);
  // Each call leaves its own mark: the fill plus its call number.
  std::memset(args.record, static_cast<uint8_t>(g_ex.fill + g_ex.getCalls), args.size);
  return g_ex.Next(g_ex.getCalls++);
}

int32_t ExStubSet(CDevConfig&, const DevConfigSetArgs& args) {
  g_ex.sets.push_back(args);
  g_ex.setRecords.emplace_back(args.record, args.record + args.size);
  return g_ex.Next(g_ex.setCalls++);
}

class ExtDispatchTest : public ConfigTest {
 protected:
  void SetUp() override {
    ConfigTest::SetUp();
    g_ex = ExStub();
    module_.reset(new CDevConfigEx(&GetManager()));
    for (uint32_t c = 0; c < kDevConfigCommandSlots; ++c) module_->SetCommandHandlersForTest(c, ExStubGet, ExStubSet);
    module_->SetCommandHandlersForTest(67, ExStubGet, nullptr);  // read only
  }
  void TearDown() override {
    module_.reset();
    ConfigTest::TearDown();
  }
  LoginHandle DeviceWith(int32_t channels, int32_t alarmInputs) {
    qvsim::DeviceConfig cfg = qvsim::device_config(device_);
    cfg.port = static_cast<uint16_t>(7000 + channels * 40 + alarmInputs);
    cfg.channels = channels;
    cfg.alarm_in = alarmInputs;
    qvsim::DeviceId id = 0;
    return AddDevice(cfg, &id);
  }
  int32_t Get(LoginHandle login, uint32_t command, int32_t channel, Bytes* out, uint32_t* retLen) {
    return module_->GetDevConfig(login, command, channel, out->data(), static_cast<uint32_t>(out->size()), retLen,
                                 kShortWait);
  }
  int32_t Set(LoginHandle login, uint32_t command, int32_t channel, const Bytes& in) {
    return module_->SetDevConfig(login, command, channel, in.data(), static_cast<uint32_t>(in.size()), kShortWait);
  }
  std::unique_ptr<CDevConfigEx> module_;
};

// Record sizes of the fixed-size codes.
struct SizeRow {
  uint32_t command;
  uint32_t size;
};
constexpr SizeRow kFixedSizes[] = {{37, 6740}, {38, 268},   {39, 140},   {40, 3468}, {41, 3468}, {42, 3468},
                                   {48, 2400}, {49, 4},     {50, 54916}, {51, 54916}, {53, 272},  {54, 9796},
                                   {55, 1720}, {56, 72},    {62, 6408},  {63, 960},  {64, 7956}, {65, 144},
                                   {66, 532},  {67, 1316},  {68, 304},   {69, 17668}, {70, 1560}, {72, 16940}};

TEST_F(ExtDispatchTest, CodesOutsideTheModuleAndWithoutRecordFailWithMinusOne) {
  Bytes out(80000, 0xEE);
  for (uint32_t command : {0u, 1u, 36u, 43u, 44u, 45u, 46u, 47u, 71u, 73u, 74u, 1000u}) {
    uint32_t retLen = 99;
    EXPECT_EQ(Get(login_, command, 0, &out, &retLen), -1) << command;
    EXPECT_EQ(retLen, 0u) << command;
    EXPECT_EQ(Set(login_, command, 0, out), -1) << command;
  }
  EXPECT_EQ(Set(login_, 67, 0, Bytes(1316)), -1);
  EXPECT_EQ(g_ex.getCalls + g_ex.setCalls, 0);
  // The out buffer was cleared before the code was looked at.
  EXPECT_EQ(out, Bytes(out.size(), 0));
}

TEST_F(ExtDispatchTest, ArgumentsAreCheckedBeforeTheLoginAndTheCode) {
  Bytes out(100000, 0xEE);
  uint32_t retLen = 7;
  EXPECT_EQ(module_->GetDevConfig(login_, 38, 0, nullptr, 268, &retLen, kShortWait), E(QVNET_ERROR_INVALID_ARG));
  EXPECT_EQ(module_->GetDevConfig(login_, 38, 0, out.data(), 268, nullptr, kShortWait), E(QVNET_ERROR_INVALID_ARG));
  EXPECT_EQ(module_->SetDevConfig(login_, 38, 0, nullptr, 268, kShortWait), E(QVNET_ERROR_INVALID_ARG));
  EXPECT_EQ(module_->SetDevConfig(login_, 80, 0, nullptr, 268, kShortWait), E(QVNET_ERROR_INVALID_ARG));
  // Channel 32 or -2 fails for every code, also those that ignore the channel.
  for (const SizeRow& row : kFixedSizes) {
    for (int32_t channel : {32, -2}) {
      retLen = 7;
      EXPECT_EQ(Get(login_, row.command, channel, &out, &retLen), E(QVNET_ERROR_INVALID_ARG)) << row.command;
    }
  }
  EXPECT_EQ(Get(0, 38, 0, &out, &retLen), E(QVNET_ERROR_INVALID_HANDLE));
  EXPECT_EQ(Set(0, 38, 0, Bytes(268)), E(QVNET_ERROR_INVALID_HANDLE));
  EXPECT_EQ(g_ex.getCalls + g_ex.setCalls, 0);
}

TEST_F(ExtDispatchTest, FixedCodesNeedTheirSizeAndReturnExactlyIt) {
  for (const SizeRow& row : kFixedSizes) {
    SCOPED_TRACE(row.command);
    g_ex = ExStub();
    Bytes small(row.size - 1, 0xEE);
    uint32_t retLen = 7;
    EXPECT_EQ(Get(login_, row.command, 0, &small, &retLen), E(QVNET_ERROR_INVALID_ARG));
    EXPECT_EQ(retLen, 0u);
    Bytes out(row.size + 16, 0xEE);
    ASSERT_EQ(Get(login_, row.command, 0, &out, &retLen), 0);
    EXPECT_EQ(retLen, row.size);
    ASSERT_EQ(g_ex.gets.size(), 1u);
    EXPECT_EQ(g_ex.gets[0].size, row.size);
    EXPECT_EQ(out[row.size - 1], g_ex.fill);
    EXPECT_EQ(out[row.size], 0) << "bytes past the record are cleared, not written";
    if (row.command != 67) {
      EXPECT_EQ(Set(login_, row.command, 0, Bytes(row.size - 1)), E(QVNET_ERROR_INVALID_ARG));
      EXPECT_EQ(Set(login_, row.command, 5, Pattern(row.size)), 0);
      ASSERT_EQ(g_ex.sets.size(), 1u);
      EXPECT_EQ(g_ex.setRecords[0], Pattern(row.size));
    }
  }
}

TEST_F(ExtDispatchTest, FailedReaderLeavesNothingExceptForTheCodesThatCopyAlways) {
  struct Row {
    uint32_t command;
    uint32_t size;
    bool copied;
  };
  for (const Row& row : {Row{38, 268, false}, Row{56, 72, false}, Row{64, 7956, false}, Row{48, 2400, true},
                         Row{49, 4, true}}) {
    SCOPED_TRACE(row.command);
    g_ex = ExStub();
    g_ex.result = -7;
    g_ex.fill = 0;  // a reader that failed wrote nothing
    Bytes out(row.size, 0xEE);
    uint32_t retLen = 9;
    EXPECT_EQ(Get(login_, row.command, 1, &out, &retLen), -7);
    EXPECT_EQ(retLen, row.copied ? row.size : 0u);
    EXPECT_EQ(out, Bytes(row.size, 0));
  }
}

TEST_F(ExtDispatchTest, ChannelReachesTheHandlerAndMinusOneIsRefusedForMargins) {
  Bytes out(17668);
  uint32_t retLen = 0;
  ASSERT_EQ(Get(login_, 69, 3, &out, &retLen), 0);
  ASSERT_EQ(Get(login_, 48, 2, &out, &retLen), 0);
  ASSERT_EQ(g_ex.gets.size(), 2u);
  EXPECT_EQ(g_ex.gets[0].channel, 3);
  EXPECT_EQ(g_ex.gets[1].channel, 2);
  EXPECT_EQ(Set(login_, 69, 40, Bytes(17668)), 0) << "the Set of a code without channel rule ignores it";
  EXPECT_EQ(g_ex.sets.back().channel, 40);
  EXPECT_EQ(Get(login_, 65, -1, &out, &retLen), E(QVNET_ERROR_INVALID_ARG));
  EXPECT_EQ(Set(login_, 65, -1, Bytes(144)), E(QVNET_ERROR_INVALID_ARG));
  EXPECT_EQ(Get(login_, 65, 4, &out, &retLen), 0);
  EXPECT_EQ(retLen, 144u);
}

TEST_F(ExtDispatchTest, IndexedEventsOneIndexOrAllEight) {
  constexpr uint32_t kOne = 9632, kAll = 8 * 9632;
  Bytes out(kAll, 0xEE);
  uint32_t retLen = 5;
  EXPECT_EQ(Get(login_, 52, 8, &out, &retLen), -1);
  Bytes shortAll(kOne);
  EXPECT_EQ(Get(login_, 52, -1, &shortAll, &retLen), E(QVNET_ERROR_INVALID_ARG));
  Bytes one(kOne);
  ASSERT_EQ(Get(login_, 52, 3, &one, &retLen), 0);
  EXPECT_EQ(retLen, kOne);
  EXPECT_EQ(g_ex.gets.back().channel, 3);

  // All eight: every index is read, all records reach the caller, and the result is
  // the first failure (index 2's), not the last index's.
  g_ex = ExStub();
  g_ex.results = {0, 0, -21, 0, 0, -22, 0, 0};
  EXPECT_EQ(Get(login_, 52, -1, &out, &retLen), -21);
  EXPECT_EQ(retLen, kAll);
  ASSERT_EQ(g_ex.gets.size(), 8u);
  for (int32_t i = 0; i < 8; ++i) {
    EXPECT_EQ(g_ex.gets[i].channel, i);
    EXPECT_EQ(out[static_cast<size_t>(i) * kOne], static_cast<uint8_t>(g_ex.fill + i));
  }

  EXPECT_EQ(Set(login_, 52, 8, Bytes(kOne)), -1);
  EXPECT_EQ(Set(login_, 52, -2, Bytes(kOne)), -1);
  EXPECT_EQ(Set(login_, 52, -1, Bytes(kOne)), E(QVNET_ERROR_INVALID_ARG));
  g_ex = ExStub();
  g_ex.results = {0, -31, 0, 0, 0, 0, 0, 0};
  Bytes records(kAll);
  for (size_t i = 0; i < kAll; ++i) records[i] = static_cast<uint8_t>(i / kOne);
  EXPECT_EQ(Set(login_, 52, -1, records), -31);
  ASSERT_EQ(g_ex.sets.size(), 8u) << "a failing index does not stop the others";
  for (int32_t i = 0; i < 8; ++i) {
    EXPECT_EQ(g_ex.sets[i].channel, i);
    EXPECT_EQ(g_ex.setRecords[i], Bytes(kOne, static_cast<uint8_t>(i)));
  }
}

TEST_F(ExtDispatchTest, PerInputCodesCountAlarmInputsOrChannels) {
  const LoginHandle login = DeviceWith(/*channels=*/6, /*alarmInputs=*/4);
  ASSERT_NE(login, 0);
  struct Row {
    uint32_t command;
    uint32_t unit;
    int32_t count;
  };
  for (const Row& row : {Row{57, 2136, 4}, Row{58, 2136, 4}, Row{59, 3164, 6}, Row{60, 2136, 6}, Row{61, 2136, 6}}) {
    SCOPED_TRACE(row.command);
    g_ex = ExStub();
    const uint32_t all = row.unit * static_cast<uint32_t>(row.count);
    Bytes out(all + row.unit, 0xEE);
    uint32_t retLen = 0;
    Bytes tooSmall(all - 1);
    EXPECT_EQ(Get(login, row.command, -1, &tooSmall, &retLen), E(QVNET_ERROR_INVALID_ARG));
    ASSERT_EQ(Get(login, row.command, -1, &out, &retLen), 0);
    EXPECT_EQ(retLen, all);
    ASSERT_EQ(g_ex.gets.size(), 1u);
    // The reader fills 16 records; the caller gets the device's count.
    EXPECT_EQ(g_ex.gets[0].size, 16 * row.unit);
    EXPECT_EQ(g_ex.gets[0].channelCount, row.count);
    EXPECT_EQ(out[all - 1], g_ex.fill);
    EXPECT_EQ(out[all], 0);

    EXPECT_EQ(Get(login, row.command, row.count, &out, &retLen), E(QVNET_ERROR_INVALID_ARG));
    ASSERT_EQ(Get(login, row.command, row.count - 1, &out, &retLen), 0);
    EXPECT_EQ(retLen, row.unit);

    EXPECT_EQ(Set(login, row.command, row.count, Bytes(row.unit)), E(QVNET_ERROR_INVALID_ARG));
    EXPECT_EQ(Set(login, row.command, -2, Bytes(row.unit)), E(QVNET_ERROR_INVALID_ARG));
    EXPECT_EQ(Set(login, row.command, -1, Bytes(all - 1)), E(QVNET_ERROR_INVALID_ARG));
    EXPECT_EQ(Set(login, row.command, -1, Bytes(all)), 0);
    EXPECT_EQ(g_ex.sets.back().channelCount, row.count);
    EXPECT_EQ(Set(login, row.command, 1, Bytes(row.unit)), 0);
    EXPECT_EQ(g_ex.sets.back().channel, 1);
  }
}

TEST_F(ExtDispatchTest, PerInputChannelsStopAt31OnLargeDevices) {
  const LoginHandle login = DeviceWith(/*channels=*/40, /*alarmInputs=*/36);
  ASSERT_NE(login, 0);
  EXPECT_EQ(Set(login, 57, 32, Bytes(2136)), E(QVNET_ERROR_INVALID_ARG));
  EXPECT_EQ(Set(login, 60, 35, Bytes(2136)), E(QVNET_ERROR_INVALID_ARG));
  EXPECT_EQ(Set(login, 60, 31, Bytes(2136)), 0);
  // All inputs of a device with more than 32 are its first 32.
  Bytes out(32 * 2136);
  uint32_t retLen = 0;
  ASSERT_EQ(Get(login, 57, -1, &out, &retLen), 0);
  EXPECT_EQ(retLen, 32u * 2136);
}

TEST_F(ExtDispatchTest, PublicExportsRouteTheCodesToTheModule) {
  Bytes out(2400, 0xEE);
  uint32_t retLen = 3;
  EXPECT_FALSE(QVNET_GetDevConfig(login_, 44, 0, out.data(), static_cast<uint32_t>(out.size()), &retLen, kShortWait));
  EXPECT_EQ(QVNET_GetLastError(), static_cast<uint32_t>(-1));
  EXPECT_FALSE(QVNET_GetDevConfig(login_, 38, 32, out.data(), static_cast<uint32_t>(out.size()), &retLen, kShortWait));
  EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_INVALID_ARG);
  EXPECT_FALSE(QVNET_SetDevConfig(login_, 38, 0, nullptr, 268, kShortWait));
  EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_INVALID_ARG);
}

}  // namespace
}  // namespace cfgtest
