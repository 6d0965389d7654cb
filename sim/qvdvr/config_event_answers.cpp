// The event configuration answers of the simulated devices (see
// qvdvr_event_cfg_sim.h).
#include <algorithm>

#include "common/byte_fields.h"
#include "qvdvr/qvdvr_alarm_cfg_sim.h"
#include "qvdvr/qvdvr_event_cfg_sim.h"
#include "qvdvr/qvdvr_sim_config.h"
#include "qvdvr/sim_config_hooks.h"
#include "qvdvr/sim_core.h"

namespace qvsim {

namespace {

using qvbytes::put_u32;

// Entries of a word and a handler, the word telling the block and the entry apart.
Bytes entries(uint32_t type, size_t count, bool large) {
  const size_t size = large ? 380 : 252;
  Bytes out(count * size, 0);
  for (size_t i = 0; i < count; ++i) {
    // Type 258, entry 3 gives 25803. The handlers alone would not tell the blocks apart, because
    // their seeds overlap: entry 1 of 257 and entry 0 of 258 both use 18.
    put_u32(out, i * size, type * 100 + static_cast<uint32_t>(i));
    const Bytes h = sim_alarm_handler(large, static_cast<uint32_t>(type - 240 + i));
    std::copy(h.begin(), h.end(), out.begin() + static_cast<long>(i * size + 4));
  }
  return out;
}

}  // namespace

// Only type 245 uses the index, and only 259 and 260 follow the device's layout; an unlisted type
// gives an empty block.
Bytes sim_event_block(const DeviceConfig& config, uint32_t type, uint32_t index) {
  switch (type) {
    case 257:
    case 258: return entries(type, 16, true);
    case 259: return entries(type, 1, sim_alarm_large_layout(config));
    case 260: return entries(type, 4, sim_alarm_large_layout(config));
    case 245: {
      // 48 head bytes and eight slots of 384 would be 3120; the last slot ends with its 376-byte
      // handler, 8 bytes earlier, which is why the fill below checks the block's size.
      Bytes b(3112, 0);
      put_u32(b, 0, 0x2450 + index);
      put_u32(b, 4, 0x100 + index);
      for (size_t k = 8; k < 48; ++k) b[k] = static_cast<uint8_t>(k + index);
      for (size_t slot = 0; slot < 8; ++slot) {
        // Eight seeds per index keep them distinct: index 2, slot 3 gives 19.
        const Bytes h = sim_alarm_handler(true, static_cast<uint32_t>(index * 8 + slot));
        std::copy(h.begin(), h.end(), b.begin() + static_cast<long>(48 + slot * 384));
        // The slot's bytes past its handler, which no record carries.
        for (size_t k = 376; k < 384 && 48 + slot * 384 + k < b.size(); ++k) b[48 + slot * 384 + k] = 0x5C;
      }
      return b;
    }
    default: return Bytes();
  }
}

void seed_event_records(Model& m) {
  for (uint32_t type : {257u, 258u, 259u, 260u})
    put_absent(m, kSimKindConfig, type, 0, sim_event_block(m.cfg, type, 0));
  for (uint32_t index = 0; index < 8; ++index) {
    put_absent(m, kSimKindConfig, 245, index, sim_event_block(m.cfg, 245, index));
    // The key holds the kind in its high half and a one-based number in its low half, while the
    // schedule itself carries the zero-based source: index 0 is stored under 0xB0001.
    put_absent(m, kSimKindConfig, 125, (11u << 16) | (index + 1), sim_alarm_schedule(11, index));
  }
  for (uint32_t kind : {14u, 15u})
    for (uint32_t i = 0; i < 16; ++i)
      put_absent(m, kSimKindConfig, 125, (kind << 16) | (i + 1), sim_alarm_schedule(kind, i));
}

}  // namespace qvsim
