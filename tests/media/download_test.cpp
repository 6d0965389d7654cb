// Download to local files through the public API against the recording stand-in: by
// file and by time (progress tables, the end, the position after it), a stop and its
// resumption, the empty-result rule and its guard, a full disk and failing file calls,
// the file mode across devices; and the mode-1 pass on crafted chunks.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "media/download_record.h"
#include "media/frame_pack.h"
#include "media/frame_splitter.h"
#include "media/playback_fixture.h"

namespace playtest {
namespace {

// Downloads recordings from a simulated device into a temporary directory and compares the files
// byte for byte with what the device holds. PosRecorder collects the reports of by-file downloads
// and TimeRecorder those of by-time ones; tests wait on them before reading the file. Positions
// count kilobytes, except for two marker values: this one for the end and the next for data the
// file refused. Failing disks come from replacing the library's file calls through a hook that
// must be reset afterwards. The mode-1 tests bypass the device and pass crafted frames straight to
// the data callback.
constexpr uint32_t kEnd = 0xFFFFFFFFu;
// Reported in the place of a position when a write, flush or close fails. Unlike kEnd it does not
// finish the download.
constexpr uint32_t kFull = 0xFFFFFFFEu;

std::vector<uint8_t> ReadFile(const std::string& path) {
  // A file that cannot be opened gives an empty vector, the same as an empty file, so tests that
  // care about the difference ask Exists as well.
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
bool Exists(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0;
}

// The payloads of the video frames of a media-frame stream, walked by their headers.
std::vector<uint8_t> VideoPayloads(const std::vector<uint8_t>& s) {
  std::vector<uint8_t> out;
  size_t at = 0;
  // A frame is at least 32 bytes: a 24-byte header and an 8-byte tail around the payload.
  while (at + 32 <= s.size()) {
    uint32_t len;
    // Copied instead of read through a pointer, since a frame can begin at an unaligned offset.
    std::memcpy(&len, &s[at + 12], 4);
    const uint8_t type = s[at + 4], ext = s[at + 22];
    // Stops at the first length that cannot be right. A length of 0 would otherwise keep the walk
    // in place for ever, and one past the end would read outside the buffer.
    if (len < 32 || at + len > s.size()) break;
    // The payload lies between header plus extension and tail: a frame of 1032 bytes without
    // extension yields bytes 24 to 1023, which is 1000 bytes.
    if (type == kFrameTypeVideoI || type == kFrameTypeVideoP)
      out.insert(out.end(), s.begin() + static_cast<long>(at + 24 + ext), s.begin() + static_cast<long>(at + len - 8));
    at += len;
  }
  return out;
}

// What a download-by-time callback received.
struct TimeRecorder {
  struct Call {
    uint32_t total, done, index;
    QVNET_RECORDFILE_INFO entry;
  };
  std::mutex m;
  std::condition_variable cv;
  std::vector<Call> calls;
  int ends = 0;
  static void QVNET_CALL Pos(QVNET_HANDLE, uint32_t total, uint32_t done, uint32_t index,
                             QVNET_RECORDFILE_INFO entry, QVNET_USER user) {
    auto* r = reinterpret_cast<TimeRecorder*>(user);
    {
      std::lock_guard<std::mutex> lock(r->m);
      // The cap bounds memory should reports run away. Ends are counted apart from it, so the wait
      // still finishes.
      if (r->calls.size() < 100000) r->calls.push_back(Call{total, done, index, entry});
      if (done == kEnd) ++r->ends;
    }
    r->cv.notify_all();
  }
  bool WaitEnd(int ms = 20000) {
    std::unique_lock<std::mutex> lock(m);
    return cv.wait_for(lock, std::chrono::milliseconds(ms), [&] { return ends > 0; });
  }
  QVNET_USER User() { return reinterpret_cast<QVNET_USER>(this); }
};

// Gives each test its own directory. The device, login and search helpers come from the playback
// fixture.
class DownloadTest : public PlaybackTest {
 protected:
  void SetUp() override {
    PlaybackTest::SetUp();
    // mkdtemp writes the final name into its argument, so this must be a writable array and not a
    // pointer to a literal.
    char tmpl[] = "/tmp/qvdownloadXXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir = tmpl;
  }
  void TearDown() override {
    // Done here as well as in the tests, because a failed ASSERT leaves a test early and would
    // pass its failing file calls on to the next one.
    SetDownloadFileOpsForTest(nullptr);
    // The base fixture is torn down before the directory is removed, so that no download still
    // writes into it.
    PlaybackTest::TearDown();
    const std::string cmd = "rm -rf '" + dir + "'";
    EXPECT_EQ(std::system(cmd.c_str()), 0);
  }
  std::string Path(const char* name) const { return dir + "/" + name; }
  QVNET_RECORDFILE_INFO OneFile(uint32_t seconds, uint32_t kb) {
    // Channel 0 then holds one recording that starts at 08:00. The entry returned comes from a
    // real search, so it has the form a host would pass back.
    qvsim::set_record_index(device, 0, {Rec(RT(2026, 3, 1, 8), seconds, kb)});
    const auto found = Search(0, T(2026, 3, 1), T(2026, 3, 2));
    EXPECT_EQ(found.size(), 1u);
    return found.empty() ? QVNET_RECORDFILE_INFO() : found[0];
  }
  std::string dir;
};

TEST_F(DownloadTest, ByFileWritesWhatTheDeviceSentAndReportsProgress) {
  QVNET_RECORDFILE_INFO e = OneFile(10, 2048);
  PosRecorder pos;
  const std::string path = Path("one.qv");
  const QVNET_HANDLE h = QVNET_DownloadByRecordFile(login, &e, path.c_str(), &PosRecorder::Pos, pos.User());
  ASSERT_NE(h, 0) << std::hex << QVNET_GetLastError();
  ASSERT_TRUE(pos.WaitEnd());
  EXPECT_TRUE(ReadFile(path) == qvsim::recording_bytes(qvsim::record_index(device, 0)[0]));
  const auto calls = pos.Calls();
  uint32_t last = 0;
  // The last call is left out because it is the end report, whose done value is a marker and not a
  // position.
  for (size_t i = 0; i + 1 < calls.size(); ++i) {
    EXPECT_EQ(calls[i].first, 2048u);
    EXPECT_GE(calls[i].second, last);
    EXPECT_LE(calls[i].second, 2048u);
    last = calls[i].second;
  }
  EXPECT_EQ(last, 2048u);
  EXPECT_EQ(calls.back().second, kEnd);
  EXPECT_EQ(pos.Ends(), 1);
  // The callback gets the download's own handle, which is what allows a host to stop the download
  // from inside it.
  EXPECT_EQ(pos.handle, h);
  const auto opens = qvsim::playback_calls(Chan(h));
  ASSERT_FALSE(opens.empty());
  // By file the open carries 0 here; a download by time sends 1.
  EXPECT_EQ(opens[0].arg, 0);
  // Both start at 1 so that the checks show they were really written.
  uint32_t total = 1, done = 1;
  EXPECT_TRUE(QVNET_GetDownloadPos(h, &total, &done));
  EXPECT_EQ(total, 2048u);
  EXPECT_EQ(done, 2048u);  // after the end: done equals total
  EXPECT_FALSE(QVNET_GetDownloadPos(h, nullptr, &done));
  EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_INVALID_ARG);
  // Reaching the end does not free the record: the handle keeps answering until this stop, and a
  // second stop finds nothing.
  EXPECT_TRUE(QVNET_StopDownload(h));
  EXPECT_FALSE(QVNET_StopDownload(h));
  EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_INVALID_HANDLE);
  EXPECT_FALSE(QVNET_GetDownloadPos(h, &total, &done));
  EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_INVALID_HANDLE);
  EXPECT_EQ(pos.Ends(), 1);  // a stop reports nothing
  EXPECT_TRUE(Exists(path));
}

