// The numbers of the configuration texts a device sends, read within the range of the
// field they go to: a value beyond its field neither wraps into another value nor
// overflows, and a text without a number gets the field's rule (0, or a refused
// reply where the text is malformed without it).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "config/dev_config_handlers.h"
#include "config/dev_config_net_text.h"
#include "config/record_kit.h"
#include "core/last_error.h"

namespace {

constexpr int32_t E(uint32_t code) { return static_cast<int32_t>(code); }

TEST(DeviceNumbers, ListRecordsKeepTheirFieldsWidths) {
  // Command 14: 11 digits are beyond 32 bits, 70000 and -1 beyond a u16; -1 in a
  // 32-bit field is its unsigned form, as the device may write either.
  QVNET_DEV_CMD14_CFG c14;
  std::memset(&c14, 0, sizeof c14);
  const std::string t14 = "1::99999999999::ab::70000::-1::x::y";
  ASSERT_EQ(DecodeCmd14Text(t14.c_str(), t14.size(), &c14), 0);
  EXPECT_EQ(c14.dwEnable, 1u);
  EXPECT_EQ(c14.dwField1, 0u);
  EXPECT_EQ(c14.wField3, 0u);
  EXPECT_EQ(c14.dwField4, 0xFFFFFFFFu);
  const std::string negative = "4294967296::4294967295::ab::-1::12abc::x::y";
  ASSERT_EQ(DecodeCmd14Text(negative.c_str(), negative.size(), &c14), 0);
  EXPECT_EQ(c14.dwEnable, 1u) << "a switch beyond 32 bits is still on";
  EXPECT_EQ(c14.dwField1, 0xFFFFFFFFu);
  EXPECT_EQ(c14.wField3, 0u);
  EXPECT_EQ(c14.dwField4, 12u) << "the leading digits";

  // Command 12, one entry of ten fields.
  QVNET_DEV_CMD12_CFG c12;
  std::memset(&c12, 0, sizeof c12);
  bool tenth = false;
  const std::string t12 = "99999999999&&4294967296&&a&&b&&-1&&e&&f&&g&&h&&70000000000";
  ASSERT_EQ(DecodeCmd12Text(t12.c_str(), t12.size(), &c12, &tenth), 0);
  ASSERT_TRUE(tenth);
  EXPECT_EQ(c12.stEntry[0].dwField0, 0u);
  EXPECT_EQ(c12.stEntry[0].dwField1, 1u);
  EXPECT_EQ(c12.stEntry[0].dwField4, 0xFFFFFFFFu);
  EXPECT_EQ(c12.stEntry[0].dwField9, 0u);

  // Command 19's switch.
  QVNET_DEV_ENABLE_SWITCH_CFG sw = {};
  ASSERT_EQ(ParseEnableText("4294967296", 10, &sw), 0);
  EXPECT_EQ(sw.dwEnable, 1u);
}

TEST(DeviceNumbers, ChannelTextItemsTakeOnlyChannelNumbers) {
  // A channel number beyond 32 bits names no channel (it would wrap to channel 1).
  const std::string text = "1::99999999999::-5::1::abc&&4294967297::7::7::1::wrong";
  QVNET_DEV_CHANNEL_TEXT_CFG one;
  std::memset(&one, 0, sizeof one);
  ASSERT_EQ(ParseChannelTextItems(text.c_str(), text.size(), reinterpret_cast<uint8_t*>(&one), 1, -1), 0);
  EXPECT_EQ(one.nValue1, 0);
  EXPECT_EQ(one.nValue2, -5);
  EXPECT_EQ(one.nKind, 1);
  EXPECT_STREQ(one.szShortText, "abc");
}

TEST(DeviceNumbers, ServerAndTimeTexts) {
  QVNET_DEV_TEXT_SERVER_CFG server;
  ASSERT_EQ(ParseTextServerCfg("a:70000|b:65535&&w1&&w2&&w3&&w4&&w5&&w6&&w7&&k8&&k9&&k10&&true&&true&&65537&&true",
                               &server),
            0);
  EXPECT_EQ(server.wPort1, 0u);
  EXPECT_EQ(server.wPort2, 65535u);
  EXPECT_EQ(server.wNumber, 0u);

  // The time text: a value that is no number within its field makes it malformed.
  // The 32-bit fields take what the set writes (signed) back.
  struct Case {
    const char* text;
    int32_t result;
    uint32_t port, interval;
    int32_t zone;
  } cases[] = {
      {"Port:123\r\nUpdateInterval:4294967295\r\nTimeZone:-12\r\n\r\n", 0, 123, 0xFFFFFFFFu, -12},
      {"Port:70000\r\nUpdateInterval:-1\r\nTimeZone:2147483647\r\n", 0, 70000, 0xFFFFFFFFu, 2147483647},
      {"Port:99999999999\r\n", -1, 0, 0, 0},
      {"Port:\r\n", -1, 0, 0, 0},
      {"UpdateInterval:abc\r\n", -1, 0, 0, 0},
      {"UpdateInterval:4294967296\r\n", -1, 0, 0, 0},
      {"TimeZone:2147483648\r\n", -1, 0, 0, 0},
      {"TimeZone:8h\r\n", -1, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    QVNET_DEV_NETTIME_CFG t;
    std::memset(&t, 0, sizeof t);
    EXPECT_EQ(ParseNetTimeText(c.text, std::strlen(c.text), &t), c.result);
    EXPECT_EQ(t.dwPort, c.port);
    EXPECT_EQ(t.dwInterval, c.interval);
    EXPECT_EQ(t.nTimeZone, c.zone);
  }
}

TEST(DeviceNumbers, MobileDialValuesAndTimeSections) {
  QVNET_DEV_3G_CFG cfg;
  std::memset(&cfg, 0, sizeof cfg);
  EXPECT_EQ(ParseMobileDialText("iEnable:on\r\n", &cfg), E(QVNET_ERROR_GETCFG_3G)) << "the required switch";
  std::memset(&cfg, 0, sizeof cfg);
  ASSERT_EQ(ParseMobileDialText("iEnable:1\r\nTypeMask:99999999999\r\niNetType:2147483648\r\niKeepLive:-3\r\n"
                                "TimeSection:300 25:61:257-1:2:3\r\nTimeSection:1 0:0:0-23:59:59\r\n",
                                &cfg),
            0);
  EXPECT_EQ(cfg.iEnable, 1);
  EXPECT_EQ(cfg.dwTypeMask, 0u);
  EXPECT_EQ(cfg.iNetType, 0);
  EXPECT_EQ(cfg.iKeepLive, -3);
  const QVNET_3G_TIME_SECTION& s = cfg.stSection[0][0];
  EXPECT_EQ(s.byFlag, 0) << "300 is no byte";
  EXPECT_EQ(s.byBeginHour, 25);
  EXPECT_EQ(s.byBeginMinute, 61);
  EXPECT_EQ(s.byBeginSecond, 0) << "257 is no byte";
  EXPECT_EQ(s.byEndSecond, 3);
  EXPECT_EQ(cfg.stSection[0][1].byFlag, 1);
  EXPECT_EQ(cfg.stSection[0][1].byEndMinute, 59);
}

TEST(DeviceNumbers, NetworkCardsServicesAndServerTexts) {
  NetCardList cards;
  cards.count = 1;
  std::strcpy(cards.cards[0].name, "eth0");
  const char routes[] = "eth0,257,-1,MAC&&eth0";
  ASSERT_EQ(ParseDefaultInterfaceText(routes, sizeof routes, &cards), 0);
  EXPECT_EQ(cards.cards[0].route0, 0);
  EXPECT_EQ(cards.cards[0].route1, 0);
  const char dhcp[] = "eth0::257";
  ParseAddressAssignmentText(dhcp, sizeof dhcp, &cards);
  EXPECT_EQ(cards.cards[0].dhcp, 0);
  EXPECT_EQ(cards.cards[0].dhcpListed, 1);

  QVNET_NET_SERVICE service;
  std::memset(&service, 0, sizeof service);
  const std::string block = std::string(4, '\0') + "a&&b&&c&&70000";
  char out[64] = {};
  EXPECT_EQ(DecodeNetService(1, reinterpret_cast<const uint8_t*>(block.data()), block.size() + 1, &service, out,
                             sizeof out, cards),
            0);
  EXPECT_EQ(service.wPort, 0u);

  QVNET_NET_SERVER_TEXT text;
  std::memset(&text, 0, sizeof text);
  const char serverText[] = "host:70000&&1&&2&&3&&4&&5&&6&&7&&&&&&";
  EXPECT_EQ(DecodeServerText(serverText, std::strlen(serverText), &text), 0);
  EXPECT_STREQ(text.szName, "host");
  EXPECT_EQ(text.wPort, 0u);
  EXPECT_STREQ(text.szField7, "7") << "the fields after the port are still read";
}

TEST(DeviceNumbers, PositionalDecimalFields) {
  struct {
    uint16_t port;
    uint8_t small;
  } rec;
  const reckit::TextField fields[] = {
      {0, 0, 2, 8, reckit::TextConv::kDecimal16},
      {1, 2, 1, 8, reckit::TextConv::kDecimal8},
  };
  std::memset(&rec, 0x5A, sizeof rec);
  ASSERT_TRUE(reckit::DecodeTextFields(fields, 2, reckit::SplitWords("70000&&257", 40, "&&"),
                                       reinterpret_cast<uint8_t*>(&rec), sizeof rec));
  EXPECT_EQ(rec.port, 0u);
  EXPECT_EQ(rec.small, 0u);
  ASSERT_TRUE(reckit::DecodeTextFields(fields, 2, reckit::SplitWords("65535&&255", 40, "&&"),
                                       reinterpret_cast<uint8_t*>(&rec), sizeof rec));
  EXPECT_EQ(rec.port, 65535u);
  EXPECT_EQ(rec.small, 255u);
}

}  // namespace
