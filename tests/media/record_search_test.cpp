// Record search through the public API against a recording stand-in device: paging,
// the range's end, the caller's room, type and text rules, the newer query form,
// find handles, analytics records, the furthest record time and the error ladder.
#include <cstring>

#include "config/dev_config.h"
#include "config/reply_waiter.h"
#include "core/last_error.h"
#include "media/playback_fixture.h"
#include "media/record_blocks.h"

namespace playtest {
namespace {

constexpr uint32_t kSentinel = 0x12345678u;
constexpr uint32_t kNoError = 0xFFFFFFFFu;

class RecordSearchTest : public PlaybackTest {};

// ---- paging ------------------------------------------------------------------------------

struct PagingCase {
  const char* name;
  int entries;        // recordings in the range
  int pageSize;
  int room;           // entries the caller's array holds
  int32_t result;
  int32_t count;
  size_t requests;
  uint32_t lastError;  // kSentinel: nothing recorded
};

TEST_F(RecordSearchTest, PagingTable) {
  const PagingCase cases[] = {
      {"none", 0, 16, 100, 1, 0, 1, kSentinel},
      {"one short page", 5, 16, 100, 1, 5, 1, kNoError},
      {"two full pages and three", 35, 16, 100, 1, 35, 3, kNoError},
      {"two full pages then an empty one", 32, 16, 100, 1, 32, 3, kSentinel},
      {"a reply larger than 32 entries", 33, 33, 100, 0, 0, 1, QVNET_ERROR_BAD_REPLY},
      {"room for three of five", 5, 16, 3, 1, 3, 1, QVNET_ERROR_BUFFER_TOO_SMALL},
  };
  for (const PagingCase& c : cases) {
    SCOPED_TRACE(c.name);
    qvsim::clear_records(device);
    const qvsim::DeviceId id = device;
    qvsim::set_record_index(id, 2, Series(RT(2026, 3, 1, 8), c.entries, 60, 100));
    qvsim::set_record_page_size(id, c.pageSize);
    const size_t before = qvsim::record_queries(id).size();
    QVNET_DATE_TIME from = T(2026, 3, 1), to = T(2026, 3, 2);
    std::vector<QVNET_RECORDFILE_INFO> out(static_cast<size_t>(c.room) + 1);
    int32_t n = -1;
    CManager::SetLastError(static_cast<int32_t>(kSentinel));
    const QVNET_BOOL r = QVNET_QueryRecordFile(login, 2, 0, &from, &to, nullptr, out.data(),
                                               c.room * static_cast<int32_t>(sizeof out[0]), &n, 3000, 0);
    EXPECT_EQ(r, c.result);
    EXPECT_EQ(n, c.count);
    EXPECT_EQ(qvsim::record_queries(id).size() - before, c.requests);
    EXPECT_EQ(QVNET_GetLastError(), c.lastError);
    const auto index = qvsim::record_index(id, 2);
    for (int32_t i = 0; i < n; ++i) {
      EXPECT_EQ(out[static_cast<size_t>(i)].starttime.dwMinute, index[static_cast<size_t>(i)].start.minute);
      EXPECT_EQ(out[static_cast<size_t>(i)].ch, 2u);
    }
  }
}

TEST_F(RecordSearchTest, EntryAtTheQueryEndIsLeftOutAndEndsTheSearch) {
  // Sixteen entries a page: the seventeenth starts exactly at the query's end.
  std::vector<qvsim::RecordEntry> v = Series(RT(2026, 3, 1, 8), 16, 59, 10);
  v.push_back(Rec(RT(2026, 3, 1, 9), 60, 10));
  v.push_back(Rec(RT(2026, 3, 1, 9, 5), 60, 10));
  qvsim::set_record_index(device, 0, v);
  QVNET_DATE_TIME from = T(2026, 3, 1, 8), to = T(2026, 3, 1, 9);
  std::vector<QVNET_RECORDFILE_INFO> out(40);
  int32_t n = 0;
  ASSERT_TRUE(QVNET_QueryRecordFile(login, 0, 0, &from, &to, nullptr, out.data(), 40 * sizeof out[0], &n, 3000, 0));
  EXPECT_EQ(n, 16);
  EXPECT_EQ(QVNET_GetLastError(), kNoError);
  EXPECT_EQ(qvsim::record_queries(device).size(), 2u);  // the second page held the one at the end
}

TEST_F(RecordSearchTest, NextStartCarriesTheSixtiethSecondIntoTheNextDay) {
  // A full page whose last entry ends at 23:59:59: the next page starts at 00:00:00.
  std::vector<qvsim::RecordEntry> v = Series(RT(2026, 3, 31, 23, 30), 15, 60, 10);
  v.push_back(Rec(RT(2026, 3, 31, 23, 50), 599, 10));  // ends 23:59:59
  v.push_back(Rec(RT(2026, 4, 1, 0, 10), 60, 10));
  qvsim::set_record_index(device, 0, v);
  QVNET_DATE_TIME from = T(2026, 3, 31, 23), to = T(2026, 4, 1, 6);
  std::vector<QVNET_RECORDFILE_INFO> out(40);
  int32_t n = 0;
  ASSERT_TRUE(QVNET_QueryRecordFile(login, 0, 0, &from, &to, nullptr, out.data(), 40 * sizeof out[0], &n, 3000, 0));
  EXPECT_EQ(n, 17);
  const auto q = qvsim::record_queries(device);
  ASSERT_EQ(q.size(), 2u);
  EXPECT_EQ(q[1].start.year, 2026u);
  EXPECT_EQ(q[1].start.month, 4u);
  EXPECT_EQ(q[1].start.day, 1u);
  EXPECT_EQ(q[1].start.hour, 0u);
  EXPECT_EQ(q[1].start.minute, 0u);
  EXPECT_EQ(q[1].start.second, 0u);
}

TEST_F(RecordSearchTest, AFullPageThatDoesNotMoveTheStartEndsTheSearch) {
  // A device answering the same sixteen old entries to every query.
  QVNET_RECORDFILE_INFO e;
  std::memset(&e, 0, sizeof e);
  e.starttime = T(2026, 3, 1, 7);
  e.endtime = T(2026, 3, 1, 7, 30);
  e.size = 10;
  qvsim::Bytes page;
  for (int i = 0; i < 16; ++i)
    page.insert(page.end(), reinterpret_cast<uint8_t*>(&e), reinterpret_cast<uint8_t*>(&e) + sizeof e);
  for (int i = 0; i < 3; ++i) qvsim::push_record_reply(device, page);
  QVNET_DATE_TIME from = T(2026, 3, 1, 8), to = T(2026, 3, 1, 9);
  std::vector<QVNET_RECORDFILE_INFO> out(100);
  int32_t n = 0;
  ASSERT_TRUE(QVNET_QueryRecordFile(login, 0, 0, &from, &to, nullptr, out.data(), 100 * sizeof out[0], &n, 3000, 0));
  EXPECT_EQ(n, 16);
  EXPECT_EQ(qvsim::record_queries(device).size(), 1u);

  std::deque<QVNET_RECORDFILE_INFO> list;
  for (int i = 0; i < 3; ++i) qvsim::push_record_reply(device, page);
  EXPECT_EQ(Module().FindFileCore(login, 0, 0, &from, &to, nullptr, 3000, 1, &list), 0);
  EXPECT_EQ(list.size(), 16u);
  EXPECT_EQ(qvsim::record_queries(device).size(), 2u);
}

TEST_F(RecordSearchTest, OnlyTheFirstReplyOfARequestCounts) {
  RecordQueryRequest unused;
  (void)unused;
  CReplyWaiter waiter;
  QVNET_RECORDFILE_INFO entries[32];
  uint32_t count = 0;
  waiter.Prepare(entries, sizeof entries, &count);
  QVNET_RECORDFILE_INFO two[2];
  std::memset(two, 0x11, sizeof two);
  EXPECT_EQ(CSearchRecordAndPlayBack::RecordFileCallBack(nullptr, two, sizeof two, 0, &waiter), 1);
  EXPECT_EQ(count, 2u);
  EXPECT_EQ(waiter.nResult, 0);
  // A late end marker or a second reply changes nothing.
  EXPECT_EQ(CSearchRecordAndPlayBack::RecordFileCallBack(nullptr, nullptr, -1, 0, &waiter), -1);
  EXPECT_EQ(CSearchRecordAndPlayBack::RecordFileCallBack(nullptr, two, sizeof two[0], 0, &waiter), -1);
  EXPECT_EQ(count, 2u);
  EXPECT_EQ(waiter.nResult, 0);
  // A reply longer than the waiter's room keeps the result at -1.
  waiter.Prepare(entries, sizeof entries[0], &count);
  EXPECT_EQ(CSearchRecordAndPlayBack::RecordFileCallBack(nullptr, two, sizeof two, 0, &waiter), -1);
  EXPECT_EQ(waiter.nResult, -1);
  EXPECT_EQ(CSearchRecordAndPlayBack::RecordFileCallBack(nullptr, two, sizeof two, 0, nullptr), -1);
}

// ---- types, texts and the newer form ---------------------------------------------------------

TEST_F(RecordSearchTest, SearchTextRules) {
  std::vector<qvsim::RecordEntry> v = {Rec(RT(2026, 3, 1, 8), 60, 10, 4, "CARD7"), Rec(RT(2026, 3, 1, 9), 60, 10, 4, "X")};
  qvsim::set_record_index(device, 0, v);
  QVNET_DATE_TIME from = T(2026, 3, 1), to = T(2026, 3, 2);
  QVNET_RECORDFILE_INFO out[8];
  const std::string t254(254, 'a'), t255(255, 'a');
  struct Case {
    int32_t type;
    const char* text;
    QVNET_BOOL ok;
    int32_t count;
  } cases[] = {
      {4, nullptr, FALSE, 0}, {5, nullptr, FALSE, 0},     {10, nullptr, FALSE, 0},
      {4, "CARD7", TRUE, 1},  {4, t254.c_str(), TRUE, 0}, {4, t255.c_str(), FALSE, 0},
      {10, t255.c_str(), FALSE, 0}, {0, t255.c_str(), TRUE, 2},  // type 0 sends no text
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.type) + " " + (c.text ? std::to_string(strlen(c.text)) : "null"));
    int32_t n = -1;
    qvsim::clear_records(device);
    EXPECT_EQ(QVNET_QueryRecordFile(login, 0, c.type, &from, &to, c.text, out, sizeof out, &n, 3000, 0), c.ok);
    if (!c.ok) {
      EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_INVALID_ARG);
    } else {
      EXPECT_EQ(n, c.count);
      const auto q = qvsim::record_queries(device);
      ASSERT_FALSE(q.empty());
      EXPECT_EQ(q.back().text, c.type == 0 ? std::string() : std::string(c.text));
    }
  }
  // The query's own flag byte sits behind the longest text.
  int32_t n = 0;
  EXPECT_TRUE(QVNET_QueryRecordFile(login, 0, 4, &from, &to, t254.c_str(), out, sizeof out, &n, 3000, 1));
  EXPECT_EQ(qvsim::record_queries(device).back().query_flag, 1u);
}

