// The shapes of the exported functions. Every export is one of these: it reaches
// the one manager, checks and references a login handle where it takes one, runs
// one module operation and turns the operation's signed 32-bit result into what
// the host sees, recording failures as the calling thread's last error.
//
// The login shapes check the handle first (CManager::CheckLoginHandle with a
// reference); a handle that is not logged in records QVNET_ERROR_INVALID_HANDLE
// and returns FALSE or 0 without calling anything. The reference is dropped after
// the call. The direct shapes take a stream, task or channel handle that the module
// looks up itself.
//
// Each shape comes in two forms: with the manager given, and on GetManager().
#ifndef QV_CORE_EXPORTS_EXPORT_SHAPES_H
#define QV_CORE_EXPORTS_EXPORT_SHAPES_H

#include <cstdint>
#include <type_traits>
#include <utility>

#include "core/last_error.h"
#include "core/manager.h"
#include "qvnetsdk.h"

namespace qvexport {

// A reference on a logged-in device for the length of one call.
class LoginReference {
 public:
  LoginReference(CManager& manager, QVNET_HANDLE login)
      : m_manager(manager), m_login(login), m_held(manager.CheckLoginHandle(login, 1) == 0) {
    if (!m_held) QvSetLastError(QvErrorCode(QVNET_ERROR_INVALID_HANDLE));
  }
  ~LoginReference() {
    if (m_held) m_manager.ReleaseLoginHandle(m_login);
  }
  LoginReference(const LoginReference&) = delete;
  LoginReference& operator=(const LoginReference&) = delete;

  bool Held() const { return m_held; }

