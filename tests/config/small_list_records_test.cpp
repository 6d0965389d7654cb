// Commands 4, 8 and 10 (the small records) and 11, 12 and 14 (the text-list records)
// through the public API against the stand-in, and the list decoders on their own.
#include <atomic>
#include <thread>

#include "config/dev_config_handlers.h"
#include "records_fixture.h"

namespace cfgtest {
namespace {

using SmallRecords = RecordsTest;

TEST_F(SmallRecords, Cmd4And10RoundTripsWithoutReadBack) {
  QVNET_DEV_CMD4_CFG c4;
  QVNET_DEV_CMD10_CFG c10;
  uint32_t retLen = 0;
  ASSERT_TRUE(QVNET_GetDevConfig(login_, QVNET_DEV_CMD_CMD4_CFG, -1, &c4, sizeof c4, &retLen, kWait));
  EXPECT_EQ(retLen, 100u);
  EXPECT_EQ(c4.dwSize, 100u);
  EXPECT_EQ(c4.bySetting, 0x40);
  ASSERT_TRUE(QVNET_GetDevConfig(login_, QVNET_DEV_CMD_CMD10_CFG, -1, &c10, sizeof c10, &retLen, kWait));
  EXPECT_EQ(retLen, 20u);
  EXPECT_EQ(c10.bySetting[0], 0x68);
  EXPECT_EQ(c10.bySetting[2], 0x6A);
  c4.bySetting = 7;
  c10.bySetting[1] = 0xEE;
  qvsim::clear_records(device_);
  ASSERT_TRUE(QVNET_SetDevConfig(login_, 4, -1, &c4, sizeof c4, kWait));
  ASSERT_TRUE(QVNET_SetDevConfig(login_, 10, -1, &c10, sizeof c10, kWait));
  Bytes expected4(32, 0);
  expected4[0] = 7;
  EXPECT_EQ(Block(12), expected4) << "nothing of the device's block is kept";
  Bytes expected10(24, 0);
  expected10[8] = 0x68;
  expected10[9] = 0xEE;
  expected10[10] = 0x6A;
  EXPECT_EQ(Block(18), expected10);
  EXPECT_TRUE(qvsim::requests(device_).empty()) << "no read before the write";
  ASSERT_TRUE(QVNET_GetDevConfig(login_, 10, -1, &c10, sizeof c10, &retLen, kWait));
  EXPECT_EQ(c10.bySetting[1], 0xEE);
}

TEST_F(SmallRecords, SmallRecordLadder) {
  QVNET_DEV_CMD4_CFG c4;
  uint32_t retLen = 0;
  qvsim::put_config(device_, 12, 0, Bytes(28, 1));
  EXPECT_FALSE(QVNET_GetDevConfig(login_, 4, -1, &c4, sizeof c4, &retLen, kWait));
  EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_GETCFG_CMD4);
  qvsim::put_config(device_, 18, 0, Bytes(25, 1));
  QVNET_DEV_CMD10_CFG c10;
  EXPECT_FALSE(QVNET_GetDevConfig(login_, 10, -1, &c10, sizeof c10, &retLen, kWait));
  EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_GETCFG_CMD10);
  // Command 10 reports command 4's code for a refused write.
  qvsim::set_setup_status(device_, kConfigKind, 18, 1);
  EXPECT_FALSE(QVNET_SetDevConfig(login_, 10, -1, &c10, sizeof c10, kWait));
  EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_SETCFG_CMD4);
  EXPECT_FALSE(QVNET_SetDevConfig(login_, 4, -1, &c4, sizeof c4 - 1, kWait));
  EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_INVALID_ARG);
}

