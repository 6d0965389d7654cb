// TV-wall decoder control through the exports against the stand-in decoder: queries
// from its state, setups that change it, the asynchronous operations with their
// operate-callback results and playback positions; reply edge cases against scripted
// replies of a plain device.
#include <algorithm>
#include <cstdint>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "config/decoder_bodies.h"
#include "config/decoder_device.h"
#include "config/text_request.h"
#include "config_fixture.h"
#include "core/last_error.h"
#include "qvdvr/qvdvr_decoder_sim.h"

namespace cfgtest {
namespace {

// Collects what the callbacks deliver while the test thread waits for it. `mu` guards all three
// vectors, and `operate` and `users` grow together under one lock, so the same index in both
// belongs to the same result.
struct Results {
  std::mutex mu;
  std::condition_variable cv;
  std::vector<std::pair<int32_t, std::vector<uint32_t>>> operate;  // kind, the 9 words
  std::vector<QVNET_USER> users;
  std::vector<std::vector<uint32_t>> positions;

  // Nothing empties the vectors during a test, so the counts are running totals: a test that has
  // already seen two results waits for 3 to get the next one. Results that came in before the call
  // count too, because the predicate is checked first. It returns false after ten seconds, and the
  // lock is released on return, so readers of the entries take `mu` again.
  bool WaitFor(size_t operations, size_t posCount = 0) {
    std::unique_lock<std::mutex> lk(mu);
    return cv.wait_for(lk, std::chrono::seconds(10),
                       [&] { return operate.size() >= operations && positions.size() >= posCount; });
  }
};
// The callbacks are plain functions and the user value is itself under test, so they reach the
// recorder through this pointer. They don't check it for null: it has to be set before a callback
// is registered and stay set until the manager has been cleaned up.
Results* g_results = nullptr;

void QVNET_CALL OnOperate(int32_t kind, void* result, QVNET_USER user) {
  std::lock_guard<std::mutex> lk(g_results->mu);
  // A null result still gives an entry, of nine zero words, so WaitFor counts it. The copy takes
  // kDecResultSize bytes, which must not exceed the 36 bytes of the nine words.
  std::vector<uint32_t> words(9, 0);
  if (result != nullptr) std::memcpy(words.data(), result, kDecResultSize);
  g_results->operate.emplace_back(kind, words);
  g_results->users.push_back(user);
  g_results->cv.notify_all();
}

// Keeps only the three numbers, in the order they arrive; the handle and the user value are
// dropped.
void QVNET_CALL OnPosition(QVNET_HANDLE, uint32_t a, uint32_t b, uint32_t c, QVNET_USER) {
  std::lock_guard<std::mutex> lk(g_results->mu);
  g_results->positions.push_back({a, b, c});
  g_results->cv.notify_all();
}

// Works with two devices. The plain recorder from ConfigTest (`device_`, `login_`) gives scripted
// text replies, while the added decoder (`decoderId_`, `decoder_`) keeps a state that setups
// change and queries read. Sending a request to the wrong one tests something else.
class DecoderTest : public ConfigTest {
 protected:
  void SetUp() override {
    ConfigTest::SetUp();
    g_results = &results_;
    qvsim::DeviceConfig cfg;
    // Address and port must equal those given to QVNET_Login below, as that is how the login finds
    // this device. The user and password stay at the defaults of DeviceConfig.
    cfg.address = "127.0.0.1";
    cfg.port = 6100;
    cfg.serial = "TVWALL0001";
    decoderId_ = qvsim::add_decoder(cfg);
    // Through the export, so that the decoder's device events (positions) reach the
    // manager.
    decoder_ = QVNET_Login("127.0.0.1", 6100, "admin", "admin", nullptr, nullptr);
    ASSERT_NE(decoder_, 0) << std::hex << QVNET_GetLastError();
    // Clears whatever code the logins left behind, so that a later LastError() check sees one set
    // by the test's own calls.
    QvSetLastError(0);
  }
  void TearDown() override {
    // The base runs first because it cleans up the manager, and until that is done a late callback
    // may still write through `g_results`. `results_` is a member of the fixture and outlives both
    // steps.
    ConfigTest::TearDown();
    g_results = nullptr;
  }
  // Unsigned, to compare directly with the QVNET_ERROR constants. Exports that return the code
  // itself are compared through E(), which converts the other way.
  uint32_t LastError() { return static_cast<uint32_t>(QVNET_GetLastError()); }

