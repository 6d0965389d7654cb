// Commands 15 (storage servers), 16 (block 190 sub-kinds), 17 (channel entry lists),
// 18 and 19 (quality policy and enable switch) through the public API against the
// stand-in, and their text parsers and builders on their own.
#include "config/dev_config_handlers.h"
#include "records_fixture.h"
#include "qvdvr/qvdvr_config_records_sim.h"

namespace cfgtest {
namespace {

constexpr uint32_t kSection = QVNET_STORAGE_SECTION_SIZE;

using StorageRecords = RecordsTest;

QVNET_DEV_STORAGE_SERVER_CFG* NewStorage() {
  static QVNET_DEV_STORAGE_SERVER_CFG cfg;
  std::memset(&cfg, 0x5C, sizeof cfg);
  return &cfg;
}

TEST_F(StorageRecords, StorageFormsFillTheirSections) {
  struct Case {
    uint32_t length;
    uint32_t sizes[4];
    uint32_t two;
  } cases[] = {
      {8580, {kSection, 0xFFFFFFFFu, 0, 0}, 0},       {9096, {kSection, kSection, 0, 0}, 0},
      {16644, {kSection, 0xFFFFFFFFu, 0, 0}, 0},      {17160, {kSection, kSection, 0, 0}, 0},
      {33288, {kSection, 0xFFFFFFFFu, kSection, 0xFFFFFFFFu}, 1}, {34320, {kSection, kSection, kSection, kSection}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    qvsim::put_config(device_, 37, 0, qvsim::sim_storage_block(c.length));
    QVNET_DEV_STORAGE_SERVER_CFG* cfg = NewStorage();
    uint32_t retLen = 0;
    ASSERT_TRUE(QVNET_GetDevConfig(login_, 15, -1, cfg, sizeof *cfg, &retLen, kWait));
    EXPECT_EQ(retLen, sizeof *cfg);
    for (int s = 0; s < 4; ++s) EXPECT_EQ(cfg->stSection[s].dwSize, c.sizes[s]) << "section " << s;
    EXPECT_EQ(cfg->dwTwoServers, c.two);
    const QVNET_STORAGE_SECTION& s0 = cfg->stSection[0];
    EXPECT_EQ(s0.dwValue1, 0x101u);
    EXPECT_STREQ(s0.szAddress, "10.20.30.1");
    EXPECT_EQ(s0.wPort, 2001);
    EXPECT_STREQ(s0.szText1, "/storage/qvsim1");
    EXPECT_STREQ(s0.szText2, "recorder");
    EXPECT_STREQ(s0.szText3, "raw text 3");
    EXPECT_EQ(s0.byByte2, 2);
    EXPECT_EQ(s0.nValue5, -2);
    EXPECT_EQ(s0.stChannel[5].stPeriod[3][1].dwValue[0], 5u);
    EXPECT_EQ(s0.stChannel[5].stPeriod[3][1].dwByte[0], 12u);
    const size_t channels = c.length >= 16644 ? 32 : 16;
    EXPECT_EQ(s0.stChannel[channels - 1].stPeriod[6][1].dwValue[2], 2u);
    if (channels == 16) { EXPECT_EQ(s0.stChannel[16].stPeriod[0][0].dwValue[2], 0u); }
    if (c.sizes[1] == kSection) {
      EXPECT_STREQ(cfg->stSection[1].szText1, "/storage/qvsim2");
      EXPECT_EQ(cfg->stSection[1].stChannel[0].stPeriod[0][0].dwValue[2], 0u) << "extra records have no schedule";
    }
    if (c.sizes[2] == 0) {
      EXPECT_EQ(cfg->stSection[2].dwValue1, 0u);
    }
  }
}

TEST_F(StorageRecords, StoreMaskFromTheAbilityList) {
  QVNET_DEV_STORAGE_SERVER_CFG* cfg = NewStorage();
  uint32_t retLen = 0;
  qvsim::put_sysinfo(device_, 26, Text("DHCP:1:RequestIP"));
  ASSERT_TRUE(QVNET_GetDevConfig(login_, 15, -1, cfg, sizeof *cfg, &retLen, kWait));
  EXPECT_EQ(cfg->stSection[0].dwStoreMask, 1u) << "no group 13 listed: FTP only";
  qvsim::remove_block(device_, qvsim::kSimKindSysInfo, 26, 0);
  ASSERT_TRUE(QVNET_GetDevConfig(login_, 15, -1, cfg, sizeof *cfg, &retLen, kWait));
  EXPECT_EQ(cfg->stSection[0].dwStoreMask, 1u) << "no ability list: FTP only";
  qvsim::put_sysinfo(device_, 26, Text("STORE POSITION:1:FTP,NFS,DISK"));
  ASSERT_TRUE(QVNET_GetDevConfig(login_, 15, -1, cfg, sizeof *cfg, &retLen, kWait));
  EXPECT_EQ(cfg->stSection[0].dwStoreMask, 0x1u | 0x4u | 0x10000u);
  qvsim::put_config(device_, 37, 0, Pattern(8600));
  EXPECT_FALSE(QVNET_GetDevConfig(login_, 15, -1, cfg, sizeof *cfg, &retLen, kWait));
  EXPECT_FALSE(QVNET_SetDevConfig(login_, 15, -1, cfg, sizeof *cfg, kWait));
  EXPECT_EQ(QVNET_GetLastError(), 0xFFFFFFFFu);
}

TEST_F(StorageRecords, StorageWriteKeepsUnmappedBytesAndSectionsNotGiven) {
  qvsim::put_config(device_, 37, 0, qvsim::sim_storage_block(34320));
  QVNET_DEV_STORAGE_SERVER_CFG* cfg = NewStorage();
  uint32_t retLen = 0;
  ASSERT_TRUE(QVNET_GetDevConfig(login_, 15, -1, cfg, sizeof *cfg, &retLen, kWait));
  const Bytes before = Block(37);
  QVNET_STORAGE_SECTION& s0 = cfg->stSection[0];
  std::strcpy(s0.szAddress, "172.16.5.6");
  s0.byByte2 = 99;  // read only
  s0.nValue5 = -3;
  s0.stChannel[2].stPeriod[1][0].dwByte[4] = 0x1FF;  // the low byte reaches the device
  std::memset(s0.szText1, 'x', 239);
  std::strcpy(cfg->stSection[2].szText2, "second");
  // Only the first two sections given: the second server keeps its settings.
  ASSERT_TRUE(QVNET_SetDevConfig(login_, 15, -1, cfg, 2 * kSection, kWait));
  Bytes after = Block(37);
  ASSERT_EQ(after.size(), 34320u);
  EXPECT_EQ(Bytes(after.begin() + 4, after.begin() + 8), (Bytes{172, 16, 5, 6}));
  EXPECT_EQ(after[11], before[11]) << "byte value 2 is not sent";
  EXPECT_EQ(after[379], before[379]);
  EXPECT_EQ(after[12 + 238], 'x');
  EXPECT_EQ(after[251], before[251]) << "the text's last device byte is kept";
  const size_t period = 388 + 2 * 504 + 1 * 72 + 0 * 36;
  EXPECT_EQ(after[period + 4], 0xFF);
  EXPECT_EQ(after[period + 6], 0xAA) << "kept as read";
  const size_t trailer0 = 388 + 32 * 504;
  EXPECT_EQ(after[trailer0 + 68], 0xFD);
  EXPECT_EQ(after[trailer0 + 100], 0x64);
  const size_t second = 16644 + 516;
  EXPECT_EQ(Bytes(after.begin() + second, after.end()), Bytes(before.begin() + second, before.end()));
  // The whole record: the second server changes too.
  ASSERT_TRUE(QVNET_SetDevConfig(login_, 15, -1, cfg, sizeof *cfg, kWait));
  after = Block(37);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(after.data() + second + 252)), "second");
  QVNET_DEV_STORAGE_SERVER_CFG* back = NewStorage();
  ASSERT_TRUE(QVNET_GetDevConfig(login_, 15, -1, back, sizeof *back, &retLen, kWait));
  EXPECT_STREQ(back->stSection[0].szAddress, "172.16.5.6");
  EXPECT_EQ(back->stSection[0].nValue5, -3);
  EXPECT_EQ(back->stSection[0].byByte2, 2);
  EXPECT_STREQ(back->stSection[2].szText2, "second");
}

TEST_F(StorageRecords, StorageShortReadGetsItsPrefix) {
  std::vector<uint8_t> buffer(kSection);
  uint32_t retLen = 0;
  ASSERT_TRUE(QVNET_GetDevConfig(login_, 15, -1, buffer.data(), kSection, &retLen, kWait));
  EXPECT_EQ(retLen, kSection);
  EXPECT_EQ(reckit::GetU32(buffer.data()), kSection);
  EXPECT_FALSE(QVNET_GetDevConfig(login_, 15, -1, buffer.data(), kSection - 1, &retLen, kWait));
  EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_INVALID_ARG);
}

