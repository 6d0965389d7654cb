// Command 1, the device attributes record: where each field comes from, the steps
// that must succeed and those that fall back, the process-wide values it leaves, and
// the write as read-modify-write of the general block.
#include <thread>

#include "config/dev_config_handlers.h"
#include "config_fixture.h"

namespace cfgtest {
namespace {

constexpr uint32_t kRecord = sizeof(QVNET_DEV_DEVICE_CFG);

QVNET_DEV_DEVICE_CFG Read(CDevConfig& config, LoginHandle login, int32_t* result = nullptr) {
  QVNET_DEV_DEVICE_CFG cfg;
  std::memset(&cfg, 0x6B, sizeof cfg);
  uint32_t retLen = 0;
  const int32_t r = config.GetDevConfig(login, QVNET_DEV_CMD_DEVICE_CFG, -1, &cfg, sizeof cfg, &retLen, kWait);
  if (result != nullptr) *result = r;
  if (r == 0) {
    EXPECT_EQ(retLen, kRecord);
  }
  return cfg;
}

// Where a record byte comes from: a byte of the attribute reply (S1) or of the general
// block (G), or a constant.
enum Source { kS1, kG, kConst };
struct ByteMap {
  size_t record;
  Source source;
  uint32_t at;  // byte of the source, or the constant
};
const ByteMap kBytes[] = {
    {2, kG, 19},     {3, kConst, 0},   {557, kS1, 2},  {558, kS1, 3},   {559, kConst, 1}, {560, kConst, 1},
    {561, kConst, 1}, {562, kS1, 4},   {563, kS1, 5},  {564, kS1, 7},   {565, kS1, 8},    {566, kS1, 6},
    {567, kS1, 9},   {568, kS1, 10},   {569, kConst, 1}, {570, kConst, 0}, {571, kConst, 0}, {572, kConst, 0},
    {573, kS1, 11},  {574, kConst, 0}, {575, kConst, 0}, {580, kG, 12},   {581, kG, 13},    {582, kG, 18},
    {583, kConst, 0}, {584, kG, 8},    {585, kG, 9},   {586, kG, 10},   {587, kG, 15},    {588, kG, 16},
    {589, kG, 17},   {590, kG, 11},    {591, kConst, 0}, {36, kS1, 18},  {37, kS1, 19},    {38, kS1, 20},
    {39, kS1, 21},
};

TEST_F(ConfigTest, DeviceCfgTakesEachFieldFromItsSource) {
  const qvsim::DeviceConfig dc = qvsim::device_config(device_);
  const Bytes s1 = qvsim::sim_attributes_block(dc);
  const Bytes g = qvsim::sim_general_block();
  const QVNET_DEV_DEVICE_CFG cfg = Read(Config(), login_);
  const uint8_t* rec = reinterpret_cast<const uint8_t*>(&cfg);
  for (const ByteMap& m : kBytes) {
    const uint32_t expected = m.source == kS1 ? s1[m.at] : m.source == kG ? g[m.at] : m.at;
    EXPECT_EQ(rec[m.record], expected) << "record byte " << m.record;
  }
  EXPECT_EQ(cfg.wSize, 592);
  EXPECT_EQ(cfg.dwSoftwareVersion, (2u << 16) | 2u);  // "2.2.0"
  EXPECT_EQ(cfg.dwDeviceVersion, (static_cast<uint32_t>(s1[12] | s1[13] << 8) << 16) | (s1[14] << 8) | s1[15]);
  for (uint8_t b : cfg.reserved1) ASSERT_EQ(b, 0);
  EXPECT_EQ(cfg.dwFlags, 3u);
  EXPECT_EQ(cfg.dwExtValue0, 1u);
  EXPECT_EQ(cfg.dwExtValue1, 3u);
  EXPECT_EQ(cfg.dwExtInfoWord, 2u);
  EXPECT_STREQ(cfg.szExtInfoText, "QV extension board 2");
  Bytes block16;
  ASSERT_TRUE(qvsim::get_block(device_, 5, 16, 0, &block16));
  EXPECT_EQ(Bytes(cfg.byGeneralBlock, cfg.byGeneralBlock + 388), block16);
  EXPECT_STREQ(cfg.szSerialNumber, dc.serial.c_str());
  EXPECT_EQ(cfg.byDevType, dc.device_type);
  EXPECT_STREQ(cfg.szDevTypeText, "QV-DVR16");
  EXPECT_EQ(cfg.byVideoChannelNum, 16);
  EXPECT_EQ(cfg.byAlarmInNum, dc.alarm_in);
  EXPECT_EQ(cfg.byAlarmOutNum, dc.alarm_out);
  EXPECT_EQ(cfg.dwDeviceCode, (static_cast<uint32_t>(s1[22]) << 16) + (s1[23] << 8) + s1[24]);
  EXPECT_EQ(cfg.dwDeviceCode, dc.player_code);
}

TEST_F(ConfigTest, DeviceCfgLeavesTheProcessWideValues) {
  qvsim::DeviceConfig dc = qvsim::device_config(device_);
  dc.port = 5070;
  dc.channels = 9;
  dc.alarm_in = 5;
  dc.player_code = 0x0A0B0C;
  qvsim::DeviceId other = 0;
  const LoginHandle login = AddDevice(dc, &other);
  ASSERT_NE(login, 0);
  // The code as the attribute reply carries it: byte 22 the highest.
  auto code = [](const Bytes& s1) { return (static_cast<uint32_t>(s1[22]) << 16) | (s1[23] << 8) | s1[24]; };
  const QVNET_DEV_DEVICE_CFG other_cfg = Read(Config(), login);
  EXPECT_EQ(CDevConfig::GetLastChannelCount(), 9);
  EXPECT_EQ(CDevConfig::GetLastAlarmInCount(), 5);
  EXPECT_EQ(CDevConfig::GetPlayerDeviceCode(), code(qvsim::sim_attributes_block(dc)));
  EXPECT_EQ(CDevConfig::GetPlayerDeviceCode(), 0x0A0B0Cu);
  EXPECT_EQ(CDevConfig::GetPlayerDeviceCode(), other_cfg.dwDeviceCode);
  Read(Config(), login_);  // the last read wins
  EXPECT_EQ(CDevConfig::GetLastChannelCount(), 16);
  EXPECT_EQ(CDevConfig::GetLastAlarmInCount(), 16);
  EXPECT_EQ(CDevConfig::GetPlayerDeviceCode(), code(qvsim::sim_attributes_block(qvsim::device_config(device_))));
}

struct ReadFailure {
  const char* name;
  uint32_t kind, type, index;
  Bytes reply;  // empty: the block is removed
  int32_t result;
  bool codeKept;  // the device code was taken before the failure
};

class DeviceCfgReadFailure : public ConfigTest, public ::testing::WithParamInterface<ReadFailure> {};

TEST_P(DeviceCfgReadFailure, StopsAtTheFirstRequiredStep) {
  const ReadFailure& f = GetParam();
  qvsim::seed_device_config(device_);
  // A code of its own for this device, to see whether the read took it.
  Bytes s1;
  ASSERT_TRUE(qvsim::get_block(device_, 10, 1, 0, &s1));
  s1[22] = 0x12;
  s1[23] = 0x34;
  s1[24] = 0x56;
  qvsim::put_sysinfo(device_, 1, s1);
  CDevConfig::SetPlayerDeviceCode(0);
  if (f.reply.empty()) {
    qvsim::remove_block(device_, f.kind, f.type, f.index);
  } else {
    qvsim::put_block(device_, f.kind, f.type, f.index, f.reply);
  }
  QVNET_DEV_DEVICE_CFG cfg;
  std::memset(&cfg, 0x6B, sizeof cfg);
  uint32_t retLen = 0xFFFF;
  EXPECT_EQ(Config().GetDevConfig(login_, 1, -1, &cfg, sizeof cfg, &retLen, kWait), f.result);
  EXPECT_EQ(retLen, 0u);
  const uint8_t* rec = reinterpret_cast<const uint8_t*>(&cfg);
  for (size_t i = 0; i < sizeof cfg; ++i) ASSERT_EQ(rec[i], 0) << i;
  EXPECT_EQ(CDevConfig::GetPlayerDeviceCode(), f.codeKept ? 0x123456u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    DeviceCfg, DeviceCfgReadFailure,
    ::testing::Values(
        ReadFailure{"AttributesShort", 10, 1, 0, Bytes(31, 1), E(QVNET_ERROR_GET_DEVICE_ATTR), false},
        ReadFailure{"AttributesLong", 10, 1, 0, Bytes(33, 1), E(QVNET_ERROR_GET_DEVICE_ATTR), false},
        ReadFailure{"AttributesMissing", 10, 1, 0, Bytes(), E(QVNET_ERROR_GET_DEVICE_ATTR), false},
        ReadFailure{"GeneralShort", 5, 0, 0, Bytes(21, 1), E(QVNET_ERROR_GETCFG_DEVICE_GENERAL), true},
        ReadFailure{"GeneralLong", 5, 0, 0, Bytes(23, 1), E(QVNET_ERROR_GETCFG_DEVICE_GENERAL), true},
        ReadFailure{"GeneralMissing", 5, 0, 0, Bytes(), E(QVNET_ERROR_GETCFG_DEVICE_GENERAL), true},
        ReadFailure{"ExtensionShort", 5, 210, 0, Bytes(7, 1), E(QVNET_ERROR_GETCFG_DEVICE_EXT), true},
        ReadFailure{"ExtensionMissing", 5, 210, 0, Bytes(), E(QVNET_ERROR_GETCFG_DEVICE_EXT), true}),
    [](const ::testing::TestParamInfo<ReadFailure>& info) { return std::string(info.param.name); });

TEST_F(ConfigTest, DeviceCfgOptionalStepsFallBack) {
  qvsim::seed_device_config(device_);
  Bytes s1;
  ASSERT_TRUE(qvsim::get_block(device_, 10, 1, 0, &s1));
  s1[0] = 7;
  s1[1] = 9;
  qvsim::put_sysinfo(device_, 1, s1);
  qvsim::remove_block(device_, 10, 8, 0);  // no version text
  qvsim::put_config(device_, 210, 1, Bytes(8, 0x44));   // no more than 8 bytes
  qvsim::put_config(device_, 16, 0, Bytes(384, 0x55));  // not the whole block
  qvsim::remove_block(device_, 10, 11, 0);
  qvsim::put_sysinfo(device_, 7, Text(std::string(47, 'Z')));

  int32_t result = -9;
  const QVNET_DEV_DEVICE_CFG cfg = Read(Config(), login_, &result);
  ASSERT_EQ(result, 0);
  EXPECT_EQ(cfg.dwSoftwareVersion, (7u << 16) | 9u);
  EXPECT_EQ(cfg.dwExtInfoWord, 1u);
  EXPECT_EQ(cfg.szExtInfoText[0], 0);
  for (uint8_t b : cfg.byGeneralBlock) ASSERT_EQ(b, 0);
  EXPECT_EQ(cfg.szDevTypeText[0], 0);
  EXPECT_EQ(std::string(cfg.szSerialNumber), std::string(32, 'Z'));
  EXPECT_EQ(cfg.dwFlags, 3u);

  // A version text without a dot gives no version at all.
  qvsim::put_sysinfo(device_, 8, Text("3"));
  EXPECT_EQ(Read(Config(), login_).dwSoftwareVersion, 0u);
  // A short text filling its whole field keeps its last byte for the terminator.
  qvsim::put_sysinfo(device_, 11, Bytes(32, 'T'));
  EXPECT_EQ(std::string(Read(Config(), login_).szDevTypeText), std::string(31, 'T'));
  // A serial the device cannot tell leaves the field empty.
  Config().RemoveDevSerial(login_);
  qvsim::remove_block(device_, 10, 7, 0);
  EXPECT_EQ(Read(Config(), login_).szSerialNumber[0], 0);
  // Extension information longer than its text field: the first 32 bytes after the word.
  Bytes info = Pattern(100, 0x41);
  qvsim::put_config(device_, 210, 1, info);
  const QVNET_DEV_DEVICE_CFG longer = Read(Config(), login_);
  EXPECT_EQ(Bytes(longer.szExtInfoText, longer.szExtInfoText + 32), Bytes(info.begin() + 4, info.begin() + 36));
  // Shorter than word and text: what there is, the rest zero.
  const Bytes shortInfo = Pattern(12, 0x41);
  qvsim::put_config(device_, 210, 1, shortInfo);
  const QVNET_DEV_DEVICE_CFG shorter = Read(Config(), login_);
  EXPECT_EQ(Bytes(shorter.szExtInfoText, shorter.szExtInfoText + 8), Bytes(shortInfo.begin() + 4, shortInfo.end()));
  for (int i = 8; i < 32; ++i) ASSERT_EQ(shorter.szExtInfoText[i], 0);
}

TEST(DeviceCfgVersion, VersionTextTable) {
  struct Row {
    std::string text;
    uint32_t length;  // 0: the text's own
    int32_t result;
    uint32_t word;
  };
  const Row rows[] = {
      {"2.600", 0, 0, (2u << 16) | 600u},
      {"2.600.17", 0, 0, (2u << 16) | 600u},
      {"3", 0, 0, 0},
      {"", 0, 0, 0},
      {".5", 0, 0, 5},
      {"4.", 0, 0, 4u << 16},
      {std::string("1.2\0\0\0\0\0\0\0\0", 11), 11, 0, (1u << 16) | 2u},
      {std::string(32, '1') + ".2", 0, -1, 0},
      {"1." + std::string(32, '2'), 0, -1, 1u << 16},
      {"2.600", 3, 0, (2u << 16) | 6u},  // read within the length
  };
  for (const Row& r : rows) {
    uint32_t word = 0xFFFFFFFFu;
    const uint32_t len = r.length ? r.length : static_cast<uint32_t>(r.text.size());
    EXPECT_EQ(ParseVersionText(r.text.data(), len, &word), r.result) << r.text;
    EXPECT_EQ(word, r.word) << r.text;
  }
}

TEST(DeviceCfgPieces, RepliesOfTheWrongLengthFillNothing) {
  QVNET_DEV_DEVICE_CFG cfg;
  std::memset(&cfg, 0, sizeof cfg);
  const Bytes block = Pattern(64);
  EXPECT_EQ(DeviceCfgFromAttributes(&cfg, block.data(), 31, 1), E(QVNET_ERROR_GET_DEVICE_ATTR));
  EXPECT_EQ(DeviceCfgFromGeneral(&cfg, block.data(), 23), E(QVNET_ERROR_GETCFG_DEVICE_GENERAL));
  cfg.dwExtValue0 = 5;
  EXPECT_EQ(DeviceCfgFromExtension(&cfg, block.data(), 9), E(QVNET_ERROR_GETCFG_DEVICE_EXT));
  EXPECT_EQ(cfg.dwExtValue0, 0u);
  uint8_t general[22];
  EXPECT_EQ(DeviceCfgToGeneral(&cfg, general, 21), -1);
  const uint8_t* rec = reinterpret_cast<const uint8_t*>(&cfg);
  for (size_t i = 0; i < sizeof cfg; ++i) ASSERT_EQ(rec[i], 0) << i;
}

// ---------------------------------------------------------------------------
// Writing

TEST_F(ConfigTest, DeviceCfgWriteOfARecordAsReadWritesTheBlockUnchanged) {
  const QVNET_DEV_DEVICE_CFG cfg = Read(Config(), login_);
  qvsim::clear_records(device_);
  ASSERT_EQ(Config().SetDevConfig(login_, 1, -1, &cfg, sizeof cfg, kWait), 0);
  const auto written = qvsim::setups(device_);
  ASSERT_EQ(written.size(), 1u);
  EXPECT_EQ(written[0].type, 0u);
  EXPECT_EQ(written[0].index, 0u);
  EXPECT_EQ(written[0].data, qvsim::sim_general_block());
}

TEST_F(ConfigTest, DeviceCfgWriteChangesOnlyTheMappedSettings) {
  QVNET_DEV_DEVICE_CFG cfg = Read(Config(), login_);
  cfg.wGeneral19 = 0xFF77;  // only the low byte is a setting
  cfg.wGeneral8 = 0xBEEF;
  cfg.byGeneral10 = 0x10;
  cfg.byGeneral11 = 0x11;
  cfg.byGeneral12 = 0x12;
  cfg.byGeneral13 = 0x13;
  cfg.byGeneral15 = 0x15;
  cfg.byGeneral16 = 0x16;
  cfg.byGeneral17 = 0x17;
  cfg.byGeneral18 = 0x18;
  // Fields that are no settings go nowhere.
  cfg.byVideoChannelNum = 99;
  cfg.dwDeviceCode = 0xFFFFFF;
  std::memset(cfg.szSerialNumber, 'X', sizeof cfg.szSerialNumber);
  std::memset(cfg.byGeneralBlock, 0xEE, sizeof cfg.byGeneralBlock);
  qvsim::clear_records(device_);
  ASSERT_EQ(Config().SetDevConfig(login_, 1, -1, &cfg, sizeof cfg, kWait), 0);
  const auto written = qvsim::setups(device_);
  ASSERT_EQ(written.size(), 1u);
  Bytes expected = qvsim::sim_general_block();
  expected[8] = 0xEF;
  expected[9] = 0xBE;
  expected[10] = 0x10;
  expected[11] = 0x11;
  expected[12] = 0x12;
  expected[13] = 0x13;
  expected[15] = 0x15;
  expected[16] = 0x16;
  expected[17] = 0x17;
  expected[18] = 0x18;
  expected[19] = 0x77;
  EXPECT_EQ(written[0].data, expected);
  // Read back from the device: the new settings, everything else as before.
  const QVNET_DEV_DEVICE_CFG back = Read(Config(), login_);
  EXPECT_EQ(back.wGeneral8, 0xBEEF);
  EXPECT_EQ(back.wGeneral19, 0x77);
  EXPECT_EQ(back.byVideoChannelNum, 16);
  EXPECT_STREQ(back.szSerialNumber, qvsim::device_config(device_).serial.c_str());
}

TEST_F(ConfigTest, DeviceCfgWriteFailures) {
  QVNET_DEV_DEVICE_CFG cfg = Read(Config(), login_);
  qvsim::set_setup_status(device_, 5, 0, 1);
  EXPECT_EQ(Config().SetDevConfig(login_, 1, -1, &cfg, sizeof cfg, kWait), E(QVNET_ERROR_SETCFG_DEVICE));
  qvsim::set_setup_status(device_, 5, 0, 0);
  qvsim::clear_records(device_);
  qvsim::put_config(device_, 0, 0, Bytes(21, 0));
  EXPECT_EQ(Config().SetDevConfig(login_, 1, -1, &cfg, sizeof cfg, kWait), -1);
  EXPECT_TRUE(qvsim::setups(device_).empty());
  EXPECT_EQ(Config().SetDevConfig(login_, 1, -1, &cfg, sizeof cfg - 1, kWait), E(QVNET_ERROR_INVALID_ARG));
}

TEST_F(ConfigTest, DeviceCfgReadsOnManyThreadsAtOnce) {
  constexpr int kThreads = 4;
  std::vector<std::thread> threads;
  std::vector<int> failures(kThreads, 0);
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([this, t, &failures] {
      for (int i = 0; i < 5; ++i) {
        int32_t result = -1;
        const QVNET_DEV_DEVICE_CFG cfg = Read(Config(), login_, &result);
        if (result != 0 || cfg.byVideoChannelNum != 16) ++failures[t];
        if (CDevConfig::GetLastChannelCount() != 16) ++failures[t];
      }
    });
  }
  for (auto& th : threads) th.join();
  for (int f : failures) EXPECT_EQ(f, 0);
}

}  // namespace
}  // namespace cfgtest
