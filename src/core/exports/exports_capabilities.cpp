// Export of the system capabilities query.
#include "config/dev_config.h"
#include "core/exports/export_shapes.h"
#include "core/manager.h"
#include "qvnetsdk.h"

extern "C" {

QVNET_API QVNET_BOOL QVNET_CALL QVNET_QuerySystemInfo(QVNET_HANDLE lLoginID, int32_t nSystemType, char* pSysInfoBuffer,
                                                      int32_t nMaxLen, uint32_t* pnRetLen, int32_t nWaitTime) {
  return qvexport::LoginBoolean(lLoginID, [&] {
    return GetManager().m_pDevConfig->QuerySystemInfo(lLoginID, nSystemType, pSysInfoBuffer, nMaxLen, pnRetLen,
                                                      nWaitTime);
  });
}

}  // extern "C"
