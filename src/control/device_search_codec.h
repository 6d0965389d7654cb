// The wire forms of device discovery: the search reply packet (0xB3) a device sends
// in answer to the engine's broadcast search, the WS-Discovery probe envelopes and the
// ProbeMatch answers of cameras. Pure functions over untrusted bytes.
#ifndef QV_CONTROL_DEVICE_SEARCH_CODEC_H
#define QV_CONTROL_DEVICE_SEARCH_CODEC_H

#include <cstddef>
#include <cstdint>
#include <string>

#include "qvnetsdk.h"

namespace qvsearch {

constexpr uint8_t kSearchReplyType = 0xB3;
constexpr size_t kSearchReplyHeader = 32;
constexpr size_t kNetBlockMin = 88;
constexpr size_t kDeviceBlockSize = 164;
constexpr uint16_t kFlagPort = 6061;

// Body length B and extension length E of a search reply whose header is there;
// false when it is shorter than the header. The packet's whole length 32 + B + E,
// computed without wrapping.
struct SearchReplyShape {
  uint32_t body = 0;
  uint32_t extension = 0;
  uint64_t total = 0;
};
bool ReadSearchReplyShape(const uint8_t* packet, size_t length, SearchReplyShape* shape);

// Decodes a search reply into *out (which the caller zeroed): false when it is not
// one (wrong type, short header, length other than 32 + B + E). senderPort is the
// sender's UDP port in host order.
bool DecodeSearchReply(const uint8_t* packet, size_t length, uint16_t senderPort, QVNET_DEVICE_NET_INFO* out);

// A probe's message id from a new GUID, lower-case "%08x-%04x-...".
std::string NewMessageId();
// Probe 1 (tds:Device) or probe 2 (dn:NetworkVideoTransmitter).
std::string BuildProbe(const std::string& messageId, int which);

// Fills *out (zeroed by the caller) from a ProbeMatch datagram: false when it holds no
// usable service address.
bool ParseProbeMatch(const char* text, size_t length, QVNET_ONVIF_DEVICE_INFO* out);

}  // namespace qvsearch

#endif  // QV_CONTROL_DEVICE_SEARCH_CODEC_H
