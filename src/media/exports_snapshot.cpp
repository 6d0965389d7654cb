// The snapshot exports.
#include "core/exports/export_shapes.h"
#include "core/manager.h"
#include "media/snap_picture.h"
#include "qvnetsdk.h"

extern "C" {

QVNET_API QVNET_BOOL QVNET_CALL QVNET_SnapPicture(QVNET_HANDLE lLoginID, QVNET_SNAP_PARAM par) {
  return qvexport::LoginModuleResult(lLoginID, [&]() -> QVNET_BOOL {
    return GetManager().m_pSnapPicture->SnapPicture(lLoginID, par.dwParam);
  });
}

QVNET_API void QVNET_CALL QVNET_SetSnapRevCallBack(QVNET_SNAP_REV_CALLBACK OnSnapRevMessage, QVNET_USER dwUser) {
  CManager& manager = GetManager();
  qvexport::Locked(manager, [&] { manager.m_pSnapPicture->SetSnapRevCallBack(OnSnapRevMessage, dwUser); });
}

}  // extern "C"
