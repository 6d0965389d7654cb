// The playback channel (chan_playback): a recording streamed as media frames with the
// recording's own times, exactly its size in bytes, in chunks at the device's pace,
// under the caller's flow control (pause), seeks (control 0) and file requests
// (control 1).
#include <algorithm>
#include <cmath>

#include "common/qvav_frame.h"
#include "media/record_blocks.h"
#include "qvdvr/cfgfile_sim_core.h"
#include "qvdvr/qvdvr_record_sim.h"
#include "qvdvr/record_sim_core.h"
#include "qvdvr/sim_core.h"

namespace qvsim {

namespace {

using Clock = std::chrono::steady_clock;

// append() takes these off a frame's byte range to get its payload length, so they must equal what
// qvav::append_frame() adds for each frame type. If the two differ, the stream no longer comes to
// the recording's exact size.
constexpr uint32_t kOverheadI = qvav::kHeaderSize + 16 + qvav::kTailSize;  // items 0x80, 0x81, 0x88
constexpr uint32_t kOverheadP = qvav::kHeaderSize + 12 + qvav::kTailSize;  // items 0x81, 0x88
// init() allows at most one frame per 64 bytes, so no byte range is shorter than that. The payload
// length in append() is an unsigned subtraction and needs this floor.
constexpr uint64_t kMinFrameBytes = 64;
// Wait before bytes the callback refused with 0 are offered again.
constexpr int32_t kRetryMs = 5;
// After this many passes a tick ends and posts a new one, so one task does not run through a whole
// file.
constexpr int32_t kDeliveriesPerTask = 64;

// How a recording is cut into frames: N frames over D seconds, frame k holding the
// bytes [S k / N, S (k + 1) / N) of the S bytes of the file.
struct FramePlan {
  uint64_t bytes = 0;
  uint32_t seconds = 1;
  uint32_t fps = 1;
  uint64_t frames = 0;
  int64_t start = 0;  // epoch seconds
  uint8_t channel = 0;

