// The stand-in device's control: the control channel, reboot, shut-down and power,
// reset, the key-frame and flux setups, and the two further log forms.
#include <cstdlib>
#include <cstring>

#include "common/byte_fields.h"
#include "qvdvr/control_state.h"
#include "qvdvr/ptz_sim_core.h"
#include "qvdvr/qvdvr_record_sim.h"
#include "qvdvr/qvdvr_sim_config.h"

namespace qvsim {

namespace {

// Plays the device side of control requests: each non-PTZ open is recorded, matched against a
// scripted status, applied to the model and, for control kind, answered through the channel's own
// queue. Per-device state lives in ControlState, reached under sim_mutex() by way of an epoch
// number kept in the model. Reboot and shut-down run on from the answer to the shared power
// strand, where that epoch is compared again before links are cut or restored. The functions at
// the end script this state and read it back. They take sim_mutex() themselves, so they must not
// be called with it held.
constexpr uint32_t kKindPtz = 2;
constexpr uint32_t kKindReset = 3;
constexpr uint32_t kKindControl = 4;
constexpr const char* kEpochKey = "control.epoch";

uint64_t epoch_of(DeviceId id);

std::map<uint64_t, ControlState>& states() {
  static auto* m = new std::map<uint64_t, ControlState>();
  return *m;
}

// The thread of power events (boot times), shared by all devices.
Strand& power_strand() {
  // Allocated once and not destroyed, so jobs still queued at process exit do not meet a dead
  // strand.
  static auto* s = new Strand();
  return *s;
}

// Runs fn on the device's state with sim_mutex() held and returns its result by value, so a lambda
// returning a member hands out a copy made under the lock. The mutex is not recursive: fn must not
// call epoch_of(), set_reachable-style helpers that lock, or with_state() again.
template <class F>
auto with_state(DeviceId id, F fn) -> decltype(fn(std::declval<ControlState&>())) {
  std::lock_guard<std::mutex> lk(sim_mutex());
  Model* m = find_model(id);
  if (!m) {
    static auto* empty = new ControlState();  // never destroyed: the power thread may outlive main
    *empty = ControlState();
    return fn(*empty);
  }
  return fn(control_state(*m));
}

class ControlChannel : public ChannelHandler {
 public:
  bool open(Channel& ch, void* block) override {
    qvdvr_control_block b;
    if (!copy_block(block, &b, "control")) return false;
    // PTZ commands are kept by their own recorder and leave no ControlRecord.
    if (b.kind == kKindPtz) return record_ptz_command(ch, b);
    ControlRecord rec;
    rec.kind = b.kind;
    rec.major = b.major;
    rec.minor = b.minor;
    rec.param1 = b.param1;
    rec.param2 = b.param2;
    rec.data = b.data;
    if (b.kind == kKindControl && b.data != 0) {
      // Here data is an address in the caller's memory. The bytes are copied now because the
      // record is kept long after the caller may have released them.
      const uint8_t* d = reinterpret_cast<const uint8_t*>(b.data);
      if (b.major == 13) rec.record.assign(d, d + 28);                                   // record-file request
      if (b.major == 0 && b.minor == 3 && b.param2 == 6)                                 // partition text
        rec.record.assign(d, d + strnlen(reinterpret_cast<const char*>(d), 1024));
      if (b.major == 10) rec.record.assign(d, d + 16);                                    // 16-byte text
    }
    int32_t status = 0;
    bool silent = false;
    int32_t format_channels = 0;
    bool known = ch.with_model([&](Model& m) {
      ControlState& st = control_state(m);
      st.requests.push_back(rec);
      // Scripted results match the exact major and minor pair. Without an entry the request
      // succeeds with status 0 and is answered.
      auto it = st.statuses.find({b.major, b.minor});
      if (it != st.statuses.end()) {
        status = it->second.first;
        silent = it->second.second;
      }
      if (b.kind == kKindReset) {
        // The seeded configuration comes back.
        for (auto e = m.store.begin(); e != m.store.end();) {
          // erase() returns the next entry, so the loop steps forward itself only when it keeps
          // one.
          if (e->first.kind == 5) e = m.store.erase(e);
          else ++e;
        }
        seed_model(m);
        ++st.resets;
      }
      // Param2 of 6 marks the partition text form, which is recorded above but does not count as a
      // format. The channel count leaves the lambda as a signal that recordings must be cleared
      // once the model is released.
      if (b.kind == kKindControl && status == 0 && !silent && b.major == 0 && b.minor == 3 && b.param2 != 6) {
        ++st.formats;
        format_channels = m.cfg.channels;
      }
    });
    if (!known) return false;
    if (format_channels > 0) {
      // A formatted disk holds no recordings any more.
      const DeviceId dev = ch.device;
      power_strand().post(0, [dev, format_channels] {
        // An empty index is set for channels 0 to format_channels - 1, on the power strand and not
        // inside the with_model call.
        for (int32_t n = 0; n < format_channels; ++n) set_record_index(dev, n, {});
      });
    }
    // A silent request is still recorded but ends here. Reboot and shut-down are started by the
    // answer below, so a silent one does not cut the power either.
    if (b.kind != kKindControl || silent || !b.callback) return true;
    Channel* c = &ch;
    qvdvr_channel_cb cb = b.callback;
    void* user = b.user;
    const DeviceId id = ch.device;
    const bool reboot = status == 0 && b.major == 0 && b.minor == 1;
    const bool off = status == 0 && b.major == 0 && b.minor == 2;
    ch.post(0, [c, cb, user, status, reboot, off, id] {
      // The answer goes out first and the power event follows 20 ms later, so the caller hears the
      // result before its link drops. If the device was replaced in between, the epochs differ and
      // nothing is cut.
      c->invoke(cb, nullptr, 0, status, user);
      if (reboot || off) {
        const uint64_t epoch = epoch_of(id);
        power_strand().post(20, [id, off, epoch] {
          if (epoch_of(id) == epoch) device_power_cycle(id, off);
        });
      }
    });
    return true;
  }
};
QVSIM_CHANNEL_HANDLER(chan_control, ControlChannel);

// Key frame (102) and flux limit (20): accepted, length word 1.
bool answer_accepting_setup(Channel& ch, const qvdvr_setup_block& b) {
  // Without a callback the setup has still taken effect; there is just nobody to tell.
  if (!b.callback) return true;
  Channel* c = &ch;
  qvdvr_channel_cb cb = b.callback;
  void* user = b.user;
  ch.post(0, [c, cb, user] { c->invoke(cb, nullptr, 1, 0, user); });
  return true;
}

// Offsets in the setup block of the key frame's stream (328) and of the 16-bit
// limit (330).
constexpr size_t kKeyFrameStream = 24;
constexpr size_t kFluxLimit = 26;

// The constructor of the file-level object below runs during static initialisation, so the kinds
// are registered without any explicit call. The setup handlers change media state inside
// with_model, as the _locked names of the calls require, and answer afterwards.
struct Registrar {
  Registrar() {
    // The stream of the channel (word 8) and sub-stream makes its next video frame
    // an I frame.
    register_setup_kind(102, [](Channel& ch, const qvdvr_setup_block& b, const Bytes&) {
      const int32_t channel = static_cast<int32_t>(b.word8);
      const int32_t stream = b.args2.b[kKeyFrameStream];
      ch.with_model([&](Model& m) { media_request_key_frame_locked(m.id, channel, stream); });
      return answer_accepting_setup(ch, b);
    });
    // Every live stream of the device sends at most this many kbit/s (0: no limit).
    register_setup_kind(20, [](Channel& ch, const qvdvr_setup_block& b, const Bytes&) {
      uint16_t kbps = 0;
      // Two bytes are copied in host byte order; memcpy avoids reading a 16-bit value through a
      // byte pointer.
      std::memcpy(&kbps, &b.args2.b[kFluxLimit], sizeof kbps);
      ch.with_model([&](Model& m) { media_set_flux_limit_locked(m.id, kbps); });
      return answer_accepting_setup(ch, b);
    });
    // The start request of a file transfer carries a 248-byte record.
    register_text_request(280, [](Channel&, const TextRequest&) { return false; }, 248);
    // The record-file list of control type 208: 36 bytes of head, 1024 entries of 36.
    register_text_request(302, [](Channel&, const TextRequest&) { return false; }, 36900);
  }
};
Registrar g_registrar;

// Skips index slashes after the key and lets atoi stop at the next non-digit. For
// "StartTime:2024/5/6/7/8" and index 2, two slashes are passed and "6/7/8" gives 6.
int Field(const std::string& text, const char* key, int index) {
  // "Key:a/b/c/d/e" -> the index-th number; -1 when absent.
  const size_t at = text.find(key);
  if (at == std::string::npos) return -1;
  size_t p = at + std::strlen(key);
  for (int i = 0; i < index; ++i) {
    p = text.find('/', p);
    if (p == std::string::npos) return -1;
    ++p;
  }
  return std::atoi(text.c_str() + p);
}

// Gives a sort key, not a true count of minutes. The factors 13 and 32 exceed the largest month
// and day, so order is kept: within year 0, 31 January 23:59 gives 92159 and 1 February 00:00
// gives 93600.
long long Minutes(int y, int mo, int d, int h, int mi) {
  return ((((static_cast<long long>(y) * 13 + mo) * 32 + d) * 24 + h) * 60) + mi;
}

}  // namespace

// QVSIM_DEFAULT_LOG16=1: the default device keeps its log as 16-byte entries (a log
// of twelve operations an hour apart), answered in chunks of four.
bool answer_default_log16(Channel& ch, const qvdvr_query_block& b) {
  if (env_int("QVSIM_DEFAULT_LOG16", 0, 0, 1) != 1) return false;
  bool is_default = false;
  {
    std::lock_guard<std::mutex> lk(sim_mutex());
    is_default = ch.device == engine_state().default_id;
  }
  if (!is_default || !b.callback) return false;
  Bytes log;
  for (uint32_t i = 0; i < 12; ++i) {
    Bytes e(16, 0);
    // The entry's time is packed into one word. The hour sits at bit 12 and runs from 8 to 19 as i
    // goes from 0 to 11, which stays below 32 and so does not spill into the field at bit 17.
    qvbytes::put_u32(e, 0, (24u << 26) | (6u << 22) | (1u << 17) | ((8u + i) << 12) | (15u << 6) | i);
    qvbytes::put_u16(e, 4, static_cast<uint16_t>(1 + i % 3));  // type
    e[6] = static_cast<uint8_t>(i);
    log.insert(log.end(), e.begin(), e.end());
  }
  Channel* c = &ch;
  // Twelve entries of 16 bytes make 192 bytes, sent as three pieces of 64 with param 192, 192 and
  // -1, the last marking the end. The slice is not clamped, so the entry count must stay a
  // multiple of four.
  for (size_t at = 0; at < log.size(); at += 64) {
    Bytes piece(log.begin() + static_cast<std::ptrdiff_t>(at), log.begin() + static_cast<std::ptrdiff_t>(at + 64));
    const intptr_t param = at + 64 >= log.size() ? -1 : static_cast<intptr_t>(log.size());
    ch.post(0, [c, b, piece, param] {
      c->invoke(b.callback, piece.data(), static_cast<int32_t>(piece.size()), param, b.user);
    });
  }
  return true;
}

// The model carries an epoch number and the state is stored under it, so a model defined anew has
// no number yet and gets fresh state. Numbers start at 1, leaving 0 to mean no device. The counter
// and the map rely on the caller holding sim_mutex().
ControlState& control_state(Model& m) {
  static uint64_t next = 1;
  uint64_t epoch = 0;
  if (!get_extra(m, kEpochKey, &epoch)) {
    epoch = next++;
    put_extra(m, kEpochKey, epoch);
  }
  return states()[epoch];
}

namespace {

// The generation of a device's control state (0 when the device is gone): power
// events posted for a device defined before a reset do not touch its successor.
uint64_t epoch_of(DeviceId id) {
  std::lock_guard<std::mutex> lk(sim_mutex());
  Model* m = find_model(id);
  if (!m) return 0;
  // Called for its side effect: it assigns an epoch if the model has none, so a live device does
  // not return 0.
  control_state(*m);
  uint64_t epoch = 0;
  get_extra(*m, kEpochKey, &epoch);
  return epoch;
}

}  // namespace

void device_power_cycle(DeviceId id, bool stay_off) {
  const uint64_t epoch = epoch_of(id);
  if (epoch == 0) return;
  int32_t boot = 0;
  with_state(id, [&](ControlState& st) {
    if (stay_off) st.powered = false;
    else ++st.reboots;
    boot = st.boot_ms;
    return 0;
  });
  // Done after with_state() has released the lock, and the device turns unreachable before its
  // links are dropped.
  set_reachable(id, false);
  disconnect(id);
  if (stay_off) return;
  power_strand().post(boot, [id, epoch] {
    // The boot may end after the device was replaced; the old epoch then no longer matches and the
    // successor is left alone.
    if (epoch_of(id) != epoch) return;
    set_reachable(id, true);
    reconnect(id);
  });
}

void device_power_cycle_later(DeviceId id) {
  const uint64_t epoch = epoch_of(id);
  power_strand().post(20, [id, epoch] {
    if (epoch_of(id) == epoch) device_power_cycle(id, false);
  });
}

// Answers the text form of the log request (form word 2): false leaves the block to
// the stored log.
bool answer_page_log(Channel& ch, const qvdvr_query_block& b) {
  if (b.channel == 0 && b.type == 0 && answer_default_log16(ch, b)) return true;
  if (b.channel != 2) return false;
  std::string request;
  // The text is taken by length, without relying on a terminator. An empty or oversized one leaves
  // the request empty, which is recorded as such and selects no records.
  if (b.text && b.text_len > 0 && b.text_len < 4096) request.assign(static_cast<const char*>(b.text), b.text_len);
  std::vector<std::string> records;
  bool known = ch.with_model([&](Model& m) {
    ControlState& st = control_state(m);
    st.page_requests.push_back(request);
    records = st.page_log;
  });
  if (!known || !b.callback) return true;
  const long long from = Minutes(Field(request, "StartTime:", 0), Field(request, "StartTime:", 1),
                                 Field(request, "StartTime:", 2), Field(request, "StartTime:", 3),
                                 Field(request, "StartTime:", 4));
  const long long to = Minutes(Field(request, "EndTime:", 0), Field(request, "EndTime:", 1),
                               Field(request, "EndTime:", 2), Field(request, "EndTime:", 3),
                               Field(request, "EndTime:", 4));
  const int first = std::max(0, Field(request, "StRecordNum:", 0));
  // The end is exclusive: 0 and 2 select records 0 and 1. An absent key gives -1, so no record
  // passes.
  const int end = Field(request, "EdRecordNum:", 0);
  std::string reply;
  int index = 0;
  for (const std::string& r : records) {
    const size_t t = r.find("Time:");
    if (t != std::string::npos) {
      const long long at = Minutes(Field(r, "Time:", 0), Field(r, "Time:", 1), Field(r, "Time:", 2),
                                   Field(r, "Time:", 3), Field(r, "Time:", 4));
      if (at < from || at > to) continue;
    }
    // Numbers count only records that passed the time filter, so paging runs over the filtered
    // list. A record without a time is not filtered and is counted too.
    const int n = index++;
    if (n < first || n >= end) continue;
    if (!reply.empty()) reply += "|";
    reply += r;
  }
  Channel* c = &ch;
  qvdvr_channel_cb cb = b.callback;
  void* user = b.user;
  ch.post(0, [c, cb, user, reply] {
    // An empty reply still passes a valid pointer with length 0 instead of null.
    static const char kEmpty = 0;
    c->invoke(cb, reply.empty() ? &kEmpty : reply.data(), static_cast<int32_t>(reply.size()), -2, user);
  });
  return true;
}

std::vector<ControlRecord> control_requests(DeviceId id) {
  return with_state(id, [](ControlState& st) { return st.requests; });
}
void set_control_status(DeviceId id, uint32_t major, uint32_t minor, int32_t status, bool silent) {
  with_state(id, [&](ControlState& st) {
    st.statuses[{major, minor}] = {status, silent};
    return 0;
  });
}
void set_boot_time(DeviceId id, int32_t ms) {
  with_state(id, [&](ControlState& st) {
    st.boot_ms = ms;
    return 0;
  });
}
// Acts only on a device that was shut down. During a reboot powered stays true, so this call does
// not cut the boot time short.
void power_on(DeviceId id) {
  bool was_off = false;
  with_state(id, [&](ControlState& st) {
    was_off = !st.powered;
    st.powered = true;
    return 0;
  });
  if (!was_off) return;
  set_reachable(id, true);
  reconnect(id);
}
int32_t reboots(DeviceId id) { return with_state(id, [](ControlState& st) { return st.reboots; }); }
bool powered(DeviceId id) { return with_state(id, [](ControlState& st) { return st.powered; }); }
int32_t resets(DeviceId id) { return with_state(id, [](ControlState& st) { return st.resets; }); }
int32_t formats(DeviceId id) { return with_state(id, [](ControlState& st) { return st.formats; }); }
uint32_t firmware_version(DeviceId id) { return with_state(id, [](ControlState& st) { return st.firmware; }); }

void set_log16(DeviceId id, const Bytes& entries, int32_t chunk) {
  put_block(id, kSimKindLog, 0, 0, entries);
  set_log_chunk_size(id, chunk);
}
void set_page_log(DeviceId id, const std::vector<std::string>& records) {
  with_state(id, [&](ControlState& st) {
    st.page_log = records;
    return 0;
  });
  // The ability text is published together with the records, so the device also announces the
  // paged log form.
  const std::string ability = "Log:1:PageForPageLog";
  put_sysinfo(id, 26, Bytes(ability.begin(), ability.end()));
}
std::vector<std::string> page_log_requests(DeviceId id) {
  return with_state(id, [](ControlState& st) { return st.page_requests; });
}

}  // namespace qvsim
