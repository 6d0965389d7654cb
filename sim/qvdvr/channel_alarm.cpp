// The alarm channel (chan_alarm): records the open block and delivers the reports
// the control API raises, each inside a packet whose byte 19 before the data is the
// report's group number. The default device can raise alarms on its own
// (QVSIM_DEFAULT_ALARM_MS).
#include <cstdlib>

#include "alarm/alarm_blocks.h"
#include "qvdvr/qvdvr_alarm_sim.h"
#include "qvdvr/sim_core.h"

namespace qvsim {

namespace {

std::map<DeviceId, std::vector<AlarmOpenRecord>>& opens() {
  static auto* m = new std::map<DeviceId, std::vector<AlarmOpenRecord>>();
  return *m;
}

std::atomic<int64_t> g_delivered{0};

class AlarmChannel : public ChannelHandler {
 public:
  bool open(Channel& ch, void* block) override {
    if (!copy_block(block, &block_, "alarm")) return false;
    bool is_default = false;
    bool ok = ch.with_model([&](Model& m) {
      AlarmOpenRecord r;
      r.has_callback = block_.callback != nullptr;
      r.user = block_.user;
      r.mode = block_.mode;
      r.parameter = block_.parameter;
      opens()[m.id].push_back(r);
      is_default = m.id == engine_state().default_id;
    });
    if (!ok) return false;
    const int32_t period = is_default ? env_period_ms("QVSIM_DEFAULT_ALARM_MS") : 0;
    if (period > 0) tick(ch, period, 0);
    return true;
  }

  // One report, as the engine receives it: the data 19 bytes into the packet.
  void deliver(Channel& ch, const AlarmReport& r) {
    Bytes packet(kAlarmGroupByteOffset + r.data.size(), 0);
    packet[0] = r.group;
    if (!r.data.empty()) std::memcpy(packet.data() + kAlarmGroupByteOffset, r.data.data(), r.data.size());
    const int32_t length = r.length == -2 ? static_cast<int32_t>(r.data.size()) : r.length;
    const void* data = r.null_data ? nullptr : packet.data() + kAlarmGroupByteOffset;
    ch.invoke(block_.callback, data, length, r.kind, block_.user);
    g_delivered.fetch_add(1, std::memory_order_relaxed);
  }

 private:
  // The default device's own alarms: alarm inputs and motion on channels in turn.
  void tick(Channel& ch, int32_t period, uint32_t n) {
    Channel* c = &ch;
    ch.post(period, [this, c, period, n] {
      AlarmReport r;
      r.kind = (n % 2 == 0) ? 101 : 102;
      const uint32_t mask = 1u << (n % 16);
      r.data = {static_cast<uint8_t>(mask), static_cast<uint8_t>(mask >> 8), 0, 0};
      deliver(*c, r);
      tick(*c, period, n + 1);
    });
  }

  AlarmChannelBlock block_{};
};

QVSIM_CHANNEL_HANDLER(chan_alarm, AlarmChannel);

}  // namespace

std::vector<AlarmOpenRecord> alarm_opens(DeviceId id) {
  std::lock_guard<std::mutex> lk(sim_mutex());
  auto it = opens().find(id);
  return it == opens().end() ? std::vector<AlarmOpenRecord>() : it->second;
}

void raise_alarm(DeviceId id, const AlarmReport& report, int32_t repeat) {
  std::vector<std::shared_ptr<Channel>> chans;
  {
    std::lock_guard<std::mutex> lk(sim_mutex());
    for (auto& kv : engine_state().channels)
      if (kv.second->type == chan_alarm && kv.second->device == id && !kv.second->closed)
        chans.push_back(kv.second);
  }
  for (auto& c : chans) {
    Channel* raw = c.get();
    c->post(0, [raw, report, repeat] {
      auto* h = static_cast<AlarmChannel*>(raw->handler.get());
      for (int32_t i = 0; i < repeat && !raw->closed && !raw->dead; ++i) h->deliver(*raw, report);
    });
  }
}

void raise_alarm(DeviceId id, int32_t kind, const Bytes& data, uint8_t group) {
  AlarmReport r;
  r.kind = kind;
  r.data = data;
  r.group = group;
  raise_alarm(id, r, 1);
}

int64_t alarms_delivered() { return g_delivered.load(std::memory_order_relaxed); }

}  // namespace qvsim