  void init(const RecordEntry& e, uint32_t frame_rate) {
    // Multiplied in 64 bits: from 4194304 KB on, the byte count no longer fits in 32.
    bytes = static_cast<uint64_t>(e.size_kb) * 1024u;
    const int64_t d = to_epoch(e.end) - to_epoch(e.start);
    // An end at or before the start counts as one second, so the divisions by seconds below hold.
    seconds = d > 0 ? static_cast<uint32_t>(std::min<int64_t>(d, 0x7FFFFFFF)) : 1;
    // Caps the rate so that frames average 256 bytes or more. A recording of 16 KB over 20 s gives
    // 16384 / 20 / 256 = 3, so fps is 3 even when 25 is asked, and frames is min(60, 256) = 60. A
    // frame rate of 0 means 25.
    const uint64_t per_second = bytes / seconds / 256;
    fps = static_cast<uint32_t>(std::max<uint64_t>(1, std::min<uint64_t>(frame_rate ? frame_rate : 25, per_second)));
    // An empty recording gets 0 frames; offset(), frame_at_byte() and time_of() test for that
    // before they divide.
    frames = std::min<uint64_t>(static_cast<uint64_t>(seconds) * fps, bytes / kMinFrameBytes);
    start = to_epoch(e.start);
    channel = static_cast<uint8_t>(e.channel);
  }
  // The product is taken in 128 bits so it can't overflow. Rounding down makes neighbouring ranges
  // meet without gap or overlap: 16384 bytes in 60 frames start at 0, 273, 546 and so on, and
  // offset(frames) is exactly bytes.
  uint64_t offset(uint64_t k) const {
    return frames ? static_cast<uint64_t>(static_cast<unsigned __int128>(bytes) * k / frames) : 0;
  }
  // The first frame starting at or after byte b.
  uint64_t frame_at_byte(uint64_t b) const {
    // A position at or past the end gives frames, which tick() takes as nothing left to generate.
    if (frames == 0 || b >= bytes) return frames;
    // Division rounded up: byte 1024 of 16384 with 60 frames is 3.75, so frame 4, which starts at
    // 1092; frame 3 starts at 819, before the byte asked for.
    uint64_t k = static_cast<uint64_t>((static_cast<unsigned __int128>(b) * frames + bytes - 1) / bytes);
    while (k > 0 && offset(k - 1) >= b) --k;
    while (k < frames && offset(k) < b) ++k;
    return k;
  }
  // Rounded up as well, so the frame is never earlier than second s: with 60 frames in 20 s,
  // second 5 is frame 15. A second at or past the length gives the end position.
  uint64_t frame_at_second(uint64_t s) const {
    if (s >= seconds) return frames;
    return (s * frames + seconds - 1) / seconds;
  }
  // Seconds from the recording's start, with the frames spread evenly over its length; tick()
  // paces delivery by it.
  double time_of(uint64_t k) const { return frames ? static_cast<double>(k) * seconds / frames : 0; }
  // Appends frame k, which must be below frames, to out. The content depends on the plan and k
  // alone, so recording_bytes() can rebuild what a channel streams. The payload buffer is scratch
  // space the caller keeps, to save an allocation per frame.
  void append(Bytes& out, uint64_t k, Bytes& payload) const {
    const uint64_t length = offset(k + 1) - offset(k);
    qvav::FrameDesc d;
    // One I-frame every fps frames, starting with frame 0, so about one for each second of the
    // recording.
    const bool iframe = k % fps == 0;
    d.type = iframe ? qvav::kTypeVideoI : qvav::kTypeVideoP;
    d.channel = channel;
    d.sequence = static_cast<uint32_t>(k);
    // Whole seconds, rounded down: frame 59 of 60 in 20 s carries start + 19.
    d.packed_time = pack(from_epoch(start + static_cast<int64_t>(k * seconds / frames)));
    d.width = 704;
    d.height = 576;
    d.frame_rate = static_cast<uint8_t>(fps);
    // The overhead is inside the frame's range, not on top of it, which keeps the total at exactly
    // bytes.
    const uint32_t body = static_cast<uint32_t>(length - (iframe ? kOverheadI : kOverheadP));
    payload.resize(body);
    for (uint32_t i = 0; i < body; ++i) payload[i] = static_cast<uint8_t>(k * 7 + i);
    qvav::append_frame(out, d, payload.data(), body);
  }
};

// Streams one recording at a time through tick() tasks posted on the channel. A tick generates
// frames from next_ into pending_, hands a chunk to the callback and acts on its answer. pause()
// and control() change the position or flags under mu_ and call wake(), while idle_ says that no
// tick is due, so at most one is. A change of position also raises generation_, by which a tick
// notices that the chunk it just delivered is out of date.
class PlaybackChannel : public ChannelHandler {
 public:
  bool open(Channel& ch, void* block) override {
    if (!require_block(block, "playback")) return false;
    // A configuration export comes on this channel type too (record-file word 16).
    if (is_config_export_block(block)) {
      // The two other block kinds must be told apart before the copy below, which would read their
      // words as a recording request.
      config_export_ = make_config_export_handler();
      return config_export_->open(ch, block);
    }
    // So does the download of a stored analytics alarm's item.
    if ((config_export_ = stored_item_handler(ch.device, block))) return config_export_->open(ch, block);
    PlayBackRequestBlock b;
    std::memcpy(&b, block, sizeof b);
    PlaybackCall call;
    call.member = "open";
    call.arg = static_cast<int32_t>(b.nContinue);
    call.file_start = {b.stFile.starttime.dwYear, b.stFile.starttime.dwMonth, b.stFile.starttime.dwDay,
                       b.stFile.starttime.dwHour, b.stFile.starttime.dwMinute, b.stFile.starttime.dwSecond};
    call.file_size_kb = b.stFile.size;
    // to_info() puts its mark in this byte; the call record keeps it as it came back.
    call.tag_byte = b.stFile.reserved[11];
    // Bounded, because a name that fills the field has no terminating zero.
    call.name.assign(b.stFile.filename, strnlen(b.stFile.filename, sizeof b.stFile.filename));
    RecordEntry file;
    {
      // sim_mutex() is released again before mu_ is taken, so the two are never nested here. The
      // entry is copied because the pointer leads into the device's index, which may be replaced
      // once the lock is gone.
      std::lock_guard<std::mutex> lk(sim_mutex());
      if (!find_model(ch.device)) return false;
      // May build the default device's index on first use, so it has to come before
      // find_recording().
      RecordDevice& d = recording_device(ch.device);
      pace_ = d.pace;
      fault_ = d.fault;
      const RecordEntry* e = find_recording(ch.device, b.stFile);
      if (fault_ == PlaybackFault::kRefuse || !e || !b.callback) return false;
      file = *e;
    }
    cb_ = b.callback;
    user_ = b.user;
    ch.sub_index = static_cast<int32_t>(b.stFile.ch);
    // Needs pace_ from above; a set repeat_ sends every tick to tick_repeat().
    if (pace_.repeat_block) repeat_ = repeat_block_of(file, pace_.frame_rate);
    {
      std::lock_guard<std::mutex> lk(mu_);
      start_file(file, b.stFile);
      call.result = 1;
      calls_.push_back(call);
      // A silent channel opens normally but posts no tick, and wake() refuses it too, so neither
      // data nor an end mark comes.
      idle_ = fault_ == PlaybackFault::kSilence;
    }
    if (fault_ != PlaybackFault::kSilence) {
      Channel* c = &ch;
      ch.post(0, [this, c] { tick(*c); });
    }
    return true;
  }

