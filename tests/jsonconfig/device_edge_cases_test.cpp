// Edge cases of the device families through the public exports against the
// stand-in: what each configuration sends, and how a device's reply lands in the
// host's record.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>
#include <string>
#include <vector>

#include "json_channel_fixture.h"
#include "jsonconfig/json_access.h"

namespace {

using DeviceEdgeTest = JsonDeviceTest;

// The payload of a request: every member but "Request", compact.
std::string Payload(const std::string& request) {
  // Expected texts in these tests list members in byte order, upper case before lower case,
  // because JsonCpp keeps an object's members sorted. That is why "ServerInfo" stands ahead of
  // "dwEnable" whatever order the fields have in the record.
  Json::Value v;
  // A text that does not parse to an object yields "?", which matches none of the expected
  // payloads, so a malformed request shows up as a failed comparison and not as an exception from
  // removeMember.
  if (!qvjson::ParseText(request.c_str(), &v) || !v.isObject()) return "?";
  v.removeMember("Request");
  std::string s = qvjson::WriteCompact(v);
  // WriteCompact ends its text with a line feed, so the last character is cut off. The result is
  // never empty before the cut, because even an object left without members is written as braces.
  return s.substr(0, s.size() - 1);
}

// The "Request" object of a request, compact, without its line feed.
std::string RequestOfText(const std::string& request) {
  Json::Value v;
  if (!qvjson::ParseText(request.c_str(), &v) || !v.isObject()) return "?";
  // A request without "Request" gives "null" here: JsonCpp's non-const operator[] adds a null
  // member for a key that is missing. The comparison then fails with a readable text.
  std::string s = qvjson::WriteCompact(v["Request"]);
  return s.substr(0, s.size() - 1);
}

// ---- reverse link and registration servers --------------------------------------------

TEST_F(DeviceEdgeTest, RevLinkSendsMinOfCountAndCapacity) {
  // Counts of 0 and below send no "info" member at all, yet the count itself still goes out
  // unchanged, as -3 shows. With a count of 2 the array holds the first two entries and stops
  // there.
  struct Case {
    int32_t validcount;
    std::string payload;
  } cases[] = {
      {0, "{\"validcount\":0}"},
      {-3, "{\"validcount\":-3}"},
      {2, "{\"info\":[{\"ip\":\"a0\",\"linkcount\":1,\"port\":8000},{\"ip\":\"a1\",\"linkcount\":2,\"port\":8001}],"
          "\"validcount\":2}"},
  };
  for (const Case& c : cases) {
    QVNET_REVLINK_CONFIG cfg{};
    cfg.validcount = c.validcount;
    // Every slot is filled whatever the count is, so an entry sent beyond validcount would appear
    // in the payload. Slot 1, for example, becomes ip "a1", port 8001 and linkcount 2.
    for (int i = 0; i < QVNET_REVLINK_CONFIG_NUM; ++i) {
      cfg.info[i].ip[0] = 'a';
      cfg.info[i].ip[1] = static_cast<char>('0' + i);
      cfg.info[i].port = 8000u + static_cast<uint32_t>(i);
      cfg.info[i].linkcount = static_cast<uint32_t>(i + 1);
      // The reserved bytes get a pattern that is not zero, and the expected payloads have no
      // member for them, so encoding them would break the comparison.
      std::memset(cfg.info[i].reserved, 0x77, sizeof cfg.info[i].reserved);
    }
    // Forgets the requests of the previous round. Without it the check for exactly one request
    // would fail from the second case on, and sent[0] would still be the first case's request.
    qvsim::json_clear(device_);
    ASSERT_TRUE(QVNET_SetRevLink(login_, &cfg)) << LastError();
    const std::vector<std::string> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(Payload(sent[0]), c.payload);
    // Payload drops the "Request" member, so the name and the operation are checked here on the
    // raw text. rfind with position 0 is a test for a prefix; "Request" comes first because its
    // capital letter sorts ahead of "info" and "validcount".
    EXPECT_EQ(sent[0].rfind("{\"Request\":{\"Name\":\"REVERSE_LINK\",\"OperateType\":\"SetLink\"}", 0), 0u) << sent[0];
  }
  // A count above the capacity sends the capacity, never reading past the record.
  QVNET_REVLINK_CONFIG full{};
  full.validcount = 1000;
  qvsim::json_clear(device_);
  ASSERT_TRUE(QVNET_SetRevLink(login_, &full));
  Json::Value sent;
  ASSERT_TRUE(qvjson::ParseText(Sent()[0].c_str(), &sent));
  EXPECT_EQ(sent["info"].size(), static_cast<Json::ArrayIndex>(QVNET_REVLINK_CONFIG_NUM));
  // Ports above 2^31 - 1 go out as signed integers.
  full.validcount = 1;
  // 0xFFFFFFFF is 4294967295 unsigned and has the same 32 bits as -1 signed, which is the number
  // expected in the payload. A change to unsigned output would alter what the device receives.
  full.info[0].port = 0xFFFFFFFFu;
  qvsim::json_clear(device_);
  ASSERT_TRUE(QVNET_SetRevLink(login_, &full));
  EXPECT_EQ(Payload(Sent()[0]), "{\"info\":[{\"ip\":\"\",\"linkcount\":0,\"port\":-1}],\"validcount\":1}");
}

// The Set and the Get treat slots differently. The Set skips slots with an empty address and
// closes the gaps, so the servers of slots 0 and 3 go out as elements 0 and 1 and "nValidNum" is
// worked out as 2. The Get fills slots from 0 by the count in the reply.
TEST_F(DeviceEdgeTest, RegistrationServersSetPackedAndReadCounted) {
  QVNET_RVLINK_CONFIG cfg{};
  cfg.dwEnable = 1;
  std::strcpy(cfg.ServerInfo[0].ServerIp, "10.0.0.1");
  cfg.ServerInfo[0].ServerPort = 100;
  std::strcpy(cfg.ServerInfo[3].ServerIp, "10.0.0.4");
  cfg.ServerInfo[3].ServerPort = 400;
  cfg.ServerInfo[3].enable = 1;
  cfg.ServerInfo[1].ServerPort = 999;  // a free slot: not sent
  ASSERT_TRUE(QVNET_SetRvLinkConfig(login_, &cfg));
  EXPECT_EQ(Payload(Sent()[0]),
            "{\"ServerInfo\":[{\"ServerIp\":\"10.0.0.1\",\"ServerPort\":100,\"enable\":0},"
            "{\"ServerIp\":\"10.0.0.4\",\"ServerPort\":400,\"enable\":1}],\"dwEnable\":1,\"nValidNum\":2}");
  // With no address in any slot the array is left out and the count is 0, but the enable flag
  // still goes out as the host set it.
  QVNET_RVLINK_CONFIG none{};
  none.dwEnable = 1;
  qvsim::json_clear(device_);
  ASSERT_TRUE(QVNET_SetRvLinkConfig(login_, &none));
  EXPECT_EQ(Payload(Sent()[0]), "{\"dwEnable\":1,\"nValidNum\":0}");

  // Counts and types decide the outcome. A count of 0 succeeds and reads the enable flag as 0
  // although the reply says 1. A count of 9 fills five slots. A count above the number of elements
  // still fills that many slots. A negative count, or a member of a wrong type, refuses the whole
  // reply.
  struct Case {
    const char* what;
    std::string reply;
    bool ok;
    uint32_t enable;
    int filled;  // slots the reply fills from 0
  } cases[] = {
      {"no servers", "{\"dwEnable\":1,\"nValidNum\":0,\"ServerInfo\":[{\"ServerIp\":\"1.1.1.1\"}]}", true, 0, 0},
      {"nine servers", "{\"dwEnable\":1,\"nValidNum\":9,\"ServerInfo\":[" + [] {
         std::string s;
         for (int i = 0; i < 9; ++i) s += std::string(i ? "," : "") + "{\"ServerIp\":\"9.9.9." + std::to_string(i) +
                                             "\",\"ServerPort\":" + std::to_string(i) + "}";
         return s;
       }() + "]}", true, 1, 5},
      {"fewer elements than the count", "{\"dwEnable\":1,\"nValidNum\":2,\"ServerInfo\":[{\"ServerIp\":\"9.9.9.0\"}]}",
       true, 1, 2},
      {"a count of a wrong type", "{\"dwEnable\":1,\"nValidNum\":\"2\"}", false, 0, 0},
      {"a negative count", "{\"dwEnable\":1,\"nValidNum\":-1}", false, 0, 0},
      {"servers that are not an array", "{\"dwEnable\":1,\"nValidNum\":1,\"ServerInfo\":{\"a\":1}}", false, 0, 0},
      {"a server that is not an object", "{\"dwEnable\":1,\"nValidNum\":1,\"ServerInfo\":[3]}", false, 0, 0},
      {"a port of a wrong type", "{\"dwEnable\":1,\"nValidNum\":1,\"ServerInfo\":[{\"ServerPort\":\"x\"}]}", false,
       0, 0},
  };
  for (const Case& c : cases) {
    AnswerWithText(c.reply);
    QVNET_RVLINK_CONFIG rec;
    // The 0x5A filler makes writes visible: a byte that still holds it was left alone. The copy
    // taken next serves as the reference for the untouched slots, the reserved bytes and the
    // refused replies.
    std::memset(&rec, 0x5A, sizeof rec);
    QVNET_RVLINK_CONFIG before = rec;
    // Clears the error left by the previous case, so that BAD_REPLY below must come from this
    // call.
    QvSetLastError(0);
    EXPECT_EQ(QVNET_GetRvLinkConfig(login_, &rec), c.ok ? TRUE : FALSE) << c.what;
    if (!c.ok) {
      EXPECT_EQ(LastError(), QVNET_ERROR_BAD_REPLY) << c.what;
      // A refused reply must leave no trace. Even when the enable flag and the count were fine and
      // the fault sits in a server's port, the record equals its earlier copy.
      EXPECT_EQ(std::memcmp(&rec, &before, sizeof rec), 0) << c.what;
      continue;
    }
    EXPECT_EQ(rec.dwEnable, c.enable) << c.what;
    EXPECT_EQ(std::memcmp(rec.reserved, before.reserved, sizeof rec.reserved), 0) << c.what;
    for (int i = 0; i < QVNET_RVLINK_SERVER_NUM; ++i) {
      if (i < c.filled) {
        // An address field left at the filler would have no NUL within its 16 bytes, so a length
        // below 16 shows that the slot was written and terminated. This covers the second slot of
        // the reply that lists one server but counts two.
        EXPECT_LT(std::strlen(rec.ServerInfo[i].ServerIp), 16u) << c.what;
      } else {
        EXPECT_EQ(std::memcmp(&rec.ServerInfo[i], &before.ServerInfo[i], sizeof rec.ServerInfo[i]), 0)
            << c.what << " slot " << i;
      }
    }
  }
  // A server address longer than its slot is cut and ends inside it.
  AnswerWithText("{\"dwEnable\":1,\"nValidNum\":1,\"ServerInfo\":[{\"ServerIp\":\"255.255.255.255:80\"}]}");
  QVNET_RVLINK_CONFIG rec{};
  ASSERT_TRUE(QVNET_GetRvLinkConfig(login_, &rec));
  EXPECT_STREQ(rec.ServerInfo[0].ServerIp, "255.255.255.255");
}

// ---- HDMI playback ---------------------------------------------------------------------

TEST_F(DeviceEdgeTest, TimetableTravelsWholeInItsLargeBuffer) {
  // The record holds 12 periods of 32 names with 128 bytes each, 49152 bytes for the names alone.
  // Static storage keeps it off the stack and starts it zeroed.
  static QVNET_HDMI_PLAY_TIME zero{};
  ASSERT_TRUE(QVNET_SetHdmiPlayTime(login_, &zero));
  Json::Value sent;
  ASSERT_TRUE(qvjson::ParseText(Sent()[0].c_str(), &sent));
  // Unlike the lists that carry a count, the timetable is sent whole: an all-zero record still
  // gives 12 periods with 32 empty names each.
  ASSERT_EQ(sent["hdmi_table"].size(), 12u);
  for (const Json::Value& period : sent["hdmi_table"]) {
    ASSERT_EQ(period["filename"].size(), 32u);
    for (const Json::Value& name : period["filename"]) EXPECT_EQ(name, Json::Value(""));
    EXPECT_EQ(period["iStartHour"], 0);
    EXPECT_EQ(period["iStopMin"], 0);
  }
  // A full timetable with 127-character names is some 50000 bytes: it is sent and read.
  static QVNET_HDMI_PLAY_TIME full;
  for (int i = 0; i < QVNET_HDMI_PLAY_PERIOD_NUM; ++i) {
    for (int j = 0; j < QVNET_HDMI_PLAY_FILE_NUM; ++j) {
      // The letter depends on both the period and the file, so names moved to a neighbouring place
      // would fail the comparison further down. Period 11, file 31 gives 42 % 26 = 16, the letter
      // q.
      std::memset(full.hdmi_table[i].filename[j], 'a' + (i + j) % 26, 127);
      full.hdmi_table[i].filename[j][127] = '\0';
    }
    full.hdmi_table[i].iStartHour = i;
    full.hdmi_table[i].iStopMin = 59 - i;
  }
  qvsim::json_clear(device_);
  ASSERT_TRUE(QVNET_SetHdmiPlayTime(login_, &full)) << LastError();
  // The names alone come to 12 * 32 * 127 = 48768 characters, so this request could not pass
  // through a buffer of 16384 bytes.
  EXPECT_GT(Sent()[0].size(), 16384u);
  static QVNET_HDMI_PLAY_TIME back;
  ASSERT_TRUE(QVNET_GetHdmiPlayTime(login_, &back)) << LastError();
  EXPECT_EQ(std::memcmp(&back, &full, sizeof back), 0);
  // A reply with three periods leaves the others empty, not at their old values.
  AnswerWithText("{\"hdmi_table\":[{\"iStartHour\":1},{\"iStartHour\":2},{\"filename\":[\"x\"],\"iStartHour\":3}]}");
  // The record still holds the full timetable from the round trip, so the zeros and empty names
  // checked below must have been written by this Get. That includes the second name of period 2,
  // whose "filename" array has a single element.
  ASSERT_TRUE(QVNET_GetHdmiPlayTime(login_, &back));
  EXPECT_EQ(back.hdmi_table[2].iStartHour, 3);
  EXPECT_STREQ(back.hdmi_table[2].filename[0], "x");
  EXPECT_STREQ(back.hdmi_table[2].filename[1], "");
  for (int i = 3; i < 12; ++i) {
    EXPECT_EQ(back.hdmi_table[i].iStartHour, 0);
    EXPECT_STREQ(back.hdmi_table[i].filename[0], "");
  }
}

TEST_F(DeviceEdgeTest, PlayProgressAndForcePlay) {
  struct Case {
    const char* reply;
    float progress;
  } cases[] = {{"{\"filename\":\"/a.mp4\",\"progress\":0.5}", 0.5f}, {"{\"filename\":\"/a.mp4\",\"progress\":1}", 1.0f}};
  // The second reply carries the progress as the integer 1, which has to be accepted for a float
  // field. Both 0.5 and 1 are exact in binary, so comparing for equality is sound.
  for (const Case& c : cases) {
    AnswerWithText(c.reply);
    QVNET_PLAY_PROGRESS p{};
    ASSERT_TRUE(QVNET_QueryPlayProgress(login_, &p));
    EXPECT_STREQ(p.filename, "/a.mp4");
    EXPECT_EQ(p.progress, c.progress);
  }
  qvsim::json_set_responder(device_, nullptr);
  qvsim::json_clear(device_);
  QVNET_HDMI_FORCE_PLAY play{};
  std::strcpy(play.filename, "/mnt/usb/notice.mp4");
  play.delay = 3;
  ASSERT_TRUE(QVNET_Hdmi_ForcePlay(login_, &play));
  EXPECT_EQ(Sent()[0], "{\"Request\":{\"Name\":\"HDMI_FORCE_PLAY\",\"OperateType\":\"SetConfig\"},\"delay\":3,"
                       "\"filename\":\"/mnt/usb/notice.mp4\"}\n");
}

// ---- direct device operations ------------------------------------------------------------

TEST_F(DeviceEdgeTest, DeviceOperationsSendTheirValues) {
  // The pairs hold a call and the complete request it must produce. A channel of -1 leaves
  // "Channel" out, while 5 puts it inside "Request". Negative times pass through unchanged, and
  // the quotes in the firmware path come out escaped.
  struct Case {
    std::function<QVNET_BOOL()> call;
    std::string request;
  } cases[] = {
      {[&] { return QVNET_IVA_ResetDev(login_, -1, 2); },
       "{\"Request\":{\"Name\":\"COMMAND_COUNTRESET\",\"OperateType\":\"SetConfig\"},\"nResetCmd\":2}\n"},
      {[&] { return QVNET_IVA_ResetDev(login_, 5, 1); },
       "{\"Request\":{\"Channel\":5,\"Name\":\"COMMAND_COUNTRESET\",\"OperateType\":\"SetConfig\"},\"nResetCmd\":1}\n"},
      {[&] { return QVNET_Insert_Card(login_, "6222020200112233", 1); },
       "{\"CardNo\":\"6222020200112233\",\"Request\":{\"Name\":\"HDMI_INSERT_CARD\",\"OperateType\":\"SetConfig\"},"
       "\"status\":1}\n"},
      {[&] { return QVNET_Firmware_Upgrade(login_, "/mnt/usb/fw \"v2\".bin"); },
       "{\"Request\":{\"Name\":\"FIRMWARE_UPGRADE\",\"OperateType\":\"SetConfig\"},\"filename\":\"/mnt/usb/fw "
       "\\\"v2\\\".bin\"}\n"},
      {[&] { return QVNET_SetCardOperatorTime(login_, 7, -1); },
       "{\"AfterPopCard\":-1,\"BeforPushCard\":7,\"Request\":{\"Name\":\"CARD_OPERATORTIME\",\"OperateType\":"
       "\"SetConfig\"}}\n"},
      {[&] { return QVNET_SetRecordingTime(login_, 90, 8); },
       "{\"ChannelCount\":8,\"RecordDaysLimit\":90,\"Request\":{\"Name\":\"RECORDING_TIME\",\"OperateType\":"
       "\"SetConfig\"}}\n"},
      {[&] { return QVNET_IVA_SetDevAnalysisMode(login_, 3); },
       "{\"AnalysisMode\":3,\"Request\":{\"Name\":\"COMMAND_ANALYSIS_MODE\",\"OperateType\":\"SetConfig\"}}\n"},
  };
  for (const Case& c : cases) {
    qvsim::json_clear(device_);
    ASSERT_TRUE(c.call()) << c.request << LastError();
    // Comparing the whole list, not just its first element, also proves that the call sent one
    // request and no more.
    EXPECT_EQ(Sent(), std::vector<std::string>{c.request});
  }
}

TEST_F(DeviceEdgeTest, DeviceOperationGetsReadTheirMembers) {
  // The outputs start at values that no reply here contains, so a 0 shows that a missing member
  // was written as 0, and an unchanged 11 or 22 shows that nothing was written.
  int32_t a = 11, b = 22;
  AnswerWithText("{\"ChannelCount\":4}");
  ASSERT_TRUE(QVNET_GetRecordingTime(login_, &a, &b));
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 4);
  // A reply that does not parse: FALSE, BAD_REPLY, the outputs as they were.
  AnswerWithText("not json");
  a = 11;
  b = 22;
  QvSetLastError(0);
  EXPECT_FALSE(QVNET_GetCardOperatorTime(login_, &a, &b));
  EXPECT_EQ(LastError(), QVNET_ERROR_BAD_REPLY);
  EXPECT_EQ(a, 11);
  EXPECT_EQ(b, 22);
  qvsim::json_set_responder(device_, nullptr);
  // Null outputs and texts: FALSE at once, no request, the last error as it was.
  qvsim::json_clear(device_);
  // An arbitrary marker that none of the null-argument calls may replace. It tells "refused
  // without touching the error" apart from "refused with an error of its own", which the texts
  // that are too long produce further down.
  QvSetLastError(0x1234);
  EXPECT_FALSE(QVNET_IVA_GetDevAnalysisMode(login_, nullptr));
  EXPECT_FALSE(QVNET_GetCardOperatorTime(login_, &a, nullptr));
  EXPECT_FALSE(QVNET_GetRecordingTime(login_, nullptr, &b));
  EXPECT_FALSE(QVNET_CalculateLeftRecordingTime(login_, nullptr));
  EXPECT_FALSE(QVNET_Insert_Card(login_, nullptr, 1));
  EXPECT_FALSE(QVNET_Firmware_Upgrade(login_, nullptr));
  EXPECT_EQ(LastError(), 0x1234u);
  // Texts that do not fit their request: refused, nothing sent.
  EXPECT_FALSE(QVNET_Insert_Card(login_, std::string(128, '9').c_str(), 1));
  EXPECT_EQ(LastError(), QVNET_ERROR_INVALID_ARG);
  EXPECT_FALSE(QVNET_Firmware_Upgrade(login_, std::string(1024, 'f').c_str()));
  EXPECT_EQ(LastError(), QVNET_ERROR_INVALID_ARG);
  // No json_clear has run since the null-argument calls, so this one check covers those refusals
  // and the two texts that were too long.
  EXPECT_TRUE(Sent().empty());
  ASSERT_TRUE(QVNET_Insert_Card(login_, std::string(127, '9').c_str(), 1));
  ASSERT_TRUE(QVNET_Firmware_Upgrade(login_, ("/" + std::string(1022, 'f')).c_str()));
  EXPECT_EQ(Sent().size(), 2u);
  qvsim::json_clear(device_);
  // Set then Get through the device's store.
  ASSERT_TRUE(QVNET_SetRecordingTime(login_, 45, 12));
  ASSERT_TRUE(QVNET_GetRecordingTime(login_, &a, &b));
  EXPECT_EQ(a, 45);
  EXPECT_EQ(b, 12);
  int32_t days = 0;
  ASSERT_TRUE(QVNET_CalculateLeftRecordingTime(login_, &days));
  EXPECT_EQ(days, 27);
}

