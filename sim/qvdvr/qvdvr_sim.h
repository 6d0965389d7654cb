// Control of the stand-in protocol engine (libqvdvr.so).
//
// The stand-in behaves like an engine talking to a fleet of simulated devices. Tests
// and the demo define devices here (address, port, credentials, identity, counts,
// attributes and the blocks they answer), drive session events, inject faults, and
// read back what the library sent and how it used the engine (open channels,
// references, calls per member, contract violations).
//
// A device defined here is the simulated hardware; each successful `login` gives a new
// engine device object (a session) on it. Sessions share their device's block store,
// text replies and user lists; attributes live on the session (copied from the
// device's defaults at login).
//
// Without any control call the simulation holds one default device: a 16-channel
// recorder at 127.0.0.1 port 5050 whose user name and password are settings of the
// stand-in (defaults "admin" / "admin", or the environment variables
// QVSIM_DEFAULT_USER and QVSIM_DEFAULT_PASSWORD when set). It sends no heartbeats
// unless QVSIM_DEFAULT_HEARTBEAT_MS names a period in milliseconds (its sessions then
// receive the text "Heartbeat" that often while their main link is up). With
// QVSIM_DEFAULT_ACCOUNTS=1 it holds user lists: the rights "Monitor", "Replay",
// "Config" and "Shutdown", one group, and its user holding the first three.
#ifndef QVDVR_SIM_H
#define QVDVR_SIM_H

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/qvdvr.h"

#define QVSIM_API __attribute__((visibility("default")))