// ---------------------------------------------------------------------------
// Command 16

TEST_F(StorageRecords, Block190SubKinds) {
  QVNET_DEV_BLOCK190_CFG cfg;
  uint32_t retLen = 0;
  ASSERT_TRUE(QVNET_GetDevConfig(login_, 16, 11, &cfg, sizeof cfg, &retLen, kWait));
  EXPECT_EQ(retLen, 1300u);
  EXPECT_EQ(cfg.dwSize, 1300u);
  EXPECT_EQ(cfg.dwValue1, 3u);
  EXPECT_EQ(cfg.dwValue3, 500u);
  EXPECT_STREQ(cfg.szAddress, "192.168.1.100");
  EXPECT_EQ(cfg.wPort, 9100);
  EXPECT_STREQ(cfg.szText1, "platform");
  EXPECT_STREQ(cfg.szText4, "text four");
  EXPECT_EQ(cfg.stChannel[1].dwFlag, 1u);
  EXPECT_STREQ(cfg.stChannel[31].szText, "ch32");
  const Bytes before = Block(190, 11);
  std::memset(cfg.szText2, 'y', sizeof cfg.szText2);  // 32 bytes: 31 reach the device
  cfg.stChannel[4].dwFlag = 0x101;
  ASSERT_TRUE(QVNET_SetDevConfig(login_, 16, 11, &cfg, sizeof cfg, kWait));
  const Bytes after = Block(190, 11);
  ASSERT_EQ(after.size(), 1788u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(after.data() + 28), 31), std::string(31, 'y'));
  EXPECT_EQ(after[59], before[59]) << "the 32nd byte keeps the device's value";
  EXPECT_EQ(after[60 + 4 * 36], 0x01);
  EXPECT_EQ(after[60 + 4 * 36 + 1], 0x5A);
  EXPECT_EQ(Bytes(after.begin() + 1276, after.end()), Bytes(before.begin() + 1276, before.end()));
  EXPECT_EQ(Bytes(after.begin() + 4, after.begin() + 8), (Bytes{192, 168, 1, 100}));
  QVNET_DEV_BLOCK190_RAW4 raw;
  ASSERT_TRUE(QVNET_GetDevConfig(login_, 16, 4, &raw, sizeof raw, &retLen, kWait));
  EXPECT_EQ(retLen, 504u);
  EXPECT_EQ(Bytes(raw.byData, raw.byData + 500), Block(190, 4));
  raw.byData[7] = 0xAB;
  ASSERT_TRUE(QVNET_SetDevConfig(login_, 16, 4, &raw, sizeof raw, kWait));
  EXPECT_EQ(Block(190, 4)[7], 0xAB);
  QVNET_DEV_BLOCK190_RAW10 raw10;
  ASSERT_TRUE(QVNET_GetDevConfig(login_, 16, 10, &raw10, sizeof raw10, &retLen, kWait));
  EXPECT_EQ(retLen, 152u);
  // Sub-kind 5 is refused without a request; a short reply fails.
  qvsim::clear_records(device_);
  EXPECT_FALSE(QVNET_GetDevConfig(login_, 16, 5, &cfg, sizeof cfg, &retLen, kWait));
  EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_INVALID_ARG);
  EXPECT_TRUE(qvsim::requests(device_).empty());
  qvsim::put_config(device_, 190, 4, Bytes(499, 0));
  EXPECT_FALSE(QVNET_GetDevConfig(login_, 16, 4, &raw, sizeof raw, &retLen, kWait));
  EXPECT_EQ(retLen, 0u);
  EXPECT_FALSE(QVNET_SetDevConfig(login_, 16, 4, &raw, sizeof raw, kWait));
}

