#include "platform/os_net.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cstdio>
#include <cstring>

uint32_t OSInetAddr(const char* text) {
  if (text == nullptr) return OS_INADDR_NONE;
  in_addr addr;
  if (inet_aton(text, &addr) == 0) return OS_INADDR_NONE;
  return addr.s_addr;
}

void OSInetNtoa(uint32_t addrNetOrder, char out[16]) {
  if (out == nullptr) return;
  const unsigned char* b = reinterpret_cast<const unsigned char*>(&addrNetOrder);
  std::snprintf(out, 16, "%u.%u.%u.%u", b[0], b[1], b[2], b[3]);
}

std::string OSInetNtoa(uint32_t addrNetOrder) {
  char text[16];
  OSInetNtoa(addrNetOrder, text);
  return text;
}

bool OSResolveHostIPv4(const char* name, uint32_t* addrNetOrder) {
  if (name == nullptr || *name == '\0' || addrNetOrder == nullptr) return false;
  addrinfo hints;
  std::memset(&hints, 0, sizeof(hints));
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* list = nullptr;
  if (getaddrinfo(name, nullptr, &hints, &list) != 0 || list == nullptr) return false;
  bool found = false;
  for (addrinfo* ai = list; ai != nullptr; ai = ai->ai_next) {
    if (ai->ai_family == AF_INET && ai->ai_addr != nullptr && ai->ai_addrlen >= sizeof(sockaddr_in)) {
      sockaddr_in sin;
      std::memcpy(&sin, ai->ai_addr, sizeof(sin));
      *addrNetOrder = sin.sin_addr.s_addr;
      found = true;
      break;
    }
  }
  freeaddrinfo(list);
  return found;
}
