// The talk channel (chan_talk): the device's answer, its audio and the check and
// decoding of every push.
#include <cmath>

#include "common/qvav_frame.h"
#include "qvdvr/audio_codec_sim.h"
#include "qvdvr/qvdvr_talk_sim.h"
#include "qvdvr/sim_core.h"

namespace qvsim {

namespace {

constexpr int32_t kMaxPush = 1 << 20;

struct TalkDevice {
  TalkConfig config;
  std::vector<TalkOpenRecord> opens;
  TalkReceived received;
};

// Under sim_mutex(); ids are never reused.
std::map<DeviceId, TalkDevice>& talk_devices() {
  static auto* m = new std::map<DeviceId, TalkDevice>();
  return *m;
}
// Waited on with sim_mutex; control notifies it after each push it has counted, good or bad.
std::condition_variable& talk_cv() {
  static auto* cv = new std::condition_variable();
  return *cv;
}

// The device's own audio by talk format code: item 0x83 and samples per frame.
struct DeviceFormat {
  // Channel count, encoding and rate code, in the order send_audio copies them into the frame
  // description.
  uint8_t item[3];
  uint32_t samples;
};
// Code 2 and every code not listed get A-law.
DeviceFormat device_format(uint32_t code) {
  switch (code) {
    case 0: return {{1, kCodePcm8, 2}, 320};
    case 1: return {{1, kCodePcm16, 4}, 320};
    case 3: return {{1, kCodeAmr, 4}, 160};
    case 4: return {{1, kCodeMulaw, 4}, 160};
    case 5: return {{1, kCodeG726, 4}, 320};
    default: return {{1, kCodeAlaw, 2}, 320};
  }
}

// Opening records the request and posts the device's answer; an accepted session may start
// send_audio, which keeps reposting itself. Each push from the host arrives through control, which
// checks, decodes and counts it.
class TalkChannel : public ChannelHandler {
 public:
  bool open(Channel& ch, void* block) override {
    qvdvr_talk_block b;
    if (!copy_block(block, &b, "talk")) return false;
    TalkOpenRecord rec;
    rec.session = b.callback != nullptr && b.event != nullptr;
    rec.channel = b.channel;
    rec.format = b.format;
    rec.bits = b.bits;
    rec.sample_rate = b.sample_rate;
    ch.sub_index = static_cast<int32_t>(b.channel);
    {
      std::lock_guard<std::mutex> lk(sim_mutex());
      if (!find_model(ch.device)) return false;
      TalkDevice& d = talk_devices()[ch.device];
      d.opens.push_back(rec);
      // This copy fixes the answer, its delay and the tone for this channel; refuse_pushes is
      // instead read afresh at each push.
      config_ = d.config;
    }
    cb_ = b.callback;
    user_ = b.user;
    format_ = device_format(b.format);
    // The open succeeds, yet the event is not signalled here, so a waiting caller sees a silent
    // device.
    if (!rec.session || !config_.answer) return true;
    Channel* c = &ch;
    // The status goes into the caller's own block, not the copy b, so the block and its event must
    // live until the signal. It is written before signalling so that whoever wakes up finds it.
    qvdvr_talk_block* caller = static_cast<qvdvr_talk_block*>(block);
    qvdvr_signal* event = b.event;
    const int32_t status = config_.status;
    ch.post(config_.answer_delay_ms, [this, c, caller, event, status] {
      caller->status = status;
      event->signal(event);
      // The cast makes negatives large: -1 becomes 4294967295 and counts as accepted, as do 1 and
      // anything from 4 up; 0, 2 and 3 do not.
      const bool accepted = status == 1 || static_cast<uint32_t>(status) > 3;
      if (accepted && config_.send_audio) send_audio(c);
    });
    return true;
  }

