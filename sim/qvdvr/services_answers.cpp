// Answers of the stand-in for the session services: the sub-connections protocol-6
// devices lend (text requests 277 and 278), the network configuration block, the
// resolve server's query kind 100 and the record of DDNS lookups (see
// qvdvr_services_sim.h).
#include <arpa/inet.h>

#include <algorithm>

#include "common/byte_fields.h"
#include "qvdvr/qvdvr_services_sim.h"
#include "qvdvr/qvdvr_sim_config.h"
#include "qvdvr/sim_core.h"

namespace qvsim {

namespace {

constexpr uint32_t kSubConnOpen = 277;
constexpr uint32_t kSubConnClose = 278;
constexpr uint32_t kResolveKind = 100;
constexpr size_t kResolveReplySize = 160;
constexpr size_t kResolveAddressAt = 128;
constexpr size_t kResolveAddressSize = 32;

// Per device (ids are never reused, so entries of devices gone stay harmless).
struct ServiceDevice {
  SubConnLending lending;
  int32_t next_id = 0;  // 0: not started (first_id then)
  std::vector<int32_t> lent;
  int32_t lends = 0, returns = 0, bad_returns = 0;
  std::map<std::string, std::string> names;  // resolve server
};

// Under sim_mutex().
std::map<DeviceId, ServiceDevice>& service_devices() {
  static auto* m = new std::map<DeviceId, ServiceDevice>();
  return *m;
}

// Under sim_mutex().
std::vector<DdnsCall>& ddns_log() {
  static auto* v = new std::vector<DdnsCall>();
  return *v;
}

using qvbytes::put_text;
using qvbytes::put_u16;

// An IPv4 address in network byte order (its first byte first); 0 for a text that is
// none.
void put_address(Bytes& b, size_t at, const std::string& text) {
  if (at + 4 > b.size()) return;
  in_addr a{};
  if (inet_pton(AF_INET, text.c_str(), &a) != 1) return;
  std::memcpy(b.data() + at, &a.s_addr, 4);
}

// Requests 277 and 278 of a protocol-6 device with a number word. False leaves the
// request to the text channel's default answer.
bool answer_subconn(Channel& ch, const TextRequest& request) {
  if (!request.number_word) return false;  // the text form belongs to other users
  const uint32_t id = request.block.request_id;
  bool handled = false;
  int32_t status = -1;
  std::string text;
  ch.with_model([&](Model& m) {
    if (test_sets_text(m, id)) return;
    if (m.cfg.protocol_version < 6) return;
    handled = true;
    ServiceDevice& d = service_devices()[m.id];
    if (id == kSubConnOpen) {
      if (d.next_id == 0) d.next_id = d.lending.first_id;
      const int32_t lent = d.next_id++;
      d.lent.push_back(lent);
      d.lends++;
      const std::string address =
          d.lending.zero_address ? "0.0.0.0" : (d.lending.address.empty() ? m.cfg.address : d.lending.address);
      const int32_t port = d.lending.port != 0 ? d.lending.port : m.cfg.port + 1;
      text = "IP:" + address + "\r\nPort:" + std::to_string(port) + "\r\nConnectionID:" + std::to_string(lent) +
             "\r\n";
      status = 0;
    } else {
      const int32_t back = static_cast<int32_t>(request.number);
      auto it = std::find(d.lent.begin(), d.lent.end(), back);
      if (it != d.lent.end()) {
        d.lent.erase(it);
        d.returns++;
        status = 0;
      } else {
        d.bad_returns++;
        status = -1;
      }
    }
  });
  if (!handled) return false;
  answer_text(ch, request.block, status, text);
  return true;
}

// Query kind 100 of a resolve server: the name's address at offset 128 of 160 bytes.
bool answer_resolve(Channel& ch, const qvdvr_query_block& block, const Bytes& text) {
  const std::string name(text.begin(), text.end());
  bool found = false;
  std::string address;
  ch.with_model([&](Model& m) {
    auto d = service_devices().find(m.id);
    if (d == service_devices().end()) return;
    auto it = d->second.names.find(name);
    if (it == d->second.names.end()) return;
    found = true;
    address = it->second;
  });
  StoreEntry reply;
  if (found) {
    reply.data.assign(kResolveReplySize, 0);
    put_text(reply.data, kResolveAddressAt, address, kResolveAddressSize);
  }
  answer_query(ch, block, found ? &reply : nullptr);
  return true;
}

const bool kRegistered = [] {
  register_text_request(kSubConnOpen, answer_subconn);
  register_text_request(kSubConnClose, answer_subconn);
  register_query_kind(kResolveKind, answer_resolve);
  return true;
}();

}  // namespace

bool subconn_open_allowed(const Model& m, int32_t conn_id) {
  if (m.cfg.protocol_version < 6) return true;
  auto d = service_devices().find(m.id);
  if (d == service_devices().end()) return false;
  return std::find(d->second.lent.begin(), d->second.lent.end(), conn_id) != d->second.lent.end();
}

Bytes sim_net_config_block(const DeviceConfig& config, const NetCfgAddresses& a, uint32_t size) {
  Bytes b(size, 0);
  const std::string own = a.own.empty() ? config.address : a.own;
  put_address(b, 24, own);
  put_u16(b, 72, a.own_port != 0 ? a.own_port : config.port);
  const std::string first = a.mapped[0].empty() ? config.address : a.mapped[0];
  put_address(b, 76, first);
  put_u16(b, 80, a.mapped_port[0] != 0 ? a.mapped_port[0] : config.port);
  put_u16(b, 110, a.mapped_port[1]);
  put_address(b, 112, a.mapped[1]);
  put_u16(b, 118, a.mapped_port[2]);
  put_address(b, 120, a.mapped[2]);
  return b;
}

Bytes sim_net_config_default(const DeviceConfig& config) { return sim_net_config_block(config, NetCfgAddresses()); }

void set_net_config(DeviceId id, const NetCfgAddresses& addresses, uint32_t size) {
  seed_device_config(id);
  const DeviceConfig config = device_config(id);
  put_config(id, 2, 0, sim_net_config_block(config, addresses, size));
}

void set_subconn_lending(DeviceId id, const SubConnLending& lending) {
  std::lock_guard<std::mutex> lk(sim_mutex());
  ServiceDevice& d = service_devices()[id];
  d.lending = lending;
  d.next_id = 0;
}

std::vector<int32_t> lent_connections(DeviceId id) {
  std::lock_guard<std::mutex> lk(sim_mutex());
  auto d = service_devices().find(id);
  return d == service_devices().end() ? std::vector<int32_t>() : d->second.lent;
}

int32_t subconn_lends(DeviceId id) {
  std::lock_guard<std::mutex> lk(sim_mutex());
  auto d = service_devices().find(id);
  return d == service_devices().end() ? 0 : d->second.lends;
}

int32_t subconn_returns(DeviceId id) {
  std::lock_guard<std::mutex> lk(sim_mutex());
  auto d = service_devices().find(id);
  return d == service_devices().end() ? 0 : d->second.returns;
}

int32_t subconn_bad_returns(DeviceId id) {
  std::lock_guard<std::mutex> lk(sim_mutex());
  auto d = service_devices().find(id);
  return d == service_devices().end() ? 0 : d->second.bad_returns;
}

void add_resolve_entry_locked(DeviceId id, const std::string& name, const std::string& address) {
  service_devices()[id].names[name] = address;
}

void set_resolve_entry(DeviceId id, const std::string& name, const std::string& address) {
  std::lock_guard<std::mutex> lk(sim_mutex());
  add_resolve_entry_locked(id, name, address);
}

void record_ddns_call(const DdnsCall& call) { ddns_log().push_back(call); }

void clear_ddns_calls() { ddns_log().clear(); }

std::vector<DdnsCall> ddns_calls() {
  std::lock_guard<std::mutex> lk(sim_mutex());
  return ddns_log();
}

}  // namespace qvsim
