// Arbitrary device bytes through the entry-to-record conversions of every member of
// commands 57 to 63 (current entries, legacy blocks 6 and 7, the handler block alone,
// the motion grid reply), with arbitrary device counts, then encoded back into an
// entry of exactly the length the device sent: nothing may read past the input or
// write past the entry or the record, and the results stay within their bounds.
#include <cstdint>
#include <cstring>
#include <vector>

#include "control/dev_config_ex_alarm.h"

namespace {

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

void CheckHandler(const QVNET_ALARM_HANDLER_EX& h, const alarmex::Fill& fill) {
  Check((h.dwActions & ~0x1FFFu) == 0);
  for (uint32_t j = 0; j < 32; ++j) {
    const bool channel = j < fill.channels, output = j < fill.outputs;
    Check(h.byChannels1[j] <= (channel ? 1 : 0) && h.byChannels2[j] <= (channel ? 1 : 0) &&
          h.byChannels3[j] <= (channel ? 1 : 0));
    Check(h.byOutputs1[j] <= 1 && h.byOutputs2[j] <= (output ? 1 : 0));
  }
  for (uint32_t p = 16; p < 32; ++p) Check(h.stPairs[p].dwFirst == 0 && h.stPairs[p].dwSecond == 0);
  for (uint8_t b : h.reserved) Check(b == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  size_t count = 0;
  const alarmex::Member* members = alarmex::Members(&count);
  const alarmex::Member& m = members[data[0] % count];
  const alarmex::Fill fill{static_cast<uint32_t>(data[1] % 40) > 32 ? 32u : data[1] % 40u,
                           static_cast<uint32_t>(data[2] % 40) > 32 ? 32u : data[2] % 40u};
  const bool legacy = (data[0] & 0x80) != 0;
  std::vector<uint8_t> entry(data + 3, data + size);  // exactly the device's length
  std::vector<uint8_t> record(m.recordSize, 0);

  // The grid of a type-14 reply made of the first 16 bytes, as the device might send.
  alarmex::Grid grid{alarmex::kGridRowsDefault, alarmex::kGridColumnsDefault};
  if (entry.size() >= 16) grid = alarmex::GridOfReply(0, entry.data(), 16, legacy ? alarmex::kLegacyGridRows : 32);
  Check(grid.rows <= 32 && grid.columns <= 32);

  if (!legacy) {
    if (alarmex::DecodeEntry(m, entry.data(), entry.size(), fill, &grid, record.data(), record.size())) {
      CheckHandler(*reinterpret_cast<const QVNET_ALARM_HANDLER_EX*>(record.data() + m.recHandler), fill);
      std::vector<uint8_t> back = entry;
      Check(alarmex::EncodeEntry(m, record.data(), record.size(), fill, back.data(), back.size()));
    }
    // The handler block on its own, at any offset of the input.
    QVNET_ALARM_HANDLER_EX h;
    std::memset(&h, 0, sizeof h);
    if (alarmex::DecodeHandler(entry.data(), entry.size(), m.supportedType, fill, &h)) {
      CheckHandler(h, fill);
      std::vector<uint8_t> back = entry;
      Check(alarmex::EncodeHandler(h, fill, back.data(), back.size()));
    }
    return 0;
  }
  if (m.legacy == alarmex::Legacy::kBlock7) {
    if (alarmex::DecodeBlock7(entry.data(), entry.size(), data[1], record.data(), record.size())) {
      std::vector<uint8_t> back = entry;
      Check(alarmex::EncodeBlock7(record.data(), record.size(), back.data(), back.size()));
    }
  } else if (alarmex::DecodeBlock6(m, entry.data(), entry.size(), fill, &grid, record.data(), record.size())) {
    const QVNET_DEV_MOTION_CFG* motion = reinterpret_cast<const QVNET_DEV_MOTION_CFG*>(record.data());
    if (m.code == 59) Check(motion->wGridRows <= alarmex::kLegacyGridRows && motion->wGridColumns <= 32);
    std::vector<uint8_t> back = entry;
    Check(alarmex::EncodeBlock6(m, record.data(), record.size(), fill, back.data(), back.size()));
  }
  return 0;
}
