// The analytics alarm-record download through the public API against the stand-in's
// stored alarms: the files of an alarm by item kind and in order, the modes, an alarm
// without record, failed queries, the largest record kind, paths that do not fit, a
// stop in the middle, a second download replacing the first, host reports that call
// back in, logout, and starts and stops racing.
#include <sys/stat.h>

#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "alarm/iva_download.h"
#include "media/iva_files_fixture.h"
#include "platform/debug_output.h"
#include "qvdvr/qvdvr_iva_download_sim.h"

namespace playtest {
namespace {

using qvsim::Bytes;
// Marks the last report: it is checked in the done value of each finished download here. A query
// for the items that fails also puts it into the total.
constexpr uint32_t kEnd = 0xFFFFFFFFu;

// An alarm with a picture before the alarm (number 0), a picture
// (number 1) and a clip (number 2) taken on 6 May 2012 at 07:08:09, in that order.
qvsim::StoredAlarm ExampleAlarm(uint32_t id, uint32_t recordSize = 300) {
  // The three ones before the last argument give one item of each sort.
  // StopWhileTheDownloadDelivers passes 0, 0, 1 instead and gets a lone clip, which is then number
  // 0 and named [1].
  qvsim::StoredAlarm a = qvsim::make_iva_alarm(id, recordSize, 26, RT(2012, 5, 6, 7, 8, 9), 1, 1, 1, 16);
  return a;
}

// Runs each download on the login of the base fixture and makes sure no worker outlives the test.
// Tests follow one order: store alarms and set a fault, start, wait for the report, wait for the
// workers, then look at files and logs.
class IvaDownloadTest : public TempFolderTest {
 protected:
  // The stop comes before the base class takes its own things down, so no worker is still busy
  // with them. Its result is not checked. The wait is an EXPECT, because an ASSERT would return
  // here and skip the base TearDown.
  void TearDown() override {
    QVNET_IVA_StopDownload(login);
    EXPECT_TRUE(WaitFor([] { return IvaDownloadRunningWorkers() == 0; }));
    TempFolderTest::TearDown();
  }
  // The report comes on the worker's own thread, so the worker is still running when the test sees
  // it. Files, channels and logs are settled once both the running workers and the registered
  // tasks are down to zero.
  static bool WorkersDone() {
    return WaitFor([] { return IvaDownloadRunningWorkers() == 0 && IvaDownloadTaskCount() == 0; });
  }
  // The list may hold the queries of earlier downloads too, so a test that runs several notes its
  // length first and looks at what follows.
  std::vector<qvsim::IvaQueryRecord> Queries() { return qvsim::iva_queries(device); }
};

TEST_F(IvaDownloadTest, AlarmFilesByKindInOrderThenOneReport) {
  const qvsim::StoredAlarm alarm = ExampleAlarm(41);
  qvsim::store_iva_alarm(device, alarm);
  PositionRecorder report;
  ASSERT_TRUE(QVNET_IVA_DownloadFileIDVR(login, 41, dir.c_str(), 0, &PositionRecorder::Pos, report.User(), 150));
  ASSERT_TRUE(report.Wait());
  ASSERT_TRUE(WorkersDone());

  // File names count from one and item numbers from zero: item 0 becomes 1_pre.JPG, item 1 becomes
  // 2.JPG, and the clip, item 2, carries its time and [3].
  EXPECT_EQ(ReadAll(dir + "/1_pre.JPG"), alarm.items[0].content);
  EXPECT_EQ(ReadAll(dir + "/2.JPG"), alarm.items[1].content);
  EXPECT_EQ(ReadAll(dir + "/20120506070809[3].YAV"), alarm.items[2].content);
  const auto fetches = qvsim::iva_item_fetches(device);
  // An ASSERT, since the loop below indexes three entries.
  ASSERT_EQ(fetches.size(), 3u);
  for (uint8_t i = 0; i < 3; ++i) {
    EXPECT_EQ(fetches[i].number, i);
    EXPECT_EQ(fetches[i].alarm, 41u);
    EXPECT_TRUE(fetches[i].ended);
  }
  const auto calls = report.Calls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_NE(calls[0].handle, 0);  // the last download's handle
  EXPECT_EQ(calls[0].total, 0u);
  EXPECT_EQ(calls[0].done, kEnd);
  EXPECT_EQ(qvsim::open_channels(chan_playback), 0);

  // The record by key, then the items.
  const auto q = Queries();
  ASSERT_EQ(q.size(), 2u);
  EXPECT_EQ(q[0].channel, 255);
  EXPECT_EQ(q[0].param1, 41u);
  EXPECT_EQ(q[0].param2, 41u);
  EXPECT_EQ(q[0].mode, 1u);
  EXPECT_EQ(q[1].mode, 2u);
  EXPECT_EQ(q[1].param1, 41u);
  EXPECT_EQ(q[1].further, 0u);
}

// Mode 0 looks up the record and fetches the items. Mode 1 does the same and then sends a second
// item query with further value 2. Mode 2 sends just that query, without a record lookup, and
// reports the login as handle. Mode 3 looks up the record, asks with value 3, fetches nothing and
// reports handle 0.
TEST_F(IvaDownloadTest, Modes) {
  struct Case {
    int32_t mode;
    bool files;
    std::vector<uint32_t> furthers;  // of the picture queries, in order
    bool recordQuery;
    bool reportsLogin;
  };
  const Case cases[] = {
      {0, true, {0}, true, false},
      {1, true, {0, 2}, true, false},
      {2, false, {2}, false, true},
      {3, false, {3}, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    qvsim::clear_iva_alarms(device);
    // All four modes run on one login and the device's logs go on growing, so each case is
    // measured from the counts taken here.
    const size_t fetchedBefore = qvsim::iva_item_fetches(device).size();
    const size_t queriesBefore = Queries().size();
    // A folder for each mode: in a shared one the 2.JPG of mode 0 would still be there when modes
    // 2 and 3 check that no file came.
    const std::string sub = dir + "/m" + std::to_string(c.mode);
    ASSERT_EQ(mkdir(sub.c_str(), 0700), 0);
    qvsim::store_iva_alarm(device, ExampleAlarm(50));
    PositionRecorder report;
    ASSERT_TRUE(QVNET_IVA_DownloadFileIDVR(login, 50, sub.c_str(), c.mode, &PositionRecorder::Pos, report.User(), 151));
    ASSERT_TRUE(report.Wait());
    ASSERT_TRUE(WorkersDone());
    EXPECT_EQ(Exists(sub + "/2.JPG"), c.files);
    EXPECT_EQ(qvsim::iva_item_fetches(device).size() - fetchedBefore, c.files ? 3u : 0u);
    std::vector<uint32_t> furthers;
    bool record = false;
    const auto all = Queries();
    for (size_t i = queriesBefore; i < all.size(); ++i) {
      const auto& q = all[i];
      // Mode 2 here is the query's own mode, not the download's; a query of another mode counts as
      // the record lookup.
      if (q.mode == 2)
        furthers.push_back(q.further);
      else
        record = true;
    }
    EXPECT_EQ(furthers, c.furthers);
    EXPECT_EQ(record, c.recordQuery);
    const auto calls = report.Calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].done, kEnd);
    EXPECT_EQ(calls[0].total, 0u);
    if (c.reportsLogin)
      EXPECT_EQ(calls[0].handle, login);
    else if (c.files)
      EXPECT_NE(calls[0].handle, 0);
    else
      EXPECT_EQ(calls[0].handle, 0);
  }
}

// Failures after a successful start reach the host through the report alone: the start returns
// true and the handle is 0. The total tells them apart: 0 when no record was found, the end mark
// when an item query failed.
TEST_F(IvaDownloadTest, NoRecordAndFailedQueries) {
  struct Case {
    const char* what;
    bool store;
    qvsim::StoredAlarmFault fault;
    int32_t mode;
    uint32_t total;
    // The closing query of mode 1 comes after the items, so in that case all three were fetched
    // and the report still says failure.
    size_t fetched;
  };
  const Case cases[] = {
      {"no record", false, qvsim::StoredAlarmFault::kNone, 0, 0, 0},
      {"record query fails", true, qvsim::StoredAlarmFault::kRecordQueryFails, 0, 0, 0},
      {"item query fails", true, qvsim::StoredAlarmFault::kPictureQueryFails, 0, kEnd, 0},
      {"query of mode 2 fails", true, qvsim::StoredAlarmFault::kPictureQueryFails, 2, kEnd, 0},
      {"closing query fails", true, qvsim::StoredAlarmFault::kClosingQueryFails, 1, kEnd, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    qvsim::clear_iva_alarms(device);
    const size_t fetchedBefore = qvsim::iva_item_fetches(device).size();
    if (c.store) {
      qvsim::store_iva_alarm(device, ExampleAlarm(60));
    } else {
      // The device is not empty, but alarm 61 must not be taken for 60.
      qvsim::store_iva_alarm(device, ExampleAlarm(61));  // another alarm only
    }
    // Set in every round, kNone included, so a case does not run with the fault of the one before
    // it.
    qvsim::set_iva_alarm_fault(device, c.fault);
    QvDebugCapture debug;
    PositionRecorder report;
    ASSERT_TRUE(QVNET_IVA_DownloadFileIDVR(login, 60, dir.c_str(), c.mode, &PositionRecorder::Pos, report.User(), 150));
    ASSERT_TRUE(report.Wait());
    // The task is freed by its worker whatever failed.
    ASSERT_TRUE(WorkersDone());
    const auto calls = report.Calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].handle, 0);
    EXPECT_EQ(calls[0].total, c.total);
    EXPECT_EQ(calls[0].done, kEnd);
    EXPECT_EQ(qvsim::iva_item_fetches(device).size() - fetchedBefore, c.fetched);
    // The skip message belongs to a missing record, whether there was none or its query failed.
    // The rows with an item query failure leave the debug text unchecked.
    if (c.total == 0) {
      EXPECT_TRUE(debug.Has("ID = 60, QVNET_IVA_QueryRecordFile nItemCount = 0, Skip!!!\n"));
    }
  }
}

