/* Layout of the analytics download request on 32-bit Windows (on every target too: it
 * holds no pointer-sized field). */
#include <stddef.h>
#include "qvnetsdk.h"

QVNET_STATIC_ASSERT(sizeof(QVNET_IVA_DOWNLOAD_REQUEST) == 32, "QVNET_IVA_DOWNLOAD_REQUEST is 32 bytes");
QVNET_STATIC_ASSERT(offsetof(QVNET_IVA_DOWNLOAD_REQUEST, dwReserved) == 0, "dwReserved");
QVNET_STATIC_ASSERT(offsetof(QVNET_IVA_DOWNLOAD_REQUEST, dwParam1) == 20, "dwParam1");
QVNET_STATIC_ASSERT(offsetof(QVNET_IVA_DOWNLOAD_REQUEST, dwParam2) == 24, "dwParam2");
QVNET_STATIC_ASSERT(offsetof(QVNET_IVA_DOWNLOAD_REQUEST, dwReserved2) == 28, "dwReserved2");
