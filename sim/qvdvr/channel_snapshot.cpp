// The snapshot channel (chan_snapshot): answers each request with a JPEG picture
// through the block's snapshot callback (see qvdvr_snapshot_sim.h).
#include <cstdio>
#include <cstring>
#include <map>

#include <jpeglib.h>

#include "media/snap_blocks.h"
#include "qvdvr/qvdvr_snapshot_sim.h"
#include "qvdvr/sim_core.h"

namespace qvsim {

namespace {

// One device's settings and its request log. Entries are appended and never removed here, so a
// position in requests stays valid.
struct SnapshotDevice {
  SnapshotConfig config;
  std::vector<SnapshotRequest> requests;
};

// Under sim_mutex().
std::map<DeviceId, SnapshotDevice>& snapshot_devices() {
  static auto* m = new std::map<DeviceId, SnapshotDevice>();
  return *m;
}

class SnapshotChannel : public ChannelHandler {
 public:
  bool open(Channel& ch, void* block) override {
    SnapChannelBlock b;
    if (!copy_block(block, &b, "snapshot")) return false;
    SnapshotConfig config;
    size_t index;
    {
      std::lock_guard<std::mutex> lk(sim_mutex());
      if (b.request == nullptr) {
        violation("snapshot block without request words");
        return false;
      }
      SnapshotDevice& d = snapshot_devices()[ch.device];
      config = d.config;
      // A refused request leaves no entry in the log, since this returns before the push_back.
      if (config.refuse) return false;
      SnapshotRequest r;
      std::memcpy(r.words, b.request, sizeof r.words);
      r.had_callback = b.callback != nullptr;
      // Kept as a position because a later push_back may move the vector's storage before the
      // delayed answer runs.
      index = d.requests.size();
      d.requests.push_back(r);
      // The status callback runs with sim_mutex held, so it must not take that lock. A wrong
      // result is noted, but the request goes on.
      if (b.status == nullptr || b.status(nullptr) != 1) violation("snapshot status callback missing or not 1");
    }
    ch.sub_index = static_cast<int32_t>(b.nChannel);
    if (!config.answer || b.callback == nullptr) return true;
    // Read now: the request words belong to the caller and may be gone once the delay has passed.
    const uint32_t key = b.request[9];
    const DeviceId device = ch.device;
    Channel* c = &ch;
    ch.post(config.delay_ms, [c, b, key, config, device, index] {
      if (c->closed) return;
      const Bytes jpeg = make_jpeg(config.width, config.height, b.nChannel);
      const int32_t result =
          b.callback(reinterpret_cast<QVNET_USER>(jpeg.data()), static_cast<QVNET_USER>(jpeg.size()),
                     static_cast<QVNET_USER>(b.nChannel), static_cast<QVNET_USER>(b.login),
                     static_cast<QVNET_USER>(key), b.user);
      // Locked only after the callback has returned, so the callback may itself use functions that
      // take sim_mutex.
      std::lock_guard<std::mutex> lk(sim_mutex());
      auto& reqs = snapshot_devices()[device].requests;
      if (index < reqs.size()) {
        reqs[index].delivered = true;
        reqs[index].result = result;
      }
    });
    return true;
  }
};

QVSIM_CHANNEL_HANDLER(chan_snapshot, SnapshotChannel);

}  // namespace

// Later requests see the new settings; an answer already posted keeps the copy made in open.
void set_snapshot_config(DeviceId id, const SnapshotConfig& config) {
  std::lock_guard<std::mutex> lk(sim_mutex());
  snapshot_devices()[id].config = config;
}

std::vector<SnapshotRequest> snapshot_requests(DeviceId id) {
  std::lock_guard<std::mutex> lk(sim_mutex());
  return snapshot_devices()[id].requests;
}

// Red grows from left to right and green from top to bottom; blue is flat and set by seed. With
// width 4 the last column's red is 3 * 255 / 4 = 191; seed 7 gives blue 280, cut to 24 by the byte
// cast.
Bytes make_jpeg(uint32_t width, uint32_t height, uint32_t seed) {
  jpeg_compress_struct cinfo;
  jpeg_error_mgr jerr;
  cinfo.err = jpeg_std_error(&jerr);
  jpeg_create_compress(&cinfo);
  unsigned char* out = nullptr;
  unsigned long outSize = 0;
  // With out null, libjpeg allocates the buffer and may replace it as it grows; out and outSize
  // are final only after jpeg_finish_compress.
  jpeg_mem_dest(&cinfo, &out, &outSize);
  cinfo.image_width = width;
  cinfo.image_height = height;
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, 80, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  std::vector<unsigned char> row(static_cast<size_t>(width) * 3);
  while (cinfo.next_scanline < cinfo.image_height) {
    for (uint32_t x = 0; x < width; ++x) {
      row[x * 3] = static_cast<unsigned char>(x * 255 / (width ? width : 1));
      row[x * 3 + 1] = static_cast<unsigned char>(cinfo.next_scanline * 255 / (height ? height : 1));
      row[x * 3 + 2] = static_cast<unsigned char>(seed * 40);
    }
    JSAMPROW p = row.data();
    jpeg_write_scanlines(&cinfo, &p, 1);
  }
  jpeg_finish_compress(&cinfo);
  Bytes bytes(out, out + outSize);
  jpeg_destroy_compress(&cinfo);
  // jpeg_destroy_compress leaves this buffer to the caller.
  std::free(out);
  return bytes;
}

}  // namespace qvsim
