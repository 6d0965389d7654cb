// Playback control through the public API: every control with a window, without one
// and on an unknown handle; seeks by time (another file, inside the current one, the
// exact end, beyond) and by bytes (also after the end); speed, pause and steps seen in
// the time on screen; the shared exports reaching the playback module.
#include <cstring>

#include "media/playback_fixture.h"
#include "media/record_blocks.h"

namespace playtest {
namespace {

class PlaybackControlTest : public PlaybackTest {
 protected:
  void Pace(double speed) {
    qvsim::PlaybackPace p;
    p.speed = speed;
    qvsim::set_playback_pace(device, p);
  }
  // The calls the device received of one member after the open.
  static std::vector<qvsim::PlaybackCall> Calls(QVNET_HANDLE h, const std::string& member) {
    std::vector<qvsim::PlaybackCall> out;
    for (auto& c : qvsim::playback_calls(Chan(h)))
      if (c.member == member) out.push_back(c);
    return out;
  }
  static uint32_t Seconds(const QVNET_DATE_TIME& t) { return t.dwHour * 3600 + t.dwMinute * 60 + t.dwSecond; }
  QVNET_DATE_TIME Osd(QVNET_HANDLE h) {
    QVNET_DATE_TIME osd, a, b;
    EXPECT_TRUE(QVNET_GetPlayBackOsdTime(h, &osd, &a, &b));
    return osd;
  }
};

TEST_F(PlaybackControlTest, ControlsWithAWindowWithoutOneAndOnAnUnknownHandle) {
  qvsim::set_record_index(device, 0, {Rec(RT(2026, 3, 1, 8), 60, 6000)});
  const auto found = Search(0, T(2026, 3, 1), T(2026, 3, 2));
  ASSERT_EQ(found.size(), 1u);
  QVNET_RECORDFILE_INFO e = found[0];
  Pace(1);
  DataRecorder data;
  const QVNET_HANDLE win = QVNET_PlayBackByRecordFile(login, &e, Window(), nullptr, 0);
  const QVNET_HANDLE bare = QVNET_PlayBackByRecordFileEx(login, &e, nullptr, nullptr, 0, &DataRecorder::Data, data.User());
  ASSERT_NE(win, 0);
  ASSERT_NE(bare, 0);
  QVNET_DATE_TIME osd, s, t;
  uint32_t fileValue = 0, playerValue = 0;
  struct Row {
    const char* name;
    std::function<QVNET_BOOL(QVNET_HANDLE)> call;
    uint32_t window;  // 0: TRUE
    uint32_t none;
  } rows[] = {
      {"resume before a step", [](QVNET_HANDLE h) { return QVNET_StepPlayBack(h, 1); }, QVNET_ERROR_STEP,
       QVNET_ERROR_SYSTEM},
      {"step", [](QVNET_HANDLE h) { return QVNET_StepPlayBack(h, 0); }, 0, QVNET_ERROR_SYSTEM},
      {"resume", [](QVNET_HANDLE h) { return QVNET_StepPlayBack(h, 1); }, 0, QVNET_ERROR_SYSTEM},
      {"fast", [](QVNET_HANDLE h) { return QVNET_FastPlayBack(h); }, 0, QVNET_ERROR_SYSTEM},
      {"slow", [](QVNET_HANDLE h) { return QVNET_SlowPlayBack(h); }, 0, QVNET_ERROR_SYSTEM},
      {"normal", [](QVNET_HANDLE h) { return QVNET_NormalPlayBack(h); }, 0, QVNET_ERROR_SYSTEM},
      {"set frame", [](QVNET_HANDLE h) { return QVNET_SetFramePlayBack(h, 3); }, 0, QVNET_ERROR_SYSTEM},
      {"pause", [](QVNET_HANDLE h) { return QVNET_PausePlayBack(h, 1); }, 0, 0},
      {"resume with 2", [](QVNET_HANDLE h) { return QVNET_PausePlayBack(h, 2); }, 0, 0},
      {"on-screen time", [&](QVNET_HANDLE h) { return QVNET_GetPlayBackOsdTime(h, &osd, &s, &t); }, 0, 0},
      {"on-screen time, null", [&](QVNET_HANDLE h) { return QVNET_GetPlayBackOsdTime(h, nullptr, &s, &t); },
       QVNET_ERROR_INVALID_ARG, QVNET_ERROR_INVALID_ARG},
      {"frame figures", [&](QVNET_HANDLE h) { return QVNET_GetFramePlayBack(h, &fileValue, &playerValue); }, 0,
       QVNET_ERROR_INVALID_HANDLE},
      {"seek by seconds on a file", [](QVNET_HANDLE h) { return QVNET_SeekPlayBack(h, 5, 0xFFFFFFFFu); },
       QVNET_ERROR_INVALID_ARG, QVNET_ERROR_INVALID_ARG},
      {"volume", [](QVNET_HANDLE h) { return QVNET_SetVolume(h, 50); }, 0, QVNET_ERROR_SYSTEM},
      {"effects", [](QVNET_HANDLE h) { return QVNET_QVSetVideoEffect(h, 10, 20, 30, 40); }, 0, QVNET_ERROR_SYSTEM},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    for (int which = 0; which < 3; ++which) {
      const QVNET_HANDLE h = which == 0 ? win : which == 1 ? bare : 0x4242;
      const uint32_t want = which == 0 ? r.window : which == 1 ? r.none : QVNET_ERROR_INVALID_HANDLE;
      const bool nullArg = std::string(r.name) == "on-screen time, null";
      const QVNET_BOOL got = r.call(h);
      EXPECT_EQ(got, want == 0 ? TRUE : FALSE) << which;
      if (want != 0) {
        EXPECT_EQ(QVNET_GetLastError(), nullArg ? QVNET_ERROR_INVALID_ARG : want) << which;
      }
    }
  }
  EXPECT_EQ(s.dwHour, 8u);  // the file's own start and end
  EXPECT_EQ(t.dwMinute, 1u);
  // Without a window, pause holds the device's stream: 1 and 2 both pause.
  const auto pauses = Calls(bare, "pause");
  ASSERT_GE(pauses.size(), 2u);
  EXPECT_EQ(pauses[pauses.size() - 2].arg, 1);
  EXPECT_EQ(pauses.back().arg, 1);
  EXPECT_TRUE(QVNET_PausePlayBack(bare, 0));
  EXPECT_EQ(Calls(bare, "pause").back().arg, 0);
  // The file's own figure is the device's answer to query (0, 0).
  EXPECT_EQ(Calls(win, "query").back().result, static_cast<int32_t>(fileValue));

  // Sound through the shared exports: live view does not know the handle.
  EXPECT_TRUE(QVNET_OpenSound(win));
  EXPECT_TRUE(QVNET_CloseSound());
  EXPECT_FALSE(QVNET_CloseSound());
  EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_SOUND_NOT_OPEN);
  EXPECT_FALSE(QVNET_OpenSound(bare));
  EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_INVALID_HANDLE);
  uint8_t b = 0, c = 0, hue = 0, sat = 0;
  EXPECT_TRUE(QVNET_QVGetVideoEffect(win, &b, &c, &hue, &sat));
  EXPECT_EQ(b, 9);  // the player keeps half of each value
  // The flux of a playback channel, through the session services' export.
  qvsim::set_flux(device, 4321, 0, 0);
  EXPECT_EQ(QVNET_GetStatiscFlux(login, win), 4321);
  EXPECT_EQ(Module().GetStatiscFlux(login, 0x4242), QvErrorCode(QVNET_ERROR_INVALID_HANDLE));
  EXPECT_TRUE(QVNET_StopPlayBack(win));
  EXPECT_TRUE(QVNET_StopPlayBack(bare));
}

