// The P2P login reply reader on any bytes, terminated or not: it reads within the
// length and gives only a dotted IPv4 address and a port of 1-65535.
#include <arpa/inet.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/p2p_reply.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<char> reply(data, data + size);  // exactly the bytes, no terminator
  char address[kUpnpAddressSize];
  uint16_t port = 0;
  const bool ok = ParseUpnpReply(reply.empty() ? nullptr : reply.data(), reply.size(), address, &port);
  if (ok) {
    if (port == 0 || address[sizeof(address) - 1] != '\0') abort();
    in_addr parsed{};
    if (inet_pton(AF_INET, address, &parsed) != 1) abort();
  } else if (address[0] != '\0') {
    abort();
  }
  return 0;
}
