// The talk, audio-broadcast and audio-encoding exports.
#include <cstring>
#include <vector>

#include "core/exports/export_shapes.h"
#include "core/manager.h"
#include "media/audio_g711.h"
#include "media/frame_pack.h"
#include "media/talk.h"
#include "platform/debug_output.h"
#include "qvnetsdk.h"

namespace {

CTalk& Talk() { return *GetManager().m_pTalk; }

}  // namespace

extern "C" {

QVNET_API QVNET_HANDLE QVNET_CALL QVNET_StartTalkEx(QVNET_HANDLE lLoginID, QVNET_TALK_AUDIO_CALLBACK pfcb,
                                                    QVNET_USER dwUser) {
  return qvexport::LoginPositiveHandle(lLoginID, [&] { return Talk().StartTalk(lLoginID, 0, pfcb, dwUser); });
}

QVNET_API QVNET_HANDLE QVNET_CALL QVNET_StartTalkV3(QVNET_HANDLE lLoginID, int32_t nChannel,
                                                    QVNET_TALK_AUDIO_CALLBACK pfcb, QVNET_USER dwUser) {
  return qvexport::LoginPositiveHandle(lLoginID, [&] { return Talk().StartTalk(lLoginID, nChannel, pfcb, dwUser); });
}

QVNET_API QVNET_BOOL QVNET_CALL QVNET_StopTalkEx(QVNET_HANDLE lTalkHandle) {
  return qvexport::DirectNonZeroResult([&] { return Talk().StopTalk(lTalkHandle); });
}

QVNET_API QVNET_BOOL QVNET_CALL QVNET_StopTalk(QVNET_HANDLE lTalkHandle) { return QVNET_StopTalkEx(lTalkHandle); }

QVNET_API QVNET_BOOL QVNET_CALL QVNET_SetAudioClientVolume(QVNET_HANDLE lTalkHandle, uint16_t wVolume) {
  return qvexport::DirectNonZeroResult([&] { return Talk().SetAudioClientVolume(lTalkHandle, wVolume); });
}

QVNET_API QVNET_BOOL QVNET_CALL QVNET_RecordStart(void) {
  return qvexport::DirectNonZeroResult([&] { return Talk().RecordStart(); });
}

QVNET_API QVNET_BOOL QVNET_CALL QVNET_RecordStop(void) {
  return qvexport::DirectNonZeroResult([&] { return Talk().RecordStop(); });
}

QVNET_API int32_t QVNET_CALL QVNET_TalkSendData(QVNET_HANDLE lTalkHandle, const char* pSendBuf, uint32_t dwBufSize) {
  const int32_t length = dwBufSize > 0x7FFFFFFFu ? -1 : static_cast<int32_t>(dwBufSize);
  const int32_t result = Talk().TalkSendData(lTalkHandle, pSendBuf, length);
  if (result <= 0) QvSetLastError(result);
  return result;
}

QVNET_API void QVNET_CALL QVNET_AudioDec(char* pAudioDataBuf, uint32_t dwBufSize) {
  Talk().AudioDec(pAudioDataBuf, dwBufSize);
}

QVNET_API QVNET_BOOL QVNET_CALL QVNET_AudioBroadcastAddDev(QVNET_HANDLE lLoginID) {
  return qvexport::LoginNonZeroResult(lLoginID, [&] { return Talk().AudioBroadcastAddDev(lLoginID); });
}

QVNET_API QVNET_BOOL QVNET_CALL QVNET_AudioBroadcastDelDev(QVNET_HANDLE lLoginID) {
  return qvexport::LoginNonZeroResult(lLoginID, [&] { return Talk().AudioBroadcastDelDev(lLoginID); });
}

QVNET_API int32_t QVNET_CALL QVNET_InitAudioEncode(QVNET_AUDIO_FORMAT aft) {
  return qvexport::DirectModuleResult([&] { return Talk().InitAudioEncode(aft); });
}

QVNET_API int32_t QVNET_CALL QVNET_AudioEncode(QVNET_HANDLE lHandle, const unsigned char* lpInBuf, uint32_t* lpInLen,
                                               unsigned char* lpOutBuf, uint32_t* lpOutLen) {
  return qvexport::DirectModuleResult(
      [&] { return Talk().AudioEncode(lHandle, lpInBuf, lpInLen, lpOutBuf, lpOutLen); });
}

QVNET_API int32_t QVNET_CALL QVNET_ReleaseAudioEncode(void) {
  return qvexport::DirectModuleResult([&] { return Talk().ReleaseAudioEncode(); });
}

QVNET_API int32_t QVNET_CALL QVNET_AudioFormatQV(const unsigned char* lpInBuf, uint32_t* lpInLen,
                                                 unsigned char* lpOutBuf, uint32_t* lpOutLen,
                                                 QVNET_AUDIO_FORMAT aft, uint32_t dwSampleRate) {
  const int32_t invalid = QvErrorCode(QVNET_ERROR_INVALID_ARG);
  const int32_t tooSmall = QvErrorCode(QVNET_ERROR_BUFFER_TOO_SMALL);
  if (lpInBuf == nullptr || lpInLen == nullptr || lpOutBuf == nullptr || lpOutLen == nullptr ||
      aft.byFormatTag != 0 || aft.wChannels != 1 || aft.wBitsPerSample != 16 || dwSampleRate != 8000) {
    QvSetLastError(invalid);
    return invalid;
  }
  const uint32_t pcmLength = *lpInLen;
  if (*lpOutLen <= pcmLength / 2) return tooSmall;
  // The coded samples go to a buffer of their own: the frame is then written over
  // the caller's buffer.
  std::vector<uint8_t> coded(pcmLength / 2 + 1);
  uint32_t codedLength = 0;
  if (EncodeAlawBuffer(lpInBuf, coded.data(), pcmLength, &codedLength) != 1) return -1;
  const uint8_t item[3] = {1, 14, 2};
  CFramePack pack;
  pack.AddExtFlags(kFrameExtAudio);
  pack.SetExtValues(kFrameExtAudio, item);
  pack.SetFrameInfo(0, kFrameTypeAudio, kFrameCheckCrc32);
  int size = 0;
  pack.PackFrame(coded.data(), static_cast<int>(codedLength), nullptr, &size);
  if (size <= 0) {
    QvDebugOutputF("QVNET_AudioFormatQV PackFrame err, return %d\n", size);
    return 0;
  }
  if (static_cast<uint32_t>(size) > *lpOutLen) {
    *lpOutLen = static_cast<uint32_t>(size);
    QvSetLastError(tooSmall);
    return tooSmall;
  }
  std::vector<uint8_t> frame(static_cast<size_t>(size), 0);
  const int packed = pack.PackFrame(coded.data(), static_cast<int>(codedLength), frame.data(), &size);
  if (packed <= 0) {
    QvDebugOutputF("QVNET_AudioFormatQV PackFrame err, return %d\n", packed);
    return 0;
  }
  std::memcpy(lpOutBuf, frame.data(), static_cast<size_t>(packed));
  *lpOutLen = static_cast<uint32_t>(packed);
  return 1;
}

}  // extern "C"
