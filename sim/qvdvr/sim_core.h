// Inner workings of the stand-in engine, shared by its files. A file that answers a
// further channel type includes this header, derives a ChannelHandler and registers
// it with QVSIM_CHANNEL_HANDLER (see channel_query.cpp for an example).
#ifndef QVSIM_SIM_CORE_H
#define QVSIM_SIM_CORE_H

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "qvdvr/qvdvr_services_sim.h"
#include "qvdvr/qvdvr_sim.h"

namespace qvsim {

// ---- engine threads ------------------------------------------------------------------
// One engine thread with a timed queue. Tasks run in the order of their due time (equal
// times in posting order). Once stop() has returned no task runs any more; stop waits
// for a task in progress unless it is called from that task.
class Strand {
 public:
  Strand();
  ~Strand();
  Strand(const Strand&) = delete;
  Strand& operator=(const Strand&) = delete;

  // False when the strand is stopped (the task is dropped).
  bool post(int32_t delay_ms, std::function<void()> fn);
  void stop();
  bool stopped() const;
  bool on_strand() const;
  // Waits until the tasks due up to now have run; false on time-out or when stopped.
  bool flush(int32_t timeout_ms);

  struct State;

 private:
  std::shared_ptr<State> st_;
};

// ---- devices (the simulated hardware) ----------------------------------------------------
// The channels a device keeps per-channel answers for: its count, at most 1024. A
// device claiming more channels than that has no answers for the others (and the
// stand-in builds none), as a hostile device that only claims them.
constexpr int32_t kSeededChannelsMax = 1024;
inline int32_t seeded_channels(const DeviceConfig& c) {
  return c.channels < 0 ? 0 : (c.channels > kSeededChannelsMax ? kSeededChannelsMax : c.channels);
}

struct StoreKey {
  uint32_t kind, type, index;
  bool operator<(const StoreKey& o) const {
    return std::tie(kind, type, index) < std::tie(o.kind, o.type, o.index);
  }
};
struct StoreEntry {
  Bytes data;
  intptr_t param = 0;
};

struct Model {
  DeviceId id = 0;
  DeviceConfig cfg;
  bool removed = false;
  bool reachable = true;
  int32_t forced_reason = 0;
  int32_t logout_result = 0;
  UnknownRequest unknown = UnknownRequest::kFail;
  std::map<StoreKey, StoreEntry> store;
  std::map<std::pair<uint32_t, uint32_t>, int32_t> setup_status;
  std::vector<RequestRecord> requests;
  std::vector<SetupRecord> setups;
  std::map<uint32_t, TextReply> text_replies;
  std::map<uint32_t, TextResponder> text_responders;
  std::vector<TextRecord> texts;
  std::map<uint32_t, std::string> user_lists;
  std::map<uint32_t, int32_t> user_status;
  std::vector<UserRecord> user_requests;
  std::map<int32_t, Fault> faults;
  int32_t heartbeat_period_ms = 0;
  std::string heartbeat_text = "Heartbeat";
  int32_t keepalives = 0, reconnect_attempts = 0, event6_answers = 0;
  int32_t flux = 0, link1 = 0, link2 = 0;
  // Free room for the answers of further channel types, by a name of their choice.
  std::map<std::string, Bytes> extra;
};

// The stand-in's one lock: device data, sessions, channels, counters. Never held while
// a caller's callback runs.
std::mutex& sim_mutex();

// Under sim_mutex(): the device of an id, or null.
Model* find_model(DeviceId id);

// Under sim_mutex(): a plain record a further channel type keeps in the device's free
// room under a name, and reading it back; false (out untouched) when the device keeps
// none of that size under the name.
template <class T>
void put_extra(Model& m, const std::string& key, const T& value) {
  static_assert(std::is_trivially_copyable<T>::value, "plain record");
  const uint8_t* p = reinterpret_cast<const uint8_t*>(&value);
  m.extra[key] = Bytes(p, p + sizeof value);
}
template <class T>
bool get_extra(const Model& m, const std::string& key, T* out) {
  static_assert(std::is_trivially_copyable<T>::value, "plain record");
  auto it = m.extra.find(key);
  if (it == m.extra.end() || it->second.size() != sizeof *out) return false;
  std::memcpy(out, it->second.data(), sizeof *out);
  return true;
}

// A whole number from the environment within [lo, hi]; the fallback when it is unset,
// not a whole number or out of range.
int32_t env_int(const char* name, int32_t fallback, int32_t lo, int32_t hi);
// A period in ms from the environment (1 ms to an hour); 0 when unset or out of range.
inline int32_t env_period_ms(const char* name) { return env_int(name, 0, 1, 3600000); }

// Runs fn on the device of an id under sim_mutex(); without the device, fn does not run
// and the result is the value-initialised one of fn's type.
template <typename F>
auto with_device(DeviceId id, F fn) -> decltype(fn(std::declval<Model&>())) {
  std::lock_guard<std::mutex> lk(sim_mutex());
  Model* m = find_model(id);
  if (!m) {
    using R = decltype(fn(std::declval<Model&>()));
    return R();
  }
  return fn(*m);
}

// Records a misuse of the engine by its caller.
void violation(const std::string& what);
// The same, taking sim_mutex().
void report_violation(const std::string& what);
// Counts a call of an engine member (under its name).
void count_call(const char* member);
// The same, taking sim_mutex().
void report_call(const char* member);

// A call of that point on a channel of that type of the device: waits while a test
// holds it (hold_next), with no lock held.
void pass_hold(DeviceId id, int32_t channel_type, HoldPoint point);
void holds_reset();

class Channel;
class Session;
struct EngineState;

// ---- channel types --------------------------------------------------------------------
class ChannelHandler {
 public:
  virtual ~ChannelHandler() = default;
  // On the opener's thread inside open_channel: read the block (it may be gone after
  // the call) and what it points to, keep what is needed, post the answers with
  // Channel::post. False refuses the channel (open_channel returns null).
  virtual bool open(Channel& ch, void* block) = 0;
  virtual int32_t pause(Channel&, int32_t) { return 0; }
  virtual int32_t query(Channel&, int32_t, void*) { return -1; }
  virtual int32_t control(Channel&, int32_t, void*) { return 0; }
  // After close has stopped the channel (no task runs any more), on the closer's thread,
  // or inside the channel's own task when the caller closed from its callback.
  virtual void closed(Channel&) {}
  // The session's main link went down (up = false) or came back. Unless the handler
  // keeps its channels across a drop, a drop ends the channel's traffic: nothing more
  // arrives on it, and the caller still closes it.
  virtual void link_changed(Channel&, bool /*up*/) {}
  virtual bool survives_link_drop() const { return false; }
};
// For ChannelHandler::open: false without a block, the misuse recorded as the named
// channel opened without one (takes sim_mutex()).
bool require_block(const void* block, const char* channel);
// The same, and the block copied into out when there is one.
template <class Block>
bool copy_block(const void* block, Block* out, const char* channel) {
  if (!require_block(block, channel)) return false;
  std::memcpy(out, block, sizeof *out);
  return true;
}
using HandlerFactory = std::function<std::unique_ptr<ChannelHandler>()>;
void register_channel_type(int32_t type, HandlerFactory factory);

struct ChannelRegistrar {
  ChannelRegistrar(int32_t type, HandlerFactory factory) {
    register_channel_type(type, std::move(factory));
  }
};
#define QVSIM_CHANNEL_HANDLER(type, Class)                               \
  static ::qvsim::ChannelRegistrar qvsim_channel_registrar_##Class(      \
      type, [] { return std::unique_ptr<::qvsim::ChannelHandler>(new Class()); })

