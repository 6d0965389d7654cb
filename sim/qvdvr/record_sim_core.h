// Inner state of the stand-in's recording device, shared by its record query and
// playback files.
#ifndef QVSIM_RECORD_SIM_CORE_H
#define QVSIM_RECORD_SIM_CORE_H

#include <deque>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "media/record_blocks.h"
#include "qvdvr/qvdvr_record_sim.h"
#include "qvnetsdk.h"

namespace qvsim {

struct IvaRecords {
  uint32_t item_size = 300;
  std::vector<Bytes> items;
};

struct RecordDevice {
  std::map<int32_t, std::vector<RecordEntry>> channels;  // sorted by start
  bool index_set = false;  // set or generated (the default device generates its own)
  int32_t page_size = 16;
  int32_t form = 0;  // system information 25: 0, 1, or -1 (fails)
  std::vector<RecordQueryRecord> queries;
  std::deque<std::pair<Bytes, bool>> scripted;
  std::map<int32_t, IvaRecords> iva;
  std::set<int32_t> picture_channels;
  std::map<int32_t, std::vector<Bytes>> pictures;
  std::vector<IvaQueryRecord> iva_queries;
  PlaybackPace pace;
  PlaybackFault fault = PlaybackFault::kNone;
};

// Under sim_mutex() (ids are never reused, so entries of devices gone stay harmless).
std::map<DeviceId, RecordDevice>& record_devices();
// Under sim_mutex(): the device's recordings; the default device generates two days of
// them up to its clock when nothing was set.
RecordDevice& recording_device(DeviceId id);

uint32_t load_u32(const uint8_t* p);
int64_t days_from_civil(int64_t y, int64_t m, int64_t d);
int64_t to_epoch(const RecordTime& t);
RecordTime from_epoch(int64_t seconds);
uint32_t pack(const RecordTime& t);
// The entry the device hands out for a recording.
QVNET_RECORDFILE_INFO to_info(const RecordEntry& e);
// Under sim_mutex(): the recording an entry handed back names, or null.
const RecordEntry* find_recording(DeviceId id, const QVNET_RECORDFILE_INFO& info);

// Stored analytics alarms (channel_iva_download.cpp). Under sim_mutex(): true when
// the device's stored alarms answer this analytics query (the reply, or a failure).
bool stored_alarm_answer(DeviceId id, const IvaRecordQueryBlock& block, Bytes* reply, bool* failure);
// Not under sim_mutex(): the handler of a playback block that downloads a stored
// alarm's item, or null.
class ChannelHandler;
std::unique_ptr<ChannelHandler> stored_item_handler(DeviceId id, const void* block);

}  // namespace qvsim

#endif  // QVSIM_RECORD_SIM_CORE_H
