// Commands 31 (storage positions), 33 (point rule), 35 (channel text items), 36 (mobile
// dial-up) and the pass-through blocks of 71 and 73 against the stand-in, with
// GetKeyValue and the text parsers on their own.
#include "config/dev_config_handlers.h"
#include "config/reply_waiter.h"
#include "records_fixture.h"
#include "core/text_utils.h"

namespace cfgtest {
namespace {

using ItemRecords = RecordsTest;

TEST(KeyValue, Contract) {
  struct Case {
    const char* text;
    const char* key;
    int32_t size;
    int32_t result;
    const char* value;
  } cases[] = {
      {"Type:3\r\nTime:2026/1/2/3/4/5\r\n", "Time", 64, 14, "2026/1/2/3/4/5"},
      {"StartTime:1\r\nTime:2", "Time", 64, -3, ""},
      {"Type:3\r\nKey:", "Key", 64, 0, ""},
      {"Type:3", "Name", 64, -1, ""},
      {"Type:3", "Type", 1, 0, ""},
      {"Type:3", "Type", 0, -2, ""},
      {"Typed:3", "Type", 8, -3, ""},
  };
  for (const Case& c : cases) {
    char out[64] = {};
    EXPECT_EQ(GetKeyValue(c.text, c.key, out, c.size), c.result) << c.text;
    EXPECT_STREQ(out, c.value) << c.text;
  }
  char out[8];
  EXPECT_EQ(GetKeyValue(nullptr, "a", out, 8), -2);
}

TEST_F(ItemRecords, StorePositions) {
  QVNET_DEV_STORE_POSITION_CFG cfg;
  uint32_t retLen = 0;
  ASSERT_TRUE(QVNET_GetDevConfig(login_, 31, 3, &cfg, sizeof cfg, &retLen, kWait));
  EXPECT_EQ(retLen, 396u);
  EXPECT_EQ(cfg.dwWord[5], 35u);
  EXPECT_EQ(cfg.dwWord264, 0xAB03u);
  EXPECT_EQ(cfg.bySettings[0], 24 + 3);
  const Bytes before = Block(41);
  cfg.dwWord[0] = 0xFEED;
  cfg.dwWord264 = 1;  // not written back
  ASSERT_TRUE(QVNET_SetDevConfig(login_, 31, 3, &cfg, sizeof cfg, kWait));
  const Bytes after = Block(41);
  ASSERT_EQ(after.size(), 16u * 344) << "all blocks sent";
  EXPECT_EQ(reckit::GetU32(after.data() + 3 * 344), 0xFEEDu);
  EXPECT_EQ(reckit::GetU32(after.data() + 3 * 344 + 264), 0xAB03u);
  EXPECT_EQ(after[3 * 344 + 300], 0xE3);
  EXPECT_EQ(Bytes(after.begin(), after.begin() + 3 * 344), Bytes(before.begin(), before.begin() + 3 * 344));
  std::vector<QVNET_DEV_STORE_POSITION_CFG> all(16);
  ASSERT_TRUE(QVNET_GetDevConfig(login_, 31, -1, all.data(), 16 * 396, &retLen, kWait));
  EXPECT_EQ(all[3].dwWord[0], 0xFEEDu);
  // A reply of the wrong length: gets fail, the set returns 0 unsent.
  qvsim::put_config(device_, 41, 0, Bytes(2744, 0));
  qvsim::clear_records(device_);
  EXPECT_FALSE(QVNET_GetDevConfig(login_, 31, 3, &cfg, sizeof cfg, &retLen, kWait));
  EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_GETCFG_CMD31);
  EXPECT_TRUE(QVNET_SetDevConfig(login_, 31, 3, &cfg, sizeof cfg, kWait));
  EXPECT_TRUE(Setups(41).empty());
}

// A device claiming 262 192 771 channels: 344 bytes a channel would come to 8 bytes
// in 32 bits. The blocks read and written stay those of the channels the commands
// address, and a reply that does not hold them is refused, not read past.
TEST_F(ItemRecords, StorePositionsOfAnAbsurdChannelCount) {
  qvsim::DeviceConfig dc = qvsim::device_config(device_);
  dc.port = 7031;
  dc.channels = 262192771;
  qvsim::DeviceId id = 0;
  const LoginHandle login = AddDevice(dc, &id);
  ASSERT_NE(login, 0);
  qvsim::put_sysinfo(id, kSysInfoAbilityList, Text("STORE POSITION:1:FTP"));
  qvsim::put_config(id, 41, 0, Bytes(8, 0x5A));
  QVNET_DEV_STORE_POSITION_CFG cfg;
  uint32_t retLen = 0;
  EXPECT_FALSE(QVNET_GetDevConfig(login, 31, 0, &cfg, sizeof cfg, &retLen, kWait));
  EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_GETCFG_CMD31);
  std::memset(&cfg, 0, sizeof cfg);
  EXPECT_TRUE(QVNET_SetDevConfig(login, 31, 0, &cfg, sizeof cfg, kWait));
  EXPECT_TRUE(Setups(41, id).empty()) << "nothing the device sent can be rewritten";

