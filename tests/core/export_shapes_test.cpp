// The export shapes: for each shape and module result, what the host gets and what
// the calling thread's last error reads; for the login shapes also the refused
// handle (no module call, nothing referenced) and the reference held across the
// call.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>

#include "core/exports/export_shapes.h"
#include "core/manager.h"
#include "fake_login_device.h"
#include "qvnetsdk.h"

namespace {

using qvtest::FakeLoginDevice;

constexpr uint32_t kUntouched = 0x5EED5EEDu;  // the last error before each call

enum class Shape {
  kLoginBoolean,
  kLoginModuleResult,
  kLoginModuleResultRecorded,
  kLoginPositiveResult,
  kLoginPositiveHandle,
  kLoginNonZeroResult,
  kLoginSilent,
  kLoginHandleOnly,
  kDirectBoolean,
  kDirectNonZeroResult,
  kDirectModuleResult,
  kLocked,
};

const char* Name(Shape s) {
  switch (s) {
    case Shape::kLoginBoolean: return "login, boolean";
    case Shape::kLoginModuleResult: return "login, module result";
    case Shape::kLoginModuleResultRecorded: return "login, module result, error recorded";
    case Shape::kLoginPositiveResult: return "login, positive result";
    case Shape::kLoginPositiveHandle: return "login, positive result, for a handle";
    case Shape::kLoginNonZeroResult: return "login, non-zero result";
    case Shape::kLoginSilent: return "login, silent";
    case Shape::kLoginHandleOnly: return "login, handle only";
    case Shape::kDirectBoolean: return "direct, boolean";
    case Shape::kDirectNonZeroResult: return "direct, non-zero result";
    case Shape::kDirectModuleResult: return "direct, module result";
    case Shape::kLocked: return "locked";
  }
  return "?";
}

bool TakesLogin(Shape s) {
  return s == Shape::kLoginBoolean || s == Shape::kLoginModuleResult || s == Shape::kLoginModuleResultRecorded ||
         s == Shape::kLoginPositiveResult || s == Shape::kLoginPositiveHandle || s == Shape::kLoginNonZeroResult ||
         s == Shape::kLoginSilent ||
         s == Shape::kLoginHandleOnly;
}

int64_t RunShape(Shape s, CManager& m, QVNET_HANDLE login, const std::function<int32_t()>& op) {
  auto call = [&op] { return op(); };
  switch (s) {
    case Shape::kLoginBoolean: return qvexport::LoginBoolean(m, login, call);
    case Shape::kLoginModuleResult: return qvexport::LoginModuleResult(m, login, call);
    case Shape::kLoginModuleResultRecorded: return qvexport::LoginModuleResultRecorded(m, login, call);
    case Shape::kLoginPositiveResult: return qvexport::LoginPositiveResult(m, login, call);
    case Shape::kLoginPositiveHandle: return qvexport::LoginPositiveHandle(m, login, call);
    case Shape::kLoginNonZeroResult: return qvexport::LoginNonZeroResult(m, login, call);
    case Shape::kLoginSilent: return qvexport::LoginSilent(m, login, call);
    case Shape::kLoginHandleOnly: return qvexport::LoginHandleOnly(m, login, call);
    case Shape::kDirectBoolean: return qvexport::DirectBoolean(call);
    case Shape::kDirectNonZeroResult: return qvexport::DirectNonZeroResult(call);
    case Shape::kDirectModuleResult: return qvexport::DirectModuleResult(call);
    case Shape::kLocked: return qvexport::Locked(m, call);
  }
  return -999;
}

struct Row {
  Shape shape;
  int32_t moduleResult;
  int64_t hostResult;
  uint32_t lastError;  // kUntouched: nothing recorded
};

const int32_t kTimeout = QvErrorCode(QVNET_ERROR_TIMEOUT);
const int32_t kBadArg = QvErrorCode(QVNET_ERROR_INVALID_ARG);

const Row kRows[] = {
    {Shape::kLoginBoolean, 0, TRUE, kUntouched},
    {Shape::kLoginBoolean, 7, TRUE, kUntouched},
    {Shape::kLoginBoolean, -1, FALSE, 0xFFFFFFFFu},
    {Shape::kLoginBoolean, kTimeout, FALSE, QVNET_ERROR_TIMEOUT},
    {Shape::kLoginModuleResult, 42, 42, kUntouched},
    {Shape::kLoginModuleResult, 0, 0, kUntouched},
    {Shape::kLoginModuleResult, kBadArg, kBadArg, kUntouched},
    {Shape::kLoginModuleResultRecorded, 3, 3, kUntouched},
    {Shape::kLoginModuleResultRecorded, 0, 0, kUntouched},
    {Shape::kLoginModuleResultRecorded, kBadArg, kBadArg, QVNET_ERROR_INVALID_ARG},
    {Shape::kLoginPositiveResult, 1, 1, kUntouched},
    {Shape::kLoginPositiveResult, 9, 9, kUntouched},
    {Shape::kLoginPositiveResult, 0, 0, 0u},
    {Shape::kLoginPositiveResult, kTimeout, 0, QVNET_ERROR_TIMEOUT},
    {Shape::kLoginPositiveHandle, 1, 1, kUntouched},
    {Shape::kLoginPositiveHandle, 0x7FFFFFFF, 0x7FFFFFFF, kUntouched},
    {Shape::kLoginPositiveHandle, 0, 0, 0u},
    {Shape::kLoginPositiveHandle, kTimeout, 0, QVNET_ERROR_TIMEOUT},
    {Shape::kLoginNonZeroResult, 5, 5, kUntouched},
    {Shape::kLoginNonZeroResult, -2, -2, kUntouched},
    {Shape::kLoginNonZeroResult, 0, 0, 0xFFFFFFFFu},
    {Shape::kLoginSilent, 0, TRUE, kUntouched},
    {Shape::kLoginSilent, 2, TRUE, kUntouched},
    {Shape::kLoginSilent, kTimeout, FALSE, kUntouched},
    {Shape::kLoginHandleOnly, 0, TRUE, kUntouched},
    {Shape::kLoginHandleOnly, kTimeout, TRUE, kUntouched},
    {Shape::kDirectBoolean, 0, TRUE, kUntouched},
    {Shape::kDirectBoolean, 1, TRUE, kUntouched},
    {Shape::kDirectBoolean, kBadArg, FALSE, QVNET_ERROR_INVALID_ARG},
    {Shape::kDirectNonZeroResult, 12, 12, kUntouched},
    {Shape::kDirectNonZeroResult, -3, -3, kUntouched},
    {Shape::kDirectNonZeroResult, 0, 0, 0xFFFFFFFFu},
    {Shape::kDirectModuleResult, kTimeout, kTimeout, kUntouched},
    {Shape::kDirectModuleResult, 0, 0, kUntouched},
    {Shape::kLocked, kTimeout, kTimeout, kUntouched},
    {Shape::kLocked, 6, 6, kUntouched},
};

const Shape kLoginShapes[] = {Shape::kLoginBoolean,        Shape::kLoginModuleResult,
                              Shape::kLoginModuleResultRecorded, Shape::kLoginPositiveResult,
                              Shape::kLoginPositiveHandle,
                              Shape::kLoginNonZeroResult,  Shape::kLoginSilent,
                              Shape::kLoginHandleOnly};

class ExportShapes : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(manager.AddLoggedInDevice(device.Handle()), 0); }
  void TearDown() override { manager.RemoveLoggedInDevice(device.Handle()); }
  CManager manager;
  FakeLoginDevice device;
};

