// IPv4 address texts and host-name resolution, all thread-safe (no static buffers).
#ifndef QV_PLATFORM_OS_NET_H
#define QV_PLATFORM_OS_NET_H

#include <cstdint>
#include <string>

constexpr uint32_t OS_INADDR_NONE = 0xFFFFFFFFu;

// Parses a dotted IPv4 text (also the short forms a.b.c, a.b, a and octal or hex
// parts, as the classic inet_addr does) into an address in network byte order.
// OS_INADDR_NONE for a null or unparsable text (which "255.255.255.255" also gives).
uint32_t OSInetAddr(const char* text);
// Formats an address in network byte order as dotted text: into out (16 bytes,
// NUL-terminated) / as a string.
void OSInetNtoa(uint32_t addrNetOrder, char out[16]);
std::string OSInetNtoa(uint32_t addrNetOrder);
// Resolves a host name or a dotted text to its first IPv4 address (network byte
// order). False when the name does not resolve or has no IPv4 address; *addr is
// then untouched.
bool OSResolveHostIPv4(const char* name, uint32_t* addrNetOrder);

#endif
