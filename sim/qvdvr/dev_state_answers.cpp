// The device-state answers of the simulated recorders (see qvdvr_dev_state_sim.h).
#include <cstdio>

#include "common/byte_fields.h"
#include "qvdvr/qvdvr_dev_state_sim.h"
#include "qvdvr/qvdvr_sim_config.h"
#include "qvdvr/sim_core.h"

namespace qvsim {

namespace {

constexpr char kSeededKey[] = "devstate.seeded";
constexpr char kOsdKeyPrefix[] = "devstate.osd.";

using qvbytes::put_u16;
using qvbytes::put_u32;
using qvbytes::text_bytes;

uint32_t pack_time(uint32_t y, uint32_t mo, uint32_t d, uint32_t h, uint32_t mi, uint32_t s) {
  return (y - 2000) << 26 | mo << 22 | d << 17 | h << 12 | mi << 6 | s;
}

Bytes sysinfo_table13() {
  Bytes b(144 + 80 * 4, 0);
  put_u32(b, 4, 4);
  for (uint32_t i = 0; i < 4; ++i) {
    put_u32(b, 144 + 80 * i + 8, 1920 - 320 * i);
    put_u32(b, 144 + 80 * i + 12, 1080 - 180 * i);
  }
  return b;
}

Bytes sysinfo_table6() {
  Bytes b(192 * 2, 0);
  const char* names[] = {"MainStream", "SubStream"};
  for (uint32_t i = 0; i < 2; ++i) {
    std::memcpy(b.data() + 192 * i + 8, names[i], std::strlen(names[i]));
    for (uint32_t k = 0; k < 4; ++k) put_u32(b, 192 * i + 40 + 4 * k, (i + 1) * 10 + k);
  }
  return b;
}

Bytes sysinfo_talk_encodes() {
  // Two encodings: G.711 A-law 16 bits 8000 Hz (type 2) and PCM 16 bits 8000 Hz (1).
  Bytes b(32 + 72 * 2, 0);
  b[0] = 2;
  const uint16_t types[] = {2, 1};
  for (uint32_t i = 0; i < 2; ++i) {
    put_u16(b, 32 + 72 * i, types[i]);
    put_u16(b, 32 + 72 * i + 2, 16);  // bits
    put_u32(b, 32 + 72 * i + 4, 8000);
  }
  return b;
}

// Under sim_mutex(): the defaults, once.
void seed(Model& m) {
  if (!first_seeding(m, kSeededKey)) return;
  for (uint32_t sub = 0; sub < 8; ++sub)
    if (sub != 6) put_absent(m, kSimKindDevState, sub, 0, sim_dev_state_reply(m.cfg, sub, 0));
  const int32_t channels = seeded_channels(m.cfg);
  for (uint32_t c = 0; c < static_cast<uint32_t>(channels); ++c)
    put_absent(m, kSimKindDevState, 6, c, sim_dev_state_reply(m.cfg, 6, c));
  for (uint32_t port = 0; port < 2; ++port)
    put_absent(m, kSimKindComParams, port, port,
               text_bytes(port == 0 ? "States:1\r\nBaudBase:9600\r\nDataBits:8\r\nStopBits:1\r\nParity:0\r\n"
                                    : "States:0\r\n"));
  Bytes video(36, 0);
  video[18] = 1;
  put_absent(m, kSimKindSysInfo, 4, 0, video);
  put_absent(m, kSimKindSysInfo, 6, 0, sysinfo_table6());
  put_absent(m, kSimKindSysInfo, 8, 0, text_bytes(m.cfg.software_version));
  put_absent(m, kSimKindSysInfo, 10, 0, sysinfo_talk_encodes());
  Bytes block12(64, 0);
  for (size_t i = 0; i < block12.size(); ++i) block12[i] = static_cast<uint8_t>(i + 12);
  put_absent(m, kSimKindSysInfo, 12, 0, block12);
  put_absent(m, kSimKindSysInfo, 13, 0, sysinfo_table13());
  Bytes block16(136, 0);
  for (size_t i = 0; i < block16.size(); ++i) block16[i] = static_cast<uint8_t>(i + 16);
  put_absent(m, kSimKindSysInfo, 16, 0, block16);
  put_absent(m, kSimKindSysInfo, 20, 0, text_bytes("English|SimpChinese|French|German|Heb&&English"));
  put_absent(m, kSimKindSysInfo, 29, 0, text_bytes("QV-Cloud::cloud.example.net"));
  put_absent(m, kSimKindSysInfo, 30, 0,
             text_bytes("Lobby::Entrance::1/2 3-4-5::2::1:Door:7::2:Gate:8&&Yard::Outside::6/7 8-9-10::0"));
  put_absent(m, kSimKindSysInfo, 31, 0, text_bytes("SNAP&1&0::SIZE:0:2:3::FREQUENCE:1:5::MODE:0:1::QUALITY:1:2:3&2"));
  Bytes table32(64, 0);
  table32[0] = 0;
  table32[1] = 5;
  table32[32] = 3;
  table32[33] = 9;
  put_absent(m, kSimKindSysInfo, 32, 0, table32);
  put_absent(m, kSimKindSysInfo, 34, 0, text_bytes("QV-VERSION-34"));
}

bool answer_dev_state(Channel& ch, const qvdvr_query_block& b) {
  const uint32_t subtype = b.args.w[0];
  StoreEntry entry;
  const bool found = stored_block(ch, {kSimKindDevState, subtype, subtype == 6 ? b.channel : 0}, &entry, seed);
  answer_query(ch, b, found ? &entry : nullptr);
  return true;
}

bool seed_and_pass(Channel& ch) {
  ch.with_model([](Model& m) { seed(m); });
  return false;
}

// A default text answer of the text channel, unless the test set its own.
bool answer_state_text(Channel& ch, const TextRequest& req) {
  if (test_sets_text(ch, req.block.request_id)) return false;
  answer_text(ch, req.block, 0, sim_dev_state_text(req.block.request_id, req.body));
  return true;
}

bool keep_overlay(Channel& ch, const qvdvr_setup_block& b, const Bytes& data) {
  ch.with_model([&](Model& m) { m.extra[kOsdKeyPrefix + std::to_string(b.word8)] = data; });
  return false;  // recorded and answered as any setup
}

struct Registrar {
  Registrar() {
    register_query_kind(kSimKindDevState,
                        [](Channel& ch, const qvdvr_query_block& b, const Bytes&) { return answer_dev_state(ch, b); });
    register_query_kind(kSimKindComParams,
                        [](Channel& ch, const qvdvr_query_block&, const Bytes&) { return seed_and_pass(ch); });
    register_setup_kind(kSimKindOverlay, keep_overlay);
    // 270 (the video formats) is answered with the kept video format (ext_config_answers.cpp).
    for (uint32_t id : {281u, 300u, 301u, 304u, 305u, 319u})
      register_text_request(id, [](Channel& ch, const TextRequest& r) { return answer_state_text(ch, r); });
  }
};
Registrar g_registrar;

}  // namespace

Bytes dev_state_frame(uint8_t reply_class, uint8_t item, const std::string& text) {
  Bytes b(32 + text.size(), 0);
  b[0] = reply_class;
  put_u32(b, 4, static_cast<uint32_t>(text.size()));
  b[8] = item;
  std::memcpy(b.data() + 32, text.data(), text.size());
  return b;
}

Bytes sim_dev_state_reply(const DeviceConfig& config, uint32_t subtype, uint32_t channel) {
  switch (subtype) {
    case 0: {  // alarm inputs and channel state sets
      Bytes b(32, 0);
      b[0] = 0xB1;
      put_u32(b, 16, 0x5);                                // inputs 0 and 2 active
      put_u32(b, 20, 0x2);                                // second set: channel 1
      put_u32(b, 24, config.channels > 0 ? 0x1u : 0u);    // first set: channel 0 (recording)
      return b;
    }
    case 1: {
      Bytes b(4, 0);
      put_u32(b, 0, 0x0003);
      return b;
    }
    case 2: {
      Bytes b(32, 0);
      b[0] = 0xB1;
      put_u32(b, 9, 0x0101);  // mask
      return b;
    }
    case 3: {
      Bytes b(96, 0);
      b[0] = 0xB1;
      b[8] = 11;
      b[33] = 35;  // load percent
      b[34] = 2;
      b[35] = 7;
      return b;
    }
    case 4: {
      std::string t;
      for (int32_t c = 0; c < config.channels && c < 16; ++c)
        t += (t.empty() ? "" : "&&") + std::to_string(c) + ":0:" + std::to_string(25 - c % 3);
      return dev_state_frame(0xB1, 12, t);
    }
    case 5:
      return dev_state_frame(0xB5, 11, "eth0:192.168.1.64&&eth1:10.0.0.64");
    case 6: {
      Bytes b(56, 0);
      b[0] = 0xB1;
      b[8] = 4;
      put_u32(b, 32, pack_time(2026, 12, 28, 9 + channel % 10, 15, 0));
      for (uint32_t i = 0; i < 4; ++i) put_u32(b, 36 + 4 * i, channel * 10 + i);
      put_u16(b, 52, 1);  // mode
      return b;
    }
    case 7:
      return dev_state_frame(0xB1, 13, "TD-SCDMA:0\r\nWCDMA:-71\r\nCDMA1x:0\r\nEDGE:-90\r\nEVDO:0\r\nNetType:WCDMA\r\n");
    default:
      return Bytes();
  }
}

std::string sim_dev_state_text(uint32_t request_id, const std::string& body) {
  switch (request_id) {
    case 270: return "SupportItem:PAL\r\nSupportItem:NTSC\r\n";
    case 281: return "EnableExBackup:1\r\n";
    case 300: return "DeviceName[0]:usb0\r\nDeviceName[1]:sata1\r\n";
    case 301:
      return "type:1\r\nbus:2\r\ncapability:" + std::to_string(body == "usb0" ? 16000 : 500000) +
             "\r\nremain:8000\r\ndirectory:/mnt/" + body + "\r\n";
    case 304: return "Capability:" + std::to_string(body == "usb0" ? 16000 : 500000) + "\r\nRemain:8000\r\n";
    case 305:
      return "SupportTradeType:Deposit\r\nSupportTradeType:Withdrawal\r\nSupportExceptionType:CardJam\r\n";
    case 319: return "RegisteredState:online\r\n";
    default: return std::string();
  }
}

void seed_dev_state(DeviceId id) {
  with_device(id, [](Model& m) { seed(m); });
}

Bytes osd_lines(DeviceId id, uint32_t channel) {
  return with_device(id, [&](Model& m) {
    auto it = m.extra.find(kOsdKeyPrefix + std::to_string(channel));
    return it == m.extra.end() ? Bytes() : it->second;
  });
}

}  // namespace qvsim
