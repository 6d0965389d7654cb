/* Layout of the login record on 32-bit Windows (byte-packed, the same on every
 * target). Compiled by scripts/check_abi32.sh. */
#include <stddef.h>
#include "qvnetsdk.h"

QVNET_STATIC_ASSERT(sizeof(QVNET_LOGIN_DEVICE_INFO) == 53, "login device information is 53 bytes");
QVNET_STATIC_ASSERT(offsetof(QVNET_LOGIN_DEVICE_INFO, szSerialNumber) == 0, "serial number at 0");
QVNET_STATIC_ASSERT(offsetof(QVNET_LOGIN_DEVICE_INFO, byAlarmInCount) == 48, "alarm inputs at 48");
QVNET_STATIC_ASSERT(offsetof(QVNET_LOGIN_DEVICE_INFO, byAlarmOutCount) == 49, "alarm outputs at 49");
QVNET_STATIC_ASSERT(offsetof(QVNET_LOGIN_DEVICE_INFO, byDiskCount) == 50, "disk count at 50");
QVNET_STATIC_ASSERT(offsetof(QVNET_LOGIN_DEVICE_INFO, byDeviceType) == 51, "device type at 51");
QVNET_STATIC_ASSERT(offsetof(QVNET_LOGIN_DEVICE_INFO, byChannelCount) == 52, "channel count at 52");
