// The stand-in's analytics devices: a device with an analytics type text and the
// analytics families' objects in its JSON store.
#include "qvdvr/iva_seeds.h"
#include "qvdvr/qvdvr_iva_sim.h"
#include "qvdvr/qvdvr_sim_json.h"
#include "qvdvr/sim_core.h"

namespace qvsim {

namespace {
std::vector<JsonSeedFn>& iva_list() {
  static auto* v = new std::vector<JsonSeedFn>();
  return *v;
}
}  // namespace

void register_iva_seed(JsonSeedFn fn) { iva_list().push_back(fn); }
const std::vector<JsonSeedFn>& iva_seeds() { return iva_list(); }

void seed_iva_store(DeviceId id, int32_t channels, int32_t alarm_inputs) {
  Model m;
  m.cfg.channels = channels;
  m.cfg.alarm_in = alarm_inputs;
  const JsonSeedSink sink = [id](const std::string& name, int32_t channel, const std::string& text) {
    json_put_config(id, name, text, channel);
  };
  for (JsonSeedFn fn : iva_seeds()) fn(m, sink);
}

DeviceId add_iva_device(const std::string& type_text, uint16_t port, int32_t channels, int32_t alarm_inputs) {
  DeviceConfig c;
  c.port = port;
  c.serial = "QVSIM-IVA-" + std::to_string(port);
  c.channels = channels;
  c.alarm_in = alarm_inputs;
  c.alarm_out = 2;
  Bytes text(type_text.begin(), type_text.end());
  text.push_back(0);
  c.attributes[12] = text;
  const DeviceId id = add_device(c);
  if (id != 0) seed_iva_store(id, channels, alarm_inputs);
  return id;
}

}  // namespace qvsim