  int32_t pause(Channel& ch, int32_t flag) override {
    // Never waits for the channel's callback: the caller may be inside it.
    std::lock_guard<std::mutex> lk(mu_);
    PlaybackCall call;
    call.member = "pause";
    call.arg = flag;
    call.result = 1;
    calls_.push_back(call);
    // Pausing sets the flag and no more: a chunk already with the callback is finished, and the
    // running tick goes idle at its next pass.
    if (flag != 0) {
      paused_ = true;
      ++stats_.pauses;
    } else {
      paused_ = false;
      ++stats_.resumes;
      // Without a new clock, all frames that fell due during the pause would go out at once.
      restart_clock();
      wake(ch);
    }
    stats_.paused = paused_;
    return 1;
  }

  int32_t query(Channel&, int32_t kind, void*) override {
    std::lock_guard<std::mutex> lk(mu_);
    PlaybackCall call;
    call.member = "query";
    call.arg = kind;
    // Frames generated since the file was started, which can run ahead of what the callback has
    // accepted by the bytes still pending.
    call.result = kind == 0 ? static_cast<int32_t>(frames_sent_) : -1;
    calls_.push_back(call);
    return call.result;
  }

  int32_t control(Channel& ch, int32_t command, void* arg) override {
    PlaybackCall call;
    call.member = "control";
    call.arg = command;
    if (command == kPlayBackControlSeek && arg) {
      PlayBackSeekArg a;
      std::memcpy(&a, arg, sizeof a);
      std::lock_guard<std::mutex> lk(mu_);
      call.word1 = a.dwSeconds;
      call.word2 = a.dwKB;
      // Seconds win over kilobytes when both are given. With neither, the position goes to the end
      // and the next delivery is the end mark.
      if (a.dwSeconds != kSeekUnused)
        next_ = plan_.frame_at_second(a.dwSeconds);
      else if (a.dwKB != kSeekUnused)
        next_ = plan_.frame_at_byte(static_cast<uint64_t>(a.dwKB) * 1024u);
      else
        next_ = plan_.frames;
      // Must follow the change of next_, because restart_clock() takes the new position as its
      // base.
      reposition();
      call.result = 1;
      calls_.push_back(call);
      // A file that has ended leaves no tick due, so a seek has to start one.
      wake(ch);
      return 1;
    }
    if (command == kPlayBackControlFile && arg) {
      PlayBackRequestBlock b;
      std::memcpy(&b, arg, sizeof b);
      call.word1 = b.nContinue;
      call.file_start = {b.stFile.starttime.dwYear, b.stFile.starttime.dwMonth, b.stFile.starttime.dwDay,
                         b.stFile.starttime.dwHour, b.stFile.starttime.dwMinute, b.stFile.starttime.dwSecond};
      call.file_size_kb = b.stFile.size;
      call.tag_byte = b.stFile.reserved[11];
      call.name.assign(b.stFile.filename, strnlen(b.stFile.filename, sizeof b.stFile.filename));
      RecordEntry file;
      bool found;
      {
        // As in open(), the entry is copied out and this lock dropped before mu_ is taken.
        std::lock_guard<std::mutex> lk(sim_mutex());
        const RecordEntry* e = find_recording(ch.device, b.stFile);
        found = e != nullptr;
        if (e) file = *e;
      }
      std::lock_guard<std::mutex> lk(mu_);
      call.result = found ? 1 : 0;
      calls_.push_back(call);
      // An unknown file leaves the current delivery as it is.
      if (!found) return 0;
      start_file(file, b.stFile);
      wake(ch);
      return 1;
    }
    // Other commands, or a null argument, are recorded and answered with 0.
    std::lock_guard<std::mutex> lk(mu_);
    calls_.push_back(call);
    return 0;
  }

