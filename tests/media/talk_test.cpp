// Talk through the public API against the stand-in device: the talk format decides
// encoder, block and port; the device's answer; device audio; the captured tone sent
// and decoded by the device for every codec; broadcast; re-entrant calls; logout and
// clean-up mid-talk; host callbacks that call back in while a talk ends.
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <mutex>

#include "media/talk_fixture.h"
#include "support/bounded_call.h"
#include "support/eventually.h"

namespace {

using talktest::AnalyseTone;
using talktest::EncodingList;
using talktest::TalkRecorder;
using talktest::TalkTest;
using talktest::Tone16;
using talktest::Tone8;

constexpr uint32_t kTalkPortA = QVPLAY_PORT_TALK_A;
constexpr uint32_t kTalkPortB = QVPLAY_PORT_TALK_B;

struct FormatCase {
  uint16_t code;
  uint16_t bits;
  int32_t encodeType;
  uint32_t block;
  int32_t port;
  uint8_t item[3];
  uint32_t payload;   // bytes per frame
  double snrFloorDb;  // of the tone the device decoded
};

// Codes 0 to 5 and one outside the table (7: 8-bit PCM, blocks of 1024).
const FormatCase kFormats[] = {
    {0, 8, 0, 1024, kTalkPortB, {1, 7, 2}, 1024, 25},   {1, 16, 1, 1024, kTalkPortA, {1, 16, 4}, 1024, 40},
    {2, 16, 2, 640, kTalkPortA, {1, 14, 2}, 320, 25},   {3, 16, 4, 320, kTalkPortA, {1, 0, 4}, 27, 10},
    {4, 16, 3, 320, kTalkPortA, {1, 10, 4}, 160, 25},   {5, 16, 5, 640, kTalkPortA, {1, 17, 4}, 80, 6},
    {7, 8, 0, 1024, kTalkPortB, {1, 7, 2}, 1024, 25},
};

class TalkFormats : public TalkTest, public ::testing::WithParamInterface<FormatCase> {};

TEST_P(TalkFormats, EncoderBlockPortItemAndTheDecodedTone) {
  const FormatCase& c = GetParam();
  // A code outside the table leaves the capture's rate and bits as they were.
  const uint32_t bits = c.code <= 5 ? c.bits : Talk().GetCaptureBits();
  SetFormat(device, c.code, c.bits, c.code <= 5 ? 8000 : 11025);
  // A 1 kHz tone from the microphone, in the capture's sample width.
  qvplaysim::set_capture_pcm(bits == 8 ? Tone8(1000, 8000, 8000) : Tone16(1000, 8000, 8000));
  TalkRecorder rec;
  rec.forward = true;
  const QVNET_HANDLE talk = QVNET_StartTalkEx(login, &TalkRecorder::Callback, rec.User());
  ASSERT_NE(talk, 0) << std::hex << QVNET_GetLastError();
  EXPECT_EQ(Talk().GetEncodeType(), c.encodeType);
  EXPECT_EQ(Talk().GetSendBlockSize(), c.block);
  EXPECT_TRUE(qvplaysim::port(c.port).open);
  const auto opens = qvsim::talk_opens(device);
  ASSERT_EQ(opens.size(), 1u);
  EXPECT_TRUE(opens[0].session);
  EXPECT_EQ(opens[0].format, c.code == 0 ? 1u : c.code);

  ASSERT_TRUE(QVNET_RecordStart());
  const auto args = qvplaysim::capture_args();
  EXPECT_EQ(args.bits, static_cast<int32_t>(bits));
  EXPECT_EQ(args.sample_rate, 8000);
  EXPECT_EQ(static_cast<uint32_t>(args.block_size), c.block);
  // A second of audio or so.
  const uint64_t frames = 8000 * 2 / c.block * (bits == 8 ? 2 : 1);
  ASSERT_TRUE(qvsim::wait_talk_pushes(device, frames, 10000));
  ASSERT_TRUE(QVNET_RecordStop());
  EXPECT_FALSE(Talk().IsSendThreadRunning());
  EXPECT_FALSE(qvplaysim::capturing());

  const qvsim::TalkReceived got = qvsim::talk_received(device);
  EXPECT_EQ(got.bad_pushes, 0u) << got.last_error;
  EXPECT_EQ(std::vector<uint8_t>(got.item, got.item + 3), std::vector<uint8_t>(c.item, c.item + 3));
  EXPECT_EQ(got.last_payload, c.payload);
  {
    std::lock_guard<std::mutex> lock(rec.m);
    ASSERT_FALSE(rec.localSizes.empty());
    EXPECT_EQ(rec.localSizes.front(), 24u + 12 + c.payload + 8) << "one frame per encoder block";
    EXPECT_FALSE(rec.badLength);
  }
  // 8-bit PCM frames carry the captured bytes as they are: after a 16-bit format a
  // code outside the table sends 16-bit samples labelled 8-bit, as the device asked.
  if (c.encodeType != 0 || bits == 8) {
    const auto tone = AnalyseTone(got.pcm, 800, 1000);
    EXPECT_NEAR(tone.peakHz, 1000, 30);
    EXPECT_GT(tone.snrDb, c.snrFloorDb);
  }
  EXPECT_TRUE(QVNET_StopTalkEx(talk));
  EXPECT_FALSE(qvplaysim::port(c.port).open);
}

INSTANTIATE_TEST_SUITE_P(Codes, TalkFormats, ::testing::ValuesIn(kFormats),
                         [](const ::testing::TestParamInfo<FormatCase>& i) {
                           return "code" + std::to_string(i.param.code);
                         });

// The format not set: the device's encoding list decides.
struct ListCase {
  const char* name;
  qvsim::Bytes reply;
  bool answered;
  uint32_t error;  // 0: the talk starts
  int32_t encodeType;
  uint32_t rate;
};

TEST_F(TalkTest, EncodingListWhenTheFormatIsNotSet) {
  const ListCase cases[] = {
      {"empty list", EncodingList(0, {}), true, 0x8000004F, 0, 8000},
      {"with a 16-bit PCM entry", EncodingList(2, {{2, 16, 8000}, {1, 16, 16000}}), true, 0, 1, 16000},
      {"without one", EncodingList(1, {{2, 16, 8000}}), true, 0, 0, 8000},
      // The count says 9, one entry is there: only that one is read.
      {"count above its entries", EncodingList(9, {{4, 16, 8000}}), true, 0, 0, 8000},
      {"length not whole entries", [] {
         qvsim::Bytes b = EncodingList(1, {{1, 16, 16000}});
         b.resize(b.size() - 5);
         return b;
       }(), true, 0, 0, 8000},
      {"no answer", {}, false, 0, 0, 8000},
  };
  for (const ListCase& c : cases) {
    SCOPED_TRACE(c.name);
    const qvsim::DeviceId id = qvsim::add_device([] {
      qvsim::DeviceConfig cfg;
      cfg.port = 6200;
      return cfg;
    }());
    const LoginHandle l = Login(id);
    ASSERT_NE(l, 0);
    if (c.answered) qvsim::put_sysinfo(id, 10, c.reply);
    TalkRecorder rec;
    QvSetLastError(0);
    const QVNET_HANDLE talk = QVNET_StartTalkEx(l, &TalkRecorder::Callback, rec.User());
    if (c.error != 0) {
      EXPECT_EQ(talk, 0);
      EXPECT_EQ(QVNET_GetLastError(), c.error);
      EXPECT_EQ(qvsim::open_channels(chan_talk), 0);
    } else {
      ASSERT_NE(talk, 0) << std::hex << QVNET_GetLastError();
      EXPECT_EQ(Talk().GetEncodeType(), c.encodeType);
      const uint32_t kept = Talk().GetCaptureRate();  // unchanged unless a PCM entry set it
      ASSERT_TRUE(QVNET_RecordStart());
      EXPECT_EQ(qvplaysim::capture_args().sample_rate,
                static_cast<int32_t>(c.encodeType == 1 ? c.rate : kept));
      ASSERT_TRUE(QVNET_RecordStop());
      EXPECT_TRUE(QVNET_StopTalkEx(talk));
    }
    GetManager().Logout(l);
    qvsim::remove_device(id);
  }
}

TEST_F(TalkTest, DeviceAnswers) {
  struct Case {
    int32_t status;
    bool answer;
    uint32_t error;  // 0: started
  };
  const Case cases[] = {{1, true, 0},           {7, true, 0},           {0, true, 0x80000173},
                        {2, true, 0x80000174},  {3, true, 0x80000175},  {1, false, 0x80000002}};
  SetFormat(device, 2);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    qvsim::TalkConfig cfg;
    cfg.status = c.status;
    cfg.answer = c.answer;
    cfg.answer_delay_ms = 20;
    qvsim::set_talk(device, cfg);
    TalkRecorder rec;
    const QVNET_HANDLE talk = QVNET_StartTalkEx(login, &TalkRecorder::Callback, rec.User());
    if (c.error == 0) {
      ASSERT_NE(talk, 0);
      EXPECT_TRUE(QVNET_StopTalkEx(talk));
    } else {
      EXPECT_EQ(talk, 0);
      EXPECT_EQ(QVNET_GetLastError(), c.error);
    }
    EXPECT_EQ(qvsim::open_channels(chan_talk), 0);
    EXPECT_FALSE(qvplaysim::port(kTalkPortA).open) << "the talk sound stayed open";
  }
}

