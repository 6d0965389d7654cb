#include "core/p2p_reply.h"

#include <arpa/inet.h>
#include <json/json.h>

#include <cstring>
#include <exception>
#include <memory>
#include <string>

bool ParseUpnpReply(const char* reply, size_t size, char (&address)[kUpnpAddressSize], uint16_t* port) {
  std::memset(address, 0, sizeof(address));
  if (reply == nullptr || port == nullptr) return false;
  const size_t length = strnlen(reply, size);
  if (length == 0) return false;
  Json::CharReaderBuilder builder;
  builder["collectComments"] = false;
  builder["stackLimit"] = 32;
  std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  Json::Value root;
  std::string errors;
  // Nesting past the reader's limit is refused with an exception, not a result.
  try {
    if (!reader->parse(reply, reply + length, &root, &errors) || !root.isObject()) return false;
  } catch (const std::exception&) {
    return false;
  }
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