  void closed(Channel&) override {
    std::lock_guard<std::mutex> lk(mu_);
    // The record stays readable after the close, since playback_handler() also looks among
    // recently closed channels.
    PlaybackCall call;
    call.member = "close";
    calls_.push_back(call);
  }

  std::vector<PlaybackCall> calls() {
    std::lock_guard<std::mutex> lk(mu_);
    return calls_;
  }
  PlaybackStats stats() {
    std::lock_guard<std::mutex> lk(mu_);
    PlaybackStats s = stats_;
    s.idle = idle_;
    return s;
  }

 private:
  // Under mu_: a new file (or the same again) from its start, or from the byte its
  // name's first word gives when that lies inside it.
  void start_file(const RecordEntry& file, const QVNET_RECORDFILE_INFO& asked) {
    plan_.init(file, pace_.frame_rate);
    // to_info() stores a name offset in these four bytes. An ordinary text name read as a number
    // is huge, "ch1_" is 1597073507 on a little-endian machine, so it normally lies past the
    // file's end and playback starts at 0.
    uint32_t first_word;
    std::memcpy(&first_word, asked.filename, 4);
    next_ = first_word < plan_.bytes ? plan_.frame_at_byte(first_word) : 0;
    // These two count per file; a seek leaves them running.
    frames_sent_ = 0;
    bytes_this_file_ = 0;
    reposition();
  }
  // Under mu_: what was generated for the old position is dropped.
  void reposition() {
    pending_.clear();
    pending_at_ = 0;
    // Lets the end mark be sent again when the new position reaches the end.
    ended_ = false;
    stats_.done = false;
    // Tells a tick that is inside the callback right now to ignore the result of its old chunk.
    ++generation_;
    restart_clock();
  }
  // Due times are counted from the pair t0_ and k0_, so both change together. Call it under mu_,
  // after next_ is set.
  void restart_clock() {
    t0_ = Clock::now();
    k0_ = next_;
  }
  // Under mu_: a delivery task again when none is due.
  void wake(Channel& ch) {
    // idle_ guards against a second tick running beside the first, which would mix up the chunk
    // order. Once stopped_ is set nothing starts delivery again.
    if (!idle_ || stopped_ || fault_ == PlaybackFault::kSilence) return;
    idle_ = false;
    Channel* c = &ch;
    ch.post(0, [this, c] { tick(*c); });
  }

  // The shared block of a recording for load tests.
  static std::shared_ptr<const Bytes> repeat_block_of(const RecordEntry& e, uint32_t frame_rate) {
    // Channels share one block per recording. The lock is held while it is built, so a second
    // channel waits and reuses it; afterwards the block is const and is read without a lock.
    static std::mutex m;
    static std::map<std::pair<int64_t, uint32_t>, std::shared_ptr<const Bytes>> cache;
    std::lock_guard<std::mutex> lk(m);
    auto& slot = cache[{to_epoch(e.start), e.size_kb}];
    if (!slot) {
      FramePlan plan;
      plan.init(e, frame_rate);
      auto block = std::make_shared<Bytes>();
      Bytes payload;
      // Stops after the frame that reaches 4 MiB, so the block holds whole frames and may be
      // slightly larger.
      for (uint64_t k = 0; k < plan.frames && block->size() < (4u << 20); ++k) plan.append(*block, k, payload);
      slot = block;
    }
    return slot;
  }

  // Serves the shared block round and round, without pacing or an end mark.
  void tick_repeat(Channel& ch) {
    for (int32_t sent = 0; sent < kDeliveriesPerTask; ++sent) {
      size_t at, n;
      {
        std::lock_guard<std::mutex> lk(mu_);
        // The test for an empty block also protects the remainder by its size below.
        if (stopped_ || paused_ || repeat_->empty()) {
          idle_ = true;
          return;
        }
        at = repeat_at_;
        // A chunk stops at the block's end: 150000 bytes in chunks of 65536 go out as 65536, 65536
        // and 18928, then from 0 again.
        n = std::min<size_t>(pace_.chunk_size ? pace_.chunk_size : 65536, repeat_->size() - at);
      }
      const int32_t r = ch.invoke(cb_, repeat_->data() + at, static_cast<int32_t>(n), 0, user_);
      std::lock_guard<std::mutex> lk(mu_);
      if (r > 0) {
        // The position moves only when the callback accepts, so a refused chunk is offered again
        // unchanged.
        repeat_at_ = (at + n) % repeat_->size();
        stats_.bytes += n;
      } else if (r == 0) {
        Channel* c = &ch;
        ch.post(kRetryMs, [this, c] { tick(*c); });
        return;
      } else {
        stopped_ = true;
        idle_ = true;
        return;
      }
    }
    Channel* c = &ch;
    ch.post(0, [this, c] { tick(*c); });
  }

