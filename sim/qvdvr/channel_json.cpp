// The JSON channels: chan_json (configuration requests answered from the device's
// store, and reverse-link listeners) and chan_json_rpc (scripted replies). The
// callback receives, as its user argument, the request context of the request (its
// status and detail words and the block's fields).
#include <algorithm>
#include <cstring>
#include <deque>

#include "jsonconfig/json_channel_block.h"
#include "qvdvr/json_seeds.h"
#include "qvdvr/qvdvr_sim_json.h"
#include "qvdvr/qvdvr_revlink_sim.h"
#include "qvdvr/rules_device.h"
#include "qvdvr/sim_core.h"
#include "qvdvr/sim_json.h"
#include "qvdvr/json_device_effects.h"

namespace qvsim {

namespace {

constexpr size_t kMaxRequest = 1u << 20;
constexpr char kUnsupported[] = "Err:unsupport";
constexpr int32_t kStatusBadRequest = 5;
constexpr int32_t kListenerIndex = 0;
constexpr int32_t kRequestIndex = 1;

struct StatusRule {
  int32_t status = 0;
  int32_t detail = 0;
  int32_t times = -1;
};

// The JSON side of one device. Lives beside the device's Model, found through a
// token stored in the model's free room (so a reset, which drops every model, drops
// it too).
struct JsonDevice {
  std::map<std::pair<std::string, int32_t>, js::Value> store;
  std::map<std::string, StatusRule> status;
  int32_t chunk_size = 0;
  int32_t delay_ms = 0;
  JsonResponder responder;
  std::deque<JsonReply> rpc_queue;
  JsonResponder rpc_responder;
  std::vector<JsonRecord> records;
  std::vector<std::string> notices;  // for the listeners, sent once the lock is free
};

constexpr char kTokenKey[] = "json.device";

std::map<uint64_t, std::unique_ptr<JsonDevice>>& json_devices() {
  static auto* m = new std::map<uint64_t, std::unique_ptr<JsonDevice>>();
  return *m;
}

uint64_t token_of(const Model& m) {
  uint64_t t = 0;
  get_extra(m, kTokenKey, &t);
  return t;
}

void put(JsonDevice& d, const std::string& name, int32_t channel, const std::string& text) {
  js::Value v;
  if (js::parse(text, &v) && v.is_object()) d.store[{name, channel}] = std::move(v);
}

std::vector<JsonSeedFn>& seeds() {
  static auto* v = new std::vector<JsonSeedFn>();
  return *v;
}

void seed(JsonDevice& d, const Model& m) {
  const JsonSeedSink sink = [&d](const std::string& name, int32_t channel, const std::string& text) {
    put(d, name, channel, text);
  };
  for (JsonSeedFn fn : seeds()) fn(m, sink);
}

// What a recorder answers from the start for its switches and channel states.
void seed_switches(const Model& m, const JsonSeedSink& put) {
  const int32_t channels = m.cfg.channels < 0 ? 0 : std::min(m.cfg.channels, 32);
  put("DEVICE_ENABLE", -1,
      "{\"nSize\":832,\"szDevType\":\"QV-DVR" + std::to_string(channels) +
          "\",\"szEn\":[\"RC_DOWN\",\"TALK\",\"PTZ\",\"NET_CFG\",\"IVA\",\"WIFI\"],"
          "\"dwEnMask\":[1,3,1,1,7,0]}");
  // Every other channel records.
  const uint32_t all = channels >= 32 ? 0xFFFFFFFFu : ((1u << channels) - 1u);
  const int32_t recording = static_cast<int32_t>(all & 0x55555555u);
  put("CHANNEL_RECORD_STATE", -1,
      "{\"nSize\":12,\"nChannelNum\":" + std::to_string(channels) +
          ",\"dwRecordStateMask\":" + std::to_string(recording) + "}");
  std::string streams;
  for (int32_t c = 0; c < channels; ++c) {
    if (c) streams += ",";
    streams += "{\"bModify\":0,\"nStreamState\":" + std::to_string(c % 4 == 3 ? 0 : 1) + "}";
  }
  put("CHANNEL_STREAM_STATE", -1,
      "{\"nSize\":16648,\"nChannelNum\":" + std::to_string(channels) + ",\"stream\":[" + streams + "]}");
  put("CHANNEL_TALK_LIST", -1,
      "{\"nSupportNum\":3,\"type\":[{\"dwSampleRate\":8000,\"encodeType\":1,\"nAudioBit\":16},"
      "{\"dwSampleRate\":8000,\"encodeType\":2,\"nAudioBit\":8},"
      "{\"dwSampleRate\":16000,\"encodeType\":14,\"nAudioBit\":16}]}");
  put("ALGORITHM_CONFIG", -1,
      "{\"nAreaThrd\":100,\"nDistThrd\":15,\"nForegroundTh\":30,\"nLearningRate\":10,\"nObjHeight\":40,"
      "\"nPix\":20,\"nVoteRadius\":8,\"nVoteThrd\":5,\"nWaitThrd\":25,\"nWidth\":352}");
}
QVSIM_JSON_SEED(seed_switches);

// Under sim_mutex(): the JSON side of a device, made on first use.
JsonDevice& json_device(Model& m) {
  auto& all = json_devices();
  uint64_t token = token_of(m);
  auto it = token ? all.find(token) : all.end();
  if (it != all.end()) return *it->second;
  // Drop what belonged to devices that are gone.
  std::set<uint64_t> live;
  for (auto& kv : engine_state().models) live.insert(token_of(*kv.second));
  for (auto at = all.begin(); at != all.end();) at = live.count(at->first) ? std::next(at) : all.erase(at);
  static uint64_t next_token = 1;
  token = next_token++;
  put_extra(m, kTokenKey, token);
  auto d = std::make_unique<JsonDevice>();
  if (m.id == engine_state().default_id) seed(*d, m);
  JsonDevice& ref = *d;
  all[token] = std::move(d);
  return ref;
}

template <typename F>
void with_json(DeviceId id, F fn) {
  std::lock_guard<std::mutex> lk(sim_mutex());
  Model* m = find_model(id);
  if (m) fn(json_device(*m));
}

int32_t channel_of(const js::Value& request) {
  int64_t c;
  if (js::get_int(request, "Channel", &c) || js::get_int(request, "nChannel", &c)) return static_cast<int32_t>(c);
  return -1;
}

// Under sim_mutex(): the device's own answer to a configuration request.
JsonReply answer_config(JsonDevice& d, const std::string& text) {
  JsonReply r;
  r.chunk_size = d.chunk_size;
  r.delay_ms = d.delay_ms;
  js::Value root;
  const js::Value* request = nullptr;
  std::string name, op;
  if (!js::parse(text, &root) || !(request = js::get(root, "Request")) || !request->is_object() ||
      !js::get_string(*request, "Name", &name) || !js::get_string(*request, "OperateType", &op)) {
    r.status = kStatusBadRequest;
    return r;
  }
  auto rule = d.status.find(name);
  if (rule != d.status.end()) {
    r.status = rule->second.status;
    r.detail = rule->second.detail;
    if (rule->second.times > 0 && --rule->second.times == 0) d.status.erase(rule);
    return r;
  }
  const int32_t channel = channel_of(*request);
  // A request naming an alarm type (or another selector: a stream type, a type)
  // reads and writes the object kept for that value ("NAME/value") when the device
  // keeps one; a Set of a value the device keeps only the common object of starts
  // one from it.
  int64_t alarm_type;
  if (js::get_int(*request, "alarmType", &alarm_type) || js::get_int(*request, "StreamType", &alarm_type) ||
      js::get_int(*request, "nType", &alarm_type) || js::get_int(*request, "type", &alarm_type)) {
    const std::string keyed = name + "/" + std::to_string(alarm_type);
    const bool kept = d.store.count({keyed, channel}) || d.store.count({keyed, -1});
    if (kept) {
      name = keyed;
    } else if (op != "GetConfig" && (d.store.count({name, channel}) || d.store.count({name, -1}))) {
      auto base = d.store.find({name, channel});
      if (base == d.store.end()) base = d.store.find({name, -1});
      d.store[{keyed, channel}] = base->second;
      name = keyed;
    }
  }
  auto own = d.store.find({name, channel});
  auto wide = d.store.find({name, -1});
  if (op == "GetConfig") {
    json_get_effects(&d.store, name);
    auto found = own != d.store.end() ? own : wide;
    r.text = found != d.store.end() ? js::write(found->second) : kUnsupported;
    return r;
  }
  if (op == "SetConfig" || op == "SetLink") {
    if (own == d.store.end() && wide == d.store.end()) {
      r.text = kUnsupported;
      return r;
    }
    if (const int32_t refused = json_set_check(d.store, name, root)) {
      r.status = refused;
      return r;
    }
    if (own == d.store.end()) own = d.store.emplace(std::make_pair(name, channel), wide->second).first;
    for (const auto& kv : root.items())
      if (kv.key() != "Request") own->second[kv.key()] = kv.value();
    json_set_effects(&d.store, name, root, &d.notices);
    return r;  // the status alone
  }
  r.text = kUnsupported;
  return r;
}

JsonRequestContext context_of(const JsonChannelBlock& b, int32_t status, int32_t detail) {
  JsonRequestContext ctx{};
  ctx.status = status;
  ctx.detail = detail;
  ctx.reply = b.reply;
  ctx.reply_size = b.reply_size;
  ctx.event = b.event;
  ctx.reply_len = b.reply_len;
  ctx.status_out = b.status;
  ctx.detail_out = b.detail;
  ctx.host_callback = b.host_callback;
  ctx.host_user = b.host_user;
  return ctx;
}

class JsonChannel : public ChannelHandler {
 public:
  explicit JsonChannel(int32_t type) : type_(type) {}

