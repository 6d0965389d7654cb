// The analytics alarm channel (chan_iva_alarm): records the open blocks and
// delivers the alarm packets and clip pieces the control API raises, each through
// the block's seven-argument callback on the channel's engine thread. The device of
// QVSIM_IVA_ALARM_PORT raises alarms on its own while subscribed.
#include <atomic>
#include <cstring>

#include "common/byte_fields.h"
#include "common/qvav_frame.h"
#include "qvdvr/qvdvr_alarm_sim.h"
#include "qvdvr/qvdvr_iva_alarm_sim.h"
#include "qvdvr/qvdvr_snapshot_sim.h"
#include "qvdvr/sim_core.h"

namespace qvsim {

namespace {

using qvbytes::put_u16;
using qvbytes::put_u32;

// Alarm scripts become lists of Item, and each open channel of the device gets the list as one
// posted call that runs through its callback in order. raise_iva_alarm builds the whole list,
// pictures first and then the clip, while the send functions post a single item. The environment
// device carries a period in its model under kAutoKey, and a channel opened on it keeps raising
// alarms through a timer that renews itself. Headers and frame bodies are filled from a seed, so
// the same input gives the same filler bytes.
const char kAutoKey[] = "iva_alarm_auto";

// Opens are kept per device in the order they came, and closing a channel does not remove its
// entry. The map is never destroyed, so it stays usable during static destruction.
std::map<DeviceId, std::vector<IvaAlarmOpenRecord>>& opens() {
  static auto* m = new std::map<DeviceId, std::vector<IvaAlarmOpenRecord>>();
  return *m;
}

// Counts callback calls over all devices. Relaxed order is enough for a bare count, but reading it
// does not make any other data visible.
std::atomic<int64_t> g_delivered{0};

// One delivery of the channel: data (or null), its length, index and kind.
struct Item {
  Bytes data;
  // Kept apart from an empty data, because data() of an empty vector need not be null.
  bool null_data = false;
  int32_t length = 0;
  int32_t index = 0;
  int32_t kind = 0;
};

class IvaAlarmChannel : public ChannelHandler {
 public:
  bool open(Channel& ch, void* block) override {
    if (!copy_block(block, &block_, "analytics alarm")) return false;
    int32_t period = 0;
    const bool ok = ch.with_model([&](Model& m) {
      IvaAlarmOpenRecord r;
      r.reserved0 = block_.reserved[0];
      r.reserved1 = block_.reserved[1];
      r.has_callback = block_.callback != nullptr;
      r.login = block_.login;
      r.user = block_.user;
      opens()[m.id].push_back(r);
      get_extra(m, kAutoKey, &period);
      device_ = m.id;
    });
    if (!ok) return false;
    if (period > 0) tick(ch, period, 1);
    return true;
  }

  void deliver(Channel& ch, const std::vector<Item>& items) {
    for (const Item& it : items) {
      // Tested before each item, so a channel closed partway through the list gets none of the
      // rest.
      if (ch.closed || ch.dead || !block_.callback) return;
      block_.callback(block_.login, 0, it.null_data ? nullptr : it.data.data(), it.length, it.index, it.kind,
                      block_.user);
      g_delivered.fetch_add(1, std::memory_order_relaxed);
    }
  }

 private:
  // The device's own alarms: ATM alarms with two pictures and a clip on stream 0.
  void tick(Channel& ch, int32_t period, uint32_t n) {
    Channel* c = &ch;
    const DeviceId id = device_;
    // The alarm is raised by device id, so it reaches every open channel of the device and not
    // just the one whose timer ran. Types follow n: 27 for 1, 28 for 2, 26 for 3, then round
    // again.
    ch.post(period, [c, id, period, n, this] {
      IvaAlarmScript s;
      s.alarm_id = n;
      s.alarm_type = static_cast<uint16_t>(26 + n % 3);
      s.pictures = 2;
      s.clip_stream = 0;
      s.clip_frames = 5;
      s.clip_payload = 1800;
      s.cut_sizes = {700, 3000, 1200};
      raise_iva_alarm(id, s);
      tick(*c, period, n + 1);
    });
  }

