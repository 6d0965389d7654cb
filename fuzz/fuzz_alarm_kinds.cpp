// The alarm-kind converter: any kind, bytes and group byte, on small and large
// devices; every message it yields has the size its kind promises.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "alarm/alarm_convert.h"
#include "qvnetsdk.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 6) return 0;
  // [kind: 2 bytes] [group] [device shape] [inputs] [channels] [bytes...]
  const int32_t kind = static_cast<int32_t>(data[0] | (data[1] << 8)) - 8;
  AlarmDeviceView view;
  view.nGroup = data[2];
  const uint8_t shape = data[3];
  view.nAlarmIn = (shape & 1) ? data[4] * 8 : data[4] % 17;
  view.nChannels = (shape & 2) ? data[5] * 8 : data[5] % 17;
  uint32_t table[QVDVR_ALARM_STATE_GROUPS] = {};
  view.pStateTable = (shape & 4) ? nullptr : table;
  // The report's bytes in a buffer of their own, so any read past them is caught.
  std::vector<uint8_t> bytes(data + 6, data + size);
  const uint8_t* report = bytes.empty() ? nullptr : bytes.data();
  const int32_t length = (shape & 8) ? -1 : static_cast<int32_t>(bytes.size());
  AlarmMessage out;
  if (!ConvertAlarmReport(kind, report, length, view, &out)) return 0;
  const size_t n = out.data.size();
  switch (out.nCommand) {
    case QVNET_MSG_ALARM_210E: if (n != 164) abort(); break;
    case QVNET_MSG_FIBER_STATE: if (n != 260) abort(); break;
    case QVNET_MSG_DSP_STATE: if (n != 40) abort(); break;
    case QVNET_MSG_AUDIO_ALARM: if (n != 8580) abort(); break;
    case QVNET_MSG_CHANNEL_LIST:
      if (n % 16 != 0 || n / 16 > static_cast<size_t>(view.nChannels)) abort();
      break;
    case QVNET_MSG_ALARM_INPUT: case QVNET_MSG_ALARM_2102: case QVNET_MSG_ALARM_2103: case QVNET_MSG_ALARM_2104:
      if (n > static_cast<size_t>(kAlarmMaxGroupBytes)) abort();
      break;
    default: break;
  }
  return 0;
}
