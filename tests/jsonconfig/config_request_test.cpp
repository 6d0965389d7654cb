// The request envelope of the JSON configuration cores: the text and wait of every
// per-command rule of a Get, the Set envelope, and both cores end to end against the
// stand-in device.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include "jsonconfig/config_request.h"
#include "json_channel_fixture.h"

namespace {

using qvjson::Envelope;

// The host records the Get core reads some members from, laid out as the hosts
// pass them.
struct CurrentChannelRecord {
  int32_t words[5];  // nSize first
  QVNET_NVR_NET_CHANNEL entry;
};
struct WirelessArmingRecord {
  int32_t nSize;
  int32_t nOperateType;
  int32_t nYBType;
  int32_t nChannel;
};

int32_t g_three = 3, g_minus_one = -1, g_zero = 0, g_five = 5, g_seven = 7, g_two = 2, g_one = 1, g_mask = 255;
WirelessArmingRecord g_arm_long = {16, 1, 4, 9};
WirelessArmingRecord g_arm_short = {16, 0, 2, -1};

CurrentChannelRecord MakeCurrentChannel() {
  CurrentChannelRecord r;
  std::memset(&r, 0, sizeof r);
  r.words[0] = 460;
  r.words[1] = 99;  // not sent
  r.entry.protocol = 0x80000001u;
  std::strcpy(r.entry.ip, "192.168.1.64");
  r.entry.Port = 8000;
  std::strcpy(r.entry.UserName, "ad\"min");
  std::strcpy(r.entry.Password, "pw\\1");
  r.entry.channel = 2;
  r.entry.bEnable = 1;
  r.entry.nNvrResolution = 5;
  r.entry.bTimeEnable = 1;  // not sent
  return r;
}
CurrentChannelRecord g_current = MakeCurrentChannel();

QVNET_NVR_NET_CHANNEL MakeSearched() {
  QVNET_NVR_NET_CHANNEL e;
  std::memset(&e, 0, sizeof e);
  e.protocol = 3;
  std::memset(e.ip, 'A', sizeof e.ip);  // no NUL: the whole array is the text
  e.Port = 37777;
  std::strcpy(e.UserName, "u");
  std::memset(e.Password, 'p', sizeof e.Password);
  return e;
}
QVNET_NVR_NET_CHANNEL g_searched = MakeSearched();

int32_t* Rec(void* p) { return static_cast<int32_t*>(p); }

#define GET "\"OperateType\":\"GetConfig\""

struct GetCase {
  const char* command;
  int32_t* extra;
  int32_t selector;
  std::string text;
  uint32_t wait_ms;
};

const std::vector<GetCase>& GetCases() {
  static const std::vector<GetCase> cases = {
      {"LOGMODE", nullptr, -1, "{\"Request\":{\"Name\":\"LOGMODE\"," GET "}}\n", 1500},
      {"LOGMODE", &g_three, 4, "{\"Request\":{\"Name\":\"LOGMODE\"," GET "}}\n", 1500},
      {"ATM1_ALARMASSC", &g_three, 2,
       "{\"Request\":{\"Channel\":3,\"Name\":\"ATM1_ALARMASSC\"," GET ",\"alarmType\":2}}\n", 1500},
      {"HDCT_ALARMWORKSHEET", nullptr, 4,
       "{\"Request\":{\"Name\":\"HDCT_ALARMWORKSHEET\"," GET ",\"alarmType\":4}}\n", 1500},
      {"ATM_AUDIOWORKSHEET", nullptr, -1,
       "{\"Request\":{\"Name\":\"ATM_AUDIOWORKSHEET\"," GET ",\"alarmType\":-1}}\n", 1500},
      {"PLATEID_ALARMWORKSHEET", &g_zero, 0,
       "{\"Request\":{\"Channel\":0,\"Name\":\"PLATEID_ALARMWORKSHEET\"," GET ",\"alarmType\":0}}\n", 1500},
      {"ALGORITHM_CONFIG", &g_minus_one, -1,
       "{\"Request\":{\"Channel\":-1,\"Name\":\"ALGORITHM_CONFIG\"," GET "}}\n", 1500},
      {"SBB1_ABNORMALPARAM", &g_five, 7, "{\"Request\":{\"Channel\":5,\"Name\":\"SBB1_ABNORMALPARAM\"," GET "}}\n",
       1500},
      {"BZS_RULECFGREGION", nullptr, -1, "{\"Request\":{\"Name\":\"BZS_RULECFGREGION\"," GET "}}\n", 1500},
      {"ATM_GPI_ALARMWORKSHEET", &g_five, -1,
       "{\"Request\":{\"Channel\":5,\"Name\":\"ATM_GPI_ALARMWORKSHEET\"," GET "}}\n", 1500},
      {"SSB1_CAMEREABNORMAL", &g_zero, -1, "{\"Request\":{\"Channel\":0,\"Name\":\"SSB1_CAMEREABNORMAL\"," GET "}}\n",
       1500},
      {"NVR_NET_PTZ_PARAM", &g_seven, -1, "{\"Request\":{\"Name\":\"NVR_NET_PTZ_PARAM\"," GET ",\"nChannel\":7}}\n",
       1500},
      {"NVR_NET_CH_PRIVILEGES", &g_two, 1,
       "{\"Request\":{\"Name\":\"NVR_NET_CH_PRIVILEGES\"," GET ",\"nChannel\":2,\"nType\":1}}\n", 1500},
      {"NVR_NET_CH_CAPTURE_FORMAT", &g_three, 1,
       "{\"Request\":{\"Name\":\"NVR_NET_CH_CAPTURE_FORMAT\"," GET ",\"StreamType\":1}}\n", 5000},
      {"NVR_NET_CH_CAPTURE_OPTION", nullptr, 0,
       "{\"Request\":{\"Name\":\"NVR_NET_CH_CAPTURE_OPTION\"," GET ",\"StreamType\":0}}\n", 5000},
      {"CHANNEL_TALK_LIST", nullptr, -1, "{\"Request\":{\"Name\":\"CHANNEL_TALK_LIST\"," GET "}}\n", 5000},
      {"CHANNEL_TALK_LIST", &g_three, -1, "{\"Request\":{\"Name\":\"CHANNEL_TALK_LIST\"," GET ",\"nChannel\":3}}\n",
       5000},
      {"CLOUD_STORAGE_BIND", &g_one, -1, "{\"Request\":{\"Name\":\"CLOUD_STORAGE_BIND\"," GET ",\"type\":1}}\n", 3000},
      {"BACKUP_OPERATE", &g_mask, 2,
       "{\"Request\":{\"Name\":\"BACKUP_OPERATE\"," GET ",\"nMask\":255,\"nOperateType\":2}}\n", 30000},
      {"BACKUP_OPERATE", &g_one, 1, "{\"Request\":{\"Name\":\"BACKUP_OPERATE\"," GET ",\"nMask\":1,\"nOperateType\":1}}\n",
       30000},
      {"BACKUP_OPERATE", &g_one, 3, "{\"Request\":{\"Name\":\"BACKUP_OPERATE\"," GET ",\"nMask\":1,\"nOperateType\":3}}\n",
       1500},
      {"YB_WIRELESS_ARMING", Rec(&g_arm_long), -1,
       "{\"Request\":{\"Name\":\"YB_WIRELESS_ARMING\"," GET ",\"nChannel\":9,\"nOperateType\":1,\"nYBType\":4}}\n",
       30000},
      {"YB_WIRELESS_ARMING", Rec(&g_arm_short), -1,
       "{\"Request\":{\"Name\":\"YB_WIRELESS_ARMING\"," GET ",\"nChannel\":-1,\"nOperateType\":0,\"nYBType\":2}}\n",
       1500},
      {"YB_WIRELESS_ARMING", nullptr, -1, "{\"Request\":{\"Name\":\"YB_WIRELESS_ARMING\"," GET "}}\n", 1500},
      {"NVR_CUR_CHANN_INFO", Rec(&g_current), -1,
       "{\"Request\":{\"Name\":\"NVR_CUR_CHANN_INFO\"," GET "},\"configNetChN\":{\"Password\":\"pw\\\\1\","
       "\"Port\":8000,\"UserName\":\"ad\\\"min\",\"bEnable\":1,\"channel\":2,\"ip\":\"192.168.1.64\","
       "\"nNvrResolution\":5,\"protocol\":-2147483647},\"size\":460}\n",
       10000},
      {"NVR_MODIFY_SEARCHINFO", Rec(&g_searched), -1,
       "{\"Password\":\"" + std::string(64, 'p') + "\",\"Port\":37777,\"Request\":{\"Name\":\"NVR_MODIFY_SEARCHINFO\"," GET
       "},\"Username\":\"u\",\"ip\":\"" + std::string(256, 'A') + "\",\"protocol\":3}\n",
       1500},
      {"WIFI_CONFIG", nullptr, -1, "{\"Request\":{\"Name\":\"WIFI_CONFIG\"," GET "}}\n", 3000},
      {"BACKUP_DEVICE_INFO", nullptr, -1, "{\"Request\":{\"Name\":\"BACKUP_DEVICE_INFO\"," GET "}}\n", 3000},
      {"OPRATE_USER_ONLINE", nullptr, -1, "{\"Request\":{\"Name\":\"OPRATE_USER_ONLINE\"," GET "}}\n", 3000},
      {"WJ_WIRELESS_CFG", nullptr, -1, "{\"Request\":{\"Name\":\"WJ_WIRELESS_CFG\"," GET "}}\n", 5000},
      {"WJ_WIRELESS_STATE", nullptr, -1, "{\"Request\":{\"Name\":\"WJ_WIRELESS_STATE\"," GET "}}\n", 5000},
      {"P2P_SERVICE", nullptr, -1, "{\"Request\":{\"Name\":\"P2P_SERVICE\"," GET "}}\n", 10000},
      // Commands are whole, case-sensitive texts.
      {"wifi_config", nullptr, -1, "{\"Request\":{\"Name\":\"wifi_config\"," GET "}}\n", 1500},
      {"P2P_SERVICE2", nullptr, -1, "{\"Request\":{\"Name\":\"P2P_SERVICE2\"," GET "}}\n", 1500},
      {"CHANNEL_TALK_LIST ", &g_three, -1, "{\"Request\":{\"Name\":\"CHANNEL_TALK_LIST \"," GET "}}\n", 1500},
  };
  return cases;
}

TEST(ConfigRequestEnvelopeTest, EveryGetRuleGivesItsTextAndWait) {
  for (const GetCase& c : GetCases()) {
    std::string text;
    uint32_t wait = 0;
    ASSERT_EQ(qvjson::BuildGetEnvelope(c.command, c.extra, c.selector, &text, &wait), Envelope::kOk) << c.command;
    EXPECT_EQ(text, c.text) << c.command;
    EXPECT_EQ(wait, c.wait_ms) << c.command;
  }
}

TEST(ConfigRequestEnvelopeTest, GetRulesThatNeedTheirExtraRefuseWithout) {
  const char* const need_extra[] = {"ATM_GPI_ALARMASSC",  "ATM_GPI_ALARMWORKSHEET", "SSB1_CAMEREABNORMAL",
                                    "NVR_NET_PTZ_PARAM",  "NVR_NET_CH_PRIVILEGES",  "CLOUD_STORAGE_BIND",
                                    "BACKUP_OPERATE",     "NVR_CUR_CHANN_INFO",     "NVR_MODIFY_SEARCHINFO"};
  for (const char* command : need_extra) {
    std::string text = "untouched";
    uint32_t wait = 7;
    EXPECT_EQ(qvjson::BuildGetEnvelope(command, nullptr, 1, &text, &wait), Envelope::kMissingArgument) << command;
    EXPECT_EQ(text, "untouched");
    EXPECT_EQ(wait, 7u);
  }
}

#define SET "\"OperateType\":\"SetConfig\""

struct SetCase {
  const char* command;
  const char* config;
  int32_t channel;
  int32_t selector;
  uint32_t caller_wait;
  Envelope result;
  std::string text;
  uint32_t wait_ms;
};

const std::vector<SetCase>& SetCases() {
  static const std::vector<SetCase> cases = {
      {"LOGMODE", "{\"logMode\":1}", -1, -1, 2000, Envelope::kOk,
       "{\"Request\":{\"Name\":\"LOGMODE\"," SET "},\"logMode\":1}\n", 2000},
      {"REVERSE_LINK", "{\"validcount\":0}", -1, -1, 8000, Envelope::kOk,
       "{\"Request\":{\"Name\":\"REVERSE_LINK\",\"OperateType\":\"SetLink\"},\"validcount\":0}\n", 8000},
      {"REVERSE_LINK_CFG", "{}", -1, -1, 2000, Envelope::kOk,
       "{\"Request\":{\"Name\":\"REVERSE_LINK_CFG\",\"OperateType\":\"SetLink\"}}\n", 2000},
      {"REVERSE_LIN", "{}", -1, -1, 2000, Envelope::kOk, "{\"Request\":{\"Name\":\"REVERSE_LIN\"," SET "}}\n", 2000},
      {"reverse_link", "{}", -1, -1, 2000, Envelope::kOk, "{\"Request\":{\"Name\":\"reverse_link\"," SET "}}\n", 2000},
      {"ATM_AUDIOWORKSHEET", "{\"b\":[1,2],\"a\":\"x\"}", 3, 2, 2000, Envelope::kOk,
       "{\"Request\":{\"Channel\":3,\"Name\":\"ATM_AUDIOWORKSHEET\"," SET ",\"alarmType\":2},\"a\":\"x\",\"b\":[1,2]}\n",
       2000},
      {"NVR_NET_CH_CAPTURE_FORMAT", "{}", -1, 2, 2000, Envelope::kOk,
       "{\"Request\":{\"Name\":\"NVR_NET_CH_CAPTURE_FORMAT\"," SET ",\"StreamType\":2}}\n", 5000},
      {"NVR_NET_CH_CAPTURE_FORMAT", "{}", 1, -1, 2000, Envelope::kOk,
       "{\"Request\":{\"Channel\":1,\"Name\":\"NVR_NET_CH_CAPTURE_FORMAT\"," SET "}}\n", 2000},
      {"NVR_NET_CH_CAPTURE_OPTION", "{}", -1, 2, 2000, Envelope::kOk,
       "{\"Request\":{\"Name\":\"NVR_NET_CH_CAPTURE_OPTION\"," SET ",\"alarmType\":2}}\n", 2000},
      {"WJ_WIRELESS_CFG", "{}", -1, -1, 2000, Envelope::kOk, "{\"Request\":{\"Name\":\"WJ_WIRELESS_CFG\"," SET "}}\n",
       5000},
      {"WJ_WIRELESS_CFG_EX", "{}", -1, -1, 2000, Envelope::kOk,
       "{\"Request\":{\"Name\":\"WJ_WIRELESS_CFG_EX\"," SET "}}\n", 2000},
      {"ALGORITHM_CONFIG", "{\"nPix\":4}", 0, -1, 2000, Envelope::kOk,
       "{\"Request\":{\"Channel\":0,\"Name\":\"ALGORITHM_CONFIG\"," SET "},\"nPix\":4}\n", 2000},
      {"X", "/* device */ {\"s\":\"a\\\"b\\u0001\"}", -1, -1, 2000, Envelope::kOk,
       "{\"Request\":{\"Name\":\"X\"," SET "},\"s\":\"a\\\"b\\u0001\"}\n", 2000},
      {"X", "{\"Request\":{\"Extra\":1,\"Name\":\"Y\"}}", -1, -1, 2000, Envelope::kOk,
       "{\"Request\":{\"Extra\":1,\"Name\":\"X\"," SET "}}\n", 2000},
      {"X", "{\"Request\":5,\"k\":null}", -1, -1, 2000, Envelope::kOk,
       "{\"Request\":{\"Name\":\"X\"," SET "},\"k\":null}\n", 2000},
      {"X", "{", -1, -1, 2000, Envelope::kBadConfigText, "", 0},
      {"X", "", -1, -1, 2000, Envelope::kBadConfigText, "", 0},
      {"X", "[1]", -1, -1, 2000, Envelope::kBadConfigText, "", 0},
      {"X", "17", -1, -1, 2000, Envelope::kBadConfigText, "", 0},
      {"X", "\"text\"", -1, -1, 2000, Envelope::kBadConfigText, "", 0},
  };
  return cases;
}

TEST(ConfigRequestEnvelopeTest, SetEnvelopeForEachCase) {
  for (const SetCase& c : SetCases()) {
    SCOPED_TRACE(std::string(c.command) + " " + c.config);
    std::string text;
    uint32_t wait = 0;
    ASSERT_EQ(qvjson::BuildSetEnvelope(c.command, c.config, c.channel, c.selector, c.caller_wait, &text, &wait),
              c.result);
    if (c.result != Envelope::kOk) continue;
    EXPECT_EQ(text, c.text);
    EXPECT_EQ(wait, c.wait_ms);
  }
}

TEST(ConfigRequestEnvelopeTest, UnsupportedReplyIsTheExactText) {
  struct Case {
    std::string buf;
    uint32_t size;
    bool unsupported;
  } cases[] = {
      {std::string("Err:unsupport\0\0\0", 16), 16, true},
      {std::string("Err:unsupport", 13), 13, true},  // fills the buffer exactly
      {std::string("Err:unsupport!\0", 15), 15, false},
      {std::string("Err:unsupport\n\0", 15), 15, false},
      {std::string("Err:unsuppor\0\0", 14), 14, false},
      {std::string("Err:unsupport\0", 14), 12, false},  // cut by the size given
      {std::string("err:unsupport\0", 14), 14, false},
      {std::string("\0", 1), 1, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(qvjson::IsUnsupportedReply(c.buf.data(), c.size), c.unsupported) << c.buf;
  }
  EXPECT_FALSE(qvjson::IsUnsupportedReply(nullptr, 20));
}

// ---- the cores against the device ------------------------------------------------------

using ConfigRequestTest = JsonDeviceTest;

constexpr uint32_t kReplySize = 256;
constexpr uint32_t kSentinel = 0x12345678u;

TEST_F(ConfigRequestTest, GetSendsTheEnvelopeAndLeavesTheConfiguration) {
  ASSERT_TRUE(qvsim::json_put_config(device_, "LOGMODE", "{\"logMode\":3}"));
  char reply[kReplySize];
  std::memset(reply, 'x', sizeof reply);
  int32_t status = 55;
  ASSERT_TRUE(SendGetConfigRequest(login_, "LOGMODE", reply, kReplySize, nullptr, -1, &status));
  EXPECT_STREQ(reply, "{\"logMode\":3}");
  EXPECT_EQ(status, 0);
  EXPECT_EQ(Sent(), std::vector<std::string>{"{\"Request\":{\"Name\":\"LOGMODE\",\"OperateType\":\"GetConfig\"}}\n"});
}

TEST_F(ConfigRequestTest, UnsupportedAnswerFailsTheGet) {
  char reply[kReplySize];
  QvSetLastError(kSentinel);
  EXPECT_FALSE(SendGetConfigRequest(login_, "NO_SUCH_CONFIG", reply, kReplySize, nullptr, -1, nullptr));
  EXPECT_EQ(LastError(), QVNET_ERROR_UNSUPPORTED_CONFIG);
  EXPECT_EQ(Sent().size(), 1u);

  // An answer that only begins with that text is the codec's to read.
  for (const char* text : {"Err:unsupport!", "Err:unsupport\n", "Err:unsupported", ""}) {
    AnswerWithText(text);
    QvSetLastError(kSentinel);
    EXPECT_TRUE(SendGetConfigRequest(login_, "NO_SUCH_CONFIG", reply, kReplySize, nullptr, -1, nullptr)) << text;
    EXPECT_STREQ(reply, text);
    EXPECT_EQ(LastError(), kSentinel);
  }
}

TEST_F(ConfigRequestTest, GetWritesTheStatusOutInEveryOutcome) {
  char reply[kReplySize];
  qvsim::json_set_status(device_, "CHANNEL_RECORD_STATE", 6, 1);
  int32_t status = 55;
  EXPECT_FALSE(SendGetConfigRequest(login_, "CHANNEL_RECORD_STATE", reply, kReplySize, nullptr, -1, &status));
  EXPECT_EQ(status, 6);
  EXPECT_EQ(LastError(), QVNET_ERROR_JSON_STATUS6);

  status = 55;
  EXPECT_FALSE(SendGetConfigRequest(login_ + 64, "CHANNEL_RECORD_STATE", reply, kReplySize, nullptr, -1, &status));
  EXPECT_EQ(status, 0);  // the call failed before the exchange
  EXPECT_EQ(LastError(), QVNET_ERROR_INVALID_HANDLE);
}

TEST_F(ConfigRequestTest, GetWithoutARequiredRecordSendsNothing) {
  char reply[kReplySize];
  EXPECT_FALSE(SendGetConfigRequest(login_, "NVR_CUR_CHANN_INFO", reply, kReplySize, nullptr, -1, nullptr));
  EXPECT_EQ(LastError(), QVNET_ERROR_INVALID_ARG);
  EXPECT_FALSE(SendGetConfigRequest(login_, nullptr, reply, kReplySize, nullptr, -1, nullptr));
  EXPECT_EQ(LastError(), QVNET_ERROR_INVALID_ARG);
  EXPECT_TRUE(Sent().empty());
}

TEST_F(ConfigRequestTest, GetWaitsTheDefaultForUnlistedCommands) {
  qvsim::Fault fault;
  fault.never_answer = true;
  qvsim::set_fault(device_, chan_json, fault);
  char reply[kReplySize];
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(SendGetConfigRequest(login_, "LOGMODE", reply, kReplySize, nullptr, -1, nullptr));
  const auto ms =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
  EXPECT_EQ(LastError(), QVNET_ERROR_TIMEOUT);
  EXPECT_GE(ms, 1450) << "not before the default 1500 ms";
  EXPECT_LT(ms, 3000) << "before the shortest longer wait of the table would have ended";
}

TEST_F(ConfigRequestTest, GetWaitsLongerWhereTheCommandSaysSo) {
  qvsim::json_set_reply_shape(device_, 0, 1700);  // later than the default wait
  char reply[kReplySize];
  int32_t channel = 2;
  ASSERT_TRUE(SendGetConfigRequest(login_, "CHANNEL_TALK_LIST", reply, kReplySize, &channel, -1, nullptr));
  EXPECT_EQ(std::string(reply).substr(0, 15), "{\"nSupportNum\":");
}

TEST_F(ConfigRequestTest, SetMergesIntoTheDeviceAndKeepsTheStatusOutOnSuccess) {
  ASSERT_TRUE(qvsim::json_put_config(device_, "LOGMODE", "{\"logMode\":3,\"other\":\"kept\"}"));
  const char text[] = "{\"logMode\":1}";
  int32_t status = 55;
  ASSERT_TRUE(SendSetConfigRequest(login_, "LOGMODE", text, sizeof text, -1, -1, 2000, &status));
  EXPECT_EQ(status, 55);
  EXPECT_EQ(Sent(),
            std::vector<std::string>{"{\"Request\":{\"Name\":\"LOGMODE\",\"OperateType\":\"SetConfig\"},\"logMode\":1}\n"});
  EXPECT_EQ(qvsim::json_config(device_, "LOGMODE"), "{\"logMode\":1,\"other\":\"kept\"}");
}

// A device that does not know the configuration answers "Err:unsupport" with status
// 0; the Set must not report that as a configuration taken.
TEST_F(ConfigRequestTest, UnsupportedAnswerFailsTheSet) {
  int32_t status = 55;
  QvSetLastError(kSentinel);
  EXPECT_FALSE(SendSetConfigRequest(login_, "NO_SUCH_CONFIG", "{\"a\":1}", 8, -1, -1, 2000, &status));
  EXPECT_EQ(LastError(), QVNET_ERROR_UNSUPPORTED_CONFIG);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(Sent().size(), 1u);

  // Any other answer with status 0 is a configuration taken, as before.
  for (const char* text : {"", "OK", "Err:unsupported"}) {
    AnswerWithText(text);
    QvSetLastError(kSentinel);
    EXPECT_TRUE(SendSetConfigRequest(login_, "NO_SUCH_CONFIG", "{\"a\":1}", 8, -1, -1, 2000, nullptr)) << text;
    EXPECT_EQ(LastError(), kSentinel);
  }
}

TEST_F(ConfigRequestTest, SetFailureWritesTheDeviceStatus) {
  ASSERT_TRUE(qvsim::json_put_config(device_, "LOGMODE", "{\"logMode\":3}"));
  qvsim::json_set_status(device_, "LOGMODE", 5, 0, 1);
  int32_t status = 55;
  EXPECT_FALSE(SendSetConfigRequest(login_, "LOGMODE", "{\"logMode\":1}", 16384, -1, -1, 2000, &status));
  EXPECT_EQ(status, 5);
  EXPECT_EQ(LastError(), QVNET_ERROR_JSON_STATUS5);
  EXPECT_EQ(qvsim::json_config(device_, "LOGMODE"), "{\"logMode\":3}");

  status = 55;
  EXPECT_FALSE(SendSetConfigRequest(login_ + 64, "LOGMODE", "{\"logMode\":1}", 16384, -1, -1, 2000, &status));
  EXPECT_EQ(status, 0);
  EXPECT_EQ(LastError(), QVNET_ERROR_INVALID_HANDLE);
}

TEST_F(ConfigRequestTest, SetRefusesBadArgumentsWithoutARequestOrAnError) {
  struct Case {
    const char* command;
    const char* text;
    uint32_t length;
  } cases[] = {
      {"LOGMODE", "{", 16384},   {"LOGMODE", "[]", 16384}, {"LOGMODE", "{\"a\":1}", 0},
      {nullptr, "{\"a\":1}", 8}, {"LOGMODE", nullptr, 8},
  };
  for (const Case& c : cases) {
    QvSetLastError(kSentinel);
    int32_t status = 55;
    EXPECT_FALSE(SendSetConfigRequest(login_, c.command, c.text, c.length, -1, -1, 2000, &status));
    EXPECT_EQ(LastError(), kSentinel);
    EXPECT_EQ(status, 55);
  }
  EXPECT_TRUE(Sent().empty());
}

}  // namespace
