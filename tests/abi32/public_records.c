/* Layout of the public records on 32-bit Windows (and, for records without a
 * pointer-sized field, on every target). Compiled by scripts/check_abi32.sh. */
#include <stddef.h>
#include "qvnetsdk.h"

#if defined(_WIN32) && !defined(_WIN64)
QVNET_STATIC_ASSERT(sizeof(QVNET_HANDLE) == 4, "handles are 32-bit on Win32");
QVNET_STATIC_ASSERT(sizeof(QVNET_USER) == 4, "user words are 32-bit on Win32");
#endif
QVNET_STATIC_ASSERT(sizeof(QVNET_HANDLE) == sizeof(void *), "handles are pointer-sized");
QVNET_STATIC_ASSERT(sizeof(QVNET_USER) == sizeof(void *), "user words are pointer-sized");