// ---- sessions (engine device objects) --------------------------------------------------
class Session : public qvdvr_dev {
 public:
  uint64_t serial_no = 0;
  DeviceId device = 0;
  std::string ip;  // returned by get_ip; lives as long as the object
  int32_t port = 0;
  int32_t device_type = 0, channels = 0, alarm_in = 0, alarm_out = 0;
  // Under sim_mutex():
  int32_t refs = 0;
  bool released = false;  // references went to 0
  bool logged_in = false;
  bool online = true;
  bool auto_reconnect = false;
  bool reconnect_due = false;
  std::map<int32_t, Bytes> attrs;
  std::vector<std::pair<int32_t, Bytes>> set_log;
  uint32_t alarm_tables[5][QVDVR_ALARM_STATE_GROUPS] = {};
  std::set<Channel*> channels_open;
  // Fixed at login:
  qvdvr_disconnect_cb on_disconnect = nullptr;
  qvdvr_event_cb on_event = nullptr;
  qvdvr_heartbeat_cb on_heartbeat = nullptr;
  void* user = nullptr;
  Strand events;  // the session's engine thread
  bool heartbeats_running = false;

  // Posts a session callback; it runs only while the session is logged in.
  void post_event(int32_t delay_ms, std::function<void(Session&)> fn);
  std::weak_ptr<Session> self_;
};

// Under sim_mutex(): a session by object address (live or kept after release), or null.
Session* find_session(qvdvr_dev* dev);

// ---- channels ----------------------------------------------------------------------------
class Channel : public qvdvr_chan {
 public:
  uint64_t serial_no = 0;
  int32_t type = 0;
  int32_t sub_index = 0;
  std::shared_ptr<Session> session;
  DeviceId device = 0;
  Fault fault;
  std::unique_ptr<ChannelHandler> handler;
  std::atomic<bool> closed{false};
  std::atomic<bool> dead{false};  // the link went away: nothing more is posted
  // For the handler's own state that its tasks and the caller's calls share.
  std::mutex state_mutex;

