// The live-view exports.
#include "core/exports/export_shapes.h"
#include "core/manager.h"
#include "media/real_play.h"
#include "media/search_record_playback.h"
#include "qvnetsdk.h"

namespace {

CRealPlay& Live() { return *GetManager().m_pRealPlay; }
CSearchRecordAndPlayBack& PlayBack() { return *GetManager().m_pSearchRecord; }

// The exports that take either a live stream or a playback handle: the first module
// asked and, when it does not know the handle (its answer is `notFirst`), the second
// with the same arguments; a negative final result recorded. When the second does not
// know the handle either (`notSecond`), the first module's answer stands, so a live
// stream's own refusal is never replaced by the playback module's "no such handle".
template <class FirstCall, class SecondCall>
QVNET_BOOL FirstThenSecond(FirstCall&& first, SecondCall&& second, int32_t notFirst, int32_t notSecond) {
  return qvexport::DirectBoolean([&]() -> int32_t {
    const int32_t r = first();
    if (r >= 0 || r != notFirst) return r;
    const int32_t r2 = second();
    return r2 == notSecond ? r : r2;
  });
}
constexpr int32_t kUnknownHandle = QvErrorCode(QVNET_ERROR_INVALID_HANDLE);
#define LiveThenPlayback(call) \
  FirstThenSecond([&] { return Live().call; }, [&] { return PlayBack().call; }, kUnknownHandle, kUnknownHandle)

}  // namespace

