// Build: the host's record as compact JSON text, row by row, keys in byte order.
#include <cstring>
#include <memory>
#include <string>

#include "core/text_utils.h"
#include "jsonconfig/codec_kit.h"
#include "jsonconfig/codec_record.h"

namespace qvjson {

using namespace kit;

namespace {

int BuildRows(const Field* rows, uint16_t count, const uint8_t* base, Json::Value* object);
int BuildArray(const Field& f, const uint8_t* at, const uint8_t* owner, uint32_t outer, RowState* state,
               Json::Value* out);

int BuildScalar(const Field& f, const uint8_t* at, Json::Value* out) {
  if (IsReal(f.ctype)) {
    const double d = LoadReal(at, f.ctype);
    *out = f.write == Num::kBool ? Json::Value(d != 0.0) : Json::Value(d);
    return 1;
  }
  const int64_t v = LoadInteger(at, f.ctype);
  switch (f.write) {
    case Num::kInt:
      *out = Json::Value(static_cast<Json::Int>(static_cast<int32_t>(static_cast<uint32_t>(v))));
      return 1;
    case Num::kUInt:
      *out = Json::Value(static_cast<Json::UInt>(static_cast<uint32_t>(v)));
      return 1;
    case Num::kReal:
      *out = Json::Value(static_cast<double>(v));
      return 1;
    case Num::kBool:
      *out = Json::Value(v != 0);
      return 1;
    case Num::kAny32:  // a read mode only: a row never writes with it
      break;
  }
  return -1;
}

int BuildTextField(const Field& f, const uint8_t* at, Json::Value* out) {
  const char* s = reinterpret_cast<const char*>(at);
  const void* nul = std::memchr(s, '\0', f.text_size);
  const size_t n = nul ? static_cast<size_t>(static_cast<const char*>(nul) - s) : f.text_size;
  if (f.text_flags & kTextHostCodePage) {
    // At most 2 * size + 1 bytes of whole UTF-8 characters (the converter never
    // ends inside a character).
    std::string utf8(2 * static_cast<size_t>(f.text_size) + 2, '\0');
    const int got = n == 0 ? 0 : AnsiToUtf8(s, static_cast<int>(n), &utf8[0], static_cast<int>(utf8.size()));
    utf8.resize(got > 0 ? static_cast<size_t>(got) : 0);
    *out = Json::Value(utf8);
    return 1;
  }
  *out = Json::Value(s, s + n);
  return 1;
}

int BuildBitList(const Field& f, const uint8_t* at, Json::Value* out) {
  const uint32_t words = f.bit_words == 0 ? 1u : f.bit_words;
  uint32_t mask[8] = {};
  std::memcpy(mask, at, 4 * words);
  Json::Value list(Json::arrayValue);
  for (uint32_t bit = 0; bit < 32 * words; ++bit) {
    if (!(mask[bit / 32] & (1u << (bit % 32)))) continue;
    if (f.names == nullptr) {
      list.append(Json::Value(static_cast<Json::Int>(bit)));
      continue;
    }
    const int64_t index = static_cast<int64_t>(bit) - f.names->first_value;
    if (index < 0 || index >= f.names->count || f.names->names[index] == nullptr) return -1;
    list.append(Json::Value(f.names->names[index]));
  }
  if (list.empty()) return 0;
  *out = std::move(list);
  return 1;
}

int BuildEnum(const Field& f, const uint8_t* at, Json::Value* out) {
  if (f.names == nullptr) return -1;
  const int64_t index = LoadInteger(at, f.ctype) - f.names->first_value;
  if (index < 0 || index >= f.names->count || f.names->names[index] == nullptr) return -1;
  *out = Json::Value(f.names->names[index]);
  return 1;
}

int BuildValueOf(const Field& f, Shape shape, const uint8_t* at, const uint8_t* owner, uint32_t index,
                 Json::Value* out) {
  switch (shape) {
    case Shape::kScalar:
      return BuildScalar(f, at, out);
    case Shape::kText:
      return BuildTextField(f, at, out);
    case Shape::kEnum:
      return BuildEnum(f, at, out);
    case Shape::kObject: {
      if (f.flagged && LoadInteger(owner + f.select_offset, f.select_ctype) == 0) {
        *out = Json::Value(Json::nullValue);  // the record has none: null
        return 1;
      }
      Json::Value child(Json::objectValue);
      const int written = BuildRows(f.sub, f.sub_count, at, &child);
      if (written <= 0) return written;
      *out = std::move(child);
      return 1;
    }
    case Shape::kSwitch: {
      const Variant* c = FindVariant(f, owner);
      if (c == nullptr) return 0;
      Json::Value child(Json::objectValue);
      const int written = BuildRows(c->rows, c->count, at, &child);
      if (written <= 0) return written;
      *out = std::move(child);
      return 1;
    }
    case Shape::kBitList:
      return BuildBitList(f, at, out);
    case Shape::kArray: {
      if (f.sub == nullptr) return -1;
      const Field& inner = f.sub[0];
      RowState unused;
      return BuildArray(inner, at + inner.offset, owner, index, &unused, out);
    }
    case Shape::kCustom:
      return f.custom_build == nullptr ? 0 : f.custom_build(at, owner, out);
  }
  return -1;
}

int BuildArray(const Field& f, const uint8_t* at, const uint8_t* owner, uint32_t outer, RowState* state,
               Json::Value* out) {
  const uint32_t limit = ArrayLimit(f, owner, outer, *state);
  state->previous = limit;
  Json::Value array(Json::arrayValue);
  bool any = false;
  for (uint32_t i = 0; i < limit; ++i) {
    if (f.gate != nullptr && !f.gate(owner, i)) continue;
    Json::Value element;
    const int w = BuildValueOf(f, f.elem, at + static_cast<size_t>(i) * f.stride, owner, i, &element);
    if (w < 0) return -1;
    if (w == 0) continue;
    array[static_cast<Json::ArrayIndex>(i)] = std::move(element);  // earlier holes read as null
    any = true;
  }
  if (!any) return 0;
  *out = std::move(array);
  return 1;
}

int BuildRows(const Field* rows, uint16_t count, const uint8_t* base, Json::Value* object) {
  RowState state;
  int written = 0;
  for (uint16_t k = 0; k < count; ++k) {
    const Field& r = rows[k];
    if (!(r.dir & kBuildDir)) continue;
    Json::Value v;
    const uint8_t* at = base + r.offset;
    const int w = r.shape == Shape::kArray ? BuildArray(r, at, base, 0, &state, &v)
                                           : BuildValueOf(r, r.shape, at, base, 0, &v);
    if (w < 0) return -1;
    if (w == 0) continue;
    (*object)[r.build_key ? r.build_key : r.key] = std::move(v);
    ++written;
  }
  return written;
}

}  // namespace

int BuildValue(const RecordCodec& codec, const void* record, size_t record_size, Json::Value* root) noexcept {
  if (record == nullptr || root == nullptr || !(codec.ops & kBuildDir) || record_size != codec.record_size) {
    return 0;
  }
  try {
    const uint8_t* base = static_cast<const uint8_t*>(record);
    std::unique_ptr<RecordCopy> copy;
    if (codec.before_build != nullptr) {
      copy.reset(new RecordCopy(record, record_size));
      codec.before_build(copy->data());
      base = copy->data();
    }
    Json::Value object(Json::objectValue);
    if (BuildRows(codec.fields, codec.field_count, base, &object) < 0) return 0;
    if (codec.after_build != nullptr && !codec.after_build(base, &object)) return 0;
    *root = std::move(object);
    return 1;
  } catch (...) {
    return 0;
  }
}

int BuildText(const RecordCodec& codec, const void* record, size_t record_size, std::string* text) noexcept {
  if (text == nullptr) return 0;
  try {
    Json::Value root;
    if (!BuildValue(codec, record, record_size, &root)) return 0;
    std::string out;
    AppendCompact(root, &out);
    out.push_back('\n');
    *text = std::move(out);
    return 1;
  } catch (...) {
    return 0;
  }
}

int BuildRecord(const RecordCodec& codec, const void* record, size_t record_size, char* buffer,
                int length) noexcept {
  if (record == nullptr || buffer == nullptr || length < 1) return 0;
  std::string text;
  if (!BuildText(codec, record, record_size, &text)) return 0;
  if (static_cast<size_t>(length) <= text.size()) return 0;
  std::memcpy(buffer, text.c_str(), text.size() + 1);
  return 1;
}

}  // namespace qvjson
