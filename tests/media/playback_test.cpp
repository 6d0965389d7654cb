// Playback through the public API against the recording stand-in: by file and by
// time, with a window or a data callback, the data callback's answers, the end report,
// the no-data end, every open failure undone, the flow control chain with the player,
// stops from every side and no callback after logout or clean-up.
#include <cstring>
#include <future>

#include "media/playback_fixture.h"
#include "media/video_render.h"

namespace playtest {
namespace {

class PlaybackOpenTest : public PlaybackTest {
 protected:
  // One recording on channel 0, handed out by a search.
  QVNET_RECORDFILE_INFO OneFile(uint32_t seconds, uint32_t kb, int32_t nameOffset = -1) {
    qvsim::RecordEntry e = Rec(RT(2026, 3, 1, 8), seconds, kb);
    e.name_offset = nameOffset;
    qvsim::set_record_index(device, 0, {e});
    const auto found = Search(0, T(2026, 3, 1), T(2026, 3, 2));
    EXPECT_EQ(found.size(), 1u);
    return found.empty() ? QVNET_RECORDFILE_INFO() : found[0];
  }
};

TEST_F(PlaybackOpenTest, ByFileWithoutWindowHandsTheWholeFileToTheHost) {
  QVNET_RECORDFILE_INFO e = OneFile(10, 10240);
  EXPECT_EQ(e.reserved[11], 0xA5);
  PosRecorder pos;
  DataRecorder data;
  const QVNET_HANDLE h = QVNET_PlayBackByRecordFileEx(login, &e, nullptr, &PosRecorder::Pos, pos.User(),
                                                      &DataRecorder::Data, data.User());
  ASSERT_NE(h, 0) << std::hex << QVNET_GetLastError();
  EXPECT_EQ(e.reserved[11], 0x05);  // the high four bits cleared in the caller's entry
  ASSERT_TRUE(pos.WaitEnd());
  const qvsim::Bytes expected = qvsim::recording_bytes(qvsim::record_index(device, 0)[0]);
  EXPECT_EQ(expected.size(), 10240u * 1024u);
  EXPECT_EQ(data.Size(), expected.size());
  {
    std::lock_guard<std::mutex> lock(data.m);
    EXPECT_TRUE(data.bytes == expected);
  }
  const auto calls = pos.Calls();
  ASSERT_FALSE(calls.empty());
  uint32_t last = 0;
  for (auto& c : calls) {
    EXPECT_EQ(c.first, 10240u);
    if (c.second != 0xFFFFFFFFu) {
      EXPECT_GE(c.second, last);
      EXPECT_LT(c.second, 10240u);
      last = c.second;
    }
  }
  EXPECT_EQ(calls.back().second, 0xFFFFFFFFu);
  EXPECT_EQ(pos.Ends(), 1);
  EXPECT_EQ(pos.handle, h);
  const auto opens = qvsim::playback_calls(Chan(h));
  ASSERT_FALSE(opens.empty());
  EXPECT_EQ(opens[0].member, "open");
  EXPECT_EQ(opens[0].arg, 0);  // by file: no continuation
  EXPECT_EQ(opens[0].tag_byte, 0x05);
  // The thread ends; the playback stays until it is stopped.
  ASSERT_TRUE(WaitThreadsEnded());
  EXPECT_EQ(pos.Ends(), 1);
  EXPECT_EQ(Module().GetPlayBackCount(), 1u);
  EXPECT_TRUE(QVNET_StopPlayBack(h));
  EXPECT_FALSE(QVNET_StopPlayBack(h));
  EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_INVALID_HANDLE);
}

TEST_F(PlaybackOpenTest, ByFileInAWindowFeedsThePlayerInPlaybackMode) {
  QVNET_RECORDFILE_INFO e = OneFile(4, 400);
  PosRecorder pos;
  const QVNET_HANDLE h = QVNET_PlayBackByRecordFile(login, &e, Window(), &PosRecorder::Pos, pos.User());
  ASSERT_NE(h, 0) << std::hex << QVNET_GetLastError();
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(QVNET_FastPlayBack(h));  // 16 times as fast
  const int32_t port = Module().GetRenderPortForTest(h);
  ASSERT_GE(port, 0);
  EXPECT_EQ(qvplaysim::port(port).mode, 1);
  EXPECT_EQ(qvplaysim::port(port).speed, 4);
  ASSERT_TRUE(pos.WaitEnd());
  EXPECT_EQ(pos.Ends(), 1);
  EXPECT_EQ(qvplaysim::port(port).bytes_in, 400u * 1024u);
  const qvplaysim::DecodeStats d = qvplaysim::decode_stats(port);
  EXPECT_EQ(d.frame_bytes, 400u * 1024u);
  EXPECT_EQ(d.video_frames, 100u);  // 4 s at 25 frames a second
  EXPECT_TRUE(QVNET_StopPlayBack(h));
}

TEST_F(PlaybackOpenTest, ArgumentRules) {
  QVNET_RECORDFILE_INFO e = OneFile(4, 100);
  DataRecorder data;
  QVNET_DATE_TIME from = T(2026, 3, 1), to = T(2026, 3, 2);
  EXPECT_EQ(QVNET_PlayBackByRecordFile(login, &e, nullptr, nullptr, 0), 0);
  EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_INVALID_ARG);
  EXPECT_EQ(QVNET_PlayBackByRecordFile(login, nullptr, Window(), nullptr, 0), 0);
  EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_INVALID_ARG);
  EXPECT_EQ(QVNET_PlayBackByRecordFileEx(login, &e, nullptr, nullptr, 0, nullptr, 0), 0);
  EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_INVALID_ARG);
  EXPECT_EQ(QVNET_PlayBackByTime(login, 0, &from, &to, nullptr, nullptr, 0), 0);
  EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_INVALID_ARG);
  EXPECT_EQ(QVNET_PlayBackByTimeEx(login, 0, &from, nullptr, nullptr, nullptr, 0, &DataRecorder::Data, 0), 0);
  EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_INVALID_ARG);
  EXPECT_EQ(QVNET_PlayBackByRecordFile(0x7777, &e, Window(), nullptr, 0), 0);
  EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_INVALID_HANDLE);
  QVNET_DATE_TIME empty1 = T(2026, 4, 1), empty2 = T(2026, 4, 2);
  EXPECT_EQ(QVNET_PlayBackByTimeEx(login, 0, &empty1, &empty2, nullptr, nullptr, 0, &DataRecorder::Data,
                                   data.User()),
            0);
  EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_NO_RECORD);
  EXPECT_EQ(Module().GetPlayBackCount(), 0u);
}