TEST_F(IvaDownloadTest, StaffCountRecordOfTheLargestKindIsFound) {
  qvsim::store_iva_alarm(device, ExampleAlarm(70, 840));
  PositionRecorder report;
  ASSERT_TRUE(QVNET_IVA_DownloadFileIDVR(login, 70, dir.c_str(), 0, &PositionRecorder::Pos, report.User(), 142));
  ASSERT_TRUE(report.Wait());
  ASSERT_TRUE(WorkersDone());
  // A record that was not found would give handle 0 here, as in NoRecordAndFailedQueries.
  EXPECT_NE(report.Calls()[0].handle, 0);
  EXPECT_TRUE(Exists(dir + "/20120506070809[3].YAV"));
}

TEST_F(IvaDownloadTest, RefusedArguments) {
  PositionRecorder report;
  // One character more than the 259 a whole path may have, so the folder is refused before a file
  // name is added.
  const std::string tooLong(260, 'd');
  EXPECT_FALSE(QVNET_IVA_DownloadFileIDVR(login, 1, dir.c_str(), 0, nullptr, 0, 150));
  EXPECT_FALSE(QVNET_IVA_DownloadFileIDVR(login, 1, nullptr, 0, &PositionRecorder::Pos, report.User(), 150));
  EXPECT_FALSE(QVNET_IVA_DownloadFileIDVR(login, 1, tooLong.c_str(), 0, &PositionRecorder::Pos, report.User(), 150));
  EXPECT_EQ(IvaDownloadTaskCount(), 0u);
  // A login without task: nothing to stop.
  EXPECT_TRUE(QVNET_IVA_StopDownload(login));
  EXPECT_TRUE(QVNET_IVA_StopDownload(0));
  EXPECT_TRUE(report.Calls().empty());
}

