// The video render against the stand-in player: the port table, the opening
// sequence and its undo, the controls and their values, the routing of decoded data
// to the host's callbacks, and the render pool.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "config/dev_config.h"
#include "media/real_play_info.h"
#include "media/render_manager.h"
#include "media/video_render.h"
#include "qvplaysdk/qvplay_decode_sim.h"
#include "qvplaysdk/qvplay_sim.h"
#include "support/frame_stream.h"

namespace {

void* Window(int n = 1) { return reinterpret_cast<void*>(static_cast<intptr_t>(0x2000 + n)); }

class RenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qvplaysim::reset();
    ASSERT_EQ(CKRVideoRender::TakenPortCount(), 0);
  }
  void TearDown() override {
    for (auto& r : renders)
      if (r->IsOpened()) {
        r->Close();
      }
    renders.clear();
    EXPECT_EQ(CKRVideoRender::TakenPortCount(), 0);
    qvplaysim::reset();
  }
  CKRVideoRender* Make(void* window = Window()) {
    renders.emplace_back(new CKRVideoRender(window));
    return renders.back().get();
  }
  std::vector<std::unique_ptr<CKRVideoRender>> renders;
};

TEST_F(RenderTest, SixtyFifthPooledOpenFailsWhileTalkPortsStayAvailable) {
  for (int i = 0; i < QVPLAY_PORT_COUNT; ++i) {
    CKRVideoRender* r = Make(Window(i));
    ASSERT_EQ(r->Open(0, kRenderPortPooled), 0) << i;
    EXPECT_EQ(r->GetPort(), i);
  }
  EXPECT_EQ(CKRVideoRender::TakenPortCount(), 64);
  const int32_t opens = qvplaysim::calls("player_open_stream");
  CKRVideoRender* extra = Make();
  EXPECT_EQ(extra->Open(0, kRenderPortPooled), -1);
  EXPECT_EQ(extra->GetPort(), -1);
  EXPECT_EQ(qvplaysim::calls("player_open_stream"), opens) << "no player call without a port";

  CKRVideoRender* talkB = Make();
  CKRVideoRender* talkA = Make();
  ASSERT_EQ(talkB->Open(0, kRenderPortTalkB), 0);
  ASSERT_EQ(talkA->Open(0, kRenderPortTalkA), 0);
  EXPECT_EQ(talkB->GetPort(), 100);
  EXPECT_EQ(talkA->GetPort(), 99);
  EXPECT_TRUE(qvplaysim::port(100).sound) << "talk ports open their sound";
  EXPECT_FALSE(qvplaysim::port(5).sound);
  EXPECT_EQ(CKRVideoRender::TakenPortCount(), 64) << "talk ports never enter the table";

  ASSERT_EQ(renders[17]->Close(), 0);
  EXPECT_EQ(extra->Open(0, kRenderPortPooled), 0);
  EXPECT_EQ(extra->GetPort(), 17) << "the freed port is the first free one";
}

TEST_F(RenderTest, OpenRefusesUnknownPortModesAndASecondOpen) {
  CKRVideoRender* r = Make();
  EXPECT_EQ(r->Open(0, 3), -1);
  EXPECT_EQ(r->Open(0, -1), -1);
  ASSERT_EQ(r->Open(1, kRenderPortPooled), 0);
  EXPECT_EQ(qvplaysim::port(r->GetPort()).mode, QVPLAY_STREAM_FILE);
  EXPECT_EQ(qvplaysim::port(r->GetPort()).buffer_size, kRenderStreamBufferSize);
  EXPECT_EQ(qvplaysim::port(r->GetPort()).window, Window());
  const int32_t modeCalls = qvplaysim::calls("player_set_stream_mode");
  EXPECT_EQ(r->Open(0, kRenderPortPooled), -1);
  EXPECT_EQ(qvplaysim::calls("player_set_stream_mode"), modeCalls) << "the player is not touched";
  EXPECT_EQ(CKRVideoRender::TakenPortCount(), 1);
  EXPECT_EQ(r->SetWindow(Window(2)), -1) << "no new window while open";
  ASSERT_EQ(r->Close(), 0);
  EXPECT_EQ(r->Close(), -1) << "not opened";
  EXPECT_EQ(r->SetWindow(Window(2)), 0);
}

