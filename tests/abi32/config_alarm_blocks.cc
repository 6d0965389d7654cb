// Layout of the device's alarm-handler body in its two layouts and of the schedule
// record on 32-bit Windows: every named offset.
#include <cstddef>

#include "config/alarm_handler.h"
#include "config/dev_schedule.h"

static_assert(sizeof(DevAlarmHandlerSmall) == 248, "small handler 248 bytes");
static_assert(sizeof(DevAlarmHandlerLarge) == 376, "large handler 376 bytes");
static_assert(sizeof(DevScheduleRecord) == 1180, "schedule record 1180 bytes");
static_assert(offsetof(DevScheduleRecord, stSchedule) == 4, "schedule after the index word");
static_assert(offsetof(DevAlarmHandlerSmall, dwMask32A) == 0, "small dwMask32A at 0");
static_assert(offsetof(DevAlarmHandlerLarge, dwMask32A) == 0, "large dwMask32A at 0");
static_assert(offsetof(DevAlarmHandlerSmall, dwWordA) == 4, "small dwWordA at 4");
static_assert(offsetof(DevAlarmHandlerLarge, dwWordA) == 4, "large dwWordA at 4");
static_assert(offsetof(DevAlarmHandlerSmall, dwMask32B) == 8, "small dwMask32B at 8");
static_assert(offsetof(DevAlarmHandlerLarge, dwMask32B) == 8, "large dwMask32B at 8");
static_assert(offsetof(DevAlarmHandlerSmall, dwMask32C) == 12, "small dwMask32C at 12");
static_assert(offsetof(DevAlarmHandlerLarge, dwMask32C) == 12, "large dwMask32C at 12");
static_assert(offsetof(DevAlarmHandlerSmall, dwMask16A) == 16, "small dwMask16A at 16");
static_assert(offsetof(DevAlarmHandlerLarge, dwMask16A) == 16, "large dwMask16A at 16");
static_assert(offsetof(DevAlarmHandlerSmall, dwWordB) == 20, "small dwWordB at 20");
static_assert(offsetof(DevAlarmHandlerLarge, dwWordB) == 20, "large dwWordB at 20");
static_assert(offsetof(DevAlarmHandlerSmall, stPairs) == 24, "small stPairs at 24");
static_assert(offsetof(DevAlarmHandlerLarge, stPairs) == 24, "large stPairs at 24");
static_assert(offsetof(DevAlarmHandlerSmall, dwActionBit1) == 152, "small dwActionBit1 at 152");
static_assert(offsetof(DevAlarmHandlerLarge, dwActionBit1) == 280, "large dwActionBit1 at 280");
static_assert(offsetof(DevAlarmHandlerSmall, dwActionBit4) == 156, "small dwActionBit4 at 156");
static_assert(offsetof(DevAlarmHandlerLarge, dwActionBit4) == 284, "large dwActionBit4 at 284");
static_assert(offsetof(DevAlarmHandlerSmall, dwActionBit10) == 160, "small dwActionBit10 at 160");
static_assert(offsetof(DevAlarmHandlerLarge, dwActionBit10) == 288, "large dwActionBit10 at 288");
static_assert(offsetof(DevAlarmHandlerSmall, dwActionBit6) == 164, "small dwActionBit6 at 164");
static_assert(offsetof(DevAlarmHandlerLarge, dwActionBit6) == 292, "large dwActionBit6 at 292");
static_assert(offsetof(DevAlarmHandlerSmall, dwActionBit2) == 168, "small dwActionBit2 at 168");
static_assert(offsetof(DevAlarmHandlerLarge, dwActionBit2) == 296, "large dwActionBit2 at 296");
static_assert(offsetof(DevAlarmHandlerSmall, dwActionBit5) == 172, "small dwActionBit5 at 172");
static_assert(offsetof(DevAlarmHandlerLarge, dwActionBit5) == 300, "large dwActionBit5 at 300");
static_assert(offsetof(DevAlarmHandlerSmall, dwActionBit3) == 176, "small dwActionBit3 at 176");
static_assert(offsetof(DevAlarmHandlerLarge, dwActionBit3) == 304, "large dwActionBit3 at 304");
static_assert(offsetof(DevAlarmHandlerSmall, dwActionBit0) == 180, "small dwActionBit0 at 180");
static_assert(offsetof(DevAlarmHandlerLarge, dwActionBit0) == 308, "large dwActionBit0 at 308");
static_assert(offsetof(DevAlarmHandlerSmall, dwActionBit8) == 184, "small dwActionBit8 at 184");
static_assert(offsetof(DevAlarmHandlerLarge, dwActionBit8) == 312, "large dwActionBit8 at 312");
static_assert(offsetof(DevAlarmHandlerSmall, dwActionBit9) == 188, "small dwActionBit9 at 188");
static_assert(offsetof(DevAlarmHandlerLarge, dwActionBit9) == 316, "large dwActionBit9 at 316");
static_assert(offsetof(DevAlarmHandlerSmall, dwActionBit7) == 192, "small dwActionBit7 at 192");
static_assert(offsetof(DevAlarmHandlerLarge, dwActionBit7) == 320, "large dwActionBit7 at 320");
static_assert(offsetof(DevAlarmHandlerSmall, dwWordC) == 200, "small dwWordC at 200");
static_assert(offsetof(DevAlarmHandlerLarge, dwWordC) == 328, "large dwWordC at 328");
static_assert(offsetof(DevAlarmHandlerSmall, dwByteA) == 204, "small dwByteA at 204");
static_assert(offsetof(DevAlarmHandlerLarge, dwByteA) == 332, "large dwByteA at 332");
static_assert(offsetof(DevAlarmHandlerSmall, dwByteB) == 208, "small dwByteB at 208");
static_assert(offsetof(DevAlarmHandlerLarge, dwByteB) == 336, "large dwByteB at 336");
static_assert(offsetof(DevAlarmHandlerSmall, dwWordD) == 212, "small dwWordD at 212");
static_assert(offsetof(DevAlarmHandlerLarge, dwWordD) == 340, "large dwWordD at 340");
static_assert(offsetof(DevAlarmHandlerSmall, dwByteC) == 216, "small dwByteC at 216");
static_assert(offsetof(DevAlarmHandlerLarge, dwByteC) == 344, "large dwByteC at 344");
static_assert(offsetof(DevAlarmHandlerSmall, dwMask16B) == 220, "small dwMask16B at 220");
static_assert(offsetof(DevAlarmHandlerLarge, dwMask16B) == 348, "large dwMask16B at 348");
static_assert(offsetof(DevAlarmHandlerSmall, byByteD) == 224, "small byByteD at 224");
static_assert(offsetof(DevAlarmHandlerLarge, byByteD) == 352, "large byByteD at 352");
static_assert(offsetof(DevAlarmHandlerSmall, byByteE) == 225, "small byByteE at 225");
static_assert(offsetof(DevAlarmHandlerLarge, byByteE) == 353, "large byByteE at 353");
static_assert(offsetof(DevAlarmHandlerSmall, dwWordE) == 228, "small dwWordE at 228");
static_assert(offsetof(DevAlarmHandlerLarge, dwWordE) == 356, "large dwWordE at 356");
static_assert(offsetof(DevAlarmHandlerSmall, dwActionBit11) == 232, "small dwActionBit11 at 232");
static_assert(offsetof(DevAlarmHandlerLarge, dwActionBit11) == 360, "large dwActionBit11 at 360");
static_assert(offsetof(DevAlarmHandlerSmall, dwActionBit12) == 236, "small dwActionBit12 at 236");
static_assert(offsetof(DevAlarmHandlerLarge, dwActionBit12) == 364, "large dwActionBit12 at 364");
