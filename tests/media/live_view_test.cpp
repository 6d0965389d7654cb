// Live view end to end against the stand-in engine and player: streams opened,
// their data through the host callbacks (with their masks), the player and a save
// file, and streams closed by stop, logout and clean-up.
#include <atomic>
#include <future>

#include "control/dev_config_ex.h"
#include "media/frame_splitter.h"
#include "platform/debug_output.h"
#include "media/live_fixture.h"
#include "support/eventually.h"

namespace livetest {
namespace {

// The simulated device's own counters serve as the reference: whatever it says it sent must turn
// up, frame for frame and byte for byte, in the player and in both callbacks. Drain comes before
// the comparisons because the two sides are only comparable once the stream has run out.
TEST_F(LiveTest, StreamReachesHostCallbacksPlayerAndRecorder) {
  qvsim::set_media_stream(device, 0, 0, DelayedStream(50));
  HostRecorder rec;
  const QVNET_HANDLE h = QVNET_RealPlay(login, 0, Window());
  ASSERT_NE(h, 0) << std::hex << QVNET_GetLastError();
  // Both registrations carry the same recorder as user word. The Ex registration overwrites the
  // word set here, so a second recorder on the plain callback would stay empty.
  ASSERT_TRUE(QVNET_SetRealDataCallBack(h, &HostRecorder::Plain, rec.User()));
  ASSERT_TRUE(QVNET_SetRealDataCallBackEx(h, &HostRecorder::Ex, rec.User(), 0x0F));
  Drain(h);

  const qvsim::MediaStats sent = qvsim::media_stats(Channel(h));
  EXPECT_EQ(sent.video_frames, 50u);
  // 50 frames give 2 key frames, at index 0 and index 25; the two checks on videoParams below rely
  // on that spacing.
  EXPECT_EQ(sent.i_frames, 2u);
  EXPECT_GT(sent.audio_frames, 0u);
  const int32_t port = Live().GetRenderPortForTest(h);
  // A stream without a render has no port to query, so the test stops here rather than ask the
  // player about a negative port.
  ASSERT_GE(port, 0);
  const qvplaysim::DecodeStats decoded = qvplaysim::decode_stats(port);

  // Type 0 is the stream exactly as sent, block by block, to both callbacks.
  EXPECT_EQ(rec.Plain(QVNET_DATA_TYPE_STREAM).bytes, sent.bytes);
  // Equal call counts, on top of equal bytes, show that blocks are neither merged nor split on
  // their way to the host.
  EXPECT_EQ(rec.Plain(QVNET_DATA_TYPE_STREAM).calls, sent.deliveries);
  EXPECT_EQ(rec.Ex(QVNET_DATA_TYPE_STREAM).bytes, sent.bytes);
  // The player took every frame (none refused) and reported each one.
  EXPECT_EQ(qvplaysim::port(port).refused, 0u);
  EXPECT_EQ(decoded.video_frames, sent.video_frames);
  EXPECT_EQ(decoded.audio_frames, sent.audio_frames);
  EXPECT_EQ(decoded.frame_bytes, sent.bytes);
  // One pass checks the plain callback and one the Ex callback. Each video frame must show up
  // twice, once as an encoded frame and once as a decoded picture, while an audio frame is
  // reported once. The streamed value of ex tells which callback failed.
  for (bool ex : {false, true}) {
    auto count = [&](uint32_t type) { return (ex ? rec.Ex(type) : rec.Plain(type)).calls; };
    EXPECT_EQ(count(QVNET_DATA_TYPE_FRAME), sent.video_frames) << ex;
    EXPECT_EQ(count(QVNET_DATA_TYPE_PICTURE), sent.video_frames) << ex;
    EXPECT_EQ(count(QVNET_DATA_TYPE_AUDIO), sent.audio_frames) << ex;
  }
  // A decoded picture takes one and a half bytes per pixel: 1280 x 720 x 3 / 2 = 1382400 bytes.
  // Checking the total against the call count covers the pictures without storing them.
  EXPECT_EQ(rec.Ex(QVNET_DATA_TYPE_PICTURE).bytes, rec.Ex(QVNET_DATA_TYPE_PICTURE).calls * 1280u * 720u * 3u / 2u);
  // An audio frame's body is 320 bytes in the stream, as the saved-file test shows, and reaches
  // the host as 640 bytes: 320 samples of 16 bits, or 40 ms at 8000 Hz.
  EXPECT_EQ(rec.Ex(QVNET_DATA_TYPE_AUDIO).bytes, rec.Ex(QVNET_DATA_TYPE_AUDIO).calls * 640u);

  // The parameter lists are read straight from the recorder from here on, so its mutex is held to
  // keep a callback thread from appending meanwhile.
  std::lock_guard<std::mutex> lock(rec.m);
  EXPECT_TRUE(rec.nullParamOnOthers);
  for (QVNET_HANDLE got : rec.handles) EXPECT_EQ(got, h);
  // This has to be an ASSERT: entries 0 and 25 are indexed below and exist only if the count is
  // right.
  ASSERT_EQ(rec.videoParams.size(), sent.video_frames);
  int iFrames = 0;
  for (const QVNET_VIDEO_FRAME_PARAM& p : rec.videoParams) {
    EXPECT_EQ(p.byResolution, 17);  // 1280x720
    EXPECT_EQ(p.byVideoStandard, 1);
    EXPECT_EQ(p.byEncodeType, 2);
    EXPECT_EQ(p.dwCodecTag, 0u);  // encode type 2
    EXPECT_EQ(p.dwFrameInfo[0], 25u);  // the frame rate the stream carries
    EXPECT_TRUE(p.byFrameType == 0 || p.byFrameType == 1);
    // The comparison adds 1 for a key frame (type 0) and 0 for any other, so the sum must equal
    // the stream's two key frames.
    iFrames += p.byFrameType == 0;
  }
  EXPECT_EQ(iFrames, 2);
  EXPECT_EQ(rec.videoParams[0].byFrameType, 0);
  EXPECT_EQ(rec.videoParams[25].byFrameType, 0);
  ASSERT_FALSE(rec.audioParams.empty());
  EXPECT_EQ(rec.audioParams[0].byChannels, 1);
  EXPECT_EQ(rec.audioParams[0].bySampleRateIndex, 0);  // 8000 Hz
  EXPECT_EQ(rec.audioParams[0].bySampleWidth, 16);
}

// Which data types the Ex callback receives for a mask; the plain callback receives
// every type in every case.
struct MaskCase {
  // Bit values as the cases use them: 0x1 raw stream, 0x2 frame, 0x4 picture, 0x8 audio.
  uint32_t mask;
  // Whether at least one call of that type is expected; the number of calls is not compared.
  bool stream, frame, picture, audio;
};

class LiveMaskTest : public LiveTest, public ::testing::WithParamInterface<MaskCase> {};

// The stream is played in a window because pictures and audio come from the player; without one,
// even the full mask would yield just the raw stream.
TEST_P(LiveMaskTest, ExCallbackGetsOnlyItsTypes) {
  const MaskCase c = GetParam();
  qvsim::set_media_stream(device, 3, 0, DelayedStream(30));
  HostRecorder ex;
  const QVNET_HANDLE h = QVNET_RealPlay(login, 3, Window());
  ASSERT_NE(h, 0);
  ASSERT_TRUE(QVNET_SetRealDataCallBackEx(h, &HostRecorder::Ex, ex.User(), c.mask));
  Drain(h);

  // Comparing "any calls" with the expected flag checks both directions: a type in the mask must
  // arrive, and a type outside it must not.
  EXPECT_EQ(ex.Ex(QVNET_DATA_TYPE_STREAM).calls > 0, c.stream);
  EXPECT_EQ(ex.Ex(QVNET_DATA_TYPE_FRAME).calls > 0, c.frame);
  EXPECT_EQ(ex.Ex(QVNET_DATA_TYPE_PICTURE).calls > 0, c.picture);
  EXPECT_EQ(ex.Ex(QVNET_DATA_TYPE_AUDIO).calls > 0, c.audio);
  // No plain callback was registered on this stream, so nothing may arrive through that entry,
  // whatever the mask.
  EXPECT_EQ(ex.PlainTotal(), 0u);
}

// Each bit is tried alone, then the four together. 0x0 and 0xF0 are the edges: no bit set, and
// bits set only above the four known types; both must keep the Ex callback silent.
INSTANTIATE_TEST_SUITE_P(Masks, LiveMaskTest,
                         ::testing::Values(MaskCase{0x0, false, false, false, false},
                                           MaskCase{0x1, true, false, false, false},
                                           MaskCase{0x2, false, true, false, false},
                                           MaskCase{0x4, false, false, true, false},
                                           MaskCase{0x8, false, false, false, true},
                                           MaskCase{0xF, true, true, true, true},
                                           MaskCase{0xF0, false, false, false, false}));

// Two recorders tell the user words apart: the plain callback is registered with the first, then
// the Ex callback with the second, and the plain calls must then land in the second.
TEST_F(LiveTest, PlainCallbackGetsEveryTypeAndSharesTheUserWordWithEx) {
  HostRecorder first, second;
  qvsim::set_media_stream(device, 1, 0, DelayedStream(26));
  const QVNET_HANDLE h = QVNET_RealPlay(login, 1, Window());
  ASSERT_NE(h, 0);
  ASSERT_TRUE(QVNET_SetRealDataCallBack(h, &HostRecorder::Plain, first.User()));
  // Setting the Ex callback replaces the user word of both.
  ASSERT_TRUE(QVNET_SetRealDataCallBackEx(h, &HostRecorder::Ex, second.User(), 0));
  Drain(h);
  // Zero calls here also needs the second registration to come before the first block, which is
  // why the test uses the delayed stream.
  EXPECT_EQ(first.PlainTotal(), 0u);
  for (uint32_t type : {QVNET_DATA_TYPE_STREAM, QVNET_DATA_TYPE_FRAME, QVNET_DATA_TYPE_PICTURE, QVNET_DATA_TYPE_AUDIO})
    EXPECT_GT(second.Plain(type).calls, 0u) << type;
  // The Ex callback was registered with mask 0, so it stays silent while the plain callback, which
  // has no mask, still receives the four types.
  EXPECT_EQ(second.ExTotal(), 0u);
}

// A null window means that no render is created and no player port is taken. Data can then reach
// the host only as raw blocks, and calls that need a render have nothing to act on.
TEST_F(LiveTest, WithoutWindowOnlyTheRawStreamFlowsAndRenderRequestsAreRefused) {
  qvsim::set_media_stream(device, 0, 0, ShortStream(20));
  HostRecorder rec;
  const QVNET_HANDLE h = QVNET_RealPlay(login, 0, nullptr);
  ASSERT_NE(h, 0);
  EXPECT_EQ(Renders().GetRenderCount(), 0u);
  EXPECT_EQ(CKRVideoRender::TakenPortCount(), 0);
  ASSERT_TRUE(QVNET_SetRealDataCallBack(h, &HostRecorder::Plain, rec.User()));
  Drain(h);
  EXPECT_GT(rec.Plain(QVNET_DATA_TYPE_STREAM).calls, 0u);
  // If the total equals the raw stream count, no frame, picture or audio call was made.
  EXPECT_EQ(rec.PlainTotal(), rec.Plain(QVNET_DATA_TYPE_STREAM).calls);

  // The methods behind Live() return the error code itself as a signed value, hence the casts; the
  // exports return FALSE and leave the code for QVNET_GetLastError, as checked further down.
  const uint32_t kSystem = QVNET_ERROR_SYSTEM;
  EXPECT_EQ(Live().OpenSound(h), static_cast<int32_t>(kSystem));
  EXPECT_EQ(Live().SetVolume(h, 50), static_cast<int32_t>(kSystem));
  EXPECT_EQ(Live().CapturePicture(h, "/tmp/never.bmp"), static_cast<int32_t>(kSystem));
  EXPECT_EQ(Live().SetVideoEffect(h, 1, 2, 3, 4), static_cast<int32_t>(kSystem));
  EXPECT_EQ(Live().AdjustFluency(h, 3), static_cast<int32_t>(kSystem));
  uint32_t total = 0, current = 0;
  // The frame number query answers differently from the other render requests: a stream without a
  // render counts as an invalid handle here, not as a system error.
  EXPECT_EQ(Live().GetFramePlayBack(h, &total, &current), static_cast<int32_t>(QVNET_ERROR_INVALID_HANDLE));
  EXPECT_FALSE(QVNET_OpenSound(h));
  EXPECT_EQ(QVNET_GetLastError(), kSystem);
  EXPECT_TRUE(QVNET_StopRealPlay(h));
}

// Saving writes the raw stream unchanged, so the file can be checked twice: its size against the
// bytes sent, and its content by running it through the frame splitter and counting what comes
// out.
TEST_F(LiveTest, SavedFileHoldsTheStreamAndReadsBackFrameByFrame) {
  qvsim::MediaStreamConfig cfg = DelayedStream(60);
  cfg.chunk_size = 1000;  // frames arrive in pieces
  qvsim::set_media_stream(device, 2, 0, cfg);
  const std::string path = TempPath("save.qv");
  const QVNET_HANDLE h = QVNET_RealPlay(login, 2, Window());
  ASSERT_NE(h, 0);
  ASSERT_TRUE(QVNET_SaveRealData(h, path.c_str()));
  Drain(h);
  // Saving is stopped before the file is read, since blocks may still be waiting for a flush until
  // then. The stream itself stays open, so its channel can still be asked for its counters.
  ASSERT_TRUE(QVNET_StopSaveRealData(h));
  const std::vector<uint8_t> file = ReadFile(path);
  std::remove(path.c_str());
  const qvsim::MediaStats sent = qvsim::media_stats(Channel(h));
  EXPECT_EQ(file.size(), sent.bytes);

  // Through the splitter, in chunks of another size: every frame comes back whole.
  void* splitter = nullptr;
  ASSERT_EQ(CreateFrameSplitter(&splitter), kFrameSplitterOk);
  uint64_t video = 0, iFrames = 0, audio = 0, frameBytes = 0;
  size_t at = 0;
  QVNET_FRAME_INFO info;
  while (at < file.size()) {
    // 7777 is no multiple of the 1000-byte chunks, so read borders and block borders seldom meet
    // and the splitter has to join frames across inputs. The last piece is just what remains.
    const uint32_t n = static_cast<uint32_t>(std::min<size_t>(7777, file.size() - at));
    ASSERT_EQ(FrameSplitterInput(splitter, file.data() + at, n), kFrameSplitterOk);
    at += n;
    // One input may complete several frames or none, so frames are taken until the splitter has no
    // more to give; taking one per input would leave frames behind.
    while (FrameSplitterGetFrame(splitter, &info) == kFrameSplitterOk) {
      video += info.dwKind == 1;
      audio += info.dwKind == 2;
      // Adding up whole frame lengths, headers included, lets the final comparison with the file
      // size show that no byte was skipped between frames or left over at the end.
      frameBytes += info.dwFrameLength;
      // Kind 1 is video and subtype 1 a key frame. Size and frame rate are checked on key frames
      // alone.
      if (info.dwKind == 1 && info.dwSubType == 1) {
        ++iFrames;
        EXPECT_EQ(info.dwWidth, 1280u);
        EXPECT_EQ(info.dwHeight, 720u);
        EXPECT_EQ(info.dwFrameRate, 25u);
      }
      if (info.dwKind == 2) {
        EXPECT_EQ(info.dwBodyLength, 320u);
      }
    }
  }
  DestroyFrameSplitter(splitter);
  EXPECT_EQ(video, sent.video_frames);
  EXPECT_EQ(iFrames, sent.i_frames);
  EXPECT_EQ(audio, sent.audio_frames);
  EXPECT_EQ(frameBytes, file.size());
  EXPECT_TRUE(QVNET_StopRealPlay(h));
}

// With no window there is no player, so the blocks can hold arbitrary bytes instead of real
// frames. Saving is switched on before the first block is injected, which makes the expected file
// simply the blocks in order.
TEST_F(LiveTest, SavingFromTheFirstBlockKeepsEveryFrame) {
  // A stream that sends nothing by itself: the blocks are injected by hand.
  qvsim::MediaStreamConfig cfg = ShortStream(0);
  cfg.audio = false;
  qvsim::set_media_stream(device, 4, 0, cfg);
  const QVNET_HANDLE h = QVNET_RealPlay(login, 4, nullptr);
  ASSERT_NE(h, 0);
  const std::string path = TempPath("save_all.qv");
  ASSERT_TRUE(QVNET_SaveRealData(h, path.c_str()));
  // 45 blocks: the count crosses the flush mark twice; an end of stream (-1) and an
  // empty block between them reach nothing.
  std::vector<uint8_t> expected;
  for (int i = 0; i < 45; ++i) {
    // Block i is 100 + i bytes long and filled with the value i, so a lost, doubled or misplaced
    // block changes the file. The 45 blocks come to 4500 + 990 = 5490 bytes.
    qvsim::Bytes block(100 + i, static_cast<uint8_t>(i));
    expected.insert(expected.end(), block.begin(), block.end());
    ASSERT_TRUE(qvsim::media_inject(Channel(h), block));
    if (i == 10) {
      ASSERT_TRUE(qvsim::media_inject(Channel(h), {}, -1));
    }
  }
  ASSERT_TRUE(qvsim::flush(device));
  // Written before the stop, flushed by the stop.
  ASSERT_TRUE(QVNET_StopSaveRealData(h));
  EXPECT_EQ(ReadFile(path), expected);
  // The stream is still open although saving has ended; these 50 bytes pass through it and must
  // not be appended to the file.
  ASSERT_TRUE(qvsim::media_inject(Channel(h), qvsim::Bytes(50, 0xAB)));
  ASSERT_TRUE(QVNET_StopRealPlay(h));
  EXPECT_EQ(ReadFile(path), expected) << "nothing is written after the stop";
  std::remove(path.c_str());
}

// A 10-byte block injected after the end-of-stream mark shows both rules at once: the mark itself
// is dropped, and it does not keep later data from being passed on.
TEST_F(LiveTest, EndOfStreamAndEmptyBlocksNeverReachHostOrPlayer) {
  qvsim::MediaStreamConfig cfg = ShortStream(0);
  cfg.audio = false;
  qvsim::set_media_stream(device, 0, 0, cfg);
  const QVNET_HANDLE h = QVNET_RealPlay(login, 0, Window());
  ASSERT_NE(h, 0);
  HostRecorder rec;
  ASSERT_TRUE(QVNET_SetRealDataCallBackEx(h, &HostRecorder::Ex, rec.User(), 0xF));
  const int32_t port = Live().GetRenderPortForTest(h);
  ASSERT_TRUE(qvsim::media_inject(Channel(h), {}, -1));
  ASSERT_TRUE(qvsim::media_inject(Channel(h), qvsim::Bytes(10, 1)));
  ASSERT_TRUE(qvsim::flush(device));
  ASSERT_TRUE(qvsim::wait_media_ended(Channel(h), 2000));
  // Exactly one call with 10 bytes: an empty block passed on would raise the call count without
  // changing the bytes, so both are checked. The player's input counter must agree.
  EXPECT_EQ(rec.Ex(QVNET_DATA_TYPE_STREAM).calls, 1u);
  EXPECT_EQ(rec.Ex(QVNET_DATA_TYPE_STREAM).bytes, 10u);
  EXPECT_EQ(qvplaysim::port(port).bytes_in, 10u);
  EXPECT_TRUE(QVNET_StopRealPlay(h));
}

// Stopping has to undo what opening and saving set up: the channel, the player's port, the
// connection id and the entry in the stream list. State is recorded before the stop so that each
// change can be tied to it.
TEST_F(LiveTest, StopClosesChannelRenderAndFileAndForgetsTheHandle) {
  qvsim::set_media_stream(device, 0, 0, ShortStream(-1, 2.0));
  const QVNET_HANDLE h = QVNET_RealPlay(login, 0, Window(7));
  ASSERT_NE(h, 0);
  const std::string path = TempPath("stop.qv");
  ASSERT_TRUE(QVNET_SaveRealData(h, path.c_str()));
  const int32_t port = Live().GetRenderPortForTest(h);
  EXPECT_EQ(qvsim::open_channels(chan_media), 1);
  EXPECT_TRUE(qvplaysim::port(port).open);
  EXPECT_EQ(qvplaysim::port(port).window, Window(7));
  // The release counter runs on across streams, so the test keeps its value from before and
  // expects exactly one more.
  const int32_t releases = GetManager().m_pDevConfigEx->GetReleaseCountForTest();

  ASSERT_TRUE(QVNET_StopRealPlay(h));
  EXPECT_EQ(qvsim::open_channels(chan_media), 0);
  EXPECT_FALSE(qvplaysim::port(port).open);
  // Port and render part ways on a stop: the port is given back, while the render object is kept
  // idle for the next stream.
  EXPECT_EQ(CKRVideoRender::TakenPortCount(), 0);
  EXPECT_EQ(Renders().GetIdleCount(), 1u);
  EXPECT_EQ(GetManager().m_pDevConfigEx->GetReleaseCountForTest(), releases + 1);
  EXPECT_EQ(Live().GetStreamCount(), 0u);

  // A handle is good for one stop. After that it is unknown to the stream list, so stopping again
  // or ending a save on it reports an invalid handle.
  EXPECT_FALSE(QVNET_StopRealPlay(h));
  EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_INVALID_HANDLE);
  EXPECT_FALSE(QVNET_StopSaveRealData(h));
  EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_INVALID_HANDLE);