TEST_F(PlaybackControlTest, SeeksByTime) {
  // Three files of 20 s and 400 KB, 10 s apart; a playback of the whole range.
  qvsim::set_record_index(device, 0, Series(RT(2026, 3, 1, 8), 3, 20, 400, 10));
  Pace(1);
  QVNET_DATE_TIME from = T(2026, 3, 1, 7), to = T(2026, 3, 1, 9);
  PosRecorder pos;
  DataRecorder data;
  const QVNET_HANDLE h = QVNET_PlayBackByTimeEx(login, 0, &from, &to, nullptr, &PosRecorder::Pos, pos.User(),
                                                &DataRecorder::Data, data.User());
  ASSERT_NE(h, 0);
  struct Case {
    const char* name;
    uint32_t offset;
    bool ok;
    int fileRequests;       // control 1 calls this seek makes
    uint32_t fileMinute;    // the requested file's start minute (its index)
    uint32_t intoFile;      // seconds sent with control 0
    uint32_t reportAtLeast; // seconds the next report reaches
  } cases[] = {
      {"middle of file 2", 30, true, 1, 0, 10, 30},
      {"inside the current file", 35, true, 0, 0, 15, 35},
      {"back to file 1", 5, true, 1, 0, 5, 5},
      {"the exact end", 60, true, 1, 1, 20, 0},
      {"beyond the end", 61, false, 0, 0, 0, 0},
  };
  const uint32_t fileSeconds[] = {8 * 3600, 8 * 3600 + 30, 8 * 3600 + 60};
  (void)fileSeconds;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const size_t controls1 = Calls(h, "control").size();
    {
      std::lock_guard<std::mutex> lock(pos.m);
      pos.calls.clear();
    }
    EXPECT_EQ(QVNET_SeekPlayBack(h, c.offset, 0xFFFFFFFFu), c.ok ? TRUE : FALSE);
    const auto after = Calls(h, "control");
    if (!c.ok) {
      EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_INVALID_ARG);
      EXPECT_EQ(after.size(), controls1);
      continue;
    }
    int fileRequests = 0;
    for (size_t i = controls1; i < after.size(); ++i) fileRequests += after[i].arg == 1;
    EXPECT_EQ(fileRequests, c.fileRequests);
    ASSERT_FALSE(after.empty());
    EXPECT_EQ(after.back().arg, 0);
    EXPECT_EQ(after.back().word1, c.intoFile);
    EXPECT_EQ(after.back().word2, 0xFFFFFFFFu);
    if (c.fileRequests == 1) {
      EXPECT_EQ(after[after.size() - 2].word1, 1u);  // another file of the list
    }
    if (c.reportAtLeast > 0) {
      ASSERT_TRUE(pos.WaitDone(c.reportAtLeast));
      EXPECT_LT(pos.Calls().front().second, c.reportAtLeast + 5);
    }
  }
  // The device held its stream while each seek went out.
  EXPECT_GE(qvsim::playback_stats(Chan(h)).pauses, 4u);
  EXPECT_TRUE(QVNET_StopPlayBack(h));
}

