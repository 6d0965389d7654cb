// The device-state callback's conversion of framed replies, for every type it handles:
// whatever the head and the text say, it reads only the reply's bytes and writes only
// inside the caller's buffer, and reports a length within it.
#include <cstdint>
#include <cstring>
#include <vector>

#include "config/dev_state_parse.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const int32_t kTypes[] = {1, 2, 3, 5, 6, 7, 12, 23};
  if (size < 4 || size > 8192) return 0;
  DevStateReplyTarget t;
  t.type = kTypes[data[0] % 8];
  t.size = static_cast<uint32_t>(data[1]) * 2 + (data[2] & 1);
  t.channelCount = data[3] % 40;
  t.alarmInCount = data[3] / 6;
  const intptr_t param = data[2] >> 4;
  // Exact heap copies, so that a read or write past either is seen.
  std::vector<uint8_t> reply(data + 4, data + size);
  std::vector<uint8_t> buffer(t.size == 0 ? 1 : t.size, 0);
  t.buffer = buffer.data();
  uint32_t retLen = 0;
  if (ConvertDevStateReply(t, reply.empty() ? nullptr : reply.data(), static_cast<int32_t>(reply.size()), param,
                           &retLen) &&
      retLen > t.size)
    __builtin_trap();
  return 0;
}
