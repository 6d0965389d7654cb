/* Layout of the network settings record on 32-bit Windows. Compiled by
 * scripts/check_abi32.sh. */
#include <stddef.h>
#include "qvnetsdk.h"

QVNET_STATIC_ASSERT(sizeof(QVNET_NETWORK_PARAM) == 48, "network settings are 48 bytes");
QVNET_STATIC_ASSERT(offsetof(QVNET_NETWORK_PARAM, nWaitTime) == 0, "wait time at 0");
QVNET_STATIC_ASSERT(offsetof(QVNET_NETWORK_PARAM, nConnectTime) == 4, "connect time at 4");
QVNET_STATIC_ASSERT(offsetof(QVNET_NETWORK_PARAM, nTryTimes) == 8, "tries at 8");
QVNET_STATIC_ASSERT(offsetof(QVNET_NETWORK_PARAM, nSubConnSpace) == 12, "sub-connection spacing at 12");
QVNET_STATIC_ASSERT(offsetof(QVNET_NETWORK_PARAM, nDevInfoTime) == 16, "device-information time at 16");
QVNET_STATIC_ASSERT(offsetof(QVNET_NETWORK_PARAM, nBufferSize) == 20, "buffer size at 20");
QVNET_STATIC_ASSERT(offsetof(QVNET_NETWORK_PARAM, nConnInfoTime) == 24, "connection-information time at 24");
QVNET_STATIC_ASSERT(offsetof(QVNET_NETWORK_PARAM, nReserved) == 28, "reserved words at 28");
