// The configuration answers of the simulated devices: a recorder's attribute reply
// (system information), its general configuration blocks, its channel names and its
// log, binary and XML, the log delivered in chunks like a device sends it.
//
// Every device gets the answers on its first query or setup; the request kinds
// registered here only make sure of that and then leave the request to the block
// store, except the log, whose chunks are sent from here.
#include <cstdio>
#include <utility>

#include "common/byte_fields.h"
#include "qvdvr/qvdvr_sim_config.h"
#include "qvdvr/sim_config_hooks.h"
#include "qvdvr/sim_core.h"

namespace qvsim {

bool answer_page_log(Channel& ch, const qvdvr_query_block& block);

namespace {

constexpr char kSeededKey[] = "devcfg.seeded";
constexpr char kLogChunkKey[] = "devcfg.log_chunk";
constexpr int32_t kDefaultLogChunk = 64;

using qvbytes::put_u32;
using qvbytes::text_field;

// The attribute reply as the stand-in's own seeding makes it (only the counts, the
// protocol version and the code), so that a device still holding exactly that reply
// can be given the complete one (the same bytes, and those it leaves empty filled).
// Either order of the code's bytes counts.
bool is_basic_attributes(const Bytes& data, const DeviceConfig& c) {
  Bytes attrs(32, 0);
  attrs[4] = static_cast<uint8_t>(c.alarm_in);
  attrs[5] = static_cast<uint8_t>(c.alarm_out);
  attrs[12] = static_cast<uint8_t>(c.protocol_version);
  attrs[13] = static_cast<uint8_t>(c.protocol_version >> 8);
  attrs[22] = static_cast<uint8_t>(c.player_code);
  attrs[23] = static_cast<uint8_t>(c.player_code >> 8);
  attrs[24] = static_cast<uint8_t>(c.player_code >> 16);
  if (data == attrs) return true;
  std::swap(attrs[22], attrs[24]);
  return data == attrs;
}

int version_part(const std::string& version, int index) {
  int parts[3] = {0, 0, 0};
  std::sscanf(version.c_str(), "%d.%d.%d", &parts[0], &parts[1], &parts[2]);
  return parts[index];
}

// A packed time of the log: year counted from 2000.
uint32_t packed(uint32_t y, uint32_t mo, uint32_t d, uint32_t h, uint32_t mi, uint32_t s) {
  return ((y - 2000) << 26) | (mo << 22) | (d << 17) | (h << 12) | (mi << 6) | s;
}

struct LogEntry {
  uint32_t year, month, day, hour, minute, second;
  uint16_t type, data;
  const char* user;
  uint8_t context[8];
};

const LogEntry kLog[] = {
    {2026, 12, 24, 8, 30, 15, 1, 0, "admin", {0x01, 0x00, 0, 0, 0, 0, 0, 0}},           // login
    {2026, 12, 24, 9, 2, 41, 2, 3, "admin", {0x03, 0x10, 0x20, 0, 0, 0, 0, 0}},         // configuration
    {2026, 12, 25, 17, 45, 0, 5, 7, "system", {0x07, 0xAA, 0, 0, 0, 0, 0, 0}},          // alarm
    {2026, 12, 26, 6, 0, 59, 9, 1, "operator", {0xDE, 0xAD, 0xBE, 0xEF, 0, 0, 0, 0}},  // record
};

// Under sim_mutex(): gives the device its answers once; blocks already there stay.
void seed(Model& m) {
  if (!first_seeding(m, kSeededKey)) return;
  auto attrs = m.store.find({kSimKindSysInfo, 1, 0});
  if (attrs == m.store.end() || is_basic_attributes(attrs->second.data, m.cfg))
    m.store[{kSimKindSysInfo, 1, 0}] = {sim_attributes_block(m.cfg), 0};
  const std::string model = "QV-DVR" + std::to_string(m.cfg.channels < 0 ? 0 : m.cfg.channels);
  put_absent(m, kSimKindSysInfo, 11, 0, text_field(model, 32));
  put_absent(m, kSimKindSysInfo, 28, 0, Bytes{1, 0, 0, 0});  // the XML log form is there
  const std::string partitions = "support_part:1\r\nmax_partnum:4\r\n";
  put_absent(m, kSimKindSysInfo, 33, 0, Bytes(partitions.begin(), partitions.end()));  // disk partitioning
  put_absent(m, kSimKindConfig, 0, 0, sim_general_block());
  put_absent(m, kSimKindConfig, 2, 0, sim_net_config_default(m.cfg));
  Bytes ext(8, 0);
  put_u32(ext, 0, 1);
  put_u32(ext, 4, 3);
  put_absent(m, kSimKindConfig, 210, 0, ext);
  Bytes info(36, 0);
  put_u32(info, 0, 2);
  std::memcpy(info.data() + 4, "QV extension board 2", 20);
  put_absent(m, kSimKindConfig, 210, 1, info);
  Bytes block16(388, 0);
  for (size_t i = 0; i < block16.size(); ++i) block16[i] = static_cast<uint8_t>(i * 7 + 3);
  put_absent(m, kSimKindConfig, 16, 0, block16);
  put_absent(m, kSimKindChannelNames, 0, 0, sim_channel_names(m.cfg), 0);
  put_absent(m, kSimKindLog, 0, 0, sim_binary_log());
  const std::string xml = sim_xml_log();
  put_absent(m, kSimKindLog, 0, 1, Bytes(xml.begin(), xml.end()));
  seed_config_records(m);
  seed_alarm_records(m);
  seed_alarm_ex_records(m);
  seed_event_records(m);
}

bool seed_and_pass(Channel& ch) {
  ch.with_model([](Model& m) { seed(m); });
  return false;  // the block store answers
}

// The log: its reply in chunks, every chunk but the last with the reply's whole length
// as parameter, the last with -1.
bool answer_log(Channel& ch, const qvdvr_query_block& block) {
  if (answer_page_log(ch, block)) return true;  // the text form (control_sim.cpp)
  StoreEntry entry;
  bool found = false;
  int32_t chunk = kDefaultLogChunk;
  ch.with_model([&](Model& m) {
    seed(m);
    auto it = m.store.find({kSimKindLog, block.type, block.channel});
    if (it != m.store.end()) {
      entry = it->second;
      found = true;
    }
    get_extra(m, kLogChunkKey, &chunk);
  });
  if (!found) return false;
  qvdvr_channel_cb cb = block.callback;
  void* user = block.user;
  if (!cb) return true;
  Channel* c = &ch;
  const Bytes data = ch.faulted(entry.data);
  const size_t step = chunk > 0 ? static_cast<size_t>(chunk) : (data.empty() ? 1 : data.size());
  const intptr_t total = static_cast<intptr_t>(data.size());
  size_t at = 0;
  do {
    const size_t n = std::min(step, data.size() - at);
    const bool last = at + n >= data.size();
    Bytes piece(data.begin() + static_cast<std::ptrdiff_t>(at), data.begin() + static_cast<std::ptrdiff_t>(at + n));
    const intptr_t param = last ? -1 : total;
    ch.post(0, [c, cb, user, piece, param] {
      static const uint8_t kEmpty = 0;
      c->invoke(cb, piece.empty() ? &kEmpty : piece.data(), static_cast<int32_t>(piece.size()), param, user);
    });
    at += n;
  } while (at < data.size());
  return true;
}

struct Registrar {
  Registrar() {
    register_query_kind(kSimKindLog, [](Channel& ch, const qvdvr_query_block& b, const Bytes&) {
      return answer_log(ch, b);
    });
    register_query_kind(kSimKindChannelNames,
                        [](Channel& ch, const qvdvr_query_block&, const Bytes&) { return seed_and_pass(ch); });
    register_query_kind(kSimKindConfig,
                        [](Channel& ch, const qvdvr_query_block&, const Bytes&) { return seed_and_pass(ch); });
    register_query_kind(kSimKindSysInfo,
                        [](Channel& ch, const qvdvr_query_block&, const Bytes&) { return seed_and_pass(ch); });
    // A setup first gives the device its answers, so that a block it writes is not
    // replaced by a default afterwards.
    register_setup_kind(kSimKindConfig, [](Channel& ch, const qvdvr_setup_block& b, const Bytes& data) {
      return seed_and_pass(ch) || answer_config_record_setup(ch, b, data);
    });
  }
};
Registrar g_registrar;

}  // namespace

Bytes sim_attributes_block(const DeviceConfig& c) {
  Bytes a(32, 0);
  a[0] = static_cast<uint8_t>(version_part(c.software_version, 0));
  a[1] = static_cast<uint8_t>(version_part(c.software_version, 1));
  a[2] = static_cast<uint8_t>(c.channels);
  a[3] = 1;  // one video output
  a[4] = static_cast<uint8_t>(c.alarm_in);
  a[5] = static_cast<uint8_t>(c.alarm_out);
  a[6] = 1;
  a[7] = static_cast<uint8_t>(c.disks);
  a[8] = 2;
  a[9] = 0;
  a[10] = 4;
  a[11] = 1;
  a[12] = static_cast<uint8_t>(c.protocol_version);
  a[13] = static_cast<uint8_t>(c.protocol_version >> 8);
  a[14] = 0;
  a[15] = 1;
  put_u32(a, 18, 0x20261224u);  // build date
  // The 24-bit device code, most significant byte first: the code a reader of bytes
  // 22 to 24 gets is the device's player_code.
  a[22] = static_cast<uint8_t>(c.player_code >> 16);
  a[23] = static_cast<uint8_t>(c.player_code >> 8);
  a[24] = static_cast<uint8_t>(c.player_code);
  a[30] = 0;  // one network card
  return a;
}

Bytes sim_general_block() {
  Bytes b(22, 0);
  const char head[8] = {'Q', 'V', 'G', 'E', 'N', 0, 1, 2};
  std::memcpy(b.data(), head, sizeof head);
  b[8] = 30;  // a 16-bit setting
  b[9] = 0;
  b[10] = 1;
  b[11] = 0;
  b[12] = 2;
  b[13] = 1;
  b[14] = 0x5A;  // kept by the device, not a setting
  b[15] = 8;
  b[16] = 0;
  b[17] = 1;
  b[18] = 5;
  b[19] = 1;
  b[20] = 0xAB;
  b[21] = 0xCD;
  return b;
}

Bytes sim_channel_names(const DeviceConfig& c) {
  const int32_t n = seeded_channels(c);
  Bytes names(static_cast<size_t>(n) * 32, 0);
  for (int32_t i = 0; i < n; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "Camera %02d", i + 1);
    std::memcpy(names.data() + static_cast<size_t>(i) * 32, name, std::strlen(name));
  }
  return names;
}

