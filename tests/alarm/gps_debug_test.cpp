// GPS and analytics debug subscriptions through the public API: the blocks the
// channels open with, the GPS texts, the debug families with their lengths, the
// shared user word and the replacement of a device's channel.
#include <atomic>
#include <clocale>
#include <thread>

#include "alarm/gps_subscribe.h"
#include "alarm_fixture.h"
#include "support/eventually.h"

namespace alarmtest {
namespace {

struct Gps {
  QVNET_HANDLE first = 0;
  QVNET_GPS_INFO info{};
  QVNET_USER user = 0;
};
// Created on first use and not deleted, so a late callback still finds it. SetUp empties it,
// because the tests share it.
Collector<Gps>& GpsReports() {
  static auto* c = new Collector<Gps>();
  return *c;
}
void QVNET_CALL OnGps(QVNET_HANDLE first, QVNET_GPS_INFO info, QVNET_USER user) {
  Gps g;
  g.first = first;
  g.info = info;
  g.user = user;
  GpsReports().Add(g);
}

struct Debug {
  int family = 0;
  QVNET_HANDLE first = 0;
  int32_t second = 0;
  Bytes record;
  QVNET_USER user = 0;
};
Collector<Debug>& DebugRecords() {
  static auto* c = new Collector<Debug>();
  return *c;
}
// Each family has a record type of its own, passed by value. The number in the template tells the
// test which registered callback was called, even where the record sizes are equal. The bytes are
// copied out because the parameter is gone after the return.
template <int Family, class Record>
void QVNET_CALL OnDebug(QVNET_HANDLE first, int32_t second, Record record, QVNET_USER user) {
  Debug d;
  d.family = Family;
  d.first = first;
  d.second = second;
  const uint8_t* p = reinterpret_cast<const uint8_t*>(&record);
  d.record.assign(p, p + sizeof record);
  d.user = user;
  DebugRecords().Add(std::move(d));
}

class GpsDebugTest : public AlarmTest {
 protected:
  void SetUp() override {
    AlarmTest::SetUp();
    GpsReports().Take();
    DebugRecords().Take();
  }
  // The setters take no login, so the callbacks would outlast the test and serve the next one.
  // Each is cleared before the fixture's own teardown.
  void TearDown() override {
    QVNET_SetSubcribeGPSCallBack(nullptr, 0);
    QVNET_IVA_SetSubcribeAlarmDebugCallBack(nullptr, 0);
    QVNET_IVA_SetSubcribeAlarmSSBDebugCallBack(nullptr, 0);
    QVNET_IVA_SetSubcribeAlarmBZSDebugCallBack(nullptr, 0);
    QVNET_IVA_SetSubcribeAlarmFaceDebugCallBack(nullptr, 0);
    QVNET_IVA_SetSubcribeAlarmStaffDebugCallBack(nullptr, 0);
    AlarmTest::TearDown();
  }
  // The GPS records one text produced (a sentinel report follows it).
  std::vector<Gps> SendGps(const std::string& text, int32_t length = -2) {
    GpsReports().Take();
    qvsim::send_gps(device, text, 11, length);
    // This report is sent after the text under test and carries 99 where that one carries 11. Once
    // it has arrived, an empty result means that the text gave no report, not that it is late. It
    // must itself be a valid report, or the wait would fail.
    qvsim::send_gps(device, "9,9,9,9,9,20991231235959,0,0,99,SENTINEL", 99);
    EXPECT_TRUE(GpsReports().WaitUntil([](const Gps& g) { return g.first == 99; }));
    auto got = GpsReports().Take();
    while (!got.empty() && got.back().first == 99) got.pop_back();
    return got;
  }
};

TEST_F(GpsDebugTest, GpsBlockAndReplacement) {
  QVNET_SetSubcribeGPSCallBack(&OnGps, 0x6905);
  ASSERT_TRUE(QVNET_SubcribeGPS(login, 5, 17, -2));
  auto subs = qvsim::subscriptions(device, chan_gps);
  ASSERT_EQ(subs.size(), 1u);
  EXPECT_TRUE(subs[0].has_status);
  EXPECT_TRUE(subs[0].has_data);
  EXPECT_EQ(subs[0].login, login);
  EXPECT_EQ(subs[0].value1, 17u);
  // The signed -2 reaches the device as the same 32 bits, 0xFFFFFFFE, and the start value 5
  // arrives as a plain 1.
  EXPECT_EQ(subs[0].value2, 0xFFFFFFFEu);
  EXPECT_EQ(subs[0].flag, 1u);
  // A second subscription closes the first channel; start 0 still opens one.
  ASSERT_TRUE(QVNET_SubcribeGPS(login, 0, 1, 2));
  subs = qvsim::subscriptions(device, chan_gps);
  // The list keeps the subscriptions already replaced, so it grows to 2 while only one channel is
  // open.
  ASSERT_EQ(subs.size(), 2u);
  EXPECT_EQ(subs[1].flag, 0u);
  EXPECT_EQ(qvsim::open_channels(device, chan_gps), 1);

  EXPECT_FALSE(QVNET_SubcribeGPS(login + 8, 1, 0, 0));
  EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_INVALID_HANDLE);
  qvsim::Fault refuse;
  // The device itself refuses the channel here, so the login is good and the failure must still
  // come back as FALSE.
  refuse.refuse_open = true;
  qvsim::set_fault(device, chan_gps, refuse);
  EXPECT_FALSE(QVNET_SubcribeGPS(login, 1, 0, 0));
  qvsim::clear_faults(device);
}

// Ten non-empty fields are required: five numbers, the time, two flags, a 16-bit number and a
// tenth that only has to be there. In the last case a length of 30 ends the 32-character text
// right after the 8, which leaves nine fields and no report.
TEST_F(GpsDebugTest, GpsTexts) {
  QVNET_SetSubcribeGPSCallBack(&OnGps, 0x6905);
  ASSERT_TRUE(QVNET_SubcribeGPS(login, 1, 0, 0));

  auto got = SendGps("114.5,22.25,-3.5e1,12.75,270,20240131235959,1,0,70000,x");
  ASSERT_EQ(got.size(), 1u);
  const QVNET_GPS_INFO& g = got[0].info;
  EXPECT_EQ(got[0].first, 11);
  EXPECT_EQ(got[0].user, 0x6905u);
  EXPECT_EQ(g.nYear, 2024);
  EXPECT_EQ(g.nMonth, 1);
  EXPECT_EQ(g.nDay, 31);
  EXPECT_EQ(g.nHour, 23);
  EXPECT_EQ(g.nMinute, 59);
  EXPECT_EQ(g.nSecond, 59);
  EXPECT_DOUBLE_EQ(g.dField0, 114.5);
  EXPECT_DOUBLE_EQ(g.dField1, 22.25);
  EXPECT_DOUBLE_EQ(g.dField2, -35.0);
  EXPECT_DOUBLE_EQ(g.dField3, 12.75);
  EXPECT_DOUBLE_EQ(g.dField4, 270.0);
  // The number is cut to its low 16 bits: 70000 - 65536 = 4464.
  EXPECT_EQ(g.nField8, static_cast<int16_t>(70000 & 0xFFFF));
  EXPECT_EQ(g.bField6, 1);
  EXPECT_EQ(g.bField7, 0);
  const uint8_t* raw = reinterpret_cast<const uint8_t*>(&g);
  // Bytes 24 to 79 have to be zeroed by the library instead of keeping whatever the memory held.
  for (size_t i = 24; i < 80; ++i) EXPECT_EQ(raw[i], 0) << i;

  // Nine fields give nothing, ten give a report; empty fields are skipped.
  EXPECT_TRUE(SendGps("1,2,3,4,5,20240131235959,1,1,8").empty());
  got = SendGps("1,,2,3,4,5,20240131235959,1,1,8,9");
  ASSERT_EQ(got.size(), 1u);
  // The empty second field is not counted, so the 2 moves up into dField1, and the time is still
  // found after five numbers.
  EXPECT_DOUBLE_EQ(got[0].info.dField1, 2.0);
  EXPECT_DOUBLE_EQ(got[0].info.dField4, 5.0);
  EXPECT_EQ(got[0].info.nYear, 2024);
  got = SendGps(",,1,2,3,4,5,20240131235959,x1,1,8,9,,,");
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].info.nSecond, 59);
  EXPECT_EQ(got[0].info.bField6, 0);
  EXPECT_EQ(got[0].info.bField7, 1);
  EXPECT_EQ(got[0].info.nField8, 8);
  // A short date field is read only as far as it goes.
  got = SendGps("1,2,3,4,5,2024013,1,1,8,9");
  ASSERT_EQ(got.size(), 1u);
  // "2024013" splits into 2024, 01 and a single 3 for the day; nothing is left for the hour, which
  // stays 0.
  EXPECT_EQ(got[0].info.nYear, 2024);
  EXPECT_EQ(got[0].info.nMonth, 1);
  EXPECT_EQ(got[0].info.nDay, 3);
  EXPECT_EQ(got[0].info.nHour, 0);
  // A field 6 beginning with anything but "1" gives 0.
  got = SendGps("1,2,3,4,5,20240131235959,01,11,8,9");
  ASSERT_EQ(got.size(), 1u);
  // Only the first character decides: "01" gives 0, while "11" in the next field gives 1.
  EXPECT_EQ(got[0].info.bField6, 0);
  EXPECT_EQ(got[0].info.bField7, 1);
  // Null data or no length: nothing.
  EXPECT_TRUE(SendGps("1,2,3,4,5,20240131235959,1,1,8,9", 0).empty());
  EXPECT_TRUE(SendGps("1,2,3,4,5,20240131235959,1,1,8,9", -1).empty());
  // The length bounds the text: a cut report lacks its last fields.
  EXPECT_TRUE(SendGps("1,2,3,4,5,20240131235959,1,1,8,9", 30).empty());
}

