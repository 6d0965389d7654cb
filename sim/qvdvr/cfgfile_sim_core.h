// The configuration export the playback channel hands on (record-file word 16).
#ifndef QVSIM_CFGFILE_SIM_CORE_H
#define QVSIM_CFGFILE_SIM_CORE_H

#include <memory>

#include "engine/qvdvr.h"
#include "qvdvr/sim_core.h"

namespace qvsim {

// True when a playback open block asks for a configuration export.
bool is_config_export_block(const void* block);
std::unique_ptr<ChannelHandler> make_config_export_handler();
// The upload channel's configuration-file form (form word 1); the firmware form is
// the upload channel's own.
std::unique_ptr<ChannelHandler> make_config_upload_handler();
// The whole file an upload block names (the device shares the caller's disk), its
// path read no further than the block's field; false when it cannot be read.
bool read_upload_file(const qvdvr_upload_block& block, Bytes* out);

}  // namespace qvsim

#endif  // QVSIM_CFGFILE_SIM_CORE_H
