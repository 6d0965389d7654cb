// The device's talk encoding list (system information subtype 10): whatever its count
// byte and length say, the parser reads only the entries the reply holds.
#include <cstdint>
#include <vector>

#include "media/talk.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 4096) return 0;
  // An exact heap copy, so a read past the reply is seen.
  std::vector<uint8_t> reply(data, data + size);
  const TalkEncodingList list =
      ParseTalkEncodingList(reply.empty() ? nullptr : reply.data(), static_cast<uint32_t>(reply.size()));
  if (list.usable && (size < 32 || list.entries > (size - 32) / 72)) __builtin_trap();
  if (!list.usable && list.entries != 0) __builtin_trap();
  return 0;
}
