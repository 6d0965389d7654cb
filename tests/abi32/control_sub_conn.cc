// Layout of the records the sub-connection reads fill on 32-bit Windows.
#include <cstddef>

#include "control/sub_conn_reply.h"

#if defined(_WIN32) && !defined(_WIN64)
static_assert(sizeof(CNetCfgAddress) == 36, "an address entry is 36 bytes");
static_assert(offsetof(CNetCfgAddress, nPort) == 32, "its port at 32");
static_assert(offsetof(qvdvr_conn_info, port1) == 32, "first port at 32");
static_assert(offsetof(qvdvr_conn_info, address2) == 36, "second address at 36");
static_assert(offsetof(qvdvr_conn_info, port3) == 104, "third port at 104");
#endif
