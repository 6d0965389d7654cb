// The device's function switches ("DEVICE_ENABLE") for other modules of the
// library: playback and download ask whether the device offers record download
// ("RC_DOWN", bit 0x1, in any entry), the network configuration whether entry 3 is
// "NET_CFG" with bit 0x80 (see codecs_switches.h for the lookups on the record).
#ifndef QV_JSONCONFIG_DEV_ENABLE_H
#define QV_JSONCONFIG_DEV_ENABLE_H

#include "core/login_handles.h"
#include "qvnetsdk.h"

// What QVNET_Dev_Enable does. Callers pass a record they have zeroed. FALSE when no
// reply came or it did not parse (the record stays as it was; the last error is
// that of the request, or unchanged for a reply that did not parse). On TRUE the
// switch names fill szEn from index 0 in the order of the reply, each mask at the
// same index of dwEnMask, and the entries after the last name stay as they were.
QVNET_BOOL QvDevEnable(LoginHandle login, QVNET_DEV_ENABLE_INFO* info);

#endif  // QV_JSONCONFIG_DEV_ENABLE_H
