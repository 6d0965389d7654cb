// ProbeMatch answers of cameras: any text. The record's texts stay inside their fields.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "control/device_search_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  QVNET_ONVIF_DEVICE_INFO r;
  std::memset(&r, 0, sizeof r);
  if (!qvsearch::ParseProbeMatch(text.data(), text.size(), &r)) return 0;
  if (r.byOnvif != 1 || r.szIP[15] != 0 || r.szUUID[111] != 0) abort();
  if (r.reserved1[0] != 0) abort();  // byte 144 ends a name of 16 characters
  return 0;
}
