#include "jsonconfig/json_access.h"

#include "core/text_utils.h"         // TruncateUtf8
#include "platform/os_codepage.h"  // OSHostCharBoundary

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

namespace qvjson {

namespace {

// One reader per thread: a CharReader keeps parse state and is not shareable.
// The settings are those of jsoncpp's classic Reader in its default mode, plus the
// nesting bound (the classic Reader's own bound is 1000 and it throws beyond it).
std::unique_ptr<Json::CharReader> MakeReader() {
  Json::CharReaderBuilder builder;
  builder["collectComments"] = false;
  builder["allowComments"] = true;
  builder["allowTrailingCommas"] = false;
  builder["strictRoot"] = false;
  builder["allowDroppedNullPlaceholders"] = false;
  builder["allowNumericKeys"] = false;
  builder["allowSingleQuotes"] = false;
  builder["stackLimit"] = static_cast<int>(kMaxDepth);
  builder["failIfExtra"] = false;
  builder["rejectDupKeys"] = false;
  builder["allowSpecialFloats"] = false;
  builder["skipBom"] = false;
  return std::unique_ptr<Json::CharReader>(builder.newCharReader());
}

Json::CharReader* ThreadReader() {
  thread_local std::unique_ptr<Json::CharReader> reader = MakeReader();
  return reader.get();
}

void AppendQuoted(const char* s, size_t n, std::string* out) {
  static const char kHex[] = "0123456789abcdef";
  out->push_back('"');
  size_t run = 0;  // start of the bytes not yet appended
  for (size_t i = 0; i < n; ++i) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if (c >= 0x20 && c != '"' && c != '\\') continue;
    out->append(s + run, i - run);
    run = i + 1;
    switch (c) {
      case '"': out->append("\\\""); break;
      case '\\': out->append("\\\\"); break;
      case '\b': out->append("\\b"); break;
      case '\f': out->append("\\f"); break;
      case '\n': out->append("\\n"); break;
      case '\r': out->append("\\r"); break;
      case '\t': out->append("\\t"); break;
      default: {
        const char esc[6] = {'\\', 'u', '0', '0', kHex[c >> 4], kHex[c & 0xF]};
        out->append(esc, sizeof esc);
        break;
      }
    }
  }
  out->append(s + run, n - run);
  out->push_back('"');
}

void AppendReal(double d, std::string* out) {
  if (std::isnan(d)) {
    out->append("null");
    return;
  }
  if (std::isinf(d)) {
    out->append(d < 0 ? "-1e+9999" : "1e+9999");
    return;
  }
  char buf[40];
  const auto r = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::general, 17);
  const size_t n = static_cast<size_t>(r.ptr - buf);
  out->append(buf, n);
  if (std::memchr(buf, '.', n) == nullptr && std::memchr(buf, 'e', n) == nullptr) {
    out->append(".0");
  }
}

template <class T>
void AppendInteger(T value, std::string* out) {
  char buf[24];
  const auto r = std::to_chars(buf, buf + sizeof buf, value);
  out->append(buf, static_cast<size_t>(r.ptr - buf));
}

}  // namespace

bool ParseText(const char* begin, const char* end, Json::Value* root) noexcept {
  if (begin == nullptr || end == nullptr || end < begin || root == nullptr) return false;
  try {
    // A failed parse leaves a partial tree behind: parse into a local first.
    Json::Value value;
    if (!ThreadReader()->parse(begin, end, &value, nullptr)) return false;
    *root = std::move(value);
    return true;
  } catch (...) {
    return false;  // nesting beyond the bound, out of memory
  }
}

bool ParseText(const char* text, Json::Value* root) noexcept {
  if (text == nullptr) return false;
  return ParseText(text, text + std::strlen(text), root);
}

Read Member(const Json::Value* object, const char* key, const Json::Value** out) noexcept {
  *out = nullptr;
  if (object == nullptr || object->isNull()) return Read::kMissing;
  if (!object->isObject()) return Read::kRefused;
  const Json::Value* member = object->find(key, key + std::strlen(key));
  if (member == nullptr || member->isNull()) return Read::kMissing;
  *out = member;
  return Read::kValue;
}

Read Element(const Json::Value* array, uint32_t index, const Json::Value** out) noexcept {
  *out = nullptr;
  if (array == nullptr || array->isNull()) return Read::kMissing;
  if (!array->isArray()) return Read::kRefused;
  if (index >= array->size()) return Read::kMissing;
  const Json::Value& element = (*array)[static_cast<Json::ArrayIndex>(index)];
  if (element.isNull()) return Read::kMissing;
  *out = &element;
  return Read::kValue;
}

namespace {

// A 32-bit word of either signedness: integers and reals inside its range (reals
// truncate toward zero; NaN fails both comparisons), booleans as 1 and 0.
template <typename T>
Read ToWord(const Json::Value* v, T* out) noexcept {
  using Limits = std::numeric_limits<T>;
  if (v == nullptr || v->isNull()) {
    *out = 0;
    return Read::kMissing;
  }
  switch (v->type()) {
    case Json::intValue: {
      const Json::LargestInt x = v->asLargestInt();
      if (x < static_cast<Json::LargestInt>(Limits::min()) || x > static_cast<Json::LargestInt>(Limits::max())) {
        return Read::kRefused;
      }
      *out = static_cast<T>(x);
      return Read::kValue;
    }
    case Json::uintValue: {
      const Json::LargestUInt x = v->asLargestUInt();
      if (x > static_cast<Json::LargestUInt>(Limits::max())) return Read::kRefused;
      *out = static_cast<T>(x);
      return Read::kValue;
    }
    case Json::realValue: {
      const double d = v->asDouble();
      if (!(d >= static_cast<double>(Limits::min()) && d <= static_cast<double>(Limits::max()))) return Read::kRefused;
      *out = static_cast<T>(d);
      return Read::kValue;
    }
    case Json::booleanValue:
      *out = v->asBool() ? 1 : 0;
      return Read::kValue;
    default:
      return Read::kRefused;
  }
}

}  // namespace

