// Device answers of device control: the log reply in both forms (a chunked binary
// reply and the whole text reply), the registration replies and the disk table.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "config/reply_waiter.h"
#include "control/auto_register.h"
#include "control/dev_config_ex.h"
#include "control/dev_control.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 4) return 0;
  const uint8_t items = data[0] % 8;
  const uint8_t skip = data[1] % 32;
  const uint8_t allowed = data[2];
  const uint8_t split = data[3];
  const uint8_t* body = data + 4;
  const size_t length = size - 4;

  // The log, binary form in two chunks, then the text form.
  std::vector<QVNET_DEVICE_LOG_ITEM> out(items + 1);
  const uint32_t bytes = static_cast<uint32_t>(items * sizeof(QVNET_DEVICE_LOG_ITEM));
  {
    CReplyWaiter waiter;
    uint32_t count = 0;
    waiter.Prepare(out.data(), bytes, &count);
    waiter.dwSpare[0] = skip;
    waiter.dwSpare[1] = allowed;
    const size_t first = length ? split % (length + 1) : 0;
    CDevConfigEx::QueryDeviceLogCallBack(nullptr, body, static_cast<int32_t>(first), 100, &waiter);
    CDevConfigEx::QueryDeviceLogCallBack(nullptr, body + first, static_cast<int32_t>(length - first), -1, &waiter);
    if (count > items) __builtin_trap();
  }
  {
    CReplyWaiter waiter;
    uint32_t count = 0;
    waiter.Prepare(out.data(), bytes, &count);
    CDevConfigEx::QueryDeviceLogCallBack(nullptr, body, static_cast<int32_t>(length), -2, &waiter);
    if (count > items) __builtin_trap();
  }
  // The registration replies.
  static char values[QVNET_REG_SERVER_MAX][64];
  const int32_t n = CAutoRegister::ReadValues(reinterpret_cast<const char*>(body), static_cast<uint32_t>(length),
                                              "ConnectionID:", values, QVNET_REG_SERVER_MAX);
  if (n < 0 || n > QVNET_REG_SERVER_MAX) __builtin_trap();
  QVNET_REG_SERVER_ENTRY entry;
  std::memset(&entry, 0, sizeof entry);
  if (CAutoRegister::ReadDetail(reinterpret_cast<const char*>(body), static_cast<uint32_t>(length), &entry) &&
      entry.szAddress[15] != 0)
    __builtin_trap();
  // The disk table.
  CDevControl::DiskNumberAt(body, static_cast<uint32_t>(length), static_cast<int32_t>(split) - 1);
  return 0;
}