TEST_F(PlaybackControlTest, SeeksByBytesAlsoAfterTheEnd) {
  qvsim::set_record_index(device, 0, {Rec(RT(2026, 3, 1, 8), 10, 1024)});
  QVNET_RECORDFILE_INFO e = Search(0, T(2026, 3, 1), T(2026, 3, 2))[0];
  PosRecorder pos;
  DataRecorder data;
  Pace(1);
  const QVNET_HANDLE h = QVNET_PlayBackByRecordFileEx(login, &e, nullptr, &PosRecorder::Pos, pos.User(),
                                                      &DataRecorder::Data, data.User());
  ASSERT_NE(h, 0);
  EXPECT_FALSE(QVNET_SeekPlayBack(h, 0xFFFFFFFFu, 0xFFFFFFFFu));
  EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_INVALID_ARG);
  ASSERT_TRUE(QVNET_SeekPlayBack(h, 0xFFFFFFFFu, 512));
  auto controls = Calls(h, "control");
  ASSERT_EQ(controls.size(), 1u);
  EXPECT_EQ(controls[0].word1, 0xFFFFFFFFu);
  EXPECT_EQ(controls[0].word2, 512u);
  ASSERT_TRUE(pos.WaitDone(512));
  const size_t reached = pos.Calls().size();
  ASSERT_TRUE(WaitFor([&] { return pos.Calls().size() >= reached + 3; }));  // some reports after it
  {
    // Once a report reached the new position, none goes back before it (reports of
    // the old position may still arrive until then).
    std::lock_guard<std::mutex> lock(pos.m);
    bool reached = false;
    for (auto& c : pos.calls) {
      if (c.second == 0xFFFFFFFFu) continue;
      if (c.second >= 512u) reached = true;
      if (reached) {
        EXPECT_GE(c.second, 512u);
      }
    }
  }
  // To the end: the file is asked for again before the offset.
  ASSERT_TRUE(QVNET_SeekPlayBack(h, 0xFFFFFFFFu, 1000));
  ASSERT_TRUE(WaitFor([&] { return qvsim::playback_stats(Chan(h)).done; }));
  ASSERT_TRUE(WaitFor([&] { return Module().GetPlayBackCount() == 1 && pos.Ends() == 1; }));
  ASSERT_TRUE(QVNET_SeekPlayBack(h, 0xFFFFFFFFu, 1010));
  controls = Calls(h, "control");
  ASSERT_GE(controls.size(), 3u);
  EXPECT_EQ(controls[controls.size() - 2].arg, 1);
  EXPECT_EQ(controls[controls.size() - 2].word1, 0u);  // the same file again
  EXPECT_EQ(controls.back().word2, 1010u);
  // A re-request the device refuses fails the seek, as by time.
  // Done once the library took the end of the file.
  ASSERT_TRUE(WaitFor([&] { return qvsim::playback_stats(Chan(h)).done; }));
  qvsim::set_record_index(device, 0, {});
  EXPECT_FALSE(QVNET_SeekPlayBack(h, 0xFFFFFFFFu, 100));
  EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_TIMEOUT);
  EXPECT_TRUE(QVNET_StopPlayBack(h));
}

