// Commands 21 and 22 (wireless settings and networks), 23 (auto-registration servers)
// and 24 (per-channel options) through the public API against the stand-in.
#include <cmath>

#include "config/dev_config_handlers.h"
#include "records_fixture.h"

namespace cfgtest {
namespace {

using WirelessRecords = RecordsTest;

TEST_F(WirelessRecords, WirelessSettingsRoundTrip) {
  QVNET_DEV_WIRELESS_CFG cfg;
  uint32_t retLen = 0;
  ASSERT_TRUE(QVNET_GetDevConfig(login_, 21, -1, &cfg, sizeof cfg, &retLen, kWait));
  EXPECT_EQ(retLen, 200u);
  EXPECT_STREQ(cfg.szName, "QVSIM-WLAN");
  EXPECT_EQ(cfg.dwKeyMode, 2u);
  EXPECT_STREQ(cfg.szKey[0], "key-one");
  EXPECT_STREQ(cfg.szKey[2], "");
  EXPECT_STREQ(cfg.szKey[3], "key-four");
  EXPECT_EQ(cfg.dwWord184, 3u);
  std::strcpy(cfg.szKey[2], "key-three");
  ASSERT_TRUE(QVNET_SetDevConfig(login_, 21, -1, &cfg, sizeof cfg, kWait));
  const Bytes b = Block(131);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(b.data() + 56)), "key-one&&key-two&&key-three&&key-four");
  // Key mode 5: the 128-byte field unchanged, "&&" and all.
  cfg.dwKeyMode = 5;
  std::memset(cfg.szKey, 0, sizeof cfg.szKey);
  std::strcpy(cfg.szKey[0], "raw&&key");
  ASSERT_TRUE(QVNET_SetDevConfig(login_, 21, -1, &cfg, sizeof cfg, kWait));
  QVNET_DEV_WIRELESS_CFG back;
  std::memset(&back, 0, sizeof back);
  ASSERT_TRUE(QVNET_GetDevConfig(login_, 21, -1, &back, sizeof back, &retLen, kWait));
  EXPECT_STREQ(back.szKey[0], "raw&&key");
  // A name of 36 characters is refused unsent.
  std::memset(cfg.szName, 'n', sizeof cfg.szName);
  qvsim::clear_records(device_);
  EXPECT_FALSE(QVNET_SetDevConfig(login_, 21, -1, &cfg, sizeof cfg, kWait));
  EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_INVALID_ARG);
  EXPECT_TRUE(qvsim::setups(device_).empty());
  // Keys that join to more than 127 characters are refused too.
  std::strcpy(cfg.szName, "ok");
  cfg.dwKeyMode = 1;
  for (auto& key : cfg.szKey) std::memset(key, 'k', 31), key[31] = '\0';
  EXPECT_FALSE(QVNET_SetDevConfig(login_, 21, -1, &cfg, sizeof cfg, kWait));
  EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_INVALID_ARG);
  qvsim::put_config(device_, 131, 0, Bytes(196, 0));
  EXPECT_FALSE(QVNET_GetDevConfig(login_, 21, -1, &cfg, sizeof cfg, &retLen, kWait));
  EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_GETCFG_CMD21);
}

TEST_F(WirelessRecords, NetworkListAndEntry) {
  QVNET_DEV_WIRELESS_LIST list;
  uint32_t retLen = 0;
  ASSERT_TRUE(QVNET_GetDevConfig(login_, 22, -1, &list, sizeof list, &retLen, kWait));
  EXPECT_EQ(retLen, 1184u);
  EXPECT_EQ(list.byCount, 3);
  EXPECT_STREQ(list.stEntry[2].szName, "network-3");
  EXPECT_EQ(static_cast<int32_t>(list.stEntry[2].dwWord1), -60);
  ASSERT_TRUE(QVNET_SetDevConfig(login_, 22, -1, &list.stEntry[1], sizeof list.stEntry[1], kWait));
  const Bytes b = Block(135);
  ASSERT_EQ(b.size(), 44u);
  EXPECT_STREQ(reinterpret_cast<const char*>(b.data()), "network-2");
  qvsim::put_config(device_, 135, 0, Bytes(15 * 44, 'a'));
  ASSERT_TRUE(QVNET_GetDevConfig(login_, 22, -1, &list, sizeof list, &retLen, kWait));
  EXPECT_EQ(list.byCount, 10);
  EXPECT_EQ(strnlen(list.stEntry[0].szName, 36), 35u) << "a device name is cut to its field";
  qvsim::put_config(device_, 135, 0, Bytes(45, 0));
  EXPECT_FALSE(QVNET_GetDevConfig(login_, 22, -1, &list, sizeof list, &retLen, kWait));
  EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_GETCFG_CMD22);
  // Without the support flag nothing goes out.
  qvsim::put_sysinfo(device_, 18, Bytes{2, 0, 0, 0});
  qvsim::clear_records(device_);
  EXPECT_FALSE(QVNET_GetDevConfig(login_, 22, -1, &list, sizeof list, &retLen, kWait));
  EXPECT_EQ(QVNET_GetLastError(), 0xFFFFFFFFu);
  EXPECT_FALSE(QVNET_SetDevConfig(login_, 22, -1, &list.stEntry[1], 92, kWait));
  for (const qvsim::RequestRecord& r : qvsim::requests(device_)) EXPECT_NE(r.type, 135u);
  EXPECT_TRUE(qvsim::setups(device_).empty());
}