TEST_F(GpsDebugTest, GpsNumbersIgnoreTheLocale) {
  // A null locale only asks for the current one. The answer is copied into a string because the
  // next setlocale call may overwrite it.
  const char* old = std::setlocale(LC_NUMERIC, nullptr);
  const std::string saved = old != nullptr ? old : "C";
  // scripts/setup.sh installs this locale.
  ASSERT_NE(std::setlocale(LC_NUMERIC, "de_DE.UTF-8"), nullptr) << "the locale de_DE.UTF-8 is not installed";
  // Copied while the locale is active, so the test can prove later that numbers really were
  // written with a comma during the parse.
  const std::string point = std::localeconv()->decimal_point;
  QVNET_GPS_INFO info;
  const std::string text = "114.5,22.25,1,2,3,20240131235959,1,1,8,9";
  const bool parsed = ParseGpsReport(text.data(), static_cast<int32_t>(text.size()), &info);
  // The locale belongs to the whole process, so it is restored before the assertions: a failing
  // one leaves the test at once and would pass the German locale on to the following tests.
  std::setlocale(LC_NUMERIC, saved.c_str());
  ASSERT_EQ(point, ",") << "the locale writes numbers with a decimal comma";
  ASSERT_TRUE(parsed);
  // A parser that follows the locale would stop at the point and give 114.
  EXPECT_DOUBLE_EQ(info.dField0, 114.5);
  EXPECT_DOUBLE_EQ(info.dField1, 22.25);
}