TEST_F(TalkTest, AnAnswerAfterTheTimeOutFindsTheChannelClosed) {
  SetFormat(device, 2);
  qvsim::TalkConfig cfg;
  cfg.answer_delay_ms = 1000 + 6000;  // well past the 1000 ms wait
  qvsim::set_talk(device, cfg);
  TalkRecorder rec;
  EXPECT_EQ(QVNET_StartTalkEx(login, &TalkRecorder::Callback, rec.User()), 0);
  EXPECT_EQ(QVNET_GetLastError(), 0x80000002u);
  // The channel is closed: the late answer cannot reach the freed block and event.
  EXPECT_EQ(qvsim::open_channels(chan_talk), 0);
  cfg.answer_delay_ms = 0;
  qvsim::set_talk(device, cfg);
  const QVNET_HANDLE talk = QVNET_StartTalkEx(login, &TalkRecorder::Callback, rec.User());
  ASSERT_NE(talk, 0);
  EXPECT_TRUE(QVNET_StopTalkEx(talk));
}

TEST_F(TalkTest, DeviceAudioReachesTheHostAndPlays) {
  SetFormat(device, 0, 8);
  TalkRecorder rec;
  const QVNET_HANDLE talk = QVNET_StartTalkEx(login, &TalkRecorder::Callback, rec.User());
  ASSERT_NE(talk, 0);
  ASSERT_TRUE(rec.WaitDevice(5));
  // 8-bit PCM talk: AudioDec turns the bytes to the player's form in place.
  char pcm[4] = {0, 1, static_cast<char>(0x80), static_cast<char>(0xFF)};
  QVNET_AudioDec(pcm, sizeof pcm);
  EXPECT_EQ(static_cast<uint8_t>(pcm[0]), 0x80);
  EXPECT_EQ(static_cast<uint8_t>(pcm[1]), 0x81);
  EXPECT_EQ(static_cast<uint8_t>(pcm[2]), 0x00);
  EXPECT_EQ(static_cast<uint8_t>(pcm[3]), 0x7F);
  EXPECT_GT(qvplaysim::port(kTalkPortB).bytes_in, 0u);
  EXPECT_TRUE(QVNET_SetAudioClientVolume(talk, 40));
  EXPECT_FALSE(QVNET_SetAudioClientVolume(talk + 1, 40));
  EXPECT_EQ(QVNET_GetLastError(), 0xFFFFFFFFu);
  EXPECT_TRUE(QVNET_StopTalkEx(talk));
  EXPECT_FALSE(QVNET_StopTalk(talk));
  EXPECT_EQ(QVNET_GetLastError(), 0xFFFFFFFFu);
  std::lock_guard<std::mutex> lock(rec.m);
  EXPECT_FALSE(rec.badLength);
  EXPECT_GT(rec.deviceBytes, 0u);
}

