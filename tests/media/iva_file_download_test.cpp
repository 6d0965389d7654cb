// The analytics file download through the public API against the stand-in's file
// channel: the numbered files of a transfer, the directory made before the first
// write, chunks that name no file or come without header, progress per transfer, the
// end closing the channel, refusals, and logout closing a transfer still running.
#include <cstring>
#include <fstream>
#include <string>

#include "media/iva_file_download.h"
#include "media/iva_files_fixture.h"
#include "platform/debug_output.h"
#include "qvdvr/qvdvr_iva_download_sim.h"
#include "qvdvr/qvdvr_snapshot_sim.h"

namespace playtest {
namespace {

using qvsim::Bytes;

Bytes Pattern(size_t n, uint8_t seed) {
  Bytes b(n);
  for (size_t i = 0; i < n; ++i) b[i] = static_cast<uint8_t>(seed + i * 13);
  return b;
}

QVNET_IVA_DOWNLOAD_REQUEST Request(uint32_t p1, uint32_t p2 = 0) {
  QVNET_IVA_DOWNLOAD_REQUEST r;
  std::memset(&r, 0xEE, sizeof r);  // words the device never reads
  r.dwParam1 = p1;
  r.dwParam2 = p2;
  return r;
}

class IvaFileDownloadTest : public TempFolderTest {
 protected:
  // A transfer of one file whose end never comes, started and delivered up to its
  // last chunk with the channel still open: its handle, or 0.
  QVNET_HANDLE StartUnfinished(uint32_t number, uint32_t kind, const Bytes& content, PositionRecorder& pos) {
    auto chunks = qvsim::make_iva_transfer({{number, kind, content}}, 1000);
    chunks.pop_back();
    chunks.back().state = 0;
    qvsim::push_iva_transfer(device, chunks);
    const QVNET_IVA_DOWNLOAD_REQUEST req = Request(1);
    const QVNET_HANDLE h = QVNET_IVA_DownloadFile(login, dir.c_str(), &req, &PositionRecorder::Pos, pos.User());
    if (h == 0 || !pos.Wait(chunks.size()) || qvsim::open_channels(chan_iva_download) != 1) return 0;
    return h;
  }
  // Waits until the transfer's channel is closed and its record freed.
  static bool WaitClosed() {
    return WaitFor([] {
      return qvsim::open_channels(chan_iva_download) == 0 && Module().GetIvaTransferCount() == 0;
    });
  }
};

TEST_F(IvaFileDownloadTest, OneClipAndItsPicturesBecomeThreeNumberedFiles) {
  const Bytes clip = Pattern(40000, 1), picture = qvsim::make_jpeg(176, 144, 7), before = Pattern(900, 9);
  const auto chunks = qvsim::make_iva_transfer({{1, 2, clip}, {1, 1, picture}, {1, 0, before}}, 16384);
  qvsim::push_iva_transfer(device, chunks);
  PositionRecorder pos;
  const QVNET_IVA_DOWNLOAD_REQUEST req = Request(77, 88);
  const QVNET_HANDLE h = QVNET_IVA_DownloadFile(login, dir.c_str(), &req, &PositionRecorder::Pos, pos.User());
  ASSERT_NE(h, 0) << std::hex << QVNET_GetLastError();
  ASSERT_TRUE(pos.Wait(chunks.size()));
  ASSERT_TRUE(WaitClosed());

  EXPECT_EQ(ReadAll(dir + "/1.yav"), clip);
  EXPECT_EQ(ReadAll(dir + "/1.jpg"), picture);
  EXPECT_EQ(ReadAll(dir + "/1_p.jpg"), before);
  const uint32_t total = static_cast<uint32_t>(clip.size() + picture.size() + before.size());
  const auto calls = pos.Calls();
  ASSERT_EQ(calls.size(), chunks.size());
  uint32_t done = 0;
  for (size_t i = 0; i + 1 < calls.size(); ++i) {
    done += static_cast<uint32_t>(chunks[i].data.size());
    EXPECT_EQ(calls[i].handle, h);
    EXPECT_EQ(calls[i].done, done) << i;
    EXPECT_EQ(calls[i].total, total) << i;
  }
  EXPECT_EQ(calls.back().total, total);
  EXPECT_EQ(calls.back().done, total);

  // The device reads the request's words 20 and 24; the block's other words are its own.
  const auto requests = qvsim::iva_transfer_requests(device);
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].param1, 77u);
  EXPECT_EQ(requests[0].param2, 88u);
  EXPECT_EQ(requests[0].flag, 2u);
  EXPECT_EQ(requests[0].first_words[0], 0u);
  EXPECT_EQ(requests[0].first_words[1], 0u);
  EXPECT_EQ(requests[0].reserved12, 0u);
}

