/* Layout of the system capabilities records (no pointer-sized field: the same on
 * every target). Compiled by scripts/check_abi32.sh. */
#include <stddef.h>
#include "qvnetsdk.h"

QVNET_STATIC_ASSERT(sizeof(QVNET_ABILITY_FLAGS) == 2048, "ability flags are 2048 bytes");
QVNET_STATIC_ASSERT(offsetof(QVNET_ABILITY_FLAGS, dwFlags) == 0, "group words at 0");
QVNET_STATIC_ASSERT(sizeof(QVNET_SYSINFO_FUNCTION_WORDS) == 48, "function words are 48 bytes");
QVNET_STATIC_ASSERT(offsetof(QVNET_SYSINFO_FUNCTION_WORDS, dwValue) == 4, "values at 4");
QVNET_STATIC_ASSERT(sizeof(QVNET_CHANNEL_RESOLUTIONS) == 192, "channel resolutions are 192 bytes");
QVNET_STATIC_ASSERT(offsetof(QVNET_CHANNEL_RESOLUTIONS, byExtra) == 32, "extra stream at 32");
QVNET_STATIC_ASSERT(sizeof(QVNET_SYSINFO_RESOLUTION_TABLE) == 6276, "resolution table is 6276 bytes");
QVNET_STATIC_ASSERT(offsetof(QVNET_SYSINFO_RESOLUTION_TABLE, stChannel) == 4, "channels at 4");
