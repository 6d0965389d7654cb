// Search reply packets, WS-Discovery probes and ProbeMatch answers.
#include "control/device_search_codec.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "config/record_kit.h"
#include "platform/os_guid.h"
#include "platform/os_net.h"

namespace qvsearch {

namespace {

using reckit::GetU16;
using reckit::GetU32;

constexpr const char kAddressMarker[] = "XAddrs>http://";
constexpr const char kNameScope[] = "onvif://www.onvif.org/name/";
constexpr const char kUuidMarker[] = "urn:uuid:";
constexpr const char kDefaultName[] = "Onvif Dev";

}  // namespace

bool ReadSearchReplyShape(const uint8_t* packet, size_t length, SearchReplyShape* shape) {
  if (packet == nullptr || length < kSearchReplyHeader) return false;
  shape->extension = packet[2];
  shape->body = GetU32(packet + 4);
  shape->total = kSearchReplyHeader + static_cast<uint64_t>(shape->body) + shape->extension;
  return true;
}

bool DecodeSearchReply(const uint8_t* packet, size_t length, uint16_t senderPort, QVNET_DEVICE_NET_INFO* out) {
  SearchReplyShape shape;
  if (!ReadSearchReplyShape(packet, length, &shape) || packet[0] != kSearchReplyType) return false;
  if (shape.total != length) return false;
  const uint8_t* body = packet + kSearchReplyHeader;
  const uint8_t* ext = body + shape.body;
  const uint32_t e = shape.extension;
  // MAC (17 bytes into a 40-byte field).
  if (e >= 17) std::memcpy(out->szMac, ext, 17);
  // Type text (16) and serial (32) stand one after the other at 96..143, as in the
  // extension's bytes 17..64: a shorter extension fills them as one run.
  if (e >= 18) {
    const uint32_t run = std::min<uint32_t>(e, 65) - 17;
    std::memcpy(reinterpret_cast<char*>(out) + offsetof(QVNET_DEVICE_NET_INFO, szDevType), ext + 17, run);
  }
  out->nDeviceType = packet[8];
  const uint8_t flags = packet[20];
  if (senderPort == kFlagPort) {
    out->byFlag1 = (flags & 1) != 0 ? 1 : 0;
    out->byFlag2 = flags == 2 ? 1 : 0;
  }
  if (shape.body >= kNetBlockMin && packet[16] == 2) {
    OSInetNtoa(GetU32(body + 24), out->szIP);
    OSInetNtoa(GetU32(body + 28), out->szSubmask);
    OSInetNtoa(GetU32(body + 32), out->szGateway);
    out->nPort = GetU16(body + 66);
  }
  return true;
}

std::string NewMessageId() {
  OSGuid g;
  std::memset(&g, 0, sizeof g);
  OSCreateGuid(&g);
  char text[40];
  std::snprintf(text, sizeof text, "%08x-%04x-%04x-%02x%02x-%02x%02x%02x%02x%02x%02x", g.data1, g.data2, g.data3,
                g.data4[0], g.data4[1], g.data4[2], g.data4[3], g.data4[4], g.data4[5], g.data4[6], g.data4[7]);
  return text;
}

std::string BuildProbe(const std::string& messageId, int which) {
  const bool device = which == 1;
  std::string s;
  s.reserve(1000);
  s += "<?xml version=\"1.0\" encoding=\"utf-8\"?>";
  s += "<Envelope xmlns=\"http://www.w3.org/2003/05/soap-envelope\" ";
  s += device ? "xmlns:tds=\"http://www.onvif.org/ver10/device/wsdl\">"
              : "xmlns:dn=\"http://www.onvif.org/ver10/network/wsdl\">";
  s += "<Header>";
  s += "<wsa:MessageID xmlns:wsa=\"http://schemas.xmlsoap.org/ws/2004/08/addressing\">uuid:" + messageId +
       "</wsa:MessageID>";
  s += "<wsa:To xmlns:wsa=\"http://schemas.xmlsoap.org/ws/2004/08/addressing\">"
       "urn:schemas-xmlsoap-org:ws:2005:04:discovery</wsa:To>";
  s += "<wsa:Action xmlns:wsa=\"http://schemas.xmlsoap.org/ws/2004/08/addressing\">"
       "http://schemas.xmlsoap.org/ws/2005/04/discovery/Probe</wsa:Action>";
  s += "</Header><Body>";
  s += "<Probe xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
       "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
       "xmlns=\"http://schemas.xmlsoap.org/ws/2005/04/discovery\">";
  s += device ? "<Types>tds:Device</Types>" : "<Types>dn:NetworkVideoTransmitter</Types>";
  s += "<Scopes /></Probe></Body></Envelope>";
  return s;
}

bool ParseProbeMatch(const char* data, size_t length, QVNET_ONVIF_DEVICE_INFO* out) {
  if (data == nullptr) return false;
  const std::string text(data, length);
  // Address: the host of the first http service address, cut at its port or path.
  const size_t marker = text.find(kAddressMarker);
  if (marker == std::string::npos) return false;
  const size_t from = marker + sizeof kAddressMarker - 1;
  const size_t end = text.find("</", from);
  if (end == std::string::npos) return false;
  std::string host = text.substr(from, std::min<size_t>(end - from, 16));
  size_t cut = host.find(':');
  if (cut == std::string::npos) cut = host.find('/');
  if (cut == std::string::npos) return false;
  host.resize(std::min<size_t>(cut, sizeof out->szIP - 1));
  std::memcpy(out->szIP, host.data(), host.size());
  // Name: the name scope's value, up to the next "<", cut at " onvif".
  const size_t scope = text.find(kNameScope);
  if (scope != std::string::npos && scope > 0) {
    const size_t nameFrom = scope + sizeof kNameScope - 1;
    const size_t lt = text.find('<', nameFrom);
    std::string name = text.substr(nameFrom, lt == std::string::npos ? std::string::npos : lt - nameFrom);
    const size_t onvif = name.find(" onvif");
    if (onvif != std::string::npos && onvif > 0) name.resize(onvif);
    // 16 characters fill the field; byte 144 (0) ends them.
    std::memcpy(out->szName, name.data(), std::min<size_t>(name.size(), sizeof out->szName));
  } else {
    std::memcpy(out->szName, kDefaultName, sizeof kDefaultName);
  }
  const size_t uuid = text.find(kUuidMarker);
  if (uuid != std::string::npos) {
    const size_t uuidFrom = uuid + sizeof kUuidMarker - 1;
    const size_t lt = text.find('<', uuidFrom);
    const size_t n = (lt == std::string::npos ? text.size() : lt) - uuidFrom;
    std::memcpy(out->szUUID, text.data() + uuidFrom, std::min<size_t>(n, sizeof out->szUUID - 1));
  }
  out->byOnvif = 1;
  return true;
}

}  // namespace qvsearch
