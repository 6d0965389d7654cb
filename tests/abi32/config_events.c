/* Layout of the event configuration records (commands 50, 51, 52, 55 and 72).
 * Compiled by scripts/check_abi32.sh. */
#include <stddef.h>
#include "qvnetsdk.h"

QVNET_STATIC_ASSERT(sizeof(QVNET_EVENT_HANDLER) == 512, "QVNET_EVENT_HANDLER is 512 bytes");
QVNET_STATIC_ASSERT(offsetof(QVNET_EVENT_HANDLER, reserved) == 420, "reserved at 420");
QVNET_STATIC_ASSERT(sizeof(QVNET_CHANNEL_EVENT) == 1716, "QVNET_CHANNEL_EVENT is 1716 bytes");
QVNET_STATIC_ASSERT(offsetof(QVNET_CHANNEL_EVENT, dwEntryValue) == 4, "dwEntryValue at 4");
QVNET_STATIC_ASSERT(offsetof(QVNET_CHANNEL_EVENT, byEventBody) == 28, "byEventBody at 28");
QVNET_STATIC_ASSERT(offsetof(QVNET_CHANNEL_EVENT, stHandler) == 1204, "stHandler at 1204");
QVNET_STATIC_ASSERT(sizeof(QVNET_DEV_CHANNEL_EVENT_CFG) == 54916, "QVNET_DEV_CHANNEL_EVENT_CFG is 54916 bytes");
QVNET_STATIC_ASSERT(offsetof(QVNET_DEV_CHANNEL_EVENT_CFG, stEntries) == 4, "stEntries at 4");
QVNET_STATIC_ASSERT(sizeof(QVNET_EVENT_HANDLER_SLOT) == 516, "QVNET_EVENT_HANDLER_SLOT is 516 bytes");
QVNET_STATIC_ASSERT(sizeof(QVNET_DEV_INDEXED_EVENT_CFG) == 9632, "QVNET_DEV_INDEXED_EVENT_CFG is 9632 bytes");
QVNET_STATIC_ASSERT(offsetof(QVNET_DEV_INDEXED_EVENT_CFG, dwWord1) == 4, "dwWord1 at 4");
QVNET_STATIC_ASSERT(offsetof(QVNET_DEV_INDEXED_EVENT_CFG, byBlockBytes) == 8, "byBlockBytes at 8");
QVNET_STATIC_ASSERT(offsetof(QVNET_DEV_INDEXED_EVENT_CFG, dwSlotCount) == 72, "dwSlotCount at 72");
QVNET_STATIC_ASSERT(offsetof(QVNET_DEV_INDEXED_EVENT_CFG, byEventBody) == 76, "byEventBody at 76");
QVNET_STATIC_ASSERT(offsetof(QVNET_DEV_INDEXED_EVENT_CFG, stSlots) == 1252, "stSlots at 1252");
QVNET_STATIC_ASSERT(offsetof(QVNET_DEV_INDEXED_EVENT_CFG, dwHandlerCount) == 9508, "dwHandlerCount at 9508");
QVNET_STATIC_ASSERT(offsetof(QVNET_DEV_INDEXED_EVENT_CFG, reserved) == 9512, "reserved at 9512");
QVNET_STATIC_ASSERT(sizeof(QVNET_DEV_SINGLE_EVENT_CFG) == 1720, "QVNET_DEV_SINGLE_EVENT_CFG is 1720 bytes");
QVNET_STATIC_ASSERT(offsetof(QVNET_DEV_SINGLE_EVENT_CFG, stHandler) == 4, "stHandler at 4");
QVNET_STATIC_ASSERT(offsetof(QVNET_DEV_SINGLE_EVENT_CFG, reserved) == 516, "reserved at 516");
QVNET_STATIC_ASSERT(sizeof(QVNET_DEV_EVENT_TABLE_CFG) == 16940, "QVNET_DEV_EVENT_TABLE_CFG is 16940 bytes");
QVNET_STATIC_ASSERT(offsetof(QVNET_DEV_EVENT_TABLE_CFG, stSlots) == 128, "stSlots at 128");
QVNET_STATIC_ASSERT(offsetof(QVNET_DEV_EVENT_TABLE_CFG, reserved) == 16640, "reserved at 16640");
