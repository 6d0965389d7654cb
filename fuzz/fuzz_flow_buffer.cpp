// The stream flow buffer under any sequence of writes, reads, consumes, resets and
// pause reasons, checked against a model of its contents: reads give the bytes in the
// order written, the size matches, a write is refused only when it cannot fit, and the
// pause callback's last word always tells whether any reason holds the source.
#include <cstdint>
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

// The byte at a position of the stream written so far: misplaced bytes show.
inline uint8_t StreamByte(uint64_t at) { return static_cast<uint8_t>((at * 2654435761u) >> 24); }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Log log;
  StreamFlowBuffer buffer(&Log::Call, &log);
  // The model: the buffered bytes are the stream positions [head, head + held).
  uint64_t head = 0, held = 0;
  std::vector<uint8_t> chunk, out;
  for (size_t i = 0; i + 1 < size; i += 2) {
    const uint8_t op = data[i], arg = data[i + 1];
    switch (op % 7) {
      case 0:
      case 1: {  // write up to 255 KiB, or a few bytes
        const int32_t len = (op % 7 == 0) ? arg * 1024 : arg;
        chunk.resize(static_cast<size_t>(len));
        for (int32_t k = 0; k < len; ++k) chunk[static_cast<size_t>(k)] = StreamByte(head + held + static_cast<uint64_t>(k));
        const bool ok = buffer.Write(chunk.empty() ? nullptr : chunk.data(), len);
        const int64_t after = static_cast<int64_t>(held) + len;
        if (ok) {
          if (len < 1 || after > StreamFlowBuffer::kCapacity) __builtin_trap();
          held += static_cast<uint64_t>(len);
        } else if (len >= 1 && after < StreamFlowBuffer::kCapacity && buffer.HasStorage()) {
          __builtin_trap();  // refused although it fits once compacted
        }
        break;
      }
      case 2: {  // read and consume up to 256 KiB
        const int32_t want = (arg + 1) * 1024;
        out.resize(static_cast<size_t>(want));
        const int32_t n = buffer.Read(out.data(), want);
        if (n < 0 || n > want || static_cast<uint64_t>(n) > held) __builtin_trap();
        for (int32_t k = 0; k < n; ++k)
          if (out[static_cast<size_t>(k)] != StreamByte(head + static_cast<uint64_t>(k))) __builtin_trap();
        const int32_t take = (arg & 1) ? n : n / 2;
        buffer.Consume(take);
        head += static_cast<uint64_t>(take);
        held -= static_cast<uint64_t>(take);
        break;
      }
      case 3:
        buffer.Reset();
        head += held;
        held = 0;
        break;
      case 4: buffer.SetPause(1u << (arg % 3)); break;
      case 5: buffer.ClearPause(1u << (arg % 3)); break;
      default: buffer.RecheckHighMark(); break;
    }
    if (buffer.GetDataSize() != static_cast<int32_t>(held)) __builtin_trap();
    const uint32_t mask = buffer.GetPauseMask();
    if (log.last == -1 ? mask != 0 : (mask != 0) != (log.last == 1)) __builtin_trap();
  }
  return 0;
}
