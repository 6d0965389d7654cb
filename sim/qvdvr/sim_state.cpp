// Engine-wide state of the stand-in and its control API.
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>

#include "common/byte_fields.h"
#include "qvdvr/rules_device.h"
#include "qvdvr/p2p_sim.h"
#include "qvdvr/reg_listen.h"
#include "qvdvr/sim_core.h"

namespace qvsim {

// The analytics alarm device of QVSIM_IVA_ALARM_PORT (channel_iva_alarm.cpp).
void add_env_iva_alarm_device(EngineState& e);

namespace {

// Upper bound on the closed channels that retire_channel keeps alive, so that find_closed_channel
// can still tell a closed handle from one it does not know.
constexpr size_t kClosedRing = 4096;

// A variable that is set but empty counts as unset and gives the fallback.
std::string env_or(const char* name, const char* fallback) {
  const char* v = std::getenv(name);
  return (v && *v) ? std::string(v) : std::string(fallback);
}

using qvbytes::put_u32;
using qvbytes::text_field;

}  // namespace

// The whole text must be a decimal number within lo..hi; anything else gives the fallback and is
// not clamped. With the range 0..1, "1" gives 1, while "2" and "1x" both give the fallback. The
// end pointer also catches text without digits, since strtol then leaves it at the start.
int32_t env_int(const char* name, int32_t fallback, int32_t lo, int32_t hi) {
  const char* v = std::getenv(name);
  if (!v || !*v) return fallback;
  char* end = nullptr;
  long n = std::strtol(v, &end, 10);
  if (*end != '\0' || n < lo || n > hi) return fallback;
  return static_cast<int32_t>(n);
}

// Takes no lock itself, so the caller has to hold sim_mutex. Null means that the variable is
// unset, unusable or 0, and then nothing was added and no id was used. The returned pointer is
// owned by e.models.
Model* add_env_device(EngineState& e, const char* port_variable, const std::string& serial,
                      const std::function<void(DeviceConfig&)>& configure) {
  const int32_t port = env_int(port_variable, 0, 0, 65535);
  if (port <= 0) return nullptr;
  auto m = std::make_unique<Model>();
  m->id = e.next_id++;
  m->cfg.port = static_cast<uint16_t>(port);
  m->cfg.user = e.default_user;
  m->cfg.password = e.default_password;
  m->cfg.serial = serial;
  // Has to run before seed_model, which copies configuration values into the block store; a later
  // change to cfg would not reach those blocks.
  if (configure) configure(m->cfg);
  seed_model(*m);
  Model* added = m.get();
  e.models[added->id] = std::move(m);
  return added;
}

namespace {

// Under the lock: the default device, created from the stand-in's settings.
void create_default_device(EngineState& e) {
  auto m = std::make_unique<Model>();
  m->id = e.next_id++;
  m->cfg.user = e.default_user;
  m->cfg.password = e.default_password;
  // Like a device in the field, the default device may send heartbeats on its own.
  m->heartbeat_period_ms = env_int("QVSIM_DEFAULT_HEARTBEAT_MS", 0, 0, 3600000);
  // The large alarm layout when QVSIM_DEFAULT_ALARM_EXT is 1 (qvdvr_alarm_cfg_ex_sim.h).
  if (env_int("QVSIM_DEFAULT_ALARM_EXT", 0, 0, 1) == 1) m->cfg.attributes[info_alarm_cfg_ext] = Bytes{1, 0, 0, 0};
  seed_model(*m);
  // A JSON-RPC analytics device too when QVSIM_DEFAULT_RULES is 1 (qvdvr_rules_sim.h).
  if (env_int("QVSIM_DEFAULT_RULES", 0, 0, 1) == 1) seed_rules_model(*m, m->cfg.channels);
  // Accounts when QVSIM_DEFAULT_ACCOUNTS is 1: four rights, of which the device's user
  // holds all but "Shutdown".
  if (env_int("QVSIM_DEFAULT_ACCOUNTS", 0, 0, 1) == 1) {
    // Records are joined by "&&" and their fields by ":". The list "1,2,3" in the record of the
    // device's user below refers to the numbers that open the records here, which is how right 4
    // is left out.
    m->user_lists[1] = "1:Monitor:live view&&2:Replay:playback&&3:Config:settings&&4:Shutdown:power";
    m->user_lists[5] = "1:admin:1,2,3,4:administrators";
    m->user_lists[9] = "1:" + m->cfg.user + ":" + m->cfg.password + ":1:1,2,3:the device's user&&2:guest:guest:1:1:";
  }
  e.default_id = m->id;
  // Copied now because m is null after the move below, while the resolve entry still needs both
  // values.
  const std::string serial = m->cfg.serial;
  const std::string address = m->cfg.address;
  e.models[m->id] = std::move(m);
  // A resolve server beside it when QVSIM_RESOLVE_PORT names a port: it takes the
  // login without user and password and knows the default device by its serial.
  if (Model* r = add_env_device(e, "QVSIM_RESOLVE_PORT", "QVSIM-RESOLVE", [](DeviceConfig& c) {
        c.user.clear();
        c.password.clear();
      }))
    add_resolve_entry_locked(r->id, serial, address);
  // A TV-wall decoder beside it when QVSIM_DECODER_PORT names a port.
  if (Model* d = add_env_device(e, "QVSIM_DECODER_PORT", "QVSIM-TVWALL", [](DeviceConfig& c) {
        // With 0 disks seed_model still stores the 144-byte head of the disk list, with a count of
        // 0 and no entries.
        c.channels = 0;
        c.disks = 0;
      }))
    mark_decoder(*d);
  add_env_iva_alarm_device(e);
}

// The state is built once, on the first call, and the language makes other threads wait for it.
// Code run from this initialiser has to work on the state passed to it: a call to engine_state()
// from there would enter the initialisation of the same static again, which is undefined.
EngineState& init_state() {
  static EngineState* e = [] {
    auto* s = new EngineState();  // never destroyed: engine threads may outlive main
    s->default_user = env_or("QVSIM_DEFAULT_USER", "admin");
    s->default_password = env_or("QVSIM_DEFAULT_PASSWORD", "admin");
    create_default_device(*s);
    return s;
  }();
  return *e;
}

// Goes by logged_in, not by released. It walks the session table without locking, so the caller
// has to hold sim_mutex.
std::vector<std::shared_ptr<Session>> live_sessions_of(DeviceId id) {
  std::vector<std::shared_ptr<Session>> out;
  for (auto& kv : engine_state().sessions)
    if (kv.second->device == id && kv.second->logged_in) out.push_back(kv.second);
  return out;
}

}  // namespace

// Allocated and never freed, so that a thread still running after main can lock it. It is not
// recursive: a function that locks it must not be called by a thread that already holds it, which
// is why some operations come in pairs, such as violation and report_violation.
std::mutex& sim_mutex() {
  static std::mutex* m = new std::mutex();
  return *m;
}

EngineState& engine_state() { return init_state(); }

// Also finds devices marked as removed, because removal only sets a flag; a caller to whom that
// matters has to check it. The table owns the model, and reset() destroys it.
Model* find_model(DeviceId id) {
  auto& e = engine_state();
  auto it = e.models.find(id);
  return it == e.models.end() ? nullptr : it->second.get();
}

// For callers that already hold sim_mutex; report_violation is the form that takes the lock. The
// text goes to stderr at once and is also kept for violations().
void violation(const std::string& what) {
  std::fprintf(stderr, "qvdvr stand-in: contract violation: %s\n", what.c_str());
  engine_state().violations.push_back(what);
}

void report_violation(const std::string& what) {
  std::lock_guard<std::mutex> lk(sim_mutex());
  violation(what);
}

namespace {
// Waited on together with sim_mutex, which guards the call counts, and never freed, like that
// mutex.
std::condition_variable& calls_cv() {
  static auto* cv = new std::condition_variable();
  return *cv;
}
}  // namespace

// The caller holds sim_mutex. All waiters are woken because each may wait for another member or
// another count; each checks its own condition again.
void count_call(const char* member) {
  engine_state().counters.calls[member]++;
  calls_cv().notify_all();
}

void report_call(const char* member) {
  std::lock_guard<std::mutex> lk(sim_mutex());
  count_call(member);
}

// The vector grows to 4096 entries and is then overwritten in a circle. closed_next is still 0
// when it fills up, so the 4097th channel replaces slot 0, the oldest, and closed_next becomes 1;
// after slot 4095 it returns to 0.
void retire_channel(const std::shared_ptr<Channel>& ch) {
  auto& e = engine_state();
  if (e.closed_ring.size() < kClosedRing) {
    e.closed_ring.push_back(ch);
  } else {
    e.closed_ring[e.closed_next] = ch;  // the oldest kept object goes now
    e.closed_next = (e.closed_next + 1) % kClosedRing;
  }
}

// The handle is only compared, never dereferenced, so a pointer to an object long gone may be
// passed. The kept channel is cast to the handle type first, so that like addresses are compared.
// Both the ring and the channels kept by the last reset are searched; null means neither holds it.
Channel* find_closed_channel(qvdvr_chan* ch) {
  auto& e = engine_state();
  for (auto& c : e.closed_ring)
    if (static_cast<qvdvr_chan*>(c.get()) == ch) return c.get();
  for (auto& c : e.old_channels)
    if (static_cast<qvdvr_chan*>(c.get()) == ch) return c.get();
  return nullptr;
}

// Fills the store from cfg under kind 10, index 0, the same keys put_sysinfo writes, so a later
// put_sysinfo replaces a seeded block. cfg has to be complete before the call.
void seed_model(Model& m) {
  const DeviceConfig& c = m.cfg;
  // Subtype 1: device attributes.
  Bytes attrs(32, 0);
  attrs[4] = static_cast<uint8_t>(c.alarm_in);
  attrs[5] = static_cast<uint8_t>(c.alarm_out);
  // Low byte first, unlike the player code below: version 0x0102 is stored as 02 01, player code
  // 0x010203 as 01 02 03.
  attrs[12] = static_cast<uint8_t>(c.protocol_version);
  attrs[13] = static_cast<uint8_t>(c.protocol_version >> 8);
  attrs[22] = static_cast<uint8_t>(c.player_code >> 16);  // the code, high byte first
  attrs[23] = static_cast<uint8_t>(c.player_code >> 8);
  attrs[24] = static_cast<uint8_t>(c.player_code);
  m.store[{10, 1, 0}] = {attrs, 0};
  // Subtype 2: disk list with the 144-byte head and 48-byte disk entries.
  int32_t disks = c.disks < 0 ? 0 : c.disks;
  // Two disks give 144 + 2 * 48 = 240 bytes; the second entry starts at 192 and has its two sizes
  // at 224 and 228. A negative disk count was turned into 0 above, so the size cannot wrap.
  Bytes disk(144 + 48 * static_cast<size_t>(disks), 0);  // the count word is part of the head
  put_u32(disk, 0, static_cast<uint32_t>(disks));
  for (int32_t i = 0; i < disks; ++i) {
    size_t at = 144 + 48 * static_cast<size_t>(i);
    put_u32(disk, at + 32, 500000);  // sizes in MB
    put_u32(disk, at + 36, 250000);
  }
  m.store[{10, 2, 0}] = {disk, 0};
  // Subtype 7: serial number, subtype 8: software version.
  m.store[{10, 7, 0}] = {text_field(c.serial, 32), 0};
  m.store[{10, 8, 0}] = {text_field(c.software_version, 32), 0};
}

// ---- devices ----------------------------------------------------------------------

DeviceId add_device(const DeviceConfig& config) {
  std::lock_guard<std::mutex> lk(sim_mutex());
  auto& e = engine_state();
  // One device per address and port: a new definition replaces the old one.
  for (auto& kv : e.models)
    if (!kv.second->removed && kv.second->cfg.address == config.address &&
        kv.second->cfg.port == config.port)
      kv.second->removed = true;
  auto m = std::make_unique<Model>();
  // Ids keep counting up, also across reset(), so the id of a replaced device is not handed to the
  // new one.
  m->id = e.next_id++;
  m->cfg = config;
  seed_model(*m);
  DeviceId id = m->id;
  e.models[id] = std::move(m);
  return id;
}

// The model stays in the table with its records, so its id can still be looked up.
void remove_device(DeviceId id) {
  with_device(id, [](Model& m) { m.removed = true; });
}

DeviceId default_device() {
  std::lock_guard<std::mutex> lk(sim_mutex());
  return engine_state().default_id;
}

DeviceConfig device_config(DeviceId id) {
  return with_device(id, [](Model& m) { return m.cfg; });
}

void set_reachable(DeviceId id, bool reachable) {
  with_device(id, [&](Model& m) { m.reachable = reachable; });
}

void force_login_failure(DeviceId id, int32_t reason) {
  with_device(id, [&](Model& m) { m.forced_reason = reason; });
}

// Changes both the defaults, which devices created later start from, and the default device that
// already exists. It lasts until reset(), which reads the environment again.
void set_default_credentials(const std::string& user, const std::string& password) {
  std::lock_guard<std::mutex> lk(sim_mutex());
  auto& e = engine_state();
  e.default_user = user;
  e.default_password = password;
  if (Model* m = find_model(e.default_id)) {
    m->cfg.user = user;
    m->cfg.password = password;
  }
}

// Includes sessions that are logged out but not yet released.
std::vector<qvdvr_dev*> sessions(DeviceId id) {
  std::lock_guard<std::mutex> lk(sim_mutex());
  std::vector<qvdvr_dev*> out;
  for (auto& kv : engine_state().sessions)
    if (kv.second->device == id && !kv.second->released) out.push_back(kv.first);
  return out;
}

DeviceId device_of(qvdvr_dev* session) {
  std::lock_guard<std::mutex> lk(sim_mutex());
  Session* s = find_session(session);
  return s ? s->device : 0;
}

// ---- the block store ------------------------------------------------------------------

void put_block(DeviceId id, uint32_t kind, uint32_t type, uint32_t index, const Bytes& data,
               intptr_t param) {
  with_device(id, [&](Model& m) { m.store[{kind, type, index}] = {data, param}; });
}

void put_config(DeviceId id, uint32_t type, uint32_t index, const Bytes& data) {
  put_block(id, 5, type, index, data, 0);
}

void put_sysinfo(DeviceId id, uint32_t subtype, const Bytes& data, int32_t status) {
  // The status is stored in the block's param field, and the index is always 0. Subtype 7, for
  // example, replaces the serial number seeded from the configuration.
  put_block(id, 10, subtype, 0, data, status);
}

void remove_block(DeviceId id, uint32_t kind, uint32_t type, uint32_t index) {
  with_device(id, [&](Model& m) { m.store.erase({kind, type, index}); });
}

// out may be null to ask only whether the block exists; when it does not, *out is left alone.
bool get_block(DeviceId id, uint32_t kind, uint32_t type, uint32_t index, Bytes* out) {
  return with_device(id, [&](Model& m) {
    auto it = m.store.find({kind, type, index});
    if (it == m.store.end()) return false;
    if (out) *out = it->second.data;
    return true;
  });
}

void set_setup_status(DeviceId id, uint32_t kind, uint32_t type, int32_t status) {
  with_device(id, [&](Model& m) { m.setup_status[{kind, type}] = status; });
}

void set_unknown_request(DeviceId id, UnknownRequest policy) {
  with_device(id, [&](Model& m) { m.unknown = policy; });
}

std::vector<RequestRecord> requests(DeviceId id) {
  return with_device(id, [](Model& m) { return m.requests; });
}

std::vector<SetupRecord> setups(DeviceId id) {
  return with_device(id, [](Model& m) { return m.setups; });
}

void clear_records(DeviceId id) {
  // Empties the logs of what the device received; stored blocks, prepared replies, statuses and
  // faults stay.
  with_device(id, [](Model& m) {
    m.requests.clear();
    m.setups.clear();
    m.texts.clear();
    m.user_requests.clear();
  });
}

// ---- text and user channels -------------------------------------------------------------

void set_text_reply(DeviceId id, uint32_t request_id, const TextReply& reply) {
  with_device(id, [&](Model& m) {
    // A responder set earlier for this id is dropped, so that it cannot compete with the fixed
    // reply. set_text_responder does not drop a fixed reply in turn.
    m.text_responders.erase(request_id);
    m.text_replies[request_id] = reply;
  });
}

void set_text_responder(DeviceId id, uint32_t request_id, TextResponder responder) {
  with_device(id, [&](Model& m) { m.text_responders[request_id] = std::move(responder); });
}

std::vector<TextRecord> texts(DeviceId id) {
  return with_device(id, [](Model& m) { return m.texts; });
}

void set_user_list(DeviceId id, uint32_t kind, const std::string& text) {
  with_device(id, [&](Model& m) { m.user_lists[kind] = text; });
}

// An empty result may mean an empty list or no list of this kind.
std::string user_list(DeviceId id, uint32_t kind) {
  return with_device(id, [&](Model& m) {
    auto it = m.user_lists.find(kind);
    return it == m.user_lists.end() ? std::string() : it->second;
  });
}

void set_user_status(DeviceId id, uint32_t kind, int32_t status) {
  with_device(id, [&](Model& m) { m.user_status[kind] = status; });
}

std::vector<UserRecord> user_requests(DeviceId id) {
  return with_device(id, [](Model& m) { return m.user_requests; });
}

// ---- attributes ---------------------------------------------------------------------------

void set_attribute(DeviceId id, int32_t kind, const Bytes& value) {
  with_device(id, [&](Model& m) {
    m.cfg.attributes[kind] = value;
    // Each session has its own attributes, and attribute() reads those, so the configuration alone
    // would not show the change to sessions already logged in. Sessions that are logged out keep
    // their old value.
    for (auto& s : live_sessions_of(id)) s->attrs[kind] = value;
  });
}

void set_attribute_u32(DeviceId id, int32_t kind, uint32_t value) {
  Bytes b(4);
  put_u32(b, 0, value);
  set_attribute(id, kind, b);
}

bool attribute(qvdvr_dev* session, int32_t kind, Bytes* out) {
  std::lock_guard<std::mutex> lk(sim_mutex());
  Session* s = find_session(session);
  if (!s) return false;
  auto it = s->attrs.find(kind);
  if (it == s->attrs.end()) return false;
  if (out) *out = it->second;
  return true;
}

std::vector<std::pair<int32_t, Bytes>> set_info_log(qvdvr_dev* session) {
  std::lock_guard<std::mutex> lk(sim_mutex());
  Session* s = find_session(session);
  return s ? s->set_log : std::vector<std::pair<int32_t, Bytes>>();
}

// ---- faults and switches --------------------------------------------------------------------

void set_fault(DeviceId id, int32_t channel_type, const Fault& fault) {
  with_device(id, [&](Model& m) { m.faults[channel_type] = fault; });
}

void clear_faults(DeviceId id) {
  with_device(id, [](Model& m) { m.faults.clear(); });
}

void set_logout_result(DeviceId id, int32_t result) {
  with_device(id, [&](Model& m) { m.logout_result = result; });
}

void set_engine_null(bool null) {
  std::lock_guard<std::mutex> lk(sim_mutex());
  engine_state().engine_null = null;
}

void set_init_refused(bool refused) {
  std::lock_guard<std::mutex> lk(sim_mutex());
  engine_state().init_refused = refused;
}

// ---- counters ------------------------------------------------------------------------------

int32_t open_channels(int32_t channel_type) {
  // A negative channel type counts channels of all types.
  std::lock_guard<std::mutex> lk(sim_mutex());
  int32_t n = 0;
  for (auto& kv : engine_state().channels)
    if (channel_type < 0 || kv.second->type == channel_type) ++n;
  return n;
}

int32_t open_channels(DeviceId id, int32_t channel_type) {
  std::lock_guard<std::mutex> lk(sim_mutex());
  int32_t n = 0;
  for (auto& kv : engine_state().channels)
    if (kv.second->device == id && (channel_type < 0 || kv.second->type == channel_type)) ++n;
  return n;
}

int32_t refs_held() {
  std::lock_guard<std::mutex> lk(sim_mutex());
  int32_t n = 0;
  for (auto& kv : engine_state().sessions)
    if (!kv.second->released) n += kv.second->refs;
  return n;
}

int32_t refs(qvdvr_dev* session) {
  std::lock_guard<std::mutex> lk(sim_mutex());
  Session* s = find_session(session);
  return s ? s->refs : 0;
}

// Live means not yet released, whether logged in or not.
int32_t live_sessions() {
  std::lock_guard<std::mutex> lk(sim_mutex());
  int32_t n = 0;
  for (auto& kv : engine_state().sessions)
    if (!kv.second->released) ++n;
  return n;
}

int32_t calls(const std::string& member) {
  std::lock_guard<std::mutex> lk(sim_mutex());
  auto& c = engine_state().counters.calls;
  auto it = c.find(member);
  return it == c.end() ? 0 : it->second;
}

// count is a total since the counters were last cleared, not a number of further calls: with count
// 3 and two calls already made, one more is enough. A total already reached returns true at once,
// a timeout false. The wait gives up sim_mutex, so count_call can run meanwhile.
bool wait_calls(const std::string& member, int32_t count, int32_t timeout_ms) {
  std::unique_lock<std::mutex> lk(sim_mutex());
  // The reference stays valid throughout the wait, because the state is never destroyed and
  // reset() assigns new counters in place.
  auto& c = engine_state().counters.calls;
  return calls_cv().wait_for(lk, std::chrono::milliseconds(timeout_ms), [&] {
    auto it = c.find(member);
    return it != c.end() && it->second >= count;
  });
}

bool engine_initialised() {
  std::lock_guard<std::mutex> lk(sim_mutex());
  return engine_state().initialised;
}

std::vector<LoginRecord> logins() {
  std::lock_guard<std::mutex> lk(sim_mutex());
  return engine_state().logins;
}

std::vector<std::string> violations() {
  std::lock_guard<std::mutex> lk(sim_mutex());
  return engine_state().violations;
}

void clear_violations() {
  std::lock_guard<std::mutex> lk(sim_mutex());
  engine_state().violations.clear();
}

int32_t keepalives(DeviceId id) {
  return with_device(id, [](Model& m) { return m.keepalives; });
}

int32_t reconnect_attempts(DeviceId id) {
  return with_device(id, [](Model& m) { return m.reconnect_attempts; });
}

int32_t event6_answers(DeviceId id) {
  return with_device(id, [](Model& m) { return m.event6_answers; });
}

// ---- other engine members -------------------------------------------------------------------


void set_p2p_state(const std::string& device_id, int32_t state) {
  std::lock_guard<std::mutex> lk(sim_mutex());
  engine_state().p2p_states[device_id] = state;
}

void set_ddns_result(int32_t result) {
  std::lock_guard<std::mutex> lk(sim_mutex());
  engine_state().ddns_result = result;
}

void set_flux(DeviceId id, int32_t flux, int32_t link1, int32_t link2) {
  with_device(id, [&](Model& m) {
    m.flux = flux;
    m.link1 = link1;
    m.link2 = link2;
  });
}

std::vector<Bytes> sent_on_connections() {
  std::lock_guard<std::mutex> lk(sim_mutex());
  return engine_state().sent;
}

std::string p2p_server() {
  std::lock_guard<std::mutex> lk(sim_mutex());
  return engine_state().p2p_server;
}

// ---- reset ---------------------------------------------------------------------------------

void reset() {
  // The reset passes through the lock twice: first it marks and collects the channels and
  // sessions, then it stops their threads of work without the lock, and last it swaps out the
  // tables and builds a new default device.
  holds_reset();
  reg_reset();
  p2p_reset();
  // These shared pointers keep the objects alive while the lock is released between the two
  // passes.
  std::vector<std::shared_ptr<Channel>> chans;
  std::vector<std::shared_ptr<Session>> sess;
  {
    std::lock_guard<std::mutex> lk(sim_mutex());
    auto& e = engine_state();
    for (auto& kv : e.channels) {
      kv.second->closed = true;
      kv.second->dead = true;
      chans.push_back(kv.second);
    }
    for (auto& kv : e.sessions) {
      kv.second->logged_in = false;
      kv.second->released = true;
      sess.push_back(kv.second);
    }
  }
  // Stopped outside the lock: a task in progress may want it.
  for (auto& c : chans) c->strand.stop();
  for (auto& s : sess) s->events.stop();
  // Declared outside the locked block so that what they take over is destroyed after the lock is
  // released; a destructor that waited for work needing sim_mutex would otherwise hang.
  std::vector<std::shared_ptr<Channel>> old_channels;
  std::map<qvdvr_dev*, std::shared_ptr<Session>> old_sessions;
  std::map<DeviceId, std::unique_ptr<Model>> old_models;
  {
    std::lock_guard<std::mutex> lk(sim_mutex());
    auto& e = engine_state();
    // Channels and sessions outlive one reset. Those kept by the previous reset move to the locals
    // and die on return, and those of this round take their place, so a handle closed here can
    // still be recognised until the next reset.
    old_channels.swap(e.old_channels);
    old_sessions.swap(e.old_sessions);
    e.old_channels = std::move(chans);
    for (auto& c : e.closed_ring) e.old_channels.push_back(c);
    e.closed_ring.clear();
    // The emptied ring fills by push_back again, so its oldest entry will once more be slot 0.
    e.closed_next = 0;
    e.channels.clear();
    // e.old_sessions was emptied by the swap above, so this leaves e.sessions empty.
    e.old_sessions.swap(e.sessions);
    for (auto& s : e.old_sessions) s.second->channels_open.clear();
    // Models are not kept for another round: they are destroyed when this function returns, so a
    // Model pointer must not be held across a reset.
    old_models.swap(e.models);
    // Whether the caller has run init stays: that belongs to the caller's life cycle.
    e.engine_null = false;
    e.init_refused = false;
    // Undoes set_default_credentials. It has to come before create_default_device, which copies
    // these values into the new devices.
    e.default_user = env_or("QVSIM_DEFAULT_USER", "admin");
    e.default_password = env_or("QVSIM_DEFAULT_PASSWORD", "admin");
    e.counters = Counters();
    e.violations.clear();
    e.logins.clear();
    e.p2p_states.clear();
    e.ddns_result = 0;
    clear_ddns_calls();
    e.sent.clear();
    e.p2p_server.clear();
    // Has to follow the swap of e.models, or the new device would be thrown away with the old
    // ones. It gets a new id, so callers have to ask default_device() again; devices made by
    // add_device are gone, while those named by environment variables are created anew.
    create_default_device(e);
  }
  // The objects of the reset before go now, outside the lock.
}

}  // namespace qvsim
