// The GPS channel (chan_gps) and the analytics debug channel (chan_iva_debug):
// record the open blocks and deliver the texts and records the control API sends,
// with the first values it names. The default device can report positions on its
// own (QVSIM_DEFAULT_GPS_MS).
#include <cstdio>
#include <cstdlib>

#include "alarm/alarm_blocks.h"
#include "qvdvr/qvdvr_alarm_sim.h"
#include "qvdvr/sim_core.h"

namespace qvsim {

namespace {

// Two subscription channels keep a copy of their opener's block and later hand texts or records to
// its callback. Recorded opens go into a history per device and channel type, which subscriptions
// copies out. send_gps and send_debug collect the matching open channels under the sim mutex, then
// post one delivery to each after releasing it. The default device's GPS channel can also feed
// itself through a timer that posts its own next run.
std::map<std::pair<DeviceId, int32_t>, std::vector<SubscriptionRecord>>& records() {
  static auto* m = new std::map<std::pair<DeviceId, int32_t>, std::vector<SubscriptionRecord>>();
  return *m;
}

// What the record of a subscription takes alike from either block.
template <class Block>
SubscriptionRecord subscription_of(int32_t type, const Block& b) {
  // value1, value2 and flag are left to the caller, because the two blocks differ there.
  SubscriptionRecord r;
  r.type = type;
  r.has_status = b.status != nullptr;
  r.has_data = b.data != nullptr;
  r.login = b.login;
  r.user = b.user;
  r.data_callback = reinterpret_cast<void*>(b.data);
  return r;
}

bool record(Channel& ch, const SubscriptionRecord& r, bool* is_default) {
  return ch.with_model([&](Model& m) {
    records()[{m.id, r.type}].push_back(r);
    if (is_default) *is_default = m.id == engine_state().default_id;
  });
}

class GpsChannel : public ChannelHandler {
 public:
  bool open(Channel& ch, void* block) override {
    if (!block) return false;
    // Deliveries use the block long after open has returned, so the channel works from its own
    // copy.
    std::memcpy(&block_, block, sizeof block_);
    SubscriptionRecord r = subscription_of(chan_gps, block_);
    r.value1 = block_.value1;
    r.value2 = block_.value2;
    r.flag = block_.start;
    bool is_default = false;
    if (!record(ch, r, &is_default)) return false;
    // A period of 0 leaves the timer off; other devices do not look at the variable.
    const int32_t period = is_default ? env_period_ms("QVSIM_DEFAULT_GPS_MS") : 0;
    if (period > 0) tick(ch, period, 0);
    return true;
  }
  void deliver(const Bytes& text, int32_t length, intptr_t first) {
    if (block_.data) block_.data(first, text.data(), length, block_.user);
  }

 private:
  // The default device drives north-east in small steps.
  void tick(Channel& ch, int32_t period, uint32_t n) {
    Channel* c = &ch;
    ch.post(period, [this, c, period, n] {
      char text[160];
      const int second = static_cast<int>(n % 60);
      // Step n = 7 gives 114.05770,22.54370,50.0,45.0,12.0,20261229103007,1,0,11,A. Only the
      // seconds wrap: the minute stays at 30, so step 61 carries the same time as step 1.
      std::snprintf(text, sizeof text, "%.5f,%.5f,%.1f,%.1f,%.1f,202612291030%02d,1,0,%u,A",
                    114.05700 + 0.00010 * n, 22.54300 + 0.00010 * n, 48.0 + (n % 5), 45.0, 12.0, second,
                    8u + (n % 4));
      const std::string s(text);
      deliver(Bytes(s.begin(), s.end()), static_cast<int32_t>(s.size()), block_.login);
      tick(*c, period, n + 1);
    });
  }

  GpsChannelBlock block_{};
};

class DebugChannel : public ChannelHandler {
 public:
  bool open(Channel& ch, void* block) override {
    if (!block) return false;
    std::memcpy(&block_, block, sizeof block_);
    SubscriptionRecord r = subscription_of(chan_iva_debug, block_);
    r.value1 = block_.parameter;
    r.flag = block_.enable;
    return record(ch, r, nullptr);
  }
  void deliver(const Bytes& rec, intptr_t first, intptr_t second) {
    // A block opened with enable at zero is recorded but receives nothing. An empty record arrives
    // as a null pointer with length 0.
    if (block_.data && block_.enable)
      block_.data(first, second, rec.empty() ? nullptr : rec.data(), static_cast<int32_t>(rec.size()), block_.user);
  }

 private:
  DebugChannelBlock block_{};
};

QVSIM_CHANNEL_HANDLER(chan_gps, GpsChannel);
QVSIM_CHANNEL_HANDLER(chan_iva_debug, DebugChannel);

// The shared pointers keep the channels alive while the caller posts to them without the lock.
std::vector<std::shared_ptr<Channel>> open_of(DeviceId id, int32_t type) {
  std::vector<std::shared_ptr<Channel>> out;
  std::lock_guard<std::mutex> lk(sim_mutex());
  for (auto& kv : engine_state().channels)
    if (kv.second->type == type && kv.second->device == id && !kv.second->closed) out.push_back(kv.second);
  return out;
}

}  // namespace

std::vector<SubscriptionRecord> subscriptions(DeviceId id, int32_t type) {
  std::lock_guard<std::mutex> lk(sim_mutex());
  auto it = records().find({id, type});
  return it == records().end() ? std::vector<SubscriptionRecord>() : it->second;
}

void send_gps(DeviceId id, const std::string& text, intptr_t first, int32_t length) {
  const Bytes bytes(text.begin(), text.end());
  // A length of -2 stands for the text's own size; any other value reaches the callback as given,
  // even if it differs from the text.
  const int32_t n = length == -2 ? static_cast<int32_t>(bytes.size()) : length;
  for (auto& c : open_of(id, chan_gps)) {
    Channel* raw = c.get();
    // The cast relies on open_of having picked channels of type chan_gps, whose handler is
    // registered as GpsChannel.
    c->post(0, [raw, bytes, n, first] { static_cast<GpsChannel*>(raw->handler.get())->deliver(bytes, n, first); });
  }
}

void send_debug(DeviceId id, const Bytes& record, intptr_t first, intptr_t second) {
  for (auto& c : open_of(id, chan_iva_debug)) {
    Channel* raw = c.get();
    c->post(0, [raw, record, first, second] {
      static_cast<DebugChannel*>(raw->handler.get())->deliver(record, first, second);
    });
  }
}

}  // namespace qvsim