TEST_F(TalkTest, OtherTypesPassAudioDecUnchanged) {
  SetFormat(device, 2);
  TalkRecorder rec;
  const QVNET_HANDLE talk = QVNET_StartTalkEx(login, &TalkRecorder::Callback, rec.User());
  ASSERT_NE(talk, 0);
  char pcm[2] = {0, 1};
  QVNET_AudioDec(pcm, sizeof pcm);
  EXPECT_EQ(pcm[0], 0);
  EXPECT_EQ(pcm[1], 1);
  EXPECT_TRUE(QVNET_StopTalkEx(talk));
}

TEST_F(TalkTest, SecondStartsAndWhoClosesTheTalkSound) {
  SetFormat(device, 2);
  const qvsim::DeviceId id2 = AddDevice(6201);
  qvsim::set_attribute(id2, info_talk_format, talktest::TalkFormat(2, 16, 8000));
  const LoginHandle login2 = Login(id2);
  ASSERT_NE(login2, 0);
  TalkRecorder rec;
  const QVNET_HANDLE first = QVNET_StartTalkEx(login, &TalkRecorder::Callback, rec.User());
  ASSERT_NE(first, 0);
  // The talk sound is taken: a second talk-mode-0 start fails and leaves the first.
  EXPECT_EQ(QVNET_StartTalkEx(login2, &TalkRecorder::Callback, rec.User()), 0);
  EXPECT_EQ(QVNET_GetLastError(), 0x80000078u);
  EXPECT_EQ(QVNET_StartTalkEx(login, &TalkRecorder::Callback, rec.User()), 0);
  EXPECT_EQ(QVNET_GetLastError(), 0x80000078u);
  EXPECT_TRUE(qvplaysim::port(kTalkPortA).open);
  EXPECT_EQ(Talk().GetSessionCount(), 1u);

  // A talk-mode-1 device needs no talk sound; a second start of its login gives 0
  // and records that result, so no older error of the thread stays behind.
  qvsim::set_attribute_u32(id2, info_talk_mode, 1);
  const QVNET_HANDLE second = QVNET_StartTalkEx(login2, &TalkRecorder::Callback, rec.User());
  ASSERT_NE(second, 0);
  QvSetLastError(QvErrorCode(QVNET_ERROR_TIMEOUT));
  EXPECT_EQ(QVNET_StartTalkEx(login2, &TalkRecorder::Callback, rec.User()), 0);
  EXPECT_EQ(QVNET_GetLastError(), 0u);
  QvSetLastError(QvErrorCode(QVNET_ERROR_TIMEOUT));
  EXPECT_EQ(QVNET_StartTalkV3(login2, 2, &TalkRecorder::Callback, rec.User()), 0);
  EXPECT_EQ(QVNET_GetLastError(), 0u);
  EXPECT_EQ(Talk().GetSessionCount(), 2u);
  // Stopping the mode-1 session keeps the first session's sound.
  EXPECT_TRUE(QVNET_StopTalkEx(second));
  EXPECT_TRUE(qvplaysim::port(kTalkPortA).open);
  // The opener's logout closes it: later starts find the sound free.
  GetManager().Logout(login);
  login = 0;
  EXPECT_FALSE(qvplaysim::port(kTalkPortA).open);
  qvsim::set_attribute_u32(id2, info_talk_mode, 0);
  const QVNET_HANDLE third = QVNET_StartTalkV3(login2, 3, &TalkRecorder::Callback, rec.User());
  ASSERT_NE(third, 0) << std::hex << QVNET_GetLastError();
  EXPECT_EQ(qvsim::talk_opens(id2).back().channel, 3u);
  EXPECT_TRUE(QVNET_StopTalkEx(third));
  GetManager().Logout(login2);
}

