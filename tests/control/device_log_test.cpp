// The device log query through its export: the binary form with record numbers and
// chunks, and the page-by-page text form.
#include "control/control_fixture.h"

namespace ctltest {
namespace {

// n 16-byte entries: packed time = 1000 + i, type = i, the rest i-filled.
Bytes Entries(int n) {
  Bytes out;
  for (int i = 0; i < n; ++i) {
    Bytes e(16, static_cast<uint8_t>(i));
    const uint32_t t = 1000u + static_cast<uint32_t>(i);
    const uint16_t type = static_cast<uint16_t>(i);
    std::memcpy(e.data(), &t, 4);
    std::memcpy(e.data() + 4, &type, 2);
    out.insert(out.end(), e.begin(), e.end());
  }
  return out;
}

QVNET_DEVICE_LOG_QUERY Query(uint32_t first, uint32_t end) {
  QVNET_DEVICE_LOG_QUERY q;
  std::memset(&q, 0, sizeof q);
  q.dwType = 1;
  q.stStart = {2024, 1, 1, 0, 0, 0};
  q.stEnd = {2024, 12, 31, 23, 59, 0};
  q.dwStartRecord = first;
  q.dwEndRecord = end;
  return q;
}

using DeviceLogTest = ControlTest;

TEST_F(DeviceLogTest, BinaryRecordNumbersSelectEntries) {
  struct Case {
    uint32_t first, end, bufferItems;
    int32_t chunk;
    uint32_t count, firstIndex;
  };
  const Case cases[] = {
      {10, 15, 40, 64, 5, 10},  // the 11th to the 15th
      {0, 0, 40, 64, 0, 0},     // nothing allowed: ends at the first chunk
      {0, 30, 2, 64, 2, 0},     // a buffer of two items (300 bytes)
      {3, 1, 40, 64, 0, 0},     // an end below the first never wraps
      {18, 100, 40, 48, 2, 18}, // the remainder past whole entries is not read
      {0, 100, 40, 0, 20, 0},   // one delivery
  };
  for (const Case& c : cases) {
    Bytes entries = Entries(20);
    if (c.chunk == 48) entries.resize(entries.size() + 5, 0xEE);  // a torn entry at the end
    qvsim::set_log16(device_, entries, c.chunk);
    QVNET_DEVICE_LOG_QUERY q = Query(c.first, c.end);
    std::vector<char> buffer(c.bufferItems == 2 ? 300 : c.bufferItems * sizeof(QVNET_DEVICE_LOG_ITEM));
    uint32_t count = 99;
    ASSERT_TRUE(QVNET_QueryDeviceLog(login_, &q, buffer.data(), static_cast<uint32_t>(buffer.size()), &count, 2000))
        << c.first << "-" << c.end;
    ASSERT_EQ(count, c.count) << c.first << "-" << c.end;
    const QVNET_DEVICE_LOG_ITEM* items = reinterpret_cast<const QVNET_DEVICE_LOG_ITEM*>(buffer.data());
    for (uint32_t i = 0; i < count; ++i) {
      EXPECT_EQ(items[i].byForm, 1);
      EXPECT_EQ(items[i].dwType, c.firstIndex + i);
      EXPECT_EQ(items[i].dwTime, 1000u + c.firstIndex + i);
      EXPECT_EQ(static_cast<uint8_t>(items[i].szContext[15]), c.firstIndex + i) << "the entry as received";
      EXPECT_EQ(items[i].szContext[16], 0);
    }
  }
}

TEST_F(DeviceLogTest, RefusesMissingArguments) {
  QVNET_DEVICE_LOG_QUERY q = Query(0, 10);
  char buffer[216];
  uint32_t count = 0;
  EXPECT_FALSE(QVNET_QueryDeviceLog(login_, nullptr, buffer, sizeof buffer, &count, 1000));
  EXPECT_EQ(QVNET_GetLastError(), U(QVNET_ERROR_INVALID_ARG));
  EXPECT_FALSE(QVNET_QueryDeviceLog(login_, &q, buffer, sizeof buffer, nullptr, 1000));
  EXPECT_FALSE(QVNET_QueryDeviceLog(login_, &q, buffer, sizeof buffer, &count, 0));
  EXPECT_EQ(QVNET_GetLastError(), U(QVNET_ERROR_INVALID_ARG));
  EXPECT_FALSE(QVNET_QueryDeviceLog(0x77, &q, buffer, sizeof buffer, &count, 1000));
  EXPECT_EQ(QVNET_GetLastError(), U(QVNET_ERROR_INVALID_HANDLE));
}

TEST_F(DeviceLogTest, TextFormReadsRecordsAndAppliesTheQuery) {
  qvsim::set_page_log(device_, {
                                   "Type:1\r\nUsername:admin\r\nTime:2024/3/4/5/6/7\r\nContext:login\r\n",
                                   "Type:4294967297\r\nContext:no time line\r\n",
                                   "Type:1\r\nUsername:guest\r\nTime:2024/3/5/1/2/3\r\nContext:logout\r\n",
                                   "Type:1\r\nTime:2025/1/1/1/1/1\r\nContext:outside the range\r\n",
                               });
  QVNET_DEVICE_LOG_QUERY q = Query(0, 10);
  std::vector<char> buffer(10 * sizeof(QVNET_DEVICE_LOG_ITEM));
  uint32_t count = 0;
  ASSERT_TRUE(QVNET_QueryDeviceLog(login_, &q, buffer.data(), static_cast<uint32_t>(buffer.size()), &count, 2000));
  ASSERT_EQ(count, 3u);
  const QVNET_DEVICE_LOG_ITEM* items = reinterpret_cast<const QVNET_DEVICE_LOG_ITEM*>(buffer.data());
  EXPECT_EQ(items[0].byForm, 0);
  EXPECT_STREQ(items[0].szUser, "admin");
  EXPECT_STREQ(items[0].szContext, "login");
  EXPECT_EQ(items[0].dwTime, (2024u << 26) | (3u << 22) | (4u << 17) | (5u << 12) | (6u << 6) | 7u);
  EXPECT_EQ(items[1].dwTime, 0u) << "a record without a time line";
  EXPECT_EQ(items[1].dwType, 0u) << "a type beyond 32 bits is none (it would wrap to 1)";
  EXPECT_STREQ(items[1].szContext, "no time line");
  EXPECT_STREQ(items[2].szUser, "guest");
  const std::vector<std::string> asked = qvsim::page_log_requests(device_);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0],
            "Type:1\r\nUsername:\r\nStartTime:2024/1/1/0/0\r\nEndTime:2024/12/31/23/59\r\nStRecordNum:0\r\n"
            "EdRecordNum:10\r\n");
  // Record numbers on the text form are the device's.
  q = Query(1, 2);
  ASSERT_TRUE(QVNET_QueryDeviceLog(login_, &q, buffer.data(), static_cast<uint32_t>(buffer.size()), &count, 2000));
  ASSERT_EQ(count, 1u);
  EXPECT_STREQ(items[0].szContext, "no time line");
}

}  // namespace
}  // namespace ctltest
