// Custom rows shared by several families, with the macros that fill them from a
// structure's field.
//
//   QVJ_DAY_SECONDS(T, hour, key)  three int32 from T::hour as one number of seconds
//   QVJ_NINE_REALS(T, f)           float T::f[9] as an array of nine reals (or one number)
#ifndef QV_JSONCONFIG_CODEC_CUSTOM_ROWS_H
#define QV_JSONCONFIG_CODEC_CUSTOM_ROWS_H

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "jsonconfig/codec_rows.h"
#include "jsonconfig/json_access.h"

namespace qvjson {

// Seconds of the day: the member is one integer of seconds; the field is three
// int32 (hour, minute, second) from the row's offset. Parse splits with signed
// division truncating toward zero (-1 gives 0:00:-1); Build joins them as
// hour * 3600 + minute * 60 + second in 32-bit arithmetic, unclamped.
bool ParseDaySeconds(const Json::Value* member, void* field, void* owner);
int BuildDaySeconds(const void* field, const void* owner, Json::Value* out);
// Nine reals: the field is float[9]. Parse takes an array (element k into entry k,
// missing elements 0.0) or a single number, which all nine entries receive; Build
// writes the array of nine reals.
bool ParseNineReals(const Json::Value* member, void* field, void* owner);
int BuildNineReals(const void* field, const void* owner, Json::Value* out);

template <class T>
constexpr uint32_t NineRealsAt(uint32_t offset) {
  static_assert(std::is_same<std::remove_cv_t<T>, float[9]>::value, "a nine-reals row needs a float[9]");
  return offset;
}

}  // namespace qvjson

#define QVJ_DAY_SECONDS(T, hour, key)                                                                   \
  ::qvjson::MakeCustomBothWays(key, static_cast<uint32_t>(offsetof(T, hour)), &::qvjson::ParseDaySeconds, \
                               &::qvjson::BuildDaySeconds)
#define QVJ_NINE_REALS(T, f)                                                                             \
  ::qvjson::MakeCustomBothWays(#f, ::qvjson::NineRealsAt<decltype(T::f)>(static_cast<uint32_t>(offsetof(T, f))), \
                               &::qvjson::ParseNineReals, &::qvjson::BuildNineReals)

#endif  // QV_JSONCONFIG_CODEC_CUSTOM_ROWS_H
