/* Layout of the live-view records on 32-bit Windows. */
#include <stddef.h>
#include "qvnetsdk.h"

QVNET_STATIC_ASSERT(sizeof(QVNET_VIDEO_FRAME_PARAM) == 36, "QVNET_VIDEO_FRAME_PARAM is 36 bytes");
QVNET_STATIC_ASSERT(offsetof(QVNET_VIDEO_FRAME_PARAM, byEncodeType) == 0, "byEncodeType");
QVNET_STATIC_ASSERT(offsetof(QVNET_VIDEO_FRAME_PARAM, byFrameType) == 1, "byFrameType");
QVNET_STATIC_ASSERT(offsetof(QVNET_VIDEO_FRAME_PARAM, byVideoStandard) == 2, "byVideoStandard");
QVNET_STATIC_ASSERT(offsetof(QVNET_VIDEO_FRAME_PARAM, byResolution) == 3, "byResolution");
QVNET_STATIC_ASSERT(offsetof(QVNET_VIDEO_FRAME_PARAM, dwCodecTag) == 4, "dwCodecTag");
QVNET_STATIC_ASSERT(offsetof(QVNET_VIDEO_FRAME_PARAM, dwReserved) == 8, "dwReserved");
QVNET_STATIC_ASSERT(offsetof(QVNET_VIDEO_FRAME_PARAM, dwFrameInfo) == 12, "dwFrameInfo");

QVNET_STATIC_ASSERT(sizeof(QVNET_AUDIO_FRAME_PARAM) == 8, "QVNET_AUDIO_FRAME_PARAM is 8 bytes");
QVNET_STATIC_ASSERT(offsetof(QVNET_AUDIO_FRAME_PARAM, byChannels) == 0, "byChannels");
QVNET_STATIC_ASSERT(offsetof(QVNET_AUDIO_FRAME_PARAM, bySampleRateIndex) == 1, "bySampleRateIndex");
QVNET_STATIC_ASSERT(offsetof(QVNET_AUDIO_FRAME_PARAM, bySampleWidth) == 2, "bySampleWidth");
QVNET_STATIC_ASSERT(offsetof(QVNET_AUDIO_FRAME_PARAM, byReserved) == 3, "byReserved");

#if defined(_WIN32) && !defined(_WIN64)
QVNET_STATIC_ASSERT(sizeof(QVNET_HANDLE) == 4 && sizeof(QVNET_USER) == 4, "handles and user words are 32 bits");
#endif