TEST_F(RecordSearchTest, NewerFormByTheDevicesAnswer) {
  struct Case {
    const char* name;
    int32_t form;  // system information 25: 0, 1, -1 fails
    QVNET_BOOL type8;
    uint32_t type9NewForm;
    int32_t cached;  // the attribute afterwards (-1 unknown)
  } cases[] = {{"older form", 0, FALSE, 0, 0}, {"newer form", 1, TRUE, 1, 3}, {"query fails", -1, FALSE, 0, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    qvsim::set_record_query_form(device, c.form);
    qvsim::set_record_index(device, 0, {Rec(RT(2026, 3, 1, 8), 60, 10, 8, "abc"), Rec(RT(2026, 3, 1, 9), 60, 10, 9)});
    const LoginHandle l = Login(device);  // a fresh session: nothing known yet
    ASSERT_NE(l, 0);
    QVNET_DATE_TIME from = T(2026, 3, 1), to = T(2026, 3, 2);
    QVNET_RECORDFILE_INFO out[8];
    int32_t n = -1;
    CManager::SetLastError(static_cast<int32_t>(kSentinel));
    qvsim::clear_records(device);
    EXPECT_EQ(QVNET_QueryRecordFile(l, 0, 8, &from, &to, nullptr, out, sizeof out, &n, 3000, 0), c.type8);
    if (!c.type8) {
      EXPECT_EQ(QVNET_GetLastError(), kSentinel);  // nothing recorded
      EXPECT_EQ(n, -1);                            // refused before the count is touched
    } else {
      EXPECT_EQ(n, 1);
      EXPECT_EQ(qvsim::record_queries(device).back().new_form, 1u);
    }
    EXPECT_TRUE(QVNET_QueryRecordFile(l, 0, 9, &from, &to, nullptr, out, sizeof out, &n, 3000, 0));
    EXPECT_EQ(qvsim::record_queries(device).back().new_form, c.type9NewForm);
    qvsim::Bytes attr;
    ASSERT_TRUE(qvsim::attribute(LoginToDevice(l), info_record_query_ability, &attr));
    int32_t cached;
    std::memcpy(&cached, attr.data(), 4);
    EXPECT_EQ(cached, c.cached);
    // What was learnt is not asked again; a failed query is.
    const auto sysinfo = [&] {
      int k = 0;
      for (auto& r : qvsim::requests(device))
        if (r.kind == 10 && r.type == 25) ++k;
      return k;
    };
    const int asked = sysinfo();
    QVNET_QueryRecordFile(l, 0, 8, &from, &to, nullptr, out, sizeof out, &n, 3000, 0);
    EXPECT_EQ(sysinfo() - asked, c.cached == -1 ? 1 : 0);
    EXPECT_TRUE(QVNET_Logout(l));
  }
}

// ---- find handles -------------------------------------------------------------------------------

TEST_F(RecordSearchTest, FindHandlesHandOutEntriesAndDieWithTheirLogin) {
  qvsim::set_record_index(device, 1, Series(RT(2026, 3, 1, 8), 20, 60, 10));
  QVNET_DATE_TIME from = T(2026, 3, 1), to = T(2026, 3, 2);
  const QVNET_HANDLE h = QVNET_FindFile(login, 1, 0, nullptr, &from, &to, 0, 3000);
  ASSERT_NE(h, 0);
  QVNET_RECORDFILE_INFO e;
  for (int i = 0; i < 20; ++i) {
    ASSERT_EQ(QVNET_FindNextFile(h, &e), 1);
    EXPECT_EQ(e.starttime.dwMinute, static_cast<uint32_t>((i * 61) / 60 % 60));
  }
  EXPECT_EQ(QVNET_FindNextFile(h, &e), 0);
  EXPECT_EQ(QVNET_FindNextFile(h, nullptr), -1);
  EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_INVALID_ARG);
  EXPECT_TRUE(QVNET_FindClose(h));
  EXPECT_EQ(QVNET_FindNextFile(h, &e), -1);
  EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_INVALID_HANDLE);
  EXPECT_FALSE(QVNET_FindClose(h));
  EXPECT_EQ(QVNET_FindNextFile(12345, &e), -1);

  // An empty range gives a handle with nothing in it; a bad range none.
  const QVNET_HANDLE empty = QVNET_FindFile(login, 5, 0, nullptr, &from, &to, 0, 3000);
  ASSERT_NE(empty, 0);
  EXPECT_EQ(QVNET_FindNextFile(empty, &e), 0);
  EXPECT_EQ(QVNET_FindFile(login, 1, 0, nullptr, &to, &from, 0, 3000), 0);
  EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_INVALID_ARG);

  // Logout frees the login's handles, not another login's.
  const LoginHandle other = Login(device);
  const QVNET_HANDLE mine = QVNET_FindFile(login, 1, 0, nullptr, &from, &to, 0, 3000);
  const QVNET_HANDLE theirs = QVNET_FindFile(other, 1, 0, nullptr, &from, &to, 0, 3000);
  ASSERT_NE(mine, 0);
  ASSERT_NE(theirs, 0);
  EXPECT_EQ(Module().GetFindCount(), 3u);
  EXPECT_TRUE(QVNET_Logout(login));
  EXPECT_EQ(QVNET_FindNextFile(mine, &e), -1);
  EXPECT_EQ(QVNET_FindNextFile(empty, &e), -1);
  EXPECT_EQ(QVNET_FindNextFile(theirs, &e), 1);
  EXPECT_EQ(Module().GetFindCount(), 1u);
  login = 0;
}