// ---- registration and online users ---------------------------------------------------------

TEST_F(DeviceEdgeTest, RegistrationListsCountBothWays) {
  // Twenty hosts are more than the 16 the list holds. Host i gets the last address digit i % 10,
  // so host 15 has the address 192.168.100.25.
  std::string hosts;
  for (int i = 0; i < 20; ++i)
    hosts += std::string(i ? "," : "") + "{\"domainName\":\"h" + std::to_string(i) +
             ".example\",\"ip\":\"192.168.100.2" + std::to_string(i % 10) + "\",\"port\":" + std::to_string(i) + "}";
  AnswerWithText("{\"validNum\":20,\"hostIP\":[" + hosts + "]}");
  QVNET_IVA_REGIST_DEV_LIST list;
  std::memset(&list, 0x5A, sizeof list);
  ASSERT_TRUE(QVNET_IVA_GetRegistDevList(login_, &list));
  // The count is stored as the device sent it, although 20 is above the array's capacity. Code
  // that walks the list by validNum has to limit the index itself.
  EXPECT_EQ(list.validNum, 20);
  EXPECT_STREQ(list.hostIP[15].domainName, "h15.example");
  EXPECT_STREQ(list.hostIP[15].ip, "192.168.100.25");  // 14 characters, whole
  AnswerWithText("{\"validNum\":1,\"hostIP\":[{\"ip\":\"255.255.255.255\",\"port\":1}]}");
  // The list is deliberately not reset before this second Get: the domain name checked below has
  // to survive from the first reply.
  ASSERT_TRUE(QVNET_IVA_GetRegistDevList(login_, &list));
  EXPECT_STREQ(list.hostIP[0].ip, "255.255.255.255");  // 15 characters and the NUL
  EXPECT_STREQ(list.hostIP[0].domainName, "h0.example");  // left out: kept
  // A user without "name" keeps the host's; a missing "id" reads as 0.
  AnswerWithText("{\"validNum\":1,\"online\":[{\"ip\":\"10.0.0.9\"}],\"opt\":2}");
  QVNET_IVA_ONLINE_CONFIG online{};
  // Sets up both rules for a missing member at once: the number is to be overwritten with 0, and
  // the text is to stay as the host wrote it.
  online.online[0].id = 9;
  std::strcpy(online.online[0].name, "kept");
  ASSERT_TRUE(QVNET_IVA_GetOnlineConfig(login_, &online));
  EXPECT_EQ(online.online[0].id, 0);
  EXPECT_STREQ(online.online[0].name, "kept");
  EXPECT_STREQ(online.online[0].ip, "10.0.0.9");
  EXPECT_EQ(online.opt, 2);
  qvsim::json_set_responder(device_, nullptr);
  // Counts of 0 send the scalars alone; counts above the capacity send the capacity.
  qvsim::json_clear(device_);
  QVNET_IVA_ONLINE_CONFIG none{};
  none.blockTime = 30;
  ASSERT_TRUE(QVNET_IVA_SetOnlineConfig(login_, &none));
  QVNET_IVA_REGIST_DEV_LIST big{};
  // The count and the array part ways here. "validNum" goes out as 100, while "hostIP" stops at
  // the 16 entries the record has.
  big.validNum = 100;
  ASSERT_TRUE(QVNET_IVA_SetRegistDevList(login_, &big));
  const std::vector<std::string> sent = Sent();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(Payload(sent[0]), "{\"blockTime\":30,\"opt\":0,\"validNum\":0}");
  Json::Value v;
  ASSERT_TRUE(qvjson::ParseText(sent[1].c_str(), &v));
  EXPECT_EQ(v["hostIP"].size(), 16u);
  EXPECT_EQ(v["validNum"], 100);
}

