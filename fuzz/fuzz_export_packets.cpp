// Packets of a configuration export as the channel callback gets them: a sequence of
// data packets (any bytes, any length) and end markers with any status. Data goes to
// a scratch file; the callback always answers 1 and never writes past a packet.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "control/dev_config_ex.h"

namespace {
void QVNET_CALL Pos(QVNET_HANDLE, uint32_t, uint32_t, QVNET_USER) {}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = "/tmp/qvnet_fuzz_export_" + std::to_string(getpid()) + ".cfg";
  void* task = CDevConfigEx::NewExportTaskForTest(path.c_str(), &Pos, 0);
  qvdvr_chan channel{nullptr};
  size_t at = 0;
  while (at + 3 <= size) {
    const uint8_t op = data[at];
    const size_t n = static_cast<size_t>(data[at + 1]) << 4 | (data[at + 2] & 0x0F);
    at += 3;
    if (op % 4 == 0) {
      uint32_t status = data[at < size ? at : 0] % 4;
      CDevConfigEx::ExportConfigCallBack(&channel, nullptr, -1, (op & 4) ? 0 : reinterpret_cast<intptr_t>(&status),
                                         task);
      continue;
    }
    // 1076 bytes most of the time, else the fuzzer's length.
    const size_t len = op % 4 == 1 ? 1076 : n;
    if (at + len > size) break;
    std::vector<uint8_t> packet(data + at, data + at + len);
    at += len;
    if (CDevConfigEx::ExportConfigCallBack(&channel, packet.empty() ? nullptr : packet.data(),
                                           static_cast<int32_t>(packet.size()), 0,
                                           task) != 1)
      abort();
  }
  CDevConfigEx::DeleteExportTaskForTest(task);
  std::remove(path.c_str());
  return 0;
}
