// The network cards' working mode ("NET_CARD_MODE") for the binary network
// configuration queries, which report "bond0" instead of "eth0" for a device whose
// cards are bonded (nMode 1, for one query also 2).
#ifndef QV_JSONCONFIG_NET_CARD_MODE_H
#define QV_JSONCONFIG_NET_CARD_MODE_H

#include "core/login_handles.h"
#include "qvnetsdk.h"

// What QVNET_GetNetCardMode does: on TRUE exactly nSize and nMode were written (0
// where the reply lacks them), no byte after them; on FALSE (no reply, the device's
// "Err:unsupport", a reply that does not parse) the record is as it was. Runs on the
// caller's thread and waits at most 1500 ms.
QVNET_BOOL QvGetNetCardMode(LoginHandle login, QVNET_NET_CARD_MODE* mode);

#endif  // QV_JSONCONFIG_NET_CARD_MODE_H
