// Commands 26 (sniffer groups), 27 (the word-list server text), 28 (name servers) and
// 29 (network time, both forms) through the public API against the stand-in, and the
// text parsers and builders on their own.
#include "config/dev_config_handlers.h"
#include "records_fixture.h"

namespace cfgtest {
namespace {

using NetServices = RecordsTest;

TEST_F(NetServices, SnifferGroupsRoundTrip) {
  static QVNET_DEV_SNIFFER_GROUP_CFG cfg;
  uint32_t retLen = 0;
  ASSERT_TRUE(QVNET_GetDevConfig(login_, 26, -1, &cfg, sizeof cfg, &retLen, kWait));
  EXPECT_EQ(retLen, 4980u);
  EXPECT_EQ(cfg.dwSize, 4980u);
  EXPECT_STREQ(cfg.stGroup[2].szAddress1, "192.168.2.12");
  EXPECT_EQ(cfg.stGroup[2].dwWord2, 9002u);
  EXPECT_EQ(cfg.stGroup[3].stFrame[5].byHead[0], 6);
  EXPECT_STREQ(cfg.stGroup[1].stFrame[4].stContent[3].szText, "frame4-3");
  EXPECT_EQ(cfg.stGroup[1].dwWord4, 6u);
  const Bytes before = Block(15);
  std::strcpy(cfg.stGroup[0].szAddress2, "");
  std::strcpy(cfg.stGroup[0].stFrame[0].stContent[0].szText, "changed");
  ASSERT_TRUE(QVNET_SetDevConfig(login_, 26, -1, &cfg, sizeof cfg, kWait));
  const Bytes after = Block(15);
  EXPECT_EQ(Bytes(after.begin() + 8, after.begin() + 12), (Bytes{255, 255, 255, 255}));
  EXPECT_STREQ(reinterpret_cast<const char*>(after.data() + 188 + 16), "changed");
  EXPECT_EQ(after[16], before[16]) << "kept as read";
  // A 4620-byte reply: the get fails, the set returns 0 without writing.
  qvsim::put_config(device_, 15, 0, Bytes(4620, 0));
  qvsim::clear_records(device_);
  EXPECT_FALSE(QVNET_GetDevConfig(login_, 26, -1, &cfg, sizeof cfg, &retLen, kWait));
  EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_BAD_REPLY);
  EXPECT_TRUE(QVNET_SetDevConfig(login_, 26, -1, &cfg, sizeof cfg, kWait));
  EXPECT_TRUE(qvsim::setups(device_).empty());
  qvsim::put_sysinfo(device_, 26, Text("FTP:1:Record"));
  EXPECT_FALSE(QVNET_GetDevConfig(login_, 26, -1, &cfg, sizeof cfg, &retLen, kWait));
  EXPECT_EQ(QVNET_GetLastError(), 0xFFFFFFFFu);
}

TEST_F(NetServices, TextServerWordLists) {
  struct Case {
    std::string device;
    const char* expectedWrite;
    uint8_t switch1, switch2;
  } cases[] = {
      {"a.example:80|b.example:81&&w1&&w2&&w3&&w4&&w5&&w6&&w7&&k8&&k9&&k10&&TRUE&&False&&7&&true&&FALSE",
       "a.example:80|extra:81&&w1&&w2&&w3&&w4&&w5&&w6&&w7&&k8&&k9&&k10&&true&&false&&7&&true&&false", 1, 0},
      {"a.example:80&&w1&&w2&&w3&&w4&&w5&&w6&&w7&&k8&&k9&&k10&&FaLsE",
       "a.example:80&&w1&&w2&&w3&&w4&&w5&&w6&&w7&&k8&&k9&&k10&&false", 0, 255},
      // A port beyond 16 bits is no port: read as 0, not cut to 4464.
      {"a.example:70000&&w1&&w2&&w3&&w4&&w5&&w6&&w7&&k8", "a.example:0&&w1&&w2&&w3&&w4&&w5&&w6&&w7&&k8", 1, 255},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.device);
    qvsim::put_config(device_, 11, 0, Text(c.device));
    QVNET_DEV_TEXT_SERVER_CFG cfg;
    uint32_t retLen = 0;
    ASSERT_TRUE(QVNET_GetDevConfig(login_, 27, -1, &cfg, sizeof cfg, &retLen, kWait));
    EXPECT_EQ(retLen, 1382u);
    EXPECT_EQ(cfg.bySwitch1, c.switch1);
    EXPECT_EQ(cfg.bySwitch2, c.switch2);
    EXPECT_STREQ(cfg.szWord4, "w4");
    // A second server in the record is not written to a device text without one.
    std::strcpy(cfg.szAddress2, "extra");
    ASSERT_TRUE(QVNET_SetDevConfig(login_, 27, -1, &cfg, sizeof cfg, kWait));
    EXPECT_EQ(BlockText(11), c.expectedWrite);
  }
  // A rebuilt text over 1023 bytes is refused unsent.
  qvsim::put_config(device_, 11, 0, Text(cases[0].device));
  QVNET_DEV_TEXT_SERVER_CFG big;
  std::memset(&big, 'x', sizeof big);
  big.wPort1 = 1;
  qvsim::clear_records(device_);
  EXPECT_FALSE(QVNET_SetDevConfig(login_, 27, -1, &big, sizeof big, kWait));
  EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_INVALID_ARG);
  EXPECT_TRUE(qvsim::setups(device_).empty());
  qvsim::put_config(device_, 11, 0, Bytes());
  EXPECT_FALSE(QVNET_SetDevConfig(login_, 27, -1, &big, sizeof big, kWait));
  EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_SETCFG_CMD27);
}