TEST_F(IvaFileDownloadTest, StoredAlarmSendsEveryClipAndPicture) {
  const qvsim::StoredAlarm alarm = qvsim::make_iva_alarm(31, 300, 26, RT(2026, 5, 6, 7, 8, 9), 2, 2, 2, 8);
  qvsim::store_iva_alarm(device, alarm);
  PositionRecorder pos;
  const QVNET_IVA_DOWNLOAD_REQUEST req = Request(31);
  ASSERT_NE(QVNET_IVA_DownloadFile(login, dir.c_str(), &req, &PositionRecorder::Pos, pos.User()), 0);
  ASSERT_TRUE(WaitClosed());
  // Items in order: pictures before the alarm (0, 1), pictures (2, 3), clips (4, 5).
  EXPECT_EQ(ReadAll(dir + "/1_p.jpg"), alarm.items[0].content);
  EXPECT_EQ(ReadAll(dir + "/2_p.jpg"), alarm.items[1].content);
  EXPECT_EQ(ReadAll(dir + "/1.jpg"), alarm.items[2].content);
  EXPECT_EQ(ReadAll(dir + "/2.jpg"), alarm.items[3].content);
  EXPECT_EQ(ReadAll(dir + "/1.yav"), alarm.items[4].content);
  EXPECT_EQ(ReadAll(dir + "/2.yav"), alarm.items[5].content);
  const auto calls = pos.Calls();
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls.back().done, calls.back().total);
}

TEST_F(IvaFileDownloadTest, MissingLevelsAreMadeBeforeTheFirstWrite) {
  // Two levels below an existing directory: nothing of the first chunk is lost.
  const std::string target = dir + "/middle/alarm";
  const Bytes clip = Pattern(50000, 3);
  qvsim::push_iva_transfer(device, qvsim::make_iva_transfer({{2, 2, clip}}, 10000));
  PositionRecorder pos;
  const QVNET_IVA_DOWNLOAD_REQUEST req = Request(1);
  ASSERT_NE(QVNET_IVA_DownloadFile(login, target.c_str(), &req, &PositionRecorder::Pos, pos.User()), 0);
  ASSERT_TRUE(WaitClosed());
  EXPECT_EQ(ReadAll(target + "/2.yav"), clip);
}

TEST_F(IvaFileDownloadTest, DirectoryThatCannotBeMadeWritesNothingAndSaysSo) {
  // A regular file where a level should be.
  { std::ofstream(dir + "/plain") << "x"; }
  const std::string target = dir + "/plain/alarm";
  QvDebugCapture debug;
  qvsim::push_iva_transfer(device, qvsim::make_iva_transfer({{1, 1, Pattern(100, 1)}}));
  PositionRecorder pos;
  const QVNET_IVA_DOWNLOAD_REQUEST req = Request(1);
  ASSERT_NE(QVNET_IVA_DownloadFile(login, target.c_str(), &req, &PositionRecorder::Pos, pos.User()), 0);
  ASSERT_TRUE(WaitClosed());
  EXPECT_FALSE(Exists(target));
  EXPECT_TRUE(debug.Has("\xb2\xbb\xc4\xdc\xb4\xb4\xbd\xa8\xc4\xbf\xc2\xbc"));
  // Progress goes on regardless.
  const auto calls = pos.Calls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls.back().done, 100u);
}

