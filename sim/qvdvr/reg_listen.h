// The stand-in engine's listen-server members (reg_listen.cpp), behind the engine table.
#ifndef QVSIM_REG_LISTEN_H
#define QVSIM_REG_LISTEN_H

#include <cstdint>

#include "engine/qvdvr.h"
#include "qvdvr/qvdvr_sim.h"

namespace qvsim {

void* reg_start_listen(const char* address, uint16_t port, qvdvr_listen_callbacks callbacks, void* user);
int32_t reg_stop_listen(void* listener);
int32_t reg_response(void* connection, int32_t accept);
int32_t reg_close_connection(void* connection, int32_t flag);
// The device a live registration word stands for (takes the registration lock; the
// caller may hold sim_mutex()).
bool reg_login_device(void* reg_word, DeviceId* device);
void reg_stop_all();
// Stops every listener and forgets every registering device.
void reg_reset();

}  // namespace qvsim

#endif  // QVSIM_REG_LISTEN_H
