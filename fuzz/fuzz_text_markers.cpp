// "Key:" ... "\r\n" values read from device text replies.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/text_utils.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  // First byte: out size (0-63); then begin marker, end marker and text, split at
  // the first two NUL bytes (missing parts are empty / fixed markers).
  const int outSize = data[0] % 64;
  std::string parts[3];
  int part = 0;
  for (size_t i = 1; i < size; ++i) {
    if (data[i] == 0 && part < 2) {
      ++part;
      continue;
    }
    parts[part].push_back(static_cast<char>(data[i]));
  }
  std::string begin = parts[0], end = parts[1], text = parts[2];
  if (part < 2) {
    text = parts[0];
    begin = "Port:";
    end = "\r\n";
  }
  for (std::string* s : {&begin, &end, &text}) s->resize(std::strlen(s->c_str()));

  std::vector<char> out(static_cast<size_t>(outSize) + 16, 'Z');
  const char* r = CopyTextBetweenMarkers(text.c_str(), begin.c_str(), end.c_str(), out.data(), outSize);
  for (size_t i = static_cast<size_t>(outSize); i < out.size(); ++i)
    if (out[i] != 'Z') abort();  // nothing past the size
  if (r != nullptr) {
    if (r < text.c_str() || r > text.c_str() + text.size()) abort();
    const size_t n = std::strlen(out.data());
    if (static_cast<int>(n) >= outSize) abort();
    if (std::strncmp(r, out.data(), n) != 0) abort();
    if (std::strncmp(r + n, end.c_str(), end.size()) != 0) abort();  // the value ends at the end marker
  }
  return 0;
}
