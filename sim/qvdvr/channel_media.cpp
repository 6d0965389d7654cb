// The media channels (chan_media, chan_multi_preview): a live stream in the media
// frame format sent from the channel's engine thread at its frame rate and bit rate.
#include <algorithm>
#include <cmath>

#include "common/qvav_frame.h"
#include "media/live_blocks.h"
#include "qvdvr/qvdvr_media_sim.h"
#include "qvdvr/sim_core.h"

namespace qvsim {

namespace {

using Clock = std::chrono::steady_clock;

// The most a frame adds to its payload: header, items and tail.
constexpr double kFrameOverhead = 52;

// Per device (ids are never reused, so entries of devices gone stay harmless).
struct MediaDevice {
  std::map<std::pair<int32_t, int32_t>, MediaStreamConfig> streams;  // (channel, subtype), -1 = any
  bool has_preview = false;
  MediaStreamConfig preview;
  int32_t limit = 0;
  int32_t refuse_reason = 0;
  int32_t refuse_times = 0;
  std::vector<MediaOpenRecord> opens;
  // Key frames asked for, counted per (channel, sub-stream); a stream makes an I frame
  // when the count it last saw has grown.
  std::map<std::pair<int32_t, int32_t>, uint64_t> key_frames;
  uint32_t flux_limit_kbps = 0;  // 0: none
};

// Under sim_mutex().
std::map<DeviceId, MediaDevice>& media_devices() {
  static auto* m = new std::map<DeviceId, MediaDevice>();
  return *m;
}

MediaStreamConfig default_stream(int32_t subtype) {
  MediaStreamConfig c;
  if (subtype > 0) {
    c.width = 704;
    c.height = 576;
    c.bit_rate = 512000;
  }
  return c;
}

// Under sim_mutex().
MediaStreamConfig stream_for(const MediaDevice& d, int32_t channel, int32_t subtype) {
  const std::pair<int32_t, int32_t> keys[] = {
      {channel, subtype}, {channel, -1}, {-1, subtype}, {-1, -1}};
  for (const auto& k : keys) {
    auto it = d.streams.find(k);
    if (it != d.streams.end()) return it->second;
  }
  return default_stream(subtype);
}

// xorshift64*: deterministic payload bytes and size variation.
class Rng {
 public:
  explicit Rng(uint64_t seed) : s_(seed ? seed : 0x9E3779B97F4A7C15ull) {}
  uint64_t next() {
    s_ ^= s_ >> 12;
    s_ ^= s_ << 25;
    s_ ^= s_ >> 27;
    return s_ * 0x2545F4914F6CDD1Dull;
  }
  void fill(uint8_t* p, size_t n) {
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
      const uint64_t v = next();
      std::memcpy(p + i, &v, 8);
    }
    if (i < n) {
      const uint64_t v = next();
      std::memcpy(p + i, &v, n - i);
    }
  }

