// The stand-in player: per-port streams with a bounded input buffer and a decode
// thread, stored settings, snapshots to files and audio capture from its own thread.
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <array>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "common/byte_fields.h"
#include "qvplaysdk/qvplay_sim.h"

namespace qvplaysim {

namespace {

// Simulates a player library: callers queue bytes on a port, and that port's own thread passes
// them block by block to a decode hook, which reports pictures, sound and frame details back
// through a context to the registered callbacks. Audio capture runs beside this on a thread of its
// own. One global mutex guards the shared state and is released around hooks, callbacks and thread
// joins, so those may call the player again. A port takes its mode before it is opened, and
// decoding waits until play is called. Inspection functions let tests hold, fail and observe the
// player.
constexpr uint32_t kMaxBufferSize = 64u << 20;
constexpr int32_t kMaxBlock = 1 << 20;

struct Stream;

// The state shared by the player's functions and threads, guarded by m. Conditions of streams and
// captures also wait on this mutex, so code holding it must not call a hook or a user callback.
struct Global {
  std::mutex m;
  std::map<int32_t, std::shared_ptr<Stream>> streams;  // open streams by port
  // Kept while the stream is open and erased on close, so a reopened port is live again unless its
  // mode is set anew.
  std::map<int32_t, int32_t> pending_mode;             // modes set before an open
  // The decoder writes here too, through Context::set_osd_time, so a decoded frame's time replaces
  // one set earlier.
  std::map<int32_t, std::array<uint32_t, 6>> osd;      // set by tests
  std::map<std::string, int32_t> calls;
  std::map<std::string, bool> failing;
  uint32_t device_code = 0;
  bool hold = false;
  // Takes precedence over decoder while it is set.
  DecodeHook test_hook;
  DecodeHook decoder;
  int32_t capture_interval_ms = 0;
  // Chosen PCM the capture delivers (looping) in place of its tone, and the arguments
  // of the last capture start.
  std::vector<uint8_t> capture_pcm;
  // Next byte of capture_pcm to deliver. It carries over from block to block and must stay below
  // the size of capture_pcm, so both are replaced together.
  size_t capture_pos = 0;
  qvplaysim::CaptureArgs capture_args;
};

Global& g() {
  static Global* gl = new Global();  // never destroyed: player threads may outlive main
  return *gl;
}

bool valid_port(int32_t port) {
  return (port >= 0 && port < QVPLAY_PORT_COUNT) || port == QVPLAY_PORT_TALK_A ||
         port == QVPLAY_PORT_TALK_B;
}

// One open port. The map, the decode thread and its Context share ownership, so the object
// outlives removal from the map until its thread has finished. Its changing fields are guarded by
// g().m, and cv serves several kinds of waiter at once: the decode loop, pacing, draining and
// closing. That is why changes are announced with notify_all.
struct Stream : std::enable_shared_from_this<Stream> {
  int32_t port = -1;
  PortState st;
  std::deque<std::vector<uint8_t>> input;
  player_decode_cb decode_cb = nullptr;
  void* decode_user = nullptr;
  player_audio_cb audio_cb = nullptr;
  void* audio_user = nullptr;
  player_frame_info_cb frame_cb = nullptr;
  void* frame_user = nullptr;
  player_draw_cb draw_cb = nullptr;
  void* draw_user = nullptr;
  bool closing = false;
  bool busy = false;  // the hook runs
  std::condition_variable cv;
  std::thread thread;
  // Kept apart from thread, because end_stream moves the thread object out and still needs to
  // recognise calls from it.
  std::thread::id tid;
  // Playback pacing: when the next video frame is due, and the steps already shown.
  std::chrono::steady_clock::time_point next_due{};
  // Trails st.steps, which player_step raises; the difference is the number of single steps still
  // to be shown.
  uint32_t steps_shown = 0;
};

// Under g().m: the open stream of a port, or null.
Stream* stream(int32_t port) {
  auto it = g().streams.find(port);
  return it == g().streams.end() ? nullptr : it->second.get();
}

// Under g().m: counts the call; true when the test made this function fail.
bool enter(const char* fn) {
  g().calls[fn]++;
  auto it = g().failing.find(fn);
  return it != g().failing.end() && it->second;
}

// The decode hook's view of its stream. The callback methods copy the function and its user
// pointer together under the lock, then call without it, so the callback can use the player's
// functions. Once closing is set they do nothing, which silences the rest of a hook whose own
// callback closed the port.
class Context : public PortContext {
 public:
  explicit Context(std::shared_ptr<Stream> s) : s_(std::move(s)) {}
  // Needs no lock: the port is set before the thread starts and does not change.
  int32_t port() const override { return s_->port; }
  int32_t mode() const override {
    std::lock_guard<std::mutex> lk(g().m);
    return s_->st.mode;
  }
  void picture(const char* buffer, int32_t size, int32_t width, int32_t height, int32_t stamp,
               int32_t type) override {
    player_decode_cb cb;
    void* user;
    {
      std::lock_guard<std::mutex> lk(g().m);
      if (s_->closing) return;
      cb = s_->decode_cb;
      user = s_->decode_user;
    }
    if (cb) cb(s_->port, buffer, size, width, height, stamp, type, user);
  }
  void audio(const char* buffer, int32_t size, int32_t stamp, int32_t type) override {
    player_audio_cb cb;
    void* user;
    {
      std::lock_guard<std::mutex> lk(g().m);
      if (s_->closing) return;
      cb = s_->audio_cb;
      user = s_->audio_user;
    }
    if (cb) cb(s_->port, buffer, size, stamp, type, user);
  }
  void frame_info(const char* frame, int32_t length, const qvplay_frame_info& info) override {
    player_frame_info_cb cb;
    void* user;
    {
      std::lock_guard<std::mutex> lk(g().m);
      if (s_->closing) return;
      cb = s_->frame_cb;
      user = s_->frame_user;
    }
    if (cb) cb(s_->port, frame, length, &info, 0, user);
  }
  void draw(void* dc) override {
    player_draw_cb cb;
    void* user;
    {
      std::lock_guard<std::mutex> lk(g().m);
      if (s_->closing) return;
      cb = s_->draw_cb;
      user = s_->draw_user;
    }
    if (cb) cb(s_->port, dc, user);
  }
  void advance_frame() override {
    std::lock_guard<std::mutex> lk(g().m);
    s_->st.current_frame++;
  }
  void set_decoded_buffered(uint32_t n) override {
    std::lock_guard<std::mutex> lk(g().m);
    s_->st.decoded_buffered = n;
  }
  void set_osd_time(const uint32_t ymdhms[6]) override {
    std::lock_guard<std::mutex> lk(g().m);
    std::array<uint32_t, 6> t;
    for (int i = 0; i < 6; ++i) t[i] = ymdhms[i];
    g().osd[s_->port] = t;
  }
  // Blocks the decode thread until the next video frame may be shown; false means that the stream
  // is closing and the frame must be dropped. Live streams are not paced. The wait releases g().m,
  // so control calls get through and their notify makes the loop look at pause, speed and closing
  // again.
  bool pace_video(uint32_t frame_rate) override {
    using namespace std::chrono;
    std::unique_lock<std::mutex> lk(g().m);
    if (s_->st.mode != QVPLAY_STREAM_FILE) return !s_->closing;
    for (;;) {
      if (s_->closing) return false;
      const auto now = steady_clock::now();
      if (s_->st.paused || !s_->st.playing) {
        // A paused stream lets through one frame for each step not yet shown. With steps at 3 and
        // steps_shown at 2, one frame passes and the next one waits.
        if (s_->st.paused && s_->st.steps > s_->steps_shown) {
          ++s_->steps_shown;
          s_->next_due = now;
          return true;
        }
        if (s_->st.paused) ++s_->st.held_waits;
        s_->cv.wait_for(lk, milliseconds(20));
        continue;
      }
      // Each speed step doubles or halves the rate. A frame rate of 0 counts as 25, so speed 2
      // gives 100 frames a second and speed -1 gives 12.5.
      const double fps = (frame_rate ? frame_rate : 25) * std::pow(2.0, s_->st.speed);
      // No burst of frames after a hold: the clock starts again.
      if (s_->next_due.time_since_epoch().count() == 0 || s_->next_due < now - milliseconds(200)) s_->next_due = now;
      if (now >= s_->next_due) {
        // Added to the due time and not to now, so small delays do not lower the average rate. At
        // 25 frames a second the step is 40 ms.
        s_->next_due += duration_cast<steady_clock::duration>(duration<double>(1.0 / fps));
        return true;
      }
      s_->cv.wait_until(lk, s_->next_due);
    }
  }