TEST_F(DeviceEdgeTest, MultiUserChannelOnlyOnTheSet) {
  QVNET_IVA_MULTI_USER_PARAM p{};
  // The Get takes a channel but does not send it: its request below has no "Channel" even for 3.
  // The record it fills is then used for both Sets, which is where their "nNum" of 4 comes from.
  ASSERT_TRUE(QVNET_IVA_GetMultiUserParam(login_, &p, 3));
  EXPECT_EQ(p.nNum, 4);
  ASSERT_TRUE(QVNET_IVA_SetMultiUserParam(login_, &p, 3));
  // A channel of -1 means that "Channel" is left out of the Set's request, as with the count
  // reset.
  ASSERT_TRUE(QVNET_IVA_SetMultiUserParam(login_, &p, -1));
  const std::vector<std::string> sent = Sent();
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_EQ(sent[0], "{\"Request\":{\"Name\":\"COMMAND_MULTIUSERCFG\",\"OperateType\":\"GetConfig\"}}\n");
  EXPECT_EQ(sent[1], "{\"Request\":{\"Channel\":3,\"Name\":\"COMMAND_MULTIUSERCFG\",\"OperateType\":\"SetConfig\"},"
                     "\"nNum\":4,\"nSize\":8}\n");
  EXPECT_EQ(sent[2], "{\"Request\":{\"Name\":\"COMMAND_MULTIUSERCFG\",\"OperateType\":\"SetConfig\"},\"nNum\":4,"
                     "\"nSize\":8}\n");
}

// ---- platform access -------------------------------------------------------------------

TEST_F(DeviceEdgeTest, PlatformTextsEndInsideTheirBounds) {
  struct Case {
    const char* reply;
    std::function<void()> check;
  };
  QVNET_UZR_GB_CFG gb;
  QVNET_FIMBORA_CFG fim;
  QVNET_ORLU_CFG orlu;
  QVNET_GUMO_CFG gumo;
  // Named strings own the reply texts, since a Case keeps a bare pointer. They must outlive the
  // loop over the cases, so building a reply inside the table would leave the pointer dangling.
  const std::string s30(30, 'd'), s31(31, 'd'), s40(40, 'g');
  const std::string r30 = "{\"deviceID\":\"" + s30 + "\"}", r31 = "{\"deviceID\":\"" + s31 + "\"}";
  const std::string rg = "{\"info\":{\"DeviceID\":\"" + s40 + "\",\"CenterServerIP\":\"" + s40 + "\"}}";
  const std::string rf = "{\"UserName\":\"" + s31 + "\"}";
  // The kept lengths differ by field. A "deviceID" of 31 characters is cut to 30, a "UserName" of
  // 31 is kept whole, and the two 40-character texts under "info" are cut to 31.
  Case cases[] = {
      {r30.c_str(), [&] { ASSERT_TRUE(QVNET_GetUzrGbCfg(login_, &gb)); EXPECT_EQ(std::string(gb.deviceID), s30); }},
      {r31.c_str(), [&] { ASSERT_TRUE(QVNET_GetUzrGbCfg(login_, &gb)); EXPECT_EQ(std::string(gb.deviceID), s30); }},
      {rf.c_str(), [&] { ASSERT_TRUE(QVNET_GetFimBoraCfg(login_, &fim)); EXPECT_EQ(std::string(fim.UserName), s31); }},
      {"{\"chOrluIP\":\"255.255.255.255\"}",
       [&] { ASSERT_TRUE(QVNET_GetOrluCfg(login_, &orlu)); EXPECT_STREQ(orlu.chOrluIP, "255.255.255.255"); }},
      {rg.c_str(), [&] {
         // With the filler in place, a text that was cut without a terminating NUL would read on
         // into further filler and fail the comparison.
         std::memset(&gumo, 0x5A, sizeof gumo);
         ASSERT_TRUE(QVNET_GetGumoCfg(login_, &gumo));
         EXPECT_EQ(std::string(gumo.info.DeviceID), std::string(31, 'g'));
         EXPECT_EQ(std::string(gumo.info.CenterServerIP), std::string(31, 'g'));
       }},
  };
  for (Case& c : cases) {
    AnswerWithText(c.reply);
    // A failing ASSERT_TRUE returns from the lambda that contains it, not from the test, so the
    // remaining cases still run.
    c.check();
  }
}

TEST_F(DeviceEdgeTest, GbIdsFollowTheirCounts) {
  QVNET_UZR_GB_CFG gb;
  std::memset(&gb, 0x5A, sizeof gb);
  // Both arrays list one id more than their count. The count wins: the surplus ids "c2" and "a1"
  // are not stored, and their slots keep the filler.
  AnswerWithText("{\"nChannelNum\":2,\"nAlarmNum\":1,\"channelInfo\":[\"c0\",\"c1\",\"c2\"],\"alarmInfo\":[\"a0\",\"a1\"]}");
  ASSERT_TRUE(QVNET_GetUzrGbCfg(login_, &gb));
  EXPECT_STREQ(gb.channelInfo[1], "c1");
  EXPECT_EQ(static_cast<unsigned char>(gb.channelInfo[2][0]), 0x5Au);
  EXPECT_STREQ(gb.alarmInfo[0], "a0");
  EXPECT_EQ(static_cast<unsigned char>(gb.alarmInfo[1][0]), 0x5Au);
  std::string ids;
  for (int i = 0; i < 40; ++i) ids += std::string(i ? "," : "") + "\"id" + std::to_string(i) + "\"";
  AnswerWithText("{\"nChannelNum\":40,\"channelInfo\":[" + ids + "]}");
  ASSERT_TRUE(QVNET_GetUzrGbCfg(login_, &gb));
  // The count of 40 is stored as sent, while the id checked last is the one at index 31, the
  // highest this test looks at.
  EXPECT_EQ(gb.nChannelNum, 40);
  EXPECT_STREQ(gb.channelInfo[31], "id31");
}

TEST_F(DeviceEdgeTest, AlarmCentreAreasAreUnsigned) {
  QVNET_TESRIM_NET_CFG t{};
  // The same bits that leave as -1 in a reverse-link port must leave as 4294967295 here. isUInt is
  // false for a negative number, so it catches a change to signed output.
  t.dwDefenseArea[0] = 0xFFFFFFFFu;
  ASSERT_TRUE(QVNET_SetTesrimNetCfg(login_, &t));
  Json::Value v;
  ASSERT_TRUE(qvjson::ParseText(Sent()[0].c_str(), &v));
  ASSERT_EQ(v["dwDefenseArea"].size(), 32u);
  EXPECT_EQ(v["dwDefenseArea"][0].asUInt(), 0xFFFFFFFFu);
  EXPECT_TRUE(v["dwDefenseArea"][0].isUInt());
  // Signedness matters on the way in as well: a negative area does not fit the unsigned field, and
  // this refuses the whole reply instead of wrapping to 0xFFFFFFFF.
  AnswerWithText("{\"dwDefenseArea\":[-1]}");
  std::memset(&t, 0x5A, sizeof t);
  const QVNET_TESRIM_NET_CFG before = t;
  EXPECT_FALSE(QVNET_GetTesrimNetCfg(login_, &t));
  EXPECT_EQ(LastError(), QVNET_ERROR_BAD_REPLY);
  EXPECT_EQ(std::memcmp(&t, &before, sizeof t), 0);
}

TEST_F(DeviceEdgeTest, WirelessArmingOperationsAskThroughTheGet) {
  QVNET_YB_WIRELESS_ARMING yb{};
  // These four members describe an operation and its result, not the arming configuration. The Set
  // must leave them out; the Get below puts the first three into its "Request" object.
  yb.nOperateType = 1;
  yb.nYBType = 2;
  yb.nChannel = 3;
  yb.nResult = 77;
  ASSERT_TRUE(QVNET_SetYBWirelessArming(login_, &yb));
  Json::Value v;
  ASSERT_TRUE(qvjson::ParseText(Sent()[0].c_str(), &v));
  // The two lists have no count, so all 5 remotes and all 16 sensors go out even from a zeroed
  // record.
  EXPECT_EQ(v["remote"]["remote"].size(), 5u);
  EXPECT_EQ(v["sensor"]["sensor"].size(), 16u);
  for (const char* k : {"nOperateType", "nYBType", "nChannel", "nResult"}) EXPECT_FALSE(v.isMember(k)) << k;
  // Operation 1 waits up to 30000 ms: a reply 2500 ms late arrives; operation 0 waits 1500 ms.
  qvsim::json_clear(device_);
  qvsim::json_set_reply_shape(device_, 0, 2500);
  ASSERT_TRUE(QVNET_GetYBWirelessArming(login_, &yb)) << LastError();
  EXPECT_EQ(Sent()[0], "{\"Request\":{\"Name\":\"YB_WIRELESS_ARMING\",\"OperateType\":\"GetConfig\",\"nChannel\":3,"
                       "\"nOperateType\":1,\"nYBType\":2}}\n");
  // The delay is still 2500 ms, so the operation type alone makes the difference: 2500 is below
  // 30000 but above 1500, and this call times out.
  yb.nOperateType = 0;
  EXPECT_FALSE(QVNET_GetYBWirelessArming(login_, &yb));
  EXPECT_EQ(LastError(), QVNET_ERROR_TIMEOUT);
  qvsim::json_set_reply_shape(device_, 0, 0);
}

// ---- wireless ------------------------------------------------------------------------------

