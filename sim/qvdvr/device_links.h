// The engine's plain connections to stand-in device listeners (device_links_sim.cpp).
#ifndef QVSIM_DEVICE_LINKS_H
#define QVSIM_DEVICE_LINKS_H

#include <cstdint>

namespace qvsim {

// A real TCP connection when a stand-in device listens on that port: its handle, -1
// when the connection failed, 0 when no device listens there (the engine's own
// connections then answer).
intptr_t links_connect(const char* address, uint16_t port, int32_t timeout_ms);
// Sends on a real connection (*ours tells whether the handle is one).
int32_t links_send(intptr_t handle, const void* buffer, int32_t length, bool* ours);
bool links_disconnect(intptr_t handle);

}  // namespace qvsim

#endif  // QVSIM_DEVICE_LINKS_H
