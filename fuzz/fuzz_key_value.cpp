// Key-line values ("key:value" CR LF) read from device text replies.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/text_utils.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  // First byte: out size (-1 to 62); then the key and the text, split at the first
  // NUL byte (without one the key is "support_part").
  const int outSize = static_cast<int>(data[0] % 64) - 1;
  std::string key, text;
  size_t i = 1;
  for (; i < size && data[i] != 0; ++i) key.push_back(static_cast<char>(data[i]));
  if (i < size) {
    text.assign(reinterpret_cast<const char*>(data) + i + 1, size - i - 1);
  } else {
    text = key;
    key = "support_part";
  }
  text.resize(std::strlen(text.c_str()));

  const size_t room = static_cast<size_t>(outSize > 0 ? outSize : 0);
  std::vector<char> out(room + 16, 'Z');
  const int r = GetKeyValue(text.c_str(), key.c_str(), out.data(), outSize);
  for (size_t k = room; k < out.size(); ++k)
    if (out[k] != 'Z') abort();  // nothing past the size
  if (r < -3) abort();
  if (r > 0) {
    if (r >= outSize) abort();
    if (std::strlen(out.data()) != static_cast<size_t>(r)) abort();
    const char* at = std::strstr(text.c_str(), key.c_str());
    if (at == nullptr || std::strncmp(at + key.size() + 1, out.data(), static_cast<size_t>(r)) != 0) abort();
    if (std::strstr(out.data(), "\r\n") != nullptr) abort();  // the value ends at the line's end
  }
  return 0;
}
