/* Layout of the talk and audio records, the voice codec kit's state and the engine's
 * talk and audio-upload blocks on 32-bit Windows. */
#include <stddef.h>
#include "qvnetsdk.h"
#include "qvvoice.h"

QVNET_STATIC_ASSERT(sizeof(QVNET_AUDIO_FORMAT) == 12, "QVNET_AUDIO_FORMAT is 12 bytes");
QVNET_STATIC_ASSERT(offsetof(QVNET_AUDIO_FORMAT, byFormatTag) == 0, "byFormatTag");
QVNET_STATIC_ASSERT(offsetof(QVNET_AUDIO_FORMAT, wChannels) == 2, "wChannels");
QVNET_STATIC_ASSERT(offsetof(QVNET_AUDIO_FORMAT, wBitsPerSample) == 4, "wBitsPerSample");
QVNET_STATIC_ASSERT(offsetof(QVNET_AUDIO_FORMAT, dwSampleRate) == 8, "dwSampleRate");

QVNET_STATIC_ASSERT(sizeof(HI_VOICE_CODEC_STATE) == 512, "HI_VOICE_CODEC_STATE is 512 bytes");
QVNET_STATIC_ASSERT(offsetof(HI_VOICE_CODEC_STATE, mode) == 0, "mode");
QVNET_STATIC_ASSERT(offsetof(HI_VOICE_CODEC_STATE, u) == 8, "state bytes at 8");

#if defined(_WIN32) && !defined(_WIN64)
QVNET_STATIC_ASSERT(sizeof(void *) == 4, "32-bit target");
#endif