TEST_F(PlaybackOpenTest, ByTimeThreeFilesOnOneChannelWithOneEnd) {
  const auto files = Series(RT(2026, 3, 1, 8), 3, 20, 300, 10);
  qvsim::set_record_index(device, 0, files);
  PosRecorder pos;
  DataRecorder data;
  QVNET_DATE_TIME from = T(2026, 3, 1, 7), to = T(2026, 3, 1, 9);
  const QVNET_HANDLE h = QVNET_PlayBackByTimeEx(login, 0, &from, &to, nullptr, &PosRecorder::Pos, pos.User(),
                                                &DataRecorder::Data, data.User());
  ASSERT_NE(h, 0) << std::hex << QVNET_GetLastError();
  ASSERT_TRUE(pos.WaitEnd());
  qvsim::Bytes expected;
  for (const auto& f : qvsim::record_index(device, 0)) {
    const qvsim::Bytes b = qvsim::recording_bytes(f);
    expected.insert(expected.end(), b.begin(), b.end());
  }
  {
    std::lock_guard<std::mutex> lock(data.m);
    EXPECT_TRUE(data.bytes == expected) << data.bytes.size() << " of " << expected.size();
  }
  for (auto& c : pos.Calls()) EXPECT_EQ(c.first, 60u);  // seconds of the three files
  EXPECT_EQ(pos.Ends(), 1);
  EXPECT_EQ(qvsim::calls("open_channel opened") >= 1, true);
  EXPECT_EQ(qvsim::playback_channels(device).size(), 1u);
  int fileRequests = 0;
  for (auto& c : qvsim::playback_calls(Chan(h)))
    if (c.member == "control" && c.arg == 1) {
      ++fileRequests;
      EXPECT_EQ(c.word1, 1u);
    }
  EXPECT_EQ(fileRequests, 2);
  EXPECT_EQ(qvsim::playback_calls(Chan(h))[0].arg, 1);  // the open continues by time
  EXPECT_TRUE(QVNET_StopPlayBack(h));
}

