// The array limits and switch cases of the codec kit.
#include "jsonconfig/codec_record.h"

#include "jsonconfig/codec_login_counts.h"

namespace qvjson {
namespace kit {

uint32_t ArrayLimit(const Field& f, const uint8_t* owner, uint32_t outer, const RowState& state) {
  switch (f.count.mode) {
    case Count::kCapacity:
    case Count::kUntilNull:
      return f.capacity;
    case Count::kPrevious:
      return state.previous < f.capacity ? state.previous : f.capacity;
    case Count::kLoginChannels: {
      const int32_t n = CurrentLoginCounts().channels;
      if (n <= 0) return 0;
      return static_cast<uint32_t>(n) < f.capacity ? static_cast<uint32_t>(n) : f.capacity;
    }
    case Count::kField:
    case Count::kPresent:
    case Count::kTaken: {
      const uint8_t* p = owner + f.count.offset + static_cast<size_t>(f.count.index_stride) * outer;
      const int64_t n = LoadInteger(p, f.count.ctype);
      if (n <= 0) return 0;
      return n < f.capacity ? static_cast<uint32_t>(n) : f.capacity;
    }
  }
  return 0;
}

const Variant* FindVariant(const Field& f, const uint8_t* owner) {
  const int64_t selector = LoadInteger(owner + f.select_offset, f.select_ctype);
  for (uint16_t i = 0; i < f.variant_count; ++i) {
    if (f.variants[i].value == selector) return &f.variants[i];
  }
  return nullptr;
}

}  // namespace kit
}  // namespace qvjson