// A player call that fails during the opening: the open fails, nothing of the player
// stays open and the port goes back to the table.
struct OpenFailure {
  const char* function;
  int32_t portMode;
  bool opens;  // the open succeeds all the same
};

class RenderOpenFailureTest : public RenderTest, public ::testing::WithParamInterface<OpenFailure> {};

TEST_P(RenderOpenFailureTest, UndoesWhatWasDone) {
  const OpenFailure c = GetParam();
  qvplaysim::set_fail(c.function, true);
  CKRVideoRender* r = Make();
  EXPECT_EQ(r->Open(0, c.portMode), c.opens ? 0 : -1);
  qvplaysim::set_fail(c.function, false);
  if (c.opens) {
    EXPECT_TRUE(r->IsOpened());
    return;
  }
  EXPECT_FALSE(r->IsOpened());
  EXPECT_EQ(r->GetPort(), -1);
  EXPECT_EQ(CKRVideoRender::TakenPortCount(), 0);
  const int32_t port = c.portMode == kRenderPortPooled ? 0 : (c.portMode == kRenderPortTalkB ? 100 : 99);
  EXPECT_FALSE(qvplaysim::port(port).open) << "the player's stream is closed again";
  // The render opens once the player behaves.
  EXPECT_EQ(r->Open(0, c.portMode), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, RenderOpenFailureTest,
    ::testing::Values(OpenFailure{"player_set_stream_mode", kRenderPortPooled, false},
                      OpenFailure{"player_open_stream", kRenderPortPooled, false},
                      OpenFailure{"player_set_decode_callback", kRenderPortPooled, false},
                      OpenFailure{"player_set_audio_callback", kRenderPortPooled, false},
                      OpenFailure{"player_set_draw_callback", kRenderPortPooled, true},
                      OpenFailure{"player_play", kRenderPortPooled, false},
                      OpenFailure{"player_open_sound", kRenderPortPooled, true},
                      OpenFailure{"player_open_sound", kRenderPortTalkB, false},
                      OpenFailure{"player_set_frame_info_callback", kRenderPortPooled, false},
                      OpenFailure{"player_set_frame_info_callback", kRenderPortTalkA, false}));

TEST_F(RenderTest, CloseReportsAPlayerFailureButGivesThePortBack) {
  for (const char* fn : {"player_stop", "player_close_stream"}) {
    CKRVideoRender* r = Make();
    ASSERT_EQ(r->Open(0, kRenderPortPooled), 0);
    qvplaysim::set_fail(fn, true);
    EXPECT_EQ(r->Close(), -1) << fn;
    qvplaysim::set_fail(fn, false);
    EXPECT_FALSE(r->IsOpened());
    EXPECT_EQ(CKRVideoRender::TakenPortCount(), 0);
  }
  qvplaysim::reset();  // the stream whose close failed
}

TEST_F(RenderTest, ControlsHandThePlayerTheirValues) {
  CKRVideoRender* r = Make();
  // Closed: every control answers 0 (or -1) without a player call.
  EXPECT_EQ(r->OpenSound(), 0);
  EXPECT_EQ(r->SetVolume(10), 0);
  EXPECT_EQ(r->GetCurrentFrame(), -1);
  EXPECT_EQ(r->ResetBuffer(), -1);
  EXPECT_EQ(r->IsBufferEmpty(), 0);
  EXPECT_EQ(r->InputData("x", 1), 0);
  EXPECT_EQ(r->AdjustFluency(3), 0);
  ASSERT_EQ(r->Open(0, kRenderPortPooled), 0);
  const int32_t port = r->GetPort();

  ASSERT_NE(r->SetVideoEffect(255, 0, 128, 64), 0);
  const qvplaysim::PortState st = qvplaysim::port(port);
  EXPECT_EQ(st.brightness, 128);
  EXPECT_EQ(st.contrast, 0);
  EXPECT_EQ(st.saturation, 32);
  EXPECT_EQ(st.hue, 64);
  uint8_t b = 1, c = 1, h = 1, s = 1;
  ASSERT_EQ(r->GetVideoEffect(&b, &c, &h, &s), 1);
  EXPECT_EQ(b, 255);
  EXPECT_EQ(c, 0);
  EXPECT_EQ(h, 127);
  EXPECT_EQ(s, 63);
  EXPECT_EQ(r->GetVideoEffect(&b, nullptr, &h, &s), 0);

  struct VolumeRow {
    int32_t volume;
    bool ok;
    uint32_t player;
  };
  for (const VolumeRow& v : {VolumeRow{0, true, 0}, VolumeRow{1, true, 655}, VolumeRow{50, true, 32767},
                             VolumeRow{100, true, 65535}, VolumeRow{101, false, 65535}, VolumeRow{-1, false, 65535}}) {
    EXPECT_EQ(r->SetVolume(v.volume) != 0, v.ok) << v.volume;
    EXPECT_EQ(qvplaysim::port(port).volume, v.player) << v.volume;
  }

  EXPECT_NE(r->OpenSound(), 0);
  EXPECT_EQ(r->OpenSound(), 0) << "already open";
  EXPECT_NE(r->CloseSound(), 0);
  EXPECT_EQ(r->CloseSound(), 0) << "not open";

  for (int32_t level : {-1, 7}) EXPECT_EQ(r->AdjustFluency(level), 0) << level;
  EXPECT_NE(r->AdjustFluency(4), 0);
  EXPECT_EQ(qvplaysim::port(port).fluency, 4);

  EXPECT_EQ(r->ResetBuffer(), 0);
  qvplaysim::set_fail("player_reset_buffer", true);
  EXPECT_EQ(r->ResetBuffer(), -4);
  qvplaysim::set_fail("player_reset_buffer", false);
  EXPECT_EQ(r->IsBufferEmpty(), 1);
  qvplaysim::set_hold_decoding(true);
  ASSERT_NE(r->InputData("abcd", 4), 0);
  EXPECT_EQ(r->GetBufferedSize(), 4u);
  EXPECT_EQ(r->IsBufferEmpty(), 0);
  qvplaysim::set_hold_decoding(false);

  uint32_t t[6] = {};
  qvplaysim::set_osd_time(port, 2026, 3, 14, 10, 20, 30);
  ASSERT_EQ(r->GetOsdTime(&t[0], &t[1], &t[2], &t[3], &t[4], &t[5]), 1);
  EXPECT_EQ(t[0], 2026u);
  EXPECT_EQ(t[5], 30u);
  EXPECT_EQ(r->GetOsdTime(&t[0], &t[1], nullptr, &t[3], &t[4], &t[5]), 0);
}

TEST_F(RenderTest, StepThenResumePlaysAgainWithTheDeviceCode) {
  CKRVideoRender* r = Make();
  ASSERT_EQ(r->Open(1, kRenderPortPooled), 0);
  const int32_t port = r->GetPort();
  CDevConfig::SetPlayerDeviceCode(0x00ABCD);
  EXPECT_EQ(r->Step(1), 0) << "no step before";
  const int32_t plays = qvplaysim::calls("player_play");
  ASSERT_NE(r->Step(0), 0);
  EXPECT_TRUE(qvplaysim::port(port).paused);
  EXPECT_EQ(qvplaysim::port(port).steps, 1u);
  ASSERT_NE(r->Step(1), 0);
  EXPECT_EQ(qvplaysim::calls("player_play"), plays + 1);
  EXPECT_FALSE(qvplaysim::port(port).paused);
  EXPECT_EQ(qvplaysim::device_code(), 0x00ABCDu);
  EXPECT_EQ(r->Step(1), 0) << "the step was resumed already";
  CDevConfig::SetPlayerDeviceCode(0x000202);
  ASSERT_NE(r->Play(), 0);
  EXPECT_EQ(qvplaysim::device_code(), 0x000202u);
  CDevConfig::SetPlayerDeviceCode(0);
}

TEST(RenderParams, ResolutionIndexOfEveryListedSizeAndOthers) {
  struct Row {
    uint32_t w, h;
    uint8_t index;
  };
  const Row rows[] = {{352, 288, 0},    {352, 576, 1},    {704, 288, 2},    {704, 576, 3},    {640, 480, 4},
                      {176, 144, 5},    {320, 240, 6},    {480, 480, 7},    {160, 128, 8},    {800, 592, 9},
                      {1024, 768, 10},  {1280, 800, 11},  {1280, 1024, 12}, {1600, 1024, 13}, {1600, 1200, 14},
                      {1920, 1200, 15}, {240, 192, 16},   {1280, 720, 17},  {1920, 1080, 18}, {1920, 1088, 18},
                      {1024, 600, 0},   {288, 352, 0},    {0, 0, 0},        {2040, 2040, 0}};
  for (const Row& r : rows) EXPECT_EQ(VideoResolutionIndex(r.w, r.h), r.index) << r.w << "x" << r.h;
}

TEST(RenderParams, VideoFrameParamFromPlayerInformation) {
  struct Row {
    uint32_t frameType, encode, width, height;
    uint8_t hostType, standard, resolution;
    bool divx;
  };
  const Row rows[] = {{1, 2, 704, 576, 0, 0, 3, false},   {2, 2, 640, 480, 1, 1, 4, false},
                      {3, 5, 352, 288, 3, 0, 0, true},    {4, 1, 1920, 1088, 0, 1, 18, true},
                      {0, 0x1FF, 1024, 600, 0, 1, 0, true}};
  for (const Row& r : rows) {
    qvplay_frame_info info{};
    info.kind = 1;
    info.frame_type = r.frameType;
    info.encode_type = r.encode;
    info.width = r.width;
    info.height = r.height;
    for (uint32_t i = 0; i < 6; ++i) info.extra[i] = 100 + i;
    QVNET_VIDEO_FRAME_PARAM p;
    std::memset(&p, 0xEE, sizeof p);
    BuildVideoFrameParam(info, &p);
    EXPECT_EQ(p.byFrameType, r.hostType) << r.frameType;
    EXPECT_EQ(p.byEncodeType, r.encode & 0xFF);
    EXPECT_EQ(p.byVideoStandard, r.standard) << r.height;
    EXPECT_EQ(p.byResolution, r.resolution);
    const unsigned char divx[4] = {'D', 'I', 'V', 'X'};
    EXPECT_EQ(std::memcmp(&p.dwCodecTag, divx, 4) == 0, r.divx);
    if (!r.divx) {
      EXPECT_EQ(p.dwCodecTag, 0u);
    }
    EXPECT_EQ(p.dwReserved, 0u);
    for (uint32_t i = 0; i < 6; ++i) EXPECT_EQ(p.dwFrameInfo[i], 100 + i);
  }
}

TEST(RenderParams, AudioFrameParam) {
  struct Row {
    uint32_t rate;
    uint8_t index;
  };
  const Row rows[] = {{8000, 0}, {11025, 1}, {16000, 2}, {22050, 3}, {32000, 4},
                      {44100, 5}, {48000, 6}, {96000, 0}, {0, 0}, {7999, 0}};
  for (const Row& r : rows) {
    QVNET_AUDIO_FRAME_PARAM p;
    std::memset(&p, 0xEE, sizeof p);
    BuildAudioFrameParam(0x110, r.rate, &p);
    EXPECT_EQ(p.byChannels, 1);
    EXPECT_EQ(p.bySampleRateIndex, r.index) << r.rate;
    EXPECT_EQ(p.bySampleWidth, 0x10) << "the low byte of the width";
    for (unsigned char z : p.byReserved) EXPECT_EQ(z, 0);
  }
}

TEST(RenderParams, PublicRecordSizes) {
  EXPECT_EQ(sizeof(QVNET_VIDEO_FRAME_PARAM), 36u);
  EXPECT_EQ(sizeof(QVNET_AUDIO_FRAME_PARAM), 8u);
}

// Decoded data of a render goes to the host callbacks of the record attached to it.
struct Sink {
  std::mutex m;
  std::map<uint32_t, int> plain, ex;
  std::vector<QVNET_VIDEO_FRAME_PARAM> video;
  std::vector<QVNET_AUDIO_FRAME_PARAM> audio;
  static void QVNET_CALL Plain(QVNET_HANDLE, uint32_t type, const unsigned char*, uint32_t, QVNET_USER user) {
    auto* s = reinterpret_cast<Sink*>(user);
    std::lock_guard<std::mutex> lock(s->m);
    s->plain[type]++;
  }
  static void QVNET_CALL Ex(QVNET_HANDLE, uint32_t type, const unsigned char*, uint32_t, const void* param,
                            QVNET_USER user) {
    auto* s = reinterpret_cast<Sink*>(user);
    std::lock_guard<std::mutex> lock(s->m);
    s->ex[type]++;
    if (type == 1) s->video.push_back(*static_cast<const QVNET_VIDEO_FRAME_PARAM*>(param));
    if (type == 3) s->audio.push_back(*static_cast<const QVNET_AUDIO_FRAME_PARAM*>(param));
  }
};

TEST_F(RenderTest, DecodedDataReachesTheAttachedRecordOnly) {
  qvtest::FrameStreamOptions o;
  o.seconds = 1.0;
  o.frameRate = 10;
  o.gop = 10;
  o.bitRate = 200000;
  o.width = 1920;
  o.height = 1088;
  o.audioFramesPerSecond = 10;
  o.audioRateCode = 3;  // 22050 Hz as the stand-in player reads it
  const qvtest::FrameStream stream = qvtest::MakeFrameStream(o);

  CKRVideoRender* r = Make();
  ASSERT_EQ(r->Open(0, kRenderPortPooled), 0);
  const int32_t port = r->GetPort();
  CRealPlayInfo info;
  Sink sink;
  info.SetRealDataCallBack(&Sink::Plain, reinterpret_cast<QVNET_USER>(&sink));
  info.SetRealDataCallBackEx(&Sink::Ex, reinterpret_cast<QVNET_USER>(&sink), 0x0F);

  // Without a record, and with a record whose stream has no handle yet, nothing is
  // handed on.
  ASSERT_NE(r->InputData(stream.bytes.data(), static_cast<uint32_t>(stream.bytes.size())), 0);
  ASSERT_TRUE(qvplaysim::wait_drained(port, 5000));
  r->SetRealPlayInfo(&info);
  ASSERT_NE(r->InputData(stream.bytes.data(), static_cast<uint32_t>(stream.bytes.size())), 0);
  ASSERT_TRUE(qvplaysim::wait_drained(port, 5000));
  {
    std::lock_guard<std::mutex> lock(sink.m);
    EXPECT_TRUE(sink.plain.empty());
    EXPECT_TRUE(sink.ex.empty());
  }

  info.SetHandle(0x5150);
  // In pieces of an odd size: the player joins them into frames.
  for (size_t at = 0; at < stream.bytes.size(); at += 333) {
    const size_t n = std::min<size_t>(333, stream.bytes.size() - at);
    ASSERT_NE(r->InputData(stream.bytes.data() + at, static_cast<uint32_t>(n)), 0);
  }
  ASSERT_TRUE(qvplaysim::wait_drained(port, 5000));
  r->SetRealPlayInfo(nullptr);
  ASSERT_NE(r->InputData(stream.bytes.data(), static_cast<uint32_t>(stream.bytes.size())), 0);
  ASSERT_TRUE(qvplaysim::wait_drained(port, 5000));

  std::lock_guard<std::mutex> lock(sink.m);
  EXPECT_EQ(sink.plain[1], 10);
  EXPECT_EQ(sink.plain[2], 10);
  EXPECT_EQ(sink.plain[3], 10);
  EXPECT_EQ(sink.ex[1], 10);
  EXPECT_EQ(sink.ex[2], 10);
  EXPECT_EQ(sink.ex[3], 10);
  ASSERT_EQ(sink.video.size(), 10u);
  EXPECT_EQ(sink.video[0].byResolution, 18);
  EXPECT_EQ(sink.video[0].byFrameType, 0);
  EXPECT_EQ(sink.video[1].byFrameType, 1);
  EXPECT_EQ(sink.video[0].dwFrameInfo[0], 10u) << "frame rate";
  ASSERT_EQ(sink.audio.size(), 10u);
  EXPECT_EQ(sink.audio[0].bySampleRateIndex, 3);
  EXPECT_EQ(sink.audio[0].bySampleWidth, 16);
  EXPECT_EQ(r->GetAudioSampleRate(), 22050u);
}

TEST_F(RenderTest, DrawCallbackGetsItsWordsUntilCleared) {
  struct Draw {
    std::mutex m;
    int calls = 0;
    QVNET_HANDLE login = 0, play = 0;
    static void QVNET_CALL Fn(QVNET_HANDLE l, QVNET_HANDLE p, void*, QVNET_USER user) {
      auto* d = reinterpret_cast<Draw*>(user);
      std::lock_guard<std::mutex> lock(d->m);
      d->calls++;
      d->login = l;
      d->play = p;
    }
  } draw;
  qvtest::FrameStreamOptions o;
  o.seconds = 0.4;
  o.frameRate = 10;
  o.audio = false;
  o.bitRate = 100000;
  const qvtest::FrameStream stream = qvtest::MakeFrameStream(o);
  CKRVideoRender* r = Make();
  ASSERT_EQ(r->Open(0, kRenderPortPooled), 0);
  ASSERT_EQ(r->SetDrawCallBack(&Draw::Fn, 11, 22, reinterpret_cast<QVNET_USER>(&draw)), 1);
  ASSERT_NE(r->InputData(stream.bytes.data(), static_cast<uint32_t>(stream.bytes.size())), 0);
  ASSERT_TRUE(qvplaysim::wait_drained(r->GetPort(), 5000));
  r->SetDrawCallBack(nullptr, 0, 0, 0);
  ASSERT_NE(r->InputData(stream.bytes.data(), static_cast<uint32_t>(stream.bytes.size())), 0);
  ASSERT_TRUE(qvplaysim::wait_drained(r->GetPort(), 5000));
  std::lock_guard<std::mutex> lock(draw.m);
  EXPECT_EQ(draw.calls, 4);
  EXPECT_EQ(draw.login, 11);
  EXPECT_EQ(draw.play, 22);
}

TEST_F(RenderTest, PoolHandsOutRendersByWindowAndReusesReleasedOnes) {
  CRenderManager pool(nullptr);
  EXPECT_EQ(pool.GetRender(nullptr), nullptr);
  EXPECT_EQ(pool.GetRenderCount(), 0u);
  CKRVideoRender* a = pool.GetRender(Window(1));
  CKRVideoRender* b = pool.GetRender(Window(2));
  ASSERT_NE(a, nullptr);
  ASSERT_NE(a, QV_RENDER_NONE);
  ASSERT_NE(b, a);
  EXPECT_EQ(a->GetWindow(), Window(1));
  ASSERT_EQ(a->Open(0, kRenderPortPooled), 0);
  ASSERT_EQ(a->Close(), 0);
  pool.ReleaseRender(a);
  pool.ReleaseRender(nullptr);
  EXPECT_EQ(pool.GetIdleCount(), 1u);
  CKRVideoRender* c = pool.GetRender(Window(3));
  EXPECT_EQ(c, a) << "the released render is reused";
  EXPECT_EQ(c->GetWindow(), Window(3));
  EXPECT_EQ(pool.GetIdleCount(), 0u);
  EXPECT_EQ(pool.GetRenderCount(), 2u);
  EXPECT_EQ(pool.Uninit(), 1);
  EXPECT_EQ(pool.GetRenderCount(), 0u);
}

}  // namespace