extern "C" {

QVNET_API QVNET_HANDLE QVNET_CALL QVNET_RealPlay(QVNET_HANDLE lLoginID, int32_t nChannelID, void* hWnd) {
  return qvexport::LoginModuleResult(lLoginID, [&] { return Live().RealPlay(lLoginID, nChannelID, hWnd, 0); });
}

QVNET_API QVNET_HANDLE QVNET_CALL QVNET_RealPlayEx(QVNET_HANDLE lLoginID, int32_t nChannelID, void* hWnd,
                                                   int32_t nType) {
  return qvexport::LoginModuleResult(lLoginID, [&]() -> QVNET_HANDLE {
    switch (nType) {
      case 0:
      case 2: return Live().RealPlay(lLoginID, nChannelID, hWnd, 0);
      case 3:
      case 4:
      case 5: return Live().RealPlay(lLoginID, nChannelID, hWnd, nType - 2);
      case 1: return Live().MultiPlay(lLoginID, 0, hWnd, 1);
      default:
        if (nType >= 6 && nType <= 14) return Live().MultiPlay(lLoginID, nChannelID, hWnd, nType);
        return 0;  // no stream of that kind; nothing recorded
    }
  });
}

QVNET_API QVNET_HANDLE QVNET_CALL QVNET_MultiPlay(QVNET_HANDLE lLoginID, void* hWnd) {
  return qvexport::LoginModuleResult(lLoginID, [&] { return Live().MultiPlay(lLoginID, 0, hWnd, 1); });
}

QVNET_API QVNET_BOOL QVNET_CALL QVNET_StopRealPlay(QVNET_HANDLE lRealHandle) {
  return qvexport::DirectBoolean([&] { return Live().StopRealPlay(lRealHandle); });
}

QVNET_API QVNET_BOOL QVNET_CALL QVNET_StopRealPlayEx(QVNET_HANDLE lRealHandle) {
  return qvexport::DirectBoolean([&] { return Live().StopRealPlay(lRealHandle); });
}

QVNET_API QVNET_BOOL QVNET_CALL QVNET_StopMultiPlay(QVNET_HANDLE lMultiHandle) {
  return qvexport::DirectBoolean([&] { return Live().StopMultiPlay(lMultiHandle); });
}

QVNET_API QVNET_BOOL QVNET_CALL QVNET_AdjustFluency(QVNET_HANDLE lRealHandle, int32_t nLevel) {
  return qvexport::DirectBoolean([&] { return Live().AdjustFluency(lRealHandle, nLevel); });
}

QVNET_API QVNET_BOOL QVNET_CALL QVNET_SaveRealData(QVNET_HANDLE lRealHandle, const char* pchFileName) {
  return qvexport::DirectBoolean([&] { return Live().SaveRealData(lRealHandle, pchFileName); });
}

QVNET_API QVNET_BOOL QVNET_CALL QVNET_StopSaveRealData(QVNET_HANDLE lRealHandle) {
  return qvexport::DirectBoolean([&] { return Live().StopSaveRealData(lRealHandle); });
}

QVNET_API QVNET_BOOL QVNET_CALL QVNET_SetRealDataCallBack(QVNET_HANDLE lRealHandle,
                                                          QVNET_REALDATA_CALLBACK fRealData, QVNET_USER dwUser) {
  return qvexport::DirectBoolean([&] { return Live().SetRealDataCallBack(lRealHandle, fRealData, dwUser); });
}

QVNET_API QVNET_BOOL QVNET_CALL QVNET_SetRealDataCallBackEx(QVNET_HANDLE lRealHandle,
                                                            QVNET_REALDATA_CALLBACK_EX fRealData,
                                                            QVNET_USER dwUser, uint32_t dwFlag) {
  return qvexport::DirectBoolean(
      [&] { return Live().SetRealDataCallBackEx(lRealHandle, fRealData, dwUser, dwFlag); });
}

QVNET_API QVNET_BOOL QVNET_CALL QVNET_QVSetVideoEffect(QVNET_HANDLE lPlayHandle, unsigned char nBrightness,
                                                       unsigned char nContrast, unsigned char nHue,
                                                       unsigned char nSaturation) {
  return LiveThenPlayback(SetVideoEffect(lPlayHandle, nBrightness, nContrast, nHue, nSaturation));
}

QVNET_API QVNET_BOOL QVNET_CALL QVNET_QVGetVideoEffect(QVNET_HANDLE lPlayHandle, unsigned char* nBrightness,
                                                       unsigned char* nContrast, unsigned char* nHue,
                                                       unsigned char* nSaturation) {
  return LiveThenPlayback(GetVideoEffect(lPlayHandle, nBrightness, nContrast, nHue, nSaturation));
}

QVNET_API QVNET_BOOL QVNET_CALL QVNET_OpenSound(QVNET_HANDLE lPlayHandle) {
  return LiveThenPlayback(OpenSound(lPlayHandle));
}

QVNET_API QVNET_BOOL QVNET_CALL QVNET_CloseSound(void) {
  // Without a handle: every playback's sound when no live stream had its sound open.
  return FirstThenSecond([&] { return Live().CloseSound(); }, [&] { return PlayBack().CloseSound(); },
                         QvErrorCode(QVNET_ERROR_SOUND_NOT_OPEN), -1);
}

QVNET_API QVNET_BOOL QVNET_CALL QVNET_SetVolume(QVNET_HANDLE lPlayHandle, int32_t nVolume) {
  return LiveThenPlayback(SetVolume(lPlayHandle, nVolume));
}

QVNET_API QVNET_BOOL QVNET_CALL QVNET_CapturePicture(QVNET_HANDLE lPlayHandle, const char* pchPicFileName) {
  return LiveThenPlayback(CapturePicture(lPlayHandle, pchPicFileName));
}

QVNET_API QVNET_BOOL QVNET_CALL QVNET_GetFramePlayBack(QVNET_HANDLE lPlayHandle, uint32_t* pdwTotalFrame,
                                                       uint32_t* pdwCurFrame) {
  // Playback first, live view second.
  return FirstThenSecond([&] { return PlayBack().GetFramePlayBack(lPlayHandle, pdwTotalFrame, pdwCurFrame); },
                         [&] { return Live().GetFramePlayBack(lPlayHandle, pdwTotalFrame, pdwCurFrame); },
                         kUnknownHandle, kUnknownHandle);
}

}  // extern "C"
