// The configuration export the playback channel hands on (record-file word 16).
#ifndef QVSIM_CFGFILE_SIM_CORE_H
#define QVSIM_CFGFILE_SIM_CORE_H

#include <memory>

#include "qvdvr/sim_core.h"

namespace qvsim {

// True when a playback open block asks for a configuration export.
bool is_config_export_block(const void* block);
std::unique_ptr<ChannelHandler> make_config_export_handler();

}  // namespace qvsim

#endif  // QVSIM_CFGFILE_SIM_CORE_H
