/* Layout of the analytics audio-upload list on every target. Compiled by
 * scripts/check_abi32.sh. */
#include <stddef.h>
#include "qvnetsdk.h"

QVNET_STATIC_ASSERT(sizeof(QVNET_IVA_AUDIO_UPLOAD_ITEM) == 8, "audio-upload entry is 8 bytes");
QVNET_STATIC_ASSERT(offsetof(QVNET_IVA_AUDIO_UPLOAD_ITEM, channel) == 4, "entry channel at 4");
QVNET_STATIC_ASSERT(sizeof(QVNET_IVA_AUDIO_UPLOAD_INFO) == 4 + 8 * QVNET_IVA_AUDIO_UPLOAD_MAX, "list is 260 bytes");
QVNET_STATIC_ASSERT(offsetof(QVNET_IVA_AUDIO_UPLOAD_INFO, pAudioInfo) == 4, "entries from byte 4");
