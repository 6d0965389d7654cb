// IPv4 UDP sockets of the host system: the few calls the discovery probe needs.
// Addresses are in network byte order, ports in host order.
#ifndef QV_PLATFORM_OS_UDP_H
#define QV_PLATFORM_OS_UDP_H

#include <cstddef>
#include <cstdint>

class OSUdpSocket {
 public:
  OSUdpSocket() = default;
  ~OSUdpSocket() { Close(); }
  OSUdpSocket(const OSUdpSocket&) = delete;
  OSUdpSocket& operator=(const OSUdpSocket&) = delete;

  // Creates the socket; false on failure.
  bool Open();
  bool IsOpen() const { return m_fd >= 0; }
  bool Bind(uint32_t address, uint16_t port);
  // The bound port (host order), 0 when unknown.
  uint16_t LocalPort() const;
  bool SetReuseAddress(bool on);
  bool SetBroadcast(bool on);
  bool SetReceiveTimeout(uint32_t ms);
  // Asks for a receive buffer of at least bytes (the system may cap it).
  bool SetReceiveBuffer(int32_t bytes);
  bool SetMulticastTtl(int32_t ttl);
  bool SetMulticastLoop(bool on);
  bool SetMulticastInterface(uint32_t address);
  bool JoinGroup(uint32_t group, uint32_t interfaceAddress);
  // Bytes sent, or -1.
  int32_t SendTo(const void* data, size_t length, uint32_t address, uint16_t port);
  // Bytes received (0 when the socket was shut down), or -1 on error or time-out.
  int32_t ReceiveFrom(void* buffer, size_t size, uint32_t* address, uint16_t* port);
  // Wakes a receive blocked on the socket in another thread (the socket stays open).
  void Shutdown();
  void Close();

 private:
  int m_fd = -1;
};

#endif  // QV_PLATFORM_OS_UDP_H
