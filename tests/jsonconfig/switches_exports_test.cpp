// The device-switch and channel-state exports end to end: public API, request cores,
// JSON channel and the stand-in device's configuration store.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "device_exports_table.h"
#include "json_export_matrix.h"
#include "jsonconfig/codecs_switches.h"
#include "jsonconfig/dev_enable.h"

namespace {

using SwitchesExportsTest = JsonExportMatrixTest;
using export_matrix::kSentinel;
using export_rows::Filled;
using export_rows::SameBytes;

// ---- DEVICE_ENABLE ------------------------------------------------------------------

TEST_F(SwitchesExportsTest, DevEnableReadsTheDefaultDevicesSwitches) {
  // Every byte starts as 0xAB and a copy is kept, so a member that the reply does not reach can be
  // told from one that was written as zero.
  QVNET_DEV_ENABLE_INFO info = Filled<QVNET_DEV_ENABLE_INFO>(0xAB);
  const QVNET_DEV_ENABLE_INFO before = info;
  ASSERT_TRUE(QVNET_Dev_Enable(login_, &info));
  // Comparing the whole list, not just its last element, also proves that one call sends exactly
  // one request. The -1 stands for an export that takes no channel.
  EXPECT_EQ(Sent(), std::vector<std::string>{export_matrix::GetRequest(qvjson::kDevEnableEntry, -1)});
  EXPECT_EQ(info.nSize, 832);
  EXPECT_STREQ(info.szDevType, "QV-DVR16");
  // Names and masks are paired by position. The last pair has mask 0, so an entry may be present
  // with no bit set, and finding the name alone does not mean the switch is on.
  const char* const names[] = {"RC_DOWN", "TALK", "PTZ", "NET_CFG", "IVA", "WIFI"};
  const uint32_t masks[] = {1, 3, 1, 1, 7, 0};
  for (unsigned i = 0; i < 6; ++i) {
    EXPECT_STREQ(info.szEn[i], names[i]);
    EXPECT_EQ(info.dwEnMask[i], masks[i]);
  }
  // Only the six entries of the reply are written. The rest are not cleared and still hold the
  // caller's bytes, so a caller who wants them empty has to zero the record before the call.
  for (unsigned i = 6; i < QVNET_DEV_ENABLE_MAX_NUM; ++i) {
    EXPECT_EQ(std::memcmp(info.szEn[i], before.szEn[i], sizeof info.szEn[i]), 0) << i;
    EXPECT_EQ(info.dwEnMask[i], before.dwEnMask[i]) << i;
  }
  EXPECT_EQ(std::memcmp(info.reserved, before.reserved, sizeof info.reserved), 0);
  // One reference left after the call means that the export gave back whatever it took on the
  // session.
  EXPECT_EQ(qvsim::refs(session_), 1);
}

TEST_F(SwitchesExportsTest, DevEnableAnswersTheOtherModulesQuestions) {
  // Each row varies one condition. "RC_DOWN" is searched in every entry, so index 10 with mask 3
  // counts (3 & 1 is 1), while mask 2 or a lower-case name does not. "NET_CFG" counts at index 3
  // only: with 128 at index 2 the answer is no, and so it is for 127 at index 3, because 127 is
  // 0x7F and lacks bit 0x80. The row with a null name shows that the entry before it is still
  // read.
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
    // Zeroed, so entries past the reply have empty names and no bits, and the two lookups below
    // judge the reply alone.
    std::memset(&info, 0, sizeof info);
    // This goes through the request core, QvDevEnable, while the other tests call the public
    // export; both have to fill the record alike.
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
  // The number of names decides how many entries are written. Entry 1 has a name but no mask and
  // so becomes 0; entry 2 has neither and keeps its four fill bytes, 0x11111111.
  QVNET_DEV_ENABLE_INFO info = Filled<QVNET_DEV_ENABLE_INFO>(0x11);
  ASSERT_TRUE(QVNET_Dev_Enable(login_, &info));
  EXPECT_EQ(info.dwEnMask[1], 0u);
  EXPECT_EQ(info.dwEnMask[2], 0x11111111u);
}

TEST_F(SwitchesExportsTest, DevEnableWithoutNamesKeepsEveryEntry) {
  // With no "szEn" there are no entries to write, yet the plain members are still taken from the
  // reply. The 5 in nSize is the reply's number and not the size of the record.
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

// The switch and channel-state exports as a table of the shared export matrix.
const std::vector<DeviceExportRow>& SwitchExportRows() {
  using export_rows::As;
  using export_rows::G;
  using export_rows::S;
  // The table is static because callers get a reference to it. Exports without a channel have -1
  // in the fourth column and the per-channel ones 1; a null after the getter marks an export
  // without a setter. QVNET_ChannelTalkInfo takes the channel before the record, the reverse of
  // how the table calls its getters, so a lambda swaps the two. A new export added here is picked
  // up by all the failure tests below.
  static const std::vector<DeviceExportRow> rows = {
      {"QVNET_Dev_Enable", &qvjson::kDevEnableEntry, sizeof(QVNET_DEV_ENABLE_INFO), -1, G(&QVNET_Dev_Enable), nullptr,
       -1, false},
      {"QVNET_GetChannelRecordState", &qvjson::kChannelRecordStateEntry, sizeof(QVNET_CHANNEL_RECORD_STATE), -1,
       G(&QVNET_GetChannelRecordState), nullptr, -1, false},
      {"QVNET_GetChannelStreamState", &qvjson::kChannelStreamStateEntry, sizeof(QVNET_CHANNEL_STREAM_STATE), -1,
       G(&QVNET_GetChannelStreamState), S(&QVNET_SetChannelStreamState), -1, false},
      {"QVNET_ChannelTalkInfo", &qvjson::kChannelTalkListEntry, sizeof(QVNET_CHANNEL_TALK_LIST), 1,
       [](QVNET_HANDLE l, void* r, int32_t ch) { return QVNET_ChannelTalkInfo(l, ch, As<QVNET_CHANNEL_TALK_LIST>(r)); },
       nullptr, -1, false},
      {"QVNET_GetAlgorithmConfig", &qvjson::kAlgorithmConfigEntry, sizeof(QVNET_ALGORITHM_CONFIG), 1,
       G(&QVNET_GetAlgorithmConfig), S(&QVNET_SetAlgorithmConfig), -1, false},
  };
  return rows;
}

TEST_F(SwitchesExportsTest, BadHandleFailsEveryExportWithoutARequest) { BadHandleFailsEveryExport(SwitchExportRows()); }

TEST_F(SwitchesExportsTest, DeviceRefusalFailsEveryExportAndLeavesTheRecord) {
  RefusalAndUnsupportedFailEveryExport(SwitchExportRows());
}

TEST_F(SwitchesExportsTest, UnsupportedConfigurationFailsEveryGet) {
  // Everything is removed before the first request, so no getter can be answered from a
  // configuration that is still waiting for its turn.
  for (const DeviceExportRow& r : SwitchExportRows()) qvsim::json_remove_config(device_, r.entry->name);
  for (const DeviceExportRow& r : SwitchExportRows()) {
    // A plain byte buffer of the row's size lets one loop serve every record type.
    std::vector<unsigned char> rec = export_matrix::Buffer(r.size);
    EXPECT_FALSE(r.get(login_, rec.data(), r.channel)) << r.label;
    EXPECT_EQ(LastError(), QVNET_ERROR_UNSUPPORTED_CONFIG) << r.label;
  }
}

// A reply that is not JSON, and every other malformed reply of the matrix, fails
// with QVNET_ERROR_BAD_REPLY and leaves the record untouched.
TEST_F(SwitchesExportsTest, ReplyThatIsNotJsonFailsWithBadReply) {
  size_t cases = 0;
  MalformedRepliesFailWithBadReply(SwitchExportRows(), &cases);
  // A floor on the number of replies tried, so the test cannot pass by trying none. With the five
  // rows of the table it has to exceed 20.
  EXPECT_GT(cases, SwitchExportRows().size() * 4);
}

// A null record is a bad argument of the host: every export records
// QVNET_ERROR_INVALID_ARG and sends nothing.
TEST_F(SwitchesExportsTest, NullRecordIsRefusedBeforeAnythingIsSent) {
  // The getters come from the table; the two setters are handed over as labelled calls, because
  // their argument lists differ. The lambdas capture the fixture and read login_ when the helper
  // runs them.
  NullRecordsFailWithInvalidArg(
      SwitchExportRows(),
      {{"SetChannelStreamState", [&] { return QVNET_SetChannelStreamState(login_, nullptr); }},
       {"SetAlgorithmConfig", [&] { return QVNET_SetAlgorithmConfig(login_, nullptr, 0); }}});
}

// ---- channel record and stream states -------------------------------------------------

TEST_F(SwitchesExportsTest, ChannelRecordStateOfTheDefaultDevice) {
  QVNET_CHANNEL_RECORD_STATE state = Filled<QVNET_CHANNEL_RECORD_STATE>(0x77);
  ASSERT_TRUE(QVNET_GetChannelRecordState(login_, &state));
  EXPECT_EQ(state.nSize, 12);
  EXPECT_EQ(state.nChannelNum, 16);
  // 0x5555 has the even bits 0, 2, up to 14 set, so a mask read with its bits shifted or inverted
  // would not match.
  EXPECT_EQ(state.dwRecordStateMask, 0x5555);
  EXPECT_EQ(Sent(), std::vector<std::string>{export_matrix::GetRequest(qvjson::kChannelRecordStateEntry, -1)});
}

TEST_F(SwitchesExportsTest, StreamStateReadModifyWrite) {
  // Seeds three entries with different states, so the rest of the test does not depend on the
  // device's defaults.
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

  // Only entry 1 changes. The setter sends all nChannelNum entries, so 0 and 2 have to go back
  // exactly as they were read; that is why a caller reads the record before writing it.
  state.stream[1].nStreamState = 1;
  state.stream[1].bModify = 1;
  state.nSize = 999;  // not written
  ASSERT_TRUE(QVNET_SetChannelStreamState(login_, &state));
  // The comparison is exact to the byte: members stand in byte order of their names, capitals
  // first, and the text ends with a newline. The 999 from nSize appears nowhere.
  EXPECT_EQ(Sent().back(),
            "{\"Request\":{\"Name\":\"CHANNEL_STREAM_STATE\",\"OperateType\":\"SetConfig\"},\"nChannelNum\":3,"
            "\"stream\":[{\"bModify\":0,\"nStreamState\":1},{\"bModify\":1,\"nStreamState\":1},"
            "{\"bModify\":1,\"nStreamState\":2}]}\n");

  // A fresh, zeroed record, so the values checked below can only have come from the device and not
  // from the edited copy.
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
  // Each item's state equals its index, so the value found in a slot also proves which item landed
  // there.
  for (int i = 0; i < 40; ++i) streams += std::string(i ? "," : "") + "{\"nStreamState\":" + std::to_string(i) + "}";
  AnswerWithText("{\"nChannelNum\":40,\"stream\":[" + streams + "]}");
  // The record is followed by 64 guard bytes. If the reader trusted the reply's count of 40, items
  // beyond the capacity would overwrite them.
  std::vector<unsigned char> guard(sizeof(QVNET_CHANNEL_STREAM_STATE) + 64, 0xEE);
  auto* big = reinterpret_cast<QVNET_CHANNEL_STREAM_STATE*>(guard.data());
  // A value other than 0, so the 0 expected below must have been written by the call.
  big->nSize = 7;
  ASSERT_TRUE(QVNET_GetChannelStreamState(login_, big));
  EXPECT_EQ(big->nSize, 0);
  // The count is stored as reported, not cut to the capacity. Code that loops over stream up to
  // nChannelNum therefore has to stop at QVNET_JSON_MAX_CHANNEL_NUM as well.
  EXPECT_EQ(big->nChannelNum, 40);
  EXPECT_EQ(big->stream[QVNET_JSON_MAX_CHANNEL_NUM - 1].nStreamState, QVNET_JSON_MAX_CHANNEL_NUM - 1);
  for (size_t i = sizeof(QVNET_CHANNEL_STREAM_STATE); i < guard.size(); ++i) ASSERT_EQ(guard[i], 0xEE) << i;
}

// ---- talk encodings ------------------------------------------------------------------

TEST_F(SwitchesExportsTest, TalkListOfOneChannel) {
  // The list is stored for channel 3 only. Its sample rate is the largest 32-bit unsigned value,
  // which would be lost if the number were read as a signed 32-bit integer.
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
  // The record was not refilled, so the count going from 1 to 3 and the rate in type[2], until now
  // fill bytes, show that the second reply was read.
  EXPECT_EQ(list.nSupportNum, 3);
  EXPECT_EQ(list.type[2].dwSampleRate, 16000u);
}

TEST_F(SwitchesExportsTest, TalkListKeepsTheReportedCountAndFillsTheCapacity) {
  std::string items;
  // The encodings start at 1, so none of them can be mistaken for the zero fill: item 63 carries
  // 64.
  for (int i = 0; i < 70; ++i) items += std::string(i ? "," : "") + "{\"encodeType\":" + std::to_string(i + 1) + "}";
  AnswerWithText("{\"nSupportNum\":70,\"type\":[" + items + "]}");
  QVNET_CHANNEL_TALK_LIST list = Filled<QVNET_CHANNEL_TALK_LIST>(0x00);
  ASSERT_TRUE(QVNET_ChannelTalkInfo(login_, 0, &list));
  // As with the stream states, the count may exceed the entries filled, and the caller has to
  // bound its loop by the array.
  EXPECT_EQ(list.nSupportNum, 70);
  EXPECT_EQ(list.type[63].encodeType, 64);
}

// ---- algorithm configuration -----------------------------------------------------------

TEST_F(SwitchesExportsTest, AlgorithmConfigPerChannelSetThenGet) {
  // Ten different values in declaration order, one of them negative, so two swapped members or a
  // lost sign would show in the request, which lists the members by name instead.
  QVNET_ALGORITHM_CONFIG cfg = {1, 2, 3, 4, 5, 6, 7, 8, 9, -10};
  ASSERT_TRUE(QVNET_SetAlgorithmConfig(login_, &cfg, 2));
  // Here the channel travels inside "Request" as "Channel", whereas the talk list calls it
  // "nChannel". The two spellings are not interchangeable.
  EXPECT_EQ(Sent().back(),
            "{\"Request\":{\"Channel\":2,\"Name\":\"ALGORITHM_CONFIG\",\"OperateType\":\"SetConfig\"},"
            "\"nAreaThrd\":8,\"nDistThrd\":-10,\"nForegroundTh\":5,\"nLearningRate\":7,\"nObjHeight\":3,"
            "\"nPix\":4,\"nVoteRadius\":1,\"nVoteThrd\":6,\"nWaitThrd\":9,\"nWidth\":2}\n");

  QVNET_ALGORITHM_CONFIG got = Filled<QVNET_ALGORITHM_CONFIG>(0xFF);
  ASSERT_TRUE(QVNET_GetAlgorithmConfig(login_, &got, 2));
  EXPECT_EQ(Sent().back(), "{\"Request\":{\"Channel\":2,\"Name\":\"ALGORITHM_CONFIG\",\"OperateType\":\"GetConfig\"}}\n");
  // All bytes began as 0xFF, so equality with cfg needs every member to be read back, not only
  // those that the request happened to show.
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
  // Set and get treat -1 differently: the setter leaves "Channel" out, while the getter below
  // sends -1 as it is. Channel 0 is a real channel and must not be dropped as if it were unset.
  EXPECT_EQ(Sent().back().find("\"Channel\""), std::string::npos);
  ASSERT_TRUE(QVNET_SetAlgorithmConfig(login_, &cfg, 0));
  // The prefix up to and including the comma after the 0 is 24 characters long.
  EXPECT_EQ(Sent().back().substr(0, 24), "{\"Request\":{\"Channel\":0,");
  ASSERT_TRUE(QVNET_GetAlgorithmConfig(login_, &cfg, -1));
  EXPECT_EQ(Sent().back(), "{\"Request\":{\"Channel\":-1,\"Name\":\"ALGORITHM_CONFIG\",\"OperateType\":\"GetConfig\"}}\n");
}

}  // namespace