// A stop while the channel's callback asks the device for the next file (at the end of
// the one before): the channel's close waits until the request is over, so the device
// is asked nothing on a channel whose close has begun.
TEST_F(PlaybackOpenTest, AStopWaitsForTheNextFilesRequestUnderWay) {
  qvsim::set_record_index(device, 0, Series(RT(2026, 3, 1, 8), 2, 20, 300, 10));
  DataRecorder data;
  QVNET_DATE_TIME from = T(2026, 3, 1, 7), to = T(2026, 3, 1, 9);
  // The open asks for the first file in its own block: the first control of the
  // channel is the request of the second, which the device holds.
  qvsim::hold_next(device, chan_playback, qvsim::HoldPoint::kControl);
  const QVNET_HANDLE h =
      QVNET_PlayBackByTimeEx(login, 0, &from, &to, nullptr, nullptr, 0, &DataRecorder::Data, data.User());
  ASSERT_NE(h, 0) << std::hex << QVNET_GetLastError();
  ASSERT_TRUE(qvsim::wait_held(10000));
  const int32_t closes = qvsim::calls("close");
  auto stop = std::async(std::launch::async, [h] { return QVNET_StopPlayBack(h); });
  // A close that did not wait would begin now; it is given a while to show itself.
  const bool closeBegan = qvsim::wait_calls("close", closes + 1, 2000);
  qvsim::release_held();
  ASSERT_EQ(stop.wait_for(std::chrono::seconds(20)), std::future_status::ready);
  EXPECT_TRUE(stop.get());
  EXPECT_FALSE(closeBegan) << "the close began while the request of the next file was under way";
  EXPECT_EQ(qvsim::open_channels(chan_playback), 0);
}

TEST_F(PlaybackOpenTest, PositionsByTimeAreSecondsOverTheFileList) {
  CPlayBackInfo info;
  auto add = [&](uint32_t kb, uint32_t seconds) {
    QVNET_RECORDFILE_INFO e;
    std::memset(&e, 0, sizeof e);
    e.size = kb;
    e.starttime = T(2026, 3, 1, 8);
    e.endtime = T(2026, 3, 1, 8 + seconds / 3600, seconds / 60 % 60, seconds % 60);
    info.m_vecFiles.push_back(e);
  };
  EXPECT_EQ(CSearchRecordAndPlayBack::PlayBackKBToSeconds(info, 100), 0u);
  add(1000, 100);
  add(0, 50);
  add(3000000, 7200);  // 3 GB over two hours: the product does not fit 32 bits
  struct Case {
    uint32_t kb, seconds;
  } cases[] = {{0, 0}, {500, 50}, {1000, 100}, {1001, 150}, {1000 + 1500000, 150 + 3600}, {4000000, 7350}};
  for (const Case& c : cases) EXPECT_EQ(CSearchRecordAndPlayBack::PlayBackKBToSeconds(info, c.kb), c.seconds) << c.kb;
  // A recording that ends before it starts counts no seconds.
  QVNET_RECORDFILE_INFO bad = info.m_vecFiles[0];
  std::swap(bad.starttime, bad.endtime);
  info.m_vecFiles.assign(1, bad);
  EXPECT_EQ(CSearchRecordAndPlayBack::PlayBackKBToSeconds(info, 500), 0u);
}