TEST_F(ExportShapes, ResultsAndRecordedCodes) {
  for (const Row& r : kRows) {
    SCOPED_TRACE(std::string(Name(r.shape)) + ", module result " + std::to_string(r.moduleResult));
    QvSetLastError(static_cast<int32_t>(kUntouched));
    int calls = 0;
    int32_t refsDuringCall = 0;
    const int64_t got = RunShape(r.shape, manager, device.Handle(), [&] {
      ++calls;
      refsDuringCall = device.refs.load();
      return r.moduleResult;
    });
    EXPECT_EQ(got, r.hostResult);
    EXPECT_EQ(QvGetLastError(), r.lastError);
    EXPECT_EQ(calls, 1);
    // A login shape holds a reference on the device during the call, and drops it.
    EXPECT_EQ(refsDuringCall, TakesLogin(r.shape) ? 2 : 1);
    EXPECT_EQ(device.refs.load(), 1);
  }
}

TEST_F(ExportShapes, RefusedHandleCallsNothingAndRecordsInvalidHandle) {
  FakeLoginDevice loggedOut;  // never listed
  struct Refusal {
    const char* name;
    QVNET_HANDLE login;
    FakeLoginDevice* dev;
  };
  device.refuseAddRef = false;
  for (Shape s : kLoginShapes) {
    for (const Refusal& refusal :
         {Refusal{"null", 0, nullptr}, Refusal{"not listed", loggedOut.Handle(), &loggedOut},
          Refusal{"reference refused", device.Handle(), &device}}) {
      SCOPED_TRACE(std::string(Name(s)) + ", " + refusal.name);
      device.refuseAddRef = refusal.dev == &device;
      const int32_t releasesBefore = device.releaseCalls.load();
      QvSetLastError(static_cast<int32_t>(kUntouched));
      int calls = 0;
      const int64_t got = RunShape(s, manager, refusal.login, [&calls] {
        ++calls;
        return 1;
      });
      EXPECT_EQ(got, 0);
      EXPECT_EQ(QvGetLastError(), QVNET_ERROR_INVALID_HANDLE);
      EXPECT_EQ(calls, 0);
      EXPECT_EQ(device.releaseCalls.load(), releasesBefore);
      EXPECT_EQ(loggedOut.addRefCalls.load(), 0);
    }
  }
  device.refuseAddRef = false;
}