// ---------------------------------------------------------------------------
// Command 17

TEST_F(StorageRecords, ChannelEntriesRoundTrip) {
  QVNET_DEV_CHANNEL_ENTRIES_CFG cfg;
  uint32_t retLen = 0;
  ASSERT_TRUE(QVNET_GetDevConfig(login_, 17, 3, &cfg, sizeof cfg, &retLen, kWait));
  EXPECT_EQ(retLen, 904u);
  EXPECT_STREQ(cfg.szChannelName, "Camera 04");
  EXPECT_EQ(cfg.byMaxEntries, 12);
  EXPECT_EQ(cfg.byCount, 2);
  const Bytes block = Block(34, 4);
  EXPECT_EQ(Bytes(cfg.byHeader, cfg.byHeader + 30), Bytes(block.begin() + 2, block.begin() + 32));
  EXPECT_EQ(cfg.stEntry[1].dwValue, reckit::GetU32(block.data() + 32 + 52 + 16));
  EXPECT_EQ(cfg.stEntry[1].reserved[0], 0) << "device data of an entry is not passed on";
  // Write three entries where the device had two.
  cfg.byCount = 3;
  cfg.stEntry[2].dwValue = 0x12345678;
  cfg.stEntry[0].byValue[2] = 0xEE;
  qvsim::clear_records(device_);
  ASSERT_TRUE(QVNET_SetDevConfig(login_, 17, 3, &cfg, sizeof cfg, kWait));
  const std::vector<qvsim::SetupRecord> s = Setups(34);
  ASSERT_EQ(s.size(), 1u);
  EXPECT_EQ(s[0].index, 3u) << "written at the channel";
  ASSERT_EQ(s[0].data.size(), 32u + 3 * 52);
  EXPECT_EQ(s[0].data[0], 4);
  EXPECT_EQ(s[0].data[1], 3);
  EXPECT_EQ(s[0].data[32 + 22], 0xEE);
  EXPECT_EQ(s[0].data[32 + 30], block[32 + 30]) << "device data kept";
  EXPECT_EQ(s[0].data[32 + 2 * 52 + 30], 0) << "beyond the device's entries: zero";
  QVNET_DEV_CHANNEL_ENTRIES_CFG back;
  ASSERT_TRUE(QVNET_GetDevConfig(login_, 17, 3, &back, sizeof back, &retLen, kWait));
  EXPECT_EQ(back.byCount, 3);
  EXPECT_EQ(back.stEntry[2].dwValue, 0x12345678u);
  // A record claiming 17 entries is refused and nothing is sent.
  cfg.byCount = 17;
  qvsim::clear_records(device_);
  EXPECT_FALSE(QVNET_SetDevConfig(login_, 17, 3, &cfg, sizeof cfg, kWait));
  EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_INVALID_ARG);
  EXPECT_TRUE(qvsim::setups(device_).empty());
}