 private:
  std::shared_ptr<Stream> s_;
};

// The stream's thread: takes one block at a time from the input and runs the hook on it until the
// stream closes. Blocks still queued at that point are not decoded.
void decode_loop(std::shared_ptr<Stream> s) {
  Context ctx(s);
  std::unique_lock<std::mutex> lk(g().m);
  for (;;) {
    // A block may go when the stream plays, is not paused or has a step to show, decoding is not
    // held and input is there. The check also copies bytes_in to bytes_seen, which shows how much
    // input this thread has taken notice of.
    const auto ready = [&] {
      s->st.bytes_seen = s->st.bytes_in;
      const bool stepping = s->st.mode == QVPLAY_STREAM_FILE && s->st.steps > s->steps_shown;
      return s->closing || (s->st.playing && (!s->st.paused || stepping) && !g().hold && !s->input.empty());
    };
    while (!ready()) {
      if (s->st.paused) {
        ++s->st.held_waits;  // holding: looks again now and then
        s->cv.wait_for(lk, std::chrono::milliseconds(20));
      } else {
        // Has no timeout, so whatever can make ready() true must notify cv: input, play, pause, a
        // step, the end of a hold or a close.
        s->cv.wait(lk);
      }
    }
    if (s->closing) break;
    std::vector<uint8_t> block = std::move(s->input.front());
    s->input.pop_front();
    // The room is given back before decoding, so new input can be accepted while this block is in
    // the hook.
    s->st.buffered -= static_cast<uint32_t>(block.size());
    // A copy, so that replacing the hook during the call does not destroy the one that is running.
    DecodeHook hook = g().test_hook ? g().test_hook : g().decoder;
    // Set under the same lock as the removal from the queue; otherwise wait_drained could see an
    // empty queue and miss the block in hand.
    s->busy = true;
    lk.unlock();
    if (hook) {
      hook(ctx, block.data(), block.size());
    } else {
      // Without a hook a block counts as one frame.
      ctx.advance_frame();
    }
    lk.lock();
    // Raised after the hook has returned, so it is still 0 during a stream's first block. The
    // frame decoder relies on that to recognise a new stream on a reused port.
    s->st.bytes_decoded += block.size();
    s->busy = false;
    s->cv.notify_all();
  }
}

// Stops a stream's decode thread (outside g().m); no callback of the stream runs after
// this returns unless it is called from the stream's own hook.
void end_stream(const std::shared_ptr<Stream>& s) {
  std::thread t;
  bool self;
  {
    std::unique_lock<std::mutex> lk(g().m);
    s->closing = true;
    s->cv.notify_all();
    self = std::this_thread::get_id() == s->tid;
    if (!self) s->cv.wait(lk, [&] { return !s->busy; });
    t = std::move(s->thread);
  }
  if (t.joinable()) {
    if (self)
      t.detach();
    else
      t.join();
  }
}

using qvbytes::put_u16;
using qvbytes::put_u32;

// A small picture: a 4 x 4 24-bit bitmap.
bool write_picture(const char* path, uint32_t frame) {
  const uint32_t w = 4, h = 4, row = w * 3, pixels = row * h;
  std::vector<uint8_t> b(54 + pixels, 0);
  b[0] = 'B';
  b[1] = 'M';
  put_u32(b, 2, static_cast<uint32_t>(b.size()));
  put_u32(b, 10, 54);
  put_u32(b, 14, 40);
  put_u32(b, 18, w);
  put_u32(b, 22, h);
  put_u16(b, 26, 1);
  put_u16(b, 28, 24);
  put_u32(b, 34, pixels);
  // The frame number shifts the pattern, so pictures of nearby frames differ. Values wrap at 256:
  // byte 17 of frame 1 is 17 * 16 + 1 = 273, stored as 17.
  for (uint32_t i = 0; i < pixels; ++i) b[54 + i] = static_cast<uint8_t>(i * 16 + frame);
  FILE* f = std::fopen(path, "wb");
  if (!f) return false;
  bool ok = std::fwrite(b.data(), 1, b.size(), f) == b.size();
  // The file is closed even after a failed write, and a failed close also counts as failure
  // because buffered data may be written only then.
  ok = std::fclose(f) == 0 && ok;
  return ok;
}

// ---- audio capture ------------------------------------------------------------------

struct Capture {
  player_capture_cb cb = nullptr;
  void* user = nullptr;
  int32_t bits = 16, rate = 8000, block = 1024;
  bool stopping = false;
  bool busy = false;
  uint64_t blocks = 0;
  std::condition_variable cv;
  std::thread thread;
  std::thread::id tid;
};
// The current capture, or null when none runs; read and change it under g().m.
std::shared_ptr<Capture>& capture() {
  static auto* c = new std::shared_ptr<Capture>();
  return *c;
}

// Delivers one block per period until stopped. The buffer belongs to this loop and is refilled for
// the next block, so a callback that needs the data longer must copy it.
void capture_loop(std::shared_ptr<Capture> c) {
  std::vector<char> pcm(static_cast<size_t>(c->block));
  double phase = 0;
  const int32_t bytes_per_sample = c->bits / 8;
  const int32_t samples = c->block / bytes_per_sample;
  auto next = std::chrono::steady_clock::now();
  std::unique_lock<std::mutex> lk(g().m);
  for (;;) {
    // Read again for each block, so a changed interval applies from the next one. Without an
    // interval the period is the block's playing time: 1024 bytes of 16-bit sound are 512 samples,
    // which at 8000 Hz take 64000 microseconds.
    int32_t interval = g().capture_interval_ms;
    auto period = interval > 0 ? std::chrono::microseconds(interval * 1000)
                               : std::chrono::microseconds(static_cast<int64_t>(samples) *
                                                           1000000 / c->rate);
    // Builds on the previous due time, so the time spent in the callback does not add up. After a
    // slow callback the overdue blocks follow without a wait.
    next += period;
    c->cv.wait_until(lk, next, [&] { return c->stopping; });
    if (c->stopping) break;
    if (!g().capture_pcm.empty()) {
      // The chosen PCM, looping.
      const std::vector<uint8_t>& src = g().capture_pcm;
      // The lock is held while copying, so set_capture_pcm cannot replace the source midway. With
      // 3 source bytes and a block of 4, the first block holds bytes 0, 1, 2, 0 and the next
      // starts at 1.
      for (size_t i = 0; i < pcm.size(); ++i) {
        pcm[i] = static_cast<char>(src[g().capture_pos]);
        g().capture_pos = (g().capture_pos + 1) % src.size();
      }
    } else {
      // A 440 Hz tone.
      for (int32_t i = 0; i < samples; ++i) {
        double v = std::sin(phase);
        // The phase carries on into the next block, so the tone has no jump at block borders.
        phase += 2 * 3.14159265358979 * 440.0 / c->rate;
        if (bytes_per_sample == 2) {
          int16_t s = static_cast<int16_t>(v * 8000);
          std::memcpy(&pcm[static_cast<size_t>(i) * 2], &s, 2);
        } else {
          // 8-bit samples are unsigned around 128, here between 64 and 192; 16-bit ones are signed
          // around 0.
          pcm[static_cast<size_t>(i)] = static_cast<char>(static_cast<uint8_t>(128 + v * 64));
        }
      }
    }
    c->busy = true;
    lk.unlock();
    c->cb(pcm.data(), c->block, c->user);
    lk.lock();
    c->busy = false;
    c->blocks++;
    c->cv.notify_all();
  }
}

// False when no capture runs. The shared pointer is cleared first, so a second stop finds nothing
// and a new capture can start. From the capture's own callback it does not wait, and the loop ends
// once the callback returns.
bool stop_capture() {
  std::shared_ptr<Capture> c;
  std::thread t;
  bool self;
  {
    std::unique_lock<std::mutex> lk(g().m);
    c = capture();
    if (!c) return false;
    capture().reset();
    c->stopping = true;
    c->cv.notify_all();
    self = std::this_thread::get_id() == c->tid;
    if (!self) c->cv.wait(lk, [&] { return !c->busy; });
    t = std::move(c->thread);
  }
  if (t.joinable()) {
    if (self)
      t.detach();
    else
      t.join();
  }
  return true;
}

}  // namespace

// ---- inspection ------------------------------------------------------------------------

PortState port(int32_t p) {
  std::lock_guard<std::mutex> lk(g().m);
  PortState st;
  if (!valid_port(p)) return st;
  if (Stream* s = stream(p)) {
    st = s->st;
  } else {
    auto m = g().pending_mode.find(p);
    if (m != g().pending_mode.end()) st.mode = m->second;
  }
  st.valid = true;
  return st;
}

uint32_t device_code() {
  std::lock_guard<std::mutex> lk(g().m);
  return g().device_code;
}

int32_t calls(const std::string& function) {
  std::lock_guard<std::mutex> lk(g().m);
  auto it = g().calls.find(function);
  return it == g().calls.end() ? 0 : it->second;
}

void set_osd_time(int32_t p, uint32_t year, uint32_t month, uint32_t day, uint32_t hour,
                  uint32_t minute, uint32_t second) {
  std::lock_guard<std::mutex> lk(g().m);
  g().osd[p] = {year, month, day, hour, minute, second};
}

void set_hold_decoding(bool hold) {
  std::lock_guard<std::mutex> lk(g().m);
  g().hold = hold;
  // Needed to resume: a decode thread held while not paused sleeps without a timeout.
  for (auto& kv : g().streams) kv.second->cv.notify_all();
}

void set_fail(const std::string& function, bool fail) {
  std::lock_guard<std::mutex> lk(g().m);
  g().failing[function] = fail;
}

void set_capture_interval_ms(int32_t ms) {
  std::lock_guard<std::mutex> lk(g().m);
  g().capture_interval_ms = ms;
}

void set_capture_pcm(const std::vector<uint8_t>& pcm) {
  std::lock_guard<std::mutex> lk(g().m);
  g().capture_pcm = pcm;
  // Starts the new data from its beginning, which also keeps the position inside a shorter buffer.
  g().capture_pos = 0;
}

CaptureArgs capture_args() {
  std::lock_guard<std::mutex> lk(g().m);
  return g().capture_args;
}

bool capturing() {
  std::lock_guard<std::mutex> lk(g().m);
  return capture() != nullptr;
}

uint64_t capture_blocks() {
  std::lock_guard<std::mutex> lk(g().m);
  return capture() ? capture()->blocks : 0;
}

// True when the queue is empty and no block is in the hook, and also when the port is not open or
// is closing. Input that waits for play, or is held back, lets the wait run into its timeout.
bool wait_drained(int32_t p, int32_t timeout_ms) {
  std::unique_lock<std::mutex> lk(g().m);
  auto it = g().streams.find(p);
  if (it == g().streams.end()) return true;
  // Keeps the stream and its condition alive if the port is closed during the wait.
  std::shared_ptr<Stream> s = it->second;
  return s->cv.wait_for(lk, std::chrono::milliseconds(timeout_ms),
                        [&] { return s->closing || (s->input.empty() && !s->busy); });
}

void set_decode_hook(DecodeHook hook) {
  std::lock_guard<std::mutex> lk(g().m);
  g().test_hook = std::move(hook);
}

void install_decoder(DecodeHook hook) {
  std::lock_guard<std::mutex> lk(g().m);
  g().decoder = std::move(hook);
}

// Ends capture and streams before clearing the settings. The installed decoder stays, because it
// is registered once at load time and would not come back.
void reset() {
  stop_capture();
  std::vector<std::shared_ptr<Stream>> open;
  {
    std::lock_guard<std::mutex> lk(g().m);
    // The streams are collected and ended outside the lock, since end_stream takes it and waits
    // for callbacks that may need it.
    for (auto& kv : g().streams) open.push_back(kv.second);
    g().streams.clear();
  }
  for (auto& s : open) end_stream(s);
  std::lock_guard<std::mutex> lk(g().m);
  g().pending_mode.clear();
  g().osd.clear();
  g().calls.clear();
  g().failing.clear();
  g().device_code = 0;
  g().hold = false;
  g().test_hook = nullptr;
  g().capture_interval_ms = 0;
  g().capture_pcm.clear();
  g().capture_pos = 0;
  g().capture_args = CaptureArgs();
}

}  // namespace qvplaysim

