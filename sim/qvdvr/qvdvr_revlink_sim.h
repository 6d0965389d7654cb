// Control of the stand-in's reverse-link notifications beyond the plain form of
// json_notify: a notification whose length word is not the text's, delivered from
// the listener's own receive buffer (as an engine that fills it does) or from a
// buffer of the engine's, and a notification received into that buffer before the
// callback comes.
#ifndef QVDVR_REVLINK_SIM_H
#define QVDVR_REVLINK_SIM_H

#include <cstdint>
#include <string>

#include "qvdvr/qvdvr_sim.h"

namespace qvsim {

// Sends the text (with its NUL) to every open listener of the device with `length`
// as the callback's length. With in_listen_buffer the text is first copied into the
// listener's receive buffer (cut to its capacity) and that buffer is handed over;
// otherwise a buffer of the engine's holding the text. The number reached.
QVSIM_API int32_t json_notify_with_length(DeviceId id, const std::string& text, int32_t length,
                                          bool in_listen_buffer);

// The two steps of an engine that receives a notification into the listener's
// receive buffer and calls back once it is complete. json_receive_in_listen_buffer
// copies the text (with its NUL, cut to the capacity) into the receive buffer of every
// open listener of the device, on the listener's engine thread, without calling back;
// json_notify_received then hands each of them its receive buffer with `length` as
// the callback's length. Both return the number of listeners reached.
QVSIM_API int32_t json_receive_in_listen_buffer(DeviceId id, const std::string& text);
QVSIM_API int32_t json_notify_received(DeviceId id, int32_t length);

}  // namespace qvsim

#endif  // QVDVR_REVLINK_SIM_H
