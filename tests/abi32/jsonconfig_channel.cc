// Layout of the JSON channel block and its request context on 32-bit Windows.
// The block's header holds its offsets with static_asserts of its own; the ones here
// pin the remaining fields and the request context.
#include <cstddef>

#include "jsonconfig/json_channel_block.h"

#if defined(_WIN32) && !defined(_WIN64)
static_assert(sizeof(void*) == 4, "32-bit target");
static_assert(offsetof(JsonChannelBlock, callback) == 0, "callback at 0");
static_assert(offsetof(JsonChannelBlock, reserved4) == 4, "reserved word at 4");
static_assert(offsetof(JsonChannelBlock, reserved16) == 16, "reserved word at 16");
static_assert(offsetof(JsonChannelBlock, reserved32) == 32, "reserved word at 32");
static_assert(sizeof(JsonRequestContext) == 40, "request context is ten words");
static_assert(offsetof(JsonRequestContext, detail) == 4, "detail word after the status");
#endif