  // The next stream reuses the pooled render for its own window.
  const QVNET_HANDLE h2 = QVNET_RealPlay(login, 1, Window(8));
  ASSERT_NE(h2, 0);
  // The count stays at 1 because the idle render was taken again, and its port must show window 8
  // rather than the 7 of the stream before.
  EXPECT_EQ(Renders().GetRenderCount(), 1u);
  EXPECT_EQ(qvplaysim::port(Live().GetRenderPortForTest(h2)).window, Window(8));
  std::remove(path.c_str());
}

// A failing player leaves the stop half done: the channel is closed, the render is not. The stream
// then still counts in the list, yet its handle is no longer accepted.
TEST_F(LiveTest, StopThatCannotCloseTheRenderKeepsTheStreamListed) {
  qvsim::set_media_stream(device, 0, 0, ShortStream(-1, 1.0));
  const QVNET_HANDLE h = QVNET_RealPlay(login, 0, Window());
  ASSERT_NE(h, 0);
  qvplaysim::set_fail("player_close_stream", true);
  EXPECT_FALSE(QVNET_StopRealPlay(h));
  EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_RENDER_CLOSE);
  EXPECT_EQ(qvsim::open_channels(chan_media), 0) << "the channel is closed all the same";
  EXPECT_EQ(Live().GetStreamCount(), 1u);
  // A second stop does not retry the render; it ends at the handle check with a different error
  // from the first.
  EXPECT_FALSE(QVNET_StopRealPlay(h));
  EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_INVALID_HANDLE);
  EXPECT_EQ(Renders().GetIdleCount(), 0u) << "a render that did not close stays out of the pool";
  // The injected failure is lifted before the test ends so that later closes of renders are not
  // refused as well.
  qvplaysim::set_fail("player_close_stream", false);
  qvplaysim::reset();  // the player's stream of that render goes with the player
}

