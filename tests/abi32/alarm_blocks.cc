// Layout of the alarm, GPS and debug channel blocks and the service message header
// on 32-bit Windows.
#include <cstddef>

#include "alarm/alarm_blocks.h"
#include "alarm/alarm_msg_header.h"

#if defined(_WIN32) && !defined(_WIN64)
static_assert(offsetof(AlarmChannelBlock, user) == 4, "alarm user at 4");
static_assert(offsetof(AlarmChannelBlock, mode) == 8, "alarm mode at 8");
static_assert(offsetof(AlarmChannelBlock, parameter) == 12, "alarm parameter at 12");
static_assert(offsetof(GpsChannelBlock, data) == 8, "GPS data callback at 8");
static_assert(offsetof(GpsChannelBlock, login) == 12, "GPS login at 12");
static_assert(offsetof(GpsChannelBlock, user) == 16, "GPS user at 16");
static_assert(offsetof(GpsChannelBlock, value1) == 20, "GPS first value at 20");
static_assert(offsetof(GpsChannelBlock, value2) == 24, "GPS second value at 24");
static_assert(offsetof(GpsChannelBlock, start) == 28, "GPS start at 28");
static_assert(offsetof(DebugChannelBlock, data) == 8, "debug data callback at 8");
static_assert(offsetof(DebugChannelBlock, login) == 12, "debug login at 12");
static_assert(offsetof(DebugChannelBlock, user) == 16, "debug user at 16");
static_assert(offsetof(DebugChannelBlock, parameter) == 20, "debug parameter at 20");
static_assert(offsetof(DebugChannelBlock, enable) == 24, "debug enable byte at 24");
#endif
static_assert(offsetof(CAlarmMsgHeader, dwBodyLen) == 4, "body length at 4");
static_assert(offsetof(CAlarmMsgHeader, cKind) == 12, "kind at 12");
static_assert(offsetof(CAlarmMsgHeader, cEncoding) == 17, "encoding at 17");
