// The configuration record answers of the simulated devices (see
// qvdvr_config_records_sim.h), and the setups that need more than the block store:
// the channel names of type 10, rewritten in the device's own form, and the service
// blocks 13 and 14, whose leading word the device keeps apart as the query's
// parameter.
#include <algorithm>
#include <cstdio>

#include "common/byte_fields.h"
#include "qvdvr/json_seeds.h"
#include "qvdvr/qvdvr_config_records_sim.h"
#include "qvdvr/qvdvr_sim_config.h"
#include "qvdvr/sim_config_hooks.h"
#include "qvdvr/sim_core.h"

namespace qvsim {

namespace {

constexpr uint32_t kConfig = kSimKindConfig;

using qvbytes::put_u16;
using qvbytes::put_u32;
using qvbytes::store_u32;
using qvbytes::text_bytes;
void put_ip(Bytes& b, size_t at, uint8_t a, uint8_t c, uint8_t d, uint8_t e) {
  b[at] = a;
  b[at + 1] = c;
  b[at + 2] = d;
  b[at + 3] = e;
}

size_t channels_of(const Model& m) { return static_cast<size_t>(std::max(0, std::min(m.cfg.channels, 32))); }

}  // namespace

std::string sim_ability_list(int32_t ntp_form) {
  return "FTP:1:Record,Snap&&DHCP:1:RequestIP&&DEFAULTQUERY:1:DQUERY&&NTP:" + std::to_string(ntp_form) +
         ":AdjustSysTime&&AutoRegister:1:Login&&NetSniffer:1:NetSniffer&&STORE POSITION:1:FTP,DISK&&"
         "NWDevType:1:NWDEV_ETH0,NWDEV_3G&&Qvnet.MultiNet:1:Config&&AudioDetect:1:AudioDetect";
}

Bytes sim_net_block(const DeviceConfig& config, uint32_t size) {
  // The block every device answers (its own address at 24 and port at 72, the mapped
  // addresses at 76 / 80, 112 / 110, 120 / 118), with the other fields of a recorder.
  Bytes b = sim_net_config_default(config);
  b.resize(164, 0);
  const char head[8] = {'Q', 'V', 'N', 'E', 'T', 0, 2, 1};
  std::memcpy(b.data(), head, sizeof head);
  std::memcpy(b.data() + 8, "QVSIM-DVR", 9);
  put_ip(b, 28, 255, 255, 255, 0);
  put_ip(b, 32, 192, 168, 1, 1);
  put_ip(b, 36, 192, 168, 1, 200);
  put_ip(b, 40, 10, 0, 0, 5);
  put_u16(b, 44, 7000);
  put_ip(b, 48, 10, 0, 0, 6);
  put_u16(b, 52, 8000);
  put_ip(b, 56, 10, 0, 0, 7);
  put_u16(b, 60, 9000);
  put_u16(b, 62, 37777);
  put_u16(b, 64, 37778);
  put_u16(b, 66, 80);
  put_u16(b, 68, 554);
  put_u16(b, 70, 2);
  b[74] = 0x5A;  // kept by the device
  b[84] = 1;
  b[85] = 0xA5;
  put_u32(b, 88, 0x11111111u);
  put_u32(b, 92, 0x22222222u);
  put_u32(b, 96, 0x33333333u);
  put_u32(b, 100, 0x44444444u);
  put_u32(b, 104, 3);
  b[108] = 0x6C;
  b[163] = 0xA3;
  b.resize(size, 0);
  return b;
}

Bytes sim_net_block(uint32_t size) { return sim_net_block(DeviceConfig(), size); }

Bytes sim_channel_entry(int32_t channel) {
  Bytes e(180, 0);
  for (size_t i = 0; i < e.size(); ++i) e[i] = static_cast<uint8_t>(channel * 7 + i * 3 + 1);
  // Stream items: the flags byte with a device bit 3 beside the three flags.
  for (size_t item = 0; item < 6; ++item) e[8 + item * 8 + 4] = static_cast<uint8_t>(0x08 | (item & 7));
  return e;
}

Bytes sim_schedule_record(int32_t channel) {
  Bytes r(1180, 0);
  put_u32(r, 0, static_cast<uint32_t>(channel));
  for (uint32_t d = 0; d < 7; ++d) {
    // Section 0: all day recording of kind 0; section 1 on weekdays 08:00-18:00 kind 1.
    const size_t s0 = 4 + d * 168;
    put_u32(r, s0, 1);
    put_u32(r, s0 + 16, 23);
    put_u32(r, s0 + 20, 59);
    put_u32(r, s0 + 24, 59);
    if (d >= 1 && d <= 5) {
      const size_t s1 = s0 + 28;
      put_u32(r, s1, 2);
      put_u32(r, s1 + 4, 8);
      put_u32(r, s1 + 16, 18);
    }
  }
  // One value per channel, to tell the records apart.
  put_u32(r, 4 + 6 * 168 + 5 * 28 + 4, static_cast<uint32_t>(channel));
  return r;
}

std::string sim_server_text() {
  return "dyn.example.com:8080|qv&&user&&secret&&example.com&&http://ddns.example.com&&eth0&&auto&&QVSIM&&&&&&";
}

std::string sim_service_text(uint32_t block) {
  if (block == 13) return "smtp.example.com&&alarm@example.com&&qvsim&&eth0&&";
  return "QVSIM-DVR&&ntp.example.com&&pool&&123";
}

Bytes sim_storage_block(uint32_t length) {
  Bytes b(length, 0);
  // Each part: header (388), schedule of 16 or 32 channels (504 each), trailer (128).
  auto header = [&b](size_t at, uint8_t tag) {
    put_u32(b, at, 0x100u + tag);
    put_ip(b, at + 4, 10, 20, 30, tag);
    put_u16(b, at + 8, static_cast<uint16_t>(2000 + tag));
    b[at + 10] = 1;
    b[at + 11] = 2;
    const std::string t1 = "/storage/qvsim" + std::to_string(tag);
    std::memcpy(b.data() + at + 12, t1.data(), t1.size());
    std::memcpy(b.data() + at + 252, "recorder", 8);
    std::memcpy(b.data() + at + 316, "raw text 3", 10);
    b[at + 379] = 0x79;  // kept by the device
    put_u32(b, at + 380, 30);
    put_u32(b, at + 384, 40);
  };
  auto trailer = [&b](size_t at) {
    put_u32(b, at, 77);
    std::memcpy(b.data() + at + 4, "text four", 9);
    b[at + 68] = 0xFE;
    b[at + 100] = 0x64;  // kept by the device
  };
  const bool big = length >= 16644;
  const size_t channels = big ? 32 : 16;
  size_t at = 0;
  header(at, 1);
  at += 388;
  for (size_t c = 0; c < channels; ++c)
    for (size_t d = 0; d < 7; ++d)
      for (size_t p = 0; p < 2; ++p) {
        const size_t period = at + c * 504 + d * 72 + p * 36;
        for (size_t i = 0; i < 6; ++i) b[period + i] = static_cast<uint8_t>(p == 0 ? (i == 3 ? 12 : 0) : (i == 0 ? 12 : i == 3 ? 23 : 0));
        b[period + 6] = 0xAA;  // kept by the device
        put_u32(b, period + 8, static_cast<uint32_t>(c));
        put_u32(b, period + 12, static_cast<uint32_t>(d));
        put_u32(b, period + 16, static_cast<uint32_t>(p + 1));
      }
  at += channels * 504;
  trailer(at);
  at += 128;
  if (at < length && length - at >= 516 && (length == 9096 || length == 17160 || length == 34320)) {
    header(at, 2);
    trailer(at + 388);
  }
  return b;
}

Bytes sim_block190_kind11() {
  Bytes b(1788, 0);
  b[0] = 3;
  b[1] = 4;
  put_u16(b, 2, 500);
  put_ip(b, 4, 192, 168, 1, 100);
  put_u16(b, 8, 9100);
  b[10] = 0x10;
  b[11] = 0x11;  // kept by the device
  std::memcpy(b.data() + 12, "platform", 8);
  std::memcpy(b.data() + 28, "qvsim-user", 10);
  for (size_t c = 0; c < 32; ++c) {
    b[60 + c * 36] = static_cast<uint8_t>(c % 2);
    b[60 + c * 36 + 1] = 0x5A;  // kept
    const std::string t = "ch" + std::to_string(c + 1);
    std::memcpy(b.data() + 60 + c * 36 + 4, t.data(), t.size());
  }
  std::memcpy(b.data() + 1212, "text three", 10);
  std::memcpy(b.data() + 1244, "text four", 9);
  for (size_t i = 1276; i < 1788; ++i) b[i] = static_cast<uint8_t>(i);
  return b;
}

// Under sim_mutex(): the record answers of a device, once; blocks already there stay.
void seed_config_records(Model& m) {
  const size_t n = channels_of(m);
  const uint32_t netSize = m.cfg.net_block_size == 88 || m.cfg.net_block_size == 96 ? m.cfg.net_block_size : 164;
  // The network block as freshly seeded gets the recorder's other fields; one a test
  // put stays as it is.
  auto net = m.store.find({kConfig, 2, 0});
  if (net == m.store.end() || net->second.data == sim_net_config_default(m.cfg))
    m.store[{kConfig, 2, 0}] = {sim_net_block(m.cfg, netSize), 0};
  put_absent(m, kConfig, 11, 0, text_bytes(sim_server_text()));
  put_absent(m, kConfig, 13, 0, text_bytes(sim_service_text(13)), 0);
  put_absent(m, kConfig, 14, 0, text_bytes(sim_service_text(14)), 0);
  put_absent(m, kConfig, 35, 0, text_bytes("eth0::1&&eth1::0"));
  put_absent(m, kConfig, 39, 0,
             text_bytes("eth0::192.168.1.108::255.255.255.0::192.168.1.1::00:1A:2B:3C:4D:5E&&"
                        "eth1::10.1.1.20::255.255.0.0::10.1.0.1::00:1A:2B:3C:4D:5F"));
  put_absent(m, kConfig, 39, 1, text_bytes("eth0,1,0,00:1A:2B:3C:4D:5E::eth1,0,1,&&eth0"));
  Bytes link(8, 0);
  put_u32(link, 0, 0x00010002u);
  put_u32(link, 4, 600);
  put_absent(m, kConfig, 120, 0, link);

  Bytes entries;
  for (size_t c = 0; c < std::max<size_t>(n, 1); ++c) {
    const Bytes e = sim_channel_entry(static_cast<int32_t>(c));
    entries.insert(entries.end(), e.begin(), e.end());
  }
  put_absent(m, kConfig, 127, 0, entries);
  Bytes colors(std::max<size_t>(n, 16) * 40, 0);
  for (size_t c = 0; c < colors.size() / 40; ++c) {
    uint8_t* e = colors.data() + c * 40;
    for (int k = 0; k < 2; ++k) {
      uint8_t* item = e + 8 + k * 16;
      item[0] = static_cast<uint8_t>(k == 0 ? 6 : 18);  // 06:00-18:00, 18:00-06:00
      item[3] = static_cast<uint8_t>(k == 0 ? 18 : 6);
      item[6] = 1;
      item[8] = 128;
      item[9] = 64;
      item[10] = 100;
      item[11] = static_cast<uint8_t>(c);
      item[12] = static_cast<uint8_t>(k == 0 ? 0x05 : 0x85);  // gain 5, enabled then disabled
      item[13] = 7;
    }
  }
  put_absent(m, kConfig, 126, 0, colors);
  Bytes settings(std::max<size_t>(n, 16) * 16, 0);
  for (size_t c = 0; c < settings.size() / 16; ++c) {
    put_u32(settings, c * 16, static_cast<uint32_t>(c % 3));
    put_u32(settings, c * 16 + 4, 5);
    put_u32(settings, c * 16 + 8, static_cast<uint32_t>(c + 1));
    settings[c * 16 + 13] = 1;
    settings[c * 16 + 15] = 0xC3;  // kept by the device
  }
  put_absent(m, kConfig, 123, 0, settings);
  for (size_t c = 0; c < n; ++c)
    put_absent(m, kConfig, 125, (1u << 16) | static_cast<uint32_t>(c + 1), sim_schedule_record(static_cast<int32_t>(c)));

  Bytes ports(n * 32, 0);
  for (size_t c = 0; c < n; ++c) {
    uint8_t* e = ports.data() + c * 32;
    const uint32_t rate = c % 2 == 0 ? 9600 : 4800;
    store_u32(e + 8, rate);
    e[12] = 8;  // data bits
    e[13] = 0;  // parity
    e[14] = 1;  // stop bits
    e[16] = static_cast<uint8_t>(c + 1);  // address
    e[18] = 1;                            // protocol
    e[23] = 2;
    e[24] = 3;
    e[31] = 0x77;  // kept by the device
  }
  put_absent(m, kConfig, 5, 0, ports);
  Bytes port2(16, 0);
  port2[8] = 2;  // protocol bit 2
  port2[9] = 8;
  port2[10] = 0;
  port2[11] = 1;
  put_u32(port2, 12, 115200);
  port2[0] = 0x99;  // kept by the device
  put_absent(m, kConfig, 1, 0, port2);
  if (m.cfg.protocol_version <= 2) {
    Bytes old(5568, 0);
    for (size_t i = 0; i < old.size(); ++i) old[i] = static_cast<uint8_t>(i * 5);
    put_absent(m, kConfig, 3, 0, old);
  }
  put_absent(m, kSimKindSysInfo, 26, 0, text_bytes(sim_ability_list(m.cfg.ntp_form)));
  // Small blocks: command 4's setting at byte 0, command 10's at bytes 8 to 10.
  Bytes b12(32, 0);
  for (size_t i = 0; i < b12.size(); ++i) b12[i] = static_cast<uint8_t>(0x40 + i);
  put_absent(m, kConfig, 12, 0, b12);
  Bytes b18(24, 0);
  for (size_t i = 0; i < b18.size(); ++i) b18[i] = static_cast<uint8_t>(0x60 + i);
  put_absent(m, kConfig, 18, 0, b18);
  // Text lists: command 11's items, command 12's entries (nine fields: an older
  // device), command 14's ten fields.
  put_absent(m, kConfig, 30, 1, text_bytes("0::5::1::7&&1::6::0::8&&2::300::1::25"));
  put_absent(m, kConfig, 140, 0,
             text_bytes("1&&1&&ftp&&/records&&21&&Entrance&&upload&&user&&pass::"
                        "2&&0&&smb&&/share&&445&&Archive&&daily&&guest&&"));
  put_absent(m, kConfig, 36, 0,
             text_bytes("1::25::smtp&&::587::300::alarm@example.com::ops@example.com::x::y::QV Alarm"));
  put_absent(m, kConfig, 37, 0, sim_storage_block(m.cfg.storage_block_size != 0 ? m.cfg.storage_block_size
                                                                          : n > 16 ? 17160 : 9096));
  // Block 190: sub-kinds 4 and 10 as opaque bytes, 11 in its device layout.
  Bytes k4(500), k10(148);
  for (size_t i = 0; i < k4.size(); ++i) k4[i] = static_cast<uint8_t>(i * 3);
  for (size_t i = 0; i < k10.size(); ++i) k10[i] = static_cast<uint8_t>(0xFF - i);
  put_absent(m, kConfig, 190, 4, k4);
  put_absent(m, kConfig, 190, 10, k10);
  put_absent(m, kConfig, 190, 11, sim_block190_kind11());
  // Block 34 per channel (read index channel + 1): two entries each.
  for (size_t c = 0; c < n; ++c) {
    Bytes b(32 + 2 * 52, 0);
    b[0] = static_cast<uint8_t>(c + 1);
    b[1] = 2;
    for (size_t i = 2; i < 32; ++i) b[i] = static_cast<uint8_t>(0x30 + i);
    for (size_t e = 0; e < 2; ++e)
      for (size_t i = 0; i < 52; ++i) b[32 + e * 52 + i] = static_cast<uint8_t>(c * 16 + e * 52 + i);
    put_absent(m, kConfig, 34, static_cast<uint32_t>(c + 1), b);
  }
  Bytes sub15(64, 0);
  sub15[0] = 1;
  sub15[1] = 12;  // the device supports 12 entries
  put_absent(m, kSimKindSysInfo, 15, 0, sub15);
  put_absent(m, kConfig, 133, 0, text_bytes("1::Fluency-First"));
  put_absent(m, kConfig, 42, 0, text_bytes("1"));
  // Channel text items (subtype 17 announces them): one per channel.
  put_absent(m, kSimKindSysInfo, 17, 0, Bytes{1, 0, 0, 0});
  std::string items;
  for (size_t c = 0; c < n; ++c) {
    if (c) items += "&&";
    items += std::to_string(c + 1) + "::" + std::to_string(10 + c) + "::" + std::to_string(20 + c) +
             (c % 2 == 0 ? "::1::Camera text " + std::to_string(c + 1) : "::2::LONG/" + std::to_string(c + 1));
  }
  put_absent(m, kConfig, 29, 0, text_bytes(items));
  // Wireless settings (subtype 18 announces them) and the networks in reach.
  put_absent(m, kSimKindSysInfo, 18, 0, Bytes{1, 0, 0, 0});
  Bytes wifi(200, 0);
  put_u32(wifi, 0, 1);
  std::memcpy(wifi.data() + 4, "QVSIM-WLAN", 10);
  put_u32(wifi, 40, 6);
  put_u32(wifi, 44, 2);  // four keys
  put_u32(wifi, 48, 1);
  put_u32(wifi, 52, 11);
  const std::string keys = "key-one&&key-two&&&&key-four";
  std::memcpy(wifi.data() + 56, keys.data(), keys.size());
  put_u32(wifi, 184, 3);
  put_absent(m, kConfig, 131, 0, wifi);
  Bytes networks;
  for (int i = 0; i < 3; ++i) {
    Bytes e(44, 0);
    const std::string name = "network-" + std::to_string(i + 1);
    std::memcpy(e.data(), name.data(), name.size());
    put_u32(e, 36, static_cast<uint32_t>(-40 - 10 * i));
    put_u32(e, 40, static_cast<uint32_t>(i));
    networks.insert(networks.end(), e.begin(), e.end());
  }
  put_absent(m, kConfig, 135, 0, networks);
  put_absent(m, kConfig, 241, 0, text_bytes("reg1.example.com::7000&&reg2.example.com::7001||1|site-A"));
  // Per-channel options: 128 bytes a channel.
  Bytes options(n * 128, 0);
  for (size_t c = 0; c < n; ++c) {
    uint8_t* o = options.data() + c * 128;
    for (int i = 0; i < 5; ++i) o[i] = static_cast<uint8_t>(c + i);
    o[5] = 0x10 | (c % 2);
    o[6] = 6;
    o[7] = 7;
    const float a = 1.5f + static_cast<float>(c), b = -0.25f;
    std::memcpy(o + 8, &a, 4);
    std::memcpy(o + 12, &b, 4);
    o[16] = 16;
    o[100] = 0xD4;  // kept by the device
  }
  put_absent(m, kConfig, 38, 0, options);
  // Sniffer groups: 4624 bytes, four groups of 1156.
  Bytes sniffer(4624, 0);
  for (size_t g = 0; g < 4; ++g) {
    const size_t at = g * 1156;
    put_ip(sniffer, at, 192, 168, 2, static_cast<uint8_t>(10 + g));
    put_u32(sniffer, at + 4, static_cast<uint32_t>(g));
    put_ip(sniffer, at + 8, 192, 168, 3, static_cast<uint8_t>(10 + g));
    put_u32(sniffer, at + 12, 9000 + static_cast<uint32_t>(g));
    sniffer[at + 16] = 0x16;  // kept by the device
    for (size_t f = 0; f < 6; ++f) {
      sniffer[at + 44 + f * 24] = static_cast<uint8_t>(f + 1);
      for (size_t c = 0; c < 4; ++c) {
        const size_t content = at + 188 + f * 160 + c * 40;
        sniffer[content] = static_cast<uint8_t>(c);
        const std::string t = "frame" + std::to_string(f) + "-" + std::to_string(c);
        std::memcpy(sniffer.data() + content + 16, t.data(), t.size());
      }
    }
    put_u32(sniffer, at + 1148, 5);
    put_u32(sniffer, at + 1152, 6);
  }
  put_absent(m, kConfig, 15, 0, sniffer);
  put_absent(m, kConfig, 40, 0, text_bytes("PrimaryIp=192.168.1.1::SecondaryIp=8.8.8.8::TTL=300"));
  // Storage positions: 344 bytes a channel.
  Bytes store(n * 344, 0);
  for (size_t c = 0; c < n; ++c) {
    uint8_t* e = store.data() + c * 344;
    for (size_t w = 0; w < 6; ++w) put_u32(store, c * 344 + w * 4, static_cast<uint32_t>(c * 10 + w));
    for (size_t i = 24; i < 264; ++i) e[i] = static_cast<uint8_t>(i + c);
    put_u32(store, c * 344 + 264, 0xAB00u + static_cast<uint32_t>(c));
    e[300] = 0xE3;  // kept by the device
  }
  put_absent(m, kConfig, 41, 0, store);
  put_absent(m, kConfig, 0, 1, text_bytes("0&&8,0,2,30,0,0::18,0,0,0,59,59"));
  // Text items: 960 bytes a channel, eight items from byte 192.
  Bytes items44(n * 960, 0);
  for (size_t c = 0; c < n; ++c)
    for (size_t i = 0; i < 8; ++i) {
      const size_t at = c * 960 + 192 + i * 96;
      put_u32(items44, at, static_cast<uint32_t>(c));
      put_u32(items44, at + 4, static_cast<uint32_t>(i));
      items44[at + 8] = 0x88;
      put_u32(items44, at + 24, 24);
      put_u32(items44, at + 28, 28);
      const std::string t = "item " + std::to_string(c + 1) + "." + std::to_string(i + 1);
      std::memcpy(items44.data() + at + 32, t.data(), t.size());
    }
  for (size_t c = 0; c < n; ++c) items44[c * 960 + 5] = 0x3C;  // kept by the device
  put_absent(m, kConfig, 44, 0, items44);
  // Mobile dial-up lines.
  std::string dial =
      "iEnable:1\r\nTypeMask:7\r\niNetType:2\r\nszAPN:internet.example\r\nszDialNum:*99#\r\n"
      "szUserName:mobile\r\nszPWD:dialpass\r\niAccessStat:1\r\nszDevIP:10.64.0.2\r\nszSubNetMask:255.0.0.0\r\n"
      "szGateWay:10.64.0.1\r\niKeepLive:30\r\n";
  for (int d = 0; d < 7; ++d)
    for (int sct = 0; sct < 6; ++sct)
      dial += sct == 0 ? "TimeSection:1 0:0:0-23:59:59\r\n" : "TimeSection:0 0:0:0-0:0:0\r\n";
  dial += "Activate:True\r\n\r\n";
  put_absent(m, kConfig, 131, 1, text_bytes(dial));
  // Block 45 per channel, 2772 bytes, the channel at byte 40.
  for (size_t c = 0; c < n; ++c) {
    Bytes b45(2772, 0);
    for (size_t i = 0; i < b45.size(); ++i) b45[i] = static_cast<uint8_t>(i + c);
    put_u32(b45, 40, static_cast<uint32_t>(c));
    put_absent(m, kConfig, 45, static_cast<uint32_t>(c), b45);
  }
  if (m.cfg.ntp_form == 2) {
    put_absent(m, kConfig, 19, 0,
               text_bytes("Enable:true\r\nHost:pool.ntp.org\r\nPort:123\r\nUpdateInterval:60\r\nTimeZone:8\r\n\r\n"));
  } else {
    Bytes ntp(16, 0);
    ntp[0] = 1;
    put_u16(ntp, 2, 123);
    ntp[4] = 192;
    ntp[5] = 168;
    ntp[6] = 1;
    ntp[7] = 5;
    put_u32(ntp, 8, 60);
    put_u32(ntp, 12, 8);
    put_absent(m, kConfig, 19, 0, ntp);
  }
}

namespace {

// Under sim_mutex(): a name setup rewrites the names in the device's own form.
void take_names(Model& m, const Bytes& data) {
  auto it = m.store.find({kSimKindChannelNames, 0, 0});
  if (it == m.store.end()) return;
  if (it->second.param == 1) {
    it->second.data = data;  // the device keeps its names as one list
    return;
  }
  Bytes& names = it->second.data;
  for (size_t slot = 0; slot * 32 + 32 <= names.size() && slot * 32 + 32 <= data.size(); ++slot)
    std::memcpy(names.data() + slot * 32, data.data() + slot * 32, 32);
}

}  // namespace

bool answer_config_record_setup(Channel& ch, const qvdvr_setup_block& b, const Bytes& data) {
  if (b.type != 10 && b.type != 13 && b.type != 14 && b.type != 34) return false;
  int32_t status = 0;
  ch.with_model([&](Model& m) {
    status = setup_status(m, b.kind, b.type);
    if (status != 0) return;
    if (b.type == 10) {
      take_names(m, data);
    } else if (b.type == 34) {
      // The channel entries are written at the channel and read at channel + 1.
      m.store[{kConfig, 34, b.channel + 1}] = {data, 0};
    } else if (data.size() >= 4) {
      const uint32_t word = qvbytes::load_u32(data.data());
      m.store[{kConfig, b.type, b.channel}] = {Bytes(data.begin() + 4, data.end()), static_cast<intptr_t>(word)};
    }
  });
  answer_setup(ch, b, status);
  return true;
}

namespace {
void seed_net_card_mode(const Model&, const JsonSeedSink& put) { put("NET_CARD_MODE", -1, "{\"nMode\":0,\"nSize\":8}"); }
QVSIM_JSON_SEED(seed_net_card_mode);
}  // namespace

}  // namespace qvsim
