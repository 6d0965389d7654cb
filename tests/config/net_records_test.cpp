// Command 2 (the network record) and command 34 (the server link) through
// QVNET_GetDevConfig / QVNET_SetDevConfig against the stand-in: where each field
// comes from, what a write sends and keeps, and a get after the set; the card lists,
// the service texts, the three network block sizes and the error ladders.
#include "config/dev_config_net_text.h"
#include "records_fixture.h"
#include "qvdvr/qvdvr_config_records_sim.h"
#include "qvdvr/qvdvr_sim_json.h"

namespace cfgtest {
namespace {

class NetRecords : public RecordsTest {
 protected:
  QVNET_DEV_NET_CFG Get(LoginHandle login, uint32_t size, bool expectOk = true) {
    QVNET_DEV_NET_CFG cfg;
    std::memset(&cfg, 0x5C, sizeof cfg);
    uint32_t retLen = 0;
    const QVNET_BOOL ok = QVNET_GetDevConfig(login, QVNET_DEV_CMD_NET_CFG, -1, &cfg, size, &retLen, kWait);
    EXPECT_EQ(ok != FALSE, expectOk);
    if (ok) { EXPECT_EQ(retLen, size); }
    return cfg;
  }

  const qvsim::SetupRecord* LastSetup(uint32_t type, qvsim::DeviceId id = 0) {
    setups_ = qvsim::setups(id ? id : device_);
    for (auto it = setups_.rbegin(); it != setups_.rend(); ++it)
      if (it->kind == kConfigKind && it->type == type) return &*it;
    return nullptr;
  }

