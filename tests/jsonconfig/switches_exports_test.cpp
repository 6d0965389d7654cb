// The device-switch and channel-state exports end to end: public API, request cores,
// JSON channel and the stand-in device's configuration store.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "jsonconfig/codecs_switches.h"
#include "jsonconfig/dev_enable.h"
#include "json_channel_fixture.h"

namespace {

using SwitchesExportsTest = JsonDeviceTest;

constexpr uint32_t kSentinel = 0x0BADC0DEu;

std::string GetText(const char* name, const char* request_members = "") {
  return std::string("{\"Request\":{") + request_members + "\"Name\":\"" + name + "\",\"OperateType\":\"GetConfig\"" +
         "}}\n";
}

template <class T>
T Filled(unsigned char byte) {
  T v;
  std::memset(&v, byte, sizeof v);
  return v;
}
bool AllBytes(const std::vector<unsigned char>& bytes, unsigned char b) {
  for (unsigned char c : bytes)
    if (c != b) return false;
  return !bytes.empty();
}
template <class T>
bool SameBytes(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

// ---- DEVICE_ENABLE ------------------------------------------------------------------

TEST_F(SwitchesExportsTest, DevEnableReadsTheDefaultDevicesSwitches) {
  QVNET_DEV_ENABLE_INFO info = Filled<QVNET_DEV_ENABLE_INFO>(0xAB);
  const QVNET_DEV_ENABLE_INFO before = info;
  ASSERT_TRUE(QVNET_Dev_Enable(login_, &info));
  EXPECT_EQ(Sent(), std::vector<std::string>{GetText("DEVICE_ENABLE")});
  EXPECT_EQ(info.nSize, 832);
  EXPECT_STREQ(info.szDevType, "QV-DVR16");
  const char* const names[] = {"RC_DOWN", "TALK", "PTZ", "NET_CFG", "IVA", "WIFI"};
  const uint32_t masks[] = {1, 3, 1, 1, 7, 0};
  for (unsigned i = 0; i < 6; ++i) {
    EXPECT_STREQ(info.szEn[i], names[i]);
    EXPECT_EQ(info.dwEnMask[i], masks[i]);
  }
  for (unsigned i = 6; i < QVNET_DEV_ENABLE_MAX_NUM; ++i) {
    EXPECT_EQ(std::memcmp(info.szEn[i], before.szEn[i], sizeof info.szEn[i]), 0) << i;
    EXPECT_EQ(info.dwEnMask[i], before.dwEnMask[i]) << i;
  }
  EXPECT_EQ(std::memcmp(info.reserved, before.reserved, sizeof info.reserved), 0);
  EXPECT_EQ(qvsim::refs(session_), 1);
}

TEST_F(SwitchesExportsTest, DevEnableAnswersTheOtherModulesQuestions) {
  struct Case {
    const char* reply;
    bool record_download;  // "RC_DOWN" with bit 0x1 in any entry
    bool net_bonding;      // entry 3 "NET_CFG" with bit 0x80
  } cases[] = {
      {"{\"szEn\":[\"RC_DOWN\"],\"dwEnMask\":[1]}", true, false},
      {"{\"szEn\":[\"RC_DOWN\"],\"dwEnMask\":[2]}", false, false},
      {"{\"szEn\":[\"A\",\"B\",\"C\",\"D\",\"E\",\"F\",\"G\",\"H\",\"I\",\"J\",\"RC_DOWN\"],"
       "\"dwEnMask\":[0,0,0,0,0,0,0,0,0,0,3]}",
       true, false},
      {"{\"szEn\":[\"rc_down\"],\"dwEnMask\":[1]}", false, false},
      {"{\"szEn\":[\"A\",\"B\",\"C\",\"NET_CFG\"],\"dwEnMask\":[0,0,0,128]}", false, true},
      {"{\"szEn\":[\"A\",\"B\",\"NET_CFG\"],\"dwEnMask\":[0,0,128]}", false, false},
      {"{\"szEn\":[\"A\",\"B\",\"C\",\"NET_CFG\"],\"dwEnMask\":[0,0,0,127]}", false, false},
      {"{\"szEn\":[\"RC_DOWN\",null,\"NET_CFG\"],\"dwEnMask\":[1,1,128]}", true, false},
      {"{\"szEn\":[\"RC_DOWN\",\"B\"],\"dwEnMask\":[1]}", true, false},
  };
  for (const Case& c : cases) {
    AnswerWithText(c.reply);
    QVNET_DEV_ENABLE_INFO info;
    std::memset(&info, 0, sizeof info);
    ASSERT_TRUE(QvDevEnable(login_, &info)) << c.reply;
    EXPECT_EQ(qvjson::DevEnableOffers(info, qvjson::kSwitchRecordDownload, qvjson::kSwitchRecordDownloadBit),
              c.record_download)
        << c.reply;
    EXPECT_EQ(qvjson::DevEnableEntryOffers(info, qvjson::kSwitchNetConfigIndex, qvjson::kSwitchNetConfig,
                                           qvjson::kSwitchNetConfigBit),
              c.net_bonding)
        << c.reply;
  }
  // Two names and one mask: the second mask reads 0.
  AnswerWithText("{\"szEn\":[\"RC_DOWN\",\"B\"],\"dwEnMask\":[1]}");
  QVNET_DEV_ENABLE_INFO info = Filled<QVNET_DEV_ENABLE_INFO>(0x11);
  ASSERT_TRUE(QVNET_Dev_Enable(login_, &info));
  EXPECT_EQ(info.dwEnMask[1], 0u);
  EXPECT_EQ(info.dwEnMask[2], 0x11111111u);
}

TEST_F(SwitchesExportsTest, DevEnableWithoutNamesKeepsEveryEntry) {
  AnswerWithText("{\"nSize\":5,\"szDevType\":\"IPC\"}");
  QVNET_DEV_ENABLE_INFO info = Filled<QVNET_DEV_ENABLE_INFO>(0x5A);
  const QVNET_DEV_ENABLE_INFO before = info;
  ASSERT_TRUE(QVNET_Dev_Enable(login_, &info));
  EXPECT_EQ(info.nSize, 5);
  EXPECT_STREQ(info.szDevType, "IPC");
  EXPECT_EQ(std::memcmp(info.szEn, before.szEn, sizeof info.szEn), 0);
  EXPECT_EQ(std::memcmp(info.dwEnMask, before.dwEnMask, sizeof info.dwEnMask), 0);
}

// ---- failures common to every export --------------------------------------------------

struct ExportCall {
  const char* name;  // the configuration it asks for
  std::function<QVNET_BOOL(QVNET_HANDLE, unsigned char fill, std::vector<unsigned char>* record)> call;
};

template <class Rec>
std::function<QVNET_BOOL(QVNET_HANDLE, unsigned char, std::vector<unsigned char>*)> Wrap(
    std::function<QVNET_BOOL(QVNET_HANDLE, Rec*)> fn) {
  return [fn](QVNET_HANDLE login, unsigned char fill, std::vector<unsigned char>* bytes) {
    Rec rec = Filled<Rec>(fill);
    const QVNET_BOOL ok = fn(login, &rec);
    bytes->assign(reinterpret_cast<unsigned char*>(&rec), reinterpret_cast<unsigned char*>(&rec) + sizeof rec);
    return ok;
  };
}

std::vector<ExportCall> GetExports() {
  return {
      {"DEVICE_ENABLE", Wrap<QVNET_DEV_ENABLE_INFO>([](QVNET_HANDLE l, QVNET_DEV_ENABLE_INFO* r) {
         return QVNET_Dev_Enable(l, r);
       })},
      {"CHANNEL_RECORD_STATE", Wrap<QVNET_CHANNEL_RECORD_STATE>([](QVNET_HANDLE l, QVNET_CHANNEL_RECORD_STATE* r) {
         return QVNET_GetChannelRecordState(l, r);
       })},
      {"CHANNEL_STREAM_STATE", Wrap<QVNET_CHANNEL_STREAM_STATE>([](QVNET_HANDLE l, QVNET_CHANNEL_STREAM_STATE* r) {
         return QVNET_GetChannelStreamState(l, r);
       })},
      {"CHANNEL_TALK_LIST", Wrap<QVNET_CHANNEL_TALK_LIST>([](QVNET_HANDLE l, QVNET_CHANNEL_TALK_LIST* r) {
         return QVNET_ChannelTalkInfo(l, 1, r);
       })},
      {"ALGORITHM_CONFIG", Wrap<QVNET_ALGORITHM_CONFIG>([](QVNET_HANDLE l, QVNET_ALGORITHM_CONFIG* r) {
         return QVNET_GetAlgorithmConfig(l, r, 1);
       })},
  };
}

std::vector<ExportCall> SetExports() {
  return {
      {"CHANNEL_STREAM_STATE", Wrap<QVNET_CHANNEL_STREAM_STATE>([](QVNET_HANDLE l, QVNET_CHANNEL_STREAM_STATE* r) {
         r->nChannelNum = 1;
         return QVNET_SetChannelStreamState(l, r);
       })},
      {"ALGORITHM_CONFIG", Wrap<QVNET_ALGORITHM_CONFIG>([](QVNET_HANDLE l, QVNET_ALGORITHM_CONFIG* r) {
         return QVNET_SetAlgorithmConfig(l, r, 1);
       })},
  };
}

TEST_F(SwitchesExportsTest, BadHandleFailsEveryExportWithoutARequest) {
  for (const ExportCall& e : GetExports()) {
    QvSetLastError(0);
    std::vector<unsigned char> rec;
    EXPECT_FALSE(e.call(login_ + 64, 0x3C, &rec)) << e.name;
    EXPECT_EQ(LastError(), QVNET_ERROR_INVALID_HANDLE) << e.name;
    EXPECT_TRUE(AllBytes(rec, 0x3C)) << e.name;
  }
  for (const ExportCall& e : SetExports()) {
    QvSetLastError(0);
    std::vector<unsigned char> rec;
    EXPECT_FALSE(e.call(login_ + 64, 0x00, &rec)) << e.name;
    EXPECT_EQ(LastError(), QVNET_ERROR_INVALID_HANDLE) << e.name;
  }
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(qvsim::refs(session_), 1);
}

TEST_F(SwitchesExportsTest, DeviceRefusalFailsEveryExportAndLeavesTheRecord) {
  struct Refusal {
    int32_t status;
    uint32_t code;
  } refusals[] = {{6, QVNET_ERROR_JSON_STATUS6}, {5, QVNET_ERROR_JSON_STATUS5}, {2, QVNET_ERROR_BAD_REPLY}};
  for (const Refusal& r : refusals) {
    for (const ExportCall& e : GetExports()) {
      qvsim::json_set_status(device_, e.name, r.status, 0, 1);
      std::vector<unsigned char> rec;
      EXPECT_FALSE(e.call(login_, 0x3C, &rec)) << e.name;
      EXPECT_EQ(LastError(), r.code) << e.name;
      EXPECT_TRUE(AllBytes(rec, 0x3C)) << e.name;
    }
    for (const ExportCall& e : SetExports()) {
      const std::string stored = qvsim::json_config(device_, e.name);
      qvsim::json_set_status(device_, e.name, r.status, 0, 1);
      std::vector<unsigned char> rec;
      EXPECT_FALSE(e.call(login_, 0x00, &rec)) << e.name;
      EXPECT_EQ(LastError(), r.code) << e.name;
      EXPECT_EQ(qvsim::json_config(device_, e.name), stored) << e.name;  // the device kept its own
    }
  }
}

TEST_F(SwitchesExportsTest, UnsupportedConfigurationFailsEveryGet) {
  for (const ExportCall& e : GetExports()) qvsim::json_remove_config(device_, e.name);
  for (const ExportCall& e : GetExports()) {
    std::vector<unsigned char> rec;
    EXPECT_FALSE(e.call(login_, 0x3C, &rec)) << e.name;
    EXPECT_EQ(LastError(), QVNET_ERROR_UNSUPPORTED_CONFIG) << e.name;
  }
}

TEST_F(SwitchesExportsTest, ReplyThatIsNotJsonFailsWithBadReply) {
  AnswerWithText("nSize:1");
  for (const ExportCall& e : GetExports()) {
    QvSetLastError(kSentinel);
    std::vector<unsigned char> rec;
    EXPECT_FALSE(e.call(login_, 0x3C, &rec)) << e.name;
    EXPECT_EQ(LastError(), QVNET_ERROR_BAD_REPLY) << e.name;
    EXPECT_TRUE(AllBytes(rec, 0x3C)) << e.name;
  }
}

// A null record is a bad argument of the host: every export records
// QVNET_ERROR_INVALID_ARG and sends nothing.
TEST_F(SwitchesExportsTest, NullRecordIsRefusedBeforeAnythingIsSent) {
  struct Case {
    const char* name;
    std::function<QVNET_BOOL()> call;
  };
  const Case cases[] = {
      {"Dev_Enable", [&] { return QVNET_Dev_Enable(login_, nullptr); }},
      {"GetChannelRecordState", [&] { return QVNET_GetChannelRecordState(login_, nullptr); }},
      {"GetChannelStreamState", [&] { return QVNET_GetChannelStreamState(login_, nullptr); }},
      {"SetChannelStreamState", [&] { return QVNET_SetChannelStreamState(login_, nullptr); }},
      {"ChannelTalkInfo", [&] { return QVNET_ChannelTalkInfo(login_, 0, nullptr); }},
      {"GetAlgorithmConfig", [&] { return QVNET_GetAlgorithmConfig(login_, nullptr, 0); }},
      {"SetAlgorithmConfig", [&] { return QVNET_SetAlgorithmConfig(login_, nullptr, 0); }},
  };
  for (const Case& c : cases) {
    QvSetLastError(kSentinel);
    EXPECT_FALSE(c.call()) << c.name;
    EXPECT_EQ(LastError(), QVNET_ERROR_INVALID_ARG) << c.name;
  }
  EXPECT_EQ(Sent().size(), 0u);
}

// ---- channel record and stream states -------------------------------------------------

TEST_F(SwitchesExportsTest, ChannelRecordStateOfTheDefaultDevice) {
  QVNET_CHANNEL_RECORD_STATE state = Filled<QVNET_CHANNEL_RECORD_STATE>(0x77);
  ASSERT_TRUE(QVNET_GetChannelRecordState(login_, &state));
  EXPECT_EQ(state.nSize, 12);
  EXPECT_EQ(state.nChannelNum, 16);
  EXPECT_EQ(state.dwRecordStateMask, 0x5555);
  EXPECT_EQ(Sent(), std::vector<std::string>{GetText("CHANNEL_RECORD_STATE")});
}

TEST_F(SwitchesExportsTest, StreamStateReadModifyWrite) {
  ASSERT_TRUE(qvsim::json_put_config(
      device_, "CHANNEL_STREAM_STATE",
      "{\"nSize\":16648,\"nChannelNum\":3,\"stream\":[{\"nStreamState\":1,\"bModify\":0},"
      "{\"nStreamState\":0,\"bModify\":0},{\"nStreamState\":2,\"bModify\":1}]}"));
  QVNET_CHANNEL_STREAM_STATE state = Filled<QVNET_CHANNEL_STREAM_STATE>(0x42);
  ASSERT_TRUE(QVNET_GetChannelStreamState(login_, &state));
  EXPECT_EQ(state.nSize, 16648);
  ASSERT_EQ(state.nChannelNum, 3);
  EXPECT_EQ(state.stream[0].nStreamState, 1);
  EXPECT_EQ(state.stream[2].nStreamState, 2);
  EXPECT_EQ(state.stream[2].bModify, 1);
  EXPECT_EQ(state.stream[3].nStreamState, 0x42424242);  // past the count: untouched
  EXPECT_EQ(state.stream[0].reserved[0], 0x42);          // never read or written

  state.stream[1].nStreamState = 1;
  state.stream[1].bModify = 1;
  state.nSize = 999;  // not written
  ASSERT_TRUE(QVNET_SetChannelStreamState(login_, &state));
  EXPECT_EQ(Sent().back(),
            "{\"Request\":{\"Name\":\"CHANNEL_STREAM_STATE\",\"OperateType\":\"SetConfig\"},\"nChannelNum\":3,"
            "\"stream\":[{\"bModify\":0,\"nStreamState\":1},{\"bModify\":1,\"nStreamState\":1},"
            "{\"bModify\":1,\"nStreamState\":2}]}\n");

  QVNET_CHANNEL_STREAM_STATE again;
  std::memset(&again, 0, sizeof again);
  ASSERT_TRUE(QVNET_GetChannelStreamState(login_, &again));
  EXPECT_EQ(again.nSize, 16648);  // the device kept its own
  EXPECT_EQ(again.stream[1].nStreamState, 1);
  EXPECT_EQ(again.stream[1].bModify, 1);
}

TEST_F(SwitchesExportsTest, StreamStateEdges) {
  QVNET_CHANNEL_STREAM_STATE state;
  std::memset(&state, 0, sizeof state);
  ASSERT_TRUE(QVNET_SetChannelStreamState(login_, &state));  // nChannelNum 0: no "stream"
  EXPECT_EQ(Sent().back(),
            "{\"Request\":{\"Name\":\"CHANNEL_STREAM_STATE\",\"OperateType\":\"SetConfig\"},\"nChannelNum\":0}\n");

  // A reply without "nSize" reads 0; a count above the record's capacity fills the
  // capacity only.
  std::string streams;
  for (int i = 0; i < 40; ++i) streams += std::string(i ? "," : "") + "{\"nStreamState\":" + std::to_string(i) + "}";
  AnswerWithText("{\"nChannelNum\":40,\"stream\":[" + streams + "]}");
  std::vector<unsigned char> guard(sizeof(QVNET_CHANNEL_STREAM_STATE) + 64, 0xEE);
  auto* big = reinterpret_cast<QVNET_CHANNEL_STREAM_STATE*>(guard.data());
  big->nSize = 7;
  ASSERT_TRUE(QVNET_GetChannelStreamState(login_, big));
  EXPECT_EQ(big->nSize, 0);
  EXPECT_EQ(big->nChannelNum, 40);
  EXPECT_EQ(big->stream[QVNET_JSON_MAX_CHANNEL_NUM - 1].nStreamState, QVNET_JSON_MAX_CHANNEL_NUM - 1);
  for (size_t i = sizeof(QVNET_CHANNEL_STREAM_STATE); i < guard.size(); ++i) ASSERT_EQ(guard[i], 0xEE) << i;
}

// ---- talk encodings ------------------------------------------------------------------

TEST_F(SwitchesExportsTest, TalkListOfOneChannel) {
  ASSERT_TRUE(qvsim::json_put_config(
      device_, "CHANNEL_TALK_LIST", "{\"nSupportNum\":1,\"type\":[{\"encodeType\":22,\"nAudioBit\":16,"
                                    "\"dwSampleRate\":4294967295}]}",
      3));
  QVNET_CHANNEL_TALK_LIST list = Filled<QVNET_CHANNEL_TALK_LIST>(0x09);
  ASSERT_TRUE(QVNET_ChannelTalkInfo(login_, 3, &list));
  EXPECT_EQ(Sent().back(),
            "{\"Request\":{\"Name\":\"CHANNEL_TALK_LIST\",\"OperateType\":\"GetConfig\",\"nChannel\":3}}\n");
  EXPECT_EQ(list.nSupportNum, 1);
  EXPECT_EQ(list.type[0].encodeType, 22);
  EXPECT_EQ(list.type[0].dwSampleRate, 4294967295u);
  EXPECT_EQ(list.type[1].encodeType, 0x09090909);

  // Another channel gets the device-wide list; -1 is sent as it is.
  ASSERT_TRUE(QVNET_ChannelTalkInfo(login_, -1, &list));
  EXPECT_EQ(Sent().back(),
            "{\"Request\":{\"Name\":\"CHANNEL_TALK_LIST\",\"OperateType\":\"GetConfig\",\"nChannel\":-1}}\n");
  EXPECT_EQ(list.nSupportNum, 3);
  EXPECT_EQ(list.type[2].dwSampleRate, 16000u);
}

TEST_F(SwitchesExportsTest, TalkListKeepsTheReportedCountAndFillsTheCapacity) {
  std::string items;
  for (int i = 0; i < 70; ++i) items += std::string(i ? "," : "") + "{\"encodeType\":" + std::to_string(i + 1) + "}";
  AnswerWithText("{\"nSupportNum\":70,\"type\":[" + items + "]}");
  QVNET_CHANNEL_TALK_LIST list = Filled<QVNET_CHANNEL_TALK_LIST>(0x00);
  ASSERT_TRUE(QVNET_ChannelTalkInfo(login_, 0, &list));
  EXPECT_EQ(list.nSupportNum, 70);
  EXPECT_EQ(list.type[63].encodeType, 64);
}

// ---- algorithm configuration -----------------------------------------------------------

TEST_F(SwitchesExportsTest, AlgorithmConfigPerChannelSetThenGet) {
  QVNET_ALGORITHM_CONFIG cfg = {1, 2, 3, 4, 5, 6, 7, 8, 9, -10};
  ASSERT_TRUE(QVNET_SetAlgorithmConfig(login_, &cfg, 2));
  EXPECT_EQ(Sent().back(),
            "{\"Request\":{\"Channel\":2,\"Name\":\"ALGORITHM_CONFIG\",\"OperateType\":\"SetConfig\"},"
            "\"nAreaThrd\":8,\"nDistThrd\":-10,\"nForegroundTh\":5,\"nLearningRate\":7,\"nObjHeight\":3,"
            "\"nPix\":4,\"nVoteRadius\":1,\"nVoteThrd\":6,\"nWaitThrd\":9,\"nWidth\":2}\n");

  QVNET_ALGORITHM_CONFIG got = Filled<QVNET_ALGORITHM_CONFIG>(0xFF);
  ASSERT_TRUE(QVNET_GetAlgorithmConfig(login_, &got, 2));
  EXPECT_EQ(Sent().back(), "{\"Request\":{\"Channel\":2,\"Name\":\"ALGORITHM_CONFIG\",\"OperateType\":\"GetConfig\"}}\n");
  EXPECT_TRUE(SameBytes(got, cfg));

  // Channel 0 was not written: it still reads the device's defaults.
  ASSERT_TRUE(QVNET_GetAlgorithmConfig(login_, &got, 0));
  EXPECT_EQ(got.nWidth, 352);
  EXPECT_EQ(got.nVoteRadius, 8);
}

TEST_F(SwitchesExportsTest, AlgorithmConfigChannelMembers) {
  QVNET_ALGORITHM_CONFIG cfg;
  std::memset(&cfg, 0, sizeof cfg);
  ASSERT_TRUE(QVNET_SetAlgorithmConfig(login_, &cfg, -1));
  EXPECT_EQ(Sent().back().find("\"Channel\""), std::string::npos);
  ASSERT_TRUE(QVNET_SetAlgorithmConfig(login_, &cfg, 0));
  EXPECT_EQ(Sent().back().substr(0, 24), "{\"Request\":{\"Channel\":0,");
  ASSERT_TRUE(QVNET_GetAlgorithmConfig(login_, &cfg, -1));
  EXPECT_EQ(Sent().back(), "{\"Request\":{\"Channel\":-1,\"Name\":\"ALGORITHM_CONFIG\",\"OperateType\":\"GetConfig\"}}\n");
}

}  // namespace