TEST_F(ExportShapes, HandleResultsPassThroughTheLoginShapes) {
  QVNET_HANDLE stream = static_cast<QVNET_HANDLE>(0x7F0000001234);
  QvSetLastError(static_cast<int32_t>(kUntouched));
  EXPECT_EQ(qvexport::LoginModuleResult(manager, device.Handle(), [&stream] { return stream; }), stream);
  EXPECT_EQ(qvexport::LoginPositiveHandle(manager, device.Handle(), [&stream] { return stream; }), stream);
  EXPECT_EQ(QvGetLastError(), kUntouched);
  EXPECT_EQ(qvexport::LoginNonZeroResult(manager, device.Handle(), [] { return QVNET_HANDLE{0}; }), 0);
  EXPECT_EQ(QvGetLastError(), 0xFFFFFFFFu);
  EXPECT_EQ(device.refs.load(), 1);
}

TEST_F(ExportShapes, LockedHoldsTheDeviceListAgainstOtherThreads) {
  bool otherGotLock = true;
  qvexport::Locked(manager, [&] {
    std::thread([&] {
      otherGotLock = manager.GetDeviceListLock().TryLock();
      if (otherGotLock) manager.GetDeviceListLock().Unlock();
    }).join();
    // The lock is re-entrant for the holder: a handle check inside still works.
    EXPECT_EQ(manager.CheckLoginHandle(device.Handle(), 0), 0);
    return 0;
  });
  EXPECT_FALSE(otherGotLock);
  EXPECT_TRUE(manager.GetDeviceListLock().TryLock());
  manager.GetDeviceListLock().Unlock();
}

TEST_F(ExportShapes, StubsReturnTheirResult) {
  QvSetLastError(static_cast<int32_t>(kUntouched));
  EXPECT_EQ(qvexport::Stub<QVNET_BOOL>(0), 0);
  EXPECT_EQ(QvGetLastError(), kUntouched);
  EXPECT_EQ(qvexport::StubRecording<QVNET_HANDLE>(0, -1), 0);
  EXPECT_EQ(QvGetLastError(), 0xFFFFFFFFu);
  int stored = 0;
  qvexport::PlainStore([&stored] { stored = 3; });
  EXPECT_EQ(stored, 3);
}

}  // namespace