TEST_F(TalkTest, BroadcastFeedsDevicesWithoutTheHost) {
  SetFormat(device, 4);
  const qvsim::DeviceId id2 = AddDevice(6202);
  const LoginHandle login2 = Login(id2);
  ASSERT_NE(login2, 0);
  qvplaysim::set_capture_pcm(Tone16(1000, 8000, 8000));
  // The talk session sets the encoding (mu-law) for the broadcast too.
  TalkRecorder rec;
  const QVNET_HANDLE talk = QVNET_StartTalkEx(login, &TalkRecorder::Callback, rec.User());
  ASSERT_NE(talk, 0);
  ASSERT_TRUE(QVNET_AudioBroadcastAddDev(login2));
  EXPECT_FALSE(QVNET_AudioBroadcastAddDev(login2));
  EXPECT_EQ(QVNET_GetLastError(), 0xFFFFFFFFu);
  ASSERT_TRUE(QVNET_RecordStart());
  ASSERT_TRUE(qvsim::wait_talk_pushes(id2, 40, 10000));
  EXPECT_TRUE(QVNET_RecordStop());
  const auto got = qvsim::talk_received(id2);
  EXPECT_EQ(got.bad_pushes, 0u) << got.last_error;
  EXPECT_EQ(got.item[1], 10);
  EXPECT_FALSE(qvsim::talk_opens(id2).front().session);
  const auto tone = AnalyseTone(got.pcm, 800, 1000);
  EXPECT_NEAR(tone.peakHz, 1000, 30);
  EXPECT_GT(tone.snrDb, 25);
  EXPECT_EQ(qvsim::talk_received(device).pushes, 0u) << "the host forwarded nothing";
  EXPECT_TRUE(QVNET_AudioBroadcastDelDev(login2));
  EXPECT_FALSE(QVNET_AudioBroadcastDelDev(login2));
  EXPECT_TRUE(QVNET_StopTalkEx(talk));
  GetManager().Logout(login2);
}

