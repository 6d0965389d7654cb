// The audio-upload channel (chan_audio_upload): every push checked and decoded, its
// words kept, acknowledged after the set delay; an open held until the test releases it.
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdlib>

#include "qvdvr/audio_codec_sim.h"
#include "qvdvr/qvdvr_talk_sim.h"
#include "qvdvr/sim_core.h"

namespace qvsim {

namespace {

constexpr int32_t kMaxPush = 1 << 20;

// The acknowledgement delay of devices no test configured: QVSIM_UPLOAD_ACK_MS when
// set (the demo uses 40 ms), else 0.
UploadConfig default_config() {
  UploadConfig c;
  const char* ms = std::getenv("QVSIM_UPLOAD_ACK_MS");
  if (ms != nullptr && *ms != '\0') c.ack_delay_ms = std::max(0, std::min(1000, std::atoi(ms)));
  return c;
}

struct UploadDevice {
  UploadConfig config = default_config();
  UploadReceived received;
  int32_t held = 0;       // opens waiting for their release
  bool released = false;
};

std::condition_variable& upload_cv() {
  static auto* cv = new std::condition_variable();
  return *cv;
}

// Under sim_mutex(); ids are never reused.
std::map<DeviceId, UploadDevice>& upload_devices() {
  static auto* m = new std::map<DeviceId, UploadDevice>();
  return *m;
}

class AudioUploadChannel : public ChannelHandler {
 public:
  bool open(Channel& ch, void* block) override {
    qvdvr_audio_upload_block b;
    if (!copy_block(block, &b, "audio upload")) return false;
    on_status_ = b.on_status;
    login_ = b.login;
    user_ = b.user;
    std::unique_lock<std::mutex> lk(sim_mutex());
    if (!find_model(ch.device)) return false;
    UploadDevice& d = upload_devices()[ch.device];
    d.received.opens++;
    if (d.config.hold_open) {
      // A device slow to open the upload: the caller stays inside open_channel.
      d.held++;
      d.released = false;
      upload_cv().notify_all();
      upload_cv().wait_for(lk, std::chrono::seconds(10), [&] { return d.released; });
      d.held--;
    }
    return true;
  }

  int32_t control(Channel& ch, int32_t command, void* arg) override {
    if (command != 0 || !arg) {
      report_violation("audio upload push without its words");
      return 0;
    }
    qvdvr_audio_push push;
    std::memcpy(&push, arg, sizeof push);
    if (!push.frame || push.length <= 0 || push.length > kMaxPush) {
      report_violation("audio upload push with a bad frame or length");
      return 0;
    }
    AudioPush frame = check_audio_push(static_cast<const uint8_t*>(push.frame), static_cast<size_t>(push.length));
    std::vector<int16_t> pcm;
    bool decoded = false;
    if (frame.ok) {
      std::lock_guard<std::mutex> lk(ch.state_mutex);
      decoded = decoder_.decode(frame.item[1], frame.payload.data(), frame.payload.size(), &pcm);
    }
    UploadConfig config;
    int32_t index;
    {
      std::lock_guard<std::mutex> lk(sim_mutex());
      UploadDevice& d = upload_devices()[ch.device];
      config = d.config;
      UploadPush rec;
      rec.ok = frame.ok && decoded;
      rec.samples = push.samples;
      rec.value1 = push.value1;
      rec.value2 = push.value2;
      rec.state = push.state;
      std::memcpy(rec.item, frame.item, 3);
      rec.payload = static_cast<uint32_t>(frame.payload.size());
      index = static_cast<int32_t>(d.received.pushes.size());
      d.received.pushes.push_back(rec);
      if (rec.ok)
        d.received.pcm.insert(d.received.pcm.end(), pcm.begin(), pcm.end());
      else
        d.received.last_error = frame.ok ? "payload does not decode" : frame.error;
    }
    if (config.refuse_pushes) return 0;
    if (config.skip_acks_from < 0 || index < config.skip_acks_from) {
      const int32_t status = index == config.end_at_push ? 1 : config.status;
      qvdvr_signal* ack = push.ack;
      int32_t* word = push.status;
      if (ack)
        ch.post(config.ack_delay_ms, [ack, word, status] {
          if (word) *word = status;
          ack->signal(ack);
        });
    }
    if (index == config.event2_at_push && on_status_) {
      qvdvr_upload_status_cb cb = on_status_;
      qvdvr_dev* login = login_;
      void* user = user_;
      ch.post(config.ack_delay_ms, [cb, login, user] { cb(login, nullptr, 0, 2, user); });
    }
    return 1;
  }

 private:
  qvdvr_upload_status_cb on_status_ = nullptr;
  qvdvr_dev* login_ = nullptr;
  void* user_ = nullptr;
  AudioDecoder decoder_;
};

QVSIM_CHANNEL_HANDLER(chan_audio_upload, AudioUploadChannel);

}  // namespace

void set_audio_upload(DeviceId id, const UploadConfig& config) {
  std::lock_guard<std::mutex> lk(sim_mutex());
  upload_devices()[id].config = config;
}

UploadReceived upload_received(DeviceId id) {
  std::lock_guard<std::mutex> lk(sim_mutex());
  return upload_devices()[id].received;
}

void clear_upload_received(DeviceId id) {
  std::lock_guard<std::mutex> lk(sim_mutex());
  upload_devices()[id].received = UploadReceived();
}

bool wait_upload_open_held(DeviceId id, int32_t timeout_ms) {
  std::unique_lock<std::mutex> lk(sim_mutex());
  return upload_cv().wait_for(lk, std::chrono::milliseconds(timeout_ms),
                              [&] { return upload_devices()[id].held > 0; });
}

void release_upload_open(DeviceId id) {
  std::lock_guard<std::mutex> lk(sim_mutex());
  upload_devices()[id].released = true;
  upload_cv().notify_all();
}

}  // namespace qvsim
