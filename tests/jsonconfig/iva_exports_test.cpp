// The analytics configuration exports end to end, as tables over every export and
// every registered entry: exact requests, set-then-get round trips against the
// stand-in's store, refusals, and one malformed-document matrix generated from the
// entries' rows.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <cstring>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "iva_exports_table.h"
#include "json_export_matrix.h"
#include "jsonconfig/json_access.h"

namespace {

using IvaExportsTest = JsonExportMatrixTest;
using qvjson::Field;

using namespace export_matrix;

// The request a row's Get sends for a channel.
std::string ExpectedGet(const IvaExportRow& r, int32_t channel) {
  std::string members;
  if (r.entry->get.extra == qvjson::GetExtra::kChannel) members += "\"Channel\":" + std::to_string(channel) + ",";
  members += "\"Name\":\"" + std::string(r.entry->name) + "\",\"OperateType\":\"GetConfig\"";
  if (r.entry->get.selector == qvjson::Arg::kArgument) members += ",\"alarmType\":" + std::to_string(r.alarm_type);
  return "{\"Request\":{" + members + "}}\n";
}

// The "Request" object a row's Set sends for a channel.
std::string ExpectedSetRequest(const IvaExportRow& r, int32_t channel) {
  std::string members;
  if (r.entry->set.channel == qvjson::Arg::kArgument && channel != -1) {
    members += "\"Channel\":" + std::to_string(channel) + ",";
  }
  members += "\"Name\":\"" + std::string(r.entry->name) + "\",\"OperateType\":\"SetConfig\"";
  if (r.entry->set.selector == qvjson::Arg::kArgument && r.alarm_type != -1) {
    members += ",\"alarmType\":" + std::to_string(r.alarm_type);
  }
  return "{\"Request\":{" + members + "}";
}

// ---- the table covers the registry -------------------------------------------------

TEST(IvaExportTable, CoversEveryAnalyticsEntryAndEveryTwin) {
  std::set<const qvjson::ConfigEntry*> rows;
  for (const IvaExportRow& r : IvaExportRows()) rows.insert(r.entry);
  const qvjson::ConfigTable tables[] = {qvjson::AlarmAssocConfigs(), qvjson::AtmConfigs(),      qvjson::FaceConfigs(),
                                        qvjson::BzsConfigs(),        qvjson::SsbConfigs(),      qvjson::AnalyticsConfigs(),
                                        qvjson::PlateConfigs(),      qvjson::StaffCountConfigs(), qvjson::IvaTwinConfigs()};
  size_t entries = 0;
  for (const qvjson::ConfigTable& t : tables) {
    for (size_t i = 0; i < t.count; ++i) {
      ++entries;
      EXPECT_TRUE(rows.count(t.entries[i])) << t.entries[i]->name;
      std::string problem;
      EXPECT_TRUE(qvjson::CheckCodec(*t.entries[i]->codec, &problem)) << problem;
    }
  }
  EXPECT_EQ(entries, rows.size());
  // Every twin shares its "Name" with a registered entry.
  const qvjson::ConfigTable twins = qvjson::IvaTwinConfigs();
  for (size_t i = 0; i < twins.count; ++i) EXPECT_NE(qvjson::FindConfig(twins.entries[i]->name), nullptr);
}

// ---- requests and round trips ------------------------------------------------------

TEST_F(IvaExportsTest, EveryGetSendsItsExactRequestAndReadsTheDevicesObject) {
  for (const IvaExportRow& r : IvaExportRows()) {
    if (!r.get) continue;
    for (int32_t channel : {r.channel, -1}) {
      if (r.entry == &qvjson::kFaceOverlayExEntry && channel == -1) continue;  // the Ex form lives on channel 1
      qvsim::json_clear(device_);
      std::vector<unsigned char> rec = Buffer(r.size);
      QvSetLastError(kSentinel);
      ASSERT_TRUE(r.get(login_, rec.data(), channel)) << r.label << " " << r.entry->name << " " << LastError();
      EXPECT_EQ(LastError(), kSentinel) << r.label;
      const int32_t sent_channel = (r.entry == &qvjson::kAlarmEnableEntry && channel < 0) ? 0 : channel;
      EXPECT_EQ(Sent(), std::vector<std::string>{ExpectedGet(r, sent_channel)}) << r.label;
      EXPECT_FALSE(AllBytes(std::vector<unsigned char>(rec.begin(), rec.begin() + r.size), kFill)) << r.label;
      EXPECT_TRUE(GuardIntact(rec, r.size)) << r.label;
    }
  }
}

TEST_F(IvaExportsTest, EverySetSendsItsEnvelopeAndAGetReadsItBack) {
  SetsSendTheirEnvelopeAndReadBack(IvaExportRows(), &ExpectedSetRequest);
}

TEST_F(IvaExportsTest, BadHandleFailsEveryExportWithoutARequest) { BadHandleFailsEveryExport(IvaExportRows()); }

TEST_F(IvaExportsTest, DeviceRefusalAndUnsupportedFailEveryExport) {
  RefusalAndUnsupportedFailEveryExport(IvaExportRows());
}

TEST_F(IvaExportsTest, NullRecordsFailWithInvalidArgAndSendNothing) {
  for (const IvaExportRow& r : IvaExportRows()) {
    if (!r.get) continue;
    QvSetLastError(kSentinel);
    EXPECT_FALSE(r.get(login_, nullptr, r.channel)) << r.label;
    EXPECT_EQ(LastError(), QVNET_ERROR_INVALID_ARG) << r.label;
  }
  const std::function<QVNET_BOOL()> sets[] = {
      [&] { return QVNET_IVA_SetAlarmAssc(login_, 101, nullptr, 0); },
      [&] { return QVNET_IVA_SetWorkSheet(login_, 101, nullptr, 0); },
      [&] { return QVNET_IVA_SetAudioWorkSheet(login_, 1, nullptr, 0); },
      [&] { return QVNET_IVA_SetATMAlarmAreaParm(login_, nullptr, 0); },
      [&] { return QVNET_IVA_SetBZSBasicSet(login_, nullptr); },
      [&] { return QVNET_IVA_SetStaffCountConfigEx(login_, nullptr, 1); },
      [&] { return QVNET_IVA_SetDevChannelMode(login_, nullptr); },
      [&] { return QVNET_IVA_SetBackgroundUpdateV2(login_, nullptr, 2); },
  };
  for (const auto& set : sets) {
    QvSetLastError(kSentinel);
    EXPECT_FALSE(set());
    EXPECT_EQ(LastError(), QVNET_ERROR_INVALID_ARG);
  }
  EXPECT_TRUE(Sent().empty());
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
