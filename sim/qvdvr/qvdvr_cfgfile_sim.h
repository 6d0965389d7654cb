// Control of the stand-in engine's configuration files: what a device's configuration
// export sends (over the playback channel, record-file word 16) and what its upload
// channel (chan_upload, configuration form: word 272 = 1) takes.
//
// An export is accepted (end marker status 1), then the device's configuration file
// of that kind goes out in packets of 1076 bytes (total length, file number, data
// length, up to 1024 data bytes) at the device's pace, and an end marker with status
// 2 ends it. A refusing device sends status 0, a silent one nothing. A device with no
// file of that kind sends a generated text of 3000 bytes.
//
// An upload is accepted (parameter 1) or refused (2); control 0 then streams the file
// the block names from the caller's disk in chunks, reporting (total, sent) as
// parameter 0 (the total in the data word, the bytes sent in the length), and with
// parameter 3 at the end; the file then is the configuration a later export returns.
// A file it cannot take (missing or unreadable, or `fail_content` set) ends with
// parameter 4.
#ifndef QVDVR_CFGFILE_SIM_H
#define QVDVR_CFGFILE_SIM_H

#include <cstdint>
#include <string>
#include <vector>

#include "qvdvr/qvdvr_sim.h"

namespace qvsim {

struct ConfigExportPlan {
  int32_t pace_ms = 1;             // between packets
  bool refuse = false;             // end marker status 0
  bool silent = false;             // no answer at all
  bool end_without_status = false; // the first end marker carries no status word
  int32_t packet_length = 1076;    // bytes handed per data packet (1075, 1077: malformed)
  uint32_t data_length_word = 0;   // nonzero: this data length in every packet
  uint32_t chunk = 1024;           // data bytes per packet
  int32_t file_numbers[8] = {};    // file number of packet i (the last one repeats)
  int32_t file_number_count = 0;   // 0: every packet is file 0
  bool no_end = false;             // the export never ends
};
QVSIM_API void set_config_export_plan(DeviceId id, const ConfigExportPlan& plan);

struct ConfigImportPlan {
  bool refuse = false;
  bool silent = false;
  bool fail_content = false;  // ends with parameter 4
  int32_t pace_ms = 1;
  uint32_t chunk = 1024;
};
QVSIM_API void set_config_import_plan(DeviceId id, const ConfigImportPlan& plan);

// The device's configuration file of a kind (the generated one when none was set).
QVSIM_API void set_config_file(DeviceId id, uint32_t kind, const Bytes& data);
QVSIM_API Bytes config_file(DeviceId id, uint32_t kind);

// Every upload block a device took, in order.
struct ConfigUploadRecord {
  std::string path;
  uint32_t kind = 0, size = 0, form = 0;
};
QVSIM_API std::vector<ConfigUploadRecord> config_uploads(DeviceId id);
// Export requests a device was given: the kind of each.
QVSIM_API std::vector<uint32_t> config_exports(DeviceId id);

}  // namespace qvsim

#endif  // QVDVR_CFGFILE_SIM_H