  bool open(Channel& ch, void* block) override {
    if (!copy_block(block, &block_, "JSON")) return false;
    if (!block_.callback) {
      report_violation("JSON channel opened without a callback");
      return false;
    }
    if (block_.mode == QVDVR_JSON_MODE_LISTEN && type_ == chan_json) return open_listener(ch);
    if (block_.mode != QVDVR_JSON_MODE_REQUEST) {
      report_violation("JSON channel opened in an unknown mode");
      return false;
    }
    return open_request(ch);
  }

  bool listener() const { return listener_; }
  const JsonChannelBlock& block() const { return block_; }

 private:
  bool open_listener(Channel& ch) {
    listener_ = true;
    ch.sub_index = kListenerIndex;
    return ch.with_model([&](Model& m) {
      json_device(m).records.push_back({type_, block_.mode, block_.sequence, block_.reply_size, std::string()});
    });
  }

  bool open_request(Channel& ch) {
    ch.sub_index = kRequestIndex;
    if (!block_.request) {
      report_violation("JSON request without a text");
      return false;
    }
    const size_t n = strnlen(block_.request, kMaxRequest);
    if (n == kMaxRequest) {
      report_violation("JSON request text without an end");
      return false;
    }
    if (!block_.reply || !block_.event) {
      std::lock_guard<std::mutex> lk(sim_mutex());
      violation("JSON request without a reply buffer or an event");
    }
    const std::string text(block_.request, n);
    JsonResponder responder;
    bool known = ch.with_model([&](Model& m) {
      JsonDevice& d = json_device(m);
      d.records.push_back({type_, block_.mode, block_.sequence, block_.reply_size, text});
      responder = type_ == chan_json ? d.responder : d.rpc_responder;
    });
    if (!known) return false;

    JsonReply reply;
    bool have = responder && responder(text, &reply);  // the test's function runs unlocked
    bool ignore = false;
    std::vector<std::string> notices;
    DeviceId device = 0;
    if (!have) {
      ch.with_model([&](Model& m) {
        JsonDevice& d = json_device(m);
        if (type_ == chan_json) {
          reply = answer_config(d, text);
          notices.swap(d.notices);
          device = m.id;
          have = true;
        } else if (!d.rpc_queue.empty()) {
          reply = d.rpc_queue.front();
          d.rpc_queue.pop_front();
          have = true;
        } else if (rules_answer(m, text, &reply)) {  // a JSON-RPC analytics device
          have = true;
        } else {
          ignore = m.unknown == UnknownRequest::kIgnore;
        }
      });
    }
    if (!have) {
      if (ignore) return true;
      reply = JsonReply();
      reply.status = -1;
    }
    deliver(ch, reply);
    for (const std::string& n : notices) json_notify(device, n);
    return true;
  }

