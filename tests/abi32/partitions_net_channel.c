/* Layout of the partition answer of the system capabilities query and of the
 * recorder's network-channel entry (no pointer-sized field: the same on every
 * target). Compiled by scripts/check_abi32.sh. */
#include <stddef.h>
#include "qvnetsdk.h"

QVNET_STATIC_ASSERT(sizeof(QVNET_SYSINFO_PARTITION_INFO) == 40, "partition answer is 40 bytes");
QVNET_STATIC_ASSERT(offsetof(QVNET_SYSINFO_PARTITION_INFO, nSupportPart) == 0, "support_part at 0");
QVNET_STATIC_ASSERT(offsetof(QVNET_SYSINFO_PARTITION_INFO, nMaxPartNum) == 4, "max_partnum at 4");

QVNET_STATIC_ASSERT(sizeof(QVNET_NVR_NET_CHANNEL) == 440, "QVNET_NVR_NET_CHANNEL is 440 bytes");
QVNET_STATIC_ASSERT(offsetof(QVNET_NVR_NET_CHANNEL, protocol) == 0, "protocol at 0");
QVNET_STATIC_ASSERT(offsetof(QVNET_NVR_NET_CHANNEL, ip) == 4, "ip at 4");
QVNET_STATIC_ASSERT(offsetof(QVNET_NVR_NET_CHANNEL, Port) == 260, "Port at 260");
QVNET_STATIC_ASSERT(offsetof(QVNET_NVR_NET_CHANNEL, UserName) == 264, "UserName at 264");
QVNET_STATIC_ASSERT(offsetof(QVNET_NVR_NET_CHANNEL, Password) == 328, "Password at 328");
QVNET_STATIC_ASSERT(offsetof(QVNET_NVR_NET_CHANNEL, channel) == 392, "channel at 392");
QVNET_STATIC_ASSERT(offsetof(QVNET_NVR_NET_CHANNEL, bEnable) == 396, "bEnable at 396");
QVNET_STATIC_ASSERT(offsetof(QVNET_NVR_NET_CHANNEL, nNvrResolution) == 400, "nNvrResolution at 400");
QVNET_STATIC_ASSERT(offsetof(QVNET_NVR_NET_CHANNEL, bTimeEnable) == 404, "bTimeEnable at 404");
QVNET_STATIC_ASSERT(offsetof(QVNET_NVR_NET_CHANNEL, reserved) == 408, "remainder at 408");