TEST_F(DownloadTest, StartFailuresRecordTheirCodeAndOpenNothing) {
  QVNET_RECORDFILE_INFO e = OneFile(4, 100);
  const std::string bad = Path("no/such/dir/x.qv");
  EXPECT_EQ(QVNET_DownloadByRecordFile(login, &e, bad.c_str(), nullptr, 0), 0);
  EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_OPEN_FILE);
  // The path is as unusable as before, yet the error is the argument's: the entry is checked
  // before the file is opened.
  EXPECT_EQ(QVNET_DownloadByRecordFile(login, nullptr, bad.c_str(), nullptr, 0), 0);
  EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_INVALID_ARG);
  QVNET_DATE_TIME a = T(2026, 3, 1), b = T(2026, 3, 2), c = T(2026, 5, 1), d = T(2026, 5, 2);
  EXPECT_EQ(QVNET_DownloadByTime(login, 0, 0, &a, &b, nullptr, nullptr, 0), 0);
  EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_INVALID_ARG);
  const std::string p = Path("none.qv");
  EXPECT_EQ(QVNET_DownloadByTime(login, 0, 0, &c, &d, p.c_str(), nullptr, 0), 0);
  EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_NO_RECORD);
  // By time, the search comes before the file is created, so a range without recordings leaves
  // nothing on disk.
  EXPECT_FALSE(Exists(p));
  // Here the file is opened first and the channel second, so a refusal by the device comes when
  // the file already exists.
  qvsim::set_playback_fault(device, qvsim::PlaybackFault::kRefuse);
  EXPECT_EQ(QVNET_DownloadByRecordFile(login, &e, p.c_str(), nullptr, 0), 0);
  EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_OPEN_CHANNEL);
  EXPECT_TRUE(Exists(p));  // the file stays, empty
  EXPECT_TRUE(qvsim::playback_channels(device).empty());
  EXPECT_EQ(Module().GetDownloadCount(), 0u);
  // A failed start gave its connection id back: as many downloads as before can start.
  qvsim::set_playback_fault(device, qvsim::PlaybackFault::kNone);
  std::vector<QVNET_HANDLE> hs;
  for (int i = 0; i < 8; ++i) {
    const QVNET_HANDLE h = QVNET_DownloadByRecordFile(login, &e, Path("again.qv").c_str(), nullptr, 0);
    ASSERT_NE(h, 0) << i << std::hex << " " << QVNET_GetLastError();
    EXPECT_TRUE(QVNET_StopDownload(h));
  }
}