TEST_F(PlaybackControlTest, SpeedPauseAndStepSeenOnScreen) {
  qvsim::set_record_index(device, 0, {Rec(RT(2026, 3, 1, 8), 120, 12000)});
  QVNET_RECORDFILE_INFO e = Search(0, T(2026, 3, 1), T(2026, 3, 2))[0];
  const QVNET_HANDLE h = QVNET_PlayBackByRecordFile(login, &e, Window(), nullptr, 0);
  ASSERT_NE(h, 0);
  const int32_t port = Module().GetRenderPortForTest(h);
  // A picture of the recording: its date as well as its hour, since before the first
  // picture the time shown is the wall clock's, which may be eight o'clock too.
  ASSERT_TRUE(WaitFor([&] {
    const QVNET_DATE_TIME t = Osd(h);
    return t.dwYear == 2026 && t.dwMonth == 3 && t.dwDay == 1 && t.dwHour == 8;
  }));
  // Normal speed (the player shows the frame rate), and the picture moves on.
  EXPECT_EQ(qvplaysim::port(port).speed, 0);
  uint32_t t0 = Seconds(Osd(h));
  ASSERT_TRUE(WaitFor([&] { return Seconds(Osd(h)) > t0; }));
  // Two steps faster: four times the frame rate.
  EXPECT_TRUE(QVNET_FastPlayBack(h));
  EXPECT_TRUE(QVNET_FastPlayBack(h));
  EXPECT_EQ(qvplaysim::port(port).speed, 2);
  t0 = Seconds(Osd(h));
  ASSERT_TRUE(WaitFor([&] { return Seconds(Osd(h)) >= t0 + 3; }));
  // Paused: the picture holds while the player's decoder waits.
  EXPECT_TRUE(QVNET_PausePlayBack(h, 1));
  EXPECT_TRUE(qvplaysim::port(port).paused);
  const auto holding = [&](uint64_t waits) {
    return WaitFor([&] { return qvplaysim::port(port).held_waits >= waits; });
  };
  ASSERT_TRUE(holding(qvplaysim::port(port).held_waits + 1));
  const uint64_t frames = qvplaysim::decode_stats(port).pictures;
  t0 = Seconds(Osd(h));
  ASSERT_TRUE(holding(qvplaysim::port(port).held_waits + 5));
  EXPECT_EQ(Seconds(Osd(h)), t0);
  EXPECT_EQ(qvplaysim::decode_stats(port).pictures, frames);
  // Three steps: three more pictures, one at a time.
  for (int i = 1; i <= 3; ++i) {
    EXPECT_TRUE(QVNET_StepPlayBack(h, 0));
    ASSERT_TRUE(WaitFor([&] { return qvplaysim::decode_stats(port).pictures >= frames + i; }));
  }
  ASSERT_TRUE(holding(qvplaysim::port(port).held_waits + 5));  // and holds again
  EXPECT_EQ(qvplaysim::decode_stats(port).pictures, frames + 3);
  EXPECT_TRUE(QVNET_StepPlayBack(h, 1));
  ASSERT_TRUE(WaitFor([&] { return qvplaysim::decode_stats(port).pictures > frames + 10; }));
  EXPECT_TRUE(QVNET_NormalPlayBack(h));
  EXPECT_TRUE(QVNET_StopPlayBack(h));
}

