// The conversion of the engine's alarm reports (kind, bytes) into host messages
// (a QVNET_MSG_* command and its data), shared by the alarm channel and its tests.
//
// Every report is untrusted: lengths are checked against what each kind needs, text
// kinds are read from a NUL-terminated copy (the engine's buffer is never written),
// and counts are capped to the records that hold them.
#ifndef QV_ALARM_ALARM_CONVERT_H
#define QV_ALARM_ALARM_CONVERT_H

#include <cstdint>
#include <vector>

#include "engine/qvdvr.h"

// What the converter needs of the reporting device.
struct AlarmDeviceView {
  int32_t nAlarmIn = 0;   // get_alarm_in_count
  int32_t nChannels = 0;  // get_channel_count
  // Kinds 101 to 104 on devices of more than 16 inputs or channels: the group byte
  // of the report (-1 when none is known) and the device's state table of the kind
  // (QVDVR_ALARM_STATE_GROUPS words, or null when the device has none).
  int32_t nGroup = -1;
  uint32_t* pStateTable = nullptr;
};

struct AlarmMessage {
  int32_t nCommand = 0;
  std::vector<uint8_t> data;  // empty: a message without data
};

// The largest per-input or per-channel report: every bit of the state table.
constexpr int32_t kAlarmMaxGroupBytes = QVDVR_ALARM_STATE_GROUPS * 32;

// Converts one report. True with *out filled when the kind is known and the report
// passes its checks; false (the report is dropped) otherwise. For kinds 101 to 104
// on a large device the group's word of the state table is updated before the
// count is read, also when the report is then dropped for its count.
bool ConvertAlarmReport(int32_t kind, const uint8_t* data, int32_t length, const AlarmDeviceView& device,
                        AlarmMessage* out);

// Whether kinds 101 to 104 need the group byte and state table on this device.
inline bool AlarmUsesGroups(int32_t kind, const AlarmDeviceView& device) {
  return kind >= 101 && kind <= 104 && (device.nAlarmIn > 16 || device.nChannels > 16);
}

#endif  // QV_ALARM_ALARM_CONVERT_H
