// Globally unique identifiers.
#ifndef QV_PLATFORM_OS_GUID_H
#define QV_PLATFORM_OS_GUID_H

#include <cstdint>
#include <string>

struct OSGuid {
  uint32_t data1;
  uint16_t data2;
  uint16_t data3;
  uint8_t data4[8];
};

// Fills *guid with a new random identifier; false when guid is null.
bool OSCreateGuid(OSGuid* guid);
// "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx" in lower- or upper-case hexadecimal.
std::string OSGuidToString(const OSGuid& guid, bool upperCase = false);

#endif