  std::vector<qvsim::SetupRecord> setups_;
};

TEST_F(NetRecords, ReadTakesEachFieldFromTheNetworkBlock) {
  const Bytes b = qvsim::sim_net_block(qvsim::device_config(device_), 164);
  const QVNET_DEV_NET_CFG cfg = Get(login_, QVNET_NET_CFG_SIZE_LARGE);
  EXPECT_EQ(cfg.dwSize, QVNET_NET_CFG_SIZE_LARGE);
  EXPECT_STREQ(cfg.szBlockText, "QVSIM-DVR");
  struct Number {
    uint16_t value;
    size_t at;
  } numbers[] = {{cfg.wNumber68, 68}, {cfg.wNumber66, 66}, {cfg.wNumber72, 72}, {cfg.wNumber62, 62},
                 {cfg.wNumber64, 64}, {cfg.wNumber70, 70}, {cfg.wServerPort, 44}, {cfg.wPort60, 60},
                 {cfg.wPort52, 52},   {cfg.wPort80, 80}};
  for (const Number& n : numbers) EXPECT_EQ(n.value, reckit::GetU16(b.data() + n.at)) << "block offset " << n.at;
  EXPECT_STREQ(cfg.szServerAddress, "10.0.0.5");
  EXPECT_STREQ(cfg.szAddress56, "10.0.0.7");
  EXPECT_STREQ(cfg.szAddress48, "10.0.0.6");
  EXPECT_STREQ(cfg.szAddress76, "127.0.0.1") << "the device's mapped address";
  EXPECT_STREQ(cfg.szAddress36, "192.168.1.200");
  EXPECT_EQ(cfg.byServerMode, 1);
  EXPECT_EQ(cfg.byValue104, 3);
  EXPECT_EQ(cfg.dwValue88, 0x11111111u);
  EXPECT_EQ(cfg.dwValue100, 0x44444444u);
  for (uint8_t r : cfg.reserved2) ASSERT_EQ(r, 0);
  for (uint8_t r : cfg.reserved9) ASSERT_EQ(r, 0);
}

TEST_F(NetRecords, CardsComeFromTheCardListsAndDefaultInterface) {
  const QVNET_DEV_NET_CFG cfg = Get(login_, QVNET_NET_CFG_SIZE_LARGE);
  // Two cards from block 39 (the stand-in's ability list names Qvnet.MultiNet).
  EXPECT_STREQ(cfg.stCard[0].szAddress, "192.168.1.108");
  EXPECT_STREQ(cfg.stCard[0].szMask, "255.255.255.0");
  EXPECT_STREQ(cfg.stCard[0].szGateway, "192.168.1.1");
  EXPECT_STREQ(cfg.stCard[0].szMacAddress, "00:1A:2B:3C:4D:5E");
  EXPECT_STREQ(cfg.stCard[1].szAddress, "10.1.1.20");
  EXPECT_STREQ(cfg.stCard[1].szMacAddress, "00:1A:2B:3C:4D:5F");
  EXPECT_EQ(cfg.stCard[0].byLinkMode, QVNET_LINK_100M_AUTO);
  // Default interface "eth0": route words 1,0 and 0,1; address assignment 1 and 0.
  EXPECT_EQ(cfg.stCard[0].byDefault, 1);
  EXPECT_EQ(cfg.stCard[1].byDefault, 0);
  EXPECT_EQ(cfg.stCard[0].byRouteValue, 1);
  EXPECT_EQ(cfg.stCard[0].byFlags, 0x02 | 0x04);
  EXPECT_EQ(cfg.stCard[1].byFlags, 0x01 | 0x04);
  // The card list is left on the device object as attribute 25.
  Bytes cards;
  ASSERT_TRUE(qvsim::attribute(Device(), info_net_card_list, &cards));
  ASSERT_EQ(cards.size(), 5u * 205);
  EXPECT_STREQ(reinterpret_cast<const char*>(cards.data()), "eth0");
  EXPECT_STREQ(reinterpret_cast<const char*>(cards.data() + 205), "eth1");
}

TEST_F(NetRecords, ServiceTextsAreDecoded) {
  const QVNET_DEV_NET_CFG cfg = Get(login_, QVNET_NET_CFG_SIZE_LARGE);
  EXPECT_EQ(cfg.stService1.byEnable, 1);
  EXPECT_STREQ(cfg.stService1.szField0, "smtp.example.com");
  EXPECT_STREQ(cfg.stService1.szField1, "alarm@example.com");
  EXPECT_STREQ(cfg.szService1Field2, "qvsim");
  EXPECT_EQ(cfg.stService1.byCardIndex, 0);  // "eth0" is card 0
  EXPECT_STREQ(cfg.szService2Field0, "QVSIM-DVR");
  EXPECT_STREQ(cfg.stService2.szField1, "ntp.example.com");
  EXPECT_STREQ(cfg.stService2.szField0, "ntp.example.com") << "where the write takes it";
  EXPECT_STREQ(cfg.stService2.szField2, "pool");
  EXPECT_EQ(cfg.stService2.wPort, 123);
  EXPECT_STREQ(cfg.stServerText.szName, "dyn.example.com");
  EXPECT_EQ(cfg.stServerText.wPort, 8080);
  EXPECT_STREQ(cfg.stServerText.szField1, "user");
  EXPECT_STREQ(cfg.stServerText.szField2, "secret");
  EXPECT_STREQ(cfg.stServerText.szField4, "http://ddns.example.com");
  EXPECT_STREQ(cfg.stServerText.szField7, "QVSIM");
}

TEST_F(NetRecords, RecordSizesExchangeTheirPartOfTheBlock) {
  // A small record on a device with the large block succeeds without the fields the
  // small block lacks; the larger records take them. Record 564 mirrors block offset
  // 104 for every record size.
  struct Case {
    uint32_t size;
    uint32_t value88;
    uint32_t value96;
    uint8_t value104;
  } cases[] = {{QVNET_NET_CFG_SIZE_SMALL, 0, 0, 3},
               {QVNET_NET_CFG_SIZE_MEDIUM, 0x11111111u, 0, 3},
               {QVNET_NET_CFG_SIZE_LARGE, 0x11111111u, 0x33333333u, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    std::vector<uint8_t> buffer(QVNET_NET_CFG_SIZE_LARGE, 0x5C);
    uint32_t retLen = 0;
    ASSERT_TRUE(QVNET_GetDevConfig(login_, 2, -1, buffer.data(), c.size, &retLen, kWait));
    EXPECT_EQ(retLen, c.size);
    for (size_t i = c.size; i < buffer.size(); ++i) ASSERT_EQ(buffer[i], 0x5C) << "nothing beyond the record";
    const QVNET_DEV_NET_CFG* cfg = reinterpret_cast<const QVNET_DEV_NET_CFG*>(buffer.data());
    EXPECT_EQ(cfg->byValue104, c.value104);
    if (c.size >= QVNET_NET_CFG_SIZE_MEDIUM) { EXPECT_EQ(cfg->dwValue88, c.value88); }
    if (c.size >= QVNET_NET_CFG_SIZE_LARGE) { EXPECT_EQ(cfg->dwValue96, c.value96); }
  }
}

TEST_F(NetRecords, EveryRecordSizeWritesRecord564ToBlockOffset104) {
  // On a device with the large block, each record size sends record 564 zero-extended
  // into block bytes 104 to 107; the bytes beyond what a smaller record exchanges
  // otherwise go back as the device held them.
  for (uint32_t size : {QVNET_NET_CFG_SIZE_SMALL, QVNET_NET_CFG_SIZE_MEDIUM, QVNET_NET_CFG_SIZE_LARGE}) {
    SCOPED_TRACE(size);
    std::vector<uint8_t> buffer(QVNET_NET_CFG_SIZE_LARGE, 0);
    uint32_t retLen = 0;
    ASSERT_TRUE(QVNET_GetDevConfig(login_, 2, -1, buffer.data(), size, &retLen, kWait));
    const Bytes before = Block(2);
    QVNET_DEV_NET_CFG* cfg = reinterpret_cast<QVNET_DEV_NET_CFG*>(buffer.data());
    cfg->byValue104 = static_cast<uint8_t>(0xA0 + size % 16);
    qvsim::clear_records(device_);
    ASSERT_TRUE(QVNET_SetDevConfig(login_, 2, -1, buffer.data(), size, kWait)) << std::hex << QVNET_GetLastError();
    const qvsim::SetupRecord* w = LastSetup(2);
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->data.size(), 164u);
    EXPECT_EQ(Bytes(w->data.begin() + 104, w->data.begin() + 108), (Bytes{cfg->byValue104, 0, 0, 0}));
    const size_t kept = size == QVNET_NET_CFG_SIZE_SMALL ? 88 : size == QVNET_NET_CFG_SIZE_MEDIUM ? 96 : 104;
    EXPECT_EQ(Bytes(w->data.begin() + static_cast<long>(kept), w->data.begin() + 104),
              Bytes(before.begin() + static_cast<long>(kept), before.begin() + 104))
        << "the fields the record size does not exchange";
    // A read of any size gives it back.
    std::vector<uint8_t> back(QVNET_NET_CFG_SIZE_LARGE, 0);
    ASSERT_TRUE(QVNET_GetDevConfig(login_, 2, -1, back.data(), QVNET_NET_CFG_SIZE_SMALL, &retLen, kWait));
    EXPECT_EQ(reinterpret_cast<const QVNET_DEV_NET_CFG*>(back.data())->byValue104, cfg->byValue104);
  }
}

TEST_F(NetRecords, WriteReplacesMappedFieldsAndKeepsTheRest) {
  QVNET_DEV_NET_CFG cfg = Get(login_, QVNET_NET_CFG_SIZE_LARGE);
  const Bytes before = Block(2);
  std::strcpy(cfg.szBlockText, "RENAMED");
  cfg.wNumber66 = 8080;
  std::strcpy(cfg.szServerAddress, "172.16.0.9");
  cfg.wServerPort = 7100;
  cfg.byServerMode = 0;
  std::strcpy(cfg.szAddress76, "239.1.2.3");
  cfg.wPort80 = 1234;
  cfg.dwValue96 = 0xCAFEF00Du;
  std::strcpy(cfg.stCard[1].szAddress, "10.1.1.150");
  qvsim::clear_records(device_);
  ASSERT_TRUE(QVNET_SetDevConfig(login_, 2, -1, &cfg, sizeof cfg, kWait)) << std::hex << QVNET_GetLastError();
  const qvsim::SetupRecord* w = LastSetup(2);
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(w->data.size(), 164u);
  const Bytes& a = w->data;
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(a.data() + 8)), "RENAMED");
  EXPECT_EQ(reckit::GetU16(a.data() + 66), 8080);
  EXPECT_EQ(Bytes(a.begin() + 40, a.begin() + 44), (Bytes{172, 16, 0, 9}));
  EXPECT_EQ(reckit::GetU16(a.data() + 44), 7100);
  EXPECT_EQ(a[84], 0);
  EXPECT_EQ(Bytes(a.begin() + 76, a.begin() + 80), (Bytes{239, 1, 2, 3}));
  EXPECT_EQ(reckit::GetU32(a.data() + 96), 0xCAFEF00Du);
  // Single-card form (attribute 6 is 0): the first card whose route value is 0 gives
  // the primary address.
  EXPECT_EQ(Bytes(a.begin() + 24, a.begin() + 28), (Bytes{10, 1, 1, 150}));
  // Unmapped bytes go back as read.
  for (size_t i : {0u, 1u, 5u, 6u, 7u, 74u, 75u, 85u, 86u, 108u, 150u, 163u}) EXPECT_EQ(a[i], before[i]) << i;
  // A get after the set reads the change.
  const QVNET_DEV_NET_CFG back = Get(login_, QVNET_NET_CFG_SIZE_LARGE);
  EXPECT_STREQ(back.szServerAddress, "172.16.0.9");
  EXPECT_EQ(back.wNumber66, 8080);
  EXPECT_EQ(back.dwValue96, 0xCAFEF00Du);
  EXPECT_STREQ(back.stCard[1].szAddress, "10.1.1.150");
}