TEST_F(TalkTest, CallsFromTheFlagZeroCallbackKeepTheWalkGoing) {
  SetFormat(device, 2);
  const qvsim::DeviceId id2 = AddDevice(6203);
  qvsim::set_attribute_u32(id2, info_talk_mode, 1);
  qvsim::set_attribute(id2, info_talk_format, talktest::TalkFormat(2, 16, 8000));
  const LoginHandle login2 = Login(id2);
  const qvsim::DeviceId id3 = AddDevice(6204);
  const LoginHandle login3 = Login(id3);
  ASSERT_NE(login2, 0);
  ASSERT_NE(login3, 0);

  // The first session stops itself and removes the broadcast device from inside its
  // first flag-0 call; the second session keeps getting frames.
  TalkRecorder first, second;
  std::atomic<int> calls{0};
  first.onLocal = [&](QVNET_HANDLE h, const char* data, uint32_t size) {
    if (calls++ != 0) return;
    EXPECT_EQ(QVNET_TalkSendData(h, data, size), static_cast<int32_t>(size));
    EXPECT_TRUE(QVNET_AudioBroadcastDelDev(login3));
    EXPECT_TRUE(QVNET_StopTalkEx(h));
  };
  const QVNET_HANDLE a = QVNET_StartTalkEx(login, &TalkRecorder::Callback, first.User());
  const QVNET_HANDLE b = QVNET_StartTalkEx(login2, &TalkRecorder::Callback, second.User());
  ASSERT_NE(a, 0);
  ASSERT_NE(b, 0);
  ASSERT_TRUE(QVNET_AudioBroadcastAddDev(login3));
  ASSERT_TRUE(QVNET_RecordStart());
  ASSERT_TRUE(second.WaitLocal(10));
  EXPECT_TRUE(QVNET_RecordStop());
  EXPECT_EQ(calls.load(), 1);
  EXPECT_EQ(Talk().GetSessionCount(), 1u);
  EXPECT_FALSE(QVNET_StopTalkEx(a));
  EXPECT_TRUE(QVNET_StopTalkEx(b));
  EXPECT_EQ(qvsim::talk_received(device).pushes, 1u);
  GetManager().Logout(login2);
  GetManager().Logout(login3);
}