TEST_F(DeviceEdgeTest, WirelessListsFollowTheirCounts) {
  QVNET_WIFI_NETWORK_LIST list;
  std::memset(&list, 0x5A, sizeof list);
  const QVNET_WIFI_NETWORK_LIST before = list;
  // A count of 0 outweighs the element that the reply does contain. The call succeeds, stores the
  // count and leaves the whole array at its filler.
  AnswerWithText("{\"nValidNum\":0,\"info\":[{\"ssid\":\"x\"}]}");
  ASSERT_TRUE(QVNET_ScanWifiNetwork(login_, &list));
  EXPECT_EQ(list.nValidNum, 0);
  EXPECT_EQ(std::memcmp(list.info, before.info, sizeof list.info), 0);
  // Three regions result from a count of 3 with one element: entry 0 is read from the reply,
  // entries 1 and 2 are cleared, and entry 3 lies beyond the count and keeps its filler.
  AnswerWithText("{\"nValidNum\":3,\"info\":[{\"ssid\":\"a\",\"nFreq\":2412}]}");
  ASSERT_TRUE(QVNET_ScanWifiNetwork(login_, &list));
  EXPECT_STREQ(list.info[0].ssid, "a");
  EXPECT_STREQ(list.info[2].ssid, "");
  EXPECT_EQ(list.info[2].nFreq, 0);
  EXPECT_EQ(static_cast<unsigned char>(list.info[3].ssid[0]), 0x5Au);
  std::string states;
  for (int i = 0; i < 40; ++i) states += std::string(i ? "," : "") + "{\"nStn\":" + std::to_string(i) + "}";
  AnswerWithText("{\"nValid\":40,\"state\":[" + states + "]}");
  QVNET_WJ_WIRELESS_STATE st{};
  ASSERT_TRUE(QVNET_GetWJWirelessState(login_, &st));
  EXPECT_EQ(st.nValid, 40);
  EXPECT_EQ(st.state[31].nStn, 31);
  qvsim::json_set_responder(device_, nullptr);
  qvsim::json_clear(device_);
  QVNET_WJ_WIRELESS_CHANNEL ch{};
  ch.nSize = 136;
  ASSERT_TRUE(QVNET_SetWJWirelessChannel(login_, &ch));
  // The record is now asked to send 50 entries but has 32, so the array ends with index 31. The
  // flag set there shows that the last entry is included.
  ch.nValid = 50;
  ch.bCfgSelect[31] = 1;
  ASSERT_TRUE(QVNET_SetWJWirelessChannel(login_, &ch));
  const std::vector<std::string> sent = Sent();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(Payload(sent[0]), "{\"nSize\":136,\"nValid\":0}");
  Json::Value v;
  ASSERT_TRUE(qvjson::ParseText(sent[1].c_str(), &v));
  EXPECT_EQ(v["bCfgSelect"].size(), 32u);
  EXPECT_EQ(v["bCfgSelect"][31], 1);
}

TEST_F(DeviceEdgeTest, WirelessWaits) {
  // "WJ_WIRELESS_CFG" waits 5000 ms both ways, "WIFI_CONFIG" 3000 ms on the Get; the
  // module selection and the switches 2000 ms.
  qvsim::json_set_reply_shape(device_, 0, 2500);
  QVNET_WJ_WIRELESS_CFG wj{};
  EXPECT_TRUE(QVNET_GetWJWireless(login_, &wj)) << LastError();
  EXPECT_TRUE(QVNET_SetWJWireless(login_, &wj)) << LastError();
  QVNET_WIFI_CFG wifi{};
  EXPECT_TRUE(QVNET_GetWifiCfg(login_, &wifi)) << LastError();
  QVNET_WIFI_CMD cmd{};
  EXPECT_FALSE(QVNET_GetWifiEnable(login_, &cmd));
  EXPECT_EQ(LastError(), QVNET_ERROR_TIMEOUT);
  QVNET_WJ_WIRELESS_CHANNEL ch{};
  EXPECT_FALSE(QVNET_SetWJWirelessChannel(login_, &ch));
  EXPECT_EQ(LastError(), QVNET_ERROR_TIMEOUT);
  qvsim::json_set_reply_shape(device_, 0, 0);
}

// ---- network interfaces and services ------------------------------------------------------

TEST_F(DeviceEdgeTest, NetCardModeWritesExactlyItsTwoWords) {
  // The guard sits directly behind the record, so a Get that writes more than the record's own
  // words changes these bytes and is caught without corrupting other memory.
  struct Guarded {
    QVNET_NET_CARD_MODE mode;
    unsigned char guard[32];
  };
  struct Case {
    const char* what;
    std::string reply;  // "" : the device's own object
    bool ok;
    int32_t size, mode;
  } cases[] = {
      {"the device's object", "", true, 8, 0},
      {"bonded", "{\"nMode\":1,\"nSize\":8}", true, 8, 1},
      {"no size", "{\"nMode\":2}", true, 0, 2},
      {"unsupported", "Err:unsupport", false, 0, 0},
      {"not JSON", "<html>", false, 0, 0},
      {"a mode of a wrong type", "{\"nMode\":\"1\"}", false, 0, 0},
  };
  for (const Case& c : cases) {
    if (c.reply.empty()) {
      qvsim::json_set_responder(device_, nullptr);
    } else {
      AnswerWithText(c.reply);
    }
    Guarded g;
    std::memset(&g, 0xA5, sizeof g);
    const Guarded before = g;
    EXPECT_EQ(QVNET_GetNetCardMode(login_, &g.mode), c.ok ? TRUE : FALSE) << c.what;
    if (c.ok) {
      EXPECT_EQ(g.mode.nSize, c.size) << c.what;
      EXPECT_EQ(g.mode.nMode, c.mode) << c.what;
    } else {
      EXPECT_EQ(std::memcmp(&g.mode, &before.mode, sizeof g.mode), 0) << c.what;
    }
    // Checked for successes and failures alike, since a refused reply could also have written past
    // the record before the refusal.
    EXPECT_EQ(std::memcmp(g.guard, before.guard, sizeof g.guard), 0) << c.what;
  }
  qvsim::json_set_responder(device_, nullptr);
  // No answer within 1500 ms: FALSE, the record as it was.
  qvsim::json_set_reply_shape(device_, 0, 2500);
  QVNET_NET_CARD_MODE m{3, 4};
  EXPECT_FALSE(QVNET_GetNetCardMode(login_, &m));
  EXPECT_EQ(LastError(), QVNET_ERROR_TIMEOUT);
  EXPECT_EQ(m.nSize, 3);
  EXPECT_EQ(m.nMode, 4);
  qvsim::json_set_reply_shape(device_, 0, 0);
}

TEST_F(DeviceEdgeTest, NetworkRepliesLandInTheirFields) {
  AnswerWithText("{\"nValidNum\":3,\"ddnsType\":[\"A\",\"B\",\"" + std::string(40, 'C') +
                 "\"],\"nState\":[1,2,3]}");
  QVNET_DDNS_STATE ddns;
  std::memset(&ddns, 0x5A, sizeof ddns);
  ASSERT_TRUE(QVNET_GetDdnsState(login_, &ddns));
  EXPECT_EQ(ddns.nState[2], 3);
  // The reply fills three kinds; the remaining entries are cleared to 0 and the empty text. That
  // differs from the ids of the GB configuration, where slots beyond the count keep the host's
  // bytes.
  for (int i = 3; i < QVNET_DDNS_TYPE_NUM; ++i) {
    EXPECT_EQ(ddns.nState[i], 0);
    EXPECT_STREQ(ddns.ddnsType[i], "");
  }
  EXPECT_EQ(std::string(ddns.ddnsType[2]), std::string(30, 'C'));
  AnswerWithText("{\"nCardNum\":3,\"ipInfo\":[{\"sUseIPAddr\":\"192.168.100.200:8080\"}]}");
  QVNET_NET_CARD_IP_INFO ip{};
  ASSERT_TRUE(QVNET_GetNetCardIPInfo(login_, &ip));
  // The count is kept at 3 although the reply describes a single card, so it is no proof that
  // three cards were described.
  EXPECT_EQ(ip.nCardNum, 3);
  EXPECT_STREQ(ip.ipInfo[0].sUseIPAddr, "192.168.100.200");  // its first 15 characters
  // P2P: texts only from JSON strings; a missing number reads 0.
  QVNET_P2P_SERVICE_CFG p2p{};
  std::strcpy(p2p.DeviceID, "host-id");
  std::strcpy(p2p.Password, "hostpw");
  p2p.LocalPort = 99;
  // A number where a text is expected does not refuse this reply: the device id stays as the host
  // set it, and the password next to it is still read. "LocalPort" is missing, so its 99 becomes
  // 0.
  AnswerWithText("{\"DeviceID\":5,\"Password\":\"654321\"}");
  ASSERT_TRUE(QVNET_GetP2PSeviceCfg(login_, &p2p));
  EXPECT_STREQ(p2p.DeviceID, "host-id");
  EXPECT_STREQ(p2p.Password, "654321");
  EXPECT_EQ(p2p.LocalPort, 0);
  // Now both texts are missing. The password must stay at the value the previous reply stored, so
  // the record is passed on without being reset.
  AnswerWithText("{\"Enable\":1}");
  ASSERT_TRUE(QVNET_GetP2PSeviceCfg(login_, &p2p));
  EXPECT_STREQ(p2p.DeviceID, "host-id");
  EXPECT_STREQ(p2p.Password, "654321");
  qvsim::json_set_responder(device_, nullptr);
  // RTSP: min(count, 32) addresses; the device's own list names all 16 channels' streams.
  QVNET_RTSP_CFG rtsp{};
  // Sixteen channels with two streams each make 32 addresses, so index 31 is the last one and
  // belongs to channel 16.
  ASSERT_TRUE(QVNET_GetRtspCfg(login_, &rtsp));
  EXPECT_EQ(rtsp.nValidNum, 32);
  EXPECT_STREQ(rtsp.chRstpUrl[31], "rtsp://192.168.1.100:554/ch16/sub");
  // DDNS registration: the unsigned words inside "struDdnsServer".
  qvsim::json_clear(device_);
  QVNET_DDNS_REGISTER reg{};
  reg.nSize = 696;
  reg.nCmd = 1;
  reg.struDdnsServer.dwId = 0xFFFFFFFFu;
  reg.struDdnsServer.dwServerPort = 80;
  // 3000000000 is above 2147483647. Sent as a signed number it would appear as -1294967296, so
  // this value, like the id of all ones, pins the words to unsigned output.
  reg.struDdnsServer.dwAlivePeriod = 3000000000u;
  ASSERT_TRUE(QVNET_DdnsRegister(login_, &reg));
  Json::Value v;
  ASSERT_TRUE(qvjson::ParseText(Sent()[0].c_str(), &v));
  EXPECT_EQ(v["nCmd"], 1);
  EXPECT_TRUE(v["struDdnsServer"]["dwId"].isUInt());
  EXPECT_EQ(v["struDdnsServer"]["dwId"].asUInt(), 0xFFFFFFFFu);
  EXPECT_EQ(v["struDdnsServer"]["dwAlivePeriod"].asUInt(), 3000000000u);
  // The P2P Get waits 10000 ms.
  qvsim::json_set_reply_shape(device_, 0, 2500);
  EXPECT_TRUE(QVNET_GetP2PSeviceCfg(login_, &p2p)) << LastError();
  qvsim::json_set_reply_shape(device_, 0, 0);
}

// ---- cloud and push ----------------------------------------------------------------------

TEST_F(DeviceEdgeTest, CloudBindNamesItsKindAndSendsOnlyTheHostsFields) {
  QVNET_CLOUD_BIND bind;
  std::memset(&bind, 0, sizeof bind);
  // The kind is not part of the record. It travels as "type" inside the "Request" object of the
  // Get, as the exact text below shows.
  ASSERT_TRUE(QVNET_GetCloudBind(login_, &bind, 2));
  EXPECT_STREQ(bind.chCapacity, "15GB");
  // Both texts the upload must withhold are now filled, the capacity by the Get and the user here.
  // Their absence from the request is therefore a choice of fields and not a result of empty
  // texts.
  std::strcpy(bind.chUser, "someone");
  ASSERT_TRUE(QVNET_UploadCloudBind(login_, &bind));
  const std::vector<std::string> sent = Sent();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0], "{\"Request\":{\"Name\":\"CLOUD_STORAGE_BIND\",\"OperateType\":\"GetConfig\",\"type\":2}}\n");
  Json::Value v;
  ASSERT_TRUE(qvjson::ParseText(sent[1].c_str(), &v));
  EXPECT_FALSE(v.isMember("chCapacity"));
  EXPECT_FALSE(v.isMember("chUser"));
  EXPECT_EQ(v["chDeviceCode"], "QV-CLOUD-7781");
  // The Get waits up to 3000 ms.
  qvsim::json_set_reply_shape(device_, 0, 2500);
  EXPECT_TRUE(QVNET_GetCloudBind(login_, &bind, 1)) << LastError();
  qvsim::json_set_reply_shape(device_, 0, 0);
}