// Two logins on two devices, with three streams between them, one of which has no window. Closing
// by login must take both streams of the first device, windowed or not, and leave the second
// device's stream playing.
TEST_F(LiveTest, CloseDeviceClosesOnlyThatDevicesStreams) {
  const qvsim::DeviceId other = AddDevice(5051, "QVSIM-DVR-0002");
  const LoginHandle login2 = Login(other);
  ASSERT_NE(login2, 0);
  qvsim::set_media_stream(device, -1, -1, ShortStream(-1, 1.0));
  qvsim::set_media_stream(other, -1, -1, ShortStream(-1, 1.0));
  const QVNET_HANDLE a1 = QVNET_RealPlay(login, 0, Window(1));
  const QVNET_HANDLE a2 = QVNET_RealPlayEx(login, 1, nullptr, 3);
  const QVNET_HANDLE b1 = QVNET_RealPlay(login2, 0, Window(2));
  ASSERT_NE(a1, 0);
  ASSERT_NE(a2, 0);
  ASSERT_NE(b1, 0);
  EXPECT_EQ(Live().CloseDevice(login), 0);
  EXPECT_EQ(qvsim::open_channels(device, chan_media), 0);
  EXPECT_EQ(qvsim::open_channels(other, chan_media), 1);
  EXPECT_EQ(Live().GetStreamCount(), 1u);
  // A stream closed along with its device is gone from the list, so its handle can no longer be
  // stopped; the other login's handle still can.
  EXPECT_FALSE(QVNET_StopRealPlay(a1));
  EXPECT_TRUE(QVNET_StopRealPlay(b1));
  EXPECT_EQ(Live().CloseDevice(0x7777), -1) << "a login that is not listed";
}