TEST_F(PlaybackOpenTest, DataCallbackAnswersOneZeroAndMinusOne) {
  QVNET_RECORDFILE_INFO e = OneFile(4, 200);
  // 0 three times: the same bytes come again; then taken to the end.
  {
    PosRecorder pos;
    DataRecorder data;
    std::vector<uint32_t> lengths;
    data.answer = [](uint64_t call) { return call <= 3 ? 0 : 1; };
    const QVNET_HANDLE h = QVNET_PlayBackByRecordFileEx(login, &e, nullptr, &PosRecorder::Pos, pos.User(),
                                                        &DataRecorder::Data, data.User());
    ASSERT_NE(h, 0);
    ASSERT_TRUE(pos.WaitEnd());
    EXPECT_EQ(data.Size(), 200u * 1024u);
    EXPECT_EQ(qvsim::playback_stats(Chan(h)).offered_again, 0u);  // the library kept them
    EXPECT_TRUE(QVNET_StopPlayBack(h));
  }
  // -1: the thread stops feeding; no end is reported.
  {
    PosRecorder pos;
    DataRecorder data;
    data.answer = [](uint64_t call) { return call < 5 ? 1 : -1; };
    const QVNET_HANDLE h = QVNET_PlayBackByRecordFileEx(login, &e, nullptr, &PosRecorder::Pos, pos.User(),
                                                        &DataRecorder::Data, data.User());
    ASSERT_NE(h, 0);
    ASSERT_TRUE(data.WaitCalls(5));
    ASSERT_TRUE(WaitThreadsEnded());
    std::lock_guard<std::mutex> lock(data.m);
    EXPECT_EQ(data.calls, 5u);
    EXPECT_EQ(data.bytes.size(), 4u * 1024u);
    EXPECT_EQ(pos.Ends(), 0);
    EXPECT_TRUE(QVNET_StopPlayBack(h));
  }
}

// The device sends the rest of the file and its end while the host's position callback
// runs, at a moment the host had everything that had come: the rest still reaches the
// host before the end is reported.
TEST_F(PlaybackOpenTest, DataThatComesDuringAPositionReportIsHandedOverBeforeTheEnd) {
  QVNET_RECORDFILE_INFO e = OneFile(4, 256);
  qvsim::PlaybackPace pace;
  pace.speed = 4;  // a 16 KB chunk about every quarter of a second
  qvsim::set_playback_pace(device, pace);
  PosRecorder pos;
  DataRecorder data;
  std::atomic<bool> held{false};
  pos.onPosition = [&](QVNET_HANDLE h) {
    if (held.load() || data.Size() == 0 || data.Size() != qvsim::playback_stats(Chan(h)).bytes) return;
    held = true;  // nothing waits in the library's buffer: hold until the device is done
    WaitFor([&] { return qvsim::playback_stats(Chan(h)).done; });
  };
  const QVNET_HANDLE h = QVNET_PlayBackByRecordFileEx(login, &e, nullptr, &PosRecorder::Pos, pos.User(),
                                                      &DataRecorder::Data, data.User());
  ASSERT_NE(h, 0);
  ASSERT_TRUE(pos.WaitEnd());
  EXPECT_TRUE(held.load());
  EXPECT_EQ(data.Size(), 256u * 1024u) << "the end came before the last data";
  EXPECT_EQ(pos.Ends(), 1);
  EXPECT_TRUE(QVNET_StopPlayBack(h));
}

TEST_F(PlaybackOpenTest, NameOffsetStartsTheFileOnlyWhenItLiesInside) {
  struct Case {
    const char* name;
    int32_t offset;   // -1: a text name
    uint32_t total;
  } cases[] = {{"offset 5 KB", 5 * 1024, 195}, {"text name", -1, 200}, {"offset past the end", 300 * 1024, 200}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QVNET_RECORDFILE_INFO e = OneFile(4, 200, c.offset);
    PosRecorder pos;
    DataRecorder data;
    const QVNET_HANDLE h = QVNET_PlayBackByRecordFileEx(login, &e, nullptr, &PosRecorder::Pos, pos.User(),
                                                        &DataRecorder::Data, data.User());
    ASSERT_NE(h, 0);
    ASSERT_TRUE(pos.WaitEnd());
    for (auto& call : pos.Calls()) EXPECT_EQ(call.first, c.total);
    const uint64_t sent = c.total == 195 ? 200u * 1024u - 5u * 1024u : 200u * 1024u;
    EXPECT_NEAR(static_cast<double>(data.Size()), static_cast<double>(sent), 2048.0);
    EXPECT_TRUE(QVNET_StopPlayBack(h));
  }
}

