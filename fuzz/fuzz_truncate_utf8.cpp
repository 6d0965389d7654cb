// The UTF-8 trim applied to device names before they go into fixed fields.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/text_utils.h"
#include "platform/os_codepage.h"

namespace {

bool IsValidUtf8(const char* s, size_t n) {
  const std::u32string cps = OSDecodeUtf8(s, n);
  std::string back;
  for (char32_t cp : cps) {
    char b[4];
    back.append(b, OSEncodeUtf8(cp, b));
  }
  return back.size() == n && std::memcmp(back.data(), s, n) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const int limitByte = data[0];
  std::vector<char> buf(data + 1, data + size);
  buf.push_back('\0');
  const size_t len = std::strlen(buf.data());
  const int limit = limitByte == 255 ? 0 : limitByte % (static_cast<int>(len) + 2);
  const std::vector<char> before = buf;
  const bool wasValid = IsValidUtf8(buf.data(), len);

  if (TruncateUtf8(buf.data(), limit) < 0) abort();
  const size_t lim = limit == 0 ? len : static_cast<size_t>(limit);
  if (lim > len) {
    if (buf != before) abort();  // beyond the length: nothing changes
    return 0;
  }
  // Only bytes within the limit change, and only to zero.
  for (size_t i = 0; i < buf.size(); ++i) {
    if (buf[i] == before[i]) continue;
    if (i >= lim || buf[i] != '\0') abort();
  }
  // A valid text stays valid up to the limit.
  if (wasValid && !IsValidUtf8(buf.data(), strnlen(buf.data(), lim))) abort();
  return 0;
}
