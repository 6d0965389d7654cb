// Device replies through every configuration codec: arbitrary text is parsed into
// each record between guard bytes, the record is built back, and a record of
// arbitrary bytes is built. Nothing may be written outside the record or the
// buffer, a failed Parse must leave the record as it was, and a built text must be
// compact JSON that reads back into the same text for the two-way codecs of the
// device-switch family.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "jsonconfig/codec_kit.h"
#include "jsonconfig/codecs_iva.h"
#include "jsonconfig/codecs_switches.h"

namespace {

constexpr size_t kGuard = 64;
constexpr unsigned char kGuardByte = 0xA5;
constexpr int kFrameBuffer = 16384;

void Check(bool ok) {
  if (!ok) std::abort();
}

bool InFamily(const qvjson::ConfigEntry* e) {
  const qvjson::ConfigTable t = qvjson::SwitchesConfigs();
  for (size_t i = 0; i < t.count; ++i) {
    if (t.entries[i] == e) return true;
  }
  return false;
}

// Build with guards around the caller's buffer; returns the text or "".
std::string GuardedBuild(const qvjson::RecordCodec& c, const void* record) {
  std::vector<char> out(kGuard + kFrameBuffer + kGuard, static_cast<char>(kGuardByte));
  const int built = qvjson::BuildRecord(c, record, c.record_size, out.data() + kGuard, kFrameBuffer);
  for (size_t i = 0; i < kGuard; ++i) {
    Check(static_cast<unsigned char>(out[i]) == kGuardByte);
    Check(static_cast<unsigned char>(out[kGuard + kFrameBuffer + i]) == kGuardByte);
  }
  if (!built) {
    for (size_t i = kGuard; i < kGuard + kFrameBuffer; ++i) Check(static_cast<unsigned char>(out[i]) == kGuardByte);
    return std::string();
  }
  const char* text = out.data() + kGuard;
  const size_t n = strnlen(text, kFrameBuffer);
  Check(n > 0 && n < static_cast<size_t>(kFrameBuffer) && text[n - 1] == '\n');
  return std::string(text, n);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::vector<const qvjson::ConfigEntry*> all = [] {
    std::vector<const qvjson::ConfigEntry*> v = qvjson::AllConfigs();
    const qvjson::ConfigTable twins = qvjson::IvaTwinConfigs();
    v.insert(v.end(), twins.entries, twins.entries + twins.count);
    return v;
  }();
  const std::string reply(reinterpret_cast<const char*>(data), size);  // read up to its first NUL
  // The login counts of the codecs that count by the call's device: 0 to 39 channels.
  qvjson::LoginCounts counts;
  counts.channels = size > 0 ? data[0] % 40 : 4;
  counts.alarm_inputs = counts.channels;
  qvjson::ScopedLoginCounts scope(counts);

  // The ATM alarm areas' repeated-point removal on a record of arbitrary bytes.
  {
    std::vector<unsigned char> area(kGuard + sizeof(QVNET_IVA_ATM_ALARM_AREA) + kGuard, kGuardByte);
    unsigned char* rec = area.data() + kGuard;
    for (size_t i = 0; i < sizeof(QVNET_IVA_ATM_ALARM_AREA); ++i) rec[i] = size > 0 ? data[(i * 7) % size] : 0;
    QVNET_IVA_ATM_ALARM_AREA copy;
    std::memcpy(&copy, rec, sizeof copy);
    int16_t counts_before[QVNET_IVA_ATM_ALARM_AREA_NUM];
    for (int a = 0; a < QVNET_IVA_ATM_ALARM_AREA_NUM; ++a) counts_before[a] = copy.detectArea[a].pointNum;
    qvjson::RemoveRepeatedPoints(&copy);
    std::memcpy(rec, &copy, sizeof copy);
    for (size_t i = 0; i < kGuard; ++i) {
      Check(area[i] == kGuardByte);
      Check(area[kGuard + sizeof(QVNET_IVA_ATM_ALARM_AREA) + i] == kGuardByte);
    }
    for (int32_t a = 0; a < copy.alarmAreaNum && a < QVNET_IVA_ATM_ALARM_AREA_NUM; ++a) {
      const QVNET_IVA_POLYGON& p = copy.detectArea[a];
      const int32_t n = p.pointNum < QVNET_IVA_POLYGON_MAX_POINTS ? p.pointNum : QVNET_IVA_POLYGON_MAX_POINTS;
      Check(p.pointNum <= counts_before[a]);
      if (counts_before[a] > QVNET_IVA_POLYGON_MAX_POINTS) continue;  // beyond the record: only bounded
      for (int32_t k = 0; k + 1 < n; ++k) Check(p.point[k] != p.point[k + 1]);
    }
  }

  for (const qvjson::ConfigEntry* e : all) {
    const qvjson::RecordCodec& c = *e->codec;

    // Parse between guards.
    std::vector<unsigned char> area(kGuard + c.record_size + kGuard, kGuardByte);
    unsigned char* record = area.data() + kGuard;
    for (size_t i = 0; i < c.record_size; ++i) record[i] = static_cast<unsigned char>(size > 0 ? data[i % size] : 0);
    const std::vector<unsigned char> before(record, record + c.record_size);
    const int parsed = qvjson::ParseRecord(c, reply.c_str(), record, c.record_size);
    for (size_t i = 0; i < kGuard; ++i) {
      Check(area[i] == kGuardByte);
      Check(area[kGuard + c.record_size + i] == kGuardByte);
    }
    if (!parsed) Check(std::memcmp(record, before.data(), c.record_size) == 0);

    if (!(c.ops & qvjson::kBuildDir)) continue;

    // Build from an exact-size copy of the parsed record (an over-read trips ASan).
    std::unique_ptr<unsigned char[]> exact(new unsigned char[c.record_size]);
    std::memcpy(exact.get(), record, c.record_size);
    const std::string text = GuardedBuild(c, exact.get());

    // Two-way codecs of this family read their own text back to the same text.
    if (!text.empty() && (c.ops & qvjson::kParseDir) && InFamily(e)) {
      std::unique_ptr<unsigned char[]> again(new unsigned char[c.record_size]);
      std::memcpy(again.get(), exact.get(), c.record_size);
      Check(qvjson::ParseRecord(c, text.c_str(), again.get(), c.record_size) == 1);
      Check(GuardedBuild(c, again.get()) == text);
    }
  }
  return 0;
}
