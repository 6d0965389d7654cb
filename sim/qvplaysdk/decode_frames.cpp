// The stand-in player's decoder of the media frame format: installed when the library
// loads, it runs on each stream's decode thread.
#include <cstdlib>
#include <map>
#include <mutex>

#include "common/qvav_frame.h"
#include "qvplaysdk/qvplay_decode_sim.h"

namespace qvplaysim {

namespace {

constexpr uint32_t kMaxSide = 2040;
constexpr uint32_t kSampleRates[] = {8000, 11025, 16000, 22050, 32000, 44100, 48000};
constexpr uint8_t kEncodePcm8 = 7;
constexpr uint8_t kEncodePcm16 = 16;

struct PortDecoder {
  std::mutex m;                    // one decode thread at a time
  const PortContext* ctx = nullptr;  // the stream this state belongs to
  qvav::FrameCutter cutter;
  bool format_seen = false;  // a frame magic came: the stream is in the frame format
  bool have_size = false;
  uint32_t width = 0, height = 0;
  uint32_t frame_no = 0;
  DecodeStats stats;
  std::vector<char> pcm;
};

std::mutex& ports_mutex() {
  static auto* m = new std::mutex();
  return *m;
}
std::map<int32_t, PortDecoder>& ports() {
  static auto* p = new std::map<int32_t, PortDecoder>();
  return *p;
}

// A picture's bytes: one zeroed buffer of the largest size, shared read-only.
const char* picture_bytes() {
  static const char* b =
      static_cast<const char*>(std::calloc(static_cast<size_t>(kMaxSide) * kMaxSide * 3 / 2, 1));
  return b;
}

int g_device_context;  // what the draw callback receives as the window's device context

// lk holds d.m; it is let go while a playback stream waits for its frame's turn (so
// that the stats stay readable while the picture is held).
void decode_frame(PortContext& ctx, PortDecoder& d, const qvav::Frame& f, std::unique_lock<std::mutex>& lk) {
  d.stats.frame_bytes += f.length;
  uint32_t ymdhms[6] = {2000 + (f.packed_time >> 26), (f.packed_time >> 22) & 0xF, (f.packed_time >> 17) & 0x1F,
                        (f.packed_time >> 12) & 0x1F, (f.packed_time >> 6) & 0x3F, f.packed_time & 0x3F};
  if (f.type == qvav::kTypeVideoI || f.type == qvav::kTypeVideoP) {
    ++d.stats.video_frames;
    if (f.type == qvav::kTypeVideoI) {
      ++d.stats.i_frames;
      if (f.width && f.height && f.width <= kMaxSide && f.height <= kMaxSide) {
        d.width = f.width;
        d.height = f.height;
        d.have_size = true;
        d.stats.width = f.width;
        d.stats.height = f.height;
      }
    }
    if (!d.have_size) return;  // a decoder starts at a picture of known size
    lk.unlock();
    const bool go = ctx.pace_video(f.frame_rate);
    lk.lock();
    if (!go) return;
    ++d.frame_no;
    qvplay_frame_info info{};
    info.kind = 1;
    info.frame_type = f.type == qvav::kTypeVideoI ? 1 : 2;
    info.encode_type = f.video_encode;
    info.width = d.width;
    info.height = d.height;
    info.extra[0] = f.frame_rate;
    info.extra[1] = f.sequence;
    info.extra[2] = f.packed_time;
    info.extra[3] = f.payload_length;
    info.extra[4] = f.channel;
    info.extra[5] = d.frame_no;
    ctx.frame_info(reinterpret_cast<const char*>(f.data), static_cast<int32_t>(f.length), info);
    const int32_t stamp = static_cast<int32_t>(d.frame_no);
    const int32_t size = static_cast<int32_t>(d.width * d.height * 3 / 2);
    if (const char* pic = picture_bytes()) {
      ctx.picture(pic, size, static_cast<int32_t>(d.width), static_cast<int32_t>(d.height), stamp,
                  static_cast<int32_t>(info.frame_type));
      ++d.stats.pictures;
    }
    ctx.draw(&g_device_context);
    ctx.advance_frame();
    ctx.set_osd_time(ymdhms);
    return;
  }
  if (f.type == qvav::kTypeAudio) {
    ++d.stats.audio_frames;
    qvplay_frame_info info{};
    info.kind = 2;
    info.encode_type = f.audio_encode;
    info.sample_bits = f.audio_encode == kEncodePcm8 ? 8 : 16;
    info.sample_rate = f.audio_rate_code < 7 ? kSampleRates[f.audio_rate_code] : 8000;
    ctx.frame_info(reinterpret_cast<const char*>(f.data), static_cast<int32_t>(f.length), info);
    const bool pcm = f.audio_encode == kEncodePcm8 || f.audio_encode == kEncodePcm16;
    const size_t out = pcm ? f.payload_length : static_cast<size_t>(f.payload_length) * 2;
    d.pcm.assign(out, 0);
    ctx.audio(d.pcm.data(), static_cast<int32_t>(out), static_cast<int32_t>(f.sequence), 0);
  }
}

void decode(PortContext& ctx, const uint8_t* data, size_t size) {
  // The first block of a stream: nothing decoded on the port since it was opened
  // (a new stream's context may well stand where the last one stood).
  const bool first_block = port(ctx.port()).bytes_decoded == 0;
  PortDecoder* d;
  {
    std::lock_guard<std::mutex> lk(ports_mutex());
    d = &ports()[ctx.port()];
  }
  std::unique_lock<std::mutex> lk(d->m);
  if (first_block || d->ctx != &ctx) {  // a new stream on this port
    d->ctx = &ctx;
    d->cutter.clear();
    d->format_seen = false;
    d->have_size = false;
    d->width = d->height = 0;
    d->frame_no = 0;
    d->stats = DecodeStats();
  }
  if (!d->format_seen) {
    for (size_t i = 0; i + 4 <= size && !d->format_seen; ++i)
      d->format_seen = data[i] == 'Q' && data[i + 1] == 'V' && data[i + 2] == 'A' && data[i + 3] == 'V';
    if (!d->format_seen) {
      // Data of another format: one frame per block, as a player without this decoder.
      ctx.advance_frame();
      return;
    }
  }
  d->cutter.input(data, size);
  qvav::Frame f;
  while (d->cutter.next(&f)) decode_frame(ctx, *d, f, lk);
  d->stats.skips = d->cutter.dropped();
}

struct Installer {
  Installer() { install_decoder(decode); }
};
Installer g_installer;

}  // namespace

DecodeStats decode_stats(int32_t port) {
  PortDecoder* d;
  {
    std::lock_guard<std::mutex> lk(ports_mutex());
    auto it = ports().find(port);
    if (it == ports().end()) return DecodeStats();
    d = &it->second;
  }
  std::lock_guard<std::mutex> lk(d->m);
  return d->stats;
}

}  // namespace qvplaysim
