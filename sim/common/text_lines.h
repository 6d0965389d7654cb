// The "Key:value" lines of the text requests and replies devices exchange, each line
// ended by CR LF, as the stand-ins write and read them. Header only, shared by the
// stand-in engine, the tests and the benchmarks.
#ifndef QVSIM_COMMON_TEXT_LINES_H
#define QVSIM_COMMON_TEXT_LINES_H

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace qvtext {

using Lines = std::vector<std::pair<std::string, std::string>>;

inline std::string line(const std::string& key, const std::string& value) { return key + ":" + value + "\r\n"; }
inline std::string line(const std::string& key, int64_t value) { return line(key, std::to_string(value)); }

// The "Key:value" entries of a text, in order, the entries ended by `separator` (the
// last one may go without); the key ends at the first colon, an entry without a colon
// keeps an empty key and all of it as its value.
inline Lines parse_lines(const std::string& text, const std::string& separator = "\r\n") {
  Lines lines;
  if (separator.empty()) return lines;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find(separator, at);
    if (end == std::string::npos) end = text.size();
    const std::string l = text.substr(at, end - at);
    const size_t colon = l.find(':');
    if (colon == std::string::npos)
      lines.emplace_back(std::string(), l);
    else
      lines.emplace_back(l.substr(0, colon), l.substr(colon + 1));
    at = end + separator.size();
  }
  return lines;
}

}  // namespace qvtext

#endif  // QVSIM_COMMON_TEXT_LINES_H