TEST_F(DownloadTest, ByTimeOverTwoFilesReportsIndexesEntriesAndOneEnd) {
  // Two recordings of 4 seconds and 300 KB, beginning at 08:00:00 and 08:00:05; the seconds value
  // tells their entries apart below.
  auto files = Series(RT(2026, 3, 1, 8), 2, 4, 300);
  qvsim::set_record_index(device, 0, files);
  TimeRecorder rec;
  QVNET_DATE_TIME a = T(2026, 3, 1), b = T(2026, 3, 2);
  const std::string path = Path("range.qv");
  const QVNET_HANDLE h = QVNET_DownloadByTime(login, 0, 0, &a, &b, path.c_str(), &TimeRecorder::Pos, rec.User());
  ASSERT_NE(h, 0) << std::hex << QVNET_GetLastError();
  ASSERT_TRUE(rec.WaitEnd());
  std::vector<uint8_t> expected = qvsim::recording_bytes(qvsim::record_index(device, 0)[0]);
  const std::vector<uint8_t> second = qvsim::recording_bytes(qvsim::record_index(device, 0)[1]);
  // The two recordings are joined with nothing between them.
  expected.insert(expected.end(), second.begin(), second.end());
  EXPECT_TRUE(ReadFile(path) == expected);
  std::lock_guard<std::mutex> lock(rec.m);
  ASSERT_GE(rec.calls.size(), 3u);
  uint32_t lastIndex = 0, lastDone = 0;
  bool sawSecond = false;
  for (size_t i = 0; i + 1 < rec.calls.size(); ++i) {
    const auto& c = rec.calls[i];
    // The total covers the whole range from the first report on: 2 * 300 KB.
    EXPECT_EQ(c.total, 600u);
    EXPECT_GE(c.index, lastIndex);
    EXPECT_GE(c.done, lastDone);
    EXPECT_EQ(c.entry.starttime.dwHour, 8u);
    EXPECT_EQ(c.entry.starttime.dwSecond, c.index == 0 ? 0u : 5u);  // the entry of the file arriving
    if (c.index == 1) {
      if (!sawSecond) {
        EXPECT_GE(c.done, 300u);  // done counts across both files
      }
      sawSecond = true;
    }
    lastIndex = c.index;
    lastDone = c.done;
  }
  EXPECT_TRUE(sawSecond);
  EXPECT_EQ(lastDone, 600u);
  EXPECT_EQ(rec.calls.back().done, kEnd);
  // The end report still names the last file, by index and by entry.
  EXPECT_EQ(rec.calls.back().index, 1u);
  EXPECT_EQ(rec.calls.back().entry.starttime.dwSecond, 5u);
  EXPECT_EQ(rec.ends, 1);
  const auto pc = qvsim::playback_calls(Chan(h));
  ASSERT_FALSE(pc.empty());
  EXPECT_EQ(pc[0].arg, 1);  // the continuation flag
  EXPECT_TRUE(QVNET_StopDownload(h));
}

TEST_F(DownloadTest, EndOnlyDeletesTheEmptyFileByFileAndKeepsItByTime) {
  QVNET_RECORDFILE_INFO e = OneFile(4, 100);
  // The device opens the channel and sends its end without any data.
  qvsim::set_playback_fault(device, qvsim::PlaybackFault::kEndOnly);
  PosRecorder pos;
  const std::string byFile = Path("file.qv"), byTime = Path("time.qv");
  const QVNET_HANDLE h1 = QVNET_DownloadByRecordFile(login, &e, byFile.c_str(), &PosRecorder::Pos, pos.User());
  ASSERT_NE(h1, 0);
  ASSERT_TRUE(pos.WaitEnd());
  // The stop has not been called yet: the empty file is deleted at the end of the data, before the
  // end is reported.
  EXPECT_FALSE(Exists(byFile));
  ASSERT_EQ(pos.Calls().size(), 1u);
  EXPECT_EQ(pos.Calls()[0], std::make_pair(100u, kEnd));
  uint32_t total = 0, done = 0;
  // Position queries still work, and done equals total although no byte arrived.
  EXPECT_TRUE(QVNET_GetDownloadPos(h1, &total, &done));
  EXPECT_EQ(done, total);
  TimeRecorder rec;
  QVNET_DATE_TIME a = T(2026, 3, 1), b = T(2026, 3, 2);
  const QVNET_HANDLE h2 = QVNET_DownloadByTime(login, 0, 0, &a, &b, byTime.c_str(), &TimeRecorder::Pos, rec.User());
  ASSERT_NE(h2, 0);
  ASSERT_TRUE(rec.WaitEnd());
  // By time the empty file stays, unlike the by-file case above.
  EXPECT_TRUE(Exists(byTime));
  EXPECT_TRUE(ReadFile(byTime).empty());
  EXPECT_TRUE(QVNET_StopDownload(h1));
  EXPECT_TRUE(QVNET_StopDownload(h2));
}

TEST_F(DownloadTest, TheEmptyResultDeleteLeavesAFifoAlone) {
  QVNET_RECORDFILE_INFO e = OneFile(4, 100);
  qvsim::set_playback_fault(device, qvsim::PlaybackFault::kEndOnly);
  const std::string fifo = Path("pipe");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // Opening a FIFO for writing blocks until it has a reader. The non-blocking read end opens at
  // once and keeps the download's own open from hanging.
  const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  PosRecorder pos;
  const QVNET_HANDLE h = QVNET_DownloadByRecordFile(login, &e, fifo.c_str(), &PosRecorder::Pos, pos.User());
  ASSERT_NE(h, 0) << std::hex << QVNET_GetLastError();
  ASSERT_TRUE(pos.WaitEnd());
  struct stat st;
  ASSERT_EQ(stat(fifo.c_str(), &st), 0);
  // The path must still be a pipe: deleting an empty result may apply to regular files, not to
  // something the host put there.
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
  close(reader);
  EXPECT_TRUE(QVNET_StopDownload(h));
}

