// Login handles: the address of the protocol engine's device object, as the host
// sees it (pointer-sized; 32 bits on the 32-bit target). A handle is valid while it
// stands in the manager's list of logged-in devices (CManager::CheckLoginHandle).
#ifndef QV_CORE_LOGIN_HANDLES_H
#define QV_CORE_LOGIN_HANDLES_H

#include "engine/qvdvr.h"
#include "qvnetsdk.h"

typedef QVNET_HANDLE LoginHandle;

// The device object behind a handle. Only dereference it after the handle was
// found in the logged-in list (and, across a call, with a reference held).
inline qvdvr_dev* LoginToDevice(LoginHandle login) { return reinterpret_cast<qvdvr_dev*>(login); }
inline LoginHandle DeviceToLogin(const qvdvr_dev* device) { return reinterpret_cast<LoginHandle>(device); }

#endif  // QV_CORE_LOGIN_HANDLES_H
