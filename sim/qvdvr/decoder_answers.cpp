// The stand-in's TV-wall decoders (see qvdvr_decoder_sim.h).
#include <cstdio>

#include "common/byte_fields.h"
#include "common/text_lines.h"
#include "config/decoder_bodies.h"
#include "qvdvr/qvdvr_decoder_sim.h"
#include "qvdvr/sim_core.h"

namespace qvsim {

namespace {

// Answers the numbered text requests of simulated TV-wall decoders. A static registrar binds
// request numbers to handlers, which reach the device's state through with_decoder() and return
// false when the device is not a decoder. Queries and plain setups are answered at once with a
// status and text, while screen, switch and playback requests change the state and have their
// result posted later by finish_later(). The state is kept outside the model in a map guarded by
// this mutex, and a token stored in both places ties the two together.
std::mutex& decoders_mutex() {
  static auto* m = new std::mutex();
  return *m;
}

// A decoder's state by device, with the token its model carries: a reset drops the
// models, so an entry whose token the device's model no longer holds is stale.
struct DecoderEntry {
  // Issued tokens start at 1, so 0 matches no marked model.
  uint64_t token = 0;
  DecoderState state;
};

// Callers hold decoders_mutex(). Entries are not erased here; one for a dropped model stays until
// its id is marked again, and its old token keeps it from answering requests.
std::map<DeviceId, DecoderEntry>& decoders() {
  static auto* m = new std::map<DeviceId, DecoderEntry>();
  return *m;
}

constexpr char kDecoderKey[] = "decoder.token";
// Changed only under decoders_mutex(), so two decoders cannot receive the same token.
uint64_t g_nextToken = 1;

using qvtext::line;
const char* truth(bool v) { return v ? "True" : "False"; }

// Runs fn on the device's decoder state; false when the device is no decoder.
template <class Fn>
bool with_decoder(Channel& ch, Fn&& fn) {
  // The token is read inside with_model and the map is locked only afterwards, so the two locks
  // are not nested. fn runs with decoders_mutex() held and must not call with_decoder() or
  // decoder_state(), as the mutex is not recursive.
  uint64_t marker = 0;
  bool marked = false;
  ch.with_model([&](Model& m) { marked = get_extra(m, kDecoderKey, &marker); });
  if (!marked) return false;
  std::lock_guard<std::mutex> lk(decoders_mutex());
  auto it = decoders().find(ch.device);
  if (it == decoders().end() || it->second.token != marker) return false;
  fn(it->second.state);
  return true;
}

// DisChn is the decoder's own channel, while DstChn carries the channel of the source device being
// shown.
std::string encoder_text(const DecoderEncoder& e, uint32_t channel) {
  return line("IP", e.ip) + line("Port", e.port) + line("Enable", truth(e.enable)) + line("DisChn", channel) +
         line("UserName", e.user) + line("PassWord", e.password) + line("DstChn", e.src_channel) +
         line("DstPicType", e.pic_type) + line("ServiceType", e.service_type) + line("Mode", e.mode) +
         line("ServicePort", e.service_port) + line("ProtoType", e.proto) + line("DeviceName", e.device_name) +
         line("VideoIn_Type", e.hd ? "HD" : "SD") + line("SnapMode", e.snap_mode);
}

// The body of request 13, which also comes as a text: read through the block's
// pointer, not as a record of a registered size.
DecEnableBody enable_body(const TextRequest& r) {
  DecEnableBody t;
  std::memset(&t, 0, sizeof t);
  // With no body the record stays all zero, so its count is 0 and no TV is changed.
  if (r.block.body) std::memcpy(&t, r.block.body, sizeof t);
  return t;
}

// Widens a byte array to 32-bit values. The cap bounds the read when the count from the request is
// too large: a count of 200 with the default cap yields 64 values. A null array gives an empty
// list.
std::vector<uint32_t> list_of(const uint8_t* p, uint32_t n, uint32_t cap = 64) {
  std::vector<uint32_t> v;
  if (!p) return v;
  for (uint32_t i = 0; i < n && i < cap; ++i) v.push_back(p[i]);
  return v;
}

// The final record of an asynchronous operation, later, and the playback positions.
void finish_later(Channel& ch, const qvdvr_text_block& b, uint32_t word3, uint32_t word4, bool playback,
                  uint32_t decoderChannel) {
  // The outcome is copied under the lock before posting, so a script change made during the delay
  // does not affect an operation already under way.
  uint32_t verdict = 0;
  int32_t delay = 0, positions = 0;
  bool silent = false;
  with_decoder(ch, [&](DecoderState& s) {
    verdict = s.verdict;
    delay = s.result_delay_ms;
    silent = s.silent;
    positions = s.positions;
  });
  if (silent || !b.callback) return;
  Channel* c = &ch;
  const DeviceId id = ch.device;
  ch.post(delay, [c, b, verdict, word3, word4, playback, positions, decoderChannel, id] {
    // The final record is nine words, 36 bytes: the verdict, the ids that let the caller match its
    // request, then two words chosen by the operation. The words and the context live on this
    // stack and are valid only during the callback.
    uint32_t words[9] = {verdict, b.request_id, b.sequence, word3, word4, 0, 0, 0, 0};
    qvdvr_text_reply_context ctx = text_reply_context(b, 0);
    c->invoke(b.callback, words, sizeof words, -1, &ctx);
    // Positions follow the final record, and only for a playback that succeeded.
    if (playback && verdict == 0) {
      for (int32_t i = 1; i <= positions; ++i) {
        Bytes pos(12, 0);
        qvbytes::put_u32(pos, 0, decoderChannel);
        // Integer percent that ends at exactly 100: three positions give 33, 66 and 100. With zero
        // positions the loop does not run, so there is no division by zero.
        qvbytes::put_u32(pos, 4, static_cast<uint32_t>(100 * i / positions));
        qvbytes::put_u32(pos, 8, word4);
        device_event(id, 5, pos);
      }
    }
  });
}

// Changes the wall only when the scripted verdict is 0, yet posts the final record either way, so
// a scripted failure is reported without leaving a trace in the state.
bool on_screen(Channel& ch, const TextRequest& r) {
  const DecScreenBody body = binary_body<DecScreenBody>(r);
  const std::vector<uint32_t> chans = list_of(body.channels, body.channelCount);
  bool ok = with_decoder(ch, [&](DecoderState& s) {
    if (s.verdict == 0 && body.tv < s.tvs.size()) {
      s.tvs[body.tv].split = body.splitMode;
      // Keeps no more channels than the split has windows, and no more than were sent: split 4
      // with nine channels keeps the first four, split 9 with four keeps four.
      s.tvs[body.tv].channels.assign(chans.begin(), chans.begin() + std::min<size_t>(body.splitMode, chans.size()));
    }
  });
  if (!ok) return false;
  finish_later(ch, r.block, body.tv, body.splitMode, false, 0);
  return true;
}

bool on_switch(Channel& ch, const TextRequest& r) {
  const DecSwitchBody b = binary_body<DecSwitchBody>(r);
  bool ok = with_decoder(ch, [&](DecoderState& s) {
    if (s.verdict != 0 || b.decoderChannel >= s.channels.size()) return;
    DecoderEncoder& e = s.channels[b.decoderChannel];
    // The fixed-size text arrays may be filled to the last byte without a terminator, so the
    // length is bounded by the array.
    e.ip.assign(b.ip, strnlen(b.ip, sizeof b.ip));
    e.port = b.port;
    e.enable = b.enable != 0;
    e.user.assign(b.userName, strnlen(b.userName, sizeof b.userName));
    e.password.assign(b.password, strnlen(b.password, sizeof b.password));
    e.src_channel = b.srcChannel;
    static const char* const kPic[] = {"main", "second", "snap"};
    // The range check guards the table: 1 gives "second", while 7 falls back to "main".
    e.pic_type = b.picType < 3 ? kPic[b.picType] : "main";
    e.service_port = b.servicePort;
    e.device_name.assign(b.deviceName, strnlen(b.deviceName, sizeof b.deviceName));
    e.hd = b.videoInType == 1;
  });
  if (!ok) return false;
  finish_later(ch, r.block, b.decoderChannel, b.srcChannel, false, 0);
  return true;
}

bool on_playback(Channel& ch, const TextRequest& r) {
  const DecPlaybackHead head = binary_body<DecPlaybackHead>(r);
  if (r.block.sub_mode == kDecPlaybackByFile && r.block.body) {
    DecPlaybackFileBody file;
    std::memcpy(&file, r.block.body, sizeof file);  // the by-file body is the longer one
    (void)file;
  }
  bool ok = with_decoder(ch, [&](DecoderState& s) {
    // The channel stays in this state until request 15 sends command 0, which returns it to
    // "Monitor".
    if (s.verdict == 0 && head.disChn < s.channels.size()) s.channels[head.disChn].state = "PlayBack";
  });
  if (!ok) return false;
  // The sub-mode is passed as the fourth word, so it comes back both in the final record and at
  // offset 8 of each position event.
  finish_later(ch, r.block, head.disChn, r.block.sub_mode, true, head.disChn);
  return true;
}

// Builds the reply text under the lock and sends it after. A return inside the lambda leaves only
// the lambda, so a refused query is still answered, with status -1 and an empty text.
bool on_query(Channel& ch, const TextRequest& r) {
  std::string text;
  int32_t status = 0;
  const uint32_t id = r.block.request_id;
  bool ok = with_decoder(ch, [&](DecoderState& s) {
    switch (id) {
      case 3: {
        if (r.number >= s.tvs.size()) { status = -1; return; }
        const DecoderTv& tv = s.tvs[r.number];
        text = line("DisTV", r.number) + line("Enable", truth(tv.enable)) + line("DisMode", tv.split);
        for (uint32_t c : tv.channels) text += line("DisChn", c);
        return;
      }
      case 4:
        if (r.number >= s.channels.size()) { status = -1; return; }
        text = encoder_text(s.channels[r.number], r.number);
        return;
      case 5:
        text = line("TvNum", static_cast<uint32_t>(s.tvs.size()));
        // All enable lines come first and then all split lines, both in TV order, so a reader
        // pairs them by position.
        for (const DecoderTv& tv : s.tvs) text += line("TVEnable", truth(tv.enable));
        for (const DecoderTv& tv : s.tvs) text += line("TvSplitMode", tv.split);
        return;
      case 6:
        // The abilities are appended as they stand, so they must already be in line form.
        text = line("ChannelNum", static_cast<uint32_t>(s.channels.size())) + s.abilities;
        return;
      case 7: {
        const DecCombinAddBody b = binary_body<DecCombinAddBody>(r);
        // The counter only moves forward, so deleting a combination does not free its id for the
        // next one.
        const uint32_t cid = s.next_combin++;
        s.combins[cid] = DecoderCombin{b.tv, b.splitMode, list_of(b.channels, b.channelCount, 32)};
        text = line("CombinID", cid);
        return;
      }
      case 10: {
        const DecCombinIdBody b = binary_body<DecCombinIdBody>(r);
        auto it = s.combins.find(b.combinId);
        if (it == s.combins.end()) { status = -1; return; }
        text = line("CombinID", b.combinId) + line("DisMode", it->second.split);
        for (uint32_t c : it->second.channels) text += line("DisChn", c);
        return;
      }
      case 12: {
        if (r.number >= s.tvs.size()) { status = -1; return; }
        const DecoderTour& t = s.tours[r.number];
        text = line("Interval", t.interval);
        // Combination ids and their states are two separate runs of lines, matched by position.
        for (uint32_t c : t.combins) text += line("ComBinID", c);
        for (bool st : t.states) text += line("CombinState", truth(st));
        return;
      }
      case 16: {
        if (r.number >= s.channels.size()) { status = -1; return; }
        const DecoderEncoder& e = s.channels[r.number];
        // The figures are made up but depend on the channel, so answers can be told apart: channel
        // 3 reports traffic 2051 and decode traffic 1903.
        text = line("DisChn", r.number) + line("ChnState", e.state) + line("Data.Frame", 25) +
               line("Data.Traffic", 2048 + r.number) + line("Data.Resolution", e.hd ? "1920x1080" : "704x576") +
               line("Decode.Traffic", 1900 + r.number);
        return;
      }
      default:
        status = -1;
    }
  });
  if (!ok) return false;
  answer_text(ch, r.block, status, text);
  return true;
}

// The counterpart of on_query() for changes: the answer carries only a status, 0 unless a case
// sets -1, and its text is empty.
bool on_setup(Channel& ch, const TextRequest& r) {
  int32_t status = 0;
  const uint32_t id = r.block.request_id;
  bool ok = with_decoder(ch, [&](DecoderState& s) {
    switch (id) {
      case 8: {
        const DecCombinIdBody b = binary_body<DecCombinIdBody>(r);
        // erase() returns the number of entries removed, so an unknown id becomes -1.
        status = s.combins.erase(b.combinId) ? 0 : -1;
        return;
      }
      case 9: {
        const DecCombinSetBody b = binary_body<DecCombinSetBody>(r);
        auto it = s.combins.find(b.combinId);
        if (it == s.combins.end()) { status = -1; return; }
        // The whole combination is replaced under its old id; nothing of the previous split or
        // channel list remains.
        it->second = DecoderCombin{b.tv, b.splitMode, list_of(b.channels, b.channelCount, 32)};
        return;
      }
      case 11: {
        const DecTourSetBody b = binary_body<DecTourSetBody>(r);
        DecoderTour t;
        t.interval = b.interval;
        t.combins = list_of(b.combinIds, b.combinCount);
        // Both lists are read with the same count and cap, so each state belongs to the id at its
        // position.
        for (uint32_t v : list_of(b.combinStates, b.combinCount)) t.states.push_back(v != 0);
        s.tours[b.tv] = t;
        return;
      }
      case 13: {
        const DecEnableBody b = enable_body(r);
        const std::vector<uint32_t> en = list_of(b.enables, b.count, 16);
        // TVs beyond the sent list keep their setting, and surplus values are ignored: two values
        // on a wall of four change TVs 0 and 1.
        for (size_t i = 0; i < en.size() && i < s.tvs.size(); ++i) s.tvs[i].enable = en[i] != 0;
        return;
      }
      case 15: {
        const DecPlaybackCtrlBody b = binary_body<DecPlaybackCtrlBody>(r);
        s.playback_commands[b.decoderChannel] = static_cast<int32_t>(b.command);
        if (b.command == 0 && b.decoderChannel < s.channels.size()) s.channels[b.decoderChannel].state = "Monitor";
        return;
      }
      case 18: {
        const DecTourCtrlBody b = binary_body<DecTourCtrlBody>(r);
        s.tours[b.decoderChannel].running = static_cast<int32_t>(b.command);
        return;
      }
      default:
        status = -1;
    }
  });
  if (!ok) return false;
  answer_text(ch, r.block, status, std::string());
  return true;
}

// Requests registered with a size have their body read as a record of that size by binary_body().
// The handler must read the same type that is named here.
struct Registrar {
  Registrar() {
    auto query = [](Channel& ch, const TextRequest& r) { return on_query(ch, r); };
    auto setup = [](Channel& ch, const TextRequest& r) { return on_setup(ch, r); };
    register_text_request(1, on_screen, sizeof(DecScreenBody));
    register_text_request(2, on_switch, sizeof(DecSwitchBody));
    register_text_request(14, on_playback, sizeof(DecPlaybackTimeBody));  // the shorter; by file re-read
    // A TV or a decoder channel by number: any 32-bit value, refused out of range.
    for (uint32_t id : {3u, 4u, 12u, 16u}) {
      register_text_request(id, query);
      register_text_word_form(id, TextWordForm::kNumber);
    }
    register_text_request(5, query);
    register_text_request(6, query);
    register_text_request(7, query, sizeof(DecCombinAddBody));
    register_text_request(10, query, sizeof(DecCombinIdBody));
    register_text_request(8, setup, sizeof(DecCombinIdBody));
    register_text_request(9, setup, sizeof(DecCombinSetBody));
    register_text_request(11, setup, sizeof(DecTourSetBody));
    register_text_request(13, setup);  // its body is read through the pointer it holds
    register_text_request(15, setup, sizeof(DecPlaybackCtrlBody));
    register_text_request(18, setup, sizeof(DecTourCtrlBody));
  }
};
Registrar g_registrar;

}  // namespace

namespace {

// Deals the channels out four to a TV and sets the split to the number dealt. Three TVs and six
// channels give 0 to 3, then 4 and 5, then none, with splits 4, 2 and 0.
DecoderState make_state(int32_t tvs, int32_t channels) {
  DecoderState s;
  for (int32_t i = 0; i < channels; ++i) {
    DecoderEncoder e;
    e.ip = "192.168.1." + std::to_string(100 + i);
    e.src_channel = static_cast<uint32_t>(i % 4);
    e.device_name = "Camera " + std::to_string(i + 1);
    s.channels.push_back(e);
  }
  for (int32_t t = 0; t < tvs; ++t) {
    DecoderTv tv;
    for (int32_t k = 0; k < 4 && 4 * t + k < channels; ++k) tv.channels.push_back(static_cast<uint32_t>(4 * t + k));
    tv.split = static_cast<uint32_t>(tv.channels.size());
    s.tvs.push_back(tv);
  }
  return s;
}

}  // namespace

// Turns an existing model into a decoder with 4 TVs and 16 channels. The entry is stored before
// the model gets its token, so a model that carries the token already has state behind it. It
// takes decoders_mutex() itself, so the caller must not hold it.
void mark_decoder(Model& m) {
  uint64_t token = 0;
  {
    std::lock_guard<std::mutex> lk(decoders_mutex());
    token = g_nextToken++;
    decoders()[m.id] = DecoderEntry{token, make_state(4, 16)};
  }
  put_extra(m, kDecoderKey, token);
}

DeviceId add_decoder(const DeviceConfig& config, int32_t tvs, int32_t channels) {
  DeviceConfig cfg = config;
  // The device is created without recording channels or disks; its decoder channels exist only in
  // the DecoderState.
  cfg.channels = 0;
  cfg.disks = 0;
  const DeviceId id = add_device(cfg);
  const DecoderState s = make_state(tvs, channels);
  uint64_t token = 0;
  {
    std::lock_guard<std::mutex> lk(decoders_mutex());
    token = g_nextToken++;
    decoders()[id] = DecoderEntry{token, s};
  }
  // The map lock has been released by now, so the two mutexes are taken in turn. The model is
  // looked up again by id, and the token is skipped if it is gone.
  std::lock_guard<std::mutex> lk(sim_mutex());
  if (Model* m = find_model(id)) put_extra(*m, kDecoderKey, token);
  return id;
}

// Returns a copy made under the lock, or a default state for an id without an entry.
DecoderState decoder_state(DeviceId id) {
  std::lock_guard<std::mutex> lk(decoders_mutex());
  auto it = decoders().find(id);
  return it == decoders().end() ? DecoderState() : it->second.state;
}

void set_decoder_state(DeviceId id, const DecoderState& state) {
  std::lock_guard<std::mutex> lk(decoders_mutex());
  auto it = decoders().find(id);
  // Only the state is replaced and the token is kept, so the model still matches its entry. An
  // unknown id is ignored, since an entry made here would have no token in a model.
  if (it != decoders().end()) it->second.state = state;
}

}  // namespace qvsim
