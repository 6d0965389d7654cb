/* Layout of the device configuration records (the same on every target: they hold
 * no pointer-sized field). Compiled by scripts/check_abi32.sh. */
#include <stddef.h>
#include "qvnetsdk.h"

QVNET_STATIC_ASSERT(sizeof(QVNET_DEV_DEVICE_CFG) == 592, "command 1 record is 592 bytes");
QVNET_STATIC_ASSERT(offsetof(QVNET_DEV_DEVICE_CFG, wGeneral19) == 2, "general byte 19 at 2");
QVNET_STATIC_ASSERT(offsetof(QVNET_DEV_DEVICE_CFG, dwSoftwareVersion) == 4, "software version at 4");
QVNET_STATIC_ASSERT(offsetof(QVNET_DEV_DEVICE_CFG, dwDeviceVersion) == 8, "device version at 8");
QVNET_STATIC_ASSERT(offsetof(QVNET_DEV_DEVICE_CFG, dwInfo18) == 36, "info bytes 18-21 at 36");
QVNET_STATIC_ASSERT(offsetof(QVNET_DEV_DEVICE_CFG, dwFlags) == 40, "flags at 40");
QVNET_STATIC_ASSERT(offsetof(QVNET_DEV_DEVICE_CFG, dwExtValue1) == 44, "ext value 1 at 44");
QVNET_STATIC_ASSERT(offsetof(QVNET_DEV_DEVICE_CFG, dwExtValue0) == 48, "ext value 0 at 48");
QVNET_STATIC_ASSERT(offsetof(QVNET_DEV_DEVICE_CFG, dwExtInfoWord) == 52, "ext word at 52");
QVNET_STATIC_ASSERT(offsetof(QVNET_DEV_DEVICE_CFG, szExtInfoText) == 56, "ext text at 56");
QVNET_STATIC_ASSERT(offsetof(QVNET_DEV_DEVICE_CFG, byGeneralBlock) == 88, "general block at 88");
QVNET_STATIC_ASSERT(offsetof(QVNET_DEV_DEVICE_CFG, szSerialNumber) == 476, "serial at 476");
QVNET_STATIC_ASSERT(offsetof(QVNET_DEV_DEVICE_CFG, byDevType) == 524, "device type at 524");
QVNET_STATIC_ASSERT(offsetof(QVNET_DEV_DEVICE_CFG, szDevTypeText) == 525, "type text at 525");
QVNET_STATIC_ASSERT(offsetof(QVNET_DEV_DEVICE_CFG, byVideoChannelNum) == 557, "channel count at 557");
QVNET_STATIC_ASSERT(offsetof(QVNET_DEV_DEVICE_CFG, byInfo3) == 558, "info byte 3 at 558");
QVNET_STATIC_ASSERT(offsetof(QVNET_DEV_DEVICE_CFG, byConst1) == 559, "constants at 559");
QVNET_STATIC_ASSERT(offsetof(QVNET_DEV_DEVICE_CFG, byAlarmInNum) == 562, "alarm inputs at 562");
QVNET_STATIC_ASSERT(offsetof(QVNET_DEV_DEVICE_CFG, byAlarmOutNum) == 563, "alarm outputs at 563");
QVNET_STATIC_ASSERT(offsetof(QVNET_DEV_DEVICE_CFG, byInfo7) == 564, "info byte 7 at 564");
QVNET_STATIC_ASSERT(offsetof(QVNET_DEV_DEVICE_CFG, byInfo8) == 565, "info byte 8 at 565");
QVNET_STATIC_ASSERT(offsetof(QVNET_DEV_DEVICE_CFG, byInfo6) == 566, "info byte 6 at 566");
QVNET_STATIC_ASSERT(offsetof(QVNET_DEV_DEVICE_CFG, byInfo9) == 567, "info byte 9 at 567");
QVNET_STATIC_ASSERT(offsetof(QVNET_DEV_DEVICE_CFG, byInfo10) == 568, "info byte 10 at 568");
QVNET_STATIC_ASSERT(offsetof(QVNET_DEV_DEVICE_CFG, byConst2) == 569, "constant at 569");
QVNET_STATIC_ASSERT(offsetof(QVNET_DEV_DEVICE_CFG, byInfo11) == 573, "info byte 11 at 573");
QVNET_STATIC_ASSERT(offsetof(QVNET_DEV_DEVICE_CFG, dwDeviceCode) == 576, "device code at 576");
QVNET_STATIC_ASSERT(offsetof(QVNET_DEV_DEVICE_CFG, byGeneral12) == 580, "general byte 12 at 580");
QVNET_STATIC_ASSERT(offsetof(QVNET_DEV_DEVICE_CFG, byGeneral13) == 581, "general byte 13 at 581");
QVNET_STATIC_ASSERT(offsetof(QVNET_DEV_DEVICE_CFG, byGeneral18) == 582, "general byte 18 at 582");
QVNET_STATIC_ASSERT(offsetof(QVNET_DEV_DEVICE_CFG, wGeneral8) == 584, "general bytes 8-9 at 584");
QVNET_STATIC_ASSERT(offsetof(QVNET_DEV_DEVICE_CFG, byGeneral10) == 586, "general byte 10 at 586");
QVNET_STATIC_ASSERT(offsetof(QVNET_DEV_DEVICE_CFG, byGeneral15) == 587, "general byte 15 at 587");
QVNET_STATIC_ASSERT(offsetof(QVNET_DEV_DEVICE_CFG, byGeneral16) == 588, "general byte 16 at 588");
QVNET_STATIC_ASSERT(offsetof(QVNET_DEV_DEVICE_CFG, byGeneral17) == 589, "general byte 17 at 589");
QVNET_STATIC_ASSERT(offsetof(QVNET_DEV_DEVICE_CFG, byGeneral11) == 590, "general byte 11 at 590");

QVNET_STATIC_ASSERT(sizeof(QVNET_LOG_ITEM) == 32, "log entry is 32 bytes");
QVNET_STATIC_ASSERT(offsetof(QVNET_LOG_ITEM, wType) == 4, "log type at 4");
QVNET_STATIC_ASSERT(offsetof(QVNET_LOG_ITEM, wData) == 6, "log data at 6");
QVNET_STATIC_ASSERT(offsetof(QVNET_LOG_ITEM, szUser) == 8, "log user at 8");
QVNET_STATIC_ASSERT(offsetof(QVNET_LOG_ITEM, byContext) == 16, "log context at 16");
QVNET_STATIC_ASSERT(offsetof(QVNET_LOG_ITEM, reserved) == 24, "log reserved at 24");
