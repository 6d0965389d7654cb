/* Layout of the record search and playback records on 32-bit Windows (on every
 * target too: they hold no pointer-sized field). */
#include <stddef.h>
#include "qvnetsdk.h"

QVNET_STATIC_ASSERT(sizeof(QVNET_RECORDFILE_INFO) == 196, "QVNET_RECORDFILE_INFO is 196 bytes");
QVNET_STATIC_ASSERT(offsetof(QVNET_RECORDFILE_INFO, ch) == 0, "ch");
QVNET_STATIC_ASSERT(offsetof(QVNET_RECORDFILE_INFO, filename) == 4, "filename");
QVNET_STATIC_ASSERT(offsetof(QVNET_RECORDFILE_INFO, size) == 132, "size");
QVNET_STATIC_ASSERT(offsetof(QVNET_RECORDFILE_INFO, starttime) == 136, "starttime");
QVNET_STATIC_ASSERT(offsetof(QVNET_RECORDFILE_INFO, endtime) == 160, "endtime");
QVNET_STATIC_ASSERT(offsetof(QVNET_RECORDFILE_INFO, reserved) == 184, "reserved");

QVNET_STATIC_ASSERT(sizeof(QVNET_FURTHEST_RECORD_TIME) == 772, "QVNET_FURTHEST_RECORD_TIME is 772 bytes");
QVNET_STATIC_ASSERT(offsetof(QVNET_FURTHEST_RECORD_TIME, nChnCount) == 0, "nChnCount");
QVNET_STATIC_ASSERT(offsetof(QVNET_FURTHEST_RECORD_TIME, stFurthestTime) == 4, "stFurthestTime");