// The player has 64 ports and each stream with a window holds one. Sixteen channels in four
// streams each use them up exactly, and the 65th request shows how an open is undone when no port
// is left.
TEST_F(LiveTest, SixtyFourWindowsTakeEveryPortAndTheNextStreamHasNone) {
  qvsim::set_media_stream(device, -1, -1, ShortStream(0));  // the streams stay silent
  std::vector<QVNET_HANDLE> streams;
  for (int sub = 0; sub < 4; ++sub) {
    for (int ch = 0; ch < 16; ++ch) {
      // Sub 0 is played as kind 0, subs 1 to 3 as kinds 3 to 5. Sub 2 on channel 5, for example,
      // is kind 4 in window 2 x 16 + 5 = 37, so no two streams share a window.
      const QVNET_HANDLE h = QVNET_RealPlayEx(login, ch, Window(sub * 16 + ch), sub == 0 ? 0 : sub + 2);
      ASSERT_NE(h, 0) << ch << "/" << sub;
      streams.push_back(h);
    }
  }
  EXPECT_EQ(CKRVideoRender::TakenPortCount(), 64);
  const int32_t releases = GetManager().m_pDevConfigEx->GetReleaseCountForTest();
  EXPECT_EQ(QVNET_RealPlay(login, 0, Window(99)), 0);
  EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_RENDER_OPEN);
  // The refused stream had already taken a connection id before the render failed, and the raised
  // counter shows that the id was handed back.
  EXPECT_EQ(GetManager().m_pDevConfigEx->GetReleaseCountForTest(), releases + 1);
  EXPECT_EQ(qvsim::open_channels(chan_media), 64) << "no channel without a render";
  EXPECT_EQ(Renders().GetIdleCount(), 1u) << "the render that found no port is back in the pool";
  const QVNET_HANDLE blind = QVNET_RealPlay(login, 0, nullptr);
  EXPECT_NE(blind, 0) << "a stream without a window needs no port";
  // Entry 5 is channel 5 with sub 0; stopping it frees one port, which the next stream with a
  // window can then take.
  ASSERT_TRUE(QVNET_StopRealPlay(streams[5]));
  const QVNET_HANDLE again = QVNET_RealPlay(login, 5, Window(100));
  ASSERT_NE(again, 0);
  // 64 renders were in use and the refused stream had a 65th made. Two are idle after the stop, so
  // the new stream takes one of them and the total does not grow.
  EXPECT_EQ(Renders().GetRenderCount(), 65u) << "renders are reused, not made anew";
}

// Real plays and a preview run on different channel types, so both are counted before the clean-up
// and the count over all types must be 0 afterwards.
TEST_F(LiveTest, CleanupClosesEveryStream) {
  qvsim::set_media_stream(device, -1, -1, ShortStream(-1, 1.0));
  for (int i = 0; i < 3; ++i) ASSERT_NE(QVNET_RealPlay(login, i, Window(i)), 0);
  ASSERT_NE(QVNET_MultiPlay(login, Window(9)), 0);
  EXPECT_EQ(qvsim::open_channels(chan_media), 3);
  EXPECT_EQ(qvsim::open_channels(chan_multi_preview), 1);
  QVNET_Cleanup();
  EXPECT_EQ(qvsim::open_channels(), 0);
  EXPECT_EQ(Live().GetStreamCount(), 0u);
  // Clean-up also empties the render pool, whereas a plain stop leaves the render idle in it.
  EXPECT_EQ(Renders().GetRenderCount(), 0u);
}

