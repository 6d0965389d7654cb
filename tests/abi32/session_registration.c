/* Layout of the listen server's registration record on 32-bit Windows. */
#include <stddef.h>

#include "qvnetsdk.h"

#if defined(_WIN32) && !defined(_WIN64)
QVNET_STATIC_ASSERT(sizeof(QVNET_DEV_REGISTER_INFO) == 96, "registration record is 96 bytes");
QVNET_STATIC_ASSERT(offsetof(QVNET_DEV_REGISTER_INFO, nValue) == 0, "value at 0");
QVNET_STATIC_ASSERT(offsetof(QVNET_DEV_REGISTER_INFO, pchSerial) == 4, "serial pointer at 4");
QVNET_STATIC_ASSERT(offsetof(QVNET_DEV_REGISTER_INFO, pchTextC) == 8, "text C pointer at 8");
QVNET_STATIC_ASSERT(offsetof(QVNET_DEV_REGISTER_INFO, pchTextD) == 12, "text D pointer at 12");
QVNET_STATIC_ASSERT(offsetof(QVNET_DEV_REGISTER_INFO, byReserved) == 16, "zero bytes from 16");
#endif
