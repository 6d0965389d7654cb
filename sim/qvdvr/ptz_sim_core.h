// The pan-tilt-zoom side of the stand-in's control channel.
#ifndef QVSIM_PTZ_SIM_CORE_H
#define QVSIM_PTZ_SIM_CORE_H

#include "engine/qvdvr.h"
#include "qvdvr/sim_core.h"

namespace qvsim {

// Records a pan-tilt-zoom command (control kind 2) of the channel's device; false
// when the device refuses them.
bool record_ptz_command(Channel& ch, const qvdvr_control_block& b);

}  // namespace qvsim

#endif  // QVSIM_PTZ_SIM_CORE_H
