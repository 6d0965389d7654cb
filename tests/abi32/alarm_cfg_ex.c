/* Layout of the records of commands 57 to 63 (alarm inputs, motion regions, channel
 * and device alarms): every record's size and every named offset. Compiled by
 * scripts/check_abi32.sh. */
#include <stddef.h>
#include "qvnetsdk.h"

QVNET_STATIC_ASSERT(sizeof(QVNET_ALARM_HANDLER_EX) == 956, "QVNET_ALARM_HANDLER_EX is 956 bytes");
QVNET_STATIC_ASSERT(offsetof(QVNET_ALARM_HANDLER_EX, dwSupportedActions) == 0, "dwSupportedActions at 0");
QVNET_STATIC_ASSERT(offsetof(QVNET_ALARM_HANDLER_EX, dwActions) == 4, "dwActions at 4");
QVNET_STATIC_ASSERT(offsetof(QVNET_ALARM_HANDLER_EX, byOutputs1) == 8, "byOutputs1 at 8");
QVNET_STATIC_ASSERT(offsetof(QVNET_ALARM_HANDLER_EX, dwValue1) == 40, "dwValue1 at 40");
QVNET_STATIC_ASSERT(offsetof(QVNET_ALARM_HANDLER_EX, byChannels1) == 44, "byChannels1 at 44");
QVNET_STATIC_ASSERT(offsetof(QVNET_ALARM_HANDLER_EX, dwValue2) == 76, "dwValue2 at 76");
QVNET_STATIC_ASSERT(offsetof(QVNET_ALARM_HANDLER_EX, byChannels2) == 80, "byChannels2 at 80");
QVNET_STATIC_ASSERT(offsetof(QVNET_ALARM_HANDLER_EX, byChannels3) == 112, "byChannels3 at 112");
QVNET_STATIC_ASSERT(offsetof(QVNET_ALARM_HANDLER_EX, stPairs) == 144, "stPairs at 144");
QVNET_STATIC_ASSERT(offsetof(QVNET_ALARM_HANDLER_EX, dwValue3) == 400, "dwValue3 at 400");
QVNET_STATIC_ASSERT(offsetof(QVNET_ALARM_HANDLER_EX, byOutputs2) == 404, "byOutputs2 at 404");
QVNET_STATIC_ASSERT(offsetof(QVNET_ALARM_HANDLER_EX, bySwitch1) == 436, "bySwitch1 at 436");
QVNET_STATIC_ASSERT(offsetof(QVNET_ALARM_HANDLER_EX, bySwitch2) == 437, "bySwitch2 at 437");
QVNET_STATIC_ASSERT(offsetof(QVNET_ALARM_HANDLER_EX, bySwitch3) == 438, "bySwitch3 at 438");
QVNET_STATIC_ASSERT(offsetof(QVNET_ALARM_HANDLER_EX, bySwitch4) == 439, "bySwitch4 at 439");
QVNET_STATIC_ASSERT(offsetof(QVNET_ALARM_HANDLER_EX, dwValue4) == 440, "dwValue4 at 440");
QVNET_STATIC_ASSERT(offsetof(QVNET_ALARM_HANDLER_EX, bySwitch5) == 444, "bySwitch5 at 444");
QVNET_STATIC_ASSERT(offsetof(QVNET_ALARM_HANDLER_EX, reserved) == 445, "reserved at 445");

QVNET_STATIC_ASSERT(sizeof(QVNET_DEV_ALARMIN_CFG) == 2136, "QVNET_DEV_ALARMIN_CFG is 2136 bytes");
QVNET_STATIC_ASSERT(sizeof(QVNET_DEV_ALARMIN_EX_CFG) == 2136, "QVNET_DEV_ALARMIN_EX_CFG is 2136 bytes");
QVNET_STATIC_ASSERT(offsetof(QVNET_DEV_ALARMIN_CFG, byMode) == 0, "byMode at 0");
QVNET_STATIC_ASSERT(offsetof(QVNET_DEV_ALARMIN_CFG, byEnable) == 1, "byEnable at 1");
QVNET_STATIC_ASSERT(offsetof(QVNET_DEV_ALARMIN_CFG, byEventHandler) == 4, "byEventHandler at 4");
QVNET_STATIC_ASSERT(offsetof(QVNET_DEV_ALARMIN_CFG, stHandler) == 1180, "stHandler at 1180");