// A start that returns false must leave nothing behind: no task, no running worker and no report,
// so the host must not wait for one.
TEST_F(IvaDownloadTest, WorkerThatCannotStartGivesFalse) {
  qvsim::store_iva_alarm(device, ExampleAlarm(75));
  PositionRecorder report;
  SetIvaDownloadThreadFailureForTest(true);
  EXPECT_FALSE(QVNET_IVA_DownloadFileIDVR(login, 75, dir.c_str(), 0, &PositionRecorder::Pos, report.User(), 150));
  // Switched off right after the one call, or the start further down would fail as well.
  SetIvaDownloadThreadFailureForTest(false);
  EXPECT_EQ(IvaDownloadTaskCount(), 0u);
  EXPECT_EQ(IvaDownloadRunningWorkers(), 0u);
  EXPECT_TRUE(report.Calls().empty());
  // The next start goes through.
  EXPECT_TRUE(QVNET_IVA_DownloadFileIDVR(login, 75, dir.c_str(), 0, &PositionRecorder::Pos, report.User(), 150));
  ASSERT_TRUE(report.Wait());
  ASSERT_TRUE(WorkersDone());
}

TEST(IvaDownloadItems, RecordAndNames) {
  // Item {id, packed 2012-05-06 07:08:09, number, kind, tag}.
  const uint32_t packed = (12u << 26) | (5u << 22) | (6u << 17) | (7u << 12) | (8u << 6) | 9u;
  uint8_t item[12] = {0};
  std::memcpy(item + 4, &packed, 4);
  item[8] = 2;
  item[10] = 0x5A;
  // This byte must not reach the record. The loop over the raw bytes below would find the 0xFF if
  // it were copied.
  item[11] = 0xFF;
  const QVNET_RECORDFILE_INFO e = IvaDownloadItemRecord(item);
  EXPECT_EQ(e.ch, 2u);
  EXPECT_EQ(e.starttime.dwYear, 12u);  // the 6-bit field, not the full year
  EXPECT_EQ(e.starttime.dwMonth, 5u);
  EXPECT_EQ(e.starttime.dwDay, 6u);
  EXPECT_EQ(e.starttime.dwHour, 7u);
  EXPECT_EQ(e.starttime.dwMinute, 8u);
  EXPECT_EQ(e.starttime.dwSecond, 9u);
  EXPECT_EQ(e.reserved[0], 0x5A);
  const uint8_t* raw = reinterpret_cast<const uint8_t*>(&e);
  for (size_t i = 0; i < sizeof e; ++i) {
    // Skips the places that were checked by name: the channel in bytes 0 to 3, the six 4-byte
    // fields of the start time from 136 to 159, and reserved[0] at 184. The rest must be zero, so
    // no uninitialised byte gets out to the host.
    if (i < 4 || (i >= 136 && i < 160) || i == 184) continue;
    EXPECT_EQ(raw[i], 0) << i;
  }
  struct Case {
    uint8_t kind;
    const char* name;
  };
  // Kinds 2 and 3 are the pictures. The others tried here, even the odd 255, get the clip's name.
  // Number 2 shows up as 3 in each of them.
  const Case cases[] = {{2, "d/3_pre.JPG"}, {3, "d/3.JPG"}, {0, "d/20120506070809[3].YAV"},
                        {1, "d/20120506070809[3].YAV"}, {255, "d/20120506070809[3].YAV"}};
  for (const Case& c : cases) {
    item[9] = c.kind;
    char path[260];
    ASSERT_TRUE(IvaDownloadItemPath("d", item, path, sizeof path));
    EXPECT_STREQ(path, c.name);
  }
  // A backslash is a name character here, not a separator.
  char path[260];
  // The loop above left kind 255 in the item; the length checks below count on the short picture
  // name.
  item[9] = 3;
  ASSERT_TRUE(IvaDownloadItemPath("a\\b", item, path, sizeof path));
  EXPECT_STREQ(path, "a\\b/3.JPG");
  // 259 characters are the most a path may have.
  const std::string d253(253, 'x'), d254(254, 'x');
  // 259 characters and the closing zero fill the 260 bytes of the buffer exactly; one more
  // character must give false rather than a cut name.
  EXPECT_TRUE(IvaDownloadItemPath(d253.c_str(), item, path, sizeof path));  // 253 + "/3.JPG"
  EXPECT_FALSE(IvaDownloadItemPath(d254.c_str(), item, path, sizeof path));
}

