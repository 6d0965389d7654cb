// The descriptor check: a codec's table held to its record.
#include <cstring>
#include <string>

#include "jsonconfig/codec_kit.h"
#include "jsonconfig/codec_record.h"

namespace qvjson {

using namespace kit;

namespace {

class Checker {
 public:
  Checker(uint64_t record_size, std::string* problem) : m_size(record_size), m_problem(problem) {}

  bool Rows(const Field* rows, uint16_t count, uint64_t base, const std::string& path) {
    if (count > 0 && rows == nullptr) return Fail(path, "member rows missing");
    for (uint16_t k = 0; k < count; ++k) {
      const Field& r = rows[k];
      if (r.key == nullptr || r.key[0] == '\0') return Fail(path, "a row without a key");
      const std::string here = path + "." + r.key;
      if (r.dir == 0) return Fail(here, "travels in no direction");
      if (r.dir & kBuildDir) {
        const char* key = r.build_key ? r.build_key : r.key;
        for (uint16_t j = 0; j < k; ++j) {
          const Field& o = rows[j];
          if ((o.dir & kBuildDir) && std::strcmp(o.build_key ? o.build_key : o.key, key) == 0) {
            return Fail(here, "Build key written twice");
          }
        }
      }
      const uint64_t at = base + r.offset;
      const bool ok = r.shape == Shape::kArray ? Array(r, at, base, 1, here) : Value(r, r.shape, at, base, 1, here);
      if (!ok) return false;
    }
    return true;
  }

 private:
  bool Fail(const std::string& path, const char* what) {
    if (m_problem) *m_problem = path + ": " + what;
    return false;
  }
  bool Inside(uint64_t at, uint64_t size) const { return at + size <= m_size; }

  bool Value(const Field& f, Shape shape, uint64_t at, uint64_t owner, uint32_t outer_cap, const std::string& path) {
    switch (shape) {
      case Shape::kScalar:
        if (f.write == Num::kAny32) return Fail(path, "kAny32 is a read mode");
        if (!Inside(at, CTypeSize(f.ctype))) return Fail(path, "field outside the record");
        return true;
      case Shape::kEnum:
        if (IsReal(f.ctype)) return Fail(path, "enum on a real field");
        if (f.names == nullptr || f.names->count == 0 || f.names->names == nullptr) return Fail(path, "enum without names");
        if (!Inside(at, CTypeSize(f.ctype))) return Fail(path, "field outside the record");
        return true;
      case Shape::kText:
        if (f.text_size == 0 || f.text_bound == 0 || f.text_bound > f.text_size) return Fail(path, "text bound not within 1..size");
        if (!Inside(at, f.text_size)) return Fail(path, "text outside the record");
        return true;
      case Shape::kObject:
        if (f.flagged && !Inside(owner + f.select_offset, CTypeSize(f.select_ctype))) {
          return Fail(path, "presence flag outside the record");
        }
        return Rows(f.sub, f.sub_count, at, path);
      case Shape::kSwitch:
        if (f.variants == nullptr || f.variant_count == 0) return Fail(path, "switch without cases");
        if (IsReal(f.select_ctype) || !Inside(owner + f.select_offset, CTypeSize(f.select_ctype))) {
          return Fail(path, "selector outside the record");
        }
        for (uint16_t i = 0; i < f.variant_count; ++i) {
          if (!Rows(f.variants[i].rows, f.variants[i].count, at, path)) return false;
        }
        return true;
      case Shape::kBitList:
        if (f.bit_words == 0 || f.bit_words > 8 || f.capacity == 0) return Fail(path, "bit list without words or capacity");
        if (!Inside(at, 4u * f.bit_words)) return Fail(path, "mask outside the record");
        return true;
      case Shape::kArray: {
        if (f.sub == nullptr || f.sub_count != 1 || f.sub[0].shape != Shape::kArray) {
          return Fail(path, "array of arrays without its inner array row");
        }
        return Array(f.sub[0], at + f.sub[0].offset, owner, outer_cap, path + "[]");
      }
      case Shape::kCustom:
        if (f.custom_parse == nullptr && f.custom_build == nullptr) return Fail(path, "custom row without functions");
        if (!Inside(at, 0)) return Fail(path, "field outside the record");
        return true;
    }
    return Fail(path, "unknown shape");
  }

  bool Array(const Field& f, uint64_t at, uint64_t owner, uint32_t outer_cap, const std::string& path) {
    if (f.capacity == 0 || f.stride == 0) return Fail(path, "array without capacity or stride");
    if (f.elem == Shape::kScalar || f.elem == Shape::kEnum) {
      if (CTypeSize(f.ctype) > f.stride) return Fail(path, "elements overlap");
    } else if (f.elem == Shape::kText) {
      if (f.text_size > f.stride) return Fail(path, "elements overlap");
    }
    if (f.count.mode == Count::kField || f.count.mode == Count::kPresent || f.count.mode == Count::kTaken) {
      if (IsReal(f.count.ctype)) return Fail(path, "count field is a real");
      const uint64_t last = owner + f.count.offset + uint64_t(f.count.index_stride) * (outer_cap - 1);
      if (!Inside(last, CTypeSize(f.count.ctype))) return Fail(path, "count field outside the record");
    }
    const uint64_t last = at + uint64_t(f.stride) * (f.capacity - 1);
    // The element's own check covers its extent; the inner array of an array of
    // arrays counts by this array's index.
    return Value(f, f.elem, last, owner, f.capacity, path + "[]");
  }

  uint64_t m_size;
  std::string* m_problem;
};

}  // namespace

bool CheckCodec(const RecordCodec& codec, std::string* problem) {
  const std::string name = codec.name ? codec.name : "codec";
  if (codec.record_size == 0) {
    if (problem) *problem = name + ": record size 0";
    return false;
  }
  if (codec.ops == 0) {
    if (problem) *problem = name + ": offers neither Parse nor Build";
    return false;
  }
  Checker checker(codec.record_size, problem);
  return checker.Rows(codec.fields, codec.field_count, 0, name);
}

}  // namespace qvjson
