/* Layout of the device control, log, file transfer and registration records on
 * 32-bit Windows. Compiled by scripts/check_abi32.sh. */
#include <stddef.h>
#include "qvnetsdk.h"

QVNET_STATIC_ASSERT(sizeof(QVNET_DEVICE_LOG_QUERY) == 60, "log query is 60 bytes");
QVNET_STATIC_ASSERT(offsetof(QVNET_DEVICE_LOG_QUERY, stStart) == 4, "start at 4");
QVNET_STATIC_ASSERT(offsetof(QVNET_DEVICE_LOG_QUERY, stEnd) == 28, "end at 28");
QVNET_STATIC_ASSERT(offsetof(QVNET_DEVICE_LOG_QUERY, dwStartRecord) == 52, "first record at 52");
QVNET_STATIC_ASSERT(offsetof(QVNET_DEVICE_LOG_QUERY, dwEndRecord) == 56, "end record at 56");
QVNET_STATIC_ASSERT(sizeof(QVNET_DEVICE_LOG_ITEM) == 108, "log item is 108 bytes");
QVNET_STATIC_ASSERT(offsetof(QVNET_DEVICE_LOG_ITEM, szUser) == 8, "user at 8");
QVNET_STATIC_ASSERT(offsetof(QVNET_DEVICE_LOG_ITEM, byForm) == 27, "form at 27");
QVNET_STATIC_ASSERT(offsetof(QVNET_DEVICE_LOG_ITEM, szContext) == 28, "context at 28");
QVNET_STATIC_ASSERT(sizeof(QVNET_FILE_TRANS_PARAM) == 552, "transfer parameter is 552 bytes");
QVNET_STATIC_ASSERT(offsetof(QVNET_FILE_TRANS_PARAM, szFileName) == 4, "path at 4");
QVNET_STATIC_ASSERT(offsetof(QVNET_FILE_TRANS_PARAM, nFileSize) == 244, "size at 244");
QVNET_STATIC_ASSERT(offsetof(QVNET_FILE_TRANS_PARAM, byDescription) == 248, "description at 248");
QVNET_STATIC_ASSERT(offsetof(QVNET_FILE_TRANS_PARAM, byReserved) == 488, "reserved at 488");
QVNET_STATIC_ASSERT(sizeof(QVNET_REG_SERVER_ENTRY) == 44, "registration entry is 44 bytes");
QVNET_STATIC_ASSERT(offsetof(QVNET_REG_SERVER_ENTRY, szAddress) == 4, "address at 4");
QVNET_STATIC_ASSERT(offsetof(QVNET_REG_SERVER_ENTRY, dwPort) == 20, "port at 20");
QVNET_STATIC_ASSERT(offsetof(QVNET_REG_SERVER_ENTRY, dwState) == 24, "state at 24");
QVNET_STATIC_ASSERT(sizeof(QVNET_REG_SERVER_INFO) == 4664, "registration record is 4664 bytes");
QVNET_STATIC_ASSERT(offsetof(QVNET_REG_SERVER_INFO, dwCount) == 4, "count at 4");
QVNET_STATIC_ASSERT(offsetof(QVNET_REG_SERVER_INFO, stEntries) == 8, "entries at 8");
QVNET_STATIC_ASSERT(offsetof(QVNET_REG_SERVER_INFO, reserved) == 4408, "reserved at 4408");