TEST_F(PlaybackControlTest, OffsetToFilePositionOnUntrustedFigures) {
  std::vector<QVNET_RECORDFILE_INFO> files;
  auto add = [&](uint32_t kb, QVNET_DATE_TIME a, QVNET_DATE_TIME b) {
    QVNET_RECORDFILE_INFO e;
    std::memset(&e, 0, sizeof e);
    e.size = kb;
    e.starttime = a;
    e.endtime = b;
    files.push_back(e);
  };
  add(1000, T(2026, 3, 1, 8), T(2026, 3, 1, 8, 1, 40));      // 100 s
  add(4294967000u, T(2026, 3, 1, 9), T(2026, 3, 1, 8));      // ends before it starts: 0 s
  add(3000, T(2026, 3, 1, 10), T(2026, 3, 1, 10, 5, 0));     // 300 s
  uint32_t kb = 0, into = 0;
  EXPECT_EQ(CSearchRecordAndPlayBack::OffsetToFilePosition(files, 50, &kb, &into), 0);
  EXPECT_EQ(kb, 500u);
  EXPECT_EQ(into, 50u);
  EXPECT_EQ(CSearchRecordAndPlayBack::OffsetToFilePosition(files, 100, &kb, &into), 0);
  EXPECT_EQ(into, 100u);
  EXPECT_EQ(CSearchRecordAndPlayBack::OffsetToFilePosition(files, 250, &kb, &into), 2);
  EXPECT_EQ(into, 150u);
  EXPECT_EQ(kb, 0xFFFFFFFFu);  // the sizes before pass 32 bits: held at the top
  EXPECT_EQ(CSearchRecordAndPlayBack::OffsetToFilePosition(files, 400, &kb, &into), 2);
  EXPECT_EQ(into, 300u);
  EXPECT_EQ(CSearchRecordAndPlayBack::OffsetToFilePosition(files, 401, &kb, &into), -1);
  EXPECT_EQ(CSearchRecordAndPlayBack::OffsetToFilePosition({}, 0, &kb, &into), -1);
}

}  // namespace
}  // namespace playtest