  // Each pass trims accepted bytes, generates what is due and makes one delivery. A return either
  // sets idle_ or leaves exactly one new task posted; wake() relies on this.
  void tick(Channel& ch) {
    if (repeat_) {
      tick_repeat(ch);
      return;
    }
    for (int32_t sent = 0; sent < kDeliveriesPerTask; ++sent) {
      std::unique_lock<std::mutex> lk(mu_);
      if (stopped_ || paused_) {
        idle_ = true;
        return;
      }
      // Skips all frames, so the end mark is the one thing delivered.
      if (fault_ == PlaybackFault::kEndOnly) next_ = plan_.frames;
      if (pending_at_ > 0) {
        pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(pending_at_));
        pending_at_ = 0;
      }
      // Generate until a chunk is ready or the file has no more frames.
      while (pending_.size() - pending_at_ < pace_.chunk_size && next_ < plan_.frames) {
        // A speed of 0 or less turns pacing off. Otherwise a frame is due by its distance from
        // k0_: at speed 2, a frame 2 s further into the recording is due 1000 ms after t0_.
        if (pace_.speed > 0) {
          const double due = (plan_.time_of(next_) - plan_.time_of(k0_)) / pace_.speed * 1000.0;
          const double now = std::chrono::duration<double, std::milli>(Clock::now() - t0_).count();
          if (due > now) {
            if (pending_.size() > pending_at_) break;  // deliver what is due first
            // Rounded up, so the task does not run just before the frame is due and have to wait
            // once more.
            const int32_t delay = static_cast<int32_t>(std::ceil(due - now));
            Channel* c = &ch;
            // idle_ stays false because this task is still to come; a seek made meanwhile is
            // served when it runs.
            ch.post(delay, [this, c] { tick(*c); });
            return;
          }
        }
        plan_.append(pending_, next_, payload_);
        ++next_;
        ++frames_sent_;
      }
      if (pending_.size() == pending_at_) {
        // The end mark was already given, for instance when a resume wakes a finished file; it is
        // not repeated.
        if (ended_) {
          idle_ = true;
          stats_.done = true;
          return;
        }
        // Set before the callback, because a seek or file request made inside it clears the flag
        // and must have the last word.
        ended_ = true;
        ++stats_.files_ended;
        const uint64_t gen = generation_;
        lk.unlock();
        // A null pointer with length -1 marks the end of the file.
        ch.invoke(cb_, nullptr, -1, 0, user_);
        lk.lock();
        // idle_ was false during the callback, so a wake() from inside it posted nothing. If the
        // generation has moved, this loop must go on itself.
        if (gen == generation_) {
          idle_ = true;
          stats_.done = true;
          return;
        }
        continue;  // a file request or a seek came from the callback
      }
      // Goes quiet without an end mark once half the file is accepted. For 16384 bytes in chunks
      // of 3000 that is after the third chunk, at 9000.
      if (fault_ == PlaybackFault::kDropMidFile && bytes_this_file_ >= plan_.bytes / 2) {
        stopped_ = true;
        idle_ = true;
        return;
      }
      const size_t n = std::min<size_t>(pace_.chunk_size ? pace_.chunk_size : pending_.size(), pending_.size() - pending_at_);
      // A copy, because a seek inside the callback clears pending_ while the callback may still be
      // reading.
      chunk_.assign(pending_.begin() + static_cast<std::ptrdiff_t>(pending_at_),
                    pending_.begin() + static_cast<std::ptrdiff_t>(pending_at_ + n));
      const uint64_t gen = generation_;
      lk.unlock();
      const int32_t r = ch.invoke(cb_, chunk_.data(), static_cast<int32_t>(n), 0, user_);
      lk.lock();
      // The answer to a stale chunk is dropped whatever it is, and its bytes are not counted.
      if (gen != generation_) continue;  // repositioned meanwhile: the chunk is stale
      // Any positive answer accepts the whole chunk; the value is not a byte count.
      if (r > 0) {
        pending_at_ += n;
        bytes_this_file_ += n;
        stats_.bytes += n;
      } else if (r == 0) {
        ++stats_.offered_again;
        Channel* c = &ch;
        ch.post(kRetryMs, [this, c] { tick(*c); });
        return;
      } else {
        // A negative answer ends delivery for the life of the channel.
        stopped_ = true;
        idle_ = true;
        return;
      }
    }
    Channel* c = &ch;
    ch.post(0, [this, c] { tick(*c); });
  }