TEST_F(StorageRecords, ChannelEntriesLadder) {
  std::vector<QVNET_DEV_CHANNEL_ENTRIES_CFG> all(16);
  uint32_t retLen = 0;
  ASSERT_TRUE(QVNET_GetDevConfig(login_, 17, -1, all.data(), 16 * 904, &retLen, kWait));
  EXPECT_EQ(retLen, 16u * 904);
  EXPECT_STREQ(all[15].szChannelName, "Camera 16");
  EXPECT_EQ(all[15].byCount, 2);
  EXPECT_EQ(all[15].byHeader[0], 0) << "not filled by the all-channel form";
  struct Case {
    Bytes block;
    bool ok;
  } cases[] = {{Bytes{4, 0}, false}, {Bytes(32, 0), true}, {Bytes(84, 0), false}};
  cases[1].block[1] = 0;
  cases[2].block[1] = 2;
  for (const Case& c : cases) {
    qvsim::put_config(device_, 34, 4, c.block);
    QVNET_DEV_CHANNEL_ENTRIES_CFG cfg;
    EXPECT_EQ(QVNET_GetDevConfig(login_, 17, 3, &cfg, sizeof cfg, &retLen, kWait) != FALSE, c.ok) << c.block.size();
    if (!c.ok) { EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_GETCFG_CMD17); }
  }
  // The all-channel write stops at the first failure.
  qvsim::put_config(device_, 34, 4, Bytes(84, 0));
  qvsim::clear_records(device_);
  EXPECT_FALSE(QVNET_SetDevConfig(login_, 17, -1, all.data(), 16 * 904, kWait));
  EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_GETCFG_CMD17);
  EXPECT_EQ(Setups(34).size(), 3u);
  qvsim::set_setup_status(device_, kConfigKind, 34, 1);
  EXPECT_FALSE(QVNET_SetDevConfig(login_, 17, 0, all.data(), 904, kWait));
  EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_SETCFG_CMD17);
}

