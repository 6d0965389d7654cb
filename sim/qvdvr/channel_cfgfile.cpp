// Configuration files of the stand-in devices: the export the playback channel hands
// on (record-file word 16) and the upload channel (chan_upload). The device's state
// lives in its model's free room, so a reset clears it with the device.
#include <cstdio>

#include "common/byte_fields.h"
#include "engine/qvdvr.h"
#include "qvdvr/cfgfile_sim_core.h"
#include "qvdvr/qvdvr_cfgfile_sim.h"
#include "qvdvr/sim_core.h"

namespace qvsim {

namespace {

constexpr const char kExportPlan[] = "cfgfile.export_plan";
constexpr const char kImportPlan[] = "cfgfile.import_plan";
constexpr const char kUploads[] = "cfgfile.uploads";
constexpr const char kExports[] = "cfgfile.exports";
constexpr uint32_t kGeneratedSize = 3000;

using qvbytes::append_u32;
using qvbytes::load_u32;
using qvbytes::put_u16;
using qvbytes::put_u32;

std::string file_key(uint32_t kind) { return "cfgfile.file." + std::to_string(kind); }

// Under sim_mutex().
Bytes file_of(const Model& m, uint32_t kind) {
  auto it = m.extra.find(file_key(kind));
  if (it != m.extra.end()) return it->second;
  std::string text;
  char line[64];
  for (uint32_t i = 0; text.size() < kGeneratedSize; ++i) {
    std::snprintf(line, sizeof line, "[%s] kind=%u key%u=value%u\n", m.cfg.serial.c_str(), kind, i, i * 7);
    text += line;
  }
  text.resize(kGeneratedSize);
  return Bytes(text.begin(), text.end());
}

class ConfigExportChannel : public ChannelHandler {
 public:
  bool open(Channel& ch, void* block) override {
    qvdvr_config_export_block b;
    std::memcpy(&b, block, sizeof b);
    if (!b.callback) return false;
    ConfigExportPlan plan;
    Bytes file;
    bool found = ch.with_model([&](Model& m) {
      get_extra(m, kExportPlan, &plan);
      file = file_of(m, b.kind);
      append_u32(m.extra[kExports], b.kind);
    });
    if (!found) return false;
    if (plan.silent) return true;
    Channel* c = &ch;
    const qvdvr_channel_cb cb = b.callback;
    void* user = b.user;
    if (plan.refuse) {
      ch.post(1, [c, cb, user, plan] { end(*c, cb, user, 0, plan.end_without_status); });
      return true;
    }
    ch.post(1, [c, cb, user, plan] { end(*c, cb, user, 1, plan.end_without_status); });
    const uint32_t chunk = plan.chunk == 0 || plan.chunk > 1024 ? 1024 : plan.chunk;
    const uint32_t total = static_cast<uint32_t>(file.size());
    int32_t delay = 1;
    uint32_t index = 0;
    for (uint32_t at = 0; at < total || (total == 0 && index == 0); at += chunk, ++index) {
      const uint32_t n = std::min(chunk, total - at);
      Bytes packet(std::max<int32_t>(plan.packet_length, 0), 0);
      Bytes full(QVDVR_CONFIG_EXPORT_PACKET, 0);
      put_u32(full, 0, total);
      int32_t number = 0;
      if (plan.file_number_count > 0)
        number = plan.file_numbers[std::min<int32_t>(static_cast<int32_t>(index), plan.file_number_count - 1)];
      put_u16(full, 6, static_cast<uint16_t>(number));
      put_u32(full, 48, plan.data_length_word != 0 ? plan.data_length_word : n);
      if (n > 0) std::memcpy(full.data() + 52, file.data() + at, n);
      std::memcpy(packet.data(), full.data(), std::min(packet.size(), full.size()));
      delay += plan.pace_ms;
      ch.post(delay, [c, cb, user, packet] {
        c->invoke(cb, packet.data(), static_cast<int32_t>(packet.size()), 0, user);
      });
      if (total == 0) break;
    }
    if (!plan.no_end) ch.post(delay + plan.pace_ms, [c, cb, user] { end(*c, cb, user, 2, false); });
    return true;
  }

 private:
  static void end(Channel& c, qvdvr_channel_cb cb, void* user, uint32_t status, bool without_status) {
    uint32_t word = status;
    c.invoke(cb, nullptr, -1, without_status ? 0 : reinterpret_cast<intptr_t>(&word), user);
  }
};

class UploadChannel : public ChannelHandler {
 public:
  bool open(Channel& ch, void* block) override {
    if (!copy_block(block, &b_, "upload")) return false;
    if (!b_.callback) return false;
    bool found = ch.with_model([&](Model& m) {
      plan_ = ConfigImportPlan();
      get_extra(m, kImportPlan, &plan_);
      Bytes& rec = m.extra[kUploads];
      const size_t n = strnlen(b_.path, sizeof b_.path);
      rec.insert(rec.end(), b_.path, b_.path + n);
      rec.push_back(0);
      append_u32(rec, b_.kind);
      append_u32(rec, b_.size);
      append_u32(rec, b_.form);
    });
    if (!found) return false;
    if (plan_.silent) return true;
    Channel* c = &ch;
    const intptr_t answer = plan_.refuse ? 2 : 1;
    const auto cb = b_.callback;
    void* user = b_.user;
    ch.post(1, [c, cb, user, answer] { c->invoke(cb, nullptr, 0, answer, user); });
    return true;
  }

