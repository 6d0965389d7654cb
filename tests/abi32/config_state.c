/* Layout of the device state records (no pointer-sized field: the same on every
 * target). Compiled by scripts/check_abi32.sh. */
#include <stddef.h>
#include "qvnetsdk.h"

QVNET_STATIC_ASSERT(sizeof(QVNET_IO_STATE) == 4, "QVNET_IO_STATE is 4 bytes");
QVNET_STATIC_ASSERT(offsetof(QVNET_IO_STATE, wState) == 2, "wState at 2");
QVNET_STATIC_ASSERT(sizeof(QVNET_IO_STATE_EX) == 32, "QVNET_IO_STATE_EX is 32 bytes");
QVNET_STATIC_ASSERT(offsetof(QVNET_IO_STATE_EX, wState) == 2, "wState at 2");
QVNET_STATIC_ASSERT(offsetof(QVNET_IO_STATE_EX, reserved) == 4, "reserved at 4");
QVNET_STATIC_ASSERT(sizeof(QVNET_IO_ALARM_CONTROL_ENTRY) == 8, "alarm control entry is 8 bytes");
QVNET_STATIC_ASSERT(offsetof(QVNET_IO_ALARM_CONTROL_ENTRY, wParam1) == 4, "wParam1 at 4");
QVNET_STATIC_ASSERT(offsetof(QVNET_IO_ALARM_CONTROL_ENTRY, wParam2) == 6, "wParam2 at 6");

QVNET_STATIC_ASSERT(sizeof(QVNET_WORK_DISK_STATE) == 12, "disk state is 12 bytes");
QVNET_STATIC_ASSERT(offsetof(QVNET_WORK_DISK_STATE, dwFreeSpace) == 4, "dwFreeSpace at 4");
QVNET_STATIC_ASSERT(offsetof(QVNET_WORK_DISK_STATE, byStatus) == 8, "byStatus at 8");
QVNET_STATIC_ASSERT(sizeof(QVNET_WORK_CHANNEL_STATE) == 36, "channel state is 36 bytes");
QVNET_STATIC_ASSERT(offsetof(QVNET_WORK_CHANNEL_STATE, byState2) == 2, "byState2 at 2");
QVNET_STATIC_ASSERT(sizeof(QVNET_DEV_WORK_STATE) == 4424, "QVNET_DEV_WORK_STATE is 4424 bytes");
QVNET_STATIC_ASSERT(offsetof(QVNET_DEV_WORK_STATE, struDiskState) == 4, "disks at 4");
QVNET_STATIC_ASSERT(offsetof(QVNET_DEV_WORK_STATE, struChanState) == 3076, "channels at 3076");
QVNET_STATIC_ASSERT(offsetof(QVNET_DEV_WORK_STATE, byAlarmInState) == 4228, "alarm inputs at 4228");
QVNET_STATIC_ASSERT(offsetof(QVNET_DEV_WORK_STATE, byAlarmOutState) == 4356, "alarm outputs at 4356");
QVNET_STATIC_ASSERT(offsetof(QVNET_DEV_WORK_STATE, dwLastState) == 4420, "last state at 4420");