TEST_F(DeviceEdgeTest, CloudAlarmCountsAndSignedness) {
  static QVNET_CLOUD_ALARM_CFG cfg;
  std::memset(&cfg, 0, sizeof cfg);
  ASSERT_TRUE(QVNET_GetCloudAlarm(login_, &cfg));
  EXPECT_EQ(cfg.nChannel, 16);
  // The expected mask has the bit of the channel's own index: channel index 15 gives 1 << 15 =
  // 32768.
  EXPECT_EQ(cfg.detect[15].nMDSelect, 1u << 15);
  cfg.detect[0].bMDiRecordLatch = 10;
  cfg.detect[0].bVLRecordEn = 1;
  // Two neighbouring fields get the same bits on purpose. "bMDRecordEn" goes out signed as -1 and
  // "bVMRecordEn" unsigned as 4294967295, so the signedness belongs to the single field and not to
  // the record.
  cfg.detect[0].bMDRecordEn = 0xFFFFFFFFu;
  cfg.detect[0].bVMRecordEn = 0xFFFFFFFFu;
  qvsim::json_clear(device_);
  ASSERT_TRUE(QVNET_SetCloudAlarm(login_, &cfg));
  Json::Value v;
  ASSERT_TRUE(qvjson::ParseText(Sent()[0].c_str(), &v));
  EXPECT_EQ(v["detect"][0]["bMDiRecordLatch"], 10);
  EXPECT_EQ(v["detect"][0]["bVLRecordEn"], 1);
  EXPECT_EQ(v["detect"][0]["bMDRecordEn"].asInt(), -1);
  EXPECT_EQ(v["detect"][0]["bVMRecordEn"].asUInt(), 0xFFFFFFFFu);
  EXPECT_TRUE(v["detect"][0]["bVMRecordEn"].isUInt());
  // Forty channels: 32 read, the count stored as sent; a full document passes 16384 bytes.
  std::string detect;
  // Reuses the entry the Set has just encoded as the model for all forty channels. The line feed
  // at its end is cut off below before the copies are joined.
  const std::string one = qvjson::WriteCompact(v["detect"][0]);
  for (int i = 0; i < 40; ++i) detect += std::string(i ? "," : "") + one.substr(0, one.size() - 1);
  // The run of 79 ones only holds the place of the cloud flags. Forty ones with 39 commas between
  // them are also 79 characters, so the replacement below swaps it for the real list without
  // changing the length.
  const std::string reply = "{\"nChannel\":40,\"nAlarmChannel\":40,\"bAlarmCloud\":[" + std::string(79, '1') + "],\"detect\":[" + detect + "]}";
  std::string fixed = reply;
  std::string ones;
  for (int i = 0; i < 40; ++i) ones += std::string(i ? "," : "") + "1";
  fixed.replace(fixed.find(std::string(79, '1')), 79, ones);
  EXPECT_GT(fixed.size(), 16384u);
  AnswerWithText(fixed);
  // Zeroing the record first means that the latch value of 10 and the flag at index 31 must come
  // from this reply and not from the values set earlier.
  std::memset(&cfg, 0, sizeof cfg);
  ASSERT_TRUE(QVNET_GetCloudAlarm(login_, &cfg)) << LastError();
  EXPECT_EQ(cfg.nChannel, 40);
  EXPECT_EQ(cfg.detect[31].bMDiRecordLatch, 10u);
  EXPECT_EQ(cfg.bAlarmCloud[31], 1);
}

TEST_F(DeviceEdgeTest, PushConfigurations) {
  AnswerWithText("{\"level\":[4,3,2,1],\"typeEnable\":-1,\"nEnable\":1}");
  QVNET_PUSH_CFG push;
  std::memset(&push, 0x5A, sizeof push);
  ASSERT_TRUE(QVNET_GetPushCfg(login_, &push));
  EXPECT_EQ(push.level[3], 1);
  // The reply has four levels. The remaining entries are cleared and do not keep the filler.
  for (int i = 4; i < QVNET_PUSH_LEVEL_NUM; ++i) EXPECT_EQ(push.level[i], 0);
  EXPECT_EQ(push.typeEnable, 0xFFFFFFFFu);  // read with either signedness
  AnswerWithText("{\"szDevName\":\"" + std::string(25, 'n') + "\"}");
  QVNET_PHONE_PUSH_CFG phone{};
  ASSERT_TRUE(QVNET_GetPhonePushCfg(login_, &phone));
  EXPECT_EQ(std::string(phone.szDevName), std::string(19, 'n'));
  qvsim::json_set_responder(device_, nullptr);
  qvsim::json_clear(device_);
  // The record still has all bits set in typeEnable, read from a -1. It goes out as 4294967295, so
  // a value that came in signed is sent back unsigned. The level array is sent with all of its 18
  // entries.
  ASSERT_TRUE(QVNET_SetPushCfg(login_, &push));
  Json::Value v;
  ASSERT_TRUE(qvjson::ParseText(Sent()[0].c_str(), &v));
  EXPECT_EQ(v["level"].size(), 18u);
  EXPECT_TRUE(v["typeEnable"].isUInt());
  EXPECT_EQ(v["typeEnable"].asUInt(), 0xFFFFFFFFu);
}

// ---- access control ------------------------------------------------------------------------

TEST_F(DeviceEdgeTest, IpFilterCarriesOnlyTheTrustedList) {
  static QVNET_IPFILTER_CFG cfg;
  std::memset(&cfg, 0x5A, sizeof cfg);
  static QVNET_IPFILTER_CFG before;
  before = cfg;
  // The count promises four addresses, but the array has a text, a number, a null and then
  // nothing. The one text is stored; the other three slots keep their bytes, and none of this
  // refuses the reply.
  AnswerWithText("{\"dwEnable\":1,\"dwType\":2,\"TrustIP\":{\"dwIPNum\":4,\"SZIP\":[\"10.0.0.1\",7,null]}}");
  ASSERT_TRUE(QVNET_GetIPFilterCfg(login_, &cfg));
  EXPECT_EQ(cfg.dwSize, before.dwSize);
  EXPECT_EQ(std::memcmp(&cfg.BannedIP, &before.BannedIP, sizeof cfg.BannedIP), 0);
  EXPECT_EQ(std::memcmp(cfg.reserved, before.reserved, sizeof cfg.reserved), 0);
  EXPECT_EQ(cfg.TrustIP.dwIPNum, 4u);
  EXPECT_STREQ(cfg.TrustIP.SZIP[0], "10.0.0.1");
  for (int i = 1; i < 4; ++i) EXPECT_EQ(std::memcmp(cfg.TrustIP.SZIP[i], before.TrustIP.SZIP[i], 16), 0) << i;
  qvsim::json_set_responder(device_, nullptr);
  qvsim::json_clear(device_);
  // With a count of 0 the "SZIP" array is left out. The payload also has no banned list, size or
  // reserved bytes, although the record holds filler in all of them.
  cfg.TrustIP.dwIPNum = 0;
  ASSERT_TRUE(QVNET_SetIPFilterCfg(login_, &cfg));
  EXPECT_EQ(Payload(Sent()[0]), "{\"TrustIP\":{\"dwIPNum\":0},\"dwEnable\":1,\"dwType\":2}");
  AnswerWithText("{\"bWebEnable\":257,\"bRTSPEnable\":0}");
  // Both flags start at 9, so the results must have been written by the call: 257 arrives as 1,
  // and 0 as 0.
  QVNET_SECURITY_CFG sec{9, 9};
  ASSERT_TRUE(QVNET_GetSecurityCfg(login_, &sec));
  EXPECT_EQ(sec.bWebEnable, 1);
  EXPECT_EQ(sec.bRTSPEnable, 0);
}

// ---- camera video --------------------------------------------------------------------------

TEST_F(DeviceEdgeTest, CameraVideoRecordsKeepTheirUnexchangedBytes) {
  // The field is one byte wide and keeps the low eight bits of the number: 300 - 256 = 44, and -1
  // becomes 255. Values out of range are neither refused nor limited to 255.
  struct Case {
    const char* reply;
    int value;
  } colors[] = {{"{\"byBrightness\":300}", 44}, {"{\"byBrightness\":-1}", 255}};
  for (const Case& c : colors) {
    AnswerWithText(c.reply);
    QVNET_DEFAULT_COLOR color;
    std::memset(&color, 0x5A, sizeof color);
    ASSERT_TRUE(QVNET_GetDefaultColor(login_, &color));
    EXPECT_EQ(color.byBrightness, c.value);
    for (unsigned char b : color.reserved) EXPECT_EQ(b, 0x5Au);
  }
  // Most members are missing from this reply. A missing number such as "nExposureControl" is
  // written as 0, while the reserved bytes, which are not exchanged, keep the filler.
  AnswerWithText("{\"nSize\":160,\"nGamma\":3}");
  QVNET_HDIPC_VIDEO_PARAM hd;
  std::memset(&hd, 0x5A, sizeof hd);
  ASSERT_TRUE(QVNET_HDIPC_GetVideoParam(login_, &hd));
  EXPECT_EQ(hd.nExposureControl, 0);
  EXPECT_EQ(hd.nGamma, 3);
  for (unsigned char b : hd.reserved) EXPECT_EQ(b, 0x5Au);
  qvsim::json_set_responder(device_, nullptr);
  qvsim::json_clear(device_);
  ASSERT_TRUE(QVNET_HDIPC_SetVideoParam(login_, &hd));
  QVNET_DOME_CAMERA_VIDEO_PARAM dome{};
  ASSERT_TRUE(QVNET_SetDomeCameraVideoParam(login_, &dome));
  const std::vector<std::string> sent = Sent();
  ASSERT_EQ(sent.size(), 2u);
  Json::Value a, b;
  ASSERT_TRUE(qvjson::ParseText(sent[0].c_str(), &a));
  ASSERT_TRUE(qvjson::ParseText(sent[1].c_str(), &b));
  // Counting the keys catches a field that is added or lost even if no check names it. The dome
  // camera's 29 are 28 keys and "Request", with no "nSize" among them.
  EXPECT_EQ(a.size(), 39u);  // 38 keys and "Request"
  EXPECT_TRUE(a.isMember("nSize") && a.isMember("nCmd"));
  EXPECT_EQ(b.size(), 29u);
  EXPECT_FALSE(b.isMember("nSize") || b.isMember("nReserved"));
  std::string items;
  for (int i = 0; i < 40; ++i) items += std::string(i ? "," : "") + "{\"nEnable\":1,\"nMaxRate\":" + std::to_string(i) + "}";
  AnswerWithText("{\"nChannelNum\":40,\"sdiInfo\":[" + items + "]}");
  QVNET_SDI_INFO_STATE sdi{};
  ASSERT_TRUE(QVNET_GetSdiState(login_, &sdi));
  EXPECT_EQ(sdi.nChannelNum, 40);
  EXPECT_EQ(sdi.sdiInfo[31].nMaxRate, 31);
  // The count is 2 with one element given. The second entry has to be cleared, and the filler set
  // next makes the difference visible.
  AnswerWithText("{\"nChannelNum\":2,\"sdiInfo\":[{\"nEnable\":1}]}");
  std::memset(&sdi, 0x5A, sizeof sdi);
  ASSERT_TRUE(QVNET_GetSdiState(login_, &sdi));
  EXPECT_EQ(sdi.sdiInfo[1].nEnable, 0);
  EXPECT_EQ(sdi.sdiInfo[1].nMaxRate, 0);
}

