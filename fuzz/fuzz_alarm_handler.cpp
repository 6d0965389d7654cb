// Device bytes through the alarm-handler decoder of both layouts and every kind's
// flag count, then encoded back into a body of exactly its size: nothing may read
// past the input or write past the body.
#include <cstdint>
#include <cstring>
#include <vector>

#include "config/alarm_handler.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const uint8_t selector = data[0];
  std::vector<uint8_t> block(data + 1, data + size);  // exactly the input's length
  const alarmh::Layout layout = selector & 1 ? alarmh::Layout::kLarge : alarmh::Layout::kSmall;
  const alarmh::Kind kind{243u + (selector >> 1) % 18u, selector & 2 ? 32u : 16u, (selector & 4) != 0};
  // The head sizes of the blocks in front of a body: 0, 4, 8, 12 and 136 bytes.
  static const size_t kHeads[] = {0, 4, 8, 12, 136};
  const size_t head = kHeads[(selector >> 3) % 5];
  QVNET_ALARM_HANDLER h;
  std::memset(&h, 0, sizeof h);
  const uint8_t* body = block.size() > head ? block.data() + head : nullptr;
  if (!alarmh::DecodeHandler(body, block.size() > head ? block.size() - head : 0, layout, kind, &h)) return 0;
  std::vector<uint8_t> out(alarmh::BodySize(layout));
  alarmh::EncodeHandler(h, layout, kind, out.data());
  uint32_t mask = 0;
  alarmh::GetActionFlags(out.data(), layout, &mask);
  if ((mask & ~alarmh::kActionMask) != 0) __builtin_trap();
  return 0;
}
