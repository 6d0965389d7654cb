// The stand-in's alarm listen service (service.cpp): the engine members
// start_service, stop_service and service_tick behind the engine table.
#ifndef QVSIM_SIM_SERVICE_H
#define QVSIM_SIM_SERVICE_H

#include <cstdint>

#include "engine/qvdvr.h"

namespace qvsim {

// Opens a TCP listen socket on the address (null or "" for every address) and
// port (0 takes a free one): the handle, or 0 when the address or port cannot be
// taken.
intptr_t service_start(const char* address, uint16_t port, qvdvr_service_cb callback, void* user);
// 1 when the handle was running, 0 otherwise.
int32_t service_stop(intptr_t handle);
// Closes the connections idle past the setting; 1 for a running service, else 0.
int32_t service_tick_impl(intptr_t handle);

}  // namespace qvsim

#endif  // QVSIM_SIM_SERVICE_H