TEST_F(IvaDownloadTest, PathThatWouldNotFitEndsTheLoop) {
  // 240 characters: the pictures' names fit below 260, the clip's does not.
  std::string deep = dir + "/";
  // The test folder with its slash must be shorter than 240 characters, as the subtraction is
  // unsigned and would wrap. The names then give 240 + 10 = 250 for /1_pre.JPG, 246 for /2.JPG and
  // 240 + 22 = 262 for the clip, above the limit of 259.
  deep += std::string(240 - deep.size(), 'p');
  ASSERT_EQ(deep.size(), 240u);
  ASSERT_EQ(mkdir(deep.c_str(), 0700), 0);
  qvsim::store_iva_alarm(device, ExampleAlarm(80));
  PositionRecorder report;
  ASSERT_TRUE(QVNET_IVA_DownloadFileIDVR(login, 80, deep.c_str(), 0, &PositionRecorder::Pos, report.User(), 150));
  ASSERT_TRUE(report.Wait());
  ASSERT_TRUE(WorkersDone());
  EXPECT_TRUE(Exists(deep + "/1_pre.JPG"));
  EXPECT_TRUE(Exists(deep + "/2.JPG"));
  // The path is built before the item is requested, so the device never hears of the clip.
  EXPECT_EQ(qvsim::iva_item_fetches(device).size(), 2u);
  const auto calls = report.Calls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].handle, 0);  // the clip's download could not start
  EXPECT_EQ(calls[0].total, 0u);
}

