/* Layout of the snapshot request record on 32-bit Windows (and on every target: it
 * holds no pointer-sized field). */
#include <stddef.h>
#include "qvnetsdk.h"

QVNET_STATIC_ASSERT(sizeof(QVNET_SNAP_PARAM) == 40, "QVNET_SNAP_PARAM is 40 bytes");
QVNET_STATIC_ASSERT(offsetof(QVNET_SNAP_PARAM, dwParam) == 0, "dwParam");