// ---- PTZ -----------------------------------------------------------------------------------

TEST_F(DeviceEdgeTest, PtzPresetsAndToursFollowTheirCounts) {
  std::string presets;
  // Preset i has the value i + 1 and tour stop i the value 100 + i, so an index can be read off
  // the value: nPreset[255] is 256 and nTourPreset[0][31] is 131.
  for (int i = 0; i < 300; ++i) presets += std::string(i ? "," : "") + std::to_string(i + 1);
  std::string tour0;
  for (int i = 0; i < 40; ++i) tour0 += std::string(i ? "," : "") + std::to_string(100 + i);
  AnswerWithText("{\"nCurPresetNum\":300,\"nPreset\":[" + presets + "],\"nCurTourPresetNum\":[40,2],"
                 "\"nTourPreset\":[[" + tour0 + "],[7,8,9]],\"beginTime\":{\"dwHour\":6,\"dwMinute\":5,\"dwSecond\":4}}");
  static QVNET_PTZ_CONFIG cfg;
  std::memset(&cfg, 0x5A, sizeof cfg);
  // The time of day shares its type with a full date, but only hour, minute and second are
  // exchanged. The year set here and the filler in the month must survive the Get.
  cfg.beginTime.dwYear = 2026;
  ASSERT_TRUE(QVNET_GetPtzConfig(login_, &cfg));
  EXPECT_EQ(cfg.nCurPresetNum, 300);
  EXPECT_EQ(cfg.nPreset[255], 256);
  EXPECT_EQ(cfg.nTourPreset[0][31], 131);
  EXPECT_EQ(cfg.nTourPreset[1][1], 8);
  // The second tour lists three stops but counts two, so its third stop is not stored and keeps
  // the filler.
  EXPECT_EQ(cfg.nTourPreset[1][2], 0x5A5A5A5A);
  EXPECT_EQ(cfg.nTourTime[0], 0);
  EXPECT_EQ(cfg.nTourTime[1], 0);
  EXPECT_EQ(cfg.beginTime.dwYear, 2026u);
  EXPECT_EQ(cfg.beginTime.dwMonth, 0x5A5A5A5Au);
  EXPECT_EQ(cfg.beginTime.dwHour, 6u);
  qvsim::json_set_responder(device_, nullptr);
  qvsim::json_clear(device_);
  ASSERT_TRUE(QVNET_SetPtzConfig(login_, &cfg));
  // One tour is emptied, and the other is raised to three stops, one more than the Get has read.
  cfg.nCurTourPresetNum[0] = 0;
  cfg.nCurTourPresetNum[1] = 3;
  ASSERT_TRUE(QVNET_SetPtzConfig(login_, &cfg));
  const std::vector<std::string> sent = Sent();
  ASSERT_EQ(sent.size(), 2u);
  Json::Value v;
  ASSERT_TRUE(qvjson::ParseText(sent[0].c_str(), &v));
  EXPECT_EQ(v["nCurPresetNum"], 300);
  EXPECT_EQ(v["nPreset"].size(), 256u);
  EXPECT_EQ(qvjson::WriteCompact(v["beginTime"]), "{\"dwHour\":6,\"dwMinute\":5,\"dwSecond\":4}\n");
  ASSERT_TRUE(qvjson::ParseText(sent[1].c_str(), &v));
  // The empty tour goes out as null, which keeps the second tour at index 1. Its third stop is the
  // untouched filler: 0x5A5A5A5A is 1515870810 in decimal.
  EXPECT_EQ(qvjson::WriteCompact(v["nTourPreset"]), "[null,[7,8,1515870810]]\n");
  // Simulation entries and the front-end operation.
  std::string sims;
  for (int i = 0; i < 40; ++i) sims += std::string(i ? "," : "") + "{\"nSimulationSpeed\":" + std::to_string(i) + "}";
  AnswerWithText("{\"nValidNum\":40,\"simulationCtrl\":[" + sims + "]}");
  QVNET_PTZ_SIMULATION_CFG sim{};
  ASSERT_TRUE(QVNET_GetPtzSimulationCtrlCfg(login_, &sim));
  EXPECT_EQ(sim.nValidNum, 40);
  EXPECT_EQ(sim.simulationCtrl[31].nSimulationSpeed, 31);
  qvsim::json_set_responder(device_, nullptr);
  qvsim::json_clear(device_);
  const QVNET_FRONT_END_OPERATE op{3, 1, -2, 4};
  ASSERT_TRUE(QVNET_FrontEndOperate(login_, &op));
  EXPECT_EQ(Payload(Sent()[0]), "{\"nOperateParam1\":1,\"nOperateParam2\":-2,\"nOperateParam3\":4,\"nOperateType\":3}");
  // The control way's size word reads with either signedness and goes out signed.
  AnswerWithText("{\"nSize\":-8,\"nControlWay\":2}");
  QVNET_PTZ_CONTROL ctrl{};
  ASSERT_TRUE(QVNET_GetPtzControl(login_, &ctrl));
  // -8 stored in 32 unsigned bits is 4294967288, or 0xFFFFFFF8. The Set below turns it back into
  // -8, so the round trip keeps the number the device sent.
  EXPECT_EQ(ctrl.nSize, 0xFFFFFFF8u);
  qvsim::json_set_responder(device_, nullptr);
  qvsim::json_clear(device_);
  ASSERT_TRUE(QVNET_SetPtzControl(login_, &ctrl));
  EXPECT_EQ(Payload(Sent()[0]), "{\"nControlWay\":2,\"nSize\":-8}");
}

// ---- backup --------------------------------------------------------------------------------

TEST_F(DeviceEdgeTest, BackupDevicesJobsAndOperations) {
  // The member is spelled "szDevame" in the replies as well as in the record, so correcting it in
  // one place would break the match with the device. The 40 characters do not fit its 32 bytes.
  const std::string dev = "{\"szDevame\":\"" + std::string(40, 'u') + "\",\"szDirectory\":\"/mnt\"}";
  AnswerWithText("{\"nDeviceNum\":3,\"backup\":[" + dev + ",{\"szDevame\":\"short\"}," + dev + "]}");
  QVNET_BACKUP_DEVICE_INFO info;
  std::memset(&info, 0x5A, sizeof info);
  ASSERT_TRUE(QVNET_GetBackupDevInfo(login_, &info));
  EXPECT_EQ(info.nDeviceNum, 3);
  EXPECT_EQ(std::string(info.backup[0].szDevame), std::string(31, 'u'));  // ends at byte 31
  EXPECT_STREQ(info.backup[1].szDevame, "short");
  // The rest of the slot is cleared up to its end, not just ended with one NUL, so no filler
  // remains behind a short text.
  for (int i = 5; i < 32; ++i) EXPECT_EQ(info.backup[1].szDevame[i], '\0') << i;
  for (int i = 4; i < 128; ++i) EXPECT_EQ(info.backup[0].szDirectory[i], '\0') << i;
  qvsim::json_set_responder(device_, nullptr);
  // A job of no files sends the options alone; 100 files do not fit and send nothing.
  static QVNET_RECORD_BACKUP job;
  std::memset(&job, 0, sizeof job);
  std::strcpy(job.szKey, "k3y");
  qvsim::json_clear(device_);
  ASSERT_TRUE(QVNET_BackupRecords(login_, &job));
  EXPECT_EQ(Payload(Sent()[0]), "{\"bBackupEncrypt\":0,\"nBackMask\":0,\"nBackupNum\":0,\"nConvertToAVI\":0,"
                                "\"nSize\":0,\"szKey\":\"k3y\"}");
  // The count itself is not refused: the array is filled for all 100 files, and it is the finished
  // request that does not fit. The same record is sent without trouble once the count is lowered
  // to 2.
  job.nBackupNum = 100;
  for (QVNET_BACKUP_FILE_INFO& f : job.backupInfo) {
    f.startTime = QVNET_DATE_TIME{2026, 12, 29, 4, 45, 0};
    f.endTime = QVNET_DATE_TIME{2026, 12, 29, 5, 45, 0};
    std::strcpy(f.szBaseName, "ch01_20261229044500");
    std::strcpy(f.szExtName, "dav");
  }
  qvsim::json_clear(device_);
  QvSetLastError(0);
  EXPECT_FALSE(QVNET_BackupRecords(login_, &job));
  EXPECT_EQ(LastError(), QVNET_ERROR_BUILD_REQUEST);
  // The previous call left the same error code, so it is cleared first. A null job reports
  // BUILD_REQUEST, unlike the null outputs of the recording times, which leave the last error
  // alone.
  QvSetLastError(0);
  EXPECT_FALSE(QVNET_BackupRecords(login_, nullptr));
  EXPECT_EQ(LastError(), QVNET_ERROR_BUILD_REQUEST);
  EXPECT_TRUE(Sent().empty());
  job.nBackupNum = 2;
  ASSERT_TRUE(QVNET_BackupRecords(login_, &job));
  Json::Value v;
  ASSERT_TRUE(qvjson::ParseText(Sent()[0].c_str(), &v));
  EXPECT_EQ(qvjson::WriteCompact(v["backupInfo"][1]["endTime"]),
            "{\"dwDay\":29,\"dwHour\":5,\"dwMinute\":45,\"dwMonth\":12,\"dwSecond\":0,\"dwYear\":2026}\n");
  // An operation travels as a Get naming it; operations 1 and 2 wait 30000 ms.
  qvsim::json_clear(device_);
  qvsim::json_set_reply_shape(device_, 0, 2500);
  QVNET_BACKUP_OPERATE op{16, 2, 5, 0};
  ASSERT_TRUE(QVNET_BackupOperate(login_, &op)) << LastError();
  EXPECT_EQ(Sent()[0], "{\"Request\":{\"Name\":\"BACKUP_OPERATE\",\"OperateType\":\"GetConfig\",\"nMask\":5,"
                       "\"nOperateType\":2}}\n");
  // Operation 3 does not get the long wait of operations 1 and 2, so the unchanged delay of 2500
  // ms now ends in a timeout.
  op.nOperateType = 3;
  EXPECT_FALSE(QVNET_BackupOperate(login_, &op));
  EXPECT_EQ(LastError(), QVNET_ERROR_TIMEOUT);
  qvsim::json_set_reply_shape(device_, 0, 0);
  qvsim::json_clear(device_);
  EXPECT_FALSE(QVNET_BackupOperate(login_, nullptr));
  EXPECT_TRUE(Sent().empty());
  AnswerWithText("{\"card_overlay\":[5,6]}");
  // All four words start at non-zero values, so the zeros at the end show that elements missing
  // from the reply are written as 0 and not kept.
  QVNET_CARD_OVERLAY overlay{{1, 2, 3, 4}};
  ASSERT_TRUE(QVNET_GetCardOverlay(login_, &overlay));
  EXPECT_EQ(overlay.card_overlay[1], 6);
  EXPECT_EQ(overlay.card_overlay[2], 0);
  EXPECT_EQ(overlay.card_overlay[3], 0);
}

// ---- recorder network channels -----------------------------------------------------------

