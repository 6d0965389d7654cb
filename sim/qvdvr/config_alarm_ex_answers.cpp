// The legacy alarm blocks 6 and 7 of the simulated devices (see
// qvdvr_alarm_cfg_ex_sim.h).
#include <algorithm>

#include "common/byte_fields.h"
#include "qvdvr/qvdvr_alarm_cfg_ex_sim.h"
#include "qvdvr/qvdvr_sim_config.h"
#include "qvdvr/sim_config_hooks.h"
#include "qvdvr/sim_core.h"

namespace qvsim {

namespace {

using qvbytes::put_u32;

size_t clamp_count(int32_t n) { return static_cast<size_t>(std::max(1, std::min(n, 32))); }

}  // namespace

DeviceConfig sim_alarm_ex_device(uint16_t port, int32_t channels, int32_t alarm_in, int32_t alarm_out,
                                 uint32_t protocol_version) {
  DeviceConfig c;
  c.port = port;
  c.serial = "QVSIM-ALARM-" + std::to_string(port);
  c.channels = channels;
  c.alarm_in = alarm_in;
  c.alarm_out = alarm_out;
  c.protocol_version = protocol_version;
  c.attributes[info_alarm_cfg_ext] = Bytes{1, 0, 0, 0};
  return c;
}

namespace {

// A legacy table of one entry per input or channel (1 to 32 of them): every byte of
// entry i first set from pattern(k, i), so that a set is seen to keep what it does
// not own, then the entry's fields by fields(entry, i).
template <typename Pattern, typename Fields>
Bytes seeded_table(int32_t count, size_t size, Pattern pattern, Fields fields) {
  const size_t n = clamp_count(count);
  Bytes out(n * size, 0);
  for (size_t i = 0; i < n; ++i) {
    Bytes e(size, 0);
    for (size_t k = 0; k < size; ++k) e[k] = pattern(k, i);
    fields(e, static_cast<uint32_t>(i));
    std::copy(e.begin(), e.end(), out.begin() + static_cast<long>(i * size));
  }
  return out;
}

}  // namespace

Bytes sim_legacy_block7(const DeviceConfig& c) {
  return seeded_table(
      c.alarm_in, 56, [](size_t k, size_t i) { return static_cast<uint8_t>(0xA0 + k + i); },
      [](Bytes& e, uint32_t s) {
        put_u32(e, 8, 0x00050003u << (s % 4));     // outputs, bits beyond 16 among them
        put_u32(e, 12, 0x80000001u | (1u << s));   // channels
        put_u32(e, 16, 500 + s);                   // value 1
        e[20] = static_cast<uint8_t>(s % 3);       // mode
        e[21] = static_cast<uint8_t>(0x30 + s);    // value 2
        e[22] = static_cast<uint8_t>(s % 2);       // action 5
        put_u32(e, 40, 0x2);
        put_u32(e, 44, 0x3);
        e[52] = 1;                                 // action 4
        e[53] = 0;                                 // action 3
        e[54] = static_cast<uint8_t>(s % 2 ? 0 : 1);  // action 0
      });
}

Bytes sim_legacy_block6(const DeviceConfig& c) {
  return seeded_table(
      c.channels, 112, [](size_t k, size_t i) { return static_cast<uint8_t>(0x11 * (k % 7) + i); },
      [](Bytes& e, uint32_t s) {
        put_u32(e, 8, 0x00000003u | (1u << (s % 32)));  // channels of the motion alarm
        put_u32(e, 12, 0xFFFF0005u);                    // outputs, bits beyond the device's among them
        put_u32(e, 16, 700 + s);                        // value 1
        for (size_t r = 0; r < 18; ++r) put_u32(e, 20 + r * 4, r == 0 ? 0xFFFFFFFFu : (5u << r));
        put_u32(e, 92, 0x00F10003u);                    // outputs of the second channel alarm
        put_u32(e, 96, 0x00FF0009u);                    // outputs of the first channel alarm
        e[100] = static_cast<uint8_t>(40 + s);          // sensitivity
        e[103] = 1;
        e[104] = 0;
        e[105] = 1;
        e[106] = static_cast<uint8_t>(s % 2);
      });
}

// Under sim_mutex(): the legacy blocks of a device of protocol version 2 or less,
// once; blocks already there stay.
void seed_alarm_ex_records(Model& m) {
  if (m.cfg.protocol_version > 2) return;
  put_absent(m, kSimKindConfig, 6, 0, sim_legacy_block6(m.cfg));
  put_absent(m, kSimKindConfig, 7, 0, sim_legacy_block7(m.cfg));
}

}  // namespace qvsim
