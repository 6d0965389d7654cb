// The analytics families' seeds: each file registers a function that puts its
// objects for a device's counts. They run for the default device (as JSON seeds)
// and for every analytics device added with add_iva_device.
#ifndef QVSIM_IVA_SEEDS_H
#define QVSIM_IVA_SEEDS_H

#include <string>
#include <vector>

#include "qvdvr/json_seeds.h"

namespace qvsim {

void register_iva_seed(JsonSeedFn fn);
// The registered functions, in registration order.
const std::vector<JsonSeedFn>& iva_seeds();

struct IvaSeedRegistrar {
  explicit IvaSeedRegistrar(JsonSeedFn fn) {
    register_json_seed(fn);
    register_iva_seed(fn);
  }
};
#define QVSIM_IVA_SEED(fn) static ::qvsim::IvaSeedRegistrar qvsim_iva_seed_registrar_##fn(&fn)

// Helpers of the seed texts.
inline int32_t seed_channels(const Model& m) { return m.cfg.channels < 0 ? 0 : (m.cfg.channels > 32 ? 32 : m.cfg.channels); }
// "[a0,a1,...]" of n entries from f(i).
template <class F>
std::string seed_array(int32_t n, F f) {
  std::string s = "[";
  for (int32_t i = 0; i < n; ++i) {
    if (i) s += ",";
    s += f(i);
  }
  return s + "]";
}
// A polygon packed as the devices do: x in the upper 16 bits, y in the lower.
inline std::string seed_point(uint32_t x, uint32_t y) { return std::to_string((x << 16) | (y & 0xFFFFu)); }

}  // namespace qvsim

#endif  // QVSIM_IVA_SEEDS_H
