// Login and logout exports.
#include "core/exports/export_shapes.h"
#include "core/manager.h"
#include "qvnetsdk.h"

extern "C" {

// The manager records the code of a failed login itself.
QVNET_API QVNET_HANDLE QVNET_CALL QVNET_Login(const char* pchDVRIP, uint16_t wDVRPort, const char* pchUserName,
                                              const char* pchPassword, QVNET_LOGIN_DEVICE_INFO* lpDeviceInfo,
                                              int32_t* pnError) {
  return qvexport::DirectModuleResult(
      [&] { return GetManager().Login(pchDVRIP, wDVRPort, pchUserName, pchPassword, lpDeviceInfo, pnError); });
}

// The logout also drops the device's cached serial number (with everything else the
// library kept under the handle).
QVNET_API QVNET_BOOL QVNET_CALL QVNET_Logout(QVNET_HANDLE lLoginID) {
  return qvexport::LoginBoolean(lLoginID, [&] { return GetManager().Logout(lLoginID); });
}

}  // extern "C"