TEST_F(IvaDownloadTest, StopInTheMiddle) {
  qvsim::store_iva_alarm(device, ExampleAlarm(90));
  qvsim::set_iva_alarm_fault(device, qvsim::StoredAlarmFault::kItemSilent);
  PositionRecorder report;
  ASSERT_TRUE(QVNET_IVA_DownloadFileIDVR(login, 90, dir.c_str(), 0, &PositionRecorder::Pos, report.User(), 150));
  // Once the first fetch is logged the worker sits in an item that does not finish, so the stop
  // surely meets a download under way.
  ASSERT_TRUE(WaitFor([&] { return qvsim::iva_item_fetches(device).size() == 1; }));
  // From outside the worker's thread the stop returns after the worker has ended, which is why the
  // checks below need no further wait.
  EXPECT_TRUE(QVNET_IVA_StopDownload(login));
  // The worker has ended: the download it was in is closed and it reported once.
  EXPECT_EQ(IvaDownloadTaskCount(), 0u);
  EXPECT_EQ(qvsim::open_channels(chan_playback), 0);
  const auto calls = report.Calls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_NE(calls[0].handle, 0);
  EXPECT_EQ(calls[0].done, kEnd);
  // The stop ends the loop over the items too: the second picture and the clip are not requested.
  EXPECT_EQ(qvsim::iva_item_fetches(device).size(), 1u);
}

TEST_F(IvaDownloadTest, StopWhileTheDownloadDelivers) {
  // The download's progress keeps arriving while the worker stops it: neither side
  // may hold what the other waits for.
  qvsim::store_iva_alarm(device, qvsim::make_iva_alarm(95, 300, 26, RT(2012, 5, 6, 7, 8, 9), 0, 0, 1, 400));
  qvsim::set_iva_alarm_fault(device, qvsim::StoredAlarmFault::kItemSlow);
  PositionRecorder report;
  ASSERT_TRUE(QVNET_IVA_DownloadFileIDVR(login, 95, dir.c_str(), 1, &PositionRecorder::Pos, report.User(), 150));
  const std::string clip = dir + "/20120506070809[1].YAV";
  // Waits until 8192 bytes are on disk, so that data is really flowing when the stop comes. Until
  // the file exists stat fails and the wait goes on.
  ASSERT_TRUE(WaitFor([&] {
    struct stat st;
    return stat(clip.c_str(), &st) == 0 && st.st_size >= 8192;
  }));
  EXPECT_TRUE(QVNET_IVA_StopDownload(login));
  EXPECT_EQ(qvsim::open_channels(chan_playback), 0);
  ASSERT_EQ(report.Calls().size(), 1u);
  // The clip was cut off by the stop; had it run to its end, the test would not have met the case
  // it is about.
  EXPECT_FALSE(qvsim::iva_item_fetches(device).back().ended);
}