TEST_F(SmallRecords, ClockThroughCommand8) {
  QVNET_DEV_TIME_CFG t;
  uint32_t retLen = 0;
  ASSERT_TRUE(QVNET_GetDevConfig(login_, QVNET_DEV_CMD_TIME_CFG, -1, &t, sizeof t, &retLen, kWait));
  EXPECT_EQ(retLen, 24u);
  EXPECT_EQ(t.stTime.dwYear, 2026u);
  EXPECT_EQ(t.stTime.dwMonth, 12u);
  t.stTime.dwHour = 7;
  ASSERT_TRUE(QVNET_SetDevConfig(login_, 8, -1, &t, sizeof t, kWait));
  ASSERT_TRUE(qvsim::flush(device_));
  QVNET_DEV_TIME_CFG back;
  ASSERT_TRUE(QVNET_GetDevConfig(login_, 8, -1, &back, sizeof back, &retLen, kWait));
  EXPECT_EQ(back.stTime.dwHour, 7u);
  qvsim::set_fault(device_, chan_query, qvsim::Fault{true});
  EXPECT_FALSE(QVNET_GetDevConfig(login_, 8, -1, &back, sizeof back, &retLen, kWait));
  EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_GETCFG_TIME);
  qvsim::set_fault(device_, chan_setup, qvsim::Fault{true});
  EXPECT_FALSE(QVNET_SetDevConfig(login_, 8, -1, &t, sizeof t, kWait));
  EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_SETCFG_TIME);
}

TEST_F(SmallRecords, Cmd11RoundTrip) {
  QVNET_DEV_CMD11_CFG cfg;
  uint32_t retLen = 0;
  ASSERT_TRUE(QVNET_GetDevConfig(login_, QVNET_DEV_CMD_CMD11_CFG, -1, &cfg, sizeof cfg, &retLen, kWait));
  EXPECT_EQ(retLen, 1256u);
  EXPECT_EQ(cfg.dwCount, 3u);
  EXPECT_EQ(cfg.stEntry[0].dwFlag, 1u);
  EXPECT_EQ(cfg.stEntry[0].dwValue4, 7u);
  EXPECT_EQ(cfg.stEntry[0].dwValue8, 5u);
  EXPECT_EQ(cfg.stEntry[1].dwFlag, 0u);
  EXPECT_EQ(cfg.stEntry[1].dwValue4, 8u);
  EXPECT_EQ(cfg.stEntry[1].dwValue8, 6u);
  cfg.stEntry[1].dwFlag = 9;
  cfg.dwCount = 2;
  ASSERT_TRUE(QVNET_SetDevConfig(login_, 11, -1, &cfg, sizeof cfg, kWait));
  EXPECT_EQ(BlockText(30, 1), "0::5::1::7&&1::6::1::8");
  cfg.dwCount = 0;
  qvsim::clear_records(device_);
  EXPECT_FALSE(QVNET_SetDevConfig(login_, 11, -1, &cfg, sizeof cfg, kWait));
  EXPECT_EQ(QVNET_GetLastError(), 0xFFFFFFFFu);
  EXPECT_EQ(Setups(30).size(), 0u);
  std::string seventeen;
  for (int i = 0; i < 17; ++i) seventeen += (i ? "&&" : "") + std::to_string(i) + "::1::1::1";
  qvsim::put_config(device_, 30, 1, Text(seventeen));
  EXPECT_FALSE(QVNET_GetDevConfig(login_, 11, -1, &cfg, sizeof cfg, &retLen, kWait));
  EXPECT_EQ(QVNET_GetLastError(), 0xFFFFFFFFu);
  qvsim::put_config(device_, 30, 1, Bytes());
  EXPECT_FALSE(QVNET_GetDevConfig(login_, 11, -1, &cfg, sizeof cfg, &retLen, kWait));
  EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_GETCFG_CMD11);
}