// The connection id (stream number) a stream asks the sub-connection for.
struct IndexCase {
  int32_t channel, kind;  // QVNET_RealPlayEx kind
  // Main streams use the channel number itself. Sub-streams use channel + 16 x subType + 1:
  // channel 2 with sub 1 gives 2 + 16 + 1 = 19. Main streams thus cover 0 to 15 and sub-streams
  // start at 17, which leaves 16, the number previews ask for, unshared.
  int32_t connId, subType;
};

class LiveIndexTest : public LiveTest, public ::testing::WithParamInterface<IndexCase> {};

TEST_P(LiveIndexTest, StreamNumberFollowsChannelAndSubStream) {
  const IndexCase c = GetParam();
  qvsim::set_media_stream(device, -1, -1, ShortStream(1));
  const QVNET_HANDLE h = QVNET_RealPlayEx(login, c.channel, nullptr, c.kind);
  ASSERT_NE(h, 0);
  const auto opens = qvsim::media_opens(device);
  // Asserted before opens[0] is touched; exactly one open also shows that the stream made no
  // second attempt.
  ASSERT_EQ(opens.size(), 1u);
  EXPECT_EQ(opens[0].channel_type, chan_media);
  EXPECT_EQ(opens[0].word432, c.channel);
  // word436 carries the sub-stream and word432 the channel. The device learns the pair from these
  // words, not from the connection id.
  EXPECT_EQ(opens[0].word436, c.subType);
  EXPECT_EQ(opens[0].conn_id, c.connId);
  EXPECT_EQ(opens[0].kind, 1);
  EXPECT_EQ(opens[0].conn_type, 1);
  EXPECT_EQ(opens[0].port, 5050) << "connection type 1: the record's port as it is";
  EXPECT_EQ(opens[0].address, "127.0.0.1");
  EXPECT_TRUE(QVNET_StopRealPlay(h));
}

// Kinds 0 and 2 both mean the main stream and must give the same number. The last case, channel 15
// with sub 3, gives the highest one: 15 + 48 + 1 = 64.
INSTANTIATE_TEST_SUITE_P(Numbers, LiveIndexTest,
                         ::testing::Values(IndexCase{2, 0, 2, 0}, IndexCase{2, 2, 2, 0}, IndexCase{2, 3, 19, 1},
                                           IndexCase{0, 4, 33, 2}, IndexCase{15, 5, 64, 3}));

// For this type the record's first address holds a device id rather than a network address, so the
// open has to carry the device's own address separately in address2.
TEST_F(LiveTest, ConnectionType3CarriesTheRecordAddressAsSecondAddress) {
  qvdvr_conn_info ci{};
  std::snprintf(ci.address1, sizeof ci.address1, "%s", "P2P-DEVICE-ID-0042");
  ci.conn_type = 3;
  // The record is stored on the device as plain bytes; the empty braces above zero its other
  // fields, so nothing undefined is copied along.
  qvsim::Bytes b(sizeof ci);
  std::memcpy(b.data(), &ci, sizeof ci);
  qvsim::set_attribute(device, info_conn_info, b);  // of the session logged in too
  qvsim::set_media_stream(device, -1, -1, ShortStream(1));
  const QVNET_HANDLE h = QVNET_RealPlay(login, 1, nullptr);
  ASSERT_NE(h, 0);
  const auto opens = qvsim::media_opens(device);
  ASSERT_EQ(opens.size(), 1u);
  EXPECT_EQ(opens[0].conn_type, 3);
  EXPECT_EQ(opens[0].address2, "127.0.0.1") << "the sub-connection names the device's address";
  EXPECT_EQ(opens[0].port, 5050);
  EXPECT_TRUE(QVNET_StopRealPlay(h));
}

// Each row rewrites the connection record while the same login stays open, then plays channel 3.
// The target has to follow the record as it stands at that moment, not as it was at login.
TEST_F(LiveTest, SubConnectionTargetFollowsTheConnectionRecord) {
  struct Row {
    int32_t connType;
    uint32_t natMap;
    const char* address;  // target address
    // Type 2 adds the stream number to the record's port: 7001 + 3 = 7004 for channel 3. Type 1
    // uses 7001 unchanged, and the mapped and type 5 rows end up at 5050.
    int32_t port;         // for channel 3, main stream
    uint32_t failure;     // 0 when the stream opens
  };
  const Row rows[] = {{1, 0, "127.0.0.1", 7001, 0},  // the device's own address, the record's port
                      {2, 0, "10.1.1.1", 7004, 0},  // the record's first address, port + number
                      // mapped: the first address of the network configuration block, stream 0
                      {2, 1, "127.0.0.1", 5050, 0},
                      {5, 0, "127.0.0.1", 5050, 0}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.connType);
    qvdvr_conn_info ci{};
    std::snprintf(ci.address1, sizeof ci.address1, "%s", "10.1.1.1");
    ci.port1 = 7001;
    ci.conn_type = r.connType;
    qvsim::Bytes b(sizeof ci);
    std::memcpy(b.data(), &ci, sizeof ci);
    qvsim::set_attribute(device, info_conn_info, b);
    qvsim::set_attribute_u32(device, info_nat_map, r.natMap);
    // The list of opens grows over the rows, so the test remembers its size and looks at the
    // newest entry.
    const size_t before = qvsim::media_opens(device).size();
    const QVNET_HANDLE h = QVNET_RealPlay(login, 3, nullptr);
    if (r.failure != 0) {
      EXPECT_EQ(h, 0);
      EXPECT_EQ(QVNET_GetLastError(), r.failure);
      EXPECT_EQ(qvsim::media_opens(device).size(), before);
      continue;
    }
    ASSERT_NE(h, 0);
    const auto opens = qvsim::media_opens(device);
    ASSERT_EQ(opens.size(), before + 1);
    EXPECT_EQ(opens.back().address, r.address);
    EXPECT_EQ(opens.back().port, r.port);
    EXPECT_EQ(opens.back().conn_type, r.connType);
    EXPECT_TRUE(QVNET_StopRealPlay(h));
  }
  // A mapped device whose network configuration block cannot be read opens nothing.
  qvdvr_conn_info mapped{};
  mapped.conn_type = 2;
  qvsim::Bytes record(sizeof mapped);
  std::memcpy(record.data(), &mapped, sizeof mapped);
  qvsim::set_attribute(device, info_conn_info, record);
  qvsim::set_attribute_u32(device, info_nat_map, 1);
  // With this 100-byte entry in place the play fails with QVNET_ERROR_GETCFG_NET, and the
  // unchanged count of opens shows that it gave up before asking for a channel.
  qvsim::put_config(device, 2, 0, qvsim::Bytes(100, 0));
  const size_t before = qvsim::media_opens(device).size();
  EXPECT_EQ(QVNET_RealPlay(login, 0, nullptr), 0);
  EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_GETCFG_NET);
  EXPECT_EQ(qvsim::media_opens(device).size(), before);
}

