// The steps a login kind hands to the shared login body (CManager::RunLogin).
#ifndef QV_CORE_LOGIN_STEPS_H
#define QV_CORE_LOGIN_STEPS_H

#include <functional>
#include <string>

#include "core/manager.h"

struct CManager::CLoginSteps {
  // Runs after the engine check: 0 goes on; kSilentFailure ends the login with 0
  // and no last error; any other value is recorded as the last error.
  static constexpr int32_t kSilentFailure = 1;
  std::function<int32_t()> precheck;
  // The engine call with the user name in UTF-8: the device, or null with *reason.
  std::function<qvdvr_dev*(const char* utf8User, int32_t* reason)> connect;
  // On the login's thread before the device is listed, with no lock held (the
  // login's own requests may use the handle then): the requests a login kind makes
  // of its device. false undoes the login (the device logged out and released, never
  // listed, no last error set).
  std::function<bool(LoginHandle login)> prepare;
  // Under the device-list lock, as the device is listed: memory work only, never a
  // request to a device (every other thread's handle check waits meanwhile).
  std::function<void(LoginHandle login)> listed;
  // Set by connect (a null device) or prepare (false): the code recorded instead of
  // the engine reason's; a refusal of connect leaves the error word untouched.
  int32_t refusal = 0;
  // Read the device's serial, keep it in the serial cache and copy it into the
  // device information record.
  bool storeSerial = false;
  // The address and port a disconnect report of a device already offline names.
  std::string address;
  uint16_t port = 0;
};

#endif  // QV_CORE_LOGIN_STEPS_H