 private:
  uint64_t s_;
};

class MediaChannel : public ChannelHandler {
 public:
  bool open(Channel& ch, void* block) override {
    if (!require_block(block, "media")) return false;
    // Both block kinds share the layout up to the three words at the end.
    LiveMediaBlock b;
    std::memcpy(&b, block, sizeof b);
    MediaOpenRecord rec;
    rec.channel_type = ch.type;
    rec.word432 = b.nChannel;
    rec.word436 = b.nSubType;
    rec.word440 = b.nReason;
    rec.conn_id = b.subConn.nConnId;
    rec.conn_type = b.subConn.nConnType;
    rec.kind = b.subConn.nKind;
    rec.port = b.subConn.nPort;
    rec.buffer_size = b.subConn.nBufferSize;
    rec.connect_ms = b.subConn.nConnectTime;
    rec.tries = b.subConn.nTryTimes;
    rec.wait_ms = b.subConn.nWaitTime;
    rec.address.assign(b.subConn.szAddress, strnlen(b.subConn.szAddress, sizeof b.subConn.szAddress));
    rec.address2.assign(b.subConn.szAddress2, strnlen(b.subConn.szAddress2, sizeof b.subConn.szAddress2));
    rec.had_callback = b.callback != nullptr;

    const int32_t open_now = open_channels(ch.device, chan_media) + open_channels(ch.device, chan_multi_preview);
    int32_t reason = -1;
    {
      std::lock_guard<std::mutex> lk(sim_mutex());
      Model* m = find_model(ch.device);
      if (!m) return false;
      MediaDevice& d = media_devices()[ch.device];
      if (d.refuse_times > 0) {
        --d.refuse_times;
        reason = d.refuse_reason;
      } else if (!subconn_open_allowed(*m, b.subConn.nConnId)) {
        reason = 0;  // a protocol-6 device takes only a connection it lent
      } else if (d.limit > 0 && open_now >= d.limit) {
        reason = kMediaOpenReasonConnectionsFull;
      } else if (ch.type == chan_media &&
                 (b.nChannel < 0 || b.nChannel >= m->cfg.channels || b.nSubType < 0 || b.nSubType > 3)) {
        reason = 0;
      } else if (!b.callback) {
        violation("media channel opened without a callback");
        reason = 0;
      }
      if (reason < 0) {
        config_ = ch.type == chan_media ? stream_for(d, b.nChannel, b.nSubType)
                                        : (d.has_preview ? d.preview : default_stream(0));
        channel_no_ = ch.type == chan_media ? b.nChannel : 0;
        subtype_ = ch.type == chan_media ? b.nSubType : -1;
        key_frames_seen_ = d.key_frames[{channel_no_, subtype_}];
      }
      rec.accepted = reason < 0;
      d.opens.push_back(rec);
    }
    if (reason >= 0) {
      if (ch.type == chan_media) static_cast<LiveMediaBlock*>(block)->nReason = reason;
      return false;
    }
    ch.sub_index = channel_no_;
    cb_ = b.callback;
    user_ = b.user;
    rng_ = Rng(config_.seed);
    if (config_.frame_rate == 0) config_.frame_rate = 1;
    if (config_.frame_rate > 120) config_.frame_rate = 120;
    if (config_.gop == 0) config_.gop = 1;
    if (config_.width > 2040) config_.width = 2040;
    if (config_.height > 2040) config_.height = 2040;
    if (!(config_.speed > 0)) config_.speed = 1;
    const int32_t delay = config_.start_delay_ms > 0 ? config_.start_delay_ms : 0;
    start_ = Clock::now() + std::chrono::milliseconds(delay);
    Channel* c = &ch;
    ch.post(delay, [this, c] { tick(*c); });
    return true;
  }

  void closed(Channel&) override { notify_end(); }

  MediaStats stats() {
    std::lock_guard<std::mutex> lk(stats_mutex_);
    return stats_;
  }
  bool wait_ended(int32_t timeout_ms) {
    std::unique_lock<std::mutex> lk(stats_mutex_);
    return stats_cv_.wait_for(lk, std::chrono::milliseconds(timeout_ms), [&] { return stats_.ended || gone_; });
  }
  void inject(Channel& ch, const Bytes& data, int32_t length) {
    Channel* c = &ch;
    ch.post(0, [this, c, data, length] {
      if (length == -1) {
        c->invoke(cb_, nullptr, -1, 0, user_);
      } else {
        static const uint8_t kEmpty = 0;
        c->invoke(cb_, data.empty() ? &kEmpty : data.data(), static_cast<int32_t>(data.size()), 0, user_);
      }
    });
  }

 private:
  // The video bit rate the device's bandwidth limit (kbit/s, 0 none) leaves: the
  // limit less what the audio frames and every frame's header and items take, never
  // more than the stream's own rate and never below the smallest frames.
  uint32_t LimitedBitRate(uint32_t limit_kbps) const {
    if (limit_kbps == 0) return config_.bit_rate;
    const double audio_bytes =
        config_.audio ? static_cast<double>(config_.audio_frames_per_second) *
                            ((config_.audio_payload ? config_.audio_payload : 1) + kFrameOverhead)
                      : 0.0;
    const double headers_bytes = static_cast<double>(config_.frame_rate) * kFrameOverhead;
    const double floor_bps = 8.0 * 16 * config_.frame_rate * config_.i_frame_weight;
    const double room = std::max(limit_kbps * 1000.0 - 8.0 * (audio_bytes + headers_bytes), floor_bps);
    return static_cast<uint32_t>(std::min(room, static_cast<double>(config_.bit_rate)));
  }

  // The due time of a frame, in ms of stream time from the start, scaled by speed.
  double due_ms(uint64_t index, uint32_t per_second) const {
    return static_cast<double>(index) * 1000.0 / per_second / config_.speed;
  }
  bool video_done() const {
    return config_.max_video_frames >= 0 && video_ >= static_cast<uint64_t>(config_.max_video_frames);
  }
  // The next frame by time: video when its time is not after the audio's.
  bool next_is_video() const {
    if (!config_.audio || config_.audio_frames_per_second == 0) return true;
    if (video_done()) return false;
    return video_ * config_.audio_frames_per_second <= audio_ * config_.frame_rate;
  }
  bool audio_done() const {
    // Audio follows the video: no audio frame after the video's last frame time.
    if (!config_.audio || config_.audio_frames_per_second == 0) return true;
    if (!video_done()) return false;
    return audio_ * config_.frame_rate >= video_ * config_.audio_frames_per_second;
  }