Bytes sim_binary_log() {
  Bytes log;
  for (const LogEntry& e : kLog) {
    Bytes entry(32, 0);
    put_u32(entry, 0, packed(e.year, e.month, e.day, e.hour, e.minute, e.second));
    entry[4] = static_cast<uint8_t>(e.type);
    entry[5] = static_cast<uint8_t>(e.type >> 8);
    entry[6] = static_cast<uint8_t>(e.data);
    entry[7] = static_cast<uint8_t>(e.data >> 8);
    std::memcpy(entry.data() + 8, e.user, std::min<size_t>(std::strlen(e.user), 8));
    std::memcpy(entry.data() + 16, e.context, 8);
    log.insert(log.end(), entry.begin(), entry.end());
  }
  return log;
}

std::string sim_xml_log() {
  std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<result>\n";
  for (const LogEntry& e : kLog) {
    char line[256];
    std::snprintf(line, sizeof line,
                  "  <log time=\"%04u-%02u-%02u %02u:%02u:%02u\" type=\"%u\" data=\"%u\" username=\"%s\">", e.year,
                  e.month, e.day, e.hour, e.minute, e.second, e.type, e.data, e.user);
    xml += line;
    int used = 8;
    while (used > 1 && e.context[used - 1] == 0) --used;
    for (int i = 0; i < used; ++i) {
      char hex[3];
      std::snprintf(hex, sizeof hex, "%02x", e.context[i]);
      xml += hex;
    }
    xml += "</log>\n";
  }
  xml += "</result>\n";
  return xml;
}

void seed_device_config(DeviceId id) {
  with_device(id, [](Model& m) { seed(m); });
}

void set_log_chunk_size(DeviceId id, int32_t bytes) {
  with_device(id, [&](Model& m) { put_extra(m, kLogChunkKey, bytes); });
}

}  // namespace qvsim