TEST_F(DownloadTest, AStopEndsTheCallbacksAndTheRestResumesFromThatByte) {
  QVNET_RECORDFILE_INFO e = OneFile(20, 4000);
  qvsim::PlaybackPace pace;
  // Paced so that the stop lands in the middle of the 4000 KB.
  pace.speed = 1;
  qvsim::set_playback_pace(device, pace);
  PosRecorder pos;
  const std::string first = Path("first.qv"), rest = Path("rest.qv");
  const QVNET_HANDLE h = QVNET_DownloadByRecordFile(login, &e, first.c_str(), &PosRecorder::Pos, pos.User());
  ASSERT_NE(h, 0);
  ASSERT_TRUE(pos.WaitDone(200));
  EXPECT_TRUE(QVNET_StopDownload(h));
  const size_t n = pos.Calls().size();
  // Reports come from the channel's callback; the channel is closed, so none can follow.
  EXPECT_EQ(qvsim::open_channels(chan_playback), 0);
  EXPECT_EQ(pos.Calls().size(), n);  // no callback after the stop returned
  EXPECT_EQ(pos.Ends(), 0);
  const std::vector<uint8_t> got = ReadFile(first);
  const std::vector<uint8_t> whole = qvsim::recording_bytes(qvsim::record_index(device, 0)[0]);
  ASSERT_GT(got.size(), 0u);
  ASSERT_LT(got.size(), whole.size());
  // What was written before the stop has to be an exact prefix, or its length could not serve as
  // the place to resume from.
  EXPECT_TRUE(std::equal(got.begin(), got.end(), whole.begin()));

  qvsim::set_playback_pace(device, qvsim::PlaybackPace());
  const uint32_t offset = static_cast<uint32_t>(got.size());
  // A resumption is asked for through the entry: the first four bytes of its file name are
  // overwritten with the byte offset to start at, in host byte order.
  std::memcpy(e.filename, &offset, sizeof offset);
  PosRecorder pos2;
  const QVNET_HANDLE h2 = QVNET_DownloadByRecordFile(login, &e, rest.c_str(), &PosRecorder::Pos, pos2.User());
  ASSERT_NE(h2, 0);
  ASSERT_TRUE(pos2.WaitEnd());
  const std::vector<uint8_t> tail = ReadFile(rest);
  EXPECT_TRUE(tail == std::vector<uint8_t>(whole.begin() + offset, whole.end()));
  // The offset is rounded down to whole kilobytes. 300000 bytes shift to 292, which would leave a
  // total of 3708.
  EXPECT_EQ(pos2.Calls()[0].first, 4000u - (offset >> 10));  // total = size - offset
  EXPECT_TRUE(QVNET_StopDownload(h2));
}

TEST_F(DownloadTest, AFullDiskIsReportedPerChunkAndTheDownloadGoesOn) {
  QVNET_RECORDFILE_INFO e = OneFile(4, 400);
  PosRecorder pos;
  // On Linux this device can be opened, but writes to it fail with ENOSPC, which gives a full disk
  // without filling one.
  const QVNET_HANDLE h = QVNET_DownloadByRecordFile(login, &e, "/dev/full", &PosRecorder::Pos, pos.User());
  ASSERT_NE(h, 0) << std::hex << QVNET_GetLastError();
  ASSERT_TRUE(pos.WaitEnd());
  int full = 0;
  for (auto& c : pos.Calls()) full += c.second == kFull;
  // No exact number is asked for here; the tests with replaced file calls count the reports.
  EXPECT_GT(full, 0);
  EXPECT_EQ(pos.Ends(), 1);
  struct stat st;
  ASSERT_EQ(stat("/dev/full", &st), 0);  // never unlinked
  EXPECT_TRUE(S_ISCHR(st.st_mode));
  EXPECT_TRUE(QVNET_StopDownload(h));
}

// File calls that fail as a test says: writeFailCount writes from the n-th on (one
// when the count is 0), any flush, the close.
struct FailingOps {
  // Static because the hook takes plain function pointers with no user data, and atomic because
  // the library calls them from its own threads while the test sets them.
  static std::atomic<int> writeFailAt, writeFailCount, writeErrno, flushErrno, closeErrno, writes;
  static size_t Write(const void* d, size_t s, size_t c, FILE* f) {
    const int n = ++writes;
    // With writeFailAt 3 and a count of 1 just the third write fails; with a count of 3 the third,
    // fourth and fifth do. A writeFailAt of 0 turns this off.
    if (writeFailAt > 0 && n >= writeFailAt && n < writeFailAt + std::max(1, writeFailCount.load())) {
      // A writeErrno of 0 stands for a short write that gives no reason, which has to be reported
      // all the same.
      errno = writeErrno;
      return 0;
    }
    return std::fwrite(d, s, c, f);
  }
  static int Flush(FILE* f) {
    if (flushErrno != 0) {
      errno = flushErrno;
      return EOF;
    }
    return std::fflush(f);
  }
  static int Close(FILE* f) {
    // The file is really closed before the failure is claimed, so the descriptor does not leak and
    // the data written so far is kept.
    std::fclose(f);
    if (closeErrno != 0) {
      errno = closeErrno;
      return EOF;
    }
    return 0;
  }
};
std::atomic<int> FailingOps::writeFailAt{0}, FailingOps::writeFailCount{0}, FailingOps::writeErrno{0},
    FailingOps::flushErrno{0}, FailingOps::closeErrno{0}, FailingOps::writes{0};

