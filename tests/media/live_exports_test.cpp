// The failure codes of the live-view exports, as tables: each export with a handle
// that is none, with null arguments, and in the states that refuse it.
#include <functional>

#include "media/live_fixture.h"

namespace livetest {
namespace {

struct ExportCase {
  const char* name;
  // Runs the export on the stream handle h (or the login l); true when it succeeded.
  std::function<bool(QVNET_HANDLE h, LoginHandle l)> call;
  uint32_t code;
};

constexpr QVNET_HANDLE kNoHandle = 0x7A7A7A;

void QVNET_CALL IgnoreData(QVNET_HANDLE, uint32_t, const unsigned char*, uint32_t, QVNET_USER) {}
void QVNET_CALL IgnoreDataEx(QVNET_HANDLE, uint32_t, const unsigned char*, uint32_t, const void*, QVNET_USER) {}

class LiveExportTest : public LiveTest {
 protected:
  void SetUp() override {
    LiveTest::SetUp();
    qvsim::set_media_stream(device, -1, -1, ShortStream(-1, 1.0));
    stream = QVNET_RealPlay(login, 0, Window());
    ASSERT_NE(stream, 0);
  }
  // Runs every case: it must fail with its code, and leave the login's references as
  // they were.
  void Check(const std::vector<ExportCase>& cases, QVNET_HANDLE h, LoginHandle l) {
    qvdvr_dev* session = LoginToDevice(login);
    for (const ExportCase& c : cases) {
      SCOPED_TRACE(c.name);
      const int32_t refs = qvsim::refs(session);
      QvSetLastError(0);
      EXPECT_FALSE(c.call(h, l));
      EXPECT_EQ(QVNET_GetLastError(), c.code);
      EXPECT_EQ(qvsim::refs(session), refs);
    }
  }
  QVNET_HANDLE stream = 0;
};

TEST_F(LiveExportTest, EveryExportRefusesAHandleThatIsNone) {
  unsigned char b, c, h, s;
  uint32_t total, current;
  const std::vector<ExportCase> cases = {
      {"RealPlay", [](QVNET_HANDLE, LoginHandle l) { return QVNET_RealPlay(l, 0, nullptr) != 0; },
       QVNET_ERROR_INVALID_HANDLE},
      {"RealPlayEx", [](QVNET_HANDLE, LoginHandle l) { return QVNET_RealPlayEx(l, 0, nullptr, 3) != 0; },
       QVNET_ERROR_INVALID_HANDLE},
      {"RealPlayEx preview", [](QVNET_HANDLE, LoginHandle l) { return QVNET_RealPlayEx(l, 0, nullptr, 7) != 0; },
       QVNET_ERROR_INVALID_HANDLE},
      {"MultiPlay", [](QVNET_HANDLE, LoginHandle l) { return QVNET_MultiPlay(l, nullptr) != 0; },
       QVNET_ERROR_INVALID_HANDLE},
      {"StopRealPlay", [](QVNET_HANDLE x, LoginHandle) { return QVNET_StopRealPlay(x) != 0; },
       QVNET_ERROR_INVALID_HANDLE},
      {"StopRealPlayEx", [](QVNET_HANDLE x, LoginHandle) { return QVNET_StopRealPlayEx(x) != 0; },
       QVNET_ERROR_INVALID_HANDLE},
      {"StopMultiPlay", [](QVNET_HANDLE x, LoginHandle) { return QVNET_StopMultiPlay(x) != 0; },
       QVNET_ERROR_INVALID_HANDLE},
      {"AdjustFluency", [](QVNET_HANDLE x, LoginHandle) { return QVNET_AdjustFluency(x, 3) != 0; },
       QVNET_ERROR_INVALID_HANDLE},
      {"SaveRealData", [](QVNET_HANDLE x, LoginHandle) { return QVNET_SaveRealData(x, "/tmp/x.qv") != 0; },
       QVNET_ERROR_INVALID_HANDLE},
      {"StopSaveRealData", [](QVNET_HANDLE x, LoginHandle) { return QVNET_StopSaveRealData(x) != 0; },
       QVNET_ERROR_INVALID_HANDLE},
      {"SetRealDataCallBack",
       [](QVNET_HANDLE x, LoginHandle) { return QVNET_SetRealDataCallBack(x, &IgnoreData, 0) != 0; },
       QVNET_ERROR_INVALID_HANDLE},
      {"SetRealDataCallBackEx",
       [](QVNET_HANDLE x, LoginHandle) { return QVNET_SetRealDataCallBackEx(x, &IgnoreDataEx, 0, 0xF) != 0; },
       QVNET_ERROR_INVALID_HANDLE},
      {"QVSetVideoEffect", [](QVNET_HANDLE x, LoginHandle) { return QVNET_QVSetVideoEffect(x, 1, 2, 3, 4) != 0; },
       QVNET_ERROR_INVALID_HANDLE},
      {"QVGetVideoEffect",
       [&](QVNET_HANDLE x, LoginHandle) { return QVNET_QVGetVideoEffect(x, &b, &c, &h, &s) != 0; },
       QVNET_ERROR_INVALID_HANDLE},
      {"OpenSound", [](QVNET_HANDLE x, LoginHandle) { return QVNET_OpenSound(x) != 0; }, QVNET_ERROR_INVALID_HANDLE},
      {"SetVolume", [](QVNET_HANDLE x, LoginHandle) { return QVNET_SetVolume(x, 30) != 0; },
       QVNET_ERROR_INVALID_HANDLE},
      {"CapturePicture", [](QVNET_HANDLE x, LoginHandle) { return QVNET_CapturePicture(x, "/tmp/x.bmp") != 0; },
       QVNET_ERROR_INVALID_HANDLE},
      {"GetFramePlayBack",
       [&](QVNET_HANDLE x, LoginHandle) { return QVNET_GetFramePlayBack(x, &total, &current) != 0; },
       QVNET_ERROR_INVALID_HANDLE},
  };
  Check(cases, kNoHandle, kNoHandle);
  Check(cases, 0, 0);
  // The login handle is no stream handle, and the stream handle no login.
  Check(cases, login, stream);
}

TEST_F(LiveExportTest, NullArgumentsAndRefusingStates) {
  unsigned char b, c, h;
  uint32_t total;
  const std::string unwritable = TempPath("no_such_dir") + "/file.qv";
  const std::string path = TempPath("exports.qv");
  const std::vector<ExportCase> nulls = {
      {"SaveRealData null path", [](QVNET_HANDLE x, LoginHandle) { return QVNET_SaveRealData(x, nullptr) != 0; },
       QVNET_ERROR_INVALID_ARG},
      {"CapturePicture null path",
       [](QVNET_HANDLE x, LoginHandle) { return QVNET_CapturePicture(x, nullptr) != 0; }, QVNET_ERROR_INVALID_ARG},
      {"QVGetVideoEffect null out",
       [&](QVNET_HANDLE x, LoginHandle) { return QVNET_QVGetVideoEffect(x, &b, &c, &h, nullptr) != 0; },
       QVNET_ERROR_INVALID_ARG},
      {"GetFramePlayBack null current",
       [&](QVNET_HANDLE x, LoginHandle) { return QVNET_GetFramePlayBack(x, &total, nullptr) != 0; },
       QVNET_ERROR_INVALID_ARG},
      {"SaveRealData unwritable path",
       [&](QVNET_HANDLE x, LoginHandle) { return QVNET_SaveRealData(x, unwritable.c_str()) != 0; },
       QVNET_ERROR_OPEN_FILE},
      {"StopSaveRealData while not saving",
       [](QVNET_HANDLE x, LoginHandle) { return QVNET_StopSaveRealData(x) != 0; }, QVNET_ERROR_NOT_SAVING},
      {"CloseSound with no sound open", [](QVNET_HANDLE, LoginHandle) { return QVNET_CloseSound() != 0; },
       QVNET_ERROR_SOUND_NOT_OPEN},
      {"SetVolume above 100", [](QVNET_HANDLE x, LoginHandle) { return QVNET_SetVolume(x, 101) != 0; },
       QVNET_ERROR_SET_VOLUME},
      {"AdjustFluency level 7", [](QVNET_HANDLE x, LoginHandle) { return QVNET_AdjustFluency(x, 7) != 0; },
       0xFFFFFFFFu},
      {"AdjustFluency level -1", [](QVNET_HANDLE x, LoginHandle) { return QVNET_AdjustFluency(x, -1) != 0; },
       0xFFFFFFFFu},
  };
  Check(nulls, stream, login);

  ASSERT_TRUE(QVNET_SaveRealData(stream, path.c_str()));
  ASSERT_TRUE(QVNET_OpenSound(stream));
  const std::vector<ExportCase> states = {
      {"SaveRealData while saving",
       [&](QVNET_HANDLE x, LoginHandle) { return QVNET_SaveRealData(x, path.c_str()) != 0; },
       QVNET_ERROR_ALREADY_SAVING},
      {"OpenSound while open", [](QVNET_HANDLE x, LoginHandle) { return QVNET_OpenSound(x) != 0; },
       QVNET_ERROR_OPEN_SOUND},
  };
  Check(states, stream, login);
  ASSERT_TRUE(QVNET_StopSaveRealData(stream));
  ASSERT_TRUE(QVNET_CloseSound());
  std::remove(path.c_str());

  // The player refusing a request.
  struct Refusal {
    const char* function;
    ExportCase call;
  };
  const std::vector<Refusal> refusals = {
      {"player_open_sound",
       {"OpenSound", [](QVNET_HANDLE x, LoginHandle) { return QVNET_OpenSound(x) != 0; }, QVNET_ERROR_OPEN_SOUND}},
      {"player_set_volume",
       {"SetVolume", [](QVNET_HANDLE x, LoginHandle) { return QVNET_SetVolume(x, 10) != 0; },
        QVNET_ERROR_SET_VOLUME}},
      {"player_set_color",
       {"QVSetVideoEffect", [](QVNET_HANDLE x, LoginHandle) { return QVNET_QVSetVideoEffect(x, 1, 2, 3, 4) != 0; },
        QVNET_ERROR_SET_VIDEO_EFFECT}},
      {"player_capture_picture",
       {"CapturePicture", [](QVNET_HANDLE x, LoginHandle) { return QVNET_CapturePicture(x, "/tmp/x.bmp") != 0; },
        QVNET_ERROR_CAPTURE_PICTURE}},
      {"player_set_fluency",
       {"AdjustFluency", [](QVNET_HANDLE x, LoginHandle) { return QVNET_AdjustFluency(x, 2) != 0; }, 0xFFFFFFFFu}},
  };
  for (const Refusal& r : refusals) {
    qvplaysim::set_fail(r.function, true);
    Check({r.call}, stream, login);
    qvplaysim::set_fail(r.function, false);
  }
}

TEST_F(LiveExportTest, SuccessRecordsNothingAndHoldsNoReference) {
  qvdvr_dev* session = LoginToDevice(login);
  const int32_t refs = qvsim::refs(session);
  QvSetLastError(0x55);
  const QVNET_HANDLE a = QVNET_RealPlayEx(login, 2, nullptr, 4);
  ASSERT_NE(a, 0);
  EXPECT_EQ(qvsim::refs(session), refs);
  EXPECT_TRUE(QVNET_SetRealDataCallBack(a, &IgnoreData, 1));
  EXPECT_TRUE(QVNET_StopRealPlayEx(a));
  EXPECT_EQ(QVNET_GetLastError(), 0x55u);
  EXPECT_EQ(qvsim::refs(session), refs);
}

TEST_F(LiveExportTest, GettingEffectsWhileThePlayerRefusesGivesZeros) {
  ASSERT_TRUE(QVNET_QVSetVideoEffect(stream, 200, 100, 50, 25));
  qvplaysim::set_fail("player_get_color", true);
  unsigned char b = 7, c = 7, h = 7, s = 7;
  EXPECT_TRUE(QVNET_QVGetVideoEffect(stream, &b, &c, &h, &s));
  EXPECT_EQ(b + c + h + s, 0);
  qvplaysim::set_fail("player_get_color", false);
  EXPECT_TRUE(QVNET_QVGetVideoEffect(stream, &b, &c, &h, &s));
  EXPECT_EQ(b, 199);
  EXPECT_EQ(c, 99);
  EXPECT_EQ(h, 49);
  EXPECT_EQ(s, 25);
}

}  // namespace
}  // namespace livetest
