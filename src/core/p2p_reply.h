// The engine's P2P login reply: the UPnP-mapped WAN address a device reported.
#ifndef QV_CORE_P2P_REPLY_H
#define QV_CORE_P2P_REPLY_H

#include <cstddef>
#include <cstdint>

constexpr size_t kP2PReplySize = 1024;
constexpr size_t kUpnpAddressSize = 256;

// Reads "ip4address" (a dotted IPv4 text) and "wanport" (1-65535) from the reply's
// JSON object, looking at no more than size bytes (the text need not be
// terminated). True with both filled; false, and nothing to try, otherwise.
bool ParseUpnpReply(const char* reply, size_t size, char (&address)[kUpnpAddressSize], uint16_t* port);

#endif  // QV_CORE_P2P_REPLY_H