// Every chunk the file refused is reported, whatever the reason: the report is the
// host's one sign that the file lacks data.
TEST_F(DownloadTest, EveryRefusedWriteFlushOrCloseIsReportedWhateverTheReason) {
  struct Case {
    const char* name;
    int writeFailAt, writeFailCount, writeErrno, flushErrno, closeErrno;
    // How many kFull reports the case must produce: one for each failed call, so three refused
    // writes give three.
    int refusedReports;
  } cases[] = {
      {"nothing fails", 0, 0, 0, 0, 0, 0},
      {"write ENOSPC", 3, 1, ENOSPC, 0, 0, 1},
      {"write EDQUOT", 3, 1, EDQUOT, 0, 0, 1},
      {"write EIO", 3, 1, EIO, 0, 0, 1},
      {"write EFBIG", 3, 1, EFBIG, 0, 0, 1},
      {"write EROFS", 3, 1, EROFS, 0, 0, 1},
      {"write short without an error", 3, 1, 0, 0, 0, 1},
      {"three writes EIO", 3, 3, EIO, 0, 0, 3},
      {"flush ENOSPC", 0, 0, 0, ENOSPC, 0, 1},  // 640 KB in 16 KiB chunks: one 40th write
      {"flush EIO", 0, 0, 0, EIO, 0, 1},
      {"close ENOSPC", 0, 0, 0, 0, ENOSPC, 1},
      {"close EIO", 0, 0, 0, 0, EIO, 1},
  };
  // Static storage keeps the table alive for as long as the hook refers to it.
  static const DownloadFileOps ops{&FailingOps::Write, &FailingOps::Flush, &FailingOps::Close};
  QVNET_RECORDFILE_INFO e = OneFile(4, 640);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The counter and the failure settings are put in place before the table is installed and the
    // download starts, so the third write means the third of this case.
    FailingOps::writes = 0;
    FailingOps::writeFailAt = c.writeFailAt;
    FailingOps::writeFailCount = c.writeFailCount;
    FailingOps::writeErrno = c.writeErrno;
    FailingOps::flushErrno = c.flushErrno;
    FailingOps::closeErrno = c.closeErrno;
    SetDownloadFileOpsForTest(&ops);
    PosRecorder pos;
    const QVNET_HANDLE h = QVNET_DownloadByRecordFile(login, &e, Path("seam.qv").c_str(), &PosRecorder::Pos,
                                                      pos.User());
    ASSERT_NE(h, 0);
    ASSERT_TRUE(pos.WaitEnd());
    int refused = 0;
    for (auto& p : pos.Calls()) refused += p.second == kFull;
    EXPECT_EQ(refused, c.refusedReports);
    EXPECT_EQ(pos.Ends(), 1) << "the download goes on to its end";
    EXPECT_TRUE(QVNET_StopDownload(h));
    SetDownloadFileOpsForTest(nullptr);
  }
}

// A host that stops its download from the full-disk report: the stop succeeds and
// the record it freed is used no more (no further report, nothing left listed).
TEST_F(DownloadTest, AStopFromTheFullDiskReportEndsTheDownloadThere) {
  // Stops the download from within its own report, then counts whatever is still delivered once
  // that stop has returned.
  struct StopOnFull {
    std::mutex m;
    std::condition_variable cv;
    bool stopped = false;
    QVNET_BOOL result = FALSE;
    int after = 0;
    static void QVNET_CALL Pos(QVNET_HANDLE h, uint32_t, uint32_t done, QVNET_USER user) {
      auto* r = reinterpret_cast<StopOnFull*>(user);
      {
        std::lock_guard<std::mutex> lock(r->m);
        // Reached just when a report comes after the stop, for example an end report following the
        // failed close.
        if (r->stopped) {
          ++r->after;
          return;
        }
      }
      if (done != kFull) return;
      // Called without the lock: a stop that waits for another report to finish would deadlock if
      // that report needed the same mutex.
      const QVNET_BOOL result = QVNET_StopDownload(h);
      // Told under the lock: the test frees the recorder once it saw the stop.
      std::lock_guard<std::mutex> lock(r->m);
      r->stopped = true;
      r->result = result;
      r->cv.notify_all();
    }
  };
  struct Case {
    const char* name;
    // The first case fails the third write, in mid-stream. The second fails the final close, when
    // the library is already finishing the download.
    int writeFailAt, closeErrno;
  } cases[] = {
      {"a chunk the disk refused", 3, 0},
      {"the close at the end", 0, ENOSPC},
  };
  static const DownloadFileOps ops{&FailingOps::Write, &FailingOps::Flush, &FailingOps::Close};
  QVNET_RECORDFILE_INFO e = OneFile(4, 640);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FailingOps::writes = 0;
    FailingOps::writeFailAt = c.writeFailAt;
    FailingOps::writeFailCount = 1;
    FailingOps::writeErrno = ENOSPC;
    FailingOps::flushErrno = 0;
    FailingOps::closeErrno = c.closeErrno;
    SetDownloadFileOpsForTest(&ops);
    StopOnFull r;
    const QVNET_HANDLE h = QVNET_DownloadByRecordFile(login, &e, Path("stop.qv").c_str(), &StopOnFull::Pos,
                                                      reinterpret_cast<QVNET_USER>(&r));
    ASSERT_NE(h, 0);
    {
      std::unique_lock<std::mutex> lock(r.m);
      ASSERT_TRUE(r.cv.wait_for(lock, std::chrono::seconds(20), [&] { return r.stopped; }));
      EXPECT_TRUE(r.result);
      EXPECT_EQ(r.after, 0);
    }
    // The stop made inside the callback has removed the record, so stopping it again must fail.
    EXPECT_EQ(GetManager().m_pSearchRecord->GetDownloadCount(), 0u);
    EXPECT_FALSE(QVNET_StopDownload(h));
    SetDownloadFileOpsForTest(nullptr);
  }
}

