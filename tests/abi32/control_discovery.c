/* Layout of the discovery and over-net records (no pointer-sized field: the same on
 * every target). Compiled by scripts/check_abi32.sh. */
#include <stddef.h>
#include "qvnetsdk.h"

QVNET_STATIC_ASSERT(sizeof(QVNET_DEVICE_NET_INFO) == 156, "search record is 156 bytes");
QVNET_STATIC_ASSERT(offsetof(QVNET_DEVICE_NET_INFO, nPort) == 16, "port at 16");
QVNET_STATIC_ASSERT(offsetof(QVNET_DEVICE_NET_INFO, nDeviceType) == 20, "type at 20");
QVNET_STATIC_ASSERT(offsetof(QVNET_DEVICE_NET_INFO, szSubmask) == 24, "mask at 24");
QVNET_STATIC_ASSERT(offsetof(QVNET_DEVICE_NET_INFO, szGateway) == 40, "gateway at 40");
QVNET_STATIC_ASSERT(offsetof(QVNET_DEVICE_NET_INFO, szMac) == 56, "MAC at 56");
QVNET_STATIC_ASSERT(offsetof(QVNET_DEVICE_NET_INFO, szDevType) == 96, "type text at 96");
QVNET_STATIC_ASSERT(offsetof(QVNET_DEVICE_NET_INFO, szSerialNo) == 112, "serial at 112");
QVNET_STATIC_ASSERT(offsetof(QVNET_DEVICE_NET_INFO, byRegistered) == 144, "registered at 144");
QVNET_STATIC_ASSERT(offsetof(QVNET_DEVICE_NET_INFO, byOnvif) == 147, "ONVIF flag at 147");
QVNET_STATIC_ASSERT(sizeof(QVNET_ONVIF_DEVICE_INFO) == 156, "ONVIF record is 156 bytes");
QVNET_STATIC_ASSERT(offsetof(QVNET_ONVIF_DEVICE_INFO, szUUID) == 16, "UUID at 16");
QVNET_STATIC_ASSERT(offsetof(QVNET_ONVIF_DEVICE_INFO, szName) == 128, "name at 128");
QVNET_STATIC_ASSERT(offsetof(QVNET_ONVIF_DEVICE_INFO, byOnvif) == 147, "ONVIF flag at 147");
QVNET_STATIC_ASSERT(sizeof(QVNET_OVERNET_REQUEST) == 156, "over-net request is 156 bytes");
QVNET_STATIC_ASSERT(offsetof(QVNET_OVERNET_REQUEST, szMac) == 4, "MAC at 4");
QVNET_STATIC_ASSERT(offsetof(QVNET_OVERNET_REQUEST, szDevType) == 44, "type at 44");
QVNET_STATIC_ASSERT(offsetof(QVNET_OVERNET_REQUEST, szText1) == 84, "text 1 at 84");
QVNET_STATIC_ASSERT(offsetof(QVNET_OVERNET_REQUEST, szText2) == 116, "text 2 at 116");
QVNET_STATIC_ASSERT(offsetof(QVNET_OVERNET_REQUEST, nStatus) == 148, "status at 148");
QVNET_STATIC_ASSERT(offsetof(QVNET_OVERNET_REQUEST, nResult) == 152, "result at 152");
