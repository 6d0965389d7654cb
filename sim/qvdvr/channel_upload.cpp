// The upload channel (chan_upload). The firmware form (form word 0) streams the
// named image with progress, checks it, reports the end and reboots the device with
// the image's version.
#include <libdeflate.h>


#include "common/byte_fields.h"
#include "qvdvr/cfgfile_sim_core.h"
#include "qvdvr/control_state.h"

namespace qvsim {

namespace {

constexpr uint32_t kFirmwareForm = 0;
constexpr uint32_t kConfigFileForm = 1;
constexpr size_t kPiece = 64 * 1024;
constexpr int32_t kStatusProgress = 0, kStatusAccepted = 1, kStatusDone = 2, kStatusFailed = 3, kStatusCode = 4;
constexpr uint8_t kCodeBadImage = 7;

using qvbytes::load_u32;
using qvbytes::store_u32;

// The image check: 0 good (with its version), kStatusFailed for a truncated one,
// kStatusCode for a bad one.
int32_t CheckImage(const Bytes& image, uint32_t type, uint32_t* version) {
  // Too short for a signature; the empty image of an unreadable file ends here when the announced
  // size is 0 as well.
  if (image.size() < 2) return kStatusFailed;
  if (image[0] == 'K' && image[1] == 'R') {
    if (image.size() < 12) return kStatusFailed;
    // The 12 header bytes are the signature, a 16-bit little-endian version at 2, the payload
    // length at 4 and the payload's CRC-32 at 8.
    const uint32_t length = load_u32(image.data() + 4);
    // Subtracting the header, rather than adding it to the length, cannot wrap, since the size is
    // at least 12 here. With a length of 100, a file of 100 bytes has 88 of payload and counts as
    // truncated; one of 113 has 101 and counts as bad.
    if (image.size() - 12 < length) return kStatusFailed;
    if (image.size() - 12 > length) return kStatusCode;
    const uint32_t crc = static_cast<uint32_t>(libdeflate_crc32(0, image.data() + 12, length));
    if (crc != load_u32(image.data() + 8)) return kStatusCode;
    *version = static_cast<uint32_t>(image[2] | (image[3] << 8));
    return 0;
  }
  if (image[0] == 'P' && image[1] == 'K') {
    // A zip archive: its end-of-central-directory record must be there.
    if (image.size() < 22) return kStatusFailed;
    // Searches from the end, starting at the last offset that leaves room for the record's 22
    // bytes, so i + 3 stays in range. The + 1 is undone by the decrement in the condition: a
    // 22-byte file tests offset 0 only. The version stays 0.
    for (size_t i = image.size() - 22 + 1; i-- > 0;)
      if (image[i] == 'P' && image[i + 1] == 'K' && image[i + 2] == 5 && image[i + 3] == 6) return 0;
    return kStatusFailed;
  }
  return type >= 1 && type <= 3 ? 0 : kStatusCode;
}

class UploadChannel : public ChannelHandler {
 public:
  bool open(Channel& ch, void* block) override {
    if (!copy_block(block, &b_, "upload")) return false;
    if (b_.form != kFirmwareForm) {
      // A configuration file has a handler of its own; other forms are refused.
      if (b_.form != kConfigFileForm) return false;
      // From here config_ answers for the channel: the other methods forward to it whenever it is
      // set.
      config_ = make_config_upload_handler();
      return config_->open(ch, block);
    }
    b_.path[sizeof b_.path - 1] = 0;
    bool accept = true;
    // The upgrade is recorded even when acceptance is off; the open then still succeeds, and only
    // the kStatusAccepted call is left out.
    bool known = ch.with_model([&](Model& m) {
      ControlState& st = control_state(m);
      accept = st.upload_accept;
      st.upgrades.push_back({b_.path, b_.kind, b_.size});
    });
    if (!known) return false;
    if (accept && b_.callback) {
      Channel* c = &ch;
      qvdvr_upload_block b = b_;
      ch.post(0, [c, b] { c->invoke(b.callback, nullptr, 0, kStatusAccepted, b.user); });
    }
    return true;
  }