// ---- analytics records ----------------------------------------------------------------------------

qvsim::Bytes IvaItem(uint32_t size, uint32_t key, QVNET_DATE_TIME t) {
  qvsim::Bytes item(size, 0);
  const uint32_t packed = ((t.dwYear - 2000) << 26) | (t.dwMonth << 22) | (t.dwDay << 17) | (t.dwHour << 12) |
                          (t.dwMinute << 6) | t.dwSecond;
  std::memcpy(item.data() + 4, &key, 4);
  std::memcpy(item.data() + 8, &packed, 4);
  return item;
}

TEST_F(RecordSearchTest, AnalyticsRecordsByTypeAndBothContinuations) {
  struct Case {
    int32_t deviceType;
    uint32_t itemSize;
  } types[] = {{141, 392}, {142, 840}, {150, 300}};
  for (const Case& c : types) {
    for (int32_t mode : {0, 1}) {
      SCOPED_TRACE(std::to_string(c.deviceType) + " mode " + std::to_string(mode));
      std::vector<qvsim::Bytes> items;
      for (uint32_t i = 0; i < 40; ++i) items.push_back(IvaItem(c.itemSize, 100 + i, T(2026, 3, 1, 8, i, 0)));
      qvsim::set_iva_records(device, 3, c.itemSize, items);
      const size_t before = qvsim::iva_queries(device).size();
      QVNET_DATE_TIME from = T(2026, 3, 1), to = T(2026, 3, 2);
      std::vector<uint8_t> out(c.itemSize * 64);
      int32_t n = 0;
      // By time the next page starts at the last item's time, which repeats it.
      ASSERT_TRUE(QVNET_IVA_QueryRecordFile(login, 3, &from, &to, 0, 7, out.data(), static_cast<int32_t>(out.size()),
                                            &n, 3000, mode, c.deviceType));
      EXPECT_EQ(n, mode == 0 ? 41 : 40);
      EXPECT_EQ(QVNET_GetLastError(), kNoError);
      const auto q = qvsim::iva_queries(device);
      ASSERT_EQ(q.size() - before, 2u);
      EXPECT_EQ(q[before].sub_command, 17u);
      EXPECT_EQ(q[before].query_kind, 7u);
      EXPECT_EQ(q[before].param2, 7u);
      EXPECT_EQ(q[before].mode, static_cast<uint32_t>(mode));
      if (mode == 0) {
        EXPECT_EQ(q[before + 1].start.minute, 31u);  // item 32's own time
        EXPECT_EQ(q[before + 1].param1, 0u);
      } else {
        EXPECT_EQ(q[before + 1].param1, 131u);  // item 32's key
        EXPECT_EQ(q[before + 1].start.minute, 0u);
      }
    }
  }
  QVNET_DATE_TIME from = T(2026, 3, 1), to = T(2026, 3, 2);
  uint8_t out[600];
  int32_t n = 0;
  for (int32_t refused : {144, 145, 149, 0}) {
    EXPECT_FALSE(QVNET_IVA_QueryRecordFile(login, 3, &from, &to, 0, 0, out, sizeof out, &n, 3000, 0, refused));
    EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_INVALID_ARG);
  }
  // Room for one 300-byte item.
  ASSERT_TRUE(QVNET_IVA_QueryRecordFile(login, 3, &from, &to, 0, 0, out, 300, &n, 3000, 1, 143));
  EXPECT_EQ(n, 1);
  EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_BUFFER_TOO_SMALL);
}

