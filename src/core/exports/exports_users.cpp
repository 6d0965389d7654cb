// Exports of users and rights: the account tables of a device and the operations on
// its groups, users and passwords, in the plain and the extended generation.
#include "config/dev_config.h"
#include "core/exports/export_shapes.h"
#include "core/manager.h"
#include "qvnetsdk.h"

namespace {

CDevConfig& DevConfig() { return *GetManager().m_pDevConfig; }

// A negative operation type is no type of the table: it reads as one above 6.
uint32_t OperateType(int32_t type) { return static_cast<uint32_t>(type); }

}  // namespace

extern "C" {

QVNET_API QVNET_BOOL QVNET_CALL QVNET_QueryUserInfo(QVNET_HANDLE lLoginID, QVNET_USERINFO_TABLE* info,
                                                    int32_t nWaitTime) {
  return qvexport::LoginBoolean(lLoginID, [&] { return DevConfig().QueryUserInfo(lLoginID, info, nWaitTime); });
}

QVNET_API QVNET_BOOL QVNET_CALL QVNET_QueryUserInfoEx(QVNET_HANDLE lLoginID, QVNET_USERINFO_TABLE_EX* info,
                                                      int32_t nWaitTime) {
  return qvexport::LoginBoolean(lLoginID, [&] { return DevConfig().QueryUserInfoEx(lLoginID, info, nWaitTime); });
}

QVNET_API QVNET_BOOL QVNET_CALL QVNET_OperateUserInfo(QVNET_HANDLE lLoginID, int32_t nOperateType, void* opParam,
                                                      void* subParam, int32_t nWaitTime) {
  return qvexport::LoginBoolean(lLoginID, [&] {
    return DevConfig().OperateUserInfo(lLoginID, OperateType(nOperateType), opParam, subParam, nWaitTime);
  });
}

QVNET_API QVNET_BOOL QVNET_CALL QVNET_OperateUserInfoEx(QVNET_HANDLE lLoginID, int32_t nOperateType, void* opParam,
                                                        void* subParam, int32_t nWaitTime) {
  return qvexport::LoginBoolean(lLoginID, [&] {
    return DevConfig().OperateUserInfoEx(lLoginID, OperateType(nOperateType), opParam, subParam, nWaitTime);
  });
}

}  // extern "C"
