#include "qvdvr/sim_json.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace qvsim {
namespace js {

namespace {

constexpr int kMaxDepth = 64;

class Parser {
 public:
  explicit Parser(const std::string& t) : p_(t.data()), end_(t.data() + t.size()) {}

  bool document(Value* out) {
    ws();
    if (!value(out, 0)) return false;
    ws();
    return p_ == end_;
  }

 private:
  void ws() {
    while (p_ < end_ && (*p_ == ' ' || *p_ == '\t' || *p_ == '\n' || *p_ == '\r')) ++p_;
  }
  bool literal(const char* word) {
    size_t n = std::strlen(word);
    if (static_cast<size_t>(end_ - p_) < n || std::memcmp(p_, word, n) != 0) return false;
    p_ += n;
    return true;
  }
  bool value(Value* out, int depth) {
    if (depth > kMaxDepth || p_ >= end_) return false;
    switch (*p_) {
      case '{': return object(out, depth + 1);
      case '[': return array(out, depth + 1);
      case '"': out->kind = Value::kString; return string(&out->s);
      case 't': out->kind = Value::kBool; out->b = true; return literal("true");
      case 'f': out->kind = Value::kBool; out->b = false; return literal("false");
      case 'n': out->kind = Value::kNull; return literal("null");
      default: return number(out);
    }
  }
  bool object(Value* out, int depth) {
    out->kind = Value::kObject;
    ++p_;
    ws();
    if (p_ < end_ && *p_ == '}') {
      ++p_;
      return true;
    }
    for (;;) {
      ws();
      std::string key;
      if (p_ >= end_ || *p_ != '"' || !string(&key)) return false;
      ws();
      if (p_ >= end_ || *p_ != ':') return false;
      ++p_;
      ws();
      Value v;
      if (!value(&v, depth)) return false;
      out->o[key] = std::move(v);
      ws();
      if (p_ >= end_) return false;
      if (*p_ == ',') {
        ++p_;
        continue;
      }
      if (*p_ == '}') {
        ++p_;
        return true;
      }
      return false;
    }
  }
  bool array(Value* out, int depth) {
    out->kind = Value::kArray;
    ++p_;
    ws();
    if (p_ < end_ && *p_ == ']') {
      ++p_;
      return true;
    }
    for (;;) {
      ws();
      Value v;
      if (!value(&v, depth)) return false;
      out->a.push_back(std::move(v));
      ws();
      if (p_ >= end_) return false;
      if (*p_ == ',') {
        ++p_;
        continue;
      }
      if (*p_ == ']') {
        ++p_;
        return true;
      }
      return false;
    }
  }
  static void utf8(uint32_t cp, std::string* out) {
    if (cp < 0x80) {
      out->push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
      out->push_back(static_cast<char>(0xC0 | (cp >> 6)));
      out->push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
      out->push_back(static_cast<char>(0xE0 | (cp >> 12)));
      out->push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out->push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
      out->push_back(static_cast<char>(0xF0 | (cp >> 18)));
      out->push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
      out->push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out->push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
  }
  bool hex4(uint32_t* out) {
    if (end_ - p_ < 4) return false;
    uint32_t v = 0;
    for (int k = 0; k < 4; ++k) {
      char c = *p_++;
      v <<= 4;
      if (c >= '0' && c <= '9') v |= static_cast<uint32_t>(c - '0');
      else if (c >= 'a' && c <= 'f') v |= static_cast<uint32_t>(c - 'a' + 10);
      else if (c >= 'A' && c <= 'F') v |= static_cast<uint32_t>(c - 'A' + 10);
      else return false;
    }
    *out = v;
    return true;
  }
  bool string(std::string* out) {
    ++p_;  // the opening quote
    while (p_ < end_) {
      unsigned char c = static_cast<unsigned char>(*p_++);
      if (c == '"') return true;
      if (c < 0x20) return false;
      if (c != '\\') {
        out->push_back(static_cast<char>(c));
        continue;
      }
      if (p_ >= end_) return false;
      char e = *p_++;
      switch (e) {
        case '"': out->push_back('"'); break;
        case '\\': out->push_back('\\'); break;
        case '/': out->push_back('/'); break;
        case 'b': out->push_back('\b'); break;
        case 'f': out->push_back('\f'); break;
        case 'n': out->push_back('\n'); break;
        case 'r': out->push_back('\r'); break;
        case 't': out->push_back('\t'); break;
        case 'u': {
          uint32_t cp;
          if (!hex4(&cp)) return false;
          if (cp >= 0xD800 && cp < 0xDC00) {
            uint32_t lo;
            if (end_ - p_ < 2 || p_[0] != '\\' || p_[1] != 'u') return false;
            p_ += 2;
            if (!hex4(&lo) || lo < 0xDC00 || lo >= 0xE000) return false;
            cp = 0x10000 + ((cp - 0xD800) << 10) + (lo - 0xDC00);
          } else if (cp >= 0xDC00 && cp < 0xE000) {
            return false;
          }
          utf8(cp, out);
          break;
        }
        default: return false;
      }
    }
    return false;
  }
  bool number(Value* out) {
    const char* start = p_;
    if (p_ < end_ && *p_ == '-') ++p_;
    if (p_ >= end_ || *p_ < '0' || *p_ > '9') return false;
    if (*p_ == '0') {
      ++p_;
    } else {
      while (p_ < end_ && *p_ >= '0' && *p_ <= '9') ++p_;
    }
    bool integral = true;
    if (p_ < end_ && *p_ == '.') {
      integral = false;
      ++p_;
      if (p_ >= end_ || *p_ < '0' || *p_ > '9') return false;
      while (p_ < end_ && *p_ >= '0' && *p_ <= '9') ++p_;
    }
    if (p_ < end_ && (*p_ == 'e' || *p_ == 'E')) {
      integral = false;
      ++p_;
      if (p_ < end_ && (*p_ == '+' || *p_ == '-')) ++p_;
      if (p_ >= end_ || *p_ < '0' || *p_ > '9') return false;
      while (p_ < end_ && *p_ >= '0' && *p_ <= '9') ++p_;
    }
    std::string digits(start, p_);
    if (integral) {
      errno = 0;
      char* stop = nullptr;
      long long v = std::strtoll(digits.c_str(), &stop, 10);
      if (errno == 0 && stop && *stop == '\0') {
        out->kind = Value::kInt;
        out->i = v;
        return true;
      }
    }
    out->kind = Value::kReal;
    out->d = std::strtod(digits.c_str(), nullptr);
    return true;
  }

  const char* p_;
  const char* end_;
};

void quoted(const std::string& s, std::string* out) {
  static const char kHex[] = "0123456789abcdef";
  out->push_back('"');
  for (unsigned char c : s) {
    switch (c) {
      case '"': *out += "\\\""; break;
      case '\\': *out += "\\\\"; break;
      case '\b': *out += "\\b"; break;
      case '\f': *out += "\\f"; break;
      case '\n': *out += "\\n"; break;
      case '\r': *out += "\\r"; break;
      case '\t': *out += "\\t"; break;
      default:
        if (c < 0x20) {
          *out += "\\u00";
          out->push_back(kHex[c >> 4]);
          out->push_back(kHex[c & 0xF]);
        } else {
          out->push_back(static_cast<char>(c));
        }
    }
  }
  out->push_back('"');
}

void write_to(const Value& v, std::string* out) {
  switch (v.kind) {
    case Value::kNull: *out += "null"; break;
    case Value::kBool: *out += v.b ? "true" : "false"; break;
    case Value::kInt: *out += std::to_string(v.i); break;
    case Value::kReal: {
      if (!std::isfinite(v.d)) {
        *out += "null";
        break;
      }
      char buf[40];
      std::snprintf(buf, sizeof buf, "%.17g", v.d);
      *out += buf;
      if (!std::strpbrk(buf, ".eE")) *out += ".0";
      break;
    }
    case Value::kString: quoted(v.s, out); break;
    case Value::kArray: {
      out->push_back('[');
      for (size_t k = 0; k < v.a.size(); ++k) {
        if (k) out->push_back(',');
        write_to(v.a[k], out);
      }
      out->push_back(']');
      break;
    }
    case Value::kObject: {
      out->push_back('{');
      bool first = true;
      for (const auto& kv : v.o) {
        if (!first) out->push_back(',');
        first = false;
        quoted(kv.first, out);
        out->push_back(':');
        write_to(kv.second, out);
      }
      out->push_back('}');
      break;
    }
  }
}

}  // namespace

const Value* Value::get(const std::string& key) const {
  if (kind != kObject) return nullptr;
  auto it = o.find(key);
  return it == o.end() ? nullptr : &it->second;
}

bool Value::get_int(const std::string& key, int64_t* out) const {
  const Value* v = get(key);
  if (!v) return false;
  if (v->kind == kInt) {
    *out = v->i;
    return true;
  }
  if (v->kind == kReal && std::floor(v->d) == v->d && std::fabs(v->d) < 9.0e18) {
    *out = static_cast<int64_t>(v->d);
    return true;
  }
  return false;
}

bool Value::get_string(const std::string& key, std::string* out) const {
  const Value* v = get(key);
  if (!v || v->kind != kString) return false;
  *out = v->s;
  return true;
}

bool parse(const std::string& text, Value* out) {
  Value v;
  Parser p(text);
  if (!p.document(&v)) return false;
  *out = std::move(v);
  return true;
}

std::string write(const Value& v) {
  std::string out;
  write_to(v, &out);
  return out;
}

}  // namespace js
}  // namespace qvsim
