// Session-service exports: network settings, device modes, flux statistics and the
// two address lookups through outside servers.
#include "core/exports/export_shapes.h"
#include "core/manager.h"
#include "qvnetsdk.h"

extern "C" {

// A null record changes nothing.
QVNET_API void QVNET_CALL QVNET_SetNetworkParam(QVNET_NETWORK_PARAM* pNetworkParam) {
  qvexport::PlainStore([&] { GetManager().SetNetworkParam(pNetworkParam); });
}

QVNET_API QVNET_BOOL QVNET_CALL QVNET_SetDeviceMode(QVNET_HANDLE lLoginID, int32_t nMode, void* pValue) {
  return qvexport::LoginModuleResult(lLoginID, [&] { return GetManager().SetDeviceMode(lLoginID, nMode, pValue); });
}

QVNET_API int32_t QVNET_CALL QVNET_GetStatiscFlux(QVNET_HANDLE lLoginID, QVNET_HANDLE lStreamHandle) {
  return qvexport::LoginModuleResultRecorded(
      lLoginID, [&] { return GetManager().GetStatiscFlux(lLoginID, lStreamHandle); });
}

// No handle check; the lookup records only the failures that keep it from running.
QVNET_API int32_t QVNET_CALL QVNET_GetIPByDDNSID(const char* pchDDNSIP, int32_t nDDNSPort, void* pWord1,
                                                 void* pWord2, void* pWord3, void* pWord4, void* pWord5) {
  return qvexport::DirectModuleResult([&] {
    return GetManager().GetIPByDDNSID(pchDDNSIP, nDDNSPort, pWord1, pWord2, pWord3, pWord4, pWord5);
  });
}

QVNET_API QVNET_BOOL QVNET_CALL QVNET_GetDVRIPByResolveSvr(const char* pchServerIP, uint16_t wServerPort,
                                                           const char* pchName, uint16_t wNameLen,
                                                           uint32_t dwReserved1, uint16_t wReserved2,
                                                           char* pchDVRIP) {
  return qvexport::DirectModuleResult([&] {
    return GetManager().GetDVRIPByResolveSvr(pchServerIP, wServerPort, pchName, wNameLen, dwReserved1, wReserved2,
                                             pchDVRIP);
  });
}

}  // extern "C"