TEST_F(NetServices, NameServers) {
  QVNET_DEV_DNS_CFG cfg;
  uint32_t retLen = 0;
  ASSERT_TRUE(QVNET_GetDevConfig(login_, 28, -1, &cfg, sizeof cfg, &retLen, kWait));
  EXPECT_EQ(retLen, 288u);
  EXPECT_STREQ(cfg.szPrimary, "192.168.1.1");
  EXPECT_STREQ(cfg.szSecondary, "8.8.8.8");
  std::strcpy(cfg.szSecondary, "1.1.1.1");
  ASSERT_TRUE(QVNET_SetDevConfig(login_, 28, -1, &cfg, sizeof cfg, kWait));
  EXPECT_EQ(BlockText(40), "PrimaryIp=192.168.1.1::SecondaryIp=1.1.1.1::TTL=300");
  qvsim::put_config(device_, 40, 0, Text("primaryip=10.0.0.1::SECONDARYIP=10.0.0.2"));
  ASSERT_TRUE(QVNET_GetDevConfig(login_, 28, -1, &cfg, sizeof cfg, &retLen, kWait));
  EXPECT_STREQ(cfg.szPrimary, "10.0.0.1");
  ASSERT_TRUE(QVNET_SetDevConfig(login_, 28, -1, &cfg, sizeof cfg, kWait));
  EXPECT_EQ(BlockText(40), "PrimaryIp=10.0.0.1::SecondaryIp=10.0.0.2");
  qvsim::put_config(device_, 40, 0, Text("PrimaryIp=10.0.0.1"));
  EXPECT_FALSE(QVNET_GetDevConfig(login_, 28, -1, &cfg, sizeof cfg, &retLen, kWait));
  EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_BAD_REPLY);
  EXPECT_FALSE(QVNET_SetDevConfig(login_, 28, -1, &cfg, sizeof cfg, kWait));
  EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_BAD_REPLY);
}