  void deliver(Channel& ch, const JsonReply& reply) {
    Channel* c = &ch;
    JsonChannelBlock blk = block_;
    Bytes text = ch.faulted(Bytes(reply.text.begin(), reply.text.end()));
    const int32_t status = reply.status;
    const int32_t detail = reply.detail;
    const size_t chunk = reply.chunk_size > 0 ? static_cast<size_t>(reply.chunk_size) : 0;
    ch.post(reply.delay_ms, [c, blk, text, status, detail, chunk] {
      JsonRequestContext ctx = context_of(blk, status, detail);
      if (text.empty()) {
        c->invoke(blk.callback, nullptr, 0, -1, &ctx);
        return;
      }
      c->invoke_pieces(blk.callback, text, chunk, &ctx);
    });
  }

  int32_t type_;
  bool listener_ = false;
  JsonChannelBlock block_{};
};

class JsonConfigChannel : public JsonChannel {
 public:
  JsonConfigChannel() : JsonChannel(chan_json) {}
};
class JsonRpcChannel : public JsonChannel {
 public:
  JsonRpcChannel() : JsonChannel(chan_json_rpc) {}
};

QVSIM_CHANNEL_HANDLER(chan_json, JsonConfigChannel);
QVSIM_CHANNEL_HANDLER(chan_json_rpc, JsonRpcChannel);

// Under sim_mutex(): the device's open listeners.
std::vector<std::shared_ptr<Channel>> listeners_of(DeviceId id) {
  std::vector<std::shared_ptr<Channel>> out;
  for (auto& kv : engine_state().channels) {
    Channel* c = kv.second.get();
    if (c->device != id || c->type != chan_json || c->closed || c->dead) continue;
    auto* h = dynamic_cast<JsonChannel*>(c->handler.get());
    if (h && h->listener()) out.push_back(kv.second);
  }
  return out;
}

}  // namespace

void register_json_seed(JsonSeedFn fn) {
  if (fn) seeds().push_back(fn);
}

bool json_put_config(DeviceId id, const std::string& name, const std::string& object_text, int32_t channel) {
  js::Value v;
  if (!js::parse(object_text, &v) || !v.is_object()) return false;
  bool done = false;
  with_json(id, [&](JsonDevice& d) {
    d.store[{name, channel}] = v;
    done = true;
  });
  return done;
}

std::string json_config(DeviceId id, const std::string& name, int32_t channel) {
  std::string out;
  with_json(id, [&](JsonDevice& d) {
    auto it = d.store.find({name, channel});
    if (it != d.store.end()) out = js::write(it->second);
  });
  return out;
}

void json_remove_config(DeviceId id, const std::string& name, int32_t channel) {
  with_json(id, [&](JsonDevice& d) { d.store.erase({name, channel}); });
}

void json_set_status(DeviceId id, const std::string& name, int32_t status, int32_t detail, int32_t times) {
  with_json(id, [&](JsonDevice& d) {
    if (status == 0 && times == 0)
      d.status.erase(name);
    else
      d.status[name] = {status, detail, times};
  });
}

void json_set_reply_shape(DeviceId id, int32_t chunk_size, int32_t delay_ms) {
  with_json(id, [&](JsonDevice& d) {
    d.chunk_size = chunk_size;
    d.delay_ms = delay_ms;
  });
}

void json_set_responder(DeviceId id, JsonResponder responder) {
  with_json(id, [&](JsonDevice& d) { d.responder = std::move(responder); });
}

int32_t json_notify(DeviceId id, const std::string& text) {
  return json_notify_with_length(id, text, static_cast<int32_t>(text.size() + 1), false);
}

int32_t json_notify_with_length(DeviceId id, const std::string& text, int32_t length, bool in_listen_buffer) {
  std::vector<std::shared_ptr<Channel>> targets;
  {
    std::lock_guard<std::mutex> lk(sim_mutex());
    targets = listeners_of(id);
  }
  for (auto& c : targets) {
    auto* h = static_cast<JsonChannel*>(c->handler.get());
    JsonChannelBlock blk = h->block();
    Channel* raw = c.get();
    c->post(0, [raw, blk, text, length, in_listen_buffer] {
      JsonRequestContext ctx = context_of(blk, 0, 0);
      const char* data = text.c_str();
      if (in_listen_buffer && blk.reply != nullptr && blk.reply_size > 0) {
        const size_t n = std::min(text.size() + 1, static_cast<size_t>(blk.reply_size));
        std::memcpy(blk.reply, text.c_str(), n);
        data = blk.reply;
      }
      raw->invoke(blk.callback, data, length, -1, &ctx);
    });
  }
  return static_cast<int32_t>(targets.size());
}

int32_t json_receive_in_listen_buffer(DeviceId id, const std::string& text) {
  std::vector<std::shared_ptr<Channel>> targets;
  {
    std::lock_guard<std::mutex> lk(sim_mutex());
    targets = listeners_of(id);
  }
  for (auto& c : targets) {
    const JsonChannelBlock blk = static_cast<JsonChannel*>(c->handler.get())->block();
    c->post(0, [blk, text] {
      if (blk.reply == nullptr || blk.reply_size == 0) return;
      const size_t n = std::min(text.size() + 1, static_cast<size_t>(blk.reply_size));
      std::memcpy(blk.reply, text.c_str(), n);
    });
  }
  return static_cast<int32_t>(targets.size());
}

int32_t json_notify_received(DeviceId id, int32_t length) {
  std::vector<std::shared_ptr<Channel>> targets;
  {
    std::lock_guard<std::mutex> lk(sim_mutex());
    targets = listeners_of(id);
  }
  for (auto& c : targets) {
    const JsonChannelBlock blk = static_cast<JsonChannel*>(c->handler.get())->block();
    Channel* raw = c.get();
    c->post(0, [raw, blk, length] {
      JsonRequestContext ctx = context_of(blk, 0, 0);
      raw->invoke(blk.callback, blk.reply, length, -1, &ctx);
    });
  }
  return static_cast<int32_t>(targets.size());
}

int32_t json_listeners(DeviceId id) {
  std::lock_guard<std::mutex> lk(sim_mutex());
  return static_cast<int32_t>(listeners_of(id).size());
}

void rpc_push_reply(DeviceId id, const JsonReply& reply) {
  with_json(id, [&](JsonDevice& d) { d.rpc_queue.push_back(reply); });
}

void rpc_set_responder(DeviceId id, JsonResponder responder) {
  with_json(id, [&](JsonDevice& d) { d.rpc_responder = std::move(responder); });
}

std::vector<JsonRecord> json_records(DeviceId id) {
  std::vector<JsonRecord> out;
  with_json(id, [&](JsonDevice& d) { out = d.records; });
  return out;
}

void json_clear(DeviceId id) {
  with_json(id, [&](JsonDevice& d) {
    d.records.clear();
    d.status.clear();
    d.responder = nullptr;
    d.rpc_responder = nullptr;
    d.rpc_queue.clear();
    d.chunk_size = 0;
    d.delay_ms = 0;
  });
}

}  // namespace qvsim