TEST_F(RecordSearchTest, PictureRecordsInOneRequest) {
  std::vector<qvsim::Bytes> pics;
  for (uint8_t i = 0; i < 5; ++i) pics.push_back(qvsim::Bytes(12, i));
  qvsim::set_picture_records(device, 4, pics);
  QVNET_DATE_TIME from = T(2026, 3, 1), to = T(2026, 3, 2);
  uint8_t out[12 * 8];
  int32_t n = 0;
  ASSERT_TRUE(Module().IVA_QueryPictureRecord(login, 4, &from, &to, 1, 2, out, sizeof out, &n, 3000, 2, 9));
  EXPECT_EQ(n, 5);
  EXPECT_EQ(out[12 * 4], 4u);
  const auto q = qvsim::iva_queries(device);
  ASSERT_EQ(q.size(), 1u);
  EXPECT_EQ(q[0].mode, 2u);
  EXPECT_EQ(q[0].further, 9u);
  ASSERT_TRUE(Module().IVA_QueryPictureRecord(login, 4, &from, &to, 1, 2, out, 12 * 3, &n, 3000, 2, 9));
  EXPECT_EQ(n, 3);
  EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_BUFFER_TOO_SMALL);
}

// ---- range, furthest time and the error ladder -------------------------------------------------

