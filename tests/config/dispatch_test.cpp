// The Get/Set device configuration dispatch: size and channel checks, temporary and
// direct records and the command-specific steps, with stub handlers standing in for
// the commands' own (installed on a module object of the test's own).
#include <memory>

#include "config/dev_config_commands.h"
#include "config_fixture.h"

namespace cfgtest {
namespace {

// What the stub handlers saw, and what they do.
struct StubLog {
  int getCalls = 0;
  int setCalls = 0;
  DevConfigGetArgs lastGet{};
  std::vector<DevConfigSetArgs> sets;
  std::vector<Bytes> setRecords;
  int32_t result = 0;
  uint8_t fill = 0xA5;
};
StubLog g_stub;

int32_t StubGet(CDevConfig&, const DevConfigGetArgs& args) {
  ++g_stub.getCalls;
  g_stub.lastGet = args;
  std::memset(args.record, g_stub.fill, args.size);
  return g_stub.result;
}

int32_t StubSet(CDevConfig&, const DevConfigSetArgs& args) {
  ++g_stub.setCalls;
  g_stub.sets.push_back(args);
  g_stub.setRecords.emplace_back(args.record, args.record + args.size);
  return g_stub.result;
}

class DispatchTest : public ConfigTest {
 protected:
  void SetUp() override {
    ConfigTest::SetUp();
    g_stub = StubLog();
    config_.reset(new CDevConfig(&GetManager()));
    for (uint32_t c = 0; c < kDevConfigCommandSlots; ++c) config_->SetCommandHandlersForTest(c, StubGet, StubSet);
    config_->SetCommandHandlersForTest(kCmdIndexedBlock, nullptr, StubSet);  // written only
  }
  void TearDown() override {
    config_.reset();
    ConfigTest::TearDown();
  }
  // A device of `channels` channels, logged in.
  LoginHandle DeviceWith(int32_t channels, uint32_t protocolVersion = 3) {
    qvsim::DeviceConfig cfg = qvsim::device_config(device_);
    cfg.port = static_cast<uint16_t>(6000 + channels + 100 * protocolVersion);
    cfg.channels = channels;
    cfg.protocol_version = protocolVersion;
    qvsim::DeviceId id = 0;
    return AddDevice(cfg, &id);
  }
  std::unique_ptr<CDevConfig> config_;
};

// ---------------------------------------------------------------------------
// Reading

struct GetCase {
  const char* name;
  int32_t channels;  // of the device
  uint32_t command;
  int32_t channel;
  uint32_t size;
  int32_t result;
  uint32_t retLen;
  int calls;               // handler calls
  uint32_t handlerSize;    // bytes the handler was given
  int32_t handlerCount;    // channel count it was given
};

class GetDispatch : public DispatchTest, public ::testing::WithParamInterface<GetCase> {};

TEST_P(GetDispatch, ChecksSizesAndChannels) {
  const GetCase& c = GetParam();
  const LoginHandle login = c.channels == 16 ? login_ : DeviceWith(c.channels);
  ASSERT_NE(login, 0);
  std::vector<uint8_t> buffer(c.size + 16, 0x11);
  uint32_t retLen = 0xFFFF;
  EXPECT_EQ(config_->GetDevConfig(login, c.command, c.channel, buffer.data(), c.size, &retLen, kWait), c.result);
  const bool refusedFirst = c.channel < -1 || c.channel > 31;
  EXPECT_EQ(retLen, refusedFirst ? 0xFFFFu : c.retLen);
  EXPECT_EQ(g_stub.getCalls, c.calls);
  if (c.calls > 0) {
    EXPECT_EQ(g_stub.lastGet.size, c.handlerSize);
    EXPECT_EQ(g_stub.lastGet.channelCount, c.handlerCount);
    EXPECT_EQ(g_stub.lastGet.login, login);
    EXPECT_EQ(g_stub.lastGet.waitMs, kWait);
  }
  // The caller gets what the handler made, up to the returned length; the rest of its
  // buffer is cleared (unless the channel was refused before anything was done), and
  // nothing past its size is touched.
  for (uint32_t i = 0; i < c.size; ++i)
    ASSERT_EQ(buffer[i], refusedFirst ? 0x11 : (i < retLen && c.result >= 0 ? 0xA5 : 0)) << i;
  for (size_t i = c.size; i < buffer.size(); ++i) ASSERT_EQ(buffer[i], 0x11) << i;
}

constexpr int32_t kArg = E(QVNET_ERROR_INVALID_ARG);

INSTANTIATE_TEST_SUITE_P(
    Get, GetDispatch,
    ::testing::Values(
        GetCase{"Fixed", 16, 1, -1, 592, 0, 592, 1, 592, 0},
        GetCase{"FixedBiggerBuffer", 16, 1, 0, 700, 0, 592, 1, 592, 0},
        GetCase{"FixedTooSmall", 16, 1, -1, 591, kArg, 0, 0, 0, 0},
        GetCase{"ChannelBelowMinusOne", 16, 1, -2, 592, kArg, 0, 0, 0, 0},
        GetCase{"Channel32", 16, 4, 32, 100, kArg, 0, 0, 0, 0},
        GetCase{"Channel31IsAccepted", 16, 4, 31, 100, 0, 100, 1, 100, 0},
        GetCase{"Command0", 16, 0, -1, 1000, -1, 0, 0, 0, 0},
        GetCase{"Command9", 16, 9, -1, 1000, -1, 0, 0, 0, 0},
        GetCase{"Command32", 16, 32, -1, 1000, -1, 0, 0, 0, 0},
        GetCase{"Command74", 16, 74, -1, 1000, -1, 0, 0, 0, 0},
        GetCase{"Command71HasNoReader", 16, 71, -1, 4000, -1, 0, 0, 0, 0},
        GetCase{"Command40IsNotServedHere", 16, 40, -1, 4000, -1, 0, 0, 0, 0},
        GetCase{"NetSizeNotAccepted", 16, 2, -1, 1900, kArg, 0, 0, 0, 0},
        GetCase{"NetSize1852", 16, 2, -1, 1852, 0, 1852, 1, 1852, 0},
        GetCase{"NetSize1928", 16, 2, -1, 1928, 0, 1928, 1, 1928, 0},
        GetCase{"StorageShortVariant", 16, 15, -1, 25624, 0, 25624, 1, 102500, 0},
        GetCase{"StorageFull", 16, 15, -1, 102500, 0, 102500, 1, 102500, 0},
        GetCase{"StorageOtherSize", 16, 15, -1, 30000, kArg, 0, 0, 0, 0},
        GetCase{"SubKind5", 16, 16, 5, 2000, kArg, 0, 0, 0, 0},
        GetCase{"SubKind10", 16, 16, 10, 152, 0, 152, 1, 152, 0},
        GetCase{"SubKind11Short", 16, 16, 11, 1299, kArg, 0, 0, 0, 0},
        GetCase{"SubKind4", 16, 16, 4, 600, 0, 504, 1, 504, 0},
        GetCase{"AllChannelsAlways", 16, 13, 3, 16 * 56, 0, 16 * 56, 1, 16 * 56, 16},
        GetCase{"AllChannelsShort", 16, 13, -1, 16 * 56 - 1, kArg, 0, 0, 0, 0},
        GetCase{"PerChannelAll", 16, 5, -1, 16 * 1184, 0, 16 * 1184, 1, 16 * 1184, 16},
        GetCase{"PerChannelAllShort", 16, 5, -1, 16 * 1184 - 1, kArg, 0, 0, 0, 0},
        GetCase{"PerChannelOne", 16, 5, 15, 1184, 0, 1184, 1, 1184, 1},
        GetCase{"PerChannelBeyondCount", 16, 5, 16, 1184, kArg, 0, 0, 0, 0},
        GetCase{"PerChannelOneShort", 16, 24, 2, 131, kArg, 0, 0, 0, 0},
        GetCase{"EntriesLimitedTo16", 20, 17, -1, 16 * 904, 0, 16 * 904, 1, 16 * 904, 16},
        GetCase{"EntriesChannel16OfTwenty", 20, 17, 16, 904, kArg, 0, 0, 0, 0},
        GetCase{"ChannelCfgOne", 16, 3, 2, 384, 0, 384, 1, 384, 1},
        GetCase{"ChannelCfgSeventeenIsRefused", 32, 3, 17, 384, kArg, 0, 0, 0, 0},
        GetCase{"ChannelCfgSixteenOfThirtyTwo", 32, 3, -1, 6144, 0, 6144, 1, 32 * 384, 32},
        GetCase{"ChannelCfgTooSmallForSixteen", 32, 3, -1, 6143, kArg, 0, 0, 0, 0},
        GetCase{"ChannelTextDirect", 16, 20, 1, 4752, 0, 4752, 1, 4752, 1},
        GetCase{"ChannelBlockPassesTheChannel", 16, 73, 7, 2772, 0, 2772, 1, 2772, 0},
        GetCase{"WirelessListDirect", 16, 22, -1, 1184, 0, 1184, 1, 1184, 0}),
    [](const ::testing::TestParamInfo<GetCase>& info) { return std::string(info.param.name); });

TEST_F(DispatchTest, FailedReadLeavesTheBufferZeroAndNoLength) {
  g_stub.result = E(QVNET_ERROR_GETCFG_CMD4);
  for (uint32_t command : {4u, 16u, 5u}) {
    std::vector<uint8_t> buffer(6000, 0x11);
    uint32_t retLen = 0xFFFF;
    const int32_t channel = command == 16 ? 10 : 0;
    EXPECT_EQ(config_->GetDevConfig(login_, command, channel, buffer.data(), 6000, &retLen, kWait),
              E(QVNET_ERROR_GETCFG_CMD4))
        << command;
    EXPECT_EQ(retLen, 0u) << command;
    if (command != 16) {  // a direct reader may have written its part
      for (uint8_t b : buffer) ASSERT_EQ(b, 0) << command;
    }
  }
}

TEST_F(DispatchTest, ReadOfAnUnknownLoginStillClearsTheCallersBuffer) {
  uint8_t buffer[600];
  std::memset(buffer, 0x77, sizeof buffer);
  uint32_t retLen = 0xFFFF;
  EXPECT_EQ(config_->GetDevConfig(login_ + 64, 1, -1, buffer, sizeof buffer, &retLen, kWait),
            E(QVNET_ERROR_INVALID_HANDLE));
  EXPECT_EQ(retLen, 0u);
  for (uint8_t b : buffer) ASSERT_EQ(b, 0);
  EXPECT_EQ(config_->GetDevConfig(login_, 1, -1, nullptr, 600, &retLen, kWait), kArg);
  EXPECT_EQ(config_->GetDevConfig(login_, 1, -1, buffer, 600, nullptr, kWait), kArg);
}

TEST_F(DispatchTest, ChannelCfgOfMoreThanSixteenChannelsMergesTheLongNames) {
  const LoginHandle login = DeviceWith(32);
  ASSERT_NE(login, 0);
  g_stub.fill = 0;
  std::vector<uint8_t> buffer(32 * 384);
  uint32_t retLen = 0;
  ASSERT_EQ(config_->GetDevConfig(login, 3, -1, buffer.data(), 32 * 384, &retLen, kWait), 0);
  EXPECT_EQ(retLen, 32u * 384);
  EXPECT_STREQ(reinterpret_cast<const char*>(buffer.data() + 4), "Camera 01");
  EXPECT_STREQ(reinterpret_cast<const char*>(buffer.data() + 31 * 384 + 4), "Camera 32");
  // With room for 16 channels only, no names are asked for.
  const size_t named = qvsim::requests(qvsim::device_of(LoginToDevice(login))).size();
  ASSERT_EQ(config_->GetDevConfig(login, 3, -1, buffer.data(), 6144, &retLen, kWait), 0);
  EXPECT_EQ(retLen, 6144u);
  EXPECT_EQ(qvsim::requests(qvsim::device_of(LoginToDevice(login))).size(), named);
}

// ---------------------------------------------------------------------------
// Writing

struct SetCase {
  const char* name;
  int32_t channels;
  uint32_t command;
  int32_t channel;
  uint32_t size;
  int32_t result;
  int calls;
  uint32_t handlerSize;
  int32_t handlerCount;
};

class SetDispatch : public DispatchTest, public ::testing::WithParamInterface<SetCase> {};

TEST_P(SetDispatch, ChecksSizesAndChannels) {
  const SetCase& c = GetParam();
  const LoginHandle login = c.channels == 16 ? login_ : DeviceWith(c.channels);
  ASSERT_NE(login, 0);
  const Bytes record = Pattern(c.size);
  EXPECT_EQ(config_->SetDevConfig(login, c.command, c.channel, record.data(), c.size, kWait), c.result);
  EXPECT_EQ(g_stub.setCalls, c.calls);
  if (c.calls == 1) {
    EXPECT_EQ(g_stub.sets[0].size, c.handlerSize);
    EXPECT_EQ(g_stub.sets[0].channelCount, c.handlerCount);
    EXPECT_EQ(g_stub.sets[0].channel, c.command == 13 ? -1 : c.channel);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Set, SetDispatch,
    ::testing::Values(
        SetCase{"Fixed", 16, 1, -1, 592, 0, 1, 592, 0},
        SetCase{"FixedTooSmall", 16, 1, -1, 591, kArg, 0, 0, 0},
        SetCase{"Command9", 16, 9, -1, 100, -1, 0, 0, 0},
        SetCase{"Command32", 16, 32, -1, 100, -1, 0, 0, 0},
        SetCase{"Command74", 16, 74, -1, 100, -1, 0, 0, 0},
        SetCase{"Command71", 16, 71, -1, 2580, 0, 1, 2580, 0},
        SetCase{"Command71Short", 16, 71, -1, 2579, kArg, 0, 0, 0},
        SetCase{"WirelessEntry", 16, 22, -1, 92, 0, 1, 92, 0},
        SetCase{"WirelessEntryShort", 16, 22, -1, 91, kArg, 0, 0, 0},
        SetCase{"NetExact", 16, 2, -1, 1860, 0, 1, 1860, 0},
        SetCase{"NetOther", 16, 2, -1, 1861, kArg, 0, 0, 0},
        SetCase{"SubKind", 16, 16, 11, 1300, 0, 1, 1300, 0},
        SetCase{"SubKindUnknown", 16, 16, 12, 1300, kArg, 0, 0, 0},
        SetCase{"AllChannels", 16, 13, 4, 16 * 56, 0, 1, 16 * 56, 16},
        SetCase{"AllChannelsShort", 16, 13, -1, 16 * 56 - 1, kArg, 0, 0, 0},
        SetCase{"PerChannelAll", 16, 31, -1, 16 * 396, 0, 1, 16 * 396, 16},
        SetCase{"PerChannelAllShort", 16, 31, -1, 16 * 396 - 1, kArg, 0, 0, 0},
        SetCase{"PerChannelOne", 16, 31, 15, 396, 0, 1, 396, 1},
        SetCase{"PerChannelBeyondCount", 16, 31, 16, 396, kArg, 0, 0, 0},
        SetCase{"TextItemsBelowMinusOne", 16, 35, -2, 820, kArg, 0, 0, 0},
        SetCase{"TextItemsBeyondCount", 16, 35, 16, 820, kArg, 0, 0, 0},
        SetCase{"OptionUpTo31", 16, 24, 31, 132, 0, 1, 132, 1},
        SetCase{"Option32", 16, 24, 32, 132, kArg, 0, 0, 0},
        SetCase{"OptionAllOfFortyIsThirtyTwo", 40, 24, -1, 32 * 132, 0, 1, 32 * 132, 32},
        SetCase{"RecordChannelAbove31ToTheHandler", 16, 5, 40, 1184, 0, 1, 1184, 1},
        SetCase{"RecordBelowMinusOne", 16, 5, -2, 1184, kArg, 0, 0, 0},
        SetCase{"ChannelCfgSixteenOfThirtyTwo", 32, 3, -1, 6144, 0, 1, 6144, 16},
        SetCase{"ChannelCfgTooSmall", 32, 3, -1, 6143, kArg, 0, 0, 0}),
    [](const ::testing::TestParamInfo<SetCase>& info) { return std::string(info.param.name); });

TEST_F(DispatchTest, SetWithoutABufferFailsBeforeTheLoginIsLookedAt) {
  EXPECT_EQ(config_->SetDevConfig(0, 1, -1, nullptr, 592, kWait), -1);
  uint8_t record[592] = {};
  EXPECT_EQ(config_->SetDevConfig(0, 1, -1, record, 592, kWait), E(QVNET_ERROR_INVALID_HANDLE));
}

TEST_F(DispatchTest, StorageShortVariantsReachTheWriterPaddedWithZeros) {
  const Bytes record = Pattern(25624);
  ASSERT_EQ(config_->SetDevConfig(login_, 15, -1, record.data(), 25624, kWait), 0);
  ASSERT_EQ(g_stub.setRecords.size(), 1u);
  const Bytes& seen = g_stub.setRecords[0];
  ASSERT_EQ(seen.size(), 102500u);
  EXPECT_EQ(Bytes(seen.begin(), seen.begin() + 25624), record);
  for (size_t i = 25624; i < seen.size(); ++i) ASSERT_EQ(seen[i], 0) << i;
}

TEST_F(DispatchTest, EntriesForAllChannelsAreWrittenOneByOneUntilAFailure) {
  const Bytes records = Pattern(16 * 904);
  ASSERT_EQ(config_->SetDevConfig(login_, 17, -1, records.data(), 16 * 904, kWait), 0);
  ASSERT_EQ(g_stub.setCalls, 16);
  for (int i = 0; i < 16; ++i) {
    EXPECT_EQ(g_stub.sets[i].channel, i);
    EXPECT_EQ(g_stub.setRecords[i], Bytes(records.begin() + i * 904, records.begin() + (i + 1) * 904));
  }
  g_stub = StubLog();
  g_stub.result = E(QVNET_ERROR_SETCFG_CMD17);
  EXPECT_EQ(config_->SetDevConfig(login_, 17, -1, records.data(), 16 * 904, kWait), E(QVNET_ERROR_SETCFG_CMD17));
  EXPECT_EQ(g_stub.setCalls, 1);
}

TEST_F(DispatchTest, RecordScheduleWriterFollowsTheProtocolVersion) {
  const Bytes record = Pattern(1184);
  const LoginHandle older = DeviceWith(16, 2);
  ASSERT_NE(older, 0);
  // The old form's writer of the module, not the row's current writer: block 3.
  qvsim::clear_records(qvsim::device_of(LoginToDevice(older)));
  EXPECT_EQ(config_->SetDevConfig(older, 5, 0, record.data(), 1184, kWait), 0);
  EXPECT_EQ(g_stub.setCalls, 0);
  const std::vector<qvsim::SetupRecord> setups = qvsim::setups(qvsim::device_of(LoginToDevice(older)));
  ASSERT_EQ(setups.size(), 1u);
  EXPECT_EQ(setups[0].type, 3u);
  EXPECT_EQ(config_->SetDevConfig(login_, 5, 0, record.data(), 1184, kWait), 0);
  EXPECT_EQ(g_stub.setCalls, 1);
}

TEST_F(DispatchTest, ChannelCfgOfSixteenChannelsAlsoWritesTheNames) {
  // Both steps: the channel records first, then the names through the name setup.
  const Bytes record = Pattern(384);
  qvsim::clear_records(device_);
  EXPECT_EQ(config_->SetDevConfig(login_, 3, 0, record.data(), 384, kWait), 0);
  EXPECT_EQ(g_stub.setCalls, 1);
  EXPECT_EQ(RequestCount(2), 1u);  // the current names were read for the merge
  size_t nameSetups = 0;
  for (const qvsim::SetupRecord& r : qvsim::setups(device_)) nameSetups += r.type == 10 ? 1 : 0;
  EXPECT_EQ(nameSetups, 1u);
  // A device of fewer channels writes no names.
  const LoginHandle small = DeviceWith(8);
  EXPECT_EQ(config_->SetDevConfig(small, 3, 0, record.data(), 384, kWait), 0);
}

TEST_F(DispatchTest, EveryCommandOfTheTableHasItsHandlers) {
  // Commands 1 to 36, 71 and 73 are served, except 9 and 32 and the read of 71.
  for (uint32_t command = 0; command < kDevConfigCommandSlots; ++command) {
    const DevConfigCommand row = GetBuiltinDevConfigCommand(command);
    const bool hasRow = (command >= 1 && command <= 36 && command != 9 && command != 32) || command == 71 ||
                        command == 73;
    EXPECT_EQ(row.form != DevCmdForm::kNone, hasRow) << command;
    EXPECT_EQ(row.set != nullptr, hasRow) << command;
    EXPECT_EQ(row.get != nullptr, hasRow && command != 71) << command;
  }
  EXPECT_NE(GetBuiltinDevConfigCommand(5).setLegacy, nullptr);
  uint8_t buffer[4096];
  uint32_t retLen = 0;
  for (uint32_t command : {9u, 32u, 71u})
    EXPECT_EQ(Config().GetDevConfig(login_, command, 0, buffer, sizeof buffer, &retLen, kWait), -1) << command;
  for (uint32_t command : {9u, 32u})
    EXPECT_EQ(Config().SetDevConfig(login_, command, 0, buffer, sizeof buffer, kWait), -1) << command;
}

}  // namespace
}  // namespace cfgtest