TEST_F(NetRecords, PrimaryCardChoice) {
  struct Case {
    const char* name;
    uint32_t multiNic;
    uint8_t route0, route1, default0, default1;
    const char* address0;
    Bytes expected;  // block bytes 24-27; empty: unchanged
  } cases[] = {
      {"multi card: the default interface", 1, 0, 0, 0, 1, "1.1.1.1", {2, 2, 2, 2}},
      {"single card: first route value 0", 0, 0, 0, 0, 1, "1.1.1.1", {1, 1, 1, 1}},
      {"single card: the second", 0, 5, 0, 1, 0, "1.1.1.1", {2, 2, 2, 2}},
      {"single card: empty address stops", 0, 1, 0, 1, 0, "", {}},
      {"single card: stops at the first route-0 card", 0, 0, 0, 1, 0, "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    qvsim::set_attribute_u32(device_, info_multi_nic, c.multiNic);
    const LoginHandle login = Login(device_);
    ASSERT_NE(login, 0);
    QVNET_DEV_NET_CFG cfg = Get(login, QVNET_NET_CFG_SIZE_LARGE);
    const Bytes before = Block(2);
    cfg.stCard[0].byRouteValue = c.route0;
    cfg.stCard[1].byRouteValue = c.route1;
    cfg.stCard[0].byDefault = c.default0;
    cfg.stCard[1].byDefault = c.default1;
    std::strcpy(cfg.stCard[0].szAddress, c.address0);
    std::strcpy(cfg.stCard[1].szAddress, "2.2.2.2");
    ASSERT_TRUE(QVNET_SetDevConfig(login, 2, -1, &cfg, sizeof cfg, kWait));
    const Bytes a = LastSetup(2)->data;
    const Bytes primary(a.begin() + 24, a.begin() + 28);
    EXPECT_EQ(primary, c.expected.empty() ? Bytes(before.begin() + 24, before.begin() + 28) : c.expected);
  }
}

TEST_F(NetRecords, EmptyAddressTextsLeaveTheirGroupsAlone) {
  QVNET_DEV_NET_CFG cfg = Get(login_, QVNET_NET_CFG_SIZE_LARGE);
  const Bytes before = Block(2);
  cfg.szServerAddress[0] = '\0';
  cfg.wServerPort = 1;
  cfg.byServerMode = 9;
  cfg.szAddress48[0] = '\0';
  cfg.wPort52 = 2;
  cfg.szAddress76[0] = '\0';  // always written: an empty text is all ones
  cfg.wPort80 = 3;
  ASSERT_TRUE(QVNET_SetDevConfig(login_, 2, -1, &cfg, sizeof cfg, kWait));
  const Bytes a = LastSetup(2)->data;
  EXPECT_EQ(Bytes(a.begin() + 40, a.begin() + 46), Bytes(before.begin() + 40, before.begin() + 46));
  EXPECT_EQ(a[84], before[84]);
  EXPECT_EQ(Bytes(a.begin() + 48, a.begin() + 54), Bytes(before.begin() + 48, before.begin() + 54));
  EXPECT_EQ(Bytes(a.begin() + 76, a.begin() + 80), (Bytes{255, 255, 255, 255}));
  EXPECT_EQ(reckit::GetU16(a.data() + 80), 3);
}

TEST_F(NetRecords, SmallRecordWriteKeepsTheDeviceBytesBeyondIt) {
  QVNET_DEV_NET_CFG cfg = Get(login_, QVNET_NET_CFG_SIZE_SMALL);
  const Bytes before = Block(2);
  cfg.wNumber62 = 4242;
  ASSERT_TRUE(QVNET_SetDevConfig(login_, 2, -1, &cfg, QVNET_NET_CFG_SIZE_SMALL, kWait));
  const Bytes a = LastSetup(2)->data;
  ASSERT_EQ(a.size(), 164u) << "written with the length the device sent";
  EXPECT_EQ(reckit::GetU16(a.data() + 62), 4242);
  EXPECT_EQ(Bytes(a.begin() + 88, a.end()), Bytes(before.begin() + 88, before.end()));
}

TEST_F(NetRecords, ServiceTextsWrittenInTheirForms) {
  QVNET_DEV_NET_CFG cfg = Get(login_, QVNET_NET_CFG_SIZE_LARGE);
  cfg.stService1.byEnable = 0;
  std::strcpy(cfg.stService1.szField0, "mail.example.org");
  cfg.stService1.byCardIndex = 1;
  cfg.stService2.wPort = 65535;
  std::strcpy(cfg.stService2.szField0, "time.example.org");
  std::strcpy(cfg.stServerText.szName, "dyn.example.org");
  cfg.stServerText.wPort = 81;
  ASSERT_TRUE(QVNET_SetDevConfig(login_, 2, -1, &cfg, sizeof cfg, kWait));
  const Bytes s13 = LastSetup(13)->data;
  ASSERT_GE(s13.size(), 4u);
  EXPECT_EQ(reckit::GetU32(s13.data()), 1u) << "disabled";
  EXPECT_EQ(std::string(s13.begin() + 4, s13.end()), "mail.example.org&&alarm@example.com&&&&eth1");
  const Bytes s14 = LastSetup(14)->data;
  EXPECT_EQ(reckit::GetU32(s14.data()), 0u);
  EXPECT_EQ(std::string(s14.begin() + 4, s14.end()), "QVSIM-DVR&&time.example.org&&pool&&65535");
  const Bytes s11 = LastSetup(11)->data;
  EXPECT_EQ(std::string(s11.begin(), s11.end()),
            "dyn.example.org:81&&user&&secret&&example.com&&http://ddns.example.com&&eth0&&auto&&QVSIM&&&&");
  // Read back: block 13's empty field 2 reads back empty.
  const QVNET_DEV_NET_CFG back = Get(login_, QVNET_NET_CFG_SIZE_LARGE);
  EXPECT_EQ(back.stService1.byEnable, 0);
  EXPECT_STREQ(back.stService1.szField0, "mail.example.org");
  EXPECT_STREQ(back.szService1Field2, "");
  EXPECT_EQ(back.stService2.wPort, 65535);
  EXPECT_STREQ(back.stServerText.szName, "dyn.example.org");
}

TEST_F(NetRecords, KeepFlagLeavesTheServerTextAlone) {
  QVNET_DEV_NET_CFG cfg = Get(login_, QVNET_NET_CFG_SIZE_LARGE);
  cfg.stServerText.byKeep = 1;
  qvsim::clear_records(device_);
  ASSERT_TRUE(QVNET_SetDevConfig(login_, 2, -1, &cfg, sizeof cfg, kWait));
  EXPECT_EQ(LastSetup(11), nullptr);
}

TEST_F(NetRecords, LinkModesBothWays) {
  struct Case {
    const char* speed;
    const char* duplex;
    uint8_t mode;
  } reads[] = {{"100mbps", "FULL", 4}, {"10Mbps", "Half", 3}, {"1000Mbps", "Full", 7}, {"Auto", "Auto", 7}};
  for (const Case& c : reads) EXPECT_EQ(LinkModeOf(c.speed, c.duplex), c.mode) << c.speed << " " << c.duplex;
  const char* speed = "keep";
  const char* duplex = "keep";
  EXPECT_FALSE(LinkModeTexts(9, &speed, &duplex));
  EXPECT_STREQ(speed, "keep");
  ASSERT_TRUE(LinkModeTexts(7, &speed, &duplex));
  EXPECT_STREQ(speed, "Auto");
  EXPECT_STREQ(duplex, "Auto");
  ASSERT_TRUE(LinkModeTexts(1, &speed, &duplex));
  EXPECT_STREQ(speed, "10Mbps");
  EXPECT_STREQ(duplex, "Full");
}

TEST_F(NetRecords, CardListWrittenBack) {
  QVNET_DEV_NET_CFG cfg = Get(login_, QVNET_NET_CFG_SIZE_LARGE);
  cfg.stCard[1].byLinkMode = QVNET_LINK_10M_HALF;
  cfg.stCard[1].byDefault = 1;
  cfg.stCard[0].byDefault = 0;
  std::strcpy(cfg.stCard[1].szAddress, "10.1.1.99");
  ASSERT_TRUE(QVNET_SetDevConfig(login_, 2, -1, &cfg, sizeof cfg, kWait));
  const Bytes list = LastSetup(39)->data;  // the last one: sub-index 1
  EXPECT_EQ(std::string(list.begin(), list.end()), "eth1");
  std::vector<std::string> cards;
  for (const qvsim::SetupRecord& r : Setups(39))
    if (r.index == 0) cards.emplace_back(r.data.begin(), r.data.end());
  EXPECT_EQ(cards, std::vector<std::string>{
                       "eth0::192.168.1.108::255.255.255.0::192.168.1.1::00:1A:2B:3C:4D:5E::::Auto::100Mbps&&"
                       "eth1::10.1.1.99::255.255.0.0::10.1.0.1::00:1A:2B:3C:4D:5F::::Half::10Mbps"})
      << "one write of the whole card list";
  const Bytes dhcp = LastSetup(35)->data;
  EXPECT_EQ(std::string(dhcp.begin(), dhcp.end()), "eth0::1&&eth1::0");
}

TEST_F(NetRecords, BondedCardNamesByTheSwitchesAndTheCardMode) {
  struct Case {
    uint32_t mask;
    int mode;
    const char* read;
    const char* written;
  } cases[] = {{0x81, 1, "bond0", "bond0"}, {0x81, 2, "bond0", "eth0"}, {0x01, 1, "eth0", "eth0"},
               {0x80, 0, "eth0", "eth0"}};
  // A device with one card (no card list): card 0 is the prepared entry.
  qvsim::put_sysinfo(device_, 26, Text("DHCP:1:RequestIP"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    qvsim::json_put_config(device_, "DEVICE_ENABLE",
                           "{\"nSize\":832,\"szDevType\":\"QV\",\"szEn\":[\"RC_DOWN\",\"TALK\",\"PTZ\",\"NET_CFG\"],"
                           "\"dwEnMask\":[1,1,1," + std::to_string(c.mask) + "]}");
    qvsim::json_put_config(device_, "NET_CARD_MODE", "{\"nSize\":8,\"nMode\":" + std::to_string(c.mode) + "}");
    QVNET_DEV_NET_CFG cfg = Get(login_, QVNET_NET_CFG_SIZE_LARGE);
    Bytes cards;
    ASSERT_TRUE(qvsim::attribute(Device(), info_net_card_list, &cards));
    EXPECT_STREQ(reinterpret_cast<const char*>(cards.data()), c.read);
    ASSERT_TRUE(QVNET_SetDevConfig(login_, 2, -1, &cfg, sizeof cfg, kWait));
    const Bytes dhcp = LastSetup(35)->data;
    const std::string text(dhcp.begin(), dhcp.end());
    EXPECT_EQ(text.substr(0, text.find("::")), c.written);
  }
}

TEST_F(NetRecords, WriteFillsTheCardNamesFirstWhenTheDeviceObjectHasNone) {
  // No read before the write: the first service's card name comes from the device.
  QVNET_DEV_NET_CFG cfg;
  std::memset(&cfg, 0, sizeof cfg);
  cfg.dwSize = sizeof cfg;
  cfg.stService1.byCardIndex = 1;
  ASSERT_TRUE(QVNET_SetDevConfig(login_, 2, -1, &cfg, sizeof cfg, kWait));
  const qvsim::SetupRecord* s13 = LastSetup(13);
  ASSERT_NE(s13, nullptr);
  const std::string text(s13->data.begin() + 4, s13->data.end());
  EXPECT_EQ(text, "&&&&&&eth1");
}

TEST_F(NetRecords, NetworkBlockGenerations) {
  struct Case {
    uint32_t deviceBlock;
    uint32_t recordSize;
    bool ok;
  } cases[] = {{88, QVNET_NET_CFG_SIZE_SMALL, true},  {88, QVNET_NET_CFG_SIZE_LARGE, true},
               {96, QVNET_NET_CFG_SIZE_MEDIUM, true}, {164, QVNET_NET_CFG_SIZE_SMALL, true},
               {100, QVNET_NET_CFG_SIZE_LARGE, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.deviceBlock << " / " << c.recordSize);
    qvsim::put_config(device_, 2, 0, c.deviceBlock == 100 ? Pattern(100) : qvsim::sim_net_block(c.deviceBlock));
    std::vector<uint8_t> buffer(QVNET_NET_CFG_SIZE_LARGE);
    uint32_t retLen = 0;
    EXPECT_EQ(QVNET_GetDevConfig(login_, 2, -1, buffer.data(), c.recordSize, &retLen, kWait) != FALSE, c.ok);
    if (!c.ok) {
      EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_GETCFG_NET);
      EXPECT_FALSE(QVNET_SetDevConfig(login_, 2, -1, buffer.data(), c.recordSize, kWait));
      EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_SETCFG_NET);
      continue;
    }
    EXPECT_EQ(retLen, c.recordSize);
    qvsim::clear_records(device_);
    ASSERT_TRUE(QVNET_SetDevConfig(login_, 2, -1, buffer.data(), c.recordSize, kWait));
    EXPECT_EQ(LastSetup(2)->data.size(), c.deviceBlock);
  }
}