TEST_F(RecordSearchTest, QueryRecordTimeAnswersWhetherAnyRecordingStarts) {
  qvsim::set_record_index(device, 0, {Rec(RT(2026, 3, 1, 8), 60, 10), Rec(RT(2026, 3, 1, 9), 60, 10, 4, "CARD")});
  QVNET_BOOL has = -1;
  QVNET_DATE_TIME a = T(2026, 3, 1, 7), b = T(2026, 3, 1, 10), c = T(2026, 3, 1, 11), d = T(2026, 3, 1, 12);
  EXPECT_TRUE(QVNET_QueryRecordTime(login, 0, 0, &a, &b, nullptr, &has, 3000));
  EXPECT_EQ(has, 1);
  EXPECT_TRUE(QVNET_QueryRecordTime(login, 0, 0, &c, &d, nullptr, &has, 3000));
  EXPECT_EQ(has, 0);
  EXPECT_EQ(qvsim::record_queries(device).back().query_flag, 1u);
  const std::string t60(60, 'c');
  EXPECT_FALSE(QVNET_QueryRecordTime(login, 0, 4, &a, &b, t60.c_str(), &has, 3000));
  EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_INVALID_ARG);
  EXPECT_TRUE(QVNET_QueryRecordTime(login, 0, 4, &a, &b, "CARD", &has, 3000));
  EXPECT_EQ(has, 1);
  EXPECT_FALSE(QVNET_QueryRecordTime(login, 0, 0, &a, &b, nullptr, nullptr, 3000));
}