  void tick(Channel& ch) {
    const double elapsed =
        std::chrono::duration<double, std::milli>(Clock::now() - start_).count();
    for (int sent = 0; sent < 64; ++sent) {
      if (video_done() && audio_done()) {
        finish(ch);
        return;
      }
      const bool video = next_is_video();
      const double due = video ? due_ms(video_, config_.frame_rate)
                               : due_ms(audio_, config_.audio_frames_per_second);
      if (due > elapsed) {
        const int32_t delay = static_cast<int32_t>(std::ceil(due - elapsed));
        Channel* c = &ch;
        ch.post(delay, [this, c] { tick(*c); });
        return;
      }
      send_frame(ch, video);
    }
    Channel* c = &ch;
    ch.post(0, [this, c] { tick(*c); });
  }

  void send_frame(Channel& ch, bool video) {
    qvav::FrameDesc d;
    d.channel = static_cast<uint8_t>(channel_no_);
    d.sequence = ++sequence_;
    d.packed_time = qvav::local_time_now();
    uint32_t size;
    bool iframe = false;
    if (video) {
      // What the device was told since the last frame: a key frame (the group of
      // pictures starts again here) and its bandwidth limit.
      uint32_t bit_rate = config_.bit_rate;
      {
        std::lock_guard<std::mutex> lk(sim_mutex());
        MediaDevice& md = media_devices()[ch.device];
        const uint64_t asked = md.key_frames[{channel_no_, subtype_}];
        if (asked != key_frames_seen_) {
          key_frames_seen_ = asked;
          gop_start_ = video_;
        }
        bit_rate = LimitedBitRate(md.flux_limit_kbps);
      }
      iframe = (video_ - gop_start_) % config_.gop == 0;
      const double gop_bytes = bit_rate / 8.0 * config_.gop / config_.frame_rate;
      const double p_size = gop_bytes / (config_.i_frame_weight + config_.gop - 1);
      const double mean = iframe ? p_size * config_.i_frame_weight : p_size;
      const double jitter = 0.8 + 0.4 * static_cast<double>(rng_.next() % 1000) / 1000.0;
      size = static_cast<uint32_t>(mean * jitter);
      if (size < 16) size = 16;
      const uint32_t limit = qvav::kMaxFrame - 64;
      if (size > limit) size = limit;
      d.type = iframe ? qvav::kTypeVideoI : qvav::kTypeVideoP;
      d.width = config_.width;
      d.height = config_.height;
      d.video_encode = config_.video_encode;
      d.frame_rate = static_cast<uint8_t>(config_.frame_rate);
      ++video_;
    } else {
      size = config_.audio_payload ? config_.audio_payload : 1;
      d.type = qvav::kTypeAudio;
      d.audio_channels = config_.audio_channels;
      d.audio_encode = config_.audio_encode;
      d.audio_rate_code = config_.audio_rate_code;
      ++audio_;
    }
    payload_.resize(size);
    rng_.fill(payload_.data(), size);
    frame_.clear();
    qvav::append_frame(frame_, d, payload_.data(), size);

    uint64_t deliveries = 0;
    const size_t chunk = config_.chunk_size ? config_.chunk_size : frame_.size();
    for (size_t at = 0; at < frame_.size(); at += chunk) {
      const size_t n = std::min(chunk, frame_.size() - at);
      ch.invoke(cb_, frame_.data() + at, static_cast<int32_t>(n), 0, user_);
      ++deliveries;
    }
    std::lock_guard<std::mutex> lk(stats_mutex_);
    if (video) {
      ++stats_.video_frames;
      if (iframe) ++stats_.i_frames;
    } else {
      ++stats_.audio_frames;
    }
    stats_.bytes += frame_.size();
    stats_.deliveries += deliveries;
  }

  void finish(Channel& ch) {
    if (config_.end_with_eof) ch.invoke(cb_, nullptr, -1, 0, user_);
    std::lock_guard<std::mutex> lk(stats_mutex_);
    stats_.ended = true;
    stats_cv_.notify_all();
  }

