/* Layout of the alarm configuration records (commands 7, 25 and 30): every record's size and
 * every named offset. Compiled by scripts/check_abi32.sh. */
#include <stddef.h>
#include "qvnetsdk.h"

QVNET_STATIC_ASSERT(sizeof(QVNET_ALARM_HANDLER) == 420, "QVNET_ALARM_HANDLER is 420 bytes");
QVNET_STATIC_ASSERT(offsetof(QVNET_ALARM_HANDLER, dwSupportedActions) == 0, "dwSupportedActions at 0");
QVNET_STATIC_ASSERT(offsetof(QVNET_ALARM_HANDLER, dwActions) == 4, "dwActions at 4");
QVNET_STATIC_ASSERT(offsetof(QVNET_ALARM_HANDLER, byMask16A) == 8, "byMask16A at 8");
QVNET_STATIC_ASSERT(offsetof(QVNET_ALARM_HANDLER, dwWordB) == 24, "dwWordB at 24");
QVNET_STATIC_ASSERT(offsetof(QVNET_ALARM_HANDLER, byMask32A) == 28, "byMask32A at 28");
QVNET_STATIC_ASSERT(offsetof(QVNET_ALARM_HANDLER, dwWordA) == 60, "dwWordA at 60");
QVNET_STATIC_ASSERT(offsetof(QVNET_ALARM_HANDLER, byMask32C) == 64, "byMask32C at 64");
QVNET_STATIC_ASSERT(offsetof(QVNET_ALARM_HANDLER, byMask32B) == 96, "byMask32B at 96");
QVNET_STATIC_ASSERT(offsetof(QVNET_ALARM_HANDLER, stPairs) == 128, "stPairs at 128");
QVNET_STATIC_ASSERT(offsetof(QVNET_ALARM_HANDLER, dwWordD) == 384, "dwWordD at 384");
QVNET_STATIC_ASSERT(offsetof(QVNET_ALARM_HANDLER, byMask16B) == 388, "byMask16B at 388");
QVNET_STATIC_ASSERT(offsetof(QVNET_ALARM_HANDLER, byByteC) == 404, "byByteC at 404");
QVNET_STATIC_ASSERT(offsetof(QVNET_ALARM_HANDLER, byByteD) == 405, "byByteD at 405");
QVNET_STATIC_ASSERT(offsetof(QVNET_ALARM_HANDLER, byByteE) == 406, "byByteE at 406");
QVNET_STATIC_ASSERT(offsetof(QVNET_ALARM_HANDLER, byByteA) == 407, "byByteA at 407");
QVNET_STATIC_ASSERT(offsetof(QVNET_ALARM_HANDLER, dwWordC) == 408, "dwWordC at 408");
QVNET_STATIC_ASSERT(offsetof(QVNET_ALARM_HANDLER, byByteB) == 412, "byByteB at 412");
QVNET_STATIC_ASSERT(offsetof(QVNET_ALARM_HANDLER, dwWordE) == 416, "dwWordE at 416");

QVNET_STATIC_ASSERT(sizeof(QVNET_ALARM_ITEM_CFG) == 1696, "QVNET_ALARM_ITEM_CFG is 1696 bytes");
QVNET_STATIC_ASSERT(offsetof(QVNET_ALARM_ITEM_CFG, byParam0) == 0, "byParam0 at 0");
QVNET_STATIC_ASSERT(offsetof(QVNET_ALARM_ITEM_CFG, byParam1) == 1, "byParam1 at 1");
QVNET_STATIC_ASSERT(offsetof(QVNET_ALARM_ITEM_CFG, stSchedule) == 4, "stSchedule at 4");
QVNET_STATIC_ASSERT(offsetof(QVNET_ALARM_ITEM_CFG, stHandler) == 1180, "stHandler at 1180");
QVNET_STATIC_ASSERT(offsetof(QVNET_ALARM_ITEM_CFG, reserved2) == 1600, "reserved at 1600");

