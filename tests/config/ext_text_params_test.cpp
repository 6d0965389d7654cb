// Commands 37 to 42, 49, 53, 56, 65, 66 and 70 and info type 353 through the exports
// against the stand-in: round trips, failed requests with each command's own error,
// missing keys, the exact blocks and texts sent, and the edge cases of the replies.
#include <functional>

#include "config/text_request.h"
#include "control/dev_config_ex_text.h"
#include "ext_text_support.h"
#include "platform/debug_output.h"
#include "platform/os_codepage.h"

namespace cfgtest {
namespace {

using ExtTextParams = ExtTextTest;

// ---- round trips: a Set is read back by the next Get --------------------------------

TEST_F(ExtTextParams, IpFilterRoundTripOfTwoFullLists) {
  auto cfg = Zero<QVNET_DEV_IPFILTER_CFG>();
  ASSERT_EQ(Get(QVNET_DEV_CMD_IPFILTER_CFG, &cfg), 0);
  EXPECT_EQ(retLen_, sizeof cfg);
  EXPECT_EQ(cfg.dwSize, 6740u);
  EXPECT_EQ(cfg.dwTrustNum, 2u);
  EXPECT_STREQ(cfg.szTrustIP[1], "192.168.1.11");
  // 200 + 200 addresses of 15 characters: a reply of about 10 KB must read back.
  cfg.nEnable = 0;
  cfg.nType = 2;
  cfg.dwBannedNum = 200;
  cfg.dwTrustNum = 250;  // capped at 200
  for (int i = 0; i < 200; ++i) {
    std::snprintf(cfg.szBannedIP[i], 16, "172.016.%03d.%03d", i, i);
    std::snprintf(cfg.szTrustIP[i], 16, "192.168.%03d.%03d", i, 200 - i);
  }
  ASSERT_EQ(Set(QVNET_DEV_CMD_IPFILTER_CFG, cfg), 0);
  auto back = Zero<QVNET_DEV_IPFILTER_CFG>();
  ASSERT_EQ(Get(QVNET_DEV_CMD_IPFILTER_CFG, &back), 0);
  EXPECT_EQ(back.nType, 2);
  EXPECT_EQ(back.nEnable, 0);
  EXPECT_EQ(back.dwBannedNum, 200u);
  EXPECT_EQ(back.dwTrustNum, 200u);
  EXPECT_STREQ(back.szBannedIP[199], "172.016.199.199");
  EXPECT_STREQ(back.szTrustIP[0], "192.168.000.200");
}

TEST_F(ExtTextParams, SmallRecordsRoundTrip) {
  auto talk = Zero<QVNET_DEV_TALK_ENCODE_CFG>();
  talk.nCompression = 22;
  talk.nMode = 3;
  ASSERT_EQ(Set(QVNET_DEV_CMD_TALK_ENCODE_CFG, talk), 0);
  ASSERT_EQ(Get(QVNET_DEV_CMD_TALK_ENCODE_CFG, &talk), 0);
  EXPECT_EQ(talk.dwSize, 268u);
  EXPECT_EQ(talk.nCompression, 22);
  EXPECT_EQ(talk.nMode, 3);

  auto tv = Zero<QVNET_DEV_TYPE_VALUE_CFG>();
  tv.nType = 7;
  tv.nValue = -5;
  ASSERT_EQ(Set(QVNET_DEV_CMD_TYPE_VALUE_CFG, tv), 0);
  ASSERT_EQ(Get(QVNET_DEV_CMD_TYPE_VALUE_CFG, &tv), 0);
  EXPECT_EQ(tv.dwSize, 140u);
  EXPECT_EQ(tv.nType, 7);
  EXPECT_EQ(tv.nValue, -5);

  QVNET_DEV_DOWNLOAD_RATE_CFG rate{4096};
  ASSERT_EQ(Set(QVNET_DEV_CMD_DOWNLOAD_RATE_CFG, rate), 0);
  ASSERT_EQ(Get(QVNET_DEV_CMD_DOWNLOAD_RATE_CFG, &rate), 0);
  EXPECT_EQ(rate.dwDownloadRate, 4096u);
  EXPECT_EQ(retLen_, 4u);

  auto video = Zero<QVNET_DEV_VIDEO_FORMAT_CFG>();
  ASSERT_EQ(Get(QVNET_DEV_CMD_VIDEO_FORMAT_CFG, &video), 0);
  EXPECT_EQ(video.dwSupportStandard, 3u);
  video.dwDefaultStandard = 1;
  video.dwDefaultResolution = 1;
  ASSERT_EQ(Set(QVNET_DEV_CMD_VIDEO_FORMAT_CFG, video), 0);
  ASSERT_EQ(Get(QVNET_DEV_CMD_VIDEO_FORMAT_CFG, &video), 0);
  EXPECT_EQ(video.dwDefaultStandard, 1u);
  EXPECT_EQ(video.dwDefaultResolution, 1u);
  EXPECT_EQ(video.dwSupportResolution, 0x0Bu);

  auto osd = Zero<QVNET_DEV_OSD_PORT_CFG>();
  osd.nEnable = 7;  // sent as 1
  osd.nPort = 9200;
  ASSERT_EQ(Set(QVNET_DEV_CMD_OSD_PORT_CFG, osd), 0);
  ASSERT_EQ(Get(QVNET_DEV_CMD_OSD_PORT_CFG, &osd), 0);
  EXPECT_EQ(osd.nEnable, 1);
  EXPECT_EQ(osd.nPort, 9200);

  auto vehicle = Zero<QVNET_DEV_VEHICLE_CFG>();
  vehicle.nAutoBootEnable = 4;  // sent as 1
  vehicle.nAutoBootDay = 6;
  vehicle.nShutDownDelayTime = 90;
  vehicle.nNoDiskAction = 2;
  ASSERT_EQ(Set(QVNET_DEV_CMD_VEHICLE_CFG, vehicle), 0);
  ASSERT_EQ(Get(QVNET_DEV_CMD_VEHICLE_CFG, &vehicle), 0);
  EXPECT_EQ(vehicle.nAutoBootEnable, 1);
  EXPECT_EQ(vehicle.nAutoBootDay, 6);
  EXPECT_EQ(vehicle.nAutoShutDownEnable, 0);
  EXPECT_EQ(vehicle.nShutDownDelayTime, 90);
  EXPECT_EQ(vehicle.nNoDiskAction, 2);
}

TEST_F(ExtTextParams, MessageListsRoundTripAndLongEntriesAreCut) {
  auto receivers = Zero<QVNET_DEV_MSG_RECEIVERS_CFG>();
  receivers.nEnable = 1;
  receivers.dwCount = 100;
  for (int i = 0; i < 100; ++i) std::snprintf(receivers.szReceivers[i], 32, "user%03d@example.com.long.names", i);
  receivers.byType = 9;
  std::strcpy(receivers.szTitle, "Night shift");
  ASSERT_EQ(Set(QVNET_DEV_CMD_MSG_RECEIVERS_CFG, receivers), 0);
  auto back = Zero<QVNET_DEV_MSG_RECEIVERS_CFG>();
  ASSERT_EQ(Get(QVNET_DEV_CMD_MSG_RECEIVERS_CFG, &back), 0);
  EXPECT_EQ(back.dwSize, 3468u);
  EXPECT_EQ(back.dwCount, 100u);
  EXPECT_STREQ(back.szReceivers[99], "user099@example.com.long.names");
  EXPECT_EQ(back.byType, 9);
  EXPECT_STREQ(back.szTitle, "Night shift");

  for (uint32_t command : {QVNET_DEV_CMD_MSG_SENDERS_CFG, QVNET_DEV_CMD_CALLERS_CFG}) {
    auto list = Zero<QVNET_DEV_MSG_LIST_CFG>();
    list.nEnable = 1;
    list.dwCount = 3;
    std::strcpy(list.szList[0], "a");
    std::strcpy(list.szList[2], "c");
    ASSERT_EQ(Set(command, list), 0) << command;
    auto got = Zero<QVNET_DEV_MSG_LIST_CFG>();
    ASSERT_EQ(Get(command, &got), 0) << command;
    EXPECT_EQ(got.dwCount, 3u);
    EXPECT_STREQ(got.szList[0], "a");
    EXPECT_STREQ(got.szList[1], "");
    EXPECT_STREQ(got.szList[2], "c");
  }
  // A reply value longer than a slot keeps 31 characters and the NUL.
  Reply(kTextCmd41Get, "Enable:1\r\nSenders:" + std::string(40, 's') + "\r\n");
  auto cut = Zero<QVNET_DEV_MSG_LIST_CFG>();
  ASSERT_EQ(Get(QVNET_DEV_CMD_MSG_SENDERS_CFG, &cut), 0);
  EXPECT_EQ(std::string(cut.szList[0]), std::string(31, 's'));
}

TEST_F(ExtTextParams, ReceiversTitleTravelsAsUtf8AndReadsBackInTheHostCodePage) {
  // 20 Latin-1 letters: 20 bytes in the record, 40 bytes of UTF-8 in the block.
  struct HostCodePage {
    ~HostCodePage() { OSSetHostCodePage(nullptr); }
  } restore;
  ASSERT_TRUE(OSSetHostCodePage("ISO-8859-1"));
  auto rec = Zero<QVNET_DEV_MSG_RECEIVERS_CFG>();
  std::memset(rec.szTitle, '\xE9', 20);
  ASSERT_EQ(Set(QVNET_DEV_CMD_MSG_RECEIVERS_CFG, rec), 0);
  ReceiversSetBlock block;
  ASSERT_EQ(Bodies(kTextCmd40Set).at(0).size(), sizeof block);
  std::memcpy(&block, Bodies(kTextCmd40Set)[0].data(), sizeof block);
  std::string utf8;
  for (int i = 0; i < 20; ++i) utf8 += "\xC3\xA9";
  EXPECT_EQ(std::string(block.title), utf8);
  auto back = Zero<QVNET_DEV_MSG_RECEIVERS_CFG>();
  ASSERT_EQ(Get(QVNET_DEV_CMD_MSG_RECEIVERS_CFG, &back), 0);
  EXPECT_EQ(std::string(back.szTitle), std::string(20, '\xE9'));
}

TEST_F(ExtTextParams, MarginsAreKeptPerChannelAndAskedByNumber) {
  auto m = Zero<QVNET_DEV_MARGIN_CFG>();
  m.nTop = 11;
  m.nBottom = 12;
  m.nLeft = 13;
  m.nRight = 14;
  ASSERT_EQ(Set(QVNET_DEV_CMD_MARGIN_CFG, m, 5), 0);
  auto back = Zero<QVNET_DEV_MARGIN_CFG>();
  ASSERT_EQ(Get(QVNET_DEV_CMD_MARGIN_CFG, &back, 5), 0);
  EXPECT_EQ(back.nTop, 11);
  EXPECT_EQ(back.nRight, 14);
  ASSERT_EQ(Get(QVNET_DEV_CMD_MARGIN_CFG, &back, 2), 0);
  EXPECT_EQ(back.nTop, 2);  // the stand-in's own margins of channel 2
  size_t gets = 0;
  for (const qvsim::TextRecord& t : qvsim::texts(device_)) {
    if (t.request_id == kTextCmd65Get) {
      ++gets;
      EXPECT_TRUE(t.number_word);
    }
  }
  EXPECT_EQ(gets, 2u) << "one request per read";
  // The margin block: channel, top, bottom, left, right, zero.
  const std::vector<std::string> sets = Bodies(kTextCmd65Set);
  ASSERT_EQ(sets.size(), 1u);
  MarginSetBlock block;
  ASSERT_EQ(sets[0].size(), sizeof block);
  std::memcpy(&block, sets[0].data(), sizeof block);
  EXPECT_EQ(block.channel, 5);
  EXPECT_EQ(block.top, 11);
  EXPECT_EQ(block.left, 13);
  EXPECT_EQ(block.zero, 0);
  EXPECT_EQ(Get(QVNET_DEV_CMD_MARGIN_CFG, &back, -1), E(QVNET_ERROR_INVALID_ARG));
}

TEST_F(ExtTextParams, SipRoundTripAndItsTexts) {
  auto sip = Zero<QVNET_DEV_SIP_CFG>();
  ASSERT_EQ(Get(QVNET_DEV_CMD_SIP_CFG, &sip), 0);
  EXPECT_STREQ(sip.szSIPServer, "sip.example.com");
  EXPECT_EQ(sip.nLocalSIPPort, 5060);
  EXPECT_EQ(Bodies(kTextCmd70Get).at(0),
            "Method:GetParameterValues\r\nParameterName:Karvo.Device.StreamMedia.SIP.Cfg\r\n\r\n");
  std::strcpy(sip.szAccountName, "door");
  std::strcpy(sip.szAuthPassword, "pw");
  sip.nUserID = 7;
  sip.nLocalRTPPort = 20000;
  ASSERT_EQ(Set(QVNET_DEV_CMD_SIP_CFG, sip), 0);
  EXPECT_EQ(Bodies(kTextCmd70Set).at(0),
            "Method:SetParameterValues\r\nParameterName:Karvo.Device.StreamMedia.SIP.Cfg\r\n"
            "UnregisterOnReboot:0\r\nAccoutName:door\r\nSIPServer:sip.example.com\r\n"
            "Proxy:proxy.example.com\r\nUserID:7\r\nAuthID:1001\r\nAuthPassword:pw\r\n"
            "STUNServer:stun.example.com\r\nRegExpiration:3600\r\nLocalSIPPort:5060\r\n"
            "LocalRTPPort:20000\r\n\r\n");
  auto back = Zero<QVNET_DEV_SIP_CFG>();
  ASSERT_EQ(Get(QVNET_DEV_CMD_SIP_CFG, &back), 0);
  EXPECT_STREQ(back.szAccountName, "door");
  EXPECT_STREQ(back.szAuthPassword, "pw");
  EXPECT_EQ(back.nLocalRTPPort, 20000);
}

// ---- exact texts and blocks -----------------------------------------------------------

TEST_F(ExtTextParams, BuiltTextsAndBlocksAreExact) {
  auto osd = Zero<QVNET_DEV_OSD_PORT_CFG>();
  osd.nPort = 81;
  ASSERT_EQ(Set(QVNET_DEV_CMD_OSD_PORT_CFG, osd), 0);
  EXPECT_EQ(
      Bodies(kTextCmd56Set).at(0),
      "Method:SetParameterValues\r\nParameterName:Karvo.Device.Oem.Sardune.Video.OSD\r\nEnable:0\r\nPort:81\r\n\r\n");
  ASSERT_EQ(Get(QVNET_DEV_CMD_OSD_PORT_CFG, &osd), 0);
  EXPECT_EQ(Bodies(kTextCmd56Get).at(0),
            "Method:GetParameterValues\r\nParameterName:Karvo.Device.Oem.Sardune.Video.OSD\r\n\r\n");

  auto vehicle = Zero<QVNET_DEV_VEHICLE_CFG>();
  vehicle.nAutoBootDay = 2;
  vehicle.nAutoShutDownEnable = -3;
  vehicle.nAutoShutDownDay = 4;
  vehicle.nShutDownDelayTime = 5;
  vehicle.nNoDiskAction = 1;
  ASSERT_EQ(Set(QVNET_DEV_CMD_VEHICLE_CFG, vehicle), 0);
  EXPECT_EQ(Bodies(kTextCmd66Set).at(0),
            "Method:SetParameterValues\r\nParameterName:Karvo.Device.OnVehicle.General\r\nAutoBoot.Enable:0\r\n"
            "AutoBoot.Day:2\r\nAutoShutDown.Enable:0\r\nAutoShutDown.Day:4\r\nAutoShutDown.DelayTime:5\r\n"
            "Event.NoDisk:Ignore\r\n\r\n");

  // Talk encoding: compression 0 goes out as 1, three zero words, the mode.
  auto talk = Zero<QVNET_DEV_TALK_ENCODE_CFG>();
  talk.nMode = 6;
  ASSERT_EQ(Set(QVNET_DEV_CMD_TALK_ENCODE_CFG, talk), 0);
  TalkEncodeSetBlock t;
  ASSERT_EQ(Bodies(kTextTalkEncodeSet).at(0).size(), sizeof t);
  std::memcpy(&t, Bodies(kTextTalkEncodeSet)[0].data(), sizeof t);
  EXPECT_EQ(t.compression, 1);
  EXPECT_EQ(t.zero[0] | t.zero[1] | t.zero[2], 0);
  EXPECT_EQ(t.mode, 6);

  // The IP filter block: counts capped at 200, slots past them zero, each slot
  // within 15 characters even when the caller's has no NUL.
  auto ip = Zero<QVNET_DEV_IPFILTER_CFG>();
  ip.nEnable = 1;
  ip.dwBannedNum = 1;
  std::memset(ip.szBannedIP[0], '9', 16);
  std::strcpy(ip.szBannedIP[1], "not counted");
  ip.dwTrustNum = 1000;
  ASSERT_EQ(Set(QVNET_DEV_CMD_IPFILTER_CFG, ip), 0);
  IpFilterSetBlock b;
  ASSERT_EQ(Bodies(kTextIpFilterSet).at(0).size(), sizeof b);
  std::memcpy(&b, Bodies(kTextIpFilterSet)[0].data(), sizeof b);
  EXPECT_EQ(b.bannedCount, 1u);
  EXPECT_EQ(std::string(b.banned[0], strnlen(b.banned[0], 16)), std::string(15, '9'));
  EXPECT_EQ(b.banned[1][0], 0);
  EXPECT_EQ(b.trustCount, 200u);

  // The receivers block carries the title as UTF-8 after the type byte.
  auto rec = Zero<QVNET_DEV_MSG_RECEIVERS_CFG>();
  rec.dwCount = 1;
  std::strcpy(rec.szReceivers[0], "x@y");
  rec.byType = 3;
  std::strcpy(rec.szTitle, "Title");
  ASSERT_EQ(Set(QVNET_DEV_CMD_MSG_RECEIVERS_CFG, rec), 0);
  ReceiversSetBlock r;
  ASSERT_EQ(Bodies(kTextCmd40Set).at(0).size(), sizeof r);
  std::memcpy(&r, Bodies(kTextCmd40Set)[0].data(), sizeof r);
  EXPECT_EQ(r.list.count, 1u);
  EXPECT_STREQ(r.list.entries[0], "x@y");
  EXPECT_EQ(r.type, 3);
  EXPECT_STREQ(r.title, "Title");

  // Commands 41 and 42: enable, count, the slots; command 39: type and value.
  auto list = Zero<QVNET_DEV_MSG_LIST_CFG>();
  list.nEnable = 4;
  list.dwCount = 2;
  std::strcpy(list.szList[0], "one");
  std::strcpy(list.szList[1], "two");
  std::strcpy(list.szList[2], "past the count");
  for (uint32_t id : {kTextCmd41Set, kTextCmd42Set}) {
    ASSERT_EQ(Set(id == kTextCmd41Set ? QVNET_DEV_CMD_MSG_SENDERS_CFG : QVNET_DEV_CMD_CALLERS_CFG, list), 0);
    ListSetBlock l;
    ASSERT_EQ(Bodies(id).at(0).size(), sizeof l) << id;
    std::memcpy(&l, Bodies(id)[0].data(), sizeof l);
    EXPECT_EQ(l.enable, 4);
    EXPECT_EQ(l.count, 2u);
    EXPECT_STREQ(l.entries[1], "two");
    EXPECT_EQ(l.entries[2][0], 0);
  }
  auto tv = Zero<QVNET_DEV_TYPE_VALUE_CFG>();
  tv.nType = 3;
  tv.nValue = -8;
  ASSERT_EQ(Set(QVNET_DEV_CMD_TYPE_VALUE_CFG, tv), 0);
  EXPECT_EQ(Bodies(kTextCmd39Set).at(0), std::string("\x3\0\0\0\xf8\xff\xff\xff", 8));

  // Command 49's body is the caller's record; command 53's the two defaults.
  QVNET_DEV_DOWNLOAD_RATE_CFG rate{77};
  ASSERT_EQ(Set(QVNET_DEV_CMD_DOWNLOAD_RATE_CFG, rate), 0);
  EXPECT_EQ(Bodies(kTextCmd49Set).at(0), std::string("\x4d\0\0\0", 4));
  auto video = Zero<QVNET_DEV_VIDEO_FORMAT_CFG>();
  video.dwDefaultStandard = 1;
  video.dwDefaultResolution = 9;
  ASSERT_EQ(Set(QVNET_DEV_CMD_VIDEO_FORMAT_CFG, video), 0);
  EXPECT_EQ(Bodies(kTextVideoFormatSet).at(0), std::string("\x1\0\0\0\x9\0\0\0", 8));
}

// ---- failed requests: each command's own error ---------------------------------------

struct FailRow {
  uint32_t command;
  uint32_t requestId;
  bool get;
  uint32_t error;
};

TEST_F(ExtTextParams, FailedRequestsGiveEachCommandsError) {
  const FailRow rows[] = {
      {37, kTextIpFilterGet, true, QVNET_ERROR_GETCFG_IPFILTER},
      {37, kTextIpFilterSet, false, QVNET_ERROR_SETCFG_IPFILTER},
      {38, kTextTalkEncodeGet, true, QVNET_ERROR_GETCFG_TALK_ENCODE},
      {38, kTextTalkEncodeSet, false, QVNET_ERROR_SETCFG_IPFILTER},  // the device's crossed word
      {39, kTextCmd39Get, true, QVNET_ERROR_GETCFG_CMD39},
      {39, kTextCmd39Set, false, QVNET_ERROR_SETCFG_CMD39},
      {40, kTextCmd40Get, true, QVNET_ERROR_GETCFG_MSG_RECEIVERS},
      {40, kTextCmd40Set, false, QVNET_ERROR_SETCFG_MSG_RECEIVERS},
      {41, kTextCmd41Get, true, QVNET_ERROR_GETCFG_MSG_SENDERS},
      {41, kTextCmd41Set, false, QVNET_ERROR_SETCFG_MSG_SENDERS},
      {42, kTextCmd42Get, true, QVNET_ERROR_GETCFG_CALLERS},
      {42, kTextCmd42Set, false, QVNET_ERROR_SETCFG_CALLERS},
      {49, kTextCmd49Get, true, QVNET_ERROR_DOWNLOAD_RATE_CFG},
      {49, kTextCmd49Set, false, QVNET_ERROR_DOWNLOAD_RATE_CFG},
      {53, kTextState17, true, QVNET_ERROR_GETCFG_VIDEO_FORMAT},
      {53, kTextVideoFormatSet, false, QVNET_ERROR_SETCFG_CHANNEL},
      {56, kTextCmd56Get, true, QVNET_ERROR_GETCFG_OSD_PORT},
      {56, kTextCmd56Set, false, QVNET_ERROR_SETCFG_INTELLIGENT_GENERAL},
      {65, kTextCmd65Get, true, QVNET_ERROR_GETCFG_CMD65},
      {65, kTextCmd65Set, false, QVNET_ERROR_SETCFG_CMD65},
      {66, kTextCmd66Get, true, QVNET_ERROR_GETCFG_VEHICLE},
      {66, kTextCmd66Set, false, QVNET_ERROR_SETCFG_VEHICLE},
      {70, kTextCmd70Get, true, QVNET_ERROR_GETCFG_SIP},
      {70, kTextCmd70Set, false, QVNET_ERROR_SETCFG_SIP},
  };
  for (const FailRow& row : rows) {
    Reply(row.requestId, "", -1);
    uint8_t buffer[8192];
    std::memset(buffer, 0, sizeof buffer);
    // A record a Set accepts: the vehicle's no-disk action must be 1 or 2.
    reinterpret_cast<QVNET_DEV_VEHICLE_CFG*>(buffer)->nNoDiskAction = 1;
    EXPECT_EQ(static_cast<uint32_t>(Raw(row.get, row.command, row.command == 65 ? 0 : -1, buffer, sizeof buffer)),
              row.error)
        << row.command << (row.get ? " get" : " set");
  }
}

// ---- missing keys and reply edge cases --------------------------------------------------

struct KeyRow {
  uint32_t command;
  uint32_t requestId;
  std::string reply;
  uint32_t error;  // 0: success
};

TEST_F(ExtTextParams, RequiredKeysAndTheirErrors) {
  const std::string v64(64, '1');
  const KeyRow rows[] = {
      {37, kTextIpFilterGet, "Enable:1\r\nBannedIp:1.2.3.4\r\n", QVNET_ERROR_BAD_REPLY},
      {37, kTextIpFilterGet, "Type:1\r\n", QVNET_ERROR_BAD_REPLY},
      {37, kTextIpFilterGet, "Enable:" + v64 + "\r\nType:1\r\n", QVNET_ERROR_BAD_REPLY},  // 64 characters: absent
      {37, kTextIpFilterGet, "Enable:" + std::string(63, '1') + "\r\nType:1\r\n", 0},
      {38, kTextTalkEncodeGet, "Compression:1\r\n", QVNET_ERROR_BAD_REPLY},
      {39, kTextCmd39Get, "nType:1\r\n", QVNET_ERROR_BAD_REPLY},
      {40, kTextCmd40Get, "Receivers:a\r\n", QVNET_ERROR_BAD_REPLY},
      {40, kTextCmd40Get, "Enable:1\r\n", 0},  // type and title are optional
      {41, kTextCmd41Get, "Senders:a\r\n", QVNET_ERROR_BAD_REPLY},
      {49, kTextCmd49Get, "Rate:1\r\n", QVNET_ERROR_DOWNLOAD_RATE_CFG},
      {53, kTextState17, "SupportItem:PAL\r\n", QVNET_ERROR_BAD_REPLY},
      {53, kTextState17, "DefaultItem:0\r\n", 0},  // the default resolution is optional
      {56, kTextCmd56Get, "Enable:1\r\n", 0xFFFFFFFFu},
      {56, kTextCmd56Get, "Port:1\r\nEnable:1\r\n", 0xFFFFFFFFu},  // the port comes after the enable
      {65, kTextCmd65Get, "Top:1\r\nBottom:1\r\nLeft:1\r\n", QVNET_ERROR_BAD_REPLY},
      {66, kTextCmd66Get,
       "AutoBoot.Enable:1\r\nAutoBoot.Day:1\r\nAutoShutDown.Enable:1\r\nAutoShutDown.Day:1\r\n"
       "AutoShutDown.DelayTime:1\r\nEvent.NoDisk:Shutdown\r\n",
       QVNET_ERROR_BAD_REPLY},
      {66, kTextCmd66Get, "AutoBoot.Enable:1\r\n", QVNET_ERROR_BAD_REPLY},
      {70, kTextCmd70Get, "UnregisterOnReboot:1\r\n", QVNET_ERROR_GETCFG_SIP},
  };
  for (const KeyRow& row : rows) {
    Reply(row.requestId, row.reply);
    uint8_t buffer[8192];
    EXPECT_EQ(static_cast<uint32_t>(Raw(true, row.command, row.command == 65 ? 0 : -1, buffer, sizeof buffer)),
              row.error)
        << row.command << " " << row.reply;
  }
}

TEST_F(ExtTextParams, ListsTakeAtMostTheirSlots) {
  // 201 short "TrustIp:" lines within 4096 bytes: 200 slots and a count of 200.
  std::string reply = "Enable:1\r\nType:2\r\n";
  for (int i = 0; i < 201; ++i) reply += "TrustIp:1.1." + std::to_string(i) + "\r\n";
  ASSERT_LT(reply.size(), 4096u);
  Reply(kTextIpFilterGet, reply);
  auto cfg = Zero<QVNET_DEV_IPFILTER_CFG>();
  ASSERT_EQ(Get(QVNET_DEV_CMD_IPFILTER_CFG, &cfg), 0);
  EXPECT_EQ(cfg.dwTrustNum, 200u);
  EXPECT_EQ(cfg.dwBannedNum, 0u);
  EXPECT_STREQ(cfg.szTrustIP[199], "1.1.199");
  // An address longer than its slot keeps 15 characters.
  Reply(kTextIpFilterGet, "Enable:1\r\nType:2\r\nBannedIp:123.123.123.123.123\r\n");
  ASSERT_EQ(Get(QVNET_DEV_CMD_IPFILTER_CFG, &cfg), 0);
  EXPECT_STREQ(cfg.szBannedIP[0], "123.123.123.123");
  // A failing Get hands nothing to the caller.
  Reply(kTextIpFilterGet, "Enable:5\r\n");
  EXPECT_EQ(Get(QVNET_DEV_CMD_IPFILTER_CFG, &cfg), E(QVNET_ERROR_BAD_REPLY));
  EXPECT_EQ(cfg.nEnable, 0);
  EXPECT_EQ(retLen_, 0u);
}

TEST_F(ExtTextParams, VideoFormatAndReceiversReplies) {
  Reply(kTextState17,
        "SupportItem:PAL\r\nSupportItem:SECAM\r\nDefaultItem:2\r\nSupportResolution:33\r\nSupportResolution:4\r\n");
  auto video = Zero<QVNET_DEV_VIDEO_FORMAT_CFG>();
  ASSERT_EQ(Get(QVNET_DEV_CMD_VIDEO_FORMAT_CFG, &video), 0);
  EXPECT_EQ(video.dwSupportStandard, 1u);
  EXPECT_EQ(video.dwDefaultStandard, 2u);
  EXPECT_EQ(video.dwSupportResolution, (1u << 1) | (1u << 4));
  EXPECT_EQ(video.dwDefaultResolution, 0u);

  Reply(kTextCmd40Get, "Enable:1\r\nReceivers:a@b\r\nTitle:Duty\r\n");
  auto rec = Zero<QVNET_DEV_MSG_RECEIVERS_CFG>();
  ASSERT_EQ(Get(QVNET_DEV_CMD_MSG_RECEIVERS_CFG, &rec), 0);
  EXPECT_EQ(rec.byType, 0);
  EXPECT_STREQ(rec.szTitle, "Duty");
  EXPECT_EQ(rec.dwCount, 1u);
}

TEST_F(ExtTextParams, DownloadRateIsCopiedWhateverTheReaderDid) {
  Reply(kTextCmd49Get, "", -1);
  QVNET_DEV_DOWNLOAD_RATE_CFG rate{};
  EXPECT_EQ(Get(QVNET_DEV_CMD_DOWNLOAD_RATE_CFG, &rate), E(QVNET_ERROR_DOWNLOAD_RATE_CFG));
  EXPECT_EQ(retLen_, 4u);
  EXPECT_EQ(rate.dwDownloadRate, 0u);
}

TEST_F(ExtTextParams, SetsRefuseValuesTheDeviceCannotTake) {
  auto vehicle = Zero<QVNET_DEV_VEHICLE_CFG>();
  vehicle.nNoDiskAction = 3;
  EXPECT_EQ(Set(QVNET_DEV_CMD_VEHICLE_CFG, vehicle), E(QVNET_ERROR_INVALID_ARG));
  EXPECT_TRUE(Bodies(kTextCmd66Set).empty());
  // A text holding a line break would add a line of its own to the request.
  auto sip = Zero<QVNET_DEV_SIP_CFG>();
  std::strcpy(sip.szProxy, "p\r\nAuthPassword:x");
  EXPECT_EQ(Set(QVNET_DEV_CMD_SIP_CFG, sip), E(QVNET_ERROR_INVALID_ARG));
  EXPECT_TRUE(Bodies(kTextCmd70Set).empty());
  // A wait of 0 is refused before anything is sent.
  QvSetLastError(0);
  EXPECT_FALSE(QVNET_SetDevConfig(login_, QVNET_DEV_CMD_SIP_CFG, -1, &sip, sizeof sip, 0));
  EXPECT_EQ(static_cast<uint32_t>(QVNET_GetLastError()), QVNET_ERROR_INVALID_ARG);
}

TEST_F(ExtTextParams, SipTextsFillEveryFieldWithinItsWidthAndLeaveTheRecordAlone) {
  auto sip = Zero<QVNET_DEV_SIP_CFG>();
  std::memset(sip.szAccountName, 'a', sizeof sip.szAccountName);  // no NUL
  std::memset(sip.szSTUNServer, 's', sizeof sip.szSTUNServer);
  std::strcpy(sip.szSIPServer, "srv");
  const QVNET_DEV_SIP_CFG before = sip;
  ASSERT_EQ(Set(QVNET_DEV_CMD_SIP_CFG, sip), 0);
  EXPECT_EQ(std::memcmp(&before, &sip, sizeof sip), 0) << "the caller's record was written";
  const std::string body = Bodies(kTextCmd70Set).at(0);
  EXPECT_NE(body.find("AccoutName:" + std::string(63, 'a') + "\r\n"), std::string::npos);
  EXPECT_NE(body.find("STUNServer:" + std::string(127, 's') + "\r\n"), std::string::npos);
  auto back = Zero<QVNET_DEV_SIP_CFG>();
  ASSERT_EQ(Get(QVNET_DEV_CMD_SIP_CFG, &back), 0);
  EXPECT_EQ(std::string(back.szAccountName), std::string(63, 'a'));
  EXPECT_EQ(std::string(back.szSTUNServer), std::string(127, 's'));
}

// ---- request forms and passwords ---------------------------------------------------------

TEST_F(ExtTextParams, TheDeviceTakesEachRequestOnlyInItsIdsForm) {
  // The queries of the engine-formatted commands carry no body; one with a body, a
  // setup text of another parameter and a query text of another method are refused.
  char reply[1024];
  uint32_t length = 0;
  EXPECT_EQ(TextQuery(&GetManager(), login_, kTextIpFilterGet, nullptr, reply, sizeof reply, &length, kWait), 0);
  EXPECT_EQ(TextQuery(&GetManager(), login_, kTextIpFilterGet, "Enable:1\r\n", reply, sizeof reply, &length, kWait),
            E(QVNET_ERROR_BAD_REPLY));
  EXPECT_EQ(TextQuery(&GetManager(), login_, kTextCmd66Get,
                      "Method:GetParameterNames\r\nParameterName:Karvo.Device.OnVehicle.General\r\n\r\n", reply,
                      sizeof reply, &length, kWait),
            E(QVNET_ERROR_BAD_REPLY));
  EXPECT_LT(TextSetup(&GetManager(), login_, kTextCmd66Set,
                      "Method:SetParameterValues\r\nParameterName:Karvo.Device.Other\r\nAutoBoot.Day:9\r\n\r\n", kWait),
            0);
  auto vehicle = Zero<QVNET_DEV_VEHICLE_CFG>();
  ASSERT_EQ(Get(QVNET_DEV_CMD_VEHICLE_CFG, &vehicle), 0);
  EXPECT_EQ(vehicle.nAutoBootDay, 3);  // the refused setup changed nothing
  // The margins are asked by the channel's number itself.
  EXPECT_EQ(TextQueryNumber(&GetManager(), login_, kTextCmd65Get, 0, reply, sizeof reply, &length, kWait), 0);
  EXPECT_EQ(std::string(reply, length), "Top:0\r\nBottom:0\r\nLeft:8\r\nRight:8\r\n");
}

TEST_F(ExtTextParams, SipPasswordNeverReachesTheDebugOutput) {
  QvDebugCapture capture;
  auto sip = Zero<QVNET_DEV_SIP_CFG>();
  ASSERT_EQ(Get(QVNET_DEV_CMD_SIP_CFG, &sip), 0);
  ASSERT_STREQ(sip.szAuthPassword, "sip-secret");
  std::strcpy(sip.szAuthPassword, "n3w-secret");
  ASSERT_EQ(Set(QVNET_DEV_CMD_SIP_CFG, sip), 0);
  ASSERT_EQ(Get(QVNET_DEV_CMD_SIP_CFG, &sip), 0);
  EXPECT_STREQ(sip.szAuthPassword, "n3w-secret");
  for (const std::string& line : capture.Lines()) {
    EXPECT_EQ(line.find("sip-secret"), std::string::npos) << line;
    EXPECT_EQ(line.find("n3w-secret"), std::string::npos) << line;
  }
}

// ---- info type 353 --------------------------------------------------------------------

TEST_F(ExtTextParams, StreamMediaProtocolOfTheSystemInformation) {
  struct Row {
    std::string protocol;
    bool ok;
    int32_t value;
  };
  const Row rows[] = {{"SIP", true, 1}, {"rtsp", true, 2}, {"", true, 0}, {"ONVIF", false, 0}};
  for (const Row& row : rows) {
    qvsim::set_stream_media_protocol(device_, row.protocol);
    char buffer[20];
    std::memset(buffer, 0x7F, sizeof buffer);
    uint32_t length = 0;
    QvSetLastError(0);
    const QVNET_BOOL ok = QVNET_QuerySystemInfo(login_, QVNET_SYSINFO_STREAM_PROTOCOL, buffer, 20, &length, kWait);
    EXPECT_EQ(ok != 0, row.ok) << row.protocol;
    if (!row.ok) {
      EXPECT_EQ(QVNET_GetLastError(), 0xFFFFFFFFu);
      EXPECT_EQ(length, 0u);
      continue;
    }
    QVNET_SYSINFO_STREAM_MEDIA answer;
    std::memcpy(&answer, buffer, sizeof answer);
    EXPECT_EQ(length, 20u);
    EXPECT_EQ(answer.nProtocol, row.value) << row.protocol;
    for (unsigned char c : answer.reserved) EXPECT_EQ(c, 0);
  }
  EXPECT_EQ(Bodies(kTextStreamMediaInfo).at(0),
            "Method:GetParameterNames\r\nParameterName:Karvo.Device.StreamMedia.Info\r\n\r\n");
  char small[19];
  uint32_t length = 0;
  EXPECT_FALSE(QVNET_QuerySystemInfo(login_, QVNET_SYSINFO_STREAM_PROTOCOL, small, 19, &length, kWait));
  EXPECT_EQ(static_cast<uint32_t>(QVNET_GetLastError()), QVNET_ERROR_INVALID_ARG);
}

}  // namespace
}  // namespace cfgtest