TEST_F(PlaybackOpenTest, NoDataAtAllEndsAfterTheTimeout) {
  QVNET_RECORDFILE_INFO e = OneFile(4, 200);
  qvsim::set_playback_fault(device, qvsim::PlaybackFault::kSilence);
  CSearchRecordAndPlayBack::SetNoDataTimeoutForTest(200);
  PosRecorder pos;
  DataRecorder data;
  // Without a position callback the thread never ends by itself: this one opens first
  // and still runs when the one opened after it, with a callback, has ended.
  const QVNET_HANDLE h2 =
      QVNET_PlayBackByRecordFileEx(login, &e, nullptr, nullptr, 0, &DataRecorder::Data, data.User());
  ASSERT_NE(h2, 0);
  const QVNET_HANDLE h = QVNET_PlayBackByRecordFileEx(login, &e, nullptr, &PosRecorder::Pos, pos.User(),
                                                      &DataRecorder::Data, data.User());
  ASSERT_NE(h, 0);
  ASSERT_TRUE(pos.WaitEnd());
  EXPECT_EQ(pos.Ends(), 1);
  EXPECT_EQ(pos.Calls().back(), std::make_pair(200u, 0xFFFFFFFFu));
  EXPECT_EQ(data.Size(), 0u);
  ASSERT_TRUE(WaitFor([] { return CSearchRecordAndPlayBack::RunningPlayBackThreadsForTest() <= 1; }));
  EXPECT_EQ(CSearchRecordAndPlayBack::RunningPlayBackThreadsForTest(), 1) << "the one without a callback ended";
  EXPECT_TRUE(QVNET_StopPlayBack(h));
  EXPECT_TRUE(QVNET_StopPlayBack(h2));
}

TEST_F(PlaybackOpenTest, EveryOpenFailureIsUndone) {
  QVNET_RECORDFILE_INFO e = OneFile(4, 200);
  struct Case {
    const char* name;
    std::function<void()> arrange;
    void* window;
    uint32_t code;
  } cases[] = {
      {"device refuses", [&] { qvsim::set_playback_fault(device, qvsim::PlaybackFault::kRefuse); }, Window(),
       QVNET_ERROR_OPEN_CHANNEL},
      {"device refuses, no window", [&] { qvsim::set_playback_fault(device, qvsim::PlaybackFault::kRefuse); },
       nullptr, QVNET_ERROR_OPEN_CHANNEL},
      {"player refuses", [&] { qvplaysim::set_fail("player_open_stream", true); }, Window(),
       QVNET_ERROR_RENDER_OPEN},
      {"player does not play", [&] { qvplaysim::set_fail("player_play", true); }, Window(), QVNET_ERROR_RENDER_OPEN},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.arrange();
    DataRecorder data;
    EXPECT_EQ(QVNET_PlayBackByRecordFileEx(login, &e, c.window, nullptr, 0, &DataRecorder::Data, data.User()), 0);
    EXPECT_EQ(QVNET_GetLastError(), c.code);
    EXPECT_EQ(Module().GetPlayBackCount(), 0u);
    EXPECT_EQ(qvsim::open_channels(chan_playback), 0);
    EXPECT_EQ(CKRVideoRender::TakenPortCount(), 0);
    qvsim::set_playback_fault(device, qvsim::PlaybackFault::kNone);
    qvplaysim::reset();
  }
  EXPECT_TRUE(qvsim::violations().empty());
}

