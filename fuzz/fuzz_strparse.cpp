// Device lists split by ":", ",", "&&", "::" ...: any text with any separator.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/text_utils.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  // First byte: separator length (0-4) and the trim flag; then the separator, then the text.
  const size_t sepLen = data[0] % 5;
  const bool trim = (data[0] & 0x80) != 0;
  if (size < 1 + sepLen) return 0;
  const std::string sep(reinterpret_cast<const char*>(data + 1), sepLen);
  const std::string text(reinterpret_cast<const char*>(data + 1 + sepLen), size - 1 - sepLen);

  CStrParse p;
  p.SetSeparator(sep.c_str());
  p.SetTrim(trim);
  const bool ok = p.Parse(text.c_str());
  const int n = p.Size();
  if (!ok && n != 0) abort();
  for (int i = 0; i <= n; ++i) {
    const std::string w = p.GetWord(-1);
    if (i == n && !w.empty()) abort();  // past the end: empty
    (void)p.GetInt(i);
  }
  // Every word is a piece of the text: their lengths cannot add up to more.
  size_t total = 0;
  for (const std::string& w : p.Words()) total += w.size();
  if (total > std::strlen(text.c_str())) abort();

  // One splitting step on exactly sized buffers.
  const size_t len = std::strlen(text.c_str());
  std::vector<char> word(len + 1), rest(len + 1);
  const int maxLen = static_cast<int>(data[0] % 7);
  if (SplitAtSeparator(text.c_str(), word.data(), rest.data(), sep.c_str(), maxLen) == 0) {
    if (std::strlen(word.data()) + std::strlen(rest.data()) > len) abort();
  }
  std::vector<char> copy(text.c_str(), text.c_str() + len + 1);
  TrimBlanks(copy.data(), maxLen > static_cast<int>(len) ? 0 : maxLen);
  return 0;
}