  // Blocks for the 32 channels addressed: read and written as those of a 32-channel
  // device.
  Bytes blocks(32 * 344, 0);
  blocks[31 * 344] = 0x31;
  qvsim::put_config(id, 41, 0, blocks);
  ASSERT_TRUE(QVNET_GetDevConfig(login, 31, 31, &cfg, sizeof cfg, &retLen, kWait)) << std::hex << QVNET_GetLastError();
  EXPECT_EQ(cfg.dwWord[0], 0x31u);
  cfg.dwWord[0] = 0xBEEF;
  ASSERT_TRUE(QVNET_SetDevConfig(login, 31, 31, &cfg, sizeof cfg, kWait));
  const std::vector<qvsim::SetupRecord> sent = Setups(41, id);
  ASSERT_EQ(sent.size(), 1u);
  ASSERT_EQ(sent[0].data.size(), 32u * 344);
  EXPECT_EQ(reckit::GetU32(sent[0].data.data() + 31 * 344), 0xBEEFu);
}

TEST_F(ItemRecords, PeriodRule) {
  QVNET_DEV_PERIOD_RULE_CFG cfg;
  uint32_t retLen = 0;
  ASSERT_TRUE(QVNET_GetDevConfig(login_, 33, -1, &cfg, sizeof cfg, &retLen, kWait));
  EXPECT_EQ(retLen, 184u);
  EXPECT_EQ(cfg.nLeading, 0);
  EXPECT_EQ(cfg.nMode, 1);
  EXPECT_EQ(cfg.nStart12[0], 8);
  EXPECT_EQ(cfg.nStart34[0], 2);
  EXPECT_EQ(cfg.nStart34[1], 30);
  EXPECT_EQ(cfg.nEnd56[0], 59);
  ASSERT_TRUE(QVNET_SetDevConfig(login_, 33, -1, &cfg, sizeof cfg, kWait));
  EXPECT_EQ(BlockText(0, 1), "1&&8,0,2,30,0,0::18,0,0,0,59,59") << "the leading 1, numbers in text order";
  QVNET_DEV_PERIOD_RULE_CFG parsed = {};
  EXPECT_EQ(ParsePeriodRuleText("1&&3,4,0", 8, &parsed), 0);
  EXPECT_EQ(parsed.nMode, 0);
  EXPECT_EQ(parsed.nStart12[1], 4);
  EXPECT_EQ(parsed.nEnd12[0], 0);
  EXPECT_EQ(ParsePeriodRuleText("1&&", 3, &parsed), E(QVNET_ERROR_GETCFG_CMD33));
}

