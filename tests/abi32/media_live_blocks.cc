// Layout of the open blocks of live streams and previews on 32-bit Windows (the
// header holds the sizes; these pin the remaining fields).
#include <cstddef>

#include "media/live_blocks.h"

#if defined(_WIN32) && !defined(_WIN64)
static_assert(offsetof(LiveMediaBlock, callback) == 0, "media callback at 0");
static_assert(offsetof(LiveMediaBlock, user) == 4, "media user at 4");
static_assert(offsetof(LivePreviewBlock, subConn) == 8, "preview sub-connection at 8");
static_assert(offsetof(LivePreviewBlock, nReserved) == 440, "preview word 440");
static_assert(offsetof(LiveMediaBlock, subConn) + offsetof(CSubConnParam, nConnId) == 8 + 264,
              "connection id at 272 of the block");
static_assert(offsetof(CSubConnParam, nBufferSize) == 268, "buffer size at 268");
static_assert(offsetof(CSubConnParam, nConnectTime) == 272, "connect time at 272");
static_assert(offsetof(CSubConnParam, nTryTimes) == 276, "tries at 276");
static_assert(offsetof(CSubConnParam, nWaitTime) == 288, "wait time at 288");
#endif
