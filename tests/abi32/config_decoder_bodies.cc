// The TV-wall decoder's request bodies keep the sizes of the decoder's protocol on the
// 32-bit target. Compiled by scripts/check_abi32.sh.
#include <cstddef>

#include "config/decoder_bodies.h"

static_assert(sizeof(DecScreenBody) == 20, "request 1 body");
static_assert(offsetof(DecScreenBody, third) == 16, "request 1 third word at 16");
static_assert(offsetof(DecSwitchBody, port) == 68, "switch port at 68");
static_assert(offsetof(DecSwitchBody, userName) == 72, "switch user at 72");
static_assert(offsetof(DecSwitchBody, srcChannel) == 104, "switch source channel at 104");
static_assert(offsetof(DecSwitchBody, serviceType) == 112, "switch service type at 112");
static_assert(offsetof(DecSwitchBody, protoType) == 116, "switch protocol at 116");
static_assert(offsetof(DecSwitchBody, deviceName) == 120, "switch name at 120");
static_assert(offsetof(DecSwitchBody, videoInType) == 248, "switch tail at 248");
static_assert(sizeof(DecCombinAddBody) == 16, "request 7 body");
static_assert(sizeof(DecCombinIdBody) == 8, "requests 8 and 10 body");
static_assert(sizeof(DecCombinSetBody) == 20, "request 9 body");
static_assert(sizeof(DecTourSetBody) == 20, "request 11 body");
static_assert(sizeof(DecEnableBody) == 8, "request 13 body");
static_assert(offsetof(DecPlaybackHead, port) == 36, "playback port at 36");
static_assert(offsetof(DecPlaybackHead, userName) == 40, "playback user at 40");
static_assert(offsetof(DecPlaybackHead, srcChannel) == 72, "playback source channel at 72");
static_assert(offsetof(DecPlaybackFileBody, fileBytes) == 88, "file bytes at 88");
static_assert(offsetof(DecPlaybackFileBody, start) == 92, "file start at 92");
static_assert(sizeof(DecPlaybackCtrlBody) == 12, "request 15 body");
static_assert(sizeof(DecTourCtrlBody) == 12, "request 18 body");
