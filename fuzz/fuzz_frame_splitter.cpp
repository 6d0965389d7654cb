// Feeds arbitrary chunks to a frame splitter and holds every description it returns to
// the frame it describes.
//
// Input: a sequence of operations, each an opcode byte followed by its arguments.
//   op % 4 == 0: a chunk of the next (op >> 2) * 8 + next byte bytes of input
//   op % 4 == 1: a zero-filled chunk of (next byte) * 16 bytes, or with bit 7 of op set
//                of (next two bytes) * 16 bytes (moves the ring's positions towards and
//                past its wrap; may exceed the ring)
//   op % 4 == 2: a Find of the next (op >> 2) % 16 + 1 bytes
//   op % 4 == 3: Peek and Skip of (next two bytes) bytes
// After each operation frames are taken until the splitter has none.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "media/frame_splitter.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

struct Input {
  const uint8_t* p;
  size_t n;
  bool Empty() const { return n == 0; }
  uint8_t Byte() {
    if (n == 0) return 0;
    --n;
    return *p++;
  }
  uint32_t Word() { return Byte() | (static_cast<uint32_t>(Byte()) << 8); }
};

uint32_t Buffered(void* h, std::vector<uint8_t>&) { return FrameSplitterBuffered(h); }

void Drain(void* h, std::vector<uint8_t>& scratch) {
  QVNET_FRAME_INFO info;
  for (int guard = 0; guard < 1 << 20; ++guard) {
    const uint32_t before = Buffered(h, scratch);
    const unsigned rc = FrameSplitterGetFrame(h, &info);
    const uint32_t after = Buffered(h, scratch);
    Check(after <= before);
    if (rc != kFrameSplitterOk) {
      Check(rc == kFrameSplitterNoFrame || rc == kFrameSplitterIncomplete);
      Check(info.pFrame == nullptr && info.dwFrameLength == 0);
      if (rc == kFrameSplitterIncomplete) Check(after >= kFrameSplitterMinFrame);
      return;
    }
    // The frame lies in the splitter's frame buffer, starts with the magic, ends with
    // the tail, and its body fits between the extension area and the tail.
    Check(info.pFrame != nullptr);
    Check(info.dwFrameLength >= kFrameSplitterMinFrame);
    Check(info.dwFrameLength <= kFrameSplitterRingSize);
    Check(info.dwFrameLength <= before - after);
    Check(info.pBody >= info.pFrame + 24 && info.pBody <= info.pFrame + 24 + 44);
    Check(static_cast<size_t>(info.pBody - info.pFrame) + info.dwBodyLength + 8 ==
          info.dwFrameLength);
    Check(std::memcmp(info.pFrame, "QVAV", 4) == 0);
    Check(std::memcmp(info.pFrame + info.dwFrameLength - 8, "qvav", 4) == 0);
    // Touch the first and last byte of the body so the sanitizer sees any overrun.
    if (info.dwBodyLength) {
      volatile uint8_t first = info.pBody[0];
      volatile uint8_t last = info.pBody[info.dwBodyLength - 1];
      (void)first;
      (void)last;
    }
    Check(info.dwKind <= 2);
    Check(info.dwYear <= 63 && info.dwMonth <= 15 && info.dwDay <= 31);
    Check(info.dwWidth <= 255 * 8 && info.dwHeight <= 255 * 8);
  }
  std::abort();  // the splitter never stops handing out frames
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static std::vector<uint8_t> scratch(kFrameSplitterRingSize);
  static std::vector<uint8_t> zeros(kFrameSplitterRingSize + 16 * 65536, 0);
  // Each input starts on an empty ring at position 0, so a run depends on its input
  // alone.
  static void* h = nullptr;
  if (h == nullptr && CreateFrameSplitter(&h) != kFrameSplitterOk) std::abort();
  FrameSplitterReset(h);

  Input in{data, size};
  while (!in.Empty()) {
    const uint8_t op = in.Byte();
    switch (op % 4) {
      case 0: {
        size_t len = (static_cast<size_t>(op >> 2) * 8) + in.Byte();
        if (len > in.n) len = in.n;
        const uint32_t before = Buffered(h, scratch);
        Check(FrameSplitterInput(h, in.p, static_cast<uint32_t>(len)) == kFrameSplitterOk);
        const uint32_t after = Buffered(h, scratch);
        Check(after == before + len || after == len);
        in.p += len;
        in.n -= len;
        break;
      }
      case 1: {
        // Mostly small fillers; large ones (up to past the ring's size) when bit 7 of
        // the opcode is set.
        const uint32_t len = (op & 0x80) ? in.Word() * 16u : in.Byte() * 16u;
        const uint32_t before = Buffered(h, scratch);
        const unsigned rc = FrameSplitterInput(h, zeros.data(), len);
        if (len > kFrameSplitterRingSize) {
          Check(rc == kFrameSplitterTooLong && Buffered(h, scratch) == before);
        } else {
          Check(rc == kFrameSplitterOk);
        }
        break;
      }
      case 2: {
        uint8_t pattern[16];
        const uint32_t plen = (op >> 2) % 16 + 1;
        for (uint32_t i = 0; i < plen; ++i) pattern[i] = in.Byte();
        const int at = FrameSplitterFind(h, pattern, plen);
        const uint32_t count = Buffered(h, scratch);
        if (at >= 0) {
          Check(static_cast<uint32_t>(at) + plen <= count);
          Check(FrameSplitterPeek(h, scratch.data(), at + plen) == at + plen);
          Check(std::memcmp(scratch.data() + at, pattern, plen) == 0);
        }
        if (count <= 4096) {
          // The first match, and none when there is none: hold it to a plain search.
          Check(FrameSplitterPeek(h, scratch.data(), count) == count);
          int first = -1;
          for (uint32_t i = 0; plen <= count && i + plen <= count && first < 0; ++i) {
            if (std::memcmp(scratch.data() + i, pattern, plen) == 0) first = static_cast<int>(i);
          }
          Check(at == first);
        }
        break;
      }
      default: {
        const uint32_t len = in.Word();
        const uint32_t count = Buffered(h, scratch);
        const uint32_t want = len < count ? len : count;
        Check(FrameSplitterPeek(h, scratch.data(), len) == want);
        Check(FrameSplitterSkip(h, len) == want);
        break;
      }
    }
    Drain(h, scratch);
  }
  return 0;
}