TEST_F(SmallRecords, Cmd12RoundTripAndTheTenthField) {
  static QVNET_DEV_CMD12_CFG cfg;
  uint32_t retLen = 0;
  ASSERT_TRUE(QVNET_GetDevConfig(login_, QVNET_DEV_CMD_CMD12_CFG, -1, &cfg, sizeof cfg, &retLen, kWait));
  EXPECT_EQ(retLen, 18888u);
  ASSERT_EQ(cfg.dwCount, 2u);
  EXPECT_EQ(cfg.stEntry[0].dwField0, 1u);
  EXPECT_STREQ(cfg.stEntry[0].szField3, "/records");
  EXPECT_EQ(cfg.stEntry[0].dwField4, 21u);
  EXPECT_STREQ(cfg.stEntry[0].szField5, "Entrance");
  EXPECT_STREQ(cfg.stEntry[0].szField8, "pass") << "after eight fields the tail is field 8";
  EXPECT_STREQ(cfg.stEntry[1].szField8, "");
  EXPECT_EQ(reckit::AbilityFlags(login_) & 8, 0u) << "nine fields: no tenth";
  std::strcpy(cfg.stEntry[1].szField6, "weekly");
  cfg.stEntry[1].dwField1 = 5;
  ASSERT_TRUE(QVNET_SetDevConfig(login_, 12, -1, &cfg, sizeof cfg, kWait));
  EXPECT_EQ(BlockText(140),
            "1&&1&&ftp&&/records&&21&&Entrance&&upload&&user&&pass::2&&1&&smb&&/share&&445&&Archive&&weekly&&guest&&");
  // A device with the tenth field: later writes carry it on every entry.
  qvsim::put_config(device_, 140, 0, Text("1&&0&&a&&b&&2&&c&&d&&e&&f&&77"));
  ASSERT_TRUE(QVNET_GetDevConfig(login_, 12, -1, &cfg, sizeof cfg, &retLen, kWait));
  EXPECT_EQ(cfg.stEntry[0].dwField9, 77u);
  EXPECT_EQ(reckit::AbilityFlags(login_) & 8, 8u);
  cfg.dwCount = 2;
  cfg.stEntry[1] = cfg.stEntry[0];
  cfg.stEntry[1].dwField9 = 3;
  ASSERT_TRUE(QVNET_SetDevConfig(login_, 12, -1, &cfg, sizeof cfg, kWait));
  EXPECT_EQ(BlockText(140), "1&&0&&a&&b&&2&&c&&d&&e&&f&&77::1&&0&&a&&b&&2&&c&&d&&e&&f&&3");
  cfg.dwCount = 0;
  qvsim::clear_records(device_);
  EXPECT_TRUE(QVNET_SetDevConfig(login_, 12, -1, &cfg, sizeof cfg, kWait));
  EXPECT_EQ(Setups(140).size(), 0u);
}

TEST(Cmd12Text, DecodingRules) {
  static QVNET_DEV_CMD12_CFG cfg;
  struct Case {
    std::string text;
    int32_t result;
    uint32_t count;
  } cases[] = {
      {"1&&1&&a&&b&&2&&c&&d&&e&&f", 0, 1},
      {"1&&1&&a&&b&&2&&c&&d&&e&&f::", -1, 1},                       // empty last entry
      {"1&&1&&a&&" + std::string(256, 'x') + "&&2&&c&&d&&e&&f", -1, 0},  // field 3 at its limit
      {"1&&1&&a&&b&&2&&c&&d&&e&&f&&9&&", -1, 0},                    // a tenth field followed by "&&"
      {"", 0, 0},
  };
  for (const Case& c : cases) {
    std::memset(&cfg, 0, sizeof cfg);
    bool tenth = false;
    EXPECT_EQ(DecodeCmd12Text(c.text.c_str(), c.text.size(), &cfg, &tenth), c.result) << c.text;
    if (c.result == 0) { EXPECT_EQ(cfg.dwCount, c.count) << c.text; }
  }
  std::string many;
  for (int i = 0; i < 25; ++i) many += (i ? "::" : "") + std::to_string(i) + "&&0&&a&&b&&2&&c&&d&&e&&f";
  bool tenth = false;
  ASSERT_EQ(DecodeCmd12Text(many.c_str(), many.size(), &cfg, &tenth), 0);
  EXPECT_EQ(cfg.dwCount, 20u);
  EXPECT_EQ(cfg.stEntry[19].dwField0, 19u);
  // An entry that cannot fit 400 bytes ends the building.
  std::memset(&cfg, 0, sizeof cfg);
  cfg.dwCount = 1;
  std::memset(cfg.stEntry[0].szField3, 'x', 255);
  std::memset(cfg.stEntry[0].szField5, 'y', 255);
  char out[4000];
  int32_t result = 0;
  EXPECT_EQ(EncodeCmd12Text(&cfg, false, out, sizeof out, &result), 0u);
  EXPECT_EQ(result, -1);
}

