// Exports of the device state requests: record state, device time, serial protocol
// lists and PTZ protocol attributes, alarm IO states and the work state.
#include "config/dev_config.h"
#include "core/exports/export_shapes.h"
#include "core/manager.h"
#include "qvnetsdk.h"

namespace {

CDevConfig& DevConfig() { return *GetManager().m_pDevConfig; }

// IO setups are sent without awaiting the device; only an extended-layout setup reads
// the current states first, and waits this long at most.
constexpr int32_t kIoControlWaitMs = 1000;

// A length beyond the signed range is no block a device takes.
int32_t SignedLength(uint32_t size) { return size > 0x7FFFFFFFu ? -1 : static_cast<int32_t>(size); }

}  // namespace

extern "C" {

QVNET_API QVNET_BOOL QVNET_CALL QVNET_QueryRecordState(QVNET_HANDLE lLoginID, void* lpOutBuffer,
                                                       uint32_t dwOutBufferSize, uint32_t* lpBytesReturned,
                                                       int32_t nWaitTime) {
  return qvexport::LoginBoolean(lLoginID, [&] {
    return DevConfig().QueryRecordState(lLoginID, lpOutBuffer, dwOutBufferSize, lpBytesReturned, nWaitTime);
  });
}

QVNET_API QVNET_BOOL QVNET_CALL QVNET_SetupRecordState(QVNET_HANDLE lLoginID, const void* lpInBuffer,
                                                       uint32_t dwInBufferSize) {
  return qvexport::LoginBoolean(lLoginID, [&] {
    return DevConfig().SetupRecordState(lLoginID, lpInBuffer, SignedLength(dwInBufferSize));
  });
}

QVNET_API QVNET_BOOL QVNET_CALL QVNET_QueryDeviceTime(QVNET_HANDLE lLoginID, QVNET_DATE_TIME* lpTime,
                                                      int32_t nWaitTime) {
  return qvexport::LoginBoolean(lLoginID, [&] { return DevConfig().QueryDeviceTime(lLoginID, lpTime, nWaitTime); });
}

QVNET_API QVNET_BOOL QVNET_CALL QVNET_SetupDeviceTime(QVNET_HANDLE lLoginID, const QVNET_DATE_TIME* lpTime) {
  return qvexport::LoginBoolean(lLoginID, [&] { return DevConfig().SetupDeviceTime(lLoginID, lpTime); });
}

QVNET_API QVNET_BOOL QVNET_CALL QVNET_QueryComProtocol(QVNET_HANDLE lLoginID, int32_t nProtocolType,
                                                       void* lpOutBuffer, uint32_t dwOutBufferSize,
                                                       uint32_t* lpBytesReturned, int32_t nWaitTime) {
  return qvexport::LoginBoolean(lLoginID, [&] {
    return DevConfig().QueryComProtocol(lLoginID, nProtocolType, lpOutBuffer, dwOutBufferSize, lpBytesReturned,
                                        nWaitTime, 0);
  });
}

QVNET_API QVNET_BOOL QVNET_CALL QVNET_GetPtzOptAttr(QVNET_HANDLE lLoginID, int32_t nProtocolIndex,
                                                    void* lpOutBuffer, uint32_t dwOutBufferSize,
                                                    uint32_t* lpBytesReturned, int32_t nWaitTime) {
  qvexport::LoginReference ref(GetManager(), lLoginID);
  if (!ref.Held()) {
    if (lpBytesReturned != nullptr) *lpBytesReturned = 0;
    return FALSE;
  }
  if (lpOutBuffer == nullptr || dwOutBufferSize < QVNET_PTZ_PROTOCOL_ATTR_LEN) {
    QvSetLastError(QvErrorCode(QVNET_ERROR_INVALID_ARG));
    return FALSE;
  }
  const int32_t result = DevConfig().GetPtzOptAttr(lLoginID, lpOutBuffer, nProtocolIndex, nWaitTime);
  if (result < 0) {
    if (lpBytesReturned != nullptr) *lpBytesReturned = 0;
    QvSetLastError(result);
    return FALSE;
  }
  if (lpBytesReturned != nullptr) *lpBytesReturned = QVNET_PTZ_PROTOCOL_ATTR_LEN;
  return TRUE;
}

QVNET_API QVNET_BOOL QVNET_CALL QVNET_QueryIOControlState(QVNET_HANDLE lLoginID, int32_t nIOType, void* lpOutBuffer,
                                                          uint32_t dwOutBufferSize, uint32_t* lpBytesReturned,
                                                          int32_t nWaitTime) {
  return qvexport::LoginBoolean(lLoginID, [&] {
    return DevConfig().QueryIOControlState(lLoginID, nIOType, lpOutBuffer, dwOutBufferSize, lpBytesReturned,
                                           nWaitTime);
  });
}

QVNET_API QVNET_BOOL QVNET_CALL QVNET_IOControl(QVNET_HANDLE lLoginID, int32_t nIOType, const void* lpInBuffer,
                                                uint32_t dwInBufferSize) {
  return qvexport::LoginBoolean(lLoginID, [&] {
    return DevConfig().IOControl(lLoginID, nIOType, lpInBuffer, dwInBufferSize, kIoControlWaitMs);
  });
}

QVNET_API QVNET_BOOL QVNET_CALL QVNET_GetDEVWorkState(QVNET_HANDLE lLoginID, QVNET_DEV_WORK_STATE* lpWorkState,
                                                      int32_t nWaitTime) {
  return qvexport::LoginBoolean(lLoginID,
                                [&] { return DevConfig().GetDEVWorkState(lLoginID, lpWorkState, nWaitTime); });
}

}  // extern "C"
