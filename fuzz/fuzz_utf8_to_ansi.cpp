// Device names and texts converted between UTF-8 and the host code page.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/text_utils.h"
#include "platform/os_codepage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  static const char* const kCodePages[] = {"GBK", "UTF-8", "ISO-8859-1", "BIG5", "CP1252", "GB18030"};
  static int current = -1;
  const int choice = data[0] % 6;
  if (choice != current) {
    if (!OSSetHostCodePage(kCodePages[choice])) abort();
    current = choice;
  }
  const int outSize = 1 + data[1] % 96;
  const std::string text(reinterpret_cast<const char*>(data + 2), size - 2);

  // Exactly sized heap buffers: AddressSanitizer catches any byte written past them.
  std::vector<char> out(static_cast<size_t>(outSize));
  const int n = Utf8ToAnsi(text.c_str(), out.data(), outSize);
  if (n < 0 || n >= outSize || out[static_cast<size_t>(n)] != '\0') abort();

  std::vector<char> back(static_cast<size_t>(outSize));
  const int m = AnsiToUtf8(text.data(), static_cast<int>(text.size()), back.data(), outSize);
  if (m < 0 || m >= outSize || back[static_cast<size_t>(m)] != '\0') abort();
  return 0;
}