TEST_F(NetRecords, SizesAndHandles) {
  std::vector<uint8_t> buffer(2000);
  uint32_t retLen = 0;
  for (uint32_t size : {1900u, 1851u, 1929u}) {
    EXPECT_FALSE(QVNET_GetDevConfig(login_, 2, -1, buffer.data(), size, &retLen, kWait));
    EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_INVALID_ARG);
    EXPECT_FALSE(QVNET_SetDevConfig(login_, 2, -1, buffer.data(), size, kWait));
  }
  EXPECT_FALSE(QVNET_GetDevConfig(login_ + 8, 2, -1, buffer.data(), 1852, &retLen, kWait));
  EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_INVALID_HANDLE);
}

TEST_F(NetRecords, ShortServiceRepliesDecodeNothing) {
  const NetCardList cards;
  QVNET_NET_SERVICE s;
  std::memset(&s, 0x11, sizeof s);
  const uint8_t three[3] = {0, 0, 0};
  EXPECT_EQ(DecodeNetService(0, three, sizeof three, &s, nullptr, 0, cards), 0);
  EXPECT_EQ(s.byEnable, 0x11) << "nothing decoded";
  struct Case {
    int32_t kind;
    const char* text;
    int32_t result;
    uint16_t port;
  } cases[] = {
      {1, "a&&b&&c&&65535", 0, 65535}, {1, "a&&b&&c&&123456", -1, 0},   {0, "a&&b&&c&&d&&e&&", -1, 0},
      {0, "a&&b&&c", 0, 0},            {1, "a&&b&&ccccccccccccccccc&&1", -1, 0},
  };
  for (const Case& c : cases) {
    std::memset(&s, 0, sizeof s);
    const Bytes block = Text(std::string(4, '\0') + c.text);
    char out[64] = {};
    EXPECT_EQ(DecodeNetService(c.kind, block.data(), block.size(), &s, out, sizeof out, cards), c.result) << c.text;
    if (c.kind == 1) { EXPECT_EQ(s.wPort, c.port) << c.text; }
    if (c.kind == 0 && c.result == 0) { EXPECT_STREQ(out, "c"); }
  }
}

