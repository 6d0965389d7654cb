// The pan-tilt-zoom exports.
#include "core/exports/export_shapes.h"
#include "core/manager.h"
#include "media/real_play.h"
#include "qvnetsdk.h"

namespace {

CRealPlay& Live() { return *GetManager().m_pRealPlay; }

}  // namespace

extern "C" {

QVNET_API QVNET_BOOL QVNET_CALL QVNET_PTZControl(QVNET_HANDLE lLoginID, int32_t nChannelID, uint32_t dwPTZCommand,
                                                 uint32_t dwStep, QVNET_BOOL dwStop) {
  return qvexport::LoginBoolean(lLoginID, [&] {
    return Live().PTZControl(lLoginID, nChannelID, dwPTZCommand, dwStep, dwStop);
  });
}

QVNET_API QVNET_BOOL QVNET_CALL QVNET_QVPTZControl(QVNET_HANDLE lLoginID, int32_t nChannelID, uint32_t dwPTZCommand,
                                                   uint8_t param1, uint8_t param2, uint8_t param3,
                                                   QVNET_BOOL dwStop) {
  return qvexport::LoginBoolean(lLoginID, [&] {
    return Live().QVPTZControl(lLoginID, nChannelID, dwPTZCommand, param1, param2, param3, dwStop);
  });
}

QVNET_API QVNET_BOOL QVNET_CALL QVNET_QVPTZControlEx(QVNET_HANDLE lLoginID, int32_t nChannelID,
                                                     uint32_t dwPTZCommand, uint32_t param1, uint32_t param2,
                                                     uint32_t param3, uint32_t dwStop) {
  return qvexport::LoginBoolean(lLoginID, [&] {
    return Live().QVPTZControlEx(lLoginID, nChannelID, dwPTZCommand, param1, param2, param3, dwStop);
  });
}

}  // extern "C"
