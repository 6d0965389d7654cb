// The configuration export the playback channel hands on (record-file word 16).
#ifndef QVSIM_CFGFILE_SIM_CORE_H
#define QVSIM_CFGFILE_SIM_CORE_H

#include <memory>

#include "qvdvr/sim_core.h"

namespace qvsim {

// True when a playback open block asks for a configuration export.
bool is_config_export_block(const void* block);
std::unique_ptr<ChannelHandler> make_config_export_handler();
// The upload channel's configuration-file form (form word 1); the firmware form is
// the upload channel's own.
std::unique_ptr<ChannelHandler> make_config_upload_handler();

}  // namespace qvsim

#endif  // QVSIM_CFGFILE_SIM_CORE_H