  Results results_;
  qvsim::DeviceId decoderId_ = 0;
  LoginHandle decoder_ = 0;
};

TEST_F(DecoderTest, QueriesReadTheDecodersState) {
  QVNET_DECODER_INFO info;
  qvsim::set_attribute(decoderId_, info_device_text, Bytes{'T', 'V', '-', 'W', 'A', 'L', 'L', 0});
  ASSERT_EQ(QVNET_QueryDecoderInfo(decoder_, &info, kWait), TRUE) << std::hex << LastError();
  EXPECT_EQ(info.dwTVCount, 4u);
  EXPECT_EQ(info.dwChannelCount, 16u);
  EXPECT_EQ(info.bySplitMode[3], 4);
  EXPECT_EQ(info.byTVEnable[0], 1);

  QVNET_DEC_TV_INFO tv;
  ASSERT_EQ(QVNET_QueryDecoderTVInfo(decoder_, 1, &tv, kWait), TRUE) << std::hex << LastError();
  EXPECT_EQ(tv.dwTVIndex, 1u);
  EXPECT_EQ(tv.dwEnable, 1u);
  ASSERT_EQ(tv.dwChannelCount, 4u);
  // With four splits to a TV, TV 1 shows channels 4 to 7, so entry 2 is channel 1 * 4 + 2 = 6. The
  // address ends in 100 plus the channel number: 106 here, and 105 for channel 5 below.
  EXPECT_STREQ(tv.stEncoder[2].szIP, "192.168.1.106");
  EXPECT_EQ(tv.stEncoder[2].byDisChn, 6);

  QVNET_DEC_ENCODER_INFO e;
  ASSERT_EQ(QVNET_QueryDecEncoderInfo(decoder_, 5, &e, kWait), TRUE);
  EXPECT_STREQ(e.szIPLong, "192.168.1.105");
  EXPECT_EQ(e.wPort, 5050);
  EXPECT_EQ(e.byEnable, 1);
  EXPECT_STREQ(e.szUserName, "admin");
  EXPECT_EQ(e.dwDstChn, 1u);
  EXPECT_EQ(e.dwProtoType, 1u);
  EXPECT_EQ(e.wServicePort, 554);
  // The name counts from one while the query counts from zero, so channel 5 is "Camera 6".
  EXPECT_STREQ(e.szDeviceName, "Camera 6");
  EXPECT_EQ(e.byVideoInType, 1);

  QVNET_DEC_CHANNEL_STATE st;
  ASSERT_EQ(QVNET_QueryDecChannelFlux(decoder_, 2, &st, kWait), TRUE);
  EXPECT_EQ(st.byDisChn, 2);
  EXPECT_EQ(st.byState, 1);
  EXPECT_EQ(st.byFrame, 25);
  EXPECT_EQ(st.dwDataTraffic, 2050u);
  EXPECT_EQ(st.dwDecodeTraffic, 1902u);
  EXPECT_STREQ(st.szResolution, "1920x1080");
  // A TV the decoder does not have: the request is refused.
  EXPECT_EQ(QVNET_QueryDecoderTVInfo(decoder_, 9, &tv, kWait), FALSE);
  EXPECT_EQ(LastError(), QVNET_ERROR_BAD_REPLY);
}

TEST_F(DecoderTest, CombinationsAndToursChangeTheDecoder) {
  unsigned char chans[4] = {3, 1, 2, 0};
  // The return value is either the new combination's id or, on failure, the error code itself. The
  // id is needed for the query, change and deletion that follow.
  const int32_t id = QVNET_AddTourCombin(decoder_, 0, 4, chans, 4, kWait);
  ASSERT_EQ(id, 1) << std::hex << LastError();
  QVNET_DEC_TOUR_COMBIN c;
  ASSERT_EQ(QVNET_QueryTourCombin(decoder_, 0, id, &c, kWait), TRUE);
  EXPECT_EQ(c.dwCombinID, 1u);
  EXPECT_EQ(c.dwSplitCount, 4u);
  EXPECT_EQ(c.byDisChn[0], 3);
  unsigned char two[2] = {9, 8};
  ASSERT_EQ(QVNET_SetTourCombin(decoder_, 0, id, 2, two, 2, kWait), TRUE);
  ASSERT_EQ(QVNET_QueryTourCombin(decoder_, 0, id, &c, kWait), TRUE);
  EXPECT_EQ(c.dwSplitCount, 2u);
  EXPECT_EQ(c.byDisChn[1], 8);
  // Split 3 needs three channels and the list holds two, so the call fails as an invalid argument.
  // The same list passed with split 2 above.
  EXPECT_EQ(QVNET_SetTourCombin(decoder_, 0, id, 3, two, 2, kWait), FALSE) << "list shorter than the split";
  EXPECT_EQ(LastError(), QVNET_ERROR_INVALID_ARG);
  ASSERT_EQ(QVNET_DelTourCombin(decoder_, 0, id, kWait), TRUE);
  // Only a failing query for the same id shows that the deletion reached the decoder.
  EXPECT_EQ(QVNET_QueryTourCombin(decoder_, 0, id, &c, kWait), FALSE);
  EXPECT_EQ(QVNET_AddTourCombin(decoder_, -1, 1, chans, 4, kWait), E(QVNET_ERROR_INVALID_ARG));
  EXPECT_EQ(LastError(), QVNET_ERROR_INVALID_ARG);

  QVNET_DEC_TOUR tour;
  // The entries not set below must be zero: `byCombinState[0]` is read back as 0 further down
  // without ever being assigned.
  std::memset(&tour, 0, sizeof tour);
  tour.dwInterval = 30;
  tour.dwCombinCount = 3;
  tour.byCombinID[0] = 4;
  tour.byCombinID[1] = 5;
  tour.byCombinID[2] = 6;
  tour.byCombinState[1] = 1;
  ASSERT_EQ(QVNET_SetDecoderTour(decoder_, 2, &tour, kWait), TRUE);
  QVNET_DEC_TOUR back;
  ASSERT_EQ(QVNET_QueryDecoderTour(decoder_, 2, &back, kWait), TRUE);
  EXPECT_EQ(back.dwInterval, 30u);
  EXPECT_EQ(back.dwCombinCount, 3u);
  EXPECT_EQ(back.byCombinID[2], 6);
  EXPECT_EQ(back.byCombinState[0], 0);
  EXPECT_EQ(back.byCombinState[1], 1);
  // Only the count changes, so the refusal is due to it alone. An oversized count is an error in a
  // setup, whereas an oversized reply is cut down, as ReplyKeywordsAndBounds shows.
  tour.dwCombinCount = 65;
  EXPECT_EQ(QVNET_SetDecoderTour(decoder_, 2, &tour, kWait), FALSE);
  EXPECT_EQ(LastError(), QVNET_ERROR_INVALID_ARG);

  ASSERT_EQ(QVNET_CtrlDecoderTour(decoder_, 2, 1, kWait), TRUE);
  EXPECT_EQ(qvsim::decoder_state(decoderId_).tours[2].running, 1);
  // One byte for each TV, in order: the 0 at index 1 switches TV 1 off.
  unsigned char enables[4] = {1, 0, 1, 0};
  ASSERT_EQ(QVNET_SetDecTVOutEnable(decoder_, enables, 4, kWait), TRUE);
  EXPECT_FALSE(qvsim::decoder_state(decoderId_).tvs[1].enable);
  EXPECT_EQ(QVNET_SetDecTVOutEnable(decoder_, nullptr, 4, kWait), FALSE);
}

TEST_F(DecoderTest, AsynchronousOperationsReportThroughTheOperateCallback) {
  ASSERT_EQ(QVNET_SetOperateCallBack(decoder_, OnOperate, 0x77), TRUE);
  // A null callback is refused and must leave the earlier registration in place, since the results
  // awaited below still arrive through OnOperate with 0x77.
  EXPECT_EQ(QVNET_SetOperateCallBack(decoder_, nullptr, 0), FALSE);
  ASSERT_EQ(QVNET_SetDecPlaybackPos(decoder_, OnPosition, 0), TRUE);
  unsigned char chans[4] = {8, 9, 10, 11};
  const QVNET_HANDLE a = QVNET_CtrlDecTVScreen(decoder_, 0, 7, 4, chans, 4, 1);
  // `chans + 3` with a length of 1 passes just channel 11, as a single split on TV 1.
  const QVNET_HANDLE b = QVNET_CtrlDecTVScreen(decoder_, 1, 7, 1, chans + 3, 1, 2);
  ASSERT_NE(a, 0);
  ASSERT_NE(b, 0);
  EXPECT_NE(a, b);
  // The exports return before the outcome is known. The decoder's state is compared only after
  // both results are in, otherwise the checks below would race with the change.
  ASSERT_TRUE(results_.WaitFor(2));
  {
    std::lock_guard<std::mutex> lk(results_.mu);
    EXPECT_EQ(results_.operate[0].first, 1);
    EXPECT_EQ(results_.operate[1].first, 1);
    EXPECT_EQ(results_.operate[0].second[0], 0u);
    EXPECT_EQ(results_.operate[0].second[1], 0u) << "only words 0, 3 and 4 are kept";
    EXPECT_EQ(results_.users[0], static_cast<QVNET_USER>(0x77));
  }
  const qvsim::DecoderState s = qvsim::decoder_state(decoderId_);
  EXPECT_EQ(s.tvs[0].channels, (std::vector<uint32_t>{8, 9, 10, 11}));
  EXPECT_EQ(s.tvs[1].split, 1u);

  QVNET_DEC_ENCODER_INFO e;
  std::memset(&e, 0, sizeof e);
  std::strcpy(e.szIP, "10.1.2.3");
  e.wPort = 37777;
  e.byEnable = 1;
  std::strcpy(e.szUserName, "viewer");
  e.dwDstChn = 3;
  std::strcpy(e.szDeviceName, "Gate");
  ASSERT_NE(QVNET_SwitchDecTVEncoder(decoder_, 6, &e, 3), 0);
  ASSERT_TRUE(results_.WaitFor(3));
  EXPECT_EQ(qvsim::decoder_state(decoderId_).channels[6].ip, "10.1.2.3");
  EXPECT_EQ(qvsim::decoder_state(decoderId_).channels[6].src_channel, 3u);

  QVNET_DEC_PLAYBACK_TIME byTime;
  std::memset(&byTime, 0, sizeof byTime);
  std::strcpy(byTime.stSource.szIP, "10.1.2.3");
  byTime.stSource.byDisChn = 5;
  byTime.stStart = {2026, 12, 27, 8, 0, 0};
  byTime.stEnd = {2026, 12, 27, 9, 0, 0};
  ASSERT_NE(QVNET_DecTVPlayback(decoder_, 0, 1, &byTime, sizeof byTime, 4), 0);
  // The fourth result overall, and three position reports. The last report must carry 100 as its
  // second number.
  ASSERT_TRUE(results_.WaitFor(4, 3));
  {
    std::lock_guard<std::mutex> lk(results_.mu);
    EXPECT_EQ(results_.operate[3].first, 3);
    // Word 3 repeats the display channel set in `stSource`, 5, and word 4 tells playback by time
    // from playback by file.
    EXPECT_EQ(results_.operate[3].second[3], 5u);
    EXPECT_EQ(results_.operate[3].second[4], kDecPlaybackByTime);
    EXPECT_EQ(results_.positions.back()[1], 100u);
  }
  // By file: the recording entry from record offset 52 goes into the body.
  QVNET_DEC_PLAYBACK_FILE byFile;
  std::memset(&byFile, 0, sizeof byFile);
  byFile.stSource.byDisChn = 7;
  std::strcpy(byFile.stSource.szUserName, "operator");
  byFile.stFile.ch = 2;
  byFile.stFile.size = 123456;
  byFile.stFile.starttime = {2026, 12, 27, 8, 0, 0};
  byFile.stFile.reserved[0] = 0x11;
  ASSERT_NE(QVNET_DecTVPlayback(decoder_, 0, 0, &byFile, sizeof byFile, 6), 0);
  ASSERT_TRUE(results_.WaitFor(5));
  const std::vector<qvsim::TextRecord> sent = qvsim::texts(decoderId_);
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(sent.back().sub_mode, kDecPlaybackByFile);
  DecPlaybackFileBody body;
  // The body is zeroed and the copy bounded by the smaller size, so a short request leaves zeros
  // in the fields it lacks instead of reading past its end.
  std::memset(&body, 0, sizeof body);
  std::memcpy(&body, sent.back().body.data(), std::min(sent.back().body.size(), sizeof body));
  EXPECT_EQ(body.head.disChn, 7u);
  EXPECT_STREQ(body.head.userName, "operator");
  // The source channel comes from the recording entry (`stFile.ch`, 2), while the display channel
  // 7 comes from `stSource`.
  EXPECT_EQ(body.head.srcChannel, 2u);
  EXPECT_EQ(body.fileSize, 123456u);
  EXPECT_EQ(body.fileWord1, 0x11u);
  std::vector<uint8_t> small(259, 0);
  // Failure is a zero handle here, with the reason in the last error. The size argument, 259, is
  // what gets refused.
  EXPECT_EQ(QVNET_DecTVPlayback(decoder_, 0, 0, small.data(), 259, 5), 0);
  EXPECT_EQ(LastError(), QVNET_ERROR_INVALID_ARG);
  // Every operation's channel was closed once its result was handed over.
  EXPECT_EQ(GetManager().m_pDecoderDevice->PendingOperations(), 0u);
}

TEST_F(DecoderTest, PlaybackControlAndPendingOperationsAtLogout) {
  // Taken before the refused command, so that an unchanged count proves the refusal happened
  // without a request to the decoder.
  const size_t before = qvsim::texts(decoderId_).size();
  EXPECT_EQ(QVNET_CtrlDecPlayback(decoder_, 1, 5, 0, kWait), FALSE);
  EXPECT_EQ(LastError(), QVNET_ERROR_INVALID_ARG);
  EXPECT_EQ(qvsim::texts(decoderId_).size(), before) << "command 5 sends nothing";
  ASSERT_EQ(QVNET_CtrlDecPlayback(decoder_, 1, 2, 8, kWait), TRUE);
  EXPECT_EQ(qvsim::decoder_state(decoderId_).playback_commands[1], 2);
  qvsim::Fault silent;
  // With no answer on the text channel, a command that waited would run into its timeout and fail.
  // TRUE for command 0 therefore shows that it returns without one.
  silent.never_answer = true;
  qvsim::set_fault(decoderId_, chan_text, silent);
  EXPECT_EQ(QVNET_CtrlDecPlayback(decoder_, 1, 0, 0, kWait), TRUE) << "command 0 does not wait";
  qvsim::clear_faults(decoderId_);

  qvsim::DecoderState s = qvsim::decoder_state(decoderId_);
  // The decoder still accepts operations but sends no results, so both stay pending with their
  // channels open until the logout has to end them.
  s.silent = true;
  qvsim::set_decoder_state(decoderId_, s);
  unsigned char chans[1] = {0};
  ASSERT_NE(QVNET_CtrlDecTVScreen(decoder_, 0, 0, 1, chans, 1, 0), 0);
  ASSERT_NE(QVNET_CtrlDecTVScreen(decoder_, 1, 0, 1, chans, 1, 0), 0);
  EXPECT_EQ(GetManager().m_pDecoderDevice->PendingOperations(), 2u);
  EXPECT_EQ(qvsim::open_channels(decoderId_, chan_text), 2);
  ASSERT_EQ(QVNET_Logout(decoder_), TRUE);
  EXPECT_EQ(GetManager().m_pDecoderDevice->PendingOperations(), 0u);
  EXPECT_EQ(qvsim::open_channels(decoderId_, chan_text), 0);
}

// What the operate callback found of its operation when it heard each verdict: the
// decoder's open text channels and the operations still pending.
struct AtVerdict {
  std::mutex mu;
  std::condition_variable cv;
  // First the number of open text channels, then the number of pending operations.
  std::vector<std::pair<int32_t, size_t>> seen;
};
AtVerdict* g_atVerdict = nullptr;
qvsim::DeviceId g_verdictDecoder = 0;

void QVNET_CALL OnOperateLooking(int32_t, void*, QVNET_USER) {
  const int32_t open = qvsim::open_channels(g_verdictDecoder, chan_text);
  const size_t pending = GetManager().m_pDecoderDevice->PendingOperations();
  std::lock_guard<std::mutex> lk(g_atVerdict->mu);
  g_atVerdict->seen.emplace_back(open, pending);
  g_atVerdict->cv.notify_all();
}

// One operation at a time, on an engine whose close takes a while: when the host hears
// a verdict, its operation is over, its channel closed, also when the device answered
// before its open returned (the opener had not listed the operation yet).
TEST_F(DecoderTest, AVerdictReachesTheHostOnceItsOperationIsOver) {
  struct Case {
    const char* name;
    bool beforeOpenReturns;
  } const cases[] = {{"an answer after the open", false}, {"an answer before the open returns", true}};
  AtVerdict at;
  g_atVerdict = &at;
  g_verdictDecoder = decoderId_;
  ASSERT_EQ(QVNET_SetOperateCallBack(decoder_, OnOperateLooking, 0), TRUE);
  unsigned char chans[1] = {2};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    qvsim::DecoderState s = qvsim::decoder_state(decoderId_);
    if (c.beforeOpenReturns) s.result_delay_ms = 0;
    qvsim::set_decoder_state(decoderId_, s);
    qvsim::Fault slowClose;
    // The slow close widens the window: a verdict handed over before the close finished would find
    // one channel still open, giving (1, ...) instead of (0, 0).
    slowClose.close_delay_ms = 100;
    slowClose.answer_before_return = c.beforeOpenReturns;
    qvsim::set_fault(decoderId_, chan_text, slowClose);
    {
      std::lock_guard<std::mutex> lk(at.mu);
      // Each case starts from an empty list because the wait below compares its size with `round`,
      // which begins at 1 again.
      at.seen.clear();
    }
    for (size_t round = 1; round <= 5; ++round) {
      ASSERT_NE(QVNET_CtrlDecTVScreen(decoder_, 0, 0, 1, chans, 1, 0), 0);
      std::unique_lock<std::mutex> lk(at.mu);
      ASSERT_TRUE(at.cv.wait_for(lk, std::chrono::seconds(10), [&] { return at.seen.size() == round; }));
      EXPECT_EQ(at.seen.back(), (std::pair<int32_t, size_t>(0, 0))) << round;
    }
  }
  g_atVerdict = nullptr;
}

// Results that arrive at once, possibly before the opener has listed the operation:
// every channel is still closed exactly once.
TEST_F(DecoderTest, ImmediateResultsCloseEveryChannel) {
  ASSERT_EQ(QVNET_SetOperateCallBack(decoder_, OnOperate, 0), TRUE);
  qvsim::DecoderState s = qvsim::decoder_state(decoderId_);
  s.result_delay_ms = 0;
  qvsim::set_decoder_state(decoderId_, s);
  unsigned char chans[1] = {2};
  // Opens twenty operations without waiting in between, five on each of TVs 0 to 3, so that
  // results and openers overlap.
  for (int i = 0; i < 20; ++i) ASSERT_NE(QVNET_CtrlDecTVScreen(decoder_, i % 4, 0, 1, chans, 1, i), 0);
  ASSERT_TRUE(results_.WaitFor(20));
  // Each channel was closed before its verdict was queued, or by its opener, which has
  // returned.
  EXPECT_EQ(qvsim::open_channels(decoderId_, chan_text), 0);
  EXPECT_EQ(GetManager().m_pDecoderDevice->PendingOperations(), 0u);
}

// Reply edge cases, scripted on the plain recorder.
struct EncoderCase {
  const char* reply;
  uint32_t proto;
  uint8_t hd;
};

TEST_F(DecoderTest, ReplyKeywordsAndBounds) {
  // A protocol name such as "Onvif" gives 0, and so does a reply without the "VideoIn_Type" line
  // for the video flag.
  const std::vector<EncoderCase> cases = {
      {"ProtoType:KarvoRtsp\r\nVideoIn_Type:HD\r\n", 4, 1},
      {"ProtoType:KarvoBNV\r\nVideoIn_Type:SD\r\n", 3, 0},
      {"ProtoType:Onvif\r\n", 0, 0},
  };
  for (const EncoderCase& c : cases) {
    qvsim::set_text_reply(device_, kTextDecEncoderInfo, {0, c.reply, 0});
    QVNET_DEC_ENCODER_INFO e;
    ASSERT_EQ(QVNET_QueryDecEncoderInfo(login_, 0, &e, kWait), TRUE);
    EXPECT_EQ(e.dwProtoType, c.proto) << c.reply;
    EXPECT_EQ(e.byVideoInType, c.hd) << c.reply;
  }
  // Long texts keep their terminators.
  qvsim::set_text_reply(device_, kTextDecEncoderInfo,
                        {0, "IP:" + std::string(40, '7') + "\r\nUserName:" + std::string(30, 'u') + "\r\n", 0});
  QVNET_DEC_ENCODER_INFO e;
  ASSERT_EQ(QVNET_QueryDecEncoderInfo(login_, 0, &e, kWait), TRUE);
  // The 40-character address is cut to 15 in `szIP` but kept whole in `szIPLong`; the 30-character
  // user name is cut to 15 as well.
  EXPECT_EQ(std::strlen(e.szIP), 15u);
  EXPECT_EQ(std::strlen(e.szIPLong), 40u);
  EXPECT_EQ(std::strlen(e.szUserName), 15u);

  // Empty: a zero record and success; refused: a bad reply.
  qvsim::set_text_reply(device_, kTextDecEncoderInfo, {0, "", 0});
  // Filled with a non-zero pattern, so a `wPort` of 0 proves that the query cleared the record.
  std::memset(&e, 0x33, sizeof e);
  ASSERT_EQ(QVNET_QueryDecEncoderInfo(login_, 0, &e, kWait), TRUE);
  EXPECT_EQ(e.wPort, 0);
  // The text is empty as before; only the status of -1 turns the outcome from success into a bad
  // reply.
  qvsim::set_text_reply(device_, kTextDecEncoderInfo, {-1, "", 0});
  EXPECT_EQ(QVNET_QueryDecEncoderInfo(login_, 0, &e, kWait), FALSE);
  EXPECT_EQ(LastError(), QVNET_ERROR_BAD_REPLY);

  // Four splits named, three channels given.
  qvsim::set_text_reply(device_, kTextDecTVInfo,
                        {0, "DisTV:0\r\nEnable:True\r\nDisMode:4\r\nDisChn:1\r\nDisChn:2\r\nDisChn:3\r\n", 0});
  QVNET_DEC_TV_INFO tv;
  EXPECT_EQ(QVNET_QueryDecoderTVInfo(login_, 0, &tv, kWait), FALSE);
  EXPECT_EQ(LastError(), QVNET_ERROR_BAD_REPLY);
  // A split count beyond the record is cut to 16.
  std::string many = "DisTV:0\r\nEnable:True\r\nDisMode:40\r\n";
  for (int i = 0; i < 40; ++i) many += "DisChn:" + std::to_string(i) + "\r\n";
  qvsim::set_text_reply(device_, kTextDecTVInfo, {0, many, 0});
  // A TV record also carries encoder entries for its channels, and the encoder reply still
  // scripted is the refusal from above. This one replaces it with a usable answer.
  qvsim::set_text_reply(device_, kTextDecEncoderInfo, {0, "Port:1\r\n", 0});
  ASSERT_EQ(QVNET_QueryDecoderTVInfo(login_, 0, &tv, kWait), TRUE);
  EXPECT_EQ(tv.dwChannelCount, 16u);

  // Forty combinations in a tour: 32 kept.
  std::string tour = "Interval:5\r\n";
  for (int i = 0; i < 40; ++i) tour += "ComBinID:" + std::to_string(i) + "\r\n";
  // All forty states are "True", so the zero at index 32 shows that states past the 32 kept
  // combinations are dropped too.
  for (int i = 0; i < 40; ++i) tour += "CombinState:True\r\n";
  qvsim::set_text_reply(device_, kTextDecTourInfo, {0, tour, 0});
  QVNET_DEC_TOUR t;
  ASSERT_EQ(QVNET_QueryDecoderTour(login_, 0, &t, kWait), TRUE);
  EXPECT_EQ(t.dwCombinCount, 32u);
  EXPECT_EQ(t.byCombinID[31], 31);
  EXPECT_EQ(t.byCombinState[31], 1);
  EXPECT_EQ(t.byCombinState[32], 0);

  // The summary without "TvNum:" and a combination reply without its id.
  qvsim::set_text_reply(device_, kTextDecSummary, {0, "TVEnable:True\r\n", 0});
  QVNET_DECODER_INFO info;
  // Unlike the empty encoder reply, which counts as success, a summary lacking its TV count fails.
  EXPECT_EQ(QVNET_QueryDecoderInfo(login_, &info, kWait), FALSE);
  EXPECT_EQ(LastError(), QVNET_ERROR_BAD_REPLY);
  qvsim::set_text_reply(device_, kTextDecAddCombin, {0, "", 0});
  unsigned char ch[1] = {0};
  // The status is 0, yet without an id in the reply there is nothing to return, so the result is
  // -1.
  EXPECT_EQ(QVNET_AddTourCombin(login_, 0, 1, ch, 1, kWait), -1);
}

// The values would expose a number being narrowed on the way: 0x10000 cut to 16 bits is 0, a TV
// and channel the decoder does have, and the query would then succeed.
TEST_F(DecoderTest, TvAndChannelNumbersOfAnyValueAreRefusedByTheDecoder) {
  // Each number goes to the decoder as a plain number; one beyond its TVs or channels
  // is refused, and the export fails with its code.
  for (int32_t n : {-1, INT32_MAX, INT32_MIN, 0x10000}) {
    SCOPED_TRACE(n);
    QVNET_DEC_CHANNEL_STATE st;
    EXPECT_EQ(QVNET_QueryDecChannelFlux(decoder_, n, &st, kWait), FALSE);
    EXPECT_NE(LastError(), 0u);
    QVNET_DEC_ENCODER_INFO e;
    EXPECT_EQ(QVNET_QueryDecEncoderInfo(decoder_, n, &e, kWait), FALSE);
    EXPECT_NE(LastError(), 0u);
    QVNET_DEC_TV_INFO tv;
    EXPECT_EQ(QVNET_QueryDecoderTVInfo(decoder_, n, &tv, kWait), FALSE);
    EXPECT_NE(LastError(), 0u);
    QVNET_DEC_TOUR tour;
    EXPECT_EQ(QVNET_QueryDecoderTour(decoder_, n, &tour, kWait), FALSE);
    EXPECT_NE(LastError(), 0u);
  }
  for (const qvsim::TextRecord& t : qvsim::texts(decoderId_)) {
    // Picks out the requests that take numbers; other texts in the record are passed over.
    if (t.request_id == 3 || t.request_id == 4 || t.request_id == 12 || t.request_id == 16) {
      EXPECT_TRUE(t.number_word) << t.request_id;
    }
  }
}

}  // namespace
}  // namespace cfgtest
