// Exports of the TV-wall decoder module.
#include "config/decoder_device.h"
#include "core/exports/export_shapes.h"
#include "core/manager.h"
#include "qvnetsdk.h"

namespace {

CDecoderDevice& Decoder() { return *GetManager().m_pDecoderDevice; }

}  // namespace

extern "C" {

QVNET_API QVNET_BOOL QVNET_CALL QVNET_QueryDecoderInfo(QVNET_HANDLE lLoginID, QVNET_DECODER_INFO* lpInfo,
                                                       int32_t nWaitTime) {
  return qvexport::LoginBoolean(lLoginID, [&] { return Decoder().QueryDecoderInfo(lLoginID, lpInfo, nWaitTime); });
}

QVNET_API QVNET_BOOL QVNET_CALL QVNET_QueryDecoderTVInfo(QVNET_HANDLE lLoginID, int32_t nTV,
                                                         QVNET_DEC_TV_INFO* lpInfo, int32_t nWaitTime) {
  return qvexport::LoginBoolean(lLoginID,
                                [&] { return Decoder().QueryDecoderTVInfo(lLoginID, nTV, lpInfo, nWaitTime); });
}

QVNET_API QVNET_BOOL QVNET_CALL QVNET_QueryDecEncoderInfo(QVNET_HANDLE lLoginID, int32_t nDecoderChannel,
                                                          QVNET_DEC_ENCODER_INFO* lpInfo, int32_t nWaitTime) {
  return qvexport::LoginBoolean(
      lLoginID, [&] { return Decoder().QueryDecEncoderInfo(lLoginID, nDecoderChannel, lpInfo, nWaitTime); });
}

QVNET_API QVNET_BOOL QVNET_CALL QVNET_SetDecTVOutEnable(QVNET_HANDLE lLoginID, unsigned char* pEnables,
                                                        int32_t nCount, int32_t nWaitTime) {
  return qvexport::LoginBoolean(lLoginID,
                                [&] { return Decoder().SetDecTVOutEnable(lLoginID, pEnables, nCount, nWaitTime); });
}

QVNET_API QVNET_BOOL QVNET_CALL QVNET_SetOperateCallBack(QVNET_HANDLE lLoginID, QVNET_OPERATE_CALLBACK cb,
                                                         QVNET_USER dwUser) {
  return qvexport::LoginBoolean(lLoginID, [&] { return Decoder().SetOperateCallBack(lLoginID, cb, dwUser); });
}

QVNET_API QVNET_BOOL QVNET_CALL QVNET_SetDecPlaybackPos(QVNET_HANDLE lLoginID, QVNET_DEC_PLAYBACK_POS_CALLBACK cb,
                                                        QVNET_USER dwUser) {
  return qvexport::LoginBoolean(lLoginID, [&] { return Decoder().SetDecPlaybackPos(lLoginID, cb, dwUser); });
}

QVNET_API QVNET_HANDLE QVNET_CALL QVNET_CtrlDecTVScreen(QVNET_HANDLE lLoginID, int32_t nTV, int32_t nThird,
                                                        int32_t nSplitMode, unsigned char* pChannels,
                                                        int32_t nChannelCount, QVNET_USER dwCallerWord) {
  return qvexport::LoginModuleResult(GetManager(), lLoginID, [&]() -> QVNET_HANDLE {
    return Decoder().CtrlDecTVScreen(lLoginID, nTV, nThird, nSplitMode, pChannels, nChannelCount, dwCallerWord);
  });
}

QVNET_API QVNET_HANDLE QVNET_CALL QVNET_SwitchDecTVEncoder(QVNET_HANDLE lLoginID, int32_t nDecoderChannel,
                                                           const QVNET_DEC_ENCODER_INFO* lpEncoder,
                                                           QVNET_USER dwCallerWord) {
  return qvexport::LoginModuleResult(GetManager(), lLoginID, [&]() -> QVNET_HANDLE {
    return Decoder().SwitchDecTVEncoder(lLoginID, nDecoderChannel, lpEncoder, dwCallerWord);
  });
}

QVNET_API int32_t QVNET_CALL QVNET_AddTourCombin(QVNET_HANDLE lLoginID, int32_t nTV, int32_t nSplitMode,
                                                 unsigned char* pChannels, int32_t nChannelCount, int32_t nWaitTime) {
  return qvexport::LoginModuleResultRecorded(GetManager(), lLoginID, [&] {
    return Decoder().AddTourCombin(lLoginID, nTV, nSplitMode, pChannels, nChannelCount, nWaitTime);
  });
}

QVNET_API QVNET_BOOL QVNET_CALL QVNET_DelTourCombin(QVNET_HANDLE lLoginID, int32_t nTV, int32_t nCombinID,
                                                    int32_t nWaitTime) {
  return qvexport::LoginBoolean(lLoginID,
                                [&] { return Decoder().DelTourCombin(lLoginID, nTV, nCombinID, nWaitTime); });
}

QVNET_API QVNET_BOOL QVNET_CALL QVNET_SetTourCombin(QVNET_HANDLE lLoginID, int32_t nTV, int32_t nCombinID,
                                                    int32_t nSplitMode, unsigned char* pChannels,
                                                    int32_t nChannelCount, int32_t nWaitTime) {
  return qvexport::LoginBoolean(lLoginID, [&] {
    return Decoder().SetTourCombin(lLoginID, nTV, nCombinID, nSplitMode, pChannels, nChannelCount, nWaitTime);
  });
}

QVNET_API QVNET_BOOL QVNET_CALL QVNET_QueryTourCombin(QVNET_HANDLE lLoginID, int32_t nTV, int32_t nCombinID,
                                                      QVNET_DEC_TOUR_COMBIN* lpCombin, int32_t nWaitTime) {
  return qvexport::LoginBoolean(
      lLoginID, [&] { return Decoder().QueryTourCombin(lLoginID, nTV, nCombinID, lpCombin, nWaitTime); });
}

QVNET_API QVNET_BOOL QVNET_CALL QVNET_SetDecoderTour(QVNET_HANDLE lLoginID, int32_t nTV, const QVNET_DEC_TOUR* lpTour,
                                                     int32_t nWaitTime) {
  return qvexport::LoginBoolean(lLoginID,
                                [&] { return Decoder().SetDecoderTour(lLoginID, nTV, lpTour, nWaitTime); });
}

QVNET_API QVNET_BOOL QVNET_CALL QVNET_QueryDecoderTour(QVNET_HANDLE lLoginID, int32_t nTV, QVNET_DEC_TOUR* lpTour,
                                                       int32_t nWaitTime) {
  return qvexport::LoginBoolean(lLoginID,
                                [&] { return Decoder().QueryDecoderTour(lLoginID, nTV, lpTour, nWaitTime); });
}

QVNET_API QVNET_BOOL QVNET_CALL QVNET_QueryDecChannelFlux(QVNET_HANDLE lLoginID, int32_t nDecoderChannel,
                                                          QVNET_DEC_CHANNEL_STATE* lpState, int32_t nWaitTime) {
  return qvexport::LoginBoolean(
      lLoginID, [&] { return Decoder().QueryDecChannelFlux(lLoginID, nDecoderChannel, lpState, nWaitTime); });
}

QVNET_API QVNET_HANDLE QVNET_CALL QVNET_DecTVPlayback(QVNET_HANDLE lLoginID, int32_t nSecond, int32_t nMode,
                                                      void* lpRecord, int32_t nRecordSize, QVNET_USER dwCallerWord) {
  return qvexport::LoginModuleResult(GetManager(), lLoginID, [&]() -> QVNET_HANDLE {
    return Decoder().DecTVPlayback(lLoginID, nSecond, nMode, lpRecord, nRecordSize, dwCallerWord);
  });
}

QVNET_API QVNET_BOOL QVNET_CALL QVNET_CtrlDecPlayback(QVNET_HANDLE lLoginID, int32_t nDecoderChannel,
                                                      int32_t nCommand, int32_t nValue, int32_t nWaitTime) {
  return qvexport::LoginBoolean(lLoginID, [&] {
    return Decoder().CtrlDecPlayback(lLoginID, nDecoderChannel, nCommand, nValue, nWaitTime);
  });
}

QVNET_API QVNET_BOOL QVNET_CALL QVNET_CtrlDecoderTour(QVNET_HANDLE lLoginID, int32_t nDecoderChannel,
                                                      int32_t nCommand, int32_t nWaitTime) {
  return qvexport::LoginBoolean(lLoginID,
                                [&] { return Decoder().CtrlDecoderTour(lLoginID, nDecoderChannel, nCommand, nWaitTime); });
}

}  // extern "C"