TEST_F(IvaDownloadTest, SecondDownloadReplacesTheFirst) {
  qvsim::store_iva_alarm(device, ExampleAlarm(100));
  qvsim::store_iva_alarm(device, ExampleAlarm(101));
  qvsim::set_iva_alarm_fault(device, qvsim::StoredAlarmFault::kItemSilent);
  PositionRecorder first, second;
  ASSERT_TRUE(QVNET_IVA_DownloadFileIDVR(login, 100, dir.c_str(), 0, &PositionRecorder::Pos, first.User(), 150));
  ASSERT_TRUE(WaitFor([&] { return qvsim::iva_item_fetches(device).size() == 1; }));
  // The fault is lifted after the first download is caught in its silent item; that one stays
  // stuck while the second can run through.
  qvsim::set_iva_alarm_fault(device, qvsim::StoredAlarmFault::kNone);
  const std::string sub = dir + "/second";
  ASSERT_EQ(mkdir(sub.c_str(), 0700), 0);
  ASSERT_TRUE(QVNET_IVA_DownloadFileIDVR(login, 101, sub.c_str(), 0, &PositionRecorder::Pos, second.User(), 150));
  // The first one had reported before the second was registered.
  EXPECT_EQ(first.Calls().size(), 1u);
  ASSERT_TRUE(second.Wait());
  ASSERT_TRUE(WorkersDone());
  EXPECT_EQ(first.Calls().size(), 1u);
  EXPECT_TRUE(Exists(sub + "/20120506070809[3].YAV"));
  // The first download was stopped in item 0, so its second picture was never written.
  EXPECT_FALSE(Exists(dir + "/2.JPG"));
}

TEST_F(IvaDownloadTest, ReportMayStopAndStartAgain) {
  qvsim::store_iva_alarm(device, ExampleAlarm(110));
  qvsim::store_iva_alarm(device, ExampleAlarm(111));
  const std::string sub = dir + "/again";
  ASSERT_EQ(mkdir(sub.c_str(), 0700), 0);
  PositionRecorder first, second;
  const QVNET_HANDLE l = login;
  // Runs inside the first download's report. A stop or start that waited for that worker here
  // would wait for its own thread and never return.
  first.onReport = [&] {
    // On the worker's own thread: neither call waits for it.
    EXPECT_TRUE(QVNET_IVA_StopDownload(l));
    EXPECT_TRUE(QVNET_IVA_DownloadFileIDVR(l, 111, sub.c_str(), 0, &PositionRecorder::Pos, second.User(), 150));
  };
  ASSERT_TRUE(QVNET_IVA_DownloadFileIDVR(login, 110, dir.c_str(), 0, &PositionRecorder::Pos, first.User(), 150));
  ASSERT_TRUE(second.Wait());
  ASSERT_TRUE(WorkersDone());
  EXPECT_EQ(first.Calls().size(), 1u);
  EXPECT_TRUE(Exists(sub + "/1_pre.JPG"));
}

// Two logins' reports come at once and each stops the other's task: a stop called
// from a report waits for the other worker's work, not for its report.
TEST_F(IvaDownloadTest, ReportsMayStopEachOthersTask) {
  const QVNET_HANDLE other = static_cast<QVNET_HANDLE>(0x7777);  // no login: its query fails at once
  qvsim::store_iva_alarm(device, ExampleAlarm(140));
  // Both counters are guarded by m. The reports first meet on inside, then each counts itself in
  // stopped when its stop has returned.
  struct Meeting {
    std::mutex m;
    std::condition_variable cv;
    int inside = 0;
    int stopped = 0;
  };
  auto meeting = std::make_shared<Meeting>();  // outlives a stuck report
  const auto stopping = [meeting](QVNET_HANDLE target) {
    return [meeting, target] {
      std::unique_lock<std::mutex> lock(meeting->m);
      ++meeting->inside;
      meeting->cv.notify_all();
      // Holds the first report until the second is in as well, so both stops are called while both
      // reports are running. The time limit lets the test go on if the other one never comes.
      meeting->cv.wait_for(lock, std::chrono::seconds(5), [&] { return meeting->inside == 2; });
      // The stop must run without the mutex: the other report needs it to leave its own wait, and
      // the two would block each other through the test itself.
      lock.unlock();
      QVNET_IVA_StopDownload(target);
      lock.lock();
      ++meeting->stopped;
      meeting->cv.notify_all();
    };
  };
  PositionRecorder mine, theirs;
  mine.onReport = stopping(other);
  theirs.onReport = stopping(login);
  // Mode 2 goes straight to its one query and the report, so both sides arrive quickly. The real
  // login is reported as handle, the unknown one fails and gives 0.
  ASSERT_TRUE(QVNET_IVA_DownloadFileIDVR(login, 140, dir.c_str(), 2, &PositionRecorder::Pos, mine.User(), 150));
  ASSERT_TRUE(QVNET_IVA_DownloadFileIDVR(other, 140, dir.c_str(), 2, &PositionRecorder::Pos, theirs.User(), 150));
  {
    std::unique_lock<std::mutex> lock(meeting->m);
    // Ten seconds outlast the five of the meeting, so a failure here means that a stop did not
    // return.
    EXPECT_TRUE(meeting->cv.wait_for(lock, std::chrono::seconds(10), [&] { return meeting->stopped == 2; }))
        << "the reports wait for each other";
  }
  ASSERT_TRUE(mine.Wait());
  ASSERT_TRUE(theirs.Wait());
  ASSERT_TRUE(WorkersDone());
  EXPECT_EQ(mine.Calls()[0].handle, login);
  EXPECT_EQ(theirs.Calls()[0].handle, 0);
  EXPECT_EQ(theirs.Calls()[0].done, kEnd);
}