  int32_t pause(Channel& ch, int32_t on) override { return config_ ? config_->pause(ch, on) : 0; }
  int32_t query(Channel& ch, int32_t what, void* arg) override { return config_ ? config_->query(ch, what, arg) : -1; }
  void closed(Channel& ch) override {
    if (config_) config_->closed(ch);
  }
  int32_t control(Channel& ch, int32_t command, void* arg) override {
    if (config_) return config_->control(ch, command, arg);
    // started_ is never reset, so a channel streams its image once; a repeated command 0 gets 0,
    // not 1.
    if (command != 0 || started_) return 0;
    started_ = true;
    Bytes image;
    read_upload_file(b_, &image);  // an unreadable image stays empty and fails its check
    Channel* c = &ch;
    qvdvr_upload_block b = b_;
    const uint32_t total = static_cast<uint32_t>(image.size());
    int32_t delay = 0;
    for (size_t sent = 0; sent < image.size();) {
      sent = std::min(image.size(), sent + kPiece);
      const uintptr_t done = sent;
      // The callback's data pointer carries the byte count itself, not an address. An image of
      // 150,000 bytes reports 65,536 at delay 0, 131,072 at 2 and 150,000 at 4, and the end
      // follows at 6.
      ch.post(delay, [c, b, done, total] {
        c->invoke(b.callback, reinterpret_cast<const void*>(done), static_cast<int32_t>(total), kStatusProgress,
                  b.user);
      });
      delay += 2;  // one piece every 2 ms
    }
    uint32_t version = 0;
    // A size other than the announced one fails before the content is checked.
    const int32_t check = image.size() == b.size ? CheckImage(image, b.kind, &version) : kStatusFailed;
    const DeviceId id = ch.device;
    ch.post(delay, [c, b, check, version, id] {
      if (check == 0) {
        c->invoke(b.callback, nullptr, 0, kStatusDone, b.user);
        {
          std::lock_guard<std::mutex> lk(sim_mutex());
          if (Model* m = find_model(id)) {
            // Zip and unsigned images bring no version, so the device reboots with the firmware
            // value it had.
            if (version != 0) control_state(*m).firmware = version;
          }
        }
        device_power_cycle_later(id);
      } else if (check == kStatusCode) {
        c->invoke(b.callback, &kCodeBadImage, 1, kStatusCode, b.user);
      } else {
        c->invoke(b.callback, nullptr, 0, kStatusFailed, b.user);
      }
    });
    return 1;
  }

 private:
  qvdvr_upload_block b_{};
  bool started_ = false;
  std::unique_ptr<ChannelHandler> config_;
};
QVSIM_CHANNEL_HANDLER(chan_upload, UploadChannel);

}  // namespace

// Acts on later opens only, as open() reads the flag once.
void set_upload_accept(DeviceId id, bool accept) {
  std::lock_guard<std::mutex> lk(sim_mutex());
  if (Model* m = find_model(id)) control_state(*m).upload_accept = accept;
}

Bytes make_kr_image(uint16_t version, const Bytes& payload) {
  Bytes image = {'K', 'R', static_cast<uint8_t>(version & 0xFF), static_cast<uint8_t>(version >> 8)};
  const uint32_t length = static_cast<uint32_t>(payload.size());
  const uint32_t crc = static_cast<uint32_t>(libdeflate_crc32(0, payload.data(), payload.size()));
  image.resize(12);
  store_u32(image.data() + 4, length);
  store_u32(image.data() + 8, crc);
  image.insert(image.end(), payload.begin(), payload.end());
  return image;
}

std::vector<UpgradeRecord> upgrades(DeviceId id) {
  return with_device(id, [](Model& m) { return control_state(m).upgrades; });
}

}  // namespace qvsim