  qvdvr_iva_alarm_block block_{};
  DeviceId device_ = 0;
};

QVSIM_CHANNEL_HANDLER(chan_iva_alarm, IvaAlarmChannel);

std::vector<std::shared_ptr<Channel>> open_of(DeviceId id) {
  std::vector<std::shared_ptr<Channel>> out;
  std::lock_guard<std::mutex> lk(sim_mutex());
  for (auto& kv : engine_state().channels)
    if (kv.second->type == chan_iva_alarm && kv.second->device == id && !kv.second->closed)
      out.push_back(kv.second);
  return out;
}

// Each channel gets its own copy of the items. With no channel open they are dropped, not kept for
// a later open.
void post_items(DeviceId id, std::vector<Item> items, int32_t delay_ms = 0) {
  for (auto& c : open_of(id)) {
    Channel* raw = c.get();
    c->post(delay_ms, [raw, items] { static_cast<IvaAlarmChannel*>(raw->handler.get())->deliver(*raw, items); });
  }
}

// Sizes 300 and 332 both give 260, so the size alone decides the kind and the alarm type is not
// looked at.
int32_t header_alarm_kind(uint32_t size) { return size == 840 ? 262 : size == 392 ? 263 : 260; }

// An analytics device of a type: four channels and alarm inputs, attribute 12 its
// "QV_IVA" text.
void make_iva_config(DeviceConfig& c, int32_t device_type) {
  c.device_type = device_type;
  c.channels = 4;
  c.alarm_in = 4;
  const std::string text = "QV_IVA";
  // The added 1 takes in the terminating zero, so the attribute is 7 bytes long.
  c.attributes[12] = Bytes(text.c_str(), text.c_str() + text.size() + 1);
}

}  // namespace

std::vector<IvaAlarmOpenRecord> iva_alarm_opens(DeviceId id) {
  std::lock_guard<std::mutex> lk(sim_mutex());
  auto it = opens().find(id);
  return it == opens().end() ? std::vector<IvaAlarmOpenRecord>() : it->second;
}

DeviceId add_iva_alarm_device(int32_t device_type, uint16_t port) {
  DeviceConfig c;
  c.port = port;
  c.serial = "QVSIM-IVA-ALARM-" + std::to_string(port);
  make_iva_config(c, device_type);
  c.alarm_out = 2;
  return add_device(c);
}

// The device of QVSIM_IVA_ALARM_PORT, built with the engine's state.
void add_env_iva_alarm_device(EngineState& e) {
  Model* m = add_env_device(e, "QVSIM_IVA_ALARM_PORT", "QVSIM-IVA-ALARM",
                            [](DeviceConfig& c) { make_iva_config(c, 150); });
  // The period is stored only if the device was made; IvaAlarmChannel::open reads it back under
  // the same key.
  if (m) put_extra(*m, kAutoKey, env_int("QVSIM_IVA_ALARM_MS", 700, 50, 3600000));
}

// Type 26 gives 300 bytes, 51 gives 392, 55 gives 332 and 61 gives 840.
uint32_t iva_header_size(uint16_t type) {
  if (type >= 51 && type <= 52) return 392;
  if (type == 55) return 332;
  if (type >= 61 && type <= 64) return 840;
  return 300;
}

Bytes iva_alarm_header(uint32_t size, uint32_t alarm_id, uint16_t alarm_type, uint8_t pictures, uint32_t seed) {
  // The fixed fields fill bytes 0 to 15, so the buffer is never shorter than 16. The size field
  // still holds the size asked for: 8 gives 16 bytes that say 8.
  Bytes h(size < 16 ? 16 : size, 0);
  // With seed 1, byte 16 is 16 * 31 + 7 = 503, stored as 0xF7.
  for (size_t i = 16; i < h.size(); ++i) h[i] = static_cast<uint8_t>((i * 31 + seed * 7) & 0xFF);
  put_u32(h, 0, size);
  put_u32(h, 4, alarm_id);
  put_u32(h, 8, seed);
  put_u16(h, 12, alarm_type);
  h[14] = 0;
  h[15] = pictures;
  return h;
}

void send_iva_packet(DeviceId id, const Bytes& data, int32_t index, int32_t kind, int32_t length) {
  Item it;
  it.data = data;
  // As with send_gps, -2 means the real size and other values pass through unchanged.
  it.length = length == -2 ? static_cast<int32_t>(data.size()) : length;
  it.index = index;
  it.kind = kind;
  post_items(id, {it});
}

void send_iva_video(DeviceId id, int32_t stream, const Bytes& piece, int32_t length) {
  send_iva_packet(id, piece, stream, QVDVR_IVA_ALARM_KIND_VIDEO, length);
}

// The end of a clip is a video item with null data and length -1; the index still names the
// stream.
void send_iva_video_end(DeviceId id, int32_t stream) {
  Item it;
  it.null_data = true;
  it.length = -1;
  it.index = stream;
  it.kind = QVDVR_IVA_ALARM_KIND_VIDEO;
  post_items(id, {it});
}

Bytes iva_clip_frames(int32_t frames, uint32_t payload, uint32_t packed_start, uint32_t seed) {
  Bytes out;
  Bytes body(payload);
  for (int32_t f = 0; f < frames; ++f) {
    for (uint32_t i = 0; i < payload; ++i) body[i] = static_cast<uint8_t>((i * 13 + f * 7 + seed) & 0xFF);
    qvav::FrameDesc d;
    d.type = f == 0 ? qvav::kTypeVideoI : qvav::kTypeVideoP;
    d.sequence = static_cast<uint32_t>(f + 1);
    d.packed_time = packed_start + static_cast<uint32_t>(f);  // one second apart
    d.width = 352;
    d.height = 288;
    qvav::append_frame(out, d, body.data(), payload);
  }
  return out;
}

std::vector<Bytes> iva_cut(const Bytes& bytes, const std::vector<uint32_t>& sizes) {
  std::vector<Bytes> out;
  size_t pos = 0, k = 0;
  while (pos < bytes.size()) {
    // The last size repeats once the list runs out: 7000 bytes cut by 700, 3000, 1200 give pieces
    // of 700, 3000, 1200, 1200 and 900. An empty list gives one piece.
    uint32_t n = sizes.empty() ? static_cast<uint32_t>(bytes.size()) : sizes[std::min(k, sizes.size() - 1)];
    // A size of 0 would never advance pos, and the loop would not end.
    if (n == 0) n = 1;
    const size_t take = std::min<size_t>(n, bytes.size() - pos);
    out.emplace_back(bytes.begin() + pos, bytes.begin() + pos + take);
    pos += take;
    ++k;
  }
  return out;
}

// Returns every picture of the script, including those listed as lost, so a caller can compare
// what was made with what arrived.
std::vector<Bytes> raise_iva_alarm(DeviceId id, const IvaAlarmScript& s) {
  const uint32_t size = s.header_size != 0 ? s.header_size : iva_header_size(s.alarm_type);
  const Bytes header = iva_alarm_header(size, s.alarm_id, s.alarm_type, static_cast<uint8_t>(s.pictures), s.alarm_id);
  std::vector<Bytes> jpegs;
  std::vector<Item> items;
  for (int32_t i = 0; i < s.pictures; ++i) {
    // Alarm 3, picture 2 uses seed 50. Seeds of neighbouring alarms stay apart for up to 16
    // pictures.
    jpegs.push_back(make_jpeg(s.picture_width, s.picture_height, s.alarm_id * 16 + static_cast<uint32_t>(i)));
    bool lost = false;
    for (int32_t l : s.lost) lost = lost || l == i;
    // A lost picture leaves a gap: the pictures after it keep their own index.
    if (lost) continue;
    Item it;
    it.data = header;
    it.data.insert(it.data.end(), jpegs.back().begin(), jpegs.back().end());
    it.length = static_cast<int32_t>(it.data.size());
    it.index = i % 5;  // picture indexes run 0 to 4
    it.kind = s.picture_kind;
    items.push_back(std::move(it));
  }
  if (s.clip_stream >= 0 && s.clip_frames > 0) {
    Bytes clip;
    // The stray bytes go ahead of the frames and are cut together with them, so a piece can hold
    // both.
    if (s.clip_garbage) {
      static const uint8_t kGarbage[] = {0x51, 0x56, 0x00, 0x13, 0x37, 0xAB, 0xCD};
      clip.assign(kGarbage, kGarbage + sizeof kGarbage);
    }
    if (s.clip_oversized) {
      Bytes big = iva_clip_frames(1, 64, qvav::local_time_now(), s.alarm_id);
      qvav::store_u32(big.data() + 12, 512001);
      // Byte 23 holds the low byte of the sum of the 23 bytes before it. It must be worked out
      // after the word at 12 is changed, or the sum would no longer match.
      uint32_t sum = 0;
      for (int i = 0; i < 23; ++i) sum += big[i];
      big[23] = static_cast<uint8_t>(sum);
      clip.insert(clip.end(), big.begin(), big.end());
    }
    const Bytes frames = iva_clip_frames(s.clip_frames, s.clip_payload, qvav::local_time_now(), s.alarm_id);
    clip.insert(clip.end(), frames.begin(), frames.end());
    for (Bytes& piece : iva_cut(clip, s.cut_sizes)) {
      Item it;
      // Taken before the move below, which empties the piece.
      it.length = static_cast<int32_t>(piece.size());
      it.data = std::move(piece);
      it.index = s.clip_stream;
      it.kind = QVDVR_IVA_ALARM_KIND_VIDEO;
      items.push_back(std::move(it));
    }
    if (s.clip_end) {
      Item it;
      it.null_data = true;
      it.length = -1;
      it.index = s.clip_stream;
      it.kind = QVDVR_IVA_ALARM_KIND_VIDEO;
      items.push_back(std::move(it));
    }
  }
  // An early header is raised before the items are posted and needs no open channel. A late one
  // waits in the queue of an open channel, so with none open it is not raised.
  if (s.header_message && !s.header_late) raise_alarm(id, header_alarm_kind(size), header);
  post_items(id, items);
  if (s.header_message && s.header_late) {
    const int32_t kind = header_alarm_kind(size);
    for (auto& c : open_of(id))
      c->post(s.header_delay_ms, [id, kind, header] { raise_alarm(id, kind, header); });
  }
  return jpegs;
}

int64_t iva_alarm_packets_delivered() { return g_delivered.load(std::memory_order_relaxed); }

}  // namespace qvsim