TEST_F(IvaDownloadTest, LogoutStopsAWaitingWorker) {
  qvsim::store_iva_alarm(device, ExampleAlarm(120));
  qvsim::set_iva_alarm_fault(device, qvsim::StoredAlarmFault::kItemSilent);
  PositionRecorder report;
  ASSERT_TRUE(QVNET_IVA_DownloadFileIDVR(login, 120, dir.c_str(), 1, &PositionRecorder::Pos, report.User(), 150));
  ASSERT_TRUE(WaitFor([&] { return qvsim::iva_item_fetches(device).size() == 1; }));
  // No stop is called: the logout itself has to free the worker from the silent item, and the
  // report still comes once.
  EXPECT_TRUE(QVNET_Logout(login));
  ASSERT_TRUE(report.Wait());
  ASSERT_TRUE(WorkersDone());
  EXPECT_EQ(qvsim::open_channels(chan_playback), 0);
  const auto calls = report.Calls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].done, kEnd);
  // A later download of that login finds no login and reports a missing record.
  PositionRecorder after;
  // The start succeeds even without a login, because the worker is the one that finds out; the
  // host learns of it from handle 0 and total 0.
  ASSERT_TRUE(QVNET_IVA_DownloadFileIDVR(login, 120, dir.c_str(), 0, &PositionRecorder::Pos, after.User(), 150));
  ASSERT_TRUE(after.Wait());
  ASSERT_TRUE(WorkersDone());
  EXPECT_EQ(after.Calls()[0].handle, 0);
  EXPECT_EQ(after.Calls()[0].total, 0u);
}

// Four threads share one login, so a start may replace the task of another thread and a stop may
// hit a task it did not start. Each thread has its own alarm and folder, and i % 3 takes it
// through modes 0, 1 and 2 twice.
TEST_F(IvaDownloadTest, StartsAndStopsRacing) {
  for (uint32_t id = 130; id < 134; ++id) qvsim::store_iva_alarm(device, qvsim::make_iva_alarm(id, 300, 26,
                                                                          RT(2012, 5, 6, 7, 8, 9), 1, 1, 1, 4));
  PositionRecorder report;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&, t] {
      const std::string sub = dir + "/t" + std::to_string(t);
      mkdir(sub.c_str(), 0700);
      for (int i = 0; i < 6; ++i) {
        QVNET_IVA_DownloadFileIDVR(login, 130 + static_cast<uint32_t>(t), sub.c_str(), i % 3,
                                   &PositionRecorder::Pos, report.User(), 150);
        if (i % 2 == 1) QVNET_IVA_StopDownload(login);
      }
    });
  for (auto& th : threads) th.join();
  // Ends what the last starts left running; with no task left it returns true as well.
  EXPECT_TRUE(QVNET_IVA_StopDownload(login));
  ASSERT_TRUE(WorkersDone());
  // Every task that was started reported exactly once.
  EXPECT_EQ(report.Calls().size(), 24u);
  EXPECT_EQ(qvsim::open_channels(chan_playback), 0);
}

}  // namespace
}  // namespace playtest