QVNET_STATIC_ASSERT(sizeof(QVNET_MOTION_DETECT_CFG) == 2724, "QVNET_MOTION_DETECT_CFG is 2724 bytes");
QVNET_STATIC_ASSERT(offsetof(QVNET_MOTION_DETECT_CFG, byParam0) == 0, "byParam0 at 0");
QVNET_STATIC_ASSERT(offsetof(QVNET_MOTION_DETECT_CFG, wParam1) == 2, "wParam1 at 2");
QVNET_STATIC_ASSERT(offsetof(QVNET_MOTION_DETECT_CFG, wGridRows) == 4, "wGridRows at 4");
QVNET_STATIC_ASSERT(offsetof(QVNET_MOTION_DETECT_CFG, wGridColumns) == 6, "wGridColumns at 6");
QVNET_STATIC_ASSERT(offsetof(QVNET_MOTION_DETECT_CFG, byGrid) == 8, "byGrid at 8");
QVNET_STATIC_ASSERT(offsetof(QVNET_MOTION_DETECT_CFG, stSchedule) == 1032, "stSchedule at 1032");
QVNET_STATIC_ASSERT(offsetof(QVNET_MOTION_DETECT_CFG, stHandler) == 2208, "stHandler at 2208");
QVNET_STATIC_ASSERT(offsetof(QVNET_MOTION_DETECT_CFG, reserved2) == 2628, "reserved at 2628");

QVNET_STATIC_ASSERT(sizeof(QVNET_ALARM_HANDLER_CFG) == 520, "QVNET_ALARM_HANDLER_CFG is 520 bytes");
QVNET_STATIC_ASSERT(offsetof(QVNET_ALARM_HANDLER_CFG, byParam0) == 0, "byParam0 at 0");
QVNET_STATIC_ASSERT(offsetof(QVNET_ALARM_HANDLER_CFG, stHandler) == 4, "stHandler at 4");
QVNET_STATIC_ASSERT(offsetof(QVNET_ALARM_HANDLER_CFG, reserved2) == 424, "reserved at 424");

QVNET_STATIC_ASSERT(sizeof(QVNET_DEV_ALARM_CFG) == 309868, "QVNET_DEV_ALARM_CFG is 309868 bytes");
QVNET_STATIC_ASSERT(offsetof(QVNET_DEV_ALARM_CFG, dwSize) == 0, "dwSize at 0");
QVNET_STATIC_ASSERT(offsetof(QVNET_DEV_ALARM_CFG, stAlarmIn) == 4, "stAlarmIn at 4");
QVNET_STATIC_ASSERT(offsetof(QVNET_DEV_ALARM_CFG, stAlarmInEx) == 54276, "stAlarmInEx at 54276");
QVNET_STATIC_ASSERT(offsetof(QVNET_DEV_ALARM_CFG, stMotionDetect) == 108548, "stMotionDetect at 108548");
QVNET_STATIC_ASSERT(offsetof(QVNET_DEV_ALARM_CFG, stVideoAlarmA) == 195716, "stVideoAlarmA at 195716");
QVNET_STATIC_ASSERT(offsetof(QVNET_DEV_ALARM_CFG, stVideoAlarmB) == 249988, "stVideoAlarmB at 249988");
QVNET_STATIC_ASSERT(offsetof(QVNET_DEV_ALARM_CFG, stDeviceAlarm) == 304260, "stDeviceAlarm at 304260");
QVNET_STATIC_ASSERT(offsetof(QVNET_DEV_ALARM_CFG, stDeviceAlarmEx) == 309348, "stDeviceAlarmEx at 309348");

