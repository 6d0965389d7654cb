/* Layout of the reverse-link record (no pointer-sized field: the same on every
 * target). Compiled by scripts/check_abi32.sh. */
#include <stddef.h>
#include "qvnetsdk.h"

QVNET_STATIC_ASSERT(sizeof(QVNET_REVLINK_INFO) == 344, "QVNET_REVLINK_INFO is 344 bytes");
QVNET_STATIC_ASSERT(offsetof(QVNET_REVLINK_INFO, ip) == 0, "ip at 0");
QVNET_STATIC_ASSERT(offsetof(QVNET_REVLINK_INFO, port) == 256, "port at 256");
QVNET_STATIC_ASSERT(offsetof(QVNET_REVLINK_INFO, ret) == 260, "ret at 260");
QVNET_STATIC_ASSERT(offsetof(QVNET_REVLINK_INFO, reserved) == 264, "reserved from 264");