// Reason 3 alone is told apart, as connections full, and also writes a debug line; reasons 0 and 7
// stand for the rest and become a general open failure. Port, render, connection id and list entry
// must be returned in each case.
TEST_F(LiveTest, RefusedOpensReportTheirReasonAndGiveEverythingBack) {
  struct Row {
    int32_t reason;
    uint32_t code;
    bool debugLine;
  };
  const Row rows[] = {{3, QVNET_ERROR_CONNECTIONS_FULL, true},
                      {0, QVNET_ERROR_OPEN_CHANNEL, false},
                      {7, QVNET_ERROR_OPEN_CHANNEL, false}};
  for (const Row& r : rows) {
    // A capture per row keeps the line written for the first row from being counted for the later
    // ones.
    QvDebugCapture debug;
    const int32_t releases = GetManager().m_pDevConfigEx->GetReleaseCountForTest();
    // The refusal covers a single open, so each row has to arm its own and the plays further down
    // are not affected.
    qvsim::refuse_media(device, r.reason, 1);
    EXPECT_EQ(QVNET_RealPlay(login, 0, Window()), 0);
    EXPECT_EQ(QVNET_GetLastError(), r.code) << r.reason;
    EXPECT_EQ(debug.Has(kConnectionsFullLine), r.debugLine) << r.reason;
    EXPECT_EQ(CKRVideoRender::TakenPortCount(), 0);
    // Comparing idle with total, rather than with a fixed number, holds for each row whether the
    // render was just made or reused.
    EXPECT_EQ(Renders().GetIdleCount(), Renders().GetRenderCount());
    EXPECT_EQ(GetManager().m_pDevConfigEx->GetReleaseCountForTest(), releases + 1) << "the connection id is given back";
    EXPECT_EQ(Live().GetStreamCount(), 0u);
  }
  // A preview refused for any reason is an open failure.
  qvsim::refuse_media(device, 3, 1);
  EXPECT_EQ(QVNET_MultiPlay(login, Window()), 0);
  EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_OPEN_CHANNEL);
  // The device's limit of video connections.
  qvsim::set_media_limit(device, 1);
  const QVNET_HANDLE h = QVNET_RealPlay(login, 0, nullptr);
  ASSERT_NE(h, 0);
  EXPECT_EQ(QVNET_RealPlay(login, 1, nullptr), 0);
  EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_CONNECTIONS_FULL);
  EXPECT_TRUE(QVNET_StopRealPlay(h));
}

struct PreviewCase {
  int32_t exKind;   // QVNET_RealPlayEx kind
  int32_t channel;  // as given to the export
  // The kind fixes the split and the group is the channel divided by it, rounded down: channel 13
  // with split 6 gives group 2, channel 9 with split 4 also 2. Kind 13 is the exception, with 0
  // expected for both.
  int32_t split, group;
};

class LivePreviewTest : public LiveTest, public ::testing::WithParamInterface<PreviewCase> {};

// The export for real plays also opens previews for these kinds, so the check is on what the
// device was asked for: the preview channel type, the split in word432 and the group in word436.
TEST_P(LivePreviewTest, KindGivesSplitAndGroup) {
  const PreviewCase c = GetParam();
  const QVNET_HANDLE h = QVNET_RealPlayEx(login, c.channel, nullptr, c.exKind);
  ASSERT_NE(h, 0) << std::hex << QVNET_GetLastError();
  const auto opens = qvsim::media_opens(device);
  ASSERT_EQ(opens.size(), 1u);
  EXPECT_EQ(opens[0].channel_type, chan_multi_preview);
  EXPECT_EQ(opens[0].word432, c.split);
  EXPECT_EQ(opens[0].word436, c.group);
  EXPECT_EQ(opens[0].word440, 0);
  EXPECT_EQ(opens[0].kind, 2);
  EXPECT_EQ(opens[0].conn_id, 16) << "previews ask for the channel count";
  // The handle came from the real play export but belongs to a preview, and is closed with the
  // preview's stop.
  EXPECT_TRUE(QVNET_StopMultiPlay(h));
}

INSTANTIATE_TEST_SUITE_P(Kinds, LivePreviewTest,
                         ::testing::Values(PreviewCase{1, 9, 16, 0}, PreviewCase{6, 9, 1, 9},
                                           PreviewCase{7, 9, 4, 2}, PreviewCase{11, 13, 6, 2},
                                           PreviewCase{8, 9, 8, 1}, PreviewCase{9, 9, 9, 1},
                                           PreviewCase{12, 13, 12, 1}, PreviewCase{10, 15, 16, 0},
                                           PreviewCase{14, 15, 32, 0}, PreviewCase{13, 5, 0, 0}));

// Bad arguments are caught at different places: an unknown kind, a preview channel out of range,
// and a real play channel that only the device turns down. The error code and the count of opens
// show which one applied.
TEST_F(LiveTest, RefusedKindsAndChannels) {
  // A marker value that no call here would set; finding it unchanged proves that the two unknown
  // kinds left the last error alone.
  QvSetLastError(0x1234);
  EXPECT_EQ(QVNET_RealPlayEx(login, 0, nullptr, 15), 0);
  EXPECT_EQ(QVNET_RealPlayEx(login, 0, nullptr, -1), 0);
  EXPECT_EQ(QVNET_GetLastError(), 0x1234u) << "an unknown kind records nothing";
  // Channels run from 0 to 15 on this device, so 16 is the first one past the end; -1 covers the
  // other side.
  EXPECT_EQ(QVNET_RealPlayEx(login, 16, nullptr, 7), 0);
  EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_INVALID_ARG) << "channel equal to the channel count";
  EXPECT_EQ(QVNET_RealPlayEx(login, -1, nullptr, 6), 0);
  EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_INVALID_ARG);
  EXPECT_EQ(Live().MultiPlay(login, 0, nullptr, 5), 0);
  EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_INVALID_ARG);
  // This comes before the play on channel 99 on purpose: up to here nothing may have reached the
  // device, while that last play does go out and is refused there.
  EXPECT_EQ(qvsim::media_opens(device).size(), 0u);
  EXPECT_EQ(QVNET_RealPlay(login, 99, nullptr), 0) << "the device refuses a channel it lacks";
  EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_OPEN_CHANNEL);
}

