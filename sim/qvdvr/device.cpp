// Engine device objects (sessions): the device table, attributes, references and the
// session events the devices send.
#include "common/byte_fields.h"
#include "qvdvr/sim_core.h"

namespace qvsim {

namespace {

enum class AttrForm { kNone, kValue, kRecord, kText };

struct AttrKind {
  AttrForm form;
  size_t size;
};

AttrKind attr_kind(int32_t kind) {
  switch (kind) {
    case info_ability_flags:
    case info_protocol_version:
    case info_record_query_ability:
    case info_xml_log_ability:
    case info_multi_nic:
    case info_talk_mode:
    case info_attr8:
    case info_alarm_in_count:
    case info_talk_encode_mask:
    case info_audio_detect_count:
    case info_attr13:
    case info_attr27:
    case info_alarm_cfg_ext:
    case info_nat_map:
      return {AttrForm::kValue, 4};
    case info_talk_format: return {AttrForm::kRecord, 72};
    case info_attr14: return {AttrForm::kRecord, 12};
    case info_user_rights: return {AttrForm::kRecord, 80};
    case info_decoder_operate_cb:
    case info_decoder_playback_cb: return {AttrForm::kRecord, sizeof(qvdvr_callback_pair)};
    case info_net_card_list: return {AttrForm::kRecord, 5 * 205};
    case info_conn_info: return {AttrForm::kRecord, sizeof(qvdvr_conn_info)};
    case info_device_text:
    case info_attr29: return {AttrForm::kText, 256};
    case info_login_user: return {AttrForm::kText, 20};
    case info_serial:
    case info_reverse_state: return {AttrForm::kText, 48};
    default: return {AttrForm::kNone, 0};
  }
}

using qvbytes::text_field;
using qvbytes::u32_bytes;

// Under the lock: the session behind a device object for a member call; records a
// violation and gives null when the caller may not use it any more.
Session* use_session(qvdvr_dev* dev, const char* member) {
  count_call(member);
  Session* s = find_session(dev);
  if (!s) {
    violation(std::string(member) + " on an object that is no device of this engine");
    return nullptr;
  }
  if (s->released) {
    violation(std::string(member) + " on a device whose references were all released");
    return nullptr;
  }
  return s;
}

// Outside the lock: stops a session's thread and its channels. No session callback
// runs once this returns (unless called from one).
void end_session(const std::shared_ptr<Session>& s) {
  s->events.stop();
  kill_session_channels(s.get(), true);
}

void set_reconnected(Session& s) {
  s.online = true;
  s.reconnect_due = false;
}

// The main link of a session goes down (under the lock).
void link_down(Session& s) {
  s.online = false;
  if (s.auto_reconnect) s.reconnect_due = true;
}

void QVDVR_CALL reserved_slot() {
  std::lock_guard<std::mutex> lk(sim_mutex());
  violation("a reserved slot of the device table was called");
}

const char* QVDVR_CALL dev_get_ip(qvdvr_dev* dev) {
  std::lock_guard<std::mutex> lk(sim_mutex());
  Session* s = use_session(dev, "get_ip");
  return s ? s->ip.c_str() : nullptr;
}

// One 32-bit word of the session, 0 for a device that is no longer usable.
int32_t session_word(qvdvr_dev* dev, const char* member, int32_t Session::*word) {
  std::lock_guard<std::mutex> lk(sim_mutex());
  Session* s = use_session(dev, member);
  return s ? s->*word : 0;
}

int32_t QVDVR_CALL dev_get_port(qvdvr_dev* dev) { return session_word(dev, "get_port", &Session::port); }
int32_t QVDVR_CALL dev_get_device_type(qvdvr_dev* dev) {
  return session_word(dev, "get_device_type", &Session::device_type);
}
int32_t QVDVR_CALL dev_get_channel_count(qvdvr_dev* dev) {
  return session_word(dev, "get_channel_count", &Session::channels);
}
int32_t QVDVR_CALL dev_get_alarm_in_count(qvdvr_dev* dev) {
  return session_word(dev, "get_alarm_in_count", &Session::alarm_in);
}
int32_t QVDVR_CALL dev_get_alarm_out_count(qvdvr_dev* dev) {
  return session_word(dev, "get_alarm_out_count", &Session::alarm_out);
}

int32_t QVDVR_CALL dev_logout(qvdvr_dev* dev) {
  std::shared_ptr<Session> keep;
  int32_t result = 0;
  {
    std::lock_guard<std::mutex> lk(sim_mutex());
    Session* s = use_session(dev, "logout");
    if (!s) return -1;
    if (!s->logged_in) {
      violation("logout of a device that is not logged in");
      return -1;
    }
    s->logged_in = false;
    s->online = false;
    s->reconnect_due = false;
    if (Model* m = find_model(s->device)) result = m->logout_result;
    keep = s->self_.lock();
  }
  end_session(keep);
  return result;
}

qvdvr_chan* QVDVR_CALL dev_get_channel(qvdvr_dev* dev, int32_t type, int32_t sub_index) {
  std::lock_guard<std::mutex> lk(sim_mutex());
  Session* s = use_session(dev, "get_channel");
  if (!s) return nullptr;
  Channel* found = nullptr;
  for (Channel* c : s->channels_open)
    if (c->type == type && c->sub_index == sub_index && !c->closed &&
        (!found || c->serial_no < found->serial_no))
      found = c;  // the oldest open one
  return found;
}

qvdvr_chan* QVDVR_CALL dev_open_channel(qvdvr_dev* dev, int32_t type, void* block) {
  Session* s;
  DeviceId id = 0;
  {
    std::lock_guard<std::mutex> lk(sim_mutex());
    s = use_session(dev, "open_channel");
    if (!s) return nullptr;
    id = s->device;
  }
  pass_hold(id, type, HoldPoint::kOpen);
  return open_channel_impl(s, type, block);
}

intptr_t QVDVR_CALL dev_get_info(qvdvr_dev* dev, int32_t kind, void* out) {
  std::lock_guard<std::mutex> lk(sim_mutex());
  Session* s = use_session(dev, "get_info");
  if (!s) return 0;
  if (kind == info_alarm_state_table) {
    intptr_t table = reinterpret_cast<intptr_t>(out);
    if (table < 1 || table > 4) return 0;
    return reinterpret_cast<intptr_t>(s->alarm_tables[table]);
  }
  Bytes value;
  if (kind == info_online) {
    value = u32_bytes(s->online ? 1 : 0);
  } else if (kind == info_reconnect_state) {
    value = u32_bytes(s->reconnect_due ? 1 : 0);
  } else {
    auto it = s->attrs.find(kind);
    if (it == s->attrs.end()) return 0;
    value = it->second;
  }
  if (!out) {
    violation("get_info without a buffer for kind " + std::to_string(kind));
    return 0;
  }
  std::memcpy(out, value.data(), value.size());
  return 1;
}

int32_t QVDVR_CALL dev_set_info(qvdvr_dev* dev, int32_t kind, intptr_t value) {
  std::unique_lock<std::mutex> lk(sim_mutex());
  Session* s = use_session(dev, "set_info");
  if (!s) return 0;
  Model* m = find_model(s->device);
  switch (kind) {
    case info_reconnect: {
      s->set_log.push_back({kind, u32_bytes(static_cast<uint32_t>(value))});
      if (m) m->reconnect_attempts++;
      if (!s->logged_in || s->online) return 1;
      if (!m || m->removed || !m->reachable) return 1;  // tried, the device is not there
      s->post_event(1, [](Session& ss) {
        qvdvr_disconnect_cb cb;
        {
          std::lock_guard<std::mutex> lk2(sim_mutex());
          if (ss.online) return;
          set_reconnected(ss);
          cb = ss.on_disconnect;
        }
        notify_link(&ss, true);
        if (cb) cb(&ss, 0, 1, ss.ip.c_str(), ss.port, 0, ss.user);
      });
      return 1;
    }
    case info_keepalive:
      s->set_log.push_back({kind, u32_bytes(static_cast<uint32_t>(value))});
      if (m && s->logged_in && s->online) m->keepalives++;
      return 1;
    case info_event6_answer:
      s->set_log.push_back({kind, u32_bytes(static_cast<uint32_t>(value))});
      if (m) m->event6_answers++;
      return 1;
    case info_online:
    case info_reconnect_state:
    case info_alarm_state_table:
      s->set_log.push_back({kind, u32_bytes(static_cast<uint32_t>(value))});
      return 0;  // kept by the engine itself
    default:
      break;
  }
  AttrKind a = attr_kind(kind);
  Bytes stored;
  switch (a.form) {
    case AttrForm::kNone:
      s->set_log.push_back({kind, u32_bytes(static_cast<uint32_t>(value))});
      return 0;
    case AttrForm::kValue:
      stored = u32_bytes(static_cast<uint32_t>(value));
      break;
    case AttrForm::kText:
      // The reverse state takes 0 for "none"; the other texts need their data.
      if (value == 0 && kind != info_reverse_state) {
        violation("set_info without data for kind " + std::to_string(kind));
        return 0;
      }
      stored = text_field(reinterpret_cast<const char*>(value), a.size);
      break;
    case AttrForm::kRecord:
      if (value == 0) {
        violation("set_info without data for kind " + std::to_string(kind));
        return 0;
      }
      stored.assign(reinterpret_cast<const uint8_t*>(value),
                    reinterpret_cast<const uint8_t*>(value) + a.size);
      break;
  }
  s->set_log.push_back({kind, stored});
  s->attrs[kind] = std::move(stored);
  return 1;
}

int32_t QVDVR_CALL dev_add_ref(qvdvr_dev* dev) {
  std::lock_guard<std::mutex> lk(sim_mutex());
  Session* s = use_session(dev, "add_ref");
  if (!s) return -1;
  return ++s->refs;
}

int32_t QVDVR_CALL dev_release(qvdvr_dev* dev) {
  std::shared_ptr<Session> ending;
  int32_t left;
  {
    std::lock_guard<std::mutex> lk(sim_mutex());
    Session* s = use_session(dev, "release");
    if (!s) return -1;
    left = --s->refs;
    if (left == 0) {
      s->released = true;
      if (s->logged_in || !s->channels_open.empty()) {
        // The last reference of a session still logged in: the engine logs it out.
        s->logged_in = false;
        s->online = false;
        ending = s->self_.lock();
      }
    }
  }
  if (ending) end_session(ending);
  return left;
}

}  // namespace

const qvdvr_device kDeviceTable = {
    reserved_slot,     reserved_slot,          reserved_slot,           reserved_slot,
    dev_get_ip,        dev_get_port,           dev_get_device_type,     dev_logout,
    dev_get_channel_count, dev_get_alarm_in_count, dev_get_alarm_out_count, dev_get_channel,
    dev_open_channel,  reserved_slot,          dev_get_info,            dev_set_info,
    dev_add_ref,       dev_release,
};

size_t attribute_size(int32_t kind) { return attr_kind(kind).size; }

Session* find_session(qvdvr_dev* dev) {
  auto& e = engine_state();
  auto it = e.sessions.find(dev);
  if (it != e.sessions.end()) return it->second.get();
  auto old = e.old_sessions.find(dev);
  return old == e.old_sessions.end() ? nullptr : old->second.get();
}

void Session::post_event(int32_t delay_ms, std::function<void(Session&)> fn) {
  std::shared_ptr<Session> keep = self_.lock();
  if (!keep) return;
  events.post(delay_ms, [keep, fn] {
    {
      std::lock_guard<std::mutex> lk(sim_mutex());
      if (!keep->logged_in) return;
    }
    fn(*keep);
  });
}

// ---- session events of the control API ------------------------------------------------

namespace {

std::vector<std::shared_ptr<Session>> logged_in_sessions(DeviceId id) {
  std::vector<std::shared_ptr<Session>> out;
  for (auto& kv : engine_state().sessions)
    if (kv.second->device == id && kv.second->logged_in) out.push_back(kv.second);
  return out;
}

void heartbeat_tick(Session& s) {
  qvdvr_heartbeat_cb cb = nullptr;
  std::string text;
  int32_t period = 0;
  {
    std::lock_guard<std::mutex> lk(sim_mutex());
    Model* m = find_model(s.device);
    if (m) {
      period = m->heartbeat_period_ms;
      text = m->heartbeat_text;
    }
    if (period <= 0) {
      s.heartbeats_running = false;
      return;
    }
    if (s.online) cb = s.on_heartbeat;
  }
  if (cb) cb(&s, text.c_str(), s.user);
  s.post_event(period, heartbeat_tick);
}

}  // namespace

void start_heartbeats(Session& s, int32_t period_ms) {
  // Under the lock.
  if (s.heartbeats_running || period_ms <= 0) return;
  s.heartbeats_running = true;
  s.post_event(period_ms, heartbeat_tick);
}

namespace {

// Reports a link of every logged-in session of a device down or up again; the main
// link (kind 0) changes the session's state, once per drop and once per return.
void report_link(DeviceId id, int32_t subconn_kind, int32_t subconn_id, bool up) {
  std::lock_guard<std::mutex> lk(sim_mutex());
  for (auto& s : logged_in_sessions(id)) {
    s->post_event(0, [subconn_kind, subconn_id, up](Session& ss) {
      qvdvr_disconnect_cb cb;
      {
        std::lock_guard<std::mutex> lk2(sim_mutex());
        if (subconn_kind == 0) {
          if (ss.online == up) return;  // already in that state: one report per change
          if (up)
            set_reconnected(ss);
          else
            link_down(ss);
        }
        cb = ss.on_disconnect;
      }
      if (subconn_kind == 0) notify_link(&ss, up);
      if (cb) cb(&ss, subconn_kind, up ? 1 : 0, ss.ip.c_str(), ss.port, subconn_id, ss.user);
    });
  }
}

}  // namespace

void disconnect(DeviceId id, int32_t subconn_kind, int32_t subconn_id) {
  report_link(id, subconn_kind, subconn_id, false);
}

void reconnect(DeviceId id, int32_t subconn_kind, int32_t subconn_id) {
  report_link(id, subconn_kind, subconn_id, true);
}

void heartbeat(DeviceId id, const std::string& text) {
  std::lock_guard<std::mutex> lk(sim_mutex());
  for (auto& s : logged_in_sessions(id)) {
    s->post_event(0, [text](Session& ss) {
      if (ss.on_heartbeat) ss.on_heartbeat(&ss, text.c_str(), ss.user);
    });
  }
}

void device_event(DeviceId id, int32_t type, const Bytes& data) {
  std::lock_guard<std::mutex> lk(sim_mutex());
  for (auto& s : logged_in_sessions(id)) {
    s->post_event(0, [type, data](Session& ss) {
      if (ss.on_event) ss.on_event(&ss, type, data.empty() ? nullptr : data.data(), ss.user);
    });
  }
}

void device_event6(DeviceId id, qvdvr_dev* named) {
  Bytes word(sizeof(named));
  std::memcpy(word.data(), &named, sizeof(named));
  device_event(id, 6, word);
}

void set_heartbeat_period(DeviceId id, int32_t period_ms, const std::string& text) {
  with_device(id, [&](Model& m) {
    m.heartbeat_period_ms = period_ms;
    m.heartbeat_text = text;
    for (auto& s : logged_in_sessions(id)) start_heartbeats(*s, period_ms);
  });
}

bool flush(DeviceId id, int32_t timeout_ms) {
  std::vector<std::shared_ptr<Session>> sess;
  std::vector<std::shared_ptr<Channel>> chans;
  {
    std::lock_guard<std::mutex> lk(sim_mutex());
    sess = logged_in_sessions(id);
    for (auto& kv : engine_state().channels)
      if (kv.second->device == id && !kv.second->closed) chans.push_back(kv.second);
  }
  bool ok = true;
  for (auto& s : sess) ok = s->events.flush(timeout_ms) && ok;
  for (auto& c : chans)
    if (!c->strand.stopped()) c->strand.flush(timeout_ms);
  return ok;
}

}  // namespace qvsim
