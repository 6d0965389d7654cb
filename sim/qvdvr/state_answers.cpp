// The device state answers of the simulated devices: per-channel record state, the
// clock, the serial protocol lists, PTZ protocol attributes, alarm IO states and the
// work state, with the setups that change them.
#include <cstdio>

#include "config/io_state_reply.h"
#include "qvdvr/qvdvr_sim_state.h"
#include "qvdvr/sim_core.h"

namespace qvsim {

namespace {

constexpr char kSeededKey[] = "state.seeded";

// The protocols the device offers: 20-byte names; the second port kind's list has a
// name for each bit position up to its highest, the mask (the chunk parameter) telling
// which of them are offered.
constexpr const char* kProtocols[] = {"PELCOD", "PELCOP", "LILIN", "SAMSUNG", "PANASONIC"};
constexpr const char* kProtocols2[] = {"NONE", "KEYBOARD", "TRANSPARENT", "RESERVED", "MATRIX"};
constexpr size_t kProtocolNameSize = 20;

template <size_t N>
Bytes name_list(const char* const (&names)[N]) {
  Bytes b(N * kProtocolNameSize, 0);
  for (size_t i = 0; i < N; ++i) std::memcpy(b.data() + i * kProtocolNameSize, names[i], std::strlen(names[i]));
  return b;
}
constexpr const char* kPtzNames[] = {"PELCOD", "PELCOP", "LILIN", "SAMSUNG", "PANASONIC"};
constexpr uint32_t kPtzCount = sizeof kPtzNames / sizeof kPtzNames[0];

// The clock a device starts with.
constexpr uint8_t kStartTime[6] = {26, 12, 26, 10, 30, 45};

constexpr uint32_t kExtendedMarker = 255;

size_t count_of(int32_t n) { return n < 0 ? 0 : static_cast<size_t>(n); }

Bytes time_reply(const uint8_t (&t)[6]) {
  Bytes b(24, 0);
  std::memcpy(b.data() + 16, t, 6);
  return b;
}

// Under sim_mutex(): gives the device its state answers once.
void seed(Model& m) {
  if (!first_seeding(m, kSeededKey)) return;
  put_absent(m, kSimKindRecordState, 0, 0, sim_record_state(m.cfg));
  put_absent(m, kSimKindDeviceTime, 0, 0, time_reply(kStartTime));
  put_absent(m, kSimKindComProtocol, 0, 0, name_list(kProtocols));
  put_absent(m, kSimKindComProtocol2, 0, 0, name_list(kProtocols2), kSimComProtocol2Param);
  for (uint32_t i = 0; i < kPtzCount; ++i) put_absent(m, kSimKindPtzAttr, 0, i, sim_ptz_attr(i));
  Bytes inputs(count_of(m.cfg.alarm_in), 0);
  if (inputs.size() > 2) inputs[2] = 1;  // one input is active
  Bytes outputs(count_of(m.cfg.alarm_out), 0);
  if (!outputs.empty()) outputs[0] = 1;
  Bytes outputsEx(count_of(m.cfg.alarm_out), 2);  // device byte 2: off
  if (!outputsEx.empty()) outputsEx[0] = 0;        // device byte 0: on
  const intptr_t extendedRecord = kIoStateFormRecord | (1 << 8);
  put_absent(m, kSimKindIoIn, 0, 0, inputs, extendedRecord);
  put_absent(m, kSimKindIoOut, 0, 0, outputs, extendedRecord);
  put_absent(m, kSimKindIoOutEx, 0, 0, outputsEx, extendedRecord);
  put_absent(m, kSimKindWorkState, 0, 0, sim_work_state_plain(m.cfg));
  put_absent(m, kSimKindWorkState, 0, 1, sim_work_state_extended(m.cfg));
}

bool seed_and_pass(Channel& ch) {
  ch.with_model([](Model& m) { seed(m); });
  return false;  // the block store answers
}

// IO states: the record form carries a pointer to the states, valid during the call.
bool answer_io(Channel& ch, const qvdvr_query_block& block) {
  StoreEntry entry;
  const bool found = stored_block(ch, {block.kind, 0, 0}, &entry, seed);
  qvdvr_channel_cb cb = block.callback;
  void* user = block.user;
  if (!cb) return true;
  if (!found) {
    ch.answer_unknown(cb, user);
    return true;
  }
  Channel* c = &ch;
  const Bytes states = ch.faulted(entry.data);
  const intptr_t form = entry.param & 0xFF;
  const bool extended = (entry.param >> 8) & 1;
  ch.post(0, [c, cb, user, states, form, extended] {
    if (form == kIoStateFormRecord) {
      QvIoStateRecord record{};
      record.count = static_cast<uint32_t>(states.size());
      record.states = states.empty() ? nullptr : states.data();
      record.extended = extended ? 1 : 0;
      c->invoke(cb, &record, static_cast<int32_t>(sizeof record), form, user);
    } else {
      Bytes plain;
      plain.push_back(static_cast<uint8_t>(states.size()));
      plain.insert(plain.end(), states.begin(), states.end());
      c->invoke(cb, plain.data(), static_cast<int32_t>(plain.size()), form, user);
    }
  });
  return true;
}

// The work state: the extended reply for a request that asks for it.
bool answer_work_state(Channel& ch, const qvdvr_query_block& block) {
  const bool extended = block.word8 == kExtendedMarker && block.args.w[79] == 1;
  StoreEntry entry;
  const bool found = stored_block(ch, {kSimKindWorkState, 0, extended ? 1u : 0u}, &entry, seed);
  answer_query(ch, block, found ? &entry : nullptr);
  return true;
}


// Under sim_mutex(): the status the device answers a setup with.
// Host state of the extended layout -> device byte.
uint8_t ex_device_byte(uint8_t host) {
  switch (host) {
    case 1: return 0;
    case 2: return 1;
    default: return 2;
  }
}

bool apply_setup(Channel& ch, const qvdvr_setup_block& b, const Bytes& data) {
  ch.with_model([&](Model& m) {
    seed(m);
    if (setup_status(m, b.kind, b.type) != 0) return;
    if (b.kind == kSimKindRecordState) {
      m.store[{kSimKindRecordState, 0, 0}].data = data;
    } else if (b.kind == kSimKindDeviceTime) {
      Bytes reply = time_reply(kStartTime);
      for (int i = 0; i < 6; ++i) {
        uint32_t v = b.args2.w[i];
        if (i == 0) v = v >= 2000 ? v - 2000 : 0;
        reply[16 + i] = static_cast<uint8_t>(v);
      }
      m.store[{kSimKindDeviceTime, 0, 0}].data = reply;
    } else if (b.kind == kSimKindIoIn) {
      const uint32_t type = b.args.w[64];
      const uint32_t kind = type == 1 ? kSimKindIoIn : (type == 2 ? kSimKindIoOut : 0);
      if (kind == 0) return;
      Bytes& states = m.store[{kind, 0, 0}].data;
      const uint32_t port = b.args.w[65];
      if (port < states.size()) states[port] = static_cast<uint8_t>(b.args.w[66]);
    } else if (b.kind == kSimKindIoOutEx) {
      Bytes& states = m.store[{kSimKindIoOutEx, 0, 0}].data;
      for (size_t i = 0; i < states.size() && i < 16; ++i) states[i] = ex_device_byte(b.args3.b[37 + i]);
    }
  });
  return false;  // recorded and answered as every setup
}

struct Registrar {
  Registrar() {
    for (uint32_t kind : {kSimKindRecordState, kSimKindDeviceTime, kSimKindComProtocol, kSimKindComProtocol2,
                          kSimKindPtzAttr})
      register_query_kind(kind, [](Channel& ch, const qvdvr_query_block&, const Bytes&) { return seed_and_pass(ch); });
    for (uint32_t kind : {kSimKindIoIn, kSimKindIoOut, kSimKindIoOutEx})
      register_query_kind(kind, [](Channel& ch, const qvdvr_query_block& b, const Bytes&) { return answer_io(ch, b); });
    register_query_kind(kSimKindWorkState, [](Channel& ch, const qvdvr_query_block& b, const Bytes&) {
      return answer_work_state(ch, b);
    });
    for (uint32_t kind : {kSimKindRecordState, kSimKindDeviceTime, kSimKindIoIn, kSimKindIoOutEx})
      register_setup_kind(kind, [](Channel& ch, const qvdvr_setup_block& b, const Bytes& d) {
        return apply_setup(ch, b, d);
      });
  }
};
Registrar g_registrar;

}  // namespace

Bytes sim_record_state(const DeviceConfig& c) {
  Bytes b(static_cast<size_t>(seeded_channels(c)), 0);
  for (size_t i = 0; i < b.size(); i += 3) b[i] = 1;  // every third channel records
  return b;
}

Bytes sim_work_state_plain(const DeviceConfig& c) {
  const size_t in = std::min<size_t>(count_of(c.alarm_in), 255);
  const size_t out = std::min<size_t>(count_of(c.alarm_out), 255);
  Bytes b(35 + in + out + 1, 0);
  b[8] = 0;
  b[32] = 0;  // device status: normal
  b[33] = static_cast<uint8_t>(in);
  b[34] = static_cast<uint8_t>(out);
  if (in > 2) b[35 + 2] = 1;
  if (out > 0) b[35 + in] = 1;
  b[35 + in + out] = 1;  // the local display is on
  return b;
}

Bytes sim_work_state_extended(const DeviceConfig& c) {
  const size_t n = std::min<size_t>(count_of(c.channels), 255);
  Bytes b(32 + 2 * n, 0);
  b[8] = 1;
  b[9] = static_cast<uint8_t>(kExtendedMarker);
  b[20] = static_cast<uint8_t>(n);
  b[21] = static_cast<uint8_t>(n);
  for (size_t i = 0; i < n; ++i) {
    b[32 + i] = i % 4 == 3 ? 1 : 0;         // every fourth channel has lost its signal
    b[32 + n + i] = static_cast<uint8_t>(i % 2);  // hardware state
  }
  return b;
}

Bytes sim_ptz_attr(uint32_t protocol_index) {
  Bytes b(56, 0);
  const char* name = protocol_index < kPtzCount ? kPtzNames[protocol_index] : "UNKNOWN";
  std::memcpy(b.data(), name, std::min<size_t>(std::strlen(name), 15));
  b[16] = 1;    // pan and tilt
  b[17] = 1;    // zoom
  b[18] = static_cast<uint8_t>(protocol_index < 2 ? 1 : 0);  // presets
  b[20] = 255;  // maximum preset
  b[24] = 63;   // maximum speed
  return b;
}

void seed_device_state(DeviceId id) {
  with_device(id, [](Model& m) { seed(m); });
}

void set_io_states(DeviceId id, uint32_t kind, const Bytes& states, int32_t form, bool extended) {
  with_device(id, [&](Model& m) {
    seed(m);
    m.store[{kind, 0, 0}] = {states, static_cast<intptr_t>((form & 0xFF) | (extended ? 1 << 8 : 0))};
  });
}

}  // namespace qvsim
