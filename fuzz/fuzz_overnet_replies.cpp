// Replies to the over-net requests, as the engine hands them to the three callbacks:
// any bytes. The request's status and result words change only as the reply says, and
// the block area is filled only from a reply that holds it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "control/dev_config_ex.h"
#include "control/overnet_context.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const int which = data[0] % 3;
  std::vector<uint8_t> packet(data + 1, data + size);
  QVNET_OVERNET_REQUEST request;
  std::memset(&request, 0, sizeof request);
  std::memcpy(request.szMac, "00:1A:2B:3C:4D:01", 17);
  std::memcpy(request.szDevType, "QVDVR", 5);
  request.nStatus = -1;
  request.nResult = -1;
  COverNetContext context(&request);
  const void* p = packet.empty() ? nullptr : packet.data();
  const int32_t n = static_cast<int32_t>(packet.size());
  int32_t r;
  if (which == 0) {
    r = CDevConfigEx::RequestOverNetCallBack(1, p, n, nullptr, &context);
  } else if (which == 1) {
    r = CDevConfigEx::SetConfigOverNetCallBack(1, p, n, nullptr, &context);
  } else {
    r = CDevConfigEx::GetConfigOverNetCallBack(1, p, n, nullptr, &context);
    if (r == 0 && (request.nStatus != 1 || packet.size() < 32 + 164)) abort();
  }
  if (r != 0 && r != -1) abort();
  if (r == -1 && which == 2 && request.nStatus != -1) abort();
  return 0;
}