TEST_F(DownloadTest, OneLoginsFileModeAppliesToLaterDownloadsOfEveryDevice) {
  const qvsim::DeviceId other = AddDevice(5051, "QVSIM-DVR-0002");
  const LoginHandle login2 = Login(other);
  ASSERT_NE(login2, 0);
  QVNET_RECORDFILE_INFO e = OneFile(4, 300);
  // The same entry as on the first device, so both downloads can be compared with the bytes of one
  // recording.
  qvsim::set_record_index(other, 0, {Rec(RT(2026, 3, 1, 8), 4, 300)});
  const std::vector<uint8_t> whole = qvsim::recording_bytes(qvsim::record_index(device, 0)[0]);
  // Login 0 is refused even though the mode is not kept per login.
  EXPECT_FALSE(QVNET_SetDownloadFileMode(0, 1));
  // Set through the first login alone, yet the download on the second login below must come out in
  // mode 1 too.
  EXPECT_TRUE(QVNET_SetDownloadFileMode(login, 1));
  PosRecorder p1, p2;
  const std::string f1 = Path("a.raw"), f2 = Path("b.raw");
  const QVNET_HANDLE h1 = QVNET_DownloadByRecordFile(login, &e, f1.c_str(), &PosRecorder::Pos, p1.User());
  const QVNET_HANDLE h2 = QVNET_DownloadByRecordFile(login2, &e, f2.c_str(), &PosRecorder::Pos, p2.User());
  ASSERT_NE(h1, 0);
  ASSERT_NE(h2, 0);
  ASSERT_TRUE(p1.WaitEnd());
  ASSERT_TRUE(p2.WaitEnd());
  const std::vector<uint8_t> video = VideoPayloads(whole);
  ASSERT_FALSE(video.empty());
  EXPECT_TRUE(ReadFile(f1) == video);  // two mode-1 downloads at once, each its own stream
  EXPECT_TRUE(ReadFile(f2) == video);
  EXPECT_TRUE(QVNET_StopDownload(h1));
  EXPECT_TRUE(QVNET_StopDownload(h2));
  // Reset through the other login, which shows the sharing in the opposite direction and leaves
  // mode 0 for the tests that follow.
  EXPECT_TRUE(QVNET_SetDownloadFileMode(login2, 0));
  PosRecorder p3;
  const QVNET_HANDLE h3 = QVNET_DownloadByRecordFile(login, &e, f1.c_str(), &PosRecorder::Pos, p3.User());
  ASSERT_TRUE(p3.WaitEnd());
  EXPECT_TRUE(ReadFile(f1) == whole);
  EXPECT_TRUE(QVNET_StopDownload(h3));
  EXPECT_TRUE(QVNET_Logout(login2));
}

TEST_F(DownloadTest, LogoutAndCleanupCloseDownloadsWithoutAReport) {
  for (bool cleanup : {false, true}) {
    SCOPED_TRACE(cleanup ? "clean-up" : "logout");
    QVNET_RECORDFILE_INFO e = OneFile(20, 4000);
    qvsim::PlaybackPace pace;
    pace.speed = 1;
    qvsim::set_playback_pace(device, pace);
    PosRecorder pos;
    const QVNET_HANDLE h = QVNET_DownloadByRecordFile(login, &e, Path("x.qv").c_str(), &PosRecorder::Pos,
                                                      pos.User());
    ASSERT_NE(h, 0);
    // Data must be flowing first; otherwise the logout would meet a download that had not begun to
    // report.
    ASSERT_TRUE(pos.WaitDone(50));
    if (cleanup) {
      Stop();
    } else {
      EXPECT_TRUE(QVNET_Logout(login));
    }
    const size_t n = pos.Calls().size();
    EXPECT_EQ(qvsim::open_channels(chan_playback), 0) << "a channel that could still report";
    EXPECT_EQ(pos.Calls().size(), n);
    // A download closed by a logout or clean-up gets no end report, whereas an upload ended that
    // way reports its end once.
    EXPECT_EQ(pos.Ends(), 0);
    EXPECT_EQ(Module().GetDownloadCount(), 0u);
    EXPECT_FALSE(QVNET_StopDownload(h));
    // The clean-up stopped the library, so it has to be started again before the login that the
    // rest of the test and the tear-down need.
    if (cleanup) {
      ASSERT_TRUE(QVNET_Init(nullptr, 0));
    }
    login = Login(device);
    ASSERT_NE(login, 0);
  }
}

TEST_F(DownloadTest, ExAsksForTheHostsNameAndNeedsRecordDownload) {
  QVNET_RECORDFILE_INFO e = OneFile(4, 100);
  char name[128] = "host-name.dav";
  // Taken before the first call and compared at the end, so a reference kept by the successful or
  // by either refused call would show.
  const int before = qvsim::refs(LoginToDevice(login));
  const QVNET_HANDLE h = QVNET_DownloadByRecordFileEx(login, &e, Path("ex.qv").c_str(), nullptr, name, 0);
  ASSERT_NE(h, 0) << std::hex << QVNET_GetLastError();
  // The host's name goes to the device, but the caller's entry keeps its own file name.
  EXPECT_STREQ(e.filename, "rec.qv");
  EXPECT_EQ(qvsim::playback_calls(Chan(h))[0].name, "host-name.dav");
  EXPECT_TRUE(QVNET_StopDownload(h));
  EXPECT_EQ(QVNET_DownloadByRecordFileEx(login, &e, Path("ex.qv").c_str(), nullptr, nullptr, 0), 0);
  EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_INVALID_ARG);
  // After this change of the device's abilities the same call that succeeded above must be refused
  // as unsupported.
  qvsim::json_put_config(device, "DEVICE_ENABLE", "{\"szEn\":[\"RC_DOWN\"],\"dwEnMask\":[2]}");
  EXPECT_EQ(QVNET_DownloadByRecordFileEx(login, &e, Path("ex.qv").c_str(), nullptr, name, 0), 0);
  EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_UNSUPPORTED);
  EXPECT_STREQ(e.filename, "rec.qv");
  EXPECT_EQ(qvsim::refs(LoginToDevice(login)), before);
}

