// The copy of a registration block into the registered-device record: any 160
// bytes give terminated texts within their widths.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "core/listen_records.h"

namespace {
template <size_t N>
void CheckText(const char (&text)[N]) {
  if (strnlen(text, N) >= N) abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  uint8_t block[kRegInfoSize] = {};
  std::memcpy(block, data, size < sizeof(block) ? size : sizeof(block));
  CRevDeviceRecord record;
  FillRevDeviceRecord(&record, block);
  CheckText(record.szSerial);
  CheckText(record.szTextA);
  CheckText(record.szTextB);
  CheckText(record.szTextC);
  CheckText(record.szTextD);
  if (strnlen(record.szSerial, sizeof(record.szSerial)) > 47) abort();
  // Any source text, any width: the copy stays inside its field.
  char small[8];
  CopyRegText(small, sizeof(small), reinterpret_cast<const char*>(data), size);
  CheckText(small);
  return 0;
}