TEST_F(WirelessRecords, AutoRegisterRoundTrip) {
  QVNET_DEV_AUTOREGISTER_CFG cfg;
  uint32_t retLen = 0;
  ASSERT_TRUE(QVNET_GetDevConfig(login_, 23, -1, &cfg, sizeof cfg, &retLen, kWait));
  EXPECT_EQ(retLen, 1136u);
  EXPECT_EQ(cfg.byCount, 2);
  EXPECT_STREQ(cfg.stServer[1].szAddress, "reg2.example.com");
  EXPECT_EQ(cfg.stServer[1].nPort, 7001);
  EXPECT_EQ(cfg.byFlag, 1);
  EXPECT_STREQ(cfg.szText, "site-A");
  // The device's count decides: a third entry of the caller is not written.
  cfg.byCount = 3;
  std::strcpy(cfg.stServer[2].szAddress, "reg3.example.com");
  cfg.stServer[0].nPort = 7100;
  std::strcpy(cfg.szText, "site-B");
  ASSERT_TRUE(QVNET_SetDevConfig(login_, 23, -1, &cfg, sizeof cfg, kWait));
  EXPECT_EQ(BlockText(241), "reg1.example.com::7100&&reg2.example.com::7001||1|site-B");
  // Refused unsent: an address of 32 characters.
  std::memset(cfg.stServer[0].szAddress, 'a', 32);
  qvsim::clear_records(device_);
  EXPECT_FALSE(QVNET_SetDevConfig(login_, 23, -1, &cfg, sizeof cfg, kWait));
  EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_INVALID_ARG);
  for (const qvsim::SetupRecord& r : qvsim::setups(device_)) EXPECT_NE(r.type, 241u);
  // Eleven servers: a bad reply with the flag and text filled.
  std::string eleven;
  for (int i = 0; i < 11; ++i) eleven += (i ? "&&" : "") + std::string("s::") + std::to_string(i);
  QVNET_DEV_AUTOREGISTER_CFG parsed = {};
  const std::string text = eleven + "||1";
  EXPECT_EQ(ParseAutoRegisterText(text.c_str(), text.size(), &parsed), E(QVNET_ERROR_BAD_REPLY));
  EXPECT_EQ(parsed.byFlag, 1);
  EXPECT_EQ(parsed.byCount, 0);
  // Without the ability group: -1.
  qvsim::put_sysinfo(device_, 26, Text("DHCP:1:RequestIP"));
  EXPECT_FALSE(QVNET_GetDevConfig(login_, 23, -1, &cfg, sizeof cfg, &retLen, kWait));
  EXPECT_EQ(QVNET_GetLastError(), 0xFFFFFFFFu);
}

TEST_F(WirelessRecords, ChannelOptionsRoundTrip) {
  std::vector<QVNET_DEV_CHANNEL_OPTION_CFG> all(16);
  uint32_t retLen = 0;
  ASSERT_TRUE(QVNET_GetDevConfig(login_, 24, -1, all.data(), 16 * 132, &retLen, kWait));
  EXPECT_EQ(retLen, 16u * 132);
  EXPECT_EQ(all[3].byOption[4], 7);
  EXPECT_EQ(all[3].byFlag, 1);
  EXPECT_EQ(all[3].bySwitch, 1);
  EXPECT_EQ(all[2].bySwitch, 0);
  EXPECT_EQ(all[3].fValue1, 4.5f);
  EXPECT_EQ(all[3].fValue2, -0.25f);
  QVNET_DEV_CHANNEL_OPTION_CFG one = all[2];
  one.bySwitch = 1;
  one.byFlag = 0;  // not written back
  const float nan = std::nanf("0x123");
  std::memcpy(&one.fValue2, &nan, 4);
  ASSERT_TRUE(QVNET_SetDevConfig(login_, 24, 2, &one, sizeof one, kWait));
  const std::vector<qvsim::SetupRecord> s = Setups(38);
  ASSERT_EQ(s.size(), 1u);
  ASSERT_EQ(s[0].data.size(), 3u * 128) << "blocks 0 to 2";
  EXPECT_EQ(s[0].data[2 * 128 + 5], 0x11);
  EXPECT_EQ(s[0].data[2 * 128 + 100], 0xD4);
  EXPECT_EQ(0, std::memcmp(s[0].data.data() + 2 * 128 + 12, &nan, 4)) << "floats bit for bit";
  // A set beyond the device's blocks is refused unsent.
  qvsim::put_config(device_, 38, 0, Bytes(2 * 128, 0));
  qvsim::clear_records(device_);
  EXPECT_FALSE(QVNET_SetDevConfig(login_, 24, 5, &one, sizeof one, kWait));
  EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_INVALID_ARG);
  EXPECT_TRUE(qvsim::setups(device_).empty());
  // A reply of 300 bytes: the get fails, the set returns 0 without writing.
  qvsim::put_config(device_, 38, 0, Bytes(300, 0));
  EXPECT_FALSE(QVNET_GetDevConfig(login_, 24, 1, &one, sizeof one, &retLen, kWait));
  EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_GETCFG_CMD24);
  EXPECT_TRUE(QVNET_SetDevConfig(login_, 24, 1, &one, sizeof one, kWait));
  EXPECT_TRUE(qvsim::setups(device_).empty());
}

}  // namespace
}  // namespace cfgtest
