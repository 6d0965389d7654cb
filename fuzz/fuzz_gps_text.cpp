// The GPS report parser on any text and length.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "alarm/gps_subscribe.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<uint8_t> text(data, data + size);  // exactly the bytes, no terminator
  QVNET_GPS_INFO info;
  const bool ok = ParseGpsReport(text.empty() ? nullptr : text.data(), static_cast<int32_t>(text.size()), &info);
  if (ok && (info.bField6 > 1 || info.bField7 > 1 || info.nReserved2 != 0 || info.nReserved3 != 0)) abort();
  if (size > 0 && ParseGpsReport(text.data(), -1, &info)) abort();
  return 0;
}