namespace qvsim {

using Bytes = std::vector<uint8_t>;
using DeviceId = int;  // 0 is never a device

// Failure reasons the stand-in writes into the error word of a failed login.
enum LoginReason : int32_t {
  kReasonOther = 0,          // engine not initialised, bad arguments
  kReasonBadPassword = 1,
  kReasonUnknownUser = 2,
  kReasonLocked = 3,         // the account is locked on the device
  kReasonTooManyLogins = 4,  // the device's session limit is reached
  kReasonUnreachable = 5,    // nothing answers at the address and port
  kReasonNoAnswer = 6,       // the device did not answer within the wait time
  kReasonProtocol = 7,       // the device's protocol is not supported
  kReasonUpnpFailed = 8,     // P2P login: the UPnP path failed
  kReasonP2pUnknown = 9,     // P2P login: the device id is not known
};

struct DeviceConfig {
  std::string address = "127.0.0.1";
  uint16_t port = 5050;
  std::string user = "admin";
  std::string password = "admin";
  std::string serial = "QVSIM-DVR-0001";
  std::string software_version = "2.2.0";
  int32_t device_type = 1;
  int32_t channels = 16;
  int32_t alarm_in = 16;
  int32_t alarm_out = 4;
  int32_t disks = 1;
  uint32_t protocol_version = 3;
  uint32_t player_code = 0x000101;  // 24-bit code in bytes 22..24 of subtype 1
  std::string p2p_id;               // empty: not reachable by P2P
  int32_t max_logins = 0;           // 0: no limit
  bool locked = false;
  int32_t login_delay_ms = 0;       // the device answers a login this late
  uint32_t net_block_size = 164;    // bytes of the network block (88, 96 or 164)
  uint32_t storage_block_size = 0;  // block 37's form by its length; 0: 9096 (17160 above 16 channels)
  int32_t ntp_form = 1;             // the ability list's "NTP" value: 1 binary block 19, 2 text lines
  // Attribute defaults copied to each session at login (replacing the built-in ones).
  std::map<int32_t, Bytes> attributes;
};

// Faults injected per device and channel type.
struct Fault {
  bool refuse_open = false;         // open_channel returns null
  bool never_answer = false;        // the channel opens but nothing ever arrives
  int32_t delay_ms = 0;             // every answer arrives this late
  int32_t short_by = 0;             // replies lose this many bytes at their end
  int32_t oversize_by = 0;          // replies gain this many bytes (0xEE)
  bool corrupt = false;             // reply bytes are inverted
  bool close_fails = false;         // close stops the channel but returns 0
  bool disconnect_on_open = false;  // the main link drops as the channel opens
  int32_t open_delay_ms = 0;        // open_channel takes this long before the channel exists
  int32_t close_delay_ms = 0;       // close takes this long before the channel goes
  bool answer_before_return = false;  // what the channel sends at once reaches the host
                                      // before open_channel returns
  int32_t times = -1;               // channel opens this applies to; -1 for all
};

// What the device does with a query, text request or user request it has no answer for.
enum class UnknownRequest {
  kFail,    // a reply ending without data (length -1) or status -1
  kIgnore,  // no answer at all (the caller times out)
};

struct RequestRecord {  // a query, as the device received it
  int32_t channel_type = 0;
  uint32_t kind = 0;
  uint32_t type = 0;
  uint32_t index = 0;
  Bytes text;  // the query's text, if any
};

struct SetupRecord {  // a setup, as the device received it
  uint32_t kind = 0;
  uint32_t type = 0;
  uint32_t index = 0;
  Bytes data;       // the data the block pointed to
  Bytes block;      // the whole block (pointer fields as the caller gave them)
  int32_t status = 0;  // the status the device answered
};

struct TextRecord {  // a text request
  uint32_t request_id = 0;
  uint32_t sequence = 0;
  uint32_t sub_mode = 0;
  std::string body;    // the text or record; for a number word its decimal text
  bool query = false;  // a reply buffer was given
  bool number_word = false;  // the argument word was a plain number (see text_word_form)
  uint32_t number = 0;       // that number
};

struct TextReply {
  int32_t status = 0;       // 0 accepted; anything else refuses the request
  std::string text;         // reply text of a query
  int32_t chunk_size = 0;   // deliver the text in pieces of this size; 0 = one piece
};
using TextResponder = std::function<TextReply(const std::string& body)>;

struct UserRecord {  // a user-information request
  uint32_t kind = 0;
  std::string text;
  int32_t status = 0;
};

struct LoginRecord {  // the arguments of a login, as the engine received them
  std::string address;
  uint16_t port = 0;
  std::string user;
  std::string password;
  int32_t special_capability = 0;
  void* capability_param = nullptr;
  bool has_disconnect_cb = false;
  bool has_event_cb = false;
  bool has_heartbeat_cb = false;
  void* user_word = nullptr;
  bool has_error_word = false;
  int32_t wait_ms = 0, connect_tries = 0, auto_reconnect = 0, connect_ms = 0,
          subconn_space_ms = 0, buffer_size = 0;
  int32_t reason = 0;  // 0 when the login succeeded
  bool p2p = false;
};

// ---- devices --------------------------------------------------------------------
QVSIM_API DeviceId add_device(const DeviceConfig& config);
QVSIM_API void remove_device(DeviceId id);        // sessions stay, logins then fail
QVSIM_API DeviceId default_device();              // the device present without control
QVSIM_API DeviceConfig device_config(DeviceId id);
QVSIM_API void set_reachable(DeviceId id, bool reachable);  // logins and reconnects
QVSIM_API void force_login_failure(DeviceId id, int32_t reason);  // 0 clears
QVSIM_API void set_default_credentials(const std::string& user, const std::string& password);
// The sessions (engine device objects) logged in to a device and not yet released.
QVSIM_API std::vector<qvdvr_dev*> sessions(DeviceId id);
QVSIM_API DeviceId device_of(qvdvr_dev* session);  // 0 for an unknown object

// ---- the block store: query and setup channels -----------------------------------
// Answer of a query of request kind `kind` with configuration type or subtype `type`
// and channel or index word `index`; `param` is the callback's parameter word.
QVSIM_API void put_block(DeviceId id, uint32_t kind, uint32_t type, uint32_t index,
                         const Bytes& data, intptr_t param = 0);
QVSIM_API void put_config(DeviceId id, uint32_t type, uint32_t index, const Bytes& data);
QVSIM_API void put_sysinfo(DeviceId id, uint32_t subtype, const Bytes& data, int32_t status = 0);
QVSIM_API void remove_block(DeviceId id, uint32_t kind, uint32_t type, uint32_t index);
QVSIM_API bool get_block(DeviceId id, uint32_t kind, uint32_t type, uint32_t index, Bytes* out);
// Status a setup of this kind and type is answered with (default 0 = accepted).
QVSIM_API void set_setup_status(DeviceId id, uint32_t kind, uint32_t type, int32_t status);
QVSIM_API void set_unknown_request(DeviceId id, UnknownRequest policy);
QVSIM_API std::vector<RequestRecord> requests(DeviceId id);
// Waits until the queries the device has received (in order) satisfy `until`, or the
// time ran out (false). `until` runs under the stand-in's lock: it must not call it.
QVSIM_API bool wait_requests(DeviceId id, const std::function<bool(const std::vector<RequestRecord>&)>& until,
                             int32_t timeout_ms = 5000);
QVSIM_API std::vector<SetupRecord> setups(DeviceId id);
QVSIM_API void clear_records(DeviceId id);

// ---- the text channel -------------------------------------------------------------
QVSIM_API void set_text_reply(DeviceId id, uint32_t request_id, const TextReply& reply);
QVSIM_API void set_text_responder(DeviceId id, uint32_t request_id, TextResponder responder);
QVSIM_API std::vector<TextRecord> texts(DeviceId id);
// How the engine reads the argument word (the block's body field) of a request id:
// the address of a NUL-terminated text (the default), the address of a binary record
// of a registered size, a plain number in the word itself, or, for ids that carry
// either, a number when the word is below 0x10000 (no text lies there) and a text
// otherwise. Requests 277 and 278 take numbers or texts; 266, 267 and 268 and the
// decoder's 3, 4, 12 and 16 take numbers, any 32-bit value (a device refuses one out
// of its range).
enum class TextWordForm { kText, kBinary, kNumber, kNumberOrText };
QVSIM_API TextWordForm text_word_form(uint32_t request_id);

// ---- the user-information channel ----------------------------------------------------
// List texts of the query kinds 1 (rights), 5 (groups) and 9 (users).
QVSIM_API void set_user_list(DeviceId id, uint32_t kind, const std::string& text);
QVSIM_API std::string user_list(DeviceId id, uint32_t kind);
// Status an operation kind (2..4, 6..8, 10) or a query kind is answered with.
QVSIM_API void set_user_status(DeviceId id, uint32_t kind, int32_t status);
QVSIM_API std::vector<UserRecord> user_requests(DeviceId id);

// ---- attributes -----------------------------------------------------------------------
// Of every session of the device (and the default for later logins).
QVSIM_API void set_attribute(DeviceId id, int32_t kind, const Bytes& value);
QVSIM_API void set_attribute_u32(DeviceId id, int32_t kind, uint32_t value);
// Of one session; false when the session does not hold the attribute.
QVSIM_API bool attribute(qvdvr_dev* session, int32_t kind, Bytes* out);
// set_info calls a session received, in order: (kind, value bytes).
QVSIM_API std::vector<std::pair<int32_t, Bytes>> set_info_log(qvdvr_dev* session);

// ---- session events (delivered on the session's engine thread) -------------------------
QVSIM_API void disconnect(DeviceId id, int32_t subconn_kind = 0, int32_t subconn_id = 0);
QVSIM_API void reconnect(DeviceId id, int32_t subconn_kind = 0, int32_t subconn_id = 0);
QVSIM_API void heartbeat(DeviceId id, const std::string& text);
// Device event 0..6 (and beyond, to test refusal); empty data is passed as null.
QVSIM_API void device_event(DeviceId id, int32_t type, const Bytes& data);
// Device event 6 naming a device object.
QVSIM_API void device_event6(DeviceId id, qvdvr_dev* named);
// Periodic heartbeats while the main link is up; 0 switches them off.
QVSIM_API void set_heartbeat_period(DeviceId id, int32_t period_ms, const std::string& text);
// Waits until everything already posted to the device's sessions and channels has run.
QVSIM_API bool flush(DeviceId id, int32_t timeout_ms = 2000);
QVSIM_API int32_t keepalives(DeviceId id);
QVSIM_API int32_t reconnect_attempts(DeviceId id);
QVSIM_API int32_t event6_answers(DeviceId id);

// ---- faults ------------------------------------------------------------------------------
QVSIM_API void set_fault(DeviceId id, int32_t channel_type, const Fault& fault);
QVSIM_API void clear_faults(DeviceId id);
QVSIM_API void set_logout_result(DeviceId id, int32_t result);  // what logout answers
QVSIM_API void set_engine_null(bool null);    // plugin_info entry 5 gives null
QVSIM_API void set_init_refused(bool refused);  // init answers 0

// ---- a device slow to open or take down a channel, to log out, to take an attribute or a send ----
// The next open_channel (before it does anything) or close (once the channel is down)
// of a channel of that type on the device waits on its caller's thread until
// release_held(). kLogout holds the device's next logout (before it does anything; the
// type is not looked at), kSetInfo its next set_info of the attribute kind given as the
// type (before it does anything), kControl the next control of a channel of that type
// (before it does anything, as a send the device has no room for yet). wait_held tells
// (within the time given) whether such a call waits now. One hold at a time; reset()
// releases it.
enum class HoldPoint { kOpen, kClose, kLogout, kSetInfo, kControl };
QVSIM_API void hold_next(DeviceId id, int32_t channel_type, HoldPoint point);
QVSIM_API bool wait_held(int32_t timeout_ms);
QVSIM_API void release_held();

// ---- counters and contract checks ---------------------------------------------------------
QVSIM_API int32_t open_channels(int32_t channel_type = -1);  // -1: all types
QVSIM_API int32_t open_channels(DeviceId id, int32_t channel_type);
QVSIM_API int32_t refs_held();                  // references held by callers, all sessions
QVSIM_API int32_t refs(qvdvr_dev* session);      // references on one session
QVSIM_API int32_t live_sessions();               // sessions with references left
QVSIM_API int32_t calls(const std::string& member);  // "login", "open_channel", "close", ...
// Waits until the member was called at least `count` times in all (counted as the call
// begins, before it does anything); false on time-out.
QVSIM_API bool wait_calls(const std::string& member, int32_t count, int32_t timeout_ms);
QVSIM_API bool engine_initialised();
QVSIM_API std::vector<LoginRecord> logins();
// Misuse of the engine by its caller: calls on released devices or closed channels,
// double closes, releases below zero, blocks without their data, a callback still
// possible after close. Empty when the caller kept every contract.
QVSIM_API std::vector<std::string> violations();
QVSIM_API void clear_violations();

// The whole simulation back to its start: every channel is stopped, every session and
// device is dropped, the default device is recreated, settings, faults, counters and
// records are cleared. Engine objects handed out before stay readable until later
// resets but count as released.
QVSIM_API void reset();

// ---- other engine members ---------------------------------------------------------------------
QVSIM_API void set_p2p_state(const std::string& device_id, int32_t state);
QVSIM_API void set_ddns_result(int32_t result);
QVSIM_API void set_flux(DeviceId id, int32_t flux, int32_t link1, int32_t link2);
QVSIM_API std::vector<Bytes> sent_on_connections();  // data of engine `send` calls
QVSIM_API std::string p2p_server();                  // the last set_p2p_server address

}  // namespace qvsim

#endif  // QVDVR_SIM_H
