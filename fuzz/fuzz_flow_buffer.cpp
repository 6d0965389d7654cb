// The stream flow buffer under any sequence of writes, reads, consumes, resets and
// pause reasons, checked against a model of its contents: reads give the bytes in the
// order written, the size matches, a write is refused only when it cannot fit, and the
// pause callback's last word always tells whether any reason holds the source.
#include <cstdint>
#include <deque>
#include <vector>

#include "media/stream_flow_buffer.h"

namespace {

struct Log {
  int last = -1;  // -1: no call yet
  static int32_t Call(uint8_t flag, void* user) {
    static_cast<Log*>(user)->last = flag;
    return 1;
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Log log;
  StreamFlowBuffer buffer(&Log::Call, &log);
  std::deque<uint8_t> model;
  uint8_t next = 0;
  std::vector<uint8_t> chunk, out;
  for (size_t i = 0; i + 1 < size; i += 2) {
    const uint8_t op = data[i], arg = data[i + 1];
    switch (op % 7) {
      case 0:
      case 1: {  // write up to 2 MiB
        const int32_t len = (op % 7 == 0) ? arg * 8192 : arg;
        chunk.resize(static_cast<size_t>(len));
        uint8_t v = next;
        for (auto& b : chunk) b = v++;
        const int64_t before = static_cast<int64_t>(model.size());
        const bool ok = buffer.Write(chunk.empty() ? nullptr : chunk.data(), len);
        if (ok) {
          if (len < 1 || before + len > StreamFlowBuffer::kCapacity) __builtin_trap();
          model.insert(model.end(), chunk.begin(), chunk.end());
          next = v;
        } else if (len >= 1 && before + len < StreamFlowBuffer::kCapacity && buffer.HasStorage()) {
          // Refused although it fits once compacted: never.
          __builtin_trap();
        }
        break;
      }
      case 2: {  // read and consume up to 255 KiB
        const int32_t want = (arg + 1) * 1024;
        out.resize(static_cast<size_t>(want));
        const int32_t n = buffer.Read(out.data(), want);
        if (n < 0 || n > want || static_cast<size_t>(n) > model.size()) __builtin_trap();
        for (int32_t k = 0; k < n; ++k)
          if (out[static_cast<size_t>(k)] != model[static_cast<size_t>(k)]) __builtin_trap();
        const int32_t take = (arg & 1) ? n : n / 2;
        buffer.Consume(take);
        model.erase(model.begin(), model.begin() + take);
        break;
      }
      case 3:
        buffer.Reset();
        model.clear();
        break;
      case 4: buffer.SetPause(1u << (arg % 3)); break;
      case 5: buffer.ClearPause(1u << (arg % 3)); break;
      default: buffer.RecheckHighMark(); break;
    }
    if (buffer.GetDataSize() != static_cast<int32_t>(model.size())) __builtin_trap();
    const uint32_t mask = buffer.GetPauseMask();
    if (log.last == -1 ? mask != 0 : (mask != 0) != (log.last == 1)) __builtin_trap();
  }
  return 0;
}