  // Runs fn on the channel's engine thread after delay_ms (plus the fault's delay);
  // dropped when the channel is closed, dead, or the fault says the device never
  // answers.
  void post(int32_t delay_ms, std::function<void()> fn);
  // Inside a task: calls the caller's callback unless the channel is closing.
  int32_t invoke(qvdvr_channel_cb cb, const void* data, int32_t length, intptr_t param,
                 void* user);
  // Inside a task: hands data to the callback in pieces of at most `piece` bytes (0:
  // in one piece), the last with the parameter word -1 and the others with 0; stops
  // early when the callback returns a negative value or the channel is closed.
  void invoke_pieces(qvdvr_channel_cb cb, const Bytes& data, size_t piece, void* user);
  // Like invoke, with the fault's reply changes (short, oversized, corrupt) applied.
  int32_t reply(qvdvr_channel_cb cb, const Bytes& data, intptr_t param, void* user);
  // The fault's reply changes applied to a reply.
  Bytes faulted(const Bytes& data) const;
  // What a device without an answer does: a reply ending without data, or nothing.
  void answer_unknown(qvdvr_channel_cb cb, void* user);
  // Runs fn on the device under sim_mutex(); false when the device is gone.
  bool with_model(const std::function<void(Model&)>& fn);
  std::shared_ptr<Channel> self() const { return self_.lock(); }

  Strand strand;
  std::weak_ptr<Channel> self_;
};

// Request kinds of the query and setup channels and request ids of the text channel
// that a file answers itself (before the block store or the text replies are asked).
// A responder returns false to leave the request to the default answer.
using QueryResponder =
    std::function<bool(Channel& ch, const qvdvr_query_block& block, const Bytes& text)>;
void register_query_kind(uint32_t kind, QueryResponder responder);
// The block the channel's device keeps under key, after `prepare` (when given) ran on
// the device; false when it keeps none or is gone. Takes sim_mutex().
bool stored_block(Channel& ch, const StoreKey& key, StoreEntry* out,
                  const std::function<void(Model&)>& prepare = nullptr);
// Answers a query later: with the entry's bytes and parameter word (the fault's reply
// changes applied), or, without an entry, as a device without an answer does. Nothing
// when the query has no callback.
void answer_query(Channel& ch, const qvdvr_query_block& block, const StoreEntry* entry);
using SetupResponder =
    std::function<bool(Channel& ch, const qvdvr_setup_block& block, const Bytes& data)>;
void register_setup_kind(uint32_t kind, SetupResponder responder);
// Under sim_mutex(): the status a device answers a setup of kind and type with (0
// unless a test set another).
int32_t setup_status(const Model& m, uint32_t kind, uint32_t type);
// Answers a setup later with its status alone. Nothing when it has no callback.
void answer_setup(Channel& ch, const qvdvr_setup_block& block, int32_t status);
struct TextRequest {
  qvdvr_text_block block;  // as given (pointers are the caller's)
  std::string body;        // the body as read during open (a number word: its decimal text)
  bool number_word = false;  // the argument word was a plain number
  uint32_t number = 0;
};
// The record a request of a binary body size carries, as read during open (zeros
// past what it holds).
template <class T>
T binary_body(const TextRequest& request) {
  static_assert(std::is_trivially_copyable<T>::value, "plain record");
  T t;
  std::memset(&t, 0, sizeof t);
  std::memcpy(&t, request.body.data(), std::min(request.body.size(), sizeof t));
  return t;
}
using TextRequestHandler = std::function<bool(Channel& ch, const TextRequest& request)>;
// Binary body sizes: request ids whose body is a record of this many bytes, not text.
void register_text_request(uint32_t request_id, TextRequestHandler handler,
                           size_t binary_body_size = 0);
// Request ids whose argument word is a plain number (or either; see TextWordForm).
void register_text_word_form(uint32_t request_id, TextWordForm form);
// Whether a test set its own reply or responder for a text request id: then the
// files that answer the id themselves leave it to the text channel. The first under
// sim_mutex(), the second takes it.
inline bool test_sets_text(const Model& m, uint32_t request_id) {
  return m.text_responders.count(request_id) > 0 || m.text_replies.count(request_id) > 0;
}
bool test_sets_text(Channel& ch, uint32_t request_id);
// The reply context the text channel's callback receives for a request block, with
// the device's status.
qvdvr_text_reply_context text_reply_context(const qvdvr_text_block& block, int32_t status);
// Answers a text request later, in one piece: a setup or a refused request (status
// other than 0) with its status alone, a query with its text.
void answer_text(Channel& ch, const qvdvr_text_block& block, int32_t status, const std::string& text);