TEST_F(TalkTest, RecordStopFromTheFlagZeroCallback) {
  SetFormat(device, 2);
  TalkRecorder rec;
  std::atomic<int> calls{0};
  rec.onLocal = [&](QVNET_HANDLE, const char*, uint32_t) {
    if (calls++ == 0) {
      EXPECT_TRUE(QVNET_RecordStop());
    }
  };
  const QVNET_HANDLE talk = QVNET_StartTalkEx(login, &TalkRecorder::Callback, rec.User());
  ASSERT_NE(talk, 0);
  ASSERT_TRUE(QVNET_RecordStart());
  ASSERT_TRUE(rec.WaitLocal(1));
  // The thread ends after the callback; a new start runs a new one.
  qvtest::Eventually([&] { return !Talk().IsSendThreadRunning(); });
  EXPECT_FALSE(Talk().IsSendThreadRunning());
  ASSERT_TRUE(QVNET_RecordStart());
  ASSERT_TRUE(rec.WaitLocal(3));
  EXPECT_TRUE(QVNET_RecordStop());
  EXPECT_TRUE(QVNET_StopTalkEx(talk));
}

TEST_F(TalkTest, SecondRecordStartKeepsTheOneCapture) {
  ASSERT_TRUE(QVNET_RecordStart());
  EXPECT_TRUE(QVNET_RecordStart());
  EXPECT_EQ(qvplaysim::capture_args().starts, 1);
  // Before any talk: the 2048-byte default block, cut into 1024-byte 8-bit PCM frames.
  EXPECT_EQ(qvplaysim::capture_args().block_size, 2048);
  EXPECT_TRUE(QVNET_RecordStop());
  EXPECT_FALSE(qvplaysim::capturing());
  EXPECT_FALSE(QVNET_RecordStop());
  EXPECT_EQ(QVNET_GetLastError(), 0xFFFFFFFFu);
}

TEST_F(TalkTest, CapturedAudioIsCutIntoWholeEncoderBlocks) {
  SetFormat(device, 5);  // G.726: 640-byte blocks
  TalkRecorder rec;
  const QVNET_HANDLE talk = QVNET_StartTalkEx(login, &TalkRecorder::Callback, rec.User());
  ASSERT_NE(talk, 0);
  const std::vector<uint8_t> pcm = Tone16(1000, 8000, 2000);
  Talk().SendAudio(pcm.data(), 1000);  // one block, 360 bytes carried
  Talk().SendAudio(pcm.data() + 1000, 280);  // completes the second
  Talk().SendAudio(pcm.data() + 1280, 100);  // short of a block
  Talk().SendAudio(pcm.data() + 1380, 2620);  // four more, 80 carried
  {
    std::lock_guard<std::mutex> lock(rec.m);
    EXPECT_EQ(rec.localSizes.size(), 6u);
    for (uint32_t size : rec.localSizes) EXPECT_EQ(size, 24u + 12 + 80 + 8);
  }
  EXPECT_TRUE(QVNET_StopTalkEx(talk));
}

TEST_F(TalkTest, ASlowHostLosesTheOldestBlocksNotMemory) {
  SetFormat(device, 2);
  qvplaysim::set_capture_interval_ms(1);
  TalkRecorder rec;
  std::atomic<int> calls{0};
  rec.onLocal = [&](QVNET_HANDLE, const char*, uint32_t) {
    if (calls++ == 0) std::this_thread::sleep_for(std::chrono::milliseconds(400));  // a slow host
  };
  const QVNET_HANDLE talk = QVNET_StartTalkEx(login, &TalkRecorder::Callback, rec.User());
  ASSERT_NE(talk, 0);
  ASSERT_TRUE(QVNET_RecordStart());
  ASSERT_TRUE(rec.WaitLocal(CTalk::kMaxQueuedBlocks + 2, 10000));
  EXPECT_TRUE(QVNET_RecordStop());
  EXPECT_GT(Talk().GetDroppedBlocks(), 0u);
  EXPECT_TRUE(QVNET_StopTalkEx(talk));
}

