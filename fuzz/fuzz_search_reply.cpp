// Search reply packets (0xB3) as a device sends them: any bytes, any sender port.
// The record keeps its fields terminated and the decoder never reads past the packet.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "control/device_search_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const uint16_t port = (data[0] & 1) != 0 ? 6061 : 6062;
  // An exact-size copy, so that a read past the end is caught.
  std::vector<uint8_t> packet(data + 1, data + size);
  QVNET_DEVICE_NET_INFO r;
  std::memset(&r, 0, sizeof r);
  const bool ok = qvsearch::DecodeSearchReply(packet.empty() ? nullptr : packet.data(), packet.size(), port, &r);
  if (!ok) {
    const uint8_t* p = reinterpret_cast<const uint8_t*>(&r);
    for (size_t i = 0; i < sizeof r; ++i)
      if (p[i] != 0) abort();  // a packet not taken writes nothing
    return 0;
  }
  if (r.szIP[15] != 0 || r.szSubmask[15] != 0 || r.szGateway[15] != 0 || r.szMac[39] != 0) abort();
  if (r.byRegistered != 0 || r.byOnvif != 0) abort();
  return 0;
}