// ---------------------------------------------------------------------------
// Commands 18 and 19

TEST_F(StorageRecords, SwitchesRoundTrip) {
  QVNET_DEV_QUALITY_POLICY_CFG q;
  QVNET_DEV_ENABLE_SWITCH_CFG e;
  uint32_t retLen = 0;
  ASSERT_TRUE(QVNET_GetDevConfig(login_, 18, -1, &q, sizeof q, &retLen, kWait));
  EXPECT_EQ(q.dwSize, 12u);
  EXPECT_EQ(q.dwEnable, 1u);
  EXPECT_EQ(q.dwPolicy, 1u);
  q.dwPolicy = 7;
  ASSERT_TRUE(QVNET_SetDevConfig(login_, 18, -1, &q, sizeof q, kWait));
  EXPECT_EQ(Block(133), Text("1::ImgQlty-First"));
  ASSERT_TRUE(QVNET_GetDevConfig(login_, 19, -1, &e, sizeof e, &retLen, kWait));
  EXPECT_EQ(e.dwSize, 8u);
  EXPECT_EQ(e.dwEnable, 1u);
  e.dwEnable = 2;
  ASSERT_TRUE(QVNET_SetDevConfig(login_, 19, -1, &e, sizeof e, kWait));
  EXPECT_EQ(Block(42), Text("1"));
  qvsim::put_config(device_, 42, 0, Bytes());
  EXPECT_FALSE(QVNET_GetDevConfig(login_, 19, -1, &e, sizeof e, &retLen, kWait));
  qvsim::set_setup_status(device_, kConfigKind, 133, 2);
  EXPECT_FALSE(QVNET_SetDevConfig(login_, 18, -1, &q, sizeof q, kWait));
  EXPECT_EQ(QVNET_GetLastError(), 0xFFFFFFFFu);
}

TEST(SwitchTexts, ParseAndBuild) {
  struct Case {
    const char* text;
    int32_t result;
    uint32_t enable, policy;
  } cases[] = {
      {"1::Fluency-First", 0, 1, 1}, {"0::Auto::x", 0, 0, 2},       {"1", 0, 0, 0},
      {"1::Unknown", 0, 1, 0},       {"1::12345678901234567890123456789012", -1, 1, 0},
      {"1:2::Auto", 0, 1, 2},        {"", -1, 0, 0},
  };
  for (const Case& c : cases) {
    QVNET_DEV_QUALITY_POLICY_CFG q = {};
    EXPECT_EQ(ParseQualityPolicyText(c.text, static_cast<uint32_t>(std::strlen(c.text)), &q), c.result) << c.text;
    EXPECT_EQ(q.dwEnable, c.enable) << c.text;
    EXPECT_EQ(q.dwPolicy, c.policy) << c.text;
  }
  QVNET_DEV_ENABLE_SWITCH_CFG e = {};
  EXPECT_EQ(ParseEnableText("5::x", 4, &e), 0);
  EXPECT_EQ(e.dwEnable, 1u);
  e = {};
  EXPECT_EQ(ParseEnableText(" 3", 2, &e), 0);
  EXPECT_EQ(e.dwEnable, 1u);
  char out[16];
  uint32_t length = sizeof out;
  const QVNET_DEV_QUALITY_POLICY_CFG q = {12, 1, 2};
  ASSERT_EQ(BuildQualityPolicyText(&q, out, &length), 0);
  EXPECT_EQ(std::string(out, length), "1::Auto");
  length = 4;
  EXPECT_EQ(BuildQualityPolicyText(&q, out, &length), -1) << "does not fit";
  EXPECT_EQ(BuildEnableText(nullptr, out, &length), -1);
}

}  // namespace
}  // namespace cfgtest