QVNET_STATIC_ASSERT(sizeof(QVNET_DEV_MOTION_CFG) == 3164, "QVNET_DEV_MOTION_CFG is 3164 bytes");
QVNET_STATIC_ASSERT(offsetof(QVNET_DEV_MOTION_CFG, byEnable) == 0, "byEnable at 0");
QVNET_STATIC_ASSERT(offsetof(QVNET_DEV_MOTION_CFG, wSensitivity) == 2, "wSensitivity at 2");
QVNET_STATIC_ASSERT(offsetof(QVNET_DEV_MOTION_CFG, wGridRows) == 4, "wGridRows at 4");
QVNET_STATIC_ASSERT(offsetof(QVNET_DEV_MOTION_CFG, wGridColumns) == 6, "wGridColumns at 6");
QVNET_STATIC_ASSERT(offsetof(QVNET_DEV_MOTION_CFG, byGrid) == 8, "byGrid at 8");
QVNET_STATIC_ASSERT(offsetof(QVNET_DEV_MOTION_CFG, byEventHandler) == 1032, "byEventHandler at 1032");
QVNET_STATIC_ASSERT(offsetof(QVNET_DEV_MOTION_CFG, stHandler) == 2208, "stHandler at 2208");

QVNET_STATIC_ASSERT(sizeof(QVNET_DEV_CHANNEL_ALARM_CFG) == 2136, "QVNET_DEV_CHANNEL_ALARM_CFG is 2136 bytes");
QVNET_STATIC_ASSERT(offsetof(QVNET_DEV_CHANNEL_ALARM_CFG, byEnable) == 0, "byEnable at 0");
QVNET_STATIC_ASSERT(offsetof(QVNET_DEV_CHANNEL_ALARM_CFG, byEventHandler) == 4, "byEventHandler at 4");
QVNET_STATIC_ASSERT(offsetof(QVNET_DEV_CHANNEL_ALARM_CFG, stHandler) == 1180, "stHandler at 1180");

QVNET_STATIC_ASSERT(sizeof(QVNET_DEV_CHANNEL_ALARM_EX_CFG) == 2136, "QVNET_DEV_CHANNEL_ALARM_EX_CFG is 2136 bytes");
QVNET_STATIC_ASSERT(offsetof(QVNET_DEV_CHANNEL_ALARM_EX_CFG, byEnable) == 0, "byEnable at 0");
QVNET_STATIC_ASSERT(offsetof(QVNET_DEV_CHANNEL_ALARM_EX_CFG, byExtra) == 1, "byExtra at 1");
QVNET_STATIC_ASSERT(offsetof(QVNET_DEV_CHANNEL_ALARM_EX_CFG, byEventHandler) == 4, "byEventHandler at 4");
QVNET_STATIC_ASSERT(offsetof(QVNET_DEV_CHANNEL_ALARM_EX_CFG, stHandler) == 1180, "stHandler at 1180");

QVNET_STATIC_ASSERT(sizeof(QVNET_DEV_DEVICE_ALARM_CFG) == 6408, "QVNET_DEV_DEVICE_ALARM_CFG is 6408 bytes");
QVNET_STATIC_ASSERT(offsetof(QVNET_DEV_DEVICE_ALARM_CFG, stAlarm1) == 0, "stAlarm1 at 0");
QVNET_STATIC_ASSERT(offsetof(QVNET_DEV_DEVICE_ALARM_CFG, stAlarm2) == 2136, "stAlarm2 at 2136");
QVNET_STATIC_ASSERT(offsetof(QVNET_DEV_DEVICE_ALARM_CFG, stAlarm3) == 4272, "stAlarm3 at 4272");
QVNET_STATIC_ASSERT(offsetof(QVNET_DEV_DEVICE_ALARM_CFG, stAlarm3.byExtra) == 4273, "stAlarm3.byExtra at 4273");

QVNET_STATIC_ASSERT(sizeof(QVNET_DEV_DEVICE_ALARM2_CFG) == 960, "QVNET_DEV_DEVICE_ALARM2_CFG is 960 bytes");
QVNET_STATIC_ASSERT(offsetof(QVNET_DEV_DEVICE_ALARM2_CFG, byEnable) == 0, "byEnable at 0");
QVNET_STATIC_ASSERT(offsetof(QVNET_DEV_DEVICE_ALARM2_CFG, stHandler) == 4, "stHandler at 4");
