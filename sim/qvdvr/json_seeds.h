// The objects a simulated device's JSON configuration store starts with. A file that
// answers a further family of configurations registers a seed function:
//
//   namespace {
//   void seed_wireless(const qvsim::Model& m, const qvsim::JsonSeedSink& put) {
//     put("WIFI_ENABLE", -1, "{\"nCmd\":1,\"nSize\":8}");
//   }
//   QVSIM_JSON_SEED(seed_wireless);
//   }  // namespace
//
// Seeds run, under the stand-in's lock, when the default device's store is first used
// (after every reset); devices added later start empty. Channel -1 is device-wide.
#ifndef QVSIM_JSON_SEEDS_H
#define QVSIM_JSON_SEEDS_H

#include <functional>
#include <string>

#include "qvdvr/sim_core.h"

namespace qvsim {

using JsonSeedSink = std::function<void(const std::string& name, int32_t channel, const std::string& object_text)>;
using JsonSeedFn = void (*)(const Model& device, const JsonSeedSink& put);

void register_json_seed(JsonSeedFn fn);

struct JsonSeedRegistrar {
  explicit JsonSeedRegistrar(JsonSeedFn fn) { register_json_seed(fn); }
};
#define QVSIM_JSON_SEED(fn) static ::qvsim::JsonSeedRegistrar qvsim_json_seed_registrar_##fn(&fn)

}  // namespace qvsim

#endif  // QVSIM_JSON_SEEDS_H