/* Command 25 */
QVNET_STATIC_ASSERT(sizeof(QVNET_ALARM_SOURCE_ITEM) == 160, "QVNET_ALARM_SOURCE_ITEM is 160 bytes");
QVNET_STATIC_ASSERT(offsetof(QVNET_ALARM_SOURCE_ITEM, szText2) == 64, "szText2 at 64");
QVNET_STATIC_ASSERT(offsetof(QVNET_ALARM_SOURCE_ITEM, reserved) == 128, "item reserved at 128");
QVNET_STATIC_ASSERT(sizeof(QVNET_ALARM_SOURCE_INPUT) == 1976, "QVNET_ALARM_SOURCE_INPUT is 1976 bytes");
QVNET_STATIC_ASSERT(offsetof(QVNET_ALARM_SOURCE_INPUT, dwWord0) == 0, "dwWord0 at 0");
QVNET_STATIC_ASSERT(offsetof(QVNET_ALARM_SOURCE_INPUT, szName1) == 4, "szName1 at 4");
QVNET_STATIC_ASSERT(offsetof(QVNET_ALARM_SOURCE_INPUT, dwWord68) == 68, "dwWord68 at 68");
QVNET_STATIC_ASSERT(offsetof(QVNET_ALARM_SOURCE_INPUT, dwWord72) == 72, "dwWord72 at 72");
QVNET_STATIC_ASSERT(offsetof(QVNET_ALARM_SOURCE_INPUT, szName2) == 76, "szName2 at 76");
QVNET_STATIC_ASSERT(offsetof(QVNET_ALARM_SOURCE_INPUT, dwWords) == 140, "dwWords at 140");
QVNET_STATIC_ASSERT(offsetof(QVNET_ALARM_SOURCE_INPUT, stSchedule) == 284, "input stSchedule at 284");
QVNET_STATIC_ASSERT(offsetof(QVNET_ALARM_SOURCE_INPUT, stHandler) == 1460, "input stHandler at 1460");
QVNET_STATIC_ASSERT(offsetof(QVNET_ALARM_SOURCE_INPUT, reserved2) == 1880, "input reserved at 1880");
QVNET_STATIC_ASSERT(sizeof(QVNET_DEV_ALARM_SOURCE_CFG) == 37000, "QVNET_DEV_ALARM_SOURCE_CFG is 37000 bytes");
QVNET_STATIC_ASSERT(offsetof(QVNET_DEV_ALARM_SOURCE_CFG, byInputCount) == 4, "byInputCount at 4");
QVNET_STATIC_ASSERT(offsetof(QVNET_DEV_ALARM_SOURCE_CFG, byList1Count) == 5, "byList1Count at 5");
QVNET_STATIC_ASSERT(offsetof(QVNET_DEV_ALARM_SOURCE_CFG, stList1) == 6, "stList1 at 6");
QVNET_STATIC_ASSERT(offsetof(QVNET_DEV_ALARM_SOURCE_CFG, byList2Count) == 2566, "byList2Count at 2566");
QVNET_STATIC_ASSERT(offsetof(QVNET_DEV_ALARM_SOURCE_CFG, stList2) == 2567, "stList2 at 2567");
QVNET_STATIC_ASSERT(offsetof(QVNET_DEV_ALARM_SOURCE_CFG, stInput) == 5128, "stInput at 5128");
QVNET_STATIC_ASSERT(offsetof(QVNET_DEV_ALARM_SOURCE_CFG, reserved2) == 36744, "reserved at 36744");

/* Command 30 */
QVNET_STATIC_ASSERT(sizeof(QVNET_AUDIO_DETECT_ENTRY) == 1832, "QVNET_AUDIO_DETECT_ENTRY is 1832 bytes");
QVNET_STATIC_ASSERT(offsetof(QVNET_AUDIO_DETECT_ENTRY, dwParam) == 0, "dwParam at 0");
QVNET_STATIC_ASSERT(offsetof(QVNET_AUDIO_DETECT_ENTRY, stSchedule) == 140, "audio stSchedule at 140");
QVNET_STATIC_ASSERT(offsetof(QVNET_AUDIO_DETECT_ENTRY, stHandler) == 1316, "audio stHandler at 1316");
QVNET_STATIC_ASSERT(offsetof(QVNET_AUDIO_DETECT_ENTRY, reserved2) == 1736, "audio reserved at 1736");
QVNET_STATIC_ASSERT(sizeof(QVNET_DEV_AUDIO_DETECT_CFG) == 29576, "QVNET_DEV_AUDIO_DETECT_CFG is 29576 bytes");
QVNET_STATIC_ASSERT(offsetof(QVNET_DEV_AUDIO_DETECT_CFG, dwCount) == 4, "dwCount at 4");
QVNET_STATIC_ASSERT(offsetof(QVNET_DEV_AUDIO_DETECT_CFG, stEntry) == 8, "stEntry at 8");
QVNET_STATIC_ASSERT(offsetof(QVNET_DEV_AUDIO_DETECT_CFG, reserved) == 29320, "reserved at 29320");
