#include "qvdvr/sim_json.h"

#include <cmath>
#include <limits>

namespace qvsim {
namespace js {

namespace {

constexpr int kMaxDepth = 64;

}  // namespace

const Value* get(const Value& v, const std::string& key) {
  if (!v.is_object()) return nullptr;
  auto it = v.find(key);
  return it == v.end() ? nullptr : &*it;
}

bool get_int(const Value& v, const std::string& key, int64_t* out) {
  const Value* m = get(v, key);
  if (!m) return false;
  if (m->is_number_unsigned()) {
    const uint64_t u = m->get<uint64_t>();
    if (u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return false;
    *out = static_cast<int64_t>(u);
    return true;
  }
  if (m->is_number_integer()) {
    *out = m->get<int64_t>();
    return true;
  }
  if (m->is_number_float()) {
    const double d = m->get<double>();
    if (std::floor(d) == d && std::fabs(d) < 9.0e18) {
      *out = static_cast<int64_t>(d);
      return true;
    }
  }
  return false;
}

bool get_string(const Value& v, const std::string& key, std::string* out) {
  const Value* m = get(v, key);
  if (!m || !m->is_string()) return false;
  *out = m->get<std::string>();
  return true;
}

bool parse(const std::string& text, Value* out) {
  // The parser takes a NUL byte for the end of the text and skips a byte-order mark;
  // a request text holds neither.
  if (text.find('\0') != std::string::npos || text.compare(0, 3, "\xEF\xBB\xBF") == 0) return false;
  bool too_deep = false;
  // depth counts the containers around a value (or, for a member name, around its
  // value); what lies deeper is dropped as it is read and the text refused.
  auto limit = [&too_deep](int depth, Value::parse_event_t event, Value& parsed) {
    if (depth > kMaxDepth) {
      too_deep = true;
      return false;
    }
    // An integer beyond the signed 64-bit range is a real, as it is to the device.
    if (event == Value::parse_event_t::value && parsed.is_number_unsigned() &&
        parsed.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
      parsed = static_cast<double>(parsed.get<uint64_t>());
    }
    return true;
  };
  Value v = Value::parse(text, limit, /*allow_exceptions=*/false);
  if (too_deep || v.is_discarded()) return false;
  *out = std::move(v);
  return true;
}

std::string write(const Value& v) {
  // Parsed strings are valid UTF-8; anything else is written with replacement
  // characters rather than thrown.
  return v.dump(-1, ' ', false, Value::error_handler_t::replace);
}

}  // namespace js
}  // namespace qvsim
