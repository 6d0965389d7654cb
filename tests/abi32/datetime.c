/* Layout of the calendar-time record (no pointer-sized field: the same on every
 * target). Compiled by scripts/check_abi32.sh. */
#include <stddef.h>
#include "qvnetsdk.h"

QVNET_STATIC_ASSERT(sizeof(QVNET_DATE_TIME) == 24, "QVNET_DATE_TIME is 24 bytes");
QVNET_STATIC_ASSERT(offsetof(QVNET_DATE_TIME, dwYear) == 0, "dwYear at 0");
QVNET_STATIC_ASSERT(offsetof(QVNET_DATE_TIME, dwMonth) == 4, "dwMonth at 4");
QVNET_STATIC_ASSERT(offsetof(QVNET_DATE_TIME, dwDay) == 8, "dwDay at 8");
QVNET_STATIC_ASSERT(offsetof(QVNET_DATE_TIME, dwHour) == 12, "dwHour at 12");
QVNET_STATIC_ASSERT(offsetof(QVNET_DATE_TIME, dwMinute) == 16, "dwMinute at 16");
QVNET_STATIC_ASSERT(offsetof(QVNET_DATE_TIME, dwSecond) == 20, "dwSecond at 20");
