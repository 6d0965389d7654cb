/* Core types on the 32-bit target (and their pointer size everywhere): the host
 * callbacks of the session events, the result word and the error codes. Compiled
 * by scripts/check_abi32.sh. */
#include <stddef.h>
#include "qvnetsdk.h"

QVNET_STATIC_ASSERT(sizeof(QVNET_BOOL) == 4, "results are 32-bit words");
QVNET_STATIC_ASSERT(sizeof(QVNET_DISCONNECT_CALLBACK) == sizeof(void *), "callbacks are pointer-sized");
QVNET_STATIC_ASSERT(sizeof(QVNET_RECONNECT_CALLBACK) == sizeof(void *), "callbacks are pointer-sized");
QVNET_STATIC_ASSERT(sizeof(QVNET_SUBCONN_CALLBACK) == sizeof(void *), "callbacks are pointer-sized");
QVNET_STATIC_ASSERT(sizeof(QVNET_HEARTBEAT_CALLBACK) == sizeof(void *), "callbacks are pointer-sized");
QVNET_STATIC_ASSERT(sizeof(QVNET_MESSAGE_CALLBACK) == sizeof(void *), "callbacks are pointer-sized");
QVNET_STATIC_ASSERT(sizeof(QVNET_DRAW_CALLBACK) == sizeof(void *), "callbacks are pointer-sized");

#if defined(_WIN32) && !defined(_WIN64)
QVNET_STATIC_ASSERT(sizeof(QVNET_MESSAGE_CALLBACK) == 4, "callbacks are 32-bit on Win32");
#endif

/* Error codes are 32-bit values with the high bit set, as the host compares them
 * with QVNET_GetLastError. */
QVNET_STATIC_ASSERT(sizeof(QVNET_ERROR_SYSTEM) == 4, "error codes are 32-bit");
QVNET_STATIC_ASSERT(QVNET_ERROR_SYSTEM == 0x80000001u, "first error code");
QVNET_STATIC_ASSERT(QVNET_ERROR_JSON_STATUS3 == 0x8000019Fu, "last error code");
QVNET_STATIC_ASSERT(QVNET_ERROR_LOGIN_REASON8 == 0x8000006Du && QVNET_ERROR_LOGIN_REASON9 == 0x8000006Bu,
                    "login reasons 8 and 9 keep their crossed codes");