// Each setting is made through the exports and then read back from the player's port, with one
// value outside the range or one failure beside it to check the error code.
TEST_F(LiveTest, SoundVolumeEffectsFluencySnapshotAndFrameNumber) {
  qvsim::set_media_stream(device, 0, 0, ShortStream(30));
  const QVNET_HANDLE h = QVNET_RealPlay(login, 0, Window());
  ASSERT_NE(h, 0);
  Drain(h);
  const int32_t port = Live().GetRenderPortForTest(h);

  ASSERT_TRUE(QVNET_OpenSound(h));
  EXPECT_TRUE(qvplaysim::port(port).sound);
  EXPECT_FALSE(QVNET_OpenSound(h)) << "the sound is open already";
  EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_OPEN_SOUND);
  ASSERT_TRUE(QVNET_SetVolume(h, 50));
  // The 0 to 100 range is spread over 16 bits: 50 x 65535 / 100 = 32767.5, which is cut to 32767.
  EXPECT_EQ(qvplaysim::port(port).volume, 32767u);
  EXPECT_FALSE(QVNET_SetVolume(h, 101));
  EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_SET_VOLUME);
  ASSERT_TRUE(QVNET_CloseSound());
  EXPECT_FALSE(qvplaysim::port(port).sound);
  // The call takes no handle and looks for a stream with sound; with none left it reports that the
  // sound is not open.
  EXPECT_FALSE(QVNET_CloseSound());
  EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_SOUND_NOT_OPEN);

  ASSERT_TRUE(QVNET_QVSetVideoEffect(h, 255, 0, 128, 64));
  // The outputs start at 9, a value not expected from any of them, so one that the call failed to
  // fill would be noticed.
  unsigned char b = 9, c = 9, hue = 9, s = 9;
  ASSERT_TRUE(QVNET_QVGetVideoEffect(h, &b, &c, &hue, &s));
  EXPECT_EQ(b, 255);
  EXPECT_EQ(c, 0);
  // The ends 0 and 255 survive the round trip, but values between may come back one lower: 128
  // returns as 127 and 64 as 63.
  EXPECT_EQ(hue, 127);  // the player keeps half of each value
  EXPECT_EQ(s, 63);

  ASSERT_TRUE(QVNET_AdjustFluency(h, 6));
  EXPECT_EQ(qvplaysim::port(port).fluency, 6);
  // 6 is the highest step accepted. The refusal of 7 leaves -1 as the last error, seen here as an
  // unsigned value, and not one of the named codes.
  EXPECT_FALSE(QVNET_AdjustFluency(h, 7));
  EXPECT_EQ(QVNET_GetLastError(), 0xFFFFFFFFu);

  const std::string pic = TempPath("snap.bmp");
  ASSERT_TRUE(QVNET_CapturePicture(h, pic.c_str()));
  EXPECT_EQ(qvplaysim::port(port).last_capture, pic);
  EXPECT_FALSE(ReadFile(pic).empty());
  std::remove(pic.c_str());
  // The player is made to fail so that the capture error can be seen with the same handle and path
  // that worked just before.
  qvplaysim::set_fail("player_capture_picture", true);
  EXPECT_FALSE(QVNET_CapturePicture(h, pic.c_str()));
  EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_CAPTURE_PICTURE);
  qvplaysim::set_fail("player_capture_picture", false);

  uint32_t total = 0xABCD, current = 0;
  ASSERT_TRUE(QVNET_GetFramePlayBack(h, &total, &current));
  EXPECT_EQ(total, 0xABCDu) << "left as it was";
  EXPECT_EQ(current, qvplaysim::port(port).current_frame);
  // The 30 frames were drained before the query, so the player's frame number can be no lower.
  EXPECT_GE(current, 30u);
}

// Sound is opened on two streams, a before b, to show which one a close without a handle picks.
// The same calls then show that a refusal by the player leaves the sound open for a later try.
TEST_F(LiveTest, CloseSoundClosesTheFirstStreamWithSoundAndSkipsRefusals) {
  qvsim::set_media_stream(device, -1, -1, ShortStream(-1, 1.0));
  const QVNET_HANDLE a = QVNET_RealPlay(login, 0, Window(1));
  const QVNET_HANDLE b = QVNET_RealPlay(login, 1, Window(2));
  ASSERT_TRUE(QVNET_OpenSound(a));
  ASSERT_TRUE(QVNET_OpenSound(b));
  const int32_t pa = Live().GetRenderPortForTest(a), pb = Live().GetRenderPortForTest(b);
  ASSERT_TRUE(QVNET_CloseSound());
  EXPECT_FALSE(qvplaysim::port(pa).sound);
  EXPECT_TRUE(qvplaysim::port(pb).sound);
  qvplaysim::set_fail("player_close_sound", true);
  // Stream b still has sound, so the error is a failed close and not the sound-not-open code given
  // when no stream has any.
  EXPECT_FALSE(QVNET_CloseSound());
  EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_CLOSE_SOUND);
  qvplaysim::set_fail("player_close_sound", false);
  ASSERT_TRUE(QVNET_CloseSound());
  EXPECT_FALSE(qvplaysim::port(pb).sound);
}

// The draw function is registered once, with no stream named, and before playing starts. The
// handles passed to it are thus the only way for the host to know which login and stream a drawing
// belongs to.
TEST_F(LiveTest, DrawCallbackReceivesLoginAndStreamHandle) {
  struct Draw {
    std::mutex m;
    int calls = 0;
    QVNET_HANDLE login = 0, play = 0;
    void* dc = nullptr;
    // A static function because the export takes a plain function pointer; the object travels as
    // the user word and is cast back here. The mutex guards its fields, since the call may come
    // from another thread than the test's.
    static void QVNET_CALL Fn(QVNET_HANDLE l, QVNET_HANDLE p, void* hdc, QVNET_USER user) {
      auto* d = reinterpret_cast<Draw*>(user);
      std::lock_guard<std::mutex> lock(d->m);
      d->calls++;
      d->login = l;
      d->play = p;
      d->dc = hdc;
    }
  } draw;
  QVNET_RigisterDrawFun(&Draw::Fn, reinterpret_cast<QVNET_USER>(&draw));
  qvsim::set_media_stream(device, 0, 0, ShortStream(10));
  const QVNET_HANDLE h = QVNET_RealPlay(login, 0, Window());
  ASSERT_NE(h, 0);
  Drain(h);
  std::lock_guard<std::mutex> lock(draw.m);
  EXPECT_GT(draw.calls, 0);
  EXPECT_EQ(draw.login, login);
  EXPECT_EQ(draw.play, h);
  EXPECT_NE(draw.dc, nullptr);
}

// Kind 3 plays sub-stream 1, which is why the stream is configured under that number. The frame
// parameters must describe that stream: resolution code 3 and standard 0 for 704x576, against 17
// and 1 for the 1280x720 main stream.
TEST_F(LiveTest, SubStreamFramesReportTheirOwnSizeAndStandard) {
  qvsim::MediaStreamConfig cfg = DelayedStream(20);
  cfg.width = 704;
  cfg.height = 576;
  qvsim::set_media_stream(device, 0, 1, cfg);
  HostRecorder rec;
  const QVNET_HANDLE h = QVNET_RealPlayEx(login, 0, Window(), 3);
  ASSERT_NE(h, 0);
  // With the frame mask alone, the recorder's video parameters get one entry per encoded frame, 20
  // here.
  ASSERT_TRUE(QVNET_SetRealDataCallBackEx(h, &HostRecorder::Ex, rec.User(), QVNET_DATA_MASK_FRAME));
  Drain(h);
  std::lock_guard<std::mutex> lock(rec.m);
  ASSERT_EQ(rec.videoParams.size(), 20u);
  EXPECT_EQ(rec.videoParams[0].byResolution, 3);
  EXPECT_EQ(rec.videoParams[0].byVideoStandard, 0);
  EXPECT_EQ(rec.videoParams[0].byFrameType, 0);
  EXPECT_EQ(rec.videoParams[1].byFrameType, 1);
}

