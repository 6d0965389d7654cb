// Channel objects: opening through the handler of the channel type, delivery on the
// channel's engine thread, and the close contract (no callback once close returned;
// close waits for a callback in progress unless called from it).
#include <algorithm>
#include <chrono>
#include <future>
#include <thread>

#include "qvdvr/sim_core.h"

namespace qvsim {

namespace {

std::map<int32_t, HandlerFactory>& registry() {
  static auto* r = new std::map<int32_t, HandlerFactory>();
  return *r;
}

// Under the lock: the open channel for a member call, or null with a violation.
Channel* use_channel(qvdvr_chan* ch, const char* member) {
  count_call(member);
  auto& e = engine_state();
  auto it = e.channels.find(ch);
  if (it != e.channels.end()) return it->second.get();
  if (find_closed_channel(ch))
    violation(std::string(member) + " on a channel that was closed");
  else
    violation(std::string(member) + " on an object that is no channel of this engine");
  return nullptr;
}

void QVDVR_CALL reserved_slot() {
  std::lock_guard<std::mutex> lk(sim_mutex());
  violation("a reserved slot of the channel table was called");
}

qvdvr_dev* QVDVR_CALL chan_get_device(qvdvr_chan* ch) {
  std::lock_guard<std::mutex> lk(sim_mutex());
  Channel* c = use_channel(ch, "get_device");
  return c ? c->session.get() : nullptr;
}

int32_t QVDVR_CALL chan_close(qvdvr_chan* ch) {
  int32_t delay_ms = 0;
  {
    std::lock_guard<std::mutex> lk(sim_mutex());
    auto& e = engine_state();
    auto it = e.channels.find(ch);
    if (it != e.channels.end()) delay_ms = it->second->fault.close_delay_ms;
  }
  // A slow engine: the channel stays open, and may still deliver, while its close takes
  // its time.
  if (delay_ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(delay_ms));
  std::shared_ptr<Channel> keep;
  {
    std::lock_guard<std::mutex> lk(sim_mutex());
    Channel* c = use_channel(ch, "close");
    if (!c) return 0;
    auto& e = engine_state();
    keep = e.channels[ch];
    e.channels.erase(ch);
    c->session->channels_open.erase(c);
    c->closed = true;
    retire_channel(keep);
  }
  keep->strand.stop();  // waits for a callback in progress, unless we are inside it
  keep->handler->closed(*keep);
  pass_hold(keep->device, keep->type, HoldPoint::kClose);
  return keep->fault.close_fails ? 0 : 1;
}

int32_t QVDVR_CALL chan_pause(qvdvr_chan* ch, int32_t flag) {
  std::shared_ptr<Channel> keep;
  {
    std::lock_guard<std::mutex> lk(sim_mutex());
    if (!use_channel(ch, "pause")) return 0;
    keep = engine_state().channels[ch];
  }
  return keep->handler->pause(*keep, flag);
}

int32_t QVDVR_CALL chan_query(qvdvr_chan* ch, int32_t kind, void* arg) {
  std::shared_ptr<Channel> keep;
  {
    std::lock_guard<std::mutex> lk(sim_mutex());
    if (!use_channel(ch, "query")) return -1;
    keep = engine_state().channels[ch];
  }
  return keep->handler->query(*keep, kind, arg);
}

int32_t QVDVR_CALL chan_control(qvdvr_chan* ch, int32_t command, void* arg) {
  DeviceId id = 0;
  int32_t type = 0;
  {
    std::lock_guard<std::mutex> lk(sim_mutex());
    auto& e = engine_state();
    auto it = e.channels.find(ch);
    if (it != e.channels.end()) {
      id = it->second->device;
      type = it->second->type;
    }
  }
  if (id != 0) pass_hold(id, type, HoldPoint::kControl);
  std::shared_ptr<Channel> keep;
  {
    std::lock_guard<std::mutex> lk(sim_mutex());
    if (!use_channel(ch, "control")) return 0;
    keep = engine_state().channels[ch];
  }
  return keep->handler->control(*keep, command, arg);
}

}  // namespace

const qvdvr_channel kChannelTable = {
    reserved_slot, chan_get_device, chan_close, chan_pause, chan_query, chan_control,
};

void register_channel_type(int32_t type, HandlerFactory factory) {
  registry()[type] = std::move(factory);
}

Channel* find_channel(qvdvr_chan* ch) {
  auto& e = engine_state();
  auto it = e.channels.find(ch);
  return it == e.channels.end() ? nullptr : it->second.get();
}

qvdvr_chan* open_channel_impl(Session* s, int32_t type, void* block) {
  std::shared_ptr<Channel> ch;
  bool drop_link = false;
  {
    std::lock_guard<std::mutex> lk(sim_mutex());
    if (!s->logged_in) {
      violation("open_channel on a device that is logged out");
      return nullptr;
    }
    Model* m = find_model(s->device);
    if (!m) return nullptr;
    Fault fault;
    auto f = m->faults.find(type);
    if (f != m->faults.end()) {
      fault = f->second;
      if (f->second.times > 0 && --f->second.times == 0) m->faults.erase(f);
    }
    if (fault.refuse_open) {
      count_call("open_channel refused");
      return nullptr;
    }
    if (!s->online) return nullptr;  // no link to open it on
    auto h = registry().find(type);
    if (h == registry().end()) {
      count_call("open_channel unknown type");
      return nullptr;
    }
    ch = std::make_shared<Channel>();
    ch->fn = &kChannelTable;
    ch->self_ = ch;
    ch->serial_no = engine_state().next_serial++;
    ch->type = type;
    ch->session = s->self_.lock();
    ch->device = s->device;
    ch->fault = fault;
    ch->handler = h->second();
    drop_link = fault.disconnect_on_open;
  }
  // A slow device: the caller is inside open_channel meanwhile.
  if (ch->fault.open_delay_ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ch->fault.open_delay_ms));
  // Nothing the handler posts runs before open_channel has handed out the channel (nor,
  // but for a device that answers at once, before it has returned it).
  std::promise<void> opened;
  std::shared_future<void> gate = opened.get_future().share();
  ch->strand.post(0, [gate] { gate.wait(); });
  bool ok = ch->handler->open(*ch, block);
  if (ok) {
    std::lock_guard<std::mutex> lk(sim_mutex());
    if (!s->logged_in) {
      ok = false;  // logged out meanwhile
    } else {
      engine_state().channels[ch.get()] = ch;
      s->channels_open.insert(ch.get());
      count_call("open_channel opened");
    }
  }
  if (!ok) {
    // What the handler posted must not run for a channel that was never handed out.
    ch->closed = true;
    opened.set_value();
    ch->strand.stop();
    return nullptr;
  }
  opened.set_value();
  // A device that answers at once, faster than its caller takes the channel.
  if (ch->fault.answer_before_return) ch->strand.flush(10000);
  if (drop_link) disconnect(s->device, 0, 0);
  return ch.get();
}