  int32_t control(Channel& ch, int32_t command, void*) override {
    if (command != 0 || plan_.refuse || plan_.silent) return 0;
    // The device reads the file the block names (the stand-in shares the caller's disk).
    Bytes data;
    const bool readable = read_upload_file(b_, &data);
    Channel* c = &ch;
    const auto cb = b_.callback;
    void* user = b_.user;
    if (!readable || plan_.fail_content) {
      ch.post(1, [c, cb, user] { c->invoke(cb, nullptr, 0, 4, user); });
      return 1;
    }
    const uint32_t total = static_cast<uint32_t>(data.size());
    const uint32_t chunk = plan_.chunk == 0 ? 1024 : plan_.chunk;
    int32_t delay = 1;
    for (uint32_t sent = 0; sent < total;) {
      sent = std::min(total, sent + chunk);
      delay += plan_.pace_ms;
      ch.post(delay, [c, cb, user, total, sent] {
        c->invoke(cb, reinterpret_cast<const void*>(static_cast<uintptr_t>(total)), static_cast<int32_t>(sent), 0,
                  user);
      });
    }
    const uint32_t kind = b_.kind;
    ch.post(delay + plan_.pace_ms, [c, cb, user, kind, data] {
      c->with_model([&](Model& m) { m.extra[file_key(kind)] = data; });
      c->invoke(cb, nullptr, 0, 3, user);
    });
    return 1;
  }

 private:
  qvdvr_upload_block b_{};
  ConfigImportPlan plan_;
};

}  // namespace

bool read_upload_file(const qvdvr_upload_block& block, Bytes* out) {
  out->clear();
  const std::string path = qvbytes::field_text(block.path, sizeof block.path);
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  uint8_t buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out->insert(out->end(), buf, buf + n);
  const bool read = std::ferror(f) == 0;
  std::fclose(f);
  return read;
}

std::unique_ptr<ChannelHandler> make_config_upload_handler() {
  return std::unique_ptr<ChannelHandler>(new UploadChannel());
}

bool is_config_export_block(const void* block) {
  if (block == nullptr) return false;
  qvdvr_config_export_block b;
  std::memcpy(&b, block, sizeof b);
  return b.record_file[0] == QVDVR_CONFIG_EXPORT_WORD && b.record_file[1] == 0 && b.one == 1;
}

std::unique_ptr<ChannelHandler> make_config_export_handler() {
  return std::unique_ptr<ChannelHandler>(new ConfigExportChannel());
}

void set_config_export_plan(DeviceId id, const ConfigExportPlan& plan) {
  std::lock_guard<std::mutex> lk(sim_mutex());
  if (Model* m = find_model(id)) put_extra(*m, kExportPlan, plan);
}

void set_config_import_plan(DeviceId id, const ConfigImportPlan& plan) {
  std::lock_guard<std::mutex> lk(sim_mutex());
  if (Model* m = find_model(id)) put_extra(*m, kImportPlan, plan);
}

void set_config_file(DeviceId id, uint32_t kind, const Bytes& data) {
  std::lock_guard<std::mutex> lk(sim_mutex());
  if (Model* m = find_model(id)) m->extra[file_key(kind)] = data;
}

Bytes config_file(DeviceId id, uint32_t kind) {
  return with_device(id, [&](Model& m) { return file_of(m, kind); });
}

std::vector<ConfigUploadRecord> config_uploads(DeviceId id) {
  std::lock_guard<std::mutex> lk(sim_mutex());
  std::vector<ConfigUploadRecord> out;
  Model* m = find_model(id);
  if (!m) return out;
  const Bytes& rec = m->extra[kUploads];
  size_t at = 0;
  while (at < rec.size()) {
    ConfigUploadRecord r;
    const size_t n = strnlen(reinterpret_cast<const char*>(rec.data() + at), rec.size() - at);
    r.path.assign(reinterpret_cast<const char*>(rec.data() + at), n);
    at += n + 1;
    if (at + 12 > rec.size()) break;
    r.kind = load_u32(rec.data() + at);
    r.size = load_u32(rec.data() + at + 4);
    r.form = load_u32(rec.data() + at + 8);
    at += 12;
    out.push_back(r);
  }
  return out;
}

std::vector<uint32_t> config_exports(DeviceId id) {
  std::lock_guard<std::mutex> lk(sim_mutex());
  std::vector<uint32_t> out;
  Model* m = find_model(id);
  if (!m) return out;
  const Bytes& rec = m->extra[kExports];
  for (size_t at = 0; at + 4 <= rec.size(); at += 4) out.push_back(load_u32(rec.data() + at));
  return out;
}

}  // namespace qvsim