TEST_F(NetRecords, FirstServiceFieldTwoStaysInsideItsSlot) {
  // Field 2 may hold up to 31 characters, but its record slot (at 912) is 16 bytes
  // long, in front of the second service: it is cut there and the second service
  // keeps its bytes.
  qvsim::put_block(device_, kConfigKind, 13, 0, Text("host&&mail&&" + std::string(30, 'z') + "&&eth0&&"), 0);
  const QVNET_DEV_NET_CFG cfg = Get(login_, QVNET_NET_CFG_SIZE_LARGE);
  EXPECT_EQ(std::string(cfg.szService1Field2, 15), std::string(15, 'z'));
  EXPECT_EQ(cfg.szService1Field2[15], '\0');
  EXPECT_EQ(cfg.stService2.byEnable, 1);
  EXPECT_EQ(cfg.stService2.wPort, 123);
}

TEST_F(NetRecords, CardListParsers) {
  NetCardList cards;
  cards.count = 1;
  std::strcpy(cards.cards[0].name, "eth0");
  const char seven[] = "a::1&&b::2&&c::3&&d::4&&e::5&&f::6&&g::7";
  EXPECT_EQ(ParseCardListText(seven, sizeof seven, false, &cards), 0);
  EXPECT_EQ(cards.count, 5);
  EXPECT_STREQ(cards.cards[4].name, "e");
  EXPECT_STREQ(cards.cards[0].speed, "100Mbps");
  NetCardList kept;
  kept.count = 1;
  std::strcpy(kept.cards[0].name, "eth0");
  EXPECT_EQ(ParseCardListText(seven, sizeof seven, true, &kept), 0);
  EXPECT_EQ(kept.count, 5);
  EXPECT_STREQ(kept.cards[0].name, "eth0");
  EXPECT_STREQ(kept.cards[1].name, "a");
  EXPECT_STREQ(kept.cards[4].name, "d");
  EXPECT_EQ(ParseCardListText("", 0, false, &cards), E(QVNET_ERROR_BAD_REPLY));
  // A default-interface reply of three items changes no default flag.
  cards.cards[0].isDefault = 1;
  const char three[] = "a,1,2&&a&&b";
  EXPECT_EQ(ParseDefaultInterfaceText(three, sizeof three, &cards), E(QVNET_ERROR_BAD_REPLY));
  EXPECT_EQ(cards.cards[0].isDefault, 1);
  const char two[] = "b,7,8,MAC-B::zz,1,1&&B";
  EXPECT_EQ(ParseDefaultInterfaceText(two, sizeof two, &cards), 0);
  EXPECT_EQ(cards.cards[1].route0, 7);
  EXPECT_EQ(cards.cards[1].route1, 8);
  EXPECT_EQ(cards.cards[1].isDefault, 1) << "names compared without regard to case";
  EXPECT_EQ(cards.cards[0].isDefault, 0);
}