TEST_F(NetServices, NetTimeBinaryForm) {
  QVNET_DEV_NETTIME_CFG cfg;
  uint32_t retLen = 0;
  ASSERT_TRUE(QVNET_GetDevConfig(login_, 29, -1, &cfg, sizeof cfg, &retLen, kWait));
  EXPECT_EQ(retLen, 308u);
  EXPECT_EQ(cfg.dwForm, 0u);
  EXPECT_EQ(cfg.nEnable, 1);
  EXPECT_EQ(cfg.dwPort, 123u);
  EXPECT_STREQ(cfg.szAddress, "192.168.1.5");
  EXPECT_EQ(cfg.nTimeZone, 8);
  cfg.nEnable = -1;
  std::strcpy(cfg.szAddress, "10.1.2.3");
  ASSERT_TRUE(QVNET_SetDevConfig(login_, 29, -1, &cfg, sizeof cfg, kWait));
  const Bytes b = Block(19);
  ASSERT_EQ(b.size(), 16u);
  EXPECT_EQ(b[0], 1);
  EXPECT_EQ(Bytes(b.begin() + 4, b.begin() + 8), (Bytes{10, 1, 2, 3}));
  Bytes ff = b;
  ff[0] = 0xFF;
  qvsim::put_config(device_, 19, 0, ff);
  ASSERT_TRUE(QVNET_GetDevConfig(login_, 29, -1, &cfg, sizeof cfg, &retLen, kWait));
  EXPECT_EQ(cfg.nEnable, -1);
  qvsim::put_sysinfo(device_, 26, Text("NTP:3:AdjustSysTime"));
  EXPECT_FALSE(QVNET_GetDevConfig(login_, 29, -1, &cfg, sizeof cfg, &retLen, kWait));
  EXPECT_FALSE(QVNET_SetDevConfig(login_, 29, -1, &cfg, sizeof cfg, kWait));
  EXPECT_EQ(QVNET_GetLastError(), 0xFFFFFFFFu);
}

TEST_F(NetServices, NetTimeTextForm) {
  qvsim::DeviceConfig dc;
  dc.address = "10.9.3.2";
  dc.ntp_form = 2;
  qvsim::DeviceId id = 0;
  const LoginHandle login = AddDevice(dc, &id);
  QVNET_DEV_NETTIME_CFG cfg;
  uint32_t retLen = 0;
  ASSERT_TRUE(QVNET_GetDevConfig(login, 29, -1, &cfg, sizeof cfg, &retLen, kWait));
  EXPECT_EQ(cfg.dwForm, 1u);
  EXPECT_STREQ(cfg.szHost, "pool.ntp.org");
  EXPECT_STREQ(cfg.szAddress, "");
  EXPECT_EQ(cfg.dwInterval, 60u);
  EXPECT_EQ(cfg.nTimeZone, 8);
  cfg.nEnable = 0;
  cfg.nTimeZone = -5;
  ASSERT_TRUE(QVNET_SetDevConfig(login, 29, -1, &cfg, sizeof cfg, kWait));
  EXPECT_EQ(BlockText(19, 0, id), "Enable:false\r\nHost:pool.ntp.org\r\nPort:123\r\nUpdateInterval:60\r\nTimeZone:-5\r\n\r\n");
  // "TimeZone" survives a text without the final empty line; odd values leave the switch.
  const char text[] = "Enable:TRUE\r\nHost:h\r\nTimeZone:3";
  QVNET_DEV_NETTIME_CFG parsed = {};
  ASSERT_EQ(ParseNetTimeText(text, sizeof text - 1, &parsed), 0);
  EXPECT_EQ(parsed.nEnable, 1);
  EXPECT_EQ(parsed.nTimeZone, 3);
  parsed = {};
  EXPECT_EQ(ParseNetTimeText("Enable:maybe\r\n\r\n", 16, &parsed), 0);
  EXPECT_EQ(parsed.nEnable, 0);
  EXPECT_EQ(ParseNetTimeText("Enable\r\n", 8, &parsed), -1);
}

}  // namespace
}  // namespace cfgtest