TEST_F(ItemRecords, ChannelTextItems) {
  QVNET_DEV_CHANNEL_TEXT_ITEMS_CFG cfg;
  uint32_t retLen = 0;
  ASSERT_TRUE(QVNET_GetDevConfig(login_, 35, 1, &cfg, sizeof cfg, &retLen, kWait));
  EXPECT_EQ(retLen, 820u);
  EXPECT_EQ(cfg.stItem[7].dwWord2, 7u);
  EXPECT_STREQ(cfg.stItem[7].szText, "item 2.8");
  EXPECT_EQ(cfg.stItem[0].byField[0], 0x88);
  std::strcpy(cfg.stItem[3].szText, "changed");
  cfg.stItem[3].dwWord4 = 44;
  ASSERT_TRUE(QVNET_SetDevConfig(login_, 35, 1, &cfg, sizeof cfg, kWait));
  const Bytes after = Block(44);
  ASSERT_EQ(after.size(), 16u * 960);
  EXPECT_STREQ(reinterpret_cast<const char*>(after.data() + 960 + 192 + 3 * 96 + 32), "changed");
  EXPECT_EQ(after[960 + 5], 0x3C) << "the first 192 bytes are kept";
  // A channel beyond the device's blocks.
  qvsim::put_config(device_, 44, 0, Bytes(960, 0));
  EXPECT_FALSE(QVNET_GetDevConfig(login_, 35, 1, &cfg, sizeof cfg, &retLen, kWait));
  EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_BAD_REPLY);
  qvsim::clear_records(device_);
  EXPECT_FALSE(QVNET_SetDevConfig(login_, 35, 1, &cfg, sizeof cfg, kWait));
  EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_BAD_REPLY);
  EXPECT_TRUE(Setups(44).empty());
  qvsim::put_config(device_, 44, 0, Bytes(1000, 0));
  EXPECT_FALSE(QVNET_GetDevConfig(login_, 35, 0, &cfg, sizeof cfg, &retLen, kWait));
  EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_GETCFG_CMD35);
  EXPECT_TRUE(QVNET_SetDevConfig(login_, 35, 0, &cfg, sizeof cfg, kWait));
  EXPECT_TRUE(Setups(44).empty());
}

// A device claiming 4 473 925 channels, whose blocks of 960 bytes come to 704 bytes
// in 32 bits, answers the block of its one real channel: it is read and written as
// the block of any device.
TEST_F(ItemRecords, ChannelTextItemsOfAnAbsurdChannelCount) {
  qvsim::DeviceConfig dc = qvsim::device_config(device_);
  dc.port = 7035;
  dc.channels = 4473925;
  qvsim::DeviceId id = 0;
  const LoginHandle login = AddDevice(dc, &id);
  ASSERT_NE(login, 0);
  Bytes block(960, 0);
  block[192 + 4] = 0x35;  // item 0, its second word
  qvsim::put_config(id, 44, 0, block);
  QVNET_DEV_CHANNEL_TEXT_ITEMS_CFG cfg;
  uint32_t retLen = 0;
  ASSERT_TRUE(QVNET_GetDevConfig(login, 35, 0, &cfg, sizeof cfg, &retLen, kWait)) << std::hex << QVNET_GetLastError();
  EXPECT_EQ(cfg.stItem[0].dwWord2, 0x35u);
  cfg.stItem[0].dwWord2 = 0x53;
  ASSERT_TRUE(QVNET_SetDevConfig(login, 35, 0, &cfg, sizeof cfg, kWait)) << std::hex << QVNET_GetLastError();
  const Bytes after = Block(44, 0, id);
  ASSERT_EQ(after.size(), 960u);
  EXPECT_EQ(after[192 + 4], 0x53);
}