TEST_F(IvaFileDownloadTest, ChunksNamingNoFileAreCountedButNotWritten) {
  std::vector<qvsim::IvaTransferChunk> chunks;
  auto chunk = [](uint32_t number, uint32_t kind, uint32_t state, size_t n, bool header = true) {
    qvsim::IvaTransferChunk k;
    k.header = header;
    k.number = number;
    k.kind = kind;
    k.state = state;
    k.total = 1000;
    k.data = Pattern(n, static_cast<uint8_t>(number * 16 + kind));
    return k;
  };
  chunks.push_back(chunk(5, 2, 1, 100));      // number 5: counted, not written
  chunks.push_back(chunk(0, 2, 1, 100));      // number 0 likewise
  chunks.push_back(chunk(1, 3, 1, 100));      // kind 3: no file kind
  chunks.push_back(chunk(1, 2, 0, 50, false));  // no header: skipped, not counted
  chunks.push_back(chunk(4, 1, 1, 200));      // written as 4.jpg
  chunks.push_back(chunk(0, 0, 2, 0));
  qvsim::push_iva_transfer(device, chunks);
  PositionRecorder pos;
  const QVNET_IVA_DOWNLOAD_REQUEST req = Request(1);
  ASSERT_NE(QVNET_IVA_DownloadFile(login, dir.c_str(), &req, &PositionRecorder::Pos, pos.User()), 0);
  ASSERT_TRUE(WaitClosed());
  EXPECT_EQ(ReadAll(dir + "/4.jpg"), chunks[4].data);
  for (const char* name : {"5.yav", "0.yav", "1.yav", "1.jpg"}) EXPECT_FALSE(Exists(dir + "/" + name)) << name;
  const auto calls = pos.Calls();
  ASSERT_EQ(calls.size(), 5u);  // one per chunk with a header
  const uint32_t done[] = {100, 200, 300, 500, 500};
  for (size_t i = 0; i < calls.size(); ++i) EXPECT_EQ(calls[i].done, done[i]) << i;
  EXPECT_EQ(calls.back().total, 500u);  // the end reports what was counted
}

TEST_F(IvaFileDownloadTest, EachTransferCountsFromZero) {
  PositionRecorder first, second;
  const QVNET_IVA_DOWNLOAD_REQUEST req = Request(1);
  qvsim::push_iva_transfer(device, qvsim::make_iva_transfer({{1, 1, Pattern(3000, 1)}}));
  ASSERT_NE(QVNET_IVA_DownloadFile(login, dir.c_str(), &req, &PositionRecorder::Pos, first.User()), 0);
  ASSERT_TRUE(WaitClosed());
  qvsim::push_iva_transfer(device, qvsim::make_iva_transfer({{2, 1, Pattern(700, 2)}}));
  ASSERT_NE(QVNET_IVA_DownloadFile(login, dir.c_str(), &req, &PositionRecorder::Pos, second.User()), 0);
  ASSERT_TRUE(WaitClosed());
  const auto calls = second.Calls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].done, 700u);
  EXPECT_EQ(calls[0].total, 700u);
  EXPECT_EQ(calls[1].done, 700u);
  EXPECT_EQ(ReadAll(dir + "/2.jpg"), Pattern(700, 2));
}

TEST_F(IvaFileDownloadTest, RefusedStarts) {
  const QVNET_IVA_DOWNLOAD_REQUEST req = Request(1);
  const std::string longest(259, 'd'), tooLong(260, 'd');
  struct Case {
    const char* what;
    QVNET_HANDLE login;
    const char* directory;
    const QVNET_IVA_DOWNLOAD_REQUEST* request;
    bool refuse;
    uint32_t error;
  };
  const Case cases[] = {
      {"null directory", login, nullptr, &req, false, QVNET_ERROR_INVALID_ARG},
      {"null request", login, dir.c_str(), nullptr, false, QVNET_ERROR_INVALID_ARG},
      {"260 characters", login, tooLong.c_str(), &req, false, QVNET_ERROR_INVALID_ARG},
      {"login not listed", login + 8, dir.c_str(), &req, false, QVNET_ERROR_INVALID_HANDLE},
      {"channel refused", login, dir.c_str(), &req, true, QVNET_ERROR_OPEN_CHANNEL},
  };
  for (const Case& c : cases) {
    qvsim::set_iva_transfer_refused(device, c.refuse);
    EXPECT_EQ(QVNET_IVA_DownloadFile(c.login, c.directory, c.request, nullptr, 0), 0) << c.what;
    EXPECT_EQ(QVNET_GetLastError(), c.error) << c.what;
    EXPECT_EQ(Module().GetIvaTransferCount(), 0u) << c.what;
  }
  qvsim::set_iva_transfer_refused(device, false);
  // 259 characters are taken; no file name fits after them, so nothing is written.
  qvsim::push_iva_transfer(device, qvsim::make_iva_transfer({{1, 1, Pattern(10, 1)}}));
  EXPECT_NE(QVNET_IVA_DownloadFile(login, longest.c_str(), &req, nullptr, 0), 0);
  ASSERT_TRUE(WaitClosed());
  EXPECT_FALSE(Exists(longest));
}