TEST_F(RecordSearchTest, FurthestRecordTimeFillsAtMost32SlotsAndKeepsTheCount) {
  for (int32_t channels : {4, 40}) {
    SCOPED_TRACE(channels);
    qvsim::DeviceConfig cfg;
    cfg.port = static_cast<uint16_t>(6000 + channels);
    cfg.channels = channels;
    const qvsim::DeviceId id = qvsim::add_device(cfg);
    for (int32_t ch = 0; ch < channels; ++ch)
      if (ch != 1) qvsim::set_record_index(id, ch, {Rec(RT(2026, 2, 1 + ch % 20, 6, ch % 60), 60, 10)});
    const LoginHandle l = Login(id);
    ASSERT_NE(l, 0);
    QVNET_FURTHEST_RECORD_TIME out;
    std::memset(&out, 0xCC, sizeof out);
    ASSERT_TRUE(QVNET_QueryFurthestRecordTime(l, 0, nullptr, &out, 3000));
    EXPECT_EQ(out.nChnCount, static_cast<uint32_t>(channels));
    for (int32_t i = 0; i < 32; ++i) {
      const QVNET_DATE_TIME& t = out.stFurthestTime[i];
      if (i >= channels || i == 1) {
        EXPECT_EQ(t.dwYear, 0u) << i;
      } else {
        EXPECT_EQ(t.dwDay, static_cast<uint32_t>(1 + i % 20)) << i;
        EXPECT_EQ(t.dwMinute, static_cast<uint32_t>(i % 60)) << i;
      }
    }
    // No more channel queries than slots.
    int queried = 0;
    for (auto& q : qvsim::record_queries(id)) queried = std::max(queried, q.channel + 1);
    EXPECT_LE(queried, 32);
    EXPECT_TRUE(QVNET_Logout(l));
  }
  EXPECT_FALSE(QVNET_QueryFurthestRecordTime(login, 0, nullptr, nullptr, 3000));
}