TEST_F(NetRecords, ServerTextFieldZero) {
  QVNET_NET_SERVER_TEXT s;
  struct Case {
    const char* text;
    int32_t result;
    const char* name;
    uint16_t port;
  } cases[] = {
      {"host:8080|more&&1&&2&&3&&4&&5&&6&&7&&&&&&", 0, "host", 8080},
      {"host:8080&&1&&2", -1, "host", 8080},
      {"hostonly&&1", -1, "", 0},
      {"host:123456&&1", -1, "", 0},
      {"averyveryverylongname:1&&", -1, "", 0},
  };
  for (const Case& c : cases) {
    std::memset(&s, 0, sizeof s);
    EXPECT_EQ(DecodeServerText(c.text, std::strlen(c.text), &s), c.result) << c.text;
    EXPECT_STREQ(s.szName, c.name) << c.text;
    EXPECT_EQ(s.wPort, c.port) << c.text;
  }
}

// ---------------------------------------------------------------------------
// Command 34

TEST_F(NetRecords, ServerLinkRoundTrip) {
  QVNET_DEV_SERVER_LINK_CFG link;
  uint32_t retLen = 0;
  ASSERT_TRUE(QVNET_GetDevConfig(login_, QVNET_DEV_CMD_SERVER_LINK_CFG, -1, &link, sizeof link, &retLen, kWait));
  EXPECT_EQ(retLen, sizeof link);
  EXPECT_EQ(link.byMode, 1);
  EXPECT_EQ(link.wPort, 7000);
  EXPECT_STREQ(link.szAddress, "10.0.0.5");
  EXPECT_EQ(link.dwExtPresent, 1u);
  EXPECT_EQ(link.dwExtWord0, 0x00010002u);
  EXPECT_EQ(link.dwExtWord1, 600u);
  const Bytes before = Block(2);
  std::strcpy(link.szAddress, "");
  link.wPort = 7001;
  link.byMode = 2;
  link.dwExtWord1 = 900;
  link.dwExtPresent = 0;  // has no effect on the set
  ASSERT_TRUE(QVNET_SetDevConfig(login_, 34, -1, &link, sizeof link, kWait));
  const Bytes a = Block(2);
  ASSERT_EQ(a.size(), 164u);
  EXPECT_EQ(Bytes(a.begin() + 40, a.begin() + 44), (Bytes{255, 255, 255, 255}));
  for (size_t i = 0; i < a.size(); ++i)
    if ((i < 40 || i > 45) && i != 84) { EXPECT_EQ(a[i], before[i]) << i; }
  QVNET_DEV_SERVER_LINK_CFG back;
  ASSERT_TRUE(QVNET_GetDevConfig(login_, 34, -1, &back, sizeof back, &retLen, kWait));
  EXPECT_EQ(back.wPort, 7001);
  EXPECT_EQ(back.byMode, 2);
  EXPECT_STREQ(back.szAddress, "255.255.255.255");
  EXPECT_EQ(back.dwExtWord1, 900u);
}