namespace cfgtest {
namespace {

// ---------------------------------------------------------------------------
// Command 20

TEST_F(StorageRecords, ChannelTextItems) {
  std::vector<QVNET_DEV_CHANNEL_TEXT_CFG> all(16);
  uint32_t retLen = 0;
  ASSERT_TRUE(QVNET_GetDevConfig(login_, 20, -1, all.data(), 16 * 4752, &retLen, kWait));
  EXPECT_EQ(retLen, 16u * 4752);
  EXPECT_EQ(all[0].nValue1, 10);
  EXPECT_EQ(all[0].nValue2, 20);
  EXPECT_EQ(all[0].nKind, 1);
  EXPECT_STREQ(all[0].szShortText, "Camera text 1");
  EXPECT_EQ(all[1].nKind, 2);
  EXPECT_STREQ(all[1].szLongText, "LONG/2");
  // The parser: the channel's own item, later items overwrite earlier ones.
  const char text[] = "1::10::20::1::abc&&2::5::6::2::xyz&&3::1::1::1::skip&&2::7::8::2::again";
  QVNET_DEV_CHANNEL_TEXT_CFG one = {};
  ASSERT_EQ(ParseChannelTextItems(text, sizeof text - 1, reinterpret_cast<uint8_t*>(&one), 1, 1), 0);
  EXPECT_EQ(one.nValue1, 7);
  EXPECT_STREQ(one.szLongText, "again");
  std::vector<QVNET_DEV_CHANNEL_TEXT_CFG> two(2);
  ASSERT_EQ(ParseChannelTextItems(text, sizeof text - 1, reinterpret_cast<uint8_t*>(two.data()), 2, -1), 0);
  EXPECT_STREQ(two[0].szShortText, "abc");
  EXPECT_EQ(two[1].nValue2, 8);
  // Writing two channels of a 2-channel device sends both items without a trailing "&&".
  qvsim::DeviceConfig dc;
  dc.address = "10.9.2.2";
  dc.channels = 2;
  qvsim::DeviceId id = 0;
  const LoginHandle small = AddDevice(dc, &id);
  two[0] = QVNET_DEV_CHANNEL_TEXT_CFG{4752, 20, 10, 1, "abc", ""};
  two[1] = QVNET_DEV_CHANNEL_TEXT_CFG{4752, 6, 5, 2, "", "xyz"};
  ASSERT_TRUE(QVNET_SetDevConfig(small, 20, -1, two.data(), 2 * 4752, kWait));
  EXPECT_EQ(BlockText(29, 0, id), "1::10::20::1::abc&&2::5::6::2::xyz");
  // A kind 0 in an all-channel write: nothing written.
  two[1].nKind = 0;
  qvsim::clear_records(id);
  EXPECT_FALSE(QVNET_SetDevConfig(small, 20, -1, two.data(), 2 * 4752, kWait));
  EXPECT_TRUE(qvsim::setups(id).empty());
  // A one-channel write of a long text that does not fit its payload: refused unsent.
  QVNET_DEV_CHANNEL_TEXT_CFG big = {};
  big.nKind = 2;
  std::memset(big.szLongText, 'L', 4200);
  EXPECT_FALSE(QVNET_SetDevConfig(small, 20, 1, &big, sizeof big, kWait));
  EXPECT_EQ(QVNET_GetLastError(), 0xFFFFFFFFu);
  EXPECT_TRUE(qvsim::setups(id).empty());
  big.szLongText[4000] = '\0';
  ASSERT_TRUE(QVNET_SetDevConfig(small, 20, 1, &big, sizeof big, kWait));
  // Without subtype 17 a read sends no block request.
  qvsim::put_sysinfo(device_, 17, Bytes{0, 0, 0, 0});
  qvsim::clear_records(device_);
  EXPECT_FALSE(QVNET_GetDevConfig(login_, 20, 0, all.data(), 4752, &retLen, kWait));
  for (const qvsim::RequestRecord& r : qvsim::requests(device_)) EXPECT_NE(r.type, 29u);
}

}  // namespace
}  // namespace cfgtest