  int32_t control(Channel& ch, int32_t command, void* arg) override {
    if (command != 0 || !arg) {
      report_violation("talk push without a {buffer, length} pair");
      return 0;
    }
    qvdvr_buffer push;
    std::memcpy(&push, arg, sizeof push);
    if (!push.data || push.length <= 0 || push.length > kMaxPush) {
      report_violation("talk push with a bad buffer or length");
      return 0;
    }
    AudioPush frame = check_audio_push(static_cast<const uint8_t*>(push.data), static_cast<size_t>(push.length));
    std::vector<int16_t> pcm;
    bool decoded = false;
    if (frame.ok) {
      // decoder_ is shared by all pushes on this channel. The lock ends with this block, before
      // sim_mutex is taken, so the two are not nested here.
      std::lock_guard<std::mutex> lk(ch.state_mutex);
      decoded = decoder_.decode(frame.item[1], frame.payload.data(), frame.payload.size(), &pcm);
    }
    bool refuse;
    {
      std::lock_guard<std::mutex> lk(sim_mutex());
      TalkDevice& d = talk_devices()[ch.device];
      // Refusing changes only the return value: a good push is still counted and its samples kept.
      refuse = d.config.refuse_pushes;
      if (frame.ok && decoded) {
        d.received.pushes++;
        std::memcpy(d.received.item, frame.item, 3);
        d.received.last_payload = static_cast<uint32_t>(frame.payload.size());
        d.received.pcm.insert(d.received.pcm.end(), pcm.begin(), pcm.end());
      } else {
        d.received.bad_pushes++;
        d.received.last_error = frame.ok ? "payload does not decode" : frame.error;
      }
    }
    talk_cv().notify_all();
    return refuse ? 0 : 1;
  }

 private:
  void send_audio(Channel* c) {
    std::vector<int16_t> pcm(format_.samples);
    for (auto& s : pcm) {
      s = static_cast<int16_t>(std::lround(8000.0 * std::sin(phase_)));
      // With tone_hz 1000 the step is an eighth of a turn, so a cycle takes 8 samples. phase_
      // carries over to the next frame, which keeps the tone unbroken.
      phase_ += 2 * M_PI * config_.tone_hz / 8000.0;
      if (phase_ > 2 * M_PI) phase_ -= 2 * M_PI;
    }
    std::vector<uint8_t> payload;
    if (encoder_.encode(format_.item[1], pcm.data(), pcm.size(), &payload) && !payload.empty()) {
      qvav::FrameDesc d;
      d.type = qvav::kTypeAudio;
      d.sequence = ++sequence_;
      d.packed_time = qvav::local_time_now();
      d.audio_channels = format_.item[0];
      d.audio_encode = format_.item[1];
      d.audio_rate_code = format_.item[2];
      std::vector<uint8_t> frame;
      qvav::append_frame(frame, d, payload.data(), static_cast<uint32_t>(payload.size()));
      c->invoke(cb_, frame.data(), static_cast<int32_t>(frame.size()), 0, user_);
      std::lock_guard<std::mutex> lk(sim_mutex());
      talk_devices()[c->device].received.frames_sent++;
    }
    // At 8 samples per millisecond, 320 samples give 40 ms and 160 give 20 ms. Reposted even when
    // nothing was encoded, so one failed frame does not end the audio.
    c->post(static_cast<int32_t>(format_.samples / 8), [this, c] { send_audio(c); });
  }

  TalkConfig config_;
  qvdvr_channel_cb cb_ = nullptr;
  void* user_ = nullptr;
  DeviceFormat format_{};
  AudioDecoder decoder_;
  AudioEncoder encoder_;
  double phase_ = 0;
  uint32_t sequence_ = 0;
};

QVSIM_CHANNEL_HANDLER(chan_talk, TalkChannel);

}  // namespace

void set_talk(DeviceId id, const TalkConfig& config) {
  std::lock_guard<std::mutex> lk(sim_mutex());
  talk_devices()[id].config = config;
}

std::vector<TalkOpenRecord> talk_opens(DeviceId id) {
  std::lock_guard<std::mutex> lk(sim_mutex());
  return talk_devices()[id].opens;
}

TalkReceived talk_received(DeviceId id) {
  std::lock_guard<std::mutex> lk(sim_mutex());
  return talk_devices()[id].received;
}

// Zeroes the push count too, so a later wait_talk_pushes counts from here.
void clear_talk_received(DeviceId id) {
  std::lock_guard<std::mutex> lk(sim_mutex());
  talk_devices()[id].received = TalkReceived();
}

// Counts good pushes since the last clear, not since the call: with 3 already received, waiting
// for 2 returns true at once. A bad push wakes the wait without satisfying it; false means the
// time ran out.
bool wait_talk_pushes(DeviceId id, uint64_t pushes, int32_t timeout_ms) {
  std::unique_lock<std::mutex> lk(sim_mutex());
  return talk_cv().wait_for(lk, std::chrono::milliseconds(timeout_ms),
                            [&] { return talk_devices()[id].received.pushes >= pushes; });
}

}  // namespace qvsim