TEST_F(RecordSearchTest, RecordRangeOfTheDisks) {
  qvsim::set_record_index(device, 0, {Rec(RT(2013, 5, 1), 60, 10), Rec(RT(2013, 5, 31, 23, 59), 60, 10)});
  uint8_t buffer[176];
  uint32_t len = 0;
  ASSERT_EQ(GetManager().m_pDevConfig->QueryDevState(login, 22, buffer, sizeof buffer, &len, 3000), 0);
  EXPECT_EQ(len, 176u);
  QVNET_DATE_TIME first, last;
  std::memcpy(&first, buffer, sizeof first);
  std::memcpy(&last, buffer + 24, sizeof last);
  EXPECT_EQ(first.dwYear, 2013u);
  EXPECT_EQ(first.dwMonth, 5u);
  EXPECT_EQ(first.dwDay, 1u);
  EXPECT_EQ(last.dwMonth, 6u);
  EXPECT_EQ(last.dwDay, 1u);
  EXPECT_EQ(last.dwHour, 0u);
  EXPECT_EQ(last.dwMinute, 0u);
  EXPECT_EQ(GetManager().m_pDevConfig->QueryDevState(login, 22, buffer, 175, &len, 3000),
            QvErrorCode(QVNET_ERROR_INVALID_ARG));
  EXPECT_EQ(GetManager().m_pDevConfig->QueryDevState(login, 33, buffer, 176, &len, 3000),
            QvErrorCode(QVNET_ERROR_INVALID_ARG));
  EXPECT_EQ(len, 0u);
  // A table whose head matches neither size still writes the record.
  qvsim::put_sysinfo(device, 2, qvsim::Bytes(100, 0));
  std::memset(buffer, 0xEE, sizeof buffer);
  EXPECT_EQ(GetManager().m_pDevConfig->QueryDevState(login, 22, buffer, sizeof buffer, &len, 3000),
            QvErrorCode(QVNET_ERROR_BAD_REPLY));
  std::memcpy(&first, buffer, sizeof first);
  EXPECT_EQ(first.dwYear, 2000u);
  EXPECT_EQ(len, 176u);
  qvsim::Bytes huge(144, 0);
  huge[0] = 0x01;
  huge[1] = 0x01;  // 257 disks
  qvsim::put_sysinfo(device, 2, huge);
  EXPECT_EQ(GetManager().m_pDevConfig->QueryDevState(login, 22, buffer, sizeof buffer, &len, 3000),
            QvErrorCode(QVNET_ERROR_BAD_REPLY));
  EXPECT_EQ(len, 0u);
}

TEST_F(RecordSearchTest, ErrorLadder) {
  qvsim::set_record_index(device, 0, Series(RT(2026, 3, 1, 8), 3, 60, 10));
  QVNET_DATE_TIME from = T(2026, 3, 1), to = T(2026, 3, 2);
  QVNET_RECORDFILE_INFO out[4];
  int32_t n = 0;
  struct Case {
    const char* name;
    std::function<void()> arrange;
    int32_t wait;
    uint32_t code;
  } cases[] = {
      {"channel refused", [&] { qvsim::Fault f; f.refuse_open = true; f.times = 1; qvsim::set_fault(device, chan_query, f); },
       3000, QVNET_ERROR_OPEN_CHANNEL},
      {"no answer in time", [&] { qvsim::Fault f; f.never_answer = true; f.times = 1; qvsim::set_fault(device, chan_query, f); },
       100, QVNET_ERROR_TIMEOUT},
      {"device fails the query", [&] { qvsim::push_record_reply(device, {}, true); }, 3000, QVNET_ERROR_BAD_REPLY},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.arrange();
    EXPECT_FALSE(QVNET_QueryRecordFile(login, 0, 0, &from, &to, nullptr, out, sizeof out, &n, c.wait, 0));
    EXPECT_EQ(QVNET_GetLastError(), c.code);
  }
  EXPECT_FALSE(QVNET_QueryRecordFile(login, 0, 0, &from, &from, nullptr, out, sizeof out, &n, 3000, 0));
  EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_INVALID_ARG);
  EXPECT_FALSE(QVNET_QueryRecordFile(login, 0, 0, &from, &to, nullptr, nullptr, sizeof out, &n, 3000, 0));
  EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_INVALID_ARG);
  EXPECT_FALSE(QVNET_QueryRecordFile(0x5151, 0, 0, &from, &to, nullptr, out, sizeof out, &n, 3000, 0));
  EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_INVALID_HANDLE);
  EXPECT_EQ(qvsim::open_channels(chan_query), 0);
}

}  // namespace
}  // namespace playtest