 private:
  CManager& m_manager;
  QVNET_HANDLE m_login;
  bool m_held;
};

template <class Fn>
int32_t CallInt32(Fn& call) {
  static_assert(std::is_convertible<decltype(call()), int32_t>::value, "the operation returns a 32-bit result");
  return static_cast<int32_t>(call());
}

inline void RecordIfNegative(int32_t result) {
  if (result < 0) QvSetLastError(result);
}

// login, boolean: TRUE when the result is 0 or positive; a negative one is recorded.
template <class Fn>
QVNET_BOOL LoginBoolean(CManager& manager, QVNET_HANDLE login, Fn&& call) {
  LoginReference ref(manager, login);
  if (!ref.Held()) return FALSE;
  const int32_t result = CallInt32(call);
  RecordIfNegative(result);
  return result >= 0 ? TRUE : FALSE;
}

// login, module result: the operation's result (a handle, a count, a flag); the
// operation records its own failure. 0 for a handle that is not logged in.
template <class Fn>
auto LoginModuleResult(CManager& manager, QVNET_HANDLE login, Fn&& call) -> decltype(call()) {
  using Result = decltype(call());
  LoginReference ref(manager, login);
  if (!ref.Held()) return Result{};
  return call();
}

// login, module result, error recorded: the result, negative codes included; a
// negative one is recorded.
template <class Fn>
int32_t LoginModuleResultRecorded(CManager& manager, QVNET_HANDLE login, Fn&& call) {
  LoginReference ref(manager, login);
  if (!ref.Held()) return 0;
  const int32_t result = CallInt32(call);
  RecordIfNegative(result);
  return result;
}

// login, positive result: the result when 1 or more, else 0 (the result recorded).
template <class Fn>
int32_t LoginPositiveResult(CManager& manager, QVNET_HANDLE login, Fn&& call) {
  LoginReference ref(manager, login);
  if (!ref.Held()) return 0;
  const int32_t result = CallInt32(call);
  if (result < 1) {
    QvSetLastError(result);
    return 0;
  }
  return result;
}

// login, positive result, for a handle: the handle when above 0, else 0 with the
// result recorded (a failure's code, or 0 for a call that gave no handle).
template <class Fn>
QVNET_HANDLE LoginPositiveHandle(CManager& manager, QVNET_HANDLE login, Fn&& call) {
  static_assert(std::is_convertible<decltype(call()), QVNET_HANDLE>::value, "the operation returns a handle");
  LoginReference ref(manager, login);
  if (!ref.Held()) return 0;
  const QVNET_HANDLE result = static_cast<QVNET_HANDLE>(call());
  if (result < 1) {
    QvSetLastError(static_cast<int32_t>(result));
    return 0;
  }
  return result;
}

// login, non-zero result: the result; 0 records -1.
template <class Fn>
auto LoginNonZeroResult(CManager& manager, QVNET_HANDLE login, Fn&& call) -> decltype(call()) {
  using Result = decltype(call());
  LoginReference ref(manager, login);
  if (!ref.Held()) return Result{};
  const Result result = call();
  if (result == Result{}) QvSetLastError(-1);
  return result;
}

// login, silent: TRUE when the result is 0 or positive; nothing is recorded after
// the check.
template <class Fn>
QVNET_BOOL LoginSilent(CManager& manager, QVNET_HANDLE login, Fn&& call) {
  LoginReference ref(manager, login);
  if (!ref.Held()) return FALSE;
  return CallInt32(call) >= 0 ? TRUE : FALSE;
}

// login, handle only: TRUE whenever the handle was logged in.
template <class Fn>
QVNET_BOOL LoginHandleOnly(CManager& manager, QVNET_HANDLE login, Fn&& call) {
  LoginReference ref(manager, login);
  if (!ref.Held()) return FALSE;
  call();
  return TRUE;
}

// direct, boolean: TRUE when the result is 0 or positive; a negative one is
// recorded.
template <class Fn>
QVNET_BOOL DirectBoolean(Fn&& call) {
  const int32_t result = CallInt32(call);
  RecordIfNegative(result);
  return result >= 0 ? TRUE : FALSE;
}

// direct, non-zero result: the result; 0 records -1.
template <class Fn>
auto DirectNonZeroResult(Fn&& call) -> decltype(call()) {
  using Result = decltype(call());
  const Result result = call();
  if (result == Result{}) QvSetLastError(-1);
  return result;
}

// direct, module result: the result, nothing recorded.
template <class Fn>
auto DirectModuleResult(Fn&& call) -> decltype(call()) {
  return call();
}

// locked: the call runs under the lock of the manager's logged-in device list.
template <class Fn>
auto Locked(CManager& manager, Fn&& call) -> decltype(call()) {
  COSAutoLock lock(manager.GetDeviceListLock());
  return call();
}

// plain store: the export stores its arguments into manager fields (the setters
// of the manager keep each callback and its user word one pair).
template <class Fn>
auto PlainStore(Fn&& store) -> decltype(store()) {
  return store();
}

// stub: no call; the listed result, and the listed code recorded when one is
// given.
template <class Result>
Result Stub(Result result) {
  return result;
}
template <class Result>
Result StubRecording(Result result, int32_t recorded) {
  QvSetLastError(recorded);
  return result;
}

// The forms on the library's one manager.
template <class Fn>
QVNET_BOOL LoginBoolean(QVNET_HANDLE login, Fn&& call) {
  return LoginBoolean(GetManager(), login, std::forward<Fn>(call));
}
template <class Fn>
auto LoginModuleResult(QVNET_HANDLE login, Fn&& call) -> decltype(call()) {
  return LoginModuleResult(GetManager(), login, std::forward<Fn>(call));
}
template <class Fn>
int32_t LoginModuleResultRecorded(QVNET_HANDLE login, Fn&& call) {
  return LoginModuleResultRecorded(GetManager(), login, std::forward<Fn>(call));
}
template <class Fn>
int32_t LoginPositiveResult(QVNET_HANDLE login, Fn&& call) {
  return LoginPositiveResult(GetManager(), login, std::forward<Fn>(call));
}
template <class Fn>
QVNET_HANDLE LoginPositiveHandle(QVNET_HANDLE login, Fn&& call) {
  return LoginPositiveHandle(GetManager(), login, std::forward<Fn>(call));
}
template <class Fn>
auto LoginNonZeroResult(QVNET_HANDLE login, Fn&& call) -> decltype(call()) {
  return LoginNonZeroResult(GetManager(), login, std::forward<Fn>(call));
}
template <class Fn>
QVNET_BOOL LoginSilent(QVNET_HANDLE login, Fn&& call) {
  return LoginSilent(GetManager(), login, std::forward<Fn>(call));
}
template <class Fn>
QVNET_BOOL LoginHandleOnly(QVNET_HANDLE login, Fn&& call) {
  return LoginHandleOnly(GetManager(), login, std::forward<Fn>(call));
}
template <class Fn>
auto Locked(Fn&& call) -> decltype(call()) {
  return Locked(GetManager(), std::forward<Fn>(call));
}

}  // namespace qvexport

#endif  // QV_CORE_EXPORTS_EXPORT_SHAPES_H
