/* Layout of the channel text-item record (command 20): every record's size and every named offset.
 * Compiled by scripts/check_abi32.sh. */
#include <stddef.h>
#include "qvnetsdk.h"

QVNET_STATIC_ASSERT(sizeof(QVNET_DEV_CHANNEL_TEXT_CFG) == 4752, "QVNET_DEV_CHANNEL_TEXT_CFG is 4752 bytes");
QVNET_STATIC_ASSERT(offsetof(QVNET_DEV_CHANNEL_TEXT_CFG, dwSize) == 0, "QVNET_DEV_CHANNEL_TEXT_CFG.dwSize at 0");
QVNET_STATIC_ASSERT(offsetof(QVNET_DEV_CHANNEL_TEXT_CFG, nValue2) == 4, "QVNET_DEV_CHANNEL_TEXT_CFG.nValue2 at 4");
QVNET_STATIC_ASSERT(offsetof(QVNET_DEV_CHANNEL_TEXT_CFG, nValue1) == 8, "QVNET_DEV_CHANNEL_TEXT_CFG.nValue1 at 8");
QVNET_STATIC_ASSERT(offsetof(QVNET_DEV_CHANNEL_TEXT_CFG, nKind) == 12, "QVNET_DEV_CHANNEL_TEXT_CFG.nKind at 12");
QVNET_STATIC_ASSERT(offsetof(QVNET_DEV_CHANNEL_TEXT_CFG, szShortText) == 16, "QVNET_DEV_CHANNEL_TEXT_CFG.szShortText at 16");
QVNET_STATIC_ASSERT(offsetof(QVNET_DEV_CHANNEL_TEXT_CFG, szLongText) == 144, "QVNET_DEV_CHANNEL_TEXT_CFG.szLongText at 144");
