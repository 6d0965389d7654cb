// Writer of the messages devices push to a host's alarm listen service: a 32-byte
// header (command, body length, kind, encoding) and a binary or text body. Header
// only, so the stand-in engine, the tests and the benchmarks share it without
// linking the library they test.
#ifndef QVSIM_COMMON_QVALARM_MSG_H
#define QVSIM_COMMON_QVALARM_MSG_H

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "common/byte_fields.h"
#include "common/text_lines.h"

namespace qvalarm {

using Bytes = std::vector<uint8_t>;

constexpr int8_t kCommandAlarm = 105;
constexpr int8_t kCommandDeviceReport = 106;
constexpr int8_t kEncodingBinary = 0;
constexpr int8_t kEncodingText = 1;
constexpr size_t kHeaderLen = 32;

// A whole message; body_len_override replaces the header's body length (to write
// lying headers) when not negative.
inline Bytes Message(int8_t command, int8_t kind, int8_t encoding, const Bytes& body,
                     int64_t body_len_override = -1) {
  Bytes m(kHeaderLen, 0);
  const uint32_t len = body_len_override >= 0 ? static_cast<uint32_t>(body_len_override)
                                              : static_cast<uint32_t>(body.size());
  m[0] = static_cast<uint8_t>(command);
  qvbytes::store_u32(m.data() + 4, len);
  m[12] = static_cast<uint8_t>(kind);
  m[17] = static_cast<uint8_t>(encoding);
  m.insert(m.end(), body.begin(), body.end());
  return m;
}

// A binary alarm of kinds 1 to 7: the 32-bit mask.
inline Bytes BinaryMask(int8_t kind, uint32_t mask) {
  const Bytes body = qvbytes::u32_bytes(mask);
  return Message(kCommandAlarm, kind, kEncodingBinary, body);
}

// A binary alarm of kind 9: 8-byte entries.
inline Bytes BinaryEntries(const Bytes& entries) {
  return Message(kCommandAlarm, 9, kEncodingBinary, entries);
}

// "key:value" lines, each ended by CR LF.
inline std::string TextLines(const std::vector<std::pair<std::string, std::string>>& lines) {
  std::string text;
  for (const auto& kv : lines) text += qvtext::line(kv.first, kv.second);
  return text;
}

// A text message (an alarm of a kind, or a device report) with the given body.
inline Bytes Text(int8_t command, int8_t kind, const std::string& body) {
  return Message(command, kind, kEncodingText, Bytes(body.begin(), body.end()));
}

inline Bytes TextAlarm(int8_t kind, const std::vector<std::pair<std::string, std::string>>& lines) {
  return Text(kCommandAlarm, kind, TextLines(lines));
}

inline Bytes DeviceReport(const std::vector<std::pair<std::string, std::string>>& lines) {
  return Text(kCommandDeviceReport, 0, TextLines(lines));
}

}  // namespace qvalarm

#endif  // QVSIM_COMMON_QVALARM_MSG_H