Read ToInt32(const Json::Value* v, int32_t* out) noexcept { return ToWord(v, out); }

Read ToUInt32(const Json::Value* v, uint32_t* out) noexcept { return ToWord(v, out); }

Read ToAnyWord(const Json::Value* v, uint32_t* out) noexcept {
  int32_t s = 0;
  const Read r = ToInt32(v, &s);
  if (r == Read::kRefused) return ToUInt32(v, out);
  *out = static_cast<uint32_t>(s);
  return r;
}

Read ToReal(const Json::Value* v, double* out) noexcept {
  if (v == nullptr || v->isNull()) {
    *out = 0.0;
    return Read::kMissing;
  }
  switch (v->type()) {
    case Json::intValue:
      *out = static_cast<double>(v->asLargestInt());
      return Read::kValue;
    case Json::uintValue:
      *out = static_cast<double>(v->asLargestUInt());
      return Read::kValue;
    case Json::realValue:
      *out = v->asDouble();
      return Read::kValue;
    case Json::booleanValue:
      *out = v->asBool() ? 1.0 : 0.0;
      return Read::kValue;
    default:
      return Read::kRefused;
  }
}

Read ToText(const Json::Value* v, const char** begin, size_t* length) noexcept {
  if (v == nullptr || v->isNull()) {
    *begin = "";
    *length = 0;
    return Read::kMissing;
  }
  switch (v->type()) {
    case Json::stringValue: {
      const char* b = nullptr;
      const char* e = nullptr;
      if (!v->getString(&b, &e) || b == nullptr) {
        *begin = "";
        *length = 0;
        return Read::kValue;
      }
      const size_t n = static_cast<size_t>(e - b);
      const void* nul = std::memchr(b, '\0', n);
      *begin = b;
      *length = nul ? static_cast<size_t>(static_cast<const char*>(nul) - b) : n;
      return Read::kValue;
    }
    case Json::booleanValue:
      *begin = v->asBool() ? "true" : "false";
      *length = std::strlen(*begin);
      return Read::kValue;
    default:
      return Read::kRefused;
  }
}

bool CopyText(const char* text, size_t length, char* dst, size_t bound, TextFit fit) noexcept {
  if (dst == nullptr || bound == 0) return false;
  if (text == nullptr) length = 0;
  if (length <= bound - 1) {
    if (length > 0) std::memcpy(dst, text, length);
    dst[length] = '\0';
    return true;
  }
  if (fit == TextFit::kReject) return false;
  // Record texts are the host's bytes: the cut drops a character of the host code
  // page that it would split, and everything after it. A UTF-8 host (or one whose
  // code page has no converter) gets the UTF-8 rule of the core text tools.
  size_t n = bound - 1;
  std::memcpy(dst, text, n);
  dst[n] = '\0';
  size_t boundary = n;
  if (!OSHostCodePageIsUtf8() && OSHostCharBoundary(text, n, &boundary)) {
    std::memset(dst + boundary, 0, n - boundary);
  } else if (n <= static_cast<size_t>(std::numeric_limits<int>::max())) {
    TruncateUtf8(dst, static_cast<int>(n));  // bound is a field size: far below INT_MAX
  }
  return true;
}

void AppendCompact(const Json::Value& value, std::string* out) {
  switch (value.type()) {
    case Json::nullValue:
      out->append("null");
      return;
    case Json::intValue:
      AppendInteger(value.asLargestInt(), out);
      return;
    case Json::uintValue:
      AppendInteger(value.asLargestUInt(), out);
      return;
    case Json::realValue:
      AppendReal(value.asDouble(), out);
      return;
    case Json::stringValue: {
      const char* b = nullptr;
      const char* e = nullptr;
      if (value.getString(&b, &e) && b != nullptr) {
        AppendQuoted(b, static_cast<size_t>(e - b), out);
      } else {
        out->append("\"\"");
      }
      return;
    }
    case Json::booleanValue:
      out->append(value.asBool() ? "true" : "false");
      return;
    case Json::arrayValue: {
      out->push_back('[');
      const Json::ArrayIndex n = value.size();
      for (Json::ArrayIndex i = 0; i < n; ++i) {
        if (i != 0) out->push_back(',');
        AppendCompact(value[i], out);  // a hole reads as null
      }
      out->push_back(']');
      return;
    }
    case Json::objectValue: {
      // jsoncpp keeps members ordered by the bytes of their names.
      out->push_back('{');
      bool first = true;
      for (auto it = value.begin(); it != value.end(); ++it) {
        if (!first) out->push_back(',');
        first = false;
        const char* end = nullptr;
        const char* name = it.memberName(&end);
        AppendQuoted(name, name ? static_cast<size_t>(end - name) : 0, out);
        out->push_back(':');
        AppendCompact(*it, out);
      }
      out->push_back('}');
      return;
    }
  }
}

std::string WriteCompact(const Json::Value& value) {
  std::string text;
  AppendCompact(value, &text);
  text.push_back('\n');
  return text;
}

}  // namespace qvjson
