// Layout of the snapshot channel block on 32-bit Windows (the header holds the size;
// these pin the fields).
#include <cstddef>

#include "media/snap_blocks.h"

#if defined(_WIN32) && !defined(_WIN64)
static_assert(offsetof(SnapChannelBlock, status) == 0, "status callback at 0");
static_assert(offsetof(SnapChannelBlock, request) == 4, "request words at 4");
static_assert(offsetof(SnapChannelBlock, nChannel) == 8, "channel at 8");
static_assert(offsetof(SnapChannelBlock, reserved) == 12, "zero word at 12");
static_assert(offsetof(SnapChannelBlock, callback) == 16, "snapshot callback at 16");
static_assert(offsetof(SnapChannelBlock, login) == 20, "login at 20");
static_assert(offsetof(SnapChannelBlock, user) == 24, "user word at 24");
static_assert(sizeof(SnapChannelBlock) == 28, "snapshot block is 28 bytes");
#endif