TEST_F(GpsDebugTest, DebugFamiliesLengthsAndReplacement) {
  QVNET_IVA_SetSubcribeAlarmDebugCallBack(&OnDebug<0, QVNET_IVA_ALARM_DEBUG>, 3);
  QVNET_IVA_SetSubcribeAlarmSSBDebugCallBack(&OnDebug<1, QVNET_IVA_SSB_ALARM_DEBUG>, 3);
  QVNET_IVA_SetSubcribeAlarmBZSDebugCallBack(&OnDebug<2, QVNET_IVA_BZS_ALARM_DEBUG>, 3);
  QVNET_IVA_SetSubcribeAlarmFaceDebugCallBack(&OnDebug<3, QVNET_IVA_FACE_ALARM_DEBUG>, 3);
  QVNET_IVA_SetSubcribeAlarmStaffDebugCallBack(&OnDebug<4, QVNET_IVA_STAFF_ALARM_DEBUG>, 5);

  using Subscribe = QVNET_BOOL(QVNET_CALL*)(QVNET_HANDLE, QVNET_BOOL, int32_t);
  const struct {
    Subscribe subscribe;
    // The exact record length of the family in bytes; the loop also tries one byte less and one
    // byte more.
    size_t size;
  } families[] = {
      {&QVNET_IVA_SubcribeAlarmDebug, 20},     {&QVNET_IVA_SubcribeAlarmSSBDebug, 244},
      {&QVNET_IVA_SubcribeAlarmBZSDebug, 244}, {&QVNET_IVA_SubcribeAlarmFaceDebug, 244},
      {&QVNET_IVA_SubcribeAlarmStaffDebug, 732},
  };
  for (int f = 0; f < 5; ++f) {
    SCOPED_TRACE(f);
    ASSERT_TRUE(families[f].subscribe(login, FALSE, 40 + f));
    // Subscribing any family replaces the device's one debug channel.
    EXPECT_EQ(qvsim::open_channels(device, chan_iva_debug), 1);
    const auto subs = qvsim::subscriptions(device, chan_iva_debug);
    // One entry is added per family, so the last one belongs to this round; its value 40 + f
    // confirms that.
    ASSERT_EQ(subs.size(), static_cast<size_t>(f + 1));
    EXPECT_EQ(subs.back().value1, static_cast<uint32_t>(40 + f));
    EXPECT_EQ(subs.back().flag, 1u);
    EXPECT_EQ(subs.back().login, login);
    // Only the exact length is copied. For the 20-byte family, 19 and 21 bytes still cause a
    // callback, but with 20 zero bytes instead of a partial record.
    for (size_t len : {families[f].size - 1, families[f].size, families[f].size + 1}) {
      Bytes record(len);
      // Counting starts at 1, so a copied record cannot be mistaken for a zeroed one.
      for (size_t i = 0; i < len; ++i) record[i] = static_cast<uint8_t>(i + 1);
      DebugRecords().Take();
      qvsim::send_debug(device, record, 21, 22);
      auto got = DebugRecords().WaitFor(1);
      ASSERT_EQ(got.size(), 1u);
      EXPECT_EQ(got[0].family, f);
      EXPECT_EQ(got[0].first, 21);
      EXPECT_EQ(got[0].second, 22);
      // The last setter's user word serves every family.
      EXPECT_EQ(got[0].user, 5u);
      ASSERT_EQ(got[0].record.size(), families[f].size);
      if (len == families[f].size) {
        EXPECT_EQ(got[0].record, record);
      } else {
        EXPECT_EQ(got[0].record, Bytes(families[f].size, 0));
      }
    }
  }
  // A stop subscribes with the records switched off.
  ASSERT_TRUE(QVNET_IVA_SubcribeAlarmSSBDebug(login, TRUE, 9));
  // The stop opens a replacement channel with flag 0 and leaves it open; it does not close the
  // subscription.
  EXPECT_EQ(qvsim::subscriptions(device, chan_iva_debug).back().flag, 0u);
  EXPECT_EQ(qvsim::open_channels(device, chan_iva_debug), 1);
  EXPECT_FALSE(QVNET_IVA_SubcribeAlarmFaceDebug(login + 8, FALSE, 0));
  EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_INVALID_HANDLE);
}