void kill_session_channels(Session* s, bool at_logout) {
  std::vector<std::shared_ptr<Channel>> chans;
  {
    std::lock_guard<std::mutex> lk(sim_mutex());
    for (Channel* c : s->channels_open) {
      c->dead = true;
      if (auto keep = c->self()) chans.push_back(keep);
      if (at_logout) count_call("channel open at logout");
    }
  }
  for (auto& c : chans) c->strand.stop();
}

void notify_link(Session* s, bool up) {
  std::vector<std::shared_ptr<Channel>> chans;
  {
    std::lock_guard<std::mutex> lk(sim_mutex());
    for (Channel* c : s->channels_open)
      if (auto keep = c->self()) chans.push_back(keep);
  }
  for (auto& c : chans) {
    if (!up && !c->handler->survives_link_drop()) c->dead = true;
    c->handler->link_changed(*c, up);
  }
}

void Channel::post(int32_t delay_ms, std::function<void()> fn) {
  if (fault.never_answer || closed || dead) return;
  std::shared_ptr<Channel> keep = self();
  if (!keep) return;
  strand.post(delay_ms + fault.delay_ms, [keep, fn] {
    if (keep->closed || keep->dead) return;
    fn();
  });
}

bool require_block(const void* block, const char* channel) {
  if (block) return true;
  report_violation(std::string(channel) + " channel opened without a block");
  return false;
}

int32_t Channel::invoke(qvdvr_channel_cb cb, const void* data, int32_t length, intptr_t param,
                        void* user) {
  if (!cb || closed || dead) return 0;
  return cb(this, data, length, param, user);
}

void Channel::invoke_pieces(qvdvr_channel_cb cb, const Bytes& data, size_t piece, void* user) {
  if (piece == 0) piece = data.size();
  for (size_t at = 0; at < data.size(); at += piece) {
    const size_t n = std::min(piece, data.size() - at);
    const bool last = at + n >= data.size();
    if (invoke(cb, data.data() + at, static_cast<int32_t>(n), last ? -1 : 0, user) < 0 || closed) break;
  }
}

Bytes Channel::faulted(const Bytes& data) const {
  Bytes out = data;
  if (fault.short_by > 0)
    out.resize(out.size() > static_cast<size_t>(fault.short_by) ? out.size() - fault.short_by : 0);
  if (fault.oversize_by > 0) out.insert(out.end(), static_cast<size_t>(fault.oversize_by), 0xEE);
  if (fault.corrupt)
    for (auto& b : out) b = static_cast<uint8_t>(~b);
  return out;
}

int32_t Channel::reply(qvdvr_channel_cb cb, const Bytes& data, intptr_t param, void* user) {
  Bytes out = faulted(data);
  static const uint8_t kEmpty = 0;
  return invoke(cb, out.empty() ? &kEmpty : out.data(), static_cast<int32_t>(out.size()), param,
                user);
}

void Channel::answer_unknown(qvdvr_channel_cb cb, void* user) {
  UnknownRequest policy = UnknownRequest::kFail;
  with_model([&](Model& m) { policy = m.unknown; });
  if (policy == UnknownRequest::kIgnore) return;
  post(0, [this, cb, user] { invoke(cb, nullptr, -1, -1, user); });
}

bool Channel::with_model(const std::function<void(Model&)>& fn) {
  std::lock_guard<std::mutex> lk(sim_mutex());
  Model* m = find_model(device);
  if (!m) return false;
  fn(*m);
  return true;
}

}  // namespace qvsim