// ---- The mode-1 pass on crafted chunks, straight through the data callback.

std::vector<uint8_t> Frame(uint32_t type, const std::vector<uint8_t>& payload) {
  CFramePack pack;
  pack.SetFrameInfo(0, type, kFrameCheckNone);
  int len = 0;
  // Called without an output buffer to learn the frame's length; the second call packs into a
  // buffer of exactly that size.
  pack.PackFrameAt(payload.data(), static_cast<int>(payload.size()), nullptr, &len, 0);
  std::vector<uint8_t> out(static_cast<size_t>(len));
  EXPECT_EQ(pack.PackFrameAt(payload.data(), static_cast<int>(payload.size()), out.data(), &len, 0), len);
  return out;
}
std::vector<uint8_t> Payload(size_t n, uint8_t seed) {
  std::vector<uint8_t> p(n);
  // The values wrap at 256 and repeat only after 256 bytes, because 7 is odd. A payload that is
  // shifted or cut therefore differs: seed 3 begins 3, 10, 17.
  for (size_t i = 0; i < n; ++i) p[i] = static_cast<uint8_t>(seed + i * 7);
  return p;
}

// Needs no device and no login. Each record has its own splitter and output file, and Feed plays
// the part of the network by passing chunks of any size to the callback.
class DownloadPassTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/qvpassXXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir = tmpl;
  }
  void TearDown() override {
    const std::string cmd = "rm -rf '" + dir + "'";
    EXPECT_EQ(std::system(cmd.c_str()), 0);
  }
  // A mode-1 record writing into its own file.
  std::unique_ptr<CDownloadInfo> Record(const char* name) {
    auto info = std::make_unique<CDownloadInfo>();
    info->m_dwFileMode = 1;
    // The splitter keeps unfinished frames between chunks, so it belongs to one record and cannot
    // be shared.
    EXPECT_EQ(CreateFrameSplitter(&info->m_pSplitter), kFrameSplitterOk);
    info->m_strPath = dir + "/" + name;
    info->m_pFile = std::fopen(info->m_strPath.c_str(), "wb");
    EXPECT_NE(info->m_pFile, nullptr);
    return info;
  }
  int32_t Feed(CDownloadInfo* info, const std::vector<uint8_t>& chunk, size_t from = 0, size_t n = SIZE_MAX) {
    // Cuts the request to what remains, so the default means the rest of the chunk. from must not
    // exceed the chunk's size, or the subtraction would wrap.
    n = std::min(n, chunk.size() - from);
    return CSearchRecordAndPlayBack::DownloadDataCallBack(fakeChannel(), chunk.data() + from,
                                                          static_cast<int32_t>(n), 0, info);
  }
  std::vector<uint8_t> Written(std::unique_ptr<CDownloadInfo>& info) {
    // The data may still sit in the stdio buffer, and ReadFile opens the path anew, so it has to
    // be flushed first.
    std::fflush(info->m_pFile);
    return ReadFile(info->m_strPath);
  }
  static qvdvr_chan* fakeChannel() {
    // A zeroed channel is enough here because the callback finds its state through the record
    // passed as user data.
    static qvdvr_chan c{};
    return &c;
  }
  std::string dir;
};

TEST_F(DownloadPassTest, WritesOnlyVideoPayloadsAndHalfAFrameNothing) {
  auto info = Record("av.raw");
  const std::vector<uint8_t> video = Payload(1000, 3), audio = Payload(320, 9);
  std::vector<uint8_t> chunk = Frame(kFrameTypeAudio, audio);
  const std::vector<uint8_t> v = Frame(kFrameTypeVideoI, video);
  chunk.insert(chunk.end(), v.begin(), v.end());
  EXPECT_EQ(Feed(info.get(), chunk), 1);
  EXPECT_TRUE(Written(info) == video);
  // The count is the chunk's size, audio and headers included, and not the 1000 bytes written.
  EXPECT_EQ(info->m_qwDone.load(), chunk.size());  // counted as received: the output fit the chunk
  // Half a frame: nothing written, nothing counted; the other half completes it.
  const std::vector<uint8_t> p = Frame(kFrameTypeVideoP, Payload(500, 1));
  EXPECT_EQ(Feed(info.get(), p, 0, p.size() / 2), 1);
  EXPECT_EQ(Written(info).size(), video.size());
  // A chunk that completes no frame writes nothing and so moves the position by nothing.
  EXPECT_EQ(info->m_qwDone.load(), chunk.size());
  EXPECT_EQ(Feed(info.get(), p, p.size() / 2), 1);
  EXPECT_EQ(Written(info).size(), video.size() + 500);
}

