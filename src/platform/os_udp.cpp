// IPv4 UDP sockets (POSIX sockets).
#include "platform/os_udp.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {
sockaddr_in Address(uint32_t address, uint16_t port) {
  sockaddr_in a;
  std::memset(&a, 0, sizeof a);
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = address;
  a.sin_port = htons(port);
  return a;
}
}  // namespace

bool OSUdpSocket::Open() {
  Close();
  m_fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_UDP);
  return m_fd >= 0;
}

bool OSUdpSocket::Bind(uint32_t address, uint16_t port) {
  sockaddr_in a = Address(address, port);
  return ::bind(m_fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
}

uint16_t OSUdpSocket::LocalPort() const {
  sockaddr_in a;
  socklen_t n = sizeof a;
  if (::getsockname(m_fd, reinterpret_cast<sockaddr*>(&a), &n) != 0) return 0;
  return ntohs(a.sin_port);
}

bool OSUdpSocket::SetReuseAddress(bool on) {
  int v = on ? 1 : 0;
  return ::setsockopt(m_fd, SOL_SOCKET, SO_REUSEADDR, &v, sizeof v) == 0;
}

bool OSUdpSocket::SetBroadcast(bool on) {
  int v = on ? 1 : 0;
  return ::setsockopt(m_fd, SOL_SOCKET, SO_BROADCAST, &v, sizeof v) == 0;
}

bool OSUdpSocket::SetReceiveTimeout(uint32_t ms) {
  timeval tv;
  tv.tv_sec = static_cast<time_t>(ms / 1000);
  tv.tv_usec = static_cast<suseconds_t>((ms % 1000) * 1000);
  return ::setsockopt(m_fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv) == 0;
}

bool OSUdpSocket::SetReceiveBuffer(int32_t bytes) {
  int v = bytes;
  return ::setsockopt(m_fd, SOL_SOCKET, SO_RCVBUF, &v, sizeof v) == 0;
}

bool OSUdpSocket::SetMulticastTtl(int32_t ttl) {
  int v = ttl;
  return ::setsockopt(m_fd, IPPROTO_IP, IP_MULTICAST_TTL, &v, sizeof v) == 0;
}

bool OSUdpSocket::SetMulticastLoop(bool on) {
  unsigned char v = on ? 1 : 0;
  return ::setsockopt(m_fd, IPPROTO_IP, IP_MULTICAST_LOOP, &v, sizeof v) == 0;
}

bool OSUdpSocket::SetMulticastInterface(uint32_t address) {
  in_addr a;
  a.s_addr = address;
  return ::setsockopt(m_fd, IPPROTO_IP, IP_MULTICAST_IF, &a, sizeof a) == 0;
}

bool OSUdpSocket::JoinGroup(uint32_t group, uint32_t interfaceAddress) {
  ip_mreq m;
  m.imr_multiaddr.s_addr = group;
  m.imr_interface.s_addr = interfaceAddress;
  return ::setsockopt(m_fd, IPPROTO_IP, IP_ADD_MEMBERSHIP, &m, sizeof m) == 0;
}

int32_t OSUdpSocket::SendTo(const void* data, size_t length, uint32_t address, uint16_t port) {
  sockaddr_in a = Address(address, port);
  const ssize_t n = ::sendto(m_fd, data, length, 0, reinterpret_cast<sockaddr*>(&a), sizeof a);
  return n < 0 ? -1 : static_cast<int32_t>(n);
}

int32_t OSUdpSocket::ReceiveFrom(void* buffer, size_t size, uint32_t* address, uint16_t* port) {
  sockaddr_in a;
  socklen_t n = sizeof a;
  ssize_t r;
  do {
    r = ::recvfrom(m_fd, buffer, size, 0, reinterpret_cast<sockaddr*>(&a), &n);
  } while (r < 0 && errno == EINTR);
  if (r < 0) return -1;
  if (address != nullptr) *address = a.sin_addr.s_addr;
  if (port != nullptr) *port = ntohs(a.sin_port);
  return static_cast<int32_t>(r);
}

void OSUdpSocket::Shutdown() {
  // On an unconnected datagram socket the call reports ENOTCONN but still wakes a
  // blocked receive, which then returns 0.
  if (m_fd >= 0) ::shutdown(m_fd, SHUT_RDWR);
}

void OSUdpSocket::Close() {
  if (m_fd >= 0) ::close(m_fd);
  m_fd = -1;
}