TEST_F(DeviceEdgeTest, CaptureFormatsPerStreamType) {
  static QVNET_NET_CH_CAPTURE_FORMAT f;
  std::memset(&f, 0, sizeof f);
  ASSERT_TRUE(QVNET_GetNetChCaptureFormat(login_, &f, 0));
  EXPECT_EQ(f.nValidNum, 16u);
  EXPECT_EQ(f.capture[0].nWidth, 1920u);
  EXPECT_EQ(f.capture[0].nGop, 50u);
  // The same record is read again for another stream type, so the width and the "nGop" must change
  // to this stream's values.
  ASSERT_TRUE(QVNET_GetNetChCaptureFormat(login_, &f, 1));
  EXPECT_EQ(f.capture[0].nWidth, 704u);
  EXPECT_EQ(f.capture[0].nGop, 25u);  // the device's value, not 50
  // A Get-modify-Set keeps the device's "nGop"; a reply without it reads 50.
  AnswerWithText("{\"nValidNum\":1,\"nError\":[0],\"capture\":[{\"nFps\":12}]}");
  ASSERT_TRUE(QVNET_GetNetChCaptureFormat(login_, &f, 1));
  EXPECT_EQ(f.capture[0].nGop, 50u);
  // Forty channels: 32 read, 40 stored; a channel with an error keeps its entry.
  std::string errors, caps;
  for (int i = 0; i < 40; ++i) {
    // Channel index 1 alone reports an error. The reply still carries a format for it, which must
    // be ignored, so that the entry keeps its filler.
    errors += std::string(i ? "," : "") + (i == 1 ? "3" : "0");
    caps += std::string(i ? "," : "") + "{\"nFps\":" + std::to_string(i) + "}";
  }
  AnswerWithText("{\"nValidNum\":40,\"nError\":[" + errors + "],\"capture\":[" + caps + "]}");
  std::memset(&f, 0x5A, sizeof f);
  ASSERT_TRUE(QVNET_GetNetChCaptureFormat(login_, &f, 0));
  EXPECT_EQ(f.nValidNum, 40u);
  EXPECT_EQ(f.capture[31].nFps, 31u);
  EXPECT_EQ(f.capture[1].nFps, 0x5A5A5A5Au);
  qvsim::json_set_responder(device_, nullptr);
  qvsim::json_clear(device_);
  std::memset(&f, 0, sizeof f);
  // Prepares a Set with an error on the first of two channels. Its entry must go out as null, so
  // that the second channel stays at index 1 and is not taken for the first.
  f.nValidNum = 2;
  f.nError[0] = 3;
  f.capture[1].nGop = 30;
  // The stream type of -1 is treated differently by the two calls: the Set leaves "StreamType" out
  // of its request, while the Get sends it as -1.
  ASSERT_TRUE(QVNET_SetNetChCaptureFormat(login_, &f, -1));
  ASSERT_TRUE(QVNET_GetNetChCaptureFormat(login_, &f, -1));
  const std::vector<std::string> sent = Sent();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(RequestOfText(sent[0]), "{\"Name\":\"NVR_NET_CH_CAPTURE_FORMAT\",\"OperateType\":\"SetConfig\"}");
  Json::Value v;
  ASSERT_TRUE(qvjson::ParseText(sent[0].c_str(), &v));
  EXPECT_TRUE(v["capture"][0].isNull());
  EXPECT_EQ(v["capture"][1]["nGop"], 30);
  EXPECT_EQ(sent[1], "{\"Request\":{\"Name\":\"NVR_NET_CH_CAPTURE_FORMAT\",\"OperateType\":\"GetConfig\","
                     "\"StreamType\":-1}}\n");
  // The stream type's Gets wait 5000 ms.
  qvsim::json_set_reply_shape(device_, 0, 2500);
  EXPECT_TRUE(QVNET_GetNetChCaptureFormat(login_, &f, 0)) << LastError();
  static QVNET_NET_CH_CAPTURE_OPTION opt;
  EXPECT_TRUE(QVNET_GetNetChCaptureOption(login_, &opt, 0)) << LastError();
  EXPECT_EQ(opt.capture[15].nItemCount, 2u);
  EXPECT_EQ(opt.capture[15].item[1].nMaxRate, 4096u);
  qvsim::json_set_reply_shape(device_, 0, 0);
}

TEST_F(DeviceEdgeTest, ChannelNamesPrivilegesAndSnapshots) {
  QVNET_NET_CH_NAME names{};
  ASSERT_TRUE(QVNET_GetNetChName(login_, &names));
  EXPECT_STREQ(names.chName[15], "Camera 16");
  // The name has 70 characters; 63 are kept, which leaves room for the NUL.
  AnswerWithText("{\"nValidNum\":1,\"chName\":[\"" + std::string(70, 'n') + "\"]}");
  ASSERT_TRUE(QVNET_GetNetChName(login_, &names));
  EXPECT_EQ(std::string(names.chName[0]), std::string(63, 'n'));
  qvsim::json_set_responder(device_, nullptr);
  qvsim::json_clear(device_);
  QVNET_NET_CH_NAME none{};
  none.nSize = 2184;
  ASSERT_TRUE(QVNET_SetNetChName(login_, &none));
  EXPECT_EQ(Payload(Sent()[0]), "{\"nSize\":2184,\"nValidNum\":0}");
  // The privileges travel as text and are read like a leading decimal number. Leading blanks are
  // skipped, reading stops at the first character that is no digit, and a text that starts with
  // none gives 0. Values beyond 64 bits stop at the nearest limit and do not wrap.
  struct Case {
    const char* reply;
    int64_t value;
  } privs[] = {
      {"{\"nPrivileges\":\"12abc\"}", 12},
      {"{}", 0},
      {"{\"nPrivileges\":\"  -7\"}", -7},
      {"{\"nPrivileges\":\"99999999999999999999\"}", INT64_MAX},
      {"{\"nPrivileges\":\"-99999999999999999999\"}", INT64_MIN},
      {"{\"nPrivileges\":\"x1\"}", 0},
  };
  for (const Case& c : privs) {
    AnswerWithText(c.reply);
    QVNET_NET_CH_PRIVILEGES p{};
    // A start value other than 0 proves that a missing or unreadable text really writes 0 and does
    // not leave the field alone.
    p.nPrivileges = 5;
    ASSERT_TRUE(QVNET_GetNetChPrivileges(login_, &p, 1, 2)) << c.reply;
    EXPECT_EQ(p.nPrivileges, c.value) << c.reply;
  }
  qvsim::json_set_responder(device_, nullptr);
  qvsim::json_clear(device_);
  QVNET_NET_CH_SNAP snap{};
  snap.nValidNum = 1;
  ASSERT_TRUE(QVNET_SetNetChSnap(login_, &snap));
  Json::Value v;
  ASSERT_TRUE(qvjson::ParseText(Sent()[0].c_str(), &v));
  // The outer array follows the count of 1, while the inner "format" array has no count of its own
  // here and goes out with both entries.
  EXPECT_EQ(v["snap"].size(), 1u);
  EXPECT_EQ(v["snap"][0]["format"].size(), 2u);
}

TEST_F(DeviceEdgeTest, NetworkChannelTableAndCurrentChannel) {
  static QVNET_NVR_NET_CONFIG net;
  std::memset(&net, 0, sizeof net);
  ASSERT_TRUE(QVNET_NVR_GetNetConfig(login_, &net));
  EXPECT_EQ(net.nValidNum, 16u);
  EXPECT_STREQ(net.NetConfig[15].ip, "192.168.1.116");
  // A full table passes 16384 bytes and reads whole; an address of 300 characters
  // keeps 254 and its NUL.
  Json::Value doc;
  ASSERT_TRUE(qvjson::ParseText(qvsim::json_config(device_, "NVR_CONFIG_NET").c_str(), &doc));
  doc["nValidNum"] = 40;
  for (int i = 0; i < 40; ++i) {
    doc["NetConfig"][i] = doc["NetConfig"][0];
    doc["NetConfig"][i]["ip"] = std::string(300, 'a' + i % 26);
  }
  const std::string big = qvjson::WriteCompact(doc);
  EXPECT_GT(big.size(), 16384u);
  AnswerWithText(big);
  ASSERT_TRUE(QVNET_NVR_GetNetConfig(login_, &net)) << LastError();
  // The count is stored as 40, but the last entry looked at is index 31. Its address of 300
  // characters was cut to 254.
  EXPECT_EQ(net.nValidNum, 40u);
  EXPECT_EQ(std::strlen(net.NetConfig[31].ip), 254u);
  qvsim::json_set_responder(device_, nullptr);
  qvsim::json_clear(device_);
  std::memset(&net, 0, sizeof net);
  net.nSize = 14092;
  net.nMaxEncode = 5;
  ASSERT_TRUE(QVNET_NVR_SetNetConfig(login_, net));
  EXPECT_EQ(Payload(Sent()[0]), "{\"nMaxEncode\":5,\"nSize\":14092,\"nValidNum\":0}");
  // The current channel: the request carries the host's entry, the reply replaces it.
  QVNET_NVR_CUR_NET_CHANNEL_INFO cur{};
  cur.nSize = 460;
  std::strcpy(cur.configNetChN.ip, "192.168.1.101");
  std::strcpy(cur.configNetChN.UserName, "admin");
  std::strcpy(cur.configNetChN.Password, "cam-pass");
  cur.configNetChN.Port = 80;
  // Not part of the request, as the exact text below shows, but read from the reply: the 7 must
  // turn into 1. The reserved word set next goes neither way and must stay 99.
  cur.configNetChN.bTimeEnable = 7;
  cur.reserved[0] = 99;
  qvsim::json_clear(device_);
  ASSERT_TRUE(QVNET_NVR_GetCurNetChannelInfo(login_, &cur));
  // The record's nSize goes out under the name "size". The credentials of the host's entry are
  // part of the Get, so this is a read whose request already carries configuration data.
  EXPECT_EQ(Sent()[0], "{\"Request\":{\"Name\":\"NVR_CUR_CHANN_INFO\",\"OperateType\":\"GetConfig\"},\"configNetChN\":"
                       "{\"Password\":\"cam-pass\",\"Port\":80,\"UserName\":\"admin\",\"bEnable\":0,\"channel\":0,"
                       "\"ip\":\"192.168.1.101\",\"nNvrResolution\":0,\"protocol\":0},\"size\":460}\n");
  EXPECT_EQ(cur.configNetChN.bTimeEnable, 1);
  EXPECT_EQ(cur.configNetChN.bEnable, 1);
  EXPECT_EQ(cur.reserved[0], 99u);
  AnswerWithText("{\"nError\":2}");
  ASSERT_TRUE(QVNET_NVR_GetCurNetChannelInfo(login_, &cur));
  EXPECT_EQ(cur.nError, 2);
  // A reply without "configNetChN" empties the entry and does not keep the host's. A caller that
  // wants to ask again has to fill in the address and the credentials anew.
  EXPECT_STREQ(cur.configNetChN.ip, "");
  EXPECT_EQ(cur.configNetChN.Port, 0);
  // Protocols: 70 listed, 64 read; a 64-character name ends inside its slot.
  std::string list, sorts;
  for (int i = 0; i < 70; ++i) {
    list += std::string(i ? "," : "") + std::to_string(i);
    sorts += std::string(i ? "," : "") + "\"" + std::string(64, 'p') + "\"";
  }
  AnswerWithText("{\"nSortCount\":70,\"nSortList\":[" + list + "],\"sortName\":[" + sorts + "]}");
  static QVNET_NVR_PROTOCOL_SORT sort;
  ASSERT_TRUE(QVNET_GetProtocolSort(login_, &sort));
  EXPECT_EQ(sort.nSortCount, 70);
  EXPECT_EQ(sort.nSortList[63], 63);
  EXPECT_EQ(std::string(sort.sortName[63]), std::string(63, 'p'));
}