// A setter running while records arrive: each delivery sees a callback with its
// own user word, never a mix.
QVNET_USER g_expectUserA = 0xA, g_expectUserB = 0xB;
std::atomic<int> g_mixed{0};
std::atomic<int> g_calls{0};
// Registered only together with g_expectUserA, so any other word means that the callback was taken
// from one setting and the word from another. It counts mismatches for the test to check at the
// end.
void QVNET_CALL OnDebugA(QVNET_HANDLE, int32_t, QVNET_IVA_ALARM_DEBUG, QVNET_USER user) {
  if (user != g_expectUserA) ++g_mixed;
  ++g_calls;
}
void QVNET_CALL OnDebugB(QVNET_HANDLE, int32_t, QVNET_IVA_ALARM_DEBUG, QVNET_USER user) {
  if (user != g_expectUserB) ++g_mixed;
  ++g_calls;
}

TEST_F(GpsDebugTest, CallbackAndUserChangeAsOne) {
  g_mixed = 0;
  g_calls = 0;
  // Set before the subscription, so even the first record has a receiver; the final count of 200
  // depends on it.
  QVNET_IVA_SetSubcribeAlarmDebugCallBack(&OnDebugA, g_expectUserA);
  ASSERT_TRUE(QVNET_IVA_SubcribeAlarmDebug(login, FALSE, 0));
  std::atomic<bool> run{true};
  std::thread setter([&] {
    // Swaps both values without a pause, to give a delivery many chances to fall between the two.
    for (int i = 0; run.load(); ++i) {
      if (i % 2 == 0)
        QVNET_IVA_SetSubcribeAlarmDebugCallBack(&OnDebugB, g_expectUserB);
      else
        QVNET_IVA_SetSubcribeAlarmDebugCallBack(&OnDebugA, g_expectUserA);
    }
  });
  // 20 bytes is the exact length of this family's record.
  for (int i = 0; i < 200; ++i) qvsim::send_debug(device, Bytes(20, 1), 1, 2);
  qvtest::Eventually([] { return g_calls.load() >= 200; });
  run = false;
  setter.join();
  // Exactly 200 calls: a swap must neither lose a record nor deliver it to both callbacks.
  EXPECT_EQ(g_calls.load(), 200);
  EXPECT_EQ(g_mixed.load(), 0);
}

TEST_F(GpsDebugTest, LogoutClosesTheSubscriptions) {
  ASSERT_TRUE(QVNET_SubcribeGPS(login, 1, 0, 0));
  ASSERT_TRUE(QVNET_IVA_SubcribeAlarmBZSDebug(login, FALSE, 0));
  // Adds the alarm channel, so the logout has three kinds of channel to close.
  ASSERT_TRUE(QVNET_StartListen(login));
  ASSERT_TRUE(QVNET_Logout(login));
  EXPECT_EQ(qvsim::open_channels(device, chan_gps), 0);
  EXPECT_EQ(qvsim::open_channels(device, chan_iva_debug), 0);
  EXPECT_EQ(qvsim::open_channels(device, chan_alarm), 0);
  // The zero channel counts alone would not show the order. This one checks that no channel was
  // still open when the device received the logout.
  EXPECT_EQ(qvsim::calls("channel open at logout"), 0);
}

}  // namespace
}  // namespace alarmtest
