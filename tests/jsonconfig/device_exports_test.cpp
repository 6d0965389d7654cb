// The device and network configuration exports end to end, as tables over every
// export and every registered entry of their families: exact requests, set-then-get
// round trips against the stand-in's store, waits, refusals, and one
// malformed-document matrix generated from the entries' rows.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "device_exports_table.h"
#include "json_export_matrix.h"
#include "jsonconfig/json_access.h"

namespace {

using DeviceExportsTest = JsonExportMatrixTest;

using namespace export_matrix;

// The request a row's Get sends: the row's own where it carries more than the
// "Name" and the channel.
std::string ExpectedGet(const DeviceExportRow& r) {
  return r.get_request.empty() ? GetRequest(*r.entry, r.channel) : r.get_request;
}

// The reverse link is set with "SetLink"; the one Set selector of these families is
// the capture format's stream type.
std::string ExpectedSetRequest(const DeviceExportRow& r, int32_t channel) {
  const bool link = std::strncmp(r.entry->name, "REVERSE_LINK", 12) == 0;
  const bool stream_type = r.entry->set.selector == qvjson::Arg::kArgument && channel != -1;
  return SetRequest(*r.entry, channel, link ? "SetLink" : "SetConfig",
                    stream_type ? ",\"StreamType\":" + std::to_string(channel) : "");
}

// ---- the table covers the registry -------------------------------------------------

TEST(DeviceExportTable, CoversEveryEntryOfTheDeviceFamilies) {
  const std::vector<const qvjson::ConfigEntry*> entries = DeviceFamilyEntries();
  ExpectRowsCoverEntries(DeviceExportRows(), entries);
  // Each is registered under its own "Name" (the device families have no twins).
  for (const qvjson::ConfigEntry* e : entries) EXPECT_EQ(qvjson::FindConfig(e->name), e) << e->name;
}

TEST(DeviceExportTable, EveryStoredDocumentParsesWithItsCodec) {
  // The seeds are what the stand-in answers; each is a document its codec reads.
  qvsim::reset();
  for (const DeviceExportRow& r : DeviceExportRows()) {
    const std::string doc = StoredDoc(qvsim::default_device(), r);
    ASSERT_FALSE(doc.empty()) << r.entry->name;
    if (!(r.entry->codec->ops & qvjson::kParseDir)) continue;
    std::vector<unsigned char> rec(r.size, 0);
    EXPECT_EQ(qvjson::ParseRecord(*r.entry->codec, doc.c_str(), rec.data(), r.size), 1) << r.entry->name;
  }
}

// ---- requests and round trips ------------------------------------------------------

TEST_F(DeviceExportsTest, EveryGetSendsItsExactRequestAndReadsTheDevicesObject) {
  GetsSendTheirRequestAndFillTheRecord(DeviceExportRows(), [](const DeviceExportRow& r) {
    return std::vector<std::pair<int32_t, std::string>>{{r.channel, ExpectedGet(r)}};
  });
}

TEST_F(DeviceExportsTest, EverySetSendsItsEnvelopeAndAGetReadsItBack) {
  SetsSendTheirEnvelopeAndReadBack(DeviceExportRows(), &ExpectedSetRequest);
}

TEST_F(DeviceExportsTest, RepliesLaterThanTheDefaultWaitArriveWithinTheCommandsWait) {
  // A device that takes 2500 ms: commands with a longer wait still get their answer.
  size_t checked = 0;
  for (const DeviceExportRow& r : DeviceExportRows()) {
    std::vector<unsigned char> rec = Buffer(r.size, 0);
    qvsim::json_set_reply_shape(device_, 0, 0);
    if (r.get) {
      ASSERT_TRUE(r.get(login_, rec.data(), r.channel)) << r.label;
    }
    qvsim::json_set_reply_shape(device_, 0, 2500);
    if (r.set && r.entry->set.wait_ms >= 5000) {
      EXPECT_TRUE(r.set(login_, rec.data(), r.channel)) << r.label << " " << LastError();
      ++checked;
    }
  }
  // The timetable Get waits 5000 ms; the progress Get only 1500 ms.
  QVNET_HDMI_PLAY_TIME table{};
  EXPECT_TRUE(QVNET_GetHdmiPlayTime(login_, &table)) << LastError();
  QVNET_PLAY_PROGRESS progress{};
  EXPECT_FALSE(QVNET_QueryPlayProgress(login_, &progress));
  EXPECT_EQ(LastError(), QVNET_ERROR_TIMEOUT);
  EXPECT_GE(checked, 3u);
  qvsim::json_set_reply_shape(device_, 0, 0);
}

TEST_F(DeviceExportsTest, BadHandleFailsEveryExportWithoutARequest) { BadHandleFailsEveryExport(DeviceExportRows()); }

TEST_F(DeviceExportsTest, DeviceRefusalAndUnsupportedFailEveryExport) {
  RefusalAndUnsupportedFailEveryExport(DeviceExportRows());
}

// ---- the malformed-document matrix ---------------------------------------------------

TEST_F(DeviceExportsTest, MalformedRepliesFailWithBadReplyAndTouchNothing) {
  size_t cases = 0;
  MalformedRepliesFailWithBadReply(DeviceExportRows(), &cases);
  EXPECT_GT(cases, DeviceExportRows().size() * 4);
}

TEST_F(DeviceExportsTest, CountsAboveCapacityReadOnlyTheCapacityAndStoreTheCount) {
  CountsAboveCapacityReadOnlyTheCapacity(DeviceExportRows());
}

// ---- two devices from several threads ---------------------------------------------------

// A second recorder of 8 channels with the default one's objects but its own
// network-channel table and names; four threads run every Get of the table and
// rename channels on both, each call answered by its own login's device.
TEST_F(DeviceExportsTest, TwoDevicesFromSeveralThreads) {
  qvsim::DeviceConfig cfg;
  cfg.port = 5093;
  cfg.channels = 8;
  const qvsim::DeviceId second = qvsim::add_device(cfg);
  ASSERT_NE(second, 0);
  for (const DeviceExportRow& r : DeviceExportRows()) {
    const std::string doc = StoredDoc(device_, r);
    if (!doc.empty()) {
      ASSERT_TRUE(qvsim::json_put_config(second, r.entry->name, doc));
    }
  }
  ASSERT_TRUE(qvsim::json_put_config(second, "NVR_CONFIG_NET", "{\"nValidNum\":8,\"nMaxEncode\":1}"));
  const QVNET_HANDLE other = Login("127.0.0.1", 5093);
  ASSERT_NE(other, 0);
  std::atomic<int> failures{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&, t] {
      const QVNET_HANDLE login = (t % 2) ? other : login_;
      const uint32_t channels = (t % 2) ? 8u : 16u;
      for (int round = 0; round < 3; ++round) {
        for (const DeviceExportRow& r : DeviceExportRows()) {
          if (!r.get) continue;
          std::vector<unsigned char> rec(r.size + kGuard, 0);
          if (!r.get(login, rec.data(), r.channel)) ++failures;
        }
        static_assert(sizeof(QVNET_NVR_NET_CONFIG) > 1000, "a large record");
        std::unique_ptr<QVNET_NVR_NET_CONFIG> net(new QVNET_NVR_NET_CONFIG());
        if (!QVNET_NVR_GetNetConfig(login, net.get()) || net->nValidNum != channels) ++failures;
        std::unique_ptr<QVNET_NET_CH_NAME> names(new QVNET_NET_CH_NAME());
        names->nValidNum = 1;
        std::snprintf(names->chName[0], sizeof names->chName[0], "thread %d", t);
        if (!QVNET_SetNetChName(login, names.get())) ++failures;
      }
    });
  }
  for (std::thread& th : threads) th.join();
  EXPECT_EQ(failures.load(), 0);
  // Each device kept a name of its own threads.
  QVNET_NET_CH_NAME a{}, b{};
  ASSERT_TRUE(QVNET_GetNetChName(login_, &a));
  ASSERT_TRUE(QVNET_GetNetChName(other, &b));
  const std::string na = a.chName[0], nb = b.chName[0];
  EXPECT_TRUE(na == "thread 0" || na == "thread 2") << na;
  EXPECT_TRUE(nb == "thread 1" || nb == "thread 3") << nb;
  Logout(other);
}

}  // namespace