TEST_F(DeviceEdgeTest, ChannelVideoParametersAndPtzRanges) {
  static QVNET_NVR_VIDEO_PARAM vp;
  std::memset(&vp, 0x5A, sizeof vp);
  // Three channels are described, but "nError" has two elements. The second channel reports error
  // 5 and is skipped; the third has no error element and is read as if it had none.
  AnswerWithText("{\"nValidNum\":33,\"nError\":[0,5],\"videoParam\":[{\"nHue\":1},{\"nHue\":2},{\"nHue\":3}]}");
  ASSERT_TRUE(QVNET_GetVideoParam(login_, &vp));
  EXPECT_EQ(vp.nValidNum, 33);
  EXPECT_EQ(vp.videoParam[0].nHue, 1);
  EXPECT_EQ(vp.videoParam[1].nHue, 0x5A5A5A5A);  // an error: kept
  EXPECT_EQ(vp.videoParam[2].nHue, 3);
  for (int32_t w : vp.videoParam[0].reserved3) EXPECT_EQ(w, 0x5A5A5A5A);
  EXPECT_EQ(vp.videoParam[0].reserved1[0], 0x5A5A5A5A);
  EXPECT_EQ(vp.reserved, 0x5A5A5A5A);
  qvsim::json_set_responder(device_, nullptr);
  qvsim::json_clear(device_);
  std::memset(&vp, 0, sizeof vp);
  vp.nValidNum = 3;
  // A channel with an error becomes null in the request, so the channel after it keeps its index
  // and the array keeps its length of 3.
  vp.nError[1] = 5;
  ASSERT_TRUE(QVNET_SetVideoParam(login_, &vp));
  Json::Value v;
  ASSERT_TRUE(qvjson::ParseText(Sent()[0].c_str(), &v));
  ASSERT_EQ(v["videoParam"].size(), 3u);
  EXPECT_TRUE(v["videoParam"][0].isObject());
  EXPECT_TRUE(v["videoParam"][1].isNull());
  EXPECT_TRUE(v["videoParam"][2].isObject());
  qvsim::json_clear(device_);
  QVNET_NVR_NET_PTZ_PARAM ptz{};
  ASSERT_TRUE(QVNET_NVR_GetNetPtzParam(login_, &ptz, 3));
  EXPECT_EQ(Sent()[0], "{\"Request\":{\"Name\":\"NVR_NET_PTZ_PARAM\",\"OperateType\":\"GetConfig\",\"nChannel\":3}}\n");
  EXPECT_EQ(ptz.maxPreset, 255);
}

TEST_F(DeviceEdgeTest, SearchedOutDeviceSettings) {
  QVNET_SEARCHED_OUT_DEV_IP dev{};
  std::strcpy(dev.basicParam.ip, "192.168.1.101");
  std::strcpy(dev.basicParam.UserName, "admin");
  std::strcpy(dev.basicParam.Password, "cam-pass");
  dev.basicParam.Port = 80;
  dev.basicParam.bTimeEnable = 9;
  // 77 marks "not written". It is put back before the later calls, so that the checks can tell a
  // reported status, including 0, from an output left alone.
  int32_t status = 77;
  ASSERT_TRUE(QVNET_GetSearchedOutDevIP(login_, &dev, &status));
  EXPECT_EQ(status, 77);  // written only when the Get fails
  EXPECT_STREQ(dev.subnetMask, "255.255.255.0");
  EXPECT_EQ(dev.basicParam.bTimeEnable, 9);  // not exchanged
  EXPECT_EQ(Sent()[0], "{\"Password\":\"cam-pass\",\"Port\":80,\"Request\":{\"Name\":\"NVR_MODIFY_SEARCHINFO\","
                       "\"OperateType\":\"GetConfig\"},\"Username\":\"admin\",\"ip\":\"192.168.1.101\","
                       "\"protocol\":0}\n");
  AnswerWithText("{\"basicParam\":{\"ip\":\"192.168.100.200:80801\"},\"netParam\":{\"gateway\":\"" +
                 std::string(20, '9') + "\"}}");
  // The status output may be null. The address in this reply loses its ":80801" and ends after 15
  // characters, as does the gateway of 20.
  ASSERT_TRUE(QVNET_GetSearchedOutDevIP(login_, &dev, nullptr));
  EXPECT_STREQ(dev.basicParam.ip, "192.168.100.200");
  EXPECT_EQ(std::string(dev.gateway), std::string(15, '9'));
  EXPECT_STREQ(dev.basicParam.UserName, "");  // left out: empty
  qvsim::json_set_responder(device_, nullptr);
  // The last reply had no credentials and emptied both fields, so they are filled in again before
  // the record is used for the Set.
  std::strcpy(dev.basicParam.UserName, "admin");
  std::strcpy(dev.basicParam.Password, "cam-pass");
  // The Set waits up to 30000 ms and reports the status once its request was built.
  qvsim::json_set_reply_shape(device_, 0, 2500);
  status = 77;
  ASSERT_TRUE(QVNET_SetSearchedOutDevIP(login_, &dev, &status)) << LastError();
  EXPECT_EQ(status, 0);
  qvsim::json_set_reply_shape(device_, 0, 0);
  // The status set here reaches the host through both the Set and the Get that follow, each of
  // which fails and reports 6.
  qvsim::json_set_status(device_, "NVR_MODIFY_SEARCHINFO", 6, 0, 2);
  status = 77;
  EXPECT_FALSE(QVNET_SetSearchedOutDevIP(login_, &dev, &status));
  EXPECT_EQ(status, 6);
  status = 77;
  EXPECT_FALSE(QVNET_GetSearchedOutDevIP(login_, &dev, &status));
  EXPECT_EQ(status, 6);
  status = 77;
  // Without a record no request is built, so there is no status to report and the output keeps its
  // marker.
  EXPECT_FALSE(QVNET_SetSearchedOutDevIP(login_, nullptr, &status));
  EXPECT_EQ(status, 77);
}

// ---- what the recorder does beyond storing ---------------------------------------------------

struct RevLinkSeen {
  // Guards the list below, which the callback appends to and the test reads. The callback notifies
  // while it still holds the lock.
  std::mutex mu;
  std::condition_variable cv;
  std::vector<std::pair<std::string, int32_t>> got;
};

int32_t QVNET_CALL OnRevLink(int32_t, QVNET_REVLINK_INFO* info, QVNET_USER user) {
  // The user value is the address of the test's own object, handed back unchanged, so that object
  // has to exist for as long as the listener runs.
  RevLinkSeen* seen = reinterpret_cast<RevLinkSeen*>(user);
  std::lock_guard<std::mutex> lk(seen->mu);
  // The address text is copied into a string, so nothing in the list points into the callback's
  // record after it returns.
  seen->got.emplace_back(info->ip, info->port);
  seen->cv.notify_all();
  return 0;
}

TEST_F(DeviceEdgeTest, ReverseLinkSetReachesTheListener) {
  RevLinkSeen seen;
  // Listening starts before the Set, so that the connections the Set causes find a listener.
  ASSERT_TRUE(QVNET_ListenRevLink(login_, &OnRevLink, reinterpret_cast<QVNET_USER>(&seen)));
  QVNET_REVLINK_CONFIG cfg{};
  cfg.validcount = 2;
  std::strcpy(cfg.info[0].ip, "10.9.0.1");
  cfg.info[0].port = 7001;
  std::strcpy(cfg.info[1].ip, "10.9.0.2");
  cfg.info[1].port = 7002;
  ASSERT_TRUE(QVNET_SetRevLink(login_, &cfg));
  {
    // The block limits the lock to the wait and the checks. It is released before the listener is
    // stopped, so a callback waiting for the mutex can still finish.
    std::unique_lock<std::mutex> lk(seen.mu);
    // The predicate is tested before waiting as well, so reports that arrived earlier are not
    // missed. The checks that follow also rely on the order: the first entry of the Set is
    // reported first.
    ASSERT_TRUE(seen.cv.wait_for(lk, std::chrono::seconds(10), [&] { return seen.got.size() >= 2; }));
    EXPECT_EQ(seen.got[0], std::make_pair(std::string("10.9.0.1"), 7001));
    EXPECT_EQ(seen.got[1], std::make_pair(std::string("10.9.0.2"), 7002));
  }
  EXPECT_TRUE(QVNET_StopRevLink(login_));
}

TEST_F(DeviceEdgeTest, TheRecorderActsOnItsSets) {
  // Playing a file now: the progress names it and advances.
  QVNET_HDMI_FORCE_PLAY play{};
  std::strcpy(play.filename, "/mnt/usb/notice.mp4");
  ASSERT_TRUE(QVNET_Hdmi_ForcePlay(login_, &play));
  QVNET_PLAY_PROGRESS p1{}, p2{};
  ASSERT_TRUE(QVNET_QueryPlayProgress(login_, &p1));
  EXPECT_STREQ(p1.filename, "/mnt/usb/notice.mp4");
  // A bound on the polling. If the progress never moves, the loop ends after about ten seconds and
  // the comparison after it fails, so the test cannot hang.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  do {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_TRUE(QVNET_QueryPlayProgress(login_, &p2));
  } while (p2.progress <= p1.progress && std::chrono::steady_clock::now() < deadline);
  EXPECT_GT(p2.progress, p1.progress);
  // A registration joins the list.
  QVNET_IVA_REGIST_DEV dev{};
  std::strcpy(dev.ip, "10.8.0.7");
  dev.port = 9100;
  ASSERT_TRUE(QVNET_IVA_RegistDev(login_, &dev));
  static QVNET_IVA_REGIST_DEV_LIST list;
  ASSERT_TRUE(QVNET_IVA_GetRegistDevList(login_, &list));
  ASSERT_EQ(list.validNum, 3);
  EXPECT_STREQ(list.hostIP[2].ip, "10.8.0.7");
  // A DDNS registration turns its kind's state on.
  QVNET_DDNS_REGISTER reg{};
  std::strcpy(reg.struDdnsServer.szServerType, "NoIp");
  ASSERT_TRUE(QVNET_DdnsRegister(login_, &reg));
  QVNET_DDNS_STATE st{};
  ASSERT_TRUE(QVNET_GetDdnsState(login_, &st));
  EXPECT_STREQ(st.ddnsType[2], "NoIp");
  EXPECT_EQ(st.nState[2], 1);
  // An uploaded binding reads back as bound.
  QVNET_CLOUD_BIND bind{};
  // Puts the binding into a known unbound state, so that the change of nBind from 0 to 1 can only
  // come from the upload between the two Gets.
  ASSERT_TRUE(qvsim::json_put_config(device_, "CLOUD_STORAGE_BIND",
                                     "{\"bindType\":1,\"chDeviceCode\":\"QV-CLOUD-7781\",\"nBind\":0}"));
  ASSERT_TRUE(QVNET_GetCloudBind(login_, &bind, 1));
  EXPECT_EQ(bind.nBind, 0);
  ASSERT_TRUE(QVNET_UploadCloudBind(login_, &bind));
  ASSERT_TRUE(QVNET_GetCloudBind(login_, &bind, 1));
  EXPECT_EQ(bind.nBind, 1);
  // A backup job's result rises to 100.
  static QVNET_RECORD_BACKUP job;
  std::memset(&job, 0, sizeof job);
  job.nBackupNum = 1;
  ASSERT_TRUE(QVNET_BackupRecords(login_, &job));
  QVNET_BACKUP_OPERATE op{16, 3, 1, 0};
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  do {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    // The operation is set again before each call, so the polling does not depend on what the
    // previous reply left in the record.
    op.nOperateType = 3;
    ASSERT_TRUE(QVNET_BackupOperate(login_, &op));
  } while (op.nResult < 100 && std::chrono::steady_clock::now() < until);
  // The loop also ends when the time is up, so the final value is checked here and a job that
  // stalled below 100 fails.
  EXPECT_EQ(op.nResult, 100);
  // The searched-out camera takes new settings only with its credentials.
  QVNET_SEARCHED_OUT_DEV_IP s{};
  std::strcpy(s.basicParam.UserName, "admin");
  std::strcpy(s.basicParam.Password, "wrong");
  int32_t status = 0;
  EXPECT_FALSE(QVNET_SetSearchedOutDevIP(login_, &s, &status));
  EXPECT_EQ(status, 6);
  // Only the password and the gateway change between the two Sets, and the status goes from 6 to
  // 0. The wrong password was thus the reason for the first refusal.
  std::strcpy(s.basicParam.Password, "cam-pass");
  std::strcpy(s.gateway, "192.168.1.254");
  EXPECT_TRUE(QVNET_SetSearchedOutDevIP(login_, &s, &status));
  EXPECT_EQ(status, 0);
}

}  // namespace