  qvdvr_channel_cb cb_ = nullptr;
  void* user_ = nullptr;
  // Pace and fault are taken once in open(), so later settings reach only channels opened
  // afterwards.
  PlaybackPace pace_;
  PlaybackFault fault_ = PlaybackFault::kNone;

  std::mutex mu_;  // never held while the caller's callback runs
  // The handler that serves the channel instead (a configuration export, an item).
  std::unique_ptr<ChannelHandler> config_export_;
  FramePlan plan_;
  uint64_t next_ = 0;  // the next frame to generate
  // Bytes generated but not yet accepted, the copy handed to the callback, and scratch space for
  // append().
  Bytes pending_, chunk_, payload_;
  size_t pending_at_ = 0;
  bool paused_ = false, idle_ = false, ended_ = false, stopped_ = false;
  uint64_t generation_ = 0;
  Clock::time_point t0_;
  uint64_t k0_ = 0;
  uint32_t frames_sent_ = 0;
  // Bytes the callback accepted of the current file, for the drop at half.
  uint64_t bytes_this_file_ = 0;
  std::vector<PlaybackCall> calls_;
  PlaybackStats stats_;
  std::shared_ptr<const Bytes> repeat_;  // load tests: the block served over and over
  size_t repeat_at_ = 0;
};

QVSIM_CHANNEL_HANDLER(chan_playback, PlaybackChannel);

// Under sim_mutex(): the playback handler of an open or recently closed channel.
PlaybackChannel* playback_handler(qvdvr_chan* channel, std::shared_ptr<Channel>* keep) {
  Channel* c = find_channel(channel);
  if (!c) c = find_closed_channel(channel);
  if (!c || c->type != chan_playback) return nullptr;
  *keep = c->self();
  // The caller's keep holds the channel, so the handler stays valid after sim_mutex() is released.
  return dynamic_cast<PlaybackChannel*>(c->handler.get());
}

}  // namespace

void set_playback_pace(DeviceId id, const PlaybackPace& pace) {
  std::lock_guard<std::mutex> lk(sim_mutex());
  record_devices()[id].pace = pace;
}

void set_playback_fault(DeviceId id, PlaybackFault fault) {
  std::lock_guard<std::mutex> lk(sim_mutex());
  record_devices()[id].fault = fault;
}

std::vector<PlaybackCall> playback_calls(qvdvr_chan* channel) {
  std::shared_ptr<Channel> keep;
  PlaybackChannel* h;
  {
    std::lock_guard<std::mutex> lk(sim_mutex());
    h = playback_handler(channel, &keep);
  }
  // Called outside sim_mutex(), so the handler's mu_ is not taken inside it.
  return h && keep ? h->calls() : std::vector<PlaybackCall>();
}

PlaybackStats playback_stats(qvdvr_chan* channel) {
  std::shared_ptr<Channel> keep;
  PlaybackChannel* h;
  {
    std::lock_guard<std::mutex> lk(sim_mutex());
    h = playback_handler(channel, &keep);
  }
  return h && keep ? h->stats() : PlaybackStats();
}

std::vector<qvdvr_chan*> playback_channels(DeviceId id) {
  std::lock_guard<std::mutex> lk(sim_mutex());
  std::vector<std::pair<uint64_t, qvdvr_chan*>> found;
  for (auto& kv : engine_state().channels)
    if (kv.second->device == id && kv.second->type == chan_playback) found.emplace_back(kv.second->serial_no, kv.first);
  // Sorts by serial number; the map's own order is by channel pointer.
  std::sort(found.begin(), found.end());
  std::vector<qvdvr_chan*> out;
  for (auto& f : found) out.push_back(f.second);
  return out;
}

// Equals the stream of a full playback at the same frame rate. The whole recording is held in
// memory.
Bytes recording_bytes(const RecordEntry& entry, uint32_t frame_rate) {
  FramePlan plan;
  plan.init(entry, frame_rate);
  Bytes out, payload;
  for (uint64_t k = 0; k < plan.frames; ++k) plan.append(out, k, payload);
  return out;
}

}  // namespace qvsim