TEST_F(PlaybackOpenTest, HeldPlayerPausesTheDeviceOnceAndReleaseResumesIt) {
  QVNET_RECORDFILE_INFO e = OneFile(20, 20480);  // 20 MiB, as fast as taken
  qvplaysim::set_hold_decoding(true);
  const QVNET_HANDLE h = QVNET_PlayBackByRecordFile(login, &e, Window(), nullptr, 0);
  ASSERT_NE(h, 0) << std::hex << QVNET_GetLastError();
  const int32_t port = Module().GetRenderPortForTest(h);
  // The player fills, then the flow buffer up to its high mark: one pause of the device.
  ASSERT_TRUE(WaitFor([&] { return qvsim::playback_stats(Chan(h)).paused; }));
  // The thread goes on offering the held player its bytes, and pauses nothing more.
  const uint32_t refused = qvplaysim::port(port).refused;
  ASSERT_TRUE(WaitFor([&] { return qvplaysim::port(port).refused >= refused + 5; }));
  qvsim::PlaybackStats s = qvsim::playback_stats(Chan(h));
  EXPECT_EQ(s.pauses, 1u);
  EXPECT_EQ(s.resumes, 0u);
  EXPECT_GE(s.bytes, 8u << 20);
  EXPECT_LT(s.bytes, (10u << 20) + 921600u + 65536u);
  EXPECT_GT(qvplaysim::port(port).refused, 0u);
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(QVNET_FastPlayBack(h));  // drains sooner
  qvplaysim::set_hold_decoding(false);
  ASSERT_TRUE(WaitFor([&] { return qvsim::playback_stats(Chan(h)).resumes >= 1; }));
  EXPECT_TRUE(QVNET_StopPlayBack(h));
}

TEST_F(PlaybackOpenTest, StopFromTheHostsOwnCallbackReturnsAtOnce) {
  QVNET_RECORDFILE_INFO e = OneFile(4, 400);
  // The callback that stopped its playback still returns on the playback's thread
  // after the test is done: what it touches lives on.
  static DataRecorder& data = *new DataRecorder();
  static std::atomic<QVNET_HANDLE> handle{0};
  static std::atomic<int> stopResult{-1};
  stopResult = -1;
  handle = 0;
  data.Clear();
  data.answer = [](uint64_t call) {
    if (call == 3) {
      // Data may flow before the open has returned the handle to this test: wait for
      // it (bounded) rather than stop handle 0.
      WaitFor([] { return handle.load() != 0; });
      stopResult = QVNET_StopPlayBack(handle.load());
    }
    return 1;
  };
  qvsim::PlaybackPace pace;
  pace.speed = 0;
  qvsim::set_playback_pace(device, pace);
  qvplaysim::set_hold_decoding(false);
  handle = QVNET_PlayBackByRecordFileEx(login, &e, nullptr, nullptr, 0, &DataRecorder::Data, data.User());
  ASSERT_NE(handle.load(), 0);
  ASSERT_TRUE(WaitFor([&] { return stopResult.load() != -1; }));
  EXPECT_EQ(stopResult.load(), TRUE);
  ASSERT_TRUE(WaitThreadsEnded());
  std::lock_guard<std::mutex> lock(data.m);
  EXPECT_EQ(data.calls, 3u);
  EXPECT_EQ(Module().GetPlayBackCount(), 0u);
}

TEST_F(PlaybackOpenTest, AHostCallbackCallingExportsDoesNotStallAStop) {
  QVNET_RECORDFILE_INFO e = OneFile(20, 4000);
  // A stalled stop would last until it gives the thread up, a minute from now.
  CSearchRecordAndPlayBack::SetThreadStopWaitForTest(60000);
  PosRecorder pos;
  DataRecorder data;
  std::atomic<QVNET_HANDLE> handle{0};
  std::atomic<bool> inCallback{false};
  data.answer = [&](uint64_t) {
    inCallback = true;
    QVNET_DATE_TIME a, b, c;
    QVNET_GetPlayBackOsdTime(handle.load(), &a, &b, &c);  // takes the playback lock
    std::this_thread::sleep_for(std::chrono::milliseconds(1));  // a callback that takes a while
    return 1;
  };
  handle = QVNET_PlayBackByRecordFileEx(login, &e, nullptr, nullptr, 0, &DataRecorder::Data, data.User());
  ASSERT_NE(handle.load(), 0);
  ASSERT_TRUE(WaitFor([&] { return inCallback.load(); }));
  const auto t0 = std::chrono::steady_clock::now();
  EXPECT_TRUE(QVNET_StopPlayBack(handle.load()));
  EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(30)) << "the stop waited for the thread";
}