// ---- the player's functions ---------------------------------------------------------------

using namespace qvplaysim;

extern "C" {

int32_t QVPLAY_CALL player_set_stream_mode(int32_t port, int32_t mode) {
  std::lock_guard<std::mutex> lk(g().m);
  if (enter("player_set_stream_mode")) return 0;
  if (!valid_port(port) || (mode != QVPLAY_STREAM_LIVE && mode != QVPLAY_STREAM_FILE)) return 0;
  if (stream(port)) return 0;  // only before the stream is opened
  g().pending_mode[port] = mode;
  return 1;
}

int32_t QVPLAY_CALL player_open_stream(int32_t port, const void* head, uint32_t head_size,
                                       uint32_t buffer_size) {
  (void)head;
  (void)head_size;
  std::lock_guard<std::mutex> lk(g().m);
  if (enter("player_open_stream")) return 0;
  // An open port must be closed before it can be opened again.
  if (!valid_port(port) || stream(port)) return 0;
  if (buffer_size == 0 || buffer_size > kMaxBufferSize) return 0;
  auto s = std::make_shared<Stream>();
  s->port = port;
  s->st.open = true;
  s->st.buffer_size = buffer_size;
  auto m = g().pending_mode.find(port);
  s->st.mode = m == g().pending_mode.end() ? QVPLAY_STREAM_LIVE : m->second;
  // The new thread needs g().m, held here, before it looks at the stream, so tid and the map entry
  // are in place before any hook runs.
  s->thread = std::thread(decode_loop, s);
  s->tid = s->thread.get_id();
  g().streams[port] = s;
  return 1;
}

int32_t QVPLAY_CALL player_close_stream(int32_t port) {
  std::shared_ptr<Stream> s;
  {
    std::lock_guard<std::mutex> lk(g().m);
    if (enter("player_close_stream")) return 0;
    auto it = g().streams.find(port);
    if (it == g().streams.end()) return 0;
    s = it->second;
    // Removed before the thread is stopped, so calls made meanwhile no longer find the stream.
    g().streams.erase(it);
    g().pending_mode.erase(port);
  }
  // Runs after the lock is released, because it takes the same mutex and waits for the decode
  // thread.
  end_stream(s);
  return 1;
}

// The whole body of a setter, whose parameters must be named port, cb and user. The lock lasts
// until the setter returns, so function and user pointer change as a pair. A null cb removes the
// callback and clears its flag.
#define QVPLAY_SET_CALLBACK(name, field_cb, field_user, flag)  \
  std::lock_guard<std::mutex> lk(g().m);                       \
  if (enter(name)) return 0;                                   \
  Stream* s = stream(port);                                    \
  if (!s) return 0;                                            \
  s->field_cb = cb;                                            \
  s->field_user = user;                                        \
  s->st.flag = cb != nullptr;                                  \
  return 1

int32_t QVPLAY_CALL player_set_decode_callback(int32_t port, player_decode_cb cb, void* user) {
  QVPLAY_SET_CALLBACK("player_set_decode_callback", decode_cb, decode_user, has_decode_cb);
}

int32_t QVPLAY_CALL player_set_audio_callback(int32_t port, player_audio_cb cb, void* user) {
  QVPLAY_SET_CALLBACK("player_set_audio_callback", audio_cb, audio_user, has_audio_cb);
}

int32_t QVPLAY_CALL player_set_draw_callback(int32_t port, player_draw_cb cb, void* user) {
  QVPLAY_SET_CALLBACK("player_set_draw_callback", draw_cb, draw_user, has_draw_cb);
}

int32_t QVPLAY_CALL player_set_frame_info_callback(int32_t port, player_frame_info_cb cb,
                                                   void* user) {
  QVPLAY_SET_CALLBACK("player_set_frame_info_callback", frame_cb, frame_user, has_frame_info_cb);
}

#undef QVPLAY_SET_CALLBACK

// Under the lock: the open stream for a control call, or null (counted, maybe failing).
static Stream* control(const char* name, int32_t port) {
  if (enter(name)) return nullptr;
  return stream(port);
}

int32_t QVPLAY_CALL player_play(int32_t port, void* window) {
  std::lock_guard<std::mutex> lk(g().m);
  Stream* s = control("player_play", port);
  if (!s) return 0;
  // Also ends a pause or single stepping; blocks queued before this call can now be decoded.
  s->st.playing = true;
  s->st.paused = false;
  s->st.window = window;
  s->cv.notify_all();
  return 1;
}

int32_t QVPLAY_CALL player_stop(int32_t port) {
  std::lock_guard<std::mutex> lk(g().m);
  Stream* s = control("player_stop", port);
  if (!s) return 0;
  s->st.playing = false;
  return 1;
}

int32_t QVPLAY_CALL player_open_sound(int32_t port) {
  std::lock_guard<std::mutex> lk(g().m);
  Stream* s = control("player_open_sound", port);
  if (!s) return 0;
  s->st.sound = true;
  return 1;
}

int32_t QVPLAY_CALL player_close_sound(int32_t port) {
  std::lock_guard<std::mutex> lk(g().m);
  Stream* s = control("player_close_sound", port);
  if (!s) return 0;
  s->st.sound = false;
  return 1;
}

int32_t QVPLAY_CALL player_input_data(int32_t port, const void* buffer, uint32_t length) {
  std::lock_guard<std::mutex> lk(g().m);
  Stream* s = control("player_input_data", port);
  if (!s || !buffer || length == 0) return 0;
  // buffered never exceeds buffer_size, so the unsigned difference cannot wrap. With a size of
  // 1000 and 900 buffered, 100 bytes fit and 101 are refused whole, without taking a part.
  if (length > s->st.buffer_size - s->st.buffered) {
    s->st.refused++;
    return 0;  // full: the caller retries or drops the data
  }
  const uint8_t* p = static_cast<const uint8_t*>(buffer);
  s->input.emplace_back(p, p + length);
  s->st.buffered += length;
  s->st.bytes_in += length;
  s->cv.notify_all();
  return 1;
}

int32_t QVPLAY_CALL player_set_volume(int32_t port, uint32_t volume) {
  std::lock_guard<std::mutex> lk(g().m);
  Stream* s = control("player_set_volume", port);
  if (!s || volume > 0xFFFF) return 0;
  s->st.volume = volume;
  return 1;
}

int32_t QVPLAY_CALL player_pause(int32_t port, uint32_t pause) {
  std::lock_guard<std::mutex> lk(g().m);
  Stream* s = control("player_pause", port);
  if (!s) return 0;
  s->st.paused = pause != 0;
  s->cv.notify_all();
  return 1;
}

int32_t QVPLAY_CALL player_fast(int32_t port) {
  std::lock_guard<std::mutex> lk(g().m);
  Stream* s = control("player_fast", port);
  // Speed stays between -4 and 4, so 25 frames a second can range from 1.5625 to 400. At the limit
  // the call fails and changes nothing.
  if (!s || s->st.speed >= 4) return 0;
  s->st.speed++;
  s->cv.notify_all();
  return 1;
}

int32_t QVPLAY_CALL player_slow(int32_t port) {
  std::lock_guard<std::mutex> lk(g().m);
  Stream* s = control("player_slow", port);
  if (!s || s->st.speed <= -4) return 0;
  s->st.speed--;
  s->cv.notify_all();
  return 1;
}

int32_t QVPLAY_CALL player_step(int32_t port) {
  std::lock_guard<std::mutex> lk(g().m);
  Stream* s = control("player_step", port);
  if (!s) return 0;
  s->st.paused = true;  // single steps leave normal play until the next play
  s->st.steps++;
  s->st.current_frame++;
  s->cv.notify_all();
  return 1;
}

uint32_t QVPLAY_CALL player_get_current_frame(int32_t port) {
  std::lock_guard<std::mutex> lk(g().m);
  Stream* s = control("player_get_current_frame", port);
  return s ? s->st.current_frame : 0;
}

int32_t QVPLAY_CALL player_set_current_frame(int32_t port, uint32_t frame) {
  std::lock_guard<std::mutex> lk(g().m);
  Stream* s = control("player_set_current_frame", port);
  if (!s || s->st.mode != QVPLAY_STREAM_FILE) return 0;  // live streams cannot seek
  s->st.current_frame = frame;
  return 1;
}

uint32_t QVPLAY_CALL player_get_source_buffer_remain(int32_t port) {
  std::lock_guard<std::mutex> lk(g().m);
  Stream* s = control("player_get_source_buffer_remain", port);
  return s ? s->st.buffered : 0;
}

uint32_t QVPLAY_CALL player_get_buffer_value(int32_t port, uint32_t kind) {
  std::lock_guard<std::mutex> lk(g().m);
  Stream* s = control("player_get_buffer_value", port);
  if (!s || kind != 3) return 0;
  return s->st.decoded_buffered;
}

int32_t QVPLAY_CALL player_reset_buffer(int32_t port, uint32_t kind) {
  std::lock_guard<std::mutex> lk(g().m);
  Stream* s = control("player_reset_buffer", port);
  // Kinds 2 and 4 are accepted but clear nothing. Clearing the input also wakes wait_drained; a
  // block already in the hook is not affected.
  if (!s || kind < 1 || kind > 4) return 0;
  if (kind == 1) {
    s->input.clear();
    s->st.buffered = 0;
  } else if (kind == 3) {
    s->st.decoded_buffered = 0;
  }
  s->cv.notify_all();
  return 1;
}

int32_t QVPLAY_CALL player_set_color(int32_t port, uint32_t region, int32_t brightness,
                                     int32_t contrast, int32_t saturation, int32_t hue) {
  std::lock_guard<std::mutex> lk(g().m);
  Stream* s = control("player_set_color", port);
  if (!s || region != 0) return 0;
  // The four values are checked before one is stored, so a refused call leaves the old colours
  // complete.
  for (int32_t v : {brightness, contrast, saturation, hue})
    if (v < 0 || v > 128) return 0;
  s->st.brightness = brightness;
  s->st.contrast = contrast;
  s->st.saturation = saturation;
  s->st.hue = hue;
  return 1;
}

int32_t QVPLAY_CALL player_get_color(int32_t port, uint32_t region, int32_t* brightness,
                                     int32_t* contrast, int32_t* saturation, int32_t* hue) {
  std::lock_guard<std::mutex> lk(g().m);
  Stream* s = control("player_get_color", port);
  if (!s || region != 0 || !brightness || !contrast || !saturation || !hue) return 0;
  *brightness = s->st.brightness;
  *contrast = s->st.contrast;
  *saturation = s->st.saturation;
  *hue = s->st.hue;
  return 1;
}

int32_t QVPLAY_CALL player_capture_picture(int32_t port, const char* path) {
  uint32_t frame;
  {
    std::lock_guard<std::mutex> lk(g().m);
    Stream* s = control("player_capture_picture", port);
    if (!s || !path || !*path || !s->st.playing) return 0;
    frame = s->st.current_frame;
  }
  // The file is written without the lock, so slow storage does not hold up the decode threads. The
  // stream is looked up again afterwards because the port may have been closed meanwhile.
  if (!write_picture(path, frame)) return 0;
  std::lock_guard<std::mutex> lk(g().m);
  if (Stream* s = stream(port)) s->st.last_capture = path;
  return 1;
}

int32_t QVPLAY_CALL player_set_fluency(int32_t port, int32_t level) {
  std::lock_guard<std::mutex> lk(g().m);
  Stream* s = control("player_set_fluency", port);
  if (!s || level < 0 || level > 6) return 0;
  s->st.fluency = level;
  return 1;
}

int32_t QVPLAY_CALL player_query_info(int32_t port, int32_t kind, void* buffer, int32_t size,
                                      int32_t* returned) {
  std::lock_guard<std::mutex> lk(g().m);
  Stream* s = control("player_query_info", port);
  // The reply is six 32-bit values, year to second, hence the 24 bytes.
  if (!s || kind != QVPLAY_INFO_OSD_TIME || !buffer || size < 24 || !returned) return 0;
  uint32_t t[6];
  auto osd = g().osd.find(port);
  // A stored time answers even when the stream is not playing; the local clock stands in only
  // while it plays.
  if (osd != g().osd.end()) {
    for (int i = 0; i < 6; ++i) t[i] = osd->second[i];
  } else {
    if (!s->st.playing) return 0;  // no picture on screen
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    t[0] = static_cast<uint32_t>(tm.tm_year + 1900);
    t[1] = static_cast<uint32_t>(tm.tm_mon + 1);
    t[2] = static_cast<uint32_t>(tm.tm_mday);
    t[3] = static_cast<uint32_t>(tm.tm_hour);
    t[4] = static_cast<uint32_t>(tm.tm_min);
    t[5] = static_cast<uint32_t>(tm.tm_sec);
  }
  std::memcpy(buffer, t, sizeof t);
  *returned = 24;
  return 1;
}

int32_t QVPLAY_CALL player_start_audio_capture(player_capture_cb cb, int32_t bits,
                                               int32_t sample_rate, int32_t block_size,
                                               int32_t reserved, void* user) {
  std::lock_guard<std::mutex> lk(g().m);
  if (enter("player_start_audio_capture")) return 0;
  // The block must hold whole samples: 1023 bytes are refused for 16 bits but accepted for 8.
  if (!cb || (bits != 8 && bits != 16) || sample_rate < 8000 || sample_rate > 48000 ||
      block_size <= 0 || block_size > kMaxBlock || block_size % (bits / 8) != 0)
    return 0;
  // Recorded before the check for a running capture, so a start refused for that reason still
  // counts and replaces the stored arguments.
  g().capture_args.starts++;
  g().capture_args.bits = bits;
  g().capture_args.sample_rate = sample_rate;
  g().capture_args.block_size = block_size;
  g().capture_args.reserved = reserved;
  g().capture_args.user = user;
  if (capture()) return 0;  // one capture at a time
  auto c = std::make_shared<Capture>();
  c->cb = cb;
  c->user = user;
  c->bits = bits;
  c->rate = sample_rate;
  c->block = block_size;
  c->thread = std::thread(capture_loop, c);
  c->tid = c->thread.get_id();
  capture() = c;
  return 1;
}

int32_t QVPLAY_CALL player_stop_audio_capture(void) {
  {
    std::lock_guard<std::mutex> lk(g().m);
    if (enter("player_stop_audio_capture")) return 0;
  }
  // Called after the lock above is released, since stop_capture locks the same mutex.
  return stop_capture() ? 1 : 0;
}

int32_t QVPLAY_CALL player_set_device_code(uint32_t code) {
  std::lock_guard<std::mutex> lk(g().m);
  if (enter("player_set_device_code")) return 0;
  g().device_code = code;
  return 1;
}

}  // extern "C"
