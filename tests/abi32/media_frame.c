/* Layout of the media frame description on 32-bit Windows. */
#include <stddef.h>
#include "qvnetsdk.h"

#if defined(_WIN32) && !defined(_WIN64)
QVNET_STATIC_ASSERT(sizeof(QVNET_FRAME_INFO) == 72, "QVNET_FRAME_INFO is 72 bytes");
QVNET_STATIC_ASSERT(offsetof(QVNET_FRAME_INFO, pFrame) == 0, "pFrame");
QVNET_STATIC_ASSERT(offsetof(QVNET_FRAME_INFO, pBody) == 4, "pBody");
QVNET_STATIC_ASSERT(offsetof(QVNET_FRAME_INFO, dwFrameLength) == 8, "dwFrameLength");
QVNET_STATIC_ASSERT(offsetof(QVNET_FRAME_INFO, dwBodyLength) == 12, "dwBodyLength");
QVNET_STATIC_ASSERT(offsetof(QVNET_FRAME_INFO, dwKind) == 16, "dwKind");
QVNET_STATIC_ASSERT(offsetof(QVNET_FRAME_INFO, dwSubType) == 20, "dwSubType");
QVNET_STATIC_ASSERT(offsetof(QVNET_FRAME_INFO, dwEncodeType) == 24, "dwEncodeType");
QVNET_STATIC_ASSERT(offsetof(QVNET_FRAME_INFO, dwYear) == 28, "dwYear");
QVNET_STATIC_ASSERT(offsetof(QVNET_FRAME_INFO, dwMonth) == 32, "dwMonth");
QVNET_STATIC_ASSERT(offsetof(QVNET_FRAME_INFO, dwDay) == 36, "dwDay");
QVNET_STATIC_ASSERT(offsetof(QVNET_FRAME_INFO, dwHour) == 40, "dwHour");
QVNET_STATIC_ASSERT(offsetof(QVNET_FRAME_INFO, dwMinute) == 44, "dwMinute");
QVNET_STATIC_ASSERT(offsetof(QVNET_FRAME_INFO, dwSecond) == 48, "dwSecond");
QVNET_STATIC_ASSERT(offsetof(QVNET_FRAME_INFO, dwFrameRate) == 52, "dwFrameRate");
QVNET_STATIC_ASSERT(offsetof(QVNET_FRAME_INFO, dwWidth) == 56, "dwWidth");
QVNET_STATIC_ASSERT(offsetof(QVNET_FRAME_INFO, dwHeight) == 60, "dwHeight");
QVNET_STATIC_ASSERT(offsetof(QVNET_FRAME_INFO, dwAudioChannels) == 64, "dwAudioChannels");
QVNET_STATIC_ASSERT(offsetof(QVNET_FRAME_INFO, dwSampleRate) == 68, "dwSampleRate");
#endif
/* On every target: two pointers, then sixteen 32-bit words. */
QVNET_STATIC_ASSERT(sizeof(QVNET_FRAME_INFO) == 2 * sizeof(void *) + 16 * 4,
                    "QVNET_FRAME_INFO: two pointers and sixteen 32-bit words");
QVNET_STATIC_ASSERT(offsetof(QVNET_FRAME_INFO, dwFrameLength) == 2 * sizeof(void *),
                    "the 32-bit words follow the two pointers");