  void notify_end() {
    std::lock_guard<std::mutex> lk(stats_mutex_);
    gone_ = true;
    stats_cv_.notify_all();
  }

  MediaStreamConfig config_;
  int32_t channel_no_ = 0;
  int32_t subtype_ = 0;             // -1 for a preview
  uint64_t key_frames_seen_ = 0;
  uint64_t gop_start_ = 0;          // video frame index the group of pictures began at
  qvdvr_channel_cb cb_ = nullptr;
  void* user_ = nullptr;
  Rng rng_{1};
  Clock::time_point start_;
  uint64_t video_ = 0, audio_ = 0;
  uint32_t sequence_ = 0;
  std::vector<uint8_t> payload_, frame_;

  std::mutex stats_mutex_;
  std::condition_variable stats_cv_;
  MediaStats stats_;
  bool gone_ = false;
};

QVSIM_CHANNEL_HANDLER(chan_media, MediaChannel);

class PreviewChannel : public MediaChannel {};
QVSIM_CHANNEL_HANDLER(chan_multi_preview, PreviewChannel);

// Under sim_mutex(): the media handler of an open or recently closed channel.
MediaChannel* media_handler(qvdvr_chan* channel, Channel** owner = nullptr) {
  Channel* c = find_channel(channel);
  if (!c) c = find_closed_channel(channel);
  if (!c || (c->type != chan_media && c->type != chan_multi_preview)) return nullptr;
  if (owner) *owner = c;
  return dynamic_cast<MediaChannel*>(c->handler.get());
}

}  // namespace

void media_request_key_frame_locked(DeviceId id, int32_t channel, int32_t subtype) {
  ++media_devices()[id].key_frames[{channel, subtype}];
}

void media_set_flux_limit_locked(DeviceId id, uint32_t kbps) { media_devices()[id].flux_limit_kbps = kbps; }

void set_media_stream(DeviceId id, int32_t channel, int32_t subtype, const MediaStreamConfig& config) {
  std::lock_guard<std::mutex> lk(sim_mutex());
  media_devices()[id].streams[{channel < 0 ? -1 : channel, subtype < 0 ? -1 : subtype}] = config;
}

void set_preview_stream(DeviceId id, const MediaStreamConfig& config) {
  std::lock_guard<std::mutex> lk(sim_mutex());
  MediaDevice& d = media_devices()[id];
  d.preview = config;
  d.has_preview = true;
}

void set_media_limit(DeviceId id, int32_t max_open) {
  std::lock_guard<std::mutex> lk(sim_mutex());
  media_devices()[id].limit = max_open;
}

void refuse_media(DeviceId id, int32_t reason, int32_t times) {
  std::lock_guard<std::mutex> lk(sim_mutex());
  MediaDevice& d = media_devices()[id];
  d.refuse_reason = reason;
  d.refuse_times = times;
}

std::vector<MediaOpenRecord> media_opens(DeviceId id) {
  std::lock_guard<std::mutex> lk(sim_mutex());
  auto it = media_devices().find(id);
  return it == media_devices().end() ? std::vector<MediaOpenRecord>() : it->second.opens;
}

MediaStats media_stats(qvdvr_chan* channel) {
  std::shared_ptr<Channel> keep;
  MediaChannel* h;
  {
    std::lock_guard<std::mutex> lk(sim_mutex());
    Channel* c = nullptr;
    h = media_handler(channel, &c);
    if (!h) return MediaStats();
    keep = c->self();
  }
  return keep ? h->stats() : MediaStats();
}

bool wait_media_ended(qvdvr_chan* channel, int32_t timeout_ms) {
  std::shared_ptr<Channel> keep;
  MediaChannel* h;
  {
    std::lock_guard<std::mutex> lk(sim_mutex());
    Channel* c = nullptr;
    h = media_handler(channel, &c);
    if (!h) return false;
    keep = c->self();
  }
  return keep && h->wait_ended(timeout_ms) && h->stats().ended;
}

bool media_inject(qvdvr_chan* channel, const Bytes& data, int32_t length) {
  std::shared_ptr<Channel> keep;
  MediaChannel* h;
  {
    std::lock_guard<std::mutex> lk(sim_mutex());
    Channel* c = find_channel(channel);
    if (!c || (c->type != chan_media && c->type != chan_multi_preview)) return false;
    h = dynamic_cast<MediaChannel*>(c->handler.get());
    keep = c->self();
  }
  if (!h || !keep) return false;
  h->inject(*keep, data, length);
  return true;
}

}  // namespace qvsim