// While the engine state is built: a further device beside the default one on the
// port an environment variable names (none when it names none), with the default
// user and password and the serial; `configure` sets the rest of its config before
// its answers are seeded.
Model* add_env_device(EngineState& e, const char* port_variable, const std::string& serial,
                      const std::function<void(DeviceConfig&)>& configure = nullptr);

// Under sim_mutex(): a key frame asked for on a device's live stream (channel,
// sub-stream), and the device's bandwidth limit in kbit/s (0: none); its live streams
// take both from their next video frame (channel_media.cpp).
void media_request_key_frame_locked(DeviceId id, int32_t channel, int32_t subtype);
void media_set_flux_limit_locked(DeviceId id, uint32_t kbps);

// Makes a device a TV-wall decoder of 4 TVs and 16 decoder channels (under sim_mutex(),
// or while the engine state is built; qvdvr_decoder_sim.h).
void mark_decoder(Model& m);

// The channel behind an object address (open or recently closed), or null. Under
// sim_mutex().
Channel* find_channel(qvdvr_chan* ch);

// ---- engine state shared by the files --------------------------------------------------
struct Counters {
  std::map<std::string, int32_t> calls;
};

// Engine-wide state, under sim_mutex().
struct EngineState {
  bool initialised = false;
  bool engine_null = false;
  bool init_refused = false;
  std::string default_user, default_password;
  DeviceId next_id = 1;
  DeviceId default_id = 0;
  std::map<DeviceId, std::unique_ptr<Model>> models;
  // Every session since the last reset (released ones stay readable); the sessions and
  // channels of the reset before are kept until the next one.
  std::map<qvdvr_dev*, std::shared_ptr<Session>> sessions;
  std::map<qvdvr_dev*, std::shared_ptr<Session>> old_sessions;
  std::map<qvdvr_chan*, std::shared_ptr<Channel>> channels;  // open
  std::vector<std::shared_ptr<Channel>> closed_ring;          // recently closed
  size_t closed_next = 0;
  std::vector<std::shared_ptr<Channel>> old_channels;
  uint64_t next_serial = 1;
  Counters counters;
  std::vector<std::string> violations;
  std::vector<LoginRecord> logins;
  std::map<std::string, int32_t> p2p_states;
  int32_t ddns_result = 0;
  std::vector<Bytes> sent;
  std::string p2p_server;
};
EngineState& engine_state();

// Keeps a closed channel's object readable for a while (to catch late use).
void retire_channel(const std::shared_ptr<Channel>& ch);
// Under sim_mutex(): a closed channel still kept, or null.
Channel* find_closed_channel(qvdvr_chan* ch);

// Session services (services_answers.cpp), under sim_mutex(): whether a media open
// may use a connection id (a protocol-6 device takes only ids it lent), the network
// configuration block a device answers from the start, and the DDNS lookup record.
bool subconn_open_allowed(const Model& m, int32_t conn_id);
Bytes sim_net_config_default(const DeviceConfig& config);
void record_ddns_call(const DdnsCall& call);
void clear_ddns_calls();
void add_resolve_entry_locked(DeviceId id, const std::string& name, const std::string& address);

// Built-in sizes of the attribute kinds (0 for kinds the stand-in does not keep).
size_t attribute_size(int32_t kind);
// Blocks every device answers from the start (system information from its config).
void seed_model(Model& m);
// Under sim_mutex(), while a device is given its answers: the block under the key,
// unless the device already keeps one there (a test's or a setup's block stays).
inline void put_absent(Model& m, uint32_t kind, uint32_t type, uint32_t index, const Bytes& data,
                       intptr_t param = 0) {
  m.store.emplace(StoreKey{kind, type, index}, StoreEntry{data, param});
}
// Under sim_mutex(): true the first time a device's answers of a family (its mark in
// the free room) are given, false after.
inline bool first_seeding(Model& m, const char* mark) { return m.extra.emplace(mark, Bytes{1}).second; }

extern const qvdvr_device kDeviceTable;
extern const qvdvr_channel kChannelTable;

// Channel open and close machinery (channel.cpp), used by the device table.
qvdvr_chan* open_channel_impl(Session* s, int32_t type, void* block);
// Stops and drops every channel of a session (logout, reset); no callback after return.
void kill_session_channels(Session* s, bool at_logout);
void notify_link(Session* s, bool up);
// Under sim_mutex(): starts the periodic heartbeats of a session.
void start_heartbeats(Session& s, int32_t period_ms);
// Under sim_mutex(): a new logged-in session on a device.
std::shared_ptr<Session> create_session(Model& m);

}  // namespace qvsim

#endif  // QVSIM_SIM_CORE_H
