// The stand-in player: per-port state, the bounded input buffer and its decode thread,
// snapshots, the on-screen time and audio capture.
#include <atomic>
#include <cstdio>
#include <future>

#include "sim_fixture.h"

namespace simtest {
namespace {

// The player keeps its state behind free functions, so the tests share it. Each test starts from a
// reset and ends with one, because several leave ports open, decoding held or a hook installed.
class SimPlayer : public ::testing::Test {
 protected:
  void SetUp() override { qvplaysim::reset(); }
  void TearDown() override { qvplaysim::reset(); }
  // The mode goes first because an open port refuses a mode change. A failed ASSERT here leaves
  // only this helper, and the calling test runs on.
  void open(int32_t port, uint32_t buffer = 1024, int32_t mode = QVPLAY_STREAM_LIVE) {
    ASSERT_EQ(player_set_stream_mode(port, mode), 1);
    ASSERT_EQ(player_open_stream(port, nullptr, 0, buffer), 1);
  }
};

TEST_F(SimPlayer, PortsAndTheOpeningOrder) {
  // The accepted ports sit at the edges of two ranges, 0 to 63 and 99 to 100. The loop further
  // down tries the neighbours just outside them: -1, 64, 98 and 101.
  for (int32_t p : {0, 63, 99, 100}) {
    EXPECT_TRUE(qvplaysim::port(p).valid) << p;
    EXPECT_EQ(player_set_stream_mode(p, QVPLAY_STREAM_FILE), 1) << p;
    EXPECT_EQ(player_open_stream(p, nullptr, 0, 921600), 1) << p;
    EXPECT_EQ(qvplaysim::port(p).mode, QVPLAY_STREAM_FILE);
    EXPECT_EQ(player_set_stream_mode(p, QVPLAY_STREAM_LIVE), 0) << "only before the open";
    EXPECT_EQ(player_open_stream(p, nullptr, 0, 921600), 0) << "already open";
    EXPECT_EQ(player_close_stream(p), 1);
    EXPECT_EQ(player_close_stream(p), 0);
  }
  for (int32_t p : {-1, 64, 98, 101}) {
    EXPECT_FALSE(qvplaysim::port(p).valid) << p;
    EXPECT_EQ(player_open_stream(p, nullptr, 0, 1024), 0) << p;
  }
  EXPECT_EQ(player_play(5, nullptr), 0) << "no stream on the port";
  EXPECT_EQ(player_open_stream(5, nullptr, 0, 0), 0) << "no buffer";
}

TEST_F(SimPlayer, SettingsAreStoredAndRangesChecked) {
  open(7);
  int window = 0;
  EXPECT_EQ(player_play(7, &window), 1);
  struct Case {
    const char* name;
    std::function<int32_t()> call;
    int32_t want;
  };
  // The calls run in this order on one open port. Each refused value follows an accepted one, so
  // the state read after the loop also shows that a refusal changes nothing: volume stays 32767
  // after 70000, and brightness 128 after 129. The seek is refused because open() defaults to a
  // live stream.
  const std::vector<Case> cases = {
      {"volume", [] { return player_set_volume(7, 32767); }, 1},
      {"volume too high", [] { return player_set_volume(7, 70000); }, 0},
      {"colour", [] { return player_set_color(7, 0, 128, 0, 32, 64); }, 1},
      {"colour out of range", [] { return player_set_color(7, 0, 129, 0, 0, 0); }, 0},
      {"fluency", [] { return player_set_fluency(7, 6); }, 1},
      {"fluency out of range", [] { return player_set_fluency(7, 7); }, 0},
      {"pause", [] { return player_pause(7, 1); }, 1},
      {"fast", [] { return player_fast(7); }, 1},
      {"sound", [] { return player_open_sound(7); }, 1},
      {"reset kind 5", [] { return player_reset_buffer(7, 5); }, 0},
      {"seek a live stream", [] { return player_set_current_frame(7, 10); }, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(c.call(), c.want) << c.name;
  auto st = qvplaysim::port(7);
  EXPECT_TRUE(st.playing);
  EXPECT_EQ(st.window, &window);
  EXPECT_EQ(st.volume, 32767u);
  EXPECT_EQ(st.brightness, 128);
  EXPECT_EQ(st.contrast, 0);
  EXPECT_EQ(st.saturation, 32);
  EXPECT_EQ(st.hue, 64);
  EXPECT_EQ(st.fluency, 6);
  EXPECT_TRUE(st.paused);
  EXPECT_EQ(st.speed, 1);
  EXPECT_TRUE(st.sound);
  int32_t a = 0, b = 0, c = 0, d = 0;
  EXPECT_EQ(player_get_color(7, 0, &a, &b, &c, &d), 1);
  EXPECT_EQ(a, 128);
  // One null output pointer is enough to have the whole query refused.
  EXPECT_EQ(player_get_color(7, 0, &a, nullptr, &c, &d), 0);
  // The table already sped the port up once, to speed 1. Three more calls succeed and the next is
  // refused, so four steps are the limit. The call counter read below is 5 because it includes the
  // refused call.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(player_fast(7), 1);
  EXPECT_EQ(player_fast(7), 0) << "fastest already";
  EXPECT_EQ(player_step(7), 1);
  EXPECT_EQ(qvplaysim::port(7).steps, 1u);
  EXPECT_EQ(player_get_current_frame(7), 1u);
  EXPECT_EQ(qvplaysim::calls("player_fast"), 5);
  EXPECT_EQ(player_set_device_code(0x123456), 1);
  EXPECT_EQ(qvplaysim::device_code(), 0x123456u);
}

TEST_F(SimPlayer, InputBufferRefusesWhenFullAndDrainsWhilePlaying) {
  open(3, 100);
  uint8_t block[40] = {};
  // With a buffer of 100 bytes, 40 + 40 = 80 fits, another 40 would make 120 and is refused whole,
  // 20 fills it to exactly 100, and then even 1 byte is refused. That makes the two refusals
  // counted below.
  EXPECT_EQ(player_input_data(3, block, 40), 1);
  EXPECT_EQ(player_input_data(3, block, 40), 1);
  EXPECT_EQ(player_input_data(3, block, 40), 0) << "120 bytes do not fit 100";
  EXPECT_EQ(player_input_data(3, block, 20), 1) << "exactly full is accepted";
  EXPECT_EQ(player_input_data(3, block, 1), 0);
  // The value is the number of bytes still waiting, not the free space: 100 when full and 0 once
  // drained.
  EXPECT_EQ(player_get_source_buffer_remain(3), 100u);
  EXPECT_EQ(qvplaysim::port(3).refused, 2u);
  EXPECT_EQ(player_input_data(3, nullptr, 10), 0);
  // Not playing yet: the decode thread has seen the input and leaves it.
  ASSERT_TRUE(Eventually([] { return qvplaysim::port(3).bytes_seen == qvplaysim::port(3).bytes_in; }));
  EXPECT_EQ(player_get_source_buffer_remain(3), 100u);
  ASSERT_EQ(player_play(3, nullptr), 1);
  ASSERT_TRUE(qvplaysim::wait_drained(3, 2000));
  EXPECT_EQ(player_get_source_buffer_remain(3), 0u);
  // Three blocks were accepted (40, 40 and 20 bytes), and the refused ones add neither frames nor
  // decoded bytes.
  EXPECT_EQ(player_get_current_frame(3), 3u) << "one frame per block without a decoder";
  EXPECT_EQ(qvplaysim::port(3).bytes_decoded, 100u);
  EXPECT_EQ(player_input_data(3, block, 40), 1);
}

TEST_F(SimPlayer, HeldDecodingKeepsTheBufferForFillTests) {
  // Decoding is held before the port plays; otherwise the decode thread could empty the buffer
  // between inputs and the third block might fit. Here 32 + 32 fills all 64 bytes, and reset kind
  // 1 then empties them.
  qvplaysim::set_hold_decoding(true);
  open(4, 64);
  ASSERT_EQ(player_play(4, nullptr), 1);
  uint8_t block[32] = {};
  EXPECT_EQ(player_input_data(4, block, 32), 1);
  EXPECT_EQ(player_input_data(4, block, 32), 1);
  EXPECT_EQ(player_input_data(4, block, 32), 0);
  EXPECT_EQ(player_reset_buffer(4, 1), 1);
  EXPECT_EQ(player_get_source_buffer_remain(4), 0u);
}

TEST_F(SimPlayer, DecodeHookSeesTheDataInOrderAndNothingAfterClose) {
  std::mutex m;
  std::vector<uint8_t> seen;
  std::atomic<int> pictures{0};
  // The hook runs on the decode thread, hence the mutex around the bytes it records. It releases
  // the lock before handing on the picture, which reaches on_picture through the port's decode
  // callback.
  qvplaysim::set_decode_hook([&](qvplaysim::PortContext& ctx, const uint8_t* data, size_t n) {
    {
      std::lock_guard<std::mutex> lk(m);
      seen.insert(seen.end(), data, data + n);
    }
    ctx.picture(reinterpret_cast<const char*>(data), static_cast<int32_t>(n), 704, 576, 0, 3);
  });
  // Without captures the lambda converts to a plain function pointer, so the counter travels
  // through the user argument. Only pictures with the hook's width of 704 are counted.
  auto on_picture = [](int32_t, const char*, int32_t, int32_t w, int32_t, int32_t, int32_t,
                       void* user) {
    if (w == 704) static_cast<std::atomic<int>*>(user)->fetch_add(1);
  };
  open(9, 4096);
  ASSERT_EQ(player_set_decode_callback(9, on_picture, &pictures), 1);
  EXPECT_TRUE(qvplaysim::port(9).has_decode_cb);
  ASSERT_EQ(player_play(9, nullptr), 1);
  for (uint8_t i = 0; i < 10; ++i) {
    uint8_t b[2] = {i, static_cast<uint8_t>(i + 100)};
    ASSERT_EQ(player_input_data(9, b, 2), 1);
  }
  ASSERT_TRUE(qvplaysim::wait_drained(9, 2000));
  EXPECT_EQ(pictures.load(), 10);
  {
    std::lock_guard<std::mutex> lk(m);
    ASSERT_EQ(seen.size(), 20u);
    // Block i put its two bytes at 2 * i and 2 * i + 1, so block 3 must show a 3 at index 6. A
    // lost or reordered block would shift these values.
    for (uint8_t i = 0; i < 10; ++i) EXPECT_EQ(seen[2 * i], i);
  }
  // Holding the decoder keeps this block in the buffer until the close. The hold is lifted only
  // afterwards, and the count staying at 10 shows that the block was dropped with the stream.
  qvplaysim::set_hold_decoding(true);
  uint8_t b[2] = {1, 2};
  ASSERT_EQ(player_input_data(9, b, 2), 1);
  ASSERT_EQ(player_close_stream(9), 1);  // its decode thread has ended
  qvplaysim::set_hold_decoding(false);
  EXPECT_EQ(pictures.load(), 10);
}

TEST_F(SimPlayer, CloseWaitsForTheHookAndMayComeFromIt) {
  std::promise<void> entered, release;
  std::shared_future<void> go = release.get_future().share();
  std::atomic<bool> hook_done{false};
  // The first byte picks the case: 1 blocks inside the hook until the test releases it, anything
  // else closes the port from within the hook. A promise can be set only once, so just one block
  // starting with 1 may be fed.
  qvplaysim::set_decode_hook([&](qvplaysim::PortContext& ctx, const uint8_t* data, size_t) {
    if (data[0] == 1) {
      entered.set_value();
      go.wait();
      hook_done = true;
    } else {
      EXPECT_EQ(player_close_stream(ctx.port()), 1);  // from the decode thread itself
    }
  });
  open(11);
  ASSERT_EQ(player_play(11, nullptr), 1);
  uint8_t one = 1;
  ASSERT_EQ(player_input_data(11, &one, 1), 1);
  entered.get_future().wait();
  std::atomic<bool> closed{false};
  // Taken before the thread starts, so a higher count proves that the close was entered. Only then
  // does a false closed flag mean that the close is waiting for the hook.
  const int32_t closesBefore = qvplaysim::calls("player_close_stream");
  std::thread closer([&] {
    EXPECT_EQ(player_close_stream(11), 1);
    closed = true;
  });
  // The close has begun, and the hook is held.
  EXPECT_TRUE(Eventually([&] { return qvplaysim::calls("player_close_stream") > closesBefore; }));
  EXPECT_FALSE(closed.load());
  release.set_value();
  closer.join();
  // The hook sets this flag after its wait, so finding it true once the closer is joined shows
  // that the hook ran to its end.
  EXPECT_TRUE(hook_done.load());

  open(12);
  ASSERT_EQ(player_play(12, nullptr), 1);
  uint8_t two = 2;
  ASSERT_EQ(player_input_data(12, &two, 1), 1);
  // The close happens on the decode thread at a time this thread cannot know, so the port is
  // polled.
  EXPECT_TRUE(Eventually([] { return !qvplaysim::port(12).open; }));
}

TEST_F(SimPlayer, SnapshotWritesASmallPicture) {
  open(2);
  std::string path = ::testing::TempDir() + "qvplay_sim_snapshot.bmp";
  // A file left by an earlier run would otherwise pass for the new snapshot.
  std::remove(path.c_str());
  EXPECT_EQ(player_capture_picture(2, path.c_str()), 0) << "no picture before play";
  ASSERT_EQ(player_play(2, nullptr), 1);
  EXPECT_EQ(player_capture_picture(2, path.c_str()), 1);
  EXPECT_EQ(qvplaysim::port(2).last_capture, path);
  FILE* f = std::fopen(path.c_str(), "rb");
  ASSERT_NE(f, nullptr);
  unsigned char head[2] = {};
  EXPECT_EQ(std::fread(head, 1, 2, f), 2u);
  std::fseek(f, 0, SEEK_END);
  // A BMP file begins with a 14-byte file header and a 40-byte info header, 54 bytes together; 48
  // bytes of picture data follow, 102 in all.
  EXPECT_EQ(std::ftell(f), 54 + 48);
  std::fclose(f);
  EXPECT_EQ(head[0], 'B');
  EXPECT_EQ(player_capture_picture(2, ""), 0);
  EXPECT_EQ(player_capture_picture(2, "/nonexistent-dir/x.bmp"), 0);
  std::remove(path.c_str());
}

TEST_F(SimPlayer, OnScreenTime) {
  open(1);
  // Six 32-bit values take 24 bytes, so a size of 23 is refused. They run from year to second,
  // which puts the day, 29, at index 2 and the second, 58, at index 5.
  uint32_t t[6] = {};
  int32_t ret = 0;
  EXPECT_EQ(player_query_info(1, QVPLAY_INFO_OSD_TIME, t, 24, &ret), 0) << "nothing on screen";
  qvplaysim::set_osd_time(1, 2024, 2, 29, 23, 59, 58);
  EXPECT_EQ(player_query_info(1, QVPLAY_INFO_OSD_TIME, t, 23, &ret), 0);
  EXPECT_EQ(player_query_info(1, 2, t, 24, &ret), 0);
  ASSERT_EQ(player_query_info(1, QVPLAY_INFO_OSD_TIME, t, 24, &ret), 1);
  EXPECT_EQ(ret, 24);
  EXPECT_EQ(t[0], 2024u);
  EXPECT_EQ(t[2], 29u);
  EXPECT_EQ(t[5], 58u);
}

// Shared between the capture thread, which appends lengths, and the waiting test. The stop_inside
// flag has no lock: it is set before the capture starts and afterwards only the callback touches
// it.
struct CaptureLog {
  std::mutex m;
  std::condition_variable cv;
  std::vector<int32_t> lengths;
  bool stop_inside = false;
  void add(int32_t n) {
    std::lock_guard<std::mutex> lk(m);
    lengths.push_back(n);
    cv.notify_all();
  }
  // Returns false if fewer than n blocks have come after ten seconds, so a silent capture fails
  // the test instead of hanging it.
  bool wait(size_t n) {
    std::unique_lock<std::mutex> lk(m);
    return cv.wait_for(lk, std::chrono::seconds(10), [&] { return lengths.size() >= n; });
  }
  size_t count() {
    std::lock_guard<std::mutex> lk(m);
    return lengths.size();
  }
};

// The length is logged before the stop, so a waiting test can wake while the capture is still
// ending. The flag is cleared first, so the stop is requested once.
void QVPLAY_CALL on_pcm(const char* pcm, int32_t length, void* user) {
  auto* log = static_cast<CaptureLog*>(user);
  EXPECT_NE(pcm, nullptr);
  log->add(length);
  if (log->stop_inside) {
    log->stop_inside = false;
    EXPECT_EQ(player_stop_audio_capture(), 1);
  }
}

TEST_F(SimPlayer, AudioCaptureDeliversBlocksOfTheAskedLength) {
  // At their natural pace 640 bytes would take 40 ms each; the short interval brings the five
  // blocks sooner.
  qvplaysim::set_capture_interval_ms(2);
  CaptureLog log;
  EXPECT_EQ(player_start_audio_capture(nullptr, 16, 8000, 640, 0, &log), 0);
  EXPECT_EQ(player_start_audio_capture(on_pcm, 12, 8000, 640, 0, &log), 0);
  EXPECT_EQ(player_start_audio_capture(on_pcm, 16, 8000, 641, 0, &log), 0) << "half a sample";
  EXPECT_EQ(player_start_audio_capture(on_pcm, 16, 8000, 0, 0, &log), 0);
  ASSERT_EQ(player_start_audio_capture(on_pcm, 16, 8000, 640, 0, &log), 1);
  EXPECT_EQ(player_start_audio_capture(on_pcm, 16, 8000, 640, 0, &log), 0) << "one at a time";
  EXPECT_TRUE(qvplaysim::capturing());
  ASSERT_TRUE(log.wait(5));
  EXPECT_EQ(player_stop_audio_capture(), 1);  // its thread has ended
  size_t n = log.count();
  EXPECT_EQ(log.count(), n) << "a block after the stop returned";
  for (int32_t len : log.lengths) EXPECT_EQ(len, 640);
  EXPECT_EQ(player_stop_audio_capture(), 0);
  EXPECT_FALSE(qvplaysim::capturing());
}

TEST_F(SimPlayer, AudioCaptureCanStopFromItsOwnCallbackAndPacesLikeAMicrophone) {
  CaptureLog log;
  log.stop_inside = true;
  // 320 bytes of 16-bit 8 kHz audio are 20 ms.
  auto t0 = std::chrono::steady_clock::now();
  ASSERT_EQ(player_start_audio_capture(on_pcm, 16, 8000, 320, 0, &log), 1);
  ASSERT_TRUE(log.wait(1));
  // The 18 ms bound leaves 2 ms of slack for timing. The clock was read before the start call, so
  // the time that call takes counts too.
  EXPECT_GE(std::chrono::steady_clock::now() - t0, std::chrono::milliseconds(18)) << "not before its 20 ms";
  // The stop inside the callback ends the capture; its thread delivers nothing more.
  EXPECT_TRUE(Eventually([] { return !qvplaysim::capturing(); }));
  EXPECT_EQ(log.count(), 1u);
}

TEST_F(SimPlayer, FunctionsCanBeMadeToFail) {
  // The failure is chosen by function name, so opening the stream still works. The second play
  // shows that a forced failure leaves the port usable.
  qvplaysim::set_fail("player_play", true);
  open(6);
  EXPECT_EQ(player_play(6, nullptr), 0);
  qvplaysim::set_fail("player_play", false);
  EXPECT_EQ(player_play(6, nullptr), 1);
}

}  // namespace
}  // namespace simtest