TEST_F(NetRecords, ServerLinkLadder) {
  QVNET_DEV_SERVER_LINK_CFG link;
  std::memset(&link, 0, sizeof link);
  uint32_t retLen = 0;
  // Block 2 of 96 bytes: the 88-byte try fails, 96 is used both ways.
  qvsim::put_config(device_, 2, 0, qvsim::sim_net_block(96));
  qvsim::clear_records(device_);
  ASSERT_TRUE(QVNET_GetDevConfig(login_, 34, -1, &link, sizeof link, &retLen, kWait));
  ASSERT_TRUE(QVNET_SetDevConfig(login_, 34, -1, &link, sizeof link, kWait));
  EXPECT_EQ(LastSetup(2)->data.size(), 96u);
  // No block 120: presence 0, the set writes block 2 only.
  qvsim::remove_block(device_, kConfigKind, 120, 0);
  qvsim::clear_records(device_);
  ASSERT_TRUE(QVNET_GetDevConfig(login_, 34, -1, &link, sizeof link, &retLen, kWait));
  EXPECT_EQ(link.dwExtPresent, 0u);
  EXPECT_EQ(link.dwExtWord0, 0u);
  ASSERT_TRUE(QVNET_SetDevConfig(login_, 34, -1, &link, sizeof link, kWait));
  EXPECT_EQ(LastSetup(120), nullptr);
  // A block of no known size: both directions fail with -1.
  qvsim::put_config(device_, 2, 0, Pattern(100));
  EXPECT_FALSE(QVNET_GetDevConfig(login_, 34, -1, &link, sizeof link, &retLen, kWait));
  EXPECT_EQ(QVNET_GetLastError(), 0xFFFFFFFFu);
  EXPECT_FALSE(QVNET_SetDevConfig(login_, 34, -1, &link, sizeof link, kWait));
  EXPECT_EQ(QVNET_GetLastError(), 0xFFFFFFFFu);
  // A refused block-120 write returns its code.
  qvsim::put_config(device_, 2, 0, qvsim::sim_net_block(88));
  qvsim::put_config(device_, 120, 0, Bytes(8, 1));
  qvsim::set_setup_status(device_, kConfigKind, 120, 2);
  EXPECT_FALSE(QVNET_SetDevConfig(login_, 34, -1, &link, sizeof link, kWait));
  EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_SETUP_STATUS2);
  // A refused block-2 write returns its code at once.
  qvsim::set_setup_status(device_, kConfigKind, 2, 1);
  qvsim::clear_records(device_);
  EXPECT_FALSE(QVNET_SetDevConfig(login_, 34, -1, &link, sizeof link, kWait));
  EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_SETUP_STATUS1);
  EXPECT_EQ(LastSetup(120), nullptr);
}

}  // namespace
}  // namespace cfgtest