TEST_F(IvaFileDownloadTest, LogoutClosesATransferStillRunning) {
  PositionRecorder pos;
  ASSERT_NE(StartUnfinished(1, 2, Pattern(5000, 1), pos), 0);
  EXPECT_EQ(Module().GetIvaTransferCount(), 1u);
  EXPECT_TRUE(QVNET_Logout(login));
  EXPECT_EQ(qvsim::open_channels(chan_iva_download), 0);
  EXPECT_EQ(Module().GetIvaTransferCount(), 0u);
  // What came is in the file (closed by the logout).
  EXPECT_EQ(ReadAll(dir + "/1.yav"), Pattern(5000, 1));
}

}  // namespace
}  // namespace playtest

namespace playtest {
namespace {

TEST_F(IvaFileDownloadTest, LogoutFromTheProgressCallback) {
  auto chunks = qvsim::make_iva_transfer({{1, 2, Pattern(8000, 4)}}, 1000);
  qvsim::push_iva_transfer(device, chunks);
  struct Host {
    QVNET_HANDLE login;
    std::atomic<int> calls{0};
    std::atomic<bool> loggedOut{false};
  } host;
  host.login = login;
  auto pos = [](QVNET_HANDLE, uint32_t, uint32_t, QVNET_USER user) {
    auto* h = reinterpret_cast<Host*>(user);
    if (++h->calls == 3) h->loggedOut = QVNET_Logout(h->login) != 0;
  };
  const QVNET_IVA_DOWNLOAD_REQUEST req = Request(1);
  ASSERT_NE(QVNET_IVA_DownloadFile(login, dir.c_str(), &req, pos, reinterpret_cast<QVNET_USER>(&host)), 0);
  ASSERT_TRUE(WaitFor([&] { return host.loggedOut.load(); }));
  EXPECT_TRUE(WaitClosed());
  EXPECT_EQ(host.calls.load(), 3);  // nothing after the logout
  EXPECT_EQ(ReadAll(dir + "/1.yav").size(), 3000u);
}

}  // namespace
}  // namespace playtest

namespace playtest {
namespace {

TEST_F(IvaFileDownloadTest, CleanupClosesTransfersAndTheDownloadStopKnowsNone) {
  PositionRecorder pos;
  const QVNET_HANDLE h = StartUnfinished(3, 1, Pattern(4000, 5), pos);
  ASSERT_NE(h, 0);
  // The download stop takes download handles only.
  EXPECT_FALSE(QVNET_StopDownload(h));
  EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_INVALID_HANDLE);
  EXPECT_EQ(qvsim::open_channels(chan_iva_download), 1);
  while (GetManager().GetInitRefCount() > 0) QVNET_Cleanup();
  EXPECT_EQ(qvsim::open_channels(chan_iva_download), 0);
  EXPECT_EQ(Module().GetIvaTransferCount(), 0u);
  EXPECT_EQ(ReadAll(dir + "/3.jpg"), Pattern(4000, 5));
}

}  // namespace
}  // namespace playtest

namespace playtest {
namespace {

TEST_F(IvaFileDownloadTest, TransfersEndingWhileTheirDeviceLogsOut) {
  // The end closing the channel from the callback races the logout closing it.
  for (int i = 0; i < 20; ++i) {
    SCOPED_TRACE(i);
    qvsim::push_iva_transfer(device, qvsim::make_iva_transfer({{1, 2, Pattern(static_cast<size_t>(i) * 700, 1)}}, 512));
    const LoginHandle l = Login(device);
    ASSERT_NE(l, 0);
    PositionRecorder pos;
    const QVNET_IVA_DOWNLOAD_REQUEST req = Request(1);
    ASSERT_NE(QVNET_IVA_DownloadFile(l, dir.c_str(), &req, &PositionRecorder::Pos, pos.User()), 0);
    std::thread out([l] { QVNET_Logout(l); });
    out.join();
    ASSERT_TRUE(WaitClosed());
  }
}

}  // namespace
}  // namespace playtest
