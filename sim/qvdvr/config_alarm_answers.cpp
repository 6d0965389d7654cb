// The alarm configuration answers of the simulated devices (see
// qvdvr_alarm_cfg_sim.h).
#include <algorithm>
#include <string>

#include "common/byte_fields.h"
#include "qvdvr/qvdvr_alarm_cfg_sim.h"
#include "qvdvr/qvdvr_sim_config.h"
#include "qvdvr/sim_config_hooks.h"
#include "qvdvr/sim_core.h"

namespace qvsim {

namespace {

using qvbytes::put_u32;

// Head bytes of a block type.
size_t head_of(uint32_t type) {
  switch (type) {
    case 246: return 136;
    case 248:
    case 249:
    case 250:
    case 252: return 4;
    default: return 8;
  }
}

// Sources of a block type.
size_t sources_of(const DeviceConfig& c, uint32_t type) {
  const size_t channels = static_cast<size_t>(std::max(1, std::min(c.channels, 32)));
  switch (type) {
    case 243: return static_cast<size_t>(std::max(1, std::min(c.alarm_in, 32)));
    case 244: return 16;
    case 246:
    case 247:
    case 248: return channels;
    default: return 1;
  }
}

}  // namespace

bool sim_alarm_large_layout(const DeviceConfig& c) {
  if (c.channels > 16) return true;
  auto it = c.attributes.find(info_alarm_cfg_ext);
  return it != c.attributes.end() && !it->second.empty() && it->second[0] == 1;
}

Bytes sim_alarm_handler(bool large, uint32_t seed) {
  Bytes b(large ? 376 : 248, 0);
  const size_t base = large ? 280 : 152;  // the enable words after the pairs
  put_u32(b, 0, 0x80000005u ^ (seed << 8));  // dwMask32A, a high bit among them
  put_u32(b, 4, 1000 + seed);                // dwWordA
  put_u32(b, 8, 0x00030000u | seed);         // dwMask32B
  put_u32(b, 12, 0x00000101u);               // dwMask32C
  put_u32(b, 16, 0x8001u);                   // dwMask16A
  put_u32(b, 20, 20 + seed);                 // dwWordB
  const size_t pairs = large ? 32 : 16;
  for (size_t p = 0; p < pairs; ++p) {
    put_u32(b, 24 + p * 8, static_cast<uint32_t>(p + 1));
    put_u32(b, 24 + p * 8 + 4, static_cast<uint32_t>(seed * 100 + p));
  }
  // Actions on: bit 0 (record), bit 1 (alarm out) and, per source, bit 4 or 12; one
  // enable word holds 7, as some devices write it.
  put_u32(b, base + 28, 1);                        // dwActionBit0
  put_u32(b, base + 0, 7);                         // dwActionBit1
  put_u32(b, base + (seed % 2 ? 4 : 84), 1);       // dwActionBit4 or dwActionBit12
  put_u32(b, base + 48, 30 + seed);                // dwWordC
  put_u32(b, base + 52, 0x41);                     // dwByteA
  put_u32(b, base + 56, 0x42);                     // dwByteB
  put_u32(b, base + 60, 60 + seed);                // dwWordD
  put_u32(b, base + 64, 0x43);                     // dwByteC
  put_u32(b, base + 68, 0x0F0Fu);                  // dwMask16B
  b[base + 72] = 0x44;                             // byByteD
  b[base + 73] = 0x45;                             // byByteE
  put_u32(b, base + 76, 0xE0 + seed);              // dwWordE
  return b;
}

Bytes sim_alarm_block(const DeviceConfig& c, uint32_t type) {
  const bool large = sim_alarm_large_layout(c);
  const size_t head = head_of(type), body = large ? 376 : 248, size = head + body;
  const size_t n = sources_of(c, type);
  Bytes out(n * size, 0);
  for (size_t i = 0; i < n; ++i) {
    uint8_t* block = out.data() + i * size;
    Bytes entry(size, 0);
    put_u32(entry, 0, static_cast<uint32_t>(type - 240 + i));
    if (head >= 8) put_u32(entry, 4, static_cast<uint32_t>(0x10 + i));
    if (type == 246) {
      put_u32(entry, 4, 0x1234);
      // Rows 0 to 17 of a 22-column grid: a diagonal band, and every cell of row 0.
      for (size_t r = 0; r < 18; ++r) put_u32(entry, 8 + r * 4, r == 0 ? 0x3FFFFFu : (7u << r));
    }
    const Bytes h = sim_alarm_handler(large, static_cast<uint32_t>(i + (type - 243) * 3));
    std::copy(h.begin(), h.end(), entry.begin() + static_cast<long>(head));
    std::copy(entry.begin(), entry.end(), block);
  }
  return out;
}

Bytes sim_alarm_schedule(uint32_t kind, uint32_t source) {
  Bytes b(1180, 0);
  put_u32(b, 0, source);
  for (size_t d = 0; d < 7; ++d) {
    const size_t at = 4 + d * 168;
    put_u32(b, at, 1 + kind);                                     // dwFlags
    put_u32(b, at + 4, static_cast<uint32_t>(8 + d % 2));         // begin hour
    put_u32(b, at + 8, source % 60);                              // begin minute
    put_u32(b, at + 16, 18);                                      // end hour
    put_u32(b, at + 20, 30);                                      // end minute
    put_u32(b, at + 28 + 4, 20);                                  // section 1: 20:00 to 23:59
    put_u32(b, at + 28 + 16, 23);
    put_u32(b, at + 28 + 20, 59);
  }
  return b;
}

// Under sim_mutex(): the alarm answers of a device, once; blocks already there stay.
void seed_alarm_records(Model& m) {
  for (uint32_t type : {243u, 244u, 246u, 247u, 248u, 249u, 250u, 251u, 252u, 256u})
    put_absent(m, kSimKindConfig, type, 0, sim_alarm_block(m.cfg, type));
  for (uint32_t kind = 2; kind <= 6; ++kind)
    for (uint32_t i = 0; i < 32; ++i)
      put_absent(m, kSimKindConfig, 125, (kind << 16) | (i + 1), sim_alarm_schedule(kind, i));
  // Block 255: four audio-detection entries of three words and a large handler.
  Bytes audio(4 * 388, 0);
  for (uint32_t i = 0; i < 4; ++i) {
    for (uint32_t w = 0; w < 3; ++w) put_u32(audio, i * 388 + w * 4, 0x100 * (i + 1) + w);
    const Bytes h = sim_alarm_handler(true, 40 + i);
    std::copy(h.begin(), h.end(), audio.begin() + static_cast<long>(i * 388 + 12));
  }
  put_absent(m, kSimKindConfig, 255, 0, audio);
  // Command 25: four alarm inputs, lists of three and two items.
  const std::string counts = "1::4::3::2";
  put_absent(m, kSimKindSysInfo, 27, 0, Bytes(counts.begin(), counts.end()));
  for (uint32_t index = 1; index <= 2; ++index) {
    Bytes items((index == 1 ? 3 : 2) * 160, 0);
    for (size_t i = 0; i < items.size() / 160; ++i) {
      const std::string a = "list" + std::to_string(index) + " item " + std::to_string(i + 1);
      const std::string b = "source " + std::to_string(index * 10 + i);
      std::copy(a.begin(), a.end(), items.begin() + static_cast<long>(i * 160));
      std::copy(b.begin(), b.end(), items.begin() + static_cast<long>(i * 160 + 64));
      for (size_t k = 128; k < 160; ++k) items[i * 160 + k] = static_cast<uint8_t>(k + i);  // kept
    }
    put_absent(m, kSimKindConfig, 134, index, items);
  }
  Bytes sources(4 * 660, 0);
  for (uint32_t i = 0; i < 4; ++i) {
    Bytes e(660, 0);
    const std::string second = "zone " + std::to_string(i + 1), first = "input " + std::to_string(i + 1);
    std::copy(second.begin(), second.end(), e.begin());
    put_u32(e, 64, 0x64 + i);
    for (size_t k = 68; k < 196; ++k) e[k] = static_cast<uint8_t>(k ^ i);  // kept
    put_u32(e, 196, 0xC4 + i);
    put_u32(e, 200, 0xC8 + i);
    std::copy(first.begin(), first.end(), e.begin() + 204);
    put_u32(e, 268, 0x10C + i);
    for (uint32_t w = 0; w < 3; ++w) put_u32(e, 272 + w * 4, 0x110 + w + i);
    const Bytes h = sim_alarm_handler(true, 60 + i);
    std::copy(h.begin(), h.end(), e.begin() + 284);
    std::copy(e.begin(), e.end(), sources.begin() + static_cast<long>(i * 660));
  }
  put_absent(m, kSimKindConfig, 254, 0, sources);
  for (uint32_t i = 0; i < 16; ++i)
    put_absent(m, kSimKindConfig, 125, (13u << 16) | (i + 1), sim_alarm_schedule(13, i));
  Bytes grid(16, 0);
  put_u32(grid, 0, 1);
  put_u32(grid, 4, 22);
  put_u32(grid, 8, 18);
  put_absent(m, kSimKindSysInfo, 14, 0, grid);
}

}  // namespace qvsim