TEST_F(TalkTest, LogoutAndCleanupMidTalk) {
  SetFormat(device, 3);
  const qvsim::DeviceId id2 = AddDevice(6205);
  const LoginHandle login2 = Login(id2);
  ASSERT_NE(login2, 0);
  TalkRecorder rec;
  rec.forward = true;
  const QVNET_HANDLE talk = QVNET_StartTalkEx(login, &TalkRecorder::Callback, rec.User());
  ASSERT_NE(talk, 0);
  ASSERT_TRUE(QVNET_AudioBroadcastAddDev(login2));
  ASSERT_TRUE(QVNET_RecordStart());
  ASSERT_TRUE(rec.WaitLocal(5));
  // Logout of the broadcast device while frames flow.
  GetManager().Logout(login2);
  EXPECT_EQ(qvsim::open_channels(id2, chan_talk), 0);
  ASSERT_TRUE(rec.WaitLocal(10));
  // Clean-up with a session, a capture and the send thread running.
  QVNET_Cleanup();
  EXPECT_FALSE(Talk().IsSendThreadRunning());
  EXPECT_FALSE(qvplaysim::capturing());
  EXPECT_EQ(qvsim::open_channels(chan_talk), 0);
  EXPECT_FALSE(qvplaysim::port(kTalkPortA).open);
}

}  // namespace