TEST_F(SmallRecords, Cmd14RoundTrip) {
  QVNET_DEV_CMD14_CFG cfg;
  uint32_t retLen = 0;
  ASSERT_TRUE(QVNET_GetDevConfig(login_, QVNET_DEV_CMD_CMD14_CFG, -1, &cfg, sizeof cfg, &retLen, kWait));
  EXPECT_EQ(retLen, 344u);
  EXPECT_EQ(cfg.dwEnable, 1u);
  EXPECT_EQ(cfg.dwField1, 25u);
  EXPECT_STREQ(cfg.szField2, "smtp&&");
  EXPECT_EQ(cfg.wField3, 587);
  EXPECT_EQ(cfg.dwField4, 300u);
  EXPECT_STREQ(cfg.szField5, "alarm@example.com");
  EXPECT_STREQ(cfg.szField6, "ops@example.com");
  EXPECT_STREQ(cfg.szField9, "QV Alarm");
  cfg.dwEnable = 7;
  ASSERT_TRUE(QVNET_SetDevConfig(login_, 14, -1, &cfg, sizeof cfg, kWait));
  EXPECT_EQ(BlockText(36), "1::25::smtp&&::587::300::alarm@example.com::ops@example.com::::::QV Alarm");
  struct Case {
    std::string text;
    int32_t result;
    const char* field9;
  } cases[] = {
      {"1::2::a::3::4::b::c::x::y::tail", 0, "tail"},
      {"1::2::a::3::4::b::c::x", 0, ""},
      {"1::2::" + std::string(16, 'a') + "::3", -1, ""},
      {"1::2::a::3::4::b::c::x::y::z::w", 0, ""},     // ten fields before the tail: ignored
      {"1::2::a::3::4::b::c::x::y::z::w::", -1, ""},  // an eleventh field
  };
  for (const Case& c : cases) {
    std::memset(&cfg, 0, sizeof cfg);
    EXPECT_EQ(DecodeCmd14Text(c.text.c_str(), c.text.size(), &cfg), c.result) << c.text;
    EXPECT_STREQ(cfg.szField9, c.field9) << c.text;
  }
}

}  // namespace
}  // namespace cfgtest

namespace cfgtest {
namespace {

// Command 12 reads (which set capability bit 3) racing channel-name reads of a device
// in the list form (which set bit 1): both bits stay.
TEST_F(SmallRecords, TenthFieldAndNameListBitsSurviveRacingReads) {
  for (int round = 0; round < 4; ++round) {
    qvsim::DeviceConfig dc;
    dc.address = "10.9.4." + std::to_string(round + 1);
    dc.channels = 4;
    qvsim::DeviceId id = 0;
    const LoginHandle login = AddDevice(dc, &id);
    ASSERT_NE(login, 0);
    qvsim::seed_device_config(id);
    qvsim::put_block(id, qvsim::kSimKindChannelNames, 0, 0, Text("A&&B&&C&&D"), 1);
    qvsim::put_config(id, 140, 0, Text("1&&0&&a&&b&&2&&c&&d&&e&&f&&77"));
    std::atomic<int> failures{0};
    std::thread names([&] {
      for (int i = 0; i < 10; ++i) {
        char buffer[512];
        int32_t count = 0;
        if (!QVNET_QueryChannelName(login, buffer, sizeof buffer, &count, kWait)) ++failures;
      }
    });
    std::thread lists([&] {
      static thread_local QVNET_DEV_CMD12_CFG cfg;
      for (int i = 0; i < 10; ++i) {
        uint32_t retLen = 0;
        if (!QVNET_GetDevConfig(login, 12, -1, &cfg, sizeof cfg, &retLen, kWait)) ++failures;
      }
    });
    names.join();
    lists.join();
    EXPECT_EQ(failures.load(), 0);
    EXPECT_EQ(reckit::AbilityFlags(login) & 0xA, 0xAu);
  }
}

}  // namespace
}  // namespace cfgtest