TEST_F(DownloadPassTest, AVideoPayloadFollowedByOtherFramesInTheChunkIsKeptWhole) {
  auto info = Record("va.raw");
  const std::vector<uint8_t> v1 = Payload(700, 4), v2 = Payload(900, 6);
  std::vector<uint8_t> chunk = Frame(kFrameTypeVideoI, v1);
  for (const auto& f : {Frame(kFrameTypeAudio, Payload(320, 9)), Frame(kFrameTypeVideoP, v2),
                        Frame(kFrameTypeAudio, Payload(320, 1))})
    chunk.insert(chunk.end(), f.begin(), f.end());
  EXPECT_EQ(Feed(info.get(), chunk), 1);
  // Both video payloads in their order, 700 + 900 bytes, although audio frames stand between and
  // after them.
  std::vector<uint8_t> expected = v1;
  expected.insert(expected.end(), v2.begin(), v2.end());
  EXPECT_TRUE(Written(info) == expected);
}

TEST_F(DownloadPassTest, ALargeIFrameIsWrittenWholeWhateverItsSize) {
  auto info = Record("big.raw");
  const std::vector<uint8_t> big = Payload(300 * 1024, 5);
  const std::vector<uint8_t> f = Frame(kFrameTypeVideoI, big);
  // The frame is slightly over 307200 bytes, so it takes nineteen calls of at most 16384 bytes,
  // and the payload appears with the last.
  for (size_t at = 0; at < f.size(); at += 16384) EXPECT_EQ(Feed(info.get(), f, at, 16384), 1);
  EXPECT_TRUE(Written(info) == big);
  // Counted: nothing for the chunks that held part of it, the output for the last one.
  EXPECT_EQ(info->m_qwDone.load(), big.size());
}

TEST_F(DownloadPassTest, ACraftedExtensionLengthNeverMakesAPayloadNegative) {
  auto info = Record("ext.raw");
  std::vector<uint8_t> f = Frame(kFrameTypeVideoI, Payload(40, 2));
  // The payload size is the frame length less 32 and less the extension: with a length of 72 that
  // would be 72 - 32 - 255 = -215.
  f[22] = 0xFF;  // more extension bytes than the frame holds
  uint32_t sum = 0;
  for (int i = 0; i < 23; ++i) sum += f[static_cast<size_t>(i)];
  // Byte 23 is the sum of the 23 bytes before it, modulo 256. It is made to match again so that
  // the header passes and the extension length itself is put to the test.
  f[23] = static_cast<uint8_t>(sum);
  const std::vector<uint8_t> good = Frame(kFrameTypeVideoP, Payload(64, 8));
  f.insert(f.end(), good.begin(), good.end());
  EXPECT_EQ(Feed(info.get(), f), 1);
  const std::vector<uint8_t> out = Written(info);
  // Only a bound is checked: a negative size taken as unsigned would write far more than went in.
  EXPECT_LE(out.size(), f.size());
}

TEST_F(DownloadPassTest, TwoDownloadsKeepTheirStreamsApart) {
  auto a = Record("a.raw"), b = Record("b.raw");
  const std::vector<uint8_t> pa = Payload(3000, 1), pb = Payload(2000, 77);
  const std::vector<uint8_t> fa = Frame(kFrameTypeVideoI, pa), fb = Frame(kFrameTypeVideoI, pb);
  // The two frames arrive in alternating pieces. With shared splitter state the start of one would
  // be completed with bytes of the other.
  Feed(a.get(), fa, 0, 1000);
  Feed(b.get(), fb, 0, 700);
  Feed(a.get(), fa, 1000);
  Feed(b.get(), fb, 700);
  EXPECT_TRUE(Written(a) == pa);
  EXPECT_TRUE(Written(b) == pb);
}

}  // namespace
}  // namespace playtest

namespace playtest {
namespace {

// Downloads stopped from other threads while data flows, and their device logging out
// meanwhile: every record is freed once, no callback outlives its stop.
TEST_F(DownloadTest, StopsFromThreadsWhileDataFlowsAndTheDeviceLogsOut) {
  QVNET_RECORDFILE_INFO e = OneFile(20, 4000);
  std::vector<QVNET_HANDLE> hs;
  // Held by pointer, because the running downloads keep each recorder's address while this vector
  // grows.
  std::vector<std::unique_ptr<PosRecorder>> recs;
  for (int i = 0; i < 6; ++i) {
    recs.push_back(std::make_unique<PosRecorder>());
    const std::string p = Path(("s" + std::to_string(i)).c_str());
    const QVNET_HANDLE h = QVNET_DownloadByRecordFile(login, &e, p.c_str(), &PosRecorder::Pos, recs.back()->User());
    ASSERT_NE(h, 0);
    hs.push_back(h);
  }
  // Each download has reported some data before the race begins, so the stops meet live streams.
  for (auto& r : recs) ASSERT_TRUE(r->WaitDone(1));
  std::vector<std::thread> threads;
  // Threads stop downloads 0, 2 and 4; numbers 1, 3 and 5 are left for the logout to close. Either
  // side may reach a record first, so the results of the stops are not checked.
  for (size_t i = 0; i < hs.size(); i += 2)
    threads.emplace_back([&, i] { QVNET_StopDownload(hs[i]); });
  threads.emplace_back([&] { QVNET_Logout(login); });
  for (auto& t : threads) t.join();
  EXPECT_EQ(Module().GetDownloadCount(), 0u);
  std::vector<size_t> n;
  // Counted after the threads have joined; a higher number below would mean a callback came after
  // its download was gone.
  for (auto& r : recs) n.push_back(r->Calls().size());
  EXPECT_EQ(qvsim::open_channels(chan_playback), 0) << "a channel that could still report";
  for (size_t i = 0; i < recs.size(); ++i) EXPECT_EQ(recs[i]->Calls().size(), n[i]);
  // The logout used up the fixture's login, so a new one is made for the tear-down.
  login = Login(device);
  ASSERT_NE(login, 0);
}

}  // namespace
}  // namespace playtest
