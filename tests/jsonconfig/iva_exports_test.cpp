// The analytics configuration exports end to end, as tables over every export and
// every registered entry: exact requests, set-then-get round trips against the
// stand-in's store, refusals, and one malformed-document matrix generated from the
// entries' rows.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <cstring>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "iva_exports_table.h"
#include "json_export_matrix.h"
#include "jsonconfig/json_access.h"

namespace {

using IvaExportsTest = JsonExportMatrixTest;

using namespace export_matrix;

// The request a row's Get sends for a channel: the alarm type where the entry takes
// it as its selector.
std::string ExpectedGet(const IvaExportRow& r, int32_t channel) {
  const bool alarm_type = r.entry->get.selector == qvjson::Arg::kArgument;
  return GetRequest(*r.entry, channel, alarm_type ? ",\"alarmType\":" + std::to_string(r.alarm_type) : "");
}

// The "Request" object a row's Set sends for a channel: the alarm type unless it is -1.
std::string ExpectedSetRequest(const IvaExportRow& r, int32_t channel) {
  const bool alarm_type = r.entry->set.selector == qvjson::Arg::kArgument && r.alarm_type != -1;
  return SetRequest(*r.entry, channel, "SetConfig",
                    alarm_type ? ",\"alarmType\":" + std::to_string(r.alarm_type) : "");
}

// ---- the table covers the registry -------------------------------------------------

TEST(IvaExportTable, CoversEveryAnalyticsEntryAndEveryTwin) {
  const qvjson::ConfigTable tables[] = {qvjson::AlarmAssocConfigs(), qvjson::AtmConfigs(),      qvjson::FaceConfigs(),
                                        qvjson::BzsConfigs(),        qvjson::SsbConfigs(),      qvjson::AnalyticsConfigs(),
                                        qvjson::PlateConfigs(),      qvjson::StaffCountConfigs(), qvjson::IvaTwinConfigs()};
  std::vector<const qvjson::ConfigEntry*> entries;
  for (const qvjson::ConfigTable& t : tables) entries.insert(entries.end(), t.entries, t.entries + t.count);
  // Every twin shares its "Name" with a registered entry.
  ExpectRowsCoverEntries(IvaExportRows(), entries);
}

// ---- requests and round trips ------------------------------------------------------

TEST_F(IvaExportsTest, EveryGetSendsItsExactRequestAndReadsTheDevicesObject) {
  GetsSendTheirRequestAndFillTheRecord(IvaExportRows(), [](const IvaExportRow& r) {
    std::vector<std::pair<int32_t, std::string>> requests;
    for (int32_t channel : {r.channel, -1}) {
      if (r.entry == &qvjson::kFaceOverlayExEntry && channel == -1) continue;  // the Ex form lives on channel 1
      // The alarm switches are never asked for a negative channel: it is sent as 0.
      const int32_t sent_channel = (r.entry == &qvjson::kAlarmEnableEntry && channel < 0) ? 0 : channel;
      requests.push_back({channel, ExpectedGet(r, sent_channel)});
    }
    return requests;
  });
}

TEST_F(IvaExportsTest, EverySetSendsItsEnvelopeAndAGetReadsItBack) {
  SetsSendTheirEnvelopeAndReadBack(IvaExportRows(), &ExpectedSetRequest);
}

TEST_F(IvaExportsTest, BadHandleFailsEveryExportWithoutARequest) { BadHandleFailsEveryExport(IvaExportRows()); }

TEST_F(IvaExportsTest, DeviceRefusalAndUnsupportedFailEveryExport) {
  RefusalAndUnsupportedFailEveryExport(IvaExportRows());
}

TEST_F(IvaExportsTest, NullRecordsFailWithInvalidArgAndSendNothing) {
  NullRecordsFailWithInvalidArg(
      IvaExportRows(),
      {{"QVNET_IVA_SetAlarmAssc", [&] { return QVNET_IVA_SetAlarmAssc(login_, 101, nullptr, 0); }},
       {"QVNET_IVA_SetWorkSheet", [&] { return QVNET_IVA_SetWorkSheet(login_, 101, nullptr, 0); }},
       {"QVNET_IVA_SetAudioWorkSheet", [&] { return QVNET_IVA_SetAudioWorkSheet(login_, 1, nullptr, 0); }},
       {"QVNET_IVA_SetATMAlarmAreaParm", [&] { return QVNET_IVA_SetATMAlarmAreaParm(login_, nullptr, 0); }},
       {"QVNET_IVA_SetBZSBasicSet", [&] { return QVNET_IVA_SetBZSBasicSet(login_, nullptr); }},
       {"QVNET_IVA_SetStaffCountConfigEx", [&] { return QVNET_IVA_SetStaffCountConfigEx(login_, nullptr, 1); }},
       {"QVNET_IVA_SetDevChannelMode", [&] { return QVNET_IVA_SetDevChannelMode(login_, nullptr); }},
       {"QVNET_IVA_SetBackgroundUpdateV2", [&] { return QVNET_IVA_SetBackgroundUpdateV2(login_, nullptr, 2); }}});
}

// ---- the malformed-document matrix ---------------------------------------------------

TEST_F(IvaExportsTest, MalformedRepliesFailWithBadReplyAndTouchNothing) {
  size_t cases = 0;
  MalformedRepliesFailWithBadReply(IvaExportRows(), &cases);
  EXPECT_GT(cases, 500u);
}

TEST_F(IvaExportsTest, CountsAboveCapacityReadOnlyTheCapacityAndStoreTheCount) {
  CountsAboveCapacityReadOnlyTheCapacity(IvaExportRows());
}

// ---- alarm types ---------------------------------------------------------------------

TEST_F(IvaExportsTest, AlarmTypeChoosesTheCommand) {
  struct Case {
    int32_t type;
    const char* prefix;
  } cases[] = {{50, "ATM1"},    {51, "PLATEID"}, {52, "ATM1"},  {70, "ATM1"}, {71, "SSB1"},  {83, "SSB1"},
               {84, "ATM1"},    {100, "ATM1"},   {101, "BZS"},  {114, "BZS"}, {115, "ATM1"}, {130, "ATM1"},
               {131, "FACE"},   {133, "FACE"},   {134, "ATM1"}, {60, "ATM1"}, {61, "HDCT"},  {63, "HDCT"},
               {64, "ATM1"},    {-1, "ATM1"}};
  for (const Case& c : cases) {
    qvsim::json_clear(device_);
    QVNET_IVA_ALARM_ASSC assc{};
    QVNET_IVA_WORKSHEET sheet{};
    ASSERT_TRUE(QVNET_IVA_GetAlarmAssc(login_, c.type, &assc, -1)) << c.type;
    ASSERT_TRUE(QVNET_IVA_GetWorkSheet(login_, c.type, &sheet, -1)) << c.type;
    ASSERT_TRUE(QVNET_IVA_SetAlarmAssc(login_, c.type, &assc, -1)) << c.type;
    ASSERT_TRUE(QVNET_IVA_SetWorkSheet(login_, c.type, &sheet, -1)) << c.type;
    const std::string t = std::to_string(c.type);
    const std::string p = c.prefix;
    const std::vector<std::string> sent = Sent();
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_EQ(sent[0], "{\"Request\":{\"Channel\":-1,\"Name\":\"" + p + "_ALARMASSC\",\"OperateType\":\"GetConfig\","
                       "\"alarmType\":" + t + "}}\n");
    EXPECT_EQ(sent[1], "{\"Request\":{\"Channel\":-1,\"Name\":\"" + p +
                           "_ALARMWORKSHEET\",\"OperateType\":\"GetConfig\",\"alarmType\":" + t + "}}\n");
    const std::string type_member = c.type == -1 ? "" : ",\"alarmType\":" + t;
    EXPECT_EQ(RequestOf(sent[2]), "{\"Request\":{\"Name\":\"" + p + "_ALARMASSC\",\"OperateType\":\"SetConfig\"" +
                                      type_member + "}");
    EXPECT_EQ(RequestOf(sent[3]), "{\"Request\":{\"Name\":\"" + p + "_ALARMWORKSHEET\",\"OperateType\":\"SetConfig\"" +
                                      type_member + "}");
    // The worksheet payload always carries the alarm type.
    EXPECT_NE(sent[3].find("},\"alarmType\":" + t + ",\"sec\":"), std::string::npos) << sent[3];
  }
}

TEST_F(IvaExportsTest, AlarmTypesKeptApartAndSetsMerge) {
  QVNET_IVA_ALARM_ASSC common{}, climbing{};
  ASSERT_TRUE(QVNET_IVA_GetAlarmAssc(login_, 102, &common, 0));
  ASSERT_TRUE(QVNET_IVA_GetAlarmAssc(login_, 101, &climbing, 0));
  EXPECT_EQ(common.bVoice, 1);
  EXPECT_EQ(climbing.bVoice, 0);
  EXPECT_EQ(climbing.dwAlarmOut, 3);
  climbing.iRecLatch = 77;
  ASSERT_TRUE(QVNET_IVA_SetAlarmAssc(login_, 101, &climbing, -1));
  QVNET_IVA_ALARM_ASSC back{};
  ASSERT_TRUE(QVNET_IVA_GetAlarmAssc(login_, 101, &back, -1));
  EXPECT_EQ(back.iRecLatch, 77);
  ASSERT_TRUE(QVNET_IVA_GetAlarmAssc(login_, 102, &back, -1));
  EXPECT_EQ(back.iRecLatch, 30);
}

}  // namespace
