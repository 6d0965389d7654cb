// The analytics alarm clip assembler: a stream of pieces, end markers and bad
// lengths on four streams of two logins. Every frame handed out is whole (its magic,
// a right header sum, its own length field), within the bounds, never more bytes per
// stream than came in, and an end has no frame.
//
// Input: a sequence of operations: [op] [stream and login] [length: 2 bytes] [bytes].
//   op % 8 == 7: the end marker; op % 8 == 6: a length of 0 or below without bytes;
//   otherwise a piece of (length % 4096) bytes from the input, or with bit 3 of op
//   set a piece that repeats the input's bytes up to (length * 8) bytes.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "alarm/iva_alarm_subscribe.h"
#include "iva_fuzz_ops.h"

namespace {

using ivafuzz::Check;
using ivafuzz::kLogins;
size_t g_in[2][4];
size_t g_out[2][4];

void QVNET_CALL OnFrame(QVNET_HANDLE login, int32_t alarmId, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t,
                        int32_t state, int32_t stream, unsigned char* frame, uint32_t length, QVNET_USER) {
  Check(alarmId == -1);
  Check(stream >= 0 && stream < 4);
  Check(state >= 1 && state <= 3);
  const int l = login == kLogins[0] ? 0 : 1;
  if (state == 3) {
    Check(frame == nullptr && length == 0);
    return;
  }
  Check(frame != nullptr);
  Check(length >= 24 && length <= 512000);
  Check(std::memcmp(frame, "QVAV", 4) == 0);
  uint32_t sum = 0, field = 0;
  for (int i = 0; i < 23; ++i) sum += frame[i];
  Check((sum & 0xFF) == frame[23]);
  std::memcpy(&field, frame + 12, 4);
  Check(field == length);
  volatile uint8_t last = frame[length - 1];
  (void)last;
  g_out[l][stream] += length;
  Check(g_out[l][stream] <= g_in[l][stream]);
}

CIDVRATMSubcritble& Module() {
  static CIDVRATMSubcritble* m = [] {
    auto* s = new CIDVRATMSubcritble(nullptr);
    for (QVNET_HANDLE l : kLogins) {
      s->InsertEntry(l, nullptr);
      s->SetAlarmUpVideo(l, OnFrame, 0);
    }
    return s;
  }();
  return *m;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CIDVRATMSubcritble& m = Module();
  m.Video().ReleaseAll();
  std::memset(g_in, 0, sizeof g_in);
  std::memset(g_out, 0, sizeof g_out);
  ivafuzz::OpReader in(data, size);
  ivafuzz::Op next;
  std::vector<uint8_t> piece;
  while (in.Next(&next)) {
    const uint8_t op = next.op;
    const uint8_t target = next.arg;
    const uint32_t length = next.length;
    const int l = target & 1;
    const int32_t stream = (target >> 1) % 5;  // 4 is outside the streams
    const QVNET_HANDLE login = kLogins[l];
    if (op % 8 == 7) {
      m.DealVideo(login, nullptr, -1, stream);
      if (stream < 4) g_in[l][stream] = g_out[l][stream] = 0;
      continue;
    }
    if (op % 8 == 6) {
      m.DealVideo(login, in.Here(), -static_cast<int32_t>(length % 3), stream);
      continue;
    }
    if (op & 8) {
      const size_t avail = in.Left();
      if (avail == 0) break;
      piece.resize(static_cast<size_t>(length) * 8 + 1);
      for (size_t i = 0; i < piece.size(); ++i) piece[i] = in.Here()[i % avail];
    } else {
      in.Take(length % 4096, &piece);
    }
    if (piece.empty()) continue;
    if (stream < 4 && piece.size() < 512000) g_in[l][stream] += piece.size();
    m.DealVideo(login, piece.data(), static_cast<int32_t>(piece.size()), stream);
  }
  return 0;
}
