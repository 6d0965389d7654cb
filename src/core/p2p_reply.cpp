#include "core/p2p_reply.h"

#include <arpa/inet.h>

#include <cstring>
#include <string>

#include "jsonconfig/json_access.h"

bool ParseUpnpReply(const char* reply, size_t size, char (&address)[kUpnpAddressSize], uint16_t* port) {
  std::memset(address, 0, sizeof(address));
  if (reply == nullptr || port == nullptr) return false;
  const size_t length = strnlen(reply, size);
  if (length == 0) return false;
  Json::Value root;
  // The shared reader of device replies: bounded nesting, never throws.
  if (!qvjson::ParseText(reply, reply + length, &root) || !root.isObject()) return false;
  const Json::Value& wan = root["wanport"];
  const Json::Value& ip = root["ip4address"];
  // isInt: an integral value within 32 bits (a larger one, integer or real, would make
  // the conversion throw).
  if (!wan.isInt() || !ip.isString()) return false;
  const int value = wan.asInt();
  if (value < 1 || value > 65535) return false;
  const std::string text = ip.asString();
  in_addr parsed{};
  if (text.size() >= sizeof(address) || inet_pton(AF_INET, text.c_str(), &parsed) != 1) return false;
  std::memcpy(address, text.data(), text.size());
  *port = static_cast<uint16_t>(value);
  return true;
}