// Each query opens a short-lived statistics channel of its own beside the stream, so besides the
// values the test covers a bad handle, a refused open and a failing close of that channel.
TEST_F(LiveTest, FluxAndLinkWordsComeFromTheStatisticsChannel) {
  qvsim::set_flux(device, 123456, 5, 6);
  const QVNET_HANDLE h = QVNET_RealPlay(login, 0, nullptr);
  ASSERT_NE(h, 0);
  EXPECT_EQ(Live().GetStatiscFlux(login, h), 123456);
  int32_t first = 0;
  uint32_t second = 0;
  EXPECT_EQ(Live().GetP2PNetState(login, h, &first, &second), 0);
  // The two words come back in the opposite order to set_flux: the 6 given last is the first
  // result and the 5 is the second.
  EXPECT_EQ(first, 6);
  EXPECT_EQ(second, 5u);
  EXPECT_EQ(qvsim::open_channels(chan_flux), 0) << "the statistics channel is closed again";

  const int32_t kInvalid = static_cast<int32_t>(QVNET_ERROR_INVALID_HANDLE);
  // Login and stream handle must both be known: a wrong one of either kind is refused although the
  // other is valid.
  EXPECT_EQ(Live().GetStatiscFlux(login, h + 1), kInvalid);
  EXPECT_EQ(Live().GetStatiscFlux(0x4242, h), kInvalid);
  EXPECT_EQ(Live().GetP2PNetState(login, h, nullptr, &second), static_cast<int32_t>(QVNET_ERROR_INVALID_ARG));
  qvsim::Fault refuse;
  refuse.refuse_open = true;
  // The failure applies to one open only, so the next query gets through to the close that is made
  // to fail there.
  refuse.times = 1;
  qvsim::set_fault(device, chan_flux, refuse);
  EXPECT_EQ(Live().GetStatiscFlux(login, h), static_cast<int32_t>(QVNET_ERROR_OPEN_CHANNEL));
  qvsim::Fault closeFails;
  closeFails.close_fails = true;
  closeFails.times = 1;
  qvsim::set_fault(device, chan_flux, closeFails);
  // The close error is returned even though the channel had opened, so a caller cannot take the
  // two words as valid without looking at the result.
  EXPECT_EQ(Live().GetP2PNetState(login, h, &first, &second), static_cast<int32_t>(QVNET_ERROR_CLOSE_CHANNEL));
  EXPECT_TRUE(QVNET_StopRealPlay(h));
}

// The stop is called from inside a data callback of the very stream it ends, so it must not wait
// for that callback to return.
TEST_F(LiveTest, HostCallbackMayStopItsOwnStream) {
  qvsim::set_media_stream(device, 0, 0, ShortStream(-1, 4.0));
  HostRecorder rec;
  std::atomic<QVNET_HANDLE> handle{0};
  std::promise<QVNET_BOOL> stopped;
  std::atomic<bool> once{false};
  rec.onPlain = [&](uint32_t type) {
    // The flag lets a single block do the stop: a promise accepts one value, and a second
    // set_value would throw.
    if (type == QVNET_DATA_TYPE_STREAM && !once.exchange(true)) stopped.set_value(QVNET_StopRealPlay(handle.load()));
  };
  const QVNET_HANDLE h = QVNET_RealPlay(login, 0, Window());
  ASSERT_NE(h, 0);
  // Stored before the callback is registered, so the callback cannot read the initial 0.
  handle = h;
  ASSERT_TRUE(QVNET_SetRealDataCallBack(h, &HostRecorder::Plain, rec.User()));
  auto f = stopped.get_future();
  // The time limit turns a stop that waits for its own callback into a failed test instead of one
  // that hangs.
  ASSERT_EQ(f.wait_for(std::chrono::seconds(5)), std::future_status::ready);
  EXPECT_TRUE(f.get());
  EXPECT_EQ(Live().GetStreamCount(), 0u);
  EXPECT_EQ(qvsim::open_channels(chan_media), 0);
}

// A host callback of one stream calls into live view for another stream while a host
// thread stops the first one: the stop waits for that callback, which must not wait
// for the stop.
TEST_F(LiveTest, StopDoesNotHoldTheListWhileWaitingForACallback) {
  qvsim::set_media_stream(device, -1, -1, ShortStream(-1, 4.0));
  const QVNET_HANDLE other = QVNET_RealPlay(login, 1, nullptr);
  ASSERT_NE(other, 0);
  HostRecorder rec;
  std::promise<void> inCallback;
  std::atomic<bool> once{false};
  std::atomic<QVNET_BOOL> nested{FALSE};
  // Counted before anything is stopped, so a change tells the callback that the other thread's
  // stop has come as far as the close.
  const int32_t closes = qvsim::calls("close");
  rec.onPlain = [&](uint32_t) {
    // Just the first block plays the scene; later ones return at once and do not hold up the
    // stream.
    if (once.exchange(true)) return;
    inCallback.set_value();
    // The stop has reached the channel's close, which waits for this callback.
    qvtest::Eventually([&] { return qvsim::calls("close") != closes; });
    // This call has to look up another stream in the list. If the stop kept the list locked while
    // waiting for this callback, neither side could go on.
    nested = QVNET_SetRealDataCallBack(other, nullptr, 0);
  };
  const QVNET_HANDLE h = QVNET_RealPlay(login, 0, nullptr);
  ASSERT_NE(h, 0);
  ASSERT_TRUE(QVNET_SetRealDataCallBack(h, &HostRecorder::Plain, rec.User()));
  // The stop starts only once the callback is known to be running; otherwise the stream could be
  // closed before the two ever meet.
  inCallback.get_future().wait();
  auto stop = std::async(std::launch::async, [&] { return QVNET_StopRealPlay(h); });
  ASSERT_EQ(stop.wait_for(std::chrono::seconds(30)), std::future_status::ready) << "stop and callback wait on each other";
  EXPECT_TRUE(stop.get());
  // Reading the result now is sound because the stop returned only after the callback had
  // finished.
  EXPECT_TRUE(nested.load());
  EXPECT_TRUE(QVNET_StopRealPlay(other));
}

// Forty rounds of opening and closing the same file against a fast stream let the switch fall at
// many points between blocks. What lands in the file depends on timing, so only the results of the
// calls are checked.
TEST_F(LiveTest, SavingStartsAndStopsWhileDataFlows) {
  qvsim::MediaStreamConfig cfg = ShortStream(-1, 20.0);
  qvsim::set_media_stream(device, 0, 0, cfg);
  const QVNET_HANDLE h = QVNET_RealPlay(login, 0, nullptr);
  ASSERT_NE(h, 0);
  const std::string path = TempPath("toggle.qv");
  for (int i = 0; i < 40; ++i) {
    ASSERT_TRUE(QVNET_SaveRealData(h, path.c_str()));
    std::this_thread::sleep_for(std::chrono::milliseconds(1));  // some data may be saved meanwhile
    ASSERT_TRUE(QVNET_StopSaveRealData(h));
  }
  EXPECT_TRUE(QVNET_StopRealPlay(h));
  std::remove(path.c_str());
}

}  // namespace
}  // namespace livetest