namespace {

// A device-audio (flag-1) callback that sends while a host thread ends the talk: the
// end's channel close waits for that callback, so the end must not hold anything the
// callback's send needs. The send finds the session gone.
TEST_F(TalkTest, EndingATalkWhileItsDeviceCallbackSends) {
  const qvsim::DeviceId id2 = AddDevice(6206);
  const LoginHandle login2 = Login(id2);
  ASSERT_NE(login2, 0);
  SetFormat(device, 2);
  SetFormat(id2, 2);
  const struct {
    const char* name;
    LoginHandle login;
    std::function<void(QVNET_HANDLE talk, LoginHandle login)> end;
  } cases[] = {
      {"stop", login, [](QVNET_HANDLE talk, LoginHandle) { EXPECT_TRUE(QVNET_StopTalkEx(talk)); }},
      {"logout", login2, [](QVNET_HANDLE, LoginHandle l) { EXPECT_TRUE(QVNET_Logout(l)); }},
      {"clean-up", login, [](QVNET_HANDLE, LoginHandle) { QVNET_Cleanup(); }},  // last: the library stops
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TalkRecorder rec;
    std::promise<void> entered;
    std::atomic<bool> once{false};
    std::atomic<int32_t> sent{0};
    const int32_t closes = qvsim::calls("close");
    rec.onDevice = [&](QVNET_HANDLE h, const char* data, uint32_t size) {
      if (once.exchange(true)) return;
      entered.set_value();
      // The end has reached the channel's close, which waits for this call.
      EXPECT_TRUE(qvsim::wait_calls("close", closes + 1, 10000));
      sent = QVNET_TalkSendData(h, data, size);
    };
    const QVNET_HANDLE talk = QVNET_StartTalkEx(c.login, &TalkRecorder::Callback, rec.User());
    ASSERT_NE(talk, 0);
    ASSERT_EQ(entered.get_future().wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_TRUE(qvtest::FinishesWithin(20000, c.name, [&] { c.end(talk, c.login); }));
    EXPECT_EQ(sent.load(), -1);
    EXPECT_EQ(qvsim::open_channels(chan_talk), 0);
    EXPECT_EQ(Talk().GetSessionCount(), 0u);
  }
}

// A host that guards its talk callback with a lock of its own and echoes the device's
// audio: a flag-1 call that holds the host's lock and sends, and the send thread's
// flag-0 call that waits for that lock, must not wait on each other.
TEST_F(TalkTest, AHostLockAroundTheCallbackAndAnEcho) {
  SetFormat(device, 2);
  std::mutex hostLock;
  std::atomic<bool> deviceOnce{false};
  std::atomic<int32_t> localWaiting{0};  // flag-0 calls that have not got the host's lock yet
  std::promise<void> echoed;
  std::atomic<int32_t> echo{0};
  TalkRecorder rec;
  rec.onDevice = [&](QVNET_HANDLE h, const char* data, uint32_t size) {
    std::lock_guard<std::mutex> lock(hostLock);
    if (deviceOnce.exchange(true)) return;
    // A flag-0 call is under way and waits for the host's lock, which this call holds.
    EXPECT_TRUE(qvtest::Eventually([&] { return localWaiting.load() > 0; }));
    echo = QVNET_TalkSendData(h, data, size);
    echoed.set_value();
  };
  rec.onLocal = [&](QVNET_HANDLE, const char*, uint32_t) {
    ++localWaiting;
    std::lock_guard<std::mutex> lock(hostLock);
    --localWaiting;
  };
  const QVNET_HANDLE talk = QVNET_StartTalkEx(login, &TalkRecorder::Callback, rec.User());
  ASSERT_NE(talk, 0);
  ASSERT_TRUE(QVNET_RecordStart());
  EXPECT_TRUE(qvtest::FinishesWithin(20000, "the echo", [&] { echoed.get_future().wait(); }));
  EXPECT_GT(echo.load(), 0);
  ASSERT_TRUE(rec.WaitLocal(3));
  EXPECT_TRUE(QVNET_RecordStop());
  EXPECT_TRUE(QVNET_StopTalkEx(talk));
}

TEST_F(TalkTest, RefusedChannelsSoundAndPushes) {
  SetFormat(device, 2);
  TalkRecorder rec;
  // The engine refuses the channel: the talk sound opened for it closes again.
  qvsim::Fault refuse;
  refuse.refuse_open = true;
  qvsim::set_fault(device, chan_talk, refuse);
  EXPECT_EQ(QVNET_StartTalkEx(login, &TalkRecorder::Callback, rec.User()), 0);
  EXPECT_EQ(QVNET_GetLastError(), 0x80000005u);
  EXPECT_FALSE(qvplaysim::port(kTalkPortA).open);
  EXPECT_FALSE(QVNET_AudioBroadcastAddDev(login));
  qvsim::clear_faults(device);
  // The player cannot open the talk sound.
  qvplaysim::set_fail("player_open_stream", true);
  EXPECT_EQ(QVNET_StartTalkEx(login, &TalkRecorder::Callback, rec.User()), 0);
  EXPECT_EQ(QVNET_GetLastError(), 0x80000078u);
  EXPECT_EQ(qvsim::open_channels(chan_talk), 0);
  qvplaysim::set_fail("player_open_stream", false);

  const QVNET_HANDLE talk = QVNET_StartTalkEx(login, &TalkRecorder::Callback, rec.User());
  ASSERT_NE(talk, 0);
  // Bytes that are no audio frame reach the device, which refuses them.
  const char junk[] = "no frame at all, only some text that is long enough";
  EXPECT_EQ(QVNET_TalkSendData(talk, junk, sizeof junk), static_cast<int32_t>(sizeof junk));
  EXPECT_EQ(qvsim::talk_received(device).bad_pushes, 1u);
  EXPECT_EQ(qvsim::talk_received(device).last_error, "no frame magic");
  // A device that does not take the data: 0, recorded.
  qvsim::TalkConfig cfg;
  cfg.refuse_pushes = true;
  qvsim::set_talk(device, cfg);
  EXPECT_EQ(QVNET_TalkSendData(talk, junk, sizeof junk), 0);
  // Bad arguments and handles.
  EXPECT_EQ(QVNET_TalkSendData(talk, nullptr, 4), -1);
  EXPECT_EQ(QVNET_TalkSendData(talk, junk, 0), -1);
  EXPECT_EQ(QVNET_TalkSendData(talk + 1, junk, sizeof junk), -1);
  EXPECT_EQ(QVNET_GetLastError(), 0xFFFFFFFFu);
  EXPECT_TRUE(QVNET_StopTalkEx(talk));
}

}  // namespace