TEST_F(PlaybackOpenTest, AThreadGivenUpOnTouchesNothingTheStopReleased) {
  QVNET_RECORDFILE_INFO e = OneFile(4, 400);
  CSearchRecordAndPlayBack::SetThreadStopWaitForTest(50);
  // The host's callback outlives the stop's wait; it and its recorder live on.
  static DataRecorder& data = *new DataRecorder();
  static std::atomic<int> inside{0}, returned{0};
  inside = 0;
  returned = 0;
  data.Clear();
  data.answer = [](uint64_t call) {
    if (call == 2) {
      inside = 1;
      std::this_thread::sleep_for(std::chrono::milliseconds(400));  // outlives the stop's wait
      returned = 1;
    }
    return 1;
  };
  const QVNET_HANDLE h = QVNET_PlayBackByRecordFileEx(login, &e, Window(), nullptr, 0, &DataRecorder::Data, data.User());
  ASSERT_NE(h, 0);
  ASSERT_TRUE(WaitFor([] { return inside.load() == 1; }));
  EXPECT_TRUE(QVNET_StopPlayBack(h));  // gives the thread up after 50 ms
  EXPECT_EQ(returned.load(), 0);
  EXPECT_EQ(qvsim::open_channels(chan_playback), 0);
  ASSERT_TRUE(WaitFor([] { return returned.load() == 1; }));
  ASSERT_TRUE(WaitThreadsEnded());
  std::lock_guard<std::mutex> lock(data.m);
  EXPECT_EQ(data.calls, 2u);  // the thread ended without another call
}

TEST_F(PlaybackOpenTest, ARetriedStopCompletesWhatTheFirstLeft) {
  QVNET_RECORDFILE_INFO e = OneFile(4, 200);
  const QVNET_HANDLE h = QVNET_PlayBackByRecordFile(login, &e, Window(), nullptr, 0);
  ASSERT_NE(h, 0);
  qvplaysim::set_fail("player_stop", true);
  EXPECT_FALSE(QVNET_StopPlayBack(h));
  EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_RENDER_CLOSE);
  EXPECT_EQ(qvsim::open_channels(chan_playback), 0);  // the channel went on the first try
  qvplaysim::set_fail("player_stop", false);
  EXPECT_TRUE(QVNET_StopPlayBack(h));
  int closes = 0;
  for (auto& c : qvsim::playback_calls(Chan(h))) closes += c.member == "close";
  EXPECT_EQ(closes, 1);
  EXPECT_FALSE(QVNET_StopPlayBack(h));
}

TEST_F(PlaybackOpenTest, NoCallbackAfterLogoutOrCleanup) {
  for (bool cleanup : {false, true}) {
    SCOPED_TRACE(cleanup ? "clean-up" : "logout");
    QVNET_RECORDFILE_INFO e = OneFile(60, 60000);
    qvsim::PlaybackPace pace;
    pace.speed = 1;
    qvsim::set_playback_pace(device, pace);
    PosRecorder pos;
    DataRecorder data;
    const QVNET_HANDLE h = QVNET_PlayBackByRecordFileEx(login, &e, Window(), &PosRecorder::Pos, pos.User(),
                                                        &DataRecorder::Data, data.User());
    ASSERT_NE(h, 0);
    ASSERT_TRUE(data.WaitCalls(3));
    if (cleanup) {
      Stop();
    } else {
      EXPECT_TRUE(QVNET_Logout(login));
      EXPECT_EQ(Module().GetPlayBackCount(), 0u);
    }
    uint64_t calls;
    size_t reports;
    {
      std::lock_guard<std::mutex> lock(data.m);
      calls = data.calls;
    }
    reports = pos.Calls().size();
    ASSERT_TRUE(WaitThreadsEnded());
    std::lock_guard<std::mutex> lock(data.m);
    EXPECT_EQ(data.calls, calls);
    EXPECT_EQ(pos.Calls().size(), reports);
    EXPECT_EQ(qvsim::open_channels(chan_playback), 0);
    if (!cleanup) {
      login = Login(device);
      ASSERT_NE(login, 0);
    }
  }
}

