// The custom rows several families share: seconds of the day and nine reals.
#include "jsonconfig/codec_custom_rows.h"

#include <cstring>

#include "jsonconfig/codec_record.h"

namespace qvjson {

using kit::StoreReal;

bool ParseDaySeconds(const Json::Value* member, void* field, void* /*owner*/) {
  int32_t seconds = 0;
  if (ToInt32(member, &seconds) == Read::kRefused) return false;
  const int32_t hms[3] = {seconds / 3600, (seconds % 3600) / 60, seconds % 60};
  std::memcpy(field, hms, sizeof hms);
  return true;
}

int BuildDaySeconds(const void* field, const void* /*owner*/, Json::Value* out) {
  int32_t hms[3];
  std::memcpy(hms, field, sizeof hms);
  // 32-bit arithmetic that wraps instead of overflowing.
  const uint32_t total = static_cast<uint32_t>(hms[0]) * 3600u + static_cast<uint32_t>(hms[1]) * 60u +
                         static_cast<uint32_t>(hms[2]);
  *out = Json::Value(static_cast<Json::Int>(static_cast<int32_t>(total)));
  return 1;
}

bool ParseNineReals(const Json::Value* member, void* field, void* /*owner*/) {
  float values[9];
  if (member != nullptr && member->isArray()) {
    for (uint32_t k = 0; k < 9; ++k) {
      const Json::Value* e = nullptr;
      Element(member, k, &e);
      double d = 0.0;
      if (ToReal(e, &d) == Read::kRefused || !StoreReal(reinterpret_cast<uint8_t*>(&values[k]), CType::kF32, d)) {
        return false;
      }
    }
  } else {
    double d = 0.0;
    float one = 0.0f;
    if (ToReal(member, &d) == Read::kRefused || !StoreReal(reinterpret_cast<uint8_t*>(&one), CType::kF32, d)) {
      return false;
    }
    for (float& v : values) v = one;
  }
  std::memcpy(field, values, sizeof values);
  return true;
}

int BuildNineReals(const void* field, const void* /*owner*/, Json::Value* out) {
  float values[9];
  std::memcpy(values, field, sizeof values);
  Json::Value array(Json::arrayValue);
  for (uint32_t k = 0; k < 9; ++k) array[k] = Json::Value(static_cast<double>(values[k]));
  *out = std::move(array);
  return 1;
}

}  // namespace qvjson
