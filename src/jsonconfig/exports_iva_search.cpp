// The analytics device search: two network searches (the engine's search of kinds 0
// and 1), of whose answers only the analytics recorders are kept, each address and
// port once, as many as the caller's array holds. The count on entry is taken as 0.
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "platform/debug_output.h"
#include "qvnetsdk.h"

namespace {

constexpr uint32_t kFirstWaitMs = 1000;

bool IsAnalyticsType(const QVNET_DEVICE_NET_INFO& r) {
  const std::string type(r.szDevType, strnlen(r.szDevType, sizeof r.szDevType));
  return type == "iDVR" || type.find("QV_IVA") != std::string::npos;
}

template <size_t N>
void CopyField(char (&dst)[N], const char (&src)[N]) {
  const size_t n = strnlen(src, N - 1);
  std::memcpy(dst, src, n);
  dst[n] = '\0';
}

}  // namespace

QVNET_API int QVNET_CALL QVNET_IVA_SearchDevices(QVNET_DEVICE_NET_INFO* pBuf, int nBufLen, int* pCount,
                                                 unsigned long dwWaitTime) {
  constexpr int kRecord = static_cast<int>(sizeof(QVNET_DEVICE_NET_INFO));
  if (pBuf == nullptr || pCount == nullptr || nBufLen < kRecord) return 0;
  const int capacity = nBufLen / kRecord;
  // The count on entry is taken as 0: the records are this search's alone.
  *pCount = 0;

  const size_t workSize = static_cast<size_t>(nBufLen) * 5;
  std::vector<char> work;
  try {
    work.assign(workSize, 0);
  } catch (const std::bad_alloc&) {
    return 0;
  }
  int32_t first = 0;
  QVNET_SearchDevicesEx(work.data(), static_cast<int32_t>(workSize), &first, kFirstWaitMs, 0);
  if (first < 0 || static_cast<size_t>(first) > workSize) first = 0;
  int32_t second = 0;
  QVNET_SearchDevicesEx(work.data() + first, static_cast<int32_t>(workSize - static_cast<size_t>(first)), &second,
                        static_cast<uint32_t>(dwWaitTime), 1);
  if (second < 0 || static_cast<size_t>(second) > workSize - static_cast<size_t>(first)) second = 0;

  const int total = first + second;
  if (total <= 0 || total % kRecord != 0) return 0;
  const int found = total / kRecord;
  QvDebugOutputF("DVR Count = %d\n", found);

  // Every record found is looked at, until the caller's array is full: devices of
  // other kinds ahead of the analytics ones take no room.
  const QVNET_DEVICE_NET_INFO* records = reinterpret_cast<const QVNET_DEVICE_NET_INFO*>(work.data());
  for (int i = 0; i < found && *pCount < capacity; ++i) {
    const QVNET_DEVICE_NET_INFO& r = records[i];
    if (!IsAnalyticsType(r)) continue;
    bool seen = false;
    for (int k = 0; k < *pCount && !seen; ++k) {
      seen = pBuf[k].nPort == r.nPort && strncmp(pBuf[k].szIP, r.szIP, sizeof r.szIP) == 0;
    }
    if (seen) continue;
    QVNET_DEVICE_NET_INFO& out = pBuf[*pCount];
    out.nPort = r.nPort;
    CopyField(out.szIP, r.szIP);
    CopyField(out.szSubmask, r.szSubmask);
    CopyField(out.szGateway, r.szGateway);
    CopyField(out.szMac, r.szMac);
    CopyField(out.szDevType, r.szDevType);
    CopyField(out.szSerialNo, r.szSerialNo);
    ++*pCount;
  }
  return *pCount > 0 ? 1 : 0;
}
