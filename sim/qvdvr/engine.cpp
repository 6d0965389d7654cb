// The stand-in engine's exported table and its members without object argument.
#include <chrono>
#include <cstdio>

#include "common/byte_fields.h"
#include "qvdvr/device_links.h"
#include "qvdvr/netdev_core.h"
#include "qvdvr/qvdvr_netdev_sim.h"
#include "qvdvr/p2p_sim.h"
#include "qvdvr/reg_listen.h"
#include "qvdvr/sim_core.h"
#include "qvdvr/sim_service.h"

namespace qvsim {

namespace {

using qvbytes::field_text;
using qvbytes::text_field;
using qvbytes::u32_bytes;

// Built-in attributes of a new session (the device's own defaults replace them).
void seed_attributes(Session& s, const Model& m) {
  const DeviceConfig& c = m.cfg;
  s.attrs[info_ability_flags] = u32_bytes(0);
  s.attrs[info_protocol_version] = u32_bytes(c.protocol_version);
  Bytes talk(72, 0);
  talk[0] = 0xFF;  // format code 0xFFFF: not set
  talk[1] = 0xFF;
  talk[2] = 16;
  // Low byte first: 0x40 and 0x1F make 0x1F40, which is 8000.
  talk[4] = 0x40;  // 8000 Hz
  talk[5] = 0x1F;
  s.attrs[info_talk_format] = talk;
  s.attrs[info_record_query_ability] = u32_bytes(0xFFFFFFFFu);
  s.attrs[info_xml_log_ability] = u32_bytes(0xFFFFFFFFu);  // not known: the library asks the device
  s.attrs[info_multi_nic] = u32_bytes(0);
  s.attrs[info_talk_mode] = u32_bytes(0);
  s.attrs[info_attr8] = u32_bytes(0);
  s.attrs[info_alarm_in_count] = u32_bytes(static_cast<uint32_t>(c.alarm_in));
  s.attrs[info_talk_encode_mask] = u32_bytes(0);
  s.attrs[info_audio_detect_count] = u32_bytes(0);
  s.attrs[info_device_text] = text_field("DVR", 256);
  s.attrs[info_attr14] = Bytes(12, 0);
  s.attrs[info_reverse_state] = Bytes(48, 0);
  s.attrs[info_user_rights] = Bytes(80, 1);
  s.attrs[info_login_user] = text_field(c.user, 20);
  s.attrs[info_decoder_operate_cb] = Bytes(sizeof(qvdvr_callback_pair), 0);
  s.attrs[info_decoder_playback_cb] = Bytes(sizeof(qvdvr_callback_pair), 0);
  s.attrs[info_net_card_list] = Bytes(5 * 205, 0);
  // Kept as the raw bytes of the struct, so readers must copy it out as finish_login does. Type 1
  // is the default here; finish_login changes it for a P2P login.
  qvdvr_conn_info ci{};
  std::snprintf(ci.address1, sizeof ci.address1, "%s", c.address.c_str());
  ci.port1 = c.port;
  ci.conn_type = 1;
  Bytes conn(sizeof ci);
  std::memcpy(conn.data(), &ci, sizeof ci);
  s.attrs[info_conn_info] = conn;
  s.attrs[info_attr27] = u32_bytes(0);
  s.attrs[info_attr29] = Bytes(256, 0);
  s.attrs[info_serial] = text_field(c.serial, 48);
  s.attrs[info_alarm_cfg_ext] = u32_bytes(0);
  s.attrs[info_nat_map] = u32_bytes(0);
  // Must stay last, so that the device's configured values win over the defaults above.
  for (auto& kv : c.attributes) {
    size_t size = attribute_size(kv.first);
    Bytes v = kv.second;
    // Cuts a value that is too long and fills a short one with zeros; a kind whose size is given
    // as 0 keeps the length it was configured with.
    if (size) v.resize(size, 0);  // keep every kind at the size its readers expect
    s.attrs[kv.first] = v;
  }
}

// Call under sim_mutex(); the pointer is good only while the lock is held. An empty id finds
// nothing, as it would otherwise match a device configured without one. If two devices share an
// id, the first in the map is taken.
Model* model_by_p2p(const std::string& id) {
  if (id.empty()) return nullptr;
  for (auto& kv : engine_state().models)
    if (!kv.second->removed && kv.second->cfg.p2p_id == id) return kv.second.get();
  return nullptr;
}

// Call under sim_mutex(). Sessions still in the map but logged out do not use up a place.
int32_t logged_in_count(DeviceId id) {
  int32_t n = 0;
  for (auto& kv : engine_state().sessions)
    if (kv.second->device == id && kv.second->logged_in) ++n;
  return n;
}

// The arguments both logins pass on unchanged, bundled for login_record and finish_login. The
// error pointer belongs to the caller and may be null.
struct LoginArgs {
  qvdvr_disconnect_cb on_disconnect;
  qvdvr_event_cb on_event;
  qvdvr_heartbeat_cb on_heartbeat;
  void* user;
  int32_t* error;
  int32_t wait_ms;
  int32_t auto_reconnect;
};

// The record of a login attempt, with what both logins take alike.
LoginRecord login_record(const char* address, const char* user_utf8, const char* password, const LoginArgs& a,
                         int32_t connect_tries, int32_t connect_ms, int32_t subconn_space_ms, int32_t buffer_size) {
  LoginRecord rec;
  rec.address = field_text(address, 256);
  rec.user = field_text(user_utf8, 256);
  rec.password = field_text(password, 256);
  // Callbacks and the error pointer are noted only as given or not; the user word itself is kept.
  rec.has_disconnect_cb = a.on_disconnect != nullptr;
  rec.has_event_cb = a.on_event != nullptr;
  rec.has_heartbeat_cb = a.on_heartbeat != nullptr;
  rec.user_word = a.user;
  rec.has_error_word = a.error != nullptr;
  rec.wait_ms = a.wait_ms;
  // The number of tries, the connect time, the sub-connection spacing and the buffer size are only
  // recorded here and do not change how the login runs. The wait time and the reconnect flag are
  // recorded too, but finish_login also acts on them.
  rec.connect_tries = connect_tries;
  rec.auto_reconnect = a.auto_reconnect;
  rec.connect_ms = connect_ms;
  rec.subconn_space_ms = subconn_space_ms;
  rec.buffer_size = buffer_size;
  return rec;
}

// Under sim_mutex(): records a refused login and tells the caller its reason.
qvdvr_dev* refuse_login(LoginRecord& rec, int32_t* error, int32_t reason) {
  // Set before the push, which stores a copy of the record.
  rec.reason = reason;
  engine_state().logins.push_back(rec);
  if (error) *error = reason;
  return nullptr;
}

// The common part of both logins once the device is known (rec is filled in).
qvdvr_dev* finish_login(std::unique_lock<std::mutex>& lk, DeviceId id, LoginRecord& rec,
                        const LoginArgs& a, int32_t conn_type) {
  auto& e = engine_state();
  auto fail = [&](int32_t reason) { return refuse_login(rec, a.error, reason); };
  // The device comes in as an id, not a pointer, because the lock is given up during the delay
  // below and the model must be looked up again afterwards.
  Model* m = find_model(id);
  int32_t delay = m ? m->cfg.login_delay_ms : 0;
  if (delay > 0) {
    // The device answers late; the engine gives up after the wait time.
    int32_t wait = a.wait_ms > 0 ? a.wait_ms : delay;
    // Released for the sleep so that other engine calls go on meanwhile. This is why both logins
    // hold a unique_lock rather than a lock_guard.
    lk.unlock();
    // With a delay of 3000 and a wait of 1000, the call sleeps 1000 ms and fails with
    // kReasonNoAnswer. With a wait of 0 the delay itself is the limit, so it sleeps 3000 ms and
    // goes on.
    std::this_thread::sleep_for(std::chrono::milliseconds(std::min(delay, wait)));
    lk.lock();
    if (delay > wait) return fail(kReasonNoAnswer);
    m = find_model(id);
  }
  // The order of these tests decides which reason the caller sees when several apply: a forced
  // reason hides wrong credentials, and a wrong user hides a wrong password. A locked device says
  // so only to a caller with the right credentials.
  if (!m || m->removed || !m->reachable) return fail(kReasonUnreachable);
  if (m->forced_reason) return fail(m->forced_reason);
  if (rec.user != m->cfg.user) return fail(kReasonUnknownUser);
  if (rec.password != m->cfg.password) return fail(kReasonBadPassword);
  if (m->cfg.locked) return fail(kReasonLocked);
  // 0 or less means no limit. The count and the new session fall under one hold of the lock, so
  // two logins cannot both take the last place.
  if (m->cfg.max_logins > 0 && logged_in_count(id) >= m->cfg.max_logins)
    return fail(kReasonTooManyLogins);

  std::shared_ptr<Session> s = create_session(*m);
  s->on_disconnect = a.on_disconnect;
  s->on_event = a.on_event;
  s->on_heartbeat = a.on_heartbeat;
  s->user = a.user;
  s->auto_reconnect = a.auto_reconnect != 0;
  // Sessions are seeded with type 1, so only another type needs the rewrite; the struct is copied
  // out of the byte block, changed and copied back.
  if (conn_type != 1) {
    qvdvr_conn_info ci{};
    std::memcpy(&ci, s->attrs[info_conn_info].data(), sizeof ci);
    ci.conn_type = conn_type;
    std::memcpy(s->attrs[info_conn_info].data(), &ci, sizeof ci);
  }
  e.logins.push_back(rec);
  if (a.error) *a.error = 0;
  // Started last, when the session has its callback and user word.
  start_heartbeats(*s, m->heartbeat_period_ms);
  // The caller gets a plain pointer; the session is kept alive by the engine's session map.
  return s.get();
}

// ---- members ------------------------------------------------------------------------

qvdvr_dev* QVDVR_CALL eng_login(const char* address, uint16_t port, const char* user_utf8,
                                const char* password, int32_t special_capability,
                                void* capability_param, qvdvr_disconnect_cb on_disconnect,
                                qvdvr_event_cb on_event, qvdvr_heartbeat_cb on_heartbeat,
                                void* user, int32_t* error, int32_t wait_ms,
                                int32_t connect_tries, int32_t auto_reconnect, int32_t connect_ms,
                                int32_t subconn_space_ms, int32_t buffer_size) {
  std::unique_lock<std::mutex> lk(sim_mutex());
  auto& e = engine_state();
  count_call("login");
  const LoginArgs a{on_disconnect, on_event, on_heartbeat, user, error, wait_ms, auto_reconnect};
  LoginRecord rec = login_record(address, user_utf8, password, a, connect_tries, connect_ms, subconn_space_ms, buffer_size);
  rec.port = port;
  rec.special_capability = special_capability;
  rec.capability_param = capability_param;
  // Counted as a violation besides being refused, so that a wrong call order by the caller shows
  // up.
  if (!e.initialised) {
    violation("login before init");
    return refuse_login(rec, error, kReasonOther);
  }
  if (special_capability == 2 || special_capability == 8) {
    // A reverse login runs over the registration the word names; a superseded or
    // ended registration refuses it.
    DeviceId reg_device = 0;
    // On this path the device comes from the registration alone; address and port are only
    // recorded.
    if (!reg_login_device(capability_param, &reg_device)) return refuse_login(rec, error, kReasonUnreachable);
    return finish_login(lk, reg_device, rec, a, 1);
  }
  // A nonzero reason ends the login before any device is looked up at this address.
  if (const int32_t upnp = p2p_upnp_reason(rec.address, port)) return refuse_login(rec, error, upnp);
  Model* m = address ? model_at(rec.address, port) : nullptr;
  if (!m) return refuse_login(rec, error, kReasonUnreachable);
  return finish_login(lk, m->id, rec, a, 1);
}

qvdvr_dev* QVDVR_CALL eng_login_p2p(const char* device_id, const char* user_utf8,
                                    const char* password, qvdvr_disconnect_cb on_disconnect,
                                    qvdvr_event_cb on_event, qvdvr_heartbeat_cb on_heartbeat,
                                    void* user, int32_t* error, int32_t wait_ms,
                                    int32_t connect_tries, int32_t auto_reconnect,
                                    int32_t connect_ms, int32_t subconn_space_ms,
                                    int32_t buffer_size, char* reply_text) {
  std::unique_lock<std::mutex> lk(sim_mutex());
  auto& e = engine_state();
  count_call("login_p2p");
  const LoginArgs a{on_disconnect, on_event, on_heartbeat, user, error, wait_ms, auto_reconnect};
  LoginRecord rec =
      login_record(device_id, user_utf8, password, a, connect_tries, connect_ms, subconn_space_ms, buffer_size);
  // For these records, address holds the device id that was passed in, not a network address.
  rec.p2p = true;
  auto fail = [&](int32_t reason) { return refuse_login(rec, error, reason); };
  if (!e.initialised) {
    violation("login_p2p before init");
    return fail(kReasonOther);
  }
  // May be null here. That is settled only after the script, so a script can also answer for an id
  // that no device has.
  Model* m = model_by_p2p(rec.address);
  P2PLoginScript script;
  // A script with reason 0 does not end the login; it goes on below like an unscripted one.
  if (p2p_login_script(rec.address, reply_text != nullptr, &script) && script.reason != 0) {
    // The P2P path fails; the reply names the device's UPnP-mapped address.
    if (reply_text) {
      // The caller's buffer must hold 1024 bytes, as all of it is written.
      std::memset(reply_text, 0, 1024);
      if (script.raw) {
        // Normally at most 1023 bytes are copied, so the last zero ends the text. With no_nul the
        // whole buffer is used: a 10-byte reply is followed by 1014 'x' and no terminator.
        const size_t n = std::min<size_t>(script.raw_reply.size(), script.no_nul ? 1024 : 1023);
        std::memcpy(reply_text, script.raw_reply.data(), n);
        if (script.no_nul) std::memset(reply_text + n, 'x', 1024 - n);
      } else {
        const std::string addr = !script.upnp_address.empty() ? script.upnp_address
                                 : m                          ? m->cfg.address
                                                              : std::string("0.0.0.0");
        // Negative means the script sets no port, so a scripted 0 is sent as 0. Address and port
        // fall back to the device's own separately, and to zeros when there is no device.
        const int32_t p = script.upnp_port >= 0 ? script.upnp_port : (m ? m->cfg.port : 0);
        std::snprintf(reply_text, 1024, "{\"ip4address\":\"%s\",\"wanport\":%d}", addr.c_str(),
                      static_cast<int>(p));
      }
    }
    return fail(script.reason);
  }
  if (!m) return fail(kReasonP2pUnknown);
  // Filled in before the credentials are checked, so the caller has the address even if
  // finish_login refuses.
  if (reply_text) {
    // The reply of the first attempt names the device's public address.
    std::snprintf(reply_text, 1024, "{\"ip4address\":\"%s\",\"wanport\":%u}",
                  m->cfg.address.c_str(), static_cast<unsigned>(m->cfg.port));
  }
  return finish_login(lk, m->id, rec, a, 3);
}

void* QVDVR_CALL eng_start_listen(const char* address, uint16_t port,
                                  qvdvr_listen_callbacks callbacks, void* user,
                                  int32_t buffer_size) {
  (void)buffer_size;
  // Members that do not hold sim_mutex() report through report_call; count_call is used where the
  // lock is already held.
  report_call("start_listen");
  return reg_start_listen(address, port, callbacks, user);
}

int32_t QVDVR_CALL eng_stop_listen(void* listener) {
  report_call("stop_listen");
  return reg_stop_listen(listener);
}

int32_t QVDVR_CALL eng_close_reg_connection(void* connection, int32_t flag) {
  report_call("close_reg_connection");
  return reg_close_connection(connection, flag);
}

int32_t QVDVR_CALL eng_response_dev_reg(void* connection, int32_t accept) {
  report_call("response_dev_reg");
  return reg_response(connection, accept);
}

int32_t QVDVR_CALL eng_set_p2p_server(const char* address, uint16_t port) {
  std::lock_guard<std::mutex> lk(sim_mutex());
  count_call("set_p2p_server");
  engine_state().p2p_server = field_text(address, 256) + ":" + std::to_string(port);
  return 1;
}

int32_t QVDVR_CALL eng_cleanup() {
  // Runs before the lock is taken. sim_mutex() is a plain std::mutex that a thread cannot lock
  // twice, so moving this below the lock would deadlock if anything it calls needs the mutex.
  reg_stop_all();
  std::lock_guard<std::mutex> lk(sim_mutex());
  count_call("cleanup");
  // From here on logins are refused until the next init. Sessions are not touched, and uninit does
  // not clear this flag.
  engine_state().initialised = false;
  return 1;
}

int32_t QVDVR_CALL eng_get_p2p_dev_state(const char* device_id, void* buffer, int32_t length) {
  (void)buffer;
  (void)length;
  std::lock_guard<std::mutex> lk(sim_mutex());
  count_call("get_p2p_dev_state");
  std::string id = field_text(device_id, 256);
  int32_t scripted = 0;
  // The answers are tried in order: the script, then a state set for this id, and last whether a
  // device has the id (1) or not (-1). The caller's buffer is never written.
  if (p2p_state_answer(id, &scripted)) return scripted;
  auto& st = engine_state().p2p_states;
  auto it = st.find(id);
  if (it != st.end()) return it->second;
  return model_by_p2p(id) ? 1 : -1;
}

int32_t QVDVR_CALL eng_init() {
  {
    std::lock_guard<std::mutex> lk(sim_mutex());
    count_call("init");
    auto& e = engine_state();
    // A refused init leaves the flag as it was and does not start the device network.
    if (e.init_refused) return 0;
    e.initialised = true;
  }
  // Called after the block has released the lock.
  netdev::start_from_environment();
  return 1;
}

int32_t QVDVR_CALL eng_uninit() {
  std::lock_guard<std::mutex> lk(sim_mutex());
  count_call("uninit");
  return 1;
}

intptr_t QVDVR_CALL eng_start_service(const char* address, uint16_t port, qvdvr_service_cb cb,
                                      void* user) {
  report_call("start_service");
  // Without a callback nothing is started, and the caller gets 0.
  return cb ? service_start(address, port, cb, user) : 0;
}

int32_t QVDVR_CALL eng_stop_service(intptr_t handle) {
  report_call("stop_service");
  return service_stop(handle);
}

int32_t QVDVR_CALL eng_service_tick(intptr_t handle) {
  report_call("service_tick");
  return service_tick_impl(handle);
}

// Broadcast searches and over-the-net requests: real datagrams to the loopback
// network's broadcast address, answered by the device network (netdev.cpp), each
// delivered on its own engine thread until stop_search.
intptr_t QVDVR_CALL eng_start_search(qvdvr_packet_cb cb, void* user, int32_t mode) {
  report_call("start_search");
  return netdev_engine_send(cb, user, netdev_engine_datagram(kOpSearch, mode, nullptr, nullptr, nullptr, nullptr,
                                                             nullptr, 0), true);
}

int32_t QVDVR_CALL eng_stop_search(intptr_t handle) {
  report_call("stop_search");
  return netdev_engine_stop(handle);
}

intptr_t QVDVR_CALL eng_send_net_request(const char* mac, const char* device_type,
                                         const char* text1, const char* text2,
                                         qvdvr_packet_cb cb, void* user) {
  report_call("send_net_request");
  return netdev_engine_send(cb, user, netdev_engine_datagram(kOpRequest, 0, mac, device_type, text1, text2,
                                                             nullptr, 0), false);
}

intptr_t QVDVR_CALL eng_set_config_over_net(const char* mac, const char* device_type,
                                            qvdvr_packet_cb cb, const void* block, int32_t length,
                                            void* user) {
  {
    std::lock_guard<std::mutex> lk(sim_mutex());
    count_call("set_config_over_net");
    // A null or short block is refused before anything is sent; a longer one is passed on with its
    // full length. The inner scope ends the lock before the datagram goes out.
    if (!block || length < 164) {
      violation("set_config_over_net without a 164-byte block");
      return 0;
    }
  }
  return netdev_engine_send(cb, user, netdev_engine_datagram(kOpSetConfig, 0, mac, device_type, nullptr, nullptr,
                                                             block, length), false);
}

intptr_t QVDVR_CALL eng_get_config_over_net(qvdvr_packet_cb cb, void* user) {
  report_call("get_config_over_net");
  return netdev_engine_send(cb, user, netdev_engine_datagram(kOpGetConfig, 0, nullptr, nullptr, nullptr, nullptr,
                                                             nullptr, 0), false);
}

// Handles of connections that have no socket behind them; use only under sim_mutex(). Allocated
// once and never freed, so it stays usable while the process exits.
std::set<intptr_t>& connections() {
  static auto* s = new std::set<intptr_t>();
  return *s;
}

// Returns a handle, or 0 on failure. The lock is dropped around links_connect, which can block for
// the whole timeout.
intptr_t QVDVR_CALL eng_connect(const char* address, uint16_t port, int32_t timeout_ms) {
  {
    std::lock_guard<std::mutex> lk(sim_mutex());
    count_call("connect");
    if (!address) return 0;
  }
  // A stand-in device's own listener is reached over real TCP (device_links_sim.cpp).
  const intptr_t real = links_connect(address, port, timeout_ms);
  // links_connect gives -1 for a failed real connection, which becomes 0 here. Its own 0 means no
  // device listens on the port; the call then goes on and succeeds with a handle that has no
  // socket.
  if (real != 0) return real > 0 ? real : 0;
  std::lock_guard<std::mutex> lk(sim_mutex());
  // Drawn from the same counter as the session serial numbers, so the handles need not be
  // consecutive.
  intptr_t h = static_cast<intptr_t>(engine_state().next_serial++);
  connections().insert(h);
  return h;
}

int32_t QVDVR_CALL eng_disconnect(intptr_t handle) {
  std::lock_guard<std::mutex> lk(sim_mutex());
  count_call("disconnect");
  // Real connections are tried first; a handle found in neither place gives 0, as does a second
  // disconnect.
  if (links_disconnect(handle)) return 1;
  return connections().erase(handle) ? 1 : 0;
}

int32_t QVDVR_CALL eng_send(intptr_t handle, const void* buffer, int32_t length) {
  std::lock_guard<std::mutex> lk(sim_mutex());
  count_call("send");
  bool real = false;
  const int32_t sent = links_send(handle, buffer, length, &real);
  if (real) {
    // Only a complete send is logged. links_send has then already checked the length and buffer,
    // so the copy below needs no test of its own.
    if (sent >= 0) {
      const uint8_t* p = static_cast<const uint8_t*>(buffer);
      engine_state().sent.emplace_back(p, p + length);
    }
    return sent;
  }
  // The same argument rules as for a real connection. A length of 0 is valid even with a null
  // buffer and logs an empty entry.
  if (!connections().count(handle) || length < 0 || (length > 0 && !buffer)) return -1;
  const uint8_t* p = static_cast<const uint8_t*>(buffer);
  engine_state().sent.emplace_back(p, p + length);
  return length;
}

int32_t QVDVR_CALL eng_get_ip_by_ddns_id(const char* address, uint16_t port, void* w1, void* w2,
                                         void* w3, void* w4, void* w5, int32_t timeout_ms) {
  std::lock_guard<std::mutex> lk(sim_mutex());
  count_call("get_ip_by_ddns_id");
  DdnsCall call;
  call.address = field_text(address, 256);
  call.port = port;
  void* words[5] = {w1, w2, w3, w4, w5};
  // The five pointers are recorded as they are and not written through; the answer is the
  // configured ddns_result.
  for (int i = 0; i < 5; ++i) call.words[i] = words[i];
  call.timeout_ms = timeout_ms;
  record_ddns_call(call);
  return engine_state().ddns_result;
}

// Filled by position, so the order must follow the members of qvdvr_engine. Some neighbours, such
// as eng_stop_service and eng_service_tick, have the same signature, and the compiler would not
// notice if they were swapped.
const qvdvr_engine kEngineTable = {
    eng_login,          eng_login_p2p,         eng_start_listen,       eng_stop_listen,
    eng_close_reg_connection, eng_response_dev_reg, eng_set_p2p_server, eng_cleanup,
    eng_get_p2p_dev_state, eng_init,           eng_uninit,             eng_start_service,
    eng_stop_service,   eng_service_tick,      eng_start_search,       eng_stop_search,
    eng_send_net_request, eng_set_config_over_net, eng_get_config_over_net, eng_connect,
    eng_disconnect,     eng_send,              eng_get_ip_by_ddns_id,
};

void* QVDVR_CALL plugin_entry_none(intptr_t) { return nullptr; }

void* QVDVR_CALL plugin_entry_engine(intptr_t arg) {
  std::lock_guard<std::mutex> lk(sim_mutex());
  count_call("plugin_info");
  // Null for any argument but 0, or when the engine is set to be missing, which lets a caller's
  // handling of an absent engine be tried.
  if (arg != 0 || engine_state().engine_null) return nullptr;
  // The cast only fits the return type; the table is constant and must not be written to.
  return const_cast<qvdvr_engine*>(&kEngineTable);
}

}  // namespace

// Call under sim_mutex(). Makes a session that is already logged in and online, with one
// reference, and enters it in the engine's map under its own address. finish_login adds the
// callbacks afterwards.
std::shared_ptr<Session> create_session(Model& m) {
  auto& e = engine_state();
  auto s = std::make_shared<Session>();
  s->fn = &kDeviceTable;
  s->self_ = s;
  s->serial_no = e.next_serial++;
  s->device = m.id;
  // These are copies taken at login; later changes to the device's configuration do not reach an
  // open session through them.
  s->ip = m.cfg.address;
  s->port = m.cfg.port;
  s->device_type = m.cfg.device_type;
  s->channels = m.cfg.channels;
  s->alarm_in = m.cfg.alarm_in;
  s->alarm_out = m.cfg.alarm_out;
  s->refs = 1;
  s->logged_in = true;
  s->online = true;
  seed_attributes(*s, m);
  // The map holds the shared pointer that keeps the session alive once the caller has only a raw
  // one.
  e.sessions[s.get()] = s;
  return s;
}

}  // namespace qvsim

extern "C" {
// Callers pick an entry by index, so the positions are fixed: index 5 gives the engine table, and
// the others return null.
const qvdvr_plugin_fn plugin_info[QVDVR_PLUGIN_ENTRY_COUNT] = {
    qvsim::plugin_entry_none,   qvsim::plugin_entry_none, qvsim::plugin_entry_none,
    qvsim::plugin_entry_none,   qvsim::plugin_entry_none, qvsim::plugin_entry_engine,
    qvsim::plugin_entry_none,   qvsim::plugin_entry_none,
};
}
