// Exports of the binary device configuration: configuration blocks, the Get/Set
// device configuration commands, channel names and the device log.
#include "config/dev_config.h"
#include "control/dev_config_ex.h"
#include "control/dev_config_ex_rows.h"
#include "core/exports/export_shapes.h"
#include "core/manager.h"
#include "qvnetsdk.h"

namespace {

CDevConfig& DevConfig() { return *GetManager().m_pDevConfig; }

// Commands 37 to 72, except 71, belong to the extended configuration module.
CDevConfigEx& DevConfigEx() { return *GetManager().m_pDevConfigEx; }

}  // namespace

extern "C" {

QVNET_API QVNET_BOOL QVNET_CALL QVNET_QueryConfig(QVNET_HANDLE lLoginID, uint32_t dwConfigType, void* lpOutBuffer,
                                                  uint32_t dwOutBufferSize, uint32_t* lpBytesReturned,
                                                  int32_t nWaitTime) {
  return qvexport::LoginBoolean(lLoginID, [&] {
    return DevConfig().QueryConfig(lLoginID, dwConfigType, 0, lpOutBuffer, dwOutBufferSize, lpBytesReturned,
                                   nWaitTime);
  });
}

QVNET_API QVNET_BOOL QVNET_CALL QVNET_SetupConfig(QVNET_HANDLE lLoginID, uint32_t dwConfigType,
                                                  const void* lpInBuffer, uint32_t dwInBufferSize,
                                                  int32_t nWaitTime) {
  return qvexport::LoginBoolean(lLoginID, [&] {
    // A length beyond the signed range is no block a device takes.
    const int32_t length = dwInBufferSize > 0x7FFFFFFFu ? -1 : static_cast<int32_t>(dwInBufferSize);
    return DevConfig().SetupConfig(lLoginID, dwConfigType, 0, lpInBuffer, length, nWaitTime);
  });
}

QVNET_API QVNET_BOOL QVNET_CALL QVNET_GetDevConfig(QVNET_HANDLE lLoginID, uint32_t dwCommand, int32_t lChannel,
                                                   void* lpOutBuffer, uint32_t dwOutBufferSize,
                                                   uint32_t* lpBytesReturned, int32_t nWaitTime) {
  return qvexport::LoginBoolean(lLoginID, [&] {
    if (IsExtendedConfigCommand(dwCommand))
      return DevConfigEx().GetDevConfig(lLoginID, dwCommand, lChannel, lpOutBuffer, dwOutBufferSize,
                                        lpBytesReturned, nWaitTime);
    return DevConfig().GetDevConfig(lLoginID, dwCommand, lChannel, lpOutBuffer, dwOutBufferSize, lpBytesReturned,
                                    nWaitTime);
  });
}

QVNET_API QVNET_BOOL QVNET_CALL QVNET_SetDevConfig(QVNET_HANDLE lLoginID, uint32_t dwCommand, int32_t lChannel,
                                                   const void* lpInBuffer, uint32_t dwInBufferSize,
                                                   int32_t nWaitTime) {
  return qvexport::LoginBoolean(lLoginID, [&] {
    if (IsExtendedConfigCommand(dwCommand))
      return DevConfigEx().SetDevConfig(lLoginID, dwCommand, lChannel, lpInBuffer, dwInBufferSize, nWaitTime);
    return DevConfig().SetDevConfig(lLoginID, dwCommand, lChannel, lpInBuffer, dwInBufferSize, nWaitTime);
  });
}

QVNET_API QVNET_BOOL QVNET_CALL QVNET_QueryChannelName(QVNET_HANDLE lLoginID, char* pChannelName, int32_t nMaxLen,
                                                       int32_t* pnChannelCount, int32_t nWaitTime) {
  return qvexport::LoginBoolean(lLoginID, [&] {
    return DevConfig().QueryChannelName(lLoginID, pChannelName, nMaxLen, pnChannelCount, nWaitTime);
  });
}

QVNET_API QVNET_BOOL QVNET_CALL QVNET_SetupChannelName(QVNET_HANDLE lLoginID, const char* pChannelName,
                                                       int32_t nLength) {
  return qvexport::LoginBoolean(lLoginID, [&] { return DevConfig().SetupChannelName(lLoginID, pChannelName, nLength); });
}

QVNET_API QVNET_BOOL QVNET_CALL QVNET_QueryLog(QVNET_HANDLE lLoginID, char* pLogBuffer, uint32_t dwMaxLen,
                                               uint32_t* pnLogBufferLen, int32_t nWaitTime) {
  return qvexport::LoginBoolean(lLoginID, [&] {
    return DevConfig().QueryLog(lLoginID, pLogBuffer, dwMaxLen, pnLogBufferLen, nullptr, nWaitTime, 0);
  });
}

QVNET_API QVNET_BOOL QVNET_CALL QVNET_QueryLogEx(QVNET_HANDLE lLoginID, int32_t nLogType, char* pLogBuffer,
                                                 uint32_t dwMaxLen, uint32_t* pnLogBufferLen, void* reserved,
                                                 int32_t nWaitTime) {
  return qvexport::LoginBoolean(lLoginID, [&] {
    return DevConfig().QueryLog(lLoginID, pLogBuffer, dwMaxLen, pnLogBufferLen,
                                static_cast<const int32_t*>(reserved), nWaitTime, nLogType);
  });
}

QVNET_API QVNET_BOOL QVNET_CALL QVNET_QueryLogCallback(QVNET_HANDLE lLoginID, QVNET_LOG_CALLBACK cbLogData,
                                                       QVNET_USER dwUser) {
  return qvexport::LoginBoolean(lLoginID, [&] { return DevConfig().QueryLogCallback(lLoginID, cbLogData, dwUser); });
}

}  // extern "C"