TEST_F(ItemRecords, MobileDialRoundTrip) {
  static QVNET_DEV_3G_CFG cfg;
  uint32_t retLen = 0;
  ASSERT_TRUE(QVNET_GetDevConfig(login_, 36, -1, &cfg, sizeof cfg, &retLen, kWait)) << std::hex << QVNET_GetLastError();
  EXPECT_EQ(retLen, 1092u);
  EXPECT_EQ(cfg.iEnable, 1);
  EXPECT_EQ(cfg.dwTypeMask, 7u);
  EXPECT_STREQ(cfg.szAPN, "internet.example");
  EXPECT_STREQ(cfg.szPWD, "dialpass");
  EXPECT_STREQ(cfg.szGateWay, "10.64.0.1");
  EXPECT_EQ(cfg.stSection[3][0].byFlag, 1);
  EXPECT_EQ(cfg.stSection[3][0].byEndHour, 23);
  EXPECT_EQ(cfg.stSection[6][5].byEndSecond, 0);
  EXPECT_EQ(cfg.byActivate, 1);
  cfg.byActivate = 2;
  std::strcpy(cfg.szAPN, "apn.example");
  ASSERT_TRUE(QVNET_SetDevConfig(login_, 36, -1, &cfg, sizeof cfg, kWait));
  const std::string text = BlockText(131, 1);
  EXPECT_EQ(text.rfind("iEnable:1\r\niNetType:2\r\nszAPN:apn.example\r\nszDialNum:*99#\r\nszUserName:mobile\r\n"
                       "szPWD:dialpass\r\niKeepLive:30\r\nActivate:False\r\nTimeSection:1 0:0:0-23:59:59\r\n",
                       0),
            0u);
  EXPECT_EQ(text.find("TypeMask"), std::string::npos) << "read-only fields are not written";
  size_t sections = 0;
  for (size_t at = 0; (at = text.find("TimeSection:", at)) != std::string::npos; ++at) ++sections;
  EXPECT_EQ(sections, 42u);
  // A password of 128 bytes is not taken; a text without iEnable fails.
  QVNET_DEV_3G_CFG parsed = {};
  const std::string longPwd = "iEnable:1\r\nszPWD:" + std::string(128, 'p') + "\r\n";
  ASSERT_EQ(ParseMobileDialText(longPwd.c_str(), &parsed), 0);
  EXPECT_STREQ(parsed.szPWD, "");
  EXPECT_EQ(ParseMobileDialText("szAPN:x\r\n", &parsed), E(QVNET_ERROR_GETCFG_3G));
  EXPECT_EQ(ParseMobileDialText("iEnable:1\r\nTimeSection:\r\n", &parsed), E(QVNET_ERROR_BAD_REPLY));
  QVNET_3G_TIME_SECTION s = {};
  ASSERT_EQ(ParseTimeSectionText("8:30:05-17:45:59", 16, &s), 0);
  EXPECT_EQ(s.byBeginHour, 8);
  EXPECT_EQ(s.byBeginSecond, 5);
  EXPECT_EQ(s.byEndMinute, 45);
  EXPECT_EQ(ParseTimeSectionText("", 0, &s), -1);
}

TEST_F(ItemRecords, PassThroughBlocks) {
  QVNET_DEV_CHANNEL_BLOCK_CFG cfg;
  uint32_t retLen = 0;
  ASSERT_TRUE(QVNET_GetDevConfig(login_, 73, 2, &cfg, sizeof cfg, &retLen, kWait));
  EXPECT_EQ(retLen, 2772u);
  EXPECT_EQ(cfg.dwIndex, 2u);
  cfg.dwIndex = 5;
  cfg.byTail[0] = 0x77;
  ASSERT_TRUE(QVNET_SetDevConfig(login_, 73, 0, &cfg, sizeof cfg, kWait));
  const std::vector<qvsim::SetupRecord> s = Setups(45);
  ASSERT_EQ(s.size(), 1u);
  EXPECT_EQ(s[0].index, 5u) << "the index held in the record";
  EXPECT_EQ(s[0].data.size(), 2772u);
  EXPECT_FALSE(QVNET_GetDevConfig(login_, 73, -1, &cfg, sizeof cfg, &retLen, kWait));
  EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_INVALID_ARG);
  qvsim::put_config(device_, 45, 3, Bytes(2770, 1));
  EXPECT_FALSE(QVNET_GetDevConfig(login_, 73, 3, &cfg, sizeof cfg, &retLen, kWait));
  EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_GETCFG_CMD35);
  static QVNET_DEV_INDEXED_BLOCK_CFG indexed;
  std::memset(&indexed, 0x42, sizeof indexed);
  indexed.dwIndex = 9;
  ASSERT_TRUE(QVNET_SetDevConfig(login_, 71, -1, &indexed, sizeof indexed, kWait));
  const std::vector<qvsim::SetupRecord> s9 = Setups(9);
  ASSERT_EQ(s9.size(), 1u);
  EXPECT_EQ(s9[0].index, 9u);
  EXPECT_EQ(s9[0].data, Bytes(2572, 0x42));
  qvsim::set_setup_status(device_, kConfigKind, 9, 1);
  EXPECT_FALSE(QVNET_SetDevConfig(login_, 71, -1, &indexed, sizeof indexed, kWait));
  EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_SETCFG_DEVICE);
}

}  // namespace
}  // namespace cfgtest
