#include "platform/os_guid.h"

#include <uuid/uuid.h>

#include <cstdio>

bool OSCreateGuid(OSGuid* guid) {
  if (guid == nullptr) return false;
  uuid_t raw;
  uuid_generate_random(raw);
  // The bytes in the usual reading order: data1, data2 and data3 big-endian.
  guid->data1 = (static_cast<uint32_t>(raw[0]) << 24) | (static_cast<uint32_t>(raw[1]) << 16) |
                (static_cast<uint32_t>(raw[2]) << 8) | raw[3];
  guid->data2 = static_cast<uint16_t>((raw[4] << 8) | raw[5]);
  guid->data3 = static_cast<uint16_t>((raw[6] << 8) | raw[7]);
  for (int i = 0; i < 8; ++i) guid->data4[i] = raw[8 + i];
  return true;
}

std::string OSGuidToString(const OSGuid& g, bool upperCase) {
  char text[40];
  const char* format = upperCase ? "%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X"
                                 : "%08x-%04x-%04x-%02x%02x-%02x%02x%02x%02x%02x%02x";
  std::snprintf(text, sizeof(text), format, g.data1, g.data2, g.data3, g.data4[0], g.data4[1], g.data4[2],
                g.data4[3], g.data4[4], g.data4[5], g.data4[6], g.data4[7]);
  return text;
}