TEST_F(PlaybackOpenTest, V3AsksForTheHostsNameAndNeedsRecordDownload) {
  QVNET_RECORDFILE_INFO e = OneFile(4, 100);
  char name[128] = "host-name.dav";
  DataRecorder data;
  const int before = qvsim::refs(LoginToDevice(login));
  const QVNET_HANDLE h = QVNET_PlayBackByRecordFileV3(login, &e, nullptr, nullptr, 0, &DataRecorder::Data, name,
                                                      data.User());
  ASSERT_NE(h, 0) << std::hex << QVNET_GetLastError();
  EXPECT_STREQ(e.filename, "rec.qv");  // the entry keeps its own name
  EXPECT_EQ(qvsim::playback_calls(Chan(h))[0].name, "host-name.dav");
  EXPECT_TRUE(QVNET_StopPlayBack(h));
  EXPECT_EQ(QVNET_PlayBackByRecordFileV3(login, &e, nullptr, nullptr, 0, &DataRecorder::Data, nullptr, 0), 0);
  EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_INVALID_ARG);
  qvsim::json_put_config(device, "DEVICE_ENABLE", "{\"szEn\":[\"RC_DOWN\"],\"dwEnMask\":[2]}");
  EXPECT_EQ(QVNET_PlayBackByRecordFileV3(login, &e, nullptr, nullptr, 0, &DataRecorder::Data, name, 0), 0);
  EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_UNSUPPORTED);
  EXPECT_STREQ(e.filename, "rec.qv");
  EXPECT_EQ(qvsim::refs(LoginToDevice(login)), before);
}

}  // namespace
}  // namespace playtest

namespace playtest {
namespace {

class PlaybackFaultTest : public PlaybackTest {};

TEST_F(PlaybackFaultTest, DevicesThatEndAtOnceOrStopHalfway) {
  qvsim::set_record_index(device, 0, {Rec(RT(2026, 3, 1, 8), 4, 400)});
  QVNET_RECORDFILE_INFO e = Search(0, T(2026, 3, 1), T(2026, 3, 2))[0];
  // The end comes without data: the playback reports its end with the total.
  qvsim::set_playback_fault(device, qvsim::PlaybackFault::kEndOnly);
  {
    PosRecorder pos;
    DataRecorder data;
    const QVNET_HANDLE h = QVNET_PlayBackByRecordFileEx(login, &e, nullptr, &PosRecorder::Pos, pos.User(),
                                                        &DataRecorder::Data, data.User());
    ASSERT_NE(h, 0);
    ASSERT_TRUE(pos.WaitEnd());
    EXPECT_EQ(pos.Calls().back(), std::make_pair(400u, 0xFFFFFFFFu));
    EXPECT_EQ(data.Size(), 0u);
    EXPECT_TRUE(QVNET_StopPlayBack(h));
  }
  // Halfway the device goes quiet without an end: no end is reported, the positions
  // stop at what came, and the stop still completes.
  qvsim::set_playback_fault(device, qvsim::PlaybackFault::kDropMidFile);
  {
    PosRecorder pos;
    DataRecorder data;
    const QVNET_HANDLE h = QVNET_PlayBackByRecordFileEx(login, &e, nullptr, &PosRecorder::Pos, pos.User(),
                                                        &DataRecorder::Data, data.User());
    ASSERT_NE(h, 0);
    ASSERT_TRUE(data.WaitSize(200u * 1024u));
    // The device has gone quiet; what came is handed over and the positions reach it.
    ASSERT_TRUE(WaitFor([&] { return qvsim::playback_stats(Chan(h)).idle; }));
    ASSERT_TRUE(pos.WaitDone(199));
    // The thread goes on reporting that position, and no end.
    const size_t reports = pos.Calls().size();
    ASSERT_TRUE(WaitFor([&] { return pos.Calls().size() >= reports + 3; }));
    EXPECT_LT(data.Size(), 400u * 1024u);
    EXPECT_EQ(pos.Ends(), 0);
    for (auto& c : pos.Calls()) EXPECT_LT(c.second, 400u);
    EXPECT_TRUE(QVNET_StopPlayBack(h));
  }
}

}  // namespace
}  // namespace playtest
